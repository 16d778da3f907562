// The six C functions of the application-version manager, served from the
// registry file (see Registry.hpp).
#include "ApplicationVersionManager.h"

#include "Registry.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

// Keeps these entry points visible from the shared library when other symbols are hidden by
// default.
#define AVM_EXPORT __attribute__((visibility("default")))

namespace {

using avm_standin::Installation;
using avm_standin::Registry;

// One slot per text argument (name, version, platform) of the latest call, read back through
// AvmStandInLastText.
std::array<std::string, 3> lastTexts;

// Keeps the texts of a call for AvmStandInLastText and returns them without
// their trailing blanks, which is how they are matched: callers written in
// Fortran hand over blank-padded texts.
std::string Received(int which, const char* text) {
    // A null pointer is kept as an empty text, so a call with a missing argument still records
    // something before it returns AVM_BAD_ARGUMENT.
    std::string s = text == nullptr ? std::string() : std::string(text);
    lastTexts[static_cast<std::size_t>(which)] = s;
    // "NAME   " is matched as "NAME"; a text of blanks only becomes empty.
    const auto last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

void ClearReceived() {
    for (auto& t : lastTexts) t.clear();
}

// Copies at most N-1 characters and zeroes the rest, so the field always ends in a NUL; with N of
// 8, "abcdefghij" becomes "abcdefg".
template <std::size_t N>
void PutText(char (&field)[N], const std::string& text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    std::memset(field + n, 0, N - n);
}

// Splits at the last slash or backslash; "/opt/x/bin/run" gives "/opt/x/bin", and a bare file name
// gives an empty directory.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Zeroes the whole record first, so fields not set here read as empty texts.
void Fill(AvmApplication* record, const Installation& inst) {
    std::memset(record, 0, sizeof(AvmApplication));
    PutText(record->name, inst.name);
    PutText(record->version, inst.version);
    PutText(record->platform, inst.platform);
    PutText(record->executable, inst.executable);
    PutText(record->directory, DirectoryOf(inst.executable));
}

}  // namespace

extern "C" {

AVM_EXPORT int GetNumberOfApplications(int* count) {
    if (count == nullptr) return AVM_BAD_ARGUMENT;
    *count = static_cast<int>(avm_standin::LoadRegistry().size());
    return 0;
}

AVM_EXPORT int GetApplicationOnIndex(int index, AvmApplication* application) {
    if (application == nullptr) return AVM_BAD_ARGUMENT;
    // The registry is loaded again on every call, so a change to its file shows up on the next
    // call.
    const Registry registry = avm_standin::LoadRegistry();
    if (index < 0 || static_cast<std::size_t>(index) >= registry.size()) return AVM_NOT_FOUND;
    Fill(application, registry[static_cast<std::size_t>(index)]);
    return 0;
}

AVM_EXPORT int GetNumberOfVersions(const char* name, int* count) {
    // Clearing and recording come before the argument check, so even a rejected call leaves its
    // own texts, not those of an earlier call.
    ClearReceived();
    const std::string wanted = Received(0, name);
    if (name == nullptr || count == nullptr) return AVM_BAD_ARGUMENT;
    const Registry registry = avm_standin::LoadRegistry();
    const auto versions = avm_standin::VersionsOf(registry, wanted);
    if (versions.empty()) return AVM_NOT_FOUND;
    *count = static_cast<int>(versions.size());
    return 0;
}

AVM_EXPORT int GetVersionOnIndex(const char* name, int index, char* version) {
    ClearReceived();
    const std::string wanted = Received(0, name);
    if (name == nullptr || version == nullptr) return AVM_BAD_ARGUMENT;
    const Registry registry = avm_standin::LoadRegistry();
    const auto versions = avm_standin::VersionsOf(registry, wanted);
    if (index < 0 || static_cast<std::size_t>(index) >= versions.size()) return AVM_NOT_FOUND;
    const std::string& text = versions[static_cast<std::size_t>(index)]->version;
    // The caller's buffer must hold AVM_VERSION_TEXT_SIZE bytes; a shorter version is padded with
    // NULs, and one of that length or longer fills the buffer with no NUL.
    const std::size_t n = std::min<std::size_t>(text.size(), AVM_VERSION_TEXT_SIZE);
    std::memcpy(version, text.data(), n);
    std::memset(version + n, 0, AVM_VERSION_TEXT_SIZE - n);
    return 0;
}

AVM_EXPORT int GetDefaultApplication(const char* name, AvmApplication* application) {
    ClearReceived();
    const std::string wanted = Received(0, name);
    if (name == nullptr || application == nullptr) return AVM_BAD_ARGUMENT;
    const Registry registry = avm_standin::LoadRegistry();
    const Installation* inst = avm_standin::DefaultOf(registry, wanted);
    if (inst == nullptr) return AVM_NOT_FOUND;
    Fill(application, *inst);
    return 0;
}

AVM_EXPORT int GetApplication(const char* name, const char* version, const char* platform,
                              AvmApplication* application) {
    ClearReceived();
    const std::string wantedName = Received(0, name);
    const std::string wantedVersion = Received(1, version);
    const std::string wantedPlatform = Received(2, platform);
    if (name == nullptr || version == nullptr || platform == nullptr || application == nullptr) {
        return AVM_BAD_ARGUMENT;
    }
    const Registry registry = avm_standin::LoadRegistry();
    const Installation* found = nullptr;
    // An empty or all-blank version asks for the default installation of the name on the platform.
    if (wantedVersion.empty()) {
        found = avm_standin::DefaultOf(registry, wantedName, wantedPlatform);
    } else {
        // The first installation in the order VersionsOf returns wins; an empty platform accepts
        // any platform.
        for (const auto* inst : avm_standin::VersionsOf(registry, wantedName)) {
            if (inst->version == wantedVersion &&
                (wantedPlatform.empty() || inst->platform == wantedPlatform)) {
                found = inst;
                break;
            }
        }
    }
    if (found == nullptr) return AVM_NOT_FOUND;
    Fill(application, *found);
    return 0;
}

// The pointer stays valid until the next call that clears or records texts; an index outside 0 to
// 2 gets an empty string.
AVM_EXPORT const char* AvmStandInLastText(int which) {
    if (which < 0 || which > 2) return "";
    return lastTexts[static_cast<std::size_t>(which)].c_str();
}

}  // extern "C"
