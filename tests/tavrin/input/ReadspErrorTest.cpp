// Every input error of the analysis input: its message on the run log, then
// the last lines of the temporary input under the caption of its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "InputFixtures.hpp"
#include "InputRun.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/input/FormattedInputReader.hpp"

using inputtest::InputRun;
using inputtest::Join;
using inputtest::LastLines;
using inputtest::Rev4;
using inputtest::Rev5;

namespace {

struct Case {
    const char* name;
    bool rev4;
    std::vector<std::pair<int, std::string>> edits;  // line number (1-based), new text
    int keep;                                        // keep only this many lines (0: all)
    std::string message;
    int reason;
    int last;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string P80(std::string s) {
    s.resize(80, ' ');
    return s;
}

std::string Blank(const char* section, const std::string& line) {
    return std::string("\n **** SR/READSP : NO BLANK LINE AT START OF \"") + section + "\"\n " + P80(line) + "\n";
}

}  // namespace

class ReadspError : public ::testing::TestWithParam<Case> {};

TEST_P(ReadspError, MessageAndListing) {
    const Case& c = GetParam();
    std::vector<std::string> lines = c.rev4 ? Rev4() : Rev5();
    for (const auto& [n, text] : c.edits) lines[static_cast<std::size_t>(n - 1)] = text;
    if (c.keep > 0) lines.resize(static_cast<std::size_t>(c.keep));
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 1);
    const std::string log = run.Log();
    const std::string tail = c.message + LastLines(lines, c.last, c.reason);
    EXPECT_NE(log.find(tail), std::string::npos) << log;
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadspError,
    ::testing::Values(
        Case{"nph_high", false, {{7, "201"}}, 0, "\n **** SR/READSP : NUMBER OF PILES   NPH,MAX=  201  200\n", 4, 7},
        Case{"nph_zero", false, {{7, "0"}}, 0, "\n **** SR/READSP : NUMBER OF PILES   NPH,MAX=    0  200\n", 4, 7},
        // A tab is no separator and no character of a line that is read:
        // refused with its line and column (free-form lines excepted).
        Case{"tab_in_a_value_line", false, {{7, "6\tNPH"}}, 0,
             "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   115\n"
             " **** SR/READSP : THE TAB IS IN LINE     7 OF \"TAVRIN.TMP\"\n",
             3, 7},
        Case{"tab_after_the_format_keyword", false, {{22, "FORMATTED\t"}}, 0,
             "\n **** SR/READSP : A TAB IN COLUMN   10 OF LINE    22 OF \"TAVRIN.TMP\" AT LOCATION =   169\n"
             "                   A TAB IS NO SEPARATOR: USE BLANKS\n",
             1, 22},
        Case{"tab_on_the_blank_line_of_a_section", false, {{18, "\t"}}, 0,
             "\n **** SR/READSP : A TAB IN COLUMN    1 OF LINE    18 OF \"TAVRIN.TMP\" AT LOCATION =   166\n"
             "                   A TAB IS NO SEPARATOR: USE BLANKS\n",
             1, 18},
        Case{"nlph", false, {{8, "7"}}, 0, "\n **** SR/READSP : NUMBER OF LOADED PILES  NLPH,NPH=    7    6\n", 4, 8},
        Case{"jack", false, {{9, "5"}}, 0,
             "\n **** SR/READSP : JACK SET TO 0 OR 1 =>  'OLD' APPROXIMATE CALCULATION OF PILE\n"
             "                  SHEAR DEFORMATION.\n\n **** SR/READSP : JACKET CODE =    5\n",
             4, 9},
        Case{"loapil", false, {{10, "2"}}, 0, "\n **** SR/READSP : LOAD FROM NOBRAK CODE =    2\n", 4, 10},
        Case{"layer", true, {{8, "0"}, {10, "451"}}, 0, "\n **** SR/READSP : SOIL LAYERS   LAYER,MAX=  451  450\n", 4,
             10},
        Case{"nsdsp", true, {{8, "0"}, {11, "51"}}, 0,
             "\n **** SR/READSP : SOIL DISPL LEVELS   NSDSP,MAX=   51   50\n", 4, 11},
        Case{"numvec", false, {{11, "0"}}, 0, "\n **** SR/READSP : LOAD VECTORS   NUMVEC,MAX=    099999\n", 4, 11},
        Case{"numvec_huge", false, {{11, "2000000000"}}, 0,
             "\n **** SR/READSP : LOAD VECTORS   NUMVEC,MAX=200000000099999\n", 4, 11},
        // Values beyond the integer range, for checked and unchecked fields.
        Case{"nph_huge", false, {{7, "1e300"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 OUTSIDE THE INTEGER RANGE AT LOCATION =   115\n", 4, 7},
        Case{"nph_below_range", false, {{7, "-2147483649"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 OUTSIDE THE INTEGER RANGE AT LOCATION =   115\n", 4, 7},
        Case{"iprt1_huge", false, {{15, "1e12"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 OUTSIDE THE INTEGER RANGE AT LOCATION =   155\n", 4, 15},
        Case{"misc3_huge", false, {{17, "1 0 1e12 20 30"}}, 0,
             "\n **** SR/READSP : VALUE NO.  3 OUTSIDE THE INTEGER RANGE AT LOCATION =   165\n", 4, 17},
        // P1 of the code-check parameters is truncated to an integer.
        Case{"iccopt_huge", false, {{48, "1e12 0.9 1.0 1.1 1.2 1.3 2 -5.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 OUTSIDE THE INTEGER RANGE AT LOCATION =   355\n", 4, 48},
        Case{"iccopt_below_range", false, {{48, "-2147483649.5 0.9 1.0 1.1 1.2 1.3 2 -5.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 OUTSIDE THE INTEGER RANGE AT LOCATION =   355\n", 4, 48},
        Case{"istart_3", false, {{12, "3"}}, 0, "\n **** SR/READSP : ISTART CODE =    3\n", 4, 12},
        Case{"istart_20", false, {{12, "20"}}, 0, "\n **** SR/READSP : ISTART CODE =   20\n", 4, 12},
        Case{"istart_minus1", false, {{12, "-1"}}, 0, "\n **** SR/READSP : ISTART CODE =   -1\n", 4, 12},
        Case{"isecm", false, {{13, "2"}}, 0, "\n **** SR/READSP : ISECM CODE =    2\n", 4, 13},
        Case{"nurchk", false, {{14, "4"}}, 0, "\n **** SR/READSP : Code for UR check, NURCHK=    4\n", 4, 14},
        Case{"nurchk_real", false, {{14, "2.0"}}, 0, "\n **** SR/READSP : FORMAT ERROR AT LOCATION =  152\n", 1, 14},
        Case{"format_keyword", false, {{22, "formatted"}}, 0,
             "                   ERROR/WARNING IN ROUTINE READSP      \n", 4, 22},
        Case{"both_angles", false, {{25, "30"}, {26, "45"}}, 0,
             "\n **** SR/READSP : BOTH ALFA AND BETA FOR SUPERSTRUCTURE SPECIFIED30.0000045.00000\n", 4, 32},
        Case{"inter", false, {{35, "3"}}, 0, "\n **** SR/READSP : INTERACTION CODE INTER =    3\n", 4, 35},
        // A negative code would skip the interaction values the iterations need.
        Case{"inter_negative", false, {{35, "-1"}}, 0, "\n **** SR/READSP : NEGATIVE INTERACTION CODE INTER =   -1\n", 4, 35},
        Case{"profile_first_not_1", false, {{38, "2 3 'SAND' -25.0 1.0 1.0 1.0"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 1\n NP1,NP2,NP.max=    2    3    6\n", 4,
             38},
        Case{"profile_np2_above_nph", false, {{39, "4 7 'CLAY' -30.0 0.8 1.0 1.0"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 2\n NP1,NP2,NP.max=    4    7    6\n", 4,
             39},
        Case{"profile_np2_below_np1", false, {{39, "5 4 'CLAY' -30.0 0.8 1.0 1.0"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 2\n NP1,NP2,NP.max=    5    4    6\n", 4,
             39},
        Case{"profile_np1_zero", true, {{8, "0"}, {38, "0 2 -25.0"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 1\n NP1,NP2,NP.max=    0    2    3\n", 4,
             38},
        Case{"profile_label_unquoted", false, {{39, "4 6 CLAY -30.0 0.8 1.0 1.0"}}, 0,
             "\n **** SR/READSP : FORMAT ERROR AT LOCATION =  222\n", 1, 39},
        Case{"ifrc", false, {{42, "46"}}, 0, "\n **** SR/READSP : POINT FORCES   IFRC,MAX=   46   45\n", 4, 42},
        Case{"force_sequence", false, {{45, "3 4.0 5.0 -100.0 40.0 50.0 60.0"}}, 0,
             "\n **** SR/READSP : POINT FORCES SEQUENCE     2    3\n", 4, 45},
        Case{"vector_sequence", false, {{54, "3 1 1 2.0 1.0 0.0"}}, 0,
             "\n **** SR/READSP : LOAD VECTOR LINES SEQUENCE     2    3\n", 4, 54},
        Case{"vector_increments", false, {{53, "1 101 0 1.0 0.5 0.25"}}, 0,
             "\n **** SR/READSP : LOAD VECTOR INCRMNTS  N,NUMINC,MAX=    1  101  100\n", 4, 53},
        Case{"vector_keep", false, {{54, "2 1 2 2.0 1.0 0.0"}}, 0,
             "\n **** SR/READSP : LOAD VECTOR KEEP CODE   N,KEEP=    2    2\n", 4, 54},
        Case{"blank_control", false, {{3, "x"}}, 0, Blank("CONTROL SECTION", "x"), 4, 3},
        Case{"blank_matrix", false, {{18, "x"}}, 0, Blank("NAME AND TYPE OF MATRIX INT. FILE", "x"), 4, 18},
        Case{"blank_position", false, {{23, "x"}}, 0, Blank("POSITION OF TAVRIN/PILE GROUP", "x"), 4, 23},
        Case{"blank_interaction", false, {{33, "x"}}, 0, Blank("INTERACTION AND PILE SCOUR", "x"), 4, 33},
        Case{"blank_forces", false, {{40, "x"}}, 0, Blank("POINT FORCES SECTION", "x"), 4, 40},
        Case{"blank_codecheck", false, {{46, "x"}}, 0, Blank("CODE CHECK PARAMETERS OR LOAD APPLICATION SECTION", "x"),
             4, 46},
        Case{"blank_load", false, {{49, "x"}}, 0, Blank("LOAD APPLICATION SECTION", "x"), 4, 49},
        Case{"end_of_file_text", false, {}, 54, "\n **** SR/READSP : END-OF-FILE AT LOCATION =   500\n", 2, 55},
        Case{"read_not_a_number", false, {{5, "abc"}}, 0,
             "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   105\n", 3, 5},
        Case{"read_end_of_file", false, {}, 4, "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   105\n", 3, 4},
        // The offsets Y and Z are read from lines of their own, both under
        // location 174; the cosine lines follow at 175.
        Case{"deltay_not_a_number", false, {{28, "abc"}}, 0,
             "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   174\n", 3, 28},
        Case{"deltaz_not_a_number", false, {{29, "abc"}}, 0,
             "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   174\n", 3, 29},
        Case{"cosines_not_a_number", false, {{30, "0 abc 0"}}, 0,
             "\n **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION =   175\n", 3, 30},
        // A value that its unit factor (LENFAC 0.5, FRCFAC 2.0 of the
        // fixture, or a changed one) takes beyond the range of a real.
        // The offsets are lengths too: at 0 they pass the factor.
        Case{"distin_times_lenfac", false, {{6, "1e308"}, {27, "0.0"}, {28, "0.0"}, {29, "0.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 NOT FINITE AFTER UNIT CONVERSION AT LOCATION =   210\n"
             " VALUE,FACTOR =  0.1000E+03  0.1000+309\n",
             4, 36},
        Case{"force_times_frcfac", false, {{44, "1 1.0 2.0 3.0 1e308 20.0 30.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  5 NOT FINITE AFTER UNIT CONVERSION AT LOCATION =   321\n"
             " VALUE,FACTOR =  0.1000+309  0.2000E+01\n",
             4, 44},
        // A scour level, an acceleration ratio or a load vector multiplier
        // beyond 1e100 in magnitude after its factor (LENFAC 0.5 for the
        // scour: 3e100 becomes 1.5e100).
        Case{"scour_beyond_bound", false, {{38, "1 3 'SAND' 3e100 1.0 1.0 1.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  4 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   221\n VALUE,FACTOR =  0.3000+101  0.5000E+00\n",
             4, 38},
        Case{"acceleration_ratio_beyond_bound", false, {{51, "0.1 1e308 0.3"}}, 0,
             "\n **** SR/READSP : VALUE NO.  2 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   405\n VALUE,FACTOR =  0.1000+309  0.1000E+01\n",
             4, 51},
        Case{"load_multiplier_beyond_bound", false, {{53, "1 2 0 1e308 0.5 0.25"}}, 0,
             "\n **** SR/READSP : VALUE NO.  4 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   421\n VALUE,FACTOR =  0.1000+309  0.1000E+01\n",
             4, 53},
        Case{"soil_multiplier_beyond_bound", false, {{54, "2 1 1 2.0 -1e101 0.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  5 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   422\n VALUE,FACTOR = -0.1000+102  0.1000E+01\n",
             4, 54},
        // The p-y, t-z and Q-z multipliers of a profile line: at most 1e100
        // in magnitude, and not negative.
        Case{"qz_multiplier_beyond_bound", false, {{38, "1 3 'SAND' -25.0 1.0 1.0 -1e300"}}, 0,
             "\n **** SR/READSP : VALUE NO.  7 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   221\n VALUE,FACTOR = -0.1000+301  0.1000E+01\n",
             4, 38},
        Case{"py_multiplier_beyond_bound", false, {{39, "4 6 'CLAY' -30.0 2e100 1.0 1.0"}}, 0,
             "\n **** SR/READSP : VALUE NO.  5 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   222\n VALUE,FACTOR =  0.2000+101  0.1000E+01\n",
             4, 39},
        Case{"tz_multiplier_negative", false, {{39, "4 6 'CLAY' -30.0 0.8 -1.0 1.0"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 2\n"
             " NEGATIVE CURVE MULTIPLIER   P,T,Q =  8.0000E-01 -1.0000E+00  1.0000E+00\n",
             4, 39},
        Case{"qz_multiplier_negative", false, {{38, "1 3 'SAND' -25.0 1.0 0.0 -1e-3"}}, 0,
             "\n **** SR/READSP : Pile soil profile/scour/ptq-factors line no. 1\n"
             " NEGATIVE CURVE MULTIPLIER   P,T,Q =  1.0000E+00  0.0000E+00 -1.0000E-03\n",
             4, 38},
        // The position offsets: finite and at most 1e100 (not scaled).
        // The offsets times the length factor 0.5: 5e100 and -2e100.
        Case{"deltax_beyond_bound", false, {{27, "1e101"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   173\n VALUE,FACTOR =  0.1000+102  0.5000E+00\n",
             4, 27},
        Case{"deltaz_beyond_bound", false, {{29, "-4e100"}}, 0,
             "\n **** SR/READSP : VALUE NO.  1 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT "
             "LOCATION =   174\n VALUE,FACTOR = -0.4000+101  0.5000E+00\n",
             4, 29},
        // A free-form value beyond the range of a real is no number.
        Case{"scour_beyond_range", false, {{38, "1 3 'SAND' -1e400 1.0 1.0 1.0"}}, 0,
             "\n **** SR/READSP : FORMAT ERROR AT LOCATION =  221\n", 1, 38},
        // Given cosines that are no rotation. The fixture's rows (0 1 0),
        // (-1 0 0), (0 0 1) are one (90 degrees about Z, determinant 1).
        Case{"cosines_zero_row", false, {{31, "0 0 0"}}, 0,
             "\n **** SR/READSP : THE DIRECTION COSINES DO NOT FORM A ROTATION  TOLERANCE = 0.0010\n"
             " COS11,COS12,COS13 =  0.0000E+00  0.1000E+01  0.0000E+00\n"
             " COS21,COS22,COS23 =  0.0000E+00  0.0000E+00  0.0000E+00\n"
             " COS31,COS32,COS33 =  0.0000E+00  0.0000E+00  0.1000E+01\n"
             " LARGEST DEVIATION OF COS*COS(TRANSPOSED) FROM THE UNIT MATRIX =  0.1000E+01\n",
             4, 32},
        // Row 2 (-1, 0.5, 0): row 1 . row 2 = 0.5, row 2 . row 2 - 1 = 0.25.
        Case{"cosines_not_at_right_angles", false, {{31, "-1 0.5 0"}}, 0,
             "\n **** SR/READSP : THE DIRECTION COSINES DO NOT FORM A ROTATION  TOLERANCE = 0.0010\n"
             " COS11,COS12,COS13 =  0.0000E+00  0.1000E+01  0.0000E+00\n"
             " COS21,COS22,COS23 = -0.1000E+01  0.5000E+00  0.0000E+00\n"
             " COS31,COS32,COS33 =  0.0000E+00  0.0000E+00  0.1000E+01\n"
             " LARGEST DEVIATION OF COS*COS(TRANSPOSED) FROM THE UNIT MATRIX =  0.5000E+00\n",
             4, 32},
        Case{"cosine_huge", false, {{30, "0 1e300 0"}}, 0,
             "\n **** SR/READSP : THE DIRECTION COSINES DO NOT FORM A ROTATION  TOLERANCE = 0.0010\n"
             " COS11,COS12,COS13 =  0.0000E+00  0.1000+301  0.0000E+00\n"
             " COS21,COS22,COS23 = -0.1000E+01  0.0000E+00  0.0000E+00\n"
             " COS31,COS32,COS33 =  0.0000E+00  0.0000E+00  0.1000E+01\n"
             " A DIRECTION COSINE IS OUTSIDE -1 TO 1\n",
             4, 32},
        // Orthonormal rows in a left-handed order: a mirror image.
        Case{"cosines_reflection", false, {{32, "0 0 -1"}}, 0,
             "\n **** SR/READSP : THE DIRECTION COSINES DO NOT FORM A ROTATION  TOLERANCE = 0.0010\n"
             " COS11,COS12,COS13 =  0.0000E+00  0.1000E+01  0.0000E+00\n"
             " COS21,COS22,COS23 = -0.1000E+01  0.0000E+00  0.0000E+00\n"
             " COS31,COS32,COS33 =  0.0000E+00  0.0000E+00 -0.1000E+01\n"
             " THE DETERMINANT IS BELOW 0 (A REFLECTION) = -0.1000E+01\n",
             4, 32}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ReadspError, ApiCheckWithoutCodeCheckParameters) {
    // NURCHK = 3 and the load application section right after the point
    // forces: rejected at its header (line 47).
    auto lines = Rev5();
    lines[13] = "3";
    lines[46] = " LOAD APPLICATION SECTION";
    lines.erase(lines.begin() + 47, lines.begin() + 50);
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 1);
    const std::string log = run.Log();
    const std::string tail = "\n **** SR/READSP : Code for UR check, NURCHK=    3\n"
                             "                  needs the CODE CHECK PARAMETERS SECTION\n" +
                             LastLines(lines, 47, 4);
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail) << log;
    // With the section the same selector is accepted.
    auto given = Rev5();
    given[13] = "3";
    InputRun accepted(Join(given));
    READSP(*accepted, 0, 0);
    EXPECT_EQ(accepted->IERR, 0) << accepted.Log();
    EXPECT_EQ(accepted->NURCHK, 3);
}

TEST(ReadspError, StressUnitCodeOutsideItsRange) {
    // P7 is the seventh value of the code-check parameters (line 48); 16.9
    // is code 16, 0.5 and 17 are no codes.
    // e12.4 with a scale factor 1: an exponent of three digits takes the place
    // of the E.
    const std::pair<const char*, const char*> rejected[] = {
        {"0.5", "  5.0000E-01"}, {"17", "  1.7000E+01"}, {"-3", " -3.0000E+00"}, {"1e300", "  1.0000+300"}};
    for (const auto& [p7, value] : rejected) {
        auto lines = Rev5();
        lines[47] = std::string("1.7 0.9 1.0 1.1 1.2 1.3 ") + p7 + " -5.0";
        InputRun run(Join(lines));
        READSP(*run, 0, 0);
        EXPECT_EQ(run->IERR, 1) << p7;
        const std::string tail = std::string("\n **** SR/READSP : CODE CHECK PARAMETERS   STRESS UNIT CODE =") +
                                 value + "\n                  ACCEPTED CODES ARE 1 TO 16\n" + LastLines(lines, 48, 4);
        const std::string log = run.Log();
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail) << log;
    }
    // The lowest integer itself is a P1 that fits.
    {
        auto lines = Rev5();
        lines[47] = "-2147483648.9 0.9 1.0 1.1 1.2 1.3 2 -5.0";
        InputRun run(Join(lines));
        READSP(*run, 0, 0);
        EXPECT_EQ(run->IERR, 0) << run.Log();
        EXPECT_EQ(run->ICCOPT, -2147483647 - 1);
    }
    for (const char* p7 : {"1", "16.9"}) {
        auto lines = Rev5();
        lines[47] = std::string("1.7 0.9 1.0 1.1 1.2 1.3 ") + p7 + " -5.0";
        InputRun run(Join(lines));
        READSP(*run, 0, 0);
        EXPECT_EQ(run->IERR, 0) << p7 << run.Log();
        EXPECT_EQ(run->ICCUNI, p7[0] == '1' && p7[1] == 0 ? 1 : 16);
    }
}

TEST(ReadspError, FormatKeywordReport) {
    auto lines = Rev5();
    lines[21] = "formatted";
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 1);
    const std::string list = run.Listing();
    const std::string report =
        "\n      ** ERROR ** \n" + std::string(19, ' ') +
        P80("FORMAT OF MATRIX INTERF. FILE IS NOT 'FORMATTED'/'UNFORMATTED' OR") + "\n" + std::string(19, ' ') +
        "'KOBRAN', WHICH IT SHOULD BE. SPECIFIED: formatted          \n" + std::string(19, ' ') +
        "ERROR/WARNING STATUS IS: -1\n" + std::string(19, ' ') + "ERROR/WARNING IN ROUTINE READSP      \n";
    EXPECT_NE(list.find(report), std::string::npos) << list;
    EXPECT_NE(testsupport::ReadFile("TAVRIN.MLG").find(report), std::string::npos);
}

// Without the matrix interface file section (JACK 0: no superstructure) the
// next section's lines stand where the file's lines are read: the refusal
// names the missing section, not the format "0.0".
TEST(ReadspError, MissingMatrixFileSectionIsNamed) {
    auto lines = Rev5();
    lines[8] = "0                           JACK";
    lines.erase(lines.begin() + 17, lines.begin() + 22);  // lines 18 to 22
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 1);
    const std::string log = run.Log();
    EXPECT_NE(log.find("\n **** SR/READSP : THE SECTION \"NAME AND TYPE OF MATRIX INT. FILE\" IS MISSING\n"
                       "                   (LOCATION 166): ITS FORMAT LINE (169) READS \"1.0\"\n"
                       "                   THE SECTION FOLLOWS THE CONTROL SECTION IN EVERY INPUT, WITH JACK 0 TOO: A "
                       "BLANK LINE,\n                   A HEADER LINE AND THREE TEXT LINES (BLANK LINES TAKE THE "
                       "DEFAULTS)\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("FORMAT OF MATRIX INTERF. FILE IS NOT"), std::string::npos) << log;
}

// A file name prefix beginning with "C" is a comment line and is dropped, so
// the lines after it take its place and the run stops in the position
// section: the dropped line is named first, with its line of "TAVRIN.INP" and
// the way to write the prefix. Written with a blank before it, the prefix is
// read; a "*" comment among the lines is no prefix and is not named.
TEST(ReadspError, PrefixBeginningWithCIsNamedAsADroppedComment) {
    const std::string warning = "\n WARNING FROM SR/READSP : LINE    20 OF \"TAVRIN.INP\", \"CLUST\", IN THE SECTION\n"
                                "   \"NAME AND TYPE OF MATRIX INT. FILE\" BEGINS WITH \"C\" AND IS DROPPED AS A COMMENT LINE.\n"
                                "   A FILE NAME PREFIX (LOCATION 167) THAT BEGINS WITH \"C\" IS WRITTEN WITH A BLANK BEFORE IT "
                                "(\" CLUST\").\n";
    struct Case {
        const char* line20;
        bool named;
        int ierr;
        const char* prefix;  // nullptr: not read
    };
    for (const Case& k : {Case{"CLUST", true, 1, nullptr}, Case{" CLUST", false, 0, "CLUST"},
                          Case{"* the prefix follows", false, 0, "PLAT"}}) {
        auto lines = Rev5();
        if (k.prefix && std::string(k.prefix) == "PLAT")
            lines.insert(lines.begin() + 19, k.line20);
        else
            lines[19] = k.line20;
        InputRun run(Join(lines));
        READSP(*run, 0, 0);
        EXPECT_EQ(run->IERR, k.ierr) << k.line20;
        const std::string log = run.Log();
        EXPECT_EQ(log.find(warning) != std::string::npos, k.named) << k.line20 << "\n" << log;
        if (k.prefix) {
            EXPECT_EQ(std::string(run->IFNAME(1, 1)), k.prefix) << k.line20;
        }
    }
}

// On a free-form line a tab separates the items as a blank does.
TEST(ReadspError, TabSeparatesTheItemsOfAFreeFormLine) {
    auto lines = Rev5();
    lines[37] = "1\t3\t'SAND' -25.0 1.0\t1.0 1.0";
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 0) << run.Log();
}

// The reader's message, then the line of "TAVRIN.INP" named (comment lines
// counted; it named neither file nor line), and the end of the run.
TEST(ReadspError, RevisionErrorEndsTheRun) {
    for (const char* version : {"TAVRIN Version: 2010-01-01", "TAVRIN Version: 2009-9-01"}) {
        auto lines = Rev5();
        lines[1] = std::string("* a comment\n") + version;
        InputRun run(Join(lines));
        EXPECT_THROW(READSP(*run, 0, 0), Common::FailedanalysisException);
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find(" **** Error message from SR/GetRevision:"), std::string::npos);
        EXPECT_NE(log.find("\n **** SR/READSP : LINE        3 OF \"TAVRIN.INP\" IS NO ACCEPTED VERSION LINE: WRITE\n"
                           "                  \"TAVRIN Version: 2006-06-11\" (REVISION 4) OR \"TAVRIN Version: "
                           "2009-09-01\" (REVISION 5)\n                  FROM COLUMN 1\n\n **** Program stopped by "
                           "SR/READSP\n"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
    }
}

namespace {

struct IncrementCase {
    const char* name;
    std::string line;     // replaces the first increment line
    std::string message;  // on the run log
    bool endsRun;         // the run ends at once (no listing of lines)
};

void PrintTo(const IncrementCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class ReadspIncrementError : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(ReadspIncrementError, Message) {
    const IncrementCase& ic = GetParam();
    auto lines = Rev5();
    lines[55] = ic.line;
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    ASSERT_EQ(run->IERR, 0);
    run->NELPIL.assign(6, 10);
    run->NELPIL[2] = 0;
    if (ic.endsRun) {
        EXPECT_THROW(READSP(*run, 1, 1), Common::FailedanalysisException);
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find(ic.message), std::string::npos) << log;
        EXPECT_NE(testsupport::ReadFile("TAVRIN.LIS").find(ic.message), std::string::npos);
        return;
    }
    READSP(*run, 1, 1);
    EXPECT_EQ(run->IERR, 1);
    const std::string log = run.Log();
    const std::string tail = ic.message + LastLines(lines, 56, 4);
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadspIncrementError,
    ::testing::Values(
        IncrementCase{"sequence", "1 2 50 0 0 0 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : LOAD INCREMENT LINE SEQUENCE ERROR\n VECTOR,INCR=    1    2   EXPECTED "
                      "VALUES=    1    1\n",
                      false},
        IncrementCase{"iprt2_huge", "1 1 50 1e12 0 0 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : VALUE NO.  4 OUTSIDE THE INTEGER RANGE AT LOCATION =   601\n", false},
        IncrementCase{"iprt3_huge", "1 1 50 0 -1e12 0 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : VALUE NO.  5 OUTSIDE THE INTEGER RANGE AT LOCATION =   601\n", false},
        IncrementCase{"misc6_huge", "1 1 50 0 0 0 0.5 0.002 1e12 0 0 0 0 0 0",
                      "\n **** SR/READSP : VALUE NO.  9 OUTSIDE THE INTEGER RANGE AT LOCATION =   601\n", false},
        IncrementCase{"load_factor_beyond_bound", "1 1 50 0 0 0 -1e308 0.002 0 0 0 0 0 300 7",
                      "\n **** SR/READSP : VALUE NO.  7 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR "
                      "AT LOCATION =   601\n VALUE,FACTOR = -0.1000+309  0.1000E+01\n",
                      false},
        IncrementCase{"maxit_high", "1 1 501 0 0 0 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : LOAD INCREMENT LINE   MAXIT,MAX=  501  500\n", false},
        IncrementCase{"maxit_negative", "1 1 -1 0 0 0 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : LOAD INCREMENT LINE   MAXIT,MAX=   -1  500\n", false},
        IncrementCase{"nptrc", "1 1 0 0 0 7 0.5 0.002 0 0 0 0 0 0 0",
                      "\n **** SR/READSP : LOAD INCREMENT LINE   NPRTC,MAX=    7    6\n", false},
        IncrementCase{"misc11_remainder", "1 1 0 0 0 0 0.5 0.002 0 0 0 0 0 305 0",
                      "\n **** SR/READSP : Non-accepted value for MISC(11)\n MISC(11),IERR=   305     3\n\n **** Run "
                      "was terminated by SR/READSP\n",
                      true},
        IncrementCase{"misc11_999_remainder", "1 1 0 0 0 0 0.5 0.002 0 0 0 0 0 99905 0",
                      "\n **** SR/READSP : Non-accepted value for MISC(11)\n MISC(11),IERR= 99905     3\n", true},
        IncrementCase{"misc11_pile", "1 1 0 0 0 0 0.5 0.002 0 0 0 0 0 700 0",
                      "\n **** SR/READSP : Non-accepted value for MISC(11)\n MISC(11),IERR=   700     2\n", true},
        IncrementCase{"misc11_dummy", "1 1 0 0 0 0 0.5 0.002 0 0 0 0 0 300 0",
                      "\n **** SR/READSP : Non-accepted value for MISC(11)\n MISC(11)=   300  Pile 003 is a dummy "
                      "pile\n\n **** Run was terminated by SR/READSP\n",
                      true}),
    [](const ::testing::TestParamInfo<IncrementCase>& info) { return std::string(info.param.name); });

// Cosines given with four decimals form a rotation within the tolerance:
// 45 degrees about Z as 0.7071 gives rows of squared length 0.99998. Rows of
// 0.7 (squared length 0.98) do not.
TEST(ReadspError, CosinesWithinTheRotationTolerance) {
    auto lines = Rev5();
    lines[29] = "0.7071 0.7071 0";
    lines[30] = "-0.7071 0.7071 0";
    InputRun accepted(Join(lines));
    READSP(*accepted, 0, 0);
    EXPECT_EQ(accepted->IERR, 0) << accepted.Log();
    EXPECT_DOUBLE_EQ(accepted->COS.values[3], -0.7071);
    lines[29] = "0.7 0.7 0";
    lines[30] = "-0.7 0.7 0";
    InputRun rejected(Join(lines));
    READSP(*rejected, 0, 0);
    EXPECT_EQ(rejected->IERR, 1);
    EXPECT_NE(rejected.Log().find(" LARGEST DEVIATION OF COS*COS(TRANSPOSED) FROM THE UNIT MATRIX =  0.2000E-01\n"),
              std::string::npos)
        << rejected.Log();
}

// The bound itself is a value that is kept: 2e100 times LENFAC 0.5 is the
// double of 1e100, and a multiplier of -1e100 stays as given.
TEST(ReadspError, ValuesAtTheBoundAreKept) {
    auto lines = Rev5();
    lines[37] = "1 3 'SAND' 2e100 1.0 1.0 1.0";
    lines[52] = "1 2 0 -1e100 0.5 0.25";
    lines[50] = "1e100 0.2 0.3";
    lines[55] = "1 1 50 0 0 0 1e100 0.002 0 0 0 0 0 300 7";
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    ASSERT_EQ(run->IERR, 0) << run.Log();
    EXPECT_EQ(run->SCRPIL[0], 1e100);
    EXPECT_EQ(run->VECFAC[0][0], -1e100);
    EXPECT_EQ(run->ACCX, 1e100);
    run->NELPIL.assign(6, 10);
    READSP(*run, 1, 1);
    EXPECT_EQ(run->IERR, 0) << run.Log();
    EXPECT_EQ(run->QTOT, 1e100);
}

// One character rule for the three inputs: a character that shows as
// nothing or as a blank but is none, anywhere on a line that is read, and a
// digit of another script where a number stands, are refused with the line
// and column in "TAVRIN.INP" and the character's code (before, "NUMBER OF
// VARIABLES WHICH SHOULD BE ON LINE" with neither).
TEST(ReadspError, CharactersOfNoPartOfTheInputAreNamedWithLineColumnAndCode) {
    const std::string invisible = "(WHICH SHOWS AS NOTHING OR AS A BLANK) IS NO PART OF THE INPUT: DELETE IT OR WRITE A "
                                  "BLANK";
    const std::string digit = "OF ANOTHER SCRIPT STANDS WHERE A NUMBER IS READ: WRITE NUMBERS WITH THE DIGITS 0 TO 9";
    const struct {
        const char* name;
        int line;
        std::string text;
        int column;
        std::string fault;
    } cases[] = {
        {"zero-width space", 7, "6\xE2\x80\x8B                          NPH", 2, "THE CHARACTER U+200B " + invisible},
        {"byte-order mark inside a line", 7, "\xEF\xBB\xBF" "6                           NPH", 1,
         "THE CHARACTER U+FEFF " + invisible},
        {"soft hyphen", 11, "\xC2\xAD" "2                          NUMVEC", 1, "THE CHARACTER U+00AD " + invisible},
        {"no-break space", 7, "6\xC2\xA0NPH", 2, "THE CHARACTER U+00A0 " + invisible},
        {"in a remark", 7, "6                           NPH\xE2\x80\x8B", 32, "THE CHARACTER U+200B " + invisible},
        {"in a text line", 4, " CONTROL\xC2\xA0SECTION", 9, "THE CHARACTER U+00A0 " + invisible},
        {"in the title", 1, "Title\xE2\x80\x8B of the test run", 6, "THE CHARACTER U+200B " + invisible},
        {"full-width digit", 7, "\xEF\xBC\x96                           NPH", 1, "THE DIGIT U+FF16 " + digit},
        {"Arabic-Indic digit after digits", 8, "4\xD9\xA6                          NLPH", 2, "THE DIGIT U+0666 " + digit},
        {"carriage return within a line", 9, "11\r                          JACK", 3,
         "THE CHARACTER U+000D (A CARRIAGE RETURN WITHOUT A LINE FEED: LINE ENDS OF ANOTHER SYSTEM) IS NO PART OF THE "
         "INPUT: SAVE THE FILE WITH THE LINE ENDS LF OR CR LF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = Rev5();
        lines[static_cast<std::size_t>(c.line - 1)] = c.text;
        InputRun run(Join(lines));
        EXPECT_THROW(READSP(*run, 0, 0), Common::FailedanalysisException);
        char where[80];
        std::snprintf(where, sizeof where, "\n **** SR/READSP : LINE%6d, COLUMN%5d OF \"TAVRIN.INP\":\n", c.line,
                      c.column);
        const std::string log = run.Log();
        EXPECT_NE(log.find(where + std::string(18, ' ') + c.fault + "\n\n **** Program stopped by SR/READSP\n"),
                  std::string::npos)
            << log;
    }
}

// The file of CR-only line ends is one line to the reader (before: " HOLDS
// NO DATA AFTER ITS TITLE LINE"); its first carriage return is named.
TEST(ReadspError, CarriageReturnLineEndsAreNamed) {
    std::string text = Join(Rev5());
    std::replace(text.begin(), text.end(), '\n', '\r');
    InputRun run(text);
    EXPECT_THROW(READSP(*run, 0, 0), Common::FailedanalysisException);
    const std::string log = run.Log();
    EXPECT_NE(log.find("\n **** SR/READSP : LINE     1, COLUMN   22 OF \"TAVRIN.INP\":\n"
                       "                  THE CHARACTER U+000D (A CARRIAGE RETURN WITHOUT A LINE FEED"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("HOLDS NO DATA"), std::string::npos);
}

// A byte-order mark that begins the file is dropped (editors write one
// before the text), as is every digit in a text or a remark after a letter.
TEST(ReadspError, ByteOrderMarkAtTheStartAndDigitsInTextsAreTaken) {
    std::vector<std::string> lines = Rev5();
    lines[0] = "\xEF\xBB\xBF" "Title \xEF\xBC\x92 of the test run";
    lines[6] = "6                           NPH (m\xC2\xB2, \xD9\xA6)";
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    EXPECT_EQ(run->IERR, 0) << run.Log();
    EXPECT_EQ(std::string(run->TITLE.elems, 33), "Title \xEF\xBC\x92 of the test run" + std::string(8, ' '));
    EXPECT_EQ(run->NPH, 6);
}
