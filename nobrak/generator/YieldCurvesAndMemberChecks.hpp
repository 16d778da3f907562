#pragma once
// YLDSRF (computed elastic and plastic yield curves of a cross-section type)
// and the generator's own tubular member checks ISOCHK and NORCHK.
#include "nobrak/generator/NobrakCommon.hpp"

#include <array>

namespace nobrak {

// Section forces: components 1..6 at indices 0..5; component 3 is the axial
// force (positive in compression), 4 and 5 the bending moments.
using SectionForces = std::array<double, 6>;

// Utilisation of a tube under axial force and bending, formulas after
// ISO 19902. axstif / bnstif: given stiffnesses (0 = none). ierrc: 0 = no error.
void ISOCHK(NobrakCommon& cmn, double diam, double wall, double axstif, double bnstif, double e,
            double sigy, const SectionForces& force, double& util, int& ierrc);

// The same after NORSOK N-004.
void NORCHK(NobrakCommon& cmn, double diam, double wall, double axstif, double bnstif, double e,
            double sigy, const SectionForces& force, double& util, int& ierrc);

// Fills the ten-point elastic and plastic curves of type i and sets NONLIN(i)
// to 10; NONLIN(i) = -1 searches with NORCHK, any other negative value with
// ISOCHK. Stops the run (fem::stop_info) when the search fails.
void YLDSRF(NobrakCommon& cmn, int i);

}  // namespace nobrak
