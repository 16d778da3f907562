// TZAUTO, TZMISC, TZMAN and the manual algorithm they share with QZMAN.
// Single-precision constants are held as their widened values.
#include "vaskol/curves/TzCurves.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"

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
    const double h = std::max(S1EM5 * D, f / std::max(cmn.EPS, g) * e);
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
            if (dz < cmn.EPS) dz = S001 * D;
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

void TZMISC(VaskolCommon& cmn, int L, int d, int ICODE) {
    double tc = 0.0, tt = 0.0, G = 0.0;
    int ierr = 0;
    if (!InterpolateTqz(cmn, TqzColumn::TCMP, cmn.ZLAY(L), tc, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::TTNS, cmn.ZLAY(L), tt, ierr) ||
        !InterpolateTqz(cmn, TqzColumn::G0SOIL, cmn.ZLAY(L), G, ierr)) {
        fem::common_write write(cmn);
        write(cmn.NF18, "(/,' **** SR/TZMISC : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=',i5)"),
            ierr;
        cmn.IERR = 1;
        return;
    }
    if (cmn.IVERS == 5) {
        tc = cmn.R5TAUC(L);
        tt = cmn.R5TAUT(L);
        G = cmn.R5GMOD(L);
    }
    const double D = cmn.DIAM(d);
    const double Y = cmn.YPLAT;
    Curve c(cmn, CurveKind::TZ, L, d);
    const int O = c.O();
    if (cmn.IVERS == 5 && G <= cmn.EPS) {
        c.Set(O + 1, 0.0, S001 * D);
        c.Set(O + 2, 0.0, S001 * D + Y);
        c.Set(O - 1, 0.0, -S001 * D);
        c.Set(O - 2, 0.0, -S001 * D - Y);
        c.N() = 5;
        return;
    }
    fem::common_write write(cmn);
    if (ICODE == 200 && G < cmn.EPS) {
        write(cmn.NF18, "(/,' **** SR/TZMISC : SOIL SHEAR MODULUS  NL,ND,G=',2i5,e11.4)"), L, d, G;
        cmn.IERR = 1;
        return;
    }
    const double m = tc / cmn.SFSKF;
    const double l = tt / cmn.SFSKF;
    const int T = LayerType(cmn, L);

    if (ICODE == 200) {
        // The displacement at which the hyperbolic soil around the shaft
        // carries t of the largest friction s.
        auto disp = [&](double s, double t, int i) {
            if (s > cmn.EPS && G > s) {
                const double psi = t / s * cmn.RFTZ;
                return std::log((cmn.ZONINF - psi) / (1.0 - psi)) * t * 0.5 * D / G;
            }
            return i * D;
        };
        for (int i = 1; i <= 6; ++i) {
            c.Set(O + i, Q200[i - 1] * m, disp(m, Q200[i - 1] * m, i));
            c.Set(O - i, -Q200[i - 1] * l, -disp(l, Q200[i - 1] * l, i));
        }
        double rho = cmn.TRESMX(T);
        if (rho < cmn.EPS) rho = 1.0;
        double dz = cmn.TZZRES(T);
        if (dz < cmn.EPS) dz = S001 * D;
        c.Set(O + 7, rho * m, c.Y(O + 6) + dz);
        c.Set(O + 8, rho * m, c.Y(O + 7) + Y);
        c.Set(O - 7, -rho * l, c.Y(O - 6) - dz);
        c.Set(O - 8, -rho * l, c.Y(O - 7) - Y);
        c.N() = 17;
        return;
    }
    if (ICODE == 293 || ICODE == 214) {
        const double phi = cmn.IVERS == 4 ? cmn.PHI(T) : cmn.PHIR(L);
        const double dz = cmn.TZZRES(T);
        if (!(phi >= cmn.EPS)) {
            double rho = cmn.TRESMX(T);
            if (rho < cmn.EPS) rho = S08;
            const double S = std::min(1.0, rho);
            const double f[7] = {S03, 0.5, 0.75, S09, 1.0, S, S};
            for (int i = 1; i <= 7; ++i) {
                const double z = i <= 5 ? Z214[i - 1] * D : (i == 6 ? S002 * D + dz : S002 * D + dz + Y);
                c.Set(O + i, f[i - 1] * m, z);
                c.Set(O - i, -f[i - 1] * l, -z);
            }
            c.N() = 15;
        } else if (ICODE == 293) {
            const double zs = S2507 * cmn.ATMPRS / cmn.GAMWAT;
            c.Set(O + 1, m, zs);
            c.Set(O + 2, m, zs + Y);
            c.Set(O - 1, -l, -zs);
            c.Set(O - 2, -l, -zs - Y);
            c.N() = 5;
        } else {
            const double f[7] = {S03, 0.5, 0.75, S09, 1.0, 1.0, 1.0};
            for (int i = 1; i <= 7; ++i) {
                const double z = i <= 5 ? Z214[i - 1] * D : (i == 6 ? S002 * D : S002 * D + dz + Y);
                c.Set(O + i, f[i - 1] * m, z);
                c.Set(O - i, -f[i - 1] * l, -z);
            }
            c.N() = 15;
        }
        return;
    }
    if (ICODE == 588) {
        const double z1 = S001 * D;
        c.Set(O + 1, m, z1);
        c.Set(O + 2, 0.75 * m, 10.0 * z1);
        c.Set(O + 3, 0.75 * m, 10.0 * z1 + Y);
        c.Set(O - 1, -l, -z1);
        c.Set(O - 2, -0.75 * l, -10.0 * z1);
        c.Set(O - 3, -0.75 * l, -10.0 * z1 - Y);
        c.N() = 7;
        return;
    }
    write(cmn.NF18, "(/,' **** SR/TZMISC : ICODE IS NOT 200, 214, 293 OR 588  ICODE =',i5)"), ICODE;
    cmn.IERR = 1;
}

void ManualAxialCurve(VaskolCommon& cmn, CurveKind kind, int L, int d, double factor, const char* originMessage,
                      const char* sideMessage) {
    Curve c(cmn, kind, L, d);
    const int N = std::min(c.N(), cmn.MAXPTS);
    const int O = c.O();
    fem::common_write write(cmn);
    int k = 0;
    for (int j = 1; j <= N; ++j) {
        if (std::fabs(c.Y(j)) <= cmn.EPS && std::fabs(c.P(j)) <= cmn.EPS) {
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
