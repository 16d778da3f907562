// The code-check report on hand-made code-check records: the node lines
// along a pile, the summaries, the unit conversions and the files.
#include "tavrin/results/PileUtilizationWriter.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../TavrinTestState.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "tavrin/results/CodeChecks.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace {

using tavrintest::State;
using testsupport::ReadFile;

// One pile "PILE-A" of three elements (nodes 1-4): elements 1 and 2 of
// cross-section type 1 (D 2.0, t 0.05), element 3 of type 2 (D 2.0, t 0.04),
// so the section changes at node 3. Node levels 5, -5, -15, -25 with the
// reference level P8 = 5 give penetrations 0, -10, -20, -30 (input length
// unit); layers 1, 1, 2, 2. The unit factors are those of the lengths
// and forces given (LENFAC `lengthFactor`, FRCFAC `forceFactor`).
struct Report : State {
    explicit Report(int unitCode, double lengthFactor = 1.0, double forceFactor = 1.0) {
        TavrinCommon& c = *cmn;
        c.LENFAC = lengthFactor;
        c.FRCFAC = forceFactor;
        c.NPH = 1;
        c.NURCHK = 1;
        c.CCHECK = 1;
        c.ICCUNI = unitCode;
        c.CCZREF = 5.0 * lengthFactor;
        c.NELPIL = {3};
        c.ELTYP = {{1, 1, 2}};
        c.CRSEC.assign(2, {});
        c.CRSEC[0][0] = 2.0 * lengthFactor;
        c.CRSEC[0][1] = 0.05 * lengthFactor;
        c.CRSEC[0][11] = 355.0;
        c.CRSEC[1][0] = 2.0 * lengthFactor;
        c.CRSEC[1][1] = 0.04 * lengthFactor;
        c.CRSEC[1][11] = 355.0;
        c.ZNOD = {{5.0 * lengthFactor, -5.0 * lengthFactor, -15.0 * lengthFactor, -25.0 * lengthFactor}};
        c.LAYNOD = {{1, 1, 2, 2}};
        c.PILNAM.assign(1, fem::str<72>(Common::Padded("PILE-A", 72).c_str()));
    }
    std::unique_ptr<Print::PileUtilizationWriter> writer;
    void Open() { writer = std::make_unique<Print::PileUtilizationWriter>(*cmn, true); }
    // Closes the report and returns the listing and the table.
    std::pair<std::string, std::string> Close() {
        writer.reset();
        return {ReadFile("TAVRIN_CODECHECK.LIS"), ReadFile("TAVRIN_CODECHECK.csv")};
    }
    // The record of one element end: forces f (N, V, M, T), stresses s (axial,
    // bending, shear, allowable axial, allowable bending) and the ratio.
    void Result(std::array<double, 4> f, std::array<double, 5> s, double ur) {
        auto& r = cmn->CodeCheckResult;
        for (std::size_t k = 0; k < 4; ++k) r(k + 1) = f[k];
        for (std::size_t k = 0; k < 5; ++k) r(k + 5) = s[k];
        r(10) = ur;
    }
};


// The report's fixed lines, as its formats lay them out.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
const std::string kName = "PILE-A" + Spaces(66);  // the whole 72-character pile name
// The 1x after the name in the headers only moves the position: nothing follows
// it in that record, so it writes no blank.

std::string Title() { return "        PILE UTILIZATION RATIO REPORT\n\n"; }
std::string TitleCsv() { return "        ,PILE UTILIZATION RATIO REPORT\n\n"; }
std::string CodeName(const std::string& name) { return "\nPile Code Check: " + name + Spaces(30 - int(name.size())) + "\n"; }
std::string CodeNameCsv(const std::string& name) { return CodeName(name) + "\n"; }

std::string Header(bool us) {
    std::string h = "\n" + kName + "\n" + Spaces(7) + "NODE LAY  PILE     LOCAL PILE FRCS AND MOMS BELOW NODE" + Spaces(8) +
                    "RESULTING STRESS         ALLOWABLE STRESS      UTILZN\n" + Spaces(16) +
                    "PENETRN  AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM   AXL-STR   BND-STR   SHR-STR   AXL-STR   BND-STR     "
                    "RATIO\n";
    if (us) {
        return h + Spaces(18) + "(ft)" + Spaces(3) + "(kipf)" + Spaces(4) + "(kipf)" + Spaces(3) + "(kipf*in)" + " " +
               "(kipf*in)" + Spaces(3) + "(ksi)" + Spaces(5) + "(ksi)" + Spaces(5) + "(ksi)" + Spaces(5) + "(ksi)" +
               Spaces(5) + "(ksi)" + Spaces(8) + "-\n";
    }
    return h + Spaces(19) + "(m)" + Spaces(5) + "(kN)" + Spaces(5) + "(kN)" + Spaces(5) + "(kN*m)" + Spaces(5) + "(kN*m)" +
           Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" +
           Spaces(7) + "-\n";
}
std::string HeaderCsv(bool us) {
    return "\n" + kName +
           "\n,NODE,LAY,PILE,LOCAL PILE FRCS AND MOMS BELOW NODE,,,,   RESULTING STRESS,,,ALLOWABLE STRESS,,UTILZN\n"
           ",,,PENETRN,AXL-FRC,LAT-FRC,LAT-MOM,AXL-MOM,AXL-STR,BND-STR,SHR-STR,AXL-STR,BND-STR,RATIO\n" +
           std::string(us ? ",,,(ft),(kipf),(kipf),(kipf*in),(kipf*in),(ksi),(ksi),(ksi),(ksi),(ksi),-\n"
                          : ",,,(m),(kN),(kN),(kN*m),(kN*m),(MPa),(MPa),(MPa),(MPa),(MPa),-\n");
}
std::string SummaryTitle() { return "\n\n        PILE UTILIZATION RATIO SUMMARY REPORT\n\n"; }
std::string SummaryHeaderSi() {
    return "\n" + kName + "\n" + Spaces(7) + "NODE LAY   PILE   LC     LOCAL PILE FRCS AND MOMS BELOW NODE" + Spaces(8) +
           "RESULTING STRESS         ALLOWABLE STRESS     UTILZN\n" + Spaces(16) +
           "PENETRN      AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM   AXL-STR   BND-STR   SHR-STR   AXL-STR   BND-STR     "
           "RATIO\n" +
           Spaces(19) + "(m)" + Spaces(3) + "-" + Spaces(5) + "(kN)" + Spaces(5) + "(kN)" + Spaces(5) + "(kN*m)" +
           Spaces(5) + "(kN*m)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" +
           Spaces(5) + "(MPa)" + Spaces(7) + "-\n";
}
std::string SummaryHeaderSiCsv() {
    return "\n" + kName +
           "\n,NODE,LAY,PILE,LC,LOCAL PILE FRCS AND MOMS BELOW NODE,,,,   RESULTING STRESS,,,ALLOWABLE STRESS,,UTILZN\n"
           ",,,PENETRN,,AXL-FRC,LAT-FRC,LAT-MOM,AXL-MOM,AXL-STR,BND-STR,SHR-STR,AXL-STR,BND-STR,RATIO\n"
           ",,,(m),-,(kN),(kN),(kN*m),(kN*m),(MPa),(MPa),(MPa),(MPa),(MPa),-\n";
}
std::string MaximumTitle() { return "\n\n        PILE MAXIMUM UTILIZATION RATIO SUMMARY REPORT\n\n"; }
std::string MaximumHeaderSi() {
    return "\n" + Spaces(10) + "LC       LOCAL PILEHEAD FORCES AND MOMENTS" + Spaces(5) +
           "PILE       STRESSES AT MAX U.R         UTILZN\n" + Spaces(17) +
           "AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM  PENETRN  AXL-STR   BND-STR   SHR-STR    RATIO\n" + Spaces(11) + "-" +
           Spaces(6) + "(kN)" + Spaces(5) + "(kN)" + Spaces(5) + "(kN*m)" + Spaces(5) + "(kN*m)" + Spaces(5) + "(m)" +
           Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(5) + "(MPa)" + Spaces(7) + "-\n";
}
std::string MaximumHeaderSiCsv() {
    return "\n\n,LC,LOCAL PILEHEAD FORCES AND MOMENTS,,,,PILE,   STRESSES AT MAX U.R,,,UTILZN\n"
           ",,AXL-FRC,LAT-FRC,LAT-MOM,AXL-MOM,PENETRN,AXL-STR,BND-STR,SHR-STR,RATIO\n"
           ",-,(kN),(kN),(kN*m),(kN*m),(m),(MPa),(MPa),(MPa),-\n";
}

// One increment of the pile as the result print reports it: the lower end
// of element 1 at node 1, then at nodes 2 and 3 the upper end (element
// above) and the lower end (element below), and the upper end at node 4.
struct End {
    int node;
    bool lower;
    std::array<double, 4> f;
    std::array<double, 5> s;
    double ur;
};
void Increment(Report& r, int vector, const std::vector<End>& ends) {
    r.cmn->LVEC = vector;
    r.writer->WriteHeader(1);
    for (const End& e : ends) {
        r.Result(e.f, e.s, e.ur);
        r.writer->WriteNodeResults(1, e.node, e.lower);
    }
}

// Forces in kN and kNm, stresses in kN/m2.
const std::vector<End> kFirst = {
    {1, true, {1000, 50, 200, 10}, {3000, 2000, 500, 300000, 320000}, 0.25},
    {2, false, {1100, 40, 300, 10}, {3300, 3000, 400, 300000, 320000}, 0.30},
    {2, true, {1100, 40, 280, 10}, {3300, 2800, 400, 300000, 320000}, 0.28},  // less: the upper end's line
    {3, false, {1200, 30, 350, 10}, {3600, 3500, 300, 300000, 320000}, 0.35},
    {3, true, {1200, 30, 350, 10}, {4500, 4400, 380, 290000, 310000}, 0.40},  // new section: two lines
    {4, false, {1300, 20, 100, 10}, {4900, 1200, 250, 290000, 310000}, 0.20},
};
const std::vector<End> kSecond = {
    {1, true, {2000, 100, 400, 20}, {6000, 4000, 1000, 300000, 320000}, 0.50},
    {2, false, {2200, 80, 600, 20}, {6600, 6000, 800, 300000, 320000}, 0.30},
    {2, true, {2200, 80, 560, 20}, {6600, 5600, 800, 300000, 320000}, 0.10},
    {3, false, {2400, 60, 700, 20}, {7200, 7000, 600, 300000, 320000}, 0.10},
    {3, true, {2400, 60, 700, 20}, {9000, 8800, 760, 290000, 310000}, 0.45},
    {4, false, {2600, 40, 200, 20}, {9800, 2400, 500, 290000, 310000}, 0.20},
};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

// Stress unit code 2 (kN, m): forces, moments and lengths unchanged, stresses
// times 0.001 (kN/m2 to MPa). Two increments of load vectors 1 and 2, the
// summary and the maximum summary.
TEST(PileUtilizationWriter, ReportInKilonewtonsAndMetres) {
    Report r(2);
    r.Open();
    Increment(r, 1, kFirst);
    Increment(r, 2, kSecond);
    auto& w = *r.writer;
    w.WriteSummaryTitle();
    w.WriteSummaryHeader(1);
    w.WriteSummaryLine(1);
    // Maximum records: load vector 1 at the lower end of node 3 (z -15),
    // load vector 2 at node 1 (z 5).
    r.cmn->CCMAX = {{{0.40, 1, 1200, 30, 350, 10, 4500, 4400, 380, -15}}, {{0.50, 2, 2000, 100, 400, 20, 6000, 4000, 1000, 5}}};
    w.WriteMaximumSummaryTitle();
    w.WriteMaximumSummaryHeader();
    w.WriteMaximumSummaryLine(1, 1);
    w.WriteMaximumSummaryLine(1, 2);
    w.WriteMaximumSummaryLine(1, 3);  // no such load vector: nothing
    w.WriteMaximumSummaryLine(2, 1);  // no such pile: nothing
    EXPECT_EQ(w.SummaryRowCount(1), 5u);
    const auto [listing, csv] = r.Close();

    const std::vector<std::string> first = {
        "        1   1     0.00    1000.0      50.0     200.0      10.0      3.00      2.00      0.50    300.00    320.00     0.250",
        "        2   1   -10.00    1100.0      40.0     300.0      10.0      3.30      3.00      0.40    300.00    320.00     0.300",
        "        3   2   -20.00    1200.0      30.0     350.0      10.0      3.60      3.50      0.30    300.00    320.00     0.350",
        "        3   2   -20.00    1200.0      30.0     350.0      10.0      4.50      4.40      0.38    290.00    310.00     0.400",
        "        4   2   -30.00    1300.0      20.0     100.0      10.0      4.90      1.20      0.25    290.00    310.00     0.200",
    };
    const std::vector<std::string> second = {
        "        1   1     0.00    2000.0     100.0     400.0      20.0      6.00      4.00      1.00    300.00    320.00     0.500",
        "        2   1   -10.00    2200.0      80.0     600.0      20.0      6.60      6.00      0.80    300.00    320.00     0.300",
        "        3   2   -20.00    2400.0      60.0     700.0      20.0      7.20      7.00      0.60    300.00    320.00     0.100",
        "        3   2   -20.00    2400.0      60.0     700.0      20.0      9.00      8.80      0.76    290.00    310.00     0.450",
        "        4   2   -30.00    2600.0      40.0     200.0      20.0      9.80      2.40      0.50    290.00    310.00     0.200",
    };
    // Per line position the row with the largest ratio: 0.50 (vector 2)
    // replaces 0.25; 0.30 equals 0.30 and the first stays; 0.35 stays over
    // 0.10; 0.45 (vector 2) replaces 0.40; 0.20 equals 0.20.
    const std::vector<std::string> summary = {
        "        1   1     0.00    2   2000.0     100.0     400.0      20.0      6.00      4.00      1.00    300.00    320.00     0.500",
        "        2   1   -10.00    1   1100.0      40.0     300.0      10.0      3.30      3.00      0.40    300.00    320.00     0.300",
        "        3   2   -20.00    1   1200.0      30.0     350.0      10.0      3.60      3.50      0.30    300.00    320.00     0.350",
        "        3   2   -20.00    2   2400.0      60.0     700.0      20.0      9.00      8.80      0.76    290.00    310.00     0.450",
        "        4   2   -30.00    1   1300.0      20.0     100.0      10.0      4.90      1.20      0.25    290.00    310.00     0.200",
    };
    const std::vector<std::string> maximum = {
        "           1     1200.0      30.0     350.0      10.0   -20.00     4.50      4.40      0.38     0.400",
        "           2     2000.0     100.0     400.0      20.0     0.00     6.00      4.00      1.00     0.500",
    };
    const std::string norsok = "Norsok N-004 2013";
    EXPECT_EQ(listing, Title() + CodeName(norsok) + Header(false) + Join(first) + Header(false) + Join(second) +
                           SummaryTitle() + CodeName(norsok) + SummaryHeaderSi() + Join(summary) + MaximumTitle() +
                           CodeName(norsok) + MaximumHeaderSi() + Join(maximum));

    const std::vector<std::string> firstCsv = {
        ",   1,   1,    0.00,  1000.0,    50.0,   200.0,    10.0,    3.00,    2.00,    0.50,  300.00,  320.00,   0.250",
        ",   2,   1,  -10.00,  1100.0,    40.0,   300.0,    10.0,    3.30,    3.00,    0.40,  300.00,  320.00,   0.300",
        ",   3,   2,  -20.00,  1200.0,    30.0,   350.0,    10.0,    3.60,    3.50,    0.30,  300.00,  320.00,   0.350",
        ",   3,   2,  -20.00,  1200.0,    30.0,   350.0,    10.0,    4.50,    4.40,    0.38,  290.00,  310.00,   0.400",
        ",   4,   2,  -30.00,  1300.0,    20.0,   100.0,    10.0,    4.90,    1.20,    0.25,  290.00,  310.00,   0.200",
    };
    const std::vector<std::string> secondCsv = {
        ",   1,   1,    0.00,  2000.0,   100.0,   400.0,    20.0,    6.00,    4.00,    1.00,  300.00,  320.00,   0.500",
        ",   2,   1,  -10.00,  2200.0,    80.0,   600.0,    20.0,    6.60,    6.00,    0.80,  300.00,  320.00,   0.300",
        ",   3,   2,  -20.00,  2400.0,    60.0,   700.0,    20.0,    7.20,    7.00,    0.60,  300.00,  320.00,   0.100",
        ",   3,   2,  -20.00,  2400.0,    60.0,   700.0,    20.0,    9.00,    8.80,    0.76,  290.00,  310.00,   0.450",
        ",   4,   2,  -30.00,  2600.0,    40.0,   200.0,    20.0,    9.80,    2.40,    0.50,  290.00,  310.00,   0.200",
    };
    const std::vector<std::string> summaryCsv = {
        ",   1,   1,    0.00,   2,  2000.0,   100.0,   400.0,    20.0,    6.00,    4.00,    1.00,  300.00,  320.00,   0.500",
        ",   2,   1,  -10.00,   1,  1100.0,    40.0,   300.0,    10.0,    3.30,    3.00,    0.40,  300.00,  320.00,   0.300",
        ",   3,   2,  -20.00,   1,  1200.0,    30.0,   350.0,    10.0,    3.60,    3.50,    0.30,  300.00,  320.00,   0.350",
        ",   3,   2,  -20.00,   2,  2400.0,    60.0,   700.0,    20.0,    9.00,    8.80,    0.76,  290.00,  310.00,   0.450",
        ",   4,   2,  -30.00,   1,  1300.0,    20.0,   100.0,    10.0,    4.90,    1.20,    0.25,  290.00,  310.00,   0.200",
    };
    const std::vector<std::string> maximumCsv = {
        ",   1,  1200.0,    30.0,   350.0,    10.0,  -20.00,    4.50,    4.40,    0.38,   0.400",
        ",   2,  2000.0,   100.0,   400.0,    20.0,    0.00,    6.00,    4.00,    1.00,   0.500",
    };
    EXPECT_EQ(csv, TitleCsv() + CodeNameCsv(norsok) + HeaderCsv(false) + Join(firstCsv) + HeaderCsv(false) +
                       Join(secondCsv) + SummaryTitle() + CodeNameCsv(norsok) + SummaryHeaderSiCsv() + Join(summaryCsv) +
                       MaximumTitle() + CodeNameCsv(norsok) + MaximumHeaderSiCsv() + Join(maximumCsv));
}

// Stress unit code 4 (kipf, in): the first increment's case in kipf, kipf*in,
// ksi and inches, converted with 1 kipf = 4.448222 kN, 1 in = 0.0254 m and
// 1 ksi = 6.894757 MPa. The report prints forces, moments and stresses as
// given and lengths in feet (inches / 12):
//   1000 kN = 224.809 kipf, 200 kNm = 200 / (4.448222 * 0.0254) = 1770.149
//   kipf*in, 3000 kN/m2 = 3 / 6.894757 = 0.435 ksi, 300000 kN/m2 =
//   43.511 ksi, -10 m = -393.70 in = -32.81 ft.
TEST(PileUtilizationWriter, ReportInKipsAndInches) {
    const double kip = 4.448222, inch = 0.0254, ksi = 6.894757;
    Report r(4, 1.0 / inch, 1.0 / kip);
    r.cmn->NURCHK = 3;
    r.Open();
    std::vector<End> us = kFirst;
    for (End& e : us) {
        e.f = {e.f[0] / kip, e.f[1] / kip, e.f[2] / (kip * inch), e.f[3] / (kip * inch)};
        for (double& s : e.s) s = s / 1000 / ksi;
    }
    Increment(r, 1, us);
    const auto [listing, csv] = r.Close();
    const std::vector<std::string> lines = {
        "        1   1     0.00     224.8      11.2    1770.1      88.5      0.44      0.29      0.07     43.51     46.41     0.250",
        "        2   1   -32.81     247.3       9.0    2655.2      88.5      0.48      0.44      0.06     43.51     46.41     0.300",
        "        3   2   -65.62     269.8       6.7    3097.8      88.5      0.52      0.51      0.04     43.51     46.41     0.350",
        "        3   2   -65.62     269.8       6.7    3097.8      88.5      0.65      0.64      0.06     42.06     44.96     0.400",
        "        4   2   -98.43     292.3       4.5     885.1      88.5      0.71      0.17      0.04     42.06     44.96     0.200",
    };
    const std::vector<std::string> linesCsv = {
        ",   1,   1,    0.00,   224.8,    11.2,  1770.1,    88.5,    0.44,    0.29,    0.07,   43.51,   46.41,   0.250",
        ",   2,   1,  -32.81,   247.3,     9.0,  2655.2,    88.5,    0.48,    0.44,    0.06,   43.51,   46.41,   0.300",
        ",   3,   2,  -65.62,   269.8,     6.7,  3097.8,    88.5,    0.52,    0.51,    0.04,   43.51,   46.41,   0.350",
        ",   3,   2,  -65.62,   269.8,     6.7,  3097.8,    88.5,    0.65,    0.64,    0.06,   42.06,   44.96,   0.400",
        ",   4,   2,  -98.43,   292.3,     4.5,   885.1,    88.5,    0.71,    0.17,    0.04,   42.06,   44.96,   0.200",
    };
    const std::string api = "API RP2A-WSD 22nd Edition";
    EXPECT_EQ(listing, Title() + CodeName(api) + Header(true) + Join(lines));
    EXPECT_EQ(csv, TitleCsv() + CodeNameCsv(api) + HeaderCsv(true) + Join(linesCsv));
}

// Every unit code converts to kN, kN*m, MPa and m, or (codes 3, 4, 15, 16)
// to kipf, kipf*in, ksi and ft, as the physical units say: the held
// single-precision factors agree with the exact ones to 1e-4.
TEST(PileUtilizationWriter, ConversionsFollowTheUnits) {
    const double kgf = 9.80665e-3, kip = 4.448222, lbf = kip / 1000;  // in kN or kipf
    const double m = 1, cm = 0.01, mm = 0.001, ft = 1, in = 1.0 / 12;   // in m or ft
    struct Units {
        int code;
        double force, length;  // the input's units in the report's force and length units
        double momentLength;   // the input's length in the report's moment length (m or in)
    };
    const Units cases[] = {
        {1, 0.001, m, m},      {2, 1, m, m},          {3, 1, ft, 12},        {4, 1, in, 1},
        {5, 1, cm, cm},        {6, 0.001, cm, cm},    {7, 0.001, mm, mm},    {8, 1, mm, mm},
        {9, 1000, m, m},       {10, 1000, cm, cm},    {11, 1000, mm, mm},    {12, kgf, m, m},
        {13, kgf, cm, cm},     {14, kgf, mm, mm},     {15, lbf / kip * 1, ft, 12}, {16, lbf / kip * 1, in, 1},
    };
    for (const Units& u : cases) {
        Report r(u.code);
        r.Open();
        const auto& w = *r.writer;
        const bool us = u.code == 3 || u.code == 4 || u.code == 15 || u.code == 16;
        // Stress: force over the square of the length, into MPa (kN/m2 / 1000)
        // or ksi (kipf/in2: lengths in inches).
        const double lengthForStress = us ? u.momentLength : u.length;
        const double stress = u.force / (lengthForStress * lengthForStress) * (us ? 1.0 : 0.001);
        EXPECT_NEAR(w.ConvertForce(1.0), u.force, 1e-4 * u.force) << u.code;
        EXPECT_NEAR(w.ConvertMoment(1.0), u.force * u.momentLength, 1e-4 * u.force * u.momentLength) << u.code;
        EXPECT_NEAR(w.ConvertStress(1.0), stress, 1e-4 * stress) << u.code;
        EXPECT_NEAR(w.ConvertLength(1.0), u.length, 1e-4 * u.length) << u.code;
    }
    // Code 16: 25000 lbf/in2 = 25.00 ksi. Code 0: no unit system, every
    // converted value 0.
    Report psi(16);
    psi.Open();
    EXPECT_NEAR(psi.writer->ConvertStress(25000.0), 25.0, 1e-5);
    Report none(0);
    none.Open();
    EXPECT_EQ(none.writer->ConvertForce(1000.0), 0.0);
    EXPECT_EQ(none.writer->ConvertMoment(1000.0), 0.0);
    EXPECT_EQ(none.writer->ConvertStress(1000.0), 0.0);
    EXPECT_EQ(none.writer->ConvertLength(1000.0), 0.0);
}

TEST(PileUtilizationWriter, CodeZeroPrintsZerosWithSiUnitLines) {
    Report r(0);
    r.cmn->NURCHK = 0;
    r.Open();
    Increment(r, 1, {kFirst[0]});
    r.writer->WriteNodeResults(1, 4, false);  // the last node: line and reset
    const auto [listing, csv] = r.Close();
    EXPECT_EQ(listing,
              Title() + CodeName("No Type Selected") + Header(false) +
                  "        1   1     0.00       0.0       0.0       0.0       0.0      0.00      0.00      0.00      0.00"
                  "      0.00     0.250\n"
                  "        4   2     0.00       0.0       0.0       0.0       0.0      0.00      0.00      0.00      0.00"
                  "      0.00     0.250\n");
}

TEST(PileUtilizationWriter, PileWithoutRowsPrintsOnlyItsSummaryHeader) {
    Report r(2);
    r.Open();
    r.writer->WriteSummaryHeader(1);
    r.writer->WriteSummaryLine(1);
    r.writer->WriteSummaryLine(7);  // no such pile
    EXPECT_EQ(r.writer->SummaryRowCount(1), 0u);
    const auto [listing, csv] = r.Close();
    EXPECT_EQ(listing, Title() + CodeName("Norsok N-004 2013") + SummaryHeaderSi());
    EXPECT_EQ(csv, TitleCsv() + CodeNameCsv("Norsok N-004 2013") + SummaryHeaderSiCsv());
}

TEST(PileUtilizationWriter, OneSectionGivesOneLinePerNodeWithTheGoverningEnd) {
    Report r(2);
    r.cmn->ELTYP = {{1, 1, 1}};
    r.Open();
    std::vector<End> ends = kFirst;
    ends[1].ur = 0.29;  // node 2: upper end 0.29,
    ends[2].ur = 0.31;  // lower end 0.31: the lower end's line
    ends[4].ur = 0.34;  // node 3: lower end 0.34 below the upper end's 0.35
    Increment(r, 1, ends);
    const auto [listing, csv] = r.Close();
    EXPECT_EQ(listing,
              Title() + CodeName("Norsok N-004 2013") + Header(false) +
                  Join({"        1   1     0.00    1000.0      50.0     200.0      10.0      3.00      2.00      0.50    300.00    320.00     0.250",
                        "        2   1   -10.00    1100.0      40.0     280.0      10.0      3.30      2.80      0.40    300.00    320.00     0.310",
                        "        3   2   -20.00    1200.0      30.0     350.0      10.0      3.60      3.50      0.30    300.00    320.00     0.350",
                        "        4   2   -30.00    1300.0      20.0     100.0      10.0      4.90      1.20      0.25    290.00    310.00     0.200"}));
}

TEST(PileUtilizationWriter, TableThatCannotBeOpened) {
    // The old table cannot be moved away (its backup name is a directory that
    // is not empty), so the new one cannot be created: the error line, then
    // the code name line; nothing goes to the table; the run log names the
    // file, and the lost table is noted for the end of the run, which ends
    // with an error (the run ended normally).
    Common::TakeFailedWrites();
    Report r(2);
    testsupport::WriteFile("TAVRIN_CODECHECK.csv", "old table\n");
    std::filesystem::create_directory("TAVRIN_CODECHECK.csv.bak");
    testsupport::WriteFile("TAVRIN_CODECHECK.csv.bak/keep", "");
    r.Open();
    EXPECT_FALSE(r.writer->HasCsv());
    Increment(r, 1, {kFirst[0]});
    r.writer.reset();
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS"),
              Title() + "*** ERROR WRITING TO TAVRIN_CODECHECK.CSV FILE ***\n" + CodeName("Norsok N-004 2013") +
                  Header(false) +
                  "        1   1     0.00    1000.0      50.0     200.0      10.0      3.00      2.00      0.50    300.00"
                  "    320.00     0.250\n");
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.csv"), "old table\n");
    EXPECT_EQ(r.RunLog(), "\n **** SR/PileUtilizationWriter : OPEN ERROR FOR FILE \"TAVRIN_CODECHECK.csv\"  IERR=1\n");
    EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"TAVRIN_CODECHECK.csv"});
}

TEST(PileUtilizationWriter, ListingThatCannotBeOpenedIsReportedInTheRunLog) {
    Report r(2);
    testsupport::WriteFile("TAVRIN_CODECHECK.LIS", "old listing\n");
    std::filesystem::create_directory("TAVRIN_CODECHECK.LIS.bak");
    testsupport::WriteFile("TAVRIN_CODECHECK.LIS.bak/keep", "");
    r.Open();
    r.writer.reset();
    EXPECT_EQ(ReadFile("TAVRIN_CODECHECK.LIS"), "old listing\n");
    EXPECT_EQ(r.RunLog(), "\n **** SR/PileUtilizationWriter : OPEN ERROR FOR FILE \"TAVRIN_CODECHECK.LIS\"  IERR=1\n");
    EXPECT_EQ(r.cmn->IERR, 0);
}

// Values beyond what the report's columns held ("********" before): every
// value keeps a blank before it, the F form where its column holds it
// (1234567.8 in the ten columns of "2x,f8.1"), else the E form of the
// digits the column holds (1.5e7 kN: " 1.500E+07" in ten columns,
// " 1.50E+07" in the nine of the summary's first force, " 15000000.0" in the
// eleven of the maximum line's); a value that filled its field (-12345.6)
// prints as before. The table keeps its columns and writes the F form in as
// many places as the value needs. The stress 1.2e9 kN/m2 is 1200000.06 MPa
// (the single-precision 0.001 of code 2).
TEST(PileUtilizationWriter, LargeValuesKeepABlankAndTheirDigits) {
    Report r(2);
    r.Open();
    const End large{1, true, {1.5e7, 1234567.8, -2.5e8, -12345.6}, {1.2e9, 3000, 500, 300000, 320000}, 0.25};
    Increment(r, 1, {large});
    auto& w = *r.writer;
    w.WriteSummaryTitle();
    w.WriteSummaryHeader(1);
    w.WriteSummaryLine(1);
    r.cmn->CCMAX = {{{0.25, 1, 1.5e7, 1234567.8, -2.5e8, -12345.6, 1.2e9, 3000, 500, 5}}};
    w.WriteMaximumSummaryTitle();
    w.WriteMaximumSummaryHeader();
    w.WriteMaximumSummaryLine(1, 1);
    const auto [listing, csv] = r.Close();
    const std::string norsok = "Norsok N-004 2013";
    EXPECT_EQ(listing,
              Title() + CodeName(norsok) + Header(false) +
                  "        1   1     0.00 1.500E+07 1234567.8 -2.50E+08  -12345.6 1.200E+06      3.00      0.50    300.00"
                  "    320.00     0.250\n" +
                  SummaryTitle() + CodeName(norsok) + SummaryHeaderSi() +
                  "        1   1     0.00    1 1.50E+07 1234567.8 -2.50E+08  -12345.6 1.200E+06      3.00      0.50"
                  "    300.00    320.00     0.250\n" +
                  MaximumTitle() + CodeName(norsok) + MaximumHeaderSi() +
                  "           1 15000000.0 1234567.8 -2.50E+08  -12345.6     0.00 1.20E+06      3.00      0.50     0.250\n");
    EXPECT_EQ(csv, TitleCsv() + CodeNameCsv(norsok) + HeaderCsv(false) +
                       ",   1,   1,    0.00,15000000.0,1234567.8,-250000000.0,-12345.6,1200000.06,    3.00,    0.50,  300.00,"
                       "  320.00,   0.250\n" +
                       SummaryTitle() + CodeNameCsv(norsok) + SummaryHeaderSiCsv() +
                       ",   1,   1,    0.00,   1,15000000.0,1234567.8,-250000000.0,-12345.6,1200000.06,    3.00,    0.50,"
                       "  300.00,  320.00,   0.250\n" +
                       MaximumTitle() + CodeNameCsv(norsok) + MaximumHeaderSiCsv() +
                       ",   1,15000000.0,1234567.8,-250000000.0,-12345.6,    0.00,1200000.06,    3.00,    0.50,   0.250\n");
}

// One answer in every metric unit system: the two increments, summary and
// maximum lines of the kN and m report (checked by hand above), with every
// record in the units the stress unit code names (forces times F, moments
// F L, kN/m2 times F / L^2, levels and sections times L), give the same
// listing and table to the last byte: N and m (code 1), N and mm (7), kN
// and mm (8), MN and m (9), N and cm (6).
TEST(PileUtilizationWriter, EveryMetricUnitCodeGivesTheKilonewtonMetreReport) {
    auto run = [](int code, double F, double L) {
        Report r(code, L, F);
        r.Open();
        auto scaled = [F, L](std::vector<End> ends) {
            for (End& e : ends) {
                e.f = {e.f[0] * F, e.f[1] * F, e.f[2] * F * L, e.f[3] * F * L};
                for (double& s : e.s) s *= F / (L * L);
            }
            return ends;
        };
        Increment(r, 1, scaled(kFirst));
        Increment(r, 2, scaled(kSecond));
        auto& w = *r.writer;
        w.WriteSummaryTitle();
        w.WriteSummaryHeader(1);
        w.WriteSummaryLine(1);
        const double FL = F * L, S = F / (L * L);
        r.cmn->CCMAX = {{{0.40, 1, 1200 * F, 30 * F, 350 * FL, 10 * FL, 4500 * S, 4400 * S, 380 * S, -15 * L}},
                        {{0.50, 2, 2000 * F, 100 * F, 400 * FL, 20 * FL, 6000 * S, 4000 * S, 1000 * S, 5 * L}}};
        w.WriteMaximumSummaryTitle();
        w.WriteMaximumSummaryHeader();
        w.WriteMaximumSummaryLine(1, 1);
        w.WriteMaximumSummaryLine(1, 2);
        return r.Close();
    };
    const auto reference = run(2, 1.0, 1.0);
    const struct {
        int code;
        double F, L;
    } systems[] = {{1, 1000, 1}, {7, 1000, 1000}, {8, 1, 1000}, {9, 0.001, 1}, {6, 1000, 100}};
    for (const auto& u : systems) {
        const auto report = run(u.code, u.F, u.L);
        EXPECT_EQ(report.first, reference.first) << "code " << u.code;
        EXPECT_EQ(report.second, reference.second) << "code " << u.code;
    }
}

// The table in units its stress unit code does not name (the example's code
// 2 of kN and m with the factors of other units): its values are those of
// the report in kN, m and MPa times the ratio of the units, and a column
// whose values are so more than ten times smaller takes as many more places
// as keep the report's last place; the listing keeps its fields. The first
// line of the kN-m report (0.00 m, 1000.0 kN, 50.0 kN, 200.0 kNm, 10.0 kNm,
// 3.00, 2.00, 0.50, 300.00, 320.00 MPa, 0.250): in kN and mm the stresses in
// kN/mm2 / 1000 are 1e-6 of the MPa values (2 + 6 places: 0.00000300 for
// 3.00, where 2 places wrote 0.00); in MN and km the forces are 1e-3 of
// the kN (1 + 3 places: 1.0000), the moments 1e-6 (1 + 6: 0.0002000), the
// stresses 1e-3 / 1e-6 = 1000 times (2 places: 3000.00; 300000.01 for
// 300.00 by the single-precision 0.001 of the code), the penetration -10 m
// is -0.01000 km (2 + 3 places, where 2 wrote -0.01); in N and m nothing
// is smaller: the places of kN and m.
TEST(PileUtilizationWriter, TableKeepsTheDigitsInUnitsTheCodeDoesNotName) {
    const auto first = [](double F, double L) {
        Report r(2, L, F);
        r.Open();
        std::vector<End> ends = kFirst;
        for (End& e : ends) {
            e.f = {e.f[0] * F, e.f[1] * F, e.f[2] * F * L, e.f[3] * F * L};
            for (double& v : e.s) v *= F / (L * L);
        }
        Increment(r, 1, ends);
        const auto files = r.Close();
        std::vector<std::string> lines[2];
        for (int k = 0; k < 2; ++k) {
            const auto all = tavrintest::Lines(k == 0 ? files.first : files.second);
            lines[k] = {all.begin() + static_cast<long>(all.size()) - 5, all.begin() + static_cast<long>(all.size()) - 3};
        }
        return std::make_pair(lines[0], lines[1]);
    };
    const auto [mmListing, mmTable] = first(1.0, 1000.0);
    EXPECT_EQ(mmTable[0], ",   1,   1,    0.00,  1000.0,    50.0,200000.0, 10000.0,0.00000300,0.00000200,0.00000050,0.00030000,"
                          "0.00032000,   0.250");
    EXPECT_EQ(mmTable[1], ",   2,   1,-10000.00,  1100.0,    40.0,300000.0, 10000.0,0.00000330,0.00000300,0.00000040,"
                          "0.00030000,0.00032000,   0.300");
    EXPECT_EQ(mmListing[0], "        1   1     0.00    1000.0      50.0  200000.0   10000.0      0.00      0.00      0.00      0.00"
                            "      0.00     0.250");
    const auto [kmListing, kmTable] = first(0.001, 0.001);
    EXPECT_EQ(kmTable[0], ",   1,   1, 0.00000,  1.0000,  0.0500,0.0002000,0.0000100, 3000.00, 2000.00,  500.00,300000.01,"
                          "320000.02,   0.250");
    EXPECT_EQ(kmTable[1], ",   2,   1,-0.01000,  1.1000,  0.0400,0.0003000,0.0000100, 3300.00, 3000.00,  400.00,300000.01,"
                          "320000.02,   0.300");
    const auto [nListing, nTable] = first(1000.0, 1.0);
    EXPECT_EQ(nTable[0], ",   1,   1,    0.00,1000000.0, 50000.0,200000.0, 10000.0, 3000.00, 2000.00,  500.00,300000.01,"
                         "320000.02,   0.250");
}
