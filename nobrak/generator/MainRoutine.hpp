#pragma once
// CONTRL: the main routine of the pile-data generator.
#include "nobrak/generator/NobrakCommon.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"

namespace nobrak {

// Runs the whole generation in the working directory and returns the error
// flag (the exit code). A stop raised by a routine passes through as
// fem::stop_info.
int CONTRL(NobrakCommon& cmn);

// The end of a run: closes every file written and checks that its writes
// reached it (a file that failed is named in the run log and sets IERR),
// deletes the runtime's files, writes the status line (the error exit unless
// the phases were all done and every file was written) and closes the run log
// with the same check (its failure goes to the standard error stream).
// Returns the exit code: IERR, never 0 after an error.
int EndRun(NobrakCommon& cmn, bool phasesDone, Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter* pileWriter,
           Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter* loadWriter);

// An exception that reached the program entry: its text to the standard
// error stream and, when the state exists, to the run log with the error
// status line.
void ReportUnexpectedFailure(NobrakCommon* cmn, const char* cause);

// The plan sketch of the pile heads and tips with its header, on NF13.
void SketchHeadsAndTips(NobrakCommon& cmn);

// The program entry's work: the run window, the state, CONTRL; -1 when an
// exception reaches it, 1 when the run window cannot be made. On every exit
// path the runtime's own files are deleted once the state has closed its
// units.
int RunNobrak();
// The same with `contrl` in place of CONTRL.
int RunNobrak(int (*contrl)(NobrakCommon&));

}  // namespace nobrak
