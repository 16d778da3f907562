#pragma once
// The resistance that the axial capacity of a pile takes from a t-z or Q-z
// curve. A curve of method code 100 (LINEAR) is a straight line through the
// curve's given point (resistance r at displacement z) that the soil-data
// generator runs on to 1000 r at 1000 z so that no pile reaches its end; it
// has no limit. Its largest and smallest resistance (the values A and C of
// the curve record) are that end, not a capacity: the capacity takes the
// given resistance r, A / 1000 and C / 1000, the conservative reading of a
// line that carries any load. Every other curve gives A and C as they are.
#include <cstddef>

#include "tavrin/frame/TavrinCommon.hpp"

constexpr int kLinearCurveCode = 100;
constexpr double kLinearCurveReach = 1000.0;

// Whether layer L's curve of `kind` (0 p-y, 1 t-z, 2 Q-z) is the straight
// line of code 100.
inline bool LinearCurve(const TavrinCommon& c, int kind, int L) {
    return L >= 1 && static_cast<std::size_t>(L) <= c.LAYMTH.size() &&
           c.LAYMTH[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(kind)] == kLinearCurveCode;
}

// Value k (1 A, 3 C) of the curve of `kind`, layer L and diameter index d
// as a capacity.
inline double CapacityResistance(const TavrinCommon& c, int kind, int L, int d, int k) {
    const double v = c.CRVABC[static_cast<std::size_t>(kind)][static_cast<std::size_t>(L - 1)]
                             [static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(k - 1)];
    return (k == 1 || k == 3) && kind != 0 && LinearCurve(c, kind, L) ? v / kLinearCurveReach : v;
}
