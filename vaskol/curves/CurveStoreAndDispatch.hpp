#pragma once
// The curve store's mirror step, the manual p-y curve PYMAN (code 0) and the
// dispatch from a layer's method codes to the curve routines.

namespace vaskol {

struct VaskolCommon;

enum class CurveKind { PY, TZ, QZ };

// Completes a curve whose branch of positive displacement (the origin and
// n - 1 points after it) is written: the mirror images, count 2n - 1.
void MirrorCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, int n);

// p-y code 0: the manual curve of READG3 gets its plateau point and its
// mirror image. Never fails.
void PYMAN(VaskolCommon& cmn, int L, int d);

// Calls the routine that the p-y (t-z, Q-z) table of CurveLaws names for a
// code, for layer L and diameter d. A t-z or Q-z code from 200 up without a
// row goes to TZMISC (QZMISC), which refuses it. Returns false, without a
// message, for a code that no routine takes; the routine's own failure is
// left in IERR.
bool DispatchPy(VaskolCommon& cmn, int code, int L, int d);
bool DispatchTz(VaskolCommon& cmn, int code, int L, int d);
bool DispatchQz(VaskolCommon& cmn, int code, int L, int d);

}  // namespace vaskol
