// Whole runs of the pile-group example (examples/pilegroup-rev5 and -rev4)
// through the chain Nobrak, Vaskol, Tavrin, checked against what follows from
// the loads and the geometry by hand: equilibrium of the head forces, the
// share of the two piles tied under the dummy head and the rigid motion of
// that head, the axial force of a raked pile, the effect of the Mindlin
// interaction, revision 4 against revision 5, a turned and shifted copy of the
// group, and damaged pile-head load files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PileGroupChain.hpp"
#include "TempDir.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"
#include "BuildTree.hpp"

using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;
using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

using namespace pilegroup;

using Vec3 = std::array<double, 3>;

constexpr int kDummy = 5;
constexpr int kVectors = 3;
constexpr int kIncrements = 7;  // 2 + 3 + 2

// Pile heads of the example: the raked piles 1-4, the dummy head 5, the tied
// piles 6 and 7 (NOBRAK.INP).
const Vec3 kHead[kPiles] = {{7.5, 7.5, 0.0},  {7.5, -7.5, 0.0}, {-7.5, 7.5, 0.0}, {-7.5, -7.5, 0.0},
                            {0.0, 0.0, -3.0}, {2.5, 0.0, 0.0},  {-2.5, 0.0, 0.0}};
// Head-to-tip vector of pile 1 (the others are its mirror images).
const Vec3 kRake = {12.4237 - 7.5, 12.4237 - 7.5, 39.3893};

// The loads of the three vectors on piles 1-5 (NOBRAK.INP, kN and kNm).
const Row kLoad[kVectors][kDummy] = {
    {{0, 0, 5000, 0, 0, 0}, {0, 0, 5000, 0, 0, 0}, {0, 0, 5000, 0, 0, 0}, {0, 0, 5000, 0, 0, 0}, {0, 0, 6000, 0, 0, 0}},
    {{500, 0, 8000, 0, 0, 0},
     {500, 0, 8000, 0, 0, 0},
     {500, 0, 2000, 0, 0, 0},
     {500, 0, 2000, 0, 0, 0},
     {400, 0, 6000, 0, -1500, 0}},
    {{400, 400, 9500, 0, 0, 0},
     {400, 400, 5000, 0, 0, 0},
     {400, 400, 5000, 0, 0, 0},
     {400, 400, 500, 0, 0, 0},
     {300, 300, 6000, 1000, -1000, 200}},
};

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Part(const Row& r, int first) { return {r[first], r[first + 1], r[first + 2]}; }
double Norm(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// Forces and moment about `at` of a set of head rows (moment M + r x F).
Row Resultant(const std::vector<std::pair<Vec3, Row>>& heads, const Vec3& at) {
    Row s{};
    for (const auto& [x, f] : heads) {
        const Vec3 m = Cross(Minus(x, at), Part(f, 0));
        for (int k = 0; k < 3; ++k) {
            s[k] += f[k];
            s[k + 3] += f[k + 3] + m[k];
        }
    }
    return s;
}

}  // namespace

TEST(PileGroupRun, EveryVariantRunsToACompleteListing) {
    for (const char* example : {"pilegroup-rev5", "pilegroup-rev4"}) {
        for (const char* input : {"TAVRIN.INP", "TAVRIN-NOINTER.INP"}) {
            GroupRun run(example, input);
            const std::string name = std::string(example) + "/" + input;
            ASSERT_EQ(run.code, 0) << name << "\n" << run.log;
            EXPECT_NE(run.log.find("\n  NORMAL EXIT FROM TAVRIN\n"), std::string::npos) << name;
            EXPECT_EQ(Count(run.listing, " CONV CRIT SATISFIED AFTER"), kIncrements) << name;
            EXPECT_EQ(Count(run.listing, " MAX ITERATIONS REACHED"), 0) << name;
            EXPECT_EQ(Tables(run.listing, kDisplacements).size(), static_cast<std::size_t>(kVectors)) << name;
            EXPECT_EQ(Count(run.listing, "SUMMARY OF PILE SOLUTIONS"), kVectors) << name;
            // Interaction: the Mindlin values are computed only when asked for.
            EXPECT_EQ(run.log.find("MINDLIN INTERACTION VALUES HAVE BEEN COMPUTED") != std::string::npos,
                      std::string(input) == "TAVRIN.INP")
                << name;
            // The axial capacity report belongs to revision 5.
            EXPECT_EQ(run.listing.find("SOIL MAXIMUM AXIAL CAPACITY") != std::string::npos,
                      std::string(example) == "pilegroup-rev5")
                << name;
        }
    }
}

TEST(PileGroupRun, HeadForcesBalanceTheLoadsAndTheTiedPilesCarryTheDummyHead) {
    GroupRun run("pilegroup-rev5");
    ASSERT_EQ(run.code, 0) << run.log;
    const auto forces = Tables(run.listing, kForces);
    const auto displacements = Tables(run.listing, kDisplacements);
    ASSERT_EQ(forces.size(), static_cast<std::size_t>(kVectors));
    ASSERT_EQ(displacements.size(), static_cast<std::size_t>(kVectors));
    for (int v = 0; v < kVectors; ++v) {
        const auto& f = forces[static_cast<std::size_t>(v)];
        const std::string vec = "vector " + std::to_string(v + 1);
        // A free head carries its own load.
        for (int p = 0; p < 4; ++p) ExpectRow(f[static_cast<std::size_t>(p)], kLoad[v][p], 1e4, vec + " pile " + std::to_string(p + 1));
        // The tied piles together carry the load of the dummy head: forces
        // and the moment about the head (the cap) from the head forces and
        // moments of piles 6 and 7.
        const Vec3 cap = kHead[kDummy - 1];
        const Row tied = Resultant({{kHead[5], f[5]}, {kHead[6], f[6]}}, cap);
        ExpectRow(tied, kLoad[v][kDummy - 1], 2e4, vec + " tied piles about the cap");
        // The whole group about the origin, the dummy head left out (its own
        // row is the load it passed on): the loads' resultant.
        std::vector<std::pair<Vec3, Row>> piles, loads;
        for (int p : {0, 1, 2, 3, 5, 6}) piles.push_back({kHead[p], f[static_cast<std::size_t>(p)]});
        for (int p = 0; p < kDummy; ++p) loads.push_back({kHead[p], kLoad[v][p]});
        const Row want = Resultant(loads, {0.0, 0.0, 0.0});
        ExpectRow(Resultant(piles, {0.0, 0.0, 0.0}), want, 1e5, vec + " group about the origin");
        EXPECT_NEAR(want[2], 26000.0, 1e-9) << vec;  // the vertical load of every vector
        // The dummy head's row is its load.
        ExpectRow(f[kDummy - 1], kLoad[v][kDummy - 1], 1e4, vec + " dummy head");
        // Rigid tie: piles 6 and 7 turn with the head and move by its
        // rotation times their offset from it.
        const Row& u = displacements[static_cast<std::size_t>(v)][kDummy - 1];
        for (int p : {5, 6}) {
            const Vec3 d = Cross(Part(u, 3), Minus(kHead[p], cap));
            const Row want6 = {u[0] + d[0], u[1] + d[1], u[2] + d[2], u[3], u[4], u[5]};
            ExpectRow(displacements[static_cast<std::size_t>(v)][static_cast<std::size_t>(p)], want6, 0.03,
                      vec + " tied pile " + std::to_string(p + 1));
        }
    }
    // Vertical load on the dummy head alone (with symmetric corner loads):
    // the two tied piles, mirror images about x = 0, take half each.
    EXPECT_NEAR(forces[0][5][2], 3000.0, 1e-4 * 3000.0);
    EXPECT_NEAR(forces[0][6][2], 3000.0, 1e-4 * 3000.0);
    // A horizontal load and a moment about y on the head: a push-pull couple
    // in the tied piles, the compressed one on the side of the load.
    EXPECT_GT(forces[1][5][2], 3000.0);
    EXPECT_LT(forces[1][6][2], 3000.0);
}

TEST(PileGroupRun, RakedPileAxialForceIsTheHeadLoadAlongItsAxis) {
    GroupRun run("pilegroup-rev5");
    ASSERT_EQ(run.code, 0) << run.log;
    // The largest compression of each vector is that of a raked pile: its
    // head load along the pile axis (the raked piles are mirror images, so
    // pile 1's axis with the signs of the pile's quadrant).
    const double n = Norm(kRake);
    auto axial = [&](const Row& load, double sx, double sy) {
        return (sx * load[0] * kRake[0] + sy * load[1] * kRake[1] + load[2] * kRake[2]) / n;
    };
    const double want[kVectors] = {axial(kLoad[0][0], 1, 1), axial(kLoad[1][0], 1, 1), axial(kLoad[2][0], 1, 1)};
    std::vector<double> got;
    const std::string key = " Maximum pile compression =";
    for (auto at = run.log.find(key); at != std::string::npos; at = run.log.find(key, at + 1))
        got.push_back(std::stod(run.log.substr(at + key.size(), 11)));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kVectors)) << run.log;
    for (int v = 0; v < kVectors; ++v) EXPECT_NEAR(got[static_cast<std::size_t>(v)], want[v], 1e-3 * want[v]) << v + 1;
    // By hand: 5000 x 39.3893 / 40.0000 = 4923.7; (500 x 4.9237 + 8000 x
    // 39.3893) / 40 = 7939.4; (800 x 4.9237 + 9500 x 39.3893) / 40 = 9453.4.
    EXPECT_NEAR(want[0], 4923.7, 0.1);
    EXPECT_NEAR(want[1], 7939.4, 0.1);
    EXPECT_NEAR(want[2], 9453.4, 0.1);
}

TEST(PileGroupRun, MindlinInteractionMovesEveryHeadFartherUnderTheSameLoads) {
    std::vector<std::vector<Row>> on, off;
    {
        GroupRun run("pilegroup-rev5");
        ASSERT_EQ(run.code, 0) << run.log;
        on = Tables(run.listing, kDisplacements);
    }
    {
        GroupRun run("pilegroup-rev5", "TAVRIN-NOINTER.INP");
        ASSERT_EQ(run.code, 0) << run.log;
        off = Tables(run.listing, kDisplacements);
    }
    ASSERT_EQ(on.size(), static_cast<std::size_t>(kVectors));
    ASSERT_EQ(off.size(), static_cast<std::size_t>(kVectors));
    // Every pile is in compression under every vector, so every pile pushes
    // the soil at the others down: with the interaction each head settles
    // more and moves farther.
    for (int v = 0; v < kVectors; ++v) {
        for (int p = 0; p < kPiles; ++p) {
            const Row& a = on[static_cast<std::size_t>(v)][static_cast<std::size_t>(p)];
            const Row& b = off[static_cast<std::size_t>(v)][static_cast<std::size_t>(p)];
            EXPECT_GT(a[2], b[2]) << "vector " << v + 1 << " pile " << p + 1;
            EXPECT_GT(Norm(Part(a, 0)), Norm(Part(b, 0))) << "vector " << v + 1 << " pile " << p + 1;
        }
    }
    // Without interaction the mirror symmetry of the corner piles about the
    // diagonal holds under the vertical loads.
    EXPECT_NEAR(off[0][0][0], off[0][0][1], 1e-4 * std::abs(off[0][0][0]));
}

TEST(PileGroupRun, RevisionFourGivesTheAnswersOfRevisionFiveOnTheSameSoilFile) {
    std::string vrx, listing5;
    {
        GroupRun run("pilegroup-rev5");
        ASSERT_EQ(run.code, 0) << run.log;
        vrx = ReadFile("VASKOL.VRX");
        listing5 = run.listing;
    }
    // The revision-4 pile description and analysis input, on the soil file
    // of the revision-5 description (25 layers as the revision-4 input
    // says): same piles, loads, increments and interaction.
    testsupport::TempDir dir;
    CopyExample("pilegroup-rev4");
    ASSERT_EQ(Exec(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
    WriteFile("VASKOL.VRX", vrx);
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
    const std::string listing4 = ReadFile("TAVRIN.LIS");
    for (const char* title : {kDisplacements, kForces}) {
        const auto a = Tables(listing4, title), b = Tables(listing5, title);
        ASSERT_EQ(a.size(), static_cast<std::size_t>(kVectors));
        ASSERT_EQ(b.size(), static_cast<std::size_t>(kVectors));
        for (int v = 0; v < kVectors; ++v)
            for (int p = 0; p < kPiles; ++p)
                EXPECT_EQ(a[static_cast<std::size_t>(v)][static_cast<std::size_t>(p)],
                          b[static_cast<std::size_t>(v)][static_cast<std::size_t>(p)])
                    << title << " vector " << v + 1 << " pile " << p + 1;
    }
}

namespace {

struct LoadRecord {
    int pile;
    std::vector<double> values;  // six for a sound record
};

// A pile-head load file of the given vectors; `counts` (when given) replaces
// the number of records written in each vector's count record.
void WriteLoadFile(const std::vector<std::vector<LoadRecord>>& vectors, const std::vector<int>& counts = {}) {
    auto w = BinaryFortranWriter::Create("LOAD.09");
    for (std::size_t v = 0; v < vectors.size(); ++v) {
        BinaryFortranRecord(*w).Add(std::string(80, ' '), 80);
        const int count = v < counts.size() ? counts[v] : static_cast<int>(vectors[v].size());
        BinaryFortranRecord(*w).Add(static_cast<std::int32_t>(count));
        for (const auto& r : vectors[v]) {
            BinaryFortranRecord rec(*w);
            rec.Add(static_cast<std::int32_t>(r.pile));
            for (double x : r.values) rec.Add(x);
        }
    }
}

// The example's loads as records, vector by vector.
std::vector<std::vector<LoadRecord>> ExampleLoads() {
    std::vector<std::vector<LoadRecord>> vectors(kVectors);
    for (int v = 0; v < kVectors; ++v)
        for (int p = 0; p < kDummy; ++p)
            vectors[static_cast<std::size_t>(v)].push_back({p + 1, std::vector<double>(kLoad[v][p].begin(), kLoad[v][p].end())});
    return vectors;
}

// 3 x 3 turn about the vertical axis.
Vec3 Turn(const Vec3& a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * a[0] - s * a[1], s * a[0] + c * a[1], a[2]};
}
Row Turn(const Row& r, double angle) {
    const Vec3 f = Turn(Part(r, 0), angle), m = Turn(Part(r, 3), angle);
    return {f[0], f[1], f[2], m[0], m[1], m[2]};
}

std::string Numbers(const Vec3& a) {
    char text[96];
    std::snprintf(text, sizeof text, " %.7f %.7f %.7f", a[0], a[1], a[2]);
    return text;
}

// The example's pile description with every pile given by its own
// coordinates, turned by `angle` about the vertical axis and moved by
// `offset` (plan), the loads turned with it.
std::string TurnedDescription(double angle, const Vec3& offset) {
    const std::string text = ReadFile(testsupport::SourceDir() / "examples" / "pilegroup-rev5" / "NOBRAK.INP");
    const auto geometry = text.find("\n PILE GEOMETRY SECTION");
    EXPECT_NE(geometry, std::string::npos);
    std::string out = text.substr(0, geometry + 1);
    const double sx[4] = {1, 1, -1, -1}, sy[4] = {1, -1, 1, -1};
    std::vector<std::pair<Vec3, Vec3>> piles;
    for (int p = 0; p < 4; ++p)
        piles.push_back({kHead[p], {kHead[p][0] + sx[p] * kRake[0], kHead[p][1] + sy[p] * kRake[1], kRake[2]}});
    piles.push_back({kHead[4], kHead[4]});
    for (int p : {5, 6}) piles.push_back({kHead[p], {kHead[p][0], kHead[p][1], 30.0}});
    out += " PILE GEOMETRY SECTION\n  NP NGEN NSYM  HEAD, then TIP on the next line\n";
    for (int p = 0; p < kPiles; ++p) {
        const Vec3 head = Turn(piles[static_cast<std::size_t>(p)].first, angle);
        const Vec3 tip = Turn(piles[static_cast<std::size_t>(p)].second, angle);
        out += "   " + std::to_string(p + 1) + " 0 0" + Numbers({head[0] + offset[0], head[1] + offset[1], head[2]}) +
               "\n" + Numbers({tip[0] + offset[0], tip[1] + offset[1], tip[2]}) + "\n";
    }
    // The segment types of the example: 1-7 the raked piles, 8-12 the tied ones.
    out += " PILE SEGMENT TABLE\n";
    for (int p = 1; p <= 4; ++p) out += "   " + std::to_string(p) + " 7 1 2 3 4 5 6 7\n";
    out += "   5 0\n   6 5 8 9 10 11 12\n   7 5 8 9 10 11 12\n";
    out += " PILE TIP/FIX TABLE\n   1 5 0 0\n   6 7 0 5\n\n";
    out += " SPECIAL PILE NODE VALUES\n  NP1 NP2 ND1 ND2 CODE  VAL1 .. VAL6\n   0 0 0 0 0 0 0 0 0 0 0\n\n";
    out += " LOAD VECTOR SECTION\n";
    for (int v = 0; v < kVectors; ++v) {
        out += " Turned vector " + std::to_string(v + 1) + "\n 5\n 1.0\n  PILE FX FY FZ MX MY MZ\n";
        for (int p = 0; p < kDummy; ++p) {
            const Row r = Turn(kLoad[v][p], angle);
            char line[160];
            std::snprintf(line, sizeof line, "   %d %.6f %.6f %.6f %.6f %.6f %.6f\n", p + 1, r[0], r[1], r[2], r[3], r[4],
                          r[5]);
            out += line;
        }
    }
    return out + "END\n";
}

}  // namespace

TEST(PileGroupRun, TurnedAndMovedGroupGivesTheTurnedAnswers) {
    std::vector<std::vector<Row>> u0, f0;
    {
        GroupRun run("pilegroup-rev5");
        ASSERT_EQ(run.code, 0) << run.log;
        u0 = Tables(run.listing, kDisplacements);
        f0 = Tables(run.listing, kForces);
    }
    // 30 degrees about the vertical axis, then 40 m along x and -25 m along
    // y; the soil is level and the interaction depends on distances only, so
    // every head displacement, rotation and force turns with the group.
    const double angle = 30.0 * std::acos(-1.0) / 180.0;
    testsupport::TempDir dir;
    CopyExample("pilegroup-rev5");
    WriteFile("NOBRAK.INP", TurnedDescription(angle, {40.0, -25.0, 0.0}));
    RunGenerators();
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
    const std::string listing = ReadFile("TAVRIN.LIS");
    const auto u1 = Tables(listing, kDisplacements), f1 = Tables(listing, kForces);
    ASSERT_EQ(u1.size(), static_cast<std::size_t>(kVectors));
    ASSERT_EQ(f1.size(), static_cast<std::size_t>(kVectors));
    ASSERT_EQ(u0.size(), static_cast<std::size_t>(kVectors));
    // Pile 1 under the vertical loads moves towards the centre of the group
    // along the diagonal; turned, along x it moves much less.
    EXPECT_GT(std::abs(u1[0][0][0] - u0[0][0][0]), 0.25 * std::abs(u0[0][0][0]));
    for (int v = 0; v < kVectors; ++v) {
        for (int p = 0; p < kPiles; ++p) {
            const std::size_t i = static_cast<std::size_t>(v), j = static_cast<std::size_t>(p);
            const std::string what = "vector " + std::to_string(v + 1) + " pile " + std::to_string(p + 1);
            ExpectRow(u1[i][j], Turn(u0[i][j], angle), 0.05, what + " displacements");
            ExpectRow(f1[i][j], Turn(f0[i][j], angle), 2e4, what + " forces");
        }
    }
}

TEST(PileGroupRun, DamagedPileHeadLoadFileEndsWithItsMessageAndExitCodeOne) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* message;
        int tablesKept;  // load vectors analysed before the damage
    };
    const std::string readError = "\n **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\"\n";
    const std::string endOfFile = "\n **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\"\n";
    auto withRecord = [](int v, int r, LoadRecord record) {
        auto loads = ExampleLoads();
        loads[static_cast<std::size_t>(v)][static_cast<std::size_t>(r)] = std::move(record);
        WriteLoadFile(loads);
    };
    const Case cases[] = {
        {"pile number above NPH", [&] { withRecord(0, 2, {8, {0, 0, 1, 0, 0, 0}}); }, "\n NP,NPH=    8    7\n", 0},
        {"negative pile number", [&] { withRecord(1, 0, {-1, {0, 0, 1, 0, 0, 0}}); }, "\n NP,NPH=   -1    7\n", 1},
        {"short record", [&] { withRecord(0, 1, {2, {0, 0, 1}}); }, readError.c_str(), 0},
        {"long record", [&] { withRecord(2, 0, {1, {0, 0, 1, 0, 0, 0, 5, 5}}); }, readError.c_str(), 2},
        {"count beyond the records of the file",
         [] {
             auto loads = ExampleLoads();
             loads[2].resize(2);
             WriteLoadFile(loads, {5, 5, 5});
         },
         endOfFile.c_str(), 2},
        {"count other than the loaded pile heads", [] { WriteLoadFile(ExampleLoads(), {5, 4, 5}); },
         "\n NL9,NLPH=    4    5\n", 1},
        {"file cut inside a record",
         [] {
             const std::string bytes = ReadFile("LOAD.09");
             WriteFile("LOAD.09", bytes.substr(0, bytes.size() / 2));
         },
         endOfFile.c_str(), 1},
        {"garbled length byte",
         [] {
             std::string bytes = ReadFile("LOAD.09");
             bytes[1 + 82 + 6] = '\x30';  // the lead of vector 1's first pile record: 48 for 52
             WriteFile("LOAD.09", bytes);
         },
         readError.c_str(), 0},
    };
    // The generators' files, made once (on the example's earlier elements:
    // the damage, not the answers, is checked).
    std::vector<std::pair<std::string, std::string>> files;
    {
        testsupport::TempDir dir;
        CopyExample("pilegroup-rev5", "TAVRIN.INP", "pilegroup-rev5-earlier-elements.INP");
        RunGenerators();
        for (const char* name : {"TAVRIN.INP", "PILE.07", "LOAD.09", "VASKOL.VRX"}) files.push_back({name, ReadFile(name)});
    }
    for (const Case& k : cases) {
        testsupport::TempDir dir;
        for (const auto& [name, bytes] : files) WriteFile(name, bytes);
        k.damage();
        EXPECT_EQ(RunTavrin(), 1) << k.name;
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find(k.message), std::string::npos) << k.name << "\n" << log;
        EXPECT_NE(log.find("\n  ERROR EXIT FROM TAVRIN\n"), std::string::npos) << k.name;
        // The vectors analysed before the damage keep their results.
        EXPECT_EQ(Tables(ReadFile("TAVRIN.LIS"), kDisplacements).size(), static_cast<std::size_t>(k.tablesKept)) << k.name;
    }
}

TEST(PileGroupRun, PositionOfTheGroupMovesOnlyTheReportedHeadPositions) {
    GroupRun run("pilegroup-rev5");
    ASSERT_EQ(run.code, 0) << run.log;
    // The group placed under a superstructure turned 30 degrees about x and
    // moved by D = (100, 50, -20): without a superstructure the analysis is
    // the same; the capacity report gives each head at COS^T x + D, COS the
    // turn about x (rows (1, 0, 0), (0, c, -s), (0, s, c)).
    std::string input = ReadFile("TAVRIN.INP");
    const std::pair<const char*, const char*> edits[] = {
        {"\n 0.0              ALFA", "\n 30.0             ALFA"},
        {"\n 0.0              DELTAX", "\n 100.0            DELTAX"},
        {"\n 0.0              DELTAY", "\n 50.0             DELTAY"},
        {"\n 0.0              DELTAZ", "\n -20.0            DELTAZ"},
        {"\n 1.0 0.0 0.0      COS11", "\n 0.0 0.0 0.0      COS11"},
        {"\n 0.0 1.0 0.0      COS21", "\n 0.0 0.0 0.0      COS21"},
        {"\n 0.0 0.0 1.0      COS31", "\n 0.0 0.0 0.0      COS31"},
    };
    for (const auto& [from, to] : edits) {
        const auto at = input.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        input.replace(at, std::string(from).size(), to);
    }
    WriteFile("TAVRIN.INP", input);
    const std::string first = run.listing;
    run.Finish();
    ASSERT_EQ(run.code, 0) << run.log;
    for (const char* title : {kDisplacements, kForces})
        EXPECT_EQ(Tables(run.listing, title), Tables(first, title)) << title;
    const double c = std::cos(std::acos(-1.0) / 6.0), s = 0.5;
    const std::string report = run.listing.substr(run.listing.find("SOIL MAXIMUM AXIAL CAPACITY"));
    for (int p : {1, 6}) {
        const Vec3& x = kHead[p - 1];
        char row[64];
        std::snprintf(row, sizeof row, " Pile%-4d%12.3f%12.3f%12.3f", p, x[0] + 100.0, c * x[1] + s * x[2] + 50.0,
                      -s * x[1] + c * x[2] - 20.0);
        EXPECT_EQ(Count(report, row), 2) << row << "\n" << report;  // both tables
    }
}
