#include "common/FemRuntime.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

namespace Common {

namespace {

// The unit's entry in fem's unit table, or null.
fem::io_unit* UnitEntry(fem::common& cmn, int unit) {
    return cmn.io.unit_ptr(unit, /*auto_open*/ false);
}

std::string StripBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// fem keeps a unit whose open failed in its table with no stream; output on it
// would then fail. Removing the entry makes it an unopened unit again; a
// standard unit (0, 5, 6) gets its standard stream back.
void ForgetFailedUnit(fem::common& cmn, int unit) {
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u == nullptr || u->stream.ptr != nullptr) return;
    cmn.io.units.erase(unit);
    if (fem::is_std_io_unit(unit)) {
        std::FILE* standard = unit == 0 ? stderr : unit == 5 ? stdin : stdout;
        cmn.io.units.insert(std::make_pair(unit, fem::io_unit(unit, "", standard)));
    }
}

// The unit's file closed and its entry removed, as an open on a connected
// unit does; a standard unit gets its standard stream back.
void Disconnect(fem::common& cmn, int unit) {
    auto at = cmn.io.units.find(unit);
    if (at != cmn.io.units.end()) {
        at->second.close();
        cmn.io.units.erase(at);
    }
    if (fem::is_std_io_unit(unit)) {
        std::FILE* standard = unit == 0 ? stderr : unit == 5 ? stdin : stdout;
        cmn.io.units.insert(std::make_pair(unit, fem::io_unit(unit, "", standard)));
    }
}

// `stream` on `unit` in the runtime's table under `name`, sequential, with
// `form` and `status` (a scratch file is removed at its close).
void Connect(fem::common& cmn, int unit, const std::string& name, std::FILE* stream, const std::string& form,
             fem::io_unit::status_types status) {
    const int formIndex = fem::utils::keyword_index(fem::io_unit::fm_keywords(), form, "OPEN FORM");
    cmn.io.units.erase(unit);
    fem::io_unit entry(unit, name, fem::std_file(stream));
    entry.access = fem::io_unit::ac_sequential;
    entry.form = static_cast<fem::io_unit::form_types>(formIndex);
    entry.blank = fem::io_unit::bl_null;
    entry.status = status;
    cmn.io.units.insert(std::make_pair(unit, entry));
}

// Twelve letters and digits that no one can foresee: from the system's
// random source, or, where it fails, from the clock, the process and a
// count.
std::string RandomText() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static unsigned long long count = 0;
    std::string text(12, 'a');
    try {
        std::random_device source;
        std::uniform_int_distribution<int> pick(0, 35);
        for (char& c : text) c = kLetters[pick(source)];
        return text;
    } catch (const std::exception&) {
        // No random device: the fallback below.
    }
    std::seed_seq seed{static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<unsigned long long>(::getpid()), ++count};
    std::mt19937_64 mix(seed);
    for (char& c : text) c = kLetters[mix() % 36];
    return text;
}

// A file of `name` opened for reading and writing at its start, positioned
// like the runtime's own opens; `flags` add to read-write, append and
// close-on-exec. Null (errno set) when it cannot be.
std::FILE* OpenStream(const std::string& name, int flags, mode_t mode) {
    const int fd = ::open(name.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | flags, mode);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "a+b");
    if (stream == nullptr || std::fseek(stream, 0L, SEEK_SET) != 0) {
        const int error = errno;
        if (stream != nullptr)
            std::fclose(stream);
        else
            ::close(fd);
        if ((flags & O_EXCL) != 0) ::unlink(name.c_str());
        errno = error;
        return nullptr;
    }
    return stream;
}

}  // namespace

bool OpenScratchUnit(fem::common& cmn, int unit, const std::string& form, std::string& file) {
    Disconnect(cmn, unit);
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "fem_io_unit_%03d_", unit);
    // O_EXCL with O_NOFOLLOW: a name that stands (a file, a link, a pipe) is
    // never opened; another name is drawn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        file = prefix + RandomText();
        std::FILE* stream = OpenStream(file, O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (stream != nullptr) {
            Connect(cmn, unit, file, stream, form, fem::io_unit::st_scratch);
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    Disconnect(cmn, unit);
    errno = error;
    return false;
}

void ConnectUnopenedUnit(fem::common& cmn, int unit) {
    if (fem::is_std_io_unit(unit)) return;
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u != nullptr && u->stream.ptr != nullptr) return;
    std::string file;
    if (!OpenScratchUnit(cmn, unit, "formatted", file)) {
        const int error = errno;
        throw fem::io_err("Cannot create the scratch file " + file + " of unit " + std::to_string(unit) + ": " +
                          std::strerror(error));
    }
}

void PrepareUnitForWrite(fem::common& cmn, int unit) {
    if (fem::is_std_io_unit(unit)) return;
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u == nullptr || u->stream.ptr == nullptr || u->prev_op_was_write) return;
    std::FILE* f = u->stream.ptr;
    const long position = std::ftell(f);
    struct stat st {};
    if (position < 0 || ::fstat(fileno(f), &st) != 0 || static_cast<off_t>(position) != st.st_size) return;
    if (std::fflush(f) != 0 || std::fseek(f, 0L, SEEK_END) != 0) return;
    u->prev_op_was_write = true;
}

void RewindUnit(fem::common& cmn, int unit) {
    ConnectUnopenedUnit(cmn, unit);
    cmn.io.rewind(unit);
}

std::string OpenFailureReason(int error) {
    std::string reason = std::strerror(error);
    for (char& c : reason) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return reason;
}

bool OpenUnit(fem::common& cmn, int unit, const std::string& file, const std::string& status,
              const std::string& form, int& iostat, OpenStatusRule rule) {
    const std::string name = StripBlanks(file);
    fem::io_unit* u = UnitEntry(cmn, unit);
    const bool scratch = fem::utils::to_lower(StripBlanks(status)) == "scratch";
    if (!scratch && u != nullptr && u->stream.ptr != nullptr && !name.empty() && u->file_name == name) {
        // The file is connected to this unit already: it stays connected.
        if (rule == OpenStatusRule::ZeroOnSuccess) iostat = 0;
        return true;
    }
    if (scratch) {
        std::string made;
        if (!OpenScratchUnit(cmn, unit, form, made)) {
            iostat = kOpenFailure;
            return false;
        }
        if (rule == OpenStatusRule::ZeroOnSuccess) iostat = 0;
        return true;
    }
    // A new file is created by this open, through no name that stands; an
    // unknown one is opened or created for writing. (The runtime's own open
    // creates a file through a link to nothing, and takes an unknown file
    // that cannot be written for reading: the first write then fails.)
    const std::string lowerStatus = fem::utils::to_lower(StripBlanks(status));
    if (!name.empty() && (lowerStatus == "new" || lowerStatus == "unknown")) {
        const bool isNew = lowerStatus == "new";
        // The form is checked before anything changes.
        fem::utils::keyword_index(fem::io_unit::fm_keywords(), form, "OPEN FORM");
        Disconnect(cmn, unit);
        std::FILE* stream = OpenStream(name, isNew ? O_CREAT | O_EXCL : O_CREAT, 0666);
        if (stream == nullptr) {
            iostat = kOpenFailure;
            return false;
        }
        Connect(cmn, unit, name, stream, form, isNew ? fem::io_unit::st_old : fem::io_unit::st_unknown);
        if (rule == OpenStatusRule::ZeroOnSuccess) iostat = 0;
        return true;
    }
    int ios = 0;
    cmn.io.open(unit, name, /*blank_padding_removed_already*/ true)
        .status(status)
        .form(form)
        .access("sequential")
        .iostat(ios);
    u = UnitEntry(cmn, unit);
    const bool opened = ios == 0 && u != nullptr && u->stream.ptr != nullptr;
    if (!opened) {
        ForgetFailedUnit(cmn, unit);
        iostat = kOpenFailure;
        return false;
    }
    if (rule == OpenStatusRule::ZeroOnSuccess) iostat = 0;
    return true;
}

void OpenUnit(fem::common& cmn, int unit, const std::string& file, const std::string& status,
              const std::string& form) {
    int ios = 0;
    if (!OpenUnit(cmn, unit, file, status, form, ios, OpenStatusRule::ZeroOnSuccess)) {
        throw fem::io_err("Error opening file: " + StripBlanks(file));
    }
}

void CloseUnit(fem::common& cmn, int unit) {
    cmn.io.close(unit);
}

void CloseUnit(fem::common& cmn, int unit, int& iostat) {
    if (UnitEntry(cmn, unit) == nullptr) return;
    cmn.io.close(unit).iostat(iostat);
}

bool IsUnitOpen(fem::common& cmn, int unit) {
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u == nullptr) return false;
    return fem::is_std_io_unit(unit) || u->stream.ptr != nullptr;
}

bool FlushUnit(fem::common& cmn, int unit) {
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u == nullptr || u->stream.ptr == nullptr) return false;
    std::FILE* f = u->stream.ptr;
    return std::fflush(f) == 0 && std::ferror(f) == 0;
}

void BackspaceUnit(fem::common& cmn, int unit) {
    fem::io_unit* u = UnitEntry(cmn, unit);
    if (u == nullptr || u->stream.ptr == nullptr || fem::is_std_io_unit(unit)) return;
    std::FILE* f = u->stream.ptr;
    long pos = std::ftell(f);
    if (pos <= 0) return;
    auto charAt = [f](long p) {
        std::fseek(f, p, SEEK_SET);
        return std::fgetc(f);
    };
    // Step over the line end that closes the last record read, then back to
    // the line end before it (or the start of the file).
    long p = pos - 1;
    if (charAt(p) == '\n') --p;
    while (p >= 0 && charAt(p) != '\n') --p;
    std::fseek(f, p + 1, SEEK_SET);
    u->prev_op_was_write = false;
}

std::string Padded(const std::string& s, std::size_t length) {
    std::string r = s.substr(0, length);
    r.resize(length, ' ');
    return r;
}

}  // namespace Common
