// Input line reading: the revision check, logical lines of numbers over
// continuation lines, the number scanner and the listing of the last lines.
#include "common/FemRuntime.hpp"
#include "common/InputLineReading.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

constexpr int kIn = 26;
constexpr int kLog = 16;

std::string Pad(const std::string& s, std::size_t n) { return Common::Padded(s, n); }

// A temporary input on unit 26 and a log on unit 16 in a fresh directory.
class InputFixture : public ::testing::Test {
protected:
    void Input(const std::string& text) {
        WriteFile("IN.TMP", text);
        Common::OpenUnit(cmn, kIn, "IN.TMP", "old");
        Common::OpenUnit(cmn, kLog, "RUN.MLG", "new");
    }
    std::string Log() {
        Common::CloseUnit(cmn, kLog);
        return ReadFile("RUN.MLG");
    }
    // Closes the input and the log, removes the log and returns it.
    std::string Done() {
        Common::CloseUnit(cmn, kIn);
        const std::string log = Log();
        std::filesystem::remove("RUN.MLG");
        return log;
    }
    std::string NextLine() {
        fem::common_read read(cmn);
        fem::str<80> line;
        read(kIn, "(a80)"), line;
        return std::string(line);
    }

    TempDir dir;
    fem::common cmn;
};

// ---------------------------------------------------------------------------
// GetRevision

class GetRevisionTest : public InputFixture {
protected:
    void Run(const std::string& name = "TAVRIN") {
        GetRevision(cmn, kIn, kLog, title, revision, date, lines, error, name);
    }
    std::string title;
    int revision = -1;
    std::vector<int> date{7, 7, 7};
    int lines = -1;
    int error = -1;
};

const char* const kRevision5Message = "\n Input data is for revision 5 : 2009-09-01\n \n";
const char* const kRevision4Message = "\n Input data is for revision 4 : 2006-06-11\n \n";

TEST_F(GetRevisionTest, Revision5OnTheThirdLineAfterTheTitle) {
    Input("Pile group run\nline a\nline b\nTAVRIN Version: 2009-09-01\nnext line\n");
    Run();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(revision, 5);
    EXPECT_EQ(date, (std::vector<int>{2009, 9, 1}));
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(title, Pad("Pile group run", 80));
    EXPECT_EQ(NextLine(), Pad("next line", 80));
    EXPECT_EQ(Log(), kRevision5Message);
}

TEST_F(GetRevisionTest, BlankLinesBeforeTheTitleAndTheRevision4Date) {
    Input("\n   \nTitle\nTAVRIN version: 2006-06-11\n");
    Run();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(revision, 4);
    EXPECT_EQ(date, (std::vector<int>{7, 7, 7}));  // kept for revision 4
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(title, Pad("Title", 80));
    EXPECT_EQ(Log(), kRevision4Message);
}

TEST_F(GetRevisionTest, SeparatorsOfTheDateAreNotRead) {
    Input("T\nTAVRIN Version: 2009/09/01\n");
    Run();
    EXPECT_EQ(revision, 5);
    EXPECT_EQ(error, 0);
}

TEST_F(GetRevisionTest, TheProgramNameIsData) {
    Input("T\nNOBRAK Version: 2009-09-01\n");
    Run("NOBRAK");
    EXPECT_EQ(revision, 5);
    EXPECT_EQ(lines, 2);
}

std::string TitleAndLines(int n, const std::string& versionLine) {
    std::string s = "Title\n";
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
    return s + versionLine + "\n";
}

TEST_F(GetRevisionTest, UnrecognisedOrLateVersionLineMeansRevision4) {
    for (const auto& text : {TitleAndLines(10, "TAVRIN Version: 2009-09-01"),  // eleventh line: not seen
                             TitleAndLines(9, "TAVRIN VERSION: 2009-09-01"),   // other case: not a version line
                             TitleAndLines(9, "NOBRAK Version: 2009-09-01")}) {
        fem::common fresh;
        TempDir d;
        WriteFile("IN.TMP", text);
        Common::OpenUnit(fresh, kIn, "IN.TMP", "old");
        Common::OpenUnit(fresh, kLog, "RUN.MLG", "new");
        GetRevision(fresh, kIn, kLog, title, revision, date, lines, error, "TAVRIN");
        EXPECT_EQ(error, 0);
        EXPECT_EQ(revision, 4);
        EXPECT_EQ(lines, 1);
        fem::common_read read(fresh);
        fem::str<80> next;
        read(kIn, "(a80)"), next;  // rewound to after the first line
        EXPECT_EQ(std::string(next), Pad("line 1", 80));
        Common::CloseUnit(fresh, kLog);
        EXPECT_EQ(ReadFile("RUN.MLG"), kRevision4Message);
    }
}

TEST_F(GetRevisionTest, EndOfFileWithinTheTenLines) {
    Input("Title\nline 1\nline 2\n");
    Run();
    EXPECT_EQ(error, 4);
    EXPECT_EQ(revision, 0);
    EXPECT_EQ(Log(), "\n **** Error message from SR/GetRevision: End-of-file at unit= 26\n");
}

// The title and the version line follow the tab rule of the lines: code 5
// with the column and the line.
TEST_F(GetRevisionTest, TabInTheTitleOrTheVersionLineGivesCode5) {
    const std::pair<std::string, std::string> cases[] = {
        {"\nPile\tgroup\nTAVRIN Version: 2009-09-01\n", "column    5 of line    2"},
        {"Pile group\nTAVRIN Version:\t2009-09-01\n", "column   16 of line    2"},
    };
    for (const auto& [text, where] : cases) {
        Input(text);
        Run();
        EXPECT_EQ(error, 5) << text;
        EXPECT_EQ(Done(), "\n **** Error message from SR/GetRevision: A tab in " + where +
                              "\n A tab is no separator: use blanks\n")
            << text;
    }
}

TEST_F(GetRevisionTest, EmptyInputIsEndOfFile) {
    Input("");
    Run();
    EXPECT_EQ(error, 4);
    EXPECT_EQ(lines, 0);
}

TEST_F(GetRevisionTest, ValidDateThatIsNoRevisionDate) {
    Input("Title\nTAVRIN Version: 2010-01-01\nafter\n");
    Run();
    EXPECT_EQ(error, 3);
    EXPECT_EQ(revision, 0);
    EXPECT_EQ(NextLine(), Pad("after", 80));  // the unit stands after the version line
    EXPECT_EQ(Log(),
              "\n **** Error message from SR/GetRevision:\n"
              " The given date is not a valid revision date\n"
              " " + Pad("TAVRIN Version: 2010-01-01", 80) + "\n"
              " Valid dates are:\n"
              " Revision 4, 2006-06-11\n"
              " Revision 5, 2009-09-01\n");
}

struct BadDate {
    const char* versionLine;
    const char* shown;  // year-month-day as far as read
};

void PrintTo(const BadDate& c, std::ostream* os) {
    *os << '"' << c.versionLine << '"';
}

class NonAcceptedDate : public GetRevisionTest, public ::testing::WithParamInterface<BadDate> {};

TEST_P(NonAcceptedDate, GivesCode2) {
    const BadDate c = GetParam();
    Input(std::string("Title\n") + c.versionLine + "\nafter\n");
    Run();
    EXPECT_EQ(error, 2);
    EXPECT_EQ(revision, 0);
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(NextLine(), Pad("after", 80));
    EXPECT_EQ(Log(), std::string("\n **** Error message from SR/GetRevision:\n"
                                 " Non-accepted date: Year-Month-Day=") +
                         c.shown + "\n " + Pad(c.versionLine, 80) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Dates, NonAcceptedDate,
                         ::testing::Values(BadDate{"TAVRIN Version: 2009-13-01", " 2009-13-01"},
                                           BadDate{"TAVRIN Version: 1979-06-11", " 1979-06-11"},
                                           BadDate{"TAVRIN Version: 2031-06-11", " 2031-06-11"},
                                           BadDate{"TAVRIN Version: 2009-09-32", " 2009-09-32"},
                                           BadDate{"TAVRIN Version: 2009-00-01", " 2009-00-01"},
                                           BadDate{"TAVRIN Version: 2009-ab-01", " 2009-00-00"},
                                           BadDate{"TAVRIN Version:", " 0000-00-00"}),
                         [](const ::testing::TestParamInfo<BadDate>& info) {
                             // The date as written after "Version:".
                             std::string name;
                             for (const char* p = std::strchr(info.param.versionLine, ':') + 1; *p; ++p) {
                                 if (*p != ' ') name += *p == '-' ? '_' : *p;
                             }
                             return name.empty() ? std::string("no_date") : "date_" + name;
                         });

// ---------------------------------------------------------------------------
// READ

const std::string kRule = " " + std::string(79, '-');
const std::string kListingHead = "      LINE ABOVE INPUT LINE AND INPUT LINE IS PRINTED BELOW WITH A '-' IN FRONT.\n";
const std::string kContinuationHead = "      'PHYSICAL CONTINUATION LINE' IS PRINTED WITH A '&' IN FRONT.\n";

class ReadTest : public InputFixture {
protected:
    void Run(int n, int location = 110) {
        N = n;
        values.fill(-1.0);
        READ(cmn, N, location, kIn, kLog, physical, line, values.data(), error);
    }
    int N = 0;
    int physical = -1;
    int error = -1;
    std::string line = Pad("PREVIOUS LINE", 640);
    std::array<double, 40> values{};
};

TEST_F(ReadTest, ContinuesUntilTheNumbersAreFound) {
    Input("1 2\n3\n4\n");
    Run(3);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 3);
    EXPECT_EQ(physical, 2);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(values[2], 3.0);
    for (int k = 3; k < 40; ++k) EXPECT_EQ(values[k], 0.0) << k;
    EXPECT_EQ(line.size(), 640u);
    EXPECT_EQ(line.substr(0, 6), "1 2 3 ");  // the continuation starts two columns after the last one
    EXPECT_EQ(NextLine(), Pad("4", 80));
    EXPECT_EQ(Log(), "");
}

TEST_F(ReadTest, CarriageReturnsAreNotPartOfTheRecords) {
    Input("1 2\r\n3\r");
    Run(3);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(physical, 2);
    EXPECT_EQ(values[2], 3.0);
}

TEST_F(ReadTest, FirstLineGivesAtMostN) {
    Input("1 2 3\n");
    Run(2);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 2);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[1], 2.0);
    EXPECT_EQ(values[2], 0.0);
}

TEST_F(ReadTest, ZeroTakesTheNumbersOfOneLine) {
    Input("1 2 3\n4\n");
    Run(0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 3);
    EXPECT_EQ(physical, 1);
    EXPECT_EQ(values[2], 3.0);
}

TEST_F(ReadTest, CountInLineMode) {
    Input("5 2 7 8\n");
    Run(-2);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 4);
    EXPECT_EQ(physical, 1);
    EXPECT_EQ(values[3], 8.0);
}

TEST_F(ReadTest, CountInLineModeOverTwoLines) {
    Input("5 3 7\n8 9\n");
    Run(-2);  // the second number says three more follow it: 2 + 3 in all
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 5);
    EXPECT_EQ(physical, 2);
    EXPECT_EQ(values[4], 9.0);
}

TEST_F(ReadTest, TokenThatIsNotANumber) {
    Input("1 2 x\n");
    Run(3);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(Log(),
              "\n **** SR/READ : NUMBER OF VARIABLES WHICH SHOULD BE ON LINE:    3,\n"
              "                WAS NOT EQUAL TO NUMBER OF INPUT VARIABLES FOUND:    2,\n"
              "                AT LOCATION =   110\n" +
                  kListingHead + kRule + "\n\n"
                  " - PREVIOUS LINE\n"
                  " - 1 2 x\n"
                  "\n\n\n");
}

// A tab is no separator, wherever it stands on a line of numbers (between
// them, in the remark after them, alone on a continuation line): the line
// is refused with the column of its first tab in that physical line, and
// error 2 tells the caller that a tab was the cause.
TEST_F(ReadTest, LineWithATabIsRefusedWithItsColumn) {
    struct Case {
        std::string text;
        int n;
        int column;
        int physical;
    };
    const Case cases[] = {
        {"1\t2\n", 2, 2, 1},                  // between the numbers
        {"1 2\tremark\n", 2, 4, 1},           // after them
        {"1 2\n3\t4\n", 4, 2, 2},            // on a continuation line: its own column
        {"\t\n", 1, 1, 1},                    // alone
    };
    for (const Case& c : cases) {
        Input(c.text);
        Run(c.n);
        EXPECT_EQ(error, 2) << c.text;
        EXPECT_EQ(physical, c.physical) << c.text;
        const std::string log = Done();
        const std::string column = std::to_string(c.column);
        EXPECT_EQ(log.substr(0, log.find(kListingHead)),
                  "\n **** SR/READ : A TAB IN COLUMN" + std::string(5 - column.size(), ' ') + column +
                      " OF THE LINE AT LOCATION =   110\n                A TAB IS NO SEPARATOR: USE BLANKS\n")
            << c.text;
    }
}

TEST_F(ReadTest, MoreNumbersThanWanted) {
    Input("1 2\n3 4\n");
    Run(3);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(Log(),
              "\n **** SR/READ : NUMBER OF VARIABLES WHICH SHOULD BE ON LINE:    3,\n"
              "                WAS NOT EQUAL TO NUMBER OF INPUT VARIABLES FOUND:    4,\n"
              "                AT LOCATION =   110\n" +
                  kListingHead + kContinuationHead + kRule + "\n\n"
                  " - PREVIOUS LINE\n"
                  " - 1 2\n"
                  " & 3 4\n"
                  "\n\n\n");
}

TEST_F(ReadTest, EmptyFirstLine) {
    Input("\n1\n");
    line = std::string(640, ' ');  // a blank line above is shown as one blank
    Run(1, 7);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(Log(), "\n **** SR/READ : NO NUMBERS FOUND AT LOCATION =    7\n" + kListingHead + kRule +
                         "\n\n"
                         " -  \n"
                         " -  \n"
                         "\n\n\n");
}

TEST_F(ReadTest, EmptyContinuationLine) {
    Input("1 2\n3\n\n");
    Run(4);
    EXPECT_EQ(error, 1);
    // Columns (1, 3), (5, 5) and (7, 7) of the logical line.
    EXPECT_EQ(Log(),
              "\n **** SR/READ : NO NUMBERS FOUND AT LOCATION =  110, ON A 'PHYSICAL CONTINUATION\n"
              "                LINE.'\n" +
                  kListingHead + kContinuationHead + kRule + "\n\n"
                  " - PREVIOUS LINE\n"
                  " - 1 2\n"
                  " & 3\n"
                  " &  \n"
                  "\n\n\n");
}

TEST_F(ReadTest, EndOfFile) {
    Input("1\n");
    Run(2, 12);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(physical, 1);  // the line whose reading failed is not counted
    EXPECT_EQ(Log(), "\n **** SR/READ : END-OF-FILE AT LOCATION =    12\n" + kListingHead + kRule +
                         "\n\n"
                         " - PREVIOUS LINE\n"
                         " - 1\n"
                         "\n\n\n");
}

TEST_F(ReadTest, EndOfFileAtTheFirstLine) {
    Input("");
    Run(1, 5);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(physical, 0);
    EXPECT_EQ(Log(), "\n **** SR/READ : END-OF-FILE AT LOCATION =     5\n" + kListingHead + kRule +
                         "\n\n"
                         " - PREVIOUS LINE\n"
                         "\n\n\n");
}

// Physical lines of 80 columns with a number in the first and the last
// column: line k starts at column 1 + 81 (k - 1) of the logical line.
std::string WideLine() { return "1" + std::string(78, ' ') + "2"; }

// The characters of a logical line are those of its physical lines: the
// blank that joins a continuation to the line before is not counted.
TEST_F(ReadTest, ContinuationThatWouldBeCutIsTooLong) {
    std::string text;
    for (int k = 0; k < 7; ++k) text += WideLine() + "\n";
    text += "1" + std::string(79, ' ') + "2\n";
    Input(text);
    Run(40);
    // Seven lines of 80 characters and an eighth of 81: 641 characters; the
    // number in its last column would be lost.
    EXPECT_EQ(error, 1);
    EXPECT_EQ(physical, 8);
    EXPECT_EQ(line.size(), 640u);
    const std::string log = Log();
    EXPECT_EQ(log.substr(0, log.find(kListingHead)),
              "\n **** SR/READ : LENGTH OF ONE LOGICAL INPUT LINE LONGER THAN:  640 CHARACTERS.\n"
              "                THE LINE WOULD TAKE  641 COLUMNS: GIVE ITS NUMBERS IN FEWER COLUMNS\n"
              "                AT LOCATION =   110\n");
}

TEST_F(ReadTest, BlankTailOfACutContinuationIsDropped) {
    std::string text;
    for (int k = 0; k < 7; ++k) text += WideLine() + "\n";
    // The eighth line starts at column 568; its last 7 columns are blank and
    // do not fit.
    text += "3" + std::string(64, ' ') + "4" + std::string(14, ' ') + "\n";
    Input(text);
    Run(16);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(N, 16);
    EXPECT_EQ(physical, 8);
    EXPECT_EQ(values[14], 3.0);
    EXPECT_EQ(values[15], 4.0);
    EXPECT_EQ(line.substr(567), "3" + std::string(64, ' ') + "4" + std::string(7, ' '));
}

TEST_F(ReadTest, LogicalLineEndingAtColumn640IsTooLongWhenMoreIsWanted) {
    const std::string one = "1" + std::string(638, ' ') + "2\n";  // 640 characters
    std::string eight;
    for (int k = 0; k < 8; ++k) eight += WideLine() + "\n";  // 8 x 80 characters
    for (const std::string& text : {one, eight}) {
        Input(text);
        Run(17);
        EXPECT_EQ(error, 1);
        const std::string log = Done();
        EXPECT_EQ(log.substr(0, log.find(kListingHead)),
                  "\n **** SR/READ : LENGTH OF ONE LOGICAL INPUT LINE LONGER THAN:  640 CHARACTERS.\n"
                  "                MORE NUMBERS ARE WANTED, AND THE NEXT LINE WOULD BEGIN IN COLUMN  641: GIVE THE "
                  "NUMBERS IN FEWER COLUMNS\n"
                  "                AT LOCATION =   110\n");
    }
}

// A logical line may take 640 columns: one physical line of 639 or 640, or
// a continuation ending there, is read whole.
TEST_F(ReadTest, LogicalLineOf639Or640ColumnsIsRead) {
    struct Case {
        int N;
        std::string text;
        double last;
    };
    const Case cases[] = {
        {2, "1" + std::string(637, ' ') + "2\n", 2.0},          // ends in column 639
        {2, "1" + std::string(638, ' ') + "3\n", 3.0},          // ends in column 640
        {0, "1" + std::string(638, ' ') + "4\n", 4.0},          // N from the line itself
        {16, [] {  // 7 lines of 80 and one of 73 from column 568: 633 characters
             std::string t;
             for (int k = 0; k < 7; ++k) t += WideLine() + "\n";
             return t + "3" + std::string(71, ' ') + "5\n";
         }(), 5.0},
        {16, [] {  // 8 lines of 80: 640 characters (and 7 joining blanks)
             std::string t;
             for (int k = 0; k < 7; ++k) t += WideLine() + "\n";
             return t + "3" + std::string(78, ' ') + "6\n";
         }(), 6.0},
        // 636 characters and a continuation " 1.0": 640 (before, the joining
        // blank was counted too, and the line was refused as 641 columns).
        {3, "1" + std::string(634, ' ') + "2\n 1.0\n", 1.0},
    };
    for (const Case& c : cases) {
        Input(c.text);
        Run(c.N);
        EXPECT_EQ(error, 0) << c.text.size();
        EXPECT_EQ(values[static_cast<std::size_t>(N - 1)], c.last) << c.text.size();
        EXPECT_EQ(Done(), "") << c.text.size();
    }
}

// On the first physical line only the N numbers are read: a remark after
// them is not, however far it runs (past column 640, or past the longest
// record that is read whole).
TEST_F(ReadTest, RemarkAfterTheNumbersOfAFirstLineIsNotReadWhateverItsLength) {
    for (std::size_t length : {700u, 5000u}) {
        Input("1.5 2.5 remark" + std::string(length, 'x') + "\nNEXT\n");
        Run(2);
        EXPECT_EQ(error, 0) << length;
        EXPECT_EQ(physical, 1);
        EXPECT_EQ(values[0], 1.5);
        EXPECT_EQ(values[1], 2.5);
        EXPECT_EQ(line.size(), 640u);
        EXPECT_EQ(NextLine(), Pad("NEXT", 80)) << length;
        EXPECT_EQ(Done(), "");
    }
}

// A first line past column 640 whose numbers do not all stand within the
// 640 columns: fewer than wanted (the continuation has no room), or the
// last one past column 640, or running across it (1.25 in columns 639 to
// 642 would be cut to 1.).
TEST_F(ReadTest, FirstLineWithNumbersPast640IsTooLong) {
    struct Case {
        std::string text;
        int n;
        int columns;  // shown: where the numbers end (the remark after them is not read)
    };
    const Case cases[] = {{"1" + std::string(639, ' ') + "2\n", 2, 641},
                          {"1" + std::string(700, ' ') + "2\n3\n", 3, 702},
                          {"1" + std::string(700, ' ') + "2\n", 2, 702},
                          {"1" + std::string(637, ' ') + "1.25 remark" + std::string(60, 'x') + "\n", 2, 642},
                          // 2.50 in columns 638 to 641, cut to 2.5 at column
                          // 640: the same value, and the line was read.
                          {"1" + std::string(636, ' ') + "2.50\n", 2, 641},
                          {"1" + std::string(636, ' ') + "2.50 remark\n", 2, 641}};
    for (const Case& c : cases) {
        Input(c.text);
        Run(c.n);
        EXPECT_EQ(error, 1) << c.text.size();
        // The message gives the limit, then the columns the line would take.
        const std::string log = Done();
        EXPECT_EQ(log.substr(0, log.find(" COLUMNS:")),
                  "\n **** SR/READ : LENGTH OF ONE LOGICAL INPUT LINE LONGER THAN:  640 CHARACTERS.\n"
                  "                THE LINE WOULD TAKE  " + std::to_string(c.columns))
            << c.text.size();
    }
}

// ---------------------------------------------------------------------------
// NUMSCN

TEST(NumscnTest, ScansFromTheFirstSlotAndClearsTheRest) {
    fem::common cmn;
    std::array<double, 40> v;
    v.fill(-1.0);
    int count = 0;
    int error = 5;
    NUMSCN(cmn, std::string("  1.5 -2E1\t") + '\0' + "   3,5  ", 38, v.data(), count, 0, error);
    // The tab belongs to the second token, which is then not a number.
    EXPECT_EQ(error, -1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(v[37], 1.5);

    v.fill(-1.0);
    count = 0;
    NUMSCN(cmn, std::string("  1.5 -2E1 ") + '\0' + "  3,5  ", 38, v.data(), count, 0, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(count, 3);  // slots 38 to 40
    EXPECT_EQ(v[36], -1.0);
    EXPECT_EQ(v[37], 1.5);
    EXPECT_EQ(v[38], -20.0);
    EXPECT_EQ(v[39], 3.0);  // a comma ends the number

    v.fill(-1.0);
    count = 2;
    NUMSCN(cmn, "4 5 6 7", 1, v.data(), count, 0, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(v[1], 5.0);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[39], 0.0);

    count = 0;
    NUMSCN(cmn, "       ", 1, v.data(), count, 0, error);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(error, 0);
}

TEST(NumscnTest, ValuesAreTheNearestDoubles) {
    // Each value must be the double nearest to the decimal text (as a
    // compiler reads the same literal); D exponents count as E.
    fem::common cmn;
    std::array<double, 40> v{};
    int count = 0;
    int error = 0;
    NUMSCN(cmn, "24500.0 0.1 2.1E8 1.5D3 -7.25d-2 355. 1e-5 0.3,9", 1, v.data(), count, 0, error);
    ASSERT_EQ(error, 0);
    ASSERT_EQ(count, 8);
    const double expected[] = {24500.0, 0.1, 2.1e8, 1500.0, -0.0725, 355.0, 1e-5, 0.3};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v[i], expected[i]) << i;
}

TEST(NumscnTest, TokensThatStartLikeNumbersAreNotNumbers) {
    for (const char* token : {"12abc", "1.2.3", "1-3", "1.5q2", "0x10", "1..2", "--1", "+"}) {
        fem::common cmn;
        std::array<double, 40> v{};
        int count = 0;
        int error = 0;
        NUMSCN(cmn, std::string("7 ") + token, 1, v.data(), count, 0, error);
        EXPECT_EQ(error, -1) << token;
        EXPECT_EQ(count, 1) << token;
    }
}

TEST(NumscnTest, NumbersBeyondTheDoubleRangeAreNotNumbers) {
    // 1e400, 2e308 and -1.8D308 overflow a double: read errors like any
    // unreadable token. The largest double and an underflow (taken as 0 or a
    // denormal, as a compiler reads it) are numbers.
    for (const char* token : {"1e400", "2e308", "-1.8D308", "1e99999"}) {
        fem::common cmn;
        std::array<double, 40> v{};
        int count = 0;
        int error = 0;
        NUMSCN(cmn, std::string("7 ") + token + " 8", 1, v.data(), count, 0, error);
        EXPECT_EQ(error, -1) << token;
        EXPECT_EQ(count, 1) << token;
    }
    fem::common cmn;
    std::array<double, 40> v{};
    int count = 0;
    int error = 0;
    NUMSCN(cmn, "1.7976931348623157e308 1e-400", 1, v.data(), count, 0, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(v[0], 1.7976931348623157e308);
    EXPECT_EQ(v[1], 0.0);
}

// ---------------------------------------------------------------------------
// LINERD

class LinerdTest : public InputFixture {
protected:
    static std::string Lines(int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += "input line " + std::to_string(i) + "\n";
        return s;
    }
    static std::string Listed(int k) {
        const std::string number = std::to_string(k);
        return std::string(5 - number.size(), ' ') + number + " : " + Pad("input line " + number, 70) + "\n";
    }
};

TEST_F(LinerdTest, ShortListing) {
    Input(Lines(7));
    NextLine();
    LINERD(cmn, kIn, kLog, 5, 1);
    std::string expected =
        "\n The  5 last lines read from the temporary input file are shown below.\n"
        " Error occurred while reading the bottom line :\n \n";
    for (int k = 1; k <= 5; ++k) expected += Listed(k);
    EXPECT_EQ(Log(), expected);
}

TEST_F(LinerdTest, AtMostTwelveLines) {
    Input(Lines(30));
    LINERD(cmn, kIn, kLog, 30, 2);
    std::string expected =
        "\n The 12 last lines read from the temporary input file are shown below.\n"
        " An end-of-file was encountered at the bottom line :\n \n";
    for (int k = 19; k <= 30; ++k) expected += Listed(k);
    EXPECT_EQ(Log(), expected);
}

TEST_F(LinerdTest, CaptionsAndNoLines) {
    const char* captions[] = {"", " Error occurred while reading the bottom line :\n \n",
                              " An end-of-file was encountered at the bottom line :\n \n",
                              " The error was detected by SR/LINERD :\n \n",
                              " Non-accepted value(s) exist in the input :\n \n"};
    Input(Lines(3));
    for (int reason = 0; reason <= 5; ++reason) LINERD(cmn, kIn, kLog, 0, reason);
    std::string expected;
    for (int reason = 0; reason <= 5; ++reason) {
        expected += "\n The  0 last lines read from the temporary input file are shown below.\n";
        if (reason >= 1 && reason <= 4) expected += captions[reason];
    }
    EXPECT_EQ(Log(), expected);
}

TEST_F(LinerdTest, EndOfFileEndsTheListing) {
    Input(Lines(3));
    LINERD(cmn, kIn, kLog, 5, 3);
    std::string expected =
        "\n The  5 last lines read from the temporary input file are shown below.\n"
        " The error was detected by SR/LINERD :\n \n";
    for (int k = 1; k <= 3; ++k) expected += Listed(k);
    expected += "    4 : \n";
    EXPECT_EQ(Log(), expected);
}

}  // namespace
