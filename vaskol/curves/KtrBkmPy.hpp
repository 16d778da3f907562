#pragma once
// KTR80 (p-y code 380: sand and clay with a hyperbolic initial branch) and
// BKM11 (code 600: soft clay, hyperbolic-tangent backbone governed by the
// ratio Gmax / Su). KTR80 fails with a message and IERR = 1; BKM11 stops the
// run when the ratio is not accepted.

namespace vaskol {

struct VaskolCommon;

void KTR80(VaskolCommon& cmn, int L, int d);
void BKM11(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
