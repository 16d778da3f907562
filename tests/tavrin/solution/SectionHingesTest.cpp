// The section hinges of a pile: the plastic moment of a yield curve at an
// axial force, and the states the iteration gives the joints from a
// solution (a joint past its curve at the peak of the moments becomes a
// hinge holding the curve's moment; one turned back unloads; the states a
// solution contradicts keep the increment from converging).
#include <gtest/gtest.h>

#include <vector>

#include "PileFixture.hpp"
#include "tavrin/solution/SectionHinges.hpp"

using namespace piletest;

namespace {

// A pile of four elements whose section has the yield curve of a diamond:
// no moment at the axial forces +-1000, 500 at none.
struct Hinged : tavrintest::State {
    int p = 0;
    Hinged() {
        SetupRun(*cmn);
        AddSection(*cmn, Section{});
        AddLayer(*cmn, 1000.0, 1.0e4, 0.3, 4.0e3, 1.0);
        PileSpec s;
        s.nel = 4;
        s.length = 4.0;
        p = AddPile(*cmn, s);
        auto& c = *cmn;
        c.IREV = 5;
        c.INONL = 1;
        c.NYLDPT[0] = 3;
        c.YLDEM.assign(1, {});
        c.YLDEA.assign(1, {});
        c.YLDPM.assign(1, {});
        c.YLDPA.assign(1, {});
        c.YLDPM[0] = {0.0, 500.0, 0.0};
        c.YLDPA[0] = {1000.0, 0.0, -1000.0};
        c.YLDEM[0] = c.YLDPM[0];
        c.YLDEA[0] = c.YLDPA[0];
    }
    TavrinCommon& c() { return *cmn; }
    // The moment about y of the last solution at node n (at the upper end of
    // the element below it), the accumulated part `acc`.
    void Moment(int n, double total, double acc = 0.0) {
        PileSolution::Pile pile(c(), p);
        pile.felacc(5, 1, n) = acc;
        pile.elmfrc(5, 1, n) = total - acc;
    }
    TavrinCommon::SectionHinge& Hinge(int n) { return c().HINGES[0][static_cast<std::size_t>(n - 1)]; }
};

}  // namespace

TEST(SectionHinges, PlasticMomentAtAnAxialForceOnTheCurve) {
    Hinged m;
    struct Case {
        double N, factor, expected;
    };
    // Linear between the points; the axial-force term |N| CRSEC(15) of the
    // bending measure taken off; outside the curve's axial range nothing.
    for (const Case& k : std::vector<Case>{{0.0, 0.0, 500.0},
                                           {500.0, 0.0, 250.0},
                                           {-250.0, 0.0, 375.0},
                                           {1000.0, 0.0, 0.0},
                                           {1200.0, 0.0, 0.0},
                                           {-1000.5, 0.0, 0.0},
                                           {500.0, 0.1, 200.0},
                                           {500.0, 1.0, 0.0}}) {
        m.c().CRSEC[0][14] = k.factor;
        EXPECT_NEAR(SectionHinges::BendingCapacity(m.c(), 1, k.N), k.expected, 1e-12) << k.N << " " << k.factor;
    }
    m.c().NYLDPT[0] = 0;
    EXPECT_LT(SectionHinges::BendingCapacity(m.c(), 1, 0.0), 0.0);  // no curve
}

TEST(SectionHinges, AJointPastItsCurveAtThePeakBecomesAHingeAndUnloadsWhenTurnedBack) {
    Hinged m;
    // Moments 300, 550, 600, 450, 100 at nodes 1 to 5 (the tip's at the lower
    // end of element 4): nodes 2 and 3 past 500, node 3 the peak.
    m.Moment(1, 300.0);
    m.Moment(2, 550.0);
    m.Moment(3, 600.0, 200.0);
    m.Moment(4, 450.0);
    PileSolution::Pile pile(m.c(), m.p);
    pile.elmfrc(5, 2, 4) = 100.0;
    EXPECT_EQ(SectionHinges::Pending(m.c(), m.p), 2);
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_EQ(SectionHinges::Yielded(m.c(), m.p), std::vector<int>{3});
    // It holds the curve's moment: the step's target is 500 less the 200
    // accumulated; it has not turned yet.
    EXPECT_NEAR(m.Hinge(3).target[1], 300.0, 1e-12);
    EXPECT_EQ(m.Hinge(3).target[0], 0.0);
    EXPECT_EQ(m.Hinge(3).offset[1], 0.0);
    // Node 2 is still past its curve: the solution is not yet consistent.
    EXPECT_EQ(SectionHinges::Pending(m.c(), m.p), 1);
    // The next solution: the hinge held 500 and turned by 0.01 with it,
    // node 2 came back to 480: nothing contradicts it; the next step starts
    // from that turn.
    m.Moment(3, 500.0, 200.0);
    m.Moment(2, 480.0);
    m.Hinge(3).step = {0.0, 0.01};
    EXPECT_EQ(SectionHinges::Pending(m.c(), m.p), 0);
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_EQ(SectionHinges::Yielded(m.c(), m.p), std::vector<int>{3});
    EXPECT_NEAR(m.Hinge(3).offset[1], 0.01, 1e-15);
    SectionHinges::HNGCMT(m.c(), m.p);
    EXPECT_NEAR(m.Hinge(3).plastic[1], 0.01, 1e-15);
    // Turned back (a rotation against its moment): it unloads, rigid, and
    // keeps its plastic rotation.
    m.Hinge(3).step = {0.0, -0.002};
    EXPECT_EQ(SectionHinges::Pending(m.c(), m.p), 1);
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_TRUE(SectionHinges::Yielded(m.c(), m.p).empty());
    EXPECT_NEAR(m.Hinge(3).plastic[1], 0.01, 1e-15);
    // A moment past the curve in the other direction yields it there.
    m.Moment(3, -520.0, 200.0);
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_EQ(SectionHinges::Yielded(m.c(), m.p), std::vector<int>{3});
    EXPECT_NEAR(m.Hinge(3).target[1], -700.0, 1e-12);
}

TEST(SectionHinges, RevisionFourAndTheReanalysisHaveNone) {
    Hinged m;
    m.Moment(3, 600.0);
    m.c().IREV = 4;
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_TRUE(SectionHinges::Yielded(m.c(), m.p).empty());
    EXPECT_EQ(SectionHinges::Pending(m.c(), m.p), 0);
    m.c().IREV = 5;
    m.c().IEQRUN = 1;
    SectionHinges::HNGUPD(m.c(), m.p);
    EXPECT_TRUE(SectionHinges::Yielded(m.c(), m.p).empty());
}
