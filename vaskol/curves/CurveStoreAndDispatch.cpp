// MirrorCurve, PYMAN and the dispatch by method code through the tables of
// CurveLaws.
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveLaws.hpp"
#include "vaskol/curves/QzCurves.hpp"
#include "vaskol/curves/TzCurves.hpp"

namespace vaskol {

void MirrorCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, int n) {
    Curve c(cmn, kind, L, d);
    const int O = c.O();
    for (int i = 1; i <= n - 1; ++i) {
        c.P(O - i) = -c.P(O + i);
        c.Y(O - i) = -c.Y(O + i);
    }
    c.N() = 2 * n - 1;
}

void PYMAN(VaskolCommon& cmn, int L, int d) {
    Curve c(cmn, CurveKind::PY, L, d);
    const int O = c.O();
    int n = c.N();
    if (O + n <= cmn.MAXPTS) {
        c.P(O + n) = c.P(O + n - 1);
        c.Y(O + n) = c.Y(O + n - 1) + cmn.YPLAT;
        n = n + 1;
    }
    MirrorCurve(cmn, CurveKind::PY, L, d, n);
}

bool DispatchPy(VaskolCommon& cmn, int code, int L, int d) {
    const CurveLaw* law = FindLaw(CurveKind::PY, code);
    if (law == nullptr) return false;
    law->routine(cmn, L, d, code);
    return true;
}

namespace {

// A t-z or Q-z code from kFirstSharedStartCode up that has no row goes to the
// kind's routine of those codes, which refuses it with its own message.
bool DispatchAxial(VaskolCommon& cmn, CurveKind kind, void (*misc)(VaskolCommon&, int, int, int), int code, int L,
                   int d) {
    if (const CurveLaw* law = FindLaw(kind, code)) {
        law->routine(cmn, L, d, code);
    } else if (code >= kFirstSharedStartCode) {
        misc(cmn, L, d, code);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool DispatchTz(VaskolCommon& cmn, int code, int L, int d) {
    return DispatchAxial(cmn, CurveKind::TZ, TZMISC, code, L, d);
}

bool DispatchQz(VaskolCommon& cmn, int code, int L, int d) {
    return DispatchAxial(cmn, CurveKind::QZ, QZMISC, code, L, d);
}

}  // namespace vaskol
