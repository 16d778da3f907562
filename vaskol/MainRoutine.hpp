#pragma once
// CONTRL, the main routine of the soil-data generator, and the program
// entry's work.
#include "vaskol/CurveRoutines.hpp"
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

// Sets the unit numbers, pi, the tolerance and the limits of a run.
void SetUnitsAndLimits(VaskolCommon& cmn);

// Runs the whole generation in the working directory with the given curve
// routines and returns the exit code (IERR; never 0 after an error). A stop
// raised by a routine passes through as fem::stop_info.
int CONTRL(VaskolCommon& cmn, ICurveRoutines& curves);

// The program entry's work: the run window, the state, CONTRL with this
// build's curve routines; 1 when the run window cannot be made, -1 when an
// exception reaches it.
int RunVaskol();

// An exception that reached the entry: its text on the standard error stream
// and, while it is open, in the run log with the error status line.
void ReportUnexpectedFailure(VaskolCommon* cmn, const char* cause);

}  // namespace vaskol
