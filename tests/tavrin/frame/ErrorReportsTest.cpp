/*
 * Tests the report routines ERRWRN, ERRWR1, HEDMIS, ERRLIN and MSGLIN of a test State by comparing
 * the exact lines they write to the listing and the run log. Each case calls one routine on fresh
 * common data and then checks the error flag IERR and the text captured from both files. Error
 * reports go to both files. A warning goes only to the run log. ERRWRN, ERRWR1 and HEDMIS leave
 * IERR at -1, and ERRLIN leaves it at 1.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "../TavrinTestState.hpp"
#include "tavrin/frame/ErrorReports.hpp"

using tavrintest::Lines;
using tavrintest::State;

namespace {

// Cuts or fills s with blanks to exactly n characters, which matches the fixed-width text fields
// of a report line; Pad("NODE", 60) is "NODE" followed by 56 blanks.
std::string Pad(const std::string& s, std::size_t n) {
    std::string r = s;
    r.resize(n, ' ');
    return r;
}

// Each text line under an error heading starts after 19 blanks, and under a warning heading after
// 21, as every expected line below shows.
const std::string kIndentError(19, ' ');
const std::string kIndentWarning(21, ' ');

}  // namespace

TEST(ErrorReports, ErrorWithStatusAndNoItemsStandsInBothFiles) {
    State s;
    s.cmn->IERR = 29;
    // The status is IERR itself. The status line must show 29, its value at the call, although the
    // flag ends at -1.
    ERRWRN(*s.cmn, {"OPEMIF"}, "FILE NOT FOUND", "CHECK THE NAME", {}, {}, 0, "", s.cmn->IERR);
    EXPECT_EQ(s.cmn->IERR, -1);
    // Six lines: a blank line, the heading, the first text in 80 columns, the second in 60, the
    // status, and the first routine name filled to 12 columns. With an empty file name no file
    // name line appears.
    const std::vector<std::string> expected = {
        "",
        "      ** ERROR ** ",
        kIndentError + Pad("FILE NOT FOUND", 80),
        kIndentError + Pad("CHECK THE NAME", 60),
        kIndentError + "ERROR/WARNING STATUS IS: 29",
        kIndentError + "ERROR/WARNING IN ROUTINE OPEMIF      ",
    };
    EXPECT_EQ(Lines(s.Listing()), expected);
    EXPECT_EQ(Lines(s.RunLog()), expected);
}

TEST(ErrorReports, WarningGoesToTheRunLogOnlyAndStillLeavesMinusOne) {
    State s;
    const int status = 0;
    // Only the first of the two routine names is printed. With status 0 no status line appears, so
    // the file name line takes index 4.
    ERRWRN(*s.cmn, {"SUPIDN", "X"}, "NO IDENT CARD", "", {}, {}, 0, "JACKET.VRX", status);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_EQ(s.Listing(), "");
    const auto log = Lines(s.RunLog());
    // A blank line, the heading, the two texts, the file name and the routine make six lines.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[1], "      ** WARNING ** ");
    EXPECT_EQ(log[2], kIndentWarning + Pad("NO IDENT CARD", 80));
    EXPECT_EQ(log[4], kIndentWarning + "FILENAME: JACKET.VRX");
    EXPECT_EQ(log[5], kIndentWarning + "ERROR/WARNING IN ROUTINE SUPIDN      ");
}

TEST(ErrorReports, ItemsStandBetweenStatusAndRoutineInListOrder) {
    State s;
    const int status = -3;
    // Each of the three items is printed as its name filled to 60 columns followed by its value
    // with no padding, so -12 keeps its sign right after the field.
    ERRWRN(*s.cmn, {"PILEIN_TBLN"}, "T", "U", {"NODE", "ELEMENT", "PILE"}, {7, -12, 3}, 3, "", status);
    const auto log = Lines(s.RunLog());
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[4], kIndentError + "ERROR/WARNING STATUS IS: -3");
    EXPECT_EQ(log[5], kIndentError + Pad("NODE", 60) + "7");
    EXPECT_EQ(log[6], kIndentError + Pad("ELEMENT", 60) + "-12");
    EXPECT_EQ(log[7], kIndentError + Pad("PILE", 60) + "3");
    EXPECT_EQ(log[8], kIndentError + "ERROR/WARNING IN ROUTINE PILEIN_TBLN ");
    // For an error the listing carries the same lines as the run log.
    EXPECT_EQ(Lines(s.Listing()), log);
}

TEST(ErrorReports, ShortFirstTextOfTheVariantIsPaddedToEightyAndHasNoFileName) {
    State s;
    const int status = 5;
    // ERRWR1 takes no file name. Of the 70 characters only the first 60 are printed, and 20 blanks
    // keep the field 80 wide.
    ERRWR1(*s.cmn, {"ZERJAC_TBLN"}, std::string(70, 'A'), "B", {}, {}, 0, status);
    const auto log = Lines(s.RunLog());
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[2], kIndentError + std::string(60, 'A') + std::string(20, ' '));
    EXPECT_EQ(log[4], kIndentError + "ERROR/WARNING STATUS IS: 5");
}

TEST(ErrorReports, CountBeyondTheItemListsOrNoRoutineNameThrowsBeforeWriting) {
    State s;
    const int status = 1;
    // These calls fail: two values with one name, two names with one value, and an empty routine
    // list. The flag staying at 0 and the empty run log show that each check comes before any
    // write.
    EXPECT_THROW(ERRWRN(*s.cmn, {"R"}, "T", "U", {"A"}, {1, 2}, 2, "", status), std::out_of_range);
    EXPECT_THROW(ERRWRN(*s.cmn, {"R"}, "T", "U", {"A", "B"}, {1}, 2, "", status), std::out_of_range);
    EXPECT_THROW(ERRWRN(*s.cmn, {}, "T", "U", {}, {}, 0, "", status), std::out_of_range);
    EXPECT_EQ(s.cmn->IERR, 0);
    EXPECT_EQ(s.RunLog(), "");
}

TEST(ErrorReports, PileHeadMismatchReport) {
    State s;
    PileHeadMismatch head;
    head.x = 1.5;
    head.y = -2.25;
    head.z = 0.0;
    head.pile = Pad("PILE_A1", 72);
    head.tolerance = 0.012;
    head.routine = "ZERJAC_TBLN";
    // HEDMIS prints its lines with 18 blanks in front. The 72-column pile name appears without its
    // trailing blanks, and the tolerance and coordinates have six decimals.
    HEDMIS(*s.cmn, head);
    EXPECT_EQ(s.cmn->IERR, -1);
    const std::string in(18, ' ');
    const std::vector<std::string> expected = {
        "",
        "      ** ERROR ** ",
        in + "THE COORD.OF PILE HEAD, PILE PILE_A1 DOES NOT COINCIDE WITH ",
        in + "ANY OF THE NODES IN THE .M-FILE.",
        in + "THE DIFFERENCE IS GT THAN 0.012000",
        in + "COORDINATES AFTER TRANSFORMATION TO PILE COORD.SYST.:",
        in + "X':1.500000 Y':-2.250000 Z':0.000000",
        in + "ERROR/WARNING IN ROUTINE ZERJAC_TBLN",
    };
    EXPECT_EQ(Lines(s.Listing()), expected);
    EXPECT_EQ(Lines(s.RunLog()), expected);
}

TEST(ErrorReports, NumericErrorLineInBothFilesAndFlagOne) {
    State s;
    // ERRLIN sets the flag to 1, not -1, and writes a blank line and then the numbers in fixed
    // columns to both files.
    ERRLIN(*s.cmn, 450, 3, 0, 2.5);
    EXPECT_EQ(s.cmn->IERR, 1);
    const std::string expected = "\n ***** ERROR MESSAGE :      450       3       0   2.500E+00\n";
    EXPECT_EQ(s.Listing(), expected);
    EXPECT_EQ(s.RunLog(), expected);
}

TEST(ErrorReports, MessageLineWithEmbeddedNewLines) {
    State s;
    // With 0 the text goes only to the run log, and with 1 to both files. An embedded newline is
    // written as it stands.
    MSGLIN(*s.cmn, "one\ntwo", 0);
    MSGLIN(*s.cmn, "three", 1);
    EXPECT_EQ(s.Listing(), "three\n");
    EXPECT_EQ(s.RunLog(), "one\ntwo\nthree\n");
}
