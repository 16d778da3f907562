// QZAUTO, the laws of codes 200 up (QZELPL, QZAPI14, QZAPI93), the refusal
// of a code without a row (QZMISC) and QZMAN. Single-precision constants are
// held as their widened values.
#include "vaskol/curves/QzCurves.hpp"

#include <algorithm>
#include <cmath>

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveLaws.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"
#include "vaskol/curves/TzCurves.hpp"

namespace vaskol {
namespace {
constexpr double S1EM5 = 9.999999747378752e-6;
constexpr double S03 = 0.30000001192092896;
constexpr double S005 = 0.05000000074505806;
constexpr double S05 = 0.5000100135803223;  // 0.50001
constexpr double S06 = 0.6000000238418579;
constexpr double S085 = 0.8500000238418579;
constexpr double S097 = 0.9700000286102295;
constexpr double S09 = 0.8999999761581421;
constexpr double TABLE_Z[5] = {0.0020000000949949026, 0.013000000268220901, 0.041999999433755875,
                               0.0729999989271164, 0.10000000149011612};
}  // namespace

void QZAUTO(VaskolCommon& cmn, int L, int d, int code) {
    double s = 0.0, r = 0.0;
    int ierr = 0;
    if (!InterpolateTqz(cmn, TqzColumn::SIGTIP, cmn.ZLAY(L), s, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::QZDRAT, cmn.ZLAY(L), r, ierr)) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/QZAUTO : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)"),
            ierr;
        cmn.IERR = 1;
        return;
    }
    const double D = cmn.DIAM(d);
    const double a = (cmn.IVERS == 5 ? cmn.R5QTIP(L) : s) / cmn.SFSIGT;
    const double z1 = r * D;
    const double Y = cmn.YPLAT;
    Curve k(cmn, CurveKind::QZ, L, d);
    const int O = k.O();
    if (code == 100) {
        k.Set(O + 1, 1000.0 * a, 1000.0 * z1);
        k.Set(O - 1, -1000.0 * a, -1000.0 * z1);
        k.N() = 3;
        return;
    }
    const double c = std::max(S1EM5 * D, z1 * a / std::max(EpsStress(cmn), a));
    if (code == 101) {
        k.Set(O + 1, a, z1);
        k.Set(O + 2, a, Y);
        k.Set(O - 1, -a, -c);
        k.Set(O - 2, -a, -Y);
        k.N() = 5;
    } else if (code == 102) {
        k.Set(O + 1, 0.75 * a, S03 * z1);
        k.Set(O + 2, a, z1);
        k.Set(O + 3, a, Y);
        k.Set(O - 1, -0.75 * a, -S03 * c);
        k.Set(O - 2, -a, -c);
        k.Set(O - 3, -a, -Y);
        k.N() = 7;
    } else {
        k.Set(O + 1, 0.75 * a, S03 * z1);
        k.Set(O + 2, a, z1);
        k.Set(O + 3, 0.5 * a, 2.0 * z1);
        k.Set(O + 4, 0.5 * a, Y);
        k.Set(O - 1, -0.75 * a, -S03 * c);
        k.Set(O - 2, -a, -c);
        k.Set(O - 3, -0.5 * a, -2.0 * c);
        k.Set(O - 4, -0.5 * a, -Y);
        k.N() = 9;
    }
}

namespace {

// What every Q-z law from code 200 up starts from: the tip resistance
// divided by the safety factor, the displacement ratio, the soil shear
// modulus and Poisson's ratio, the diameter and the plateau length.
struct QzLayer {
    double a, r, G, nu, D, Y;
};

// Reads those values (revision 5: the layer's own tip resistance and
// modulus). With `elastic` (a law that needs the modulus) a revision-5 layer
// without shear modulus gets the zero curve, and a modulus or Poisson's ratio
// out of range is refused. False when the curve is done: the zero curve
// laid, or a failure (message, IERR = 1).
bool QzStart(VaskolCommon& cmn, int L, int d, bool elastic, QzLayer& q) {
    double s = 0.0, r = 0.0, G = 0.0, nu = 0.0;
    int ierr = 0;
    if (!InterpolateTqz(cmn, TqzColumn::SIGTIP, cmn.ZLAY(L), s, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::QZDRAT, cmn.ZLAY(L), r, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::G0SOIL, cmn.ZLAY(L), G, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::POIS, cmn.ZLAY(L), nu, ierr)) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/QZMISC : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)"),
            ierr;
        cmn.IERR = 1;
        return false;
    }
    if (cmn.IVERS == 5) {
        s = cmn.R5QTIP(L);
        G = cmn.R5GMOD(L);
    }
    q.D = cmn.DIAM(d);
    q.Y = cmn.YPLAT;
    if (elastic) {
        if (cmn.IVERS == 5 && G <= EpsStress(cmn)) {
            Curve k(cmn, CurveKind::QZ, L, d);
            const int O = k.O();
            k.Set(O + 1, 0.0, S005 * q.D);
            k.Set(O + 2, 0.0, q.Y);
            MirrorCurve(cmn, CurveKind::QZ, L, d, 3);
            return false;
        }
        if (G < EpsStress(cmn) || nu < -cmn.EPS || nu > S05) {
            fem::common_write write(cmn);
            write(cmn.NF18, "(/,' **** SR/QZMISC : G-MODULUS OR POIS ERROR',/,' LAYER,NDIA,GMOD,POIS=',2i5,2e12.4)"), L,
                d, G, nu;
            cmn.IERR = 1;
            return false;
        }
    }
    q.a = s / cmn.SFSIGT;
    q.r = r;
    q.G = G;
    q.nu = nu;
    return true;
}

// The API table of both editions: fractions of the tip resistance at fixed
// fractions of the diameter.
void QzApiTable(VaskolCommon& cmn, int L, int d) {
    QzLayer q{};
    if (!QzStart(cmn, L, d, false, q)) return;
    Curve k(cmn, CurveKind::QZ, L, d);
    const int O = k.O();
    const double f[6] = {0.25, 0.5, 0.75, S09, 1.0, 1.0};
    for (int i = 1; i <= 6; ++i) {
        const double z = i <= 5 ? TABLE_Z[i - 1] * q.D : TABLE_Z[4] * q.D + q.Y;
        k.Set(O + i, f[i - 1] * q.a, z);
        k.Set(O - i, -(f[i - 1] * q.a), -z);
    }
    k.N() = 13;
}

}  // namespace

void QZELPL(VaskolCommon& cmn, int L, int d) {
    QzLayer q{};
    if (!QzStart(cmn, L, d, true, q)) return;
    Curve k(cmn, CurveKind::QZ, L, d);
    const int O = k.O();
    const double a = q.a, nu = q.nu, D = q.D;
    const double E = 2.0 * (1.0 + nu) * q.G;
    double h = (1.0 - nu * nu) * S06 * D / E * a;
    const double zm = q.r * D;
    if (h < EpsLength(cmn)) h = 0.5 * zm;
    int n;
    if (zm > h) {
        const double h2 = h / 2.0;
        const double step = (zm - h2) / 3.0;
        k.Set(O + 1, 0.5 * a, h2);
        k.Set(O + 2, S085 * a, h2 + step);
        k.Set(O + 3, S097 * a, h2 + 2.0 * step);
        k.Set(O + 4, a, zm);
        k.Set(O + 5, a, q.Y);
        n = 6;
    } else {
        fem::common_write write(cmn);
        write(cmn.NF18,
              "(/,' **** WARNING FROM SR/QZMISC : INITIAL STIFFNESS ','PROBLEM',/,' "
              "LAYER,NDIA,ESOIL,DSPELAST,DSPMAX=',2i5,3e12.4)"),
            L, d, E, h, zm;
        k.Set(O + 1, a, zm);
        k.Set(O + 2, a, q.Y);
        n = 3;
    }
    MirrorCurve(cmn, CurveKind::QZ, L, d, n);
}

void QZAPI14(VaskolCommon& cmn, int L, int d) { QzApiTable(cmn, L, d); }

void QZAPI93(VaskolCommon& cmn, int L, int d) { QzApiTable(cmn, L, d); }

void QZMISC(VaskolCommon& cmn, int L, int d, int ICODE) {
    QzLayer q{};
    if (!QzStart(cmn, L, d, true, q)) return;
    RefuseSharedStartCode(cmn, CurveKind::QZ, "QZMISC", ICODE);
}

void QZMAN(VaskolCommon& cmn, int L, int d) {
    ManualAxialCurve(cmn, CurveKind::QZ, L, d, cmn.SFSIGT,
                     "(/,' **** SR/QZMAN : GIVEN MANUAL Q-Z CURVE DOES NOT',' PASS ORIGIN',/,' LAYER,NDIAM =',2i5)",
                     "(/,' **** SR/QZMAN  MAXIMUM NUMBER OF CURVE POINTS ON ONE SIDE OF ORIGIN EXCEEDED "
                     ",MAX,LEFT,RIGHT=',3i5)");
}

}  // namespace vaskol
