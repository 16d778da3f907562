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
