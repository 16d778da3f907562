#pragma once
// The progress log of the analysis and the end of a run: PRGLOG writes one
// progress line per phase to the run log, the start report (code 1) and, for
// every code that is not a phase code, the end report: it has the writers'
// owner close the result writers and put their files in place, closes the
// other written files, writes the exit line, closes the units (CLSALL) and,
// when IERR is set, ends the run through Common::FailedanalysisException.
#include <string>

struct TavrinCommon;

// code: phase code (1..4, 6..16, 99) or anything else for the end report;
// first, second: the counters printed by the phase lines (IZERO when the
// caller has none); finalError: the value IERR takes just before the failure
// exception is raised (0 from every caller but the entry point's handler).
void PRGLOG(TavrinCommon& cmn, int code, int first = 0, int second = 0, int finalError = 0);

// Closes NF09, NF10, NF16, NF14, NF26, NF11, NF12, NF13, NF15, NF18, NF19 (in
// this order, statuses discarded), then deletes the runtime's leftover files.
void CLSALL(TavrinCommon& cmn);

// The file of the element prints on a free unit named by MISC(11):
// "TAVRIN_UNITnn.LIS" (nn the unit, two digits). The end report closes it
// with a check.
std::string ElementPrintFile(int unit);
