#pragma once
// The p-y curves of the recommended practices: API87 (code 287), ISO04 (404),
// API14 (214) and API84 (284). A layer without depth gets the zero curve,
// sand the edition's sand curve, clay stronger than the stiff-clay limit the
// stiff-clay curve (PYRCK), other clay a soft-clay (Matlock) curve. API87C
// (code 588) is API87 with carbonate-sand points in place of its sand curve;
// ISO04M (code 570, modified Matlock) is ISO04 with the soft-clay curve for
// clay of any strength, whose cyclic part for clay at or above the limit
// keeps its resistance from 15 through 25 times yc. Both write their
// messages as API87 and ISO04. Failure: message, IERR = 1.

namespace vaskol {

struct VaskolCommon;

void API87(VaskolCommon& cmn, int L, int d);
void ISO04(VaskolCommon& cmn, int L, int d);
void API14(VaskolCommon& cmn, int L, int d);
void API84(VaskolCommon& cmn, int L, int d);
void API87C(VaskolCommon& cmn, int L, int d);
void ISO04M(VaskolCommon& cmn, int L, int d);

}  // namespace vaskol
