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
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "TextCount.hpp"

#include "ListingParts.hpp"
#include "TempDir.hpp"
#include "BuildTree.hpp"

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

// The head of the documented example in the listing: in equilibrium with
// the superstructure's spring, and the figures the reference quotes.
void ExpectTheDocumentedHead(const std::string& listing);

const std::string kDisplacements = " PILE HEAD GLOBAL RESULTING DISPLACEMENTS IN THE PILE-GROUP AXES";
const std::string kForces = " PILE HEAD GLOBAL RESULTING FORCES IN THE PILE-GROUP AXES";

struct HeadRows {
    std::array<double, 6> u, f;
};

struct DocumentedExample {
    testsupport::TempDir dir;
    std::string section = ExampleSection();
    DocumentedExample() {
        for (const char* file : {"TAVRIN.INP", "ONEPILET1.FEM", "ONEPILEM21.VRX"})
            testsupport::WriteFile(file, FileOf(section, file));
        const fs::path soil = testsupport::SourceDir() / "examples" / "jacket4-superstructure";
        for (const char* file : {"VASKOL.VRX", "soil_70.fem"}) fs::copy_file(soil / file, file);
    }
    int Run() { return Exit("AVM_REGISTRY_FILE= \"" + std::string(testsupport::TavrinExe()) + "\" /fos >stdout.txt 2>stderr.txt"); }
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

    ExpectTheDocumentedHead(listing);
}

namespace {

void ExpectTheDocumentedHead(const std::string& listing) {
    const auto u = PileOneRow(listing, kDisplacements);
    const auto f = PileOneRow(listing, kForces);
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

}  // namespace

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

namespace {

// The cards of an interface file's text, each with its continuation and text
// lines (the lines whose first column is blank).
std::vector<std::string> CardsOf(const std::string& text) {
    std::vector<std::string> cards;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (cards.empty() || (!line.empty() && line[0] != ' ')) cards.emplace_back();
        cards.back() += line + "\n";
    }
    return cards;
}

std::string Joined(const std::vector<std::string>& cards) {
    std::string text;
    for (const auto& c : cards) text += c;
    return text;
}

std::string NameOf(const std::string& card) { return card.substr(0, card.find(' ')); }

// The value of field k (from 1) of a card, in fields of 16 columns from
// column 9 over its number lines, replaced by f(value).
std::string WithField(std::string card, int k, const std::function<double(double)>& f) {
    const std::size_t line = static_cast<std::size_t>((k - 1) / 4), column = 8 + 16 * static_cast<std::size_t>((k - 1) % 4);
    std::size_t at = 0;
    for (std::size_t n = 0; n < line; ++n) at = card.find('\n', at) + 1;
    char field[32];
    std::snprintf(field, sizeof field, "%16.8E", f(std::stod(card.substr(at + column, 16))));
    card.replace(at + column, 16, field);
    return card;
}

// The fields of every card of a name changed by f.
std::string EveryCard(const std::string& text, const std::string& name, const std::vector<int>& fields,
                      const std::function<double(double)>& f) {
    auto cards = CardsOf(text);
    for (auto& c : cards)
        if (NameOf(c) == name)
            for (int k : fields) c = WithField(c, k, f);
    return Joined(cards);
}

double Minus(double v) { return -v; }

// The position section's cosines given as rows.
void SetCosines(std::string& input, const char* rows[3]) {
    const char* labels[3] = {"COS11 COS12 COS13", "COS21 COS22 COS23", "COS31 COS32 COS33"};
    for (int i = 0; i < 3; ++i) {
        const std::string old = std::string(" 0.0 0.0 0.0      ") + labels[i];
        const auto at = input.find(old);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, old.size(), std::string(rows[i]) + "      " + labels[i]);
    }
    const auto alfa = input.find(" 180.0            ALFA");
    ASSERT_NE(alfa, std::string::npos);
    input.replace(alfa, 6, "   0.0");
}

// The tip code (SPROPILE code 900) of the pile attribute set to `code`.
std::string TipCode(const std::string& fem, double code) {
    return EveryCard(fem, "SPROPILE", {5}, [code](double) { return code; });
}

// The cards of `names` moved before all other cards, in file order.
std::string First(const std::string& fem, const std::set<std::string>& names) {
    auto cards = CardsOf(fem);
    std::stable_partition(cards.begin(), cards.end(), [&](const std::string& c) { return names.count(NameOf(c)) != 0; });
    return Joined(cards);
}

// Each card of `names` given twice, the copy right after it.
std::string Twice(const std::string& fem, const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& c : CardsOf(fem)) {
        out.push_back(c);
        if (names.count(NameOf(c)) != 0) out.push_back(c);
    }
    return Joined(out);
}

struct Files {
    std::string input, fem, matrix;
};

struct Variant {
    const char* name;
    std::function<void(Files&)> change;
    // The head the run must reach: the documented one, or that of the
    // variant named here.
    const char* sameAs = nullptr;
    int warnings = 0;  // cards given twice, named on the run log
};

}  // namespace

// One structure written in the ways the files allow gives one answer: its
// cards in another order (those that name others first: GELREF1 before its
// GELMNT1, SCONMESH before its SCONCEPT, SPROSELE before the SCONPLIS of its
// list), its model axes pointing another way with the position section that
// turns them back into the pile-group axes (z downwards: (x, -y, -z) with the
// unit cosines; turned about z: (-x, -y, z) with the cosines diag(-1, 1,
// -1)), or cards given twice (each named in a warning, the last one used).
// Before, a model with z downwards put the pile upside down (its head at Z =
// 15, X-DSP 2.37E-04 m instead of 1.2257E-03), SPROSELE before SCONPLIS
// dropped the tip code, SCONMESH before SCONCEPT refused the pile as not
// connected, a second SCONMESH card doubled the pile's elements and a second
// SPROPILE card changed every pile's tip code without a word.
TEST(InterfaceFileExample, OneStructureWrittenInEveryWayTheFilesAllowGivesOneAnswer) {
    const char* unit[3] = {"1.0 0.0 0.0", "0.0 1.0 0.0", "0.0 0.0 1.0"};
    const char* turned[3] = {"-1.0 0.0 0.0", "0.0 1.0 0.0", "0.0 0.0 -1.0"};
    const Variant variants[] = {
        {"as documented", [](Files&) {}},
        {"cards that name others first",
         [](Files& f) { f.fem = First(f.fem, {"GELREF1", "SCONMESH", "SPROSELE", "TDSCONC", "SPROPILE"}); }},
        {"z axis downwards",
         [&](Files& f) {
             for (std::string* t : {&f.fem, &f.matrix}) *t = EveryCard(*t, "GCOORD", {3, 4}, Minus);
             f.matrix = EveryCard(f.matrix, "AMDLOAD", {8, 9, 11, 12}, Minus);  // Fy, Fz, My, Mz
             SetCosines(f.input, unit);
         }},
        {"turned about z",
         [&](Files& f) {
             for (std::string* t : {&f.fem, &f.matrix}) *t = EveryCard(*t, "GCOORD", {2, 3}, Minus);
             f.matrix = EveryCard(f.matrix, "AMDLOAD", {7, 8, 10, 11}, Minus);  // Fx, Fy, Mx, My
             SetCosines(f.input, turned);
         }},
        {"cards given twice",
         [](Files& f) {
             f.fem = Twice(f.fem, {"IDENT", "GCOORD", "BNBCD", "MISOSEL", "GPIPE", "GBEAMG", "SCONMESH", "SCONPLIS",
                                   "SPROSELE", "SPROPILE", "IEND"});
         },
         nullptr, 17},
        {"tip code 1", [](Files& f) { f.fem = TipCode(f.fem, 1); }, "tip code 1"},
        {"tip code 1, its cards in another order",
         [](Files& f) { f.fem = First(TipCode(f.fem, 1), {"SPROPILE", "SPROSELE", "SCONMESH"}); }, "tip code 1"},
        {"tip code 0 given again as 1",
         [](Files& f) {
             auto cards = CardsOf(f.fem);
             const auto at = std::find_if(cards.begin(), cards.end(), [](const std::string& c) { return NameOf(c) == "SPROPILE"; });
             ASSERT_NE(at, cards.end());
             cards.insert(at + 1, CardsOf(TipCode(*at, 1)).front());
             f.fem = Joined(cards);
         },
         "tip code 1", 1},
    };
    std::map<std::string, HeadRows> heads;
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        DocumentedExample example;
        Files f{ReadFile("TAVRIN.INP"), ReadFile("ONEPILET1.FEM"), ReadFile("ONEPILEM21.VRX")};
        v.change(f);
        testsupport::WriteFile("TAVRIN.INP", f.input);
        testsupport::WriteFile("ONEPILET1.FEM", f.fem);
        testsupport::WriteFile("ONEPILEM21.VRX", f.matrix);
        if (example.Run() != 0) {
            ADD_FAILURE() << "the run ended with an error\n" << ReadFile("TAVRIN.MLG");
            continue;
        }
        const std::string listing = ReadFile("TAVRIN.LIS");
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_EQ(testsupport::Count(log, "WARNING FROM SR/OPEMIF : CARD "), v.warnings) << log;
        const HeadRows h{PileOneRow(listing, kDisplacements), PileOneRow(listing, kForces)};
        if (!v.sameAs) {
            ExpectTheDocumentedHead(listing);
            continue;
        }
        const auto known = heads.find(v.sameAs);
        if (known == heads.end()) {
            heads[v.name] = h;
            // The fixed tip carries the head load otherwise than the Q-z curve.
            EXPECT_GT(std::fabs(h.u[2] - 9.7392e-4), 1e-6);
            continue;
        }
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(h.u[static_cast<std::size_t>(k)], known->second.u[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(h.f[static_cast<std::size_t>(k)], known->second.f[static_cast<std::size_t>(k)]) << k;
        }
    }
}
