#pragma once
// Structured error and warning reports of the analysis: MSGLIN (one line),
// ERRWRN (the general report), ERRWR1 (its variant with a 60-character first
// text), HEDMIS (a pile head that matches no node of the matrix interface
// file) and ERRLIN (a one-line numeric error message, with ERRLINCAUSE its
// explanation).
//
// Texts are fixed-length fields: each is blank-padded (or cut) to its length
// and used in full, trailing blanks included.
#include <string>
#include <vector>

struct TavrinCommon;

// Writes `line` with "(A)" to the listing NF14 when `status` is non-zero, then
// always to the run log NF16. Embedded new-line characters start new lines.
void MSGLIN(TavrinCommon& cmn, const std::string& line, int status);

// The general report. `routines` (12 characters each) names the reporting
// routine first; `text1` has 80 characters, `text2` 60, the item texts 60.
// Status non-zero: " ** ERROR ** " report in the listing and the run log;
// status 0: " ** WARNING ** " report in the run log only. The file-name line
// replaces the status line when `fileName` is not empty. IERR is -1 afterwards,
// also after a warning. A count beyond either item list or an empty routine
// list throws std::out_of_range before anything is written.
void ERRWRN(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const std::string& fileName, const int& status);

// ERRWRN for a report that ends the run: a report under the warning heading
// goes to the listing as well, so that the listing shows the cause.
void ERRFAT(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const std::string& fileName, const int& status);

// ERRWRN with the first text taken as 60 characters (blank-padded to 80) and
// no file name.
void ERRWR1(TavrinCommon& cmn, const std::vector<std::string>& routines, const std::string& text1,
            const std::string& text2, const std::vector<std::string>& itemTexts,
            const std::vector<int>& itemValues, int count, const int& status);

// The pile head whose transformed coordinates match no node of the matrix
// interface file.
struct PileHeadMismatch {
    double x = 0.0;          // x', y', z' after the transformation
    double y = 0.0;
    double z = 0.0;
    std::string pile;        // identification (72 characters)
    double tolerance = 0.0;  // coincidence tolerance
    std::string routine;     // reporting routine
};

// Always an error: every line to the listing and the run log; IERR = -1.
void HEDMIS(TavrinCommon& cmn, const PileHeadMismatch& head);

// "(/,' ***** ERROR MESSAGE : ',3i8,1p,e12.3)" to the listing, then the run
// log; IERR = 1.
void ERRLIN(TavrinCommon& cmn, int i1, int i2, int i3, double value);

// The routine, explanation and proposed action after a one-line numeric
// error message (ERRLIN): " Explanation     : SR/<routine>: <explanation>"
// and " Proposed action : <action>", to the listing and the run log. A new-line
// character in a text continues it on a line indented under the first.
void ERRLINCAUSE(TavrinCommon& cmn, const std::string& routine, const std::string& explanation,
                 const std::string& action);
