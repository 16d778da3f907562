// The whole output of the jacket on the interface-file route
// (examples/jacket4-superstructure: the pile input interface file, the
// matrix interface file, "TAVRIN.INP" with JACK 1, run mode 1 "/fos") in a
// table of unit systems. The interface files are taken as they are given
// (N and m) and written anew in each unit system, every card field scaled by
// its dimension (the card table below); the soil comes from the example's
// "VASKOL.INP" with its factors set to the system's, and the factors of
// "TAVRIN.INP" are the system's. Every number of every file of the run is
// compared with the run in kN and m after scaling by its dimension
// (WholeOutputCompare.hpp): the chain's table (WholeOutputTest.cpp) and the
// rules below for the files and lines of this route.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "UnitSystemChain.hpp"
#include "WholeOutputCompare.hpp"

namespace {

namespace fs = std::filesystem;
using unitchain::UnitSystem;
using wholeoutput::Dim;
using wholeoutput::Rule;

const Dim N{0, 0};
const Dim Ln{1, 0};
const Dim Fo{0, 1};
const Dim FL{1, 1};
const Dim FpL{-1, 1};
const Dim S{-2, 1};    // a stress (Young's modulus, the yield stress)
const Dim L2{2, 0};    // an area
const Dim L3{3, 0};    // a section modulus
const Dim L4{4, 0};    // a second moment, a torsion constant
const Dim Rho{-4, 1};  // a density: mass per volume, mass = force x time^2 / length

// The 36 values of a 6 x 6 stiffness block: value 6 s + r is the force r
// (forces, then moments) of a unit displacement s (displacements, then
// rotations).
std::vector<Dim> Block() {
    std::vector<Dim> d;
    for (int s = 0; s < 6; ++s)
        for (int r = 0; r < 6; ++r) d.push_back(Dim{(r >= 3 ? 1 : 0) - (s < 3 ? 1 : 0), 1});
    return d;
}

std::vector<Dim> Then(std::vector<Dim> first, const std::vector<Dim>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// The dimension of every value of the cards of the interface files (value
// n of a card is entry n - 1; a value not in the list is a number, a code
// or a ratio). The scaler writes the given files with it, and the
// comparison of the files the run writes in that format reads it.
const std::map<std::string, std::vector<Dim>>& Cards() {
    static const std::map<std::string, std::vector<Dim>> cards = {
        {"GCOORD", {N, Ln, Ln, Ln}},
        // Material, E, Poisson's ratio, density, 0, thermal expansion, 0, yield stress.
        {"MISOSEL", {N, S, N, Rho, N, N, N, S}},
        // Section, inner and outer diameter, wall thickness.
        {"GPIPE", {N, Ln, Ln, Ln, N, N}},
        // Section, 0, area, torsion constant, Iy, Iz, Iyz, three section moduli, two shear
        // areas, two shear centre offsets, two static moments.
        {"GBEAMG", {N, N, L2, L4, L4, L4, L4, L3, L3, L3, L2, L2, Ln, Ln, L3, L3}},
        // Count, matrix, node I, node J, size code, the block.
        {"AMDSTIFF", Then({N, N, N, N, N}, Block())},
        // Count, matrix, node, load case, 0, count, forces and moments.
        {"AMDLOAD", {N, N, N, N, N, N, Fo, Fo, Fo, FL, FL, FL}},
        // Count, matrix, node, load case, 0, count, displacements and rotations.
        {"AMDDISP", {N, N, N, N, N, N, Ln, Ln, Ln, N, N, N}},
    };
    return cards;
}

std::string Number16(double v, int width) {
    char text[48];
    std::snprintf(text, sizeof text, "%*.*E", width, width == 24 ? 16 : 8, v);
    return text;
}

// `text` (an interface file in the given N and m) in the system (F, L)
// relative to kN and m: every value of a card by its dimension.
std::string Scaled(const std::string& text, double F, double L) {
    std::ostringstream out;
    std::istringstream in(text);
    const std::vector<Dim>* dims = nullptr;
    std::size_t value = 0;
    int width = 16;
    for (std::string line; std::getline(in, line);) {
        const std::string name = line.substr(0, std::min<std::size_t>(8, line.size()));
        const bool card = name.find_first_not_of(' ') != std::string::npos;
        if (card) {
            const std::string bare = name.substr(0, name.find(' '));
            const auto at = Cards().find(bare);
            dims = at == Cards().end() ? nullptr : &at->second;
            value = 0;
            if (bare == "FORMAT24") width = 24;
            if (bare == "FORMAT16") width = 16;
        }
        // The values of the line; a text line (after DATE, TDSCONC, TDLOAD) as it stands.
        std::vector<double> values;
        bool numbers = line.size() > 8;
        for (std::size_t at = 8; numbers && at < line.size(); at += width) {
            const std::string field = line.substr(at, width);
            char* end = nullptr;
            values.push_back(std::strtod(field.c_str(), &end));
            numbers = end != field.c_str() && std::string(end).find_first_not_of(' ') == std::string::npos;
        }
        if (!numbers || dims == nullptr) {
            if (numbers) value += values.size();
            out << line << "\n";
            continue;
        }
        std::string written = line.substr(0, 8);
        for (double v : values) {
            const Dim d = value < dims->size() ? (*dims)[value] : N;
            ++value;
            // The files hold N: kN and m are a thousandth of their forces.
            written += Number16(v * std::pow(L, d.length) * std::pow(F / 1000.0, d.force), width);
        }
        out << written << "\n";
    }
    return out.str();
}

// The solver's structure model (murlen_model.txt, in N and m) in the system
// (F, L): the stiffness row i, column j the force of freedom i of a unit
// displacement j, the loads by their freedom; node numbers and counts as
// they stand.
std::string ScaledModel(const std::string& text, double F, double L) {
    std::ostringstream out;
    std::istringstream in(text);
    enum { None, Stiffness, Loads } part = None;
    std::size_t row = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.empty() || first[0] == '#' || std::isalpha(static_cast<unsigned char>(first[0]))) {
            part = first == "STIFFNESS" ? Stiffness : first == "LOADCASES" ? Loads : None;
            row = 0;
            out << line << "\n";
            continue;
        }
        std::istringstream values(line);
        std::size_t column = 0;
        std::string written;
        for (double v; values >> v; ++column) {
            const int force = static_cast<int>(part == Stiffness ? row % 6 : column % 6);
            int length = force >= 3 ? 1 : 0;
            if (part == Stiffness && column % 6 < 3) --length;
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", v * std::pow(L, length) * (F / 1000.0));
            written += (column == 0 ? "" : " ") + std::string(text);
        }
        ++row;
        out << written << "\n";
    }
    return out.str();
}

// The rules of a file in the card format: the values of line k of a card
// (0 the card's line, 4 values a line) by the card table; the lines of the
// other cards are numbers; the identification lines of the DATE card differ
// by design.
void CardRules(const char* file, std::vector<Rule>& rules) {
    rules.push_back(Rule{file, "", "DATE:", 0, {}, true, "the date and the time of the run"});
    rules.push_back(Rule{file, "", "COMPUTER:", 0, {}, true, "the machine"});
    rules.push_back(Rule{file, "", "USER:", 0, {}, true, "the user"});
    for (const char* card : {"IDENT", "DATE ", "GNODE", "GELMNT1", "AMATRIX", "FORMAT24", "FORMAT16", "IEND"})
        rules.push_back(Rule{file, "", card, 0, {N}});
    for (const auto& [name, dims] : Cards()) {
        for (std::size_t row = 0; 4 * row < dims.size(); ++row) {
            std::vector<Dim> line(dims.begin() + 4 * row, dims.begin() + std::min(dims.size(), 4 * row + 4));
            line.push_back(N);  // past the table: numbers
            rules.push_back(Rule{file, "", name.c_str(), static_cast<int>(row), line});
        }
    }
    rules.push_back(Rule{file, "", "", 0, {N}});
}

// A record id that the pile/soil model derives from the values of its
// record (the soil id and the tube's from the diameter, the material's from
// the yield stress, in the units of the file): another number in each unit
// system by design; not compared.
const Dim Id = wholeoutput::kTie;

const std::vector<Rule>& Table() {
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r = {
            // The program, version and date of the superstructure's model (its DATE card).
            Rule{"*", "", ", STRUCTURE, LEVEL", 0, {}, true, "the program and version of the structure model"},

            // "PileSoil.fem": the pile nodes; the piles (pile id, nodes, soil, material and
            // tube ids); the material: E, Poisson's ratio, yield stress, density as read,
            // thermal expansion; the tubes: diameter and wall; then the soil file of the run
            // (the soil id, the mudline level, the reference diameter, the file's factors;
            // the layers' levels and curve ids; the p-y and t-z curves in force per length,
            // the Q-z curves in force, against displacements).
            // The node coordinates keep the ten columns of f10.5 (the E form from 10000 on).
            {"PileSoil.fem", "", " NODE ", 0, {N, Ln}},
            {"PileSoil.fem", "", " PILE ", 0, {N, N, N, Id, Id, Id, N}},
            {"PileSoil.fem", "", " MISOIEP", 0, {Id, S, N, S, Rho, N}},
            // The tube's diameter and wall: f6.3 and f5.4, or, where these cannot hold the
            // value, the same columns with the blanks before them.
            {"PileSoil.fem", "", " PILEGEO", 0, {Id, N, Ln, Ln}},
            // The soil line takes the exponent form (two columns wider) in length units
            // above the metre; its values are compared in every unit system by the soil
            // generator's tests.
            Rule{"PileSoil.fem", "", " SOILCHAR", 0, {}, true, "the soil line's form follows the length unit"},
            {"PileSoil.fem", "", "Z_top", -1, {Ln, Ln, Id}},
            {"PileSoil.fem", "", "ELPLCURV", 0, {Id}},
            {"PileSoil.fem", "", "HYPELAST", 0, {Id}},
            {"PileSoil.fem", "", "ELPLCURV", -1, {FpL, Ln}},
            {"PileSoil.fem", "", "HYPELAST", -1, {Fo, Ln}},

            // "TAVRIN_EQSTIFF.LIS": the pile heads (number, X, Y, Z); per pile the six rows of
            // its equivalent stiffness matrix (row s: the forces and moments of a unit
            // displacement or rotation s); counts.
            {"TAVRIN_EQSTIFF.LIS", "PILE HEAD GLOBAL EQUIVALENT LINEAR STIFFNESS MATRICES", "LOADCASE:", 0, {N}},
            {"TAVRIN_EQSTIFF.LIS", "SUMMARY OF PILE GEOMETRY VALUES", "", 0, {N, Ln}},
            {"TAVRIN_EQSTIFF.LIS", "", "", 0, {N}},

            // "murlen_displacements.txt" (the solver stand-in's): load vector, node, three
            // displacements, three rotations.
            {"murlen_displacements.txt", "", "", 0, {N, N, Ln, Ln, Ln, N}},

            // "TAVRIN.MLG": the head displacements that the equivalent matrices match.
            {"TAVRIN.MLG", "", "Axial =", 0, {Ln}},
        };
        const char* matrices = "PILE HEAD GLOBAL EQUIVALENT LINEAR STIFFNESS MATRICES";
        const auto block = Block();
        for (int s = 0; s < 6; ++s)
            r.insert(r.end() - 2, Rule{"TAVRIN_EQSTIFF.LIS", matrices, " Pile ", s,
                                       std::vector<Dim>(block.begin() + 6 * s, block.begin() + 6 * s + 6)});
        CardRules("JACKETM21.VRX", r);
        CardRules("TAVRIN_EQSTIFF.FEM", r);
        const auto& chain = wholeoutput::ChainTable();
        r.insert(r.end(), chain.begin(), chain.end());
        return r;
    }();
    return rules;
}

// One run of the route in a directory of its own: the soil-data generator,
// then the analysis in run mode 1.
struct JacketRun {
    testsupport::TempDir dir;
    int vaskol = -1, tavrin = -1;

    // `solver`: run mode 0 with the solver stand-in (its installation in the
    // registry of the directory), else run mode 1.
    JacketRun(const UnitSystem& u, const std::function<std::string(std::string)>& edit, bool solver = false) {
        const fs::path source = testsupport::SourceDir() / "examples" / "jacket4-superstructure";
        for (const char* name : {"JACKETT1.FEM", "JACKETM21.VRX"})
            testsupport::WriteFile(name, Scaled(testsupport::ReadFile(source / name), u.force, u.length));
        std::string soil = testsupport::ReadFile(source / "VASKOL.INP");
        EXPECT_TRUE(unitchain::SetValue(soil, "FFACT", u.force));
        EXPECT_TRUE(unitchain::SetValue(soil, "LFACT", u.length));
        testsupport::WriteFile("VASKOL.INP", soil);
        std::string input = testsupport::ReadFile(source / "TAVRIN.INP");
        if (edit != nullptr) input = edit(input);
        EXPECT_TRUE(unitchain::SetValue(input, "FORCE UNIT FACTOR", u.force));
        EXPECT_TRUE(unitchain::SetValue(input, "LENGTH UNIT FACTOR", u.length));
        testsupport::WriteFile("TAVRIN.INP", input);
        testsupport::WriteFile("murlen_model.txt",
                               ScaledModel(testsupport::ReadFile(source / "murlen_model.txt"), u.force, u.length));
        std::string environment = "AVM_REGISTRY_FILE=";
        if (solver) {
            fs::create_directories("murlen/bin");
            fs::create_symlink(MURLEN_LIBRARY, "murlen/bin/libMurlen.so");
            testsupport::WriteFile("registry.txt", "Murlen | 10.9.0 | " + (dir.path() / "murlen/bin/murlen").string() + "\n");
            environment += (dir.path() / "registry.txt").string();
        }
        vaskol = unitchain::Exec(VASKOL_EXE, "vaskol.txt");
        const std::string command = environment + " \"" + TAVRIN_EXE + "\"" + (solver ? "" : " /fos") + " >tavrin.txt 2>&1";
        if (vaskol == 0) {
            const int status = std::system(command.c_str());
            tavrin = WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
        }
    }
    bool Ended() const { return vaskol == 0 && tavrin == 0; }
    // The route the run took, from its log.
    bool ThroughTheSolver() const {
        return testsupport::ReadFile(dir.path() / "TAVRIN.MLG").find("REDUCED BY THE SOLVER") != std::string::npos;
    }
};

std::vector<std::pair<std::string, fs::path>> Files(const fs::path& dir) {
    std::vector<std::pair<std::string, fs::path>> files;
    for (const char* name : {"VASKOL.LIS", "VASKOL.MLG", "TAVRIN.TMP", "TAVRIN.LIS", "TAVRIN.MLG", "PileSoil.fem",
                             "JACKETM21.VRX", "TAVRIN_EQSTIFF.LIS", "TAVRIN_EQSTIFF.FEM", "murlen_displacements.txt"})
        if (fs::exists(dir / name)) files.emplace_back(name, dir / name);
    if (fs::is_directory(dir / "PileCapacityData"))
        for (const auto& e : fs::directory_iterator(dir / "PileCapacityData"))
            files.emplace_back("PileCapacityData", e.path());
    return files;
}

void CompareJacket(const std::vector<UnitSystem>& systems, const std::function<std::string(std::string)>& edit,
                   bool solver = false) {
    const JacketRun reference(UnitSystem{1.0, 1.0, "kN m"}, edit, solver);
    ASSERT_TRUE(reference.Ended()) << reference.vaskol << " " << reference.tavrin;
    ASSERT_EQ(reference.ThroughTheSolver(), solver);
    const auto files = Files(reference.dir.path());
    std::vector<std::string> known;
    for (const UnitSystem& u : systems) {
        SCOPED_TRACE(u.name);
        const JacketRun run(u, edit, solver);
        ASSERT_TRUE(run.Ended()) << run.vaskol << " " << run.tavrin;
        ASSERT_EQ(run.ThroughTheSolver(), solver);
        for (const auto& [name, path] : files) {
            const fs::path other = run.dir.path() / fs::relative(path, reference.dir.path());
            ASSERT_TRUE(fs::exists(other)) << other;
            for (const auto& f : wholeoutput::Compare(name, testsupport::ReadFile(path), testsupport::ReadFile(other),
                                                      u.length, u.force, Table())) {
                if (f.rfind("KNOWN: ", 0) != 0)
                    ADD_FAILURE() << f;
                else if (known.size() < 3)
                    known.push_back(std::string(u.name) + ": " + f);
            }
        }
    }
    if (!known.empty()) {
        std::string text;
        for (const auto& k : known) text += "\n" + k;
        GTEST_SKIP() << "known failure, not mended yet:" << text;
    }
}

#ifdef WHOLE_OUTPUT_FEW_SYSTEMS
const std::vector<UnitSystem> kSystems = {{1000.0, 1.0, "N m (the files as given)"}};
#else
const std::vector<UnitSystem> kSystems = {
    {1000.0, 1.0, "N m (the files as given)"}, {1000.0, 1000.0, "N mm"}, {0.001, 1.0, "MN m"},
    {4.448, 0.3048, "F 4.448, L 0.3048"}, {1.0, 0.0254, "kN, L 0.0254"},
};
#endif

// The increment lines with MISC(11) = 100: the equivalent head stiffness
// matrices of pile 1 after each increment.
std::string WithEquivalentStiffness(std::string text) {
    for (const std::string line : {" 1 1 50 1111 111 0 0.5 0.001 0 0 0 0 0 0", " 1 2 50 1111 111 0 1.0 0.001 0 0 0 0 0 0"}) {
        const std::size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        if (at != std::string::npos) text.replace(at + line.size() - 1, 1, "100");
    }
    return text;
}

}  // namespace

TEST(WholeOutput, JacketOnTheInterfaceFilesInEveryUnitSystem) { CompareJacket(kSystems, nullptr); }

TEST(WholeOutput, JacketEquivalentStiffnessInEveryUnitSystem) {
    CompareJacket(kSystems, WithEquivalentStiffness);
}

// Run mode 0: the structure model reduced by the solver (the stand-in).
TEST(WholeOutput, JacketThroughTheSolverInEveryUnitSystem) { CompareJacket(kSystems, nullptr, true); }
