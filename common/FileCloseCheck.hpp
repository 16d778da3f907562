#pragma once
// Closing written files with a check that everything written reached them.
// Output is buffered, so a full disk or a broken device shows only when a
// buffer is flushed, often at the close; a program that closes its files
// through these functions learns of it and can end with an error naming the
// file instead of a normal exit with a short or empty file.
#include <fem.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace Common {

// Flushes and closes `unit` of the runtime. Returns false when a write on the
// unit failed earlier or the flush or the close fails. A unit that is not
// open returns true. A standard unit (0, 5, 6) that was opened on a file gets
// its standard stream back; one still on its standard stream is only flushed.
bool CloseUnitChecked(fem::common& cmn, int unit);

// Flushes `unit` without closing it. Returns false when a write on the unit
// failed or the flush fails; a unit that is not open returns true.
bool FlushUnitChecked(fem::common& cmn, int unit);

// The name of the file connected to `unit` ("" when the unit is not open or
// is on its standard stream).
std::string UnitFileName(fem::common& cmn, int unit);

// Closes an output file stream. Returns false when a write on it failed or
// the close (its last flush) fails; a stream that is not open returns its
// state (true unless it has failed).
bool CloseStreamChecked(std::ofstream& stream);

// A run log (or listing) that ends with the normal exit line and whose close
// failed: `lines` (the failure, then the error exit line) appended to it, so
// that its last line agrees with the run's exit code. False when they cannot
// be appended either (the standard error stream is then the only report).
bool AppendAfterFailedClose(const std::string& file, const std::vector<std::string>& lines);

// The run log `file` ("" when it is on a standard stream) of the soil or
// pile data generator `program` ("NOBRAK", "VASKOL"), whose close failed
// after the status line: named on the standard error stream (" **** SR/CONTRL
// FILE <program>.MLG WRITE PROBLEM  IERR=..."), and, after the normal status
// line (`afterNormalLine`), appended to the log with the error status line.
void ReportFailedRunLogClose(const std::string& file, const std::string& program, int ierr, bool afterNormalLine);

// A file whose writes failed where nobody can be told at once (a writer's
// destructor closes its file): noted here, in the order of the failures, and
// taken by the program's end of run, which reports each file and ends with an
// error. The programs run on one thread.
void NoteFailedWrite(const std::string& file);
// The files noted since the last call; the list is emptied.
std::vector<std::string> TakeFailedWrites();
// A file noted and not yet taken.
bool AnyFailedWrite();

}  // namespace Common
