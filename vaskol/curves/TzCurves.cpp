// TZAUTO, the laws of codes 200 up (TZKRAFT, TZAPI14, TZAPI93, TZ588), the
// refusal of a code without a row (TZMISC), TZMAN and the manual algorithm
// it shares with QZMAN.
// Single-precision constants are held as their widened values.
#include "vaskol/curves/TzCurves.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/CurveLaws.hpp"

namespace vaskol {
namespace {
constexpr double S1EM5 = 9.999999747378752e-6;
constexpr double S03 = 0.30000001192092896;
constexpr double S001 = 0.009999999776482582;
constexpr double S08 = 0.800000011920929;
constexpr double S09 = 0.8999999761581421;
constexpr double Q200[6] = {0.33000001311302185, 0.6000000238418579, 0.800000011920929,
                            0.8999999761581421,  0.9599999785423279, 0.9998999834060669};
constexpr double Z214[5] = {0.0015999999595806003, 0.003100000089034438, 0.00570000009611249,
                            0.00800000037997961, 0.009999999776482582};
constexpr double S002 = 0.019999999552965164;
constexpr double S2507 = 0.00025069998810067773;
}  // namespace

void TZAUTO(VaskolCommon& cmn, int L, int d, int code) {
    double tc = 0.0, tt = 0.0, r = 0.0;
    int ierr = 0;
    static const char* const kInterp =
        "(/,' **** SR/TZAUTO : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)";
    if (!InterpolateTqz(cmn, TqzColumn::TCMP, cmn.ZLAY(L), tc, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::TTNS, cmn.ZLAY(L), tt, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::TZDRAT, cmn.ZLAY(L), r, ierr)) {
        fem::common_write write(cmn);
        write(cmn.NF18, kInterp), ierr;
        cmn.IERR = 1;
        return;
    }
    const double D = cmn.DIAM(d);
    double g = tc / cmn.SFSKF;
    double e = tt / cmn.SFSKF;
    const double f = r * D;
    if (cmn.IVERS == 5) {
        g = cmn.R5TAUC(L) / cmn.SFSKF;
        e = cmn.R5TAUT(L) / cmn.SFSKF;
    }
    // The tension branch starts with the compression branch's stiffness g / f.
    const double h = std::max(S1EM5 * D, f / std::max(EpsStress(cmn), g) * e);
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    const double Y = cmn.YPLAT;
    switch (code) {
        case 100:
            c.Set(O + 1, 1000.0 * g, 1000.0 * f);
            c.Set(O - 1, -1000.0 * g, -1000.0 * f);
            c.N() = 3;
            break;
        case 101:
            c.Set(O + 1, g, f);
            c.Set(O + 2, g, Y);
            c.Set(O - 1, -e, -h);
            c.Set(O - 2, -e, -Y);
            c.N() = 5;
            break;
        case 102:
            c.Set(O + 1, 0.75 * g, S03 * f);
            c.Set(O + 2, g, f);
            c.Set(O + 3, g, Y);
            c.Set(O - 1, -0.75 * e, -S03 * h);
            c.Set(O - 2, -e, -h);
            c.Set(O - 3, -e, -Y);
            c.N() = 7;
            break;
        default: {
            const int T = LayerType(cmn, L);
            double rho = cmn.TRESMX(T);
            if (rho < cmn.EPS) rho = 1.0;
            double dz = cmn.TZZRES(T);
            if (dz < EpsLength(cmn)) dz = S001 * D;
            c.Set(O + 1, 0.75 * g, S03 * f);
            c.Set(O + 2, g, f);
            c.Set(O + 3, rho * g, f + dz);
            c.Set(O + 4, rho * g, Y);
            c.Set(O - 1, -0.75 * e, -S03 * h);
            c.Set(O - 2, -e, -h);
            c.Set(O - 3, -rho * e, -h - dz);
            c.Set(O - 4, -rho * e, -Y);
            c.N() = 9;
            break;
        }
    }
}

namespace {

// What every t-z law from code 200 up starts from: the largest friction in
// compression (m) and tension (l) divided by the safety factor, the soil
// shear modulus, the diameter, the plateau length and the layer type.
struct TzLayer {
    double m, l, G, D, Y;
    int T;
};

// Reads those values (revision 5: the layer's own strengths and modulus) and
// lays the zero curve of a revision-5 layer without shear modulus. False when
// the curve is done: the zero curve laid, or the interpolation failed
// (message, IERR = 1).
bool TzStart(VaskolCommon& cmn, int L, int d, TzLayer& s) {
    double tc = 0.0, tt = 0.0, G = 0.0;
    int ierr = 0;
    if (!InterpolateTqz(cmn, TqzColumn::TCMP, cmn.ZLAY(L), tc, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::TTNS, cmn.ZLAY(L), tt, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::G0SOIL, cmn.ZLAY(L), G, ierr)) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/TZMISC : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)"),
            ierr;
        cmn.IERR = 1;
        return false;
    }
    if (cmn.IVERS == 5) {
        tc = cmn.R5TAUC(L);
        tt = cmn.R5TAUT(L);
        G = cmn.R5GMOD(L);
    }
    s.D = cmn.DIAM(d);
    s.Y = cmn.YPLAT;
    if (cmn.IVERS == 5 && G <= EpsStress(cmn)) {
        Curve c(cmn, CurveKind::TZ, L, d);
        const int O = c.O();
        c.Set(O + 1, 0.0, S001 * s.D);
        c.Set(O + 2, 0.0, S001 * s.D + s.Y);
        c.Set(O - 1, 0.0, -S001 * s.D);
        c.Set(O - 2, 0.0, -S001 * s.D - s.Y);
        c.N() = 5;
        return false;
    }
    s.G = G;
    s.m = tc / cmn.SFSKF;
    s.l = tt / cmn.SFSKF;
    s.T = LayerType(cmn, L);
    return true;
}

// The API curve of a layer without friction angle (clay), the same in both
// editions: fractions of the friction at fixed fractions of the diameter,
// then the residual ratio (0.8 when none is given, at most 1) after the
// residual displacement.
void TzApiClay(VaskolCommon& cmn, const TzLayer& s, Curve& c) {
    const int O = c.O();
    const double dz = cmn.TZZRES(s.T);
    double rho = cmn.TRESMX(s.T);
    if (rho < cmn.EPS) rho = S08;
    const double S = std::min(1.0, rho);
    const double f[7] = {S03, 0.5, 0.75, S09, 1.0, S, S};
    for (int i = 1; i <= 7; ++i) {
        const double z = i <= 5 ? Z214[i - 1] * s.D : (i == 6 ? S002 * s.D + dz : S002 * s.D + dz + s.Y);
        c.Set(O + i, f[i - 1] * s.m, z);
        c.Set(O - i, -f[i - 1] * s.l, -z);
    }
    c.N() = 15;
}

// The start of an API law: TzStart, then the clay curve of a layer without
// friction angle (of its type in revision 4, its own in 5). True when the
// sand curve of the edition is still to be laid.
bool TzApiSandLayer(VaskolCommon& cmn, int L, int d, TzLayer& s) {
    if (!TzStart(cmn, L, d, s)) return false;
    const double phi = cmn.IVERS == 4 ? cmn.PHI(s.T) : cmn.PHIR(L);
    if (phi >= cmn.EPS) return true;
    Curve c(cmn, CurveKind::TZ, L, d);
    TzApiClay(cmn, s, c);
    return false;
}

}  // namespace

void TZKRAFT(VaskolCommon& cmn, int L, int d) {
    TzLayer s{};
    if (!TzStart(cmn, L, d, s)) return;
    if (s.G < EpsStress(cmn)) {
        fem::common_write write(cmn);
        // A negative modulus fills e11.4: it takes a blank before it.
        write(cmn.NF18, "(/,' **** SR/TZMISC : SOIL SHEAR MODULUS  NL,ND,G=',2i5,a)"), L, d,
            Common::Text(Common::SpacedReal("e11.4", s.G, 0));
        cmn.IERR = 1;
        return;
    }
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    const double D = s.D, G = s.G;
    // The displacement at which the hyperbolic soil around the shaft
    // carries t of the largest friction f.
    auto disp = [&](double f, double t, int i) {
        if (f > EpsStress(cmn) && G > f) {
            const double psi = t / f * cmn.RFTZ;
            return std::log((cmn.ZONINF - psi) / (1.0 - psi)) * t * 0.5 * D / G;
        }
        return i * D;
    };
    for (int i = 1; i <= 6; ++i) {
        c.Set(O + i, Q200[i - 1] * s.m, disp(s.m, Q200[i - 1] * s.m, i));
        c.Set(O - i, -Q200[i - 1] * s.l, -disp(s.l, Q200[i - 1] * s.l, i));
    }
    double rho = cmn.TRESMX(s.T);
    if (rho < cmn.EPS) rho = 1.0;
    double dz = cmn.TZZRES(s.T);
    if (dz < EpsLength(cmn)) dz = S001 * D;
    c.Set(O + 7, rho * s.m, c.Y(O + 6) + dz);
    c.Set(O + 8, rho * s.m, c.Y(O + 7) + s.Y);
    c.Set(O - 7, -rho * s.l, c.Y(O - 6) - dz);
    c.Set(O - 8, -rho * s.l, c.Y(O - 7) - s.Y);
    c.N() = 17;
}

void TZAPI14(VaskolCommon& cmn, int L, int d) {
    TzLayer s{};
    if (!TzApiSandLayer(cmn, L, d, s)) return;
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    const double dz = cmn.TZZRES(s.T);
    const double f[7] = {S03, 0.5, 0.75, S09, 1.0, 1.0, 1.0};
    for (int i = 1; i <= 7; ++i) {
        const double z = i <= 5 ? Z214[i - 1] * s.D : (i == 6 ? S002 * s.D : S002 * s.D + dz + s.Y);
        c.Set(O + i, f[i - 1] * s.m, z);
        c.Set(O - i, -f[i - 1] * s.l, -z);
    }
    c.N() = 15;
}

void TZAPI93(VaskolCommon& cmn, int L, int d) {
    TzLayer s{};
    if (!TzApiSandLayer(cmn, L, d, s)) return;
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    const double zs = S2507 * cmn.ATMPRS / cmn.GAMWAT;
    c.Set(O + 1, s.m, zs);
    c.Set(O + 2, s.m, zs + s.Y);
    c.Set(O - 1, -s.l, -zs);
    c.Set(O - 2, -s.l, -zs - s.Y);
    c.N() = 5;
}

void TZ588(VaskolCommon& cmn, int L, int d) {
    TzLayer s{};
    if (!TzStart(cmn, L, d, s)) return;
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    const double z1 = S001 * s.D;
    c.Set(O + 1, s.m, z1);
    c.Set(O + 2, 0.75 * s.m, 10.0 * z1);
    c.Set(O + 3, 0.75 * s.m, 10.0 * z1 + s.Y);
    c.Set(O - 1, -s.l, -z1);
    c.Set(O - 2, -0.75 * s.l, -10.0 * z1);
    c.Set(O - 3, -0.75 * s.l, -10.0 * z1 - s.Y);
    c.N() = 7;
}

void TZMISC(VaskolCommon& cmn, int L, int d, int ICODE) {
    TzLayer s{};
    if (!TzStart(cmn, L, d, s)) return;
    RefuseSharedStartCode(cmn, CurveKind::TZ, "TZMISC", ICODE);
}

void ManualAxialCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, double factor, const char* originMessage,
                      const char* sideMessage) {
    Curve c(cmn, kind, L, d);
    const int N = std::min(c.N(), cmn.MAXPTS);
    const int O = c.O();
    fem::common_write write(cmn);
    int k = 0;
    for (int j = 1; j <= N; ++j) {
        if (std::fabs(c.Y(j)) <= EpsLength(cmn) && std::fabs(c.P(j)) <= EpsStress(cmn)) {
            k = j;
            break;
        }
    }
    if (k == 0) {
        write(cmn.NF18, originMessage), L, d;
        cmn.IERR = 1;
        return;
    }
    std::vector<double> t(N + 1), z(N + 1);
    for (int j = 1; j <= N; ++j) {
        t[j] = c.P(j) / factor;
        z[j] = c.Y(j);
        c.Set(j, 0.0, 0.0);
    }
    const int left = k - 1;
    const int right = N - k;
    if (left > O - 1 || right > O - 1) {
        write(cmn.NF18, sideMessage), O - 1, left, right;
        cmn.IERR = 1;
        return;
    }
    if (k == 1) {
        for (int j = 2; j <= N; ++j) {
            c.Set(O + (j - 1), t[j], z[j]);
            c.Set(O - (j - 1), -t[j], -z[j]);
        }
        c.N() = 2 * N - 1;
        return;
    }
    for (int j = 1; j <= right; ++j) c.Set(O + j, t[k + j], z[k + j]);
    for (int j = 1; j <= left; ++j) c.Set(O - j, t[k - j], z[k - j]);
    const double D = cmn.DIAM(d);
    if (left > right) {
        for (int j = right + 1; j <= left; ++j) c.Set(O + j, t[N], c.Y(O + j - 1) + D);
    } else if (right > left) {
        for (int j = left + 1; j <= right; ++j) c.Set(O - j, t[1], c.Y(O - j + 1) - D);
    }
    c.N() = 2 * std::max(left, right) + 1;
}

void TZMAN(VaskolCommon& cmn, int L, int d) {
    ManualAxialCurve(cmn, CurveKind::TZ, L, d, cmn.SFSKF,
                     "(/,' **** SR/TZMAN : GIVEN MANUAL T-Z CURVE DOES NOT',' PASS ORIGIN',/,' LAYER,NDIAM =',2i5)",
                     "(/,' **** SR/TZMAN  MAXIMUM NUMBER OF CURVE POINTS ON ONE SIDE OF ORIGIN EXCEEDED "
                     ",MAX,LEFT,RIGHT=',3i5)");
}

}  // namespace vaskol
