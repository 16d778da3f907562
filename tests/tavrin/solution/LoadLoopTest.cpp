// The iterations of a load increment on small pile models whose answers are
// known independently: a single pile on linear springs against the closed
// forms of the rod and the semi-infinite beam, a symmetric group against the
// single pile, a nonlinear p-y curve against its secant springs, the solution
// modes 4 and 5, the divergence watch and the trace prints.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "LoadLoopFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/IncrementResults.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/MindlinInteraction.hpp"
#include "tavrin/solution/PileTipCoupling.hpp"

using namespace piletest;
using looptest::Group;
using looptest::kLateral;
using looptest::kAxial;
using looptest::kTipAxial;

TEST(LoadLoop, SinglePileOnLinearSpringsHasTheClosedFormHeadDisplacements) {
    Group g;
    const int p = g.Pile(0.0, 0.0);
    const double H = 1.0e3, P = 5.0e4;
    g.Load(p, H, 0.0, P);
    LoadLoop::IterateIncrement(g.c());
    // Linear springs do not change: the second iteration repeats the first.
    EXPECT_EQ(g.c().ICONV, 0);
    EXPECT_EQ(g.c().ITER, 2);
    EXPECT_EQ(g.c().ISOLMD, 1);
    // Semi-infinite beam on Winkler springs (Hetenyi): y = 2 H beta / k.
    const double y = 2.0 * H * g.beta / kLateral;
    // Rod on springs kz with the tip spring: u = P / K.
    const double u = P / RodHeadStiffness(g.sec.EA, kAxial, kTipAxial, g.length);
    const auto& d = g.Head(p);
    EXPECT_NEAR(d[0], y, 2e-3 * y);
    EXPECT_NEAR(d[2], u, 2e-3 * u);
    EXPECT_NEAR(d[1], 0.0, 1e-12 * y);
    // The head force is the applied load.
    const auto& f = g.c().FHEAD[p - 1][0];
    EXPECT_NEAR(f[0], H, 1e-6 * H);
    EXPECT_NEAR(f[2], P, 1e-6 * P);
}

TEST(LoadLoop, FreeLengthCarriesTheHeadLoadWhateverTheElementLength) {
    // A pile whose upper quarter stands free above the soil (the scour level
    // at a node; the nodes down to it have no p-y spring), loaded at
    // the head by Hx, Hy and the moment My0. Statics of the free length: the
    // shear is the head force all along it, and at a depth d below the head
    // the moments are Mx = Hy d and My = My0 - Hx d (the part above the
    // section acts on it). The pile in soil below is slightly unsymmetric in
    // its head stiffness; the interface solution takes it as it is, so the
    // back-substituted pile carries the head load of the interface solution.
    const double Hx = 5.0e3, Hy = -2.0e3, My0 = 4.0e3;
    struct Case {
        int nel;
        bool second;
    };
    for (const Case t : {Case{12, false}, Case{24, false}, Case{12, true}}) {
        Group g;
        auto& c = g.c();
        c.JACKNEW = t.second ? 1 : 0;
        const double free = 3.0 * g.length / 9.0;  // three elements of twelve
        g.length += free;
        const int p = g.Pile(0.0, 0.0, t.nel);
        const double l = g.length / t.nel;
        const int freeElements = t.nel / 4;
        c.SCRPIL[p - 1] = freeElements * l;
        c.PHEAD[p - 1] = {Hx, Hy, 0.0, 0.0, My0, 0.0};
        LoadLoop::IterateIncrement(c);
        EXPECT_EQ(c.ICONV, 0);
        PileSolution::Pile pile(c, p);
        for (int n = 1; n <= freeElements + 1; ++n) EXPECT_EQ(pile.kpya(n), 0.0) << n;
        EXPECT_GT(pile.kpya(freeElements + 2), 0.0);
        const auto& f = c.FHEAD[p - 1][0];
        EXPECT_NEAR(f[0], Hx, 1e-9 * Hx);
        EXPECT_NEAR(f[4], My0, 1e-9 * My0);
        for (int e = 1; e <= freeElements; ++e)
            for (int end : {1, 2}) {
                const double d = (e - 1 + (end - 1)) * l;
                EXPECT_NEAR(pile.elmfrc(1, end, e), Hx, 1e-9 * Hx) << t.nel << " " << t.second << " " << e;
                EXPECT_NEAR(pile.elmfrc(2, end, e), Hy, 1e-9 * Hx) << t.nel << " " << t.second << " " << e;
                EXPECT_NEAR(pile.elmfrc(4, end, e), Hy * d, 1e-9 * Hx * l) << t.nel << " " << t.second << " " << e;
                EXPECT_NEAR(pile.elmfrc(5, end, e), My0 - Hx * d, 1e-9 * Hx * l) << t.nel << " " << t.second << " " << e;
            }
    }
}

TEST(LoadLoop, SymmetricGroupWithoutInteractionActsAsSinglePiles) {
    Group one;
    const int s = one.Pile(0.0, 0.0);
    one.Load(s, 800.0, -300.0, 4.0e4);
    LoadLoop::IterateIncrement(one.c());

    Group four;
    const double at[4][2] = {{3.0, 3.0}, {-3.0, 3.0}, {-3.0, -3.0}, {3.0, -3.0}};
    for (const auto& xy : at) four.Load(four.Pile(xy[0], xy[1]), 800.0, -300.0, 4.0e4);
    LoadLoop::IterateIncrement(four.c());
    EXPECT_EQ(four.c().ICONV, 0);
    for (int p = 1; p <= 4; ++p)
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(four.Head(p)[k], one.Head(s)[k], 1e-12 * std::abs(one.Head(s)[2])) << p << k;
}

TEST(LoadLoop, TiedPilesUnderADummyHeadCarryTheLoadTogether) {
    // Four piles at (+-3, +-3) tied to a dummy head at the centre, loaded
    // vertically there: by symmetry each pile takes a quarter and settles as
    // the single pile does under it, without rotation.
    Group one;
    const int s = one.Pile(0.0, 0.0);
    one.Load(s, 0.0, 0.0, 2.0e4);
    LoadLoop::IterateIncrement(one.c());

    Group cap;
    auto& c = cap.c();
    const double at[4][2] = {{3.0, 3.0}, {-3.0, 3.0}, {-3.0, -3.0}, {3.0, -3.0}};
    for (const auto& xy : at) cap.Pile(xy[0], xy[1]);
    PileSpec dummy;
    dummy.nel = 0;
    const int d = AddPile(c, dummy);
    c.PILAX[d - 1] = {};
    c.PILAX2[d - 1] = {};
    for (int p = 1; p <= 4; ++p) c.MASPIL[p - 1] = d;
    c.MASPIL[d - 1] = d;
    c.IDUMMY = 1;
    c.NCONN = 1;
    cap.Load(d, 0.0, 0.0, 8.0e4);
    LoadLoop::IterateIncrement(c);
    EXPECT_EQ(c.ICONV, 0);
    const double u = one.Head(s)[2];
    EXPECT_NEAR(cap.Head(d)[2], u, 1e-9 * u);
    for (int k : {0, 1, 3, 4, 5}) EXPECT_NEAR(cap.Head(d)[k], 0.0, 1e-9 * u) << k;
    double sum[6] = {};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_NEAR(cap.Head(p)[2], u, 1e-9 * u) << p;
        for (int k = 0; k < 6; ++k) sum[k] += c.FHEAD[p - 1][0][k];
    }
    EXPECT_NEAR(sum[2], 8.0e4, 1e-6 * 8.0e4);
    EXPECT_NEAR(sum[0], 0.0, 1e-6);
}

TEST(LoadLoop, NonlinearCurveConvergesToItsSecantAndAgreesWithTheLinearOneInItsInitialPart) {
    // p-y curve: slope kLateral up to 0.005, then half of it up to 0.05,
    // then a plateau.
    const double k = kLateral, d1 = 0.005, d2 = 0.05;
    const double p1 = k * d1, p2 = p1 + 0.5 * k * (d2 - d1);
    const std::vector<double> dsp = {-1.0e3, -d2, -d1, 0.0, d1, d2, 1.0e3};
    const std::vector<double> res = {-p2, -p2, -p1, 0.0, p1, p2, p2};
    auto curve = [&](double y) {
        const double a = std::abs(y);
        return a <= d1 ? k * a : a <= d2 ? p1 + 0.5 * k * (a - d1) : p2;
    };
    for (double H : {100.0, 600.0}) {
        Group lin, non;
        SetCurve(non.c(), 0, 1, dsp, res);
        lin.Load(lin.Pile(0.0, 0.0), H, 0.0, 0.0);
        non.Load(non.Pile(0.0, 0.0), H, 0.0, 0.0);
        non.c().CONV = 1.0e-5;
        LoadLoop::IterateIncrement(lin.c());
        LoadLoop::IterateIncrement(non.c());
        ASSERT_EQ(non.c().ICONV, 0) << H << " " << non.c().ITER << non.RunLog();
        EXPECT_LT(non.c().ITER, non.c().MAXIT);
        const double y = non.Head(1)[0], yl = lin.Head(1)[0];
        if (H < 300.0) {
            // Within the initial part the nonlinear pile is the linear one.
            ASSERT_LT(std::abs(y), d1) << yl << " " << non.c().ITER << " " << non.c().KPYA[0][5] << " " << non.c().KPYA[0][20];
            EXPECT_NEAR(y, yl, 1e-9 * yl);
        } else {
            // Softer, and every node carries its curve value: the secant
            // spring times the displacement is the curve's resistance.
            EXPECT_GT(y, 1.2 * yl);
            auto& c = non.c();
            for (std::size_t n = 0; n < c.KPYA[0].size(); ++n) {
                const double u = c.DSPINC[0][n][0];
                if (std::abs(u) < 1.0e-6) continue;
                EXPECT_NEAR(c.KPYA[0][n] * std::abs(u), curve(u), 2e-3 * p1) << n;
            }
        }
    }
}

TEST(LoadLoop, ModesFourAndFiveConvergeTwice) {
    for (int forces : {0, 1}) {
        Group g;
        auto& c = g.c();
        g.Load(g.Pile(0.0, 0.0), 1.0e3, 0.0, 1.0e4);
        c.INTER = 1;
        c.MISC(6) = 1;
        c.IFRC = forces;
        // A point force far away from the pile.
        for (auto& list : c.PTFRC) list.assign(static_cast<std::size_t>(forces), 0.0);
        if (forces != 0) {
            c.PTFRC[0][0] = 500.0;
            c.PTFRC[2][0] = 5.0;
        }
        c.DISTIN = 100.0;
        c.ESOL0 = 1.0e7;
        c.ESOL1 = 1.0e6;
        c.FACMIN = 1.0;
        c.POSAVR = 0.3;
        MINDL1(c);
        try {
            LoadLoop::IterateIncrement(c);
        } catch (const Common::FailedanalysisException&) {
            ADD_FAILURE() << g.RunLog();
            return;
        }
        // First phase: iterations 1 (springs reset) and 2 (repeat); then the
        // second phase with the interaction summation, at least once.
        EXPECT_EQ(c.ISOLMD, forces == 0 ? -4 : -5);
        EXPECT_GE(c.ITER, 3);
        EXPECT_EQ(c.ICONV, 0);
        const std::string log = g.RunLog();
        EXPECT_NE(log.find("ITERATION =   3  START"), std::string::npos);
    }
}

namespace {

// Two piles 4 m apart in a soft elastic soil, loaded alike, with the
// interaction between the piles: the soil displacement at each pile is a
// good part of its own.
void TwoInteractingPiles(Group& g, int inter) {
    auto& c = g.c();
    g.Load(g.Pile(-2.0, 0.0), 1.0e3, 0.0, 2.0e4);
    g.Load(g.Pile(2.0, 0.0), 1.0e3, 0.0, 2.0e4);
    c.INTER = inter;
    c.DISTIN = 100.0;
    c.ESOL0 = 2.0e4;
    c.ESOL1 = 2.0e3;
    c.FACMIN = 1.0;
    c.POSAVR = 0.3;
    if (inter != 0) MINDL1(c);
}

// The interaction summation from the element reactions of the present
// state, taken as they are: the soil displacement at every node that those
// reactions make.
std::vector<std::vector<TavrinCommon::Real3>> SummedFromPresentReactions(TavrinCommon& c) {
    const auto soild = c.SOILD;
    const auto soillc = c.SOILLC;
    const int inter = c.INTER;
    if (inter == 0) {
        c.INTER = 1;
        MINDL1(c);
    }
    for (int p = 1; p <= c.NPH; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        for (std::size_t h = 0; h < c.SOILR[i].size() && h < c.SOILLC[i].size(); ++h)
            for (int k = 0; k < 3; ++k) {
                double s = 0.0;
                for (int m = 0; m < 3; ++m) s += c.SOILR[i][h][static_cast<std::size_t>(m)] * c.PILAX2[i][static_cast<std::size_t>(m + 3 * k)];
                c.SOILLC[i][h][static_cast<std::size_t>(k)] = s;
            }
    }
    for (int p = 1; p <= c.NPH; ++p) MINSUM(c, p);
    auto summed = c.SOILD;
    c.SOILD = soild;
    c.SOILLC = soillc;
    c.INTER = inter;
    return summed;
}

// Largest difference of two node tables, relative to the largest value of
// the first.
double RelativeDifference(const std::vector<std::vector<TavrinCommon::Real3>>& a,
                          const std::vector<std::vector<TavrinCommon::Real3>>& b) {
    double big = 0.0, diff = 0.0;
    for (std::size_t p = 0; p < a.size(); ++p)
        for (std::size_t n = 0; n < a[p].size(); ++n)
            for (std::size_t k = 0; k < 3; ++k) {
                big = std::max(big, std::abs(a[p][n][k]));
                diff = std::max(diff, std::abs(a[p][n][k] - b[p][n][k]));
            }
    return diff / big;
}

}  // namespace

TEST(LoadLoop, TwoPhaseInteractionIsSummedOnceFromTheReactionsWithoutInteraction) {
    // The first phase is the solution without interaction; the second sums
    // the interaction once, from the reactions of the first, and iterates
    // the springs with that soil displacement. Relaxing the interaction
    // input (MISC(4)) must not change that single summation: nothing else
    // would ever correct it.
    Group alone;
    TwoInteractingPiles(alone, 0);
    LoadLoop::IterateIncrement(alone.c());
    ASSERT_EQ(alone.c().ICONV, 0);
    const auto once = SummedFromPresentReactions(alone.c());

    for (int relax : {0, 50, 100}) {
        Group g;
        auto& c = g.c();
        TwoInteractingPiles(g, 1);
        c.MISC(6) = 1;
        c.MISC(4) = relax;
        LoadLoop::IterateIncrement(c);
        ASSERT_EQ(c.ICONV, 0) << relax;
        EXPECT_EQ(c.ISOLMD, -4);
        EXPECT_LT(RelativeDifference(once, c.SOILD), 1e-9) << "MISC(4) = " << relax;
        // The reactions it ends with are not those it summed: its state is
        // not the plain iteration's, whose soil displacement is the sum of
        // its own reactions.
        EXPECT_GT(RelativeDifference(SummedFromPresentReactions(c), c.SOILD), 1e-3) << relax;
    }

    Group plain;
    TwoInteractingPiles(plain, 1);
    LoadLoop::IterateIncrement(plain.c());
    ASSERT_EQ(plain.c().ICONV, 0);
    EXPECT_EQ(plain.c().ISOLMD, 2);
    EXPECT_LT(RelativeDifference(SummedFromPresentReactions(plain.c()), plain.c().SOILD), 1e-6);
}

TEST(LoadLoop, IterationLimitEndsTheIncrementWithTheValuesReached) {
    Group g;
    auto& c = g.c();
    g.Load(g.Pile(0.0, 0.0), 1.0e3, 0.0, 1.0e4);
    c.MAXIT = 1;
    LoadLoop::IterateIncrement(c);
    EXPECT_EQ(c.ITER, 1);
    EXPECT_GT(c.ICONV, 0);
}

TEST(LoadLoop, DivergenceWatch) {
    // Changes that double in every iteration run away; the counts then
    // score: from the third iteration on, a count equal to the smallest so
    // far adds 1 point, a higher one 2, and 4 points give the increment up.
    // Steps that reverse at the place of the largest change from the second
    // iteration on are an oscillation.
    const std::vector<double> doubling = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    struct Case {
        const char* name;
        std::vector<int> counts;      // of iterations 1, 2, ...
        std::vector<double> changes;  // largest displacement changes
        bool reversing;               // every step from the second on reverses the one before
        bool watched;
        int givenUpAt;  // 0: never
    };
    const Case cases[] = {
        {"a runaway: four equal counts after the first watched one", {9, 9, 5, 5, 5, 5, 5, 5}, doubling, false, true, 7},
        {"a runaway: two rises", {9, 9, 5, 6, 7, 8}, doubling, false, true, 5},
        {"a runaway: a rise and two equal counts", {9, 9, 5, 6, 5, 5}, doubling, false, true, 6},
        {"a runaway with falling counts", {9, 8, 7, 6, 5, 4, 3, 2, 1}, doubling, false, true, 0},
        {"the first two iterations are not watched", {1, 5, 9, 9, 9}, doubling, false, true, 0},
        {"MISC(9) = 8 switches the watch off", {9, 9, 5, 6, 7, 8, 9, 10}, doubling, false, false, 0},
        {"level steps, equal counts", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, true, 0},
        {"shrinking steps, rising counts", {1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}, false, true, 0},
        // Growth factors 1.15, 1.26, 1.19, 1.05, 1.12, 1.09: the growth
        // slows down twice before the steps shrink.
        {"steps that grow before they shrink", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         {4.8, 3.3, 3.8, 4.8, 5.7, 6.0, 6.7, 7.3, 7.0, 6.0, 5.0}, false, true, 0},
        // A runaway scores from twice the smallest change on: 1.1^8 at
        // iteration 9.
        {"steps that grow by a steady factor", {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
         {1, 1.1, 1.21, 1.331, 1.4641, 1.61051, 1.771561, 1.9487171, 2.14358881, 2.357947691, 2.59374246, 2.853116706,
          3.138428377},
         false, true, 12},
        // The steps of the long pile's one increment past the local peak of
        // its head load: level, then growing by 4 to 8 % an iteration before
        // they shrink; never twice the smallest.
        {"steps that grow a little on a level stretch", {93, 97, 97, 98, 99, 99, 99, 99, 100, 100, 100, 100, 100, 100, 100},
         {0.076, 0.107, 0.095, 0.085, 0.079, 0.075, 0.074, 0.074, 0.077, 0.083, 0.092, 0.093, 0.1, 0.1, 0.09}, false, true,
         0},
        // A shrinking step sets the points back: the runaway must score its
        // four points anew, from its second growing step, whose growth
        // repeats the one before.
        {"a runaway interrupted by a shrinking step", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
         {1, 2, 4, 8, 16, 8, 16, 32, 64, 128, 256, 512}, false, true, 11},
        // The long pile's one increment across the soft stretch beyond the
        // local peak of its head force (tube 2.0 x 0.05 m, 50 m, cyclic p-y
        // code 570): the steps grow sixfold while the count rises to every
        // node, but the growth factor (1.69, 1.06, 1.18, 1.26, 1.40, 1.26,
        // 1.14, 1.07, 1.03) changes by more than 2 % an iteration; the
        // iteration reaches its equilibrium.
        {"steps that accelerate across a soft stretch, rising counts", {97, 99, 100, 100, 101, 101, 101, 101, 101, 101, 101, 101},
         {0.0482, 0.0813, 0.0863, 0.102, 0.129, 0.181, 0.228, 0.26, 0.278, 0.285, 0.28, 0.266}, false, true, 0},
        // Growth factors of 1.5 rising by 1 % an iteration: a runaway.
        {"steps whose growth rises slowly", {9, 9, 9, 9, 9, 9, 9},
         {1, 1.5, 2.2725, 3.477265875, 5.3739457624, 8.3882242648, 13.224162007}, false, true, 7},
        {"an oscillation of level amplitude", {9, 9, 5, 5, 5, 5, 5, 5}, {8, 4, 3, 3, 3, 3, 3, 3}, true, true, 7},
        {"an oscillation of growing amplitude, rising counts", {9, 9, 5, 6, 7}, {1, 1, 2, 3, 4}, true, true, 5},
        {"an oscillation of falling amplitude", {9, 9, 5, 5, 5, 5, 5, 5, 5, 5}, {8, 4, 3, 2.5, 2, 1.6, 1.3, 1, 0.8, 0.6}, true, true,
         0},
    };
    for (const Case& k : cases) {
        LoadLoop::DivergenceWatch watch;
        int at = 0;
        for (std::size_t i = 0; i < k.counts.size() && at == 0; ++i)
            if (watch.GiveUp(k.counts[i], static_cast<int>(i + 1), k.watched, k.changes[i], k.reversing && i > 0))
                at = static_cast<int>(i + 1);
        EXPECT_EQ(at, k.givenUpAt) << k.name;
    }
    // The points of a first phase carry into the second; the smallest count
    // and the change to compare with start anew, so the first iteration of
    // the second phase neither scores nor sets the points back, nor does the
    // second, whose growth has nothing to be compared with.
    LoadLoop::DivergenceWatch watch;
    EXPECT_FALSE(watch.GiveUp(9, 1, true, 1.0, false));
    EXPECT_FALSE(watch.GiveUp(9, 2, true, 2.0, false));
    EXPECT_FALSE(watch.GiveUp(5, 3, true, 4.0, false));  // sets the smallest count
    EXPECT_FALSE(watch.GiveUp(6, 4, true, 8.0, false));  // a rise: 2 points
    watch.Converged();
    EXPECT_FALSE(watch.GiveUp(7, 5, true, 1.0, false));  // sets the smallest count again
    EXPECT_FALSE(watch.GiveUp(7, 6, true, 2.0, false));  // a growth, not yet a steady one
    EXPECT_TRUE(watch.GiveUp(8, 7, true, 4.0, false));   // a rise: 4 points
}

TEST(LoadLoop, StepSamplerTellsTheLargestChangeAndWhetherItReversesTheStepBefore) {
    // Two piles of two elements; the step of a node is its new displacement
    // less the one of the iteration before, the twist counted times 100,
    // the rotations about the lateral axes not at all.
    Group g;
    auto& c = g.c();
    g.Pile(0.0, 0.0, 2);
    g.Pile(5.0, 0.0, 2);
    auto set = [&](int pile, int node, int comp, double before, double now) {
        c.DSPITR[static_cast<std::size_t>(pile)][static_cast<std::size_t>(node)][static_cast<std::size_t>(comp)] = before;
        c.DSPINC[static_cast<std::size_t>(pile)][static_cast<std::size_t>(node)][static_cast<std::size_t>(comp)] = now;
    };
    auto iteration = [&](LoadLoop::StepSampler& s, double& change, bool& reversed) {
        s.Sample(c, 1);
        s.Sample(c, 2);
        s.End(change, reversed);
    };
    LoadLoop::StepSampler steps;
    double change = 0.0;
    bool reversed = true;
    // Iteration 1: pile 2, node 3 settles 0.5; a twist of 0.004 counts 0.4;
    // a rotation of 9 about x is not counted.
    set(1, 2, 2, 0.0, 0.5);
    set(0, 1, 5, 0.0, 0.004);
    set(0, 0, 3, 0.0, 9.0);
    iteration(steps, change, reversed);
    EXPECT_DOUBLE_EQ(change, 0.5);
    EXPECT_FALSE(reversed);  // nothing to compare with
    // Iteration 2: the settlement goes on by 0.3, the twist goes back by
    // 0.006 (0.6 counted, the largest): a reversal at its place.
    set(1, 2, 2, 0.5, 0.8);
    set(0, 1, 5, 0.004, -0.002);
    iteration(steps, change, reversed);
    EXPECT_DOUBLE_EQ(change, 0.6);
    EXPECT_TRUE(reversed);
    // Iteration 3: the twist goes back again (the same direction as the
    // step before), the largest change stays there.
    set(1, 2, 2, 0.8, 0.8);
    set(0, 1, 5, -0.002, -0.009);
    iteration(steps, change, reversed);
    EXPECT_DOUBLE_EQ(change, 0.7);
    EXPECT_FALSE(reversed);
    // After a restart (a converged first phase) nothing is compared.
    steps.Restart();
    set(0, 1, 5, -0.009, 0.0);
    iteration(steps, change, reversed);
    EXPECT_FALSE(reversed);
}

TEST(LoadLoop, TracePrintsOfThePileHeadAndOfOneNode) {
    Group g;
    auto& c = g.c();
    g.Load(g.Pile(0.0, 0.0, 10), 1.0e3, 0.0, 1.0e4);
    c.NPTRC = 1;
    c.MISC(10) = 1003;
    LoadLoop::IterateIncrement(c);
    const std::string lis = g.Listing();
    const std::string log = g.RunLog();
    // One head trace line per iteration, iteration number first.
    EXPECT_NE(lis.find("\n  1  "), std::string::npos) << lis;
    EXPECT_NE(lis.find("\n  2  "), std::string::npos) << lis;
    int traces = 0;
    for (auto at = log.find("DISPL TRACE : "); at != std::string::npos; at = log.find("DISPL TRACE : ", at + 1)) ++traces;
    EXPECT_EQ(traces, 2);
    EXPECT_NE(log.find("\n TRACE OF PILE=  1  NODE=  3\n"), std::string::npos) << log;
}

namespace {

// Runs one load vector of `increments` equal increments to the full load
// (the increment results added after each) and returns the accumulated head
// displacements.
// Increment `inc` of `increments` equal ones to the full load.
void StartIncrement(TavrinCommon& c, int inc, int increments) {
    c.NINCLV = increments;
    c.INCCNT = inc;
    c.QTOT = static_cast<double>(inc) / increments;
    c.DQTOT = c.QTOT - static_cast<double>(inc - 1) / increments;
}

TavrinCommon::Real6 RunIncrements(Group& g, int increments) {
    auto& c = g.c();
    for (int inc = 1; inc <= increments; ++inc) {
        StartIncrement(c, inc, increments);
        LoadLoop::IterateIncrement(c);
        EXPECT_EQ(c.ICONV, 0) << "increment " << inc << " of " << increments;
        UPDRES(c);
    }
    return c.UHACC[0];
}

}  // namespace

TEST(LoadLoop, SecondOrderMomentsGiveTheBeamColumnOnWinklerSpringsWhateverTheIncrements) {
    // Free-head semi-infinite beam-column on Winkler springs k under a
    // constant axial compression P and a head force H:
    //   EI y'''' + P y'' + k y = 0, with M = EI y'' = 0 and
    //   EI y''' + P y' = H at the head.
    // With beta^4 = k / (4 EI) the decaying roots are -a +- i g with
    //   a^2 = beta^2 - P / (4 EI), g^2 = beta^2 + P / (4 EI),
    // and y = exp(-a x) (A cos g x + B sin g x). M(0) = 0 gives
    // B = -A P / (4 EI a g); the shear condition then reduces to
    //   A (k - 2 beta^2 P) / (2 a) = H,
    // so y(0) = 2 a H / (k - 2 beta^2 P) and y'(0) = -y(0) beta^2 / a.
    // The head deflection grows without bound at 2 beta^2 P = k, that is at
    // P = sqrt(k EI). With r = P / sqrt(k EI): a = beta sqrt(1 - r / 2),
    //   y(0) = (2 H beta / k) sqrt(1 - r / 2) / (1 - r).
    // The pile is ten decay lengths long (its tip springs are those of the
    // beam without axial force; the tip moves 1e-4 of the head), without
    // shaft friction so that the axial force is P all along. The moments are
    // lumped at each element's lower node, an error of the first order in
    // the element length: two meshes extrapolate to the closed form.
    const double H = 1.0e3;
    for (double r : {0.2, 0.4}) {
        double head[2][3] = {};
        for (int mesh = 0; mesh < 2; ++mesh)
            for (int k = 0; k < 3; ++k) {
                const int increments = k == 0 ? 1 : k == 1 ? 4 : 10;
                Group g;
                auto& c = g.c();
                SetCurve(c, 1, 1, looptest::Dsp(), looptest::Res(0.0));
                g.length = 10.0 / g.beta;
                const int p = g.Pile(0.0, 0.0, mesh == 0 ? 150 : 300);
                c.ISECM = 1;
                c.MISC(9) = 8;
                c.MAXIT = 100;
                const double P = r * std::sqrt(kLateral * g.sec.EI);
                g.Load(p, H, 0.0, P);
                head[mesh][k] = RunIncrements(g, increments)[0];
                // The axial force is P all along the pile.
                PileSolution::Pile pile(c, p);
                for (int e : {1, 60, pile.nel()})
                    for (int end : {1, 2}) EXPECT_NEAR(std::abs(pile.felacc(3, end, e)), P, 1e-9 * P) << e;
            }
        Group g;
        const double y = 2.0 * H * g.beta / kLateral * std::sqrt(1.0 - r / 2.0) / (1.0 - r);
        for (int k = 0; k < 3; ++k) {
            // Each mesh within a bound on its lumping error (elements of
            // 0.25 m and 0.125 m, a fifteenth and a thirtieth of 1 / beta),
            // the same for every number of increments, and the
            // extrapolation within 0.1 %.
            EXPECT_NEAR(head[0][k], y, 0.01 * r / 0.2 * y) << r << " " << k;
            EXPECT_NEAR(head[1][k], y, 0.005 * r / 0.2 * y) << r << " " << k;
            EXPECT_NEAR(2.0 * head[1][k] - head[0][k], y, 1e-3 * y) << r << " " << k;
        }
    }
}

TEST(LoadLoop, BeamColumnNearItsBucklingLoadWithTheHeadAtTheSoilSurface) {
    // The beam-column above at r = 0.9 of its buckling load, the head at the
    // soil surface (no spring at the head node): the head deflection's
    // element error grows near the buckling load but stays of the first
    // order in the element length, so two meshes (beta h = 0.02 and 0.01)
    // extrapolate to the closed form.
    const double H = 1.0e3, r = 0.9;
    double head[2] = {};
    for (int mesh = 0; mesh < 2; ++mesh) {
        Group g;
        auto& c = g.c();
        SetCurve(c, 1, 1, looptest::Dsp(), looptest::Res(0.0));
        g.length = 10.0 / g.beta;
        const int p = g.Pile(0.0, 0.0, mesh == 0 ? 500 : 1000);
        c.SCRPIL[p - 1] = 0.0;
        c.ISECM = 1;
        c.MISC(9) = 8;
        c.MAXIT = 400;
        g.Load(p, H, 0.0, r * std::sqrt(kLateral * g.sec.EI));
        head[mesh] = RunIncrements(g, 1)[0];
    }
    Group g;
    const double y = 2.0 * H * g.beta / kLateral * std::sqrt(1.0 - r / 2.0) / (1.0 - r);
    // Softer than the continuous beam (the top element's soil is halved),
    // the excess halving with the elements, and the extrapolation on the
    // closed form.
    EXPECT_GT(head[1], y);
    EXPECT_NEAR((head[0] - y) / (head[1] - y), 2.0, 0.2);
    EXPECT_NEAR(2.0 * head[1] - head[0], y, 0.005 * y);
}

TEST(LoadLoop, SlowlyConvergingNonlinearSettlementIsIteratedToTheAnswer) {
    // A 40 m rod (EA) on an elastic-perfectly plastic t-z curve (k per unit
    // length up to the displacement uy, then the friction f = k uy per unit
    // length) with the linear tip spring Kt. Under the head load P the upper
    // Lp metres slip: below them the elastic rod of length L - Lp carries
    // N = K(L - Lp) uy at the displacement uy; above, N grows by f per metre:
    //   P = K(L - Lp) uy + f Lp,
    //   u(head) = uy + (K(L - Lp) uy Lp + f Lp^2 / 2) / EA.
    // Every node moves in every iteration while the settlement climbs to the
    // answer: the increment must not be given up as divergent, also not in
    // two increments.
    const double uy = 0.004, k = kAxial, f = k * uy, L = 40.0, Lp = 30.0;
    for (int increments : {1, 2}) {
        Group g;
        auto& c = g.c();
        const std::vector<double> dsp = {-1.0e3, -uy, 0.0, uy, 1.0e3};
        const double t = f / c.PI;  // shaft stress (D = 1)
        SetCurve(c, 1, 1, dsp, {-t, -t, 0.0, t, t});
        g.length = L;
        const int p = g.Pile(0.0, 0.0, 80);
        c.CONV = 1.0e-7;
        c.MAXIT = 300;
        const double Ne = RodHeadStiffness(g.sec.EA, k, kTipAxial, L - Lp) * uy;
        const double P = Ne + f * Lp;
        g.Load(p, 0.0, 0.0, P);
        const double u = RunIncrements(g, increments)[2];
        const double expected = uy + (Ne * Lp + f * Lp * Lp / 2.0) / g.sec.EA;
        EXPECT_NEAR(u, expected, 5e-3 * expected) << increments;
        EXPECT_EQ(g.RunLog().find("NON CONVERGING"), std::string::npos) << increments;
    }
}

TEST(LoadLoop, BeamColumnAboveItsBucklingLoadIsGivenUpAsDivergent) {
    // Above P = sqrt(k EI) (see the beam-column test) every iteration of
    // the second-order moments moves the pile farther: the watch gives the
    // increment up with its warning on the listing and the run log. The
    // changes grow by 1.40, 1.45, 1.458, 1.461: steady from the fifth
    // iteration, whose growth repeats the one before within 1 %; the fifth
    // to the eighth score (equal counts).
    Group g;
    auto& c = g.c();
    SetCurve(c, 1, 1, looptest::Dsp(), looptest::Res(0.0));
    g.length = 10.0 / g.beta;
    const int p = g.Pile(0.0, 0.0, 150);
    c.ISECM = 1;
    c.MAXIT = 50;
    g.Load(p, 1.0e3, 0.0, 1.5 * std::sqrt(kLateral * g.sec.EI));
    LoadLoop::IterateIncrement(c);
    EXPECT_GT(c.ICONV, 0);
    EXPECT_GE(c.ITER, 4);
    EXPECT_LE(c.ITER, 8);
    const char* warning = "** WARNING **  NON CONVERGING SOLUTION - PROGRAM CONTROL GIVEN TO PRINT";
    // After the warning, what the watch saw and how to turn it off.
    for (const std::string& text : {g.Listing(), g.RunLog()}) {
        const auto at = text.find(warning);
        ASSERT_NE(at, std::string::npos) << text;
        const auto said = text.find(" **** SR/LODLOP : The divergence watch gave up the increment\n LVEC,INC,ITER,MAXIT=", at);
        EXPECT_NE(said, std::string::npos) << text;
        EXPECT_NE(text.find("largest node change", said), std::string::npos) << text;
        EXPECT_NE(text.find("grew by a steady factor of", said), std::string::npos) << text;
        EXPECT_NE(text.find("MISC(9) = 8 on the increment line", said), std::string::npos) << text;
    }
}

TEST(LoadLoop, PileOfOneElementIsIteratedUntilItsSpringsMatchTheCurve) {
    // The nonlinear p-y curve of the secant test on a pile of one element:
    // its node changes count towards convergence like those of any pile, so
    // the increment goes on until the secant springs of both nodes carry
    // their curve values.
    const double k = kLateral, d1 = 0.005, d2 = 0.05;
    const double p1 = k * d1, p2 = p1 + 0.5 * k * (d2 - d1);
    auto curve = [&](double y) {
        const double a = std::abs(y);
        return a <= d1 ? k * a : a <= d2 ? p1 + 0.5 * k * (a - d1) : p2;
    };
    Group g;
    auto& c = g.c();
    SetCurve(c, 0, 1, {-1.0e3, -d2, -d1, 0.0, d1, d2, 1.0e3}, {-p2, -p2, -p1, 0.0, p1, p2, p2});
    g.length = 2.0;  // the tip springs stand for the rest of the beam
    g.Load(g.Pile(0.0, 0.0, 1), 600.0, 0.0, 0.0);
    c.CONV = 1.0e-6;
    try {
        LoadLoop::IterateIncrement(c);
    } catch (const Common::FailedanalysisException&) {
        FAIL() << g.RunLog();
    }
    ASSERT_EQ(c.ICONV, 0);
    EXPECT_GE(c.ITER, 3);
    EXPECT_LT(c.ITER, c.MAXIT);
    const double head = c.DSPINC[0][0][0];
    EXPECT_GT(std::abs(head), d1);  // beyond the initial part of the curve
    for (std::size_t n = 0; n < 2; ++n) {
        const double u = c.DSPINC[0][n][0];
        EXPECT_NEAR(c.KPYA[0][n] * std::abs(u), curve(u), 2e-3 * p1) << n << " " << u;
    }
}

TEST(LoadLoop, NearCapacityAxialPileWhoseStepsGrowOrStayLevelIsIteratedToTheAnswer) {
    // A 40 m pile on a t-z curve that yields to 0.9 t at 4 mm and then
    // hardens slowly to t at 0.1 m, almost without a tip spring, loaded to a
    // fraction of its shaft capacity t pi D L in one increment. The secant
    // iterations close in from below: at 93 % the settlement per iteration
    // falls to about 0.2 mm and stays level near 0.2-0.27 mm for well over
    // a hundred iterations; at 97 % it falls to 0.6 mm, grows to 1.4 mm over
    // some twenty iterations and then shrinks. Neither is given up by the
    // watch: the increment converges, and every node's secant spring then
    // carries its curve value.
    const double L = 40.0, t = 100.0;
    const std::vector<double> u = {0.0, 0.002, 0.004, 0.1};
    const std::vector<double> r = {0.0, 0.6 * t, 0.9 * t, t};
    auto curve = [&](double y) {
        const double a = std::abs(y);
        for (std::size_t k = 1; k < u.size(); ++k)
            if (a <= u[k]) return r[k - 1] + (r[k] - r[k - 1]) * (a - u[k - 1]) / (u[k] - u[k - 1]);
        return t;
    };
    for (double fraction : {0.93, 0.97}) {
        Group g;
        auto& c = g.c();
        SetCurve(c, 1, 1, {-1.0e3, -0.1, -0.004, -0.002, 0.0, 0.002, 0.004, 0.1, 1.0e3},
                 {-t, -t, -0.9 * t, -0.6 * t, 0.0, 0.6 * t, 0.9 * t, t, t});
        g.length = L;
        const int p = g.Pile(0.0, 0.0, 40);
        c.TIPSPR[static_cast<std::size_t>(p - 1)][1] = 1.0;
        c.CONV = 1.0e-7;
        c.MAXIT = 400;
        g.Load(p, 0.0, 0.0, fraction * t * c.PI * L);
        LoadLoop::IterateIncrement(c);
        ASSERT_EQ(c.ICONV, 0) << fraction << " at iteration " << c.ITER;
        EXPECT_LT(c.ITER, c.MAXIT) << fraction;
        EXPECT_GT(c.ITER, 100) << fraction;  // the slow approach the watch must let run
        EXPECT_EQ(g.RunLog().find("NON CONVERGING"), std::string::npos) << fraction;
        for (std::size_t n = 0; n <= 40; n += 10) {
            const double z = c.DSPINC[0][n][2];
            EXPECT_GT(std::abs(z), 0.004) << fraction << " " << n;  // on the hardening branch
            EXPECT_NEAR(c.KTZ[0][n] * std::abs(z), c.PI * curve(z), 1e-3 * t) << fraction << " " << n;
        }
    }
}

namespace {

// A rod too stiff to shorten (all nodes settle alike), 10 m of 1 m elements
// (D = 1), without a tip spring, on two t-z curves: the upper nodes 1-6 on
// a softening curve A (100 kPa at 2 mm, falling to the residual 80 kPa at
// 12 mm), the lower nodes 7-11 on a curve B rising to 100 kPa at 15 mm. The
// element friction is the mean of its end nodes' stresses, so the nodes
// carry pi x 5.5 (A) and pi x 4.5 (B) metres of shaft:
//   P(u) = pi (5.5 tA(u) + 4.5 tB(u)).
// P rises with u all the way (between 2 and 12 mm by pi (-11000 + 30000)
// per metre) to the pile's peak pi (5.5 x 80 + 4.5 x 100) = 890 pi from
// 15 mm on, 0.89 of the sum of the curve peaks 1000 pi: every load below
// 890 pi has one settlement, none above it has any.
struct SofteningShaft {
    Group g;
    int p = 0;
    explicit SofteningShaft(double load) {
        auto& c = g.c();
        AddLayer(c, 1000.0, 1.0e4, 0.3, 4.0e3, g.sec.D);
        SetCurve(c, 0, 2, looptest::Dsp(), looptest::Res(kLateral));
        SetCurve(c, 1, 1, {-1.0e3, -0.012, -0.002, 0.0, 0.002, 0.012, 1.0e3},
                 {-80.0, -80.0, -100.0, 0.0, 100.0, 80.0, 80.0});
        SetCurve(c, 1, 2, {-1.0e3, -0.015, -0.0075, 0.0, 0.0075, 0.015, 1.0e3},
                 {-100.0, -100.0, -50.0, 0.0, 50.0, 100.0, 100.0});
        c.CRSEC[0][4] = 1.0e13;  // EA
        g.length = 10.0;
        p = g.Pile(0.0, 0.0, 10);
        for (std::size_t n = 6; n <= 10; ++n) c.LAYNOD[0][n] = 2;
        c.TIPSPR[0][1] = 0.0;
        c.CONV = 1.0e-9;
        c.MAXIT = 200;
        g.Load(p, 0.0, 0.0, load);
    }
};

}  // namespace

TEST(LoadLoop, SofteningShaftFollowsItsFallingBranchWhateverTheIncrements) {
    // At P = 850 pi the upper nodes are at their residual and the lower ones
    // on their rising part: 5.5 x 80 + 4.5 x 100 u / 0.015 = 850, u = 410 /
    // 30000. A node that passed its peak in an earlier increment must fall
    // to the residual as well, not keep the stress it had there.
    const double u = 410.0 / 30000.0;
    for (int increments : {1, 2, 5, 10, 20}) {
        SofteningShaft s(850.0 * 4.0 * std::atan(1.0));
        auto& c = s.g.c();
        EXPECT_NEAR(RunIncrements(s.g, increments)[2], u, 1e-4 * u) << increments;
        for (std::size_t n = 0; n < 6; ++n)
            EXPECT_NEAR(c.SREAC[0][n][2] / c.PI, 80.0, 0.01) << increments << " node " << n + 1;
        EXPECT_NEAR(c.SREAC[0][10][2] / c.PI, 100.0 * u / 0.015, 0.01) << increments;
    }
}

TEST(LoadLoop, LoadAboveTheSofteningShaftsPeakIsNeverConverged) {
    // 1.05 x 890 pi: more than the pile can carry, though less than the sum
    // of the curve peaks. In any number of increments the increments below
    // the peak converge and the last one ends unconverged or stops the run.
    for (int increments : {1, 2, 5, 10, 20}) {
        SofteningShaft s(1.05 * 890.0 * 4.0 * std::atan(1.0));
        auto& c = s.g.c();
        for (int inc = 1; inc <= increments; ++inc) {
            StartIncrement(c, inc, increments);
            try {
                LoadLoop::IterateIncrement(c);
            } catch (const Common::FailedanalysisException&) {
                EXPECT_EQ(inc, increments) << increments;
                break;
            }
            if (1.05 * c.QTOT < 1.0)
                EXPECT_EQ(c.ICONV, 0) << increments << " increment " << inc;
            else
                EXPECT_GT(c.ICONV, 0) << increments << " increment " << inc << " settles " << c.UHACC[0][2];
            UPDRES(c);
        }
    }
}

TEST(LoadLoop, TorqueBeyondTheShaftsTorsionalCapacityIsNeverConverged) {
    // A pile of 40 elements (D = 1) without a torsional tip spring, its t-z
    // maximum tm = 20 at every node and no axial load: each node's torsional
    // stress is limited to tm, so the shaft carries at most the torque
    // pi D L tm D / 2. Beyond it no twist is an equilibrium, whatever the
    // increments and whatever the floor of the last node's spring; below it
    // the increments converge to one twist.
    const double tm = 20.0;
    auto run = [&](double fraction, int increments, double& twist) {
        Group g;
        auto& c = g.c();
        c.CRVABC[1][0][0] = {tm, 0.0, -tm};
        const int p = g.Pile(0.0, 0.0, 40);
        c.TIPSPR[0][5] = 0.0;
        c.CONV = 1.0e-7;
        c.MAXIT = 300;
        const double capacity = c.PI * g.sec.D * g.length * tm * g.sec.D / 2.0;
        c.PHEAD[static_cast<std::size_t>(p - 1)][5] = fraction * capacity;
        int unconverged = 0;
        for (int inc = 1; inc <= increments; ++inc) {
            StartIncrement(c, inc, increments);
            try {
                LoadLoop::IterateIncrement(c);
            } catch (const Common::FailedanalysisException&) {
                return -1;  // stopped
            }
            if (c.ICONV != 0) ++unconverged;
            UPDRES(c);
        }
        twist = c.UHACC[0][5];
        return unconverged;
    };
    for (int increments : {1, 2, 5}) {
        double twist = 0.0;
        const int beyond = run(1.2, increments, twist);
        EXPECT_NE(beyond, 0) << increments << " increments, twist " << twist;
    }
    double one = 0.0, five = 0.0;
    ASSERT_EQ(run(0.9, 1, one), 0);
    ASSERT_EQ(run(0.9, 5, five), 0);
    EXPECT_NEAR(five, one, 1e-3 * std::abs(one));
}

TEST(LoadLoop, SecondOrderMomentsOnALongSoftPileConvergeToTheSemiInfiniteBeamColumn) {
    // A tube 1.0 x 0.025 m (E = 2.1e8 kPa, EI = 1.912e6 kNm2) on linear p-y
    // springs of 100 kN/m2, 85 to 120 m long in elements of 1 m, under a
    // head force H = 100 kN and a compression P far below buckling (0.007
    // and 7e-5 of sqrt(k EI)). The tip springs and couplings come from the
    // soil modulus below the tip, 2.6e5 kPa: the tip coupling exp(-h beta)
    // of that modulus falls far faster (2e-24 at 120 m) than the pile's own
    // response grows (exp(beta L) = 1400), so a unit tip step of the size of
    // the coupling moves the head by less than the last digits of the head
    // values of the load case, which the second-order moments make of the
    // size of the answer. The increment converges at once to the free-head
    // semi-infinite beam-column of the test above,
    //   y(0) = (2 H beta / k) sqrt(1 - r / 2) / (1 - r), r = P / sqrt(k EI),
    // within the mesh error of elements of 0.06 / beta (a few 1e-4) and the
    // tip's share, exp(-beta L) < 6e-3 of it.
    const double k = 100.0, H = 100.0, E = 2.1e8;
    const double EI = E * 3.14159265358979 / 64.0 * (1.0 - std::pow(0.95, 4));
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    for (double L : {85.0, 100.0, 120.0})
        for (double P : {100.0, 1.0}) {
            Group g(k);
            auto& c = g.c();
            c.CRSEC[0][4] = E * 3.14159265358979 / 4.0 * (1.0 - 0.95 * 0.95);
            c.CRSEC[0][6] = EI;
            c.CRSEC[0][7] = EI / 1.3;
            c.LAYDAT[0][3] = 2.6e5;
            c.LAYDAT[0][4] = 0.3;
            SetCurve(c, 1, 1, looptest::Dsp(), looptest::Res(0.0));  // the axial force is P all along
            g.length = L;
            const int p = g.Pile(0.0, 0.0, static_cast<int>(L));
            PILTIP(c, p);
            ASSERT_LT(c.COUPL[0][2], 1.0e-16) << L;
            c.ISECM = 1;
            c.MAXIT = 50;
            c.CONV = 1.0e-3;
            g.Load(p, H, 0.0, P);
            LoadLoop::IterateIncrement(c);
            EXPECT_EQ(c.ICONV, 0) << L << " " << P;
            EXPECT_LE(c.ITER, 3) << L << " " << P;
            const double r = P / std::sqrt(k * EI);
            const double y = 2.0 * H * beta / k * std::sqrt(1.0 - r / 2.0) / (1.0 - r);
            EXPECT_NEAR(g.Head(p)[0], y, 1.0e-3 * y) << L << " " << P;
        }
}


namespace {

// One load vector along a path of total load fractions QTOT (each increment
// from the one before, its results added); false when an increment stops
// the run or ends unconverged.
bool RunPath(Group& g, const std::vector<double>& path) {
    auto& c = g.c();
    c.NINCLV = static_cast<int>(path.size());
    double before = 0.0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        c.INCCNT = static_cast<int>(k + 1);
        c.QTOT = path[k];
        c.DQTOT = path[k] - before;
        before = path[k];
        try {
            LoadLoop::IterateIncrement(c);
        } catch (const Common::FailedanalysisException&) {
            ADD_FAILURE() << "increment " << k + 1 << " stopped the run";
            return false;
        }
        if (c.ICONV != 0) {
            ADD_FAILURE() << "increment " << k + 1 << " ended unconverged";
            return false;
        }
        UPDRES(c);
    }
    return true;
}

std::string PathText(const std::vector<double>& path) {
    std::string s;
    for (double q : path) s += std::to_string(q) + " ";
    return s;
}

}  // namespace

TEST(LoadLoop, SofteningShaftReachesItsEquilibriumOnEveryLoadPath) {
    // The shaft above with curve A falling steeper, from its peak 100 kPa
    // at 2 mm to 20 kPa at 22 mm (A = 108 - 4000 u there): between 2 and
    // 15 mm P = pi (594 + 8000 u) rises to the pile's peak 714 pi; at
    // 690 pi (0.966 of it) the pile settles 12 mm, A at 60 kPa, B at 80,
    // and a further step of 12 mm would take A to 20 kPa and B to 100: its
    // secant, pi (5.5 (20 - 60) + 4.5 (100 - 80)) / 0.012 per metre, is
    // negative. With the curves as above at 850 pi the pile settles
    // 410 / 30000, A on its residual. Unloading follows each curve's
    // largest slope from the state: 100 / 0.002 = 50000 (A) and
    // 50 / 0.0075 (B), together pi (5.5 x 50000 + 4.5 x 6666.67) = 305000
    // pi per metre, so unloading by dP settles back dP / (305000 pi); A
    // stays above its negative peak of -100 kPa down to P = 0 (-53.1 and
    // -59.3 kPa). Reloading rises on the same lines: A up to 0 where its
    // unloading line crossed zero and on from there along its curve moved
    // to start there, which the falling branch of the curve as given bounds;
    // B back along its own line. Both meet the state before the unloading
    // exactly there. Smaller steps near the peak end where one step does
    // (from 680 pi u = 86 / 8000, from 820 pi u = 380 / 30000; 600 pi is
    // below A's peak, u = 600 / 305000).
    const double unload = 305000.0;
    const double u690 = 0.012, u850 = 410.0 / 30000.0;
    const struct {
        bool steep;
        double load;  // / pi
        std::vector<double> path;
        double settlement;
    } cases[] = {
        {true, 690.0, {1.0}, u690},
        {true, 690.0, {1.0, 0.3}, u690 - 690.0 * 0.7 / unload},
        {true, 690.0, {1.0, 0.0}, u690 - 690.0 / unload},
        {true, 690.0, {1.0, 0.3, 1.0}, u690},
        {true, 690.0, {1.0, 0.0, 0.99, 1.0}, u690},
        {true, 690.0, {680.0 / 690.0, 1.0}, u690},
        {true, 690.0, {0.99, 0.995, 1.0}, u690},
        {true, 690.0, {600.0 / 690.0, 680.0 / 690.0, 1.0}, u690},
        {true, 600.0, {1.0}, 600.0 / unload},
        {false, 850.0, {1.0, 0.3}, u850 - 850.0 * 0.7 / unload},
        {false, 850.0, {1.0, 0.0}, u850 - 850.0 / unload},
        {false, 850.0, {1.0, 0.3, 1.0}, u850},
        {false, 850.0, {400.0 / 850.0, 820.0 / 850.0, 1.0}, u850},
    };
    for (const auto& k : cases) {
        SofteningShaft s(k.load * 4.0 * std::atan(1.0));
        if (k.steep)
            SetCurve(s.g.c(), 1, 1, {-1.0e3, -0.022, -0.002, 0.0, 0.002, 0.022, 1.0e3},
                     {-20.0, -20.0, -100.0, 0.0, 100.0, 20.0, 20.0});
        const std::string name = std::to_string(k.load) + " pi: " + PathText(k.path);
        if (!RunPath(s.g, k.path)) {
            ADD_FAILURE() << name;
            continue;
        }
        EXPECT_NEAR(s.g.c().UHACC[0][2], k.settlement, 1e-4 * k.settlement) << name;
    }
}

TEST(LoadLoop, SofteningShaftReversedPastThePeakOfItsOtherBranchDoesNotDependOnTheIncrements) {
    // The steep shaft above at 690 pi (u = 12 mm, A at 60 kPa, B at 80),
    // then reversed to -400 pi in 1 to 8 increments. The unloading lines
    // cross zero at 12 - 60 / 50 = 10.8 mm (A) and 12 - 80 / 6.667 = 0 (B);
    // there each other branch starts: A at -100 kPa 2 mm further, then
    // falling by 4000 kPa per metre; B along its own line. Below 8.8 mm
    //   P = pi (5.5 (-100 + 4000 (0.0088 - u)) + 4.5 x 6666.67 u)
    //     = pi (-356.4 + 8000 u),
    // so -400 pi is reached at u = -43.6 / 8000, A at -43 kPa on the falling
    // part of its other branch: a spring that passed that branch's peak
    // stays on its falling part, in whatever steps it passed it. (From rest
    // -400 pi settles -400 / 305000.)
    const double q = -400.0 / 690.0, u = -43.6 / 8000.0;
    for (int steps : {1, 2, 4, 8}) {
        SofteningShaft s(690.0 * 4.0 * std::atan(1.0));
        SetCurve(s.g.c(), 1, 1, {-1.0e3, -0.022, -0.002, 0.0, 0.002, 0.022, 1.0e3},
                 {-20.0, -20.0, -100.0, 0.0, 100.0, 20.0, 20.0});
        std::vector<double> path{1.0};
        for (int k = 1; k <= steps; ++k) path.push_back(1.0 + (q - 1.0) * k / steps);
        if (!RunPath(s.g, path)) {
            ADD_FAILURE() << steps;
            continue;
        }
        EXPECT_NEAR(s.g.c().UHACC[0][2], u, 1e-4 * std::abs(u)) << steps;
    }
}

namespace {

// A rigid pile, 10 m of 1 m elements (D = 1), without tip springs, every
// node on one p-y curve that rises steeply to 60 at 2 mm, then to its peak
// 100 at 10 mm and falls to the residual 80 at 50 mm. Under a head force H
// and the head moment H L / 2 about the head that the soil's resultant at
// mid-length needs, the pile translates without turning: the nodes' lengths
// (0.5 at the ends, 1 between) add up to L = 10, so H = 10 p(u).
struct RigidLateralPile {
    Group g;
    int p = 0;
    explicit RigidLateralPile(double H) {
        auto& c = g.c();
        SetCurve(c, 0, 1, {-1.0e3, -0.05, -0.01, -0.002, 0.0, 0.002, 0.01, 0.05, 1.0e3},
                 {-80.0, -80.0, -100.0, -60.0, 0.0, 60.0, 100.0, 80.0, 80.0});
        c.CRSEC[0][6] = 1.0e13;  // EI
        g.length = 10.0;
        p = g.Pile(0.0, 0.0, 10);
        c.TIPSPR[0] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0e5};
        c.TIPSPR[0][1] = looptest::kTipAxial;
        c.CONV = 1.0e-9;
        c.MAXIT = 200;
        c.PHEAD[0] = {H, 0.0, 0.0, 0.0, H * 5.0, 0.0};
    }
};

}  // namespace

TEST(LoadLoop, RigidLateralPileOnASofteningCurveReachesItsEquilibriumOnEveryLoadPath) {
    // H = 960 (0.96 of the peak 1000): p = 96 on the second rising segment,
    // u = 0.002 + 36 / 5000 = 0.0092. Unloading follows the largest slope
    // 30000: to H = 0 the pile comes back 96 / 30000, to 0.3 H 67.2 / 30000.
    // Reloading from 0.5 H (p = 48 at u = 0.0076) climbs the unloading line
    // back to the state it left (96 at 0.0092) and goes on along the curve:
    // to 980 / 960 H p = 98 at 0.002 + 38 / 5000 = 0.0096. Reversed to
    // -0.5 H the nodes cross zero at 0.0092 - 96 / 30000 = 0.006 and go on
    // along the other side's first segment (slope 30000, as the line) to
    // -48 at 0.0044; back to H the line crosses zero at 0.006 again, the
    // first side's curve starts at 0 as before and the pile returns to
    // 0.0092.
    const double u1 = 0.0092;
    const struct {
        std::vector<double> path;
        double u;
    } cases[] = {
        {{1.0}, u1},
        {{0.25, 0.5, 0.75, 1.0}, u1},
        {{0.99, 1.0}, u1},
        {{1.0, 0.0}, u1 - 96.0 / 30000.0},
        {{1.0, 0.3}, u1 - 67.2 / 30000.0},
        {{1.0, 0.5, 1.0}, u1},
        {{1.0, 0.5, 0.75, 1.0}, u1},
        {{1.0, 0.5, 1.0, 980.0 / 960.0}, 0.0096},
        {{1.0, -0.5}, 0.0044},
        {{1.0, -0.5, 1.0}, u1},
    };
    for (const auto& k : cases) {
        RigidLateralPile s(960.0);
        if (!RunPath(s.g, k.path)) {
            ADD_FAILURE() << PathText(k.path);
            continue;
        }
        const auto& u = s.g.c().UHACC[0];
        EXPECT_NEAR(u[0], k.u, 1e-4 * u1) << PathText(k.path);
        EXPECT_NEAR(u[4], 0.0, 1e-6) << PathText(k.path);
    }
}
