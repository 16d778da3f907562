#pragma once
// Location and loading of the outside solver's library: the solver's
// installation record from the application-version manager, the two version
// tests and the loading of "libMurlen.so" from the installation directory.
#include <string>

namespace Corvis::ApplicationVersionManager::API {
class Application;
}

// Reloads the manager's list and returns the default "Murlen" installation,
// or null (also when the manager throws).
Corvis::ApplicationVersionManager::API::Application* GetDefaultMurlenApplication();

// 10.9.0 and later.
bool MurlenSupportsNodeRetention();

// 10.3.1 and later.
bool MurlenSupportsInProcessMode();

// Why the default solver cannot run in the analysis process, as a line of
// the run log (upper case, at most 72 characters); empty when it can.
std::string MurlenInProcessModeShortfall();

// The directory to load the library from: that of the solver's executable
// path; when the path is bare, missing or at the root, that of the running
// program `program`. Empty when neither gives a directory (a bare or relative
// program path, or the root, gives none).
std::string MurlenLibraryDirectory(const std::string& executable, const std::string& program);

// Empty on success, else the reason. The library stays loaded to the end of
// the process.
std::string LoadMurlenLibrary();

// What the last LoadMurlenLibrary found wrong with the library file itself:
// the path that holds no file, or the loader's reason for refusing it
// (empty after a success or a failure before the library was looked for).
std::string MurlenLibraryLoadFailure();

// The handle of the loaded library, null before a successful
// LoadMurlenLibrary.
void* LoadedMurlenLibrary();
