// The interaction store against Mindlin's solution, its selection rules and
// limits, the messages, and the summation into soil displacements.
#include "tavrin/solution/MindlinInteraction.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "MindlinReference.hpp"
#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using namespace piletest;

namespace {

struct Group : tavrintest::State {
    Section sec;
    Group(int inter = 1) {
        SetupRun(*cmn);
        AddSection(*cmn, sec);
        AddLayer(*cmn, 1000.0, 1.0e4, 0.3, 4.0e3, 1.0);
        auto& c = *cmn;
        c.INTER = inter;
        c.DISTIN = 100.0;
        c.ESOL0 = 3.0e4;  // constant modulus: Mindlin's half-space
        c.ESOL1 = 0.0;
        c.POSAVR = 0.3;
        c.ZSCRGEN = 0.0;
    }
    TavrinCommon& c() { return *cmn; }
    int Pile(double x, int nel = 4, double length = 8.0, double top = 0.0) {
        PileSpec s;
        s.nel = nel;
        s.length = length;
        s.head[0] = x;
        s.head[2] = top;
        const int p = AddPile(*cmn, s);
        cmn->PILSOL[p - 1] = {cmn->ZSCRGEN, cmn->ESOL0, cmn->ESOL1, cmn->POSAVR};
        return p;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(MindlinInteraction, StoredValuesAreMindlinsDisplacementsPerUnitForce) {
    Group g;
    auto& c = g.c();
    g.Pile(0.0);
    g.Pile(3.0);
    MINDL1(c);
    EXPECT_EQ(c.MINDL.count({1, 1}), 0u);  // the head lies at the scour level
    const auto& list = c.MINDL.at({1, 3});  // node 3 of pile 1, level 4
    ASSERT_EQ(list.size(), 4u);             // the four elements of pile 2 only
    for (int X = 1; X <= 4; ++X) {
        const auto& e = list[X - 1];
        EXPECT_EQ(e.sourcePile, 2);
        EXPECT_EQ(e.source, X);
        double ref[9];
        mindlintest::MindlinMatrix(-3.0, 0.0, 4.0, 2.0 * X - 1.0, 3.0e4, 0.3, ref);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(e.values[k], ref[k], 1e-12 * std::abs(ref[0])) << X << " " << k;
    }
    const std::string log = g.RunLog();
    EXPECT_TRUE(Has(log, "     PILE 01 FINISHED   ELMNTS=    16  DST.MIN=    3.162\n")) << log;
    EXPECT_TRUE(Has(log, "     PILE 02 FINISHED   ELMNTS=    16  DST.MIN=    3.162\n"));
}

TEST(MindlinInteraction, OwnElementsBySelectionCode) {
    for (int inter : {1, 2, -1, -2}) {
        Group g(inter);
        g.Pile(0.0);
        g.Pile(3.0);
        MINDL1(g.c());
        const auto& list = g.c().MINDL.at({1, 3});
        std::vector<int> own;
        for (const auto& e : list)
            if (e.sourcePile == 1) own.push_back(e.source);
        if (inter == 1)
            EXPECT_TRUE(own.empty());
        else
            EXPECT_EQ(own, (std::vector<int>{1, 4}));  // not the elements 2 and 3 at node 3
    }
}

TEST(MindlinInteraction, PointForcesAndTheirSummation) {
    Group g(0);
    auto& c = g.c();
    g.Pile(0.0);
    c.IFRC = 2;
    c.PTFRC = {std::vector<double>{2.0, 2.0}, {1.0, 1.0}, {-5.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {0.0, 0.0}};
    MINDL1(c);
    const auto& list = c.MINDL.at({1, 2});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].sourcePile, 0);
    EXPECT_EQ(list[1].source, 2);
    // Above the soil surface the force acts at depth 0.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(list[0].values[k], list[1].values[k]);
    double ref[9];
    mindlintest::MindlinMatrix(-2.0, -1.0, 2.0, 0.0, 3.0e4, 0.3, ref);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(list[0].values[k], ref[k], 1e-12 * std::abs(ref[0]));
    // A force (0, 1, 0) moves the soil through the second column only.
    c.DQTOT = 2.0;
    c.VFPFRC = 0.5;
    MINSUM(c, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.SOILD[0][1][i], 2.0 * list[0].values[3 + i], 1e-18);
    EXPECT_EQ(c.SOILD[0][0][0], 0.0);  // the head at the scour level
}

TEST(MindlinInteraction, SummationOfElementReactionsInPileAxes) {
    Group g;
    auto& c = g.c();
    g.Pile(0.0);
    g.Pile(3.0);
    MINDL1(c);
    for (auto& r : c.SOILLC[1]) r = {0.0, 0.0, 0.0};
    c.SOILLC[1][1] = {1.0, 2.0, 3.0};
    // Pile 1 turned about z by a quarter: local x = global y.
    c.PILAX2[0] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    c.PILAX[0] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    MINSUM(c, 1);
    const auto& V = c.MINDL.at({1, 3})[1].values;
    double s[3];
    for (int i = 0; i < 3; ++i) s[i] = V[i] * 1.0 + V[i + 3] * 2.0 + V[i + 6] * 3.0;
    EXPECT_NEAR(c.SOILD[0][2][0], s[1], 1e-18);
    EXPECT_NEAR(c.SOILD[0][2][1], -s[0], 1e-18);
    EXPECT_NEAR(c.SOILD[0][2][2], s[2], 1e-18);
}

TEST(MindlinInteraction, SoilValuesOfTheProfileAreKept) {
    Group g;
    auto& c = g.c();
    c.IREV = 5;
    c.NUMPRF = 2;
    c.FACMIN = 1.0;
    g.Pile(0.0);
    g.Pile(3.0);
    c.PILSOL[1] = {0.5, 2.0e4, 100.0, 0.25};
    MINDL1(c);
    EXPECT_EQ(c.ZSCRGEN, 0.0);
    EXPECT_EQ(c.ESOL0, 3.0e4);
    EXPECT_EQ(c.ESOL1, 0.0);
    EXPECT_EQ(c.POSAVR, 0.3);
    // Pile 2's receivers use its own scour level 0.5 and the mean soil values.
    const auto& e = c.MINDL.at({2, 3})[0];
    double V[9];
    int code = 0;
    MINDSP(1.0 - 0.5, 3.0, 0.0, 4.0 - 0.5, (3.0e4 + 100.0 * 0.5 + 2.0e4) / 2.0, 50.0, 1.0, 0.275, 0.5, 0.0010000000474974513, V, code);
    const double Q = 0.125 / c.PI * 1.3 / 0.7;
    for (int k = 0; k < 9; ++k) EXPECT_DOUBLE_EQ(e.values[k], Q * V[k]);
}

TEST(MindlinInteraction, FiveHundredEntriesAtANode) {
    for (int nel : {500, 501}) {
        Group g;
        g.Pile(0.0, 1, 2.0);
        g.Pile(3.0, nel, 5.0);
        if (nel == 500) {
            MINDL1(g.c());
            EXPECT_EQ(g.c().MINDL.at({1, 2}).size(), 500u);
        } else {
            EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException);
            EXPECT_TRUE(Has(g.Listing(), " ID =  630\n NP,ND,DISTIN=    1    2  100.00\n Explanation     : Pile NP, node ND, interacts with more"));
        }
    }
    Group g;
    g.Pile(0.0, 1, 2.0);
    g.Pile(3.0, 500, 5.0);
    g.c().IFRC = 1;
    g.c().PTFRC = {std::vector<double>{9.0}, {9.0}, {1.0}, {1.0}, {0.0}, {0.0}};
    EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException);
    EXPECT_TRUE(Has(g.RunLog(), " ID =  640\n NP,ND,DISTIN=    1    2  100.00"));
}

TEST(MindlinInteraction, ErrorsOfTheKernelAndOfThePoissonRatio) {
    {
        // Elements 0.0002 long on the own pile: the next-but-one element is
        // closer than 0.001.
        Group g(2);
        g.Pile(0.0, 10, 0.002, 5.0);
        EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException);
        EXPECT_TRUE(Has(g.Listing(), " ID =  625\n NP,ND,INP,INE,IERR=    1    1    1    2    3\n"));
    }
    {
        Group g(2);
        g.Pile(0.0, 10, 0.02, 5.0);  // 0.002 apart: accepted
        EXPECT_NO_THROW(MINDL1(g.c()));
    }
    {
        Group g(0);
        g.Pile(0.0);
        g.c().IFRC = 1;
        g.c().PTFRC = {std::vector<double>{0.0}, {0.0}, {2.0}, {1.0}, {0.0}, {0.0}};  // at node 2
        EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException);
        EXPECT_TRUE(Has(g.Listing(), " ID =  660\n NP,ND,NF,IERR=    1    2    1    3\n Explanation     : Pile NP, node ND, point force NF."));
    }
    // Poisson's ratio outside 0 to 0.5, the value printed in full: three
    // decimals alone show 0.50001 as 0.500 (the digits are those of the
    // doubles nearest to the decimals).
    const std::pair<double, const char*> ratios[] = {
        {0.6, " POSAVR=   0.600 = 5.9999999999999998E-01"},
        {0.50001, " POSAVR=   0.500 = 5.0000999999999995E-01"},
        // A negative ratio fills 1p,e23.16 (sign, digit, point, 16 decimals,
        // four of the exponent): it takes a blank after the "=".
        {-1e-11, " POSAVR=  -0.000 = -9.9999999999999994E-12"},
        {-0.25, " POSAVR=  -0.250 = -2.5000000000000000E-01"},
    };
    for (const auto& [nu, line] : ratios) {
        Group g;
        g.c().POSAVR = nu;
        g.Pile(0.0);
        EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException);
        EXPECT_TRUE(Has(g.RunLog(), std::string(" ID =  610\n") + line + "\n Explanation     : Soil Poisson ratio outside 0.0-0.5"))
            << g.RunLog();
    }
    {
        Group g;
        g.Pile(0.0);
        EXPECT_THROW(MINSUM(g.c(), 1), Common::FailedanalysisException);
        EXPECT_TRUE(Has(g.Listing(), " ERROR IN SR/MINSUM WHEN READING INTERACTION VALUES\n PILE/NODE MISMATCH    NP,NN,I,J=       1       2       1       2"));
    }
}

TEST(MindlinInteraction, MindlinFactorOfTheRevision) {
    // With a constant modulus the kernel is Mindlin's solution for r = 1; the
    // factor r divides the coupling terms by (r + 1) / 2 and the vertical term
    // by r and leaves the horizontal terms alone.
    struct Case {
        int irev, misc2;
        double facmin, r;
    };
    const Case cases[] = {{4, 0, 9.0, 1.0}, {4, 10, 9.0, 1.0}, {4, 250, 9.0, 2.5}, {5, 250, 1.7, 1.7}};
    for (const auto& t : cases) {
        Group g;
        auto& c = g.c();
        c.IREV = t.irev;
        c.NUMPRF = 1;
        c.MISC(2) = t.misc2;
        c.FACMIN = t.facmin;
        g.Pile(0.0);
        g.Pile(3.0);
        MINDL1(c);
        const auto& e = c.MINDL.at({1, 3})[0];  // element 1 of pile 2, centre at depth 1
        double ref[9];
        mindlintest::MindlinMatrix(-3.0, 0.0, 4.0, 1.0, 3.0e4, 0.3, ref);
        const double half = (t.r + 1.0) / 2.0;
        const double scale[9] = {1.0, 1.0, 1.0 / half, 1.0, 1.0, 1.0 / half, 1.0 / half, 1.0 / half, 1.0 / t.r};
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(e.values[k], ref[k] * scale[k], 1e-12 * std::abs(ref[0])) << t.irev << " " << t.misc2 << " " << k;
    }
}

TEST(MindlinInteraction, SmallestDistanceBetweenPilesIsHalfTheFirstDiameter) {
    // Elements 0.4 long on piles 0.3 apart: the nearest element centre is
    // sqrt(0.3^2 + 0.2^2) = 0.3606 from a node; 0.06 apart with elements 0.04
    // long, sqrt(0.06^2 + 0.02^2) = 0.0632. The limit is half the first p-y
    // diameter, at least 0.1.
    struct Case {
        double diapy, spacing, length;
        bool accepted;
    };
    const Case cases[] = {{1.0, 0.3, 1.6, false}, {0.8, 0.3, 1.6, false}, {0.7, 0.3, 1.6, true},
                          {0.1, 0.06, 0.16, false}, {0.1, 0.3, 1.6, true}};
    for (const auto& t : cases) {
        Group g;
        g.c().DIAPY[0] = t.diapy;
        g.Pile(0.0, 4, t.length, 1.0);
        g.Pile(t.spacing, 4, t.length, 1.0);
        if (t.accepted) {
            EXPECT_NO_THROW(MINDL1(g.c())) << t.diapy;
        } else {
            EXPECT_THROW(MINDL1(g.c()), Common::FailedanalysisException) << t.diapy;
            EXPECT_TRUE(Has(g.Listing(), " ID =  625\n NP,ND,INP,INE,IERR=    1    1    2    1    3\n")) << g.Listing();
        }
    }
}

// One group in every unit system: with the force factor F and the length
// factor L every length is L times, the modulus F / L^2 times (its gradient
// F / L^3 times), and every stored displacement per unit force L / F times
// the one in kN and m. The group holds piles 3 apart (less than the smallest
// distance 0.1 between piles if it were absolute in km), the own elements of
// pile 1 (INTER 2), and a point force 0.5 beside the axis of pile 1 (less
// than the 0.001 below which a receiver counts as on the source's vertical,
// if it were absolute in km). A pile whose elements are 0.0002 long (the
// next-but-one element 0.0004 from a node) is refused in every system, one of
// 0.002 (0.004 apart) accepted.
TEST(MindlinInteraction, OneGroupInEveryUnitSystem) {
    auto build = [](Group& g, double F, double L) {
        auto& c = g.c();
        c.FRCFAC = F;
        c.LENFAC = L;
        c.ESOL0 = 3.0e4 * F / (L * L);
        c.ESOL1 = 2.0e3 * F / (L * L * L);
        c.DISTIN = 100.0 * L;
        c.DIAPY[0] *= L;
        g.Pile(0.0, 4, 8.0 * L);
        g.Pile(3.0 * L, 4, 8.0 * L);
        c.IFRC = 1;
        c.PTFRC = {std::vector<double>{0.0}, {0.5 * L}, {3.0 * L}, {1.0 * F}, {2.0 * F}, {3.0 * F}};
    };
    Group one(2);
    build(one, 1.0, 1.0);
    MINDL1(one.c());
    const auto& reference = one.c().MINDL;
    ASSERT_EQ(reference.at({1, 3}).size(), 7u);  // 4 of pile 2, 2 own, the force

    const std::pair<double, double> systems[] = {{1000.0, 0.001}, {1.0, 1000.0}, {0.001, 1.0}, {1.0, 0.3048}};
    for (const auto& [F, L] : systems) {
        Group g(2);
        build(g, F, L);
        EXPECT_NO_THROW(MINDL1(g.c())) << F << " " << L << g.Listing();
        for (int p = 1; p <= 2; ++p)
            for (int n = 2; n <= 5; ++n) {
                const auto& a = g.c().MINDL.at({p, n});
                const auto& b = reference.at({p, n});
                ASSERT_EQ(a.size(), b.size()) << F << " " << L << " " << p << " " << n;
                for (std::size_t e = 0; e < a.size(); ++e) {
                    EXPECT_EQ(a[e].sourcePile, b[e].sourcePile);
                    EXPECT_EQ(a[e].source, b[e].source);
                    for (int k = 0; k < 9; ++k)
                        EXPECT_NEAR(a[e].values[k], L / F * b[e].values[k], 1e-12 * L / F * std::abs(b[e].values[0]))
                            << F << " " << L << " pile " << p << " node " << n << " entry " << e << " term " << k;
                }
            }
        for (const double length : {0.002, 0.02}) {
            Group own(2);
            own.c().LENFAC = L;
            own.Pile(0.0, 10, length * L, 5.0 * L);
            if (length < 0.01) {
                EXPECT_THROW(MINDL1(own.c()), Common::FailedanalysisException) << L;
                EXPECT_TRUE(Has(own.Listing(), " ID =  625\n NP,ND,INP,INE,IERR=    1    1    1    2    3\n")) << L;
            } else {
                EXPECT_NO_THROW(MINDL1(own.c())) << L;
            }
        }
    }
}
