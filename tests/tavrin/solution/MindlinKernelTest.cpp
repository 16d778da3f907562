// The kernel against Mindlin's published point-load solution (constant
// modulus, no correction: k = 0, r = 1) and against Boussinesq and Cerruti
// at the surface.
#include "tavrin/solution/MindlinKernel.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include "MindlinReference.hpp"



using mindlintest::Disp;
using mindlintest::Mindlin;
using mindlintest::Q;

// The horizontal offset below which a receiver counts as on the vertical of
// the source, for metre units.
constexpr double kOnAxis = 0.0010000000474974513;

TEST(MindlinKernel, MatchesMindlinForConstantModulus) {
    const double E = 2.0e4, nu = 0.3, G = E / (2.0 * (1.0 + nu));
    struct Case {
        double c, dx, dy, z;
    };
    const Case cases[] = {{5.0, 3.0, 0.0, 8.0},  {5.0, 2.0, 1.5, 8.0}, {10.0, -1.0, 4.0, 2.0},
                          {0.0, 6.0, -2.0, 3.0}, {4.0, 0.5, 0.5, 4.0}, {7.0, 0.0, 0.0, 12.0}};
    for (const auto& t : cases) {
        double V[9];
        int code = -1;
        MINDSP(t.c, t.dx, t.dy, t.z, E, 0.0, 1.0, nu, 0.1, kOnAxis, V, code);
        ASSERT_EQ(code, 0);
        // Force along x (the receiver's offset has a y part too): rotate.
        const Disp fx = Mindlin(t.dx, t.dy, t.z, t.c, G, nu, 0);
        const Disp fz = Mindlin(t.dx, t.dy, t.z, t.c, G, nu, 2);
        // Force along y: the same solution with the roles of x and y exchanged.
        const Disp fyr = Mindlin(t.dy, t.dx, t.z, t.c, G, nu, 0);
        const Disp fy{fyr.uy, fyr.ux, fyr.uz};
        const double ref[9] = {fx.ux, fx.uy, fx.uz, fy.ux, fy.uy, fy.uz, fz.ux, fz.uy, fz.uz};
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(Q(nu) * V[i], ref[i], 1e-12 * std::abs(ref[0])) << "term " << i << " case c=" << t.c;
    }
}

TEST(MindlinKernel, SurfaceLoadGivesBoussinesqAndCerruti) {
    const double E = 1.0e4, nu = 0.25, R = 2.0, pi = 4.0 * std::atan(1.0);
    double V[9];
    int code = -1;
    MINDSP(0.0, R, 0.0, 0.0, E, 0.0, 1.0, nu, 0.1, kOnAxis, V, code);
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(Q(nu) * V[8], (1.0 - nu * nu) / (pi * E * R), 1e-15);  // Boussinesq
    EXPECT_NEAR(Q(nu) * V[0], (1.0 + nu) / (pi * E * R), 1e-15);        // Cerruti, along the offset
    EXPECT_NEAR(Q(nu) * V[4], (1.0 + nu) * (1.0 - nu) / (pi * E * R), 1e-15);  // across
}

TEST(MindlinKernel, ExchangingTheDepthsMirrorsTheCouplingTerms) {
    double A[9], B[9];
    int ca = -1, cb = -1;
    MINDSP(3.0, 1.2, -0.7, 9.0, 5000.0, 800.0, 1.4, 0.35, 0.1, kOnAxis, A, ca);
    MINDSP(9.0, 1.2, -0.7, 3.0, 5000.0, 800.0, 1.4, 0.35, 0.1, kOnAxis, B, cb);
    ASSERT_EQ(ca, 0);
    ASSERT_EQ(cb, 0);
    for (int i : {0, 1, 3, 4, 8}) EXPECT_DOUBLE_EQ(A[i], B[i]) << i;
    EXPECT_DOUBLE_EQ(B[6], -A[2]);  // V(1,3) with V(3,1)
    EXPECT_DOUBLE_EQ(B[2], -A[6]);
    EXPECT_DOUBLE_EQ(B[7], -A[5]);  // V(2,3) with V(3,2)
    EXPECT_DOUBLE_EQ(B[5], -A[7]);
}

TEST(MindlinKernel, ModulusGradientAndFactorEnterAsStated) {
    // Directly below the source (R = 0): p = 0, so the vertical term is
    // divided by E(1.6) = (1.6 R1 + c) k + E0 and by r.
    const double c = 2.0, z = 6.0, E0 = 100.0, k = 50.0, r = 2.0, nu = 0.0;
    double V[9];
    int code = -1;
    MINDSP(c, 0.0, 0.0, z, E0, k, r, nu, 0.1, kOnAxis, V, code);
    ASSERT_EQ(code, 0);
    const double R1 = 4.0, R2 = 8.0;
    const double w = 6.0 * c * z * (z + c) / std::pow(R2, 5);
    const double num = (8.0 - 3.0) / R2 + 3.0 / R1 + 16.0 / 64.0 + (3.0 * 64.0 - 24.0) / 512.0 + w * 8.0;
    EXPECT_NEAR(V[8], num / ((1.600000023841858 * R1 + c) * k + E0) / r, 1e-15);
    EXPECT_EQ(V[2], 0.0);  // no coupling on the axis: R = 0
    EXPECT_EQ(V[1], 0.0);
}

TEST(MindlinKernel, ErrorCodesHighestWinsAndCloseDistance) {
    struct Case {
        double c, z, E0, k, r, nu;
        int code;
    };
    const Case cases[] = {
        {1, 2, 1, 1, 1, -0.1, 1}, {1, 2, 1, 1, 1, 0.6, 2},    {1, 2, -1, 1, 1, 0.3, 4},
        {1, 2, 1, -1, 1, 0.3, 5}, {-1, 2, 1, 1, 1, 0.3, 6},   {1, -2, 1, 1, 1, 0.3, 7},
        {1, 2, 1, 1, 0.005, 0.3, 8}, {1, 2, 1, 1, 101, 0.3, 9}, {-1, -2, -1, -1, 101, 0.6, 9},
        {1, 2, -1, 1, 1, 0.6, 4},
    };
    for (const auto& t : cases) {
        double V[9];
        int code = 0;
        MINDSP(t.c, 5.0, 0.0, t.z, t.E0, t.k, t.r, t.nu, 0.1, kOnAxis, V, code);
        EXPECT_EQ(code, t.code);
    }
    double V[9];
    int code = 0;
    MINDSP(5.0, 0.0, 0.0, 5.0005, 1.0, 1.0, 1.0, 0.3, 0.0010000000474974513, kOnAxis, V, code);
    EXPECT_EQ(code, 3);
    MINDSP(5.0, 0.0, 0.0, 5.0005, 1.0, 1.0, 101.0, 0.7, 0.0010000000474974513, kOnAxis, V, code);
    EXPECT_EQ(code, 3);  // over any other code
    MINDSP(5.0, 0.0, 0.0, 5.002, 1.0, 1.0, 1.0, 0.3, 0.0010000000474974513, kOnAxis, V, code);
    EXPECT_EQ(code, 0);
}

TEST(MindlinKernel, EmpiricalFactorsOfTheGrowingModulus) {
    // A receiver off the axis in soil whose modulus grows with depth, with
    // nu, p = R / R1 and r all away from the values that hide a factor. Each
    // term is divided by the modulus at its own effective depth t x R1 + c,
    // with (hand calculation, c = 3, dx = 2.5, dy = -1.5, z = 7, E0 = 2000,
    // k = 800, r = 1.6, nu = 0.35; R = 2.91548, R1 = 4.94975, p = 0.589016):
    //   H1: t = (0.15 nu + 0.48 - 3.01 nu^2) p^4 + 1.22 = 1.239713
    //   H2: t = 1.22 - (0.33 nu + 0.30 + 1.02 nu^2) p   = 0.901667
    //   X, Xr: t = 0.7, divided further by (r + 1) / 2
    //   Y:  t = (0.74 - 2.45 nu + 10.70 nu^2) p^4 + 1.60 = 1.743627, divided by r
    // H1 = 5.31333513729788e-05, H2 = 7.107328242641495e-05,
    // X = 1.4151450090012404e-05, Xr = 1.0019013273844421e-05,
    // Y = 4.6068010744507734e-05; co = 2.5 / R, si = -1.5 / R.
    double V[9];
    int code = -1;
    MINDSP(3.0, 2.5, -1.5, 7.0, 2000.0, 800.0, 1.6, 0.35, 0.1, kOnAxis, V, code);
    ASSERT_EQ(code, 0);
    const double expected[9] = {6.632447714756419e-05,  -7.914675464751241e-06, 8.591233004941667e-06,
                                -7.914675464751241e-06, 5.788215665182953e-05,  -5.154739802965e-06,
                                1.2134768340759781e-05, -7.280861004455869e-06, 4.6068010744507734e-05};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(V[i], expected[i], 1e-13 * std::abs(expected[i])) << "term " << i;
}
