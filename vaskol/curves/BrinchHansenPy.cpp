// PYHANS. Single-precision constants are held as their widened values.
#include "vaskol/curves/BrinchHansenPy.hpp"

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"
#include "vaskol/curves/UltimateLateralResistance.hpp"

namespace vaskol {

void PYHANS(VaskolCommon& cmn, int L, int d, int code) {
    Curve c(cmn, CurveKind::PY, L, d);
    const int O = c.O();
    // A layer at or above the bottom of the scour has no resistance (the
    // depth terms of the theory are not defined there).
    if (cmn.DEPTH(L) <= EpsLength(cmn)) {
        c.Set(O + 1, 0.0, cmn.YPLAT);
        MirrorCurve(cmn, CurveKind::PY, L, d, 2);
        return;
    }
    const double D = cmn.DIAM(d);
    const double phi = cmn.PHIR(L) / 180.0 * cmn.PI;
    const double pu = HANSKC(phi, cmn.SURED(L), cmn.DEPTH(L), cmn.SIGZRES(L), D);
    const double y1 = D * 0.10000000149011612;
    constexpr double S03 = 0.30000001192092896;
    int n = 0;
    switch (code) {
        case 100:
            c.Set(O + 1, 1000.0 * pu, 1000.0 * y1);
            n = 2;
            break;
        case 101:
            c.Set(O + 1, pu, y1);
            c.Set(O + 2, pu, cmn.YPLAT);
            n = 3;
            break;
        case 102:
            c.Set(O + 1, 0.75 * pu, S03 * y1);
            c.Set(O + 2, pu, y1);
            c.Set(O + 3, pu, cmn.YPLAT);
            n = 4;
            break;
        default:
            c.Set(O + 1, 0.75 * pu, S03 * y1);
            c.Set(O + 2, pu, y1);
            c.Set(O + 3, 0.5 * pu, 2.0 * y1);
            c.Set(O + 4, 0.5 * pu, cmn.YPLAT);
            n = 5;
            break;
    }
    MirrorCurve(cmn, CurveKind::PY, L, d, n);
}

}  // namespace vaskol
