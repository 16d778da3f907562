// The tubular member checks against the formulas of NORSOK N-004, ISO 19902
// and API RP 2A WSD, evaluated here independently with the standards' plain
// decimals (the checks use single-precision values of some of them, hence
// the relative tolerance of 1e-6), and CODCHK's dispatch and messages.
#include "tavrin/results/CodeChecks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../TavrinTestState.hpp"

namespace {

using tavrintest::State;

constexpr double kPi = 3.14159265358979323846;

// A plain tube: D, t, E, fy.
struct Tube {
    double D, t, E, fy;
    double Di() const { return D - 2 * t; }
    double A() const { return kPi / 4 * (D * D - Di() * Di()); }
    double I() const { return kPi / 64 * (std::pow(D, 4) - std::pow(Di(), 4)); }
    double W() const { return 2 * I() / D; }
    double Z() const { return (std::pow(D, 3) - std::pow(Di(), 3)) / 6; }
    // Elastic local buckling stress 2 Cx E t / D with Cx = 0.3.
    double fxe() const { return 2 * 0.3 * E * t / D; }
    // Characteristic bending strength (NORSOK N-004 bending, ISO 19902 13.2.4).
    double fm() const {
        const double x = fy * D / (E * t);
        const double k = Z() / W() * fy;
        if (x <= 0.0517) return k;
        if (x <= 0.1034) return (1.13 - 2.58 * x) * k;
        return (0.94 - 0.76 * x) * k;
    }
};

struct Forces {
    double V1 = 0, V2 = 0, N = 0, M1 = 0, M2 = 0, T = 0;
    EndForces f() const { return {V1, V2, N, M1, M2, T}; }
    double V() const { return std::hypot(V1, V2); }
    double M() const { return std::hypot(M1, M2); }
};

// ---------------------------------------------------------------------------
// NORSOK N-004: local buckling strength fcl (fy, 1.047 - 0.274 fy/fcle, fcle
// with the limits 0.170 and 1.911 of fy/fcle; fy in tension), the bending
// strength fm, the material factor gamma_M from lambda_s =
// sqrt(fy/fcle) |sigma_a + sigma_m| / fcl (1.15 below 0.5, 0.85 + 0.60
// lambda_s up to 1.0, 1.45 above), axial tension (N/NtRd)^1.75 + M/MRd,
// compression N/NcRd + M/MRd. With the code-check parameters the material
// factor g = P2 is the factor of the tension, shear (VRd = A fy / (2 sqrt3 g))
// and torsion (TRd = 2 W fy / (sqrt3 g)) resistances and scales gamma_M by
// g / 1.15 for compression and bending.
double NorsokFcl(const Tube& s, double N) {
    const double r = s.fy / s.fxe();
    if (N < 0) return s.fy;
    if (r < 0.17) return s.fy;
    if (r < 1.911) return (1.047 - 0.274 * r) * s.fy;
    return s.fxe();
}
double NorsokGamma(const Tube& s, const Forces& f) {
    const double ls = std::sqrt(s.fy / s.fxe()) * std::fabs(f.N / s.A() + f.M() / s.W()) / NorsokFcl(s, f.N);
    return ls < 0.5 ? 1.15 : ls < 1.0 ? 0.85 + 0.60 * ls : 1.45;
}
double Norsok(const Tube& s, const Forces& f) {
    const double fcl = NorsokFcl(s, f.N), gM = NorsokGamma(s, f);
    const double NRd = fcl * s.A() / gM, MRd = s.fm() * s.W() / gM, NyRd = s.fy * s.A() / gM;
    const double N = f.N, M = f.M();
    if (N < 0) return std::max(std::pow(-N / NRd, 1.75) + M / MRd, -N / NyRd);
    return std::max(N / NRd + M / MRd, N / NyRd);
}
double NorsokWithFactor(const Tube& s, const Forces& f, double g) {
    const double fcl = NorsokFcl(s, f.N), gM = NorsokGamma(s, f) * g / 1.15;
    const double NcRd = fcl * s.A() / gM, MRd = s.fm() * s.W() / gM, NtRd = s.fy * s.A() / g;
    const double VRd = s.fy * s.A() / (2 * std::sqrt(3.0) * g), TRd = 2 * s.W() * s.fy / (std::sqrt(3.0) * g);
    const double Uv = f.V() / VRd + std::fabs(f.T) / TRd;
    if (f.N < 0) return std::max(Uv, std::pow(-f.N / NtRd, 1.75) + f.M() / MRd);
    return std::max(Uv, f.N / NcRd + f.M() / MRd);
}

// ---------------------------------------------------------------------------
// ISO 19902: 13.2.3 local buckling fyc (fy up to fy/fxe = 0.170, then
// (1.047 - 0.274 fy/fxe) fy), 13.2.4 bending fb, 13.2.5 shear fy/sqrt3,
// 13.3.2 tension and bending gt |fa|/fy + gb fb/Fb, 13.3.3 compression and
// bending gc fa/fyc + gb fb/Fb; without parameters gc = 1.18, gb = 1.05 and
// gt = 1.05, and shear takes no part.
struct IsoFactors {
    double gt = 1.05, gc = 1.18, gb = 1.05, gv = 0.0;  // gv 0: no shear term
};
double Iso(const Tube& s, const Forces& f, const IsoFactors& g) {
    const double r = s.fy / s.fxe();
    const double fyc = f.N < 0 || r <= 0.17 ? s.fy : (1.047 - 0.274 * r) * s.fy;
    const double fa = f.N / s.A(), fb = f.M() / s.W();
    const double fv = 2 * f.V() / s.A() + std::fabs(0.5 * f.T / s.W());
    const double axial = f.N < 0 ? g.gt * -fa / fyc : g.gc * fa / fyc;
    return std::max(axial + g.gb * fb / s.fm(), g.gv * fv / (s.fy / std::sqrt(3.0)));
}

// ---------------------------------------------------------------------------
// API RP 2A WSD: Fxe = 2 C E t / D with C = 0.3; Fxc = fy for D/t <= 60,
// else min(Fxe, (1.64 - 0.23 (D/t)^0.25) fy), fy in tension; Fa = 0.6 Fxc;
// Fb = 0.75 fy for D/t <= 10340/fy, (0.84 - 1.74 fy D/(E t)) fy up to
// 20680/fy, (0.72 - 0.58 fy D/(E t)) fy up to 300 (fy in MPa); Fv = 0.4 fy;
// all allowables times the increase k; optionally the ultimate interaction
// of the tube, N/Np + (2/pi) arcsin(M/Mp) with Np = A Fxu k, Mp = Z Fxu k,
// Fxu = min(Fxc, 1.2 fy).
double Api(const Tube& s, const Forces& f, double fyMPa, double k, bool ultimate) {
    const double q = s.D / s.t;
    double Fxc = q <= 60 ? s.fy : std::min(s.fxe(), (1.64 - 0.23 * std::pow(q, 0.25)) * s.fy);
    if (f.N < 0) Fxc = s.fy;
    const double c = s.fy * s.D / (s.E * s.t);
    const double Fb = q <= 10340 / fyMPa ? 0.75 * s.fy
                      : q <= 20680 / fyMPa ? (0.84 - 1.74 * c) * s.fy
                                           : (0.72 - 0.58 * c) * s.fy;
    const double fa = f.N / s.A(), fb = f.M() / s.W();
    const double fv = 2 * f.V() / s.A() + std::fabs(0.5 * f.T / s.W());
    double ur = std::max(std::fabs(fa) / (0.6 * Fxc * k) + fb / (Fb * k), fv / (0.4 * s.fy * k));
    if (ultimate) {
        const double Fxu = std::min(Fxc, 1.2 * s.fy);
        const double m = f.M() / (s.Z() * Fxu * k);
        if (m <= 1) ur = std::max(ur, std::fabs(f.N) / (s.A() * Fxu * k) + 2 / kPi * std::asin(m));
    }
    return ur;
}

// ---------------------------------------------------------------------------

struct Outcome {
    double ur = -1;
    int code = -1;
};

using Check = void (*)(TavrinCommon&, double, double, double, double, double, double, const EndForces&,
                       double&, int&);

Outcome Call(TavrinCommon& c, Check check, const Tube& s, const Forces& f, double EA = 0, double EI = 0) {
    Outcome r;
    check(c, s.D, s.t, EA, EI, s.E, s.fy, f.f(), r.ur, r.code);
    return r;
}

void Parameters(TavrinCommon& c, int p1, double p2, double p3, double p4, double p5, double p6, int p7) {
    c.CCHECK = 1;
    c.ICCOPT = p1;
    c.CCFAC(1) = p2;
    c.CCFAC(2) = p3;
    c.CCFAC(3) = p4;
    c.CCFAC(4) = p5;
    c.CCFAC(5) = p6;
    c.ICCUNI = p7;
}

double Slot(const TavrinCommon& c, std::size_t k) { return c.CodeCheckResult(k); }

// kN and m: steel with E = 2.1e8 kN/m2 and fy = 355 MPa.
constexpr double kE = 2.1e8, kFy = 3.55e5;

TEST(NorsokCheck, WorkedExample) {
    // D = 1.0, t = 0.025, N = 5000 kN, M = 1000 kNm (as 600 and 800).
    // A = pi/4 (1 - 0.95^2) = 0.0765763; W = pi (1 - 0.95^4) / 32 = 0.0182108;
    // Z = (1 - 0.95^3) / 6 = 0.0237708.
    // fcle = 0.6 * 2.1e8 * 0.025 = 3.15e6; fy/fcle = 0.112698 < 0.17: fcl = fy.
    // fy D/(E t) = 3.55e5 / 5.25e6 = 0.067619 in (0.0517, 0.1034]:
    //   fm = (1.13 - 2.58 * 0.067619) * (Z/W) * fy = 0.955543 * 1.305315 * fy
    //      = 4.42786e5.
    // sa = 65294.3, sm = 54912.5; lambda_s = sqrt(0.112698) * 120206.8 / 3.55e5
    //   = 0.113674 < 0.5: gamma_M = 1.15.
    // UR = 5000 / (3.55e5 * 0.0765763 / 1.15) + 1000 / (4.42786e5 * 0.0182108 / 1.15)
    //    = 0.211517 + 0.142618 = 0.354135.
    State s;
    const Tube tube{1.0, 0.025, kE, kFy};
    Forces f;
    f.N = 5000;
    f.M1 = 600;
    f.M2 = 800;
    f.V1 = 30;
    f.V2 = 40;
    f.T = -70;
    const Outcome r = Call(*s.cmn, NORCHK, tube, f);
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.ur, 0.354135, 1e-6);
    EXPECT_NEAR(r.ur, Norsok(tube, f), 1e-6 * r.ur);
    // The record: forces, stresses (tau = 2V/A + |0.5 T/W|), strengths
    // fcl/gamma_M and fm/gamma_M, UR.
    const TavrinCommon& c = *s.cmn;
    EXPECT_EQ(Slot(c, CodeCheckSlot::AxialForce), 5000.0);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::Shear), 50.0, 1e-12);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::Moment), 1000.0, 1e-12);
    EXPECT_EQ(Slot(c, CodeCheckSlot::Torsion), -70.0);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::AxialStress), 5000 / tube.A(), 1e-6 * 65295);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::BendingStress), 1000 / tube.W(), 1e-6 * 54912);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::ShearStress), 100 / tube.A() + 35 / tube.W(), 1e-6 * 3220);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::AxialStrength), kFy / 1.15, 1e-6 * kFy);
    EXPECT_NEAR(Slot(c, CodeCheckSlot::BendingStrength), tube.fm() / 1.15, 1e-6 * kFy);
    EXPECT_EQ(Slot(c, CodeCheckSlot::Utilization), r.ur);
}

TEST(NorsokCheck, RangesOnBothSidesOfEveryBreakPoint) {
    // With D/t = 40, fy/fcle = 40 fy / (0.6 E) = r and fy D/(E t) = 0.6 r, so
    // E = 40 fy / (0.6 r) places a case at a chosen r. Forces scale with the
    // squash load A fy to set lambda_s.
    struct Case {
        double r;      // fy / fcle
        double n, m;   // N / (A fy), M / (W fy)
        const char* what;
    };
    const Case cases[] = {
        {0.08, 0.3, 0.2, "fm first range (x = 0.048), fcl = fy"},
        {0.09, 0.3, 0.2, "fm second range (x = 0.054)"},
        {0.165, 0.3, 0.2, "fcl = fy just below 0.17, fm second range"},
        {0.175, 0.3, 0.2, "fcl reduced just above 0.17, fm third range"},
        {1.9, 0.2, 0.1, "fcl reduced just below 1.911"},
        {1.92, 0.2, 0.1, "fcl = fcle just above 1.911"},
        {0.1, 0.2, 0.5, "lambda_s below 0.5"},
        {1.0, 0.3, 0.2, "lambda_s 0.5 to 1"},
        {1.9, 0.6, 0.5, "lambda_s above 1"},
        {0.1, -0.5, 0.2, "tension with bending"},
        {0.5, -0.9, 0.0, "pure tension: yield term governs"},
        {0.1, 0.0, 0.6, "pure bending"},
    };
    for (const Case& c : cases) {
        const double E = 40 * kFy / (0.6 * c.r);
        const Tube tube{1.0, 0.025, E, kFy};
        Forces f;
        f.N = c.n * tube.A() * kFy;
        f.M2 = c.m * tube.W() * kFy;
        State s;
        const Outcome r = Call(*s.cmn, NORCHK, tube, f);
        EXPECT_EQ(r.code, 0) << c.what;
        EXPECT_NEAR(r.ur, Norsok(tube, f), 1e-6 * r.ur) << c.what;
        // With parameters (P2 = 1.15 reproduces gamma_M for compression and
        // bending; 1.3 scales all resistances) and shear and torsion added.
        for (double g : {1.15, 1.3}) {
            State p;
            Parameters(*p.cmn, 0, g, 0, 0, 0, 0, 0);
            f.V1 = 0.1 * tube.A() * kFy;
            f.T = -0.1 * tube.W() * kFy;
            const Outcome q = Call(*p.cmn, NORCHK, tube, f);
            EXPECT_NEAR(q.ur, NorsokWithFactor(tube, f, g), 1e-6 * q.ur) << c.what << " g=" << g;
            f.V1 = f.T = 0;
        }
    }
}

// The bending strength limits of x = fy D/(E t), 0.0517 and 0.1034, just
// below and just above each (D/t = 40, E = 40 fy / x): fm = fy Z/W, then
// (1.13 - 2.58 x) fy Z/W (0.9966 fy Z/W at 0.0517), then
// (0.94 - 0.76 x) fy Z/W (0.8614 and 0.8586 fy Z/W on either side of 0.1034).
// The NORSOK and the ISO check share the bending strength.
TEST(NorsokCheck, BendingLimitsOnBothSides) {
    struct Case {
        double x;
        double k;  // fm / (fy Z/W)
    };
    for (const Case& c : {Case{0.0516, 1.0}, Case{0.0518, 1.13 - 2.58 * 0.0518}, Case{0.1033, 1.13 - 2.58 * 0.1033},
                          Case{0.1035, 0.94 - 0.76 * 0.1035}}) {
        const Tube tube{1.0, 0.025, 40 * kFy / c.x, kFy};
        const double fm = c.k * tube.Z() / tube.W() * kFy;
        Forces f;
        f.M2 = 0.4 * tube.W() * kFy;
        f.N = 0.1 * tube.A() * kFy;
        State s;
        const Outcome r = Call(*s.cmn, NORCHK, tube, f);
        ASSERT_EQ(r.code, 0) << c.x;
        // gamma_M 1.15: lambda_s = sqrt(fy/fcle) 0.5 fy / fcl = sqrt(x/0.6) 0.5 fy / fcl < 0.21.
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength), fm / 1.15, 1e-6 * kFy) << c.x;
        EXPECT_NEAR(r.ur, Norsok(tube, f), 1e-6 * r.ur) << c.x;
        State i;
        Call(*i.cmn, ISOCHK, tube, f);
        EXPECT_NEAR(Slot(*i.cmn, CodeCheckSlot::BendingStrength), fm / 1.05, 1e-6 * kFy) << c.x;
    }
}

TEST(NorsokCheck, ShearAndTorsionGovernWithParameters) {
    // P2 = 1.15: VRd = A fy / (2 sqrt3 1.15), TRd = 2 W fy / (sqrt3 1.15);
    // V = 0.2 A fy and T = 0.1 W fy give Uv = 0.2 * 3.98372 + 0.1 * 0.99593
    // = 0.896337 (2 sqrt3 1.15 = 3.98372, sqrt3 1.15 / 2 = 0.99593).
    State s;
    Parameters(*s.cmn, 0, 1.15, 0, 0, 0, 0, 0);
    const Tube tube{1.0, 0.025, kE, kFy};
    Forces f;
    f.V2 = 0.2 * tube.A() * kFy;
    f.T = 0.1 * tube.W() * kFy;
    f.N = 100;
    const Outcome r = Call(*s.cmn, NORCHK, tube, f);
    EXPECT_NEAR(r.ur, 0.2 * 2 * std::sqrt(3.0) * 1.15 + 0.1 * std::sqrt(3.0) * 1.15 / 2, 1e-6);
    // Tension: strength fy A / g per area.
    f.N = -100;
    Call(*s.cmn, NORCHK, tube, f);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), kFy / 1.15, 1e-6 * kFy);
    // Without parameters the shear and torsion take no part.
    State w;
    EXPECT_NEAR(Call(*w.cmn, NORCHK, tube, f).ur, Norsok(tube, f), 1e-9);
}

TEST(NorsokCheck, PureTensionWithoutParameters) {
    // fcl = fy and gamma_M 1.15: UR = max((N/NRd)^1.75, N/NyRd) = N/NyRd for
    // N below NyRd; N = 0.8 A fy / 1.15 gives 0.8 (and 0.8^1.75 = 0.677).
    State s;
    const Tube tube{1.0, 0.025, kE, kFy};
    Forces f;
    f.N = -0.8 * tube.A() * kFy / 1.15;
    const Outcome r = Call(*s.cmn, NORCHK, tube, f);
    EXPECT_NEAR(r.ur, 0.8, 1e-6);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), kFy / 1.15, 1e-6 * kFy);
}

TEST(IsoCheck, AxialCompressionWithoutParameters) {
    // D = 1.0, t = 0.025, N = 1000: fa = 1000 / 0.0765763 = 13058.92;
    // fy/fxe = 0.1127 < 0.17: fyc = fy; UR = 1.18 fa / fy = 0.0434069.
    State s;
    const Tube tube{1.0, 0.025, kE, kFy};
    Forces f;
    f.N = 1000;
    const Outcome r = Call(*s.cmn, ISOCHK, tube, f);
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.ur, 1.18 * (1000 / tube.A()) / kFy, 1e-6 * r.ur);
    EXPECT_NEAR(r.ur, 0.0434069, 1e-7);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), kFy / 1.18, 1e-6 * kFy);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength), tube.fm() / 1.05, 1e-6 * kFy);
}

TEST(IsoCheck, RangesAndTensionWithAndWithoutParameters) {
    struct Case {
        double r, n, m;
        const char* what;
    };
    const Case cases[] = {
        {0.08, 0.3, 0.2, "fb first range, fyc = fy"},
        {0.09, 0.3, 0.2, "fb second range"},
        {0.165, 0.3, 0.2, "fyc = fy just below 0.17"},
        {0.175, 0.3, 0.2, "fyc reduced just above 0.17, fb third range"},
        {1.5, 0.4, 0.3, "fyc reduced far above"},
        {0.3, -0.5, 0.2, "tension with bending"},
        {0.3, -0.7, 0.0, "pure tension"},
    };
    for (const Case& c : cases) {
        const Tube tube{1.0, 0.025, 40 * kFy / (0.6 * c.r), kFy};
        Forces f;
        f.N = c.n * tube.A() * kFy;
        f.M1 = c.m * tube.W() * kFy;
        State s;
        // Without parameters tension counts with |fa| and 1.05.
        EXPECT_NEAR(Call(*s.cmn, ISOCHK, tube, f).ur, Iso(tube, f, IsoFactors{}), 1e-6) << c.what;
        if (c.n < 0) {
            EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), kFy / 1.05, 1e-6 * kFy);
        }
        State p;
        Parameters(*p.cmn, 0, 0, 1.1, 1.2, 1.3, 1.4, 0);
        IsoFactors g{1.1, 1.2, 1.3, 1.4};
        f.V1 = 0.05 * tube.A() * kFy;
        EXPECT_NEAR(Call(*p.cmn, ISOCHK, tube, f).ur, Iso(tube, f, g), 1e-6) << c.what;
        const double fyc = Slot(*p.cmn, CodeCheckSlot::AxialStrength) * (c.n > 0 ? 1.2 : 1.1);
        if (c.n < 0) {
            EXPECT_NEAR(fyc, kFy, 1e-6 * kFy) << c.what;
        }
    }
}

TEST(IsoCheck, LargeTorsionGovernsWithParameters) {
    // T = 0.9 W fy: fv = 0.45 fy, Fv = fy / sqrt3: UR = P6 * 0.45 sqrt3
    // = 1.25 * 0.779423 = 0.974279.
    State s;
    Parameters(*s.cmn, 0, 0, 1.05, 1.18, 1.05, 1.25, 0);
    const Tube tube{1.0, 0.025, kE, kFy};
    Forces f;
    f.N = 1000;
    f.T = 0.9 * tube.W() * kFy;
    const Outcome r = Call(*s.cmn, ISOCHK, tube, f);
    EXPECT_NEAR(r.ur, 1.25 * 0.45 * std::sqrt(3.0), 1e-6);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::ShearStress), 0.45 * kFy, 1e-6 * kFy);
}

TEST(IsoCheck, EquivalentWallFromTheBendingStiffness) {
    // EI of a tube D = 1.0, t = 0.02 with EA not given: A from D and the given
    // t = 0.025, W and Z from the equivalent wall 0.02.
    State s;
    const Tube given{1.0, 0.025, kE, kFy}, equivalent{1.0, 0.02, kE, kFy};
    Forces f;
    f.N = 2000;
    f.M1 = 500;
    const Outcome r = Call(*s.cmn, ISOCHK, given, f, 0.0, equivalent.I() * kE);
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStress), 2000 / given.A(), 1e-6 * 2000 / given.A());
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStress), 500 / equivalent.W(), 1e-6 * 500 / equivalent.W());
    // fxe and fb come from the equivalent wall as well.
    const double fa = 2000 / given.A(), fb = 500 / equivalent.W();
    EXPECT_NEAR(r.ur, 1.18 * fa / kFy + 1.05 * fb / equivalent.fm(), 1e-6 * r.ur);
    // EA given: A = EA / E.
    Call(*s.cmn, ISOCHK, given, f, 0.05 * kE, 0.0);
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStress), 2000 / 0.05, 1e-6 * 40000);
}

TEST(ApiCheck, BendingRangesInKilonewtonsPerSquareMetre) {
    // P7 = 2: fy = 345000 kN/m2 is 345 MPa; 10340/345 = 29.97 and
    // 20680/345 = 59.94. E = 2.1e8.
    // D/t = 25: Fb = 0.75 fy = 258750.
    // D/t = 50: Fb = (0.84 - 1.74 * 345 * 50 / 210000) fy = 0.697071 fy.
    // D/t = 100: Fb = (0.72 - 0.58 * 345 * 100 / 210000) fy = 0.624714 fy and
    //   Fxc = (1.64 - 0.23 * 100^0.25) fy = 0.912676 fy (below Fxe = 1.26e6).
    struct Case {
        double t, fb;  // D = 1.0
    };
    const double fy = 345000;
    const Case cases[] = {{0.04, 0.75}, {0.02, 0.84 - 1.74 * 345 * 50 / 210000.0},
                          {0.01, 0.72 - 0.58 * 345 * 100 / 210000.0}};
    for (const Case& c : cases) {
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 2);
        const Tube tube{1.0, c.t, kE, fy};
        Forces f;
        f.M1 = 0.3 * tube.W() * fy;
        f.N = 0.1 * tube.A() * fy;
        const Outcome r = Call(*s.cmn, API22CHK, tube, f);
        EXPECT_EQ(r.code, 0);
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength), c.fb * fy, 1e-9 * fy) << c.t;
        EXPECT_NEAR(r.ur, Api(tube, f, 345, 1.0, false), 1e-12) << c.t;
    }
    // D/t = 100: the local buckling reduction; the axial strength 0.6 Fxc.
    State s;
    Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 2);
    Call(*s.cmn, API22CHK, Tube{1.0, 0.01, kE, fy}, Forces{0, 0, 1000, 0, 0, 0});
    EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), 0.6 * (1.64 - 0.23 * std::sqrt(10.0)) * fy, 1e-9 * fy);
}

// The API bending limits sit at D/t = 10340/fy and 20680/fy with fy in MPa;
// fy = 345000 kN/m2 (P7 = 2) puts them at 29.971 and 59.942. Just inside and
// just outside each (D = 1): the allowable bending stress jumps from 0.75 fy
// to (0.84 - 1.74 fy D/(E t)) fy = 0.7543 fy at the first and from
// 0.6687 fy to (0.72 - 0.58 fy D/(E t)) fy = 0.6629 fy at the second (D/t
// stays below 60, so Fxc = fy throughout).
TEST(ApiCheck, BendingLimitsOnBothSides) {
    const double fy = 345000;
    struct Case {
        double q;
        int range;  // 1: 0.75 fy, 2 and 3 the two formulas
    };
    for (const Case& c : {Case{29.95, 1}, Case{29.99, 2}, Case{59.92, 2}, Case{59.96, 3}}) {
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 2);
        const Tube tube{1.0, 1.0 / c.q, kE, fy};
        Forces f;
        f.M1 = 0.3 * tube.W() * fy;
        f.N = 0.1 * tube.A() * fy;
        const Outcome r = Call(*s.cmn, API22CHK, tube, f);
        ASSERT_EQ(r.code, 0) << c.q;
        const double x = 345.0 * c.q / 210000.0;  // fy D / (E t), units cancel
        const double Fb = c.range == 1 ? 0.75 * fy : c.range == 2 ? (0.84 - 1.74 * x) * fy : (0.72 - 0.58 * x) * fy;
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength), Fb, 1e-9 * fy) << c.q;
        EXPECT_NEAR(r.ur, 0.1 * fy / (0.6 * fy) + 0.3 * fy / Fb, 1e-9) << c.q;
    }
}

TEST(ApiCheck, LocalBucklingStartsAboveSixty) {
    // D/t = 60 exactly (3.75 / 0.0625) keeps Fxc = fy; 61 reduces it to
    // (1.64 - 0.23 * 61^0.25) fy = 0.993431 fy. In tension Fxc = fy.
    const double fy = 345;  // MPa, P7 = 9
    for (double D : {3.75, 3.8125}) {
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 9);
        const Tube tube{D, 0.0625, 210000, fy};
        Call(*s.cmn, API22CHK, tube, Forces{0, 0, 10, 0, 0, 0});
        const double q = D / 0.0625;
        const double Fxc = q > 60 ? (1.64 - 0.23 * std::pow(61.0, 0.25)) * fy : fy;
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), 0.6 * Fxc, 1e-12 * fy) << q;
        Call(*s.cmn, API22CHK, tube, Forces{0, 0, -10, 0, 0, 0});
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::AxialStrength), 0.6 * fy, 1e-12 * fy) << q;
    }
}

TEST(ApiCheck, AllowableStressIncreaseByLoadCategory) {
    // MISC(12) = 2 divides every term by 1.333, 3 by 1.7; 0 and 1 leave them.
    const Tube tube{1.0, 0.025, 210000, 345};
    Forces f;
    f.N = 0.2 * tube.A() * 345;
    f.M2 = 0.3 * tube.W() * 345;
    f.V1 = 0.05 * tube.A() * 345;
    const double base = Api(tube, f, 345, 1.0, false);
    struct Case {
        int misc;
        double k;
    };
    for (const Case c : {Case{0, 1.0}, Case{1, 1.0}, Case{2, 1.333}, Case{3, 1.7}, Case{4, 1.0}}) {
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 9);
        s.cmn->MISC(12) = c.misc;
        const Outcome r = Call(*s.cmn, API22CHK, tube, f);
        EXPECT_NEAR(r.ur, base / c.k, 1e-12) << c.misc;
        // D/t = 40 lies in the second bending range (10340/345 = 29.97).
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength), (0.84 - 1.74 * 345 * 40 / 210000.0) * 345 * c.k,
                    1e-9)
            << c.misc;
    }
    // Shear: V = 0.3 A fy and T = 0.2 W fy give fv = 0.7 fy, Uv = 0.7 / 0.4.
    State s;
    Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, 9);
    EXPECT_NEAR(Call(*s.cmn, API22CHK, tube, Forces{0.3 * tube.A() * 345, 0, 0, 0, 0, 0.2 * tube.W() * 345}).ur,
                0.7 / 0.4, 1e-12);
}

TEST(ApiCheck, UltimateInteractionOfTheTube) {
    // A thin-walled tube reaches its plastic capacity where
    // M / Mp = cos(pi/2 N / Np): N = Np / 2 and M = Mp cos(pi/4) give
    // (2/pi) arcsin(cos(pi/4)) + 1/2 = 1. A low modulus (E = 3000 with
    // fy = 345, D/t = 80) makes Fxu = Fxc = Fxe = 0.6 * 3000 / 80 = 22.5, so
    // that the allowable-stress terms stay below: with Z/W = 1.289219,
    // Uas = 0.5 / 0.6 + cos(pi/4) * 1.289219 * 22.5 / (0.75 * 345)
    //     = 0.833333 + 0.079271 = 0.912604.
    // P7 = 1 keeps Fb at 0.75 fy (10340 / 345e-6 is far above 80).
    State s;
    Parameters(*s.cmn, 1, 0, 0, 0, 0, 0, 1);
    const Tube tube{0.8, 0.01, 3000, 345};
    const double Fxu = 0.6 * 3000 / 80;
    Forces f;
    f.N = 0.5 * tube.A() * Fxu;
    f.M1 = tube.Z() * Fxu * std::cos(kPi / 4);
    const Outcome r = Call(*s.cmn, API22CHK, tube, f);
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.ur, 1.0, 1e-12);
    EXPECT_NEAR(Api(tube, f, 345e-6, 1.0, false), 0.912604, 1e-6);
    // Without P1 the allowable-stress ratio remains.
    State w;
    Parameters(*w.cmn, 0, 0, 0, 0, 0, 0, 1);
    EXPECT_NEAR(Call(*w.cmn, API22CHK, tube, f).ur, Api(tube, f, 345e-6, 1.0, false), 1e-12);
    // A moment above the plastic moment: the ultimate term takes no part.
    f.M1 = 1.01 * tube.Z() * Fxu;
    EXPECT_NEAR(Call(*s.cmn, API22CHK, tube, f).ur, Api(tube, f, 345e-6, 1.0, false), 1e-12);
    // With MISC(12) = 3 both capacities grow by 1.7.
    s.cmn->MISC(12) = 3;
    f.N = 0.5 * tube.A() * Fxu * 1.7;
    f.M1 = tube.Z() * Fxu * 1.7 * std::cos(kPi / 4);
    EXPECT_NEAR(Call(*s.cmn, API22CHK, tube, f).ur, 1.0, 1e-12);
}

TEST(ApiCheck, StressUnitCodes) {
    // Each code's factor to N/mm2 puts fy = 345 MPa, given in that unit, at
    // 345: D/t = 40 lies in the second bending range (29.97 < 40 <= 59.94)
    // whatever the unit. The factor of code k is fy(MPa) / fy(unit).
    const double factor[16] = {1e-6, 0.001, 0.04788, 6.895, 10.0, 0.01, 1.0, 1000.0,
                               1.0, 10000.0, 1000000.0, 9.807e-06, 0.09807, 9.807, 4.788e-05, 0.006895};
    for (int code = 1; code <= 16; ++code) {
        const double fy = 345 / factor[code - 1], E = 210000 / factor[code - 1];
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, code);
        const Tube tube{1.0, 0.025, E, fy};
        Call(*s.cmn, API22CHK, tube, Forces{0, 0, 0, 1, 0, 0});
        EXPECT_NEAR(Slot(*s.cmn, CodeCheckSlot::BendingStrength) / fy, 0.84 - 1.74 * 345 * 40 / 210000.0, 1e-9)
            << code;
    }
    for (int code : {0, 17}) {
        State s;
        Parameters(*s.cmn, 0, 0, 0, 0, 0, 0, code);
        const Outcome r = Call(*s.cmn, API22CHK, Tube{1.0, 0.025, kE, kFy}, Forces{0, 0, 10, 0, 0, 0});
        EXPECT_EQ(r.code, 5) << code;
        EXPECT_EQ(r.ur, 0.0) << code;
    }
}

// The D/t limits: NORSOK and ISO above 120, API above 300. The ratio is
// 9.999 and the record holds this end's forces with zero stresses and
// strengths.
TEST(SlendernessLimits, RatioAndRecord) {
    struct Case {
        Check check;
        double D, t;
        int unit;
        double ur;
        const char* what;
    };
    const Case cases[] = {
        {NORCHK, 1.2, 0.005, 0, 9.99899959564209, "NORCHK D/t 240"},
        {ISOCHK, 1.21, 0.01, 0, 9.99899959564209, "ISOCHK D/t 121"},
        {API22CHK, 19.375, 0.0625, 2, 9.999, "API22CHK D/t 310"},
    };
    for (const Case& c : cases) {
        State s;
        Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, c.unit);
        if (c.unit == 0) s.cmn->CCHECK = 0;
        s.cmn->CodeCheckResult(CodeCheckSlot::AxialStress) = 123.0;  // a previous node's
        testing::internal::CaptureStderr();
        const Outcome r = Call(*s.cmn, c.check, Tube{c.D, c.t, kE, 345000}, Forces{3, 4, 50, 6, 8, -9});
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(r.code, 0) << c.what;
        EXPECT_EQ(r.ur, c.ur) << c.what;
        const TavrinCommon& k = *s.cmn;
        EXPECT_EQ(Slot(k, CodeCheckSlot::AxialForce), 50.0) << c.what;
        EXPECT_EQ(Slot(k, CodeCheckSlot::Shear), 5.0) << c.what;
        EXPECT_EQ(Slot(k, CodeCheckSlot::Moment), 10.0) << c.what;
        EXPECT_EQ(Slot(k, CodeCheckSlot::Torsion), -9.0) << c.what;
        for (std::size_t j = CodeCheckSlot::AxialStress; j <= CodeCheckSlot::BendingStrength; ++j)
            EXPECT_EQ(Slot(k, j), 0.0) << c.what << " slot " << j;
        EXPECT_EQ(Slot(k, CodeCheckSlot::Utilization), c.ur) << c.what;
    }
    // Just inside the limits the checks compute: D/t = 120 and 300.
    State s;
    Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, 2);
    EXPECT_LT(Call(*s.cmn, NORCHK, Tube{1.2, 0.01, kE, kFy}, Forces{0, 0, 50, 0, 0, 0}).ur, 1.0);
    EXPECT_LT(Call(*s.cmn, ISOCHK, Tube{1.2, 0.01, kE, kFy}, Forces{0, 0, 50, 0, 0, 0}).ur, 1.0);
    EXPECT_LT(Call(*s.cmn, API22CHK, Tube{18.75, 0.0625, kE, kFy}, Forces{0, 0, 50, 0, 0, 0}).ur, 1.0);
}

TEST(SlendernessLimits, MessagesOnTheConsoleAndTheRunLog) {
    const std::string norchk =
        "\n **** SR/NORCHK : DIAM,WALL,WALMOD,RAT=    1.2000    0.0050    0.0050  240.0000\n The diameter "
        "(DIAM) to wall thickness (WALMOD) ratio is higher than 120\n";
    const std::string isochk =
        "\n **** SR/ISOCHK : DIAM,WALL,WALMOD,RAT=    1.2100    0.0100    0.0100  121.0000\n The diameter "
        "(DIAM) to wall thickness (WALMOD) ratio is higher than 120\n";
    struct Case {
        Check check;
        double D, t;
        std::string text;
    };
    // A 12 m tube in mm: 12000.0000 fills f10.4 and takes a column more (before, "RAT=12000.0000").
    const std::string millimetres =
        "\n **** SR/NORCHK : DIAM,WALL,WALMOD,RAT= 12000.0000   80.0000   80.0000  150.0000\n The diameter "
        "(DIAM) to wall thickness (WALMOD) ratio is higher than 120\n";
    for (const Case& c : {Case{NORCHK, 1.2, 0.005, norchk}, Case{ISOCHK, 1.21, 0.01, isochk},
                          Case{NORCHK, 12000.0, 80.0, millimetres}}) {
        State s;
        testing::internal::CaptureStderr();
        Call(*s.cmn, c.check, Tube{c.D, c.t, kE, kFy}, Forces{});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.text);
        EXPECT_EQ(s.RunLog(), c.text);
    }
}

TEST(SectionErrors, CodesOfTheCommonPart) {
    // Without EI, codes 1-4 of NORCHK and ISOCHK do not stop the check; the
    // later failure replaces an earlier one. API22CHK stops at once.
    struct Case {
        double D, t, E, fy, EI;
        int code;
    };
    const double solid = kE * kPi / 64;  // EI of a solid bar of diameter 1
    const Case cases[] = {
        {0.0, 0.025, kE, kFy, 0, 1},     {1.0, 0.0, kE, kFy, 0, 2},
        {1.0, 0.025, 0.0, kFy, 0, 3},    {1.0, 0.025, kE, 0.0, 0, 4},
        {0.0, 0.0, kE, 0.0, 0, 4},       {1.0, 0.025, kE, kFy, 1.01 * solid, 6},
        {1.0, 0.025, kE, kFy, 0.21, 7},  // I = 1e-9: equivalent wall 2.5e-9
        {1.0, 0.0, kE, kFy, 0.5 * solid, 2},
    };
    for (const Case& c : cases) {
        for (Check check : {NORCHK, ISOCHK, API22CHK}) {
            State s;
            Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, 2);
            testing::internal::CaptureStderr();
            const Outcome r = Call(*s.cmn, check, Tube{c.D, c.t, c.E, c.fy}, Forces{0, 0, 10, 0, 0, 0}, 0.0, c.EI);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(r.code, c.code) << c.D << " " << c.t << " " << c.E << " " << c.fy << " " << c.EI;
            if (c.EI > 0) {
                EXPECT_EQ(r.ur, 0.0);
            }
        }
    }
}

// The tolerance 1e-6 of the checks is one of the description's units: the
// tube of 1.2 m and 0.05 m, with EI of its own wall, at length factors 1e-5
// and 1e-6 (the wall 5e-7 and 5e-8 units, below a fixed 1e-6) is the check
// of factor 1: code 0 and the same ratio, each value in the units of the
// factor (stresses / L^2, EI times L^2, moments times L).
TEST(SectionErrors, TolerancesAreInTheUnitsOfTheirValues) {
    const Tube tube{1.2, 0.05, kE, kFy};
    const double EA = kE * tube.A(), EI = kE * tube.I();
    const Forces f{300, 400, 20000, 6000, 8000, 500};
    for (Check check : {NORCHK, ISOCHK, API22CHK}) {
        State reference;
        Parameters(*reference.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, 2);
        const Outcome want = Call(*reference.cmn, check, tube, f, EA, EI);
        ASSERT_EQ(want.code, 0);
        for (double l : {1e-5, 1e-6}) {
            State s;
            Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, 2);
            s.cmn->LENFAC = l;
            const Tube scaled{tube.D * l, tube.t * l, kE / (l * l), kFy / (l * l)};
            const Forces g{f.V1, f.V2, f.N, f.M1 * l, f.M2 * l, f.T * l};
            testing::internal::CaptureStderr();
            const Outcome r = Call(*s.cmn, check, scaled, g, EA, EI * l * l);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << l;
            EXPECT_EQ(r.code, 0) << l;
            // The API check's stress unit code 2 (kN/m2) sets its bending
            // ranges; its ratio is only compared at the codes' own units.
            if (check != API22CHK) {
                EXPECT_NEAR(r.ur, want.ur, 1e-9 * want.ur) << l;
            }
            EXPECT_GT(r.ur, 0.0) << l;
        }
    }
}

TEST(CodeCheckDispatch, SelectorsAndMessages) {
    const Tube tube{1.0, 0.025, kE, kFy};
    const Forces f{0, 0, 1000, 0, 0, 0};
    for (int selector : {0, 4}) {
        State s;
        double ur = -1;
        int code = 0;
        testing::internal::CaptureStderr();
        CODCHK(*s.cmn, selector, 1.0, 0.025, 0, 0, kE, 0.0, f.f(), ur, code);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ur, 0.0);
        EXPECT_EQ(code, 0);
    }
    // Each selector gives its check's ratio.
    struct Expected {
        int selector;
        Check check;
    };
    for (const Expected e : {Expected{1, NORCHK}, Expected{2, ISOCHK}, Expected{3, API22CHK}}) {
        State s;
        Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, 2);
        double ur = -1;
        int code = 0;
        CODCHK(*s.cmn, e.selector, tube.D, tube.t, 0, 0, kE, kFy, f.f(), ur, code);
        const Outcome r = Call(*s.cmn, e.check, tube, f);
        EXPECT_EQ(ur, r.ur);
        EXPECT_EQ(code, 0);
    }
    EXPECT_STREQ(CodeCheckName(1), "Norsok N-004 2013");
    EXPECT_STREQ(CodeCheckName(2), "ISO 19902 2007");
    EXPECT_STREQ(CodeCheckName(3), "API RP2A-WSD 22nd Edition");
    EXPECT_STREQ(CodeCheckName(0), "");
}

TEST(CodeCheckDispatch, ErrorMessagesOnTheConsoleAndTheRunLog) {
    const std::string zero =
        "\n **** SR/CODCHK : Zero yield strength not allowed for UR calculation\n DIAM,WALL,SIGYLD=  1.2000  "
        "0.0500  0.0000\n";
    struct Case {
        int selector, unit;
        double fy, EI;
        int pile;
        std::string text;
    };
    // The line after the code names the end being rated (when one is) and
    // the value with its limit: the yield stress 0 against 1e-6; the stress
    // unit code 17 against 16; EI = 0.21 kNm2 gives I = 1e-9 m4 and the
    // equivalent wall (D - (D^4 - 64 I / pi)^(1/4)) / 2 = 8 I / (pi D^3)
    // = 1.4737E-09 m for D = 1.2 (first order, the next term 1e-17).
    const std::string fy = " YIELD STRESS BELOW ITS TOLERANCE: VALUE,LIMIT =  0.0000E+00  1.0000E-06\n";
    const Case cases[] = {
        {1, 2, 0.0, 0.0, 0, zero + "\n **** SR/CODCHK : Error from SR/NORCHK  IERR =    4\n" + fy},
        {2, 2, 0.0, 0.0, 0, zero + "\n **** SR/CODCHK : Error from SR/ISOCHK  IERR =    4\n" + fy},
        {3, 2, 0.0, 0.0, 0, zero + "\n **** SR/CODCHK : Error from SR/API22CHK  IERR =    4\n" + fy},
        {3, 17, kFy, 0.0, 0,
         "\n **** SR/CODCHK : Error from SR/API22CHK  IERR =    5\n"
         " STRESS UNIT CODE OUTSIDE 1 TO 16: VALUE,LIMIT =  1.7000E+01  1.6000E+01\n"},
        {1, 2, kFy, 0.21, 2,
         "\n **** SR/CODCHK : Error from SR/NORCHK  IERR =    7\n"
         " PILE   2, ELEMENT  14, END 1: EQUIVALENT WALL OF EI BELOW ITS TOLERANCE: VALUE,LIMIT =  1.4737E-09  "
         "1.0000E-06\n"},
    };
    for (const Case& c : cases) {
        State s;
        Parameters(*s.cmn, 0, 1.15, 1.05, 1.18, 1.05, 1.05, c.unit);
        double ur = -1;
        int code = 0;
        testing::internal::CaptureStderr();
        {
            std::unique_ptr<CodeCheckEnd> rated;
            if (c.pile != 0) rated = std::make_unique<CodeCheckEnd>(*s.cmn, c.pile, 14, 1);
            CODCHK(*s.cmn, c.selector, 1.2, 0.05, 0, c.EI, kE, c.fy, Forces{0, 0, 10, 0, 0, 0}.f(), ur, code);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.text) << c.selector;
        EXPECT_EQ(s.RunLog(), c.text) << c.selector;
        EXPECT_EQ(code, c.EI > 0 ? 7 : c.fy == 0 ? 4 : 5);
    }
}

}  // namespace
