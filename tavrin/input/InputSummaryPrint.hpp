#pragma once
// Input summary print: PRTINP writes the pile geometry, cross sections, soil
// layers, given soil displacements, special pile tips, point forces and
// axial capacities to the listing, as the digits of IPRT1 ask; it also sets
// the load print flag IUPDAT.
struct TavrinCommon;

void PRTINP(TavrinCommon& cmn);
