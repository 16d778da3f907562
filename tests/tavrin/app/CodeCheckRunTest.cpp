// Whole runs of the pile-group example with member checks, through the chain
// Nobrak, Vaskol, Tavrin: revision 4 with the NORSOK and the ISO check chosen
// by MISC(1), and revision 5 with the code-check report. The ratios of the
// listing are checked against the checks' formulas on the forces the listing
// prints beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PileGroupChain.hpp"
#include "TempDir.hpp"
#include "UnitSystemChain.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

using namespace pilegroup;

constexpr double kPi = 3.14159265358979323846;
constexpr double kE = 2.1e8;     // kPa, steel of NOBRAK.INP
constexpr double kFy = 355000.0;  // kPa

// The tube of a pile's first element (NOBRAK.INP): 60 in with a 60 mm wall
// for the raked piles 1-4, 42 in with a 40 mm wall for the tied piles 6, 7.
struct Tube {
    double D, t;
    double Di() const { return D - 2.0 * t; }
    double A() const { return kPi / 4.0 * (D * D - Di() * Di()); }
    double W() const { return kPi * (std::pow(D, 4) - std::pow(Di(), 4)) / (32.0 * D); }
    double Zp() const { return (std::pow(D, 3) - std::pow(Di(), 3)) / 6.0; }
};
Tube HeadTube(int pile) { return pile <= 4 ? Tube{1.524, 0.060} : Tube{1.067, 0.040}; }

// NORSOK N-004 without code-check parameters, for a tube whose local
// buckling and bending strengths are the yield stress's (fy/fcle < 0.17,
// fy D/(E t) < 0.0517, both true of the example's tubes): fcl = fy,
// fm = fy Zp/W, material factor from the reduced slenderness.
double Norsok(const Tube& tube, double N, double M) {
    const double fcle = 0.6 * kE * tube.t / tube.D;
    EXPECT_LT(kFy / fcle, 0.17);
    EXPECT_LT(kFy * tube.D / (kE * tube.t), 0.0517);
    const double sa = N / tube.A(), sm = M / tube.W();
    const double ls = std::sqrt(kFy / fcle) * std::abs(sa + sm) / kFy;
    const double gM = ls < 0.5 ? 1.15 : ls < 1.0 ? 0.85 + 0.6 * ls : 1.45;
    const double NRd = kFy * tube.A() / gM, MRd = kFy * tube.Zp() / gM;
    if (N < 0.0) return std::max(std::pow(-N / NRd, 1.75) + M / MRd, -N / NRd);
    return std::max(N / NRd + M / MRd, N / NRd);
}

// ISO 19902 without parameters: gamma_b fb/Fb + gamma_c fa/Fyc with
// Fb = fy Zp/W and Fyc = fy (the same tubes), gamma_b 1.05, gamma_c 1.18;
// in tension the tension factor 1.05 on |fa|.
double Iso(const Tube& tube, double N, double M) {
    const double bending = 1.05 * M / (kFy * tube.Zp());
    return bending + (N < 0.0 ? 1.05 * -N : 1.18 * N) / (tube.A() * kFy);
}

// The lines of the listing from `from` up to the next page heading or the
// end.
std::vector<std::string> LinesFrom(const std::string& text, std::size_t from) {
    std::vector<std::string> lines;
    std::istringstream in(text.substr(from));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Node 1 of a pile as the listing shows it after one print: the moments and
// the axial force below the node (conditions listing of displacements), and
// the node's ratio (last column of the shear listing).
struct HeadNode {
    int pile = 0;
    double Mxx = 0.0, Myy = 0.0, N = 0.0, ratio = 0.0;
};

std::vector<HeadNode> HeadNodes(const std::string& listing, std::size_t ratioWidth) {
    std::vector<HeadNode> nodes;
    const std::string shear = "   RESULTING SHEAR AND STRESSES";
    for (auto at = listing.find(shear); at != std::string::npos; at = listing.find(shear, at + 1)) {
        HeadNode h;
        const auto start = listing.rfind(" CONDITIONS ALONG PILE", at);
        h.pile = std::stoi(listing.substr(start + 22, 4));
        // The displacement listing of the same pile before it.
        char pileText[8];
        std::snprintf(pileText, sizeof pileText, "%4d", h.pile);
        const auto moments =
            listing.rfind(std::string(" CONDITIONS ALONG PILE") + pileText + "   AFTER LOAD INCREMENT", start - 1);
        EXPECT_NE(moments, std::string::npos);
        const auto dl = LinesFrom(listing, moments);
        const std::string& row = dl.at(5);  // heading, blank, two column lines, blank: node 1
        int n = 0, layer = 0, cr = 0, py = 0;
        double z, v[6];
        EXPECT_EQ(std::sscanf(row.c_str(), "%3d%3d%3d%3d%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &n, &layer, &cr,
                              &py, &z, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &h.Mxx, &h.Myy, &h.N),
                  14)
            << row;
        EXPECT_EQ(n, 1) << row;
        const auto sl = LinesFrom(listing, start);
        const std::string& srow = sl.at(5);
        EXPECT_EQ(std::stoi(srow.substr(0, 4)), 1) << srow;
        h.ratio = std::stod(srow.substr(srow.size() - ratioWidth));
        nodes.push_back(h);
    }
    return nodes;
}

// Replaces the first line of "TAVRIN.INP" that holds `part` by `line`.
void EditLine(const std::string& part, const std::string& line) {
    std::string text = ReadFile("TAVRIN.INP");
    const auto at = text.find(part);
    ASSERT_NE(at, std::string::npos) << part;
    const auto begin = text.rfind('\n', at) + 1;
    text.replace(begin, text.find('\n', at) - begin, line);
    WriteFile("TAVRIN.INP", text);
}

}  // namespace

// Revision 4 chooses the member check by MISC(1): 11 NORSOK N-004, 12 ISO
// 19902. Both runs end normally, and the last column of every pile's shear
// listing holds at the head node the check of the top of element 1 with the
// moments and axial force that the displacement listing prints for it (the
// listing's three and four digits bound the agreement to 2e-3). The group
// keeps its earlier elements here: the listing is checked against itself.
TEST(CodeCheckRun, RevisionFourRunsWithEachMemberCheck) {
    struct Case {
        int misc1;
        double (*check)(const Tube&, double, double);
    };
    for (const Case& k : {Case{11, Norsok}, Case{12, Iso}}) {
        testsupport::TempDir dir;
        CopyExample("pilegroup-rev4", "TAVRIN.INP", "pilegroup-rev4-earlier-elements.INP");
        EditLine("MISC(1-5)", " " + std::to_string(k.misc1) + " 0 0 0 0       MISC(1-5)");
        RunGenerators();
        const int code = RunTavrin();
        const std::string log = ReadFile("TAVRIN.MLG");
        ASSERT_EQ(code, 0) << "MISC(1) " << k.misc1 << "\n" << log;
        EXPECT_NE(log.find("\n  NORMAL EXIT FROM TAVRIN\n"), std::string::npos);
        const std::string listing = ReadFile("TAVRIN.LIS");
        const auto nodes = HeadNodes(listing, 8);
        ASSERT_EQ(nodes.size(), 3u * 6u);  // three prints of the six piles with elements
        double largest = 0.0;
        for (const HeadNode& h : nodes) {
            const double M = std::sqrt(h.Mxx * h.Mxx + h.Myy * h.Myy);
            EXPECT_NEAR(h.ratio, k.check(HeadTube(h.pile), h.N, M), 2e-3)
                << "MISC(1) " << k.misc1 << " pile " << h.pile << " N " << h.N << " M " << M;
            largest = std::max(largest, h.ratio);
        }
        // The heaviest head (9500 kN on pile 1's 0.276 m2) is well above the
        // listing's resolution: 1.15 9500 / (355000 0.276) = 0.11 at least.
        EXPECT_GT(largest, 0.1);
    }
}

namespace {

// One node line of the code-check report: node, layer, penetration, axial
// force, lateral force, lateral moment, axial moment, axial, bending and shear
// stress, allowable axial and bending stress, ratio.
struct ReportLine {
    int node = 0, layer = 0;
    double v[11] = {};
};

// The node lines of each pile table of the report, in the order written,
// with the pile name above each table.
struct PileTable {
    std::string name;
    std::vector<ReportLine> lines;
};

std::vector<PileTable> PileTables(const std::string& report, const std::string& header) {
    std::vector<std::string> lines = LinesFrom(report, 0);
    std::vector<PileTable> tables;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        if (lines[k].rfind(header, 0) != 0) continue;
        PileTable t;
        t.name = lines[k - 1].substr(0, lines[k - 1].find(' '));
        for (std::size_t j = k + 3; j < lines.size(); ++j) {
            ReportLine r;
            double* v = r.v;
            int lv = 0;
            const bool summary = header.find(" LC ") != std::string::npos;
            const int read =
                summary ? std::sscanf(lines[j].c_str(), "%d %d %lf %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &r.node,
                                      &r.layer, &v[0], &lv, &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8],
                                      &v[9], &v[10]) - 1
                        : std::sscanf(lines[j].c_str(), "%d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &r.node,
                                      &r.layer, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                                      &v[10]);
            if (read != 13) break;
            t.lines.push_back(r);
        }
        tables.push_back(t);
    }
    return tables;
}

// The nodes of a pile's table (NOBRAK.INP): 81 nodes of the raked piles (50
// elements over the upper 10 m, 30 below) with two lines at node 51, where the
// 60 mm wall changes to 45 mm; 64 nodes of the tied piles (63 elements of one
// tube).
std::vector<int> Nodes(int pile) {
    std::vector<int> nodes;
    const int last = pile <= 4 ? 81 : 64;
    for (int n = 1; n <= last; ++n) {
        nodes.push_back(n);
        if (pile <= 4 && n == 51) nodes.push_back(n);
    }
    return nodes;
}

}  // namespace

// The example with the NORSOK check and the code-check report
// (examples/pilegroup-rev5/TAVRIN-CODECHECK.INP), in the SI unit code 2 (kN
// and m: forces and moments as they are, stresses kN/m2 x 0.001 = MPa) and in
// the US unit code 3 (kipf and ft: moments x 12 in kipf*in, stresses / 144 in
// ksi; the numbers are the same run's) with the reference level P8 = -10.
// Every pile with elements gets a table per print (three load vectors), each
// node its own line in node order, and each pile one summary row per line.
// At each head node the report agrees with the main listing (axial force,
// resultant moment, ratio) and with the NORSOK strengths by hand: with
// P2 = g = 1.15 and gamma_M = 1.15 (lambda_s is small at the head) the
// allowable axial stress is 1.15 fy / (1.15 g) = 308695.65 kN/m2 and the
// allowable bending stress fy (Zp/W) / g; the axial stress is N/A.
TEST(CodeCheckRun, ReportOfTheExampleInSiAndUsUnits) {
    struct Units {
        int code;
        double reference, moment, stress;  // P8, factors to the report's units
    };
    for (const Units& u : {Units{2, 0.0, 1.0, 0.001}, Units{3, -10.0, 12.0, 1.0 / 144.0}}) {
        testsupport::TempDir dir;
        CopyExample("pilegroup-rev5", "TAVRIN-CODECHECK.INP");
        if (u.code != 2) EditLine(" 0 1.15 1.05 1.18 1.05 1.05 2 0.0", " 0 1.15 1.05 1.18 1.05 1.05 3 -10.0");
        RunGenerators();
        ASSERT_EQ(RunTavrin(), 0) << ReadFile("TAVRIN.MLG");
        const std::string report = ReadFile("TAVRIN_CODECHECK.LIS");
        const std::string what = "unit code " + std::to_string(u.code);
        EXPECT_NE(report.find("\nPile Code Check: Norsok N-004 2013"), std::string::npos) << what;
        EXPECT_NE(report.find(u.code == 2 ? "(kN*m)" : "(kipf*in)"), std::string::npos) << what;

        const auto tables = PileTables(report, "       NODE LAY  PILE ");
        const auto heads = HeadNodes(ReadFile("TAVRIN.LIS"), 7);
        ASSERT_EQ(tables.size(), 3u * 6u) << what;
        ASSERT_EQ(heads.size(), tables.size()) << what;
        for (std::size_t k = 0; k < tables.size(); ++k) {
            const int pile = heads[k].pile;
            const std::string at = what + " table " + std::to_string(k) + " pile " + std::to_string(pile);
            ASSERT_EQ(tables[k].name, "Pile" + std::to_string(pile)) << at;
            std::vector<int> nodes;
            for (const ReportLine& r : tables[k].lines) nodes.push_back(r.node);
            EXPECT_EQ(nodes, Nodes(pile)) << at;
            const double* v = tables[k].lines.at(0).v;
            const HeadNode& h = heads[k];
            const Tube tube = HeadTube(pile);
            EXPECT_NEAR(v[0], 0.0 - u.reference, 1e-9) << at;  // the head at z = 0
            EXPECT_NEAR(v[1], h.N, 6e-3 * std::abs(h.N) + 0.05) << at;
            EXPECT_NEAR(v[3], std::hypot(h.Mxx, h.Myy) * u.moment, 6e-3 * std::hypot(h.Mxx, h.Myy) * u.moment + 0.05)
                << at;
            EXPECT_NEAR(v[5], v[1] / tube.A() * u.stress, 0.011 + 1e-5 * std::abs(v[5])) << at;
            EXPECT_NEAR(v[8], 355000.0 / 1.15 * u.stress, 0.006) << at;
            EXPECT_NEAR(v[9], 355000.0 * tube.Zp() / tube.W() / 1.15 * u.stress, 0.006) << at;
            EXPECT_NEAR(v[10], h.ratio, 1.5e-3) << at;
        }

        const auto summary = PileTables(report, "       NODE LAY   PILE   LC ");
        ASSERT_EQ(summary.size(), 7u) << what;  // every pile, the dummy head without rows
        for (int p = 1; p <= 7; ++p) {
            std::vector<int> nodes;
            for (const ReportLine& r : summary[static_cast<std::size_t>(p - 1)].lines) nodes.push_back(r.node);
            EXPECT_EQ(nodes, p == 5 ? std::vector<int>{} : Nodes(p)) << what << " summary of pile " << p;
        }
    }
}

// The same description (the example, written in kN and m, with the reference
// level P8 = -10 m) through the chain in N and m, MN and m, and kN and mm,
// with the stress unit code that names those units (1, 9, 8): the report's
// unit lines stay (m), (kN), (kN*m), (MPa), and every line of it is the kN
// and m run's line, the numbers to one unit of their last printed digit
// (the codes' single-precision factors); the head's penetration is 10.00
// (z = 0 less P8, the level times the length factor).
TEST(CodeCheckRun, ReportOfTheExampleIsOneAnswerInEveryMetricUnitCode) {
    struct System {
        unitchain::UnitSystem u;
        int code;
    };
    const System systems[] = {{{1.0, 1.0, "kN m"}, 2}, {{1000.0, 1.0, "N m"}, 1}, {{0.001, 1.0, "MN m"}, 9},
                              {{1.0, 1000.0, "kN mm"}, 8}};
    std::vector<std::string> reference;
    for (const System& s : systems) {
        SCOPED_TRACE(s.u.name);
        const unitchain::ChainRun run("pilegroup-rev5", "examples/pilegroup-rev5/TAVRIN-CODECHECK.INP", s.u,
                                      [&s](std::string text) {
                                          const std::string line = "\n 0 1.15 1.05 1.18 1.05 1.05 2 0.0\n";
                                          const auto at = text.find(line);
                                          EXPECT_NE(at, std::string::npos);
                                          if (at != std::string::npos)
                                              text.replace(at, line.size(),
                                                           "\n 0 1.15 1.05 1.18 1.05 1.05 " + std::to_string(s.code) +
                                                               " -10.0\n");
                                          return text;
                                      });
        ASSERT_TRUE(run.Ended()) << run.File("TAVRIN.MLG");
        std::vector<std::string> lines;
        std::istringstream in(run.File("TAVRIN_CODECHECK.LIS"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const std::string units = unitchain::LineAfter(run.File("TAVRIN_CODECHECK.LIS"), "                PENETRN", 1);
        EXPECT_EQ(unitchain::Words(units), (std::vector<std::string>{"(m)", "(kN)", "(kN)", "(kN*m)", "(kN*m)",
                                                                     "(MPa)", "(MPa)", "(MPa)", "(MPa)", "(MPa)", "-"}));
        const auto head = unitchain::Words(unitchain::LineAfter(run.File("TAVRIN_CODECHECK.LIS"), "                PENETRN", 2));
        ASSERT_GE(head.size(), 3u);
        EXPECT_EQ(head[0], "1");
        EXPECT_EQ(head[2], "10.00");
        if (reference.empty()) {
            reference = lines;
            continue;
        }
        ASSERT_EQ(lines.size(), reference.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const auto got = unitchain::Words(lines[k]), want = unitchain::Words(reference[k]);
            ASSERT_EQ(got.size(), want.size()) << lines[k] << "\n" << reference[k];
            for (std::size_t w = 0; w < got.size(); ++w) {
                if (got[w] == want[w]) continue;
                // A number: within one unit of its last digit.
                const std::size_t point = want[w].find('.');
                char* end = nullptr;
                const double a = std::strtod(got[w].c_str(), &end), b = std::strtod(want[w].c_str(), nullptr);
                ASSERT_TRUE(point != std::string::npos && *end == '\0') << lines[k] << "\n" << reference[k];
                const double digit = std::pow(10.0, -static_cast<double>(want[w].size() - point - 1));
                EXPECT_LE(std::abs(a - b), digit * 1.0001) << lines[k] << "\n" << reference[k];
            }
        }
    }
}
