#pragma once
// The p-y curves of the recommended practices: API87 (codes 287 and 588,
// carbonate sand), ISO04 (404, 570), API14 (214) and API84 (284). A layer
// without depth gets the zero curve, sand the edition's sand curve, clay
// stronger than the stiff-clay limit the stiff-clay curve (PYRCK), other clay
// a soft-clay (Matlock) curve. Failure: message, IERR = 1.

namespace vaskol {

struct VaskolCommon;

void API87(VaskolCommon& cmn, int L, int d);
void ISO04(VaskolCommon& cmn, int L, int d);
void API14(VaskolCommon& cmn, int L, int d);
void API84(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
