/*
 * Writes the analysis's error and warning reports one line at a time through MSGLIN. ERRWRN and
 * ERRFAT both go through Report, which puts the texts into fixed-width fields, picks the heading
 * from the status and leaves IERR at -1. ERRWR1 shortens its first text before handing it to
 * ERRWRN. HEDMIS and ERRLINCAUSE always write to both the listing and the run log. ERRLIN instead
 * sets IERR to 1.
 */
#include "tavrin/frame/ErrorReports.hpp"

#include <cstdio>
#include <stdexcept>

#include "common/InterpolationAndText.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

// Cuts first and then pads, so the result is always exactly `length` characters: "ABC" with length
// 5 becomes "ABC  ".
std::string Field(const std::string& s, std::size_t length) {
    std::string r = s.substr(0, length);
    r.resize(length, ' ');
    return r;
}

// Always six decimals, with no exponent: 1.5 becomes "1.500000".
std::string Fixed6(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    return buffer;
}

using Common::TrimTrailingBlanks;

}  // namespace

void MSGLIN(TavrinCommon& cmn, const std::string& line, int status) {
    fem::common_write write(cmn);
    // The explicit size makes the line go out with all its characters, trailing blanks included.
    const fem::str_cref item(line.data(), static_cast<int>(line.size()));
    if (status != 0) write(cmn.NF14, "(A)"), item;
    write(cmn.NF16, "(A)"), item;
}

namespace {

void Report(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const std::string& fileName, const int& status,
            bool listed) {
    // This check comes before any line is written, so a bad call leaves no half-written report in
    // either file.
    if (routines.empty() || (count > 0 && (static_cast<std::size_t>(count) > itemTexts.size() ||
                                           static_cast<std::size_t>(count) > itemValues.size()))) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    const int stat = status;
    // A warning (status 0) that is not listed goes only to the run log; every other case also
    // writes to the listing.
    const int units = stat != 0 || listed ? 1 : 0;  // 1: the listing as well
    const std::string header = stat != 0 ? std::string(" ** ERROR ** \n") : std::string(" ** WARNING ** \n");
    // Lines the texts up under the heading word. The error heading has 14 characters including its
    // new-line, so the indent is 19 spaces; the warning heading has 16, so the indent is 21.
    const std::string indent(5 + header.size(), ' ');

    // The leading new-line leaves a blank line before the report. The heading's own new-line puts
    // text1 on the next line, under the indent.
    std::string first = "\n     ";
    first.append(header).append(indent).append(Field(text1, 80));
    MSGLIN(cmn, first, units);
    MSGLIN(cmn, indent + Field(text2, 60), units);
    if (!fileName.empty()) {
        MSGLIN(cmn, indent + "FILENAME: " + fileName, units);
    } else {
        MSGLIN(cmn, indent + "ERROR/WARNING STATUS IS: " + std::to_string(stat), units);
    }
    // A count of zero or below writes no item lines.
    for (int i = 0; i < count; ++i) {
        MSGLIN(cmn, indent + Field(itemTexts[i], 60) + std::to_string(itemValues[i]), units);
    }
    MSGLIN(cmn, indent + "ERROR/WARNING IN ROUTINE " + Field(routines.front(), 12), units);
    // This is set after warnings too, so any report marks the run as failed.
    cmn.IERR = -1;
}

}  // namespace

void ERRWRN(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const std::string& fileName, const int& status) {
    Report(cmn, routines, text1, text2, itemTexts, itemValues, count, fileName, status, false);
}

void ERRFAT(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const std::string& fileName, const int& status) {
    Report(cmn, routines, text1, text2, itemTexts, itemValues, count, fileName, status, true);
}

void ERRWR1(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const int& status) {
    ERRWRN(cmn, routines, Field(text1, 60), text2, itemTexts, itemValues, count, std::string(), status);
}

void HEDMIS(TavrinCommon& cmn, const PileHeadMismatch& head) {
    const std::string error = " ** ERROR ** ";
    // The error heading has 13 characters, so the indent is 18 spaces.
    const std::string indent(5 + error.size(), ' ');
    std::string first = "\n     ";
    first.append(error);
    MSGLIN(cmn, first, 1);
    MSGLIN(cmn, indent + "THE COORD.OF PILE HEAD, PILE " + TrimTrailingBlanks(head.pile) + " DOES NOT COINCIDE WITH ", 1);
    MSGLIN(cmn, indent + "ANY OF THE NODES IN THE .M-FILE.", 1);
    MSGLIN(cmn, indent + "THE DIFFERENCE IS GT THAN " + Fixed6(head.tolerance), 1);
    MSGLIN(cmn, indent + "COORDINATES AFTER TRANSFORMATION TO PILE COORD.SYST.:", 1);
    MSGLIN(cmn, indent + "X':" + Fixed6(head.x) + " Y':" + Fixed6(head.y) + " Z':" + Fixed6(head.z), 1);
    MSGLIN(cmn, indent + "ERROR/WARNING IN ROUTINE " + head.routine, 1);
    cmn.IERR = -1;
}

void ERRLIN(TavrinCommon& cmn, int i1, int i2, int i3, double value) {
    fem::common_write write(cmn);
    // The same format goes to both files, so the listing and the run log show identical lines.
    const char* format = "(/,' ***** ERROR MESSAGE : ',3i8,1p,e12.3)";
    write(cmn.NF14, format), i1, i2, i3, value;
    write(cmn.NF16, format), i1, i2, i3, value;
    cmn.IERR = 1;
}

void ERRLINCAUSE(TavrinCommon& cmn, const std::string& routine, const std::string& explanation,
                 const std::string& action) {
    // The 19 spaces match the width of " Proposed action : " and of " Explanation     : ", so
    // continued lines line up under the text.
    const std::string indent = "\n" + std::string(19, ' ');
    auto indented = [&](const std::string& text) {
        std::string out;
        for (char ch : text) {
            if (ch == '\n')
                out += indent;
            else
                out += ch;
        }
        return out;
    };
    MSGLIN(cmn, " Explanation     : SR/" + routine + ": " + indented(explanation), 1);
    MSGLIN(cmn, " Proposed action : " + indented(action), 1);
}
