// Member checks and computed yield curves against the tube formulas of
// ISO 19902 and NORSOK N-004, evaluated here independently.
#include "nobrak/generator/YieldCurvesAndMemberChecks.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cmath>

using nobrak::NobrakCommon;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kE = 2.1e8;       // kN/m2
constexpr double kFy = 355000.0;   // kN/m2 (355 MPa)

struct Tube {
    double d, t;
    double inner() const { return d - 2 * t; }
    double area() const { return kPi / 4 * (d * d - inner() * inner()); }
    double elasticModulus() const { return kPi * (std::pow(d, 4) - std::pow(inner(), 4)) / (32 * d); }
    double plasticModulus() const { return (std::pow(d, 3) - std::pow(inner(), 3)) / 6; }
    // Elastic local buckling stress with Cx = 0.3.
    double fxe() const { return 2 * 0.3 * kE * t / d; }
    // Local buckling strength (ISO 19902 13.2.3.3 / N-004 6.3.3).
    double fyc() const {
        double x = kFy / fxe();
        if (x <= 0.170) return kFy;
        if (x <= 1.911) return (1.047 - 0.274 * x) * kFy;
        return fxe();
    }
    // Bending strength (ISO 19902 13.2.4 / N-004 6.3.4).
    double fb() const {
        double r = kFy * d / (kE * t);
        double k = plasticModulus() / elasticModulus() * kFy;
        if (r <= 0.0517) return k;
        if (r <= 0.1034) return (1.13 - 2.58 * r) * k;
        return (0.94 - 0.76 * r) * k;
    }
};

// ISO 19902 13.3.2 and 13.3.3: gamma_c sigma_c / f_yc + gamma_b sigma_b / f_b,
// with the tension branch taking f_t = f_y.
double IsoUtilisation(const Tube& tube, double n, double m) {
    double sa = n / tube.area();
    double sb = m / tube.elasticModulus();
    double axial = sa >= 0 ? 1.18 * sa / tube.fyc() : 1.18 * -sa / kFy;
    return 1.05 * sb / tube.fb() + axial;
}

// NORSOK N-004 6.3.8: material factor from the reduced slenderness, then the
// interaction of axial force and bending (tension with the exponent 1.75).
double NorsokUtilisation(const Tube& tube, double n, double m) {
    double sa = n / tube.area();
    double sb = m / tube.elasticModulus();
    double fcl = n < 0 ? kFy : tube.fyc();
    double lambda = std::fabs(sa + sb) / fcl * std::sqrt(kFy / tube.fxe());
    double gamma = lambda < 0.5 ? 1.15 : (lambda < 1.0 ? 0.85 + 0.60 * lambda : 1.45);
    double fcld = fcl / gamma, fmd = tube.fb() / gamma, ftd = kFy / gamma;
    if (n < 0) return std::max(std::pow(-sa / ftd, 1.75) + sb / fmd, -sa / ftd);
    return std::max(sa / fcld + sb / fmd, sa / ftd);
}

double Iso(NobrakCommon& cmn, const Tube& tube, double n, double m, int& code) {
    double util = -1;
    nobrak::ISOCHK(cmn, tube.d, tube.t, 0, 0, kE, kFy, {0, 0, n, m, 0, 0}, util, code);
    return util;
}

double Nor(NobrakCommon& cmn, const Tube& tube, double n, double m, int& code) {
    double util = -1;
    nobrak::NORCHK(cmn, tube.d, tube.t, 0, 0, kE, kFy, {0, 0, n, m, 0, 0}, util, code);
    return util;
}

struct Case {
    Tube tube;
    double n, m;
};

// D/t 40 (thick, middle bending branch) and D/t 100 (local buckling reduces
// the compression strength, lowest bending branch); compression and tension.
const Case kCases[] = {
    {{2.0, 0.05}, 20000.0, 10000.0},
    {{2.0, 0.05}, -30000.0, 15000.0},
    {{2.0, 0.05}, 0.0, 25000.0},
    {{2.5, 0.025}, 25000.0, 8000.0},
    {{2.5, 0.025}, -20000.0, 12000.0},
    {{1.8, 0.06}, 60000.0, 2000.0},
};

}  // namespace

TEST(MemberCheck, IsoMatchesTubeFormulas) {
    NobrakCommon cmn;
    for (const Case& c : kCases) {
        int code = -1;
        double util = Iso(cmn, c.tube, c.n, c.m, code);
        EXPECT_EQ(code, 0);
        EXPECT_NEAR(util, IsoUtilisation(c.tube, c.n, c.m), 1e-6 * util) << c.tube.d << " " << c.n;
    }
}

TEST(MemberCheck, NorsokMatchesTubeFormulas) {
    NobrakCommon cmn;
    for (const Case& c : kCases) {
        int code = -1;
        double util = Nor(cmn, c.tube, c.n, c.m, code);
        EXPECT_EQ(code, 0);
        EXPECT_NEAR(util, NorsokUtilisation(c.tube, c.n, c.m), 1e-6 * util) << c.tube.d << " " << c.n;
    }
}

TEST(MemberCheck, HandValuesOfOneTube) {
    // D = 2.0 m, t = 0.05 m: A = 0.3063053 m2, Ze = 0.1456865 m3, Zp = 0.1901667 m3,
    // fxe = 3.15e6, R = 0.0676190 -> fb = (1.13 - 2.58 R) Zp/Ze fy = 442785.87.
    // N = 20000, M = 10000: 1.18 * 65294.34 / 355000 + 1.05 * 68640.56 / 442785.87
    // = 0.2170347 + 0.1627708 = 0.3798054.
    NobrakCommon cmn;
    int code = -1;
    EXPECT_NEAR(Iso(cmn, {2.0, 0.05}, 20000.0, 10000.0, code), 0.3798054, 2e-7);
}

TEST(MemberCheck, InputCodes) {
    NobrakCommon cmn;
    int code = 0;
    double util = 0;
    // The later failing test wins; the computation goes on.
    nobrak::ISOCHK(cmn, 2.0, 0.0, 0, 0, 0.0, kFy, {0, 0, 1, 0, 0, 0}, util, code);
    EXPECT_EQ(code, 3);
    nobrak::NORCHK(cmn, 2.0, 0.05, 0, 0, kE, 0.0, {0, 0, 1, 0, 0, 0}, util, code);
    EXPECT_EQ(code, 4);
    // A bending stiffness larger than that of a solid bar: code 6.
    double solid = kPi * std::pow(2.0, 4) / 64 * kE;
    nobrak::ISOCHK(cmn, 2.0, 0.05, 0, 1.01 * solid, kE, kFy, {0, 0, 1, 0, 0, 0}, util, code);
    EXPECT_EQ(code, 6);
}

TEST(MemberCheck, GivenBendingStiffnessGivesEquivalentWall) {
    // The bending stiffness of the D 2.0 / t 0.05 tube itself gives back the
    // same wall, so the utilisation equals the one of the plain tube.
    NobrakCommon cmn;
    Tube tube{2.0, 0.05};
    double ei = tube.elasticModulus() * tube.d / 2 * kE;
    double util = 0;
    int code = -1;
    nobrak::ISOCHK(cmn, 2.0, 0.05, 0, ei, kE, kFy, {0, 0, 20000, 10000, 0, 0}, util, code);
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(util, IsoUtilisation(tube, 20000, 10000), 1e-6);
}

// A diameter above 120 walls: the ratio on the run log. In millimetres the
// diameter of a 12 m tube (12000.0000) fills f10.4 and takes a column more
// after the "=" (before, "RAT=12000.0000").
TEST(MemberCheck, SlenderWallIsReportedOnConsoleAndRunLog) {
    const struct {
        bool iso;
        double d, t;
        const char* log;
    } cases[] = {
        {true, 2.0, 0.01, "\n **** SR/ISOCHK : DIAM,WALL,WALMOD,RAT=    2.0000    0.0100    0.0100  200.0000\n"},
        {false, 12000.0, 80.0, "\n **** SR/NORCHK : DIAM,WALL,WALMOD,RAT= 12000.0000   80.0000   80.0000  150.0000\n"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        NobrakCommon cmn;
        cmn.NF06 = 6;
        cmn.io.open(6, "NOBRAK.MLG").status("new");
        double util = 0;
        int code = -1;
        if (c.iso)
            nobrak::ISOCHK(cmn, c.d, c.t, 0, 0, kE, kFy, {0, 0, 1, 0, 0, 0}, util, code);
        else
            nobrak::NORCHK(cmn, c.d, c.t, 0, 0, kE, kFy, {0, 0, 1, 0, 0, 0}, util, code);
        EXPECT_EQ(util, 9.99899959564209);
        EXPECT_EQ(code, 0);
        cmn.io.close(6);
        EXPECT_EQ(testsupport::ReadFile("NOBRAK.MLG"),
                  std::string(c.log) + " The diameter (DIAM) to wall thickness (WALMOD) ratio is higher than 120\n");
    }
}

namespace {

void SetType(NobrakCommon& cmn, const Tube& tube, int nonlin) {
    cmn.PI = 4 * std::atan(1.0);
    cmn.FFACT = 1.0;
    cmn.CRSVAL(1, 1) = tube.d;
    cmn.CRSVAL(2, 1) = tube.t;
    cmn.CRSVAL(12, 1) = kFy;
    cmn.CRSVAL(13, 1) = kE;
    cmn.NONLIN(1) = nonlin;
}

}  // namespace

TEST(YieldCurve, IsoCurveOfThickTube) {
    NobrakCommon cmn;
    Tube tube{2.0, 0.05};
    SetType(cmn, tube, -2);
    nobrak::YLDSRF(cmn, 1);
    EXPECT_EQ(cmn.NONLIN(1), 10);
    const double npl = tube.area() * kFy;
    // Compression capacity: 1.18 N / (A fy) = 1 within the search tolerance.
    EXPECT_NEAR(cmn.AXLPL(1, 1), npl / 1.18, 1e-3 * npl);
    EXPECT_NEAR(cmn.AXLPL(10, 1), -npl, 1e-9 * npl);
    const double step = (cmn.AXLPL(1, 1) + npl) / 9;
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(cmn.AXLEL(k, 1), cmn.AXLPL(k, 1));
        if (k != 5) {
            EXPECT_NEAR(cmn.AXLPL(k, 1), cmn.AXLPL(1, 1) - (k - 1) * step, 1e-9 * npl) << k;
        }
    }
    // Point 5 lies closest to zero (0.026 NPL) and is set to exactly 0.
    EXPECT_EQ(cmn.AXLPL(5, 1), 0.0);
    EXPECT_EQ(cmn.MOMPL(1, 1), 0.0);
    EXPECT_EQ(cmn.MOMPL(10, 1), 0.0);
    EXPECT_EQ(cmn.MOMEL(1, 1), 0.0);
    EXPECT_EQ(cmn.MOMEL(10, 1), 0.0);
    for (int k = 2; k <= 9; ++k) {
        const double n = cmn.AXLPL(k, 1);
        // Plastic moment: 1.05 M / (W fb) + axial term = 1.
        const double axial = n >= 0 ? 1.18 * n / (tube.area() * kFy) : 1.18 * -n / (tube.area() * kFy);
        const double m = (1 - axial) * tube.fb() * tube.elasticModulus() / 1.05;
        // The search stops within 0.001 of a utilisation of 1.
        EXPECT_NEAR(IsoUtilisation(tube, n, cmn.MOMPL(k, 1)), 1.0, 1.001e-3) << k;
        EXPECT_NEAR(cmn.MOMPL(k, 1), m, 1.001e-3 / (1 - axial) * m) << k;
        // Elastic moment: first yield of the extreme fibre, at most the plastic one.
        const double first = (kFy - std::fabs(n) / tube.area()) * tube.elasticModulus();
        EXPECT_NEAR(cmn.MOMEL(k, 1), std::min(cmn.MOMPL(k, 1), first), 1e-6 * m) << k;
    }
}

// The point nearest zero becomes zero below 1e6 kN, in the force unit of
// the factors: the thick tube's point 5 (0.026 NPL, 2827 kN) is zero in kN,
// in N (2.827e6 N, the bound 1e9 N) and in MN.
TEST(YieldCurve, PointNearZeroIsZeroInEveryForceUnit) {
    for (double f : {1.0, 1000.0, 0.001}) {
        NobrakCommon cmn;
        Tube tube{2.0, 0.05};
        SetType(cmn, tube, -2);
        cmn.FFACT = f;
        cmn.CRSVAL(12, 1) = kFy * f;
        cmn.CRSVAL(13, 1) = kE * f;
        nobrak::YLDSRF(cmn, 1);
        EXPECT_EQ(cmn.AXLPL(5, 1), 0.0) << f;
        EXPECT_NEAR(cmn.AXLPL(10, 1), -tube.area() * kFy * f, 1e-9 * tube.area() * kFy * f) << f;
    }
}

// The curve of a large tube in N is the curve in kN times 1000, its point
// nearest zero set to zero in both. The 2.5 m x 0.05 m tube: NPL = 0.3848 m2 x
// 355 MPa = 136.6 MN, compression capacity NPL / 1.18 = 115.8 MN, steps of
// 28.04 MN, point 4 at 31.65 MN and point 5 at 3.6 MN: within 1e6 kN of zero, and in N
// (3.6e6 N) within 1e9 N, so the curve in N loses it too.
TEST(YieldCurve, PointNearestZeroInEveryForceUnit) {
    NobrakCommon kn, n;
    const Tube tube{2.5, 0.05};
    SetType(kn, tube, -2);
    SetType(n, tube, -2);
    n.FFACT = 1000.0;
    n.CRSVAL(12, 1) = 1000.0 * kFy;
    n.CRSVAL(13, 1) = 1000.0 * kE;
    nobrak::YLDSRF(kn, 1);
    nobrak::YLDSRF(n, 1);
    EXPECT_EQ(kn.AXLPL(5, 1), 0.0);
    EXPECT_NEAR(kn.AXLPL(4, 1), 31.65e3, 0.1e3);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(n.AXLPL(k, 1), 1000.0 * kn.AXLPL(k, 1), 1e-9 * 1000.0 * kn.AXLPL(1, 1)) << k;
        EXPECT_NEAR(n.MOMPL(k, 1), 1000.0 * kn.MOMPL(k, 1), 1e-9 * 1000.0 * kn.MOMPL(5, 1)) << k;
        EXPECT_NEAR(n.MOMEL(k, 1), 1000.0 * kn.MOMEL(k, 1), 1e-9 * 1000.0 * kn.MOMPL(5, 1)) << k;
    }
}

TEST(YieldCurve, NorsokCurvePointsHaveUnitUtilisation) {
    NobrakCommon cmn;
    Tube tube{2.0, 0.05};
    SetType(cmn, tube, -1);
    nobrak::YLDSRF(cmn, 1);
    // Pure compression with a slenderness below 0.5: gamma = 1.15.
    const double npl = tube.area() * kFy;
    EXPECT_NEAR(cmn.AXLPL(1, 1), npl / 1.15, 1e-3 * npl);
    for (int k = 2; k <= 9; ++k) {
        EXPECT_NEAR(NorsokUtilisation(tube, cmn.AXLPL(k, 1), cmn.MOMPL(k, 1)), 1.0, 1.01e-3) << k;
    }
}

TEST(YieldCurve, SlenderTubeStopsAfterHundredCalls) {
    testsupport::TempDir dir;
    NobrakCommon cmn;
    cmn.NF06 = 6;
    cmn.io.open(6, "NOBRAK.MLG").status("new");
    SetType(cmn, {2.0, 0.01}, -2);
    EXPECT_THROW(nobrak::YLDSRF(cmn, 1), fem::stop_info);
    cmn.io.close(6);
    std::string log = testsupport::ReadFile("NOBRAK.MLG");
    EXPECT_NE(log.find("ratio is higher than 120"), std::string::npos);
    // Once for the section, not once for each of the 100 check calls.
    EXPECT_EQ(log.find("ratio is higher than 120"), log.rfind("ratio is higher than 120"));
    EXPECT_NE(log.find("\n **** SR/YLDSRF : 100 iterations reached\n\n **** Run stopped by SR/YLDSRF\n"),
              std::string::npos);
}

// A check's error code stops the run naming the section and its values; the
// tolerance 1e-6 is one of the description's units: the tube of 2 m and
// 0.05 m at a length factor of 1e-6 (2e-6 and 5e-8 units, the wall below a
// fixed 1e-6) gives the curve of factor 1, each point times the unit of its
// dimension (forces at FFACT 1, moments times 1e-6).
TEST(YieldCurve, CheckErrorStopsTheRunNamingTheSection) {
    testsupport::TempDir dir;
    NobrakCommon cmn;
    cmn.NF06 = 6;
    cmn.io.open(6, "NOBRAK.MLG").status("new");
    SetType(cmn, {2.0, 0.05}, -1);
    cmn.CRSVAL(12, 1) = 0.0;  // no yield stress
    EXPECT_THROW(nobrak::YLDSRF(cmn, 1), fem::stop_info);
    cmn.io.close(6);
    EXPECT_EQ(testsupport::ReadFile("NOBRAK.MLG"),
              "\n **** SR/YLDSRF : Error from SR/NORCHK IERR=    4\n"
              " CROSS-SECTION TYPE   1: DIAM,WALL,E,SIGY =  2.0000E+00  5.0000E-02  2.1000E+08  0.0000E+00\n"
              "\n **** Run stopped by SR/YLDSRF\n");
}

TEST(YieldCurve, SmallLengthFactorGivesTheCurveOfFactorOne) {
    for (int nonlin : {-1, -2}) {
        NobrakCommon reference;
        SetType(reference, {2.0, 0.05}, nonlin);
        reference.LFACT = 1.0;
        nobrak::YLDSRF(reference, 1);
        const double l = 1e-6;
        NobrakCommon cmn;
        SetType(cmn, {2.0 * l, 0.05 * l}, nonlin);
        cmn.LFACT = l;
        cmn.CRSVAL(12, 1) = kFy / (l * l);
        cmn.CRSVAL(13, 1) = kE / (l * l);
        nobrak::YLDSRF(cmn, 1);
        EXPECT_EQ(cmn.NONLIN(1), 10) << nonlin;
        for (int k = 1; k <= 10; ++k) {
            EXPECT_NEAR(cmn.AXLPL(k, 1), reference.AXLPL(k, 1), 1e-9 * std::fabs(reference.AXLPL(1, 1))) << k;
            EXPECT_NEAR(cmn.MOMPL(k, 1), reference.MOMPL(k, 1) * l, 1e-9 * std::fabs(reference.MOMPL(3, 1)) * l)
                << k;
        }
    }
}
