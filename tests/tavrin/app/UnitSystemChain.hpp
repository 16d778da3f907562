#pragma once
// The chain Nobrak, Vaskol, Tavrin on one example in another unit system:
// the descriptions stay written in kN and m, the unit factors of the three
// inputs (FFACT and LFACT of "NOBRAK.INP" and "VASKOL.INP", the force and
// length unit factors of "TAVRIN.INP") become F and L, so that every value
// of every file is in the units of the factors (a length L times, a force F
// times the value of the run with factors 1).
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "BuildTree.hpp"

namespace unitchain {

namespace fs = std::filesystem;
using testsupport::ReadFile;

struct UnitSystem {
    double force;  // F: the force unit factor
    double length;  // L: the length unit factor
    const char* name;
};

inline std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Every line of `text` that holds `tag` (each profile of a soil
// description has its factors) with its first word replaced by `value`;
// false when no line holds the tag.
inline bool SetValue(std::string& text, const std::string& tag, double value) {
    bool found = false;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + tag.size())) {
        const std::size_t begin = text.rfind('\n', at) + 1;
        const std::size_t first = text.find_first_not_of(' ', begin);
        const std::size_t end = text.find(' ', first);
        // Not a comment line, and the tag after the line's first word.
        if (first >= at || end > at || text[first] == '*') continue;
        const std::string number = Number(value);
        text.replace(first, end - first, number);
        at += number.size() - (end - first);
        found = true;
    }
    return found;
}

inline int Exec(const std::string& program, const std::string& output) {
    const std::string command = "\"" + program + "\" >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// One run of the chain in a directory of its own. `tavrin` is the analysis
// input (a path); `edit` may change it before the factors are set, and
// `describe` the pile and soil descriptions (by their file names).
struct ChainRun {
    testsupport::TempDir dir;
    int nobrak = -1, vaskol = -1, tavrin = -1;

    ChainRun(const std::string& example, const fs::path& tavrinInput, const UnitSystem& u,
             const std::function<std::string(std::string)>& edit = nullptr,
             const std::function<std::string(const std::string&, std::string)>& describe = nullptr) {
        const fs::path source = testsupport::SourceDir() / "examples" / example;
        for (const char* name : {"NOBRAK.INP", "VASKOL.INP"}) {
            std::string text = ReadFile(source / name);
            if (describe != nullptr) text = describe(name, text);
            EXPECT_TRUE(SetValue(text, "FFACT", u.force)) << name;
            EXPECT_TRUE(SetValue(text, "LFACT", u.length)) << name;
            testsupport::WriteFile(name, text);
        }
        // Without an analysis input the chain ends after the generators.
        if (!tavrinInput.empty()) {
            std::string text = ReadFile(testsupport::SourceDir() / tavrinInput);
            if (edit != nullptr) text = edit(text);
            EXPECT_TRUE(SetValue(text, "FORCE UNIT FACTOR", u.force));
            EXPECT_TRUE(SetValue(text, "LENGTH UNIT FACTOR", u.length));
            testsupport::WriteFile("TAVRIN.INP", text);
        }
        nobrak = Exec(testsupport::NobrakExe(), "nobrak.txt");
        if (nobrak == 0) vaskol = Exec(testsupport::VaskolExe(), "vaskol.txt");
        if (vaskol == 0) tavrin = tavrinInput.empty() ? 0 : Exec(testsupport::TavrinExe(), "tavrin.txt");
    }
    bool Ended() const { return nobrak == 0 && vaskol == 0 && tavrin == 0; }
    std::string File(const std::string& name) const {
        return fs::exists(dir.path() / name) ? ReadFile(dir.path() / name) : std::string();
    }
};

// The line after the first line of `text` that begins with `start`, `skip`
// lines further on (0: the line itself).
inline std::string LineAfter(const std::string& text, const std::string& start, int skip) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(start, 0) != 0) continue;
        for (int k = 0; k < skip && std::getline(in, line);) {
            if (!line.empty()) ++k;
        }
        return line;
    }
    return {};
}

// The blank-separated words of a line.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace unitchain
