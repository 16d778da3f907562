// STFTRA against hand 3 x 3 products of a non-symmetric rotation, and the
// superstructure position of a pile head as the inverse of the pile-group
// transformation.
#include <gtest/gtest.h>

#include <array>

#include "tavrin/frame/PileGroupAxes.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"

namespace {

// R row by row: (0, -1, 0), (0.6, 0, -0.8), (0.8, 0, 0.6), a rotation that
// is not symmetric. Column-major for STFTRA.
const double kR[9] = {0.0, 0.6, 0.8, -1.0, 0.0, 0.0, 0.0, -0.8, 0.6};

// B row by row (1, 2, 0), (0, 1, 0), (0, 0, 3). By hand: R B has the rows
// (0, -1, 0), (0.6, 1.2, -2.4), (0.8, 1.6, 1.8); times R-transpose (the dot
// products with the rows of R) it has the rows (1, 0, 0),
// (-1.2, 2.28, -0.96), (-1.6, -0.96, 1.72). Its trace is B's, 5.
const double kB[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 3}};
const double kRBRt[3][3] = {{1, 0, 0}, {-1.2, 2.28, -0.96}, {-1.6, -0.96, 1.72}};

}  // namespace

TEST(PileGroupAxes, EveryBlockIsTurnedByTheHandProduct) {
    double K3[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) K3[i + 3 * j] = kB[i][j];
    STFTRA(3, kR, K3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(K3[i + 3 * j], kRBRt[i][j], 1e-15) << i << j;

    // Order 6: the blocks B, 2B (coupling, upper right), 3B (coupling, lower
    // left) and 4B: every one is turned, the coupling blocks as well.
    const double scale[2][2] = {{1, 2}, {3, 4}};
    double K6[36];
    for (int b = 0; b < 2; ++b)
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) K6[(3 * b + i) + 6 * (3 * d + j)] = scale[b][d] * kB[i][j];
    STFTRA(6, kR, K6);
    for (int b = 0; b < 2; ++b)
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(K6[(3 * b + i) + 6 * (3 * d + j)], scale[b][d] * kRBRt[i][j], 1e-14) << b << d << i << j;

    // Turned back with R-transpose: the matrix again.
    const double Rt[9] = {kR[0], kR[3], kR[6], kR[1], kR[4], kR[7], kR[2], kR[5], kR[8]};
    STFTRA(6, Rt, K6);
    for (int b = 0; b < 2; ++b)
        for (int d = 0; d < 2; ++d)
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) EXPECT_NEAR(K6[(3 * b + i) + 6 * (3 * d + j)], scale[b][d] * kB[i][j], 1e-14);
}

TEST(PileGroupAxes, AnOrderThatIsNoMultipleOfThreeLeavesTheMatrix) {
    double K[16];
    for (int k = 0; k < 16; ++k) K[k] = k;
    STFTRA(4, kR, K);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(K[k], k);
}

// COS row by row as R above, D = (10, -20, 5), head (1, 2, 3):
// COS-transpose (1, 2, 3) = (0.6 * 2 + 0.8 * 3, -1, -0.8 * 2 + 0.6 * 3) =
// (3.6, -1, 0.2); plus D: (13.6, -21, 5.2). The pile-group transformation
// COS (p - D) of it gives the head back. (COS (D + x) = (18, 0.2, 13.6) would
// not.)
TEST(PileGroupAxes, HeadPositionIsTheInverseOfThePileGroupTransformation) {
    TavrinCommon c;
    c.COS.values = {0.0, -1.0, 0.0, 0.6, 0.0, -0.8, 0.8, 0.0, 0.6};
    c.DELTAX = 10.0;
    c.DELTAY = -20.0;
    c.DELTAZ = 5.0;
    c.XNOD = {{1.0, 1.0}};
    c.YNOD = {{2.0, 2.0}};
    c.ZNOD = {{3.0, 13.0}};
    const auto X = PileGroupAxes::HeadPosition(c, 1);
    EXPECT_NEAR(X[0], 13.6, 1e-14);
    EXPECT_NEAR(X[1], -21.0, 1e-14);
    EXPECT_NEAR(X[2], 5.2, 1e-14);
    const auto back = ToPileGroup(c, X);
    EXPECT_NEAR(back[0], 1.0, 1e-14);
    EXPECT_NEAR(back[1], 2.0, 1e-14);
    EXPECT_NEAR(back[2], 3.0, 1e-14);
    // A pile outside the lists is at the pile-group origin: D.
    const auto none = PileGroupAxes::HeadPosition(c, 2);
    EXPECT_EQ(none, (TavrinCommon::Real3{10.0, -20.0, 5.0}));
    // Without transformation the point is taken unchanged, both ways.
    c.NOTRAN = 1;
    EXPECT_EQ(PileGroupAxes::HeadPosition(c, 1), (TavrinCommon::Real3{1.0, 2.0, 3.0}));
}
