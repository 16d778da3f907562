#pragma once
// The small layer between the engineering routines and the fem formatted I/O
// runtime: opening and closing numbered units with the status rules of the
// programs, backspacing a formatted record (fem has no backspace), and safe
// passing of std::string texts as output items.
//
// Everything else (formatted reads and writes, list-directed input, internal
// files, rewind, the preconnected units 0, 5 and 6, scratch files named
// "fem_io_unit_scratch_...", output to an unopened unit going to
// "fem_io_unit_NNN") is fem's own behaviour and is used directly through
// fem::common_write / fem::common_read and cmn.io.
//
// fem::common_write and fem::common_read are the mended loops of
// common/fem_mended (every target linking suite_common gets them in place of
// fem's own): real items are converted by common/ItemEditing (G editing that
// keeps its field, reals of any size in full), and integers or reals beyond
// the range of their type are read errors.
#include <fem.hpp>

#include <string>
#include <type_traits>

static_assert(std::is_same_v<fem::common_write, Common::CommonWrite> &&
                  std::is_same_v<fem::common_read, Common::CommonRead>,
              "the mended runtime headers of common/fem_mended must come first in the include path");

namespace Common {

// What an open with a status variable does to the variable when the file was
// opened. On failure the variable is always set to the runtime's failure
// code 1.
enum class OpenStatusRule {
    ZeroOnSuccess,       // the analysis program: 0 opened, 1 not opened
    UnchangedOnSuccess,  // the generators: 1 not opened, untouched when opened
};

// The runtime's failure code of an open.
inline constexpr int kOpenFailure = 1;

// Opens `file` on `unit` for sequential access. `status` is "old", "new",
// "scratch" or "unknown", `form` "formatted" or "unformatted" (either case).
// "old" fails on a missing file, "new" on any existing name, a link to
// nothing included (the file is created by this open, never through a
// name that stands there; an existing file is left as it was), "unknown"
// opens or creates a file that can be written (one that can only be read
// is a failure: nothing could be written to it); "scratch" ignores the name
// and opens a private scratch file (OpenScratchUnit) that goes away with
// its close.
// A file that the unit had (for instance the runtime's own file of an unopened
// unit) is closed first. After a failure the unit is not connected, so later
// output on it goes to the runtime's own file of that unit. Returns true when
// the file was opened; `iostat` follows `rule`.
bool OpenUnit(fem::common& cmn, int unit, const std::string& file, const std::string& status,
              const std::string& form, int& iostat, OpenStatusRule rule);

// Connects `unit` to a new scratch file of the working directory, private to
// the program: created by this call (never through an existing name or
// link), readable and writable by its owner only, named "fem_io_unit_NNN_"
// (NNN the unit) and twelve random letters and digits, so that no file of a
// user and no other run's file can be met; removed at the unit's close, and
// by DELTMP after a run that ended without closing it. A file that the unit
// had is closed first. `file` receives the name (the last one tried when
// none could be created). False when no file could be created: errno
// tells why (a full disk, a directory that cannot be written), and the unit
// is not connected.
bool OpenScratchUnit(fem::common& cmn, int unit, const std::string& form, std::string& file);

// A unit used for output or input without an open (the runtime's own file of
// such a unit): connected to a private scratch file (OpenScratchUnit) that
// its close or DELTMP removes. A unit that is connected, or a standard unit,
// is left alone. Throws fem::io_err naming the file and the cause when none
// can be created. The runtime's read and write loops call it for every unit
// they are given.
void ConnectUnopenedUnit(fem::common& cmn, int unit);

// Readies `unit` for a write that follows an open, a read or a rewind: the
// runtime cuts a sequential file at the unit's position before such a
// write; where nothing stands past the position, there is nothing to cut,
// and the unit is positioned at its end and marked as written without the
// truncation (which some file systems answer by writing the file out when
// it is closed). Any other unit is left to the runtime.
void PrepareUnitForWrite(fem::common& cmn, int unit);

// Rewinds `unit`; a unit that is not open is connected first
// (ConnectUnopenedUnit), as a read or a write of it would be.
void RewindUnit(fem::common& cmn, int unit);

// The reason of the last failure of an open (errno) in capitals, for the
// messages of files that cannot be opened: "NO SPACE LEFT ON DEVICE".
std::string OpenFailureReason(int error);

// The same without a status variable: a failure throws fem::io_err.
void OpenUnit(fem::common& cmn, int unit, const std::string& file,
              const std::string& status = "unknown", const std::string& form = "formatted");

// Closes the unit; closing a unit that is not open does nothing. With a
// status variable: set to 0 when an open unit was closed, untouched otherwise.
void CloseUnit(fem::common& cmn, int unit);
void CloseUnit(fem::common& cmn, int unit, int& iostat);

// True when the unit is connected (the standard units 0, 5 and 6 are from the
// start).
bool IsUnitOpen(fem::common& cmn, int unit);

// Pushes what was written on the unit so far into its file. False when the
// unit is not connected or a write to it failed (a full disk, for instance).
bool FlushUnit(fem::common& cmn, int unit);

// Moves a formatted sequential unit back to the start of the record that was
// read last (at the start of the file: nothing). A unit that is not open is
// left alone.
void BackspaceUnit(fem::common& cmn, int unit);

// fem takes a std::string output item for something else; pass texts as
// Text(s). A text shorter than an aN field is written left-aligned and
// blank-padded by fem (a C string literal is right-aligned).
inline fem::str_cref Text(const std::string& s) {
    return fem::str_cref(s.data(), static_cast<int>(s.size()));
}

// A copy of `s` cut or blank-padded to `length` characters.
std::string Padded(const std::string& s, std::size_t length);

}  // namespace Common
