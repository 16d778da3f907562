// Pile-head stiffness: back-substitution of mode 2, the checks and their
// messages, the force warning, the unsymmetric lateral coupling, the debug
// print and the global transformation.
#include <cmath>
#include <cstdio>
#include <limits>
#include <gtest/gtest.h>

#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"
#include "tavrin/solution/PileTipCoupling.hpp"

using namespace piletest;

namespace {

struct Model : tavrintest::State {
    Section sec;
    Model() {
        SetupRun(*cmn);
        AddSection(*cmn, sec);
        AddLayer(*cmn, 1000.0, 1.0e4, 0.3, 4.0e3, sec.D);
    }
    TavrinCommon& c() { return *cmn; }
    // A pile on uniform springs with tip springs and a line load.
    int Pile(int itip = 2, int nel = 8) {
        PileSpec s;
        s.nel = nel;
        s.length = 12.0;
        s.itip = itip;
        const int p = AddPile(*cmn, s);
        SetSprings(*cmn, p, 2.0e3, 1.5e3, 50.0);
        cmn->TIPSPR[p - 1] = {3.0e4, 2.0e4, 5.0e4, 1.0e4, -1.0e4, 300.0};
        for (auto& q : cmn->ELLOAD[0][p - 1]) q = 3.0;
        for (auto& q : cmn->ELLOAD[2][p - 1]) q = -2.0;
        return p;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PileHeadStiffness, ModeTwoReproducesTheHeadDisplacementAndTheCondensedForces) {
    for (int itip : {2, 1}) {
        Model m;
        auto& c = m.c();
        const int p = m.Pile(itip);
        c.MISC(2) = 1;  // the computed (slightly unsymmetric) lateral block
        HEADST(c, p, 1);
        const double u[6] = {0.01, -0.004, 0.003, 0.0007, -0.0011, 0.002};
        for (int j = 0; j < 6; ++j) c.DSPHDI[0][1][j] = u[j];
        HEADST(c, p, 2);
        for (int j = 0; j < 6; ++j) EXPECT_NEAR(c.DSPINC[0][0][j], u[j], 1e-12) << itip << " " << j;
        // The head forces of the back-substitution are the condensed stiffness
        // applied to the head displacement plus the load corrections.
        const auto& top = c.ELMFRC[0][0];
        for (int f = 1; f <= 6; ++f) {
            double F = PH(c, p, 7, f);
            for (int j = 1; j <= 6; ++j) F += PH(c, p, f, j) * u[j - 1];
            EXPECT_NEAR(top[f - 1], F, 1e-7 * (1.0 + std::abs(F))) << itip << " freedom " << f;
        }
    }
}

// Mode 2 told that the springs are those of mode 1 solves with the element
// values mode 1 took: the same values as a solution that takes them afresh,
// and the given head displacement again. Values that mode 1 took in
// another run (here of softer springs, taken last) are not used.
TEST(PileHeadStiffness, ModeTwoWithTheElementValuesOfModeOneIsTheFreshSolution) {
    const double u[6] = {0.01, -0.004, 0.003, 0.0007, -0.0011, 0.002};
    for (int itip : {2, 1}) {
        for (bool otherRunLast : {false, true}) {
            Model m, other;
            auto& c = m.c();
            const int p = m.Pile(itip);
            const int q = other.Pile(itip);
            SetSprings(other.c(), q, 5.0e2, 4.0e2, 10.0);
            HEADST(c, p, 1);
            if (otherRunLast) HEADST(other.c(), q, 1);
            for (int j = 0; j < 6; ++j) c.DSPHDI[0][1][j] = u[j];
            HEADST(c, p, 2, true);
            const auto dspinc = c.DSPINC[0];
            const auto elmfrc = c.ELMFRC[0];
            const auto soilr = c.SOILR[0];
            for (int j = 0; j < 6; ++j) EXPECT_NEAR(dspinc[0][j], u[j], 1e-12) << itip << " " << j;
            HEADST(c, p, 2);
            EXPECT_EQ(c.DSPINC[0], dspinc) << itip << " " << otherRunLast;
            EXPECT_EQ(c.ELMFRC[0], elmfrc) << itip << " " << otherRunLast;
            EXPECT_EQ(c.SOILR[0], soilr) << itip << " " << otherRunLast;
        }
    }
}

TEST(PileHeadStiffness, LocalMatrixKeepsItsComputedLateralCouplingAndSheadTheExchangedIndices) {
    // The matrix is the one the back-substitution follows, with or without
    // MISC(2) = 1: on springs its force per head rotation and its moment per
    // head displacement differ (the soil reaction of an element is spread
    // linearly between its node values).
    Model a, b;
    const int pa = a.Pile(), pb = b.Pile();
    b.c().MISC(2) = 1;
    HEADST(a.c(), pa, 1);
    HEADST(b.c(), pb, 1);
    for (int m = 1; m <= 7; ++m)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(PH(a.c(), pa, m, j), PH(b.c(), pb, m, j)) << m << " " << j;
    for (const auto& fm : {std::pair<int, int>{1, 5}, std::pair<int, int>{2, 4}}) {
        const double upper = PH(a.c(), pa, fm.first, fm.second), lower = PH(a.c(), pa, fm.second, fm.first);
        EXPECT_GT(std::abs(upper - lower), 1e-6 * std::abs(lower));
        EXPECT_LT(std::abs(upper - lower), 0.05 * std::abs(lower));
    }
    for (int m = 1; m <= 6; ++m)
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(a.c().SHEAD[0][(m - 1) + 6 * (j - 1)], PH(a.c(), pa, j, m));  // vertical pile
}

TEST(PileHeadStiffness, GlobalStiffnessOfAnInclinedPileIsTheRotatedLocalOne) {
    Model m;
    auto& c = m.c();
    PileSpec s;
    s.nel = 8;
    s.length = 12.0;
    s.dir[0] = 0.3;
    s.dir[1] = -0.4;
    s.dir[2] = std::sqrt(1.0 - 0.25);
    const int p = AddPile(c, s);
    SetSprings(c, p, 2.0e3, 1.5e3, 50.0);
    for (auto& q : c.ELLOAD[0][0]) q = 3.0;
    PILTIP(c, p);
    c.COUPL[0] = {1.0, 1.0, 1.0};
    HEADST(c, p, 1);
    const auto& R = c.PILAX2[0];  // rows: local axes in global components
    auto local = [&](const double g[6], double l[6]) {
        for (int blk = 0; blk < 2; ++blk)
            for (int r = 0; r < 3; ++r) {
                l[3 * blk + r] = 0.0;
                for (int k = 0; k < 3; ++k) l[3 * blk + r] += R[r + 3 * k] * g[3 * blk + k];
            }
    };
    // Global force for a global displacement: rotate in, apply PHSTF, rotate out.
    const double ug[6] = {0.02, 0.01, -0.005, 0.001, 0.002, -0.0015};
    double ul[6];
    local(ug, ul);
    double fl[6];
    for (int f = 1; f <= 6; ++f) {
        fl[f - 1] = PH(c, p, 7, f);
        for (int j = 1; j <= 6; ++j) fl[f - 1] += PH(c, p, f, j) * ul[j - 1];
    }
    for (int h = 0; h < 6; ++h) {
        double ref = 0.0;  // global component h of the local force
        const int blk = h / 3, k = h % 3;
        for (int r = 0; r < 3; ++r) ref += R[r + 3 * k] * fl[3 * blk + r];
        double F = c.LHEAD[0][h];
        for (int j = 0; j < 6; ++j) F += c.SHEAD[0][j + 6 * h] * ug[j];
        EXPECT_NEAR(F, ref, 1e-9 * (1.0 + std::abs(ref))) << h;
    }
    // A rigid rotation keeps the traces of the diagonal blocks.
    for (int blk = 0; blk < 2; ++blk) {
        double tl = 0.0, tg = 0.0;
        for (int k = 0; k < 3; ++k) {
            tl += PH(c, p, 3 * blk + k + 1, 3 * blk + k + 1);
            tg += c.SHEAD[0][(3 * blk + k) * 7];
        }
        EXPECT_NEAR(tg, tl, 1e-9 * tl);
    }
}

TEST(PileHeadStiffness, AxialCouplingWithoutInfluenceOfTheTip) {
    // Elements so short and stiff that the tip force does not reach the head
    // displacement at all (it underflows): AZ(3) = 0.
    for (bool tied : {false, true}) {
        Model m;
        auto& c = m.c();
        c.CRSEC[0][4] = 1.0e308;
        c.CRSEC[0][6] = 1.0e-70;
        c.CRSEC[0][5] = 1.0e-30;
        PileSpec s;
        s.nel = 1;
        s.length = 1.0e-20;
        s.itip = 1;
        const int p = AddPile(c, s);
        if (tied) c.MASPIL[0] = 2;
        if (!tied) {
            EXPECT_THROW(HEADST(c, p, 1), Common::FailedanalysisException);
            EXPECT_TRUE(Has(m.Listing(), " ID = 1020\n NP,AZ(3)=    1    0.0000E+00\n Explanation     : Pile NP, AZ(3) is zero."));
        } else {
            HEADST(c, p, 1);
            EXPECT_EQ(c.AZ[0][2], 1.0);
            EXPECT_DOUBLE_EQ(PH(c, p, 3, 3), 1.0);  // AZ(1) / 1: the tip force reaches the head unchanged
        }
    }
}

TEST(PileHeadStiffness, DiagonalCheck) {
    // A negative head spring turns the axial stiffness EA / L = 1 into
    // 1 + spring: -0.5e-6 passes in a jacket run, -2e-6 fails in every run.
    struct Case {
        double diagonal;
        int jack;
        bool fails;
    };
    const Case cases[] = {{-0.5e-6, 1, false}, {-0.5e-6, 0, true}, {-2.0e-6, 1, true}, {0.5, 0, false}};
    for (const auto& cs : cases) {
        Model m;
        auto& c = m.c();
        c.CRSEC[0][4] = 1.0;
        PileSpec s;
        s.nel = 1;
        s.length = 1.0;
        s.itip = 1;
        const int p = AddPile(c, s);
        for (auto& kind : c.NODVAL) kind.assign(1, std::vector<TavrinCommon::Real6>(2));
        c.NODVAL[0][0][0][2] = cs.diagonal - 1.0;
        c.JACK = cs.jack;
        if (cs.fails) {
            EXPECT_THROW(HEADST(c, p, 1), Common::FailedanalysisException);
            EXPECT_TRUE(Has(m.Listing(), " ID = 1040\n NP,I,PHSTF(I,I)=    1    3")) << cs.diagonal;
            EXPECT_TRUE(Has(m.RunLog(), "                   zero t-z/q-z multipliers?"));
        } else {
            EXPECT_NO_THROW(HEADST(c, p, 1));
            EXPECT_NEAR(PH(c, p, 3, 3), cs.diagonal, 1e-12);
        }
    }
    // A lateral freedom gets the p-y text and, with soil displacements, the advice.
    Model m;
    auto& c = m.c();
    const int p = m.Pile(1);
    SetSprings(c, p, 0.0, 1.5e3, 50.0);
    c.CRSEC[0][6] = 1.0e30;
    for (auto& kind : c.NODVAL) kind.assign(1, std::vector<TavrinCommon::Real6>(9));
    c.NODVAL[0][0][0][0] = -1.0e30;
    c.SOILD[0][4][1] = 1.0;
    EXPECT_THROW(HEADST(c, p, 1), Common::FailedanalysisException);
    const std::string listing = m.Listing();
    EXPECT_TRUE(Has(listing, " NP,I,PHSTF(I,I)=    1    1"));
    EXPECT_TRUE(Has(listing, "                   zero p-y multipliers?"));
    EXPECT_TRUE(Has(listing, "                   soil displacements. Try to use pile tip "));
}

TEST(PileHeadStiffness, AHeadWithoutAxialStiffnessSaysWhetherTheLoadExceedsTheSprings) {
    // A pile without tip spring whose t-z springs have no stiffness left:
    // with a t-z curve that resists, every spring is at its limit and the
    // load exceeds what they carry; with a curve without resistance (or all
    // nodes above the scour level) nothing holds the head.
    for (bool resists : {true, false}) {
        for (bool scoured : {false, true}) {
            Model m;
            auto& c = m.c();
            const int p = m.Pile(0);
            SetSprings(c, p, 2.0e3, 0.0, 50.0);
            c.TIPSPR[0][1] = 0.0;
            if (scoured) c.SCRPIL[0] = 100.0;
            const double r = resists ? 50.0 : 0.0;
            SetCurve(c, 1, 1, {-1.0, -0.01, 0.0, 0.01, 1.0}, {-r, -r, 0.0, r, r});
            EXPECT_THROW(HEADST(c, p, 1), Common::FailedanalysisException);
            const std::string log = m.RunLog();
            EXPECT_TRUE(Has(log, " ID = 1040\n NP,I,PHSTF(I,I)=    1    3")) << log;
            const bool exceeds = resists && !scoured;
            EXPECT_EQ(Has(log, "                   freedom I is at its limit: the load\n                   exceeds what the springs can carry\n"), exceeds) << log;
            EXPECT_EQ(Has(log, "                   Here no soil spring of the pile\n"), !exceeds) << log;
        }
    }
}

TEST(PileHeadStiffness, DisplacementCheckRepeatsWithPrintsAndThenStops) {
    // A head axial displacement that the pile cannot reproduce: AZ(4) moved
    // after the stiffness step. Within EPS of u the check passes.
    for (double offset : {1.0e-7, 2.0e-6}) {
        for (int itip : {2, 1}) {
            Model m;
            auto& c = m.c();
            const int p = m.Pile(itip);
            HEADST(c, p, 1);
            c.AZ[0][3] -= offset;  // the solution now lands offset above u
            for (auto& v : c.DSPHDI[0][1]) v = 0.0;
            c.MISC(8) = 1;  // the first pass prints too
            if (offset < 1.0e-6) {
                EXPECT_NO_THROW(HEADST(c, p, 2));
                EXPECT_NEAR(c.DSPINC[0][0][2], offset, 1e-12);
                continue;
            }
            EXPECT_THROW(HEADST(c, p, 2), Common::FailedanalysisException);
            const std::string log = m.RunLog();
            const auto first = log.find(" ID = 1050\n NP,J,DSPHDI(J),DSPINC(J)=    1    3    0.0000E+00    2.0000E-06");
            ASSERT_NE(first, std::string::npos) << log;
            const auto repeat = log.find(" REPEAT WITH PRINT OF HEAD/TIP VALUES");
            ASSERT_NE(repeat, std::string::npos);
            EXPECT_NE(log.find(" ID = 1050", repeat), std::string::npos);  // second failure
            // The repeat solves with the tip values of the interface
            // displacement also for a fixed tip: it prints the lines of the
            // first pass again.
            const auto first1 = log.find(" AXIAL TD,HF,HD =");
            const auto again = log.find(" AXIAL TD,HF,HD =", repeat);
            ASSERT_LT(first1, repeat);
            ASSERT_NE(again, std::string::npos);
            auto lineAt = [&](std::size_t at) { return log.substr(at, log.find('\n', at) - at); };
            EXPECT_EQ(lineAt(again), lineAt(first1)) << itip;
            EXPECT_EQ(lineAt(log.find(" LATRL HEDF1245 =", repeat)), lineAt(log.find(" LATRL HEDF1245 ="))) << itip;
        }
    }
}

// The displacement check's tolerance is a length: EPS (1e-6) times the length
// factor L. A head that lands 1e-7 m off the interface displacement passes
// and one 2e-6 m off stops the run in every unit system (in km, with an
// absolute 1e-6, 2e-9 km passed; in mm 1e-4 mm stopped).
TEST(PileHeadStiffness, DisplacementCheckInEveryUnitSystem) {
    for (const double L : {0.001, 1000.0}) {
        for (const double offset : {1.0e-7, 2.0e-6}) {
            Model m;
            auto& c = m.c();
            c.LENFAC = L;
            const int p = m.Pile();
            HEADST(c, p, 1);
            c.AZ[0][3] -= offset * L;
            for (auto& v : c.DSPHDI[0][1]) v = 0.0;
            if (offset < 1.0e-6) {
                EXPECT_NO_THROW(HEADST(c, p, 2)) << L;
                continue;
            }
            EXPECT_THROW(HEADST(c, p, 2), Common::FailedanalysisException) << L;
            char line[96];
            std::snprintf(line, sizeof line, " ID = 1050\n NP,J,DSPHDI(J),DSPINC(J)=    1    3    0.0000E+00%14.4E",
                          offset * L);
            EXPECT_TRUE(Has(m.RunLog(), line)) << L << m.RunLog();
        }
    }
}

TEST(PileHeadStiffness, ForceMismatchWarningOncePerRun) {
    Model m;
    auto& c = m.c();
    const int p1 = m.Pile();
    const int p2 = m.Pile();
    for (int p : {p1, p2}) {
        HEADST(c, p, 1);
        c.DSPHDI[p - 1][1] = {0.01, 0.0, 0.0, 0.0, 0.0, 0.0};
        c.FHEAD[p - 1][1] = {1.0e6, 0.0, 0.0, 0.0, 0.0, 0.0};  // far from the pile's own head force
        HEADST(c, p, 2);
    }
    HEADST(c, p1, 2);
    const std::string listing = m.Listing();
    const std::string head = "      WARNING FROM SR/HEADST :  PILE HEAD LOCAL FORCES MIS-MATCH";
    const auto at = listing.find(head);
    ASSERT_NE(at, std::string::npos) << listing;
    EXPECT_EQ(listing.find(head, at + 1), std::string::npos);
    EXPECT_TRUE(Has(listing, "      PILE   1 INCR FORCES      X LOCAL     Y LOCAL     Z LOCAL\n      INTERFACE SOLUTION       1.000E+06"));
    EXPECT_TRUE(Has(listing, "    The above warning probably means that number of pile elements\n    should be increased"));
    EXPECT_EQ(c.HSTWRN, 1);
}

TEST(PileHeadStiffness, DebugPrintOfTheLocalStiffness) {
    Model m;
    auto& c = m.c();
    const int p = m.Pile();
    c.MISC(8) = 1;
    HEADST(c, p, 1);
    const auto lines = tavrintest::Lines(m.RunLog());
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != " LOCAL STIFFNESSES AND LOAD CORRECTI0NS") ++at;
    ASSERT_LT(at + 6, lines.size());
    for (int m6 = 1; m6 <= 6; ++m6) {
        const std::string& l = lines[at + m6];
        // Seven values per freedom, each after a blank: 1x and eleven columns
        // a value, twelve for a negative one (it fills 1p,e11.4).
        const auto words = tavrintest::Words(l);
        ASSERT_EQ(words.size(), 7u) << l;
        std::string joined = " ";
        std::size_t negative = 0;
        for (const auto& w : words) {
            joined += " " + w;
            negative += w[0] == '-' ? 1 : 0;
        }
        EXPECT_EQ(l, joined);
        EXPECT_EQ(l.size(), 1u + 7u * 11u + negative) << l;
    }
    bool a = false, b = false, inv = false;
    for (const auto& l : lines) {
        a = a || l == " A-MATRIX";
        b = b || l == " B-MATRIX";
        inv = inv || l == " AINV-MATRIX";
    }
    EXPECT_TRUE(a && b && inv);
}

// The debug print of a cantilever of 12 with a fixed tip and no springs or
// loads, EA 1e7, EI 1e6, GJ 8e5 (shear stiffness 1e20): the beam's head
// stiffness 12 EI / L^3 = 6.9444E+03, 6 EI / L^2 = 4.1667E+04 (negative
// between y and the rotation about x), 4 EI / L = 3.3333E+05, EA / L =
// 8.3333E+05 and GJ / L = 6.6667E+04; the seventh column (the load
// corrections) 0. A negative term keeps a blank before it.
TEST(PileHeadStiffness, DebugPrintKeepsABlankBeforeANegativeTerm) {
    Model m;
    auto& c = m.c();
    PileSpec s;
    s.nel = 4;
    s.length = 12.0;
    s.itip = 1;
    const int p = AddPile(c, s);
    c.MISC(8) = 1;
    HEADST(c, p, 1);
    const auto lines = tavrintest::Lines(m.RunLog());
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != " LOCAL STIFFNESSES AND LOAD CORRECTI0NS") ++at;
    ASSERT_LT(at + 6, lines.size()) << m.RunLog();
    const struct {
        int row, column;
        const char* text;
    } cases[] = {
        {1, 1, "6.9444E+03"}, {1, 5, "4.1667E+04"},  {1, 7, "0.0000E+00"}, {2, 2, "6.9444E+03"},
        {2, 4, "-4.1667E+04"}, {3, 3, "8.3333E+05"}, {4, 2, "-4.1667E+04"}, {4, 4, "3.3333E+05"},
        {5, 1, "4.1667E+04"}, {5, 5, "3.3333E+05"},  {6, 6, "6.6667E+04"},
    };
    for (const auto& k : cases) {
        const std::string& l = lines[at + std::size_t(k.row)];
        const auto words = tavrintest::Words(l);
        ASSERT_EQ(words.size(), 7u) << l;
        EXPECT_EQ(words[std::size_t(k.column - 1)], k.text) << l;
    }
    EXPECT_EQ(lines[at + 2].substr(34, 12), " -4.1667E+04") << lines[at + 2];  // 1x, three values, its blank
}

TEST(PileHeadStiffness, SingularLateralMatrix) {
    // No bending stiffness influence: infinite EI and a fixed tip make the
    // head displacements independent of the tip forces.
    Model m;
    auto& c = m.c();
    c.CRSEC[0][6] = std::numeric_limits<double>::infinity();
    c.CRSEC[0][5] = std::numeric_limits<double>::infinity();
    const int p = m.Pile(1, 2);
    SetSprings(c, p, 0.0, 1.5e3, 50.0);
    c.ISOILD = 0;
    EXPECT_THROW(HEADST(c, p, 1), Common::FailedanalysisException);
    EXPECT_TRUE(Has(m.Listing(), " ID = 1010\n NP,IERR,A(1,1)=    1    1    0.0000E+00\n Explanation     : Pile NP, A-matrix not invertible."));
}

// The force warning compares the lateral force of the interface solution, s,
// with the pile's own head force, h: it is written when |s - h| / max(s, h)
// reaches 5 %. h is taken from a first warning's line; 4 % off stays silent,
// 6 % off warns.
TEST(PileHeadStiffness, ForceMismatchWarningAtFivePercent) {
    auto run = [](double fx) {
        Model m;
        auto& c = m.c();
        const int p = m.Pile();
        HEADST(c, p, 1);
        c.DSPHDI[p - 1][1] = {0.01, 0.0, 0.0, 0.0, 0.0, 0.0};
        c.FHEAD[p - 1][1] = {fx, 0.0, 0.0, 0.0, 0.0, 0.0};
        HEADST(c, p, 2);
        return m.Listing();
    };
    const std::string first = run(1.0e6);
    const std::string label = "PILE TIP/TOP SOLUTION ";
    const auto at = first.find(label);
    ASSERT_NE(at, std::string::npos) << first;
    double hx = 0, hy = 0;
    ASSERT_EQ(std::sscanf(first.c_str() + at + label.size(), "%lf %lf", &hx, &hy), 2);
    const double h = std::sqrt(hx * hx + hy * hy);
    ASSERT_GT(h, 0.0);
    const std::string head = "WARNING FROM SR/HEADST :  PILE HEAD LOCAL FORCES MIS-MATCH";
    EXPECT_FALSE(Has(run(1.04 * h), head));
    EXPECT_FALSE(Has(run(0.965 * h), head));
    EXPECT_TRUE(Has(run(1.06 * h), head));
    EXPECT_TRUE(Has(run(0.94 * h), head));
}

TEST(PileHeadStiffness, TipCouplingFarBelowThePileResponseKeepsTheAxialAndTorsionalStiffness) {
    // A rod of 100 and 200 m on t-z springs k (EA u'' = k u, lambda L = 7
    // and 14) with a line load, so that the load case has head values of its
    // own. With the tip couplings 1e-20 (a stiff soil below the tip of a long
    // pile) the unit tip step moves the head below the last digits of the
    // load case's head values; the head stiffness must still be the closed
    // form of the rod with its tip spring (elements of 0.07 / lambda: within
    // (lambda h)^2 / 24 = 2e-4), and the torsional one the one computed with
    // the couplings 1.
    const double k = 5.0e4, Kt = 3.0e5;
    for (double L : {100.0, 200.0}) {
        double torsion[2] = {};
        for (int scaled = 0; scaled < 2; ++scaled) {
            Model m;
            auto& c = m.c();
            PileSpec s;
            s.nel = static_cast<int>(L);
            s.length = L;
            const int p = AddPile(c, s);
            SetSprings(c, p, 2.0e3, k, 50.0);
            c.TIPSPR[p - 1] = {3.0e4, Kt, 5.0e4, 1.0e4, -1.0e4, 300.0};
            for (auto& q : c.ELLOAD[2][p - 1]) q = 10.0;
            c.COUPL[p - 1] = scaled == 0 ? std::array<double, 3>{1.0e-20, 1.0e-20, 1.0} : std::array<double, 3>{1.0, 1.0, 1.0};
            HEADST(c, p, 1);
            ASSERT_EQ(c.IERR, 0) << L;
            const double K = RodHeadStiffness(m.sec.EA, k, Kt, L);
            EXPECT_NEAR(PH(c, p, 3, 3), K, 3e-4 * K) << L << " " << scaled;
            torsion[scaled] = PH(c, p, 6, 6);
        }
        EXPECT_NEAR(torsion[0], torsion[1], 1e-9 * torsion[1]) << L;
    }
}
