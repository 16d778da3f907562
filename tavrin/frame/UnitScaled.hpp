#pragma once
// The lengths and forces that the program holds for itself (tolerances,
// floors, smallest distances, weights) follow the unit factors of the input,
// as every length and force read does, so that one description gives one
// answer in every unit system. Each is written for factors 1 in one table
// (UnitScaled.cpp), with its dimension, and taken at the place of use through
// Scaled(c, value): its value at factors 1 times LENFAC (a length), FRCFAC (a
// force) or both (a force times a length). The reference of the input lists
// the same table (a test compares the two). A ratio, a factor, an angle or a
// count is never scaled.
#include <algorithm>
#include <cmath>
#include <cstddef>

struct TavrinCommon;

namespace UnitScaled {

enum class Dimension { Length, Force, ForceTimesLength };

// The values of the table, in its order.
enum class Value {
    NodeInSoil,
    NodeOnLayerBottom,
    CoincidingJoints,
    FirstPyDiameter,
    PointForceAboveScour,
    HeadDisplacementCheck,
    PileOfNoLength,
    GivenSoilDisplacements,
    LateralDirection,
    SoilDisplacementLevelStep,
    OpenHole,
    HeadForceDirection,
    CapacityHeadForce,
    YieldCurveForce,
    YieldCurveMoment,
    ScourCheck,
    ConvDefault,
    ConvBound,
    ConvFloor,
    MindlinBetweenPiles,
    MindlinWithinPile,
    MindlinOffVertical,
    TwistWeight,
    StiffnessMatchFloor,
    StiffnessMatchZeroTarget,
    MemberCheckLength,
    MemberCheckForce,
    SpringCurveDisplacement,
    SpringCurveForce,
};

struct Entry {
    Value value;
    Dimension dimension;
    // The value at factors 1: `atFactorsOne` times EPS when `ofEps`, else
    // `atFactorsOne` itself (a held single-precision constant where the
    // program holds one).
    double atFactorsOne;
    bool ofEps;
    // As the reference writes the value at factors 1 ("EPS", "0.001").
    const char* written;
    // What the value is, as the reference names it.
    const char* what;
};

// The table, in the order of Value.
const Entry* Table();
std::size_t TableSize();

// The value at the unit factors of `c`.
double Scaled(const TavrinCommon& c, Value value);

}  // namespace UnitScaled

// a beyond b by more than 1e-9 of their size. Values that are equal but for
// the rounding of the units (the results of piles placed alike, the two ends
// of an element at one node, one load on a pile in two load vectors) count
// as equal: a maximum or a minimum over piles, nodes or load vectors keeps
// the one it holds unless another is beyond it, so that it names the same
// pile, node or load vector in every unit system.
inline bool Beyond(double a, double b) { return a > b + 1e-9 * std::max(std::abs(a), std::abs(b)); }
