#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <filesystem>
#include <functional>
#include <sstream>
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
#include "tavrin/results/ResultWriters.hpp"
#include "BuildTree.hpp"

using testsupport::ReadFile;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs the program in the working directory; returns its exit status
// (an exit code of -1 arrives as 255). Standard error goes to "stderr.txt".
int RunTavrin(const std::string& arguments = "", const std::string& environment = "") {
    const std::string command =
        environment + " \"" + std::string(testsupport::TavrinExe()) + "\" " + arguments + " >stdout.txt 2>stderr.txt";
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
    const std::string command = "\"" + std::string(testsupport::NobrakExe()) + "\" >nobrak.txt 2>&1";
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
    // The USFOS model of a failed run is not put in place.
    EXPECT_FALSE(fs::exists("PileSoil.fem"));
    EXPECT_FALSE(fs::exists("PileSoil.fem.part"));
    EXPECT_TRUE(fs::exists("TAVRIN.TMP"));
    EXPECT_TRUE(NoRuntimeFiles());

    ASSERT_EQ(RunTavrin(), 1);
    EXPECT_EQ(ReadFile("TAVRIN.MLG.bak"), log);
    EXPECT_EQ(ReadFile("TAVRIN.LIS.bak"), lis);
    EXPECT_FALSE(fs::exists("PileSoil.fem.bak"));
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
    // The USFOS model of piles from "PILE.07" is its title line alone; the
    // run log and the listing say so.
    EXPECT_EQ(ReadFile("PileSoil.fem"), "'Pile-Soil model for USFOS\n");
    const std::string note =
        "\n WARNING FROM SR/TAVRI1 : THE PILES COME FROM \"PILE.07\": THE USFOS PILE/SOIL MODEL \"PileSoil.fem\"\n"
        "                            HOLDS ONLY ITS TITLE LINE (IT IS MADE OF THE PILES OF THE PILE INPUT\n"
        "                            INTERFACE FILE, WHICH IS READ WHEN \"PILE.07\" IS MISSING)\n";
    EXPECT_TRUE(Has(log, note)) << log;
    EXPECT_TRUE(Has(lis, note));
}

// Page 1 of the listing and the run log's input lines show the values the run
// uses: a revision-5 input takes its number of soil layers from the soil data
// file (the minimal example's holds one layer), and the jacket code 10 (no
// The USFOS model of a good run is put in place and the earlier one kept as
// ".bak"; when a directory takes the ".bak" name, the earlier model goes to
// the first numbered backup name and the run ends with an error naming both
// (the earlier model stayed under its name).
TEST(WholeRun, EarlierPileSoilModelLeavesItsNameWhateverTakesItsBackupName) {
    TempDir dir;
    CopyMinimalInput();
    MakePileData();
    testsupport::WriteFile("PileSoil.fem", "earlier model\n");
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
    EXPECT_EQ(ReadFile("PileSoil.fem.bak"), "earlier model\n");
    const std::string model = ReadFile("PileSoil.fem");
    EXPECT_EQ(model, "'Pile-Soil model for USFOS\n");
    fs::remove("PileSoil.fem.bak");
    fs::create_directories("PileSoil.fem.bak/keep");
    EXPECT_EQ(RunTavrin(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Has(log, "\n **** SR/TAVRI1 : FILE \"PileSoil.fem\" OF AN EARLIER RUN COULD NOT BE MOVED TO "
                         "\"PileSoil.fem.bak\" (A DIRECTORY STANDS THERE)\n                   IT IS KEPT AS "
                         "\"PileSoil.fem.bak1\"; MOVE THE DIRECTORY AWAY\n"))
        << log;
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_FALSE(fs::exists("PileSoil.fem"));
    EXPECT_EQ(ReadFile("PileSoil.fem.bak1"), model);
}

// superstructure, new shear-deformation calculation) is shown as given.
TEST(WholeRun, ListingShowsTheSoilLayersOfTheSoilDataFileAndTheJacketCodeAsGiven) {
    TempDir dir;
    CopyMinimalInput();
    MakePileData();
    EditInput(" 0                JACKET CODE", " 10               JACKET CODE (NO SUPERSTRUCTURE, NEW SHEAR)");
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("stderr.txt") << ReadFile("TAVRIN.MLG");
    const std::string lis = ReadFile("TAVRIN.LIS");
    EXPECT_TRUE(Has(lis, "\n JACKET CODE                          10  NO JACKET PRESENT   \n")) << lis;
    EXPECT_TRUE(Has(lis, "\n NUMBER OF SOIL LAYERS                 1\n NUMBER OF SOIL DISPL LEVELS           0\n"));
    EXPECT_TRUE(Has(ReadFile("TAVRIN.MLG"), "\n JACK = 10    LOAPIL=  1"));
}

namespace {

// One vertical tube pile 2.0 x 0.05 m from Z = -5 to Z = 35 in 8 elements of
// 5 m, 500 kN along X at the head (written in kN; the factor 1000 makes the
// pile data N, as the soil data file of the minimal example).
const char* const kFreeLengthPile = R"(Free length above the scour level
NOBRAK Version: 2009-09-01

 CONTROL SECTION
 1000.0   FFACT
 1.0      LFACT
 1        NUMPIL
 1        NUMCRS
 1        NUMMAT
 1        NUMSEG
 1        NLOAD
 0        JPRINT
 0        JECHO

 MATERIAL TYPES SECTION
  NUM   EMOD      GMOD      SIGYLD    WEIGHT   EPSTMP
        kN/m2     kN/m2     kN/m2     kN/m3    1/deg
    1   2.1E8     8.1E7     355000.   77.0     1.2E-5

 CROSS SECTION TYPE DATA
  NUM TYPE NONLIN MAT  DIAM   WALL   AXSTIF BNSTIF SHSTIF TOSTIF FLDWGT ECCENT MISC1 MISC2 MISC3
  a simple tube
    1   1    0    1   2.0    0.05   0 0 0 0   10.25   0.0   0.0 0.0 0.0

 PILE SEGMENT TYPE DATA
  NUM  CRS-TOP CRS-BOT  LENGTH  ELEMENTS
    1    1       1       40.0    8

 PILE GEOMETRY SECTION
  NP NGEN NSYM  X-HEAD  Y-HEAD  Z-HEAD   X-TIP  Y-TIP  Z-TIP
   1   0    0    0.0     0.0    -5.0     0.0    0.0   35.0
 PILE SEGMENT TABLE  NP NSEG SEG(1..NSEG)
   1   1   1
 PILE TIP/FIX TABLE  NP1 NP2 ITIP IFIX
   1   1   0   0

 SPECIAL PILE NODE VALUES
  NP1 NP2 ND1 ND2 CODE  VAL1 .. VAL6
   0   0   0   0   0    0 0 0 0 0 0

 LOAD VECTOR SECTION
 Lateral head load
 1        loaded piles
 1.0      factor
  PILE     FX       FY       FZ       MX       MY      MZ
   1    500.0     0.0   0.0     0.0    0.0     0.0
END
)";

// The values of the line of node n (written in `width` columns) in the
// listing's last table that follows `heading`.
std::vector<std::string> NodeValues(const std::string& listing, const std::string& heading, int n, int width = 4) {
    const auto at = listing.rfind(heading);
    if (at == std::string::npos) return {};
    char start[16];
    std::snprintf(start, sizeof start, "\n%*d ", width, n);
    const auto line = listing.find(start, at);
    if (line == std::string::npos) return {};
    std::istringstream in(listing.substr(line + 1, listing.find('\n', line + 1) - line - 1));
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

}  // namespace

TEST(WholeRun, FreeLengthAboveTheScourCarriesTheHeadLoadAsItsShearAndMoments) {
    // The soil from Z = 6 (scour level 6): the nodes at -5, 0 and 5 have no
    // spring, and elements 1 and 2 stand free. Statics: the shear below nodes
    // 1 to 3 is the head force 5.0E+05 N, the moments below nodes 1, 2 and 3
    // are 0, 5 m x 5.0E+05 and 10 m x 5.0E+05 (about -Y: the force along +X
    // above the section turns it negatively about Y).
    TempDir dir;
    CopyMinimalInput(false);
    testsupport::WriteFile("NOBRAK.INP", kFreeLengthPile);
    ASSERT_EQ(std::system(("\"" + std::string(testsupport::NobrakExe()) + "\" >nobrak.txt 2>&1").c_str()), 0) << ReadFile("nobrak.txt");
    EditInput("1 1 'PROFILE1'", "1 1 'PROFILE1' 6.0 1.0 1.0 1.0");
    EditInput(" 1 2 50 0 0 0 1.0", " 1 2 50 10 10 0 1.0 0.001 0 0 0 0 0 0");
    ASSERT_EQ(RunTavrin(), 0) << ReadFile("stderr.txt") << ReadFile("TAVRIN.MLG");
    const std::string lis = ReadFile("TAVRIN.LIS");
    const auto head = NodeValues(lis, " PILE HEAD GLOBAL RESULTING FORCES", 1);
    ASSERT_EQ(head.size(), 11u) << lis;
    EXPECT_EQ(head[4], "-5.00");
    EXPECT_EQ(head[5], "5.0000E+05");
    const char* const moments[3] = {"", "-2.500E+06", "-5.000E+06"};
    for (int n = 1; n <= 3; ++n) {
        const auto shear = NodeValues(lis, "RESULTING SHEAR AND STRESSES", n);
        ASSERT_EQ(shear.size(), 13u) << n;
        EXPECT_EQ(shear[3], "5.000E+05") << n;
        EXPECT_EQ(shear[4], "0.000E+00") << n;
        EXPECT_EQ(shear[6], "0.00E+00") << n << ": no soil reaction";
        const auto line = NodeValues(lis, "RESULTING DISPLACEMENTS AND MOMENTS", n, 3);
        ASSERT_EQ(line.size(), 14u) << n;
        EXPECT_EQ(line[11], "0.000E+00") << n;
        if (n == 1)
            EXPECT_LT(std::abs(std::stod(line[12])), 1.0) << line[12];  // zero to rounding
        else
            EXPECT_EQ(line[12], moments[n - 1]) << n;
    }
}

// The sign rule of the head moments: a force H at a height h above the head
// reaches the head as H and MY = -h H. The free-length pile above (head at
// Z = -5, 500 kN along X, soil from Z = 6) and the same pile cut at Z = 5,
// loaded at its new head by 500 kN and MY = -10 m x 500 kN, are one problem
// below Z = 5: the node at Z = 5 moves alike and carries the same moment.
// Written +5000 kNm, the moment turns the head back against the force.
TEST(WholeRun, HeadMomentOfAForceAboveTheHeadIsMinusHeightTimesForceAboutY) {
    TempDir dir;
    CopyMinimalInput(false);
    EditInput("1 1 'PROFILE1'", "1 1 'PROFILE1' 6.0 1.0 1.0 1.0");
    EditInput(" 1 1 50 0 0 0 0.5", " 1 1 50 0 0 0 0.5 0.000001 0 0 0 0 0 0");
    EditInput(" 1 2 50 0 0 0 1.0", " 1 2 50 0 10 0 1.0 0.000001 0 0 0 0 0 0");
    // X displacement and moment below the node at Z = 5 (node n) of a run.
    auto run = [&](const std::string& description, int n) {
        testsupport::WriteFile("NOBRAK.INP", description);
        EXPECT_EQ(std::system(("\"" + std::string(testsupport::NobrakExe()) + "\" >nobrak.txt 2>&1").c_str()), 0) << ReadFile("nobrak.txt");
        EXPECT_EQ(RunTavrin(), 0) << ReadFile("stderr.txt") << ReadFile("TAVRIN.MLG");
        const std::string lis = ReadFile("TAVRIN.LIS");
        EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 2) << lis;
        const auto line = NodeValues(lis, "RESULTING DISPLACEMENTS AND MOMENTS", n, 3);
        EXPECT_EQ(line.size(), 14u) << lis;
        EXPECT_EQ(line.size() > 4 ? line[4] : "", "5.00");
        return std::array<double, 2>{line.size() > 12 ? std::stod(line[5]) : 0.0,
                                     line.size() > 12 ? std::stod(line[12]) : 0.0};
    };
    auto cut = [](const char* moment) {
        std::string text = kFreeLengthPile;
        const std::pair<std::string, std::string> edits[] = {
            {"    1    1       1       40.0    8", "    1    1       1       30.0    6"},
            {"   1   0    0    0.0     0.0    -5.0", "   1   0    0    0.0     0.0     5.0"},
            {"   1    500.0     0.0   0.0     0.0    0.0     0.0",
             std::string("   1    500.0     0.0   0.0     0.0 ") + moment + "     0.0"}};
        for (const auto& [from, to] : edits) {
            const auto at = text.find(from);
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        return text;
    };
    const auto above = run(kFreeLengthPile, 3);
    const auto with = run(cut("-5000.0"), 1);
    const auto against = run(cut("5000.0"), 1);
    EXPECT_DOUBLE_EQ(above[1], -5.0e6);  // 10 m x 5.0E+05 N, as printed
    EXPECT_DOUBLE_EQ(with[1], -5.0e6);
    EXPECT_DOUBLE_EQ(against[1], 5.0e6);
    EXPECT_GT(above[0], 0.0);
    EXPECT_NEAR(with[0], above[0], 2e-3 * above[0]);  // four printed digits
    EXPECT_LT(against[0], 0.5 * above[0]);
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

TEST(WholeRun, PointForceAloneIsAnalysedAndARunThatAnalysedNothingEndsWithAnError) {
    // One pile, no loaded pile heads: with one point force of 500 kN (N
    // here) 3 m beside the pile at 5 m depth the vector is analysed in its
    // two increments and the soil pushes the pile head along +x; without it
    // the only vector is empty and the run, having analysed nothing, says so
    // and ends with exit code 1.
    for (int forces : {1, 0}) {
        TempDir dir;
        CopyMinimalInput(false);
        MakePileData();
        EditInput(" 1                NUMBER OF LOADED PILE HEADS", " 0                NUMBER OF LOADED PILE HEADS");
        EditInput(" 1                PILE-HEAD LOADS FROM LOAD.09", " 0                PILE-HEAD LOADS FROM LOAD.09");
        EditInput(" 1 1 50 0 0 0 0.5 0.001", " 1 1 50 0 0 1 0.5 0.001 0 0 0 0 0 0");
        EditInput(" 1 2 50 0 0 0 1.0 0.001", " 1 2 50 0 0 1 1.0 0.001 0 0 0 0 0 0");
        if (forces == 1) {
            EditInput(" 0                NUMBER OF POINT FORCES", " 1                NUMBER OF POINT FORCES");
            std::string text = ReadFile("TAVRIN.INP");
            text.insert(text.find('\n', text.find("   N   X-GLB")) + 1, " 1 3.0 0.0 5.0 5.0E5 0.0 0.0\n");
            testsupport::WriteFile("TAVRIN.INP", text);
        }
        const int code = RunTavrin();
        const std::string log = ReadFile("TAVRIN.MLG");
        const std::string lis = ReadFile("TAVRIN.LIS");
        const std::string none = " **** SR/LODLOP : NO LOAD VECTOR WAS ANALYSED (EVERY LOAD VECTOR IS EMPTY OR HAS NO INCREMENTS)";
        if (forces == 1) {
            EXPECT_EQ(code, 0) << log;
            EXPECT_FALSE(Has(log, "EMPTY LOAD CASE SKIPPED")) << log;
            EXPECT_FALSE(Has(log, none));
            EXPECT_EQ(Count(lis, " CONV CRIT SATISFIED AFTER"), 2) << lis;
            EXPECT_TRUE(Has(log, "\n  NORMAL EXIT FROM TAVRIN\n"));
            EXPECT_TRUE(Has(log, " LOAD INCREMENT =   2  RESULTING VALUES UPDATED")) << log;
            // The trace of the head (NPTRC = 1) after the last iteration.
            const auto at = log.rfind("DISPL TRACE : ");
            ASSERT_NE(at, std::string::npos) << log;
            EXPECT_GT(std::stod(log.substr(at + 14, 12)), 0.0) << log.substr(at, 60);
        } else {
            EXPECT_EQ(code, 1) << log;
            EXPECT_EQ(Count(log, " EMPTY LOAD CASE SKIPPED"), 1) << log;
            EXPECT_EQ(Count(log, none), 1) << log;
            EXPECT_EQ(Count(lis, none), 1);
            EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
            EXPECT_FALSE(Has(log, "NORMAL EXIT"));
        }
    }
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
    // and why.
    EXPECT_TRUE(Has(ReadFile("stderr.txt"),
                    " **** SR/TAVRI1 : FILE \"TAVRIN.MLG\" EXISTS AND CANNOT BE RENAMED TAVRIN.MLG.bak\n"));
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

TEST(WholeRun, LoadVectorFileThatCannotBeOpenedIsNamedWithExitCodeOne) {
    TempDir dir;
    CopyMinimalInput();
    // "LOADVECT.20" leads into a directory that does not exist: its open
    // fails, as on a full disk. The run ends as after any file that cannot be
    // opened, not as an unexpected failure.
    fs::create_symlink("missing/LOADVECT.20", "LOADVECT.20");
    EXPECT_EQ(RunTavrin(), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_EQ(Count(log, "END OF PROGRAM TAVRIN"), 1) << log;
    const std::string cause = " **** SR/TAVRI1 : OPEN ERROR FOR FILE \"LOADVECT.20\"  IERR=    1";
    EXPECT_LT(log.find("\n" + cause + "\n"), log.find("END OF PROGRAM TAVRIN")) << log;
    EXPECT_FALSE(Has(ReadFile("stderr.txt"), "UNEXPECTED FAILURE"));
    EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
    EXPECT_FALSE(fs::exists("missing"));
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
            EXPECT_FALSE(Print::ResultWriters::UTLWRITER(cmn));  // destroyed by the end report
            EXPECT_FALSE(Print::ResultWriters::USFWRITER(cmn));
        }
        // The run failed: its USFOS model and its code-check report are not
        // put in place, and what was written beside them is gone.
        for (const char* file : {"PileSoil.fem", "TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv"}) {
            EXPECT_FALSE(fs::exists(file)) << file;
            EXPECT_FALSE(fs::exists(std::string(file) + ".part")) << file;
        }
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
        // A missing soil data file is named as missing, with what to do.
        {"no soil data file", [] { fs::remove("VASKOL.VRX"); },
         "\n **** SR/SOILIN : FILE \"VASKOL.VRX\" DOES NOT EXIST\n"
         " **** SR/SOILIN : THE SOIL DATA FILE IS WRITTEN BY VASKOL FROM VASKOL.INP: RUN VASKOL IN THIS DIRECTORY "
         "FIRST\n                (A FAILED VASKOL RUN WRITES NONE; ITS RUN LOG VASKOL.MLG SAYS WHY)\n"},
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

// An input without data (empty, or only blank and comment lines), or of a
// title line alone, is named with what is wrong with it, not by the unit
// number of the temporary input.
TEST(WholeRun, InputWithoutDataNamesTheFile) {
    const std::string none = "\n **** SR/READSP : THE INPUT FILE \"TAVRIN.INP\" HOLDS NO DATA\n"
                             "                  (IT IS EMPTY OR HOLDS ONLY BLANK AND COMMENT LINES)\n";
    const std::string title = "\n **** SR/READSP : THE INPUT FILE \"TAVRIN.INP\" HOLDS NO DATA AFTER ITS TITLE LINE\n"
                              "                  (ONLY BLANK AND COMMENT LINES FOLLOW IT)\n";
    const std::pair<std::string, std::string> cases[] = {{"", none},
                                                         {"* comment\n\nC another comment\n   \n", none},
                                                         {"Title of the run\n", title},
                                                         {"\n Title\n\n* comment\n   \n", title}};
    for (const auto& [text, message] : cases) {
        TempDir dir;
        testsupport::WriteFile("TAVRIN.INP", text);
        EXPECT_EQ(RunTavrin(), 1);
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find(message), std::string::npos) << log;
        EXPECT_EQ(log.find("unit= 26"), std::string::npos) << log;
        EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
    }
}

// An input that is there but cannot be read as one ends the run naming the
// file and what is wrong, exit code 1: a directory (it ended at the
// unexpected-failure guard, exit 255), a link to an endless device (the run
// never ended), a link to nothing, and a file far longer than any input (a
// sparse file, so that no disk space is taken).
TEST(WholeRun, InputsThatCannotBeReadAreNamedWithWhatIsWrong) {
    struct Kind {
        const char* name;
        void (*make)(const char* file);
        std::string problem;
    } kinds[] = {
        {"directory", [](const char* file) { fs::create_directories(fs::path(file) / "keep"); }, "IS A DIRECTORY"},
        {"endless device", [](const char* file) { fs::create_symlink("/dev/zero", file); },
         "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
        {"link to nothing", [](const char* file) { fs::create_symlink("nowhere", file); },
         "IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)"},
        {"longer than any input",
         [](const char* file) {
             testsupport::WriteFile(file, "");
             fs::resize_file(file, 1000000001);
         },
         "IS LONGER THAN 1000000000 BYTES (1000000001)"},
    };
    const struct {
        const char* file;
        const char* routine;
    } inputs[] = {{"TAVRIN.INP", "TAVRI1"}, {"LOAD.09", "TAVRI1"}, {"VASKOL.VRX", "SOILIN"}};
    for (const auto& input : inputs) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(input.file) + ", " + kind.name);
            TempDir dir;
            CopyMinimalInput();
            MakePileData();
            fs::remove(input.file);
            kind.make(input.file);
            EXPECT_EQ(RunTavrin(), 1);
            const std::string log = ReadFile("TAVRIN.MLG");
            EXPECT_TRUE(Has(log, "\n **** SR/" + std::string(input.routine) + " : FILE \"" + input.file + "\" " +
                                     kind.problem + "\n"))
                << log;
            EXPECT_TRUE(Has(log, "\n  ERROR EXIT FROM TAVRIN\n"));
        }
    }
}
