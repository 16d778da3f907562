// The main routine: files, phases, status line and exit code of whole runs,
// and the errors of the load vector section.
#include "DescriptionFixture.hpp"
#include "FullDevice.hpp"

#include "common/FileCloseCheck.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "common/RunWindow.hpp"
#include "nobrak/generator/MainRoutine.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <sys/resource.h>

using namespace nobraktest;
namespace fs = std::filesystem;

namespace {

struct WholeRun {
    testsupport::TempDir dir;
    int rc = -99;
    std::string log;

    int Go(const std::string* description) {
        if (description) testsupport::WriteFile("NOBRAK.INP", *description);
        auto cmn = std::make_unique<nobrak::NobrakCommon>();
        try {
            rc = nobrak::CONTRL(*cmn);
        } catch (const fem::stop_info&) {
            rc = -1;
        }
        cmn.reset();
        log = fs::exists("NOBRAK.MLG") ? testsupport::ReadFile("NOBRAK.MLG") : "";
        return rc;
    }
    int Go(const std::string& description) { return Go(&description); }
    bool Has(const std::string& text) const { return log.find(text) != std::string::npos; }
    bool EndsWith(const std::string& text) const {
        return log.size() >= text.size() && log.compare(log.size() - text.size(), text.size(), text) == 0;
    }
};

bool NoRuntimeFiles() {
    for (const auto& e : fs::directory_iterator(".")) {
        if (e.path().filename().string().rfind("fem_io", 0) == 0) return false;
    }
    return true;
}

const std::string kStatusOk = " NORMAL EXIT FROM NOBRAK                           \n";
const std::string kStatusError = " ERROR EXIT FROM NOBRAK                            \n";

std::string WithLoads(const std::string& loads) {
    std::string text = Replace(Rev4Description(), " 0        load vectors", " 1        load vectors");
    return Replace(text, "END\n", "\n LOAD VECTOR SECTION\n" + loads + "END\n");
}

}  // namespace

TEST(MainRoutine, NormalRunWithoutLoadVectors) {
    WholeRun run;
    testsupport::WriteFile("LOAD.09", "stale");
    testsupport::WriteFile("NOBRAK.LIS", "old listing");
    testsupport::WriteFile("NOBRAK.LIS.bak", "older listing");
    testsupport::WriteFile("PILEPLOT.TXT", "old nodes");
    EXPECT_EQ(run.Go(Rev4Description()), 0);
    EXPECT_TRUE(run.Has("\n +++++ START PROGRAM NOBRAK   VERSION = 7.6.0.81"));
    EXPECT_TRUE(run.Has(" +++++ INPUT FILE READ , LABEL LINE :\n Small test foundation, two piles and a dummy"));
    EXPECT_TRUE(run.Has(" +++++ PILE GEOMETRY VALUES COMPUTED\n +++++ RESULT FILE NOBRAK.LIS HAS BEEN PRINTED\n"
                        " +++++ TAVRIN INPUT FILE PILE.07 HAS BEEN GENERATED\n"));
    EXPECT_TRUE(run.EndsWith(" +++++ NO LOAD VECTOR WAS GIVEN\n \n" + kStatusOk)) << run.log;
    // The load file of an earlier description is kept as ".bak" only.
    EXPECT_FALSE(fs::exists("LOAD.09"));
    EXPECT_EQ(testsupport::ReadFile("LOAD.09.bak"), "stale");
    EXPECT_EQ(testsupport::ReadFile("NOBRAK.LIS.bak"), "old listing");
    EXPECT_EQ(testsupport::ReadFile("PILEPLOT.TXT.bak"), "old nodes");
    EXPECT_TRUE(NoRuntimeFiles());
    const std::string lis = testsupport::ReadFile("NOBRAK.LIS");
    EXPECT_EQ(lis.rfind(" PROGRAM NOBRAK   Pile Data Generator for Program TAVRIN\n\n VERSION :  7.6.0.81", 0), 0u);
    EXPECT_NE(lis.find("BELOW SKETCH SHOWS PILE HEADS (001 - 003) AND PILE TIPS (004 - 006)"), std::string::npos);
}

TEST(MainRoutine, MissingInputFile) {
    WholeRun run;
    EXPECT_EQ(run.Go(nullptr), 1);
    EXPECT_TRUE(run.Has("\n **** SR/CONTRL  FILE NOBRAK.INP OPEN PROBLEM  IERR=    1\n")) << run.log;
    EXPECT_TRUE(run.EndsWith(kStatusError));
    EXPECT_FALSE(fs::exists("PILE.07"));
    EXPECT_FALSE(fs::exists("PILE.07.part"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(MainRoutine, InputErrorGivesExitCodeOne) {
    WholeRun run;
    EXPECT_EQ(run.Go(Replace(Rev4Description(), " 3        piles", " 201      piles")), 1);
    EXPECT_TRUE(run.Has("\n **** SR/CONTRL  ERROR FROM SR/READPI  IERR=    1\n"));
    EXPECT_TRUE(run.EndsWith(kStatusError));
    EXPECT_TRUE(NoRuntimeFiles());
}

// A description of a composite section of 13 sub-sections (at most 12):
// each sub-section's diameter is the inner diameter of the one before.
static std::string ThirteenSubSections() {
    std::string lines = "    2 13  0  0  0.0  0.0   0 0 0 0 0.0    0.0  0.0 0.0 0.0\n";
    for (int s = 1; s <= 13; ++s) {
        char line[120];
        std::snprintf(line, sizeof line, "    2 %2d  1  0  1  %.1f  0.05  0 0 0 0 0.0    0.0  0.0 0.0 0.0\n", s,
                      2.0 - 0.1 * (s - 1));
        lines += line;
    }
    std::string text = Rev5Description();
    const std::string from = "    2  2  0  0";
    const auto b = text.find(from);
    const auto e = text.find("    3  1  3", b);
    return text.replace(b, e - b, lines);
}

TEST(MainRoutine, StopOfTheRunReachesTheEntry) {
    WholeRun run;
    EXPECT_EQ(run.Go(ThirteenSubSections()), -1);
    EXPECT_TRUE(run.Has(" Cross section  2 has more than 12 sub-sections\n\n **** Program stopped by SR/REV5INP\n"))
        << run.log;
    EXPECT_FALSE(run.Has("EXIT FROM NOBRAK"));
    EXPECT_FALSE(fs::exists("PILE.07"));
    EXPECT_FALSE(fs::exists("PILE.07.part"));
}

// A version line that is written wrong, or a description that ends before
// it could be found, is an input error naming the line of "NOBRAK.INP"
// (comment lines counted), exit code 1: it stopped the run (exit code 255)
// naming neither file nor line.
TEST(MainRoutine, WrongVersionLineIsNamedWithItsLine) {
    const std::string version = "NOBRAK Version: 2006-06-11";
    const std::string wrong = " **** SR/READPI : LINE        4 OF \"NOBRAK.INP\" IS NO ACCEPTED VERSION LINE: WRITE\n"
                              "                  \"NOBRAK Version: 2006-06-11\" (REVISION 4) OR \"NOBRAK Version: "
                              "2009-09-01\" (REVISION 5)\n                  FROM COLUMN 1\n";
    const struct {
        const char* name;
        std::string line;
    } cases[] = {
        {"no revision date", "NOBRAK Version: 2010-01-01"}, {"year out of range", "NOBRAK Version: 1979-06-11"},
        {"one-digit month", "NOBRAK Version: 2006-6-11"},   {"letters", "NOBRAK Version: 2006-06-1x"},
        {"no date", "NOBRAK Version:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        // Two comment lines before the version line: it is line 4.
        std::string text = Replace(Rev4Description(), version, "* first comment\n* second comment\n" + c.line);
        EXPECT_EQ(run.Go(text), 1);
        EXPECT_TRUE(run.Has("\n" + wrong + "\n **** Error termination of NOBRAK\n")) << run.log;
        EXPECT_TRUE(run.Has("\n **** SR/CONTRL  ERROR FROM SR/READPI  IERR=    1\n"));
        EXPECT_TRUE(run.EndsWith(kStatusError));
        EXPECT_FALSE(fs::exists("PILE.07"));
        EXPECT_TRUE(NoRuntimeFiles());
    }
    // A title and four lines of data but no version line: the end of the
    // file comes within the ten lines that may hold it.
    WholeRun run;
    EXPECT_EQ(run.Go(std::string("Title\n* comment\n 1\n 2\n 3\n 4\n")), 1);
    EXPECT_TRUE(run.Has("\n **** SR/READPI : \"NOBRAK.INP\" ENDS AFTER LINE        6, WITHIN THE 10 LINES AFTER ITS "
                        "TITLE\n                  THAT HOLD THE VERSION LINE: THE INPUT IS INCOMPLETE\n"))
        << run.log;
    EXPECT_TRUE(run.EndsWith(kStatusError));
}

TEST(MainRoutine, EntryReturnsOneWithoutRunWindowAndMinusOneOnAStop) {
    testsupport::TempDir dir;
    Common::SetRunWindowRegistrationFails(true);
    EXPECT_EQ(nobrak::RunNobrak(), 1);
    Common::SetRunWindowRegistrationFails(false);
    EXPECT_FALSE(fs::exists("NOBRAK.MLG"));
    testsupport::WriteFile("NOBRAK.INP", ThirteenSubSections());
    EXPECT_EQ(nobrak::RunNobrak(), -1);
}

TEST(MainRoutine, ListingSwitchOffAndRevisionFiveWithoutSketch) {
    WholeRun off;
    EXPECT_EQ(off.Go(Replace(Rev4Description(), " 2        listing", " 0        listing")), 0);
    EXPECT_FALSE(off.Has("RESULT FILE NOBRAK.LIS HAS BEEN PRINTED"));
    const std::string lis = testsupport::ReadFile("NOBRAK.LIS");
    EXPECT_NE(lis.find(" PROGRAM NOBRAK   Pile Data Generator"), std::string::npos);
    EXPECT_NE(lis.find(" THIS RUN WAS STARTED :"), std::string::npos);
    EXPECT_EQ(lis.find("CROSS SECTION VALUES"), std::string::npos);
    EXPECT_EQ(lis.find("SKETCH"), std::string::npos);

    WholeRun rev5;
    EXPECT_EQ(rev5.Go(Replace(Rev5Description(), " 1        listing", " 2        listing")), 0) << rev5.log;
    const std::string lis5 = testsupport::ReadFile("NOBRAK.LIS");
    EXPECT_NE(lis5.find("COMPOSITE CROSS SECTIONS"), std::string::npos);
    EXPECT_EQ(lis5.find("SKETCH"), std::string::npos);
    EXPECT_TRUE(rev5.Has(" +++++ TAVRIN INPUT FILE LOAD.09 HAS BEEN GENERATED\n \n" + kStatusOk));
}

TEST(MainRoutine, EchoOfTheInput) {
    WholeRun run;
    EXPECT_EQ(run.Go(Replace(Rev4Description(), " 0        echo", " 1        echo")), 0);
    const std::string lis = testsupport::ReadFile("NOBRAK.LIS");
    EXPECT_NE(lis.find("ECHO PRINT OF INPUT DATA TO PROGRAM \"NOBRAK\""), std::string::npos);
    EXPECT_NE(lis.find("   45---- END"), std::string::npos) << lis;
}

TEST(MainRoutine, SaveErrorStopsTheFileAfterThePile) {
    WholeRun run;
    // Node 7 on a pile of 6 nodes.
    EXPECT_EQ(run.Go(Replace(Rev4Description(), "   1  2  1  3  4  20.0", "   1  2  1  7  2  20.0")), 1);
    EXPECT_TRUE(run.Has("\n **** SPECIAL NODE VALUES PROBLEM\n PILE, NODE, MAX ALLOWED NODE =    1    7    6\n"
                        "\n **** SR/CONTRL  ERROR FROM SR/SAVE  IERR=    1\n"))
        << run.log;
    // Neither file of the failed run is left.
    for (const char* file : {"PILE.07", "PILEPLOT.TXT", "PILE.07.part", "PILEPLOT.TXT.part"})
        EXPECT_FALSE(fs::exists(file)) << file;
}

TEST(MainRoutine, SoilDisplacementAtDummyPileWithoutSprings) {
    WholeRun run;
    EXPECT_EQ(run.Go(Replace(Rev4Description(), "   1  2  1  3  4  20.0 0 0 0 0 0\n",
                             "   3  3  1  1  3  0.01 0 0 0 0 0\n")),
              2);
    EXPECT_TRUE(run.Has("\n **** SPECIAL NODE VALUES PROBLEM\n SOIL DISPL WERE GIVEN AT DUMMY PILE =    3\n"
                        "  0.1000E-01  0.0000E+00  0.0000E+00\n"))
        << run.log;
    WholeRun ok;
    EXPECT_EQ(ok.Go(Replace(Rev4Description(), "   1  2  1  3  4  20.0 0 0 0 0 0\n",
                            "   3  3  1  1  1  1.0 0 0 0 0 0\n   3  3  1  1  3  0.01 0 0 0 0 0\n")),
              0)
        << ok.log;
}

// The tolerance 1e-10 of the levels, lengths, diameters, walls and moduli
// is one of the description's units (metres, kN/m2) in every unit system:
// each value of the table lies half the tolerance (accepted) or twice it
// (refused) past its limit, and gives the same verdict with every pair of
// factors (the description stays in kN and m). A tip 2e-11 m above the head
// of a pile 40 m long (the pile level within the tolerance) is listed with
// the batter of a level pile, 90 degrees, as is its mirror copy.
TEST(MainRoutine, TolerancesOfTheDescriptionInEveryUnitSystem) {
    struct Case {
        const char* name;
        int revision;
        std::string from, to;
        int rc;
        const char* message;  // on the run log, or on the listing of an accepted case
    };
    const std::string kPile1 = "   1  0  0   -10.0 0.0 0.0   -34.0 0.0 32.0\n";
    const std::string kSpecial = "   1  2  1  3  4  20.0 0 0 0 0 0\n";
    const Case cases[] = {
        {"tip level with the head", 4, kPile1, "   1  0  0   -10.0 0.0 0.0   -50.0 0.0 -2e-11\n", 0,
         " TRUE PILE BATTER =   90.00 DEGREES"},
        {"tip above the head", 4, kPile1, "   1  0  0   -10.0 0.0 0.0   -50.0 0.0 -2e-10\n", 1,
         " **** SR/READPI : Pile tip is located above pile head"},
        {"segment of no length", 4, "    2   1    2    30.0    3\n", "    2   1    2    5e-11    3\n", 1,
         " **** SR/READPI : SEGMENT ERROR  NUM,IERR=    2    5"},
        {"wall of half the diameter", 4, "    2   1  2.0  0.05 ", "    2   1  2.0  1.00000000005 ", 0, ""},
        {"wall above half the diameter", 4, "    2   1  2.0  0.05 ", "    2   1  2.0  1.0000000002 ", 1,
         " **** SR/READPI : CROSS SECTION ERROR  NUM,IERR=    2    3"},
        {"modulus of no size", 4, "    1  2.1E8 ", "    1  5e-11 ", 1, " **** SR/READPI : MATERIAL ERROR  MAT,IERR=    1    1"},
        {"dummy pile soil displacement within the tolerance", 4, kSpecial, "   3  3  1  1  3  5e-11 0 0 0 0 0\n", 0, ""},
        {"dummy pile soil displacement", 4, kSpecial, "   3  3  1  1  3  2e-10 0 0 0 0 0\n", 2,
         " SOIL DISPL WERE GIVEN AT DUMMY PILE =    3"},
        {"tube of no diameter", 5, "    1  1  0  1  2.0  0.06", "    1  1  0  1  5e-11  1.2e-10", 4,
         " Crs. no, IERR=   1   1"},
        {"sub-section within the tolerance of the one outside it", 5, "    2  2  1  0  1  1.9  0.04",
         "    2  2  1  0  1  1.90000000005  0.04", 0, ""},
        {"sub-section beside the one outside it", 5, "    2  2  1  0  1  1.9  0.04", "    2  2  1  0  1  1.9000000002  0.04",
         4, " Sub-section diameters must be in decreasing order"},
        {"composite line within the tolerance of 0", 5, "    2  2  0  0  0.0 ", "    2  2  0  0  5e-11 ", 0, ""},
        {"composite line not 0", 5, "    2  2  0  0  0.0 ", "    2  2  0  0  2e-10 ", 4, " Crs. no, IERR=   2   9"},
        // A sub-section's eccentricity (m) must be 0, as written.
        {"sub-section eccentricity within the tolerance of 0", 5, "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    0.0",
         "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    5e-11", 0, ""},
        {"sub-section eccentricity not 0", 5, "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    0.0",
         "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    2e-10", 4, " Composite sub-section, eccentricity is not zero"},
        // The given yield-curve points are kN and kNm, compared as written.
        {"yield-curve axial forces apart by more than the tolerance", 5, "   3  2    0.0  5.0    0.0  5.0\n",
         "   3  2    9.9999999998  5.0    11.9999999998  5.0\n", 0, ""},
        {"yield-curve axial forces within the tolerance", 5, "   3  2    0.0  5.0    0.0  5.0\n",
         "   3  2    9.99999999995  5.0    0.0  5.0\n", 4, "  Present Frc.Axl.Elast is higher than last value given"},
        {"yield-curve end moment within the tolerance of 0", 5, "   3  1   10.0  0.0   12.0  0.0\n",
         "   3  1   10.0  5e-11   12.0  5e-11\n", 0, ""},
        {"yield-curve end moment not 0", 5, "   3  1   10.0  0.0   12.0  0.0\n", "   3  1   10.0  0.0   12.0  2e-10\n",
         4, "  The plastic moment is not zero"},
    };
    const std::pair<const char*, const char*> systems[] = {
        {"1.0", "1.0"},    {"1.0", "1000.0"},   {"1.0", "0.001"},    {"1.0", "0.3048"},  {"1.0", "0.0254"},
        {"1000.0", "1.0"}, {"0.001", "1.0"},    {"4.448", "0.3048"}, {"0.001", "0.001"}, {"1000.0", "1000.0"},
        {"0.001", "1000.0"},
    };
    for (const Case& c : cases) {
        for (const auto& [f, l] : systems) {
            SCOPED_TRACE(std::string(c.name) + ", factors " + f + " " + l);
            std::string text = Replace(c.revision == 4 ? Rev4Description() : Rev5Description(), c.from, c.to);
            text = Replace(text, " 1.0      force factor", std::string(" ") + f + "      force factor");
            text = Replace(text, " 1.0      length factor", std::string(" ") + l + "      length factor");
            WholeRun run;
            const int rc = run.Go(text);
            if (c.rc == 0) {
                EXPECT_EQ(rc, 0) << run.log;
                if (*c.message != '\0') {
                    const std::string lis = testsupport::ReadFile("NOBRAK.LIS");
                    EXPECT_EQ(lis.find("BATTER =  -"), std::string::npos) << lis;
                    const std::size_t at = lis.find(c.message);
                    EXPECT_NE(at, std::string::npos) << lis;
                    if (at != std::string::npos) {  // the mirror copy, pile 2
                        EXPECT_NE(lis.find(c.message, at + 1), std::string::npos) << lis;
                    }
                }
            } else {
                EXPECT_NE(rc, 0);
                EXPECT_TRUE(run.Has(c.message)) << run.log;
            }
        }
    }
}

TEST(MainRoutine, BuildErrorEndsTheRun) {
    WholeRun run;
    EXPECT_EQ(run.Go(Replace(Rev4Description(), "   1  2  1  3\n", "   1  2 -6  3\n")), 1);
    EXPECT_TRUE(run.Has("\n **** SR/BUILD : TIP CODE ERROR  NP,ND,ICTIP=    1    6   -6\n"));
    EXPECT_TRUE(run.Has("\n **** SR/CONTRL  ERROR FROM SR/BUILD  IERR=    1\n"));

    // The lowest integer is a tip code far beyond the pile, not one whose
    // negation overflows past the check.
    WholeRun lowest;
    EXPECT_EQ(lowest.Go(Replace(Rev4Description(), "   1  2  1  3\n", "   1  2 -2147483648  3\n")), 1);
    EXPECT_TRUE(lowest.Has("\n **** SR/BUILD : TIP CODE ERROR  NP,ND,ICTIP=    1    6-2147483648\n")) << lowest.log;
}

TEST(LoadVectors, ErrorsWithTheirListing) {
    struct Case {
        const char* name;
        std::string loads;
        std::string message;
        const char* caption;
    } cases[] = {
        {"end of file", "", "\n **** SR/LOADS : END-OF-FILE WHEN READING INPUT  LOC= 1201\n",
         " An end-of-file was encountered at the bottom line :"},
        {"six values", " Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5\n",
         "\n **** SR/LOADS : ERROR FROM SR/LINERD AT LOCATION = 2101\n", " The error was detected by SR/LINERD :"},
        {"no piles", " Label\n 0\n 1.0\n PILE FX FY FZ MX MY MZ\n",
         "\n **** SR/LOADS : NUMBER OF LOADED PILES ERROR\n VECTOR,PILES,MAX=    1    0    3\n",
         " Non-accepted value(s) exist in the input :"},
        {"pile number", " Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 4 1 2 3 4 5 6\n",
         "\n **** SR/LOADS : PILE NUMBER ERROR FOR PILE WITH LOADING\n VECTOR,NUM,PILE,MAX=    1    1    4    3\n",
         " Non-accepted value(s) exist in the input :"},
        // The analysis would keep only the later of the two: 23 of the 28 written.
        {"pile twice", " Label\n 3\n 1.0\n PILE FX FY FZ MX MY MZ\n 2 0 0 5 0 0 0\n 1 0 0 1 0 0 0\n 2 0 0 23 0 0 0\n",
         "\n **** SR/LOADS : PILE LOADED TWICE IN ONE LOAD VECTOR\n VECTOR,NUM,PILE=    1    3    2\n",
         " Non-accepted value(s) exist in the input :"},
        // A load beyond 1e100 in magnitude after its factors (the vector's
        // factor, FFACT 1, and LFACT 1 for the moments).
        {"load beyond bound", " Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1e308 0 0 0 0 0\n",
         "\n **** SR/LOADS : LOAD NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTORS AT LOCATION = 2101\n"
         " VECTOR,NUM,PILE,LOAD NO.=    1    1    1    1\n"
         " VALUE,FACTOR,FFACT,LFACT=  1.0000+308  1.0000E+00  1.0000E+00  1.0000E+00\n",
         " Non-accepted value(s) exist in the input :"},
        {"factor beyond bound", " Label\n 2\n 1e99\n PILE FX FY FZ MX MY MZ\n 1 0 0 0 0 0 0\n 2 0 0 0 0 -20 0\n",
         "\n **** SR/LOADS : LOAD NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTORS AT LOCATION = 2102\n"
         " VECTOR,NUM,PILE,LOAD NO.=    1    2    2    5\n"
         " VALUE,FACTOR,FFACT,LFACT= -2.0000E+01  1.0000E+99  1.0000E+00  1.0000E+00\n",
         " Non-accepted value(s) exist in the input :"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        EXPECT_EQ(run.Go(WithLoads(c.loads)), 1);
        EXPECT_TRUE(run.Has(c.message)) << run.log;
        EXPECT_TRUE(run.Has("\n **** SR/CONTRL  ERROR RETURN FROM SR/LOADS  IERR=    1\n"));
        EXPECT_EQ(ListingOf(run.log).caption, c.caption);
        EXPECT_TRUE(run.EndsWith(kStatusError));
    }
    // The bound itself is kept: 2e100 times 0.5 is the double of 1e100.
    {
        WholeRun bound;
        EXPECT_EQ(bound.Go(WithLoads(" Label\n 1\n 0.5\n PILE FX FY FZ MX MY MZ\n 1 0 0 2e100 0 0 0\n")), 0) << bound.log;
    }
    // A refused vector leaves no load file, not even the records before it.
    WholeRun run;
    run.Go(WithLoads(" Label\n 0\n 1.0\n PILE FX FY FZ MX MY MZ\n"));
    EXPECT_FALSE(fs::exists("LOAD.09"));
    EXPECT_FALSE(fs::exists("LOAD.09.part"));
}

TEST(MainRoutine, FilesThatCannotBeCreated) {
    struct Case {
        const char* blocked;  // made a non-empty directory, so that it can be neither rotated nor created
        const char* message;
        bool loads;
    } cases[] = {
        {"PILE.07", "\n **** SR/CONTRL  FILE PILE.07 OPEN PROBLEM  IERR=    1\n", false},
        {"NOBRAK.LIS", "\n **** SR/CONTRL  FILE NOBRAK.LIS OPEN PROBLEM  IERR=    1\n", false},
        {"PILEPLOT.TXT", "\n **** SR/CONTRL  FILE PILEPLOT.TXT OPEN PROBLEM  IERR=    1\n", false},
        {"LOAD.09", "\n **** SR/CONTRL  FILE LOAD.09 OPEN PROBLEM  IERR=    1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        WholeRun run;
        for (const std::string& dir : {std::string(c.blocked), std::string(c.blocked) + ".bak"}) {
            fs::create_directories(dir + "/keep");
        }
        const std::string text =
            c.loads ? WithLoads(" Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5 6\n") : Rev4Description();
        EXPECT_EQ(run.Go(text), 1);
        EXPECT_TRUE(run.Has(c.message)) << run.log;
        EXPECT_TRUE(run.EndsWith(kStatusError));
    }
}

TEST(MainRoutine, RunLogThatCannotBeCreated) {
    testsupport::TempDir dir;
    fs::create_directories("NOBRAK.MLG/keep");
    fs::create_directories("NOBRAK.MLG.bak/keep");
    testsupport::WriteFile("NOBRAK.INP", Rev4Description());
    auto cmn = std::make_unique<nobrak::NobrakCommon>();
    // The run ends at once, the run log named with its cause on the standard
    // error stream (the message named the description, never opened).
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(nobrak::CONTRL(*cmn), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find(" **** SR/CONTRL  FILE NOBRAK.MLG IS A DIRECTORY  IERR=    1\n"), std::string::npos) << err;
    EXPECT_EQ(out.find("NOBRAK.INP OPEN PROBLEM"), std::string::npos) << out;
    cmn.reset();
    EXPECT_FALSE(fs::exists("PILE.07"));
    EXPECT_TRUE(NoRuntimeFiles());
}

TEST(MainRoutine, PileFileOnAFullDiskEndsWithAnError) {
    WholeRun run;
    fs::create_symlink("/dev/full", "PILE.07.part");
    EXPECT_EQ(run.Go(Rev4Description()), 1);
    EXPECT_TRUE(run.Has(" +++++ TAVRIN INPUT FILE PILE.07 HAS BEEN GENERATED\n"));
    EXPECT_TRUE(run.Has("\n **** SR/CONTRL  FILE PILE.07 WRITE PROBLEM  IERR=    1\n")) << run.log;
    EXPECT_TRUE(run.EndsWith(kStatusError)) << run.log;
    EXPECT_FALSE(fs::exists(fs::symlink_status("PILE.07")));
}

TEST(MainRoutine, EndOfRunNamesEveryFileWhoseWritesFailed) {
    using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;
    testsupport::TempDir dir;
    auto cmn = std::make_unique<nobrak::NobrakCommon>();
    nobrak::SetUnitsAndLimits(*cmn);
    cmn->NF06 = 6;
    Common::OpenUnit(*cmn, cmn->NF06, "NOBRAK.MLG", "new");
    Common::OpenUnit(*cmn, cmn->NF13, "NOBRAK.LIS", "new");
    Common::OpenUnit(*cmn, cmn->NF14, "PILEPLOT.TXT.part", "new");
    // The earlier file as the start of the run left it.
    testsupport::WriteFile("PILE.07.bak", "last good piles");
    fem::common_write write(*cmn);
    write(cmn->NF13, "(a)"), "listing line";
    testsupport::RedirectUnitToFullDevice(*cmn, cmn->NF13);
    write(cmn->NF13, "(a)"), "lost line";
    write(cmn->NF14, "(a)"), "node line";
    auto load = BinaryFortranWriter::Create("/dev/full");
    auto pile = BinaryFortranWriter::Create("PILE.07.part");
    EXPECT_EQ(nobrak::EndRun(*cmn, true, pile.get(), load.get()), 1);
    const std::string log = testsupport::ReadFile("NOBRAK.MLG");
    EXPECT_EQ(log,
              "\n **** SR/CONTRL  FILE LOAD.09 WRITE PROBLEM  IERR=    1\n"
              "\n **** SR/CONTRL  FILE NOBRAK.LIS WRITE PROBLEM  IERR=    1\n" +
                  kStatusError);
    // No file of the failed run is put in place; the earlier one stays ".bak".
    for (const char* file : {"PILE.07", "PILEPLOT.TXT", "PILE.07.part", "PILEPLOT.TXT.part"})
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(testsupport::ReadFile("PILE.07.bak"), "last good piles");

    // A run log on a full disk: the exit code says so.
    auto second = std::make_unique<nobrak::NobrakCommon>();
    nobrak::SetUnitsAndLimits(*second);
    second->NF06 = 6;
    Common::OpenUnit(*second, second->NF06, "/dev/full", "old");
    EXPECT_EQ(nobrak::EndRun(*second, true, nullptr, nullptr), 1);
    EXPECT_EQ(Common::UnitFileName(*second, 6), "");
}

// An exception that reaches the entry: its text on the standard error
// stream and in the run log, then the error status line; without a state
// only the standard error stream.
TEST(MainRoutine, UnexpectedFailureNamesItsCause) {
    testsupport::TempDir dir;
    auto cmn = std::make_unique<nobrak::NobrakCommon>();
    nobrak::SetUnitsAndLimits(*cmn);
    cmn->NF06 = 6;
    Common::OpenUnit(*cmn, cmn->NF06, "NOBRAK.MLG", "new");
    testing::internal::CaptureStderr();
    nobrak::ReportUnexpectedFailure(cmn.get(), "vector too long");
    nobrak::ReportUnexpectedFailure(nullptr, "bad allocation");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, " **** NOBRAK : UNEXPECTED FAILURE: vector too long\n"
                   " **** NOBRAK : UNEXPECTED FAILURE: bad allocation\n");
    EXPECT_EQ(testsupport::ReadFile("NOBRAK.MLG"),
              "\n **** NOBRAK : UNEXPECTED FAILURE: vector too long\n" + kStatusError);
}

namespace {

// How the main routine of the route test ends the run: after output on unit
// 15, which the run never opens (so it goes to a file of the runtime's own).
int gRoute = 0;  // 0 normal, 1 error exit, 2 stop of a routine, 3 unexpected failure

int RouteContrl(nobrak::NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(15, "(' LOST')");
    if (gRoute == 2) FEM_STOP(0);
    if (gRoute == 3) throw std::runtime_error("a routine failed");
    return gRoute;
}

}  // namespace

// Every way out of the program entry keeps its exit code and leaves none of
// the runtime's own files behind; so does a real stop (a composite section
// of more than 12 sub-sections stops the reading).
TEST(MainRoutine, EveryExitRouteLeavesNoRuntimeFiles) {
    const struct {
        int route, code;
    } routes[] = {{0, 0}, {1, 1}, {2, -1}, {3, -1}};
    for (const auto& r : routes) {
        testsupport::TempDir dir;
        gRoute = r.route;
        testing::internal::CaptureStderr();
        EXPECT_EQ(nobrak::RunNobrak(RouteContrl), r.code) << r.route;
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(NoRuntimeFiles()) << r.route;
    }
    gRoute = 0;
    testsupport::TempDir dir;
    testsupport::WriteFile("NOBRAK.INP", ThirteenSubSections());
    EXPECT_EQ(nobrak::RunNobrak(), -1);
    EXPECT_TRUE(NoRuntimeFiles());
}

// Lines are read whole: a factor after 85 leading blanks is read (it was
// lost with the columns after 80), and a load that runs past column 80 is
// read whole (1.25 was cut to 1.2).
TEST(LoadVectors, NumbersPastColumn80AreReadWhole) {
    WholeRun run;
    const std::string loads = " Label\n 1\n" + std::string(85, ' ') + "2.0\n PILE FX FY FZ MX MY MZ\n 2 0 0" +
                              std::string(73, ' ') + "1.25 0 0 0\n";
    ASSERT_EQ(run.Go(WithLoads(loads)), 0) << run.log;
    Corvel::TavrinCommonLibrary::IO::BinaryFortranReader l("LOAD.09");
    std::string label;
    std::int32_t n = 0;
    l.ReadText80(label);
    l.ReadInt(n);
    EXPECT_EQ(n, 1);
    l.ReadInt(n);
    EXPECT_EQ(n, 2);
    double fz[6];
    for (double& x : fz) l.ReadDouble(x);
    EXPECT_EQ(fz[2], 2.5);  // 1.25 times the factor 2
}

// A description without data (empty, or only blank and comment lines), or
// of a title line alone, is named with what is wrong with it, not by the
// unit number of the temporary input, and ends with the error exit.
TEST(MainRoutine, DescriptionWithoutDataNamesTheFile) {
    const std::string none = "\n **** SR/READPI : THE INPUT FILE \"NOBRAK.INP\" HOLDS NO DATA\n"
                             "                  (IT IS EMPTY OR HOLDS ONLY BLANK AND COMMENT LINES)\n";
    const std::string title = "\n **** SR/READPI : THE INPUT FILE \"NOBRAK.INP\" HOLDS NO DATA AFTER ITS TITLE LINE\n"
                              "                  (ONLY BLANK AND COMMENT LINES FOLLOW IT)\n";
    const std::pair<std::string, std::string> cases[] = {{"", none},
                                                         {"* comment\n\nC another comment\n   \n", none},
                                                         {"Pile group title\n", title},
                                                         {"\n  Pile group title\n\n* c\n", title}};
    for (const auto& [text, message] : cases) {
        WholeRun run;
        EXPECT_EQ(run.Go(text), 1) << run.log;
        EXPECT_TRUE(run.Has(message)) << run.log;
        EXPECT_FALSE(run.Has("unit= 12"));
        EXPECT_TRUE(run.EndsWith(kStatusError)) << run.log;
    }
}

// One character rule for the three inputs: a character that shows as
// nothing or as a blank but is none, anywhere on a line that is read, and a
// digit of another script where a number stands, are refused with the line
// and column in "NOBRAK.INP" and the character's code (before, "NUMBER OF
// VARIABLES WHICH SHOULD BE ON LINE" with neither); CR-only line ends are
// named at the first of them (before, " HOLDS NO DATA AFTER ITS TITLE
// LINE"). A byte-order mark that begins the file is dropped.
TEST(MainRoutine, CharactersOfNoPartOfTheDescriptionAreNamedWithLineColumnAndCode) {
    const std::string invisible = "(WHICH SHOWS AS NOTHING OR AS A BLANK) IS NO PART OF THE INPUT: DELETE IT OR WRITE A "
                                  "BLANK";
    const std::string piles = " 3        piles\n";
    const struct {
        const char* name;
        std::string replacement;  // of the piles line (line 7)
        int line, column;
        std::string fault;
    } cases[] = {
        {"zero-width space", " 3\xE2\x80\x8B        piles\n", 7, 3, "THE CHARACTER U+200B " + invisible},
        {"byte-order mark inside a line", " \xEF\xBB\xBF" "3        piles\n", 7, 2, "THE CHARACTER U+FEFF " + invisible},
        {"soft hyphen", " 3\xC2\xAD        piles\n", 7, 3, "THE CHARACTER U+00AD " + invisible},
        {"no-break space", " 3\xC2\xA0piles\n", 7, 3, "THE CHARACTER U+00A0 " + invisible},
        {"full-width digit", " \xEF\xBC\x93        piles\n", 7, 2,
         "THE DIGIT U+FF13 OF ANOTHER SCRIPT STANDS WHERE A NUMBER IS READ: WRITE NUMBERS WITH THE DIGITS 0 TO 9"},
        {"Devanagari digit", " \xE0\xA5\xA9        piles\n", 7, 2,
         "THE DIGIT U+0969 OF ANOTHER SCRIPT STANDS WHERE A NUMBER IS READ: WRITE NUMBERS WITH THE DIGITS 0 TO 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        EXPECT_EQ(run.Go(Replace(Rev4Description(), piles, c.replacement)), 1) << run.log;
        char where[80];
        std::snprintf(where, sizeof where, "\n **** SR/READPI : LINE%6d, COLUMN%5d OF \"NOBRAK.INP\":\n", c.line,
                      c.column);
        EXPECT_TRUE(run.Has(where + std::string(18, ' ') + c.fault + "\n")) << run.log;
        EXPECT_TRUE(run.EndsWith(kStatusError)) << run.log;
    }
    {
        std::string text = Rev4Description();
        std::replace(text.begin(), text.end(), '\n', '\r');
        WholeRun run;
        EXPECT_EQ(run.Go(text), 1) << run.log;
        EXPECT_TRUE(run.Has("\n **** SR/READPI : LINE     1, COLUMN   45 OF \"NOBRAK.INP\":\n                  THE "
                            "CHARACTER U+000D (A CARRIAGE RETURN WITHOUT A LINE FEED"))
            << run.log;
        EXPECT_FALSE(run.Has("HOLDS NO DATA"));
    }
    {
        WholeRun run;
        EXPECT_EQ(run.Go("\xEF\xBB\xBF" + Replace(Rev4Description(), piles, " 3        piles (\xD9\xA3, m\xC2\xB2)\n")),
                  0)
            << run.log;
    }
}

// The three files for the next programs after a good run and then failed
// runs of every kind: an input error, a load vector more than given, a pile
// loaded twice in the last vector (the vectors before it complete), a
// version line written wrong, a stop.
// No failed run leaves a file under its name, so that neither the soil
// generator nor the analysis takes the earlier description's files for this
// one; the last good files stay as ".bak", however many runs fail.
TEST(MainRoutine, FailedRunsKeepTheLastGoodFilesAsBackups) {
    const std::string vector = " Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5 6\n";
    const std::string good = Replace(WithLoads(vector), " 1        load vectors", " 2        load vectors");
    const std::string twoVectors = Replace(good, "END\n", vector + "END\n");
    struct Case {
        const char* name;
        std::string description;
        int rc;
    } cases[] = {
        {"no segment types", Replace(twoVectors, " 2        segment types", " 0        segment types"), 1},
        {"one vector more than given", Replace(twoVectors, " 2        load vectors", " 3        load vectors"), 1},
        {"pile loaded twice in the last vector",
         Replace(twoVectors, vector + "END\n",
                 " Label\n 2\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5 6\n 1 0 0 1 0 0 0\nEND\n"),
         1},
        {"wrong version line", Replace(twoVectors, "2006-06-11", "2010-01-01"), 1},
        {"stop", ThirteenSubSections(), -1},
    };
    const char* const files[] = {"PILE.07", "LOAD.09", "PILEPLOT.TXT"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        ASSERT_EQ(run.Go(twoVectors), 0) << run.log;
        std::vector<std::string> last;
        for (const char* file : files) last.push_back(testsupport::ReadFile(file));
        for (int failure = 1; failure <= 2; ++failure) {
            EXPECT_EQ(run.Go(c.description), c.rc) << run.log;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string file = files[k];
                EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file << " after failure " << failure;
                EXPECT_FALSE(fs::exists(file + ".part")) << file;
                EXPECT_EQ(testsupport::ReadFile(file + ".bak"), last[k]) << file << " after failure " << failure;
            }
        }
    }
}

// A normal run puts each new file in place of the earlier one, which becomes
// ".bak"; one without load vectors sets the earlier "LOAD.09" aside.
TEST(MainRoutine, NormalRunKeepsTheEarlierFilesAsBackups) {
    WholeRun run;
    const std::string loads = WithLoads(" Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5 6\n");
    ASSERT_EQ(run.Go(loads), 0) << run.log;
    const std::string pile = testsupport::ReadFile("PILE.07");
    const std::string load = testsupport::ReadFile("LOAD.09");
    const std::string plot = testsupport::ReadFile("PILEPLOT.TXT");
    const std::string retitled = Replace(loads, "Small test foundation", "Other test foundation");
    ASSERT_EQ(run.Go(retitled), 0) << run.log;
    EXPECT_EQ(testsupport::ReadFile("PILE.07.bak"), pile);
    EXPECT_EQ(testsupport::ReadFile("LOAD.09.bak"), load);
    EXPECT_EQ(testsupport::ReadFile("PILEPLOT.TXT.bak"), plot);
    EXPECT_EQ(testsupport::ReadFile("PILEPLOT.TXT").rfind("Other test foundation", 0), 0u);
    const std::string newLoad = testsupport::ReadFile("LOAD.09");
    ASSERT_EQ(run.Go(Replace(Rev4Description(), "Small test foundation", "Other test foundation")), 0) << run.log;
    EXPECT_FALSE(fs::exists("LOAD.09"));
    EXPECT_EQ(testsupport::ReadFile("LOAD.09.bak"), newLoad);
    for (const char* part : {"PILE.07.part", "LOAD.09.part", "PILEPLOT.TXT.part"}) EXPECT_FALSE(fs::exists(part));
}

// A description that is there but cannot be read as one is named with what
// is wrong, exit code 1; a link to an endless device never ended the run.
TEST(MainRoutine, DescriptionThatCannotBeReadIsNamed) {
    struct Case {
        const char* name;
        void (*make)();
        const char* problem;
    } cases[] = {
        {"directory", [] { fs::create_directories("NOBRAK.INP/keep"); }, "IS A DIRECTORY"},
        {"endless device", [] { fs::create_symlink("/dev/urandom", "NOBRAK.INP"); },
         "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
        {"link to nothing", [] { fs::create_symlink("nowhere", "NOBRAK.INP"); },
         "IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)"},
        {"longer than any description",
         [] {
             testsupport::WriteFile("NOBRAK.INP", Rev4Description());
             fs::resize_file("NOBRAK.INP", 1000000001);
         },
         "IS LONGER THAN 1000000000 BYTES (1000000001)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WholeRun run;
        c.make();
        EXPECT_EQ(run.Go(nullptr), 1);
        EXPECT_TRUE(run.Has(std::string("\n **** SR/CONTRL  FILE NOBRAK.INP ") + c.problem + "  IERR=    1\n"))
            << run.log;
        EXPECT_TRUE(run.EndsWith(kStatusError));
    }
}

// The copy of the description without its comments on a full disk: named,
// exit code 1 (the revision reader found it empty and stopped the run, exit
// code 255, its message lost with the run log on the same disk). The disk is
// a file size limit that the run log stays below and the copy, with 8000
// blank lines before its end line, does not.
TEST(MainRoutine, CopyOfTheDescriptionThatCannotBeWrittenIsNamed) {
    WholeRun run;
    const std::string text = Replace(Rev4Description(), "END\n", std::string(8000, '\n') + "END\n");
    testsupport::WriteFile("NOBRAK.INP", text);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 6000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = -99;
    {
        auto cmn = std::make_unique<nobrak::NobrakCommon>();
        rc = nobrak::CONTRL(*cmn);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(rc, 1);
    const std::string log = testsupport::ReadFile("NOBRAK.MLG");
    EXPECT_NE(log.find("\n **** SR/READPI : THE COPY OF \"NOBRAK.INP\" WITHOUT ITS COMMENTS CANNOT BE WRITTEN\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(kStatusError), std::string::npos);
}

// An earlier file whose ".bak" name is a directory that is not empty: it is
// kept under the first free numbered backup name, the run ends with an error
// before it reads the description, and no file of the earlier description
// stays under its name.
TEST(MainRoutine, EarlierFileWhoseBackupNameIsTakenGoesToANumberedBackup) {
    WholeRun run;
    const std::string loads = WithLoads(" Label\n 1\n 1.0\n PILE FX FY FZ MX MY MZ\n 1 1 2 3 4 5 6\n");
    ASSERT_EQ(run.Go(loads), 0) << run.log;
    const std::string pile = testsupport::ReadFile("PILE.07");
    const std::string plot = testsupport::ReadFile("PILEPLOT.TXT");
    fs::create_directories("PILEPLOT.TXT.bak/keep");
    EXPECT_EQ(run.Go(Replace(loads, "Small test foundation", "Other test foundation")), 1);
    EXPECT_TRUE(run.Has("\n **** SR/CONTRL  FILE PILEPLOT.TXT OF AN EARLIER RUN CANNOT BE RENAMED PILEPLOT.TXT.bak"
                        " (A DIRECTORY STANDS THERE)\n **** IT IS KEPT AS PILEPLOT.TXT.bak1; MOVE THE DIRECTORY AWAY\n"))
        << run.log;
    for (const char* file : {"PILE.07", "LOAD.09", "PILEPLOT.TXT"}) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(testsupport::ReadFile("PILE.07.bak"), pile);
    EXPECT_EQ(testsupport::ReadFile("PILEPLOT.TXT.bak1"), plot);
    EXPECT_TRUE(run.EndsWith(kStatusError));
}
