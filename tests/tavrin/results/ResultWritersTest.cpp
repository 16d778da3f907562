#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/ResultWriters.hpp"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;
namespace fs = std::filesystem;

TEST(ResultWriters, UsfosWriterRotatesOpensAndWritesItsFirstCommentLine) {
    TempDir dir;
    WriteFile("PileSoil.fem", "old\n");
    WriteFile("PileSoil.fem.bak", "older\n");
    {
        TavrinCommon cmn;
        auto writer = Print::CreatePile4USFOSWriter(cmn);
    }
    EXPECT_EQ(ReadFile("PileSoil.fem.bak"), "old\n");
    EXPECT_EQ(ReadFile("PileSoil.fem"), "'Pile-Soil model for USFOS\n");
}

TEST(ResultWriters, CodeCheckWriterOpensListingAndTableAfterRotation) {
    TempDir dir;
    WriteFile("TAVRIN_CODECHECK.LIS", "old listing\n");
    WriteFile("TAVRIN_CODECHECK.csv", "old table\n");
    {
        TavrinCommon cmn;
        auto writer = Print::CreatePileUtilizationWriter(cmn);
        EXPECT_TRUE(writer->HasCsv());
        EXPECT_EQ(writer->GetUnit(false), 32);
        EXPECT_EQ(writer->GetUnit(true), 33);
        fem::common_write write(cmn);
        write(writer->GetUnit(false), "('L')");
        write(writer->GetUnit(true), "('C')");
    }
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS.bak"), "old listing\n");
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.csv.bak"), "old table\n");
    // After the titles and the code name line (no code selected).
    const std::string code = "\nPile Code Check: No Type Selected              \n";
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS"), "        PILE UTILIZATION RATIO REPORT\n\n" + code + "L\n");
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.csv"), "        ,PILE UTILIZATION RATIO REPORT\n\n" + code + "\nC\n");
}

TEST(ResultWriters, CodeCheckTableThatCannotBeOpenedIsReportedAndSwitchedOff) {
    TempDir dir;
    // The old table cannot be moved away (its backup name is taken by a
    // directory that is not empty), so the new table cannot be created.
    WriteFile("TAVRIN_CODECHECK.csv", "old table\n");
    fs::create_directory("TAVRIN_CODECHECK.csv.bak");
    WriteFile("TAVRIN_CODECHECK.csv.bak/keep", "");
    {
        TavrinCommon cmn;
        auto writer = Print::CreatePileUtilizationWriter(cmn);
        EXPECT_FALSE(writer->HasCsv());
    }
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS"),
              "        PILE UTILIZATION RATIO REPORT\n\n*** ERROR WRITING TO TAVRIN_CODECHECK.CSV FILE ***\n"
              "\nPile Code Check: No Type Selected              \n");
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.csv"), "old table\n");
}

TEST(ResultWriters, EquivalentStiffnessWriterRotatesItsListingAndClosesTheInterfaceFileWithIend) {
    TempDir dir;
    WriteFile("TAVRIN_EQSTIFF.LIS", "old\n");
    WriteFile("TAVRIN_EQSTIFF.FEM", "old interface file\n");
    {
        TavrinCommon cmn;
        auto writer = Print::CreateEquivalenStiffnesswriter(cmn);
        EXPECT_EQ(writer->GetUnit(), 28);
    }
    EXPECT_EQ(ReadFile("TAVRIN_EQSTIFF.LIS.bak"), "old\n");
    EXPECT_TRUE(fs::exists("TAVRIN_EQSTIFF.LIS"));
    EXPECT_FALSE(fs::exists("TAVRIN_EQSTIFF.FEM.bak"));  // overwritten, not rotated
    // Without piles: the identification and date cards, then the closing card.
    const std::string fem = ReadFile("TAVRIN_EQSTIFF.FEM");
    EXPECT_EQ(fem.rfind("IDENT     1.00000000E+00  1.00000000E+00  0.00000000E+00\nDATE    ", 0), 0u) << fem;
    const std::string iend = "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n";
    ASSERT_GE(fem.size(), iend.size());
    EXPECT_EQ(fem.substr(fem.size() - iend.size()), iend);
    EXPECT_EQ(fem.find("GNODE"), std::string::npos);
}

TEST(ResultWriters, MatrixInterfaceFileWriterKeepsTheEarlierFile) {
    TempDir dir;
    WriteFile("JACKETM21.VRX", "cards\n");
    {
        auto writer = Print::CreateMatrixInterfaceFileWriter({}, "JACKETM21.VRX");
        EXPECT_FALSE(writer->HadDisplacementCards());
    }
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), "cards\n");
    EXPECT_TRUE(fs::exists("JACKETM21.VRX"));
}

TEST(ResultWriters, AxialCapacityLoggerOpensNothing) {
    TempDir dir;
    {
        TavrinCommon cmn;
        auto logger = Print::CreateAxialCapacityLogger(cmn);
        ASSERT_TRUE(logger);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// The owner hands out what it opened, the same writer while it is open, and
// nothing once it has closed it; looking for a writer creates no owner.
TEST(ResultWriters, OwnerHandsOutTheWritersItOpensUntilItClosesThem) {
    using Print::ResultWriters;
    TempDir dir;
    TavrinCommon cmn;
    EXPECT_FALSE(ResultWriters::USFWRITER(cmn) || ResultWriters::AXCLOGGER(cmn) || ResultWriters::UTLWRITER(cmn) ||
                 ResultWriters::EQSWRITER(cmn) || ResultWriters::MIFWRITER(cmn));
    EXPECT_FALSE(cmn.WRITERS);

    ResultWriters& owner = ResultWriters::Of(cmn);
    Print::IPile4USFOSWriter& model = owner.OpenPileSoilModel();
    EXPECT_EQ(ResultWriters::USFWRITER(cmn), &model);
    EXPECT_EQ(&owner.OpenPileSoilModel(), &model);  // open already: kept
    EXPECT_TRUE(fs::exists("PileSoil.fem.part"));
    Print::IAxialCapacityLogger& logger = owner.OpenAxialCapacityLogger();
    EXPECT_EQ(ResultWriters::AXCLOGGER(cmn), &logger);
    EXPECT_FALSE(ResultWriters::UTLWRITER(cmn) || ResultWriters::EQSWRITER(cmn) || ResultWriters::MIFWRITER(cmn));

    owner.CloseAll();
    EXPECT_FALSE(ResultWriters::USFWRITER(cmn) || ResultWriters::AXCLOGGER(cmn));
    // Closed without an end report: nothing put in place, nothing left beside.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

namespace {

// A run of the owner that opens the code-check report and writes one
// capacity table, ending normally or not.
void RunWithReportAndTable(bool normalEnd) {
    TavrinCommon cmn;
    Print::ResultWriters& owner = Print::ResultWriters::Of(cmn);
    fem::common_write write(cmn);
    write(owner.OpenCodeCheckReport().GetUnit(false), "('NEW')");
    const std::string table = "PileCapacityData/P1CapacityData.txt";
    WriteFile(table + Print::ResultWriters::BesideSuffix(), "new table\n");
    owner.AddCapacityTable(table + Print::ResultWriters::BesideSuffix(), table);
    owner.CloseAtEndReport(normalEnd ? " NORMAL EXIT FROM TAVRIN" : " ERROR EXIT FROM TAVRIN", normalEnd);
}

}  // namespace

// The code-check report and the capacity tables of an earlier run go aside
// at the start of a run, as one set: none stands under its name while the
// run is under way, a run that fails puts none of its own in place (the
// last good ones stay the backups), and a normal end puts all in place.
TEST(ResultWriters, EarlierReportAndCapacityTablesGoAsideAndAFailedRunLeavesTheBackups) {
    TempDir dir;
    fs::create_directory("PileCapacityData");
    WriteFile("TAVRIN_CODECHECK.LIS", "good listing\n");
    WriteFile("TAVRIN_CODECHECK.csv", "good table\n");
    WriteFile("PileCapacityData/P1CapacityData.txt", "good P1\n");
    WriteFile("PileCapacityData/P2CapacityData.txt", "good P2\n");
    WriteFile("PileCapacityData/P9CapacityData.txt.bak", "older P9\n");       // a run before the good one
    WriteFile("PileCapacityData/P1CapacityData.txt.part", "stopped run\n");   // a stopped run's
    WriteFile("PileCapacityData/notes.txt", "the user's\n");
    EXPECT_TRUE(Print::ResultWriters::SetAsideEarlierFiles().empty());
    for (const char* file : {"TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv", "PileCapacityData/P1CapacityData.txt",
                             "PileCapacityData/P2CapacityData.txt", "PileCapacityData/P1CapacityData.txt.part",
                             "PileCapacityData/P9CapacityData.txt.bak"})
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(ReadFile("PileCapacityData/P2CapacityData.txt.bak"), "good P2\n");
    EXPECT_EQ(ReadFile("PileCapacityData/notes.txt"), "the user's\n");

    RunWithReportAndTable(false);
    for (const char* file : {"TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv", "TAVRIN_CODECHECK.LIS.part",
                             "PileCapacityData/P1CapacityData.txt", "PileCapacityData/P1CapacityData.txt.part"})
        EXPECT_FALSE(fs::exists(file)) << file;
    // A second start finds no tables: the backups stay the good run's.
    EXPECT_TRUE(Print::ResultWriters::SetAsideEarlierFiles().empty());
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS.bak"), "good listing\n");
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.csv.bak"), "good table\n");
    EXPECT_EQ(ReadFile("PileCapacityData/P1CapacityData.txt.bak"), "good P1\n");
    EXPECT_EQ(ReadFile("PileCapacityData/P2CapacityData.txt.bak"), "good P2\n");

    RunWithReportAndTable(true);
    EXPECT_EQ(ReadFile("PileCapacityData/P1CapacityData.txt"), "new table\n");
    EXPECT_NE(ReadFile("TAVRIN_CODECHECK.LIS").find("\nNEW\n"), std::string::npos);
    EXPECT_TRUE(fs::exists("TAVRIN_CODECHECK.csv"));
    EXPECT_FALSE(fs::exists("TAVRIN_CODECHECK.LIS.part"));
}
