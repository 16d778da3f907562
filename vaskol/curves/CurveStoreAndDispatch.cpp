// MirrorCurve, PYMAN and the dispatch by method code.
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/ApiIsoPy.hpp"
#include "vaskol/curves/BrinchHansenPy.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/KtrBkmPy.hpp"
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
    switch (code) {
        case 0: PYMAN(cmn, L, d); return true;
        case 100: case 101: case 102: case 103: PYHANS(cmn, L, d, code); return true;
        case 214: API14(cmn, L, d); return true;
        case 284: API84(cmn, L, d); return true;
        case 287: case 588: API87(cmn, L, d); return true;
        case 380: KTR80(cmn, L, d); return true;
        case 404: case 570: ISO04(cmn, L, d); return true;
        case 600: BKM11(cmn, L, d); return true;
        default: return false;
    }
}

bool DispatchTz(VaskolCommon& cmn, int code, int L, int d) {
    if (code == 0) {
        TZMAN(cmn, L, d);
    } else if (code >= 100 && code <= 103) {
        TZAUTO(cmn, L, d, code);
    } else if (code >= 200) {
        TZMISC(cmn, L, d, code);
    } else {
        return false;
    }
    return true;
}

bool DispatchQz(VaskolCommon& cmn, int code, int L, int d) {
    if (code == 0) {
        QZMAN(cmn, L, d);
    } else if (code >= 100 && code <= 103) {
        QZAUTO(cmn, L, d, code);
    } else if (code >= 200) {
        QZMISC(cmn, L, d, code);
    } else {
        return false;
    }
    return true;
}

}  // namespace vaskol
