#pragma once
// How far the section values of a pile's cross-section type (a given axial,
// bending, shear or torsional stiffness, an area) may lie below those of the
// type's tube, formed from its diameter, wall and moduli: the pile-data
// generator refuses a given stiffness below it, and the analysis a value of
// the pile data file. A ratio, so that one rule holds in every unit system.
// A larger value is a stiffer section, which a model may mean (a shear
// stiffness far above the tube's leaves out the shear deformation), and
// stays; an element's diameter is held to the ratio both ways.
#include <cmath>

namespace Common {

inline constexpr double kTubeRatio = 1.0e6;

// True when value / tube lies from 1 / kTubeRatio to kTubeRatio (false for a
// tube of 0 or a value or tube that is not a number).
inline bool WithinTubeRatio(double value, double tube) {
    const double ratio = value / tube;
    return ratio >= 1.0 / kTubeRatio && ratio <= kTubeRatio;
}

// True when value / tube is at least 1 / kTubeRatio (false for a tube of 0 or
// a value or tube that is not a number).
inline bool AboveTubeFloor(double value, double tube) { return value / tube >= 1.0 / kTubeRatio; }

}  // namespace Common
