// The formatted I/O runtime as the engineering routines rely on it: open and
// close statuses, the runtime's own files, record positioning, and the
// formatted output and input rules.
#include "common/FemRuntime.hpp"

#include "FullDevice.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdio>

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

TEST(RuntimeFiles, OutputToAnUnopenedUnitGoesToItsOwnFile) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    write(16, "(' THIS RUN WAS STARTED')");
    EXPECT_EQ(ReadFile("fem_io_unit_016"), " THIS RUN WAS STARTED\n");
    // Opening a named file on the unit closes the runtime's file first; the
    // named file receives only what follows.
    Common::OpenUnit(cmn, 16, "VASKOL.LIS", "new");
    write(16, "(' LISTING')");
    Common::CloseUnit(cmn, 16);
    EXPECT_EQ(ReadFile("VASKOL.LIS"), " LISTING\n");
    EXPECT_EQ(ReadFile("fem_io_unit_016"), " THIS RUN WAS STARTED\n");
}

// FlushUnit: the output so far is in the file; a unit that is not connected,
// or whose writes fail for want of space, reports false.
TEST(RuntimeFiles, FlushUnitTellsWhetherTheOutputReachedTheFile) {
    TempDir dir;
    fem::common cmn;
    fem::common_write write(cmn);
    EXPECT_FALSE(Common::FlushUnit(cmn, 21));
    Common::OpenUnit(cmn, 21, "OUT.TXT", "new");
    write(21, "(' LINE')");
    EXPECT_TRUE(Common::FlushUnit(cmn, 21));
    EXPECT_EQ(ReadFile("OUT.TXT"), " LINE\n");
    testsupport::RedirectUnitToFullDevice(cmn, 21);
    write(21, "(' LOST')");
    EXPECT_FALSE(Common::FlushUnit(cmn, 21));
    Common::CloseUnit(cmn, 21);
    EXPECT_FALSE(Common::FlushUnit(cmn, 21));
}

TEST(RuntimeFiles, OutputAfterAFailedOpenGoesToTheRuntimeFile) {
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
    Common::CloseUnit(cmn, 16);
    EXPECT_EQ(ReadFile("NOBRAK.MLG"), "old log\n");
    EXPECT_EQ(ReadFile("fem_io_unit_016"), " LOST LINE\n");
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
    auto files = FilesStartingWith("fem_io_unit_scratch_");
    ASSERT_EQ(files.size(), 1u);
    Common::CloseUnit(cmn, 12);
    EXPECT_TRUE(FilesStartingWith("fem_io").empty());
}

TEST(RuntimeFiles, ScratchFileGoesWhenTheUnitTableEnds) {
    TempDir dir;
    {
        fem::common cmn;
        Common::OpenUnit(cmn, 18, "", "scratch", "unformatted");
        EXPECT_EQ(FilesStartingWith("fem_io_unit_scratch_").size(), 1u);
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
