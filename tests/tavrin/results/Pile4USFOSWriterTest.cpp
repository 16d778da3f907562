// The USFOS pile/soil model writer on a small pile group whose values were
// worked out by hand from its geometry, read back field by field.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "JacketFixture.hpp"
#include "TavrinTestState.hpp"
#include "common/FileCloseCheck.hpp"
#include "results/PileSoilFile.hpp"
#include "tavrin/results/Pile4USFOSWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The group, in model coordinates (z upwards):
//   pile 1: head node 1 at (-120.25, 5.5, -100.5), nodes 1-4 at z = -100.5,
//           -110.5, -130.5, -160.5; elements 1, 2 of type 1 (D 2.0, t 0.06,
//           material 1), element 3 of type 2 (D 2.0, t 0.04, material 7);
//   pile 2: head node 5 at (30, -40, -95), nodes 5-7 at z = -95, -110, -125;
//           elements 4, 5 of type 3 (D 10.5, t 0.09, material 1);
//   pile 3: head node 8 at (-130, -140, -101), nodes 8-10 at z = -101, -121,
//           -141; element 6 of type 4 (D 1.5, t 0.03, material 7), element 7
//           of type 1;
//   pile 4: a dummy pile head, no elements.
// Material 1: E 2.1e11, Poisson 0.3, density 7850, expansion 1.2e-5, yield
// 3.55e8; material 7: E 2.05e11, Poisson 0.28, density 7800, expansion
// 1.1e-5, yield 4.2e8.
struct Group : tavrintest::State {
    std::vector<int> elementMaterial{1, 1, 7, 1, 1, 7, 1};  // per element 1..7
    double yield7 = 4.2e8;                                    // yield strength of material 7
    Group() { Common::TakeFailedWrites(); }
    ~Group() { Common::TakeFailedWrites(); }

    // `L`: the length factor (the model in m times L, LENFAC = L).
    void Build(double L = 1.0) {
        TavrinCommon& c = *cmn;
        double xy[10][2] = {{-120.25, 5.5}, {-120.25, 5.5}, {-120.25, 5.5}, {-120.25, 5.5}, {30, -40},
                            {30, -40},      {30, -40},      {-130, -140},   {-130, -140},  {-130, -140}};
        double z[10] = {-100.5, -110.5, -130.5, -160.5, -95, -110, -125, -101, -121, -141};
        for (int n = 0; n < 10; ++n) {
            xy[n][0] *= L;
            xy[n][1] *= L;
            z[n] *= L;
        }
        c.LENFAC = L;
        {
            jacket::CardFile f("GROUPT1.FEM");
            f.Text(IO::Kobran::DGIDENT());
            for (int n = 1; n <= 10; ++n) f.Card("GNODE", {double(1000 + n), double(n), 6, 123456});
            for (int n = 1; n <= 10; ++n) f.Card("GCOORD", {double(n), xy[n - 1][0], xy[n - 1][1], z[n - 1]});
            f.Card("MISOSEL", {1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8});
            f.Card("MISOSEL", {7, 2.05e11, 0.28, 7800, 0, 1.1e-5, 0, yield7});
            f.Card("GPIPE", {1, 0, 2.0, 0.06, 1, 1});
            const int ends[7][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {8, 9}, {9, 10}};
            for (int e = 1; e <= 7; ++e) {
                f.Card("GELMNT1", {double(100 + e), double(e), 15, 0, double(ends[e - 1][0]), double(ends[e - 1][1])});
                f.Card("GELREF1", {double(e), double(elementMaterial[e - 1]), 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
            }
            f.End();
        }
        c.PILMODEL = jacket::ReadModel("GROUPT1.FEM");
        c.NPH = 4;
        c.NELPIL = {3, 2, 2, 0};
        c.PILNOD = {{1, 2, 3, 4}, {5, 6, 7}, {8, 9, 10}, {}};
        c.PILELM = {{1, 2, 3}, {4, 5}, {6, 7}, {}};
        c.PILHED = {1, 5, 8, 0};
        c.ELTYP = {{1, 1, 2}, {3, 3}, {4, 1}, {}};
        c.CRSEC.assign(4, {});
        const double section[4][2] = {{2.0, 0.06}, {2.0, 0.04}, {10.5, 0.09}, {1.5, 0.03}};
        for (int t = 0; t < 4; ++t) {
            c.CRSEC[t][0] = section[t][0] * L;
            c.CRSEC[t][1] = section[t][1] * L;
        }
        c.NODMOD.clear();
        for (int n = 0; n < 10; ++n) c.NODMOD.push_back({xy[n][0], xy[n][1], z[n]});
    }
    // Runs the writer as the pile data builder does; returns the run log.
    std::string Write() {
        {
            auto writer = Print::CreatePile4USFOSWriter(*cmn);
            writer->WritePileSoilModel();
            writer->WritePileSoilModel();  // at most once
        }
        return RunLog();
    }
};

// A soil file with the soils of the group's piles (soil ids 2000 and 11).
const std::vector<std::string> kSoil{"'",
                                     "'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac ",
                                     " SOILCHAR    2000      1    -0.000     2.000     1.000     1.000",
                                     " SOILCHAR      11      1    -0.000    10.500     1.000     1.000",
                                     " ELPLCURV   2000011",
                                     "                           3.00000E+02    1.00000E-02"};

void WriteSoil(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    WriteFile("soil_70.fem", text);
}

pilesoil::Model ReadBack(std::size_t tail, bool widened = false) {
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.front(), "'Pile-Soil model for USFOS");
    }
    return pilesoil::ReadModelPart(lines, tail, widened);
}

}  // namespace

TEST(Pile4USFOSWriter, SoilIds) {
    const struct {
        double d;
        int id;
    } cases[] = {{2.0, 2000}, {4.6, 5}, {6.3, 6}, {4.4, 4400}, {0.9144, 914}, {10.5, 11}, {4.4999, 4500}};
    for (const auto& k : cases) EXPECT_EQ(Print::Pile4USFOSWriter::SoilId(k.d), k.id) << k.d;
    EXPECT_FALSE(Print::Pile4USFOSWriter::SoilId(std::nan("")));
    EXPECT_FALSE(Print::Pile4USFOSWriter::SoilId(3.0e9));  // beyond the integers
}

TEST(Pile4USFOSWriter, MaterialIdsTakeTheLeadingDigitsOfTheYield) {
    using Corvel::ElementModel::Materials::VrxIsotropicMaterial;
    const struct {
        double id, yield;
        int expected;
    } cases[] = {{7, 3.55e8, 1362}, {7, 355, 1007}, {7, 3550, 1362}, {7, 0, 1007},
                 {1, 1000, 1101},   {1, 999.5, 1001}, {12, 2.75e2, 1012}, {3, 4.6e11, 1463}};
    for (const auto& k : cases) {
        const VrxIsotropicMaterial m({9, k.id, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, k.yield});
        EXPECT_EQ(Print::Pile4USFOSWriter::MaterialId(m), k.expected) << k.id << " " << k.yield;
    }
    const VrxIsotropicMaterial huge({9, 3.0e9, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8});
    EXPECT_FALSE(Print::Pile4USFOSWriter::MaterialId(huge));
    const VrxIsotropicMaterial infinite({9, 1, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, HUGE_VAL});
    EXPECT_FALSE(Print::Pile4USFOSWriter::MaterialId(infinite));
}

// Every pile with its own head level, segments and materials; the dummy head
// left out with a note; the soil file appended.
TEST(Pile4USFOSWriter, PileGroupModel) {
    Group g;
    g.Build();
    std::string soil;
    for (const auto& l : kSoil) soil += l + "\r\n";  // written with CRLF, copied with LF
    WriteFile("soil_70.fem", soil);
    const std::string log = g.Write();
    EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : Pile    4 is left out of \"PileSoil.fem\":\n"
                         "                    it has no elements (a dummy pile head).\n"))
        << log;
    EXPECT_TRUE(Common::TakeFailedWrites().empty());  // a dummy head is no missing part

    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), kSoil.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(kSoil.size()), lines.end()), kSoil);
    const auto m = ReadBack(kSoil.size());
    EXPECT_TRUE(m.unreadable.empty()) << m.unreadable.front();

    // Heads, then tips.
    EXPECT_EQ(m.nodeOrder, (std::vector<int>{1, 5, 8, 4, 7, 10}));
    EXPECT_EQ(m.nodes.at(1), (std::vector<double>{-120.25, 5.5, -100.5}));
    EXPECT_EQ(m.nodes.at(4), (std::vector<double>{-120.25, 5.5, -160.5}));
    EXPECT_EQ(m.nodes.at(8), (std::vector<double>{-130, -140, -101}));
    EXPECT_EQ(m.nodes.at(10), (std::vector<double>{-130, -140, -141}));

    // Soil id of the tip element's diameter, geometry id of the head
    // element's diameter + p - 1, material id 1000 + own id + 355 or 420.
    ASSERT_EQ(m.piles.size(), 3u);
    const pilesoil::Pile piles[3] = {{5000001, 1, 4, 2000, 1356, 2000},
                                     {5000002, 5, 7, 11, 1356, 12},
                                     {5000003, 8, 10, 2000, 1427, 1502}};
    for (int k = 0; k < 3; ++k) {
        const auto& p = m.piles[static_cast<std::size_t>(k)];
        EXPECT_EQ(std::vector<int>({p.id, p.head, p.tip, p.soil, p.material, p.geometry}),
                  std::vector<int>({piles[k].id, piles[k].head, piles[k].tip, piles[k].soil, piles[k].material,
                                    piles[k].geometry}))
            << k;
    }

    // Each material once; Poisson's ratio as the ratio itself.
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[0].id, 1356);
    EXPECT_DOUBLE_EQ(m.materials[0].E, 2.1e11);
    EXPECT_DOUBLE_EQ(m.materials[0].poisson, 0.30);
    EXPECT_DOUBLE_EQ(m.materials[0].yield, 3.55e8);
    EXPECT_DOUBLE_EQ(m.materials[0].density, 7.85e3);
    EXPECT_DOUBLE_EQ(m.materials[0].expansion, 1.2e-5);
    EXPECT_EQ(m.materials[1].id, 1427);
    EXPECT_DOUBLE_EQ(m.materials[1].poisson, 0.28);
    EXPECT_DOUBLE_EQ(m.materials[1].yield, 4.2e8);
    EXPECT_DOUBLE_EQ(m.materials[1].density, 7.8e3);
    EXPECT_DOUBLE_EQ(m.materials[1].expansion, 1.1e-5);
    EXPECT_TRUE(Has(ReadFile("PileSoil.fem"), " MISOIEP      1356  2.10E+11  0.30  3.55E+08    7.85E+03    1.20E-05\n"));

    // The geometry of the first segment of every pile; a 10.5 m diameter in its field.
    EXPECT_EQ(m.geometryOrder, (std::vector<int>{2000, 12, 1502}));
    EXPECT_EQ(m.geometry.at(2000), (std::vector<double>{2.0, 0.06}));
    EXPECT_EQ(m.geometry.at(12), (std::vector<double>{10.5, 0.09}));
    EXPECT_EQ(m.geometry.at(1502), (std::vector<double>{1.5, 0.03}));

    // Segments relative to each pile's own head level.
    EXPECT_EQ(m.segments.count(12), 0u);  // one cross-section: no segments
    EXPECT_DOUBLE_EQ(m.headLevel.at(2000), -100.5);
    EXPECT_DOUBLE_EQ(m.headLevel.at(1502), -101.0);
    const auto expectSegments = [&](int id, const std::vector<std::vector<double>>& rows) {
        const auto& s = m.segments.at(id);
        ASSERT_EQ(s.size(), rows.size()) << id;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(std::vector<double>({s[k].z1, s[k].z2, s[k].d, s[k].t}), rows[k]) << id << " " << k;
        }
    };
    expectSegments(2000, {{0.0, -30.0, 2.0, 0.06}, {-30.0, -60.0, 2.0, 0.04}});
    expectSegments(1502, {{0.0, -20.0, 1.5, 0.03}, {-20.0, -40.0, 2.0, 0.06}});

    // Material segments: the heading before pile 1's lines only.
    ASSERT_EQ(m.pileMaterials.size(), 2u);
    const auto& p1 = m.pileMaterials.at(5000001);
    ASSERT_EQ(p1.size(), 2u);
    EXPECT_EQ(std::vector<double>({p1[0].z1, p1[0].z2, double(p1[0].material), p1[1].z1, p1[1].z2,
                                   double(p1[1].material)}),
              std::vector<double>({0.0, -30.0, 1356, -30.0, -60.0, 1427}));
    const auto& p3 = m.pileMaterials.at(5000003);
    ASSERT_EQ(p3.size(), 2u);
    EXPECT_EQ(std::vector<double>({p3[0].z1, p3[0].z2, double(p3[0].material), p3[1].z1, p3[1].z2,
                                   double(p3[1].material)}),
              std::vector<double>({0.0, -20.0, 1427, -20.0, -40.0, 1356}));
    const std::string heading = "'          Pile ID        Z1       Z2      MISOIEP_ID";
    EXPECT_EQ(std::count(m.comments.begin(), m.comments.end(), heading), 1);
}

// Two piles where only pile 2 changes its cross-section: pile 2's material
// segments come without the heading; a pile of one cross-section has no
// segment lines.
TEST(Pile4USFOSWriter, MaterialSegmentHeadingBeforePileOneOnly) {
    Group g;
    g.Build();
    TavrinCommon& c = *g.cmn;
    c.NPH = 2;
    c.PILNOD = {{5, 6, 7}, {1, 2, 3, 4}};
    c.PILELM = {{4, 5}, {1, 2, 3}};
    c.PILHED = {5, 1};
    c.NELPIL = {2, 3};
    c.ELTYP = {{3, 3}, {1, 1, 2}};
    WriteFile("soil_70.fem", "");
    g.Write();
    const auto m = ReadBack(0);
    EXPECT_TRUE(m.unreadable.empty());
    EXPECT_EQ(m.pileMaterials.size(), 1u);
    EXPECT_EQ(m.pileMaterials.count(5000002), 1u);
    for (const auto& line : m.comments) EXPECT_FALSE(Has(line, "MISOIEP_ID"));
    // Pile 2 (geometry id 2000 + 1) relative to its own head at -100.5.
    EXPECT_DOUBLE_EQ(m.headLevel.at(2001), -100.5);
    EXPECT_EQ(m.segments.at(2001).back().z2, -60.0);
}

// A pile with an element without material is left out and named in the run
// log; the others are written; the run is told that the file lacks a part.
TEST(Pile4USFOSWriter, PileWithAnElementWithoutMaterialIsLeftOut) {
    for (int element : {6, 7}) {  // the first or the last element of pile 3
        Group g;
        g.elementMaterial[static_cast<std::size_t>(element - 1)] = 9;  // no such material
        g.Build();
        WriteSoil(kSoil);
        const std::string log = g.Write();
        EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : Pile    3 is left out of \"PileSoil.fem\":\n"
                             "                    element " +
                                 std::to_string(element - 5) + " has no material.\n"))
            << log;
        EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
        const auto m = ReadBack(kSoil.size());
        EXPECT_TRUE(m.unreadable.empty());
        EXPECT_EQ(m.nodeOrder, (std::vector<int>{1, 5, 4, 7}));
        ASSERT_EQ(m.piles.size(), 2u);
        EXPECT_EQ(m.piles[1].id, 5000002);
        EXPECT_EQ(m.materials.size(), 2u);  // both still used by pile 1
        EXPECT_EQ(m.pileMaterials.count(5000003), 0u);
        EXPECT_FALSE(Has(ReadFile("PileSoil.fem"), "Material missing!"));
        EXPECT_EQ(tavrintest::Lines(ReadFile("PileSoil.fem")).back(), kSoil.back());
    }
}

TEST(Pile4USFOSWriter, MissingSoilFileIsAnErrorOfTheRun) {
    Group g;
    g.Build();
    const std::string log = g.Write();
    EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" COULD NOT BE READ;\n"
                         "                    \"PileSoil.fem\" HAS NO SOIL DATA.\n"))
        << log;
    EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    EXPECT_EQ(lines.back(), "'***ERROR*** Could not open soil_70.fem file");
    EXPECT_EQ(ReadBack(0).piles.size(), 3u);
}

// A soil file that is there but cannot be read as one is named with what is
// wrong and the model has no soil data: a directory, and those that never
// ended the run (an endless device, a pipe nobody writes to, a file far
// longer than any soil file: a sparse one, so that no disk space is taken).
TEST(Pile4USFOSWriter, SoilFileThatCannotBeReadIsNamedWithWhatIsWrong) {
    const struct {
        const char* name;
        void (*make)();
        std::string problem;
    } kinds[] = {
        {"directory", [] { fs::create_directories("soil_70.fem/keep"); }, "IS A DIRECTORY"},
        {"endless device", [] { fs::create_symlink("/dev/zero", "soil_70.fem"); },
         "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
        {"pipe", [] { ASSERT_EQ(::mkfifo("soil_70.fem", 0600), 0); }, "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
        {"1.1 GB file",
         [] {
             WriteFile("soil_70.fem", "");
             fs::resize_file("soil_70.fem", 1100000000);
         },
         "IS LONGER THAN 1000000000 BYTES (1100000000)"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Group g;
        g.Build();
        kind.make();
        const std::string log = g.Write();
        EXPECT_TRUE(Has(log, " **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" " + kind.problem +
                                 ";\n                    \"PileSoil.fem\" HAS NO SOIL DATA.\n"))
            << log;
        EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
        EXPECT_EQ(tavrintest::Lines(ReadFile("PileSoil.fem")).back(), "'***ERROR*** soil_70.fem " + kind.problem);
    }
}

// A file that cannot be created is reported in the run log, the old file
// stays, and nothing is written into a file of the runtime's own.
TEST(Pile4USFOSWriter, FailedOpenIsReported) {
    Group g;
    g.Build();
    WriteFile("PileSoil.fem", "old model\n");
    fs::create_directory("PileSoil.fem.bak");
    WriteFile("PileSoil.fem.bak/keep", "");
    WriteFile("soil_70.fem", "'soil\n");
    const std::string log = g.Write();
    EXPECT_TRUE(Has(log, " **** SR/Pile4USFOSWriter : OPEN ERROR FOR FILE \"PileSoil.fem\"  IERR=    1\n")) << log;
    EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
    EXPECT_EQ(ReadFile("PileSoil.fem"), "old model\n");
    for (const auto& entry : fs::directory_iterator(".")) {
        EXPECT_NE(entry.path().filename().string().rfind("fem_io", 0), 0u) << entry.path();
    }
}

// What the formatted write makes of the values under the widened fields:
// coordinates below -100, levels of piles longer than 10 m, diameters of
// 10 m, and the thermal expansion; Poisson's ratio after the scale factor.
TEST(Pile4USFOSWriter, WidenedFieldsHoldOrdinaryValues) {
    Group g;
    g.Build();
    TavrinCommon& c = *g.cmn;
    c.CRSEC[2][0] = 10.0;  // pile 2: D 10.0 gives soil id 10, geometry id 11
    WriteFile("soil_70.fem", "");
    g.Write();
    const std::string file = ReadFile("PileSoil.fem");
    const auto b = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
    // (1x,'NODE',8x,i7,3(6x,f10.5))
    EXPECT_TRUE(Has(file, " NODE" + b(8) + "      1" + b(6) + "-120.25000" + b(6) + "   5.50000" + b(6) +
                              "-100.50000\n"))
        << file;
    // (' PILEGEO',4x,i5,9x,' 1 ',10x,f6.3,3x,f5.4)
    EXPECT_TRUE(Has(file, " PILEGEO" + b(4) + "   11" + b(9) + " 1 " + b(10) + "10.000" + b(3) + ".0900\n")) << file;
    // (' PILE_D-T',3x,i5,6x,f7.2,2x,2(5x,f7.2),7x,f6.3,5x,f5.4), (32x,2(5x,f7.2),7x,f6.3,5x,f5.4)
    EXPECT_TRUE(Has(file, " PILE_D-T" + b(3) + " 2000" + b(6) + "-100.50" + b(2) + b(5) + "   0.00" + b(5) +
                              " -30.00" + b(7) + " 2.000" + b(5) + ".0600\n" + b(32) + b(5) + " -30.00" + b(5) +
                              " -60.00" + b(7) + " 2.000" + b(5) + ".0400\n"))
        << file;
    // (' PILEMAT',3x,i8,2(5x,f7.2),5x,i5), (18x,2(5x,f7.2),5x,i5)
    EXPECT_TRUE(Has(file, " PILEMAT" + b(3) + " 5000001" + b(5) + "   0.00" + b(5) + " -30.00" + b(5) + " 1356\n" +
                              b(18) + b(5) + " -30.00" + b(5) + " -60.00" + b(5) + " 1427\n"))
        << file;
    // (' PILE',3x,3(i7,2x),3x,i6,4x,i1,9x,i4,8x,'0',7x,'!'): the material id in full.
    EXPECT_TRUE(Has(file, " PILE" + b(3) + "5000002" + b(2) + "      5" + b(2) + "      7" + b(2) + b(5) + "  10" +
                              b(4) + "1356" + b(9) + "  11" + b(8) + "0" + b(7) + "!\n"))
        << file;
}

TEST(Pile4USFOSWriter, RunsWithPileDataFromThePileDataFileKeepTheCommentLineAlone) {
    Group g;
    {
        auto writer = Print::CreatePile4USFOSWriter(*g.cmn);
    }
    EXPECT_EQ(ReadFile("PileSoil.fem"), "'Pile-Soil model for USFOS\n");
    EXPECT_TRUE(Common::TakeFailedWrites().empty());
}

// Ids that the derived rules would give twice: the later material or pile
// geometry gets the smallest id above it that no other record has or would
// have; the others keep theirs. Material 7 with yield 3.49e8 derives 1356,
// the id of material 1 (1 + 1000 + 355). Diameters of 1.999 give soil id
// 1999: pile 2's geometry 1999 + 1 = 2000 is pile 1's, pile 3's is 1999 + 2 =
// 2001, so pile 2 gets 2002.
TEST(Pile4USFOSWriter, IdsThatWouldBeSharedGetFreeIds) {
    Group g;
    g.yield7 = 3.49e8;
    g.Build();
    TavrinCommon& c = *g.cmn;
    c.CRSEC[2][0] = 1.999;  // pile 2
    c.CRSEC[3][0] = 1.999;  // pile 3, first element
    auto soil = kSoil;
    soil.push_back(" SOILCHAR    1999      1    -0.000     1.999     1.000     1.000");
    WriteSoil(soil);
    const std::string log = g.Write();
    EXPECT_TRUE(Has(log, "\n WARNING FROM SR/WritePileSoilModel : Material 7 would share the id 1356 of material 1 in "
                         "\"PileSoil.fem\";\n                    it gets the id 1357.\n"))
        << log;
    EXPECT_TRUE(Has(log, "\n WARNING FROM SR/WritePileSoilModel : Pile 2 would share the geometry id 2000 of pile 1 in "
                         "\"PileSoil.fem\";\n                    it gets the id 2002.\n"))
        << log;
    EXPECT_FALSE(Has(log, "Pile 3 would share"));
    EXPECT_TRUE(Common::TakeFailedWrites().empty());

    const auto m = ReadBack(soil.size());
    EXPECT_TRUE(m.unreadable.empty()) << m.unreadable.front();
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_EQ(m.materials[0].id, 1356);
    EXPECT_EQ(m.materials[1].id, 1357);
    EXPECT_DOUBLE_EQ(m.materials[1].yield, 3.49e8);
    ASSERT_EQ(m.piles.size(), 3u);
    EXPECT_EQ(m.piles[0].material, 1356);
    EXPECT_EQ(m.piles[2].material, 1357);
    EXPECT_EQ((std::vector<int>{m.piles[0].geometry, m.piles[1].geometry, m.piles[2].geometry}),
              (std::vector<int>{2000, 2002, 2001}));
    EXPECT_EQ(m.piles[1].soil, 1999);
    EXPECT_EQ(m.geometryOrder, (std::vector<int>{2000, 2002, 2001}));
    EXPECT_EQ(m.geometry.at(2002), (std::vector<double>{1.999, 0.09}));
    EXPECT_EQ(m.segments.at(2001).size(), 2u);
    const auto& p1 = m.pileMaterials.at(5000001);
    const auto& p3 = m.pileMaterials.at(5000003);
    ASSERT_EQ(p1.size(), 2u);
    ASSERT_EQ(p3.size(), 2u);
    EXPECT_EQ((std::vector<int>{p1[0].material, p1[1].material, p3[0].material, p3[1].material}),
              (std::vector<int>{1356, 1357, 1357, 1356}));
}

// A pile whose soil id has no SOILCHAR line in the soil file: named in the
// run log and in the file, and the run ends with an error. The soil file
// (here without the soil of pile 2, 11) is still copied whole.
TEST(Pile4USFOSWriter, PileNamingASoilTheSoilFileDoesNotHoldIsAnError) {
    Group g;
    g.Build();
    auto soil = kSoil;
    soil.erase(soil.begin() + 3);
    WriteSoil(soil);
    const std::string log = g.Write();
    EXPECT_TRUE(Has(log, "\n **** SR/WritePileSoilModel : ERROR, PILE  5000002 NAMES THE SOIL ID       11\n"
                         "                    WHICH \"soil_70.fem\" DOES NOT HOLD.\n"))
        << log;
    EXPECT_FALSE(Has(log, "PILE  5000001 NAMES"));
    EXPECT_FALSE(Has(log, "PILE  5000003 NAMES"));
    EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
    auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), soil.size() + 1);
    EXPECT_EQ(lines.back(), "'***ERROR*** Soil id 11 of pile 5000002 is not in soil_70.fem");
    lines.pop_back();
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(soil.size()), lines.end()), soil);
}

// A malformed number (a letter O for a zero), or a word where a soil card
// holds a number, is the same error: the line and the value are named and the
// soil file stays out of "PileSoil.fem". Numbers in the forms a Fortran reader
// takes (D exponent, a signed exponent without its letter) are copied.
TEST(Pile4USFOSWriter, SoilFileValuesThatAreNoNumbersAreRefused) {
    struct Case {
        std::size_t line;
        std::string text;
        std::string value;
    };
    const Case cases[] = {
        {6, "                           6.05O15E+05    1.00000E-02", "6.05O15E+05"},
        {6, "                           3.00000E+02    delta", "delta"},
        {6, "                           3.00000E+02    1.0E", "1.0E"},
        {6, "                           3.00000E+02    1.2.3", "1.2.3"},
        {6, "                           3.00000E+02    0x10", "0x10"},
        {3, " SOILCHAR    2000      1    -0.000     two     1.000     1.000", "two"},
        {5, " ELPLCURV   2000O11", "2000O11"},
    };
    for (const auto& [line, text, value] : cases) {
        Group g;
        g.Build();
        auto soil = kSoil;
        soil[line - 1] = text;
        WriteSoil(soil);
        const std::string log = g.Write();
        EXPECT_TRUE(Has(log, "\n **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" LINE       " +
                                 std::to_string(line) + " HOLDS THE VALUE \"" + value +
                                 "\",\n                    WHICH IS NO FINITE NUMBER; \"PileSoil.fem\" HAS NO SOIL DATA.\n"))
            << text << log;
        EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"}) << text;
        const std::string file = ReadFile("PileSoil.fem");
        EXPECT_EQ(tavrintest::Lines(file).back(), "'***ERROR*** soil_70.fem line " + std::to_string(line) +
                                                      " holds a value that is no finite number")
            << text;
        EXPECT_FALSE(Has(file, "SOILCHAR")) << text;
    }
    Group g;
    g.Build();
    auto soil = kSoil;
    soil.push_back("                           3.0D+02    1.00000-310");
    soil.push_back("                           +.5    -7.");
    WriteSoil(soil);
    g.Write();
    EXPECT_TRUE(Common::TakeFailedWrites().empty());
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), soil.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(soil.size()), lines.end()), soil);
}

// The soil file's values are checked as it is copied: a value that is no
// finite number keeps the whole soil file out of "PileSoil.fem", the run log
// names the line and the value, and the run ends with an error. Comment lines
// and words that only begin like such a value are copied.
TEST(Pile4USFOSWriter, SoilFileValuesThatAreNoFiniteNumbersAreRefused) {
    for (const std::string value : {"nan", "NaN", "-nan", "inf", "-Infinity", "+INF", "1.0E+999"}) {
        Group g;
        g.Build();
        auto soil = kSoil;
        soil.back() = "                           " + value + "    1.00000E-02";
        WriteSoil(soil);
        const std::string log = g.Write();
        EXPECT_TRUE(Has(log, "\n **** SR/WritePileSoilModel : ERROR, FILE \"soil_70.fem\" LINE       6 HOLDS THE VALUE \"" +
                                 value + "\",\n                    WHICH IS NO FINITE NUMBER; \"PileSoil.fem\" HAS NO SOIL DATA.\n"))
            << value << log;
        EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"}) << value;
        const std::string file = ReadFile("PileSoil.fem");
        EXPECT_EQ(tavrintest::Lines(file).back(), "'***ERROR*** soil_70.fem line 6 holds a value that is no finite number")
            << value;
        EXPECT_FALSE(Has(file, "SOILCHAR")) << value;
        EXPECT_FALSE(Has(file, value)) << value;
        EXPECT_EQ(ReadBack(1).piles.size(), 3u);
    }
    Group g;
    g.Build();
    auto soil = kSoil;
    soil.insert(soil.begin() + 1, "' nan and inf in a comment");
    soil.push_back(" INFO Infinite nano 1.0E+99");
    WriteSoil(soil);
    g.Write();
    EXPECT_TRUE(Common::TakeFailedWrites().empty());
    const auto lines = tavrintest::Lines(ReadFile("PileSoil.fem"));
    ASSERT_GT(lines.size(), soil.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(soil.size()), lines.end()), soil);
}

// The soil file holds the soils of every profile of the soil data file, the
// ids of profile P shifted by 10000 (P - 1): a pile in the second profile
// names the soil of its diameter there (pile 2, diameter 10.5: 11 + 10000),
// not the first profile's soil of that diameter.
TEST(Pile4USFOSWriter, APileNamesTheSoilOfItsOwnProfile) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "the soil file holds the profile's soil" : "it does not");
        Group g;
        g.Build();
        g.cmn->PRFNUM = {1, 2, 1, 1};
        auto soil = kSoil;
        if (held) soil.insert(soil.begin() + 4, " SOILCHAR   10011      1    -0.000    10.500     1.000     1.000");
        WriteSoil(soil);
        const std::string log = g.Write();
        if (held) {
            EXPECT_FALSE(Has(log, "NAMES THE SOIL ID")) << log;
            EXPECT_TRUE(Common::TakeFailedWrites().empty());
            const auto m = ReadBack(soil.size());
            ASSERT_EQ(m.piles.size(), 3u);
            EXPECT_EQ(m.piles[0].soil, 2000);
            EXPECT_EQ(m.piles[1].soil, 10011);
            EXPECT_EQ(m.piles[2].soil, 2000);
        } else {
            EXPECT_TRUE(Has(log, "\n **** SR/WritePileSoilModel : ERROR, PILE  5000002 NAMES THE SOIL ID    10011\n"))
                << log;
            EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileSoil.fem"});
        }
    }
}

// The soil file numbers its soils by the diameter in m whatever the unit of
// the description: a group written in feet (LENFAC 1 / 0.3048) names the
// soils 2000 and 11 of its 2.0 and 10.5 m piles, not 7 and 34 (6.56 and
// 34.45 ft).
TEST(Pile4USFOSWriter, SoilIdsAreThoseOfTheDiameterInMetres) {
    Group g;
    g.Build();
    auto& c = *g.cmn;
    c.LENFAC = 1.0 / 0.3048;
    for (auto& section : c.CRSEC) {
        section[0] *= c.LENFAC;
        section[1] *= c.LENFAC;
    }
    WriteSoil(kSoil);
    const std::string log = g.Write();
    EXPECT_FALSE(Has(log, "NAMES THE SOIL ID")) << log;
    EXPECT_TRUE(Common::TakeFailedWrites().empty());
    const auto m = ReadBack(kSoil.size());
    ASSERT_EQ(m.piles.size(), 3u);
    EXPECT_EQ(m.piles[0].soil, 2000);
    EXPECT_EQ(m.piles[1].soil, 11);
    EXPECT_EQ(m.piles[2].soil, 2000);
}

// The group in other length units: every coordinate, diameter, wall and
// level read back from its columns (a value its field cannot hold may take
// the blanks before the field) is L times its value in m to the last place
// its field gives in m (f10.5, f6.3, f5.4, f7.2): in km the 2.0 x 0.05 m tube
// is 0.002 and 0.00005 (f5.4 wrote .0001), the head level -100.5 m is
// -0.1005 (f7.2: -0.10); in mm the node at -120.25 m is -120250 (the E form
// in ten columns: -1.203E+05) and the levels of 30 and 60 m keep their
// columns (f7.2 ran into the next).
TEST(Pile4USFOSWriter, LengthFieldsKeepTheDigitsOfTheMetreInEveryUnit) {
    const auto model = [](double L) {
        Group g;
        g.Build(L);
        g.cmn->CRSEC[0][1] = 0.05 * L;  // pile 1's first segment and pile 3's second: 2.0 x 0.05 m
        WriteSoil(kSoil);
        g.Write();
        EXPECT_TRUE(Common::TakeFailedWrites().empty()) << L;
        return ReadBack(kSoil.size(), L != 1.0);
    };
    const auto metre = model(1.0);
    ASSERT_TRUE(metre.unreadable.empty()) << metre.unreadable.front();
    EXPECT_EQ(metre.geometry.at(2000), (std::vector<double>{2.0, 0.05}));
    for (const double L : {0.001, 1000.0, 0.0254, 1.0 / 0.3048}) {
        SCOPED_TRACE(L);
        const auto m = model(L);
        // (the ids of a pile record are derived from the diameter in the
        // units of the file: in mm pile 2's tube is 10501, a digit more than
        // its field)
        for (const auto& line : m.unreadable) EXPECT_EQ(line.rfind(" PILE ", 0), 0u) << line;
        // Half the last place of the field in m, in the units of L.
        const auto near = [L](double got, double metres, double place) {
            return std::fabs(got - metres * L) <= 0.5 * place * L * (1 + 1e-9);
        };
        ASSERT_EQ(m.nodeOrder, metre.nodeOrder);
        for (const auto& [node, xyz] : metre.nodes)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_PRED3(near, m.nodes.at(node)[k], xyz[k], 1e-5) << node << " " << k;
        // The tubes and segments pile by pile (their ids are the file's).
        ASSERT_EQ(m.geometryOrder.size(), metre.geometryOrder.size());
        ASSERT_EQ(m.headLevel.size(), metre.headLevel.size());
        for (std::size_t p = 0; p < metre.geometryOrder.size(); ++p) {
            const int w = metre.geometryOrder[p], g = m.geometryOrder[p];
            EXPECT_PRED3(near, m.geometry.at(g)[0], metre.geometry.at(w)[0], 1e-3) << p;
            EXPECT_PRED3(near, m.geometry.at(g)[1], metre.geometry.at(w)[1], 1e-4) << p;
            if (metre.headLevel.count(w) == 0) continue;
            EXPECT_PRED3(near, m.headLevel.at(g), metre.headLevel.at(w), 1e-2) << p;
            const auto &ws = metre.segments.at(w), &gs = m.segments.at(g);
            ASSERT_EQ(gs.size(), ws.size());
            for (std::size_t k = 0; k < ws.size(); ++k) {
                EXPECT_PRED3(near, gs[k].z1, ws[k].z1, 1e-2) << k;
                EXPECT_PRED3(near, gs[k].z2, ws[k].z2, 1e-2) << k;
                EXPECT_PRED3(near, gs[k].d, ws[k].d, 1e-3) << k;
                EXPECT_PRED3(near, gs[k].t, ws[k].t, 1e-4) << k;
            }
        }
        ASSERT_EQ(m.pileMaterials.size(), metre.pileMaterials.size());
        for (const auto& [pile, rows] : metre.pileMaterials) {
            const auto& got = m.pileMaterials.at(pile);
            ASSERT_EQ(got.size(), rows.size());
            for (std::size_t k = 0; k < rows.size(); ++k) {
                EXPECT_PRED3(near, got[k].z1, rows[k].z1, 1e-2) << pile << " " << k;
                EXPECT_PRED3(near, got[k].z2, rows[k].z2, 1e-2) << pile << " " << k;
                EXPECT_EQ(got[k].material, rows[k].material);
            }
        }
    }
    // The tube, the head level and a node by hand.
    const auto km = model(0.001);
    const auto& tube = km.geometry.at(km.geometryOrder.front());
    EXPECT_DOUBLE_EQ(tube[0], 0.002);
    EXPECT_DOUBLE_EQ(tube[1], 0.00005);
    EXPECT_DOUBLE_EQ(km.headLevel.at(km.geometryOrder.front()), -0.1005);
    const auto mm = model(1000.0);
    EXPECT_DOUBLE_EQ(mm.nodes.at(1)[0], -120250.0);
    EXPECT_DOUBLE_EQ(mm.pileMaterials.at(5000001)[1].z2, -60000.0);
}
