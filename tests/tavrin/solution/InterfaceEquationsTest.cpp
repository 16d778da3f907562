// The interface equations and the load vectors: a pile group under a
// superstructure turned by a rotation that is not symmetric gives the same
// physical answer as the unturned one; unsymmetric head matrices, the
// equation error, a singular system, the dummy head's own springs, reversed
// blocks and the messages of missing or bad superstructure data.
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "LoadLoopFixture.hpp"
#include "TextCount.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/input/FormattedInputReader.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "common/FemRuntime.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/LoadVectors.hpp"
#include "tavrin/solution/Superstructure.hpp"

using looptest::Group;
using piletest::AddPile;
using piletest::PileSpec;

using testsupport::Count;

namespace {

using Matrix = std::vector<double>;  // n x n, row-major

// 6 x 6 rotation blockdiag(R, R) applied as R6^T K R6 to every 6 x 6 block
// of K (n = 6 m), and R6^T f to every 6-vector.
Matrix ToSuperstructure(const Matrix& Kp, int m, const double R[3][3]) {
    const int n = 6 * m;
    auto r6 = [&](int i, int j) { return (i / 3 == j / 3) ? R[i % 3][j % 3] : 0.0; };
    Matrix Ks(static_cast<std::size_t>(n * n), 0.0);
    for (int a = 0; a < m; ++a)
        for (int b = 0; b < m; ++b)
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j) {
                    double s = 0.0;
                    for (int k = 0; k < 6; ++k)
                        for (int l = 0; l < 6; ++l) s += r6(k, i) * Kp[static_cast<std::size_t>((6 * a + k) * n + 6 * b + l)] * r6(l, j);
                    Ks[static_cast<std::size_t>((6 * a + i) * n + 6 * b + j)] = s;
                }
    return Ks;
}

// A superstructure given by its full matrix and node loads (in its axes).
class FakeSuperstructure final : public InterfaceEquations::ISuperstructure {
public:
    Matrix K;
    int nodes = 0;
    std::vector<std::vector<double>> loads;  // per node; empty: none
    bool solver = true;
    bool reverseAll = false;
    int size = 36;

    bool FromSolver() const override { return solver; }
    std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) override {
        nodeI = o;
        nodeJ = h;
        reversed = reverseAll;
        const int n = 6 * nodes;
        std::vector<double> v(static_cast<std::size_t>(size), 0.0);
        // Row r of the block of h and o, or its columns when reversed.
        for (int r = 0; r < 6 && size == 36; ++r)
            for (int k = 0; k < 6; ++k) {
                const double x = K[static_cast<std::size_t>((6 * (h - 1) + r) * n + 6 * (o - 1) + k)];
                v[static_cast<std::size_t>(reversed ? 6 * k + r : 6 * r + k)] = x;
            }
        return v;
    }
    std::vector<double> Load(int k, int, int& node) override {
        node = k;
        return loads[static_cast<std::size_t>(k - 1)];
    }
};

// Two support nodes joined by a stiff frame: K = [[G + a, -G], [-G, G + a]]
// with G = B^T B for a fixed B (symmetric, positive semi-definite).
Matrix Frame() {
    const double B[6][6] = {{4, 1, 0, 0, 1, 0}, {0, 3, 1, 0, 0, 1}, {1, 0, 5, 1, 0, 0},
                            {0, 0, 1, 2, 1, 0}, {0, 1, 0, 0, 3, 1}, {1, 0, 0, 1, 0, 2}};
    double G[6][6];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += B[k][i] * B[k][j];
            G[i][j] = 2.0e4 * s;
        }
    Matrix K(144, 0.0);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const double a = i == j ? 1.0e3 : 0.0;
            K[static_cast<std::size_t>(i * 12 + j)] = G[i][j] + a;
            K[static_cast<std::size_t>((i + 6) * 12 + j + 6)] = G[i][j] + a;
            K[static_cast<std::size_t>(i * 12 + j + 6)] = -G[i][j];
            K[static_cast<std::size_t>((i + 6) * 12 + j)] = -G[i][j];
        }
    return K;
}

struct Jacket : Group {
    std::shared_ptr<FakeSuperstructure> sup = std::make_shared<FakeSuperstructure>();
    Jacket() {
        auto& c = this->c();
        TwoPilesUnderASuperstructure();
        c.SUPNOD = {11, 12};
        sup->nodes = 2;
        c.SUPERSTRUCTURE = sup;
    }
};

}  // namespace

TEST(InterfaceEquations, TurnedSuperstructureGivesTheSameAnswerAsTheUnturnedOne) {
    // Pile-group axes from the superstructure's: 30 degrees about x, with
    // offsets (which move points only).
    const double a = 30.0 * std::atan(1.0) / 45.0;
    const double R[3][3] = {{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}};
    const Matrix Kp = Frame();
    const std::vector<std::vector<double>> fp = {{3.0e3, -1.0e3, 2.0e4, 5.0e2, -2.0e2, 1.0e2},
                                                 {-1.0e3, 2.0e3, 3.0e4, -3.0e2, 4.0e2, -1.0e2}};

    Jacket flat;
    flat.c().NOTRAN = 1;
    flat.sup->K = Kp;
    flat.sup->loads = fp;
    ASSERT_TRUE(LOAD(flat.c(), 0, nullptr));
    LoadLoop::IterateIncrement(flat.c());
    ASSERT_EQ(flat.c().ICONV, 0);

    Jacket turned;
    auto& c = turned.c();
    c.NOTRAN = 0;
    c.DELTAX = 5.0;
    c.DELTAY = -3.0;
    c.DELTAZ = 1.0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) c.COS.values[static_cast<std::size_t>(3 * (i - 1) + j - 1)] = R[i - 1][j - 1];  // input order
    TRAN66(c.COS.data(), c.TRAMAT.data());
    turned.sup->K = ToSuperstructure(Kp, 2, R);
    // f_s = R^T f_p.
    for (const auto& f : fp) {
        std::vector<double> s(6, 0.0);
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 6; ++k)
                if (i / 3 == k / 3) s[static_cast<std::size_t>(i)] += R[k % 3][i % 3] * f[static_cast<std::size_t>(k)];
        turned.sup->loads.push_back(s);
    }
    // The stored blocks of the turned superstructure differ from the flat ones.
    ASSERT_GT(std::abs(turned.sup->K[1 * 12 + 2] - Kp[1 * 12 + 2]), 1.0);
    ASSERT_TRUE(LOAD(c, 0, nullptr));
    for (int p = 1; p <= 2; ++p)
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(c.PHEAD[p - 1][k], fp[p - 1][k], 1e-9 * 3.0e4) << p << k;
    LoadLoop::IterateIncrement(c);
    ASSERT_EQ(c.ICONV, 0);
    for (int p = 1; p <= 2; ++p)
        for (int k = 0; k < 6; ++k) {
            const double ref = flat.Head(p)[k];
            EXPECT_NEAR(turned.Head(p)[k], ref, 1e-9 * std::abs(flat.Head(p)[2]) + 1e-14) << p << " " << k;
            EXPECT_NEAR(c.FHEAD[p - 1][0][k], flat.c().FHEAD[p - 1][0][k], 1e-7 * 3.0e4) << p << " " << k;
        }
    // The superstructure takes part: the heads do not move as free piles.
    Group free;
    free.Load(free.Pile(-2.0, 0.0), fp[0][0], fp[0][1], fp[0][2]);
    LoadLoop::IterateIncrement(free.c());
    EXPECT_GT(std::abs(free.Head(1)[0] - flat.Head(1)[0]), 0.1 * std::abs(free.Head(1)[0]));
}

TEST(InterfaceEquations, ReversedBlocksAreTakenColumnByColumn) {
    const Matrix Kp = Frame();
    Jacket a, b;
    for (Jacket* j : {&a, &b}) {
        j->c().NOTRAN = 1;
        j->sup->K = Kp;
        j->sup->loads = {{1.0e3, 0, 2.0e4, 0, 0, 0}, {0, 1.0e3, 2.0e4, 0, 0, 0}};
        ASSERT_TRUE(LOAD(j->c(), 0, nullptr));
    }
    b.sup->reverseAll = true;
    LoadLoop::IterateIncrement(a.c());
    LoadLoop::IterateIncrement(b.c());
    for (int p = 1; p <= 2; ++p)
        for (int k = 0; k < 6; ++k) EXPECT_EQ(a.Head(p)[k], b.Head(p)[k]);
}

TEST(InterfaceEquations, SuperstructureWithoutLoadsAndLoadsFromThePileFile) {
    // The solver has no loads for any node: the vector is empty, unless the
    // pile-head load file gave loads.
    Jacket j;
    j.sup->K = Frame();
    j.sup->loads = {{}, {}};
    j.c().NOTRAN = 1;
    EXPECT_FALSE(LOAD(j.c(), 0, nullptr));

    // The same superstructure with "LOAD.09" giving both piles their loads
    // (label, count, one record per pile): the vector holds the file's
    // loads times the load vector multiplier 2, and is analysed.
    Jacket f;
    TavrinCommon& c = f.c();
    f.sup->K = Frame();
    f.sup->loads = {{}, {}};
    c.NOTRAN = 1;
    c.LOAPIL = 1;
    c.VECFAC = {{2.0, 1.0, 1.0}};
    {
        using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
        auto w = Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter::Create("LOAD.09");
        BinaryFortranRecord(*w).Add(std::string("From the generator") + std::string(62, ' '), 80);
        BinaryFortranRecord(*w).Add(static_cast<std::int32_t>(2));
        const double loads[2][6] = {{1.0e3, 0, 2.0e4, 0, 50, 0}, {0, -1.0e3, 3.0e4, 20, 0, -10}};
        for (int p = 2; p >= 1; --p) {
            BinaryFortranRecord r(*w);
            r.Add(static_cast<std::int32_t>(p));
            for (double x : loads[p - 1]) r.Add(x);
        }
    }
    ASSERT_TRUE(LOAD(c, 1, std::make_shared<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>("LOAD.09")));
    EXPECT_EQ(c.PHEAD[0], (TavrinCommon::Real6{2.0e3, 0, 4.0e4, 0, 100, 0}));
    EXPECT_EQ(c.PHEAD[1], (TavrinCommon::Real6{0, -2.0e3, 6.0e4, 40, 0, -20}));
    EXPECT_EQ(std::string(c.VECLAB(1).elems, 18), "From the generator");
    const std::string listing = f.Listing();
    EXPECT_NE(listing.find(" LOAD VECTOR LABEL (NOBRAK) : From the generator"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" FIXED INTERFACE LOAD VECTOR"), std::string::npos) << listing;
}

TEST(InterfaceEquations, BadSuperstructureDataStopTheRun) {
    struct Case {
        const char* name;
        bool solver;
        int size;
        const char* message;
    };
    const Case cases[] = {
        {"solver block", true, 35, "Failed reading stiffnessmatrix from Murlen"},
        // No block at all (the AMDSTIFF card of the pair missing): said so,
        // not "NOT 6 ... DEGREES OF FREEDOM: 6".
        {"matrix file block missing", false, 0, "NOT FOUND STIFFNESS MATRIX BLOCK (AMDSTIFF) FOR STRUCT."},
        {"matrix file block", false, 35, "NUMBER OF DEGREES OF FREEDOM IS NOT 6 FOR STRUCT."},
    };
    for (const Case& k : cases) {
        Jacket j;
        j.sup->K = Frame();
        j.sup->solver = k.solver;
        j.sup->size = k.size;
        j.c().NOTRAN = 1;
        EXPECT_THROW(SOLVER(j.c()), Common::FailedanalysisException) << k.name;
        const std::string log = j.RunLog();
        EXPECT_NE(log.find(k.message), std::string::npos) << k.name << log;
        if (!k.solver) {
            EXPECT_EQ(log.find("DEGREES OF FREEDOM:"), std::string::npos) << k.name << log;
        }
        if (!k.solver && k.size == 35) {
            EXPECT_NE(log.find("NUMBER OF VALUES (6 X 6 = 36 EXPECTED):"), std::string::npos) << log;
        }
    }
    // No superstructure data at all.
    Jacket none;
    none.c().SUPERSTRUCTURE.reset();
    EXPECT_THROW(SOLVER(none.c()), Common::FailedanalysisException);
    EXPECT_NE(none.RunLog().find("NOT FOUND MATRIX CONTROL DATA FOR STIFFNES FOR SUPER-"), std::string::npos);
}

TEST(InterfaceEquations, UnsymmetricHeadMatricesAreSolvedAsTheyAre) {
    // One free pile whose head matrix is given unsymmetric: the solution is
    // that of the full matrix (checked by its product), not of its upper
    // triangle mirrored.
    Group g;
    auto& c = g.c();
    const int p = g.Pile(0.0, 0.0, 4);
    c.MISC(2) = 1;
    c.MISC(1) = 1;
    double K[6][6] = {};
    for (int i = 0; i < 6; ++i) K[i][i] = 10.0 + i;
    K[0][4] = 3.0;  // force 1 per unit displacement 5
    K[4][0] = 1.0;
    K[1][3] = -2.0;
    // SHEAD(j, h) is the force h of a unit displacement j.
    for (int h = 0; h < 6; ++h)
        for (int j = 0; j < 6; ++j) c.SHEAD[0][static_cast<std::size_t>(j + 6 * h)] = K[h][j];
    c.PHEAD[0] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    SOLVER(c);
    const auto& u = g.Head(p);
    for (int h = 0; h < 6; ++h) {
        double f = 0.0;
        for (int j = 0; j < 6; ++j) f += K[h][j] * u[static_cast<std::size_t>(j)];
        EXPECT_NEAR(f, c.PHEAD[0][static_cast<std::size_t>(h)], 1e-12) << h;
        EXPECT_NEAR(c.FHEAD[0][0][static_cast<std::size_t>(h)], c.PHEAD[0][static_cast<std::size_t>(h)], 1e-12) << h;
    }
    // The equation error line reports the residual, here at rounding level.
    EXPECT_LT(c.EQNERR, 1e-12);
    EXPECT_NE(g.RunLog().find(" EQUATION SOLUTION ERROR   ELM , ERR ="), std::string::npos);
}

TEST(InterfaceEquations, SystemThatIsNotPositiveDefiniteStopsTheRun) {
    // A negative diagonal term, in a symmetric head matrix and in unsymmetric
    // ones (solved by LU, whose symmetric part is checked): a head that gives
    // way under its load, xT K x < 0 for x along freedom 3.
    for (int variant = 0; variant < 3; ++variant) {
        Group g;
        auto& c = g.c();
        g.Pile(0.0, 0.0, 4);
        c.MISC(2) = variant == 2 ? 1 : 0;
        c.SHEAD[0] = {};
        for (int i = 0; i < 6; ++i) c.SHEAD[0][static_cast<std::size_t>(7 * i)] = i == 2 ? -1.0 : 1.0;
        if (variant > 0) c.SHEAD[0][4] = 0.5;  // force 5 of a unit displacement 1 only
        EXPECT_THROW(SOLVER(c), Common::FailedanalysisException) << variant;
        const std::string lis = g.Listing();
        EXPECT_NE(lis.find(" **** SR/SOLVER  : An error condition was detected, Explanation     : Negative diagonal term in "
                           "-A- matrix."),
                  std::string::npos)
            << variant << lis;
    }
}

TEST(InterfaceEquations, DummyHeadWithItsOwnSpringsAndGivenValues) {
    // A dummy head alone: its springs k (kind 1, from PILAX), given forces
    // (kind 3, PILAX2 values 1-3 ... as stored) and displacements (kind 2).
    Group g;
    auto& c = g.c();
    PileSpec dummy;
    dummy.nel = 0;
    const int d = AddPile(c, dummy);
    c.MASPIL[0] = d;
    c.IDUMMY = 1;
    c.NCONN = 1;
    // Values 1-6 springs, 7-12 given forces, 13-18 given displacements.
    c.PILAX[0] = {100, 200, 300, 400, 500, 600, 1, 2, 3};
    c.PILAX2[0] = {4, 5, 6, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    c.DQTOT = 0.5;
    c.PHEAD[0] = {10, 20, 30, 40, 50, 60};
    DUMHED(c);
    SOLVER(c);
    // Spring k with the given displacement g and force q of the step:
    // k (u - dq g) = P dq + dq q.
    const double k[6] = {100, 200, 300, 400, 500, 600}, q[6] = {1, 2, 3, 4, 5, 6}, gd[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (int i = 0; i < 6; ++i) {
        const double u = (c.PHEAD[0][static_cast<std::size_t>(i)] * 0.5 + 0.5 * q[i]) / k[i] + 0.5 * gd[i];
        EXPECT_NEAR(g.Head(d)[static_cast<std::size_t>(i)], u, 1e-14) << i;
        EXPECT_EQ(c.NODVAL[0][0][0][static_cast<std::size_t>(i)], k[i]);
    }
}

namespace {

// Vector 1: the solver has no loads for it (`emptyLines`, two increment
// lines unless given); vector 2 is loaded, with the given increment line.
void RunTwoVectors(Jacket& j, const std::string& lastLine, const std::vector<std::string>& emptyLines = {}) {
    auto& c = j.c();
    struct Loads final : InterfaceEquations::ISuperstructure {
        std::shared_ptr<FakeSuperstructure> inner;
        bool FromSolver() const override { return true; }
        std::vector<double> StiffnessBlock(int o, int h, bool& r, int& a, int& b) override {
            return inner->StiffnessBlock(o, h, r, a, b);
        }
        std::vector<double> Load(int k, int v, int& node) override {
            node = k;
            return v == 1 ? std::vector<double>() : std::vector<double>{1.0e3, 0, 2.0e4, 0, 0, 0};
        }
    };
    auto loads = std::make_shared<Loads>();
    loads->inner = j.sup;
    j.sup->K = Frame();
    c.SUPERSTRUCTURE = loads;
    c.NOTRAN = 1;
    c.NUMVEC = 2;
    c.NUMINC = {emptyLines.empty() ? 2 : static_cast<int>(emptyLines.size()), 1};
    c.KEEP = {0, 0};
    c.VECFAC = {{1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}};
    c.IREV = 4;
    c.NPH = 2;
    c.NF26 = 26;
    c.IPRT2 = 0;
    std::string lines;
    if (emptyLines.empty())
        lines = " 1 1 50 0 0 0 0.5 0.001 0 0 0 0 0 0\n"
                " 1 2 50 0 0 0 1.0 0.001 0 0 0 0 0 0\n";
    for (const auto& line : emptyLines) lines += line + "\n";
    testsupport::WriteFile("TAVRIN.TMP", lines + lastLine);
    int status = 0;
    Common::OpenUnit(c, 26, "TAVRIN.TMP", "old", "formatted", status, Common::OpenStatusRule::ZeroOnSuccess);
    ASSERT_EQ(status, 0);
    LODLOP(c, nullptr);
}

}  // namespace

TEST(InterfaceEquations, LoadLoopPassesOverAnEmptyVectorAndItsIncrementLines) {
    // The increment line of vector 2 asks for traces the run cannot serve.
    Jacket j;
    auto& c = j.c();
    RunTwoVectors(j, " 2 1 50 1111 0 -3 1.0 0.001 0 0 0 0 99999 7\n");
    const std::string lis = testsupport::ReadFile("TAVRIN.LIS");
    const std::string log = testsupport::ReadFile("TAVRIN.MLG");
    EXPECT_EQ(Count(lis, " EMPTY LOAD CASE SKIPPED"), 1) << lis;
    EXPECT_EQ(Count(log, " EMPTY LOAD CASE SKIPPED"), 1);
    EXPECT_EQ(log.find("SEQUENCE ERROR"), std::string::npos) << log;
    EXPECT_NE(log.find(" LOAD INCREMENT =   1  RESULTING VALUES UPDATED"), std::string::npos) << log;
    EXPECT_NE(log.find(" WARNING FROM SR/LODLOP : TRACE PILE NPTRC =    -3 IS NOT A PILE HEAD, NO TRACE"), std::string::npos)
        << log;
    EXPECT_NE(log.find(" WARNING FROM SR/LODLOP : TRACE NODE MISC(10) =   99999 IS NOT A PILE NODE, NO TRACE"),
              std::string::npos);
    EXPECT_NE(log.find(" WARNING FROM SR/LODLOP : PRINT UNIT MISC(11) =     7 IS A UNIT OF THE RUN,"), std::string::npos);
    EXPECT_EQ(c.MISC(11), c.NF14);
    // The convergence print with the resulting head tables (IPRT2 = 1111),
    // and the force sum: the applied loads of both heads.
    EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 1);
    EXPECT_NE(lis.find(" PILE HEAD GLOBAL RESULTING DISPLACEMENTS"), std::string::npos);
    EXPECT_NE(lis.find(" PILE HEAD GLOBAL INCREMENTAL FORCES"), std::string::npos);
    EXPECT_NE(log.find(" NORMAL EXIT FROM TAVRIN"), std::string::npos);
}

TEST(InterfaceEquations, EveryIncrementLineOfAnEmptyVectorIsReadAndNoneOfItsValuesIsUsed) {
    // Four increment lines of the empty vector, each with values of its own;
    // the loaded vector runs on its own line alone: its increment is its
    // whole load factor (from 0), with its own limit and criterion.
    Jacket j;
    auto& c = j.c();
    c.LENFAC = 1.0;
    RunTwoVectors(j, " 2 1 40 0 0 0 0.8 0.002 0 0 0 0 0 0\n",
                  {" 1 1 11 0 0 0 0.3 0.005 0 0 0 0 0 0", " 1 2 12 0 0 0 1.7 0.006 0 0 0 0 0 0",
                   " 1 3 13 0 0 0 2.9 0.007 0 0 0 0 0 0", " 1 4 14 0 0 0 4.1 0.008 0 0 0 0 0 0"});
    const std::string lis = testsupport::ReadFile("TAVRIN.LIS");
    const std::string log = testsupport::ReadFile("TAVRIN.MLG");
    EXPECT_EQ(Count(lis, " EMPTY LOAD CASE SKIPPED"), 1) << lis;
    EXPECT_EQ(Count(log, " EMPTY LOAD CASE SKIPPED"), 1);
    EXPECT_EQ(log.find("SEQUENCE ERROR"), std::string::npos) << log;
    EXPECT_NE(log.find(" NORMAL EXIT FROM TAVRIN"), std::string::npos) << log;
    // One increment header, the loaded vector's.
    EXPECT_EQ(Count(lis, " LOAD INCREMENT NUMBER  ="), 1);
    EXPECT_NE(lis.find(" LOAD INCREMENT NUMBER  =    1      MAX ITERATIONS         40"), std::string::npos) << lis;
    EXPECT_NE(lis.find("TOTAL LOAD/DISP     0.800"), std::string::npos);
    EXPECT_NE(lis.find("INCREMENT           0.800"), std::string::npos);
    EXPECT_NE(lis.find("CONVERGENCE CRIT 2.00E-03"), std::string::npos);
    EXPECT_EQ(c.LVEC, 2);
    EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 1);
}

TEST(InterfaceEquations, ElementPrintsOnAFreeUnitKeepTheirFile) {
    // MISC(11) = 40, a unit no file of the run uses: the element prints of
    // the unit solutions go to "TAVRIN_UNIT40.LIS", which outlives the run.
    // A unit that has a file of its own already is warned about, and the
    // prints go to the listing.
    for (bool taken : {false, true}) {
        Jacket j;
        if (taken) Common::OpenUnit(j.c(), 40, "OTHER.TXT", "unknown");
        RunTwoVectors(j, " 2 1 50 0 0 0 1.0 0.001 0 0 0 0 0 40\n");
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        const std::string warning = " WARNING FROM SR/LODLOP : PRINT UNIT MISC(11) =    40 IS A UNIT OF THE RUN,";
        EXPECT_EQ(log.find(warning) != std::string::npos, taken) << log;
        const std::string prints = testsupport::ReadFile(taken ? "TAVRIN.LIS" : "TAVRIN_UNIT40.LIS");
        EXPECT_NE(prints.find(" PRINT FROM AXSLV"), std::string::npos) << taken;
        EXPECT_NE(prints.find(" PRINT FROM LATSLV"), std::string::npos) << taken;
        EXPECT_EQ(std::filesystem::exists("TAVRIN_UNIT40.LIS"), !taken);
        for (const auto& e : std::filesystem::directory_iterator("."))
            EXPECT_NE(e.path().filename().string().rfind("fem_io", 0), 0u) << e.path();
        std::filesystem::remove("TAVRIN_UNIT40.LIS");
    }
}
