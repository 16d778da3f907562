#pragma once
// A solver installation for the tests of the solver route: the stand-in
// library in <dir>/murlen/bin beside the executable that the version
// manager's registry names, registered under a version text.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.hpp"
#include "BuildTree.hpp"

namespace solvertest {

class SolverInstallation {
public:
    // `dir` is the working directory of the test (the registry file goes there).
    SolverInstallation(const std::filesystem::path& dir, const std::string& version, bool library = true)
        : dir_(dir), bin_(dir / "murlen" / "bin") {
        std::filesystem::create_directories(bin_);
        if (library) std::filesystem::create_symlink(testsupport::MurlenLibrary(), bin_ / "libMurlen.so");
        Register(version, (bin_ / "murlen").string());
    }
    ~SolverInstallation() { unsetenv("AVM_REGISTRY_FILE"); }
    SolverInstallation(const SolverInstallation&) = delete;
    SolverInstallation& operator=(const SolverInstallation&) = delete;

    void Register(const std::string& version, const std::string& executable) const {
        testsupport::WriteFile(dir_ / "registry.txt", "Murlen | " + version + " | " + executable + "\n");
        setenv("AVM_REGISTRY_FILE", (dir_ / "registry.txt").string().c_str(), 1);
    }
    const std::filesystem::path& bin() const { return bin_; }

private:
    std::filesystem::path dir_, bin_;
};

}  // namespace solvertest
