#pragma once
// PYRCK: the eleven points of a stiff-clay p-y curve (static or cyclic) after
// the stiff-clay method of Reese, Cox and Koop. The routine works in kN, kPa
// and m; its callers convert before and after the call.
#include <array>


namespace vaskol {

struct VaskolCommon;

// NZ entries of the clay-layer list: depths ZT(1..NZ) ascending, strengths
// ST(1..NZ) (pointers to the first entries). gam effective unit weight, D pile
// diameter, ICYCL 1 cyclic / 0 static, ZZ depth of the curve, ZSCR scour
// depth, trace 0 (the routine writes nothing). P(1..11) forces per unit length,
// Y(1..11) displacements; error 0, or 10 + / 20 + the interpolation's code.
void PYRCK(VaskolCommon& cmn, int NZ, const double* ZT, const double* ST, double gam, double D,
           int ICYCL, double ZZ, double ZSCR, int trace, std::array<double, 11>& P,
           std::array<double, 11>& Y, int& error);

}  // namespace vaskol
