#pragma once
// Reading of a program's formatted input from its temporary input file:
// GetRevision (run title and input revision), READ (one logical line of
// numbers over one or more physical lines), NUMSCN (the numbers of one stretch
// of text) and LINERD (the last lines read, listed after an input error).
// All four read and write through numbered units of the runtime; the program
// name is data, so the three programs share them.
#include <fem.hpp>

#include <cstddef>
#include <string>
#include <vector>

// Length of a logical input line and the number of value slots of READ.
inline constexpr int kLogicalLineLength = 640;
inline constexpr int kReadValueSlots = 40;

// Finds the run title (the first non-blank line, 80 characters) and the input
// revision: a version line "<PROGRAM> Version: YYYY-MM-DD" (or " version:")
// within the 10 lines after the title. `programName` is the upper-case name
// ("TAVRIN", "NOBRAK"). revision 4 (2006-06-11, or no version line) or 5
// (2009-09-01, date = {2009, 9, 1}); error 2 a date that is not accepted,
// 3 a date that is no revision date, 4 end of file, 5 a tab in the title or
// the version line. `lineCount` counts the
// lines read; messages go to `messageUnit`.
void GetRevision(fem::common& cmn, int inputUnit, int messageUnit, std::string& title, int& revision,
                 std::vector<int>& date, int& lineCount, int& error, const std::string& programName);

// After a GetRevision error: the line of the input file that was read last
// named on `messageUnit` by the caller's routine ("READPI"), the file
// ("NOBRAK.INP") and what to write: for error 4 the end of the file within
// the lines that may hold the version line, for 2 and 3 the version line
// itself with the two accepted ones of `program` ("NOBRAK"). `fileLines`
// holds per line of the temporary input its line in the file (comment lines
// counted); `read` is GetRevision's line count.
void NameVersionLine(fem::common& cmn, int messageUnit, const std::string& routine, const std::string& file,
                     const std::string& program, const std::vector<int>& fileLines, int read, int error);

// Reads one logical input line of numbers from `inputUnit` into `line` (640
// characters; on entry its first 80 characters are the line above, shown in
// the failure listing) and `values` (slots 1..40 as values[0..39]).
// N > 0: exactly N numbers; N = 0: the numbers of one physical line, N set to
// their count; N < 0: the (-N)-th number of the first physical line says how
// many numbers follow it (N becomes that count plus -N). `location` is shown
// in the messages. error 0 on success, 1 after a failure, 2 after a physical
// line that holds a tab (message and listing on `messageUnit`).
// `physicalLines` is the number of physical lines read.
void READ(fem::common& cmn, int& N, int location, int inputUnit, int messageUnit, int& physicalLines,
          std::string& line, double* values, int& error);

// Scans the numbers of `text` into the slots firstSlot, firstSlot+1, ... of
// `values` (slot k is values[k-1]; at most slot 40). On entry `count` is the
// most numbers to take (0: as many as fit), on return the number read; the
// slots after them through 40 are set to 0. Numbers are separated by blanks;
// each token is written with "(a50)" and read with "(f50.0)". error 0, or -1
// when a token is not a number (count then says how many were read before
// it). `unused` is not read.
void NUMSCN(fem::common& cmn, const std::string& text, int firstSlot, double* values, int& count, int unused,
            int& error);

// Lists the last lines read from `inputUnit` (at most 12, up to `lastLine`)
// on `reportUnit` under a heading and the caption of `reason` (1 read error,
// 2 end of file, 3 detected by LINERD, 4 values not accepted, other: none).
void LINERD(fem::common& cmn, int inputUnit, int reportUnit, int lastLine, int reason);

namespace Common {

// True when `token` is a number of the input grammar: an optional sign,
// digits with an optional decimal point, an optional exponent (E or D, an
// optional sign, digits). A comma ends the number: what follows it is not
// read.
bool IsInputNumber(const std::string& token);

// The longest input record that is read whole; a record that fills all of
// it may be longer (and is then longer than any logical line, so READ
// refuses it).
inline constexpr std::size_t kWholeRecordLength = 4096;

// Reads the next record of `unit` whole into `record`, its trailing blanks
// (and a carriage return or NUL that ends the last record of a file)
// removed. The end of the file and read errors raise the runtime's
// conditions (fem::read_end, fem::io_err), as a read of "(a80)" does.
void ReadWholeRecord(fem::common& cmn, int unit, std::string& record);

}  // namespace Common
