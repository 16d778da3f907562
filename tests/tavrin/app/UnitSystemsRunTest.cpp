// Whole runs of the chain on the single-pile example (examples/single-pile-rev5
// with the analysis input of examples/minimal) in several unit systems: the
// printed stresses in MPa are one answer in every unit system.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "UnitSystemChain.hpp"

namespace {

using unitchain::ChainRun;
using unitchain::UnitSystem;
using unitchain::Words;

const UnitSystem kSystems[] = {
    {1.0, 1.0, "kN m"},       {0.001, 1.0, "MN m"},    {1000.0, 1000.0, "N mm"}, {1.0, 1000.0, "kN mm"},
    {1000.0, 1.0, "N m"},     {1.0, 0.001, "kN km"},   {4.448, 0.3048, "4.448 0.3048"},
    {1.0, 0.0254, "kN 0.0254"},
};

// The minimal analysis input with the maxima printed at the last increment
// (output code 3 111).
std::string WithSummary(std::string text) {
    const std::string last = "\n 1 2 50 0 0 0 1.0";
    const std::size_t at = text.find(last);
    if (at != std::string::npos) text.replace(at, last.size(), "\n 1 2 50 0 111 0 1.0");
    return text;
}

double Real(const std::string& word) { return std::stod(word); }

// The pile: 1.829 m x 0.065 m at the head, 12000 kN axial and 6000 kNm at
// the head. A = pi/4 (1.829^2 - 1.699^2) = 0.360216 m2, W = pi/32 (1.829^4 -
// 1.699^4) / 1.829 = 0.153417 m3: the head stress is 12000 / A + 6000 / W =
// 33313 + 39109 = 72422 kN/m2 = 72.4 MPa. The largest stress along the pile
// (the summary's second maximum, 9.18E+04 kN/m2 in kN and m) is printed as
// 91.8 MPa in every unit system, and each field of the maxima row stays a
// word of its own.
TEST(UnitSystemsRun, MaximumPileStressInMegapascalInEveryUnitSystem) {
    double reference = 0.0;
    for (const UnitSystem& u : kSystems) {
        SCOPED_TRACE(u.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", u, WithSummary);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        const std::string listing = run.File("TAVRIN.LIS");
        const auto summary = Words(unitchain::LineAfter(listing, "   1   0 ", 0));
        ASSERT_EQ(summary.size(), 13u);
        const double stressUnit = u.force / (u.length * u.length);  // kN/m2 in the input's units
        const double head = Real(summary[6]) / stressUnit, second = Real(summary[7]) / stressUnit;
        EXPECT_NEAR(head, 72422.0, 0.0051 * 72422.0);

        const auto row = Words(unitchain::LineAfter(listing, " Pile   Node ", 1));
        ASSERT_EQ(row.size(), 10u);
        const double sigma = Real(row[3]);
        EXPECT_NEAR(sigma, second / 1000.0, 0.005 * second / 1000.0 + 0.05);
        if (u.force == 1.0 && u.length == 1.0) reference = sigma;
        EXPECT_NEAR(sigma, reference, 0.051);
        const auto total = Words(unitchain::LineAfter(listing, " Max/min values =", 0));
        ASSERT_GE(total.size(), 5u);
        EXPECT_EQ(total[3], row[3]);
    }
    EXPECT_NEAR(reference, 91.8, 0.051);
}

// The soil of the example is divided at the pile's nodes (every 1 m to 20 m,
// then every 2 m to 60 m). The node levels of "PILEPLOT.TXT" read back as
// the levels themselves in every unit system (the level of node k, summed
// from the element lengths, to 1e-14 of its value), so that the layers and the head displacements are
// those of the run in kN and m: a displacement L times, a rotation the same,
// to the four digits of the table.
TEST(UnitSystemsRun, NodeLevelsAndHeadDisplacementsInEveryUnitSystem) {
    std::vector<double> reference;
    for (const UnitSystem& u : kSystems) {
        SCOPED_TRACE(u.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", u, WithSummary);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        std::istringstream plot(run.File("PILEPLOT.TXT"));
        std::string line;
        int nodes = 0;
        while (std::getline(plot, line)) {
            int n = 0;
            double x = 0, y = 0, z = 0;
            if (line.size() != 77u || std::sscanf(line.c_str(), "%d %lf %lf %lf", &n, &x, &y, &z) != 4) continue;
            ++nodes;
            const double level = (n <= 21 ? n - 1.0 : 20.0 + 2.0 * (n - 21)) * u.length;
            EXPECT_NEAR(z, level, 1e-14 * level) << line;
        }
        EXPECT_EQ(nodes, 41);

        const auto head = Words(unitchain::LineAfter(run.File("TAVRIN.LIS"), " NAME             X           Y           Z", 1));
        ASSERT_EQ(head.size(), 11u);
        const std::vector<double> values{Real(head[6]) / u.length, Real(head[7]) / u.length, Real(head[9])};
        if (reference.empty()) reference = values;
        for (std::size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(values[k], reference[k], 6e-4 * reference[k]) << k;
    }
}

// The rows of a capacity table, each a list of its numbers with the count of
// decimals of each.
struct Table {
    std::vector<std::vector<double>> rows;
    std::vector<std::vector<int>> decimals;
};

Table ReadTable(const std::string& text) {
    Table t;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<double> row;
        std::vector<int> places;
        for (const std::string& w : Words(line)) {
            row.push_back(Real(w));
            const std::size_t point = w.find('.');
            places.push_back(point == std::string::npos ? 0 : int(w.size() - point - 1));
        }
        t.rows.push_back(row);
        t.decimals.push_back(places);
    }
    return t;
}

// The capacity table of the pile: penetration depths L times, the four
// capacities F times those of the run in kN and m, each to half a unit of
// the digit the runs print last, and 1e-7 of the value for the rounding of
// the computation in other units; no unit system prints fewer digits than
// 1 mm and 1 N.
TEST(UnitSystemsRun, CapacityTableInEveryUnitSystem) {
    Table reference;
    for (const UnitSystem& u : kSystems) {
        SCOPED_TRACE(u.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", u, WithSummary);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        const Table t = ReadTable(run.File("PileCapacityData/Pile1CapacityData.txt"));
        if (reference.rows.empty()) reference = t;
        ASSERT_EQ(t.rows.size(), reference.rows.size());
        ASSERT_EQ(t.rows.size(), 41u);  // a row of zeros and one per node below the head
        for (std::size_t r = 0; r < t.rows.size(); ++r) {
            ASSERT_EQ(t.rows[r].size(), 5u);
            for (std::size_t k = 0; k < 5; ++k) {
                const double scale = k == 0 ? u.length : u.force;
                EXPECT_LE(std::pow(10.0, -t.decimals[r][k]), 0.001 * scale * (1 + 1e-9)) << r << " " << k;
                const double half = 0.5 * std::pow(10.0, -t.decimals[r][k]) +
                                    0.5 * std::pow(10.0, -reference.decimals[r][k]) * scale;
                const double want = reference.rows[r][k] * scale;
                EXPECT_NEAR(t.rows[r][k], want, half * (1 + 1e-9) + 1e-7 * std::fabs(want)) << r << " " << k;
            }
        }
    }
}

// Site offsets of 1e5 m and of 5e7 m (near the largest the input accepts
// for the pile's 60 m, 1e6 times its extent), lengths of the description in
// metres like every coordinate: every row of the capacity report and of the
// head tables keeps its words apart, and the report's head coordinates are
// the offsets (the head is at the origin) times the length factor to the
// digits the columns hold: 100007.500 and -199992.500 in m, 0.100 and
// -0.200 at a length factor of 1e-6 (where the offset is 1e5 m, not 1e5
// units, and far below 1e6 times the pile), the E form beyond 1e7 units
// (-5.0000E+07 in m, -5.0000E+10 in mm).
std::string Offsets(std::string text, double dx, double dy) {
    unitchain::SetValue(text, "DELTAX", dx);
    unitchain::SetValue(text, "DELTAY", dy);
    const std::string last = "\n 1 2 50 0 111 0 1.0";
    const std::size_t at = text.find(last);
    if (at != std::string::npos) text.replace(at, last.size(), "\n 1 2 50 11 111 0 1.0");
    return text;
}
std::string NearOffsets(std::string text) { return Offsets(WithSummary(text), 100007.5, -199992.5); }
std::string FarOffsets(std::string text) { return Offsets(WithSummary(text), -5.0e7, 5.0e7); }

TEST(UnitSystemsRun, RowsKeepTheirWordsApartAtLargeSiteOffsets) {
    const struct {
        UnitSystem units;
        std::string (*edit)(std::string);
        double x, y, tolerance;
    } cases[] = {
        {{1.0, 1.0, "kN m, 1e5"}, NearOffsets, 100007.5, -199992.5, 0.0005},
        {{1.0, 1.0e-6, "kN, 1e6 km, 1e5"}, NearOffsets, 0.1000075, -0.1999925, 0.0005},
        {{1.0, 1.0, "kN m, 5e7"}, FarOffsets, -5.0e7, 5.0e7, 500.0},
        {{1000.0, 1000.0, "N mm, 5e7"}, FarOffsets, -5.0e10, 5.0e10, 5.0e5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.units.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", k.units, k.edit);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        const std::string listing = run.File("TAVRIN.LIS");
        const auto head = Words(unitchain::LineAfter(listing, " NAME             X           Y           Z", 1));
        ASSERT_EQ(head.size(), 11u);
        EXPECT_NEAR(Real(head[1]), k.x, k.tolerance);
        EXPECT_NEAR(Real(head[2]), k.y, k.tolerance);
        const auto capacity = Words(unitchain::LineAfter(listing, " NAME             X           Y           Z", 4));
        EXPECT_EQ(capacity.size(), 14u);
        for (const char* title : {"PILE HEAD GLOBAL RESULTING DISPLACEMENTS", "PILE HEAD GLOBAL RESULTING FORCES"}) {
            EXPECT_EQ(Words(unitchain::LineAfter(listing, std::string(" ") + title, 4)).size(), 11u) << title;
        }
    }
}

// `text` with `from` replaced by `to`; a failure when `from` is not there.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "not in the description: " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}

// The head's axial and lateral displacement (over L) and its lateral
// rotation, from the listing's pile head table.
std::vector<double> HeadMotion(const std::string& listing, const UnitSystem& u) {
    const auto head = Words(unitchain::LineAfter(listing, " NAME             X           Y           Z", 1));
    EXPECT_EQ(head.size(), 11u);
    if (head.size() != 11u) return {};
    return {Real(head[6]) / u.length, Real(head[7]) / u.length, Real(head[9])};
}

// The example pile with given yield curves of three points (kN and kNm, as
// the description is written): type 1 elastic 1.2e5 kN in compression and
// tension, 5.0e4 kNm without axial force, plastic 1.25e5 kN and 7.0e4 kNm;
// type 2 9.0e4 kN and 4.0e4 kNm, plastic 9.5e4 kN and 5.5e4 kNm.
constexpr double kGivenPoints[2][3][4] = {
    {{1.2e5, 0.0, 1.25e5, 0.0}, {0.0, 5.0e4, 0.0, 7.0e4}, {-1.2e5, 0.0, -1.25e5, 0.0}},
    {{9.0e4, 0.0, 9.5e4, 0.0}, {0.0, 4.0e4, 0.0, 5.5e4}, {-9.0e4, 0.0, -9.5e4, 0.0}},
};

std::string GivenYieldCurves(const std::string& name, std::string text) {
    if (name != "NOBRAK.INP") return text;
    text = Replaced(text, "    1   1    0    1   1.829", "    1   1    3    1   1.829");
    text = Replaced(text, "    2   1    0    1   1.829", "    2   1    3    1   1.829");
    std::string points;
    for (int t = 0; t < 2; ++t)
        for (int j = 0; j < 3; ++j) {
            points += "    " + std::to_string(t + 1) + "   " + std::to_string(j + 1);
            for (double v : kGivenPoints[t][j]) points += " " + unitchain::Number(v);
            points += "\n";
        }
    return Replaced(text, "\n\n PILE SEGMENT TYPE DATA", "\n" + points + "\n PILE SEGMENT TYPE DATA");
}

// Given yield-curve points are a description's forces and moments: the pile
// data holds them F and F L times (the pile generator's listing of them), and
// the pile, whose sections stay within their curves (the head's 12000 kN and
// 6000 kNm at 0.18 of the plastic curve of type 1, 12000 / 125000 + 6000 /
// 70000; the largest stress 91.8 MPa of 355), moves as in kN and m in every
// unit system: no section yields at a thousandth of its strength in N.
TEST(UnitSystemsRun, GivenYieldCurvesInEveryUnitSystem) {
    std::vector<double> reference;
    for (const UnitSystem& u : kSystems) {
        SCOPED_TRACE(u.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", u, WithSummary, GivenYieldCurves);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin;
        // The six rows after the header, blank lines left out.
        std::istringstream lis(run.File("NOBRAK.LIS"));
        std::vector<std::vector<std::string>> rows;
        bool table = false;
        for (std::string line; rows.size() < 6 && std::getline(lis, line);) {
            if (table && !Words(line).empty()) rows.push_back(Words(line));
            table = table || line.rfind(" section   no.     Axial      Moment", 0) == 0;
        }
        ASSERT_EQ(rows.size(), 6u);
        for (int t = 0; t < 2; ++t)
            for (int j = 0; j < 3; ++j) {
                const auto& row = rows[static_cast<std::size_t>(3 * t + j)];
                ASSERT_EQ(row.size(), 6u);
                EXPECT_EQ(row[0], std::to_string(t + 1));
                EXPECT_EQ(row[1], std::to_string(j + 1));
                for (int k = 0; k < 4; ++k) {
                    const double want = kGivenPoints[t][j][k] * (k % 2 == 0 ? u.force : u.force * u.length);
                    EXPECT_NEAR(Real(row[2 + k]), want, 5e-4 * std::fabs(want)) << t + 1 << " " << j + 1 << " " << k;
                }
            }
        const std::vector<double> values = HeadMotion(run.File("TAVRIN.LIS"), u);
        ASSERT_EQ(values.size(), 3u);
        if (reference.empty()) reference = values;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], reference[k], 6e-4 * std::fabs(reference[k])) << k;
    }
}

// A tube 1.829 x 0.0366 m, 40 m in the example's sand, its yield curve
// computed by the NORSOK check (a vertex at no axial force), a special axial
// tip (code 3), FX 300 kN, FZ -2000 kN (pulled out), MY -1500 kNm: the tip
// has no axial force and a moment of rounding size, whose ray along the
// moment axis meets the curve at its vertex. The run ends normally with the
// head motion of kN and m in every unit system.
std::string UpliftedTube(const std::string& name, std::string text) {
    if (name == "VASKOL.INP") return Replaced(text, "  1.829  0.065  60.0  1", "  1.829  0.0366  40.0  1");
    text = Replaced(text, " 2        NUMCRS", " 1        NUMCRS");
    text = Replaced(text, " 2        NUMSEG", " 1        NUMSEG");
    text = Replaced(text, "    1   1    0    1   1.829  0.065", "    1   1   -1    1   1.829  0.0366");
    text = Replaced(text, "    2   1    0    1   1.829  0.050   0 0 0 0   10.25   0.0   0.0 0.0 0.0\n", "");
    text = Replaced(text, "    1    1       1       20.0    20\n    2    2       2       40.0    20\n",
                    "    1    1       1       40.0    40\n");
    text = Replaced(text, "0.0    0.0   60.0", "0.0    0.0   40.0");
    text = Replaced(text, "   1   2   1 2\n", "   1   1   1\n");
    text = Replaced(text, " PILE TIP/FIX TABLE  NP1 NP2 ITIP IFIX\n   1   1   0   0\n",
                    " PILE TIP/FIX TABLE  NP1 NP2 ITIP IFIX\n   1   1   3   0\n");
    return Replaced(text, "1200.0     0.0   12000.0     0.0   -6000.0", "300.0     0.0   -2000.0     0.0   -1500.0");
}

TEST(UnitSystemsRun, NoAxialForceAgainstAComputedYieldCurveInEveryUnitSystem) {
    std::vector<double> reference;
    for (const UnitSystem& u : kSystems) {
        SCOPED_TRACE(u.name);
        ChainRun run("single-pile-rev5", "examples/minimal/TAVRIN.INP", u, WithSummary, UpliftedTube);
        ASSERT_TRUE(run.Ended()) << run.nobrak << " " << run.vaskol << " " << run.tavrin << "\n"
                                 << run.File("tavrin.txt");
        const std::vector<double> values = HeadMotion(run.File("TAVRIN.LIS"), u);
        ASSERT_EQ(values.size(), 3u);
        if (reference.empty()) reference = values;
        for (std::size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], reference[k], 6e-4 * std::fabs(reference[k])) << k;
    }
}

}  // namespace

namespace {

// The iterations of each increment, in the run log's order.
std::vector<int> IterationCounts(const std::string& log) {
    std::vector<int> counts;
    std::istringstream in(log);
    int last = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("ITERATION =");
        if (at == std::string::npos || line.find(" START ") == std::string::npos) continue;
        const int n = std::atoi(line.c_str() + at + 11);
        if (n == 1 && last > 0) counts.push_back(last);
        last = n;
    }
    if (last > 0) counts.push_back(last);
    return counts;
}

}  // namespace

// The pile group with interaction (soil springs followed step by step along
// their curves) in kN and m, kN and km and MN and mm: every increment takes
// the iterations of kN and m, and the heads of pile 1 move alike, each
// length over L to the digits of the table (half a unit of the last).
TEST(UnitSystemsRun, InteractionIterationsAndHeadsInEveryUnitSystem) {
    const UnitSystem systems[] = {{1.0, 1.0, "kN m"}, {1.0, 1.0e-3, "kN km"}, {1.0e-3, 1000.0, "MN mm"}};
    std::vector<int> counts;
    std::vector<std::string> heads;
    for (const UnitSystem& u : systems) {
        SCOPED_TRACE(u.name);
        ChainRun run("pilegroup-rev5", "examples/pilegroup-rev5/TAVRIN.INP", u);
        ASSERT_TRUE(run.Ended()) << run.File("TAVRIN.MLG");
        const std::vector<int> c = IterationCounts(run.File("TAVRIN.MLG"));
        ASSERT_FALSE(c.empty());
        const std::vector<double> h = HeadMotion(run.File("TAVRIN.LIS"), u);
        ASSERT_EQ(h.size(), 3u);
        if (counts.empty()) {
            counts = c;
            heads.clear();
            for (double v : h) heads.push_back(unitchain::Number(v));
            continue;
        }
        EXPECT_EQ(c, counts);
        for (std::size_t k = 0; k < 3; ++k) {
            const double want = std::strtod(heads[k].c_str(), nullptr);
            EXPECT_NEAR(h[k], want, 5e-4 * std::fabs(want) + 1e-12) << k;
        }
    }
}
