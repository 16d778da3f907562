// The C++ interface of the manager, served from the same registry file as
// the C functions (see Registry.hpp).
#include "ApplicationVersionManagerApi.hpp"

#include <memory>
#include <vector>

#include "Registry.hpp"


namespace Corvis::ApplicationVersionManager::API {

namespace {

// The marker of a field the manager does not know: "(none)" in the registry
// gives a null text.
constexpr const char* kUnknown = "(none)";

avm_standin::Registry& Loaded() {
    static avm_standin::Registry registry;
    return registry;
}

// Records handed out are kept to the end of the process.
std::vector<std::unique_ptr<Application>>& HandedOut() {
    static std::vector<std::unique_ptr<Application>> records;
    return records;
}

std::wstring Widen(const std::string& s) {
    std::wstring w;
    for (unsigned char c : s) w.push_back(static_cast<wchar_t>(c));
    return w;
}

}  // namespace

Application::Application(std::wstring executable, bool hasExecutable, std::wstring version, bool hasVersion)
    : executable_(std::move(executable)),
      hasExecutable_(hasExecutable),
      version_(std::move(version)),
      hasVersion_(hasVersion) {}

const wchar_t* Application::get_ExeFilePath() const {
    return hasExecutable_ ? executable_.c_str() : nullptr;
}

const wchar_t* Application::get_VersionNumber() const {
    return hasVersion_ ? version_.c_str() : nullptr;
}

void Reload() { Loaded() = avm_standin::LoadRegistry(); }

Application* GetDefaultApplication(const std::string& name) {
    const avm_standin::Installation* inst = avm_standin::DefaultOf(Loaded(), name);
    if (inst == nullptr) return nullptr;
    const bool hasExe = inst->executable != kUnknown;
    const bool hasVersion = inst->version != kUnknown;
    HandedOut().push_back(std::make_unique<Application>(hasExe ? Widen(inst->executable) : std::wstring(), hasExe,
                                                        hasVersion ? Widen(inst->version) : std::wstring(),
                                                        hasVersion));
    return HandedOut().back().get();
}

}  // namespace Corvis::ApplicationVersionManager::API
