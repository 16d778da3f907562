// Whole runs of the example jacket (examples/jacket4-superstructure) by run
// mode and by the source of the pile data, each to a normal end.
//
// The superstructure is the four-leg jacket of the example's README: per
// freedom the condensed stiffness at the feet is ab/(a + 4b) (4I - J), whose
// rows sum to zero, so the pile heads together carry exactly the condensed
// loads: Fx 2.5e6 at foot 1 and 5e5 at feet 2 to 4 (4e6 in all) and Fz -1e7
// at every foot (4e7 in all, downwards; +Z in the pile-group axes, where
// ALFA = 180 turns y and z). The deck couples every two feet alike and the
// four piles are the same, so piles 2, 3 and 4, which carry the same loads,
// give the same results, and the four equal vertical loads give four equal
// vertical forces.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DenseSolve6.hpp"
#include "TempDir.hpp"
#include "TextCount.hpp"
#include "CardNames.hpp"
#include "ListingParts.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"
#include "BuildTree.hpp"

using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;
using testsupport::CardNames;
using testsupport::ReadFile;
using wholerun::Contains;
using wholerun::Exit;
using wholerun::HeadDisplacements;
using wholerun::HeadRow;
using wholerun::HeadTable;
namespace fs = std::filesystem;

namespace {


struct JacketRun {
    testsupport::TempDir dir;
    JacketRun() {
        for (const auto& entry : fs::directory_iterator(testsupport::SourceDir() / "examples" / "jacket4-superstructure")) {
            fs::copy_file(entry.path(), entry.path().filename());
        }
    }
    // A solver installation of `version` with the stand-in library.
    std::string Solver(const std::string& version = "10.9.0") {
        fs::create_directories("murlen/bin");
        fs::create_symlink(testsupport::MurlenLibrary(), "murlen/bin/libMurlen.so");
        testsupport::WriteFile("registry.txt",
                               "Murlen | " + version + " | " + (dir.path() / "murlen/bin/murlen").string() + "\n");
        return "AVM_REGISTRY_FILE=" + (dir.path() / "registry.txt").string();
    }
    int Run(const std::string& arguments, const std::string& environment = "AVM_REGISTRY_FILE=") {
        return Exit(environment + " \"" + std::string(testsupport::TavrinExe()) + "\" " + arguments + " >stdout.txt 2>stderr.txt");
    }
    // The example's interface files as they were with eight elements of 5 m
    // a pile (nodes 9-44 of the pile input interface file, the superelement's
    // 4 feet and 36 pile nodes), for the checks whose figures follow that
    // mesh.
    void EarlierElements() {
        const fs::path data = testsupport::SourceDir() / "tests/tavrin/app/data/jacket-earlier-elements";
        for (const char* file : {"JACKETT1.FEM", "JACKETM21.VRX"}) {
            fs::copy_file(data / file, file, fs::copy_options::overwrite_existing);
        }
    }
    // "PILE.07" from the example's pile description.
    int Nobrak() { return Exit("\"" + std::string(testsupport::NobrakExe()) + "\" >nobrak.txt 2>&1"); }
    int Vaskol() { return Exit("\"" + std::string(testsupport::VaskolExe()) + "\" >vaskol.txt 2>&1"); }
};

std::vector<IO::Kobran::DataGroup> Cards(const std::string& path) {
    IO::Kobran::VrxReader reader;
    reader.Read(path);
    return reader.GetDataGroups();
}

std::string Name(const IO::Kobran::DataGroup& g) { return g.GetName().substr(0, g.GetName().find(' ')); }

// The input phases ran through and the load loop took the superstructure's
// load vector.
void ExpectInputPhases(const std::string& listing) {
    EXPECT_TRUE(Contains(listing, " PILE DATA FILE USED : \n Model      8.1-03   , STRUCTURE, LEVEL    1 TYPE     1 OF "
                                  "04-Feb-2020 09:05:07"))
        << listing;
    EXPECT_TRUE(Contains(listing, " SUPERSTRUCTURE USED :")) << listing;
    // The superstructure's load case is labelled with the load vector's name
    // (TDLOAD of the pile input interface file, "LC1" when the piles come
    // from "PILE.07"), not with the program field of the DATE card.
    const std::string log = ReadFile("TAVRIN.MLG");
    const std::string name = fs::exists("PILE.07") ? "LC1" : "Storm from west";
    EXPECT_TRUE(Contains(log, " LOAD VECTOR NO =    1\n --------------------\n\n LOADCASE NO.:    1  " + name + " ")) << log;
    EXPECT_FALSE(Contains(log, " Model  LOADCASE")) << log;
}

void ExpectNormalEnd(int code) {
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), " NORMAL EXIT FROM TAVRIN"));
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.LIS"), " NORMAL EXIT FROM TAVRIN"));
}


// The head tables name their axes, the pile-group axes.
const std::string kDisplacements = " PILE HEAD GLOBAL RESULTING DISPLACEMENTS IN THE PILE-GROUP AXES";
const std::string kForces = " PILE HEAD GLOBAL RESULTING FORCES IN THE PILE-GROUP AXES";

// Two values of the listing's 1p,e11.4 print agree to its five digits.
bool Near(double a, double b) { return std::fabs(a - b) <= 1.0e-4 * std::max(std::fabs(a), std::fabs(b)); }

void ExpectSameTable(const std::vector<HeadRow>& a, const std::vector<HeadRow>& b, const std::string& what) {
    ASSERT_EQ(a.size(), 4u) << what;
    ASSERT_EQ(b.size(), a.size()) << what;
    for (std::size_t p = 0; p < a.size(); ++p) {
        EXPECT_EQ(a[p].pile, b[p].pile) << what;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a[p].head[k], b[p].head[k]) << what << " pile " << p + 1;
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(Near(a[p].v[k], b[p].v[k])) << what << " pile " << p + 1 << " value "
                                                                             << k + 1 << ": " << a[p].v[k] << " "
                                                                             << b[p].v[k];
    }
}

// The pile-head displacements and forces of the listing in the working
// directory.
struct HeadResults {
    std::vector<HeadRow> displacements, forces;
};

HeadResults Heads() {
    const std::string listing = ReadFile("TAVRIN.LIS");
    return {HeadTable(listing, kDisplacements), HeadTable(listing, kForces)};
}

void ExpectSameHeads(const HeadResults& a, const HeadResults& b) {
    ExpectSameTable(a.displacements, b.displacements, "displacements");
    ExpectSameTable(a.forces, b.forces, "forces");
}

// The matrix-file run (mode 1, piles from the pile input interface file) in
// a working directory of its own.
HeadResults MatrixFileHeads() {
    JacketRun run;
    EXPECT_EQ(run.Run("/fos"), 0);
    return Heads();
}

// A pile-head displacement in the superstructure's axes: ALFA = 180 turns y
// and z, of the translations and of the rotations.
std::array<double, 6> ModelAxes(const std::array<double, 6>& d) { return {d[0], -d[1], -d[2], d[3], -d[4], -d[5]}; }

// The cards of a matrix interface file rewritten by `runs` runs without what
// the runs added (a fresh DATE card each, after the input's DATE card, the
// displacement cards and the number-format cards) equal the input's cards:
// names, values and text lines.
void ExpectInputCardsKept(const std::vector<IO::Kobran::DataGroup>& input, std::vector<IO::Kobran::DataGroup> out,
                          std::size_t runs = 1) {
    ASSERT_GT(out.size(), 2u + runs);
    for (std::size_t k = 0; k < runs; ++k) EXPECT_EQ(Name(out[2 + k]), "DATE");
    out.erase(out.begin() + 2, out.begin() + 2 + static_cast<std::ptrdiff_t>(runs));
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const IO::Kobran::DataGroup& g) {
                                 const std::string n = Name(g);
                                 return n == "AMDDISP" || n == "FORMAT24" || n == "FORMAT16";
                             }),
              out.end());
    ASSERT_EQ(out.size(), input.size());
    for (std::size_t k = 0; k < input.size(); ++k) {
        EXPECT_EQ(Name(out[k]), Name(input[k])) << k;
        auto expected = input[k].GetValues();
        // The AMATRIX card {12, 1, 0, 4, 8, 0, 0, 0, 1, 1, 1, 4} (c = 12
        // values, entries of d = 8, none complete) gains the displacement
        // entry: c + d values, the entry at value 9 starting with 5, 1.
        if (Name(input[k]) == "AMATRIX" && expected.size() == 12u) {
            expected.resize(20, 0.0);
            expected[0] = 20;
            expected[8] = 5;
            expected[9] = 1;
        }
        EXPECT_EQ(out[k].GetValues(), expected) << Name(input[k]) << " " << k;
        EXPECT_EQ(out[k].GetTextLines(), input[k].GetTextLines()) << Name(input[k]) << " " << k;
    }
}

// The displacement cards of a rewritten matrix interface file: the header
// (the card reader fills its last line up to four values) and the records,
// in file order, with their superelement node numbers.
struct DisplacementCards {
    std::vector<double> header;
    std::vector<std::pair<int, std::array<double, 6>>> records;
    std::size_t count = 0;
};

DisplacementCards Displacements(const std::vector<IO::Kobran::DataGroup>& cards) {
    DisplacementCards d;
    for (const auto& g : cards) {
        if (Name(g) != "AMDDISP") continue;
        ++d.count;
        const auto v = g.GetValues();
        if (d.header.empty()) {
            d.header = v;
            continue;
        }
        EXPECT_EQ(v.size(), 12u);
        if (v.size() != 12u) continue;
        EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 6),
                  (std::vector<double>{12, 1, v[2], 1, 0, 6}));  // load vector 1
        std::array<double, 6> values{};
        std::copy(v.begin() + 6, v.end(), values.begin());
        d.records.emplace_back(static_cast<int>(v[2]), values);
    }
    return d;
}

}  // namespace

// Mode 1: the matrix interface file. Its cards read back through the card
// reader as the input's cards plus the displacement cards: the header for
// the 468 nodes of the superelement (the 4 feet and the 4 x 116 nodes of the
// piles of 115 elements) and one load vector, then a record for each support
// joint (nodes 1 to 4) with the pile-head displacements of the listing
// turned back into the superstructure's axes, and one for each of the 464
// pile nodes under the first superelement node at its place: a pile head
// stands where its joint stands, so its record goes to the joint's node
// again, with the same values. A second run warns about the records, replaces them, and keeps the
// first run's file as the backup.
TEST(JacketRun, MatrixInterfaceFileRoute) {
    JacketRun run;
    const auto input = Cards("JACKETM21.VRX");
    const std::string original = ReadFile("JACKETM21.VRX");
    ExpectNormalEnd(run.Run("/fos"));
    const std::string listing = ReadFile("TAVRIN.LIS");
    ExpectInputPhases(listing);
    EXPECT_TRUE(Contains(listing, " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    4\n SUP.STRUCT NODE  PILE HEAD NO.\n"
                                  "           1           1\n           2           2\n           3           3\n"
                                  "           4           4\n"))
        << listing;
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), original);
    // The load vector's name from the TDLOAD card of the pile input interface
    // file labels the vector in the listing and, cut to its eight columns,
    // the LC column of the axial capacity report.
    EXPECT_TRUE(Contains(listing, " LOAD VECTOR LABEL (JACKET) : LOADCASE NO.:    1  Storm from west ")) << listing;
    EXPECT_TRUE(Contains(listing, "E+07 Storm fr ")) << listing;

    const auto written = Cards("JACKETM21.VRX");
    ExpectInputCardsKept(input, written);
    const auto names = CardNames("JACKETM21.VRX");
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()), (std::vector<std::string>{"FORMAT16", "IEND"}));
    const DisplacementCards d = Displacements(written);
    EXPECT_EQ(d.header, (std::vector<double>{-6, 203, 1, 468, 1, 24.1599998, 0, 0}));
    EXPECT_EQ(d.count, 1u + 468u);
    ASSERT_EQ(d.records.size(), 468u);
    std::map<int, std::vector<std::array<double, 6>>> byNode;
    for (const auto& r : d.records) byNode[r.first].push_back(r.second);
    // The four heads' records go to the feet: 468 - 4 nodes have records.
    EXPECT_EQ(byNode.size(), 464u);
    EXPECT_EQ(byNode.begin()->first, 1);
    EXPECT_EQ(byNode.rbegin()->first, 468);
    const auto heads = HeadTable(listing, kDisplacements);
    ASSERT_EQ(heads.size(), 4u);
    for (int joint = 1; joint <= 4; ++joint) {
        EXPECT_EQ(d.records[static_cast<std::size_t>(joint - 1)].first, joint);
        const auto expected = ModelAxes(heads[static_cast<std::size_t>(joint - 1)].v);
        ASSERT_EQ(byNode[joint].size(), 2u) << joint;  // the joint, then its pile's head
        for (const auto& got : byNode[joint]) {
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(Near(got[k], expected[k])) << joint << " " << k << " " << got[k];
        }
    }

    // The second run: the warning, the same records once, the input's cards
    // still there with one DATE card of this program (the first run's is
    // replaced), the cards of the first run's file, and that file as the
    // backup.
    const std::string first = ReadFile("JACKETM21.VRX");
    ExpectNormalEnd(run.Run("/fos"));
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), "DISPLACEMENT RECORDS EXIST ALREADY ON MATR. INTERF."));
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), first);
    const auto again = Cards("JACKETM21.VRX");
    ExpectInputCardsKept(input, again, 1);
    EXPECT_EQ(CardNames("JACKETM21.VRX"), names);
    const DisplacementCards d2 = Displacements(again);
    EXPECT_EQ(d2.count, 1u + 468u);
    EXPECT_EQ(d2.records, d.records);
}

// The matrix interface file holds the README's hand condensation of the
// superstructure: per freedom the blocks ab/(a + 4b) (4 - 1) = 3.75e8
// (3.75e10 for the rotations) between a foot and itself and -ab/(a + 4b)
// between two feet, nothing between two freedoms, and the loads
// 4e6 (a + b)/(a + 4b) = 2.5e6 in x at foot 1, 4e6 b/(a + 4b) = 5e5 at the
// others, -1e7 in z at every foot.
TEST(JacketRun, MatrixFileHoldsTheHandCondensedSuperstructure) {
    const auto cards =
        Cards((testsupport::SourceDir() / "examples" / "jacket4-superstructure" / "JACKETM21.VRX").string());
    const double a[2] = {1.0e9, 1.0e11}, b[2] = {2.5e8, 2.5e10};
    int blocks = 0, loads = 0;
    // The numbers as the file holds them, the field count first (the reader
    // may fill the last line of a card with zeros).
    for (const auto& g : cards) {
        const auto v = g.GetNumbers();
        if (Name(g) == "AMDSTIFF") {
            ASSERT_GE(v.size(), 41u);  // 41, 1, foot i, foot j, 6006, then 6 x 6
            EXPECT_EQ(v[0], 41.0);
            const bool same = v[2] == v[3];
            for (int r = 0; r < 6; ++r) {
                for (int k = 0; k < 6; ++k) {
                    const int f = r < 3 ? 0 : 1;
                    const double s = a[f] * b[f] / (a[f] + 4.0 * b[f]);
                    const double expected = r == k ? s * (same ? 3.0 : -1.0) : 0.0;
                    EXPECT_EQ(v[static_cast<std::size_t>(5 + 6 * r + k)], expected) << v[2] << " " << v[3];
                }
            }
            ++blocks;
        } else if (Name(g) == "AMDLOAD") {
            ASSERT_GE(v.size(), 12u);  // 12, 1, foot, load vector, 0, 6, then 6
            EXPECT_EQ(v[0], 12.0);
            const double fx = v[2] == 1 ? 4.0e6 * (a[0] + b[0]) / (a[0] + 4.0 * b[0]) : 4.0e6 * b[0] / (a[0] + 4.0 * b[0]);
            EXPECT_EQ(std::vector<double>(v.begin() + 6, v.begin() + 12), (std::vector<double>{fx, 0, -1.0e7, 0, 0, 0}))
                << v[2];
            ++loads;
        }
    }
    EXPECT_EQ(blocks, 10);  // the upper triangle of the four feet
    EXPECT_EQ(loads, 4);
}

namespace {

// The equilibrium of the superstructure and the symmetry of the jacket,
// worked out in the header of this file, whatever the piles' elements.
void ExpectSymmetricSharesOfTheAppliedLoads(const HeadResults& h) {
    ASSERT_EQ(h.forces.size(), 4u);
    ASSERT_EQ(h.displacements.size(), 4u);
    double fx = 0.0, fz = 0.0;
    for (const auto& r : h.forces) {
        fx += r.v[0];
        fz += r.v[2];
        EXPECT_TRUE(Near(r.v[2], 1.0e7)) << r.pile << " " << r.v[2];
        EXPECT_EQ(r.v[1], 0.0) << r.pile;
        EXPECT_EQ(r.v[3], 0.0) << r.pile;
        EXPECT_EQ(r.v[5], 0.0) << r.pile;
    }
    EXPECT_TRUE(Near(fz, 4.0e7)) << fz;
    EXPECT_TRUE(Near(fx, 4.0e6)) << fx;
    // Pile 1 under the loaded leg takes more than its quarter of Fx.
    EXPECT_GT(h.forces[0].v[0], 1.0e6);
    for (const auto* table : {&h.forces, &h.displacements}) {
        for (std::size_t p = 2; p < 4; ++p) {
            for (int k = 0; k < 6; ++k) EXPECT_TRUE(Near((*table)[p].v[k], (*table)[1].v[k])) << p + 1 << " " << k;
        }
        // Equal vertical loads on equal piles: equal vertical results.
        for (std::size_t p = 1; p < 4; ++p) EXPECT_TRUE(Near((*table)[p].v[2], (*table)[0].v[2])) << p + 1;
    }
}

}  // namespace

TEST(JacketRun, PileHeadsCarryTheAppliedLoadsInSymmetricShares) {
    JacketRun run;
    ExpectNormalEnd(run.Run("/fos"));
    ExpectSymmetricSharesOfTheAppliedLoads(Heads());
}

// The example's elements (README: 0.1 m and 0.25 m near the mudline) against
// the interface files' earlier eight elements of 5 m a pile: the same shares
// of the loads, and every head moves less, laterally and axially, than on
// the 5 m elements: with the springs taken at the nodes and none at the
// mudline node, long elements act as if the soil surface stood about half an
// element lower.
TEST(JacketRun, ShorterElementsCarryTheSameSharesAndMoveTheHeadsLess) {
    const HeadResults fine = MatrixFileHeads();
    JacketRun run;
    run.EarlierElements();
    ExpectNormalEnd(run.Run("/fos"));
    const HeadResults coarse = Heads();
    ExpectSymmetricSharesOfTheAppliedLoads(coarse);
    ExpectSymmetricSharesOfTheAppliedLoads(fine);
    ASSERT_EQ(fine.displacements.size(), coarse.displacements.size());
    for (std::size_t p = 0; p < fine.displacements.size(); ++p) {
        const auto& f = fine.displacements[p].v;
        const auto& c = coarse.displacements[p].v;
        EXPECT_GT(f[0], 0.0) << p + 1;
        EXPECT_LT(f[0], c[0]) << p + 1;
        EXPECT_GT(f[2], 0.0) << p + 1;
        EXPECT_LT(f[2], c[2]) << p + 1;
    }
}

namespace {

// The matrix interface file without the load records (AMDLOAD, a line and
// two continuation lines) of the feet `feet`.
void RemoveFootLoads(const std::vector<int>& feet) {
    std::istringstream in(ReadFile("JACKETM21.VRX"));
    std::ostringstream out;
    std::string line;
    int skip = 0;
    while (std::getline(in, line)) {
        if (line.rfind("AMDLOAD", 0) == 0) {
            const int foot = static_cast<int>(std::stod(line.substr(42, 16)));
            if (std::find(feet.begin(), feet.end(), foot) != feet.end()) skip = 3;
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        out << line << '\n';
    }
    testsupport::WriteFile("JACKETM21.VRX", out.str());
}

}  // namespace

// A load vector for which the matrix interface file holds no load record of
// any support joint is empty, as on the solver route: with every record
// removed the four joints are warned about, the vector is skipped, and the
// run, having analysed nothing, ends with exit code 1 and leaves the file as
// it was. With the record of foot 1 kept the vector is analysed: the rows of
// the condensed matrix sum to zero, so the pile heads together carry foot
// 1's loads, 2.5e6 in x and 1e7 downwards (+Z in the pile-group axes).
TEST(JacketRun, LoadVectorWithoutSuperstructureLoadsIsEmpty) {
    const std::string warning = "NODAL LOAD VECTORS FOR SUPERSTRUCTURE NOT FOUND";
    {
        JacketRun run;
        RemoveFootLoads({1, 2, 3, 4});
        const std::string original = ReadFile("JACKETM21.VRX");
        EXPECT_EQ(run.Run("/fos"), 1);
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_EQ(testsupport::Count(log, warning), 4) << log;
        EXPECT_EQ(testsupport::Count(log, " EMPTY LOAD CASE SKIPPED"), 1) << log;
        EXPECT_TRUE(Contains(log, " **** SR/LODLOP : NO LOAD VECTOR WAS ANALYSED (EVERY LOAD VECTOR IS EMPTY OR HAS NO "
                                  "INCREMENTS)"))
            << log;
        EXPECT_TRUE(Contains(log, " ERROR EXIT FROM TAVRIN"));
        EXPECT_FALSE(Contains(ReadFile("TAVRIN.LIS"), " CONV CRIT SATISFIED AFTER"));
        EXPECT_TRUE(ReadFile("JACKETM21.VRX") == original);
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.new"));
    }
    {
        JacketRun run;
        RemoveFootLoads({2, 3, 4});
        ExpectNormalEnd(run.Run("/fos"));
        EXPECT_EQ(testsupport::Count(ReadFile("TAVRIN.MLG"), warning), 3);
        EXPECT_EQ(testsupport::Count(ReadFile("TAVRIN.LIS"), " CONV CRIT SATISFIED AFTER"), 2);
        const HeadResults h = Heads();
        ASSERT_EQ(h.forces.size(), 4u);
        double fx = 0.0, fz = 0.0;
        for (const auto& r : h.forces) {
            fx += r.v[0];
            fz += r.v[2];
        }
        EXPECT_TRUE(Near(fx, 2.5e6)) << fx;
        EXPECT_TRUE(Near(fz, 1.0e7)) << fz;
        EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    }
}

// The four piles carry the same vertical force and no torque, so in the
// second increment each starts from the same axial state, without a twist:
// its torsional head stiffness (K-ZZ of the stiffness table) must be the same
// for all four, with the soil from Z = 0 and with a local scour to Z = 3 that
// takes no node's springs away (nodes at Z = 0 and 5). At the upper nodes the
// axial skin friction is fully used, where a rounding of the axial stress
// must not decide whether the torsional spring is there.
TEST(JacketRun, IdenticalPilesGetIdenticalTorsionalHeadStiffness) {
    for (const char* scour : {"0.0", "3.0"}) {
        JacketRun run;
        std::string input = ReadFile("TAVRIN.INP");
        const std::string line = "1 4 'PROFILE1' 0.0 1.0 1.0 1.0";
        const auto at = input.find(line);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, line.size(), std::string("1 4 'PROFILE1' ") + scour + " 1.0 1.0 1.0");
        testsupport::WriteFile("TAVRIN.INP", input);
        ExpectNormalEnd(run.Run("/fos"));
        const std::string listing = ReadFile("TAVRIN.LIS");
        const auto table = listing.rfind(" PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD CORRECTION VECTORS IN THE PILE-GROUP AXES\n");
        ASSERT_NE(table, std::string::npos) << scour;
        std::istringstream in(listing.substr(table));
        std::vector<double> kzz;
        std::string text;
        while (kzz.size() < 4 && std::getline(in, text)) {
            if (text.rfind("  PILE:", 0) != 0) continue;
            std::string row;
            for (int r = 2; r <= 6; ++r) std::getline(in, row);
            std::istringstream values(row);
            std::array<double, 7> v{};
            for (double& x : v) values >> x;
            ASSERT_TRUE(values) << scour << ": " << row;
            kzz.push_back(v[5]);
        }
        ASSERT_EQ(kzz.size(), 4u) << scour;
        EXPECT_GT(kzz[0], 0.0) << scour;
        for (std::size_t p = 1; p < 4; ++p) EXPECT_EQ(kzz[p], kzz[0]) << "scour " << scour << ", pile " << p + 1;
    }
}

// Mode 0: the solver stand-in condenses the superstructure of
// murlen_model.txt; the pile heads come out as through the hand-condensed
// matrix of the matrix interface file, which stays untouched. The
// displacements go back to the solver, which completes the leg tops: with
// equal foot displacements u and the top block (a + 4b) I - b J, a top moves
// by u + g / a in z (g = -1e7, a = 1e9), that is 1e-2 further down.
TEST(JacketRun, SolverRouteGivesTheResultsOfTheMatrixFile) {
    HeadResults solver;
    std::map<int, std::array<double, 6>> nodes;
    {
        JacketRun run;
        const std::string environment = run.Solver();
        const std::string original = ReadFile("JACKETM21.VRX");
        ExpectNormalEnd(run.Run("", environment));
        ExpectInputPhases(ReadFile("TAVRIN.LIS"));
        // The feet retained and the tops condensed; the matrix interface file untouched.
        EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained, 4 condensed"));
        EXPECT_EQ(ReadFile("JACKETM21.VRX"), original);
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
        EXPECT_FALSE(fs::exists("murlen.inp"));
        solver = Heads();
        std::istringstream in(ReadFile("murlen_displacements.txt"));
        int v = 0, node = 0;
        std::array<double, 6> d{};
        while (in >> v >> node >> d[0] >> d[1] >> d[2] >> d[3] >> d[4] >> d[5]) {
            EXPECT_EQ(v, 1);
            if (nodes.count(node) == 0) nodes[node] = d;
        }
    }
    ExpectSameHeads(solver, MatrixFileHeads());

    ASSERT_EQ(solver.displacements.size(), 4u);
    for (int foot = 1; foot <= 4; ++foot) {
        ASSERT_EQ(nodes.count(1004 + foot), 1u) << foot;
        const auto expected = ModelAxes(solver.displacements[static_cast<std::size_t>(foot - 1)].v);
        const auto& got = nodes.at(1004 + foot);
        for (int k = 0; k < 6; ++k) EXPECT_TRUE(Near(got[k], expected[k])) << foot << " " << k;
        ASSERT_EQ(nodes.count(1000 + foot), 1u) << foot;
        EXPECT_TRUE(Near(nodes.at(1000 + foot)[2], got[2] - 1.0e-2)) << foot << " " << nodes.at(1000 + foot)[2];
    }
    // The pile nodes (external numbers 1009 to 1008 + 4 x 116) were handed
    // over too.
    EXPECT_EQ(nodes.count(1009), 1u);
    EXPECT_EQ(nodes.count(1472), 1u);
}

namespace {

// A card field of the example's interface files: 16 wide, 1p,e16.8 style.
std::string Field(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%16.8E", v);
    return buffer;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The example's pile input interface file with every pile tied to a dummy
// pile head of its own: the pile concepts 2-5 get value 3 = 10 and each its
// pile attribute 2-5 (property 901, the key, 1-4; tip code 0 as before). The
// dummy heads 5-8 stand at the pile heads, where the feet stand; with no
// offsets and no springs of their own they pass the piles' stiffness and
// loads on unchanged, so the piles carry what they carry without them.
void TieEveryPileToADummyHead() {
    std::string text = ReadFile("JACKETT1.FEM");
    std::string attributes;
    for (int k = 2; k <= 5; ++k) {
        Replace(text, "SCONCEPT" + Field(9) + Field(k) + Field(6) + Field(0),
                "SCONCEPT" + Field(9) + Field(k) + Field(6) + Field(10));
        Replace(text, "SCONPLIS" + Field(5) + Field(k) + Field(0) + Field(0) + "\n        " + Field(100),
                "SCONPLIS" + Field(5) + Field(k) + Field(0) + Field(0) + "\n        " + Field(99 + k));
        attributes += "SPROSELE" + Field(5) + Field(99 + k) + Field(1) + Field(9) + "\n        " + Field(k) + "\n";
        attributes += "SPROPILE" + Field(7) + Field(k) + Field(2) + Field(900) + "\n        " + Field(0) +
                      Field(901) + Field(k - 1) + "\n";
    }
    const auto at = text.find("TDLOAD");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, attributes);
    testsupport::WriteFile("JACKETT1.FEM", text);
}

// The first four rows of each table: the piles (the dummy heads follow).
HeadResults Piles(HeadResults h) {
    for (auto* table : {&h.displacements, &h.forces}) {
        if (table->size() > 4) table->resize(4);
    }
    return h;
}

}  // namespace

TEST(JacketRun, SolverExceptionEndsTheProgramWithItsReport) {
    // The solver library is loaded into the program, whose own code is
    // linked apart from it: an exception the solver throws in a call of its
    // object is caught by the program and reported, as a failed step is.
    struct Case {
        const char* fault;
        const char* text;
    };
    for (const Case& k : {Case{"THROW RetainNode 1006 ;", "Murlen crashed"},
                          Case{"THROW ReduceRightHandSide ;", "Murlen crashed"},
                          Case{"FAIL ReduceMatrix ;", "Murlen matrix reduction failed"}}) {
        JacketRun run;
        const std::string environment = run.Solver();
        testsupport::WriteFile("murlen_model.txt", ReadFile("murlen_model.txt") + "\n" + k.fault + "\n");
        EXPECT_EQ(run.Run("", environment), 1) << k.fault;
        for (const std::string& file : {ReadFile("TAVRIN.LIS"), ReadFile("TAVRIN.MLG")}) {
            EXPECT_TRUE(Contains(file, std::string(21, ' ') + k.text)) << k.fault << "\n" << file;
            EXPECT_TRUE(Contains(file, " ERROR EXIT FROM TAVRIN")) << k.fault;
        }
        EXPECT_FALSE(Contains(ReadFile("stderr.txt"), "UNEXPECTED FAILURE")) << k.fault;
    }
}

// Mode 1 with the load of foot 4 given to node 6 of the superelement, a pile
// node: the interface equations take the loads of the support joints only,
// so that load would reach no pile head. The run is refused, naming the
// superelement node, the load vector, the pile and the node on it.
TEST(JacketRun, MatrixFileLoadOnAPileNodeIsRefused) {
    JacketRun run;
    std::string file = ReadFile("JACKETM21.VRX");
    Replace(file, "AMDLOAD   1.20000000E+01  1.00000000E+00  4.00000000E+00",
            "AMDLOAD   1.20000000E+01  1.00000000E+00  6.00000000E+00");
    testsupport::WriteFile("JACKETM21.VRX", file);
    EXPECT_EQ(run.Run("/fos"), 1);
    const std::string listing = ReadFile("TAVRIN.LIS");
    EXPECT_TRUE(Contains(listing, " ** ERROR ** ")) << listing;
    EXPECT_TRUE(Contains(listing, "LOADS ON A NODE OF THE SUPERELEMENT THAT IS NO SUPPORT JOINT")) << listing;
    EXPECT_TRUE(Contains(listing, "NODE OF THE SUPERELEMENT:" + std::string(35, ' ') + "6\n")) << listing;
    EXPECT_TRUE(Contains(listing, "LOAD VECTOR:" + std::string(48, ' ') + "1\n")) << listing;
    EXPECT_TRUE(Contains(listing, "NODE OF THE PILE (1 THE HEAD):")) << listing;
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), "ERROR EXIT FROM TAVRIN"));
}

// Mode 0 with the solver's model of the structure numbering leg top 1001 as
// 1010, the number of node 2 of pile 1 in JACKETT1.FEM: the solver holds
// the leg top among the retained pile nodes, so its load (Fx 4e6, Fz -1e7 N)
// and its leg would never reach the pile heads. The run is refused, naming
// the node, the pile and the node's place on it.
TEST(JacketRun, SolverModelNodeWithThePileNodesNumberIsRefused) {
    JacketRun run;
    const std::string environment = run.Solver();
    std::string model = ReadFile("murlen_model.txt");
    Replace(model, "NODES 8 1001 ", "NODES 8 1010 ");
    testsupport::WriteFile("murlen_model.txt", model);
    EXPECT_EQ(run.Run("", environment), 1);
    const std::string listing = ReadFile("TAVRIN.LIS"), log = ReadFile("TAVRIN.MLG");
    for (const std::string& text : {listing, log}) {
        EXPECT_TRUE(Contains(text, "NODE 1010: A PILE NODE HERE, A STRUCTURE NODE IN THE SOLVER'S MODEL")) << text;
        EXPECT_TRUE(Contains(text, "ONE NUMBER NAMES TWO NODES: RENUMBER ONE OF THEM.")) << text;
        EXPECT_TRUE(Contains(text, "PILE:" + std::string(55, ' ') + "1\n")) << text;
        EXPECT_TRUE(Contains(text, "NODE OF THE PILE (1 THE HEAD):" + std::string(30, ' ') + "2\n")) << text;
    }
    EXPECT_TRUE(Contains(log, "ERROR EXIT FROM TAVRIN")) << log;
}

// Dummy pile heads on both routes: the matrix interface file joins each at
// the superelement node of its place, the solver at the structure node
// there (the foot; the solver does not hold the pile heads). Both runs end
// normally with the dummy heads announced and the load vector analysed, and
// the piles carry what they carry without dummy heads.
TEST(JacketRun, DummyHeadsOnBothRoutesGiveTheResultsWithout) {
    const HeadResults plain = MatrixFileHeads();
    const std::string dummy = " AT LEAST ONE 'DUMMY PILE HEAD' EXISTS (PILE NO.:    5), THE PROGRAM THEREFORE\n"
                              " ASSUMES THE SUPERSTRUCTURE TO BE CONNECTED TO DUMMY PILEHEADS.\n";
    for (const bool solver : {false, true}) {
        JacketRun run;
        TieEveryPileToADummyHead();
        const std::string environment = solver ? run.Solver() : "AVM_REGISTRY_FILE=";
        ExpectNormalEnd(run.Run(solver ? "" : "/fos", environment));
        const std::string listing = ReadFile("TAVRIN.LIS");
        ExpectInputPhases(listing);
        EXPECT_TRUE(Contains(listing, dummy)) << solver;
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_FALSE(Contains(log, "EMPTY LOAD CASE SKIPPED")) << solver;
        EXPECT_FALSE(Contains(log, "Failed reading stiffnessmatrix")) << solver;
        if (solver) {
            EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained, 4 condensed"));
            EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
        } else {
            EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
            EXPECT_TRUE(Contains(listing, " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    4\n SUP.STRUCT NODE  PILE HEAD "
                                          "NO.\n           1           5\n           2           6\n"
                                          "           3           7\n           4           8\n"))
                << listing;
        }
        ExpectSameHeads(Piles(Heads()), plain);
    }
}

// The piles of "PILE.07" (from the example's NOBRAK.INP) are the pile
// concepts of the pile input interface file: the same pile-head results.
TEST(JacketRun, PileDataFileGivesTheResultsOfTheInterfaceFilePiles) {
    HeadResults fromFile;
    {
        JacketRun run;
        ASSERT_EQ(run.Nobrak(), 0) << ReadFile("nobrak.txt");
        ASSERT_TRUE(fs::exists("PILE.07"));
        ExpectNormalEnd(run.Run("/fos"));
        EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), " **** SR/TAVRI1 : PILE INPUT FILE NAME:  PILE.07"));
        fromFile = Heads();
        // The support joints as the pile data storage counted them: one record per joint.
        const DisplacementCards d = Displacements(Cards("JACKETM21.VRX"));
        EXPECT_EQ(d.records.size(), 4u);
    }
    ExpectSameHeads(fromFile, MatrixFileHeads());
}

// With the pile weight in the analysis (acceleration ratios 0 0 1) both
// routes weigh a pile alike, dry: the tube 2.0 x 0.05 m over its 40 m has
// 0.39 pi / 4 x 40 = 12.2522 m3 of steel; the interface file's density 7850
// kg/m3 times 9.80665 m/s2 and the unit weight 76.9822025 kN/m3 of
// NOBRAK.INP (in N, FFACT 1000) give 943202 N, printed 9.432E+05, and the
// same factors of safety in the capacity report, 2.95.
TEST(JacketRun, BothRoutesWeighAPileAlike) {
    struct Row {
        double weight = 0.0, compressionFos = 0.0;
    };
    auto rows = [](bool pileFile) {
        JacketRun run;
        std::string input = ReadFile("TAVRIN.INP");
        const std::string from = "\n 0.0 0.0 0.0      ACCELERATION RATIOS X Y Z";
        const auto at = input.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) input.replace(at, from.size(), "\n 0.0 0.0 1.0      ACCELERATION RATIOS X Y Z");
        testsupport::WriteFile("TAVRIN.INP", input);
        if (pileFile) {
            EXPECT_EQ(run.Nobrak(), 0) << ReadFile("nobrak.txt");
        }
        ExpectNormalEnd(run.Run("/fos"));
        const std::string listing = ReadFile("TAVRIN.LIS");
        const std::size_t table = listing.find("CAPACITY   MAX-LOAD      LC     FOS", listing.find("SOIL MAXIMUM AXIAL CAPACITY"));
        std::vector<Row> found;
        std::istringstream in(listing.substr(table == std::string::npos ? listing.size() : table));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line) && found.size() < 4) {
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string x; words >> x;) w.push_back(x);
            // The E-form fields WGHT, PEN, CAPACITY, MAX-LOAD, then the
            // load case label (of one or two words) and FOS.
            std::vector<double> e;
            double fos = -1.0;
            for (const std::string& x : w) {
                char* end = nullptr;
                const double v = std::strtod(x.c_str(), &end);
                if (end == x.c_str() || *end != '\0') continue;
                if (x.find('E') != std::string::npos) {
                    e.push_back(v);
                } else if (e.size() == 4 && fos < 0.0) {
                    fos = v;
                }
            }
            if (e.size() < 4 || fos < 0.0) continue;
            found.push_back({e[0], fos});
        }
        return found;
    };
    const std::vector<Row> interfaceFile = rows(false), pileFile = rows(true);
    ASSERT_EQ(interfaceFile.size(), 4u);
    ASSERT_EQ(pileFile.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(interfaceFile[k].weight, 943202.0, 50.0) << k;
        EXPECT_NEAR(pileFile[k].weight, 943202.0, 50.0) << k;
        // (3.042e7 - 9.432e5) / 1e7: the capacity less the weight under the head load.
        EXPECT_NEAR(interfaceFile[k].compressionFos, 2.95, 0.0051) << k;
        EXPECT_EQ(pileFile[k].compressionFos, interfaceFile[k].compressionFos) << k;
    }
}

// Mode 0 with "PILE.07" and a solver: nothing for the solver to reduce, so
// the run says so and takes the matrix interface file, with its results.
TEST(JacketRun, PileDataFileInModeZeroTakesTheMatrixInterfaceFile) {
    HeadResults fromFile;
    {
        JacketRun run;
        const std::string environment = run.Solver();
        ASSERT_EQ(run.Nobrak(), 0) << ReadFile("nobrak.txt");
        ExpectNormalEnd(run.Run("", environment));
        EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), " **** SR/OPEMIF : PILE DATA FROM \"PILE.07\": THE SUPERSTRUCTURE "
                                                     "IS TAKEN FROM THE MATRIX INTERFACE FILE"));
        EXPECT_FALSE(fs::exists("Murlen.lis"));
        EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
        fromFile = Heads();
    }
    ExpectSameHeads(fromFile, MatrixFileHeads());
}

namespace {

// Every table of the listing under `title`, in listing order.
std::vector<std::vector<HeadRow>> HeadTables(const std::string& listing, const std::string& title) {
    std::vector<std::vector<HeadRow>> tables;
    for (auto at = listing.find(title + "\n"); at != std::string::npos;) {
        const auto next = listing.find(title + "\n", at + 1);
        tables.push_back(HeadTable(listing.substr(at, next == std::string::npos ? next : next - at), title));
        at = next;
    }
    return tables;
}

using Six = std::array<double, 6>;
using Matrix6 = std::array<Six, 6>;


double Norm3(const Six& v, int from) {
    return std::sqrt(v[from] * v[from] + v[from + 1] * v[from + 1] + v[from + 2] * v[from + 2]);
}

}  // namespace

// The equivalent-stiffness re-analysis of both increments, calibrated on
// pile 1 (MISC(11) = 100), on both routes. Checked from the written files:
// - the listing holds per increment the head tables of the nonlinear
//   solution, then those of the re-analysis, which solves the increment's
//   load step from a zero state: its head forces carry the step of the
//   condensed loads (half of them, Fx 2e6 and Fz 2e7 over the four piles);
// - its head displacement of pile 1 matches that of the step (the
//   difference of the nonlinear tables) to 0.5 % in the axial (Z, the
//   piles are vertical) and the lateral part (the target is more than
//   0.1 of the total in both, so they are matched apart);
// - the matrix written for pile 1 in "TAVRIN_EQSTIFF.FEM" (in the
//   superstructure's axes: ALFA = 180 turns y and z) gives, for pile 1's
//   re-analysed head force, its re-analysed head displacement: K u = f.
TEST(JacketRun, EquivalentStiffnessReanalysisOnBothRoutes) {
    for (const bool solver : {false, true}) {
        const std::string route = solver ? "solver" : "matrix file";
        JacketRun run;
        std::string input = ReadFile("TAVRIN.INP");
        for (int k = 0; k < 2; ++k) Replace(input, " 0.001 0 0 0 0 0 0\n", " 0.001 0 0 0 0 0 100\n");
        testsupport::WriteFile("TAVRIN.INP", input);
        const std::string environment = solver ? run.Solver() : "AVM_REGISTRY_FILE=";
        ExpectNormalEnd(run.Run(solver ? "" : "/fos", environment));
        const std::string log = ReadFile("TAVRIN.MLG");
        std::size_t reanalysed = 0;
        for (auto at = log.find("is re-analysed in order"); at != std::string::npos;
             at = log.find("is re-analysed in order", at + 1))
            ++reanalysed;
        EXPECT_EQ(reanalysed, 2u) << route;
        if (solver) {
            EXPECT_TRUE(fs::exists("Murlen.lis"));
        }

        std::vector<Matrix6> matrices;  // pile 1's, per increment
        for (const auto& g : Cards("TAVRIN_EQSTIFF.FEM")) {
            const auto v = g.GetNumbers();
            if (Name(g) != "AMDSTIFF" || v.size() < 41u || v[2] != 1.0) continue;
            EXPECT_EQ(v[3], 1.0);
            EXPECT_EQ(v[4], 6006.0);
            // Value 6 c + r is the force r of a unit displacement c, as the
            // matrix interface file's blocks are read.
            Matrix6 K;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c) K[r][c] = v[static_cast<std::size_t>(5 + 6 * c + r)];
            matrices.push_back(K);
        }
        ASSERT_EQ(matrices.size(), 2u) << route;

        const std::string listing = ReadFile("TAVRIN.LIS");
        const auto forces = HeadTables(listing, kForces), displacements = HeadTables(listing, kDisplacements);
        ASSERT_EQ(forces.size(), 4u) << route;
        ASSERT_EQ(displacements.size(), 4u) << route;
        Six Up{};
        for (std::size_t n = 0; n < 2; ++n) {
            const std::string what = route + " increment " + std::to_string(n + 1);
            ASSERT_EQ(forces[2 * n + 1].size(), 4u) << what;
            ASSERT_EQ(displacements[2 * n + 1].size(), 4u) << what;
            double fx = 0.0, fz = 0.0;
            for (const auto& row : forces[2 * n + 1]) {
                fx += row.v[0];
                fz += row.v[2];
            }
            EXPECT_TRUE(Near(fx, 2.0e6)) << what << " " << fx;
            EXPECT_TRUE(Near(fz, 2.0e7)) << what << " " << fz;

            const Six U = displacements[2 * n][0].v, Ur = displacements[2 * n + 1][0].v;
            Six dU;
            for (int k = 0; k < 6; ++k) dU[k] = U[k] - Up[k];
            const double rounding = 1.0e-4 * (Norm3(U, 0) + Norm3(Up, 0));
            const double lateral = std::hypot(dU[0], dU[1]), lateralR = std::hypot(Ur[0], Ur[1]);
            EXPECT_NEAR(Ur[2], dU[2], 0.005 * std::fabs(dU[2]) + rounding) << what << " axial";
            EXPECT_NEAR(lateralR, lateral, 0.005 * lateral + rounding) << what << " lateral";

            // The written matrix is symmetric. The re-analysed pile follows
            // its computed head stiffness, whose force per head rotation is
            // not quite the moment per head displacement; the file keeps the
            // moments per displacement, so its moment rows, and the axial
            // force, give the re-analysed head forces from the re-analysed
            // head motion to print rounding, and its lateral force rows
            // differ by the coupling difference times the head rotation.
            const Matrix6& K = matrices[n];
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < r; ++c) EXPECT_EQ(K[r][c], K[c][r]) << what << " " << r + 1 << ", " << c + 1;
            const Six f = ModelAxes(forces[2 * n + 1][0].v), u = ModelAxes(Ur);
            for (int r = 2; r < 6; ++r) {
                double Ku = 0.0, size = std::fabs(f[r]);
                for (int k = 0; k < 6; ++k) {
                    Ku += K[r][k] * u[k];
                    size += std::fabs(K[r][k] * u[k]);
                }
                EXPECT_NEAR(Ku, f[r], 1.0e-4 * size) << what << " row " << r + 1;
            }
            Up = U;
        }
    }
}

// The soil data file of the example is what Vaskol writes from the example's
// VASKOL.INP (the DATE card aside, which holds the time of the run).
namespace {

// The soil data file split into its cards and the text lines of its TSOILPRF
// cards (text to the soil data reader, which the formatted interface-file
// reader does not know as a text card).
std::pair<std::vector<IO::Kobran::DataGroup>, std::vector<std::string>> SoilCards(const std::string& path) {
    std::istringstream in(ReadFile(path));
    std::ostringstream numeric;
    std::vector<std::string> profileLines;
    bool profile = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("        ", 0) != 0) profile = line.rfind("TSOILPRF", 0) == 0;
        else if (profile) {
            profileLines.push_back(line);
            continue;
        }
        numeric << line << '\n';
    }
    std::istringstream cards(numeric.str());
    IO::Kobran::VrxReader reader;
    reader.Read(cards);
    return {reader.GetDataGroups(), profileLines};
}

}  // namespace

TEST(JacketRun, SoilDataFileIsVaskolsOutput) {
    JacketRun run;
    const auto [stored, storedProfiles] = SoilCards("VASKOL.VRX");
    ASSERT_EQ(run.Vaskol(), 0) << ReadFile("vaskol.txt");
    const auto [made, madeProfiles] = SoilCards("VASKOL.VRX");
    EXPECT_EQ(madeProfiles, storedProfiles);
    EXPECT_FALSE(madeProfiles.empty());
    ASSERT_EQ(made.size(), stored.size());
    for (std::size_t k = 0; k < made.size(); ++k) {
        EXPECT_EQ(Name(made[k]), Name(stored[k])) << k;
        EXPECT_EQ(made[k].GetValues(), stored[k].GetValues()) << Name(made[k]) << " " << k;
        if (Name(made[k]) != "DATE") {
            EXPECT_EQ(made[k].GetTextLines(), stored[k].GetTextLines()) << k;
        }
    }
}

TEST(JacketRun, ModeTwoWritesTheCommandFile) {
    JacketRun run;
    ExpectNormalEnd(run.Run("/csi", run.Solver()));
    EXPECT_TRUE(Contains(ReadFile("murlen.inp"), "INAM  JACKET \nRNAM  JACKET KOBRAN \n"));
    EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained"));
}

// The run log says which route the superstructure took and, on the fall-back
// of mode 0 to the matrix interface file, why.
const std::string kMatrixRoute =
    "\n SUPERSTRUCTURE ROUTE : THE SUPERELEMENT OF THE MATRIX INTERFACE FILE\n JACKETM21.VRX\n";

std::string FallBack(const std::string& why) {
    return "\n WARNING FROM SR/OPEMIF : RUN MODE 0 WITHOUT A SOLVER THAT CAN RUN IN THE ANALYSIS:\n " + why +
           "\n THE SUPERSTRUCTURE IS TAKEN FROM THE MATRIX INTERFACE FILE (AS IN RUN MODE 1).\n";
}

TEST(JacketRun, WithoutSolverModeZeroTakesTheMatrixInterfaceFile) {
    JacketRun run;
    ExpectNormalEnd(run.Run(""));
    ExpectInputPhases(ReadFile("TAVRIN.LIS"));
    EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    EXPECT_FALSE(fs::exists("Murlen.lis"));
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, FallBack("NO INSTALLATION \"Murlen\" IS REGISTERED WITH THE VERSION MANAGER") +
                                  kMatrixRoute))
        << log;
}

TEST(JacketRun, OldSolverTakesTheMatrixInterfaceFileAndSaysWhy) {
    JacketRun run;
    ExpectNormalEnd(run.Run("", run.Solver("10.3.0")));
    EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_FALSE(Contains(log, "Murlen 10 failed"));
    EXPECT_TRUE(Contains(log, FallBack("SOLVER VERSION \"10.3.0\" IS EARLIER THAN 10.3.1") + kMatrixRoute)) << log;
}

TEST(JacketRun, RunLogNamesTheSuperstructureRoute) {
    {
        JacketRun run;
        ExpectNormalEnd(run.Run("", run.Solver("10.3.1")));
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_TRUE(Contains(log, "\n SUPERSTRUCTURE ROUTE : REDUCED BY THE SOLVER IN THE ANALYSIS (RUN MODE 0)\n"))
            << log;
        EXPECT_FALSE(Contains(log, "WARNING FROM SR/OPEMIF")) << log;
    }
    {
        // The example's superelement (per freedom 3.75e8 on the feet's
        // diagonal, -1.25e8 between every two feet, rotations 100 times that)
        // moves freely along x, y and z, but a rotation about x through the
        // centre moves the feet by y = -10, -10, 10, 10 along z: the energy
        // 5e8 x 400 = 2e11 against the freedoms' own 3.75e8 x 400 + 3.75e10 x
        // 4 = 3e11, 0.667; about z by (-y, x) in x and y: 4e11 over 4.5e11.
        JacketRun run;
        ExpectNormalEnd(run.Run("/fos", run.Solver()));
        const std::string log = ReadFile("TAVRIN.MLG");
        const std::string warning =
            "\n WARNING FROM SR/OPEMIF : THE SUPERELEMENT OF \"JACKETM21.VRX\" IS NOT FREE OF FORCE\n"
            "                           UNDER A RIGID-BODY ";
        EXPECT_TRUE(Contains(log, kMatrixRoute + warning + "ROTATION ABOUT X (ENERGY  6.67E-01 OF ITS FREEDOMS' OWN)\n" +
                                      warning + "ROTATION ABOUT Y (ENERGY  6.67E-01 OF ITS FREEDOMS' OWN)\n" +
                                      warning + "ROTATION ABOUT Z (ENERGY  8.89E-01 OF ITS FREEDOMS' OWN)\n"))
            << log;
        EXPECT_EQ(testsupport::Count(log, "WARNING FROM SR/OPEMIF"), 3) << log;
    }
}

namespace {

// Replaces the line `at` lines after the first line of `file` that begins
// with `start`.
void ReplaceLine(const std::string& file, const std::string& start, int at, const std::string& line) {
    std::istringstream in(ReadFile(file));
    std::ostringstream out;
    std::string text;
    int from = -1;
    while (std::getline(in, text)) {
        if (from < 0 && text.rfind(start, 0) == 0) from = 0;
        out << (from == at ? line : text) << '\n';
        if (from >= 0) ++from;
    }
    ASSERT_GT(from, at) << start;
    testsupport::WriteFile(file, out.str());
}

}  // namespace

TEST(JacketRun, HostileInterfaceFilesEndTheRunCleanly) {
    // Node 4 of the matrix interface file with its y written one column out
    // of its field: read as (-10, 10, 0) before, now the run ends with the
    // card and the line, and the file is not rewritten. (The earlier files:
    // the line is the 50th, after 6 lines of IDENT and DATE, 40 GNODE cards
    // and the GCOORD cards of nodes 1 to 3.)
    {
        JacketRun run;
        run.EarlierElements();
        ReplaceLine("JACKETM21.VRX", "GCOORD    4.00000000E+00", 0,
                    "GCOORD    4.00000000E+00 -1.00000000E+01   1.00000000E+01 5.00000000E+00");
        const std::string original = ReadFile("JACKETM21.VRX");
        EXPECT_EQ(run.Run("/fos"), 1);
        const std::string listing = ReadFile("TAVRIN.LIS");
        EXPECT_TRUE(Contains(listing, "CARD GCOORD: NUMBERS OUTSIDE THE FIELDS OF 16 OR 24 COLUMNS.")) << listing;
        // The label in 60 columns, then the line number.
        EXPECT_TRUE(Contains(listing, "LINE NUMBER:" + std::string(48, ' ') + "50\n")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKETM21.VRX")) << listing;
        EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), " ERROR EXIT FROM TAVRIN"));
        EXPECT_TRUE(ReadFile("JACKETM21.VRX") == original);  // not printed: the whole file
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.new"));
    }
    // The soil data file fails after both interface files were read (ESOL0
    // of its profile is NaN): the matrix interface file and its backup stay
    // as they were, and the run repeated with the file mended keeps the
    // original as the backup.
    {
        JacketRun run;
        const std::string original = ReadFile("JACKETM21.VRX");
        testsupport::WriteFile("JACKETM21.VRX.bak", "older\n");
        const std::string soil = ReadFile("VASKOL.VRX");
        ReplaceLine("VASKOL.VRX", "RDSOIPRF", 2, "          1.00000000E+00             NaN  1.00000000E+06  1.00000000E+05");
        EXPECT_EQ(run.Run("/fos"), 1);
        const std::string listing = ReadFile("TAVRIN.LIS");
        EXPECT_TRUE(Contains(listing, " ID = 252\n RECORD,P,ITEM= RDSOIPRF    1    9 (ESOL0), LINE      13 OF FILE "
                                      "\"VASKOL.VRX\"\n VALUE =         NaN\n"))
            << listing;
        EXPECT_TRUE(ReadFile("JACKETM21.VRX") == original);
        EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), "older\n");
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.new"));
        testsupport::WriteFile("VASKOL.VRX", soil);
        ExpectNormalEnd(run.Run("/fos"));
        EXPECT_TRUE(ReadFile("JACKETM21.VRX.bak") == original);
    }
    // The section reference of pile element 31 in the pile input interface
    // file beyond the 32-bit range: the element check's report and exit 1,
    // as for a section that does not exist (exit 255 before).
    for (const char* reference : {"2.14748365E+09", "9.90000000E+01", "-5.00000000E+00"}) {
        JacketRun run;
        ReplaceLine("JACKETT1.FEM", "GELREF1   3.10000000E+01", 2,
                    std::string(8, ' ') + std::string(16 - std::string(reference).size(), ' ') + reference +
                        "  0.00000000E+00  0.00000000E+00  0.00000000E+00");
        EXPECT_EQ(run.Run("/fos"), 1) << reference;
        const std::string listing = ReadFile("TAVRIN.LIS");
        EXPECT_TRUE(Contains(listing, "This pile has an element that are missing a pipe section,")) << listing;
        EXPECT_TRUE(Contains(listing, "element number 31.")) << listing;
        EXPECT_FALSE(Contains(ReadFile("stderr.txt") + ReadFile("stdout.txt"), "UNEXPECTED FAILURE")) << reference;
    }
}

// Only a missing "PILE.07" selects the pile input interface file: one that
// is there but cannot be read ends the run naming it and what is wrong (the
// interface file's piles gave other results without a word).
TEST(JacketRun, PileDataFileThatCannotBeReadEndsTheRun) {
    struct Case {
        const char* name;
        void (*make)();
        const char* problem;
    } cases[] = {
        {"dangling link", [] { fs::create_symlink("nowhere", "PILE.07"); },
         "IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)"},
        {"looping link", [] { fs::create_symlink("PILE.07", "PILE.07"); },
         "IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)"},
        {"directory", [] { fs::create_directories("PILE.07/keep"); }, "IS A DIRECTORY"},
        {"device", [] { fs::create_symlink("/dev/zero", "PILE.07"); }, "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JacketRun run;
        c.make();
        EXPECT_EQ(run.Run("/fos"), 1);
        const std::string log = ReadFile("TAVRIN.MLG");
        EXPECT_TRUE(Contains(log, std::string("\n **** SR/TAVRI1 : FILE \"PILE.07\" ") + c.problem + "\n")) << log;
        EXPECT_FALSE(Contains(log, "PILE INPUT INTERFACE FILE NAME")) << log;
        EXPECT_TRUE(Contains(log, " ERROR EXIT FROM TAVRIN")) << log;
    }
}

// After a failed pile-data generator run "PILE.07" is "PILE.07.bak": the run
// takes the piles from the pile input interface file and says why.
TEST(JacketRun, PilesFromTheInterfaceFileAfterAFailedPileDataRunAreNamed) {
    JacketRun run;
    ASSERT_EQ(run.Nobrak(), 0) << ReadFile("nobrak.txt");
    std::string description = ReadFile("NOBRAK.INP");
    const auto at = description.find("NUMSEG");
    ASSERT_NE(at, std::string::npos);
    const auto begin = description.rfind('\n', at) + 1;
    description.replace(begin, at - begin, " 0        ");
    testsupport::WriteFile("NOBRAK.INP", description);
    ASSERT_EQ(run.Nobrak(), 1) << ReadFile("nobrak.txt");
    ASSERT_FALSE(fs::exists("PILE.07"));
    ASSERT_TRUE(fs::exists("PILE.07.bak"));
    ExpectNormalEnd(run.Run("/fos"));
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, "\n WARNING FROM SR/TAVRI1 : FILE \"PILE.07\" IS MISSING BESIDE \"PILE.07.bak\" (A FAILED"
                              " PILE DATA GENERATOR RUN\n"))
        << log;
    EXPECT_TRUE(Contains(log, " **** SR/TAVRI1 : PILE INPUT INTERFACE FILE NAME: ")) << log;
}

// A file named "PileCapacityData" (or a link to a full device) where the
// capacity tables go: the run names every table it could not write and ends
// with an error (no table was written and the run ended normally).
TEST(JacketRun, CapacityTablesThatCannotBeWrittenEndTheRunWithAnError) {
    for (bool device : {false, true}) {
        SCOPED_TRACE(device ? "link to a full device" : "file");
        JacketRun run;
        if (device) {
            fs::create_symlink("/dev/full", "PileCapacityData");
        } else {
            testsupport::WriteFile("PileCapacityData", "x\n");
        }
        EXPECT_EQ(run.Run("/fos"), 1);
        const std::string log = ReadFile("TAVRIN.MLG");
        for (const char* pile : {"Pile A", "Pile B", "Pile C", "Pile D"}) {
            EXPECT_TRUE(Contains(log, std::string("\n **** SR/PRGLOG : WRITE ERROR FOR FILE \"PileCapacityData/") +
                                          pile + "CapacityData.txt\"  IERR=    1\n"))
                << log;
        }
        EXPECT_TRUE(Contains(log, " ERROR EXIT FROM TAVRIN"));
    }
}

// A run stopped at the instant the new matrix interface file takes its name
// leaves the earlier file under it, complete, and the rerun ends normally
// (the earlier file had been moved to ".bak" before: no matrix interface
// file, and the rerun failed " M21 SUPERELEMENT FILE IS NOT FOUND").
TEST(JacketRun, RunStoppedAsTheMatrixFileIsReplacedLeavesTheEarlierFile) {
    JacketRun run;
    const std::string original = ReadFile("JACKETM21.VRX");
    const std::string preload = std::string("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 LD_PRELOAD=") +
                                testsupport::StopBeforeRenameLibrary() + " STOP_BEFORE_RENAME_TO=JACKETM21.VRX";
    ASSERT_EQ(run.Run("/fos", "AVM_REGISTRY_FILE= " + preload), 99);
    ASSERT_TRUE(fs::exists("JACKETM21.VRX"));
    EXPECT_EQ(ReadFile("JACKETM21.VRX"), original);
    ExpectNormalEnd(run.Run("/fos"));
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), original);
}

// Interface files that are there but cannot be read as one are named with
// what is wrong (a directory was "NOT POSSIBLE TO OPEN" or no message at
// all, a link to an endless device never ended the run).
TEST(JacketRun, InterfaceFilesThatCannotBeReadAreNamed) {
    for (const char* file : {"JACKETT1.FEM", "JACKETM21.VRX"}) {
        for (bool device : {false, true}) {
            SCOPED_TRACE(std::string(file) + (device ? ", endless device" : ", directory"));
            JacketRun run;
            fs::remove(file);
            if (device) {
                fs::create_symlink("/dev/zero", file);
            } else {
                fs::create_directories(fs::path(file) / "keep");
            }
            EXPECT_EQ(run.Run("/fos"), 1);
            const std::string log = ReadFile("TAVRIN.MLG");
            const std::string problem = device ? "IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)" : "IS A DIRECTORY";
            EXPECT_TRUE(Contains(log, std::string(" ** ERROR ** \n") + std::string(19, ' ') + "FILE " + file + " " +
                                          problem))
                << log;
            EXPECT_TRUE(Contains(log, "THE INTERFACE FILE CANNOT BE READ.")) << log;
        }
    }
}

// The pile weight of the interface-file route: the material card's density
// 7850 kg/m3 (the model is in N and m) times gravity 9.80665 m/s2 is the
// wall's unit weight 76982 N/m3; a pile of 2.0 m x 0.05 m and 40 m holds
// 40 pi/4 (2.0^2 - 1.9^2) = 12.252 m3 of steel, so with the acceleration
// ratio 1 along the pile (Z) it weighs 9.432E+05 N, not the 9.618E+04 of
// the density taken as a unit weight.
TEST(JacketRun, PileWeightFromTheMaterialDensity) {
    JacketRun run;
    std::string input = ReadFile("TAVRIN.INP");
    Replace(input, " 0.0 0.0 0.0      ACCELERATION RATIOS X Y Z", " 0.0 0.0 1.0      ACCELERATION RATIOS X Y Z");
    testsupport::WriteFile("TAVRIN.INP", input);
    ExpectNormalEnd(run.Run("/fos"));
    const std::string listing = ReadFile("TAVRIN.LIS");
    const double weight = 40.0 * std::atan(1.0) * (2.0 * 2.0 - 1.9 * 1.9) * 7850.0 * 9.80665;
    char text[16];
    std::snprintf(text, sizeof text, "%10.3E", weight);
    EXPECT_STREQ(text, " 9.432E+05");
    // WGHT and PEN of the four piles in both tables of the capacity report.
    EXPECT_EQ(testsupport::Count(listing, std::string(text) + "  3.500E+01"), 8u) << listing;
}

// The example's description is in kN and m and works in N and m (force
// factor 1000), so its stresses are printed in MPa: the summary's stress of
// pile 1 is the axial force over the area plus the moment over the section
// modulus of the 2.0 x 0.05 m tube, A = pi/4 (2.0^2 - 1.9^2) = 0.306305 m2,
// W = pi (2.0^4 - 1.9^4) / (32 x 2.0) = 0.145686 m3, from the force and
// moment the listing gives at that node (about 9.74e6 N and 6.9e6 Nm: 31.8 +
// 47.5 = 79.3 MPa), and not that number times 1000 (the stress in kPa).
TEST(JacketRun, PileStressesOfTheExampleAreInMegapascal) {
    JacketRun run;
    ExpectNormalEnd(run.Run("/fos"));
    const std::string listing = ReadFile("TAVRIN.LIS");
    const std::size_t header = listing.rfind(" Pile   Node ");
    ASSERT_NE(header, std::string::npos);
    std::istringstream rows(listing.substr(header));
    std::string line;
    std::getline(rows, line);
    int pile = 0, node = 0;
    double z = 0.0, sigma = 0.0;
    while (std::getline(rows, line) && std::sscanf(line.c_str(), "%d %d %lf %lf", &pile, &node, &z, &sigma) != 4) {
    }
    ASSERT_EQ(pile, 1) << line;
    // The node's row in the last displacements-and-moments listing of pile 1.
    const std::size_t block = listing.rfind(" CONDITIONS ALONG PILE   1   AFTER LOAD INCREMENT   2    RESULTING DISPLACEMENTS");
    ASSERT_NE(block, std::string::npos);
    std::istringstream nodes(listing.substr(block));
    double axial = 0.0, moment = 0.0;
    bool found = false;
    while (!found && std::getline(nodes, line)) {
        std::istringstream words(line);
        int nd = 0;
        if (!(words >> nd) || nd != node) continue;
        std::vector<double> v;
        for (std::string w; words >> w;) v.push_back(std::atof(w.c_str()));
        ASSERT_EQ(v.size(), 13u) << line;
        moment = std::hypot(v[10], v[11]);
        axial = std::fabs(v[12]);
        found = true;
    }
    ASSERT_TRUE(found) << node;
    const double pi = 4.0 * std::atan(1.0);
    const double area = pi / 4.0 * (2.0 * 2.0 - 1.9 * 1.9);
    const double modulus = pi * (std::pow(2.0, 4) - std::pow(1.9, 4)) / (32.0 * 2.0);
    EXPECT_NEAR(area, 0.306305, 1e-6);
    EXPECT_NEAR(modulus, 0.145686, 1e-6);
    const double expected = (axial / area + moment / modulus) / 1e6;
    // The printed axial force has three digits (5e4 N), the moment four.
    EXPECT_NEAR(sigma, expected, 0.05 + 5e4 / area / 1e6);
    EXPECT_GT(sigma, 60.0);
    EXPECT_LT(sigma, 100.0);
}

// One equilibrium on every route: the pile heads together carry every load
// applied to them, whatever the number of loaded pile heads NLPH is. The
// superstructure's condensed loads are 4e6 N across and 4e7 N down (+Z in
// the pile-group axes; the rows of the condensed matrix sum to zero, so its
// reactions cancel in the sum); each record of "LOAD.09" adds 1e5 N across
// and 1e6 N down at its pile; a point force loads the soil, not the heads,
// and leaves the sum as it is. Rows of one table per route: NLPH 0 (the
// superstructure alone, and with a point force), 1 and every pile head with
// "LOAD.09", and a file whose count is not NLPH, refused by name.
namespace {

struct EquilibriumRoute {
    const char* name;
    bool solver;      // run mode 0 with the solver stand-in, else "/fos"
    bool pileData;    // piles from "PILE.07" (Nobrak), else from JACKETT1.FEM
    bool dummyHeads;  // every pile tied to a dummy head ("PILE.07": pile 1 alone, beside free heads)
};

struct EquilibriumRow {
    int nlph;
    int records;  // records of "LOAD.09" per vector; -1: no "LOAD.09" (LOAPIL 0)
    bool pointForce;
};

void SetLine(std::string& text, const std::string& tail, const std::string& value) {
    const auto at = text.find(tail);
    ASSERT_NE(at, std::string::npos) << tail;
    const auto start = text.rfind('\n', at) + 1;
    text.replace(start, at - start, value);
}

// "LOAD.09" of the one load vector: `records` piles from pile 1 on, each
// 1e5 N across and 1e6 N down (N, the working units).
void WriteLoadFile(int records) {
    auto w = BinaryFortranWriter::Create("LOAD.09");
    const std::string label = "Wave on the piles";
    BinaryFortranRecord(*w).Add(label + std::string(80 - label.size(), ' '), 80);
    BinaryFortranRecord(*w).Add(static_cast<std::int32_t>(records));
    for (int p = 1; p <= records; ++p) {
        BinaryFortranRecord rec(*w);
        rec.Add(static_cast<std::int32_t>(p));
        for (double x : {1.0e5, 0.0, 1.0e6, 0.0, 0.0, 0.0}) rec.Add(x);
    }
}

// "PILE.07" of the example with a dummy pile head 5 at the head of pile 1,
// pile 1 tied to it and piles 2 to 4 free.
void DummyHeadBesideFreeHeadsInThePileDescription() {
    std::string text = ReadFile("NOBRAK.INP");
    SetLine(text, "NUMPIL  piles", " 5        ");
    Replace(text, "   4   0    0   -10.0   -10.0    -5.0    -10.0   -10.0    35.0    Pile D\n",
            "   4   0    0   -10.0   -10.0    -5.0    -10.0   -10.0    35.0    Pile D\n"
            "   5   0    0   -10.0    10.0    -5.0    -10.0    10.0    -5.0    Cap\n");
    Replace(text, "   4   4   1 2 3 4\n PILE TIP/FIX", "   4   4   1 2 3 4\n   5   0\n PILE TIP/FIX");
    Replace(text, "   1   4   0   0\n", "   1   1   0   5\n   2   5   0   0\n");
    testsupport::WriteFile("NOBRAK.INP", text);
}

void RunEquilibriumTable(const EquilibriumRoute& route) {
    const int piles = route.pileData && route.dummyHeads ? 5 : 4;  // NPH
    const EquilibriumRow rows[] = {{0, -1, false}, {0, -1, true}, {1, 1, false}, {piles, piles, false}, {1, 2, false}};
    for (const EquilibriumRow& row : rows) {
        const std::string what = std::string(route.name) + ", NLPH " + std::to_string(row.nlph) +
                                 (row.records >= 0 ? ", LOAD.09 of " + std::to_string(row.records) : "") +
                                 (row.pointForce ? ", a point force" : "");
        JacketRun run;
        std::string input = ReadFile("TAVRIN.INP");
        SetLine(input, "NUMBER OF PILE HEADS", " " + std::to_string(piles) + "                ");
        SetLine(input, "NUMBER OF LOADED PILE HEADS", " " + std::to_string(row.nlph) + "                ");
        if (row.records >= 0) SetLine(input, "PILE-HEAD LOADS FROM LOAD.09", " 1                ");
        if (piles == 5) Replace(input, "1 4 'PROFILE1'", "1 5 'PROFILE1'");
        if (row.pointForce)
            Replace(input, " 0                NUMBER OF POINT FORCES\n   N   X-GLB   Y-GLB   Z-GLB   X-FORCE   Y-FORCE   Z-FORCE\n",
                    " 1                NUMBER OF POINT FORCES\n   N   X-GLB   Y-GLB   Z-GLB   X-FORCE   Y-FORCE   Z-FORCE\n"
                    " 1 0.0 0.0 20.0 100.0 0.0 50.0\n");
        testsupport::WriteFile("TAVRIN.INP", input);
        if (row.records >= 0) WriteLoadFile(row.records);
        if (route.dummyHeads && !route.pileData) TieEveryPileToADummyHead();
        if (route.pileData) {
            if (route.dummyHeads) DummyHeadBesideFreeHeadsInThePileDescription();
            ASSERT_EQ(run.Nobrak(), 0) << what << "\n" << ReadFile("nobrak.txt");
            // Nobrak writes no "LOAD.09" without load vectors of its own: the
            // file of the row stays.
            if (row.records >= 0) WriteLoadFile(row.records);
        }
        const std::string environment = route.solver ? run.Solver() : "AVM_REGISTRY_FILE=";
        const int code = run.Run(route.solver ? "" : "/fos", environment);
        const std::string log = ReadFile("TAVRIN.MLG");
        if (row.records >= 0 && row.records != row.nlph) {
            EXPECT_EQ(code, 1) << what;
            EXPECT_TRUE(Contains(log, " ID = 820\n NL9,NLPH=    " + std::to_string(row.records) + "    " +
                                          std::to_string(row.nlph) + "\n"))
                << what << "\n" << log;
            continue;
        }
        EXPECT_EQ(code, 0) << what << "\n" << log;
        if (code != 0) continue;
        EXPECT_TRUE(Contains(log, " NORMAL EXIT FROM TAVRIN")) << what;
        EXPECT_FALSE(Contains(log, "EMPTY LOAD CASE SKIPPED")) << what;
        const std::string listing = ReadFile("TAVRIN.LIS");
        const auto forces = HeadTable(listing, kForces);
        ASSERT_GE(forces.size(), 4u) << what << "\n" << listing;
        double sum[3] = {};
        int counted = 0;
        for (const auto& r : forces) {
            // The pile heads; the dummy heads (their rows after the piles',
            // or pile 5 of "PILE.07") pass the tied piles' loads on.
            if (r.pile > 4) continue;
            ++counted;
            for (int k = 0; k < 3; ++k) sum[k] += r.v[static_cast<std::size_t>(k)];
        }
        EXPECT_EQ(counted, 4) << what;
        const int loaded = row.records > 0 ? row.records : 0;
        const double fx = 4.0e6 + 1.0e5 * loaded, fz = 4.0e7 + 1.0e6 * loaded;
        EXPECT_NEAR(sum[0], fx, 2.0e-4 * fx) << what;
        EXPECT_NEAR(sum[1], 0.0, 2.0e-4 * fx) << what;
        EXPECT_NEAR(sum[2], fz, 2.0e-4 * fz) << what;
    }
}

}  // namespace

TEST(JacketEquilibrium, MatrixInterfaceFile) { RunEquilibriumTable({"/fos", false, false, false}); }
TEST(JacketEquilibrium, Solver) { RunEquilibriumTable({"solver", true, false, false}); }
TEST(JacketEquilibrium, PileDataFile) { RunEquilibriumTable({"/fos with PILE.07", false, true, false}); }
TEST(JacketEquilibrium, SolverWithDummyHeads) { RunEquilibriumTable({"solver, dummy heads", true, false, true}); }
TEST(JacketEquilibrium, PileDataFileWithADummyHeadBesideFreeHeads) {
    RunEquilibriumTable({"/fos with PILE.07, a dummy head beside free heads", false, true, true});
}

// A cluster head off the leg node on the solver route: pile 1, tied to its
// dummy head, has its head (node 1009) 0.5 m off its leg foot, so the dummy
// head standing there has no node of the structure. The run is refused
// before the analysis by name, with the rule, where it ended in the
// interface equations with "Failed reading stiffnessmatrix from Murlen".
TEST(JacketRun, SolverRefusesADummyHeadOffTheStructureByName) {
    JacketRun run;
    TieEveryPileToADummyHead();
    std::string text = ReadFile("JACKETT1.FEM");
    Replace(text, "GCOORD    9.00000000E+00 -1.00000000E+01 -1.00000000E+01  5.00000000E+00",
            "GCOORD    9.00000000E+00 -9.50000000E+00 -1.00000000E+01  5.00000000E+00");
    testsupport::WriteFile("JACKETT1.FEM", text);
    EXPECT_EQ(run.Run("", run.Solver()), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, "No node of the structure at the dummy head of this pile:")) << log;
    EXPECT_TRUE(Contains(log, "EXTERNAL NODE NO. OF THE HEAD:" + std::string(30, ' ') + "1009")) << log;
    EXPECT_TRUE(Contains(log, " THE FIRST PILE TIED TO A DUMMY HEAD MUST HAVE ITS HEAD AT THE NODE OF THE STRUCTURE"))
        << log;
    EXPECT_FALSE(Contains(log, "Failed reading stiffnessmatrix")) << log;
    EXPECT_TRUE(Contains(log, " ERROR EXIT FROM TAVRIN")) << log;
}
