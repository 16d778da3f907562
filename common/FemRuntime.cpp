#include "common/FemRuntime.hpp"

#include <cstdio>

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

}  // namespace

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
    int ios = 0;
    cmn.io.open(unit, scratch ? std::string() : name, /*blank_padding_removed_already*/ true)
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
