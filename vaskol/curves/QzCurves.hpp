#pragma once
// The Q-z curves: QZAUTO (codes 100 to 103), one routine for each code from
// 200 up (QZELPL 200, elastic-plastic; QZAPI14 214 and QZAPI93 293, the API
// table of both editions) and QZMAN (code 0). The routines write a tension
// branch as well; failure: message, IERR = 1. The laws from 200 up share
// their start and its messages (named QZMISC). QZMISC refuses a code from
// 200 up that has no row.

namespace vaskol {

struct VaskolCommon;

void QZAUTO(VaskolCommon& cmn, int L, int d, int code);
void QZELPL(VaskolCommon& cmn, int L, int d);
void QZAPI14(VaskolCommon& cmn, int L, int d);
void QZAPI93(VaskolCommon& cmn, int L, int d);
void QZMISC(VaskolCommon& cmn, int L, int d, int ICODE);
void QZMAN(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
