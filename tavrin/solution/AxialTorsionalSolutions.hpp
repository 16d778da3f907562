#pragma once
// AXSLV and TORSLV: axial and torsional solution of one pile by transfer from
// the tip to the head for a given tip value T (in/out); F and U receive the
// head force (torque) and the head displacement (twist).
struct TavrinCommon;

void AXSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U);
void TORSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U);
