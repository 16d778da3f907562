#pragma once
// The Fortran compiler that the conformance tests compare the runtime with:
// a program written by the test is compiled by gfortran (found when the suite
// is configured, testsupport::Gfortran()) and run in the test's directory.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "BuildTree.hpp"

namespace testsupport {

// Runs `args` (the program's path first) with its standard output and error
// in the file `log`; the exit status, -1 when it did not exit.
inline int RunProgram(const std::vector<std::string>& args, const std::string& log) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* f = std::freopen(log.c_str(), "w", stderr);
        if (f != nullptr) ::dup2(::fileno(stderr), 1);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fails the calling test when the compiler is missing or cannot be run.
inline void ExpectFortranCompiler(const std::string& gfortran) {
    ASSERT_FALSE(gfortran.empty()) << "gfortran was not found when the suite was configured: install it with "
                                      "scripts/deps.sh (it is the oracle of this test)";
    ASSERT_EQ(::access(gfortran.c_str(), X_OK), 0) << gfortran << " cannot be run";
}

}  // namespace testsupport
