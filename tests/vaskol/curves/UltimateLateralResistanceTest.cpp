// Ultimate lateral resistances against the published formulas, each written
// here in its textbook form.
#include <gtest/gtest.h>

#include <cmath>

#include "PublishedFormulas.hpp"
#include "vaskol/curves/UltimateLateralResistance.hpp"

using vaskol::APILAT;
using vaskol::HANSKC;

namespace {
const double PI = 4.0 * std::atan(1.0);
const double DC = 1.5800000429153442;  // depth factor 1.58 (single precision)
const double DT = 4.090000152587891;   // 4.09 (single precision)

// Brinch Hansen (1961) in the textbook form: the surface coefficients from
// the passive wedge, the deep ones from the bearing-capacity factor
// Nc = (Nq - 1) cot(phi) with Nq = e^(pi tan phi) tan^2(45 + phi/2), and the
// interpolation K(z) = (K0 + Kinf a z/D) / (1 + a z/D).
double Hansen(double phiDeg, double c, double z, double sigv, double D) {
    const double f = phiDeg * PI / 180.0;
    const double K0 = 1.0 - std::sin(f);
    const double Kq0 = std::exp((PI / 2 + f) * std::tan(f)) * std::cos(f) * std::tan(PI / 4 + f / 2) -
                       std::exp(-(PI / 2 - f) * std::tan(f)) * std::cos(f) * std::tan(PI / 4 - f / 2);
    double Kc0, Nc;
    if (phiDeg == 0.0) {
        Kc0 = PI / 2 + 1;
        Nc = PI + 2;
    } else {
        Kc0 = (std::exp((PI / 2 + f) * std::tan(f)) * std::cos(f) * std::tan(PI / 4 + f / 2) - 1) / std::tan(f);
        const double Nq = std::exp(PI * std::tan(f)) * std::pow(std::tan(PI / 4 + f / 2), 2);
        Nc = (Nq - 1) / std::tan(f);
    }
    const double dcInf = DC + DT * std::pow(std::tan(f), 4);
    const double KcInf = Nc * dcInf;
    const double KqInf = KcInf * K0 * std::tan(f);
    const double aq = (KqInf - Kq0 < 1e-6) ? 0.0 : Kq0 / (KqInf - Kq0) * K0 * std::sin(f) / std::sin(PI / 4 + f / 2);
    const double ac = 2 * Kc0 / (KcInf - Kc0) * std::sin(PI / 4 + f / 2);
    const double Kq = (Kq0 + KqInf * aq * z / D) / (1 + aq * z / D);
    const double Kc = (Kc0 + KcInf * ac * z / D) / (1 + ac * z / D);
    return Kq * sigv + Kc * c;
}
}  // namespace

TEST(BrinchHansen, ClayFollowsTheClosedForm) {
    // phi = 0: pu = c (pi/2 + 1 + 1.58 (pi + 2) ac z/D) / (1 + ac z/D),
    // ac = 2 (pi/2 + 1) / (1.58 (pi + 2) - pi/2 - 1) sin(pi/4).
    const double c = 40.0, D = 2.0;
    const double ac = 2 * (PI / 2 + 1) / (DC * (PI + 2) - PI / 2 - 1) * std::sin(PI / 4);
    for (double z : {0.0, 1.0, 5.0, 30.0}) {
        const double expected = c * (PI / 2 + 1 + DC * (PI + 2) * ac * z / D) / (1 + ac * z / D);
        EXPECT_NEAR(HANSKC(0.0, c, z, 10.0 * z, D), expected, 1e-12 * expected) << z;
    }
    EXPECT_NEAR(HANSKC(0.0, c, 0.0, 0.0, D), (PI / 2 + 1) * c, 1e-12);
}

TEST(BrinchHansen, FrictionAndCohesionAtSeveralDepths) {
    struct Case { double phi, c, z, sig, D; };
    for (const Case& k : {Case{30, 0, 3, 30, 1.5}, Case{35, 0, 10, 90, 2}, Case{25, 10, 4, 36, 1},
                          Case{38, 0, 0, 0, 2}, Case{20, 5, 40, 300, 0.8}}) {
        const double expected = Hansen(k.phi, k.c, k.z, k.sig, k.D);
        EXPECT_NEAR(HANSKC(k.phi / 180 * PI, k.c, k.z, k.sig, k.D), expected, 1e-10 * (1 + expected)) << k.phi;
    }
    // Deep limit of a sand: Kq tends to Kq_inf = Nc dc_inf K0 tan(phi); for
    // phi = 30 about 17.7 (Nc = 30.14, dc_inf = 2.034, K0 = 0.5).
    const double kqInf = HANSKC(PI / 6, 0.0, 1e9, 1.0, 1.0);
    EXPECT_NEAR(kqInf, 17.70, 0.01);
    // Surface value of a sand: Kq0 for phi = 30 is 4.75.
    EXPECT_NEAR(HANSKC(PI / 6, 0.0, 0.0, 1.0, 1.0), 4.753, 0.001);
}


TEST(ApiLateral, SandIsTheSmallerOfWedgeAndFlow) {
    struct Case { double phi, z, sig, D; };
    for (const Case& k : {Case{30, 2, 16, 1}, Case{35, 10, 90, 2}, Case{40, 40, 380, 1.5}, Case{25, 0.5, 4, 3}}) {
        double pu = -1;
        int err = -1;
        APILAT(1987, 0.0, 0.5, k.phi, k.z, k.sig, 8.0, k.D, 0, 1.0, 1.0, pu, err);
        EXPECT_EQ(err, 0);
        const double expected = curvetest::ApiSandPu(k.phi, k.z, k.sig, k.D);
        EXPECT_NEAR(pu, expected, 1e-11 * expected) << k.phi << " " << k.z;
    }
    // The practice's chart for phi = 35: C3 about 50 (flow governs deep).
    double pu = 0;
    int err = 0;
    APILAT(1987, 0.0, 0.5, 35, 1000, 1.0, 8.0, 1.0, 0, 1.0, 1.0, pu, err);
    EXPECT_GT(pu, 40.0);
    EXPECT_LT(pu, 60.0);
}

TEST(ApiLateral, SoftClayIsMatlock) {
    // pu = min(9 c, 3 c + gamma' z + J c z / D)
    struct Case { double c, J, z, gam, D; };
    for (const Case& k : {Case{20, 0.5, 1, 6, 1}, Case{20, 0.25, 30, 6, 1}, Case{50, 0.5, 4, 8, 2.5}}) {
        double pu = 0;
        int err = -1;
        APILAT(1987, k.c, k.J, 0.0, k.z, k.gam * k.z, k.gam, k.D, 1, 1.0, 1.0, pu, err);
        EXPECT_EQ(err, 0);
        EXPECT_DOUBLE_EQ(pu, std::min(9 * k.c, 3 * k.c + k.gam * k.z + k.J * k.c * k.z / k.D));
    }
}

TEST(ApiLateral, ErrorCodesLaterChecksWin) {
    struct Case { int edition; double c, phi, z, sig, gam, D; int cyc; int code; };
    for (const Case& k : {Case{1987, 0, 0, 1, 1, 1, 1, 0, 1}, Case{1987, 10, 0, 0, 1, 1, 1, 0, 2},
                          Case{1987, 0, 0, 1, -1, 1, 1, 0, 3},  // no strength and negative stress: 3
                          Case{1987, 10, 0, 1, 1, 1, 0, 0, 4}, Case{1987, 10, 0, 1, 1, 1, 1, 2, 5},
                          Case{1987, 10, 0, 1, 1, -1, 1, 0, 6}, Case{0, 10, 0, 1, 1, 1, 1, 0, 7},
                          Case{0, 0, 0, 0, -1, -1, 0, 3, 7}}) {
        double pu = 5;
        int err = 0;
        APILAT(k.edition, k.c, 0.5, k.phi, k.z, k.sig, k.gam, k.D, k.cyc, 1.0, 1.0, pu, err);
        EXPECT_EQ(err, k.code);
        EXPECT_EQ(pu, 0.0);
    }
}

// The small limit 1e-6 of the checks is 1e-6 kPa, m or kN/m3 in the units of
// the values: a soft clay of Su 0.5 kPa at 0.4 m (pu = min(9 Su, 3 Su +
// gam z + J Su z / D) = min(4.5, 1.5 + 2.4 + 0.05) = 3.95 kPa) has its
// resistance in every unit system, 3.95 times the unit of a stress (before,
// in kN and mm 0.5e-6 was taken as no strength: error 1). Values below the
// limit in kN and m are refused in every unit system with the same code.
TEST(ApiLateral, TheSmallLimitIsTakenInTheUnitsOfTheValues) {
    struct Units { double F, L; };
    struct Case { double c, phi, z, sig, gam, D; int code; double pu; };
    const Case cases[] = {{0.5, 0, 0.4, 2.4, 6.0, 2.0, 0, 3.95},       {5e-7, 0, 0.4, 2.4, 6.0, 2.0, 1, 0.0},
                          {0.5, 0, 5e-7, 3e-6, 6.0, 2.0, 2, 0.0},     {0.5, 0, 0.4, -2e-6, 6.0, 2.0, 3, 0.0},
                          {0.5, 0, 0.4, 2.4, 6.0, 5e-7, 4, 0.0},      {0.5, 0, 0.4, 2.4, -2e-6, 2.0, 6, 0.0},
                          {0.0, 30, 0.4, 5e-7, 0.0, 2.0, 0, -1.0}};
    for (const Units u : {Units{1, 1}, Units{1, 1000}, Units{0.001, 1000}, Units{1000, 0.001}, Units{4.448, 0.3048}}) {
        const double kPa = u.F / u.L / u.L, m = u.L;
        for (const Case& k : cases) {
            double pu = 5, one = 5;
            int err = -1, errOne = -1;
            APILAT(1987, k.c * kPa, 0.5, k.phi, k.z * m, k.sig * kPa, k.gam * kPa / m, k.D * m, 0, kPa, m, pu, err);
            APILAT(1987, k.c, 0.5, k.phi, k.z, k.sig, k.gam, k.D, 0, 1.0, 1.0, one, errOne);
            EXPECT_EQ(err, k.code) << u.F << " " << u.L << " c " << k.c;
            EXPECT_EQ(errOne, k.code);
            // The sand row: the resistance of a stress of 5e-7 kPa, scaled.
            const double want = k.pu >= 0.0 ? k.pu : one;
            EXPECT_NEAR(pu / kPa, want, 1e-12 * (1.0 + want)) << u.F << " " << u.L << " c " << k.c;
        }
    }
}
