#pragma once
// The end of a run that reaches a phase this version of the program does not
// have: a message naming the routine and the phase on the listing and the
// run log, IERR = -1 and the end report, which ends the run through the
// failure exception (exit code 1).
struct TavrinCommon;

[[noreturn]] void PhaseNotBuilt(TavrinCommon& cmn, const char* routine, const char* phase);
