#pragma once
// READSP, the reader of the formatted analysis input "TAVRIN.INP", and TRAN66,
// the 6x6 transformation of the pile group built from its direction cosines.
struct TavrinCommon;

// vector <= 0: the first call: copies "TAVRIN.INP" (NF05) without comment
// lines to the temporary input (NF26) and reads the title, the revision and
// every section up to the load application section. vector > 0: reads the
// next load-increment line, which must belong to this vector and increment.
// On return IERR is 0, or 1 after an input error (message and the last lines
// read on the run log). A revision error and a non-accepted MISC(11) end the
// run at once through PRGLOG.
void READSP(TavrinCommon& cmn, int vector, int increment);

// Sets the 36 values of `tramat` (6x6, column-major) to zero and copies cosine
// line j (COSj1, COSj2, COSj3, three consecutive values of `cos`) into rows
// 1-3 of column j and rows 4-6 of column j + 3.
void TRAN66(const double* cos, double* tramat);
