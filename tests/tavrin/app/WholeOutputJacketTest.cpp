// The whole output of the jacket on the interface-file route
// (examples/jacket4-superstructure: the pile input interface file, the
// matrix interface file, "TAVRIN.INP" with JACK 1, run mode 1 "/fos") in a
// table of unit systems. The interface files are taken as they are given
// (N and m) and written anew in each unit system, every card field scaled by
// its dimension (the card rows of the table); the soil comes from the example's
// "VASKOL.INP" with its factors set to the system's, and the factors of
// "TAVRIN.INP" are the system's. Every number of every file of the run is
// compared with the run in kN and m after scaling by its dimension (the
// table of OutputDimensions.hpp, which also holds the dimension of every
// value of the interface files' cards).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "UnitSystemChain.hpp"
#include "OutputDimensions.hpp"
#include "BuildTree.hpp"

namespace {

namespace fs = std::filesystem;
using unitchain::UnitSystem;

std::string Number16(double v, int width) {
    char text[48];
    std::snprintf(text, sizeof text, "%*.*E", width, width == 24 ? 16 : 8, v);
    return text;
}

// `text` (the interface file `name` in the given N and m) in the system (F,
// L) relative to kN and m: every value of a card by its dimension in the
// table.
std::string Scaled(const std::string& name, const std::string& text, double F, double L) {
    const wholeoutput::FileRules rules(name);
    rules.Reset();
    std::ostringstream out;
    std::istringstream in(text);
    int width = 16;
    for (std::string line; std::getline(in, line);) {
        const std::string card = line.substr(0, std::min<std::size_t>(8, line.size()));
        const std::string bare = card.substr(0, card.find(' '));
        if (bare == "FORMAT24") width = 24;
        if (bare == "FORMAT16") width = 16;
        int first = 0;
        const wholeoutput::Field* field = rules.Match(line, wholeoutput::Shape(wholeoutput::Tokens(line)), first);
        // The values of the line; a text line (after DATE, TDSCONC, TDLOAD) as it stands.
        std::vector<double> values;
        bool numbers = line.size() > 8;
        for (std::size_t at = 8; numbers && at < line.size(); at += width) {
            const std::string value = line.substr(at, width);
            char* end = nullptr;
            values.push_back(std::strtod(value.c_str(), &end));
            numbers = end != value.c_str() && std::string(end).find_first_not_of(' ') == std::string::npos;
        }
        if (!numbers || field == nullptr || field->byDesign) {
            out << line << "\n";
            continue;
        }
        std::string written = line.substr(0, 8);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const wholeoutput::Dimension d = wholeoutput::DimensionOf(field, first + static_cast<int>(k));
            // The files hold N: kN and m are a thousandth of their forces.
            written += Number16(values[k] * std::pow(L, d.length) * std::pow(F / 1000.0, d.force), width);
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
            testsupport::WriteFile(name, Scaled(name, testsupport::ReadFile(source / name), u.force, u.length));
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
            fs::create_symlink(testsupport::MurlenLibrary(), "murlen/bin/libMurlen.so");
            testsupport::WriteFile("registry.txt", "Murlen | 10.9.0 | " + (dir.path() / "murlen/bin/murlen").string() + "\n");
            environment += (dir.path() / "registry.txt").string();
        }
        vaskol = unitchain::Exec(testsupport::VaskolExe(), "vaskol.txt");
        const std::string command = environment + " \"" + testsupport::TavrinExe() + "\"" + (solver ? "" : " /fos") + " >tavrin.txt 2>&1";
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
            files.emplace_back("PileCapacityData/" + e.path().filename().string(), e.path());
    return files;
}

void CompareJacket(const std::vector<UnitSystem>& systems, const std::function<std::string(std::string)>& edit,
                   bool solver = false) {
    const JacketRun reference(UnitSystem{1.0, 1.0, "kN m"}, edit, solver);
    ASSERT_TRUE(reference.Ended()) << reference.vaskol << " " << reference.tavrin;
    ASSERT_EQ(reference.ThroughTheSolver(), solver);
    const auto files = Files(reference.dir.path());
    for (const UnitSystem& u : systems) {
        SCOPED_TRACE(u.name);
        const JacketRun run(u, edit, solver);
        ASSERT_TRUE(run.Ended()) << run.vaskol << " " << run.tavrin;
        ASSERT_EQ(run.ThroughTheSolver(), solver);
        wholeoutput::Outcome out;
        for (const auto& [name, path] : files) {
            const fs::path other = run.dir.path() / fs::relative(path, reference.dir.path());
            ASSERT_TRUE(fs::exists(other)) << other;
            wholeoutput::CompareFile(name, testsupport::ReadFile(other), testsupport::ReadFile(path), u.force, u.length,
                                     out);
        }
        wholeoutput::ExpectNoFaults(out);
    }
}

// (kilometres: the data files' lengths keep the digits of m there too)
const std::vector<UnitSystem> kAllSystems = {
    {1000.0, 1.0, "N m (the files as given)"}, {1000.0, 1000.0, "N mm"}, {0.001, 1.0, "MN m"},
    {4.448, 0.3048, "F 4.448, L 0.3048"}, {1.0, 0.0254, "kN, L 0.0254"}, {1.0, 0.001, "kN km"},
};
// The sanitizers' build runs the first system alone.
const std::vector<UnitSystem> kSystems(kAllSystems.begin(),
                                       testsupport::SanitizedBuild() ? kAllSystems.begin() + 1 : kAllSystems.end());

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
