// The interaction iteration on linear maps of the interaction input: the
// new reactions T(x) = A x + b of an input x, with interaction factors
// (eigenvalues of A) of either sign and beyond the reach of the relaxed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <string>
#include <vector>

#include "app/AxialGroupReference.hpp"
#include "TavrinTestState.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/solution/InteractionIteration.hpp"

namespace {

constexpr std::size_t kN = 6;  // two elements, three components each
using Vec = std::array<double, kN>;
using Mat = std::array<std::array<double, kN>, kN>;

// A = H diag(lambda) H with the reflection H = I - 2 v v^T / (v^T v): a
// symmetric map with the given factors along directions that mix every
// component.
Mat Map(const Vec& lambda) {
    const Vec v = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    double vv = 0.0;
    for (double a : v) vv += a * a;
    Mat H{}, A{};
    for (std::size_t i = 0; i < kN; ++i)
        for (std::size_t j = 0; j < kN; ++j) H[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * v[i] * v[j] / vv;
    for (std::size_t i = 0; i < kN; ++i)
        for (std::size_t j = 0; j < kN; ++j)
            for (std::size_t k = 0; k < kN; ++k) A[i][j] += H[i][k] * lambda[k] * H[k][j];
    return A;
}

}  // namespace

TEST(InteractionIteration, ReachesTheFixedPointOfLinearMapsOfEitherSign) {
    struct Case {
        const char* name;
        Vec lambda;
        int misc4;
    };
    const Case cases[] = {
        {"contracting", {0.5, -0.3, 0.2, 0.1, -0.1, 0.0}, 0},
        {"swinging apart, factor -6 (beyond 1 + 2 g for any MISC(4))", {-6.0, -2.5, -1.2, 0.3, 0.1, 0.0}, 100},
        {"running away, factor 3", {3.0, 0.4, -0.2, 0.1, 0.0, 0.0}, 50},
        {"both signs beyond 1", {-5.0, 4.0, -2.0, 1.5, 0.3, -0.7}, 0},
    };
    const Vec b = {3.0e5, -1.0e5, 2.0e5, 5.0e4, -4.0e4, 1.0e5};
    for (const Case& k : cases) {
        const Mat A = Map(k.lambda);
        // The fixed point x = A x + b: (I - A) x = b solved directly.
        std::vector<double> IA(kN * kN);
        for (std::size_t i = 0; i < kN; ++i)
            for (std::size_t j = 0; j < kN; ++j) IA[i * kN + j] = (i == j ? 1.0 : 0.0) - A[i][j];
        const std::vector<double> want = axialgroup::Solve(IA, std::vector<double>(b.begin(), b.end()));

        TavrinCommon c;
        c.NPH = 1;
        c.NELPIL = {2};
        c.INTER = 1;
        c.ISOLMD = 2;
        c.IEQRUN = 0;
        c.CONV = 1.0e-6;
        c.MISC(4) = k.misc4;
        c.SOILLC.assign(1, std::vector<TavrinCommon::Real3>(3, TavrinCommon::Real3{}));
        c.SOILD.assign(1, std::vector<TavrinCommon::Real3>(3, TavrinCommon::Real3{1.0e-3, 0.0, 0.0}));
        const double g = static_cast<double>(static_cast<float>(k.misc4) / 100.0f);
        LoadLoop::InteractionIteration iteration;
        iteration.Restart();
        int iterations = 0;
        for (; iterations < 60; ++iterations) {
            c.ICONV = 0;
            iteration.Before(c);
            // The update pass: the relaxed step towards T(x).
            Vec x{};
            for (std::size_t i = 0; i < kN; ++i) x[i] = c.SOILLC[0][i / 3][i % 3];
            for (std::size_t i = 0; i < kN; ++i) {
                double t = b[i];
                for (std::size_t j = 0; j < kN; ++j) t += A[i][j] * x[j];
                c.SOILLC[0][i / 3][i % 3] = (g * x[i] + t) / (g + 1.0);
            }
            iteration.After(c);
            if (c.ICONV == 0) break;
        }
        EXPECT_TRUE(iteration.Converged()) << k.name;
        EXPECT_LE(iterations, 2 * static_cast<int>(kN) + 2) << k.name;
        for (std::size_t i = 0; i < kN; ++i)
            EXPECT_NEAR(c.SOILLC[0][i / 3][i % 3], want[i], 2e-4 * 3.0e5 + 1e-3) << k.name << " component " << i;
    }
}

// How far an iteration stands from the interaction's criterion, for the
// divergence watch: the residual over its limit 1e-4, or its share of the
// largest soil displacement over CONV, whichever is larger; and the
// proposed action of ID 670, which fits how the increment ended.
TEST(InteractionIteration, CriterionRatioAndTheProposedActionOfAnUnconvergedIncrement) {
    tavrintest::State state;
    TavrinCommon& c = *state.cmn;
    c.NF14 = 14;
    c.NF16 = 16;
    c.NPH = 1;
    c.NELPIL = {1};
    c.INTER = 1;
    c.ISOLMD = 2;
    c.IEQRUN = 0;
    c.MISC(4) = 0;
    c.SOILLC.assign(1, std::vector<TavrinCommon::Real3>(2, TavrinCommon::Real3{}));
    LoadLoop::InteractionIteration iteration;
    iteration.Restart();
    // The input x = (1, 0, 0) summed, the new reactions T(x) = (1.01, 0, 0):
    // the residual 0.01 / 1.01 of the reactions.
    c.SOILLC[0][0] = {1.0, 0.0, 0.0};
    iteration.Before(c);
    c.SOILLC[0][0] = {1.01, 0.0, 0.0};
    const double residual = 0.01 / 1.01;
    for (const auto& [soil, conv] : {std::pair{1.0e-3, 1.0e-6}, std::pair{1.0, 1.0e-6}}) {
        c.SOILD.assign(1, std::vector<TavrinCommon::Real3>(2, TavrinCommon::Real3{soil, 0.0, 0.0}));
        c.CONV = conv;
        c.ICONV = 0;
        LoadLoop::InteractionIteration once = iteration;
        once.After(c);
        EXPECT_EQ(c.ICONV, 1);
        EXPECT_NEAR(once.CriterionRatio(), std::max(residual / 1.0e-4, residual * soil / conv), 1e-9 * residual / conv);
    }
    LoadLoop::InteractionIteration once = iteration;
    once.After(c);
    c.ITER = 14;
    c.MAXIT = 300;
    once.ReportUnconverged(c, true);
    once.ReportUnconverged(c, false);
    c.MAXIT = 40;
    c.ITER = 40;
    once.ReportUnconverged(c, false);
    const std::string listing = state.Listing();
    const auto at = [&](const std::string& text) { return listing.find(text); };
    const auto watch = at(" Proposed action : The divergence watch ended the iterations (above) after   14\n"
                          "                   of MAXIT =  300: run the increment again with MISC(9) = 8");
    const auto used = at(" Proposed action : All MAXIT =  300 iterations were used: take smaller\n");
    const auto room = at(" Proposed action : All MAXIT =   40 iterations were used: give MAXIT room\n"
                         "                   (100 to 200) and take smaller increments.");
    EXPECT_NE(watch, std::string::npos) << listing;
    EXPECT_NE(used, std::string::npos) << listing;
    EXPECT_NE(room, std::string::npos) << listing;
    EXPECT_LT(watch, used);
    EXPECT_LT(used, room);
    // "(100 to 200)" only where MAXIT was below 100.
    EXPECT_EQ(listing.find("(100 to 200)"), listing.rfind("(100 to 200)"));
    const std::string log = state.RunLog();
    EXPECT_NE(log.find(" Proposed action : The divergence watch ended"), std::string::npos) << log;
}
