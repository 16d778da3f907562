#include "tavrin/input/SolverLibrary.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "ApplicationVersionManagerApi.hpp"
#include "common/InterpolationAndText.hpp"

namespace avm = Corvis::ApplicationVersionManager::API;

namespace {

void* libraryHandle = nullptr;
std::string loadFailure;  // why the last LoadMurlenLibrary loaded nothing

// A version text reads as a version when it has three dot-separated pieces,
// the first two all digits and the third beginning with one ("10.9.0",
// "10.9.0abc", "10.9.0.1"); "ten" or "10" does not.
bool ReadsAsVersion(const std::string& text) {
    const auto pieces = Common::SplitString(text, ".");
    if (pieces.size() < 3) return false;
    const auto digits = [](const std::string& piece) {
        return !piece.empty() && piece.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(pieces[0]) && digits(pieces[1]) && !pieces[2].empty() && pieces[2][0] >= '0' && pieces[2][0] <= '9';
}

// Each wide character keeps its low 8 bits; null gives "".
std::string Narrow(const wchar_t* text) {
    std::string s;
    if (text == nullptr) return s;
    for (; *text != L'\0'; ++text) s.push_back(static_cast<char>(static_cast<unsigned long>(*text) & 0xFFu));
    return s;
}

// The default solver's version; none without an installation, without a
// version text, or with a text that does not read as a version (a malformed
// registry entry is no usable solver).
std::optional<Common::VersionNumber> DefaultVersion() {
    avm::Application* app = GetDefaultMurlenApplication();
    if (app == nullptr || app->get_VersionNumber() == nullptr) return std::nullopt;
    if (!ReadsAsVersion(Narrow(app->get_VersionNumber()))) return std::nullopt;
    try {
        return Common::SplitVersion(Narrow(app->get_VersionNumber()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

avm::Application* GetDefaultMurlenApplication() {
    try {
        avm::Reload();
        return avm::GetDefaultApplication("Murlen");
    } catch (...) {
        return nullptr;
    }
}

bool MurlenSupportsNodeRetention() {
    const auto v = DefaultVersion();
    return v && (v->major > 10 || (v->major == 10 && v->minor > 8));
}

bool MurlenSupportsInProcessMode() {
    const auto v = DefaultVersion();
    return v && (v->major > 10 || (v->major == 10 && v->minor > 3) || (v->major == 10 && v->minor == 3 && v->patch > 0));
}

std::string MurlenInProcessModeShortfall() {
    if (MurlenSupportsInProcessMode()) return std::string();
    avm::Application* app = GetDefaultMurlenApplication();
    if (app == nullptr) return "NO INSTALLATION \"Murlen\" IS REGISTERED WITH THE VERSION MANAGER";
    if (app->get_VersionNumber() == nullptr) return "THE SOLVER INSTALLATION HAS NO READABLE VERSION";
    std::string version = Narrow(app->get_VersionNumber());
    const bool readable = DefaultVersion().has_value();
    if (version.size() > 20) version = version.substr(0, 20) + "...";
    if (!readable) return "SOLVER VERSION \"" + version + "\" DOES NOT READ AS A VERSION N.N.N";
    return "SOLVER VERSION \"" + version + "\" IS EARLIER THAN 10.3.1";
}

std::string MurlenLibraryDirectory(const std::string& executable, const std::string& program) {
    const std::filesystem::path given = std::filesystem::path(executable).parent_path();
    if (!given.empty() && given != given.root_path()) return given.string();
    const std::filesystem::path own = std::filesystem::path(program).parent_path();
    if (!own.is_absolute() || own == own.root_path()) return std::string();
    return own.string();
}

std::string LoadMurlenLibrary() {
    loadFailure.clear();
    avm::Application* app = GetDefaultMurlenApplication();
    if (app == nullptr) return "Application version manager not found!";
    const std::string executable = Narrow(app->get_ExeFilePath());
    if (!MurlenSupportsInProcessMode()) return "Murlen versions earlier than 10.3.1 cannot run in Murlen 10 mode!";
    std::error_code ec;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string directory = MurlenLibraryDirectory(executable, ec ? std::string() : program);
    if (directory.empty()) return "Murlen DLL not found: no installation directory is known!";
    const std::string path = directory + "/libMurlen.so";
    // Only an absolute path is loaded (dlopen would search for anything
    // else); nothing changes the search path.
    if (!std::filesystem::path(path).is_absolute() || !std::filesystem::exists(path, ec)) {
        loadFailure = "No file " + path;
        return "Murlen DLL not found in location " + directory + "!";
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* cause = dlerror();
        loadFailure = cause != nullptr ? std::string(cause) : "The library " + path + " cannot be loaded";
        return "Failed to load Murlen DLL!";
    }
    libraryHandle = handle;
    return std::string();
}

void* LoadedMurlenLibrary() { return libraryHandle; }

std::string MurlenLibraryLoadFailure() { return loadFailure; }
