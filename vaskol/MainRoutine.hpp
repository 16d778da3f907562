#pragma once
// CONTRL, the main routine of the soil-data generator, and the program
// entry's work.
#include <memory>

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
// exception reaches it. On every exit path the runtime's own files are
// deleted once the state has closed its units, and a run that does not end
// normally removes the USFOS soil files it created and left empty.
int RunVaskol();
// The same with the curve routines that `makeCurves` returns.
int RunVaskol(std::unique_ptr<ICurveRoutines> (*makeCurves)());

// An exception that reached the entry: its text on the standard error stream
// and, while it is open, in the run log with the error status line.
void ReportUnexpectedFailure(VaskolCommon* cmn, const char* cause);

}  // namespace vaskol
