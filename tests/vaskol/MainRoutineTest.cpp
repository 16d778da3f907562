// Whole runs of the main routine with curves supplied by the test: the
// profile loop, the run log, the files and the exit codes.
#include "FullDevice.hpp"
#include "SoilDescriptionFixture.hpp"
#include "TestCurveRoutines.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>

#include "vaskol/MainRoutine.hpp"

using vaskoltest::Description;
using vaskoltest::ReadText;
using vaskoltest::Replace;
using vaskoltest::Sections;
using vaskoltest::TestCurves;

namespace {

struct RunResult {
    int code = 0;
    std::string log;
};

RunResult RunVaskolOn(const std::string& text, vaskol::ICurveRoutines& curves, bool writeInput = true) {
    if (writeInput) std::ofstream("VASKOL.INP") << text;
    RunResult r;
    {
        auto cmn = std::make_unique<vaskol::VaskolCommon>();
        r.code = vaskol::CONTRL(*cmn, curves);
    }
    r.log = ReadText("VASKOL.MLG");
    return r;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A directory that a file rotation cannot move away.
void Blocked(const std::string& file) {
    std::ofstream(file) << "old\n";
    std::filesystem::create_directory(file + ".bak");
    std::ofstream(file + ".bak/keep") << "x\n";
}

TEST(Contrl, Revision4RunsItsFirstProfileOnly) {
    testsupport::TempDir dir;
    std::ofstream("VASKOL.VRX") << "earlier run\n";
    TestCurves curves;
    const auto r = RunVaskolOn(Description({vaskoltest::Rev4Sections(), vaskoltest::Rev4Sections()}, 4), curves);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(Count(r.log, " +++++ TAVRIN INPUT FILE VASKOL.VRX HAS BEEN GENERATED"), 1u);
    EXPECT_EQ(Count(r.log, " +++++ INPUT FILE READ , LABEL LINE :\n  Revision-4 test profile"), 1u);
    EXPECT_NE(r.log.find(" +++++ P-Y / T-Z / Q-Z  DATA CALCULATION FINISHED"), std::string::npos);
    EXPECT_NE(r.log.find(" +++++ RESULT FILE VASKOL.LIS HAS BEEN PRINTED"), std::string::npos);
    EXPECT_NE(r.log.find(" NORMAL EXIT FROM VASKOL"), std::string::npos);
    EXPECT_EQ(ReadText("VASKOL.VRX.bak"), "earlier run\n");
    const std::string vrx = ReadText("VASKOL.VRX");
    EXPECT_EQ(Count(vrx, "TSOILPRF"), 1u);
    EXPECT_EQ(vrx.substr(vrx.size() - 73), "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n");
    const std::string lis = ReadText("VASKOL.LIS");
    EXPECT_NE(lis.find(" PROGRAM VASKOL   Soil Data Generator for Program TAVRIN\n\n VERSION :  7.6.0.81"),
              std::string::npos);
    EXPECT_NE(lis.find(" THIS RUN WAS STARTED :"), std::string::npos);
    EXPECT_NE(ReadText("soil_70.fem").find(" SOILCHAR    1000"), std::string::npos);
    EXPECT_NE(ReadText("soil_talmo.fem").find("MISOPL"), std::string::npos);
    EXPECT_EQ(curves.r5calls, 0);
    // The runtime's own files are gone.
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_NE(e.path().filename().string().rfind("fem_io", 0), 0u) << e.path();
}

TEST(Contrl, Revision5RunsEveryProfileAndEchoesTheInput) {
    testsupport::TempDir dir;
    std::vector<Sections> profiles;
    for (const char* label : {"BH-1", "BH-2", "BH-3"}) {
        Sections s = vaskoltest::Rev5Sections();
        Replace(s, "CONTROL SECTION", std::string(" ") + label + "\n 1.0\n 1.0\n 2\n 0\n 100.0\n 0\n 1\n");
        profiles.push_back(s);
    }
    TestCurves curves;
    const auto r = RunVaskolOn(Description(profiles, 5), curves);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(Count(r.log, " +++++ INPUT FILE READ , LABEL LINE :"), 3u);
    EXPECT_NE(r.log.find(" +++++ TAVRIN INPUT FILE VASKOL.VRX HAS BEEN GENERATED,  BORING LABEL= \"BH-2      \""),
              std::string::npos)
        << r.log;
    EXPECT_EQ(Count(r.log, "HAS BEEN GENERATED,  BORING LABEL="), 3u);
    EXPECT_EQ(Count(r.log, "EXIT FROM VASKOL"), 1u);
    // JPRINT 0: nothing printed but the titles and start lines.
    EXPECT_EQ(r.log.find("RESULT FILE VASKOL.LIS HAS BEEN PRINTED"), std::string::npos);
    const std::string lis = ReadText("VASKOL.LIS");
    EXPECT_EQ(Count(lis, " Program VASKOL   Soil Data Generator for Program TAVRIN\n\n Version : Revision 5 - 7.6.0.81"),
              3u);
    EXPECT_EQ(Count(lis, "ECHO PRINT OF INPUT DATA TO PROGRAM \"VASKOL\""), 3u);
    EXPECT_EQ(lis.find("SUMMARY OF LAYER DATA"), std::string::npos);
    EXPECT_EQ(Count(ReadText("VASKOL.VRX"), "TSOILPRF"), 3u);
    EXPECT_EQ(curves.r5calls, 6);
}

TEST(Contrl, ErrorExits) {
    struct Failure {
        std::string name;
        std::function<void()> prepare;
        std::string input;
        std::function<void(TestCurves&)> curves;
        std::string message;
        int code;
    };
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    Sections tz = vaskoltest::Rev4Sections();
    Replace(tz, "LAYERS", "  1 2 1 20.0 287 200 200\n  3 4 2 40.0 100 200 100\n");
    // A tab is no separator and no character of a line that is read (line
    // 9: FFACT).
    std::string tabbed = good;
    tabbed.replace(tabbed.find(" 1.0   FFACT"), 6, " 1.0\t");
    const std::vector<Failure> failures = {
        {"tab", [] {}, tabbed, {}, " **** VASKOL.INP line 9: a tab in column 5; a tab is no separator, use blanks", 1},
        // A description of its title lines only names the last line read
        // and what has to follow.
        {"no profile", [] {}, "Only a title\n", {},
         " **** VASKOL.INP line 1: the soil description ends after its title lines without a section; each soil "
         "profile begins with a blank line and the header line \"SOIL PROFILE\", and its sections follow",
         1},
        {"no profile after the version line", [] {}, "Only a title\nVASKOL Version: 2009-09-01\n\n\n", {},
         " **** VASKOL.INP line 4: the soil description ends after its title lines without a section", 1},
        {"no input", [] { std::filesystem::remove("VASKOL.INP"); }, "", {},
         " **** SR/CONTRL  FILE VASKOL.INP OPEN PROBLEM  IERR=    1", 1},
        // An input that is there but cannot be read as one.
        {"input is a directory",
         [] {
             std::filesystem::remove("VASKOL.INP");
             std::filesystem::create_directories("VASKOL.INP/keep");
         },
         "", {}, " **** SR/CONTRL  FILE VASKOL.INP IS A DIRECTORY  IERR=    1", 1},
        {"input on an endless device",
         [] {
             std::filesystem::remove("VASKOL.INP");
             std::filesystem::create_symlink("/dev/zero", "VASKOL.INP");
         },
         "", {}, " **** SR/CONTRL  FILE VASKOL.INP IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)  IERR=    1", 1},
        {"input longer than any description",
         [] { std::filesystem::resize_file("VASKOL.INP", 1000000001); }, good, {},
         " **** SR/CONTRL  FILE VASKOL.INP IS LONGER THAN 1000000000 BYTES (1000000001)  IERR=    1", 1},
        {"parse error", [] {}, "Title\n\n CONTROL SECTION\n", {},
         " **** VASKOL.INP line 3: section \"CONTROL SECTION\" before the first \"SOIL PROFILE\"", 1},
        {"USFOS file", [] { Blocked("soil_70.fem"); }, good, {},
         " **** SR/CONTRL  FILE soil_70.fem OF AN EARLIER RUN CANNOT BE MOVED TO soil_70.fem.bak  IERR=    1\n"
         " **** SR/CONTRL  A DIRECTORY STANDS THERE; THE FILE IS KEPT AS soil_70.fem.bak1\n"
         " **** SR/CONTRL  IN THE DIRECTORY ",
         1},
        {"soil data file",
         [] {
             Blocked("VASKOL.VRX.x");
             std::filesystem::rename("VASKOL.VRX.x.bak", "VASKOL.VRX.bak");
             std::filesystem::create_directory("VASKOL.VRX");
             std::ofstream("VASKOL.VRX/keep") << "x\n";
         },
         good, {},
         " **** SR/CONTRL  FILE VASKOL.VRX OF AN EARLIER RUN CANNOT BE MOVED TO VASKOL.VRX.bak  IERR=    1", 1},
        // The earlier soil data file cannot go to its backup name: it is
        // named, kept under a numbered backup name, and the run writes
        // nothing that the analysis could take for its own.
        {"soil data file backup", [] { Blocked("VASKOL.VRX"); }, good, {},
         " **** SR/CONTRL  FILE VASKOL.VRX OF AN EARLIER RUN CANNOT BE MOVED TO VASKOL.VRX.bak  IERR=    1\n"
         " **** SR/CONTRL  A DIRECTORY STANDS THERE; THE FILE IS KEPT AS VASKOL.VRX.bak1\n"
         " **** SR/CONTRL  IN THE DIRECTORY ",
         1},
        {"invalid code", [] {}, Description(tz, 4), [](TestCurves& c) { c.invalidTz = 200; },
         " **** SR/CONTRL  INVALID T-Z CODE  200", 1},
        {"curve routine", [] {}, good, [](TestCurves& c) { c.failPyLayer = 2; },
         " **** SR/CONTRL  P-Y DATA PROBLEM  IERR,LAYER,PILE=    1    2    1", 1},
        {"monopile check", [] {}, good,
         [](TestCurves& c) { c.monopile = [](vaskol::VaskolCommon&, auto&) { return false; }; }, "", 1},
    };
    for (const Failure& f : failures) {
        testsupport::TempDir dir;
        std::ofstream("VASKOL.INP") << f.input;
        f.prepare();
        TestCurves curves;
        if (f.curves) f.curves(curves);
        std::string text = f.input;
        if (f.name == "monopile check") {
            Sections s = vaskoltest::Rev4Sections();
            s.emplace_back("MANUAL BS-Y CURVES", "  1 1.0 2\n  0 0\n  10 0.01\n");
            text = Description(s, 4);
        }
        const auto r = RunVaskolOn(text, curves, f.name != "no input" && f.name.rfind("input ", 0) != 0);
        EXPECT_EQ(r.code, f.code) << f.name << "\n" << r.log;
        EXPECT_NE(r.log.find(f.message), std::string::npos) << f.name << "\n" << r.log;
        EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos) << f.name;
        EXPECT_EQ(r.log.find("NORMAL EXIT"), std::string::npos) << f.name;
        // Nothing was written that could fail: a file that could not be
        // opened is reported once, as an open problem.
        EXPECT_EQ(r.log.find("WRITE PROBLEM"), std::string::npos) << f.name << "\n" << r.log;
        // No earlier file of the soil generator stays under its name.
        for (const char* file : {"VASKOL.VRX", "soil_70.fem", "soil_talmo.fem"})
            EXPECT_FALSE(std::filesystem::is_regular_file(file)) << f.name << " " << file;
    }
}

// A comment line is not read: a tab in it is no fault.
TEST(Contrl, TabInACommentLine) {
    testsupport::TempDir dir;
    std::string text = Description(vaskoltest::Rev4Sections(), 4);
    const std::size_t comment = text.find("\n*");
    ASSERT_NE(comment, std::string::npos);
    text.insert(comment + 2, "\t");
    TestCurves curves;
    const auto r = RunVaskolOn(text, curves);
    EXPECT_EQ(r.code, 0) << r.log;
}

// The earlier files' backup names taken by directories: each earlier file is
// kept under the first free numbered backup name and none stays under its
// name (the earlier soil data file stood there and the analysis ran on it).
TEST(Contrl, EarlierFilesWhoseBackupNamesAreTakenLeaveTheirNames) {
    testsupport::TempDir dir;
    for (const char* file : {"VASKOL.VRX", "soil_70.fem"}) Blocked(file);
    std::ofstream("VASKOL.VRX.bak1") << "older\n";
    TestCurves curves;
    const auto r = RunVaskolOn(Description(vaskoltest::Rev4Sections(), 4), curves);
    EXPECT_EQ(r.code, 1) << r.log;
    EXPECT_NE(r.log.find(" **** SR/CONTRL  A DIRECTORY STANDS THERE; THE FILE IS KEPT AS VASKOL.VRX.bak2\n"),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find(" **** SR/CONTRL  A DIRECTORY STANDS THERE; THE FILE IS KEPT AS soil_70.fem.bak1\n"),
              std::string::npos)
        << r.log;
    EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX"));
    EXPECT_FALSE(std::filesystem::exists("soil_70.fem"));
    EXPECT_EQ(ReadText("VASKOL.VRX.bak1"), "older\n");
    EXPECT_EQ(ReadText("VASKOL.VRX.bak2"), "old\n");
    EXPECT_EQ(ReadText("soil_70.fem.bak1"), "old\n");
    EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos);
}

TEST(Contrl, TooManyMaterialsForTheUsfosSoilFiles) {
    // 50 diameters and 34 layers: 5100 material places, above the 5000 that
    // the USFOS soil files take. Those two files are not written (nor left
    // partial), the soil data file is complete and in place, and the run
    // log names the count, the limit and what to change.
    testsupport::TempDir dir;
    Sections s = vaskoltest::Rev4Sections();
    std::string diameters;
    for (int d = 1; d <= 50; ++d) diameters += " " + std::to_string(0.1 * d);
    Replace(s, "PILE DIAMETERS", diameters + "\n");
    Replace(s, "CONTROL SECTION",
            " 1.0\n 1.0\n 2\n 3\n 34\n 2\n 0\n 100.0\n 0\n 0\n");
    Replace(s, "LAYERS", "  1 17 1 20.0 287 200 200\n  18 34 2 40.0 100 100 100\n");
    std::ofstream("soil_70.fem") << "earlier\n";
    TestCurves curves;
    const auto r = RunVaskolOn(Description(s, 4), curves);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find(" **** WARNING FROM SR/WRTOUT : PROFILE   1 HAS       5100 USFOS MATERIAL PLACES"
                         " (3 PER LAYER AND DIAMETER:   34 CALCULATION LAYERS,      50 DIAMETERS)\n"
                         " THE USFOS SOIL FILES TAKE AT MOST 5000: soil_talmo.fem AND soil_70.fem ARE NOT WRITTEN,"
                         " VASKOL.VRX IS.\n"
                         " FOR THE USFOS FILES GIVE THE PROFILE FEWER DIAMETERS OR CALCULATION LAYERS"
                         " (LAYERS TIMES DIAMETERS UP TO 1666)\n"),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find(" **** WARNING FROM SR/CONTRL : soil_talmo.fem AND soil_70.fem ARE NOT WRITTEN"
                         " (SEE THE REASON ABOVE)\n NORMAL EXIT FROM VASKOL"),
              std::string::npos)
        << r.log;
    // The soil data file holds the 50 diameters; the earlier USFOS file is
    // the backup, and no USFOS file of this run stands under a name.
    const std::string vrx = vaskoltest::ReadText("VASKOL.VRX");
    EXPECT_FALSE(vrx.empty());
    EXPECT_FALSE(std::filesystem::exists("soil_70.fem"));
    EXPECT_FALSE(std::filesystem::exists("soil_talmo.fem"));
    EXPECT_FALSE(std::filesystem::exists("soil_70.fem.part"));
    EXPECT_FALSE(std::filesystem::exists("soil_talmo.fem.part"));
    EXPECT_EQ(vaskoltest::ReadText("soil_70.fem.bak"), "earlier\n");
}

// Two diameters of one USFOS material base (2.0 and 2.0004 m) give equal
// material numbers: the USFOS files cannot take them, the soil data file is
// written all the same.
TEST(Contrl, MaterialNumberTwiceLeavesOutOnlyTheUsfosSoilFiles) {
    testsupport::TempDir dir;
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " 2.0 2.0004\n");
    TestCurves curves;
    const auto r = RunVaskolOn(Description(s, 4), curves);
    EXPECT_EQ(r.code, 0) << r.log;
    EXPECT_NE(r.log.find(" **** SR/G2USFOS : Two materials with number"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(" **** WARNING FROM SR/CONTRL : soil_talmo.fem AND soil_70.fem ARE NOT WRITTEN"
                         " (SEE THE REASON ABOVE)\n NORMAL EXIT FROM VASKOL"),
              std::string::npos)
        << r.log;
    EXPECT_NE(vaskoltest::ReadText("VASKOL.VRX").find("RVSOILPY"), std::string::npos);
    for (const char* file : {"soil_70.fem", "soil_talmo.fem", "soil_70.fem.part", "soil_talmo.fem.part"})
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// Curves of the test pattern with one value spoilt: a curve value that is
// not finite, or a resistance whose force in the soil files is not.
struct SpoiltCurves : TestCurves {
    int kind = 0;
    double value = 0.0;
    bool PyCurve(vaskol::VaskolCommon& c, int L, int d, int code) override {
        TestCurves::PyCurve(c, L, d, code);
        if (kind == 0 && L == 3 && d == 2) c.PYP(20, d, L) = value;
        return true;
    }
    bool QzCurve(vaskol::VaskolCommon& c, int L, int d, int code) override {
        TestCurves::QzCurve(c, L, d, code);
        if (kind == 2 && L == 4 && d == 2) c.QZDSP(3, d, L) = value;
        if (kind == 3 && L == 1 && d == 2) c.QZQ(29, d, L) = value;
        return true;
    }
};

// A value written as a word: "Infinity", "-Inf", "NaN" and the like.
bool HoldsNonFiniteText(const std::string& text) {
    static const std::regex word("(^|[^A-Za-z])[+-]?(inf|infinity|nan)([^A-Za-z]|$)", std::regex::icase);
    return std::regex_search(text, word);
}

TEST(Contrl, NoValueThatIsNotFiniteReachesTheFiles) {
    struct Case {
        int kind;
        double value;
        std::string message;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {0, inf, " **** SR/WRTOUT : P-Y CURVE OF LAYER    3 PILE  2 HAS A VALUE THAT IS NOT FINITE\n POINT =   20"},
        {2, std::nan(""), " **** SR/WRTOUT : Q-Z CURVE OF LAYER    4 PILE  2 HAS A VALUE THAT IS NOT FINITE\n POINT =    3"},
        // Finite in the curve, but D pi D / 4 times it (2 m pile) is not.
        {3, 1e308, " **** SR/WRTOUT : Q-Z CURVE OF LAYER    1 PILE  2 HAS A VALUE THAT IS NOT FINITE\n POINT =   29"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        SpoiltCurves curves;
        curves.kind = c.kind;
        curves.value = c.value;
        const auto r = RunVaskolOn(Description(vaskoltest::Rev4Sections(), 4), curves);
        EXPECT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << c.message << "\n" << r.log;
        EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos);
        for (const char* file : {"VASKOL.VRX", "soil_talmo.fem", "soil_70.fem"}) {
            const std::string text = ReadText(file);
            EXPECT_FALSE(HoldsNonFiniteText(text)) << file << "\n" << text.substr(0, 2000);
        }
        // The profile's records are not written at all.
        EXPECT_EQ(ReadText("VASKOL.VRX").find("TSOILPRF"), std::string::npos);
        EXPECT_EQ(ReadText("soil_70.fem").find("SOILCHAR"), std::string::npos);
    }
}

TEST(Contrl, HostileValuesThroughTheCurveLibrary) {
    // Values that the syntax accepts but that no curve can be made of end
    // with an error message and exit code 1; no file holds a value that is
    // not finite.
    struct Case {
        std::string name, key, body;
        int revision;
    };
    const std::vector<Case> cases = {
        {"SUTOP", "SOIL MAIN LAYERS",
         "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
         "  2 30.0 18.0 0.0 0.0 0.0 0.0 1e308 1e308 30.0 0.01 0.5 500.0\n",
         5},
        {"skin friction", "SKIN FRICTION AND TIP RESISTANCE",
         "  1.0 0.05 25.0 1\n  1 1 1e308 1e308 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n", 5},
        {"p-y modification", "P-Y MODIFICATIONS", "  1 6 0.0 1e308 1 0 1 1 1\n", 5},
        {"pile diameter", "PILE DIAMETERS", " 100.0\n 1.0 2147484.0\n", 5},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        Sections s = vaskoltest::Rev5Sections();
        Replace(s, c.key, c.body);
        auto curves = vaskol::CreateCurveRoutines();
        const auto r = RunVaskolOn(Description(s, c.revision), *curves);
        EXPECT_EQ(r.code, 1) << c.name << "\n" << r.log;
        EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos) << c.name;
        for (const char* file : {"VASKOL.VRX", "soil_talmo.fem", "soil_70.fem"}) {
            EXPECT_FALSE(HoldsNonFiniteText(ReadText(file))) << c.name << " " << file;
        }
    }
}

// CONTRL on the description in the directory; `err` gets what it wrote to
// the standard error stream.
int ContrlWithStderr(std::string& err) {
    TestCurves curves;
    testing::internal::CaptureStderr();
    int code = 0;
    {
        vaskol::VaskolCommon cmn;
        code = vaskol::CONTRL(cmn, curves);
    }
    err = testing::internal::GetCapturedStderr();
    return code;
}

// A run log that cannot be written (the earlier normal run's log cannot be
// moved to its backup name, or its name is taken by a directory; a read-only
// directory acts alike): the standard error stream names the file and the
// directory, nothing is written (no file of the runtime's either, made
// impossible here too), and the earlier run's files for the analysis, set
// aside before the run log is touched, are their backups.
TEST(Contrl, RunLogThatCannotBeCreated) {
    for (const bool directory : {false, true}) {
        SCOPED_TRACE(directory ? "a directory named VASKOL.MLG" : "the backup name taken");
        testsupport::TempDir dir;
        if (directory) {
            std::filesystem::create_directory("VASKOL.MLG");
            std::ofstream("VASKOL.MLG/keep") << "x\n";
        } else {
            Blocked("VASKOL.MLG");
            std::ofstream("VASKOL.MLG") << " NORMAL EXIT FROM VASKOL\n";
        }
        for (const char* unit : {"fem_io_unit_016", "fem_io_unit_018"}) {
            std::filesystem::create_directory(unit);
            std::ofstream(std::string(unit) + "/keep") << "x\n";
        }
        std::ofstream("VASKOL.VRX") << "earlier run\n";
        std::ofstream("VASKOL.INP") << Description(vaskoltest::Rev4Sections(), 4);
        std::string err;
        const int code = ContrlWithStderr(err);
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find(" **** SR/CONTRL  FILE VASKOL.MLG OF AN EARLIER RUN CANNOT BE MOVED TO VASKOL.MLG.bak\n"
                           " **** SR/CONTRL  IN THE DIRECTORY " +
                           std::filesystem::current_path().string() +
                           "\n **** SR/CONTRL  NOTHING WAS WRITTEN: AN EARLIER RUN'S VASKOL.VRX, soil_talmo.fem"
                           " AND soil_70.fem ARE KEPT AS .bak\n"
                           " ERROR EXIT FROM VASKOL\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("UNEXPECTED FAILURE"), std::string::npos) << err;
        if (!directory) {
            EXPECT_EQ(ReadText("VASKOL.MLG"), " NORMAL EXIT FROM VASKOL\n");
        }
        EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX"));
        EXPECT_EQ(ReadText("VASKOL.VRX.bak"), "earlier run\n");
        EXPECT_FALSE(std::filesystem::exists("VASKOL.LIS"));
    }
}

// An earlier run log that cannot be read as a file is not read (the run
// never ended): a pipe cannot be moved to its backup name and ends the run
// naming it, a link to an endless device is moved aside like a file.
TEST(Contrl, EarlierRunLogThatCannotBeReadIsNotRead) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe named VASKOL.MLG" : "VASKOL.MLG a link to an endless device");
        testsupport::TempDir dir;
        if (pipe) {
            ASSERT_EQ(::mkfifo("VASKOL.MLG", 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", "VASKOL.MLG");
        }
        std::ofstream("VASKOL.INP") << Description(vaskoltest::Rev4Sections(), 4);
        std::string err;
        const int code = ContrlWithStderr(err);
        if (pipe) {
            EXPECT_EQ(code, 1);
            EXPECT_NE(err.find(" **** SR/CONTRL  FILE VASKOL.MLG OF AN EARLIER RUN CANNOT BE MOVED TO VASKOL.MLG.bak\n"),
                      std::string::npos)
                << err;
        } else {
            EXPECT_EQ(code, 0) << err;
            EXPECT_TRUE(std::filesystem::is_symlink("VASKOL.MLG.bak"));
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("VASKOL.MLG")));
        }
    }
}

TEST(Contrl, AStopEndsTheRunWithMinusOne) {
    // More than 450 calculation layers stop BUILD5; the entry returns -1.
    // The soil data file, written beside its place, still gets its closing
    // record but is not put in place.
    testsupport::TempDir dir;
    Sections s = vaskoltest::Rev5Sections();
    Replace(s, "LAYER SUBDIVISION AND CODES", "  0\n  1 10.0 300 287 293 293 0\n  2 30.0 300 570 293 293 0\n");
    std::ofstream("VASKOL.INP") << Description(s, 5);
    TestCurves curves;
    EXPECT_THROW(
        {
            vaskol::VaskolCommon cmn;
            vaskol::CONTRL(cmn, curves);
        },
        fem::stop_info);
    EXPECT_NE(ReadText("VASKOL.MLG").find(" **** Error termination by SR/BUILD5"), std::string::npos);
    EXPECT_NE(ReadText("VASKOL.VRX.part").find("IEND    "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX"));
}

}  // namespace

// A full disk under the listing: the rest of the listing is lost, the run
// says so and ends with the error exit and exit code 1.
TEST(Contrl, ListingOnAFullDisk) {
    testsupport::TempDir dir;
    struct FullListing : TestCurves {
        bool PyCurve(vaskol::VaskolCommon& c, int L, int d, int code) override {
            if (L == 1 && d == 1) testsupport::RedirectUnitToFullDevice(c, c.NF16);
            return TestCurves::PyCurve(c, L, d, code);
        }
    } curves;
    const auto r = RunVaskolOn(Description(vaskoltest::Rev4Sections(), 4), curves);
    EXPECT_EQ(r.code, 1) << r.log;
    EXPECT_NE(r.log.find(" **** SR/CONTRL  FILE VASKOL.LIS WRITE PROBLEM  IERR=    1"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos);
    EXPECT_EQ(r.log.find("NORMAL EXIT"), std::string::npos);
}

// An exception that reaches the entry: its text on the standard error
// stream and in the open run log, then the error status line.
TEST(Contrl, UnexpectedFailureNamesItsCause) {
    testsupport::TempDir dir;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    vaskol::SetUnitsAndLimits(*cmn);
    testing::internal::CaptureStderr();
    vaskol::ReportUnexpectedFailure(cmn.get(), "before the run log");  // no run log yet: standard error only
    cmn->NF18 = 18;
    vaskol::ReportUnexpectedFailure(cmn.get(), "before the run log");  // not open yet
    Common::OpenUnit(*cmn, cmn->NF18, "VASKOL.MLG", "new");
    vaskol::ReportUnexpectedFailure(cmn.get(), "vector too long");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, " **** VASKOL : UNEXPECTED FAILURE: before the run log\n"
                   " **** VASKOL : UNEXPECTED FAILURE: before the run log\n"
                   " **** VASKOL : UNEXPECTED FAILURE: vector too long\n");
    EXPECT_EQ(ReadText("VASKOL.MLG"), "\n **** VASKOL : UNEXPECTED FAILURE: vector too long\n"
                                      " ERROR EXIT FROM VASKOL                            \n");
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_NE(e.path().filename().string().rfind("fem_io", 0), 0u) << e.path();
}

namespace {

// How the curve phase of the route test ends the run: after output on unit 15,
// which the run never opens (so it goes to a file of the runtime's own).
int gRoute = 0;  // 0 normal, 1 error exit, 2 stop of a routine, 3 unexpected failure

struct RouteCurves : TestCurves {
    bool PyCurve(vaskol::VaskolCommon& c, int L, int d, int code) override {
        fem::common_write write(c);
        write(15, "(' LOST')");
        if (gRoute == 1) c.IERR = 1;
        if (gRoute == 2) FEM_STOP(0);
        if (gRoute == 3) throw std::runtime_error("a routine failed");
        return TestCurves::PyCurve(c, L, d, code);
    }
};

std::unique_ptr<vaskol::ICurveRoutines> MakeRouteCurves() { return std::make_unique<RouteCurves>(); }

}  // namespace

// Every way out of the program entry keeps its exit code and leaves none of
// the runtime's own files behind; a run that does not end normally leaves
// none of the USFOS soil files it was writing, and the earlier files
// stay under their backup names.
TEST(Contrl, EveryExitRouteLeavesNoRuntimeFiles) {
    const struct {
        int route;
        int code;
        const char* status;
    } routes[] = {{0, 0, " NORMAL EXIT FROM VASKOL"},
                  {1, 1, " ERROR EXIT FROM VASKOL"},
                  {2, -1, nullptr},
                  {3, -1, " ERROR EXIT FROM VASKOL"}};
    for (const auto& r : routes) {
        testsupport::TempDir dir;
        std::ofstream("VASKOL.INP") << Description(vaskoltest::Rev4Sections(), 4);
        std::ofstream("soil_70.fem") << "earlier soil\n";
        gRoute = r.route;
        EXPECT_EQ(vaskol::RunVaskol(MakeRouteCurves), r.code) << r.route;
        for (const auto& e : std::filesystem::directory_iterator("."))
            EXPECT_NE(e.path().filename().string().rfind("fem_io", 0), 0u) << r.route << " " << e.path();
        const std::string log = ReadText("VASKOL.MLG");
        if (r.status) {
            EXPECT_NE(log.find(r.status), std::string::npos) << r.route << log;
        }
        EXPECT_EQ(ReadText("soil_70.fem.bak"), "earlier soil\n") << r.route;
        EXPECT_EQ(std::filesystem::exists("soil_70.fem"), r.route == 0) << r.route;
        EXPECT_EQ(std::filesystem::exists("soil_talmo.fem"), r.route == 0) << r.route;
        // Only a normal end leaves a soil data file, and none beside it.
        EXPECT_EQ(std::filesystem::exists("VASKOL.VRX"), r.route == 0) << r.route;
        EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX.part")) << r.route;
    }
    gRoute = 0;
}

// The stop of a routine on a real run (more than 450 calculation layers stop
// BUILD5): exit code -1, no runtime files, no soil files.
TEST(Contrl, AStopAtTheEntryLeavesNoRuntimeFiles) {
    testsupport::TempDir dir;
    Sections s = vaskoltest::Rev5Sections();
    Replace(s, "LAYER SUBDIVISION AND CODES", "  0\n  1 10.0 300 287 293 293 0\n  2 30.0 300 570 293 293 0\n");
    std::ofstream("VASKOL.INP") << Description(s, 5);
    EXPECT_EQ(vaskol::RunVaskol(), -1);
    EXPECT_NE(ReadText("VASKOL.MLG").find(" **** Error termination by SR/BUILD5"), std::string::npos);
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_NE(e.path().filename().string().rfind("fem_io", 0), 0u) << e.path();
    for (const char* file : {"soil_70.fem", "soil_talmo.fem", "VASKOL.VRX"}) {
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
        EXPECT_FALSE(std::filesystem::exists(std::string(file) + ".part")) << file;
    }
}

namespace {

// Curves that stop the run at the first p-y curve with a text, written to
// the run log first when `logged`.
bool gStopLogged = false;

struct StoppingCurves : TestCurves {
    bool PyCurve(vaskol::VaskolCommon& c, int, int, int) override {
        if (gStopLogged) {
            fem::common_write write(c);
            write(c.NF18, "(a)"), " **** SR/TEST : Stopped here";
        }
        FEM_STOP(" **** SR/TEST : Stopped here");
    }
};

std::unique_ptr<vaskol::ICurveRoutines> MakeStoppingCurves() { return std::make_unique<StoppingCurves>(); }

}  // namespace

TEST(Contrl, EveryStopTextReachesTheRunLog) {
    for (bool logged : {false, true}) {
        testsupport::TempDir dir;
        std::ofstream("VASKOL.INP") << Description(vaskoltest::Rev4Sections(), 4);
        gStopLogged = logged;
        EXPECT_EQ(vaskol::RunVaskol(MakeStoppingCurves), -1);
        // Once, whether the routine wrote it or not.
        EXPECT_EQ(Count(ReadText("VASKOL.MLG"), " **** SR/TEST : Stopped here\n"), 1u) << ReadText("VASKOL.MLG");
    }
    gStopLogged = false;
}

TEST(Contrl, DescriptionsOnceMisreadEndWithTheirCause) {
    // Whole runs with the curve library: each ends with exit code 1, its
    // cause in the run log and no soil data file.
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> replaced;
        std::string message;
    };
    const std::vector<Case> cases = {
        // NUMLAYM 2 and three rows: the third main layer is a 20-40 m sand.
        {"third main layer",
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
                               "  2 20.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"
                               "  3 40.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"},
          {"SKIN FRICTION AND TIP RESISTANCE",
           "  1.0 0.05 15.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"
           "  3 1 0 0 0 0 0 0 1.0 0.9 0.0\n"},
          {"LAYER SUBDIVISION AND CODES",
           "  0\n  1 10.0 2 287 293 293 0\n  2 20.0 4 570 293 293 0\n  3 40.0 2 287 293 293 0\n"}},
         " **** SR/REV5INP : Section SOIL MAIN LAYERS has more rows than main layers"},
        {"QCTOP 1e306",
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 1e306 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
                               "  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"}},
         " **** SR/REV5INP : QCTOP TOO LARGE"},
        {"SIGSUR 1e308", {{"SEAFLOOR LOADS", " 1e308\n 0.0 0.0 0.0\n 0.0 0.0\n"}}, " **** SR/READG2 : SIGSUR TOO LARGE"},
        {"DIAMP 1e308",
         {{"SKIN FRICTION AND TIP RESISTANCE",
           "  1e308 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"}},
         " **** SR/REV5INP : DIAMP TOO LARGE"},
        {"p-y record written wrong", {{"P-Y MODIFICATIONS", "  I 6 0 0.5 1 0 1 1 1\n  0\n"}},
         "section \"P-Y MODIFICATIONS\": \"I\" is not a number"},
        {"diameter written wrong", {{"PILE DIAMETERS", " 100.0\n 1.524 O.914 2.134\n"}},
         "a diameter line: \"O.914\" is not a number"},
        {"whole record of layer 0", {{"P-Y MODIFICATIONS", "  0 6 1.524 0.5 1 0 1 1 1\n"}},
         "a modification record with first layer L1 = 0"},
        // Before: stops with exit code 255 in the capacity and strength
        // routines, without the line or the value.
        {"DIAMP 1e100",
         {{"SKIN FRICTION AND TIP RESISTANCE",
           "  1e100 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"}},
         " **** SR/REV5INP : Non-accepted pile diameter for axial capacity calcs\n DIAMP =  1.0000+100"},
        {"SFTPHI 1e100", {{"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1e100 1.0 1.0 1.0\n"}},
         " **** SR/READGE : SFTPHI ERROR  SFTPHI =  1.0000+100"},
        {"SFSU 1e100", {{"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1.0 1e100 1.0 1.0\n"}},
         " **** SR/READGE : SFSU ERROR  SFSU =  1.0000+100"},
        {"ZSEA -1e300", {{"SEAFLOOR AND SCOUR", " -1e300 0.0 0.0 0.0\n 0.0 10.0\n"}},
         " **** SR/READGE : ZSEA ERROR  ZSEA = -1.0000+300"},
        {"QCTOP -10",
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 -10.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
                               "  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"}},
         " **** SR/REV5INP : Non-accepted negative soil strength parameter QCTOP"},
        // Before: accepted here and refused by the analysis (ID 610).
        {"POSAVR 0.50001", {{"ELASTIC SOIL DATA", " 1000.0 100.0 0.50001\n"}},
         " POSAVR =  5.0000999999999995E-01 lies outside 0.0-0.5"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        Sections s = vaskoltest::Rev5Sections();
        for (const auto& [key, body] : c.replaced) Replace(s, key, body);
        std::ofstream("VASKOL.INP") << Description(s, 5);
        EXPECT_EQ(vaskol::RunVaskol(), 1) << c.name << "\n" << ReadText("VASKOL.MLG");
        const std::string log = ReadText("VASKOL.MLG");
        EXPECT_NE(log.find(c.message), std::string::npos) << c.name << "\n" << log;
        EXPECT_NE(log.find(" ERROR EXIT FROM VASKOL"), std::string::npos) << c.name;
        EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX")) << c.name;
    }
}

TEST(Contrl, MonopileTablesThatWouldDropARowOrALine) {
    // The revision-4 test profile (four layers, diameters 1.0 and 2.0) with
    // an M-theta and a BS-y table of a curve for every layer and diameter.
    std::string table;
    for (int L = 1; L <= 4; ++L)
        for (const char* D : {"1.0", "2.0"}) table += "  " + std::to_string(L) + " " + D + " 2\n  0.0 0.0\n  100.0 1.0\n";
    struct Case {
        std::string name, key, body, message, row;
    };
    const std::string mtheta = "MANUAL M-THETA CURVES", modification = "M-THETA MODIFICATIONS";
    const std::vector<Case> cases = {
        {"second curve", mtheta, table + "  2 1.0 2\n  0.0 0.0\n  50.0 1.0\n",
         " ****  MANUAL M-THETA ERROR: Second curve for diameter 1.000000. Layer: 2.", "  2 1.0 2\n  0.0 0.0\n  50.0"},
        {"layer 0", mtheta, "  0 1.0 2\n  0.0 0.0\n  50.0 1.0\n" + table,
         " ****  MANUAL M-THETA ERROR: Layer 0 less than 1. Layer: 0.", "  0 1.0 2"},
        {"layer -3", "MANUAL BS-Y CURVES", table + "  -3 2.0 2\n  0.0 0.0\n  50.0 1.0\n",
         " ****  MANUAL BS-Y ERROR: Layer -3 less than 1. Layer: -3.", "  -3 2.0 2"},
        {"overlapping lines", modification, "  1 3 1.0 0.8 1.0\n  3 4 1.0 0.5 1.0\n",
         " ****  MANUAL M-THETA DATA MODIFICATION ERROR: LAY1 to LAY2 overlap the layers of line 1 for the same "
         "diameter. Line: 2.",
         "  3 4 1.0 0.5 1.0"},
        // A fault of a point is named by the point's line, and the points
        // are counted from 1 (before: "index 2" and the line of the curve's
        // count, three lines above the value).
        {"falling rotation", mtheta, "  1 1.0 3\n  0.0 0.0\n  100.0 1.0\n  150.0 0.5\n" + table,
         " ****  MANUAL M-THETA ERROR: THETA value at index 3 is less than the one before it: the values must "
         "increase. Layer: 1.",
         "  150.0 0.5"},
        {"repeated rotation", mtheta, "  1 1.0 3\n  0.0 0.0\n  100.0 1.0\n  150.0 1.0\n" + table,
         " ****  MANUAL M-THETA ERROR: Duplicate THETA value found at index 3 Layer: 1.", "  150.0 1.0"},
        {"first point off the origin", mtheta, "  1 1.0 2\n  7.0 0.25\n  100.0 1.0\n" + table,
         " ****  MANUAL M-THETA ERROR: First point has to be the origin. Layer: 1.", "  7.0 0.25"},
        {"first layer 0", modification, "  0 2 2.0 0.8 1.0\n",
         " ****  MANUAL M-THETA DATA MODIFICATION ERROR: LAY1 cannot be less than 1. Line: 1.", "  0 2 2.0 0.8 1.0"},
    };
    auto run = [&](const std::string& key, const std::string& body) {
        Sections s = vaskoltest::Rev4Sections();
        s.emplace_back(mtheta, table);
        if (key == modification) s.emplace_back(modification, body);
        if (key != modification) Replace(s, key, body);
        const std::string text = Description(s, 4);
        std::ofstream("VASKOL.INP") << text;
        return text;
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string text = run(c.key, c.body);
        EXPECT_EQ(vaskol::RunVaskol(), 1) << c.name << "\n" << ReadText("VASKOL.MLG");
        const std::string log = ReadText("VASKOL.MLG");
        EXPECT_NE(log.find(c.message), std::string::npos) << c.name << "\n" << log;
        const auto at = text.find(c.row);
        ASSERT_NE(at, std::string::npos) << c.row;
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        char named[80];
        std::snprintf(named, sizeof named, " **** The value stands on line%6ld of VASKOL.INP\n", line);
        EXPECT_NE(log.find(named), std::string::npos) << c.name << "\n" << log;
        EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX")) << c.name;
    }
    // Ranges that follow each other, and another diameter's from layer 1.
    testsupport::TempDir dir;
    run(modification, "  1 2 1.0 0.8 1.0\n  3 4 1.0 0.5 1.0\n  1 4 2.0 0.5 2.0\n");
    EXPECT_EQ(vaskol::RunVaskol(), 0) << ReadText("VASKOL.MLG");
}

TEST(Contrl, AFailedRunLeavesNoSoilDataFile) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int route : {0, 1, 2}) {
        // 0 normal end; 1 the second of two profiles refused; 2 the output
        // step refuses a curve. The USFOS soil files go as the soil data
        // file does: after route 1 they held the first profile's soils.
        testsupport::TempDir dir;
        std::ofstream("VASKOL.VRX") << "earlier run\n";
        std::ofstream("soil_70.fem") << "earlier soil\n";
        std::ofstream("soil_talmo.fem") << "earlier talmo\n";
        Sections bad = vaskoltest::Rev5Sections();
        Replace(bad, "CONTROL SECTION", " BH-2\n 1.0\n 1.0\n 0\n 0\n 100.0\n 1\n 0\n");
        const std::string text =
            route == 1 ? Description({vaskoltest::Rev5Sections(), bad}, 5) : Description(vaskoltest::Rev5Sections(), 5);
        std::unique_ptr<TestCurves> curves;
        if (route == 2) {
            auto spoilt = std::make_unique<SpoiltCurves>();
            spoilt->kind = 0;
            spoilt->value = inf;
            curves = std::move(spoilt);
        } else {
            curves = std::make_unique<TestCurves>();
        }
        const auto r = RunVaskolOn(text, *curves);
        EXPECT_EQ(r.code, route == 0 ? 0 : 1) << route << "\n" << r.log;
        EXPECT_EQ(ReadText("VASKOL.VRX.bak"), "earlier run\n") << route;
        EXPECT_FALSE(std::filesystem::exists("VASKOL.VRX.part")) << route;
        EXPECT_EQ(std::filesystem::exists("VASKOL.VRX"), route == 0) << route;
        EXPECT_EQ(ReadText("soil_70.fem.bak"), "earlier soil\n") << route;
        EXPECT_EQ(ReadText("soil_talmo.fem.bak"), "earlier talmo\n") << route;
        for (const char* file : {"soil_70.fem", "soil_talmo.fem"}) {
            EXPECT_EQ(std::filesystem::exists(file), route == 0) << route << " " << file;
            EXPECT_FALSE(std::filesystem::exists(std::string(file) + ".part")) << route << " " << file;
        }
        if (route == 0) {
            const std::string vrx = ReadText("VASKOL.VRX");
            EXPECT_EQ(Count(vrx, "TSOILPRF"), 1u);
            EXPECT_EQ(Count(vrx, "IEND    "), 1u);
        }
    }
}

// Failed runs after a good one, and a good one after them: the good run's
// files stay under their backup names however many runs fail (each failed
// run's own run log and listing under their names, saying so), none stands
// under its own name for the analysis to take for the failed description's,
// and the next good run puts its files in place and keeps the backups.
TEST(Contrl, FailedRunsKeepTheLastGoodFiles) {
    testsupport::TempDir dir;
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    const char* const files[] = {"VASKOL.VRX", "soil_70.fem", "soil_talmo.fem", "VASKOL.MLG", "VASKOL.LIS"};
    TestCurves curves;
    ASSERT_EQ(RunVaskolOn(good, curves).code, 0);
    std::map<std::string, std::string> first;
    for (const char* f : files) first[f] = ReadText(f);
    for (int failed = 1; failed <= 3; ++failed) {
        TestCurves failing;
        failing.failPyLayer = 2;
        const auto r = RunVaskolOn(good, failing);
        ASSERT_EQ(r.code, 1) << r.log;
        EXPECT_NE(r.log.find(" ERROR EXIT FROM VASKOL"), std::string::npos);
        for (const char* f : files) {
            EXPECT_EQ(ReadText(std::string(f) + ".bak"), first[f]) << failed << " " << f;
        }
        for (const char* f : {"VASKOL.VRX", "soil_70.fem", "soil_talmo.fem"}) {
            EXPECT_FALSE(std::filesystem::exists(f)) << failed << " " << f;
            EXPECT_FALSE(std::filesystem::exists(std::string(f) + ".part")) << failed << " " << f;
        }
    }
    ASSERT_EQ(RunVaskolOn(good, curves).code, 0);
    for (const char* f : files) {
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_EQ(ReadText(std::string(f) + ".bak"), first[f]) << f;
    }
    // A normal end makes its files the backups of the next run.
    std::map<std::string, std::string> second;
    for (const char* f : files) second[f] = ReadText(f);
    TestCurves failing;
    failing.failPyLayer = 2;
    ASSERT_EQ(RunVaskolOn(good, failing).code, 1);
    for (const char* f : files) EXPECT_EQ(ReadText(std::string(f) + ".bak"), second[f]) << f;
}

// What stands under the names the runtime once gave the files of the
// listing's unit before its open and of the copy of the input (a link to a
// user's file, a pipe) is never opened: the run ends normally, the user's
// file is as it was, and no file of the run's own is left.
TEST(Contrl, ScratchFilesNeverMeetAFileUnderTheirOldNames) {
    testsupport::TempDir dir;
    std::ofstream("USER.TXT") << "the user's own\n";
    std::filesystem::create_symlink("USER.TXT", "fem_io_unit_016");
    ASSERT_EQ(::mkfifo("fem_io_unit_015", 0600), 0);
    std::ofstream("VASKOL.INP") << Description(vaskoltest::Rev4Sections(), 4);
    std::string err;
    EXPECT_EQ(ContrlWithStderr(err), 0) << err;
    EXPECT_EQ(ReadText("USER.TXT"), "the user's own\n");
    // (The end-of-run cleanup removes the link, as every file of that
    // prefix, and leaves the pipe.)
    for (const auto& e : std::filesystem::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        EXPECT_FALSE(name.compare(0, 12, "fem_io_unit_") == 0 && name.size() > 15) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("fem_io_unit_016")));
}
