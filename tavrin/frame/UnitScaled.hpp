#pragma once
// The lengths and forces that the program holds for itself (tolerances,
// floors, smallest distances, weights) follow the unit factors of the input,
// as every length and force read does, so that one description gives one
// answer in every unit system. Each is written for factors 1 and scaled at
// the place of use, only through these functions:
//   ScaledLength(c, v)  v times LENFAC;   ScaledForce(c, v)  v times FRCFAC;
//   LengthTolerance(c)  EPS as a length;  ForceTolerance(c)  EPS as a force.
// A ratio, a factor, an angle or a count is never scaled.
//
// The values so scaled (the list docs/TAVRIN.INP.md gives the user):
// - EPS as a length: a node in the soil (Pile::inSoil), a node on a layer
//   bottom, coinciding levels and joints (10 EPS), the first p-y diameter
//   and a zero diameter's step, a point force above the deepest scour level,
//   the head displacement check ID 1050, a pile's lateral model of no
//   length (PILTIP), the given soil displacements (ISOILD), the direction of
//   a lateral displacement, the level step of the soil displacement table
//   and an open hole;
// - EPS as a force: the head force direction warning;
// - the yield check's 1e-6 (YLDCHK): a force for the axial forces of a yield
//   curve, a force times a length for its moments;
// - the member checks' 1e-6 (CheckSupport's ScaledTolerances): a length, a
//   stress, a force (EA) or a force times a length squared (EI);
// - the soil-spring curves' 1e-10 (STFPTQ): a displacement or a stress;
// - the position offsets DELTAX, DELTAY, DELTAZ, read as lengths;
// - kLength0_001: the scour checks ID 230 and ID 470, the default of CONV,
//   the smallest Mindlin distances within a pile and off a source's
//   vertical (0.1 between piles); the floor 1e-6 of CONV;
// - the twist weight 100 of the convergence count; the floor 1e-6 and the
//   zero target 0.001 of the equivalent-stiffness match; the far points 100
//   diameters out of the elastic-continuum curves.
#include <algorithm>
#include <cmath>

#include "tavrin/frame/TavrinCommon.hpp"

// 0.001 held as a single-precision value (0.0010000000474974513), for the
// lengths above that are 0.001 at factor 1.
constexpr double kLength0_001 = 0.0010000000474974513;

inline double ScaledLength(const TavrinCommon& c, double value) { return value * c.LENFAC; }
inline double ScaledForce(const TavrinCommon& c, double value) { return value * c.FRCFAC; }
inline double LengthTolerance(const TavrinCommon& c) { return ScaledLength(c, c.EPS); }
inline double ForceTolerance(const TavrinCommon& c) { return ScaledForce(c, c.EPS); }

// a beyond b by more than 1e-9 of their size. Values that are equal but for
// the rounding of the units (the results of piles placed alike, the two ends
// of an element at one node, one load on a pile in two load vectors) count
// as equal: a maximum or a minimum over piles, nodes or load vectors keeps
// the one it holds unless another is beyond it, so that it names the same
// pile, node or load vector in every unit system.
inline bool Beyond(double a, double b) { return a > b + 1e-9 * std::max(std::abs(a), std::abs(b)); }
