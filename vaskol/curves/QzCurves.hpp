#pragma once
// The Q-z curves: QZAUTO (codes 100 to 103), one routine for each law of the
// Q-z table (CurveLaws) from kFirstSharedStartCode up (QZELPL, elastic-
// plastic; QZAPI14 and QZAPI93, the API table of both editions) and QZMAN
// (code 0). The routines write a tension branch as well; failure: message,
// IERR = 1. The laws from kFirstSharedStartCode up share their start and its
// messages (named QZMISC). QZMISC refuses such a code that has no row,
// listing the table's.

namespace vaskol {

struct VaskolCommon;

void QZAUTO(VaskolCommon& cmn, int L, int d, int code);
void QZELPL(VaskolCommon& cmn, int L, int d);
void QZAPI14(VaskolCommon& cmn, int L, int d);
void QZAPI93(VaskolCommon& cmn, int L, int d);
void QZMISC(VaskolCommon& cmn, int L, int d, int ICODE);
void QZMAN(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
