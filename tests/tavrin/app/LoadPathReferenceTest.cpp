// The independent load-path reference checked on its own: its spring rule on
// paths worked out by hand, its axial solver against the closed form of a bar
// on uniform linear springs, its lateral solver against Hetenyi's long beam
// on an elastic foundation, and its reading of a soil data file.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "LoadPathReference.hpp"
#include "TempDir.hpp"

using loadpath::Curve;
using loadpath::Spring;
using loadpath::Tube;

namespace {

// A straight line through the origin of slope k, far beyond any displacement
// of the checks.
Curve Linear(double k) { return Curve{{-1000.0, 0.0, 1000.0}, {-1000.0 * k, 0.0, 1000.0 * k}}; }

}  // namespace

// A curve rising with k0 = 1000 to its peak 10 at 0.01, falling to 7 at 0.02,
// then level (both directions alike). Stresses worked out by hand.
TEST(LoadPathReference, SpringUnloadsAndReloadsAlongItsInitialStiffness) {
    const Curve c{{-1000.0, -0.02, -0.01, 0.0, 0.01, 0.02, 1000.0}, {-7.0, -7.0, -10.0, 0.0, 10.0, 7.0, 7.0}};
    Spring s(c);
    EXPECT_DOUBLE_EQ(s.InitialStiffness(), 1000.0);
    EXPECT_NEAR(s.Trial(0.005).force, 5.0, 1e-12);
    s.Commit(0.015);  // on the falling branch: 10 - 0.5 x 3
    EXPECT_NEAR(s.Trial(0.015).force, 8.5, 1e-12);
    EXPECT_NEAR(s.Trial(0.016).tangent, -300.0, 1e-9);  // loaded on along the branch
    // Unloading along k0 from (0.015, 8.5): zero at 0.0065.
    EXPECT_NEAR(s.Trial(0.010).force, 3.5, 1e-12);
    s.Commit(0.010);
    EXPECT_NEAR(s.Trial(0.010).tangent, 1000.0, 1e-9);
    // Reloading climbs back along k0 to the branch, no higher: 8.5 at 0.015,
    // then the branch (7.9 at 0.017).
    EXPECT_NEAR(s.Trial(0.014).force, 7.5, 1e-12);
    EXPECT_NEAR(s.Trial(0.017).force, 7.9, 1e-12);
    s.Commit(0.020);  // at the residual 7, slip 0.013
    // Back past zero: the other branch moved by the slip 0.013, elastic down
    // to -10 at 0.003, then falling: at 0.0 the backbone at -0.013 is -9.1.
    EXPECT_NEAR(s.Trial(0.005).force, -8.0, 1e-12);
    EXPECT_NEAR(s.Trial(0.0).force, -9.1, 1e-12);
    s.Commit(0.0);
    // Forward again: elastic from (0, -9.1) up to the residual 7 of the first
    // side, which the spring keeps (7 at 0.0161, then level).
    EXPECT_NEAR(s.Trial(0.01).force, 0.9, 1e-12);
    EXPECT_NEAR(s.Trial(0.03).force, 7.0, 1e-12);
}

// The same curve: a spring on its falling branch at (0.015, 8.5) taken back
// to -0.005 ends where its path takes it. In one step, or in two that keep
// going back (8.5 - 10 = -1.5 at 0.005), its line crosses zero at 0.0065 and
// the other side, moved by that slip, gives -(10 - 300 x 0.0015) = -9.55 at
// -0.005 - 0.0065. Turned back within the path (on along the branch to 7.9
// at 0.017 first, slip 0.0091), it meets the other side further on:
// -(10 - 300 x 0.0041) = -8.77. A step of the analysis takes a spring from
// its state at the step's start to the step's end in one stretch, so a node
// that turns back within an increment ends so only with smaller increments.
TEST(LoadPathReference, SpringStepsAddUpUnlessItTurnsBack) {
    const Curve c{{-1000.0, -0.02, -0.01, 0.0, 0.01, 0.02, 1000.0}, {-7.0, -7.0, -10.0, 0.0, 10.0, 7.0, 7.0}};
    Spring once(c), twice(c), turned(c);
    once.Commit(0.015);
    EXPECT_NEAR(once.Trial(-0.005).force, -9.55, 1e-12);
    twice.Commit(0.015);
    EXPECT_NEAR(twice.Trial(0.005).force, -1.5, 1e-12);
    twice.Commit(0.005);
    EXPECT_NEAR(twice.Trial(-0.005).force, -9.55, 1e-12);
    turned.Commit(0.015);
    EXPECT_NEAR(turned.Trial(0.017).force, 7.9, 1e-12);
    turned.Commit(0.017);
    EXPECT_NEAR(turned.Trial(-0.005).force, -8.77, 1e-12);
}

// A spring without tension (a tip): it unloads along k0 to zero and then
// slips at zero force (its tension branch), so that it takes load again from
// the point where it was left.
TEST(LoadPathReference, TipSpringWithoutTensionSlipsAtZero) {
    Spring s(Curve{{-1000.0, 0.0, 0.1, 1000.0}, {0.0, 0.0, 100.0, 100.0}});
    s.Commit(0.2);  // on the plateau 100, slip 0.1
    EXPECT_NEAR(s.Trial(0.15).force, 50.0, 1e-12);
    EXPECT_NEAR(s.Trial(0.05).force, 0.0, 1e-12);
    s.Commit(0.05);
    EXPECT_NEAR(s.Trial(0.1).force, 50.0, 1e-12);
    EXPECT_NEAR(s.Trial(0.15).force, 100.0, 1e-12);
    EXPECT_NEAR(s.Trial(0.3).force, 100.0, 1e-12);
}

// A bar of length L on uniform springs k per length with a tip spring kb:
// head settlement P / (EA lambda) (1 + W tanh(lambda L)) / (W + tanh(lambda L)),
// lambda = sqrt(k / EA), W = kb / (EA lambda); with kb = 0 it is P coth(lambda L)
// / (EA lambda). Elements of L / 240 (lambda h below 0.014: the linear
// reaction along an element is off by the order of (lambda h)^2 / 12);
// every node in the soil.
TEST(LoadPathReference, AxialSolverMatchesTheClosedFormOfABarOnLinearSprings) {
    Tube t;
    t.length = 30.0;
    t.elements = 240;
    t.scour = -1.0;
    const double EA = t.E * t.Area();
    for (double k : {2.0e4, 2.0e5}) {
        for (double kb : {0.0, 5.0e4}) {
            loadpath::AxialPile pile(t, Linear(k), Linear(kb));
            const double P = 1000.0;
            const auto r = pile.Follow({{P, 0.0}}, 1);
            ASSERT_TRUE(r.equilibrium);
            const double lambda = std::sqrt(k / EA), th = std::tanh(lambda * t.length);
            const double W = kb / (EA * lambda);
            const double exact = P / (EA * lambda) * (1.0 + W * th) / (W + th);
            EXPECT_NEAR(pile.Head(), exact, 2e-5 * exact) << k << " " << kb << " lambda L " << lambda * t.length;
        }
    }
}

// Hetenyi's semi-infinite beam on springs k per length, free head: under a
// head force H, w0 = 2 H beta / k, slope -2 H beta^2 / k; under a head moment
// M (the generalised force of the slope), w0 = -2 M beta^2 / k and slope
// 4 M beta^3 / k; beta = (k / (4 EI))^(1/4). A pile of beta L = 10 stands for
// the long beam (the end's effect is of the order e^-10); elements of
// beta h = 0.025.
TEST(LoadPathReference, LateralSolverMatchesHetenyisLongBeamOnAnElasticFoundation) {
    Tube t;
    const double EI = t.E * t.Inertia();
    const double k = 5000.0;
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    t.length = 10.0 / beta;
    t.elements = 400;
    t.scour = -1.0;
    for (const auto& [H, M] : {std::pair{100.0, 0.0}, std::pair{0.0, 500.0}}) {
        loadpath::LateralPile pile(t, Linear(k));
        const auto r = pile.Follow({{H, M}}, 1);
        ASSERT_TRUE(r.equilibrium);
        const double w0 = 2.0 * H * beta / k - 2.0 * M * beta * beta / k;
        const double slope = -2.0 * H * beta * beta / k + 4.0 * M * beta * beta * beta / k;
        EXPECT_NEAR(pile.Head(), w0, 2e-4 * std::fabs(w0)) << H << " " << M;
        EXPECT_NEAR(pile.HeadSlope(), slope, 2e-4 * std::fabs(slope)) << H << " " << M;
    }
}

// The same long beam under an axial compression P: EI w'''' + P w'' + k w = 0
// with w = exp(-a z) (C1 cos bz + C2 sin bz), a = sqrt((sqrt(k / EI) - P /
// (2 EI)) / 2), b = sqrt((sqrt(k / EI) + P / (2 EI)) / 2); at the free head
// w'' = 0 and the horizontal force EI w''' + P w' = H. With s = -a + i b and
// A = C1 - i C2 = C1 (1 - i g), g = (a^2 - b^2) / (2 a b) from w'' = 0:
// w(0) = C1 = H / Re(A / C1 (EI s^3 + P s)): 0.009535 and 0.02477 at a fifth
// and two fifths of 2 sqrt(EI k) (1.49 and 3.87 times the 2 H beta / k of no
// compression). The second-order moments of the reference, lumped at the
// lower node of each element, approach it at the rate of the element length:
// twice the elements, half the difference.
TEST(LoadPathReference, SecondOrderMomentsMatchTheBeamUnderAxialCompression) {
    Tube t;
    const double EI = t.E * t.Inertia();
    const double k = 5000.0;
    t.length = 10.0 / std::pow(k / (4.0 * EI), 0.25);
    t.scour = -1.0;
    const double H = 100.0;
    for (double share : {0.2, 0.4}) {
        const double P = share * 2.0 * std::sqrt(EI * k);
        const double a = std::sqrt((std::sqrt(k / EI) - P / (2.0 * EI)) / 2.0);
        const double b = std::sqrt((std::sqrt(k / EI) + P / (2.0 * EI)) / 2.0);
        const std::complex<double> sr(-a, b), A(1.0, -(a * a - b * b) / (2.0 * a * b));
        const double w0 = H / std::real(A * (EI * sr * sr * sr + P * sr));
        double previous = 0.0;
        for (int elements : {400, 800}) {
            t.elements = elements;
            loadpath::LateralPile pile(t, Linear(k));
            pile.SecondOrder(std::vector<double>(static_cast<std::size_t>(elements), P));
            ASSERT_TRUE(pile.Follow({{H, 0.0}}, 1).equilibrium);
            const double error = std::fabs(pile.Head() - w0);
            EXPECT_LT(error, 0.04 * w0) << share << " " << elements;
            if (elements == 800) {
                EXPECT_NEAR(error, 0.5 * previous, 0.05 * previous) << share;
            }
            previous = error;
        }
    }
}

// A stiff tube (2.0 x 0.05 m) on elastic-perfectly-plastic springs of
// stiffness k per length up to the plateau p: the head force H yields the
// springs near the head (the elastic head reaction 2 H beta is above p), and
// unloaded to zero every spring comes back along k by the elastic solution of
// H (its change 2 H beta at most, below 2 p: none yields the other way), so
// the head keeps its displacement less Hetenyi's 2 H beta / k, and reloaded
// to H it returns to where it was. At zero load the forces of the bent tube
// are large against the load: its equilibrium is found all the same.
TEST(LoadPathReference, StiffPileUnloadedToZeroFindsItsEquilibrium) {
    Tube t;
    t.diameter = 2.0;
    t.wall = 0.05;
    const double EI = t.E * t.Inertia();
    const double k = 5000.0, H = 2000.0;
    const double beta = std::pow(k / (4.0 * EI), 0.25);
    t.length = 10.0 / beta;
    t.elements = 400;
    t.scour = -1.0;
    const double elastic = 2.0 * H * beta / k;
    const double p = 0.7 * k * elastic;
    const Curve epp{{-1000.0, -p / k, 0.0, p / k, 1000.0}, {-p, -p, 0.0, p, p}};
    for (const double end : {0.0, 1.0e-3 * H}) {
        loadpath::LateralPile pile(t, epp);
        const auto r = pile.Follow({{H, 0.0}, {end, 0.0}, {H, 0.0}}, 6);
        ASSERT_TRUE(r.equilibrium) << end;
        ASSERT_EQ(r.head.size(), 3u);
        EXPECT_GT(r.head[0], elastic * 1.01) << "yielded";
        EXPECT_NEAR(r.head[1], r.head[0] - elastic * (H - end) / H, 2e-4 * elastic) << end;
        EXPECT_NEAR(r.head[2], r.head[0], 1e-9) << end;
    }
}

// A bar on springs that reach a plateau t per length (and the tip its own)
// carries at most t L + the tip plateau: its peak under a rising load is
// that sum, and a head load above it finds no equilibrium.
TEST(LoadPathReference, AxialPeakIsTheSumOfThePlateaus) {
    Tube t;
    t.length = 20.0;
    t.elements = 20;
    t.scour = -1.0;
    const Curve shaft{{-1000.0, -0.001, 0.0, 0.001, 1000.0}, {-50.0, -50.0, 0.0, 50.0, 50.0}};
    const Curve tip{{-1000.0, 0.0, 0.01, 1000.0}, {0.0, 0.0, 300.0, 300.0}};
    loadpath::AxialPile pile(t, shaft, tip);
    EXPECT_NEAR(pile.Peak(2000.0, 100), 50.0 * 20.0 + 300.0, 1e-3);
    loadpath::AxialPile fresh(t, shaft, tip);
    EXPECT_TRUE(fresh.Follow({{1290.0, 0.0}}).equilibrium);
    EXPECT_FALSE(fresh.Follow({{1310.0, 0.0}}).equilibrium);
}

// The records of a soil data file: the diameters, each layer's bottom and its
// curves as (displacement, resistance) pairs; the date's and the profile's
// text lines are passed over.
TEST(LoadPathReference, ReadsTheCurvesOfASoilDataFile) {
    testsupport::TempDir dir;
    testsupport::WriteFile("VASKOL.VRX",
                           "IDENT     1.00000000E+00  1.00000000E+00  0.00000000E+00\n"
                           "DATE      1.00000000E+00  0.00000000E+00  1.00000000E+00  7.20000000E+01\n"
                           "        DATE:     17-Dec-2026  1.0 2.0\n"
                           "TSOILPRF  4.00000000E+00  1.00000000E+00  1.10000000E+02  1.80000000E+02\n"
                           "        PROFILE1  \n"
                           "         Title 3.0\n"
                           "RDSOILDI  4.00000000E+00  1.00000000E+00  1.00000000E+00  2.00000000E+00\n"
                           "RVSOILAY  1.70000000E+01  1.00000000E+00  1.00000000E+00  5.00100000E+00\n"
                           "          1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0 1.0\n"
                           "RVSOILTZ  1.40000000E+01  1.00000000E+00  1.00000000E+00  1.00000000E+00\n"
                           "          2.0 1.0e3 -2.0 3.0\n"
                           "         -2.0 -0.01  0.0 0.0\n"
                           "          2.0  0.01\n"
                           "IEND      0.0\n");
    const auto soil = loadpath::ReadSoil("VASKOL.VRX");
    ASSERT_EQ(soil.diameters, std::vector<double>{2.0});
    ASSERT_EQ(soil.layers.size(), 1u);
    EXPECT_EQ(soil.layers[0].zBottom, 5.001);
    ASSERT_EQ(soil.layers[0].tz.size(), 1u);
    EXPECT_EQ(soil.layers[0].tz[0].x, (std::vector<double>{-0.01, 0.0, 0.01}));
    EXPECT_EQ(soil.layers[0].tz[0].y, (std::vector<double>{-2.0, 0.0, 2.0}));
    EXPECT_EQ(&soil.LayerAt(5.0), &soil.layers[0]);
    EXPECT_THROW(soil.LayerAt(5.1), std::runtime_error);
}

// The reference's path does not depend on its load steps: a short pile on
// p-y curves that fall beyond their peak to a residual (the shape of the
// cyclic soft-clay curves), loaded to 0.96 of its peak, unloaded to zero and
// reversed, gives the same head displacements in 10 and in 400 load steps,
// and finds every equilibrium of the path.
TEST(LoadPathReference, PathDoesNotDependOnTheLoadSteps) {
    Tube t;
    t.length = 6.0;
    t.elements = 12;
    const Curve half{{0.0, 0.0025, 0.0075, 0.025, 0.075, 0.375, 1000.0}, {0.0, 14.0, 20.0, 30.0, 43.0, 5.0, 5.0}};
    Curve py;
    for (std::size_t i = half.x.size(); i-- > 1;) {
        py.x.push_back(-half.x[i]);
        py.y.push_back(-half.y[i]);
    }
    py.x.insert(py.x.end(), half.x.begin(), half.x.end());
    py.y.insert(py.y.end(), half.y.begin(), half.y.end());
    const double peak = loadpath::LateralPile(t, py).Peak(1000.0, 100);
    ASSERT_GT(peak, 0.0);
    const std::vector<std::array<double, 2>> path{{0.96 * peak, 0.0}, {0.0, 0.0}, {-0.9 * peak, 0.0}};
    loadpath::LateralPile coarse(t, py), fine(t, py);
    const auto a = coarse.Follow(path, 10), b = fine.Follow(path, 400);
    ASSERT_TRUE(a.equilibrium);
    ASSERT_TRUE(b.equilibrium);
    ASSERT_EQ(a.head.size(), 3u);
    ASSERT_EQ(b.head.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a.head[i], b.head[i], 1e-9) << i;
    // Unloaded, the head keeps a part of its displacement.
    EXPECT_GT(a.head[1], 0.0);
    EXPECT_LT(a.head[1], a.head[0]);
}

// A long pile with hinges of plastic moment Mp in a soil that resists with pu
// per length from 1 mm on (Broms's free-head pile in
// cohesive soil of uniform strength, the head at the soil surface): at the
// mechanism the hinge stands where the moment of the head force less the
// soil above reaches Mp first, H(z) = (Mp + Ms(z)) / z smallest. The node at
// the surface has no spring, so with the reaction linear along an element
// the soil above a node at z carries a triangle of pu L / 2 on the first
// element (at 2 L / 3) and pu on the rest: Ms(z) = pu L / 2 (z - 2 L / 3) +
// pu (z - L)^2 / 2. With pu = 100 kN/m, Mp = 1250 kNm and L = 0.5 m the
// hinge is at 5 m, H = (1250 + 116.667 + 1012.5) / 5 = 475.833 kN (4.5 m
// gives 478.70, 5.5 m 478.03). Loaded to 97 % a hinge holds Mp (at 6 m:
// the soil near the mechanism's hinge is not yet at pu); back at zero it has
// unloaded and keeps its rotation: the head stays more
// than ten times as far on the side it was pushed to as from 90 %, where
// nothing yielded. The same pile without hinges carries more.
TEST(LoadPathReference, LateralHingeReachesTheMechanismOfAFreeHeadPile) {
    Tube t;
    t.diameter = 1.0;
    t.wall = 0.025;
    t.length = 30.0;
    t.elements = 60;
    const Curve stiff{{-1000.0, -0.001, 0.0, 0.001, 1000.0}, {-100.0, -100.0, 0.0, 100.0, 100.0}};
    const double mechanism = (1250.0 + 25.0 * (5.0 - 1.0 / 3.0) + 50.0 * 4.5 * 4.5) / 5.0;
    const double peak = loadpath::LateralPile(t, stiff, 1250.0).Peak(600.0, 200);
    EXPECT_LE(peak, mechanism);
    EXPECT_GT(peak, 0.998 * mechanism);
    // Where the soil takes 0.05 m to reach pu, the soil near the hinge is not
    // yet at pu at the mechanism, and the pile carries less: 467.3 kN.
    const Curve py{{-1000.0, -0.05, 0.0, 0.05, 1000.0}, {-100.0, -100.0, 0.0, 100.0, 100.0}};
    loadpath::LateralPile pile(t, py, 1250.0);
    const auto path = pile.Follow({{0.97 * mechanism, 0.0}}, 40);
    ASSERT_TRUE(path.equilibrium);
    EXPECT_FALSE(pile.Yielded().empty());
    const auto back = pile.Follow({{0.0, 0.0}}, 40);
    ASSERT_TRUE(back.equilibrium);
    EXPECT_TRUE(pile.Yielded().empty());
    loadpath::LateralPile elasticPath(t, py, 1250.0);
    const auto below = elasticPath.Follow({{0.9 * mechanism, 0.0}, {0.0, 0.0}}, 80);
    ASSERT_TRUE(below.equilibrium);
    EXPECT_TRUE(elasticPath.Yielded().empty());
    EXPECT_GT(back.head[0], 10.0 * below.head[1]);
    const double elastic = loadpath::LateralPile(t, py).Peak(600.0, 50);
    EXPECT_GE(elastic, 600.0 - 1e-9);
}
