#pragma once
// HEADST: mode 1 condenses one pile to its 6 x 6 pile-head stiffness and load
// corrections from unit tip cases; mode 2 solves the pile for the head
// displacement of the interface solution. HEDGLB: the global head stiffness
// SHEAD and load correction LHEAD from the local PHSTF.
struct TavrinCommon;

void HEADST(TavrinCommon& cmn, int NP, int mode);
void HEDGLB(TavrinCommon& cmn, int NP);
