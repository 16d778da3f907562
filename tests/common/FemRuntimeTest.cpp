// The formatted I/O runtime as the engineering routines rely on it: open and
// close statuses, the runtime's own files, record positioning, and the
// formatted output and input rules.
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"

#include "FullDevice.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

std::vector<std::string> FilesStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::current_path())) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0) names.push_back(n);
    }
    return names;
}

// ---------------------------------------------------------------------------
// Open statuses.

struct OpenCase {
    const char* status;
    bool fileExists;
    bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.status << (c.fileExists ? " on an existing file" : " on a missing file");
}

class OpenStatus : public ::testing::TestWithParam<OpenCase> {
protected:
    TempDir dir;
};

TEST_P(OpenStatus, FollowsTheStatusRules) {
    const OpenCase c = GetParam();
    if (c.fileExists) WriteFile("DATA.TXT", "kept\n");
    for (auto rule : {Common::OpenStatusRule::ZeroOnSuccess, Common::OpenStatusRule::UnchangedOnSuccess}) {
        fem::common cmn;
        int ios = 7;
        const bool opened = Common::OpenUnit(cmn, 21, "DATA.TXT", c.status, "formatted", ios, rule);
        EXPECT_EQ(opened, c.opens) << c.status;
        if (!c.opens) {
            EXPECT_EQ(ios, 1);
        } else if (rule == Common::OpenStatusRule::ZeroOnSuccess) {
            EXPECT_EQ(ios, 0);
        } else {
            EXPECT_EQ(ios, 7);
        }
        EXPECT_EQ(Common::IsUnitOpen(cmn, 21), c.opens);
        Common::CloseUnit(cmn, 21);
        if (c.fileExists) {
            // Neither a failed "new" nor an "old"/"unknown" open changes the file.
            EXPECT_EQ(ReadFile("DATA.TXT"), "kept\n");
        } else {
            EXPECT_EQ(fs::exists("DATA.TXT"), c.opens);
            fs::remove("DATA.TXT");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, OpenStatus,
                         ::testing::Values(OpenCase{"old", true, true}, OpenCase{"old", false, false},
                                           OpenCase{"new", false, true}, OpenCase{"new", true, false},
                                           OpenCase{"NEW", true, false}, OpenCase{"unknown", false, true},
                                           OpenCase{"unknown", true, true}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.status) + (info.param.fileExists ? "_existing" : "_missing");
                         });

TEST(OpenUnit, FailsForAFileInAMissingDirectory) {
    TempDir dir;
    fem::common cmn;
    int ios = 0;
    EXPECT_FALSE(Common::OpenUnit(cmn, 16, "nodir/TAVRIN.MLG", "new", "formatted", ios,
                                  Common::OpenStatusRule::ZeroOnSuccess));
    EXPECT_EQ(ios, 1);
    EXPECT_THROW(Common::OpenUnit(cmn, 16, "nodir/TAVRIN.MLG", "unknown"), fem::io_err);
}

TEST(OpenUnit, ReopeningTheConnectedFileKeepsTheConnection) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    Common::OpenUnit(cmn, 14, "A.LIS", "new");
    write(14, "('first')");
    int ios = 5;
    EXPECT_TRUE(Common::OpenUnit(cmn, 14, "A.LIS", "unknown", "formatted", ios,
                                 Common::OpenStatusRule::ZeroOnSuccess));
    EXPECT_EQ(ios, 0);
    write(14, "('second')");
    Common::CloseUnit(cmn, 14);
    EXPECT_EQ(ReadFile("A.LIS"), "first\nsecond\n");
}

TEST(OpenUnit, WithoutStatusVariableOpensOrCreates) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    Common::OpenUnit(cmn, 20, "LOADVECT.20");
    write(20, "(i3)"), 5;
    Common::CloseUnit(cmn, 20);
    EXPECT_EQ(ReadFile("LOADVECT.20"), "  5\n");
}

// ---------------------------------------------------------------------------
// The runtime's own files.

// A private scratch file of the runtime: "fem_io_unit_NNN_" and twelve
// letters and digits, readable and writable by its owner only.
void ExpectPrivateScratchName(const std::string& name, int unit) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "fem_io_unit_%03d_", unit);
    ASSERT_EQ(name.size(), std::strlen(prefix) + 12) << name;
    EXPECT_EQ(name.compare(0, std::strlen(prefix), prefix), 0) << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", std::strlen(prefix)), std::string::npos)
        << name;
    struct stat st {};
    ASSERT_EQ(::lstat(name.c_str(), &st), 0) << name;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
}

TEST(RuntimeFiles, OutputToAnUnopenedUnitGoesToAPrivateScratchFile) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    write(16, "(' THIS RUN WAS STARTED')");
    const std::string own = Common::UnitFileName(cmn, 16);
    ExpectPrivateScratchName(own, 16);
    EXPECT_TRUE(Common::FlushUnit(cmn, 16));
    EXPECT_EQ(ReadFile(own), " THIS RUN WAS STARTED\n");
    // Opening a named file on the unit closes the scratch file first, which
    // goes with its close; the named file receives only what follows.
    Common::OpenUnit(cmn, 16, "VASKOL.LIS", "new");
    write(16, "(' LISTING')");
    Common::CloseUnit(cmn, 16);
    EXPECT_EQ(ReadFile("VASKOL.LIS"), " LISTING\n");
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
}

// Whatever stands under the name the runtime gave the file of an unopened
// unit (a link to a user's file, a pipe, a link to a device, a directory),
// the output goes to a new private file and nothing under that name is
// touched.
TEST(RuntimeFiles, NothingUnderTheRuntimesOldNameIsMet) {
    struct Case {
        const char* what;
        void (*make)(const char* name);
    };
    const Case cases[] = {
        {"a link to a user's file", [](const char* name) { fs::create_symlink("USER.TXT", name); }},
        {"a link to nothing", [](const char* name) { fs::create_symlink("NEW.TXT", name); }},
        {"a pipe", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0600), 0); }},
        {"a link to a device", [](const char* name) { fs::create_symlink("/dev/full", name); }},
        {"a directory", [](const char* name) { fs::create_directory(name); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFile("USER.TXT", "the user's own\n");
        for (const char* name : {"fem_io_unit_012", "fem_io_unit_016"}) c.make(name);
        {
            fem::common cmn;
            fem::common_write write(cmn);
            EXPECT_NO_THROW(write(12, "('COPY OF THE INPUT')"));
            Common::RewindUnit(cmn, 16);
            EXPECT_NO_THROW(write(16, "(' THIS RUN WAS STARTED')"));
            Common::RewindUnit(cmn, 12);
            fem::common_read read(cmn);
            fem::str<17> text;
            read(12, "(a17)"), text;
            EXPECT_EQ(std::string(text), "COPY OF THE INPUT");
            Common::CloseUnit(cmn, 12);
        }
        EXPECT_EQ(ReadFile("USER.TXT"), "the user's own\n");
        EXPECT_FALSE(fs::exists("NEW.TXT"));
        std::vector<std::string> left = FilesStartingWith("fem_io");
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"fem_io_unit_012", "fem_io_unit_016"}));
    }
}

// Two scratch files of one run, and of two runs, never share a name.
TEST(RuntimeFiles, ScratchNamesAreDrawnAnew) {
    TempDir dir;
    fem::common cmn;
    std::string first, second;
    ASSERT_TRUE(Common::OpenScratchUnit(cmn, 12, "formatted", first));
    ASSERT_TRUE(Common::OpenScratchUnit(cmn, 13, "formatted", second));
    ExpectPrivateScratchName(first, 12);
    ExpectPrivateScratchName(second, 13);
    EXPECT_NE(first.substr(16), second.substr(16));
    // The unit's earlier scratch file goes with the new open.
    std::string third;
    ASSERT_TRUE(Common::OpenScratchUnit(cmn, 12, "formatted", third));
    EXPECT_NE(third, first);
    EXPECT_FALSE(fs::exists(first));
}

// A scratch file that cannot be created (the working directory is gone, as
// good as a full disk for the files of the run) is a failure of the open,
// with the cause in errno; the unit stays unopened, and output to a unit
// without an open raises the runtime's error naming the file.
TEST(RuntimeFiles, AScratchFileThatCannotBeCreatedFailsTheOpen) {
    TempDir dir;
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir.path() / "gone");
    fem::common cmn;
    std::string name;
    errno = 0;
    EXPECT_FALSE(Common::OpenScratchUnit(cmn, 15, "formatted", name));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(name.compare(0, 16, "fem_io_unit_015_"), 0) << name;
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 15));
    EXPECT_EQ(Common::OpenFailureReason(ENOSPC), "NO SPACE LEFT ON DEVICE");
    int ios = 0;
    EXPECT_FALSE(Common::OpenUnit(cmn, 12, "", "scratch", "unformatted", ios, Common::OpenStatusRule::ZeroOnSuccess));
    EXPECT_EQ(ios, 1);
    fem::common_write write(cmn);
    try {
        write(16, "('X')");
        ADD_FAILURE() << "no error";
    } catch (const fem::io_err& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot create the scratch file fem_io_unit_016_"), std::string::npos)
            << e.what();
    }
    fs::current_path(dir.path());
}

// A new file is created by its open: a link under the name (to nothing, to
// a user's file) is an existing name, and the open fails leaving it.
TEST(OpenUnit, NewNeverCreatesThroughALink) {
    TempDir dir;
    WriteFile("USER.TXT", "the user's own\n");
    fs::create_symlink("ELSEWHERE.TXT", "VASKOL.LIS");
    fs::create_symlink("USER.TXT", "VASKOL.MLG");
    fem::common cmn;
    for (const char* name : {"VASKOL.LIS", "VASKOL.MLG"}) {
        int ios = 0;
        EXPECT_FALSE(Common::OpenUnit(cmn, 16, name, "new", "formatted", ios, Common::OpenStatusRule::ZeroOnSuccess))
            << name;
        EXPECT_EQ(ios, 1);
    }
    EXPECT_FALSE(fs::exists("ELSEWHERE.TXT"));
    EXPECT_EQ(ReadFile("USER.TXT"), "the user's own\n");
}

// An unknown file that can only be read (here a directory) fails its open:
// nothing could be written to it. (The runtime opened it for reading, and
// the first write failed: "Cannot truncate file for writing".)
TEST(OpenUnit, UnknownFileThatCannotBeWrittenFailsTheOpen) {
    TempDir dir;
    fs::create_directory("LOADVECT.20");
    fem::common cmn;
    int ios = 0;
    EXPECT_FALSE(Common::OpenUnit(cmn, 20, "LOADVECT.20", "unknown", "formatted", ios,
                                  Common::OpenStatusRule::ZeroOnSuccess));
    EXPECT_EQ(ios, 1);
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 20));
    EXPECT_THROW(Common::OpenUnit(cmn, 20, "LOADVECT.20"), fem::io_err);
}

TEST(RuntimeFiles, OutputAfterAFailedOpenGoesToAScratchFile) {
    TempDir dir;
    WriteFile("NOBRAK.MLG", "old log\n");
    fem::common cmn;
    fem::common_write write(cmn);
    int ios = 0;
    EXPECT_FALSE(Common::OpenUnit(cmn, 16, "NOBRAK.MLG", "new", "formatted", ios,
                                  Common::OpenStatusRule::UnchangedOnSuccess));
    EXPECT_EQ(ios, 1);
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 16));
    write(16, "(' LOST LINE')");
    ExpectPrivateScratchName(Common::UnitFileName(cmn, 16), 16);
    Common::CloseUnit(cmn, 16);
    EXPECT_EQ(ReadFile("NOBRAK.MLG"), "old log\n");
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
}

TEST(RuntimeFiles, AFailedOpenOfAStandardUnitGivesItsStreamBack) {
    // A program whose run log cannot be created on unit 6 writes its message
    // to standard output instead of crashing.
    TempDir dir;
    WriteFile("NOBRAK.MLG", "old log\n");
    fem::common cmn;
    fem::common_write write(cmn);
    int ios = 0;
    EXPECT_FALSE(Common::OpenUnit(cmn, 6, "NOBRAK.MLG", "new", "formatted", ios,
                                  Common::OpenStatusRule::UnchangedOnSuccess));
    EXPECT_EQ(ios, 1);
    ::testing::internal::CaptureStdout();
    write(6, "(' ON STANDARD OUTPUT')");
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " ON STANDARD OUTPUT\n");
    EXPECT_EQ(ReadFile("NOBRAK.MLG"), "old log\n");
}

TEST(RuntimeFiles, ScratchFileIsNamedByTheRuntimeAndGoesWithItsClose) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    int ios = 3;
    EXPECT_TRUE(Common::OpenUnit(cmn, 12, "", "scratch", "unformatted", ios,
                                 Common::OpenStatusRule::ZeroOnSuccess));
    EXPECT_EQ(ios, 0);
    write(12, fem::unformatted), 1.5, 2;
    auto files = FilesStartingWith("fem_io_unit_012_");
    ASSERT_EQ(files.size(), 1u);
    ExpectPrivateScratchName(files[0], 12);
    Common::CloseUnit(cmn, 12);
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
}

TEST(RuntimeFiles, ScratchFileGoesWhenTheUnitTableEnds) {
    TempDir dir;
    {
        fem::common cmn;
        Common::OpenUnit(cmn, 18, "", "scratch", "unformatted");
        EXPECT_EQ(FilesStartingWith("fem_io_unit_018_").size(), 1u);
    }
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
}

// ---------------------------------------------------------------------------
// Close.

TEST(CloseUnit, SetsTheStatusOnlyForAnOpenUnit) {
    TempDir dir;
    fem::common cmn;
    int ios = 9;
    Common::CloseUnit(cmn, 33, ios);  // never opened: nothing happens
    EXPECT_EQ(ios, 9);
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
    Common::OpenUnit(cmn, 33, "T.CSV", "new");
    Common::CloseUnit(cmn, 33, ios);
    EXPECT_EQ(ios, 0);
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 33));
    ios = 9;
    Common::CloseUnit(cmn, 33, ios);  // closed already
    EXPECT_EQ(ios, 9);
}

// ---------------------------------------------------------------------------
// Record positioning.

std::string ReadLine80(fem::common& cmn, int unit) {
    fem::common_read read(cmn);
    fem::str<80> line;
    read(unit, "(a80)"), line;
    return std::string(line);
}

TEST(Positioning, BackspaceGoesBackOneRecord) {
    TempDir dir;
    WriteFile("IN.TMP", "line one\nline two\nline three");
    fem::common cmn;
    Common::OpenUnit(cmn, 26, "IN.TMP", "old");
    Common::BackspaceUnit(cmn, 26);  // at the start: nothing
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line one", 80));
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line two", 80));
    Common::BackspaceUnit(cmn, 26);
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line two", 80));
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line three", 80));
    // The last record has no line end.
    Common::BackspaceUnit(cmn, 26);
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line three", 80));
    EXPECT_THROW(ReadLine80(cmn, 26), fem::read_end);
    cmn.io.rewind(26);
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("line one", 80));
}

TEST(Positioning, BackspaceOverAnEmptyRecordAndCrLf) {
    TempDir dir;
    WriteFile("IN.TMP", "a\r\n\r\nb\r\n");
    fem::common cmn;
    Common::OpenUnit(cmn, 26, "IN.TMP", "old");
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("a", 80));  // carriage return not part of the record
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("", 80));
    Common::BackspaceUnit(cmn, 26);
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("", 80));
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("b", 80));
}

TEST(Positioning, ReadingPastTheEndAndALongRecord) {
    TempDir dir;
    WriteFile("IN.TMP", std::string(100, 'x') + "\nnext\n");
    fem::common cmn;
    Common::OpenUnit(cmn, 26, "IN.TMP", "old");
    EXPECT_EQ(ReadLine80(cmn, 26), std::string(80, 'x'));  // the rest of the record is passed over
    EXPECT_EQ(ReadLine80(cmn, 26), Common::Padded("next", 80));
    int ios = 0;
    fem::common_read read(cmn);
    fem::str<80> line;
    EXPECT_THROW((read(26, "(a80)").iostat(ios), line), fem::read_end);
    EXPECT_EQ(ios, -1);
}

TEST(Positioning, AWriteAfterReadsCutsTheFileAtTheUnitsPosition) {
    // A write that follows reads (or a rewind) replaces what stands after
    // the unit's position; at the file's end it appends.
    struct Case {
        int recordsRead;
        bool rewound;
        const char* file;
    };
    const Case cases[] = {
        {0, false, "written\n"},
        {1, false, "line one\nwritten\n"},
        {2, false, "line one\nline two\nwritten\n"},
        {2, true, "written\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteFile("IO.TMP", "line one\nline two\n");
        fem::common cmn;
        Common::OpenUnit(cmn, 26, "IO.TMP", "old");
        for (int k = 0; k < c.recordsRead; ++k) ReadLine80(cmn, 26);
        if (c.rewound) cmn.io.rewind(26);
        fem::common_write write(cmn);
        write(26, "(a)"), "written";
        Common::CloseUnit(cmn, 26);
        EXPECT_EQ(ReadFile("IO.TMP"), c.file) << c.recordsRead << " records read" << (c.rewound ? ", rewound" : "");
    }
}

// ---------------------------------------------------------------------------
// Formatted output.

TEST(FormattedOutput, FieldRules) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    Common::OpenUnit(cmn, 16, "OUT.TXT", "new");
    write(16, "(i3)"), 123456;                    // wider than its field: in full
    write(16, "('[',a,']')"), 42;                 // integer met by a: blank and digits
    write(16, "('[',a3,']')"), "ABCDEF";          // narrower field: leftmost characters
    write(16, "('[',a6,']')"), "AB";              // literal text: right-aligned
    write(16, "('[',a6,']')"), Common::Text("AB");  // held text: left-aligned, padded
    write(16, "('[',a6,']')"), fem::str<2>("AB");
    write(16, "(' A=',i3,' B=',i3,' C=',i3)"), 1, 2;  // items run out: ends at the next data descriptor
    write(16, "(' V',2i3)"), 1, 2, 3, 4, 5;        // reversion to the start: a new record per pass
    write(16, "(' H',(2i3))"), 1, 2, 3, 4, 5;      // reversion to the last group
    // 1p for e, not for the later f; 1234.5 lies exactly halfway between
    // 1.234E+03 and 1.235E+03 and goes to the even digit, as a Fortran
    // compiler writes it.
    write(16, "(1p,e10.3,f8.2,e10.3)"), 1234.5, 2.5, -0.00125;
    write(16, "(i2.2,'-',i3.2,'|',i10.10,'|',i10.9)"), 3, 5, 42, -42;
    write(16, "(2i1)"), 0, 3;
    write(16, "('1',/,' A')");
    Common::CloseUnit(cmn, 16);
    EXPECT_EQ(ReadFile("OUT.TXT"),
              "123456\n"
              "[ 42]\n"
              "[ABC]\n"
              "[    AB]\n"
              "[AB    ]\n"
              "[AB    ]\n"
              " A=  1 B=  2 C=\n"
              " V  1  2\n"
              " V  3  4\n"
              " V  5\n"
              " H  1  2\n"
              "  3  4\n"
              "  5\n"
              " 1.234E+03    2.50-1.250E-03\n"
              "03- 05|0000000042|-000000042\n"
              "03\n"
              "1\n"
              " A\n");
}

// ---------------------------------------------------------------------------
// Number grammar of the input line reader: a token written with "(a50)" into
// a 50-character field and read back with "(f50.0)".

struct NumberCase {
    const char* token;
    bool isNumber;
    double value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.token << '"';
}

class NumberGrammar : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberGrammar, ThroughInternalFiles) {
    const NumberCase c = GetParam();
    fem::common cmn;
    fem::common_write write(cmn);
    fem::common_read read(cmn);
    fem::str<50> field;
    write(field, "(a50)"), Common::Text(c.token);
    double v = -99.0;
    bool ok = true;
    try {
        read(field, "(f50.0)"), v;
    } catch (const fem::io_err&) {
        ok = false;
    } catch (const fem::read_end&) {
        ok = false;
    }
    EXPECT_EQ(ok, c.isNumber) << c.token;
    if (c.isNumber && ok) {
        EXPECT_DOUBLE_EQ(v, c.value) << c.token;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, NumberGrammar,
    ::testing::Values(NumberCase{"12", true, 12.0},  // no implied decimal places
                      NumberCase{"-3.", true, -3.0}, NumberCase{"+.5", true, 0.5},
                      NumberCase{"1.5E2", true, 150.0}, NumberCase{"1.5e+2", true, 150.0},
                      NumberCase{"25E-1", true, 2.5}, NumberCase{"1d3", true, 1000.0},
                      NumberCase{"5D-1", true, 0.5}, NumberCase{"0.001", true, 0.001},
                      NumberCase{"-0", true, 0.0},
                      // a comma ends the field: what stands before it is the number
                      NumberCase{"1,2", true, 1.0},
                      // a token over 50 characters is cut to its first 50
                      NumberCase{"10000000000000000000000000000000000000000000000000123", true, 1e49},
                      NumberCase{"abc", false, 0}, NumberCase{"e5", false, 0}, NumberCase{"x1", false, 0},
                      NumberCase{".", false, 0}, NumberCase{"-", false, 0}, NumberCase{"1e", false, 0},
                      NumberCase{"1E+", false, 0}, NumberCase{"inf", false, 0}),
    [](const ::testing::TestParamInfo<NumberCase>& info) {
        // The token with its signs, points and commas spelt out.
        std::string name;
        for (const char* p = info.param.token; *p; ++p) {
            switch (*p) {
            case '+': name += "plus"; break;
            case '-': name += "minus"; break;
            case '.': name += "point"; break;
            case ',': name += "comma"; break;
            default: name += *p;
            }
        }
        return name;
    });

}  // namespace
