#pragma once
// C++ interface of the application-version manager: the manager keeps a list
// of installed applications, which Reload reads afresh, and hands out
// records of installed applications that it owns (callers never free them).
#include <string>

namespace Corvis::ApplicationVersionManager::API {

// One installed application. Texts are wide; a text the manager does not
// know is a null pointer.
class __attribute__((visibility("default"))) Application {
public:
    Application(std::wstring executable, bool hasExecutable, std::wstring version, bool hasVersion);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Path of the application's executable, or null.
    const wchar_t* get_ExeFilePath() const;
    // Version number, "major.minor.patch...", or null.
    const wchar_t* get_VersionNumber() const;

private:
    std::wstring executable_;
    bool hasExecutable_;
    std::wstring version_;
    bool hasVersion_;
};

// Reads the list of installed applications afresh.
__attribute__((visibility("default"))) void Reload();

// The default version of the application `name` in the list read by the last
// Reload, or null when there is none. The record stays valid until the
// process ends.
__attribute__((visibility("default"))) Application* GetDefaultApplication(const std::string& name);

}  // namespace Corvis::ApplicationVersionManager::API
