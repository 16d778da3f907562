#pragma once
// LATSLV and LATSLV2: lateral solution of one pile by transfer from the tip
// to the head for the tip values TIPD(1, 2, 4, 5) (in/out, six values);
// HEDF and HEDD receive components 1, 2, 4, 5 of the head forces and head
// displacements. LATSLV2 (JACKNEW) differs in the shear deformation.
struct TavrinCommon;

void LATSLV(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6]);
void LATSLV2(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6]);
