// Every number of every file the three programs write, in other unit systems:
// each case runs an example's descriptions through Nobrak, Vaskol and Tavrin
// once with unit factors 1 (kN and m) and once with the factors of its unit
// system, and compares the two runs' files line by line. A number is compared
// with the kN-m number times F^a L^b, (a, b) the dimension of its field in the
// table of OutputDimensions.hpp, by the comparison described there: within
// the precision both are printed with, the text between the numbers the
// same, every number ending where it does in kN and m (a field that
// overflows pushes its neighbours), no token that holds two numbers run
// together. Lines and fields of a known fault are named in the table; their
// mismatches are printed ("[ known    ]") but do not fail. WHOLE_OUTPUT_ALL=1
// lists every mismatch with the shape of its line instead of the first 25.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "OutputDimensions.hpp"
#include "PileGroupChain.hpp"
#include "UnitFactorSites.hpp"
#include "TempDir.hpp"
#include "BuildTree.hpp"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {


struct UnitSystem {
    const char* name;
    const char* f;  // force unit factor as written in the inputs
    const char* l;  // length unit factor
};

// Length factors 1, 1000, 0.001, 0.3048 and 0.0254 with force factors 1,
// 1000, 0.001 and 4.448.
const UnitSystem kSystems[] = {
    {"N_m", "1000.0", "1.0"},         {"kN_mm", "1.0", "1000.0"},    {"MN_km", "0.001", "0.001"},
    {"N_mm", "1000.0", "1000.0"},     {"F4448_ft", "4.448", "0.3048"}, {"kN_in", "1.0", "0.0254"},
    {"MN_ft", "0.001", "0.3048"},
};

// An example: the directory of its descriptions, the analysis input (empty:
// the generators alone) and its directory.
struct Example {
    const char* name;
    const char* descriptions;
    const char* analysisDir;
    const char* analysis;
    bool reanalysis = false;  // every increment re-analysed with the equivalent linear stiffness of pile 1
    int site = -1;            // a unit-factor site of the soil generator's tests (Vaskol alone), or -1
};

const Example kExamples[] = {
    {"minimal", "single-pile-rev5", "minimal", "TAVRIN.INP"},
    {"new_site", "new-site", "new-site", "TAVRIN.INP"},
    {"pilegroup_rev5", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN.INP"},
    {"pilegroup_rev5_nointer", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN-NOINTER.INP"},
    {"pilegroup_rev5_codecheck", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN-CODECHECK.INP"},
    {"pilegroup_rev4", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN.INP"},
    {"pilegroup_rev4_nointer", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN-NOINTER.INP"},
    {"pilegroup_rev4_eqstiff", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN.INP", true},
    {"jacket4_rev5", "jacket4-rev5", "", ""},
    {"monopile_rev4", "monopile-rev4", "", ""},
    {"site1", "", "", "", false, 0},
    {"site2", "", "", "", false, 1},
    {"site3", "", "", "", false, 2},
    {"site4", "", "", "", false, 3},
    {"site5", "", "", "", false, 4},
};

// The inputs with every unit factor of value 1.0 written f and l.
std::string WithFactors(const std::string& text, const std::string& f, const std::string& l) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool force = line.find("FFACT") != std::string::npos || line.find("FORCE UNIT FACTOR") != std::string::npos;
        const bool length = line.find("LFACT") != std::string::npos || line.find("LENGTH UNIT FACTOR") != std::string::npos;
        if ((force || length) && line.compare(0, 4, " 1.0") == 0) line = " " + (force ? f : l) + line.substr(4);
        out += line + "\n";
    }
    return out;
}

int Exec(const std::string& program, const std::string& output) {
    const std::string command = "\"" + program + "\" >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The files of a run: name (relative to the working directory) and text.
using Files = std::map<std::string, std::string>;

const char* const kInputsAndStreams[] = {"NOBRAK.INP", "VASKOL.INP", "TAVRIN.INP", "nobrak.txt", "vaskol.txt",
                                         "tavrin.txt"};

// Every file left in the directory but the inputs and the programs' output
// streams.
Files Collect(const testsupport::TempDir& dir);

// The chain in a fresh directory; every file it leaves there but the inputs
// and the programs' output streams.
Files RunChain(const Example& e, const std::string& f, const std::string& l, std::string& failure) {
    testsupport::TempDir dir;
    const std::string what = std::string(" with factors ") + f + ", " + l + ": ";
    if (e.site >= 0) {
        const auto sites = vaskoltest::Sites();
        testsupport::WriteFile("VASKOL.INP", vaskoltest::Description(
                                                 vaskoltest::SiteSections(sites[static_cast<std::size_t>(e.site)], f, l), 5));
        if (Exec(testsupport::VaskolExe(), "vaskol.txt") != 0) failure = "Vaskol" + what + ReadFile("VASKOL.MLG");
        return Collect(dir);
    }
    const fs::path root = testsupport::SourceDir() / "examples";
    for (const char* name : {"NOBRAK.INP", "VASKOL.INP"})
        testsupport::WriteFile(name, WithFactors(ReadFile(root / e.descriptions / name), f, l));
    const bool analysis = *e.analysis != '\0';
    if (analysis) {
        std::string input = ReadFile(root / e.analysisDir / e.analysis);
        if (e.reanalysis) input = pilegroup::WithReanalysis(input, 1);
        testsupport::WriteFile("TAVRIN.INP", WithFactors(input, f, l));
    }
    if (Exec(testsupport::NobrakExe(), "nobrak.txt") != 0) failure = "Nobrak" + what + ReadFile("nobrak.txt");
    else if (Exec(testsupport::VaskolExe(), "vaskol.txt") != 0) failure = "Vaskol" + what + ReadFile("VASKOL.MLG");
    else if (analysis && Exec(testsupport::TavrinExe(), "tavrin.txt") != 0) failure = "Tavrin" + what + ReadFile("TAVRIN.MLG");
    return Collect(dir);
}

Files Collect(const testsupport::TempDir& dir) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), dir.path()).generic_string();
        if (std::find(std::begin(kInputsAndStreams), std::end(kInputsAndStreams), name) != std::end(kInputsAndStreams))
            continue;
        files[name] = ReadFile(entry.path());
    }
    return files;
}

struct Case {
    Example example;
    UnitSystem system;
};

// Every example runs in every unit system, or, in the sanitizers' build, in
// one that changes both factors: the optimised build compares every system,
// and the other systems take the same code paths with other numbers.
bool Runs(const UnitSystem& s) { return !testsupport::SanitizedBuild() || std::string(s.name) == "N_mm"; }

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Example& e : kExamples)
        for (const UnitSystem& s : kSystems)
            if (Runs(s)) cases.push_back({e, s});
    return cases;
}

class WholeOutputInEveryUnitSystem : public ::testing::TestWithParam<Case> {};

TEST_P(WholeOutputInEveryUnitSystem, EveryNumberScalesByItsDimension) {
    const Case& c = GetParam();
    std::string failure;
    const Files one = RunChain(c.example, "1.0", "1.0", failure);
    ASSERT_EQ(failure, "");
    const Files files = RunChain(c.example, c.system.f, c.system.l, failure);
    ASSERT_EQ(failure, "");
    const double F = std::atof(c.system.f), L = std::atof(c.system.l);
    wholeoutput::Outcome out;
    for (const auto& [name, text] : one) {
        if (wholeoutput::BinaryFile(name)) continue;
        const auto it = files.find(name);
        if (it == files.end()) {
            out.Add(false, name + " is missing");
            continue;
        }
        wholeoutput::CompareFile(name, it->second, text, F, L, out);
    }
    for (const auto& [name, text] : files)
        if (one.count(name) == 0) out.Add(false, name + " is written only in this unit system");
    wholeoutput::ExpectNoFaults(out);
}

INSTANTIATE_TEST_SUITE_P(Examples, WholeOutputInEveryUnitSystem, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.example.name) + "_" + info.param.system.name;
                         });

}  // namespace
