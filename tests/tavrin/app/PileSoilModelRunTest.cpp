// The USFOS pile/soil model "PileSoil.fem" of whole runs: the example jacket
// (examples/jacket4-superstructure, run mode 1) and a pile group whose piles
// are tied to dummy pile heads, read back field by field.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "TempDir.hpp"
#include "common/FileCloseCheck.hpp"
#include "results/PileSoilFile.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/results/ResultWriters.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A soil file in the layout of the soil-data generator: one soil of the
// 2.0 m diameter (soil id 2000). The writer copies it without reading it.
const std::vector<std::string> kSoil{
    "'",
    "'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ",
    " SOILCHAR    2000      1    -0.000     2.000     1.000     1.000",
    "'",
    "'                           Z_top      Z_bott    P-Y       T-Z       Q-Z ",
    "                            0.00      -40.00   2000011   2000012   2000013",
    "'",
    "'            Mat  ID               P           Delta ",
    " ELPLCURV   2000011",
    "                           0.00000E+00    0.00000E+00"};

void WriteSoilFile() {
    std::string text;
    for (const auto& line : kSoil) text += line + "\n";
    WriteFile("soil_70.fem", text);
}

struct JacketRun {
    testsupport::TempDir dir;
    JacketRun() {
        for (const auto& entry :
             fs::directory_iterator(testsupport::SourceDir() / "examples" / "jacket4-superstructure")) {
            fs::copy_file(entry.path(), entry.path().filename());
        }
    }
    int Run() {
        const std::string command =
            "AVM_REGISTRY_FILE= \"" + std::string(TAVRIN_EXE) + "\" /fos >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
};

}  // namespace

// Four piles of diameter 2.0 and wall 0.05, eight elements of 5 m from the
// leg feet at (+-10, +-10, 5) down to z = -35, material 1 with yield 3.55e8.
TEST(PileSoilModelRun, ExampleJacket) {
    JacketRun run;
    WriteSoilFile();
    const int code = run.Run();
    // The load loop of the example does not yet run to its end.
    ASSERT_TRUE(code == 0 || code == 1) << code;
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_FALSE(Has(log, "SR/WritePileSoilModel")) << log;
    EXPECT_FALSE(Has(log, "FOR FILE \"PileSoil.fem\""));

    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), kSoil.size());
    EXPECT_EQ(lines.front(), "'Pile-Soil model for USFOS");
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(kSoil.size()), lines.end()), kSoil);
    const auto m = pilesoil::ReadModelPart(lines, kSoil.size());
    EXPECT_TRUE(m.unreadable.empty()) << m.unreadable.front();

    // Pile k (1-4) has nodes 9 + 9(k - 1) (head) to 17 + 9(k - 1) (tip).
    EXPECT_EQ(m.nodeOrder, (std::vector<int>{9, 18, 27, 36, 17, 26, 35, 44}));
    ASSERT_EQ(m.piles.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const auto& x = jacket::kPlan[k - 1];
        const int head = 9 * k, tip = 9 * k + 8;
        EXPECT_EQ(m.nodes.at(head), (std::vector<double>{x[0], x[1], 5.0})) << k;
        EXPECT_EQ(m.nodes.at(tip), (std::vector<double>{x[0], x[1], -35.0})) << k;
        const auto& p = m.piles[static_cast<std::size_t>(k - 1)];
        // Soil id 1000 x 2.0; material id 1 + 1000 + 355; geometry id 2000 + k - 1.
        EXPECT_EQ(std::vector<int>({p.id, p.head, p.tip, p.soil, p.material, p.geometry}),
                  std::vector<int>({5000000 + k, head, tip, 2000, 1356, 1999 + k}));
        EXPECT_EQ(m.geometry.at(1999 + k), (std::vector<double>{2.0, 0.05}));
    }
    ASSERT_EQ(m.materials.size(), 1u);
    const auto& mat = m.materials[0];
    EXPECT_EQ(std::vector<double>({double(mat.id), mat.E, mat.poisson, mat.yield, mat.density, mat.expansion}),
              std::vector<double>({1356, 2.1e11, 0.3, 3.55e8, 7850, 1.2e-5}));
    // One cross-section per pile: no segments.
    EXPECT_TRUE(m.segments.empty());
    EXPECT_TRUE(m.pileMaterials.empty());
}

// Without "soil_70.fem" the model says so in its last line, the run log names
// the file and the run ends with an error.
TEST(PileSoilModelRun, ExampleJacketWithoutSoilFile) {
    JacketRun run;
    EXPECT_EQ(run.Run(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" COULD NOT BE READ;\n")) << log;
    EXPECT_TRUE(Has(log, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"PileSoil.fem\"")) << log;
    EXPECT_TRUE(Has(log, " ERROR EXIT FROM TAVRIN"));
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "'***ERROR*** Could not open soil_70.fem file");
    EXPECT_EQ(pilesoil::ReadModelPart(lines, 1).piles.size(), 4u);
}

// A pile group: piles 1 and 2 tied to one dummy pile head, piles 3 and 4 to
// another (pile numbers 5 and 6). Each pile: head node 9 + 3(k - 1) at z =
// -50 below its leg, two elements of 20 m with pipe section 3 (D 2.4, t 0.06)
// and material 1 (yield 3.55e8). The dummy heads are left out with a note.
TEST(PileSoilModelRun, PileGroupTiedToDummyHeads) {
    Common::TakeFailedWrites();
    jacket::JacketState s;
    jacket::JacketModel model;
    model.dummyKey = {1, 1, 2, 2};
    model.Write("JACKT1.FEM");
    TavrinCommon& c = *s.cmn;
    c.PILMODEL = jacket::ReadModel("JACKT1.FEM");
    PILEIN_TBLN(c);
    ASSERT_EQ(c.IERR, 0);
    ASSERT_EQ(c.NPH, 6);
    // The element data as the pile data builder takes them.
    for (int p = 1; p <= 4; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        c.ELTYP[i].clear();
        for (int k = 1; k <= c.NELPIL[i]; ++k) c.ELTYP[i].push_back(c.ITYPEL[static_cast<std::size_t>(k - 1)][i]);
    }
    WriteSoilFile();
    {
        auto writer = Print::CreatePile4USFOSWriter(c);
        writer->WritePileSoilModel();
    }
    EXPECT_TRUE(Common::TakeFailedWrites().empty());
    const std::string log = s.RunLog();
    for (int p : {5, 6}) {
        EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : Pile    " + std::to_string(p) +
                                 " is left out of \"PileSoil.fem\":\n                    it has no elements (a "
                                 "dummy pile head).\n"))
            << log;
    }
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), kSoil.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(kSoil.size()), lines.end()), kSoil);
    const auto m = pilesoil::ReadModelPart(lines, kSoil.size());
    EXPECT_TRUE(m.unreadable.empty()) << m.unreadable.front();
    EXPECT_EQ(m.nodeOrder, (std::vector<int>{9, 12, 15, 18, 11, 14, 17, 20}));
    ASSERT_EQ(m.piles.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const auto& x = jacket::kPlan[k - 1];
        const int head = 9 + 3 * (k - 1), tip = head + 2;
        EXPECT_EQ(m.nodes.at(head), (std::vector<double>{x[0], x[1], -50.0})) << k;
        EXPECT_EQ(m.nodes.at(tip), (std::vector<double>{x[0], x[1], -90.0})) << k;
        const auto& p = m.piles[static_cast<std::size_t>(k - 1)];
        // Soil id: N(2.4) = 2 is below 5, so N(2400); geometry id 2400 + k - 1.
        EXPECT_EQ(std::vector<int>({p.id, p.head, p.tip, p.soil, p.material, p.geometry}),
                  std::vector<int>({5000000 + k, head, tip, 2400, 1356, 2399 + k}));
        EXPECT_EQ(m.geometry.at(2399 + k), (std::vector<double>{2.4, 0.06}));
    }
    ASSERT_EQ(m.materials.size(), 1u);
    EXPECT_EQ(m.materials[0].id, 1356);
    EXPECT_DOUBLE_EQ(m.materials[0].poisson, 0.3);
}
