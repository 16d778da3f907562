// Two piles under a superstructure whose stiffness couples every freedom
// with every other and whose block between the two support nodes is not
// symmetric, through both sources of the superstructure: the matrix
// interface file (a superelement on the two support nodes) and the solver
// stand-in (a third node condensed by the solver). The head displacements
// of the interface equations are checked against a dense solve written
// here: (K + the pile-head stiffness at the support nodes) u = f - LHEAD,
// K the whole superstructure given to the source, f its loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "JacketFixture.hpp"
#include "LoadLoopFixture.hpp"
#include "MurlenNativeAPI.hpp"
#include "SolverInstallation.hpp"
#include "tavrin/input/SolverLibrary.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "tavrin/solution/LoadVectors.hpp"

namespace {

using Matrix = std::vector<std::vector<double>>;
using Vector = std::vector<double>;

// Gaussian elimination with partial pivoting.
Vector Solve(Matrix A, Vector b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
        std::swap(A[k], A[p]);
        std::swap(b[k], b[p]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = A[i][k] / A[k][k];
            for (std::size_t j = k; j < n; ++j) A[i][j] -= f * A[k][j];
            b[i] -= f * b[k];
        }
    }
    Vector x(n);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t j = i + 1; j < n; ++j) s -= A[i][j] * x[j];
        x[i] = s / A[i][i];
    }
    return x;
}

// The superstructure of `nodes` nodes: K = 1e4 B^T B + 1e5 I with a dense
// integer B, symmetric and positive definite; its blocks between two nodes
// are full and not symmetric.
Matrix Superstructure(int nodes) {
    const std::size_t n = 6 * static_cast<std::size_t>(nodes);
    Matrix B(n, Vector(n)), K(n, Vector(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) B[i][j] = double(int((7 * i + 3 * j + i * j) % 11) - 5);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            double s = 0.0;
            for (std::size_t k = 0; k < n; ++k) s += B[k][i] * B[k][j];
            K[i][j] = 1.0e4 * s + (i == j ? 1.0e5 : 0.0);
        }
    return K;
}

// Superstructure loads of node 1, 2, 3 (the third only on the solver route).
const Vector kLoad[3] = {{1.0e3, -2.0e3, 5.0e3, 300, -400, 100},
                         {-500, 1500, 4.0e3, -200, 100, 250},
                         {200, 100, -300, 50, 0, -60}};
const TavrinCommon::Real6 kLhead[2] = {{10, -20, 30, 0, 5, 0}, {-5, 0, 15, 2, 0, -3}};

// Pile-head stiffness of pile p (1, 2): diagonal with the couplings of a
// lateral freedom with a rotation.
Matrix HeadStiffness(int p) {
    const double s = p == 1 ? 1.0 : 1.5;
    Matrix S(6, Vector(6, 0.0));
    const double d[6] = {2e5, 3e5, 4e5, 5e6, 6e6, 7e6};
    for (int i = 0; i < 6; ++i) S[i][i] = s * d[i];
    S[0][4] = S[4][0] = s * 1.0e5;
    S[1][3] = S[3][1] = -s * 1.0e5;
    return S;
}

// The head displacements of the two piles from the whole system: K with the
// pile-head stiffness added at nodes 1 and 2, loads minus LHEAD there.
std::array<Vector, 2> Expected(const Matrix& K) {
    Matrix A = K;
    Vector b(K.size(), 0.0);
    for (std::size_t node = 0; node < K.size() / 6; ++node)
        for (std::size_t r = 0; r < 6; ++r) b[6 * node + r] = kLoad[node][r];
    for (int p = 1; p <= 2; ++p) {
        const Matrix S = HeadStiffness(p);
        const std::size_t o = 6 * static_cast<std::size_t>(p - 1);
        for (std::size_t i = 0; i < 6; ++i) {
            for (std::size_t j = 0; j < 6; ++j) A[o + i][o + j] += S[i][j];
            b[o + i] -= kLhead[p - 1][i];
        }
    }
    const Vector u = Solve(A, b);
    return {Vector(u.begin(), u.begin() + 6), Vector(u.begin() + 6, u.begin() + 12)};
}

// K with its block between nodes 1 and 2 transposed (K stays symmetric).
Matrix TransposedCoupling(Matrix K) {
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            K[i][6 + j] = K[j][6 + i];
            K[6 + j][i] = K[j][6 + i];
        }
    return K;
}

// The superstructure of the solver route condensed to nodes 1 and 2:
// S = K_RR - K_RC K_CC^-1 K_CR and g = f_R - K_RC K_CC^-1 f_C, as a two-node
// superstructure (its loads replace kLoad for the check of a transposed block).
Matrix Condensed(const Matrix& K, Vector& g) {
    Matrix Kcc(6, Vector(6));
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) Kcc[i][j] = K[12 + i][12 + j];
    Matrix S(12, Vector(12));
    for (std::size_t j = 0; j < 12; ++j) {
        Vector col(6);
        for (std::size_t i = 0; i < 6; ++i) col[i] = K[12 + i][j];
        const Vector y = Solve(Kcc, col);
        for (std::size_t i = 0; i < 12; ++i) {
            double s = 0.0;
            for (std::size_t k = 0; k < 6; ++k) s += K[i][12 + k] * y[k];
            S[i][j] = K[i][j] - s;
        }
    }
    const Vector y = Solve(Kcc, kLoad[2]);
    g.assign(12, 0.0);
    for (std::size_t i = 0; i < 12; ++i) {
        double s = 0.0;
        for (std::size_t k = 0; k < 6; ++k) s += K[i][12 + k] * y[k];
        g[i] = kLoad[i / 6][i % 6] - s;
    }
    return S;
}

// Expected of a two-node superstructure S with node loads g.
std::array<Vector, 2> ExpectedTwoNodes(const Matrix& S, const Vector& g) {
    Matrix A = S;
    Vector b = g;
    for (int p = 1; p <= 2; ++p) {
        const Matrix H = HeadStiffness(p);
        const std::size_t o = 6 * static_cast<std::size_t>(p - 1);
        for (std::size_t i = 0; i < 6; ++i) {
            for (std::size_t j = 0; j < 6; ++j) A[o + i][o + j] += H[i][j];
            b[o + i] -= kLhead[p - 1][i];
        }
    }
    const Vector u = Solve(A, b);
    return {Vector(u.begin(), u.begin() + 6), Vector(u.begin() + 6, u.begin() + 12)};
}

// The largest difference of two head results relative to the largest value
// of a freedom kind (translations, rotations) over both piles.
double Difference(const std::array<Vector, 2>& a, const std::array<Vector, 2>& b) {
    double worst = 0.0;
    for (int kind = 0; kind < 2; ++kind) {
        double scale = 0.0, diff = 0.0;
        for (int p = 0; p < 2; ++p)
            for (int r = 3 * kind; r < 3 * kind + 3; ++r) {
                scale = std::max(scale, std::fabs(b[p][r]));
                diff = std::max(diff, std::fabs(a[p][r] - b[p][r]));
            }
        worst = std::max(worst, diff / scale);
    }
    return worst;
}

// Two piles on support nodes 1 and 2, their head stiffness and load
// corrections as above, one load vector of one increment, no transformation.
struct CoupledJacket : looptest::Group {
    CoupledJacket() {
        TavrinCommon& c = *cmn;
        TwoPilesUnderASuperstructure();
        c.NOTRAN = 1;
        c.DQTOT = 1.0;
    }
    // The load vector's loads, then the interface equations.
    std::array<Vector, 2> Solve() {
        TavrinCommon& c = *cmn;
        EXPECT_TRUE(LOAD(c, 0, nullptr));
        for (int p = 1; p <= 2; ++p) {
            const Matrix S = HeadStiffness(p);
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) c.SHEAD[p - 1][static_cast<std::size_t>(6 * j + i)] = S[i][j];
            c.LHEAD[p - 1] = kLhead[p - 1];
        }
        SOLVER(c);
        EXPECT_EQ(c.IERR, 0);
        std::array<Vector, 2> u;
        for (int p = 0; p < 2; ++p) u[p] = Vector(c.DSPHDI[p][0].begin(), c.DSPHDI[p][0].end());
        return u;
    }
};

void ExpectHeads(const std::array<Vector, 2>& got, const std::array<Vector, 2>& expected, const char* route) {
    for (int p = 0; p < 2; ++p)
        for (int r = 0; r < 6; ++r)
            EXPECT_NEAR(got[p][r], expected[p][r], 1.0e-9 * std::fabs(expected[p][r]) + 1.0e-15)
                << route << " pile " << p + 1 << " freedom " << r + 1;
}

}  // namespace

// The matrix interface file holds K of two nodes block by block (i <= j);
// a block given the other way round would move the heads by far more than
// the check allows.
TEST(CoupledSuperstructure, MatrixInterfaceFile) {
    const Matrix K = Superstructure(2);
    const auto expected = Expected(K);
    EXPECT_GT(Difference(Expected(TransposedCoupling(K)), expected), 0.1);

    CoupledJacket j;
    TavrinCommon& c = j.c();
    jacket::WriteMatrixFile(
        "JACKM21.VRX", {{-2, 0, 0}, {2, 1, 0}},
        [&](int i, int k, int r, int col) {
            return K[static_cast<std::size_t>(6 * (i - 1) + r)][static_cast<std::size_t>(6 * (k - 1) + col)];
        },
        1, [](int node, int, int r) { return kLoad[node - 1][static_cast<std::size_t>(r)]; });
    c.MIFMODEL = jacket::ReadModel("JACKM21.VRX");
    c.SUPNOD = {1, 2};
    ExpectHeads(j.Solve(), expected, "matrix file");
}

// The solver stand-in holds K of three nodes and condenses the third; the
// check solves the whole system, so it does not depend on the condensation.
TEST(CoupledSuperstructure, SolverStandIn) {
    const Matrix K = Superstructure(3);
    const auto expected = Expected(K);
    Vector g;
    const Matrix S = Condensed(K, g);
    EXPECT_LT(Difference(ExpectedTwoNodes(S, g), expected), 1.0e-9);  // the condensation is exact
    EXPECT_GT(Difference(ExpectedTwoNodes(TransposedCoupling(S), g), expected), 0.1);

    CoupledJacket j;
    TavrinCommon& c = j.c();
    solvertest::SolverInstallation murlen{j.dir.path(), "10.9.0"};
    std::ostringstream model;
    model.precision(17);
    model << "NODES 3 1005 1006 1007\nSTIFFNESS\n";
    for (const auto& row : K) {
        for (double x : row) model << x << ' ';
        model << '\n';
    }
    model << "LOADCASES 1\n";
    for (const auto& f : kLoad)
        for (double x : f) model << x << ' ';
    model << "\nRETAIN 2 1005 1006\n";
    testsupport::WriteFile("murlen_model.txt", model.str());
    ASSERT_EQ(LoadMurlenLibrary(), "");
    c.SCHUR = Corvel::Murlen::API::MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
    ASSERT_TRUE(c.SCHUR);
    ASSERT_EQ(c.SCHUR->ReduceMatrix(), 0);
    ASSERT_EQ(c.SCHUR->ReduceRightHandSide(), 0);
    c.CONNOD = {1, 2};
    c.EXTNOD = {1005, 1006};
    ExpectHeads(j.Solve(), expected, "solver");
}
