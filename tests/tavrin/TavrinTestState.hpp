#pragma once
// A TavrinCommon in a fresh working directory, with the listing (unit 14) and
// the run log (unit 16) open and a fixed clock, for tests of the routines
// that write to them.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "tavrin/frame/RunClock.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace tavrintest {

class FixedClock final : public Tavrin::IRunClock {
public:
    Tavrin::LocalTime now;
    std::int64_t milliseconds = 0;
    Tavrin::LocalTime Now() const override { return now; }
    std::int64_t MonotonicMilliseconds() const override { return milliseconds; }
};

// 14:05:09 on 3 March 2026.
inline Tavrin::LocalTime March3() {
    Tavrin::LocalTime t;
    t.year = 2026;
    t.month = 2;
    t.day = 3;
    t.hour = 14;
    t.minute = 5;
    t.second = 9;
    return t;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The words of a line, as a reader of a listing takes them: split at blanks.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct State {
    testsupport::TempDir dir;  // first: outlives the state and its files
    std::unique_ptr<TavrinCommon> cmn = std::make_unique<TavrinCommon>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();

    State() {
        clock->now = March3();
        cmn->RUNCLOCK = clock;
        cmn->NF14 = 14;
        cmn->NF16 = 16;
        cmn->io.open(14, "TAVRIN.LIS").status("new");
        cmn->io.open(16, "TAVRIN.MLG").status("new");
    }

    // Closes both files and returns their contents.
    std::string Listing() {
        cmn->io.close(14);
        return testsupport::ReadFile("TAVRIN.LIS");
    }
    std::string RunLog() {
        cmn->io.close(16);
        return testsupport::ReadFile("TAVRIN.MLG");
    }
};

}  // namespace tavrintest
