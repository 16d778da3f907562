#pragma once
// Formatted input reader: READSP reads "TAVRIN.INP" (through "TAVRIN.TMP").
struct TavrinCommon;

// vector <= 0: the first call, reads the whole input; vector > 0: reads the
// load-increment line of that vector and increment. IERR 0, or 1 after an
// input error.
void READSP(TavrinCommon& cmn, int vector, int increment);
