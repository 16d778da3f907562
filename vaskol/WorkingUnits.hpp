#pragma once
// The working units of a profile. A description is written in kN and m
// (stresses in kPa); the profile's unit factors FFACT and LFACT turn every
// value read into the working units, and every dimensioned constant of the
// generator with it: a value of the dimension length^a force^b in kN and m is
// LFACT^a FFACT^b times itself in the working units.
//
// The zero tests and tolerances are such constants too. EPS (1e-10) is
// 1e-10 m where a length is tested, 1e-10 kPa for a stress, 1e-10 kN/m3 for
// a unit weight (a stress per length); the small limits of the laws (1e-6,
// 1e-12) are taken the same way. A test of a dimensioned value compares it
// with the limit times the value's unit (EpsLength, EpsStress, ... or
// SMALL * StressFactor), so that every unit system gives the verdict of kN
// and m; a test of a ratio, a factor, an angle or a count takes the limit as
// it stands. A sum of values of different dimensions is tested in kN and m.
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

// The size of 1 kN, 1 m, 1 kPa and 1 kN/m3 in the working units. A factor
// not set (a state not filled by the reading) counts as 1, as a factor below
// EPS does there.
inline double ForceFactor(const VaskolCommon& cmn) { return cmn.FFACT > 0.0 ? cmn.FFACT : 1.0; }
inline double LengthFactor(const VaskolCommon& cmn) { return cmn.LFACT > 0.0 ? cmn.LFACT : 1.0; }
inline double StressFactor(const VaskolCommon& cmn) {
    return ForceFactor(cmn) / LengthFactor(cmn) / LengthFactor(cmn);
}
inline double UnitWeightFactor(const VaskolCommon& cmn) { return StressFactor(cmn) / LengthFactor(cmn); }

// EPS as a length, a stress and a unit weight of the working units.
inline double EpsLength(const VaskolCommon& cmn) { return cmn.EPS * LengthFactor(cmn); }
inline double EpsStress(const VaskolCommon& cmn) { return cmn.EPS * StressFactor(cmn); }
inline double EpsUnitWeight(const VaskolCommon& cmn) { return cmn.EPS * UnitWeightFactor(cmn); }

}  // namespace vaskol
