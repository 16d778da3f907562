// The whole output of the chain Nobrak, Vaskol, Tavrin on the examples in a
// table of unit systems: every number of the listings, run logs and data
// files below is compared with the run in kN and m after scaling by its
// dimension (the table of OutputDimensions.hpp, with the rows of the
// code-check run below); lines that differ by design are named there too.
//
// Files not compared here: "VASKOL.VRX", "soil_70.fem" and "soil_talmo.fem"
// are compared in every unit system by WholeOutputUnitsTest.cpp and the
// soil-data generator's tests (UnitFactors.EveryFieldOfTheFilesScalesByItsDimension,
// the same examples among their sites); "PILE.07", "LOAD.09" and the
// analysis's scratch and restart files are binary records that the next
// program reads back (their values are those of the listings).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "UnitSystemChain.hpp"
#include "OutputDimensions.hpp"
#include "BuildTree.hpp"

namespace {

namespace fs = std::filesystem;
using unitchain::ChainRun;
using unitchain::UnitSystem;

// The code-check run in each unit system with its stress unit code: the
// report is in kN, m and MPa whatever the input's units, so every number of it
// is one answer; the code-check parameters of the input name the code of the
// system.
const std::vector<wholeoutput::Field>& CodeCheckRows() {
    static const std::vector<wholeoutput::Field> rows = wholeoutput::Settled({
        {"TAVRIN_CODECHECK.*", "", "*", "(1)"},
        {"TAVRIN.TMP", "", "# # # # # # # #", "", wholeoutput::kDesign},
    });
    return rows;
}

const UnitSystem kSystems[] = {
    {1000.0, 1000.0, "N mm"},   {1.0, 1000.0, "kN mm"}, {0.001, 1.0, "MN m"},         {1000.0, 1.0, "N m"},
    {1.0, 0.001, "kN km"},      {1.0, 0.0254, "kN, L 0.0254"}, {4.448, 0.3048, "F 4.448, L 0.3048"},
    {0.001, 0.3048, "MN, L 0.3048"},
};

// The text files of a run: name in the table, path.
std::vector<std::pair<std::string, fs::path>> Files(const fs::path& dir) {
    std::vector<std::pair<std::string, fs::path>> files;
    for (const char* name : {"NOBRAK.LIS", "NOBRAK.MLG", "PILEPLOT.TXT", "VASKOL.LIS", "VASKOL.MLG", "TAVRIN.TMP",
                             "TAVRIN.LIS", "TAVRIN.MLG", "PileSoil.fem", "TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv",
                             "TAVRIN_EQSTIFF.LIS", "TAVRIN_EQSTIFF.FEM"}) {
        if (fs::exists(dir / name)) files.emplace_back(name, dir / name);
    }
    if (fs::is_directory(dir / "PileCapacityData"))
        for (const auto& e : fs::directory_iterator(dir / "PileCapacityData"))
            files.emplace_back("PileCapacityData/" + e.path().filename().string(), e.path());
    return files;
}

// The minimal analysis input with the results printed at the last increment.
std::string WithResults(std::string text) {
    const std::string last = "\n 1 2 50 0 0 0 1.0";
    const std::size_t at = text.find(last);
    if (at != std::string::npos) text.replace(at, last.size(), "\n 1 2 50 1111 111 0 1.0");
    return text;
}

using Edit = std::function<std::string(std::string, const UnitSystem&)>;

void CompareExample(const std::string& example, const std::string& input, const Edit& edit = nullptr,
                    const std::vector<UnitSystem>& systems = {std::begin(kSystems), std::end(kSystems)},
                    const std::vector<wholeoutput::Field>& rows = {}) {
    auto editFor = [&](const UnitSystem& u) -> std::function<std::string(std::string)> {
        if (!edit) return nullptr;
        return [&edit, u](std::string text) { return edit(std::move(text), u); };
    };
    const UnitSystem metric{1.0, 1.0, "kN m"};
    const ChainRun reference(example, input, metric, editFor(metric));
    ASSERT_TRUE(reference.Ended()) << reference.nobrak << " " << reference.vaskol << " " << reference.tavrin;
    const auto files = Files(reference.dir.path());
    // The sanitizers' build: the first system of the table (the optimised
    // build compares them all; the others take the same code paths).
    const std::vector<UnitSystem> runs(systems.begin(),
                                       testsupport::SanitizedBuild() ? systems.begin() + 1 : systems.end());
    for (const UnitSystem& u : runs) {
        SCOPED_TRACE(u.name);
        const ChainRun run(example, input, u, editFor(u));
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        wholeoutput::Outcome out;
        for (const auto& [name, path] : files) {
            const fs::path other = run.dir.path() / fs::relative(path, reference.dir.path());
            ASSERT_TRUE(fs::exists(other)) << other;
            wholeoutput::CompareFile(name, testsupport::ReadFile(other), testsupport::ReadFile(path), u.force, u.length,
                                     out, rows);
        }
        wholeoutput::ExpectNoFaults(out);
    }
}

}  // namespace

TEST(WholeOutput, SinglePileInEveryUnitSystem) {
    CompareExample("single-pile-rev5", "examples/minimal/TAVRIN.INP",
                   [](std::string text, const UnitSystem&) { return WithResults(std::move(text)); });
}

TEST(WholeOutput, PileGroupWithInteractionInEveryUnitSystem) {
    CompareExample("pilegroup-rev5", "examples/pilegroup-rev5/TAVRIN.INP");
}

// The code-check report converts the input's stresses by the stress unit
// code P7 of its parameters (and lengths and forces with them) to kN, m and
// MPa: the unit systems of the metric codes, each with its code: 1 N/m2,
// 2 kN/m2, 5 kN/cm2, 6 N/cm2, 7 N/mm2, 8 kN/mm2, 9 MN/m2. (Codes 3 and 4,
// kip/ft2 and kip/in2, write the report in kipf, ft and ksi by design: not
// in this table.)
TEST(WholeOutput, PileGroupWithCodeChecksInEveryUnitSystem) {
    const std::vector<std::pair<UnitSystem, int>> codes = {
        {{1000.0, 1.0, "N m"}, 1},       {{1.0, 100.0, "kN cm"}, 5},  {{1000.0, 100.0, "N cm"}, 6},
        {{1000.0, 1000.0, "N mm"}, 7},   {{1.0, 1000.0, "kN mm"}, 8}, {{0.001, 1.0, "MN m"}, 9},
    };
    std::vector<UnitSystem> systems;
    for (const auto& c : codes) systems.push_back(c.first);
    CompareExample("pilegroup-rev5", "examples/pilegroup-rev5/TAVRIN-CODECHECK.INP",
                   [codes](std::string text, const UnitSystem& u) {
                       int code = 2;
                       for (const auto& c : codes)
                           if (c.first.force == u.force && c.first.length == u.length) code = c.second;
                       const std::string line = "\n 0 1.15 1.05 1.18 1.05 1.05 2 0.0";
                       const std::size_t at = text.find(line);
                       if (at != std::string::npos)
                           text.replace(at, line.size(), "\n 0 1.15 1.05 1.18 1.05 1.05 " + std::to_string(code) + " 0.0");
                       return text;
                   },
                   systems, CodeCheckRows());
}

TEST(WholeOutput, NewSiteInEveryUnitSystem) { CompareExample("new-site", "examples/new-site/TAVRIN.INP"); }


TEST(WholeOutput, RevisionFourPileGroupInEveryUnitSystem) {
    CompareExample("pilegroup-rev4", "examples/pilegroup-rev4/TAVRIN.INP");
}

// The examples without an analysis input: the generators' files.
TEST(WholeOutput, GeneratorsOfTheJacketInEveryUnitSystem) { CompareExample("jacket4-rev5", ""); }

TEST(WholeOutput, GeneratorsOfTheMonopileInEveryUnitSystem) { CompareExample("monopile-rev4", ""); }
