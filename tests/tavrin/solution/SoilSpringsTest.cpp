// Soil springs: the secant stiffness on a curve (loading, unloading,
// reversal, plateau, gap, shift), the spring of one node, the update of a
// pile and the given soil displacements and line loads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/SoilSprings.hpp"

using namespace piletest;

namespace {

// Symmetric curve: slopes 0, 100, 300 | 300, 100, 0; plateaus at -20 and 20.
const std::vector<double> kX = {-0.3, -0.1, -0.05, 0.0, 0.05, 0.1, 0.3};
const std::vector<double> kY = {-20.0, -20.0, -15.0, 0.0, 15.0, 20.0, 20.0};

struct Model : tavrintest::State {
    Section sec;
    Model() {
        SetupRun(*cmn);
        sec.D = 1.0;
        AddSection(*cmn, sec);
        AddLayer(*cmn, 1000.0, 1.0e4, 0.3, 4.0e3, 1.0);
        for (int kind = 0; kind < 3; ++kind) SetCurve(*cmn, kind, 1, kX, kY);
    }
    TavrinCommon& c() { return *cmn; }
    double Secant(double dspres, double sigres, double dspinc, double gap = 0.0, bool trace = false) {
        double X[20] = {}, Y[20] = {};
        for (std::size_t i = 0; i < kX.size(); ++i) {
            X[i] = kX[i];
            Y[i] = kY[i];
        }
        int status = trace ? 14 : 0;
        const double k = STFPTQ(*cmn, 1, 4, 2, 7, X, Y, gap, dspres, sigres, dspinc, status);
        EXPECT_EQ(status, 0);
        return k;
    }
};

// A step of a spring with the start of its branch: the secant over the
// step and the start as the step leaves it.
struct BranchStep {
    const char* path;
    double dspres, sigres, dspinc, origin;
    double expected, originAfter;
};

void ExpectBranchStep(const std::vector<double>& x, const std::vector<double>& y, int icase, const BranchStep& cs) {
    tavrintest::State st;
    SetupRun(*st.cmn);
    double X[20] = {}, Y[20] = {};
    std::copy(x.begin(), x.end(), X);
    std::copy(y.begin(), y.end(), Y);
    int status = 0;
    double origin = cs.origin;
    EXPECT_NEAR(STFPTQ(*st.cmn, 1, 4, icase, static_cast<int>(x.size()), X, Y, 0.0, cs.dspres, cs.sigres, cs.dspinc,
                       status, &origin),
                cs.expected, 1e-9)
        << cs.path;
    EXPECT_NEAR(origin, cs.originAfter, 1e-12) << cs.path;
    EXPECT_EQ(status, 0) << cs.path;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A pile of four elements 2 long, nodes at levels 0, 2, 4, 6 and 8.
int FourElements(TavrinCommon& c, double scour, int itip = 2) {
    PileSpec s;
    s.nel = 4;
    s.length = 8.0;
    s.scour = scour;
    s.itip = itip;
    return AddPile(c, s);
}

}  // namespace

TEST(SoilSprings, SecantStiffnessOnTheCurve) {
    struct Case {
        const char* path;
        double dspres, sigres, dspinc, gap, expected;
    };
    const Case cases[] = {
        {"loading from rest", 0.0, 0.0, 0.08, 0.0, 18.0 / 0.08},
        {"zero step: initial stiffness", 0.0, 0.0, 0.0, 0.0, 300.0},
        {"loading on the curve", 0.08, 18.0, 0.01, 0.0, 100.0},
        {"small unloading stays elastic", 0.08, 18.0, -0.01, 0.0, 300.0},
        {"reversal through zero: curve re-laid", 0.08, 18.0, -0.2, 0.0, 38.0 / 0.2},
        {"reversal on the negative side", -0.08, -18.0, 0.2, 0.0, 38.0 / 0.2},
        {"at the plateau", 0.2, 20.0, 0.05, 0.0, 0.0},
        {"beyond the plateau", 0.2, 21.0, 0.05, 0.0, 0.0},
        {"within the gap", 0.0, 0.0, 0.005, 0.01, 0.0},
        {"through the gap", 0.0, 0.0, 0.06, 0.01, 15.0 / 0.06},
        // Reversal with a gap of 0.01: the unloading line from (0.09, 18) at
        // 300 reaches zero at 0.03; the gap then carries nothing down to 0.01,
        // so a step to 0.015 ends at zero resistance.
        {"reversal into the gap", 0.09, 18.0, -0.075, 0.01, 18.0 / 0.075},
        {"reversal into the gap on the negative side", -0.09, -18.0, 0.075, 0.01, 18.0 / 0.075},
    };
    for (const auto& cs : cases) {
        Model m;
        EXPECT_NEAR(m.Secant(cs.dspres, cs.sigres, cs.dspinc, cs.gap), cs.expected, 1e-9) << cs.path;
    }
}

// The curve's tolerance follows the units of its values: the symmetric
// curve (slopes 300, 100, 0 kPa/m) written in kN and m, kN and km, N and mm
// and MN and mm (displacements times L, stresses times F / L^2) gives the
// secants of kN and m times F / L^3: a step of 5e-8 m on the plateau
// (5e-11 km, below a fixed 1e-10; stress times step 1e-12 in MN and mm)
// keeps the plateau's stress, secant 0; the same step from rest climbs the
// first segment, secant 300; a step of 0.02 m back from the plateau's
// start (0.1, 20) unloads along the largest slope, 300.
TEST(SoilSprings, SecantsAreOneAnswerInEveryUnitSystem) {
    const struct {
        double force, length;
    } systems[] = {{1.0, 1.0}, {1.0, 1.0e-3}, {1000.0, 1000.0}, {1.0e-3, 1000.0}};
    const struct {
        double dspres, sigres, dspinc, expected;
    } steps[] = {{0.2, 20.0, 5.0e-8, 0.0}, {0.0, 0.0, 5.0e-8, 300.0}, {0.1, 20.0, -0.02, 300.0}};
    for (const auto& u : systems) {
        for (const auto& st : steps) {
            tavrintest::State state;
            SetupRun(*state.cmn);
            state.cmn->FRCFAC = u.force;
            state.cmn->LENFAC = u.length;
            const double stress = u.force / (u.length * u.length);
            double X[20] = {}, Y[20] = {};
            for (std::size_t i = 0; i < kX.size(); ++i) {
                X[i] = kX[i] * u.length;
                Y[i] = kY[i] * stress;
            }
            int status = 0;
            const double k = STFPTQ(*state.cmn, 1, 4, 2, 7, X, Y, 0.0, st.dspres * u.length, st.sigres * stress,
                                    st.dspinc * u.length, status);
            EXPECT_EQ(status, 0);
            EXPECT_NEAR(k, st.expected * stress / u.length, 1e-9 * 300.0 * stress / u.length)
                << u.force << " " << u.length << " " << st.dspres << " " << st.dspinc;
        }
    }
}

TEST(SoilSprings, SecantStiffnessOnAFallingBranch) {
    // Peaks of +-20 at +-0.1 after the initial slope 200, falling by 100 per
    // unit to the residual +-10 at +-0.2. A spring loaded past the peak ends
    // its step on the falling branch or the residual whatever its history:
    // a negative secant where the branch falls below the stress it had.
    const double X0[7] = {-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3};
    const double Y0[7] = {-10.0, -10.0, -20.0, 0.0, 20.0, 10.0, 10.0};
    struct Case {
        const char* path;
        double dspres, sigres, dspinc, expected;
    };
    const Case cases[] = {
        {"from rest onto the branch", 0.0, 0.0, 0.15, 15.0 / 0.15},
        // (0.08, 16) on the rising part, to 0.18 where the branch is at 12.
        {"from the rising part past the peak", 0.08, 16.0, 0.1, (12.0 - 16.0) / 0.1},
        {"on along the branch", 0.15, 15.0, 0.02, (13.0 - 15.0) / 0.02},
        {"on the branch to the residual", 0.15, 15.0, 0.1, (10.0 - 15.0) / 0.1},
        {"above the branch, back onto it", 0.15, 19.0, 0.05, (10.0 - 19.0) / 0.05},
        {"at the residual", 0.25, 10.0, 0.02, 0.0},
        {"on the branch on the negative side", -0.15, -15.0, -0.02, (-13.0 + 15.0) / -0.02},
        {"unloading from the branch stays elastic", 0.15, 15.0, -0.02, 200.0},
        // Unloaded from the branch to 5 at 0.125 and reloaded: the curve laid
        // through the state climbs again, but not above the falling branch
        // (13 at 0.17).
        {"reloading after unloading from the branch", 0.125, 5.0, 0.045, (13.0 - 5.0) / 0.045},
    };
    for (const auto& cs : cases) {
        Model m;
        double X[7], Y[7];
        std::copy(X0, X0 + 7, X);
        std::copy(Y0, Y0 + 7, Y);
        int status = 0;
        EXPECT_NEAR(STFPTQ(m.c(), 1, 4, 1, 7, X, Y, 0.0, cs.dspres, cs.sigres, cs.dspinc, status), cs.expected, 1e-9)
            << cs.path;
        EXPECT_EQ(status, 0) << cs.path;
    }
}

TEST(SoilSprings, ReloadingClimbsTheUnloadingLineBackToThePointItLeft) {
    // The symmetric curve above (slopes 300, 100, 0; 15 at 0.05, 20 from
    // 0.1). A spring loaded to (0.08, 18) and unloaded by 0.02 along the
    // largest slope stands at (0.06, 12); reloaded it climbs that line back
    // to (0.08, 18) and goes on along the curve: the smaller of the line and
    // the curve (moved to the start of the spring's branch). Reversed to
    // the other side, the line crosses zero at d = 0.08 - 18 / 300 = 0.02,
    // where the other side starts fresh; back again, the first side's curve
    // starts where its own slip leaves it: d' less the other side's start.
    const BranchStep cases[] = {
        {"reloaded to the point it left", 0.06, 12.0, 0.02, 0.0, 300.0, 0.0},
        {"reloaded past it, on along the curve", 0.06, 12.0, 0.04, 0.0, (20.0 - 12.0) / 0.04, 0.0},
        {"the same on the negative side", -0.06, -12.0, -0.04, 0.0, (-20.0 + 12.0) / -0.04, 0.0},
        {"on the curve, loaded further", 0.08, 18.0, 0.01, 0.0, 100.0, 0.0},
        // Reversed to (-0.03, -15) on the other side (its curve from 0.02),
        // then back: the line crosses zero at 0.02 again, so the first side
        // starts at 0 and the spring climbs to 18 at 0.08 before it follows
        // the curve (20 at 0.1).
        {"back from the other side, past the point left", -0.03, -15.0, 0.13, 0.02, (20.0 + 15.0) / 0.13, 0.0},
        // Reversed to the plateau (-0.1, -20) of the other side: the line
        // crosses zero at -0.1 + 20 / 300 = -1 / 30, the first side starts
        // at -1 / 30 - 0.02 and meets its point left at 18 on the line at
        // 0.08 - 0.02 - 1 / 30 (the curve moved by that side's slip); to 0.0
        // the line holds (10), to 0.05 the curve (20).
        {"back from the other side's plateau, on the line", -0.1, -20.0, 0.1, 0.02, 300.0, -1.0 / 30.0 - 0.02},
        {"back from the other side's plateau, on the curve", -0.1, -20.0, 0.15, 0.02, 40.0 / 0.15,
         -1.0 / 30.0 - 0.02},
    };
    for (const auto& cs : cases) ExpectBranchStep(kX, kY, 1, cs);
}

TEST(SoilSprings, StepsOfASpringAddUpUnlessItTurnsBack) {
    // Peak 10 at 0.01 after the largest slope 1000, falling by 300 per unit
    // to the residual 7 at 0.02. A spring on the falling branch at
    // (0.015, 8.5) taken back to -0.005: its line crosses zero at
    // d = 0.015 - 8.5 / 1000 = 0.0065, where the other side starts, which
    // gives -(10 - 300 x 0.0015) = -9.55 at -0.005 - 0.0065; in one step, or
    // in two that keep going back (-1.5 at 0.005, then on), it ends there.
    // Turned back (on along the branch to 7.9 at 0.017 first), its line
    // crosses zero at 0.017 - 0.0079 = 0.0091 and it ends at
    // -(10 - 300 x 0.0041) = -8.77.
    const std::vector<double> x = {-1000.0, -0.02, -0.01, 0.0, 0.01, 0.02, 1000.0};
    const std::vector<double> y = {-7.0, -7.0, -10.0, 0.0, 10.0, 7.0, 7.0};
    const BranchStep cases[] = {
        {"in one step", 0.015, 8.5, -0.02, 0.0, (-9.55 - 8.5) / -0.02, 0.0065},
        {"first of two going back", 0.015, 8.5, -0.01, 0.0, 1000.0, 0.0065},
        {"second of two going back", 0.005, -1.5, -0.01, 0.0065, (-9.55 + 1.5) / -0.01, 0.0065},
        {"on along the branch first", 0.015, 8.5, 0.002, 0.0, (7.9 - 8.5) / 0.002, 0.0},
        {"then back", 0.017, 7.9, -0.022, 0.0, (-8.77 - 7.9) / -0.022, 0.0091},
    };
    for (const auto& cs : cases) ExpectBranchStep(x, y, 1, cs);
}

TEST(SoilSprings, SpringWithoutResistanceOnOneSideSlipsThereAndTakesItsCurveAlong) {
    // A tip curve: nothing in tension, 15 at 0.05 (slope 300), 20 from 0.1
    // (slope 100 between). Loaded to (0.08, 18) and pulled into tension, its
    // line crossed zero at 0.02, the start of the tension side; pulled on to
    // -0.02 it slipped 0.04 beyond, so pushed back its compression curve
    // starts at -0.04: the line from (-0.02, 0) at 300 until it meets that
    // curve at the point it left (18 at 0.04), then the curve.
    const double X0[6] = {-0.3, -0.1, 0.0, 0.05, 0.1, 0.3};
    const double Y0[6] = {0.0, 0.0, 0.0, 15.0, 20.0, 20.0};
    const BranchStep cases[] = {
        {"pushed back, on the line", -0.02, 0.0, 0.05, 0.02, 300.0, -0.04},
        {"pushed back past the point left", -0.02, 0.0, 0.07, 0.02, 19.0 / 0.07, -0.04},
        {"pulled on, nothing carried", -0.02, 0.0, -0.05, 0.02, 0.0, 0.02},
        {"pulled into tension from compression", 0.08, 18.0, -0.1, 0.0, 18.0 / 0.1, 0.02},
    };
    for (const auto& cs : cases) ExpectBranchStep({X0, X0 + 6}, {Y0, Y0 + 6}, 3, cs);
}

TEST(SoilSprings, CurveWithoutResistanceNeedsNoValidPoints) {
    Model m;
    double X[9] = {1, 1, 1, 1, 1}, Y[9] = {};
    int status = 0;
    EXPECT_EQ(STFPTQ(m.c(), 1, 1, 1, 5, X, Y, 0.0, 0.0, 0.0, 0.1, status), 0.0);
}

TEST(SoilSprings, TraceOnRequest) {
    Model m;
    m.Secant(0.0, 0.0, 0.08, 0.0, true);
    const std::string listing = m.Listing();
    EXPECT_TRUE(Has(listing, " Trace print from SR/STFPTQ    Lateral p-y  Pile: 001  Node: 004\n"
                             " NUMP NPZERO NPMIN NPMAX     SIGMIN       SIGMAX\n"
                             "   7     4     2     6     -2.00000E+01  2.00000E+01\n"))
        << listing;
    EXPECT_TRUE(Has(listing, "   7   3.00000E-01   2.00000E+01      Stiffness =    2.25000E+02 (kPa/m)"));
}

TEST(SoilSprings, CurveErrorsStopTheRunWithTrace) {
    struct Case {
        std::vector<double> x, y;
        int n;
        double dspinc;
        std::string expected;
    };
    const Case cases[] = {
        {kX, kY, 99, 0.1, " **** SR/STFPTQ : Input data error\n NPIL,NODE,ICASE,NUMP=    1    4    2   99"},
        {{-0.1, -0.1, 0.0, 0.1}, {-1, -2, 0, 1}, 4, 0.1, " **** SR/STFPTQ : dsp-sig curve points sequence error\n NP,DSP(NP),DSPLAST=    2       -0.10000       -0.10000"},
        {{-0.1, 0.05, 0.1}, {-1, 0.5, 1}, 3, 0.1, " **** SR/STFPTQ : dsp-sig curve error, no point at the origin"},
        {{0.0, 0.1, 0.2}, {0, 1, 2}, 3, 0.1, " **** SR/STFPTQ : dsp-sig curve error, the origin is point number   1\n First or last point at the origin is not allowed"},
        {{-0.1, 0.0, 0.2, 0.1, 0.3}, {-1, 0, 1, 2, 3}, 5, 0.25, " **** SR/STFPTQ : Error from SR/INTPOL, IERR=    2"},
    };
    int code = 0;
    for (const auto& cs : cases) {
        ++code;
        Model m;
        double X[120] = {}, Y[120] = {};
        for (std::size_t i = 0; i < cs.x.size(); ++i) {
            X[i] = cs.x[i];
            Y[i] = cs.y[i];
        }
        int status = 0;
        EXPECT_THROW(STFPTQ(m.c(), 1, 4, 2, cs.n, X, Y, 0.0, 0.0, 0.0, cs.dspinc, status),
                     Common::FailedanalysisException);
        const std::string listing = m.Listing();
        EXPECT_TRUE(Has(listing, cs.expected)) << code << "\n" << listing;
        EXPECT_TRUE(Has(listing, " **** Run was stopped by SR/STFPTQ"));
        EXPECT_EQ(Has(listing, " Trace print from SR/STFPTQ"), code >= 2) << code;
    }
}

TEST(SoilSprings, SpringOfOneNodeScalesTheCurveToThePile) {
    Model m;
    auto& c = m.c();
    const int p = FourElements(c, 1.0);
    const double pi = c.PI, Q = 1.0;
    // t-z: stress per shaft area, so the spring per length is times pi D.
    EXPECT_NEAR(STIFF(c, p, 3, 1, 0.0, 0.0, 0.08), 225.0 * pi * Q, 1e-9);
    EXPECT_NEAR(STIFF(c, p, 3, 1, 0.08, 18.0 * pi * Q, -0.01), 300.0 * pi * Q, 1e-9);
    // p-y: resistance per diameter, times D; Q-z times D.
    EXPECT_NEAR(STIFF(c, p, 3, 2, 0.0, 0.0, 0.0), 300.0 * Q, 1e-9);
    EXPECT_NEAR(STIFF(c, p, 5, 3, 0.0, 0.0, 0.08), 225.0 * Q, 1e-9);
    // Above the scour level, or with a zero multiplier: no spring.
    EXPECT_EQ(STIFF(c, p, 1, 1, 0.0, 0.0, 0.08), 0.0);
    c.PTQFAC[0][1] = 0.0;
    EXPECT_EQ(STIFF(c, p, 3, 1, 0.0, 0.0, 0.08), 0.0);
    // Open layer: the hole gap of the node.
    c.LAYFLG[0] = 1;
    c.NODSTA[0][2][0] = 0.01;
    EXPECT_EQ(STIFF(c, p, 3, 2, 0.0, 0.0, 0.005), 0.0);
    EXPECT_NEAR(STIFF(c, p, 3, 2, 0.0, 0.0, 0.06), 250.0 * Q, 1e-9);
    // A zero step in the gap: nothing carried yet.
    EXPECT_EQ(STIFF(c, p, 3, 2, 0.0, 0.0, 0.0), 0.0);
    // Multiplier of the curve.
    c.LAYFLG[0] = 0;
    c.PTQFAC[0][0] = 0.5;
    EXPECT_NEAR(STIFF(c, p, 3, 2, 0.0, 0.0, 0.0), 150.0 * Q, 1e-9);
}

// The rule for "in the soil" on a node about the scour level 2 (Z downward):
// from EPS below the level the node has its springs; the given soil
// displacement reaches it from the level itself.
TEST(SoilSprings, NodeInTheSoilFromEpsBelowItsScourLevel) {
    struct Case {
        const char* name;
        double below;  // depth of node 2 below the level, in EPS
        bool inSoil;
    };
    for (const Case& cs : {Case{"2 EPS above", -2.0, false}, Case{"on the level", 0.0, false},
                           Case{"EPS/2 below", 0.5, false}, Case{"2 EPS below", 2.0, true}}) {
        Model m;
        auto& c = m.c();
        const int p = FourElements(c, 2.0);
        c.ZNOD[0][1] = 2.0 + cs.below * c.EPS;
        EXPECT_EQ(PileSolution::Pile(c, p).inSoil(2), cs.inSoil) << cs.name;
        // p-y spring at a zero step: the curve's first slope 300 times D = 1.
        EXPECT_NEAR(STIFF(c, p, 2, 2, 0.0, 0.0, 0.0), cs.inSoil ? 300.0 : 0.0, 1e-9) << cs.name;
        c.NSDSP = 1;
        c.ZSDSP = {0.0};
        c.SDSP = {{0.1, 0.0, 0.0, 0.0}};
        SOLGRV(c, p);
        EXPECT_EQ(c.SOILG[0][1][0], cs.below >= 0.0 ? 0.1 : 0.0) << cs.name;
    }
    // The tolerance is a length: in mm (LENFAC 1000) a node half a
    // thousandth of a millimetre below the level is on it, one of two
    // thousandths is in the soil, as 0.5e-6 and 2e-6 m are in m.
    Model m;
    auto& c = m.c();
    const int p = FourElements(c, 2.0);
    c.LENFAC = 1000.0;
    c.ZNOD[0][1] = 2.0 + 0.5 * c.EPS * 1000.0;
    EXPECT_FALSE(PileSolution::Pile(c, p).inSoil(2));
    c.ZNOD[0][1] = 2.0 + 2.0 * c.EPS * 1000.0;
    EXPECT_TRUE(PileSolution::Pile(c, p).inSoil(2));
}

TEST(SoilSprings, ElasticContinuumSprings) {
    Model m;
    auto& c = m.c();
    c.INTER = 2;
    c.ESOL0 = 2.0e3;
    c.ESOL1 = 500.0;
    c.POSAVR = 0.3;
    c.CRVABC[1][0][0] = {20.0, 0.0, -20.0};
    const int p = FourElements(c, -2.0);
    // Middle node 3 at level 4: l = 6, m = 4, d = 1.
    const double l = 6.0, mm = 4.0, R = 4.0, Es = 500.0 * 4.0 + 2.0e3;
    const double ktz = Es * c.PI / ((1.0 - std::sqrt(R) * 0.20999999344348907) * R + mm * 0.5509999990463257 / l);
    const double nu = 0.3;
    const double kpy = Es / ((std::sqrt(R) * 0.14569999277591705 + R * 0.6269000172615051 / (R + 1.0) +
                              mm * 0.07119999825954437 / l) *
                             (nu + 1.0) * (3.0 - 4.0 * nu) / (1.0 - nu) / 3.299999952316284);
    EXPECT_NEAR(STIFF(c, p, 3, 1, 0.0, 0.0, 0.0), ktz, 1e-9 * ktz);
    EXPECT_NEAR(STIFF(c, p, 3, 2, 0.0, 0.0, 0.0), kpy, 1e-9 * kpy);
    // A node so long against its diameter that the t-z denominator turns
    // negative stops the run.
    c.DIAEL[0].assign(4, 0.1);
    EXPECT_THROW(STIFF(c, p, 3, 1, 0.0, 0.0, 0.0), Common::FailedanalysisException);
    EXPECT_TRUE(Has(m.Listing(), " **** SR/STIFF : Non-positive elastic continuum stiffness. NP,NN,NOPT,DIV=    1    3    1"));
}

TEST(SoilSprings, NonAcceptedInputOfTheSpring) {
    Model m;
    AddPile(m.c(), PileSpec{});
    EXPECT_THROW(STIFF(m.c(), 1, 12, 1, 0.0, 0.0, 0.0), Common::FailedanalysisException);
    EXPECT_TRUE(Has(m.RunLog(), " **** SR/STIFF : Non-accepted input. NP,NN,NOPT=    1   12    1\n\n The run was stopped by SR/STIFF"));
}

TEST(SoilSprings, UpdateOfAPile) {
    for (int misc5 : {0, 100}) {
        Model m;
        auto& c = m.c();
        const int p = FourElements(c, 1.0, 3);
        c.CRVABC[1][0][0] = {20.0, 0.0, -20.0};
        SetSprings(c, p, 40.0, 40.0, 0.0);
        c.MISC(5) = misc5;
        // Lateral step (0.03, 0.04) at node 3 from rest: direction (0.6, 0.8),
        // along it 0.05 -> secant 15/0.05 = 300 times D; across it a zero step.
        c.DSPINC[0][2][0] = 0.03;
        c.DSPINC[0][2][1] = 0.04;
        SPRUPD(c, p);
        const double g = misc5 / 100.0;
        EXPECT_NEAR(c.PYCOS[0][2], 0.6, 1e-15);
        EXPECT_NEAR(c.PYSIN[0][2], 0.8, 1e-15);
        EXPECT_NEAR(c.KPYA[0][2], (g * 40.0 + 300.0) / (g + 1.0), 1e-9);
        EXPECT_NEAR(c.KPYC[0][2], (g * 40.0 + 300.0) / (g + 1.0), 1e-9);
        EXPECT_NEAR(c.KTZ[0][2], (g * 40.0 + 300.0 * c.PI) / (g + 1.0), 1e-9);
        EXPECT_EQ(c.GSOLZZ[0][2], 4.0e3);  // at rest: the layer's shear modulus
        // The head node lies above the scour level.
        EXPECT_EQ(c.KPYA[0][0], g * 40.0 / (g + 1.0));
        EXPECT_EQ(c.GSOLZZ[0][0], 0.0);
        // Tip code 3: the tip spring from the Q-z curve over the tip area.
        EXPECT_NEAR(c.TIPSPR[0][1], 300.0 * c.PI * 0.25, 1e-9);
    }
    // Tip code 2 keeps the spring of the tip coupling.
    Model m;
    AddPile(m.c(), PileSpec{});
    m.c().TIPSPR[0][1] = 1234.0;
    SPRUPD(m.c(), 1);
    EXPECT_EQ(m.c().TIPSPR[0][1], 1234.0);
}

TEST(SoilSprings, GivenSoilDisplacementsHoleAndLineLoads) {
    Model m;
    auto& c = m.c();
    c.NSDSP = 2;
    c.ZSDSP = {0.0, 10.0};
    c.SDSP = {{0.1, 0.0, 0.0, 1.02}, {0.3, -0.2, 0.05, 1.02}};
    c.CRVABC[0][0][0] = {0.0, 600.0, 0.0};
    c.ACCZ = 1.0;
    PileSpec s;
    s.nel = 6;
    s.length = 12.0;
    s.head[2] = -1.0;  // nodes at -1, 1, 3, ..., 11
    const int p = AddPile(c, s);
    for (auto& kind : c.NODVAL) kind.assign(1, std::vector<TavrinCommon::Real6>(7));
    c.NODVAL[1][0][1] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.0};  // given displacement at node 2, no spring
    SOLGRV(c, p);
    EXPECT_EQ(c.SOILG[0][0][0], 0.0);                  // above the scour level
    EXPECT_NEAR(c.SOILG[0][1][0], 0.12 + 0.5, 1e-15);  // level 1: 0.1 + 0.2 x 1/10, plus the node value
    EXPECT_NEAR(c.SOILG[0][3][1], -0.1, 1e-15);        // level 5
    EXPECT_NEAR(c.SOILG[0][6][2], 0.05, 1e-15);        // level 11, below the last level
    // Hole of 1.02 around a pile of 1.0: gap 0.01; on the p-y curve (B = 600)
    // the first segment gives u = (0 + 0.01 x 600) / (600 - 300) = 0.02.
    EXPECT_NEAR(c.NODSTA[0][3][0], 0.01, 1e-12);
    EXPECT_NEAR(c.NODSTA[0][3][1], 0.02, 1e-12);
    // Weight per length: (pi/4 D^2 - A) x fluid + A x wall along local z.
    const double wgt = (c.PI * 0.25 - m.sec.area) * m.sec.fluid + m.sec.area * m.sec.wall;
    EXPECT_NEAR(c.ELLOAD[2][0][0], wgt, 1e-12);
    EXPECT_EQ(c.ELLOAD[0][0][0], 0.0);
    // An inclined pile sees both in its own axes.
    Model n;
    auto& d = n.c();
    d.NSDSP = 1;
    d.ZSDSP = {0.0};
    d.SDSP = {{0.1, 0.0, 0.0, 0.0}};
    d.ACCX = 1.0;
    PileSpec t;
    t.dir[0] = 0.6;
    t.dir[2] = 0.8;
    AddPile(d, t);
    d.PILAX2[0] = {0.8, 0.0, 0.6, 0.0, 1.0, 0.0, -0.6, 0.0, 0.8};
    d.PILAX[0] = {0.8, 0.0, -0.6, 0.0, 1.0, 0.0, 0.6, 0.0, 0.8};
    SOLGRV(d, 1);
    EXPECT_NEAR(d.SOILG[0][2][0], 0.08, 1e-15);
    EXPECT_NEAR(d.SOILG[0][2][2], 0.06, 1e-15);
    const double w2 = (d.PI * 0.25 - n.sec.area) * n.sec.fluid + n.sec.area * n.sec.wall;
    EXPECT_NEAR(d.ELLOAD[0][0][0], 0.8 * w2, 1e-12);
    EXPECT_NEAR(d.ELLOAD[2][0][0], 0.6 * w2, 1e-12);
}

TEST(SoilSprings, HistoryResetSoilDisplacementsAndTrace) {
    Model m;
    auto& c = m.c();
    PileSpec s;
    s.nel = 2;
    s.length = 4.0;
    s.scour = -1.0;
    const int p = AddPile(c, s);
    // A new load vector starts from rest: accumulated values go, the given
    // soil displacements are formed again and the first step starts where
    // the soil is.
    c.ISTART = 0;
    c.LVEC = 2;
    c.INCCNT = 1;
    c.ITER = 1;
    c.IUPDAT = 1;
    c.DQTOT = 0.5;
    c.VFSOIL = 2.0;
    c.NSDSP = 1;
    c.ZSDSP = {0.0};
    c.SDSP = {{0.02, 0.0, 0.0, 0.0}};
    for (auto& n : c.DSPACC[0]) n.fill(1.0);
    for (auto& n : c.SREAC[0]) n.fill(5.0);
    for (auto& n : c.SOILD[0]) n.fill(3.0);
    c.MISC(10) = 1000 * p + 2;  // trace of node 2
    SPRUPD(c, p);
    for (const auto& n : c.DSPACC[0])
        for (double v : n) EXPECT_EQ(v, 0.0);
    for (const auto& n : c.SREAC[0])
        for (double v : n) EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(c.SOILG[0][1][0], 0.02, 1e-15);
    EXPECT_NEAR(c.SOILD[0][1][0], 0.02 * 0.5 * 2.0, 1e-15);  // reset, then the given part of the step
    EXPECT_EQ(c.DSPINC[0][1][0], c.SOILD[0][1][0]);        // the pile starts where the soil is
    EXPECT_EQ(c.KPYA[0][1], 300.0);  // no relative step: the initial stiffness
    const std::string log = m.RunLog();
    EXPECT_TRUE(Has(log, " TRACE PRINT FROM SR/STIFF   PILE =  1  NODE =  2  LAYER =  1  DIAM =  1.000\n"
                         " LATERAL P-Y CASE    P-Y =  1   OPEN/CLOSED =  0\n"))
        << log;
    EXPECT_TRUE(Has(m.Listing(), " Trace print from SR/STFPTQ    Axial t-z    Pile: 001  Node: 002"));
}

TEST(SoilSprings, TorsionalSpringFloorAndYield) {
    // Layer shear modulus Gs = 4000, t-z maximum tm = 20, D = 1. The axial
    // shear stress tz = SREAC(3) / pi (no axial step), the torsional one
    // tt = Gs x 2 x twist step + SREAC(4). Node 3 lies inside the pile, node 5
    // is its last node, where the floor is Gs x 0.0001 as long as the stress
    // stays within what the skin friction leaves.
    struct Case {
        const char* path;
        double tz, sreac4, twist, inner, last;
    };
    const double floor = 4.0e3 * 0.00009999999747378752;
    const Case cases[] = {
        {"elastic: tt^2 + tz^2 below tm^2", 0.0, 0.0, 0.001, 4.0e3, 4.0e3},
        // tz = 12: sqrt(400 - 144) = 16 is left for the torsion; (16 - 4) / 0.004.
        {"yield: what the axial stress leaves", 12.0, 4.0, 0.002, 3000.0, 3000.0},
        // The floor of the last node carries no more than the node can: 0.1
        // takes the stress to 16, the floor would take it beyond.
        {"yield below the floor", 12.0, 15.9996, 0.002, 0.1, 0.1},
        {"axial stress alone beyond tm", 25.0, 0.0, 0.001, 0.0, 0.0},
        // An axial stress that a secant brought to tm comes out a rounding
        // below or above it: either way nothing is left for the torsion, also
        // without a twist step (identical piles get identical springs).
        {"axial stress at tm, no twist", 20.0, 0.0, 0.0, 0.0, floor},
        {"axial stress a rounding below tm, no twist", 20.0 * (1.0 - 1.0e-12), 0.0, 0.0, 0.0, floor},
        {"axial stress a rounding above tm, no twist", 20.0 * (1.0 + 1.0e-12), 0.0, 0.0, 0.0, floor},
        {"axial stress a rounding below tm, twist step", 20.0 * (1.0 - 1.0e-12), 0.0, 0.001, 0.0, 0.0},
        // Clearly below tm the zero twist step stays elastic.
        {"axial stress 1 % below tm, no twist", 19.8, 0.0, 0.0, 4.0e3, 4.0e3},
    };
    for (const auto& cs : cases) {
        Model m;
        auto& c = m.c();
        const int p = FourElements(c, 1.0);
        c.CRVABC[1][0][0] = {20.0, 0.0, -20.0};
        for (int n = 0; n < 5; ++n) {
            c.SREAC[0][n][2] = cs.tz * c.PI;
            c.SREAC[0][n][3] = cs.sreac4;
            c.DSPINC[0][n][5] = cs.twist;
        }
        SPRUPD(c, p);
        EXPECT_NEAR(c.GSOLZZ[0][2], cs.inner, 1e-6) << cs.path;
        EXPECT_NEAR(c.GSOLZZ[0][4], cs.last, 1e-6) << cs.path;
        EXPECT_EQ(c.GSOLZZ[0][0], 0.0) << cs.path;  // above the scour level
    }
}

TEST(SoilSprings, TipSpringOfTipCodeThreeIgnoresTheSoilDisplacement) {
    // The tip node has moved 0.05 with the soil and carries 15 on the Q-z
    // curve; in this step pile and soil move 0.03 more. Relative to the soil
    // (tip code 0) nothing happens: the initial stiffness 300. Tip code 3
    // takes the pile's own movement: from (0.05, 15) to 0.08 on the curve,
    // 18, so (18 - 15) / 0.03 = 100. Both over the tip area, per D. The
    // curve follows the spring's state, so the accumulated displacement
    // shows only in the trace of the tip node.
    for (int itip : {0, 3}) {
        Model m;
        auto& c = m.c();
        const int p = FourElements(c, 0.0, itip);
        const double a = c.PI * 0.25;
        c.DSPACC[0][4][2] = 0.05;
        c.SDSACC[0][4][2] = 0.05;
        c.FELACC[0][3][2 + 6] = 15.0 * a;
        c.DSPINC[0][4][2] = 0.03;
        c.SOILD[0][4][2] = 0.03;
        c.MISC(10) = 1000 * p + 5;
        SPRUPD(c, p);
        EXPECT_NEAR(c.TIPSPR[0][1], (itip == 3 ? 100.0 : 300.0) * a, 1e-9) << itip;
        const std::string values = itip == 3 ? "   5.000E-02  3.000E-02  1.500E+01  3.000E+02  1.000E+02\n"
                                             : "   0.000E+00  0.000E+00  1.500E+01  3.000E+02  3.000E+02\n";
        EXPECT_TRUE(Has(m.RunLog(), " AXIAL Q-Z CASE\n   DSP.RES    DSP.INC    SIG.RES    STF.INTL   STF.NOW\n" + values))
            << m.RunLog();
    }
}

// The elastic-continuum p-y curve (INTER 2) of a p-y curve whose last point
// (0.003 D, 20 kPa) lies inside the elastic line (p / k = 0.0043 D at the
// middle node: Es = 4000 kPa, R = 4, m / l = 2 / 3): its plateau runs to the
// far point 100 diameters of 1 m out (100 m). A step of 1 m from rest ends on
// the plateau: the secant is 20 kPa / 1 m times the node diameter 1 m, 20
// kN/m^2, in kN and m; with the force factor F and the length factor L the
// same soil and pile give 20 F / L^2, and the curve's last point lies at
// 100 L (in km it lay at 0.1 m, in mm at 100 km).
TEST(SoilSprings, ElasticContinuumPlateauInEveryUnitSystem) {
    const std::pair<double, double> systems[] = {{1.0, 1.0}, {1000.0, 0.001}, {1.0, 1000.0}, {0.001, 1.0}};
    for (const auto& [F, L] : systems) {
        tavrintest::State s;
        auto& c = *s.cmn;
        SetupRun(c);
        c.LENFAC = L;
        c.FRCFAC = F;
        Section sec;
        sec.D = L;
        AddSection(c, sec);
        AddLayer(c, 1000.0 * L, 1.0e4 * F / (L * L), 0.3, 4.0e3 * F / (L * L), L);
        std::vector<double> x, y;
        for (double v : {-0.003, -0.001, -0.0005, 0.0, 0.0005, 0.001, 0.003}) x.push_back(v * L);
        for (double v : kY) y.push_back(v * F / (L * L));
        SetCurve(c, 0, 1, x, y);
        c.INTER = 2;
        c.ESOL0 = 2.0e3 * F / (L * L);
        c.ESOL1 = 500.0 * F / (L * L * L);
        c.POSAVR = 0.3;
        PileSpec pile;
        pile.nel = 4;
        pile.length = 8.0 * L;
        pile.scour = -2.0 * L;
        const int p = AddPile(c, pile);
        c.MISC(10) = 1000 * p + 3;  // the trace prints the curve's points
        EXPECT_NEAR(STIFF(c, p, 3, 2, 0.0, 0.0, 1.0 * L), 20.0 * F / (L * L), 1e-12 * F / (L * L)) << F << " " << L;
        char last[64];
        std::snprintf(last, sizeof last, "\n   5%14.5E%14.5E      Stiffness = ", 100.0 * L, 20.0 * F / (L * L));
        EXPECT_TRUE(Has(s.Listing(), last)) << F << " " << L << s.Listing();
    }
}
