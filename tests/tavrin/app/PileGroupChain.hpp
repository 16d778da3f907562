#pragma once
// The chain Nobrak, Vaskol, Tavrin run on the pile-group example in a
// temporary directory, and the pile-head tables of its listing, shared by the
// whole-run tests of that example.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "TextCount.hpp"
#include "BuildTree.hpp"

namespace pilegroup {

using testsupport::ReadFile;
namespace fs = std::filesystem;

using Row = std::array<double, 6>;  // three forces (translations), three moments (rotations)

constexpr int kPiles = 7;

inline int Exec(const std::string& program, const std::string& output) {
    const std::string command = "\"" + program + "\" >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The example's descriptions copied into the working directory, the analysis
// input `input` as "TAVRIN.INP"; with `piles`, that file of the tests' data
// (tests/tavrin/app/data) as "NOBRAK.INP" instead of the example's.
inline void CopyExample(const std::string& name, const std::string& input = "TAVRIN.INP",
                        const std::string& piles = "") {
    const fs::path dir = testsupport::SourceDir() / "examples" / name;
    fs::copy_file(piles.empty() ? dir / "NOBRAK.INP" : testsupport::SourceDir() / "tests/tavrin/app/data" / piles,
                  "NOBRAK.INP");
    fs::copy_file(dir / "VASKOL.INP", "VASKOL.INP");
    fs::copy_file(dir / input, "TAVRIN.INP");
}

// Every increment line of the example with IPRT2 = 11 (its head tables are
// printed, so that each increment's head values can be read) and MISC(11) =
// 100 x pile: the re-analysis calibrated on that pile.
inline std::string WithReanalysis(const std::string& input, int pile) {
    const std::regex line(R"(\n (\d) (\d) 50 \d+ (\d+) 0 (\S+) 0\.0001 0 0 0 0 0 0\n)");
    std::string out = input;
    for (int pass = 0; pass < 2; ++pass)  // neighbouring lines share a newline
        out = std::regex_replace(out, line, "\n $1 $2 50 11 $3 0 $4 0.0001 0 0 0 0 0 " + std::to_string(100 * pile) + "\n");
    return out;
}

inline void RunGenerators() {
    ASSERT_EQ(Exec(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
    ASSERT_EQ(Exec(testsupport::VaskolExe(), "vaskol.txt"), 0) << ReadFile("VASKOL.MLG");
}

int RunTavrin() { return Exec(testsupport::TavrinExe(), "tavrin.txt"); }

// The rows of one pile-head table of the listing, per pile 1..7, of every
// occurrence of `title` (one per load vector: the input prints the tables at
// the last increment of each).
inline std::vector<std::vector<Row>> Tables(const std::string& listing, const std::string& title) {
    std::vector<std::vector<Row>> tables;
    for (auto at = listing.find(title); at != std::string::npos; at = listing.find(title, at + 1)) {
        std::istringstream in(listing.substr(at));
        std::string line;
        std::vector<Row> rows(kPiles);
        int found = 0;
        while (found < kPiles && std::getline(in, line)) {
            int pile = 0, con = 0;
            double x, y, z;
            Row r;
            if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf", &pile, &con, &x, &y, &z, &r[0],
                            &r[1], &r[2], &r[3], &r[4], &r[5]) == 11 &&
                pile >= 1 && pile <= kPiles) {
                rows[static_cast<std::size_t>(pile - 1)] = r;
                ++found;
            }
        }
        EXPECT_EQ(found, kPiles) << title;
        tables.push_back(rows);
    }
    return tables;
}

inline const char* const kDisplacements = "PILE HEAD GLOBAL RESULTING DISPLACEMENTS";
inline const char* const kForces = "PILE HEAD GLOBAL RESULTING FORCES";

// The listing values carry five digits.
inline void ExpectRow(const Row& got, const Row& want, double scale, const std::string& what) {
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 1e-4 * scale) << what << " component " << k + 1;
}

using testsupport::Count;

// A run of the chain on one variant, with its listing.
struct GroupRun {
    testsupport::TempDir dir;
    std::string listing, log;
    int code = -1;
    explicit GroupRun(const std::string& example, const std::string& input = "TAVRIN.INP",
                      const std::string& piles = "") {
        CopyExample(example, input, piles);
        RunGenerators();
        Finish();
    }
    void Finish() {
        code = RunTavrin();
        listing = fs::exists("TAVRIN.LIS") ? ReadFile("TAVRIN.LIS") : "";
        log = fs::exists("TAVRIN.MLG") ? ReadFile("TAVRIN.MLG") : "";
    }
};

}  // namespace pilegroup
