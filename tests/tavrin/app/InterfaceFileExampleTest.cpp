// The small example of both interface files in docs/TAVRIN.INP.md ("Writing
// the interface files"): the files are taken from the reference as they
// stand there and run, so that the example a user copies is one that runs.
// The result is checked by the equilibrium of the head, which the reference
// shows by hand: the pile and the superstructure's spring together carry the
// load.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ListingParts.hpp"
#include "TempDir.hpp"

using testsupport::ReadFile;
using wholerun::Contains;
using wholerun::Exit;
namespace fs = std::filesystem;

namespace {

// The section of the reference that holds the example.
std::string ExampleSection() {
    const std::string reference = ReadFile((testsupport::SourceDir() / "docs" / "TAVRIN.INP.md").string());
    const std::string title = "### Writing the interface files\n";
    const auto begin = reference.find(title);
    if (begin == std::string::npos) return std::string();
    const auto end = reference.find("\n### ", begin + title.size());
    return reference.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The code block that follows the first mention of `file` in the section:
// the file's lines as the reference gives them.
std::string FileOf(const std::string& section, const std::string& file) {
    const auto named = section.find("`" + file + "`");
    if (named == std::string::npos) return std::string();
    const auto open = section.find("\n```\n", named);
    if (open == std::string::npos) return std::string();
    const auto first = open + 5;
    const auto close = section.find("\n```\n", first - 1);
    if (close == std::string::npos || close < first) return std::string();
    return section.substr(first, close + 1 - first);
}

// The six values of pile 1 in the last table under `title` (not numbers
// when the table has no row of pile 1 first).
std::array<double, 6> PileOneRow(const std::string& listing, const std::string& title) {
    const auto rows = wholerun::HeadTable(listing, title);
    if (rows.empty() || rows.front().pile != 1) {
        std::array<double, 6> none{};
        none.fill(std::nan(""));
        return none;
    }
    return rows.front().v;
}

struct DocumentedExample {
    testsupport::TempDir dir;
    std::string section = ExampleSection();
    DocumentedExample() {
        for (const char* file : {"TAVRIN.INP", "ONEPILET1.FEM", "ONEPILEM21.VRX"})
            testsupport::WriteFile(file, FileOf(section, file));
        const fs::path soil = testsupport::SourceDir() / "examples" / "jacket4-superstructure";
        for (const char* file : {"VASKOL.VRX", "soil_70.fem"}) fs::copy_file(soil / file, file);
    }
    int Run() { return Exit("AVM_REGISTRY_FILE= \"" + std::string(TAVRIN_EXE) + "\" /fos >stdout.txt 2>stderr.txt"); }
};

}  // namespace

TEST(InterfaceFileExample, TheReferenceHoldsTheThreeFilesOfTheExample) {
    const std::string section = ExampleSection();
    ASSERT_FALSE(section.empty());
    // Each file as a whole: from its first card to its end.
    EXPECT_EQ(FileOf(section, "TAVRIN.INP").rfind("One pile under a superstructure spring\n", 0), 0u);
    EXPECT_TRUE(Contains(FileOf(section, "TAVRIN.INP"), "\nEND\n"));
    for (const char* file : {"ONEPILET1.FEM", "ONEPILEM21.VRX"}) {
        const std::string text = FileOf(section, file);
        EXPECT_EQ(text.rfind("IDENT   ", 0), 0u) << file;
        EXPECT_TRUE(Contains(text, "\nIEND    ")) << file;
    }
    // The matrix interface file as a user writes it, before a run adds the
    // displacement records.
    EXPECT_FALSE(Contains(FileOf(section, "ONEPILEM21.VRX"), "AMDDISP"));
}

// The documented example runs, the superelement's support node and the pile
// are matched as the reference says, and the head is in equilibrium: the
// pile's head force plus the spring's force k u (k = 1e8 N/m, 1e10 Nm) is
// the load, in the pile-group axes (ALFA 180: Fz = -1e6 N downwards in the
// files is +1e6 N here).
TEST(InterfaceFileExample, PileAndSuperstructureSpringTogetherCarryTheLoad) {
    DocumentedExample example;
    ASSERT_EQ(example.Run(), 0) << ReadFile("stderr.txt");
    const std::string listing = ReadFile("TAVRIN.LIS");
    EXPECT_TRUE(Contains(listing, " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    1\n SUP.STRUCT NODE  PILE HEAD NO.\n"
                                  "           1           1\n"))
        << listing;
    // The superelement lists the support node and every pile node; the head
    // takes the support node's number, where it stands (run log).
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, "          1              1             1\n"
                                  "          3              1             2\n"
                                  "          4              1             3\n"
                                  "          5              1             4\n"
                                  "          6              1             5\n"))
        << log;
    EXPECT_TRUE(Contains(log, " NORMAL EXIT FROM TAVRIN"));
    // The matrix interface file was rewritten with the displacement records
    // of the superelement's six nodes; the documented one is its backup.
    EXPECT_EQ(ReadFile("ONEPILEM21.VRX.bak"), FileOf(example.section, "ONEPILEM21.VRX"));
    EXPECT_TRUE(Contains(ReadFile("ONEPILEM21.VRX"), "AMDDISP"));
    EXPECT_TRUE(Contains(listing, " LOAD VECTOR LABEL (JACKET) : LOADCASE NO.:    1  Storm towards +x ")) << listing;

    const auto u = PileOneRow(listing, " PILE HEAD GLOBAL RESULTING DISPLACEMENTS IN THE PILE-GROUP AXES");
    const auto f = PileOneRow(listing, " PILE HEAD GLOBAL RESULTING FORCES IN THE PILE-GROUP AXES");
    const std::array<double, 6> spring = {1e8, 1e8, 1e8, 1e10, 1e10, 1e10};
    const std::array<double, 6> load = {2e5, 0.0, 1e6, 0.0, 0.0, 0.0};
    for (int k = 0; k < 6; ++k) {
        const double springForce = spring[static_cast<std::size_t>(k)] * u[static_cast<std::size_t>(k)];
        const double pileForce = f[static_cast<std::size_t>(k)];
        // Five printed digits of each term.
        const double rounding = 1e-4 * (std::fabs(springForce) + std::fabs(pileForce)) + 1e-6;
        EXPECT_NEAR(pileForce + springForce, load[static_cast<std::size_t>(k)], rounding) << "freedom " << k + 1;
    }
    // Both carry a share: the pile is no rigid support and no free end.
    EXPECT_GT(f[0], 0.1 * load[0]);
    EXPECT_LT(f[0], 0.9 * load[0]);
    EXPECT_GT(f[2], 0.1 * load[2]);
    EXPECT_LT(f[2], 0.95 * load[2]);
    // The figures the reference quotes.
    EXPECT_NEAR(u[0], 1.2257e-3, 1e-7);
    EXPECT_NEAR(u[2], 9.7392e-4, 1e-8);
    EXPECT_NEAR(u[4], -4.7370e-5, 1e-9);
    EXPECT_NEAR(f[0], 7.7425e4, 5.0);
    EXPECT_NEAR(f[2], 9.0261e5, 50.0);
    EXPECT_NEAR(f[4], 4.7370e5, 50.0);
}

// The rule the reference states for piles from the pile input interface file:
// the superelement lists every pile node. Without the tip node it is refused.
TEST(InterfaceFileExample, SuperelementWithoutEveryPileNodeIsRefused) {
    DocumentedExample example;
    std::string matrix = ReadFile("ONEPILEM21.VRX");
    const std::string list = "          5.00000000E+00  6.00000000E+00\n";
    const auto at = matrix.find(list);
    ASSERT_NE(at, std::string::npos);
    matrix.replace(at, list.size(), "          5.00000000E+00  0.00000000E+00\n");
    testsupport::WriteFile("ONEPILEM21.VRX", matrix);
    EXPECT_NE(example.Run(), 0);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, "NO. OF NODES ON MATRIX INTERFACE FILE IS NOT EQUAL")) << log;
}
