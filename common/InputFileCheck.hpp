#pragma once
// Whether an input file of a run can be read as one: a file that is there
// but is a directory, a link that leads nowhere, a device (an endless one
// never ends a read), unreadable or far longer than any real input is named
// with what is wrong, before the runtime is given it.
#include <cstdint>
#include <fem.hpp>

#include <string>

namespace Common {

// Text inputs longer than this (1 GB) are refused: no real description comes
// near it.
inline constexpr std::uintmax_t kMaxInputFileBytes = 1000000000;

// True when nothing at all stands under the name (not even a link).
bool InputFileMissing(const std::string& file);

// What is wrong with `file` as an input, in capitals for the messages of the
// programs ("IS A DIRECTORY", ...); empty when it is a readable regular file
// of at most maxBytes bytes. A missing file gives "DOES NOT EXIST".
std::string InputFileProblem(const std::string& file, std::uintmax_t maxBytes = kMaxInputFileBytes);

// The same for a file that is there: empty when nothing stands under the
// name, so that the opening reports a missing file as it always has.
std::string PresentInputFileProblem(const std::string& file, std::uintmax_t maxBytes = kMaxInputFileBytes);

// Why `file` cannot be created as a new file in its directory, in capitals:
// "IS A DIRECTORY", the earlier file is still there (its ".bak" name taken),
// or the directory cannot be written (read-only, no permission); "CANNOT BE
// CREATED" when no cause is found.
std::string OutputFileProblem(const std::string& file);

// The working directory, for the messages of files that cannot be written
// ("." when it cannot be told).
std::string WorkingDirectory();

// The copy of a generator's input without its comment lines on `unit`: a
// private scratch file (OpenScratchUnit). When it cannot be created, the
// run log `logUnit` gets the file, the directory and the cause
// (" **** SR/CONTRL  FILE fem_io_unit_012_... OPEN PROBLEM  IERR=    1"),
// `ierr` is 1 and the result false.
bool OpenInputCopy(fem::common& cmn, int unit, int logUnit, int& ierr);

}  // namespace Common
