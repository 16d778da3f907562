// Reading of the registry file and the version order of the manager.
#include "Registry.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace avm_standin {
namespace {

// The longest registry file read (a registry holds a line per installation).
constexpr std::uintmax_t kMaxRegistryBytes = 100000000;

// Strips spaces, tabs and carriage returns from both ends, so a line ending in CRLF parses like
// one ending in LF; a text of blanks only gives "".
std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Every '|' starts a new field, so n bars always give n+1 trimmed fields: "a|b|" yields "a", "b"
// and an empty third field. With no bar left, substr with npos takes the rest of the line.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        fields.push_back(TrimBlanks(line.substr(start, bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return fields;
}

bool IsNumber(const std::string& s) {
    // At most 18 digits, so std::stoll in CompareVersions cannot overflow, since every 18-digit
    // number is below 2^63. A sign, a blank or a longer run of digits makes the part compare as
    // text.
    if (s.empty() || s.size() > 18) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The parts of `s` between its dots; an empty text after the last dot is no
// part (so "" has none and "1.2." has two).
std::vector<std::string> SplitDots(const std::string& s) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // "1..2" gives "1", "" and "2": only an empty text after the last dot is dropped.
    while (start < s.size()) {
        const auto dot = s.find('.', start);
        if (dot == std::string::npos) {
            parts.push_back(s.substr(start));
            break;
        }
        parts.push_back(s.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

// The whole of the open file `fd` of `size` bytes; false when a read fails.
bool ReadAll(int fd, std::uintmax_t size, std::string& text) {
    // Starts from the size fstat reported and grows by 4096 bytes whenever the buffer is full. A
    // file that grew after fstat, or one of size 0, is still read to its end, up to
    // kMaxRegistryBytes.
    text.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (true) {
        if (done == text.size()) text.resize(text.size() + 4096);
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
        if (done > kMaxRegistryBytes) return false;
    }
    text.resize(done);
    return true;
}

}  // namespace

Registry ParseRegistry(const std::string& text) {
    Registry registry;
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Each line is trimmed before the checks, so "   # note" is a comment too.
        const std::string trimmed = TrimBlanks(text.substr(start, end - start));
        start = end + 1;
        if (trimmed.empty() || trimmed[0] == '#') continue;
        const auto fields = SplitFields(trimmed);
        if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) continue;
        Installation inst;
        inst.name = fields[0];
        inst.version = fields[1];
        inst.executable = fields[2];
        // Fields after the third are flags in any order and unknown ones are ignored. A repeated
        // platform= keeps the last one. substr(9) drops the nine characters of "platform=".
        for (std::size_t i = 3; i < fields.size(); ++i) {
            if (fields[i] == "default") {
                inst.isDefault = true;
            } else if (fields[i].rfind("platform=", 0) == 0) {
                inst.platform = TrimBlanks(fields[i].substr(9));
            }
        }
        registry.push_back(std::move(inst));
    }
    return registry;
}

Registry LoadRegistry() {
    const char* path = std::getenv(kRegistryVariable);
    if (path == nullptr || *path == '\0') return {};
    // O_NONBLOCK keeps open from waiting on a FIFO that has no writer. After a successful open,
    // the descriptor is closed on every path.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    // Only a regular file of a size a registry can have is read: a pipe or
    // an endless device would never end the read.
    struct stat st {};
    std::string text;
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      static_cast<std::uintmax_t>(st.st_size) <= kMaxRegistryBytes &&
                      ReadAll(fd, static_cast<std::uintmax_t>(st.st_size), text);
    ::close(fd);
    return read ? ParseRegistry(text) : Registry{};
}

int CompareVersions(const std::string& a, const std::string& b) {
    const auto pa = SplitDots(a);
    const auto pb = SplitDots(b);
    // Runs to the longer list of parts, and the version whose list ends first is the lower: "1.2"
    // against "1.2.0" gives -1. "1.10" against "1.9" gives 1 as numbers. Mixed parts compare as
    // bytes: "2a" against "10" gives 1, since '2' > '1'.
    for (std::size_t i = 0; i < pa.size() || i < pb.size(); ++i) {
        if (i >= pa.size()) return -1;
        if (i >= pb.size()) return 1;
        if (IsNumber(pa[i]) && IsNumber(pb[i])) {
            const long long x = std::stoll(pa[i]);
            const long long y = std::stoll(pb[i]);
            if (x != y) return x < y ? -1 : 1;
        } else if (pa[i] != pb[i]) {
            return pa[i] < pb[i] ? -1 : 1;
        }
    }
    return 0;
}

// The pointers point into `registry` and hold only while it is neither changed nor replaced.
std::vector<const Installation*> VersionsOf(const Registry& registry, const std::string& name) {
    std::vector<const Installation*> found;
    for (const auto& inst : registry) {
        if (inst.name == name) found.push_back(&inst);
    }
    return found;
}

const Installation* DefaultOf(const Registry& registry, const std::string& name,
                              const std::string& platform) {
    const Installation* best = nullptr;
    // A marked default returns at once, even when a later version is higher. Otherwise only a
    // strictly higher version replaces `best`, so of equal versions the first listed wins. An
    // installation with an empty platform does not match a non-empty `platform`. Null when nothing
    // matches.
    for (const auto* inst : VersionsOf(registry, name)) {
        if (!platform.empty() && inst->platform != platform) continue;
        if (inst->isDefault) return inst;
        if (best == nullptr || CompareVersions(inst->version, best->version) > 0) best = inst;
    }
    return best;
}

}  // namespace avm_standin
