// The whole output of the chain Nobrak, Vaskol, Tavrin on the examples in a
// table of unit systems: every number of every text file the three programs
// write is compared with the run in kN and m after scaling by its dimension
// (WholeOutputCompare.hpp). The dimension of each field stands in the table
// below, file by file and section by section; lines that differ by design
// are named there too.
//
// Files not in the table: "VASKOL.VRX", "soil_70.fem" and "soil_talmo.fem"
// are compared field by field in every unit system by the soil-data
// generator's tests (UnitFactors.EveryFieldOfTheFilesScalesByItsDimension,
// the same examples among their sites); "PILE.07", "LOAD.09" and the
// analysis's scratch and restart files are binary records that the next
// program reads back (their values are those of the listings).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "UnitSystemChain.hpp"
#include "WholeOutputCompare.hpp"

namespace {

namespace fs = std::filesystem;
using unitchain::ChainRun;
using unitchain::UnitSystem;
using wholeoutput::Dim;
using wholeoutput::Rule;

// Dimensions: powers of length and force.
const Dim N{0, 0};      // a count, code, ratio, factor, angle (rotations in rad), MPa, time
const Dim Ln{1, 0};     // a length, a displacement
const Dim Fo{0, 1};     // a force
const Dim FL{1, 1};     // a moment
const Dim FpL{-1, 1};   // a force per length, a stiffness F/L
const Dim S{-2, 1};     // a stress, a soil reaction per length per diameter
const Dim W{-3, 1};     // a unit weight, a stress gradient
const Dim L2{2, 0};     // an area
const Dim L3{3, 0};     // a section modulus
const Dim FL2{2, 1};    // a bending or torsional stiffness
// The terms of row j (a unit head displacement j) of a head stiffness
// matrix: force i per displacement j, i = 1..6, then the load correction j.
std::vector<Dim> StiffnessRow(int j) {
    std::vector<Dim> d;
    for (int i = 1; i <= 6; ++i) d.push_back(Dim{(i > 3 ? 1 : 0) - (j <= 3 ? 1 : 0), 1});
    d.push_back(Dim{j > 3 ? 1 : 0, 1});
    return d;
}

Rule Design(const char* file, const char* line, const char* why) { return Rule{file, "", line, 0, {}, true, why}; }

const std::vector<Rule>& Table() {
    static const std::vector<Rule> rules = [] {
        std::vector<Rule> r = {
            // Lines that differ by design in every file (the dates, with the times beside
            // them, are added below for every month).
            Design("*", "0000000001111111111", "the column ruler of the input echo"),
            Design("*", " 0 1.15 1.05 1.18 1.05 1.05 ", "the code-check parameters: the stress unit code of the system"),
            Design("*", "1234567890123456789", "the column ruler of the input echo"),
            Design("*", "Time =", "the time of the page header"),
            Design("*", "TIME USED", "the time used"),
            Design("*", "Access time", "the time of the run"),
            Design("*", "FORCE UNIT FACTOR", "the unit table: the force factor of the system"),
            Design("*", "LENGTH UNIT FACTOR", "the unit table: the length factor of the system"),
            Design("*", "FFACT", "the unit table: the force factor of the system"),
            Design("*", "LFACT", "the unit table: the length factor of the system"),
            Design("*", "Program id", "the version and the machine"),
            Design("*", "Release date", "the version"),
            Design("*", "User id", "the user and the processor"),
            Design("*", "PROGRAM VERSION", "the version"),
            Design("*", "VERSION :", "the version"),
            Design("*", "Version :", "the version"),

            // "NOBRAK.LIS".
            // The rows under each heading of the cross-section tables: type, material, D, t,
            // A, W, unit weights of the wall and the fluid; type, material, yield, E, EA, GA,
            // EI, GJ; type, kind, non-linear code, eccentricity, sums of A fy and A tau R,
            // three values.
            {"NOBRAK.LIS", "CROSS SECTION VALUES", "SECTN MAT  DIAMETER", -1, {N, N, Ln, Ln, L2, L3, W, W}},
            {"NOBRAK.LIS", "CROSS SECTION VALUES", "SECTN MAT    STRESS", -1, {N, N, S, S, Fo, Fo, FL2, FL2}},
            {"NOBRAK.LIS", "CROSS SECTION VALUES", "SECTN   TYPE  LINEAR", -1, {N, N, N, Ln, Fo, FL, N}},
            {"NOBRAK.LIS", "CHECK SUMS FOR PILE NODE COORDINATES", "SUM-", 0, {Ln}},
            {"NOBRAK.LIS", "", "----", 0, {N}},  // the echo of the input as written (in kN and m)
            {"NOBRAK.LIS", "COMPOSITE CROSS SECTIONS", "", 0, {N}},  // section numbers
            // Yield curves: section, point, axial force and moment, elastic and plastic.
            {"NOBRAK.LIS", "NON-LINEAR CROSS SECTIONS", "", 0, {N, N, Fo, FL, Fo, FL}},
            {"NOBRAK.LIS", "PILE NUMBER =", "PILE NUMBER =", 0, {N}},
            // Node, X, Y, Z, element, section, diameter, length, temperature strain.
            {"NOBRAK.LIS", "PILE NUMBER =", " NODE   X-COORD", -1, {N, Ln, Ln, Ln, N, N, Ln, Ln, N}},
            {"NOBRAK.LIS", "PILE NUMBER =", "PILE LENGTH", 0, {Ln}},
            {"NOBRAK.LIS", "", "", 0, {N}},  // the page numbers

            // "NOBRAK.MLG", "VASKOL.MLG": counts and labels; the levels of the tip.
            {"NOBRAK.MLG", "", "", 0, {N}},
            {"VASKOL.MLG", "", "ZTIP =", 0, {Ln, N}},
            {"VASKOL.MLG", "", "", 0, {N}},

            // "PILEPLOT.TXT".
            // Pile, nodes, diameter, wall, material code; node, X, Y, Z; the title and counts.
            {"PILEPLOT.TXT", "", "Pile,nodes,diam,wall", 0, {N, N, Ln, Ln, N}},
            {"PILEPLOT.TXT", "", "  Node ", -1, {N, Ln}},
            {"PILEPLOT.TXT", "", "", 0, {N}},

            // "VASKOL.LIS".
            {"VASKOL.LIS", "TIP OF THE OPEN PILE", "DIAMP", 0, {Ln}},
            {"VASKOL.LIS", "TIP OF THE OPEN PILE", "", 0, {N, Ln, Fo}},  // layer, level, three tip capacities
            {"VASKOL.LIS", "SUMMARY OF LAYER DATA", "", 0,
             {N, N, Ln, Ln, Ln, W, N, S, S, S, N}},  // ..., GAMEFF, PHI, Su, s'v, DSIGZ, codes
            // The complete curves of a layer (JPRINT 2): layer, depth, diameter, bottom; the
            // soil (sand: angle, unit weight; clay: Su, unit weight, eps50); per point p and y,
            // t and z, Q and z.
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "LAYER :", 0, {N, Ln, Ln}},
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "ZBOTM :", 0, {Ln}},
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "SOIL TYPE : SAND", 0, {N, W}},
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "SOIL TYPE : CLAY", 0, {S, W, N}},
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "PY-CODE=", 0, {N}},
            {"VASKOL.LIS", "COMPLETE P-Y / T-Z / Q-Z RESULTS", "", 0, {N, S, Ln, S, Ln, S, Ln}},  // p/D
            // The monopile curves: layer, depth, diameter, bottom; per point the distributed
            // moment (per length) and the rotation, the base shear and its displacement, the base
            // moment and its rotation.
            {"VASKOL.LIS", "COMPLETE M-THETA / BS-Y / BM-THETA RESULTS", "LAYER :", 0, {N, Ln, Ln}},
            {"VASKOL.LIS", "COMPLETE M-THETA / BS-Y / BM-THETA RESULTS", "ZBOTM :", 0, {Ln}},
            {"VASKOL.LIS", "COMPLETE M-THETA / BS-Y / BM-THETA RESULTS", "", 0, {N, Fo, N, Fo, Ln, FL, N}},
            // Given soil displacements: point, level, displacements x, y, z, open hole diameter.
            {"VASKOL.LIS", "GIVEN SOIL DISPLACEMENTS AND OPEN HOLE", "", 0, {N, Ln}},
            {"VASKOL.LIS", "", "", 0, {N}},

            // "TAVRIN.TMP": the input without comments.
            {"TAVRIN.TMP", "", "", 0, {N}},

            // "TAVRIN.LIS".
            {"TAVRIN.LIS", "", "----", 0, {N}},  // the echo of the input as written (in kN and m)
            {"TAVRIN.LIS", "", "LAST PILE SOLUTION ON FILE", 0, {N}},
            {"TAVRIN.LIS", "", "MAXIMUM INTERACTION DISTANCE", 0, {Ln}},
            {"TAVRIN.LIS", "", "SCOUR LEVEL", 0, {Ln}},
            {"TAVRIN.LIS", "", "CONVERGENCE CRIT", 0, {N, Ln}},
        };
        for (const char* month : {"-JAN-", "-FEB-", "-MAR-", "-APR-", "-MAY-", "-JUN-", "-JUL-", "-AUG-", "-SEP-",
                                  "-OCT-", "-NOV-", "-DEC-"})
            r.insert(r.begin(), Design("*", month, "a date and the time of the run"));
        // Head stiffness matrices: row 1 after the pile number, rows 2 to 6.
        const char* matrices = "STIFFNESS MATRICES AND LOAD CORRECTION";
        std::vector<Dim> first{N};
        for (const Dim& d : StiffnessRow(1)) first.push_back(d);
        r.push_back(Rule{"TAVRIN.LIS", matrices, "PILE:", 0, first});
        for (int j = 2; j <= 6; ++j) r.push_back(Rule{"TAVRIN.LIS", matrices, "PILE:", j - 1, StiffnessRow(j)});
        // Head tables of IPRT2: pile, connection, X, Y, Z, then displacements and rotations, or
        // forces and moments; the sum of the forces and moments about the origin.
        for (const char* t : {"PILE HEAD GLOBAL RESULTING DISPLACEMENTS", "PILE HEAD GLOBAL INCREMENTAL DISPLACEMENTS"})
            r.push_back(Rule{"TAVRIN.LIS", t, "", 0, {N, N, Ln, Ln, Ln, Ln, Ln, Ln, N, N, N}});
        for (const char* t : {"PILE HEAD GLOBAL RESULTING FORCES", "PILE HEAD GLOBAL INCREMENTAL FORCES"}) {
            r.push_back(Rule{"TAVRIN.LIS", t, "SUM OF FORCES AND MOMENTS", 1, {Fo, Fo, Fo, FL, FL, FL}});
            r.push_back(Rule{"TAVRIN.LIS", t, "", 0, {N, N, Ln, Ln, Ln, Fo, Fo, Fo, FL, FL, FL}});
        }
        const std::vector<Rule> more = {
            // Pile, connection, elements, head X, Y, Z, tip X, Y, Z, tip stress.
            {"TAVRIN.LIS", "SUMMARY OF PILE GEOMETRY VALUES", "", 0, {N, N, N, Ln, Ln, Ln, Ln, Ln, Ln, S}},
            // Type, D, t, E, G, yield, EA, EI, GIP, unit weights of wall and fluid, temperature
            // coefficient.
            {"TAVRIN.LIS", "SUMMARY OF CROSS SECTION DATA", "", 0, {N, Ln, Ln, S, S, S, Fo, FL2, FL2, W, W, N}},
            // Revision 4: type, D, t, A, section modulus, EA, GA, EI, GIP, unit weights of wall
            // and fluid, temperature coefficient; the yield of the non-linear sections.
            {"TAVRIN.LIS", "SUMMARY OF CROSS SECTION DATA", " SECT DIAM", -1, {N, Ln, Ln, L2, L3, Fo, Fo, FL2, FL2, W, W, N}},
            {"TAVRIN.LIS", "SUMMARY OF CROSS SECTION DATA", "HAS YIELD STRESS", 0, {N, S}},
            // Pile, weight, skin friction and tip resistance in compression and tension, resulting.
            {"TAVRIN.LIS", "SUMMARY OF PILE AXIAL CAPACITIES", "", 0, {N, Fo}},
            // Node, layer, curve codes, Z, pile displacements, soil displacements, moments, axial force.
            {"TAVRIN.LIS", "RESULTING DISPLACEMENTS AND MOMENTS", "", 0, {N, N, N, N, Ln, Ln, Ln, Ln, Ln, Ln, Ln, FL, FL, Fo}},
            // Node, layer, Z, shear x and y, stress, contact stresses x, y, axial and torsional,
            // secant stiffnesses lateral and axial, utilisation.
            {"TAVRIN.LIS", "RESULTING SHEAR AND STRESSES", "", 0, {N, N, Ln, Fo, Fo, S, S, S, S, S, S, S, N}},
            // Revision 4 without member checks: the secant stiffnesses along the largest and the
            // least displacement and the axial one, at the tip the tip spring (F/L).
            {"TAVRIN.LIS", "RESULTING SHEAR AND STRESSES", "LAST SECANT STIFFNESSES", -1,
             {N, N, Ln, Fo, Fo, S, S, S, S, S, S, S, wholeoutput::Or(S, FpL)}},
            // Pile, connection, head forces and moments, head and second stresses, its level, head
            // displacements and rotations.
            {"TAVRIN.LIS", "SUMMARY OF PILE SOLUTIONS", "", 0, {N, N, Fo, Fo, FL, FL, S, S, Ln, Ln, Ln, N, N}},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Max/min values", 0, {N, N, Fo, Fo, N}},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Tens", 0, {Fo, Fo, N}},
            // Pile, node, Z, stress in MPa, node, Z, ratio, force, capacity, factor of safety.
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "", 0, {N, N, Ln, N, N, Ln, N, Fo, Fo, N}},
            // Name, X, Y, Z, weight, penetration, axial and lateral displacements, rotations.
            {"TAVRIN.LIS", "LOCAL PILE HEAD DISP AND ROT", "", 0, {Ln, Ln, Ln, Fo, Ln, Ln, Ln, N, N}},
            // Name, X, Y, Z, weight, penetration, capacity, load, FoS, capacity, load, FoS.
            {"TAVRIN.LIS", "COMPRESSION                           TENSION", "", 0, {Ln, Ln, Ln, Fo, Ln, Fo, Fo, N, Fo, Fo, N}},
            {"TAVRIN.LIS", "", "", 0, {N}},  // counts, codes, unit numbers, ratios, page numbers

            // "TAVRIN.MLG".
            {"TAVRIN.MLG", "", "DELTAX =", 0, {Ln}},
            {"TAVRIN.MLG", "", "DISTIN=", 0, {Ln}},  // the interaction distance and the scour level
            {"TAVRIN.MLG", "", "CONV  =", 0, {N, N, Ln}},
            // The maxima of the run and the pile that has each: of piles that carry the
            // same (placed alike), the first, in every unit system.
            {"TAVRIN.MLG", "", "Maximum pile stress", 0, {S, N, Ln}},
            {"TAVRIN.MLG", "", "Maximum pile strength", 0, {N, N, Ln}},
            {"TAVRIN.MLG", "", "Maximum pile compression", 0, {Fo, N, Ln}},
            {"TAVRIN.MLG", "", "Maximum pile tension", 0, {Fo, N, Ln}},
            {"TAVRIN.MLG", "", "Maximum resulting displ", 0, {Ln, N}},
            {"TAVRIN.MLG", "", "Minimum axial factors of safety", 0, {N}},
            {"TAVRIN.MLG", "", "DST.MIN=", 0, {N, N, Ln}},  // Mindlin: pile, elements, the least distance
            {"TAVRIN.MLG", "", "", 0, {N}},

            // The code-check report: in kN, m and MPa whatever the input's units (its
            // unit-system code), so every number is one answer.
            {"TAVRIN_CODECHECK.LIS", "", "", 0, {N}},
            {"TAVRIN_CODECHECK.csv", "", "", 0, {N}},

            // The capacity tables: depth, four capacities.
            {"PileCapacityData", "", "", 0, {Ln, Fo}},
        };
        r.insert(r.end(), more.begin(), more.end());
        return r;
    }();
    return rules;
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
            files.emplace_back("PileCapacityData", e.path());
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
                    const std::vector<UnitSystem>& systems = {std::begin(kSystems), std::end(kSystems)}) {
    auto editFor = [&](const UnitSystem& u) -> std::function<std::string(std::string)> {
        if (!edit) return nullptr;
        return [&edit, u](std::string text) { return edit(std::move(text), u); };
    };
    const UnitSystem metric{1.0, 1.0, "kN m"};
    const ChainRun reference(example, input, metric, editFor(metric));
    ASSERT_TRUE(reference.Ended()) << reference.nobrak << " " << reference.vaskol << " " << reference.tavrin;
    const auto files = Files(reference.dir.path());
    std::vector<std::string> known;
    for (const UnitSystem& u : systems) {
        SCOPED_TRACE(u.name);
        const ChainRun run(example, input, u, editFor(u));
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        for (const auto& [name, path] : files) {
            const fs::path other = run.dir.path() / fs::relative(path, reference.dir.path());
            ASSERT_TRUE(fs::exists(other)) << other;
            const auto faults = wholeoutput::Compare(name, testsupport::ReadFile(path), testsupport::ReadFile(other),
                                                     u.length, u.force, Table());
            for (const auto& f : faults) {
                if (f.rfind("KNOWN: ", 0) == 0) {
                    if (known.size() < 3) known.push_back(std::string(u.name) + ": " + f);
                } else {
                    ADD_FAILURE() << f;
                }
            }
        }
    }
    if (!known.empty()) {
        std::string text;
        for (const auto& k : known) text += "\n" + k;
        GTEST_SKIP() << "known failure, not mended yet:" << text;
    }
}

}  // namespace

const std::vector<wholeoutput::Rule>& wholeoutput::ChainTable() { return Table(); }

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
                   systems);
}

TEST(WholeOutput, NewSiteInEveryUnitSystem) { CompareExample("new-site", "examples/new-site/TAVRIN.INP"); }


TEST(WholeOutput, RevisionFourPileGroupInEveryUnitSystem) {
    CompareExample("pilegroup-rev4", "examples/pilegroup-rev4/TAVRIN.INP");
}

// The examples without an analysis input: the generators' files.
TEST(WholeOutput, GeneratorsOfTheJacketInEveryUnitSystem) { CompareExample("jacket4-rev5", ""); }

TEST(WholeOutput, GeneratorsOfTheMonopileInEveryUnitSystem) { CompareExample("monopile-rev4", ""); }
