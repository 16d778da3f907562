#pragma once
// The output step of one profile: WRTOUT, and G2USFOS with its parts (the
// USFOS soil files "soil_talmo.fem" and "soil_70.fem").
#include "vaskol/VaskolCommon.hpp"

#include <utility>
#include <vector>

namespace vaskol {

// G2USFOS in mode 1 on NF08 and in mode 2 on NF09, then the profile's
// records of "VASKOL.VRX". IERR 1 when a file could not be written, -1 after
// a material error of the USFOS files.
void WRTOUT(VaskolCommon& cmn, int P);

// The soil blocks of every diameter, then the materials, on `unit`.
// mode 1: materials as MISOPL cards; mode 2: ELPLCURV/HYPELAST lines.
// `profile` (1 the first) shifts the soil ids and material numbers
// (Common::UsfosProfileId); an id that an earlier profile wrote is a
// material error.
void G2USFOS(VaskolCommon& cmn, double F, double L, int mode, int unit, int& ierr, int profile = 1);

// The reduction of one material curve (points as (force, displacement));
// force and length are the curve's units of kN (or kN/m) and m in the
// files' units, which scale its smallest last point.
std::vector<std::pair<double, double>> ReduceCurve(const std::vector<std::pair<double, double>>& points,
                                                   double force = 1.0, double length = 1.0);

// The soil id of a diameter in m (the description's length unit, whatever
// the factors), and the diameter part h of a material number.
int UsfosSoilId(double diameter);
int UsfosMaterialBase(double diameter);

}  // namespace vaskol
