#pragma once
// Whole runs of a program on an input in which one numeric field at a time
// is replaced by a very large value (1e100, 1e300, or 1e400, which reads as
// beyond the double range): the run must end with its status line, either
// normally or with a message, and never by a signal.
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.hpp"

namespace testsupport {

// A blank-separated token of a value line that is a number as a whole.
struct NumericField {
    std::size_t position = 0;
    std::size_t length = 0;
    int line = 0;  // 1-based
};

// The numeric fields of an input text, after its first `skipLines` lines
// (the title) and outside comment lines (starting with '*').
inline std::vector<NumericField> NumericFields(const std::string& text, int skipLines) {
    std::vector<NumericField> fields;
    std::size_t at = 0;
    for (int line = 1; at < text.size(); ++line) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (line > skipLines && text[at] != '*') {
            std::size_t i = at;
            while (i < end) {
                while (i < end && (text[i] == ' ' || text[i] == '\r')) ++i;
                std::size_t j = i;
                while (j < end && text[j] != ' ' && text[j] != '\r') ++j;
                if (j > i) {
                    const std::string token = text.substr(i, j - i);
                    char* stop = nullptr;
                    std::strtod(token.c_str(), &stop);
                    const bool digit = token.find_first_of("0123456789") != std::string::npos;
                    if (digit && stop == token.c_str() + token.size() && token.find_first_of("xX") == std::string::npos) {
                        fields.push_back({i, j - i, line});
                    }
                }
                i = j;
            }
        }
        at = end + 1;
    }
    return fields;
}

// The numeric fields with one row of each table: a field is left out when
// an earlier line under the same heading (the last line before it without
// numbers) has as many tokens and a numeric field in the same place. The
// rows of a table go through the same code, so every kind of field is run
// while the run count stays bounded.
inline std::vector<NumericField> DistinctNumericFields(const std::string& text, int skipLines) {
    const std::vector<NumericField> all = NumericFields(text, skipLines);
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    auto tokens = [&](int line) {
        std::istringstream in(lines[static_cast<std::size_t>(line - 1)]);
        int n = 0;
        for (std::string t; in >> t;) ++n;
        return n;
    };
    std::vector<bool> numericLine(lines.size() + 1, false);
    for (const auto& f : all) numericLine[static_cast<std::size_t>(f.line)] = true;
    std::vector<std::string> seen;
    std::vector<NumericField> kept;
    std::size_t lineStart = 0;
    int currentLine = 0, index = 0;
    for (const auto& f : all) {
        if (f.line != currentLine) {
            currentLine = f.line;
            index = 0;
            lineStart = text.rfind('\n', f.position);
            lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        }
        // The token's place in its line.
        std::istringstream in(text.substr(lineStart, f.position - lineStart));
        index = 0;
        for (std::string t; in >> t;) ++index;
        int heading = f.line - 1;
        while (heading > 0 && numericLine[static_cast<std::size_t>(heading)]) --heading;
        const std::string key = std::to_string(heading) + "/" + std::to_string(tokens(f.line)) + "/" +
                                std::to_string(index);
        bool found = false;
        for (const auto& k : seen) found = found || k == key;
        if (found) continue;
        seen.push_back(key);
        kept.push_back(f);
    }
    return kept;
}

inline std::string WithField(std::string text, const NumericField& f, const std::string& value) {
    return text.replace(f.position, f.length, value);
}

// Runs `exe` in the working directory, its output streams to "stdout.txt"
// and "stderr.txt". Returns the wait status.
inline int RunInWorkingDirectory(const std::string& exe) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) ::dup2(out, 1);
        if (err >= 0) ::dup2(err, 2);
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        ::execv(exe.c_str(), argv);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// What is wrong with the end of a run with exit code `code` (as the shell
// sees it: -1 is 255), or an empty text: exit code 0 with the normal status
// line, or exit code 1 or 255 with a message ("****" or "ERROR" in the run
// log before its error status line, when it has one, in the listing or on
// the error stream).
inline std::string ExitFault(int code, const std::string& program, const std::string& runLog,
                             const std::string& listing) {
    code &= 255;
    const std::string normal = " NORMAL EXIT FROM " + program;
    const std::string error = " ERROR EXIT FROM " + program;
    const std::string stderrText = std::filesystem::exists("stderr.txt") ? ReadFile("stderr.txt") : "";
    if (code == 0) {
        if (runLog.find(normal) == std::string::npos) return "exit code 0 without the normal status line";
        return "";
    }
    if (code != 1 && code != 255) return "exit code " + std::to_string(code) + "; " + stderrText;
    // A stop raised by a routine ends the run without the status line.
    const std::size_t end = runLog.find(error);
    const std::string before = (end == std::string::npos ? runLog : runLog.substr(0, end)) + listing + stderrText;
    if (before.find("****") == std::string::npos && before.find("ERROR") == std::string::npos &&
        before.find("rror") == std::string::npos) {
        return "error exit without a message";
    }
    return "";
}

// The same for a run as a child process with wait status `status`.
inline std::string RunEndFault(int status, const std::string& program, const std::string& runLog,
                               const std::string& listing) {
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status)) return "did not exit";
    return ExitFault(WEXITSTATUS(status), program, runLog, listing);
}

}  // namespace testsupport
