// KTR80 and BKM11. Single-precision constants are held as their widened
// values; 3.14159 in KTR80 is an exact double.
#include "vaskol/curves/KtrBkmPy.hpp"

#include <algorithm>
#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"

namespace vaskol {
namespace {
constexpr double S004 = 0.03999999910593033;
constexpr double S01 = 0.10000000149011612;
constexpr double S101 = 1.0099999904632568;
constexpr double SMALL = 9.999999974752427e-7;  // 1e-6
constexpr double S0025 = 0.024999999441206455;
constexpr double S003 = 0.029999999329447746;
constexpr double S03 = 0.30000001192092896;
constexpr double S06 = 0.6000000238418579;
constexpr double S069 = 0.6899999976158142;
constexpr double S053 = 0.5299999713897705;
constexpr double S119 = 11.899999618530273;
constexpr double S001 = 0.009999999776482582;
constexpr double S072 = 0.7200000286102295;

// The zero curve of a layer without depth.
bool NoDepth(VaskolCommon& cmn, int L, int d) {
    // Only a layer whose depth is at most EpsLength gets this curve: one point of zero resistance
    // at YPLAT, mirrored to three points. Every other layer returns false, and KTR80 or BKM11
    // builds its curve.
    if (cmn.DEPTH(L) > EpsLength(cmn)) return false;
    Curve c(cmn, CurveKind::PY, L, d);
    c.Set(c.O() + 1, 0.0, cmn.YPLAT);
    MirrorCurve(cmn, CurveKind::PY, L, d, 2);
    return true;
}
}  // namespace

void KTR80(VaskolCommon& cmn, int L, int d) {
    if (NoDepth(cmn, L, d)) return;
    Curve c(cmn, CurveKind::PY, L, d);
    const int T = LayerType(cmn, L);
    const double D = cmn.DIAM(d);
    const double z = cmn.DEPTH(L);
    const double sig = cmn.SIGZRES(L);
    const double phi = cmn.PHIR(L);
    const double cu = cmn.SURED(L);
    // NoDepth has already returned for a depth at most EpsLength, so DEPTH(L) is not zero in this
    // division.
    const double gam = (cmn.SIGZRES(L) - cmn.DSIGZ(L)) / cmn.DEPTH(L);
    const bool cyclic = cmn.ZCYCPY > cmn.ZLAY(L);
    const bool sand = phi > cmn.EPS;

    // The small limit 1e-6 of the checks is taken in kN and m: a stress in
    // kPa, a length in m, a unit weight in kN/m3, in the profile's units.
    const double kPa = StressFactor(cmn);
    const double m = LengthFactor(cmn);
    // Each failed check below overwrites code, so the last one counts: a depth and a diameter both
    // below their limits report code 4, and a too-small gam reports 6 over all others.
    int code = 0;
    if (sand) {
        if (phi < SMALL) code = 1;
    } else if (cu < SMALL * kPa) {
        code = 1;
    }
    if (z < SMALL * m) code = 2;
    if (sig < SMALL * kPa) code = 3;
    if (D < SMALL * m) code = 4;
    if (gam < SMALL * kPa / m) code = 6;
    if (code != 0) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/KTR80 : ERROR FROM SR/KTRLAT  NL,ND,IERR=',3i5)"), L, d, code;
        cmn.IERR = 1;
        return;
    }

    double pu, w, v, u, t;
    if (sand) {
        // phi is in degrees; (1 + s) / (1 - s) is the Rankine passive coefficient, so phi = 30
        // gives s = 0.5 and a factor of 3.
        const double s = std::sin(phi / 180.0 * 3.14159);
        // Cyclic: E = min(3, 1.5 z / D), so z = D gives 1.5 and any z from 2D up gives 3; static:
        // always 4.
        const double E = cyclic ? std::min(3.0, 1.5 * z / D) : 4.0;
        pu = (1.0 + s) / (1.0 - s) * E * sig;
        w = 1.0;
        // The factor of v steps with phi: 500 up to 30, 1200 above 30 up to 36, 1800 above 36.
        const double kf = phi > 36.0 ? 1800.0 : phi > 30.0 ? 1200.0 : 500.0;
        v = kf * cmn.GAMWAT * z / D;
        u = S004;
        t = S01;
    } else {
        const double e50 = cmn.EPS50(T);
        // B is OCR(T) only for IVERS 4. Elsewhere, or when that value is below EPS, it becomes 4
        // cu / sig, with sig held at least at EpsStress.
        double B = cmn.IVERS == 4 ? cmn.OCR(T) : 0.0;
        if (B < cmn.EPS) B = 4.0 * cu / std::max(EpsStress(cmn), sig);
        const double r = B < SMALL ? 4.0 * cu / sig : B;
        // Example, static: z = 5, D = 1 and r up to 1.01 give Fd = 10 and pu = cu * min(8, 3.5 +
        // 1) = 4.5 cu; the cap of 8 cu is reached at z = Fd = 10 D.
        const double Fd = r > S101 ? 5.0 * D : 10.0 * D;
        pu = cyclic ? cu * std::min(8.0, 8.0 * z / Fd) : cu * std::min(8.0, 7.0 * z / Fd + 1.0);
        const double e4 = std::pow(e50, 0.25);
        w = std::min(0.5, 0.25 + 0.25 * z / (D * (B > S101 ? 5.0 : 10.0)));
        const bool oc = B >= S101;
        v = (oc ? 30.0 : 10.0) * pu / (e4 * D);
        u = e50 * (oc ? (cyclic ? 2.5 : 5.0) : (cyclic ? 7.5 : 20.0));
        t = e50 * (oc ? (cyclic ? 5.0 : 8.0) : (cyclic ? 20.0 : 80.0));
    }

    const int O = c.O();
    // g makes the hyperbola p = y / (y g / pu + 1 / v) pass through pu exactly at y = u D, where
    // point C = 6 continues it. With g below EPS the five inner points are left out, and the curve
    // rises straight from the origin to (u D, pu).
    const double g = 1.0 - pu / (v * u * D);
    int C = 1;
    if (g >= cmn.EPS) {
        for (int n = 1; n <= 5; ++n) {
            const double y = n * u * D / 6.0;
            c.Set(O + n, y / (y * g / pu + 1.0 / v), y);
        }
        C = 6;
    }
    c.Set(O + C, pu, u * D);
    c.Set(O + C + 1, w * pu, t * D);
    c.Set(O + C + 2, w * pu, cmn.YPLAT);
    // The positive branch holds the origin and C + 2 points, C + 3 in all: 9 points mirrored to
    // 17, or 4 points mirrored to 7.
    MirrorCurve(cmn, CurveKind::PY, L, d, C + 3);
}

void BKM11(VaskolCommon& cmn, int L, int d) {
    if (NoDepth(cmn, L, d)) return;
    Curve c(cmn, CurveKind::PY, L, d);
    const int T = LayerType(cmn, L);
    const double D = cmn.DIAM(d);
    const double z = cmn.DEPTH(L);
    const double sig = cmn.SIGZRES(L);
    const double cu = cmn.SURED(L);
    const bool cyclic = cmn.ZCYCPY > cmn.ZLAY(L);

    const double h = std::pow(z / D, S06);
    const double a = (cu / std::max(EpsStress(cmn), sig) + 2.0) / 3.0;
    // cc equals cu while a is at least 1, that is while cu is at least sig; for a smaller cu it
    // grows to 3 cu / (cu / sig + 2).
    const double cc = cu / std::min(1.0, a);
    const double pu = std::min(S119 * S069 * cc, 0.5 * (S069 * cc + S053 * cc) * (2.0 * h + 4.0) + sig);
    const double t = S0025 * D;
    // Nine displacements: eight fractions and multiples of t = 0.025 D, rising from 0.003 t to 8
    // t, then the plateau at YPLAT.
    const double dsp[9] = {t * S003, t * S01, t * S03, t * S06, t, 2.0 * t, 3.0 * t, 8.0 * t, cmn.YPLAT};

    const double R = SoftClayParameter(cmn, T, 1);
    // R enters the tanh argument below; outside 25 to 2500 the run stops here.
    if (R < 25.0 || R > 2500.0) {
        fem::common_write write(cmn);
        write(cmn.NF18,
              "(/,' **** SR/BKM11 : Non-accepted ratio Gmax/Su',/,' Layer,Type,Diameter,Gmax/Su =',2i5,a,f8.2,/,/,"
              "' **** Run was stopped by SR/BKM11')"),
            L, T, Common::Text(Common::SpacedFull(D, 7, 3)), R;
        FEM_STOP("");
    }
    const int O = c.O();
    for (int j = 1; j <= 9; ++j) {
        const double y = dsp[j - 1];
        const double x = S001 * R * std::sqrt(y / D);
        double q = 1.0;
        // (e - 1) / (e + 1) is tanh(x). Beyond x = 5 it is taken as 1, which also keeps exp(2 x)
        // from overflowing for large ratios. Example: R = 100 and y = D give x = 1 and q = 0.76.
        if (!(x > 5.0)) {
            const double e = std::exp(2.0 * x);
            q = (e - 1.0) / (e + 1.0);
        }
        c.Set(O + j, pu * q, y);
    }
    if (cyclic) {
        const double J = cmn.APIJ(T);
        // f reduces points 8 and 9 with depth; it reaches 1 once z is at least max(2.5 D, xR).
        const double xR = 6.0 * D / ((sig / z) * D / cu + J);
        const double f = std::min(1.0, z / std::max(2.5 * D, xR));
        c.P(O + 8) = S072 * pu * f;
        c.P(O + 9) = S072 * pu * f;
        c.Y(O + 8) = 15.0 * t;
        const double F = SoftClayParameter(cmn, T, 2);
        // A resistance below 1e-10 kPa divides as 1 kPa.
        double G = c.P(O + 7);
        if (G < EpsStress(cmn)) G = StressFactor(cmn);
        // G was read before this loop rewrites the points. Points 1 to 6 scale by 1 / (1 + F p /
        // G) and points 7 to 9 by 1 / (1 + F); at point 7, where p = G, both give the same value.
        for (int j = 1; j <= 9; ++j) {
            const double p = c.P(O + j);
            c.P(O + j) = j <= 6 ? p / (1.0 + F * p / G) : p / (1.0 + F);
        }
    }
    // The origin and nine points become 19 after mirroring.
    MirrorCurve(cmn, CurveKind::PY, L, d, 10);
}

}  // namespace vaskol
