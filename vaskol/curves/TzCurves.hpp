#pragma once
// The t-z curves: TZAUTO (codes 100 to 103, fixed patterns), one routine for
// each law of the t-z table (CurveLaws) from kFirstSharedStartCode up, and
// TZMAN (code 0, a curve given point by point; its algorithm also serves
// QZMAN). The routines write both branches; failure: message, IERR = 1. The
// laws from kFirstSharedStartCode up share their start and its messages
// (named TZMISC): a revision-5 layer without shear modulus gets the zero
// curve. TZMISC refuses such a code that has no row, listing the table's.
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

namespace vaskol {

void TZAUTO(VaskolCommon& cmn, int L, int d, int code);
void TZKRAFT(VaskolCommon& cmn, int L, int d);
void TZAPI14(VaskolCommon& cmn, int L, int d);
void TZAPI93(VaskolCommon& cmn, int L, int d);
void TZ588(VaskolCommon& cmn, int L, int d);
void TZMISC(VaskolCommon& cmn, int L, int d, int ICODE);
void TZMAN(VaskolCommon& cmn, int L, int d);

// The manual t-z and Q-z algorithm on the curve of `kind`, resistances
// divided by `factor`, with the routine's two messages.
void ManualAxialCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, double factor, const char* originMessage,
                      const char* sideMessage);

}  // namespace vaskol
