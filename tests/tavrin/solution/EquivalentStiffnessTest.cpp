// The equivalent linear stiffness re-analysis: the match rules of the
// calibration pile (the two modes, the floor of a small target), the stops
// with their messages, the nonlinear state that the later increments go on
// from, and the written matrices, which applied linearly to the loads give
// back the calibration pile's head displacements.
#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoadLoopFixture.hpp"
#include "common/kobran/VrxReader.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/EquivalentStiffnessReanalysis.hpp"
#include "tavrin/solution/IncrementResults.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"

using looptest::Group;
using looptest::kAxial;
using looptest::kLateral;
using piletest::SetCurve;
namespace es = EquivalentStiffness;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A pile group on softening p-y and t-z curves (slope k up to a first
// displacement, half of it up to ten times that, then a plateau), run by
// increments of half the load as the load loop runs them.
struct Softening : Group {
    Softening() {
        auto& c = this->c();
        Bilinear(0, kLateral, 0.005);
        Bilinear(1, kAxial / c.PI, 0.002);
        c.CONV = 1.0e-6;
        c.MAXIT = 200;
        c.MISC(9) = 8;  // no divergence watch
        c.CRSEC[0][3] = 1.0;  // section modulus
        c.NUMVEC = 1;
        c.NINCLV = 2;
        c.CCMAX.assign(1, {});
    }
    void Bilinear(int kind, double k, double d1) {
        const double d2 = 10.0 * d1, p1 = k * d1, p2 = p1 + 0.5 * k * (d2 - d1);
        SetCurve(c(), kind, 1, {-1.0e3, -d2, -d1, 0.0, d1, d2, 1.0e3}, {-p2, -p2, -p1, 0.0, p1, p2, p2});
    }
    // Increment n of two: load factor n / 2, step 1 / 2; a new increment
    // line clears the re-analysis flag.
    void Increment(int n) {
        auto& c = this->c();
        c.INCCNT = n;
        c.QTOT = 0.5 * n;
        c.DQTOT = 0.5;
        c.IEQRUN = 0;
        LoadLoop::IterateIncrement(c);
        ASSERT_EQ(c.ICONV, 0) << n << " " << c.ITER;
        RESINC(c);
    }
    // Two piles far apart (no interaction), both loaded at the head and
    // along the pile. The re-analysis carries the head loads alone, so its
    // springs must be scaled to match.
    void TwoPiles(double H, double P) {
        Load(Pile(0.0, 0.0), H, 0.3 * H, P);
        Load(Pile(20.0, 0.0), 0.5 * H, 0.0, 0.8 * P);
        LineLoad(1, 40.0, 300.0);
        LineLoad(2, 20.0, 200.0);
    }
    // Line loads along x and z on every element of pile p.
    void LineLoad(int p, double qx, double qz) {
        for (auto& v : c().ELLOAD[0][static_cast<std::size_t>(p - 1)]) v = qx;
        for (auto& v : c().ELLOAD[2][static_cast<std::size_t>(p - 1)]) v = qz;
    }
};

// The linear system K x = f of order 6 (K row by row), by elimination with
// partial pivoting.
std::array<double, 6> Solve(std::array<double, 36> K, std::array<double, 6> f) {
    for (int col = 0; col < 6; ++col) {
        int piv = col;
        for (int r = col + 1; r < 6; ++r)
            if (std::abs(K[6 * r + col]) > std::abs(K[6 * piv + col])) piv = r;
        for (int k = 0; k < 6; ++k) std::swap(K[6 * col + k], K[6 * piv + k]);
        std::swap(f[col], f[piv]);
        for (int r = col + 1; r < 6; ++r) {
            const double m = K[6 * r + col] / K[6 * col + col];
            for (int k = col; k < 6; ++k) K[6 * r + k] -= m * K[6 * col + k];
            f[r] -= m * f[col];
        }
    }
    std::array<double, 6> x{};
    for (int r = 5; r >= 0; --r) {
        double s = f[r];
        for (int k = r + 1; k < 6; ++k) s -= K[6 * r + k] * x[k];
        x[r] = s / K[6 * r + r];
    }
    return x;
}

// Superstructure components of the pile-group vector v (two 3-blocks):
// v = COS-transpose v', COS held row by row.
std::array<double, 6> ToSuperstructure(const TavrinCommon& c, const TavrinCommon::Real6& v) {
    std::array<double, 6> s{};
    const auto& q = c.COS.values;
    for (int b = 0; b < 2; ++b)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) s[3 * b + j] += q[3 * i + j] * v[3 * b + i];
    return s;
}

// The "Faxl,Flat =" factors of the trace lines on the run log.
std::vector<std::pair<double, double>> Factors(const std::string& log) {
    std::vector<std::pair<double, double>> out;
    const std::string key = "Faxl,Flat =";
    for (auto at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const std::string rest = log.substr(at + key.size(), 15);
        out.emplace_back(std::stod(rest.substr(0, 8)), std::stod(rest.substr(8, 7)));
    }
    return out;
}

}  // namespace

// d = sqrt(tl^2 + ta^2); a component below 0.1 of d leaves only the total
// to match (mode 1), otherwise axial and lateral are matched separately.
TEST(EquivalentStiffness, MatchModeFromTheShareOfTheComponents) {
    struct Case {
        double x, y, z;
        int mode;
    };
    const Case cases[] = {
        {0.003, 0.004, 0.012, 2},     // tl = 0.005, d = 0.013: shares 0.38 and 0.92
        {0.0003, 0.0004, 0.012, 1},   // lateral 0.0005 / 0.01201: below 0.1
        {0.03, 0.04, -0.002, 1},      // axial 0.002 / 0.05004: below 0.1
        {0.0, 0.0, 0.004, 1},         // axial only
        {0.0, 0.0, -0.004, 1},        // axial only, upwards
        {0.006, 0.008, -0.0011, 2},   // axial 0.0011 / 0.0101: above 0.1
    };
    for (const auto& k : cases) {
        const auto t = es::MakeTarget(k.x, k.y, k.z);
        EXPECT_EQ(t.mode, k.mode) << k.x << " " << k.y << " " << k.z;
        EXPECT_DOUBLE_EQ(t.axial, k.z);
        EXPECT_DOUBLE_EQ(t.lateral, std::hypot(k.x, k.y));
        EXPECT_DOUBLE_EQ(t.total, std::hypot(std::hypot(k.x, k.y), k.z));
    }
}

// Mode 2 counts each component off by more than 0.005 of its target and
// steps each spring by its own ratio; mode 1 counts the total and steps both
// by one common ratio. A target component below 1e-6 is compared with 1e-6
// as its scale.
TEST(EquivalentStiffness, ComparisonCountsAndStepFactors) {
    es::Target two;
    two.axial = 0.01;
    two.lateral = 0.02;
    two.total = std::hypot(0.01, 0.02);
    two.mode = 2;
    auto m = es::Compare(two, 0.0105, 0.02, 0.0);  // axial 5 % off, lateral exact
    EXPECT_EQ(m.count, 1);
    EXPECT_DOUBLE_EQ(m.ga, 0.0105 / 0.01);
    EXPECT_DOUBLE_EQ(m.gl, 1.0);
    m = es::Compare(two, 0.01004, 0.02008, 0.0);  // 0.4 % off each: matched
    EXPECT_EQ(m.count, 0);
    m = es::Compare(two, 0.0095, 0.019, 0.0);
    EXPECT_EQ(m.count, 2);
    EXPECT_DOUBLE_EQ(m.gl, 0.019 / 0.02);

    es::Target one = two;
    one.mode = 1;
    m = es::Compare(one, 0.5, 0.5, 1.02 * one.total);  // components ignored
    EXPECT_EQ(m.count, 1);
    EXPECT_DOUBLE_EQ(m.ga, m.gl);
    EXPECT_DOUBLE_EQ(m.ga, 1.02 * one.total / one.total);
    EXPECT_EQ(es::Compare(one, 0.0, 0.0, 1.004 * one.total).count, 0);

    // The floor: a lateral target of 1e-8 is scaled by 1e-6, so a lateral
    // result of 1.4e-8 (0.4 of the target off) is within 0.005 of the scale,
    // and one of 1e-8 + 6e-9 is not; the step divides by the floor.
    es::Target tiny;
    tiny.axial = 0.01;
    tiny.lateral = 1.0e-8;
    tiny.total = 0.01;
    tiny.mode = 2;
    m = es::Compare(tiny, 0.01, 1.4e-8, 0.0);
    EXPECT_EQ(m.count, 0);
    EXPECT_DOUBLE_EQ(m.gl, 1.4e-8 / 9.999999974752427e-7);
    EXPECT_EQ(es::Compare(tiny, 0.01, 1.0e-8 + 6.0e-9, 0.0).count, 1);
    // A negative target below the floor takes the floor, positive.
    tiny.axial = -5.0e-7;
    m = es::Compare(tiny, -2.0e-7, 1.0e-8, 0.0);
    EXPECT_DOUBLE_EQ(m.ga, -2.0e-7 / 9.999999974752427e-7);
    EXPECT_EQ(m.count, 1);  // |(-2e-7 + 5e-7) / 1e-6| = 0.3
}

// The floor is a length: 1e-6 times the length factor L. A lateral target of
// 1e-8 m is scaled by the floor in every unit system, so a result 6e-9 m off
// (0.006 of the floor) is unmatched; in km, with an absolute floor of 1e-6,
// 6e-12 km would pass as 6e-6 of it.
TEST(EquivalentStiffness, FloorOfTheTargetInEveryUnitSystem) {
    for (const double L : {1.0, 0.001, 1000.0}) {
        const auto t = es::MakeTarget(0.0, 1.0e-8 * L, 0.01 * L, es::kFloor * L);
        ASSERT_EQ(t.mode, 1) << L;  // the lateral share is below 0.1
        es::Target two = t;
        two.mode = 2;
        EXPECT_EQ(es::Compare(two, 0.01 * L, 1.4e-8 * L, 0.0).count, 0) << L;
        EXPECT_EQ(es::Compare(two, 0.01 * L, (1.0e-8 + 6.0e-9) * L, 0.0).count, 1) << L;
        EXPECT_NEAR(es::Compare(two, 0.01 * L, 1.4e-8 * L, 0.0).gl, 1.4e-8 / 9.999999974752427e-7, 1e-12) << L;
    }
}

// The written matrices, applied linearly to the loads of the increment, give
// back the calibration pile's head displacements of the nonlinear analysis
// (to the match tolerance and the single precision of the records), in the
// superstructure's axes of a non-symmetric rotation. The second increment
// needs several iterations: its factors move away from 1.
TEST(EquivalentStiffness, WrittenMatricesReproduceTheCalibrationPileHeadDisplacements) {
    Softening g;
    auto& c = g.c();
    c.COS.values = {0.0, -1.0, 0.0, 0.6, 0.0, -0.8, 0.8, 0.0, 0.6};
    c.DELTAX = 10.0;
    // Weightless piles: the head loads are then the only loads of the
    // re-analysis, and the matrices alone carry them.
    c.CRSEC[0][8] = c.CRSEC[0][9] = 0.0;
    g.TwoPiles(500.0, 6.0e3);
    c.NPTRC = 1;
    Print::ResultWriters::Of(c).Install(Print::CreateEquivalenStiffnesswriter(c));
    g.Increment(1);
    g.Increment(2);
    c.NPCAL = Print::ResultWriters::EQSWRITER(c)->SelectCalibrationPile();
    ASSERT_EQ(c.NPCAL, 1);
    const auto& u = c.DSPINC[0][0];
    ASSERT_EQ(es::MakeTarget(u[0], u[1], u[2]).mode, 2);
    const auto head = ToSuperstructure(c, c.DSPHDI[0][0]);
    TavrinCommon::Real6 load = c.PHEAD[0];
    for (double& v : load) v *= c.DQTOT;
    const auto force = ToSuperstructure(c, load);
    TAVRI2A(c, 1, 2);
    EXPECT_EQ(c.IEQRUN, 1);
    Print::ResultWriters::Of(c).CloseAll();
    const std::string log = g.RunLog();
    const auto factors = Factors(log);
    ASSERT_GE(factors.size(), 2u) << log;
    EXPECT_NE(factors.back().first, factors.back().second);
    EXPECT_NE(factors.back().first, 1.0);

    IO::Kobran::VrxReader reader;
    reader.Read("TAVRIN_EQSTIFF.FEM");
    std::array<double, 36> K{};
    int records = 0;
    for (const auto& card : reader.GetDataGroups()) {
        if (card.GetName().rfind("AMDSTIFF", 0) != 0) continue;
        ++records;
        const auto& n = card.GetNumbers();
        ASSERT_GE(n.size(), 41u);  // the reader fills the last line to four
        EXPECT_EQ(n[0], 41.0);
        EXPECT_EQ(n[4], 6006.0);
        if (n[2] != 1.0) continue;
        for (int k = 0; k < 36; ++k) K[k] = n[5 + k];
    }
    EXPECT_EQ(records, 2);
    // The displacements of the linear matrices, back in the pile-group axes
    // (x' = COS x), have the matched head values: the axial one and the size
    // of the lateral one (its direction follows the head load alone; the
    // line load along x turned the nonlinear one a little).
    const auto x = Solve(K, force);
    const auto& q = c.COS.values;
    double back[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) back[i] += q[3 * i + j] * x[j];
    const auto& d = c.DSPHDI[0][0];
    EXPECT_NEAR(back[2], d[2], 0.006 * std::abs(d[2]));
    EXPECT_NEAR(std::hypot(back[0], back[1]), std::hypot(d[0], d[1]), 0.006 * std::hypot(d[0], d[1]));
    // In the superstructure's axes the size of the displacement is the same.
    EXPECT_NEAR(std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]),
                std::sqrt(head[0] * head[0] + head[1] * head[1] + head[2] * head[2]), 0.006 * std::hypot(d[0], d[1]));
}

// A pile that moves almost only axially is matched on its total: both
// springs take one common factor in every iteration.
TEST(EquivalentStiffness, AxialPileIsMatchedOnItsTotalWithOneCommonFactor) {
    Softening g;
    auto& c = g.c();
    g.Load(g.Pile(0.0, 0.0), 0.0, 0.0, 6.0e3);
    g.LineLoad(1, 0.0, 300.0);
    c.NPTRC = 1;
    c.NPCAL = 1;
    g.Increment(1);
    g.Increment(2);
    TAVRI2A(c, 1, 2);
    const auto factors = Factors(g.RunLog());
    ASSERT_GE(factors.size(), 2u);
    EXPECT_NE(factors.back().first, 1.0);
    for (const auto& f : factors) EXPECT_EQ(f.first, f.second);
}

// The later increments go on from the nonlinear state: a re-analysis after
// the first of two increments leaves the second increment's results exactly
// as without it, line loads included.
TEST(EquivalentStiffness, SecondIncrementIsTheSameWithAndWithoutTheReanalysis) {
    struct Result {
        std::vector<TavrinCommon::Real6> uhacc, fhacc;
        std::vector<std::vector<TavrinCommon::Real6>> dspacc;
        std::vector<std::vector<TavrinCommon::Real12>> felacc;
        std::vector<std::vector<double>> elload;
        std::vector<TavrinCommon::Real6> tipspr;
    };
    auto run = [](bool reanalysis) {
        Softening g;
        auto& c = g.c();
        g.TwoPiles(500.0, 6.0e3);
        g.Increment(1);
        if (reanalysis) {
            c.NPCAL = 1;
            TAVRI2A(c, 1, 1);
        }
        g.Increment(2);
        return Result{c.UHACC, c.FHACC, c.DSPACC, c.FELACC, c.ELLOAD[0], c.TIPSPR};
    };
    const Result plain = run(false);
    const Result again = run(true);
    EXPECT_EQ(again.uhacc, plain.uhacc);
    EXPECT_EQ(again.fhacc, plain.fhacc);
    EXPECT_EQ(again.dspacc, plain.dspacc);
    EXPECT_EQ(again.felacc, plain.felacc);
    EXPECT_EQ(again.elload, plain.elload);
    EXPECT_EQ(again.tipspr, plain.tipspr);
    EXPECT_NE(plain.uhacc[0][0], 0.0);
}

// The three stops: an error flag on entry, a calibration pile that has not
// moved, no match within MAXIT iterations; each with its message on both
// units, the closing line, IERR = -1 and the end of the run.
TEST(EquivalentStiffness, StopsWithTheirMessages) {
    struct Case {
        int kind;
        std::string message;
    };
    const Case cases[] = {
        {0, "\n **** SR/TAVRI2A : Error from SR/SPEED  NP,LOC,IERR=    1   10    7\n"},
        {1, "\n **** SR/TAVRI2A : Zero displacements at the pile NP to be matched\n"
            " NP,DSPINC(1-3)=    3   0.000E+00   0.000E+00   0.000E+00\n"},
        {2, "\n **** SR/TAVRI2A : Maximum iterations reached, ITNUM=   1\n"},
    };
    for (const auto& k : cases) {
        Softening g;
        auto& c = g.c();
        g.TwoPiles(500.0, 6.0e3);
        g.Pile(-20.0, 0.0);  // not loaded
        g.Increment(1);
        g.Increment(2);
        c.NPCAL = 1;
        if (k.kind == 0) c.IERR = 7;
        if (k.kind == 1) c.NPCAL = 3;
        if (k.kind == 2) c.MAXIT = 1;
        EXPECT_THROW(TAVRI2A(c, 1, 2), Common::FailedanalysisException);
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        const std::string lis = testsupport::ReadFile("TAVRIN.LIS");
        for (const std::string* text : {&log, &lis}) {
            EXPECT_TRUE(Has(*text, k.message + "\n **** Run terminated by SR/TAVRI2A\n")) << k.kind << text->substr(text->size() - 1500);
        }
        EXPECT_TRUE(Has(log, "ERROR EXIT FROM TAVRIN"));
    }
}

// The zero target is a length, 0.001 times the length factor: the same
// calibration pile (its head moved some centimetres) is matched with the
// factor 1 and has not moved for a factor of 1e6 (0.001 x 1e6 = 1000 length
// units), where an absolute 0.001 would take it as moved.
TEST(EquivalentStiffness, ZeroTargetIsALength) {
    for (const double L : {1.0, 1.0e6}) {
        Softening g;
        auto& c = g.c();
        g.TwoPiles(500.0, 6.0e3);
        g.Increment(1);
        g.Increment(2);
        c.NPCAL = 1;
        c.LENFAC = L;
        const std::string stop = "\n **** SR/TAVRI2A : Zero displacements at the pile NP to be matched\n";
        if (L == 1.0) {
            EXPECT_NO_THROW(TAVRI2A(c, 1, 2));
            EXPECT_FALSE(Has(testsupport::ReadFile("TAVRIN.MLG"), stop));
        } else {
            EXPECT_THROW(TAVRI2A(c, 1, 2), Common::FailedanalysisException);
            EXPECT_TRUE(Has(testsupport::ReadFile("TAVRIN.MLG"), stop));
        }
    }
}

// No calibration pile (the writer found none with a positive axial
// displacement, -1) or none of the run: a warning on the run log and no
// re-analysis; the state is untouched and the run goes on.
TEST(EquivalentStiffness, NoCalibrationPileSkipsTheReanalysisWithAWarning) {
    for (int npcal : {-1, 3}) {
        Softening g;
        auto& c = g.c();
        g.TwoPiles(500.0, 6.0e3);
        g.Increment(1);
        const auto dspacc = c.DSPACC;
        const auto uhacc = c.UHACC;
        c.NPCAL = npcal;
        TAVRI2A(c, 1, 1);
        EXPECT_EQ(c.IERR, 0);
        EXPECT_EQ(c.IEQRUN, 0);
        EXPECT_EQ(c.DSPACC, dspacc);
        EXPECT_EQ(c.UHACC, uhacc);
        const std::string log = g.RunLog();
        const std::string expected = std::string("\n WARNING FROM SR/TAVRI2A : NO CALIBRATION PILE WITH ELEMENTS, NPCAL =") +
                                     (npcal < 0 ? "    -1" : "     3") +
                                     "\n                            THE RE-ANALYSIS OF LOAD VECTOR   1 INCREMENT   1 IS "
                                     "SKIPPED\n";
        EXPECT_TRUE(Has(log, expected)) << log;
        EXPECT_FALSE(Has(log, "re-analysed"));
    }
}

namespace {

// An equivalent-stiffness writer that, when the re-analysis hands it its
// results, changes members of the state as a routine of the re-analysis
// might: the once-per-run warning flag and members far from the pile state.
struct Meddling : Print::IEquivalenStiffnesswriter {
    TavrinCommon& c;
    int calls = 0;
    explicit Meddling(TavrinCommon& cmn) : c(cmn) {}
    int SelectCalibrationPile() const override { return 1; }
    void WriteEquivalentStiffness() override {
        ++calls;
        c.HSTWRN = 1;
        c.QTOTP = -7.0;
        c.PILCAP.assign(1, {1, 2, 3, 4, 5, 6, 7});
        c.SCOUR = 99.0;
    }
    int GetUnit() const override { return 6; }
};

}  // namespace

// The re-analysis puts back the whole state of the run, whatever member its
// routines change (the pile-head force warning among them, so that the
// warning still appears when the nonlinear analysis is due it); what it adds
// to the record of the run stays: the pages of the listing and the
// re-analysis flag.
TEST(EquivalentStiffness, ReanalysisPutsBackTheWholeStateButTheRecordOfTheRun) {
    Softening g;
    auto& c = g.c();
    g.TwoPiles(500.0, 6.0e3);
    g.Increment(1);
    ASSERT_EQ(c.HSTWRN, 0);
    auto writer = std::make_unique<Meddling>(c);
    Meddling& meddling = *writer;
    Print::ResultWriters::Of(c).Install(std::move(writer));
    c.NPCAL = 1;
    const double qtotp = c.QTOTP, scour = c.SCOUR;
    const auto pilcap = c.PILCAP;
    const int pages = c.NPAGE;
    TAVRI2A(c, 1, 1);
    ASSERT_EQ(meddling.calls, 1);
    EXPECT_EQ(c.HSTWRN, 0);
    EXPECT_EQ(c.QTOTP, qtotp);
    EXPECT_EQ(c.SCOUR, scour);
    EXPECT_EQ(c.PILCAP, pilcap);
    EXPECT_GT(c.NPAGE, pages);  // the re-analysis headed a page of its own
    EXPECT_EQ(c.IEQRUN, 1);
    Print::ResultWriters::Of(c).CloseAll();

    // The warning is still there to be given: a head force far from the
    // pile's own (as in the nonlinear analysis of a pile with too few
    // elements) gives it once.
    HEADST(c, 1, 1);
    c.FHEAD[0][1] = {1.0e6, 0.0, 0.0, 0.0, 0.0, 0.0};
    HEADST(c, 1, 2);
    const std::string head = "WARNING FROM SR/HEADST :  PILE HEAD LOCAL FORCES MIS-MATCH";
    EXPECT_TRUE(Has(g.RunLog(), head)) << g.RunLog();
    EXPECT_EQ(c.HSTWRN, 1);
}
