#pragma once
// READPI: reads and checks the pile description "NOBRAK.INP" (copy to the
// temporary input, revision header, control section, materials,
// cross-section types, segments, geometry, segment and tip/fix tables,
// special pile node values, blank line of the load vector section).
#include "nobrak/generator/NobrakCommon.hpp"

#include <string>

namespace nobrak {

// Result in cmn.IERR: 0 = read, 1 = input error reported. Stops the run
// (fem::stop_info) on an unusable title or version line.
void READPI(NobrakCommon& cmn);

// Nearest whole number of an input value, floor(x + 0.5), held within the
// range of a 32-bit integer.
int RoundedInt(double x);

// One logical line of `count` numbers (negative: count-in-line mode) from
// the temporary input through the shared line reader; NLINE counts its
// physical lines. Returns the reader's error flag (0 = read).
int ReadNumbers(NobrakCommon& cmn, int count, int location, double* values);

// The tab rule of the input lines (Common::TabColumn) for a line of text
// just read (NLINE its line): false when `line` holds no tab; true after the
// message of `routine` naming the column, the line and the location.
bool TabRefused(NobrakCommon& cmn, const std::string& line, const char* routine, int location);

}  // namespace nobrak
