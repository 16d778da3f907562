#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MinimalExamplePiles.hpp"
#include "TempDir.hpp"
#include "TextCount.hpp"
#include "CardNames.hpp"
#include "ListingParts.hpp"
#include "tavrin/app/MainRoutine.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

using testsupport::ReadFile;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs the program in the working directory; returns its exit status
// (an exit code of -1 arrives as 255). Standard error goes to "stderr.txt".
int RunTavrin(const std::string& arguments = "", const std::string& environment = "") {
    const std::string command =
        environment + " \"" + std::string(TAVRIN_EXE) + "\" " + arguments + " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The input, the soil data file and, unless left out, the pile-head load file
// of the minimal example.
void CopyMinimalInput(bool withLoads = true) {
    const fs::path example = testsupport::SourceDir() / "examples" / "minimal";
    fs::copy_file(example / "TAVRIN.INP", "TAVRIN.INP");
    fs::copy_file(example / "VASKOL.VRX", "VASKOL.VRX");
    if (withLoads) fs::copy_file(example / "LOAD.09", "LOAD.09");
}

// "PILE.07" and "LOAD.09" of the minimal example's pile, written by the
// pile-data generator from its description (in N, as the soil data file).
void MakePileData() {
    testsupport::CopySinglePileDescriptionInNewtons();
    const std::string command = "\"" + std::string(NOBRAK_EXE) + "\" >nobrak.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile("nobrak.txt");
    ASSERT_TRUE(fs::exists("PILE.07"));
}

// TAVRI1 in-process; true when the run ended through the failure exception.
bool RunFails(TavrinCommon& cmn) {
    try {
        TAVRI1(cmn, 0);
    } catch (const Common::FailedanalysisException&) {
        return true;
    }
    return false;
}

// Replaces the first line of the input that begins with `start`.
void EditInput(const std::string& start, const std::string& line) {
    std::string text = ReadFile("TAVRIN.INP");
    const auto at = text.find("\n" + start);
    ASSERT_NE(at, std::string::npos) << start;
    const auto end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - 1, line);
    testsupport::WriteFile("TAVRIN.INP", text);
}

// The Mindlin interaction code and `forces` point forces in the input.
void SetInteraction(int inter, int forces) {
    std::string interLine = " ";
    interLine += std::to_string(inter);
    interLine += "               MINDLIN INTERACTION CODE";
    EditInput(" 0                MINDLIN", interLine);
    std::string forceLine = " ";
    forceLine += std::to_string(forces);
    forceLine += "                NUMBER OF POINT FORCES";
    EditInput(" 0                NUMBER OF POINT FORCES", forceLine);
    std::string text = ReadFile("TAVRIN.INP");
    const std::string heading = "   N   X-GLB";
    const auto at = text.find('\n', text.find(heading)) + 1;
    std::string lines;
    for (int n = 1; n <= forces; ++n) {
        lines += " ";
        lines += std::to_string(n);
        lines += " 50.0 0.0 10.0 0.0 0.0 1000.0\n";  // away from the pile
    }
    text.insert(at, lines);
    testsupport::WriteFile("TAVRIN.INP", text);
}

// A code-check parameters section before the load application section, and
// the increment lines with their fifteenth value.
void AddCodeCheckParameters() {
    std::string text = ReadFile("TAVRIN.INP");
    std::string section = "\n";
    section.append(27, ' ');
    section += "CODE CHECK PARAMETERS SECTION\n 1 1.0 1.0 1.0 1.0 1.0 1 0.0\n";
    text.insert(text.find("\n\n LOAD APPLICATION SECTION") + 1, section);
    for (const char* line : {" 1 1 50 0 0 0 0.5 0.001 0 0 0 0 0 0", " 1 2 50 0 0 0 1.0 0.001 0 0 0 0 0 0"}) {
        const auto at = text.find(line);
        if (at != std::string::npos) text.insert(at + std::string(line).size(), " 0");
    }
    testsupport::WriteFile("TAVRIN.INP", text);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using testsupport::Count;

bool NoRuntimeFiles() {
    for (const auto& entry : fs::directory_iterator(".")) {
        if (entry.path().filename().string().rfind("fem_io", 0) == 0) return false;
    }
    return true;
}

}  // namespace

TEST(WholeRun, MinimalInputWithoutPileDataStopsAtTheInterfaceFileAndTheSecondRunRotatesTheFiles) {
    TempDir dir;
    CopyMinimalInput();
    // Without "PILE.07" the piles come from the pile input interface file,
    // which the minimal example does not have: the run says so and fails.
    ASSERT_EQ(RunTavrin(), 1) << ReadFile("stderr.txt");
    const std::string log = ReadFile("TAVRIN.MLG");
    const std::string lis = ReadFile("TAVRIN.LIS");
    EXPECT_TRUE(Has(log, "T a v r i n")) << log;  // the banner
    EXPECT_TRUE(Has(log, "Program id   : 7.6.0.81"));
    EXPECT_TRUE(Has(log, "\n START OF PROGRAM TAVRIN           "));
    EXPECT_TRUE(Has(log, "NOT POSSIBLE TO OPEN PILE INPUT INTERFACE FILE."));
    EXPECT_TRUE(Has(log, "FILENAME: JACKETT1.FEM"));
    EXPECT_TRUE(Has(log, "ERROR/WARNING IN ROUTINE OPEMIF"));
    EXPECT_TRUE(Has(log, "\n END OF PROGRAM TAVRIN            "));
    EXPECT_TRUE(Has(log, "\n TIME USED = "));
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_FALSE(Has(log, "NORMAL EXIT"));
    EXPECT_TRUE(Has(lis, "\n EXECUTION OF THIS RUN STARTED :  "));
    EXPECT_TRUE(Has(lis, "\n EXECUTION OF THIS RUN TERMINATED :  "));
    EXPECT_TRUE(Has(lis, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_TRUE(Has(lis, "I    PROGRAM TAVRIN    STRUCTURE/PILE/SOIL INTERACTION    I"));
    EXPECT_TRUE(fs::exists("PileSoil.fem"));
    EXPECT_TRUE(fs::exists("TAVRIN.TMP"));
    EXPECT_TRUE(NoRuntimeFiles());

    ASSERT_EQ(RunTavrin(), 1);
    EXPECT_EQ(ReadFile("TAVRIN.MLG.bak"), log);
    EXPECT_EQ(ReadFile("TAVRIN.LIS.bak"), lis);
    EXPECT_TRUE(fs::exists("PileSoil.fem.bak"));
    const std::string secondLog = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(secondLog, "ERROR EXIT FROM TAVRIN"));
    EXPECT_TRUE(NoRuntimeFiles());

    ASSERT_EQ(RunTavrin(), 1);  // the older backup is replaced
    EXPECT_EQ(ReadFile("TAVRIN.MLG.bak"), secondLog);
}

TEST(WholeRun, MinimalExampleWithItsPileDataRunsToTheEnd) {
    TempDir dir;
    CopyMinimalInput();
    MakePileData();
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("stderr.txt") << ReadFile("TAVRIN.MLG");
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, "\n LOAD VECTOR NO =    1\n")) << log;
    EXPECT_TRUE(Has(log, " LOAD INCREMENT =   2  RESULTING VALUES UPDATED"));
    EXPECT_TRUE(Has(log, "\n  NORMAL EXIT FROM TAVRIN\n"));
    EXPECT_TRUE(Has(log, "\n **** SR/TAVRI1 : PILE INPUT FILE NAME:  PILE.07\n" + std::string(18, ' ') +
                             "PILE GEOMETRY NOT TAKEN FROM 'T-FILE' FROM TORBALIN\n\n"))
        << log;
    EXPECT_FALSE(Has(log, "WITHOUT CONVERGENCE"));
    const std::string lis = ReadFile("TAVRIN.LIS");
    EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 2);
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(WholeRun, IncrementsEndedWithoutConvergenceAreNamedAtTheEndOfTheRunLog) {
    TempDir dir;
    CopyMinimalInput();
    MakePileData();
    // One iteration for the first increment: it ends at the limit.
    EditInput(" 1 1 50 0 0 0 0.5 0.001", " 1 1 1 0 0 0 0.5 0.001 0 0 0 0 0 0");
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("stderr.txt") << ReadFile("TAVRIN.MLG");
    const std::string lis = ReadFile("TAVRIN.LIS");
    EXPECT_EQ(Count(lis, " MAX ITERATIONS REACHED"), 1) << lis;
    EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    const std::string report = "\n NUMBER OF LOAD INCREMENTS ENDED WITHOUT CONVERGENCE =     1\n"
                               "    LOAD VECTOR     1   LOAD INCREMENT     1\n";
    const auto at = log.find(report);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_LT(log.find(" LOAD INCREMENT =   2  RESULTING VALUES UPDATED"), at);
    EXPECT_LT(at, log.find("\n END OF PROGRAM TAVRIN"));
    EXPECT_TRUE(Has(log, "\n  NORMAL EXIT FROM TAVRIN\n"));
}

TEST(WholeRun, MissingInputGivesTheOpenErrorAndExitCodeOne) {
    TempDir dir;
    ASSERT_EQ(RunTavrin(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, "T a v r i n"));
    EXPECT_TRUE(Has(log, "\n **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.INP\"  IERR=    1\n")) << log;
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_EQ(Count(log, "END OF PROGRAM TAVRIN"), 1);
    EXPECT_TRUE(Has(ReadFile("TAVRIN.LIS"), "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(WholeRun, RunLogThatCannotBeCreatedIsReportedOnStandardError) {
    TempDir dir;
    CopyMinimalInput();
    // The old run log cannot be moved away: its backup name is a directory
    // that is not empty.
    testsupport::WriteFile("TAVRIN.MLG", "old run log\n");
    fs::create_directory("TAVRIN.MLG.bak");
    testsupport::WriteFile("TAVRIN.MLG.bak/keep", "");
    EXPECT_EQ(RunTavrin(), 1);
    EXPECT_TRUE(Has(ReadFile("stderr.txt"), " **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.MLG\"  IERR=    1"));
    EXPECT_EQ(ReadFile("TAVRIN.MLG"), "old run log\n");
    EXPECT_FALSE(fs::exists("TAVRIN.LIS"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(WholeRun, NoRunWindowMeansExitCodeOneAndNoFiles) {
    TempDir dir;
    CopyMinimalInput();
    EXPECT_EQ(RunTavrin("", "SUITE_RUN_WINDOW_FAILS=1"), 1);
    EXPECT_FALSE(fs::exists("TAVRIN.MLG"));
    EXPECT_FALSE(fs::exists("TAVRIN.LIS"));
}

TEST(WholeRun, UnexpectedFailureGivesExitCodeMinusOneAndOneEndReport) {
    TempDir dir;
    CopyMinimalInput();
    // "LOADVECT.20" leads into a directory that does not exist: its open
    // fails inside the runtime.
    fs::create_symlink("missing/LOADVECT.20", "LOADVECT.20");
    EXPECT_EQ(RunTavrin(), 255);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_EQ(Count(log, "END OF PROGRAM TAVRIN"), 1) << log;
    // The cause, before the end report, and on the standard error stream.
    const std::string cause = " **** TAVRIN : UNEXPECTED FAILURE : Error opening file: LOADVECT.20";
    EXPECT_LT(log.find("\n" + cause + "\n"), log.find("END OF PROGRAM TAVRIN")) << log;
    EXPECT_TRUE(Has(ReadFile("stderr.txt"), cause + "\n"));
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(WholeRun, LoadsFromTheGeneratorWithoutLoadFileEndTheRun) {
    TempDir dir;
    CopyMinimalInput(false);  // the input asks for loads from the generator
    {
        TavrinCommon cmn;
        EXPECT_THROW(TAVRI1(cmn, 0), Common::FailedanalysisException);
    }
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log,
                    "\n **** SR/TAVRI1 : FILE \"LOAD.09\" NOT FOUND, NO PILEHEAD LOAD FILE AVAILABLE. OPENING CODE=    1\n"))
        << log;
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(WholeRun, EchoPrintOfTheInputWhenAskedFor) {
    TempDir dir;
    CopyMinimalInput();  // the input asks for the echo print
    {
        TavrinCommon cmn;
        RunFails(cmn);
    }
    const std::string lis = ReadFile("TAVRIN.LIS");
    EXPECT_TRUE(Has(lis, "ECHO PRINT OF INPUT DATA TO PROGRAM \"TAVRIN\"")) << lis;
    EXPECT_TRUE(Has(lis, "\n    1---- Minimal example: one free-standing pile in one soil profile"));
}

TEST(WholeRun, PileDataFileAbsentMeansPileInputInterfaceFile) {
    TempDir dir;
    CopyMinimalInput();
    TavrinCommon cmn;
    EXPECT_TRUE(RunFails(cmn));  // the interface-file route is not built
    EXPECT_EQ(cmn.IFUSED(2), 1);
    EXPECT_TRUE(Has(ReadFile("TAVRIN.MLG"), " **** SR/TAVRI1 : PILE INPUT INTERFACE FILE NAME: "));
}

TEST(WholeRun, MindlinPhaseRunsForInteractionOrPointForcesAndNegativeCodesStopAtInput) {
    struct Case {
        int inter, pointForces;
        bool phase;
        bool inputError;
    };
    const Case cases[] = {
        {-1, 0, false, true}, {-2, 3, false, true}, {0, 0, false, false}, {0, 1, true, false}, {2, 0, true, false},
    };
    for (const Case& k : cases) {
        TempDir dir;
        CopyMinimalInput();
        MakePileData();
        SetInteraction(k.inter, k.pointForces);
        TavrinCommon cmn;
        EXPECT_EQ(RunFails(cmn), k.inputError) << k.inter << " " << k.pointForces;
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_EQ(Has(log, " MINDLIN INTERACTION VALUES HAVE BEEN COMPUTED"), k.phase) << k.inter << " " << k.pointForces;
        EXPECT_EQ(Has(log, " **** SR/READSP : NEGATIVE INTERACTION CODE INTER ="), k.inputError) << k.inter;
    }
}

TEST(WholeRun, CodeCheckWriterOnlyWithCodeCheckParameters) {
    for (int ccheck : {0, 1}) {
        TempDir dir;
        CopyMinimalInput();
        if (ccheck == 1) AddCodeCheckParameters();
        {
            TavrinCommon cmn;
            RunFails(cmn);
            EXPECT_FALSE(cmn.UTLWRITER);  // destroyed by the end report
            EXPECT_TRUE(cmn.USFWRITER);   // lives as long as the global state
        }
        EXPECT_EQ(fs::exists("TAVRIN_CODECHECK.LIS"), ccheck == 1);
        EXPECT_EQ(fs::exists("TAVRIN_CODECHECK.csv"), ccheck == 1);
        EXPECT_EQ(ReadFile("PileSoil.fem"), "'Pile-Soil model for USFOS\n");
    }
}

TEST(WholeRun, BadInputFilesEndWithTheirMessageAndExitCodeOne) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* message;
    };
    const Case cases[] = {
        {"input value", [] { EditInput(" 1                NUMBER OF PILE HEADS", " 201"); },
         "\n **** SR/READSP : NUMBER OF PILES   NPH,MAX=  201  200\n"},
        {"no soil data file", [] { fs::remove("VASKOL.VRX"); }, "\n **** SR/SOILIN : Error parsing file VASKOL.VRX\n"},
        {"soil key with an apostrophe in the report",
         [] {
             std::string text = ReadFile("VASKOL.VRX");
             const auto at = text.find("RVSOILTZ");
             text.replace(at + 40, 16, "  1.50000000E+00");  // the diameter index of the key
             testsupport::WriteFile("VASKOL.VRX", text);
         },
         "\nrecord 'RVSOILTZ' has a key value that is not a whole number: 1.500000\n"},
        {"empty pile data file", [] { testsupport::WriteFile("PILE.07", std::string(1, '\x4b')); },
         "\n **** SR/PILEIN : END-OF-FILE AT UNIT \"NF7\"\n"},
        // The listing and the temporary input cannot be made: their names
        // (and the listing's backup name) are directories that are not empty.
        {"listing",
         [] {
             for (const char* name : {"TAVRIN.LIS", "TAVRIN.LIS.bak"}) {
                 fs::create_directory(name);
                 testsupport::WriteFile(fs::path(name) / "keep", "");
             }
         },
         "\n **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.LIS\"  IERR=    1\n"},
        {"temporary input",
         [] {
             fs::create_directory("TAVRIN.TMP");
             testsupport::WriteFile(fs::path("TAVRIN.TMP") / "keep", "");
         },
         "\n **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.TMP\"  IERR=    1\n"},
    };
    for (const Case& k : cases) {
        TempDir dir;
        CopyMinimalInput();
        MakePileData();
        k.damage();
        EXPECT_EQ(RunTavrin(), 1) << k.name;
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_TRUE(Has(log, k.message)) << k.name << "\n" << log;
        EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n")) << k.name;
    }
}

namespace {

// The two increment lines of the minimal input with output code 2 set to
// print the resulting head displacements and the given MISC(11) of each.
void SetIncrementLines(int misc11first, int misc11second) {
    EditInput(" 1 1 50 0 0 0 0.5 0.001 0 0 0 0 0 0",
              " 1 1 50 1 0 0 0.5 0.001 0 0 0 0 0 " + std::to_string(misc11first));
    EditInput(" 1 2 50 0 0 0 1.0 0.001 0 0 0 0 0 0",
              " 1 2 50 1 0 0 1.0 0.001 0 0 0 0 0 " + std::to_string(misc11second));
}

}  // namespace

// The re-analysis of the first increment writes the listing and the
// interface file with one matrix record, and the second increment's results
// are those of the run without it; with the option on both increments (the
// program choosing the pile) there is one record per increment.
TEST(WholeRun, EquivalentStiffnessReanalysisWritesItsFilesAndTheLaterIncrementGoesOnUnchanged) {
    std::string plain;
    {
        TempDir dir;
        CopyMinimalInput();
        MakePileData();
        SetIncrementLines(0, 0);
        ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
        plain = wholerun::HeadDisplacements(ReadFile("TAVRIN.LIS"));
        ASSERT_FALSE(plain.empty());
        EXPECT_FALSE(fs::exists("TAVRIN_EQSTIFF.LIS"));  // never asked for: neither file
        EXPECT_FALSE(fs::exists("TAVRIN_EQSTIFF.FEM"));
    }
    for (int both : {0, 1}) {
        TempDir dir;
        CopyMinimalInput();
        MakePileData();
        if (both == 0)
            SetIncrementLines(100, 0);
        else
            SetIncrementLines(99900, 99900);
        ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_EQ(Count(log, " Present load vector and load increment is re-analysed in order"), both + 1) << log;
        EXPECT_TRUE(Has(log, " Local displacements at pile head 001 shall be matched\n Axial ="));
        const std::string lis = ReadFile("TAVRIN.LIS");
        EXPECT_EQ(Count(lis, " Notice : These are the equivalent linear elastic matrices"), 0);  // output code 3 is 0
        if (both == 0) {
            EXPECT_EQ(wholerun::HeadDisplacements(lis), plain);
        }
        const std::string eq = ReadFile("TAVRIN_EQSTIFF.LIS");
        EXPECT_EQ(Count(eq, " LOADCASE:  1, CALIBRATED AGAINST PILE:  1\n"), both + 1) << eq;
        EXPECT_TRUE(Has(eq, "\n  NORMAL EXIT FROM TAVRIN\n")) << eq;
        std::vector<std::string> expected = {"IDENT", "DATE", "GNODE", "GCOORD"};
        for (int k = 0; k <= both; ++k) {
            expected.push_back("AMATRIX");
            expected.push_back("AMDSTIFF");
        }
        expected.push_back("IEND");
        EXPECT_EQ(testsupport::CardNames("TAVRIN_EQSTIFF.FEM"), expected);
        EXPECT_TRUE(NoRuntimeFiles());
    }
}

// An equivalent-stiffness file that cannot be opened is named on the run log
// and ends the run with the error exit instead of a report into a scratch
// file.
TEST(WholeRun, EquivalentStiffnessFileThatCannotBeOpenedEndsTheRun) {
    TempDir dir;
    CopyMinimalInput();
    MakePileData();
    SetIncrementLines(100, 0);
    fs::create_directory("TAVRIN_EQSTIFF.FEM");
    EXPECT_EQ(RunTavrin(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, "\n **** SR/EquivalenStiffnesswriter : OPEN ERROR FOR FILE \"TAVRIN_EQSTIFF.FEM\"\n"
                         "\n **** The run was stopped by SR/LODLOP\n"))
        << log;
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_FALSE(Has(log, "re-analysed"));
    EXPECT_TRUE(Has(ReadFile("TAVRIN.LIS"), " **** The run was stopped by SR/LODLOP"));
    EXPECT_TRUE(NoRuntimeFiles());
}

// An input without data (empty, or only blank and comment lines) is named
// with what is wrong with it, not by the unit number of the temporary input.
TEST(WholeRun, InputWithoutDataNamesTheFile) {
    for (const std::string& text : {std::string(), std::string("* comment\n\nC another comment\n   \n")}) {
        TempDir dir;
        testsupport::WriteFile("TAVRIN.INP", text);
        EXPECT_EQ(RunTavrin(), 1);
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find("\n **** SR/READSP : THE INPUT FILE \"TAVRIN.INP\" HOLDS NO DATA\n"
                           "                  (IT IS EMPTY OR HOLDS ONLY BLANK AND COMMENT LINES)\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("unit= 26"), std::string::npos) << log;
        EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
    }
}
