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

// The terms of the practice's sand curve p = A pu tanh(k z y / (A pu D)) of
// layer L at diameter d, in the profile's units, for a new sand law to build
// on: pu the ultimate lateral resistance as a stress (APILAT), A the factor
// of the static (max(0.9, 3 - 0.8 z/D)) or cyclic (0.9) curve, k the initial
// subgrade modulus (from the friction angle, or the layer type's given
// modulus in the 2014 terms). `edition` 2014 gives the terms of API14, any
// other value those of API87 and ISO04 (1987). The layer needs a depth above
// 0. Writes no message: on a failure the status says which step failed and
// `error` holds that step's error (APILAT's or the interpolation's).
struct ApiSand {
    double pu = 0.0;
    double A = 0.0;
    double k = 0.0;
};
enum class ApiSandStatus { Ok, UltimateResistance, SubgradeModulus };
ApiSandStatus ApiSandTerms(VaskolCommon& cmn, int L, int d, int edition, ApiSand& terms, int& error);

}  // namespace vaskol
