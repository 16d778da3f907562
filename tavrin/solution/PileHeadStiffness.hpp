#pragma once
// HEADST: mode 1 condenses one pile to its 6 x 6 pile-head stiffness and load
// corrections from unit tip cases; mode 2 solves the pile for the head
// displacement of the interface solution. HEDGLB: the global head stiffness
// SHEAD and load correction LHEAD from the local PHSTF.
struct TavrinCommon;

// Mode 2 with `sameSprings` solves with the element values that mode 1 of
// the pile took in the same run, instead of taking them again: for a caller
// that has not changed the pile's springs, soil displacements or loads since.
void HEADST(TavrinCommon& cmn, int NP, int mode, bool sameSprings = false);
void HEDGLB(TavrinCommon& cmn, int NP);
