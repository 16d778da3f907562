#pragma once
// The Q-z curves: QZAUTO (codes 100 to 103), QZMISC (codes 200, 214, 293)
// and QZMAN (code 0). The routines write a tension branch as well; failure:
// message, IERR = 1.

namespace vaskol {

struct VaskolCommon;

void QZAUTO(VaskolCommon& cmn, int L, int d, int code);
void QZMISC(VaskolCommon& cmn, int L, int d, int ICODE);
void QZMAN(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
