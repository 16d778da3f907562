/*
 * Flushes and closes fem runtime units and output file streams so that write failures, which
 * buffering hides until a flush or a close, come back as false results. CloseUnitChecked closes
 * the FILE itself to see the result, then lets cmn.io.close do only its bookkeeping. A shared list
 * holds files whose failed writes can only be reported at the end of the run.
 */
#include "common/FileCloseCheck.hpp"

#include <cstdio>

namespace Common {

namespace {

// Any unit other than 0 or 5 maps to stdout, so callers check is_std_io_unit first.
std::FILE* StandardStream(int unit) { return unit == 0 ? stderr : unit == 5 ? stdin : stdout; }

// A function-local static, built on first use and shared by NoteFailedWrite, AnyFailedWrite and
// TakeFailedWrites.
std::vector<std::string>& FailedWrites() {
    static std::vector<std::string> files;
    return files;
}

}  // namespace

bool CloseUnitChecked(fem::common& cmn, int unit) {
    fem::io_unit* u = cmn.io.unit_ptr(unit, /*auto_open*/ false);
    if (u == nullptr || u->stream.ptr == nullptr) {
        // An entry without a stream, left by a failed open, is dropped so that the unit counts as
        // unopened; a standard unit's entry is kept.
        if (u != nullptr && !fem::is_std_io_unit(unit)) cmn.io.close(unit);
        return true;
    }
    std::FILE* f = u->stream.ptr;
    // Nothing is written to stdin, so there is nothing to check.
    if (f == stdin) return true;
    if (fem::is_std_io_unit(unit) && f == StandardStream(unit)) {
        const bool flushed = std::fflush(f) == 0;
        return flushed && std::ferror(f) == 0;
    }
    const bool flushed = std::fflush(f) == 0;
    const bool clean = std::ferror(f) == 0;
    // The runtime closes its files without looking at the result: close it
    // here and leave the runtime only its bookkeeping (a scratch file is
    // still removed by it).
    const bool closed = std::fclose(f) == 0;
    // With the pointer cleared, the runtime's close finds no stream and does not close the FILE a
    // second time.
    u->stream.ptr = nullptr;
    cmn.io.close(unit);
    // cmn.io.close removed the entry, so the standard stream is put back.
    if (fem::is_std_io_unit(unit)) {
        cmn.io.units.insert(std::make_pair(unit, fem::io_unit(unit, "", StandardStream(unit))));
    }
    return flushed && clean && closed;
}

bool FlushUnitChecked(fem::common& cmn, int unit) {
    fem::io_unit* u = cmn.io.unit_ptr(unit, /*auto_open*/ false);
    if (u == nullptr || u->stream.ptr == nullptr || u->stream.ptr == stdin) return true;
    const bool flushed = std::fflush(u->stream.ptr) == 0;
    return flushed && std::ferror(u->stream.ptr) == 0;
}

std::string UnitFileName(fem::common& cmn, int unit) {
    fem::io_unit* u = cmn.io.unit_ptr(unit, /*auto_open*/ false);
    if (u == nullptr || u->stream.ptr == nullptr) return std::string();
    if (fem::is_std_io_unit(unit) && u->stream.ptr == StandardStream(unit)) return std::string();
    return u->file_name;
}

bool CloseStreamChecked(std::ofstream& stream) {
    // A stream that has already failed stays false even when its close succeeds.
    bool ok = !stream.fail();
    if (stream.is_open()) {
        stream.close();
        ok = ok && !stream.fail();
    }
    return ok;
}

bool AppendAfterFailedClose(const std::string& file, const std::vector<std::string>& lines) {
    if (file.empty()) return false;
    std::ofstream out(file, std::ios::app);
    for (const std::string& line : lines) out << line << '\n';
    return CloseStreamChecked(out);
}

void ReportFailedRunLogClose(const std::string& file, const std::string& program, int ierr, bool afterNormalLine) {
    char message[120];
    std::snprintf(message, sizeof message, " **** SR/CONTRL  FILE %s.MLG WRITE PROBLEM  IERR=%5d", program.c_str(), ierr);
    std::fprintf(stderr, "%s\n", message);
    if (!afterNormalLine) return;
    // The normal status line may stand in the log already: the failure and
    // the error status follow it there, where they can.
    std::string errorExit = "ERROR EXIT FROM " + program;
    // The line is cut or blank-padded to 50 characters: "ERROR EXIT FROM NOBRAK" (22 characters)
    // gets 28 blanks.
    errorExit.resize(50, ' ');
    AppendAfterFailedClose(file, {"", message, " " + errorExit});
}

void NoteFailedWrite(const std::string& file) { FailedWrites().push_back(file); }

bool AnyFailedWrite() { return !FailedWrites().empty(); }

std::vector<std::string> TakeFailedWrites() {
    std::vector<std::string> files;
    // The swap empties the shared list, so each noted file is taken only once.
    files.swap(FailedWrites());
    return files;
}

}  // namespace Common
