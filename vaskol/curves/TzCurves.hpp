#pragma once
// The t-z curves: TZAUTO (codes 100 to 103, fixed patterns), TZMISC (codes
// 200, 214, 293, 588) and TZMAN (code 0, a curve given point by point; its
// algorithm also serves QZMAN). The routines write both branches; failure:
// message, IERR = 1.
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

namespace vaskol {

void TZAUTO(VaskolCommon& cmn, int L, int d, int code);
void TZMISC(VaskolCommon& cmn, int L, int d, int ICODE);
void TZMAN(VaskolCommon& cmn, int L, int d);

// The manual t-z and Q-z algorithm on the curve of `kind`, resistances
// divided by `factor`, with the routine's two messages.
void ManualAxialCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, double factor, const char* originMessage,
                      const char* sideMessage);

}  // namespace vaskol
