// The USFOS pile/soil model "PileSoil.fem" of whole runs: the example jacket
// (examples/jacket4-superstructure, run mode 1) and a pile group whose piles
// are tied to dummy pile heads, read back field by field.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "TempDir.hpp"
#include "common/FileCloseCheck.hpp"
#include "results/PileSoilFile.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "BuildTree.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A soil file in the layout of the soil-data generator: one soil of the
// 2.4 m diameter of the piles (soil id 2400). The writer copies it whole.
const std::vector<std::string> kSoil{
    "'",
    "'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ",
    " SOILCHAR    2400      1    -0.000     2.400     1.000     1.000",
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
    static int Exit(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
    int Run() { return Exit("AVM_REGISTRY_FILE= \"" + std::string(testsupport::TavrinExe()) + "\" /fos >stdout.txt 2>stderr.txt"); }
    // The soil-data generator on the example's soil description: "soil_70.fem".
    int Vaskol() { return Exit("\"" + std::string(testsupport::VaskolExe()) + "\" >vaskol.txt 2>&1"); }
};

// The model part of "PileSoil.fem", checked to end with the lines of the soil file.
pilesoil::Model ReadWithSoil(const std::vector<std::string>& soil) {
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    EXPECT_GT(lines.size(), soil.size());
    if (lines.size() <= soil.size()) return {};
    EXPECT_EQ(lines.front(), "'Pile-Soil model for USFOS");
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(soil.size()), lines.end()), soil);
    auto m = pilesoil::ReadModelPart(lines, soil.size());
    EXPECT_TRUE(m.unreadable.empty()) << m.unreadable.front();
    return m;
}

// Four piles under the legs at (+-10, +-10) of one cross-section (d, t) and
// material 1 (E 2.1e11, Poisson 0.3, yield 3.55e8, density 7850, expansion
// 1.2e-5: material id 1 + 1000 + 355): pile k has head node head(k) at z =
// zHead and tip node tip(k) at z = zTip, soil id `soil` and geometry id soil
// + k - 1; heads first, then tips; no segments.
struct FourPiles {
    std::function<int(int)> head, tip;
    double zHead, zTip;
    int soil;
    double d, t;
};

void ExpectFourPiles(const pilesoil::Model& m, const FourPiles& g) {
    std::vector<int> order;
    for (int k = 1; k <= 4; ++k) order.push_back(g.head(k));
    for (int k = 1; k <= 4; ++k) order.push_back(g.tip(k));
    EXPECT_EQ(m.nodeOrder, order);
    ASSERT_EQ(m.piles.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const auto& x = jacket::kPlan[k - 1];
        EXPECT_EQ(m.nodes.at(g.head(k)), (std::vector<double>{x[0], x[1], g.zHead})) << k;
        EXPECT_EQ(m.nodes.at(g.tip(k)), (std::vector<double>{x[0], x[1], g.zTip})) << k;
        const auto& p = m.piles[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(std::vector<int>({p.id, p.head, p.tip, p.soil, p.material, p.geometry}),
                  std::vector<int>({5000000 + k, g.head(k), g.tip(k), g.soil, 1356, g.soil + k - 1}));
        EXPECT_EQ(m.geometry.at(g.soil + k - 1), (std::vector<double>{g.d, g.t}));
    }
    ASSERT_EQ(m.materials.size(), 1u);
    const auto& mat = m.materials[0];
    EXPECT_EQ(std::vector<double>({double(mat.id), mat.E, mat.poisson, mat.yield, mat.density, mat.expansion}),
              std::vector<double>({1356, 2.1e11, 0.3, 3.55e8, 7850, 1.2e-5}));
    EXPECT_TRUE(m.segments.empty());
    EXPECT_TRUE(m.pileMaterials.empty());
}

}  // namespace

// Four piles of diameter 2.0 and wall 0.05, 115 elements from the
// leg feet at (+-10, +-10, 5) down to z = -35, material 1 with yield 3.55e8;
// the soil file made by the soil-data generator from the example's
// description.
TEST(PileSoilModelRun, ExampleJacket) {
    JacketRun run;
    ASSERT_EQ(run.Vaskol(), 0) << ReadFile("vaskol.txt");
    // The example keeps the file that the generator writes.
    EXPECT_EQ(ReadFile("soil_70.fem"),
              ReadFile((testsupport::SourceDir() / "examples" / "jacket4-superstructure" / "soil_70.fem").string()));
    const auto soil = tavrintest::Lines(ReadFile("soil_70.fem"));
    // The soil of the 2.0 m diameter: soil id 1000 x 2.0.
    ASSERT_FALSE(soil.empty());
    EXPECT_TRUE(Has(ReadFile("soil_70.fem"), "\n SOILCHAR    2000      1 "));
    EXPECT_EQ(run.Run(), 0) << ReadFile("TAVRIN.MLG");
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_FALSE(Has(log, "SR/WritePileSoilModel")) << log;
    EXPECT_FALSE(Has(log, "FOR FILE \"PileSoil.fem\""));
    EXPECT_FALSE(Has(log, "HOLDS ONLY ITS TITLE LINE"));

    // After the 8 nodes of the superstructure, pile k (1-4) has the 116 nodes
    // 116 (k - 1) + 9 (head) to 116 (k - 1) + 124 (tip); soil id 1000 x 2.0.
    ExpectFourPiles(ReadWithSoil(soil), {[](int k) { return 116 * (k - 1) + 9; },
                                         [](int k) { return 116 * (k - 1) + 124; }, 5.0, -35.0, 2000, 2.0, 0.05});
}

// Without "soil_70.fem" the model says so in its last line, the run log names
// the file and the run ends with an error.
TEST(PileSoilModelRun, ExampleJacketWithoutSoilFile) {
    JacketRun run;
    fs::remove("soil_70.fem");
    EXPECT_EQ(run.Run(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" COULD NOT BE READ;\n")) << log;
    EXPECT_TRUE(Has(log, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"PileSoil.fem\"")) << log;
    EXPECT_TRUE(Has(log, " ERROR EXIT FROM TAVRIN"));
    // The model without its soil part is not put in place.
    EXPECT_FALSE(fs::exists("PileSoil.fem"));
    EXPECT_FALSE(fs::exists("PileSoil.fem.part"));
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
    // Soil id: N(2.4) = 2 is below 5, so N(2400).
    ExpectFourPiles(ReadWithSoil(kSoil), {[](int k) { return 6 + 3 * k; }, [](int k) { return 8 + 3 * k; }, -50.0, -90.0,
                                     2400, 2.4, 0.06});
}
