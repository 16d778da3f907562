// The pile result print on a small pile group (see PileResultPrintFixture.hpp).
//
// Hand calculation of the node stresses (A = 1/16, W = 1/32, fy = 2.5e8):
// s = |N/A| + M/W with M = sqrt(Mxx^2 + Myy^2), r = s/fy.
//   pile 1, node 1, top of element 1: N 1e6 -> 1.6e7, M 5e5 -> 1.6e7:
//     s 3.2e7, r 0.128
//   node 2, bottom of element 1 and top of element 2 (same forces): N 1.1e6 ->
//     1.76e7, M 2.5e5 -> 8e6: s 2.56e7, r 0.1024
//   node 3, bottom of element 2: N 1.2e6 -> 1.92e7: s 1.92e7, r 0.0768
//   pile 3 (tension, signs negative): node 1 N -5e4 -> -8e5, M 1e4 -> 3.2e5:
//     s -1.12e6, r 0.00448; node 2 N -4e4 -> -6.4e5, M 5e3 -> 1.6e5:
//     s -8e5, r 0.0032; node 3 N -3e4: s -4.8e5, r 0.00192
// Second maxima: both piles' stresses fall all the way from the head, so the
// second maximum is the last node's (1.92e7 at 20; -4.8e5 at 30).
// Largest stresses in MPa (factor 0.001): 32000.0 and -1120.0.
// Capacities: pile 1 F = 1e6 > 0, Cc 8e6, FoS 8.00; pile 3 F = -5e4 < 0,
// capacity -Ct = -2e5, FoS -(2e5 / -5e4) = 4.00.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PileResultPrintFixture.hpp"
#include "TextCount.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/results/CodeChecks.hpp"
#include "tavrin/results/PileResultPrint.hpp"
#include "tavrin/results/PileUtilizationWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"

using printtest::B;
using printtest::Group;
using printtest::ListingLines;
using printtest::Padded;
using Lines = std::vector<std::string>;

namespace {

using printtest::Labels;

// Line by line, so a difference names its line.
void ExpectLines(const Lines& actual, const Lines& expected) {
    for (std::size_t k = 0; k < std::max(actual.size(), expected.size()); ++k) {
        const std::string a = k < actual.size() ? actual[k] : "<missing>";
        const std::string e = k < expected.size() ? expected[k] : "<missing>";
        EXPECT_EQ(a, e) << "line " << k;
    }
}

void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

Lines MatrixHeader() {
    return {"",
            "",
            // The head matrices are in the pile-group axes, and the title says so.
            " PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD CORRECTION VECTORS IN THE PILE-GROUP AXES",
            " " + std::string(86, '*'),
            "",
            B(15) + "K-X" + B(8) + "K-Y" + B(8) + "K-Z" + B(8) + "K-XX" + B(7) + "K-YY" + B(7) + "K-ZZ" + B(11) +
                "LOAD CORR",
            " "};
}

// Rows of the head matrices: pile 1 (10 r + k) 1e5 and 100 r, pile 2 the
// diagonal 5e8, pile 3 zeros.
Lines MatrixRows() {
    Lines out;
    for (int p = 1; p <= 3; ++p) {
        out.push_back("");
        for (int r = 1; r <= 6; ++r) {
            std::string line = r == 1 ? "  PILE:  " + std::to_string(p) + " " : B(11);
            for (int k = 1; k <= 6; ++k) {
                if (p == 1) line += "  " + std::to_string(r) + "." + std::to_string(k) + "00E+06";
                else if (p == 2 && k == r) line += "  5.000E+08";
                else line += "  0.000E+00";
            }
            line += p == 1 ? B(8) + std::to_string(r) + ".000E+02" : B(8) + "0.000E+00";
            out.push_back(line);
        }
    }
    return out;
}

Lines DisplacementHeader(int pile) {
    return {"",
            "",
            " CONDITIONS ALONG PILE   " + std::to_string(pile) +
                "   AFTER LOAD INCREMENT   2    RESULTING DISPLACEMENTS AND MOMENTS",
            "",
            " ND LR CR PY      Z-GLB     PILE DISPLACEMENTS GLOBAL" + B(6) + "SOIL DISPLACEMENTS GLOBAL" + B(5) +
                "MOMENTS BELOW NODE     AXIAL",
            B(29) + "X" + B(10) + "Y" + B(10) + "Z" + B(9) + "X" + B(9) + "Y" + B(9) + "Z" + B(7) +
                "XX-LOCAL   YY-LOCAL    FORCE",
            " "};
}

Lines StressHeader(int pile) {
    return {"",
            "",
            " CONDITIONS ALONG PILE   " + std::to_string(pile) +
                "   AFTER LOAD INCREMENT   2    RESULTING SHEAR AND STRESSES",
            "",
            " NODE LAY     Z-GLB    SHEAR BELOW NODE      MAX     CONTACT STRESSES BETWEEN PILE AND SOIL    SECANT "
            "STIFFNESS  UTILZN",
            B(22) + "X-LOCAL    Y-LOCAL    STRESS     X-LOCAL   Y-LOCAL    AXIAL    TORSION    LATERAL  AXIAL    RATIO",
            " "};
}

// Displacements: pile 1's local (0.01, 0.02, 0.005) is global (-0.02, 0.01,
// 0.005), its soil displacement (0.001, 0, 0) global (0, 0.001, 0); moments
// and axial force from the top of element n, at the last node from the bottom
// of the element above.
Lines DisplacementRows(int pile) {
    if (pile == 1)
        return {"  1  1  1  1       0.00 -2.000E-02  1.000E-02  5.000E-03  0.00E+00  1.00E-03  0.00E+00  3.000E+05  "
                "4.000E+05  1.00E+06",
                "  2  1  1  1      10.00 -8.000E-03  4.000E-03  4.000E-03  0.00E+00  0.00E+00  0.00E+00  1.500E+05  "
                "2.000E+05  1.10E+06",
                "  3  2  1  2      20.00  0.000E+00  0.000E+00  3.000E-03  0.00E+00  0.00E+00  0.00E+00  0.000E+00  "
                "0.000E+00  1.20E+06"};
    return {"  1  1  1  1       0.00  2.000E-03 -1.000E-03 -3.000E-03  0.00E+00  0.00E+00  0.00E+00  1.000E+04  "
            "0.000E+00 -5.00E+04",
            "  2  2  1  1      15.00  1.000E-03  0.000E+00 -2.000E-03  0.00E+00  0.00E+00  0.00E+00  5.000E+03  "
            "0.000E+00 -4.00E+04",
            "  3  2  1  1      30.00  0.000E+00  0.000E+00 -1.000E-03  0.00E+00  0.00E+00  0.00E+00  0.000E+00  "
            "0.000E+00 -3.00E+04"};
}

// Contact stresses: x and y over the element diameter (2 for pile 1, 1 for
// pile 3), axial over the diameter and pi (1000/2/pi = 159.15, 500/2/pi =
// 79.58, 800/2/pi = 127.32; -300/pi = -95.49, -200/pi = -63.66, -100/pi =
// -31.83); lateral and axial secant springs; the node ratio.
Lines StressRows(int pile) {
    if (pile == 1)
        return {"   1   1       0.00  1.000E+03 -2.000E+03  3.200E+07   2.00E+03 -1.00E+03  1.59E+02  5.00E+01  1.50E+06 "
                "2.50E+05  0.128",
                "   2   1      10.00  8.000E+02 -1.500E+03  2.560E+07   1.00E+03 -5.00E+02  7.96E+01  2.00E+01  1.20E+06 "
                "2.00E+05  0.102",
                "   3   2      20.00  6.000E+02 -1.000E+03  1.920E+07   0.00E+00  0.00E+00  1.27E+02  1.00E+01  1.00E+06 "
                "1.50E+05  0.077"};
    return {"   1   1       0.00 -1.000E+01  2.000E+01 -1.120E+06   1.00E+02  2.00E+02 -9.55E+01  5.00E+00  1.00E+06 "
            "1.00E+05  0.004",
            "   2   2      15.00 -5.000E+00  1.000E+01 -8.000E+05   5.00E+01  0.00E+00 -6.37E+01  0.00E+00  1.00E+06 "
            "1.00E+05  0.003",
            "   3   2      30.00  0.000E+00  0.000E+00 -4.800E+05   0.00E+00  0.00E+00 -3.18E+01  0.00E+00  1.00E+06 "
            "1.00E+05  0.002"};
}

Lines SummaryHeader() {
    return {"",
            " " + std::string(25, '='),
            " SUMMARY OF PILE SOLUTIONS",
            " " + std::string(25, '='),
            "",
            "",
            " PILE CON      LOCAL PILE HEAD FORCES AND MOMENTS" + B(8) +
                "HEAD     2.MAX     AT     LOCAL PILE HEAD DISPLACEMENTS AND ROTATIONS",
            B(14) + "AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM     STRESS    STRESS  Z-LEVEL      AXL-DSP   LAT-DSP   "
                    "LAT-ROT   AXL-ROT",
            " "};
}

// Head values: pile 1 lateral force sqrt(1000^2 + 2000^2) = 2236, lateral
// moment 5e5, lateral displacement sqrt(0.01^2 + 0.02^2) = 0.02236, lateral
// rotation 0.002236; pile 3 22.36, 1e4, 0.002236, 0.0002236.
Lines SummaryRows() {
    return {"",
            "   1   0     1.00E+06  2.24E+03  5.00E+05  5.00E+02    3.20E+07  1.92E+07     20.00    5.00E-03  2.24E-02  "
            "2.24E-03  5.00E-04",
            "",
            "   3   1    -5.00E+04  2.24E+01  1.00E+04 -5.00E+00   -1.12E+06 -4.80E+05     30.00   -3.00E-03  2.24E-03  "
            "2.24E-04 -1.00E-04"};
}

Lines MaximumTable(const std::string& urHeader) {
    return {"",
            "",
            B(8) + "MAXIMUM PILE STRESSES    MAXIMUM X-SCTN UTILIZATION RATIO   RESERVE AXIAL FACTOR OF SAFETY",
            " Pile   Node      Z       Sigma        Node      Z  " + urHeader + "Force    Capacity    FoS",
            "",
            "   1      1      0.000  32000.0          1      0.000   0.128" + B(10) + "  1.000E+06  8.000E+06   8.00",
            "",
            "   3      1      0.000  -1120.0          1      0.000   0.004" + B(10) + " -5.000E+04 -2.000E+05   4.00",
            "",
            " Max/min values =    32000.0 (MPa)" + B(18) + "0.128     Comp   1.000E+06  8.000E+06   8.00",
            B(60) + "  Tens  -5.000E+04 -2.000E+05   4.00"};
}

// Run log: the largest of the head stresses and second maxima is pile 1's
// head stress; the largest ratio 0.128 at pile 1's head; compression pile 1
// (1e6, axial displacement 0.005), tension pile 3 (-5e4, -0.003); the largest
// head displacement of a pile with elements is pile 1's sqrt(0.02^2 + 0.01^2
// + 0.005^2) = 0.022913 (the dummy pile's 0.1 does not count).
Lines RunLogRevision5() {
    return {"",
            " Maximum pile stress =       3.200E+07 for pile 001 at z-level =       0.00",
            "",
            " Maximum pile strength U.R. =    0.128 for pile 001 at z-level =       0.00",
            "",
            " Maximum pile compression =  1.000E+06 for pile 001 DSP.AXL =    5.000E-03",
            "",
            " Maximum pile tension =     -5.000E+04 for pile 003 DSP.AXL =   -3.000E-03",
            "",
            " Minimum axial factors of safety =  Comp:  8.00 (P001)  Tens:  4.00 (P003)",
            "",
            " Maximum resulting displ =   2.291E-02 for pile 001"};
}

}  // namespace

// The levels of the summary's second maximum and of the run log's maxima
// keep a blank before them at every magnitude: the summary's in the ten
// columns of its f10.2, the run log's in eleven columns (as the levels of the
// listing), the E form where the F text would fill them. Before, a level
// of -15 m in mm joined the "=" ("z-level =-15000.00") and one of -12345678.9
// the stress before it ("1.92E+07-12345678.90").
TEST(PileResultPrint, LevelsOfTheSummaryAndTheRunLogKeepABlankAtEveryMagnitude) {
    const struct {
        std::vector<double> z;     // pile 1's node levels
        const char* second;        // the level of the second maximum (node 3) in the summary
        const char* logged;        // the level of the largest stress (node 1) in the run log
    } cases[] = {
        {{0, 10, 20}, "1.92E+07     20.00  ", "at z-level =       0.00"},
        {{-15000, -5000, 5000}, "1.92E+07   5000.00  ", "at z-level =  -15000.00"},
        {{-1234567.8, 0, -12345678.9}, "1.92E+07 -1.23E+07  ", "at z-level = -1.235E+06"},
    };
    for (const auto& c : cases) {
        Group g;
        g.cmn->ZNOD[0] = c.z;
        g.cmn->IPRT3 = 111;
        PRT6(*g.cmn);
        const std::string lis = g.Listing(), log = g.RunLog();
        EXPECT_NE(lis.find("\n   1   0     1.00E+06  2.24E+03  5.00E+05  5.00E+02    3.20E+07  " + std::string(c.second)),
                  std::string::npos)
            << c.second << "\n" << lis;
        EXPECT_NE(log.find(" Maximum pile stress =       3.200E+07 for pile 001 " + std::string(c.logged) + "\n"),
                  std::string::npos)
            << c.logged << "\n" << log;
        EXPECT_NE(log.find(" Maximum pile strength U.R. =    0.128 for pile 001 " + std::string(c.logged) + "\n"),
                  std::string::npos)
            << log;
    }
}

TEST(PileResultPrint, RevisionFiveListingOfAllSections) {
    Group g;
    g.cmn->IPRT3 = 111;
    PRT6(*g.cmn);
    ASSERT_EQ(g.cmn->IERR, 0);

    Lines expected;
    expected.push_back("<page>");
    Append(expected, Labels());
    Append(expected, MatrixHeader());
    Append(expected, MatrixRows());
    for (int p : {1, 3}) {
        expected.push_back("<page>");
        Append(expected, Labels());
        Append(expected, DisplacementHeader(p));
        Append(expected, DisplacementRows(p));
    }
    for (int p : {1, 3}) {
        expected.push_back("<page>");
        Append(expected, Labels());
        Append(expected, StressHeader(p));
        Append(expected, StressRows(p));
    }
    expected.push_back("<page>");
    Append(expected, Labels());
    Append(expected, SummaryHeader());
    Append(expected, SummaryRows());
    Append(expected, MaximumTable("  UR(----)  " + B(11)));
    ExpectLines(ListingLines(g.Listing()), expected);
    ExpectLines(tavrintest::Lines(g.RunLog()), RunLogRevision5());
}

namespace {

// The listing of one print of the group with the given output code 3.
Lines PrintWith(Group& g, int code) {
    g.cmn->IPRT3 = code;
    PRT6(*g.cmn);
    return ListingLines(g.Listing());
}

// Index of the first line that begins with `start` (the size when none).
std::size_t Find(const Lines& lines, const std::string& start, std::size_t from = 0) {
    for (std::size_t k = from; k < lines.size(); ++k)
        if (lines[k].rfind(start, 0) == 0) return k;
    return lines.size();
}

Lines Slice(const Lines& lines, std::size_t from, std::size_t count) {
    Lines out;
    for (std::size_t k = from; k < from + count && k < lines.size(); ++k) out.push_back(lines[k]);
    return out;
}

// Cross-section type 2 made composite (EA 1e10, EI 1e9) of the tubes of
// types 3 (D 1, fy 4e8, E 2e11) and 4 (D 0.5, fy 2e8, E 1e11).
void AddCompositeSection(TavrinCommon& c) {
    c.CRSEC.resize(4, {});
    c.CRSEC[1][4] = 1.0e10;
    c.CRSEC[1][6] = 1.0e9;
    c.CRSEC[2][0] = 1.0;
    c.CRSEC[2][11] = 4.0e8;
    c.CRSEC[2][12] = 2.0e11;
    c.CRSEC[3][0] = 0.5;
    c.CRSEC[3][11] = 2.0e8;
    c.CRSEC[3][12] = 1.0e11;
    c.NSUBS = {1, 2, 1, 1};
    c.SUBS.assign(4, {});
    c.SUBS[1][0] = 3;
    c.SUBS[1][1] = 4;
}

}  // namespace

// The digits of output code 3: units the head matrices (dummy piles
// included), tens both conditions listings, hundreds the summary; digits
// above the hundreds change nothing.
TEST(PileResultPrint, OutputCodeDigitsSelectTheSections) {
    {
        Group g;
        EXPECT_TRUE(PrintWith(g, 0).empty());
        EXPECT_EQ(g.RunLog(), "");
    }
    {
        Group g;
        Lines expected = {"<page>"};
        Append(expected, Labels());
        Append(expected, MatrixHeader());
        Append(expected, MatrixRows());
        ExpectLines(PrintWith(g, 1), expected);
        EXPECT_EQ(g.RunLog(), "");
    }
    {
        Group g;
        Lines expected;
        for (int p : {1, 3}) {
            expected.push_back("<page>");
            Append(expected, Labels());
            Append(expected, DisplacementHeader(p));
            Append(expected, DisplacementRows(p));
        }
        for (int p : {1, 3}) {
            expected.push_back("<page>");
            Append(expected, Labels());
            Append(expected, StressHeader(p));
            Append(expected, StressRows(p));
        }
        ExpectLines(PrintWith(g, 1010), expected);
        EXPECT_EQ(g.RunLog(), "");
    }
    {
        Group g;
        Lines expected = {"<page>"};
        Append(expected, Labels());
        Append(expected, SummaryHeader());
        Append(expected, SummaryRows());
        Append(expected, MaximumTable("  UR(----)  " + B(11)));
        ExpectLines(PrintWith(g, 100), expected);
        ExpectLines(tavrintest::Lines(g.RunLog()), RunLogRevision5());
    }
}

// Without the pile-head load file only the superstructure's label is printed.
TEST(PileResultPrint, OneLabelLineWithoutThePileHeadLoadFile) {
    Group g;
    g.cmn->LOAPIL = 0;
    const Lines lines = PrintWith(g, 1);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Slice(lines, 0, 3), (Lines{"<page>", "", " " + Padded("SUPERSTRUCTURE LOAD VECTOR 1", 80)}));
    EXPECT_EQ(lines[5], " PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD CORRECTION VECTORS IN THE PILE-GROUP AXES");
}

// A pile of 30 elements: code 10 prints every node, 20 nodes 1 to 15 and 26
// to 31, each listing with a blank line after every fifth row.
TEST(PileResultPrint, LongPileListsTheHeadAndTipNodesOnly) {
    for (int code : {10, 20}) {
        Group g;
        TavrinCommon& c = *g.cmn;
        c.NPH = 1;
        c.NELPIL = {30};
        c.ZNOD.assign(1, {});
        c.LAYNOD.assign(1, std::vector<int>(31, 1));
        c.DIANOD.assign(1, std::vector<int>(31, 1));
        c.ELTYP.assign(1, std::vector<int>(30, 1));
        c.DIAEL.assign(1, std::vector<double>(30, 1.0));
        c.FELACC.assign(1, std::vector<TavrinCommon::Real12>(30, TavrinCommon::Real12{}));
        for (int n = 1; n <= 31; ++n) c.ZNOD[0].push_back(n - 1.0);
        for (auto& f : c.FELACC[0]) f[2] = f[8] = 1.0e5;
        const Lines lines = PrintWith(g, code);
        std::vector<int> expected;
        for (int n = 1; n <= 31; ++n)
            if (code == 10 || n <= 15 || n >= 26) expected.push_back(n);
        for (const std::string head : {" ND LR CR PY", " NODE LAY     Z-GLB"}) {
            std::size_t k = Find(lines, head) + 3;  // past the column header and its blank line
            std::vector<int> nodes;
            std::size_t rows = 0;
            while (k < lines.size() && lines[k] != "<page>") {
                if (lines[k] == " ") {
                    EXPECT_EQ(rows % 5, 0u) << "blank line after row " << rows;
                } else {
                    nodes.push_back(std::stoi(lines[k].substr(0, head[1] == 'N' && head[2] == 'D' ? 3 : 4)));
                    ++rows;
                }
                ++k;
            }
            EXPECT_EQ(nodes, expected) << code << head;
        }
    }
}

// Layer numbers of three digits (the soil data allow 450 layers): every row
// of the displacement listing keeps a blank between the node and the layer,
// and rows of smaller layers keep their columns. Node n lies in layer n + 2
// of p-y curve 1, so node 98 is the first row of layer 100; the rows read
// by words give the node, the layer, the section 1 and the curve 1.
TEST(PileResultPrint, ThreeDigitLayersKeepABlankAfterTheNode) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.NPH = 1;
    c.NELPIL = {120};
    c.ZNOD.assign(1, {});
    c.LAYNOD.assign(1, {});
    for (int n = 1; n <= 121; ++n) c.LAYNOD[0].push_back(n + 2);
    c.DIANOD.assign(1, std::vector<int>(121, 1));
    c.ELTYP.assign(1, std::vector<int>(120, 1));
    c.DIAEL.assign(1, std::vector<double>(120, 1.0));
    c.FELACC.assign(1, std::vector<TavrinCommon::Real12>(120, TavrinCommon::Real12{}));
    for (int n = 1; n <= 121; ++n) c.ZNOD[0].push_back(n - 1.0);
    const Lines lines = PrintWith(g, 10);
    std::size_t k = Find(lines, " ND LR CR PY") + 3;
    int n = 0;
    for (; k < lines.size() && lines[k] != "<page>" && lines[k].find("CONDITIONS") == std::string::npos; ++k) {
        if (lines[k] == " " || lines[k].empty()) continue;
        ++n;
        std::istringstream words(lines[k]);
        int node = 0, layer = 0, section = 0, curve = 0;
        words >> node >> layer >> section >> curve;
        EXPECT_EQ(node, n) << lines[k];
        EXPECT_EQ(layer, n + 2) << lines[k];
        EXPECT_EQ(section, 1) << lines[k];
        EXPECT_EQ(curve, 1) << lines[k];
        if (n == 97) {
            EXPECT_EQ(lines[k].substr(0, 12), " 97 99  1  1") << "a two-digit layer keeps its columns";
        }
        if (n == 98) {
            EXPECT_EQ(lines[k].substr(0, 13), " 98 100  1  1");
        }
        if (n == 121) {
            EXPECT_EQ(lines[k].substr(0, 13), "121 123  1  1");
        }
    }
    EXPECT_EQ(n, 121);
}

// Tip code -20: from node 20 on, moments and shear come from the bottom of
// the element above; the axial force from the bottom only at the last node.
// Element e carries at its top Mxx = 100 e + 1, Vx = 10 e + 1, N = 1000 e + 1
// and at its bottom the same with + 2.
TEST(PileResultPrint, NegativeTipCodeSwitchesToTheElementAbove) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.NPH = 1;
    c.NELPIL = {24};
    c.ITIP = {-20};
    c.ZNOD.assign(1, {});
    c.LAYNOD.assign(1, std::vector<int>(25, 1));
    c.DIANOD.assign(1, std::vector<int>(25, 1));
    c.ELTYP.assign(1, std::vector<int>(24, 1));
    c.DIAEL.assign(1, std::vector<double>(24, 1.0));
    c.FELACC.assign(1, std::vector<TavrinCommon::Real12>(24, TavrinCommon::Real12{}));
    for (int n = 1; n <= 25; ++n) c.ZNOD[0].push_back(n - 1.0);
    for (int e = 1; e <= 24; ++e) {
        auto& f = c.FELACC[0][std::size_t(e - 1)];
        for (int end = 1; end <= 2; ++end) {
            f[std::size_t(6 * (end - 1) + 0)] = 10.0 * e + end;
            f[std::size_t(6 * (end - 1) + 2)] = 1000.0 * e + end;
            f[std::size_t(6 * (end - 1) + 3)] = 100.0 * e + end;
        }
    }
    const Lines lines = PrintWith(g, 10);
    const std::size_t d = Find(lines, " ND LR CR PY") + 3;
    const std::size_t s = Find(lines, " NODE LAY     Z-GLB") + 3;
    // Row n of a listing (every fifth row is followed by a blank line).
    auto row = [&](std::size_t first, int n) { return lines[first + std::size_t(n - 1) + std::size_t((n - 1) / 5)]; };
    auto number = [](const std::string& line, std::size_t at, std::size_t width) {
        return std::stod(line.substr(at, width));
    };
    // Displacement rows: Mxx at column 87 (e11.3), N at 109 (e10.2).
    EXPECT_EQ(number(row(d, 19), 87, 11), 1901.0);
    EXPECT_EQ(number(row(d, 19), 109, 10), 19000.0);  // 19001 at two digits
    EXPECT_EQ(number(row(d, 20), 87, 11), 1902.0);
    EXPECT_EQ(number(row(d, 20), 109, 10), 20000.0);
    EXPECT_EQ(number(row(d, 24), 87, 11), 2302.0);
    EXPECT_EQ(number(row(d, 25), 87, 11), 2402.0);
    EXPECT_EQ(number(row(d, 25), 109, 10), 24000.0);
    // Stress rows: shear x at column 19 (e11.3).
    EXPECT_EQ(number(row(s, 19), 19, 11), 191.0);
    EXPECT_EQ(number(row(s, 20), 19, 11), 192.0);
    EXPECT_EQ(number(row(s, 25), 19, 11), 242.0);
}

// The equivalent-stiffness re-analysis: the matrices carry the notice and are
// followed at once by the equivalent-stiffness listing; no displacement
// records and no capacity records. The equivalent stiffness is written also
// when the matrices are not printed.
TEST(PileResultPrint, EquivalentStiffnessPass) {
    {
        Group g;
        g.WithWriters();
        g.cmn->JACK = 1;
        g.cmn->NCONN = 1;
        g.cmn->CONPIL = {1};
        g.cmn->IEQRUN = 1;
        const Lines lines = PrintWith(g, 111);
        const std::size_t k = Find(lines, " PILE HEAD GLOBAL STIFFNESS");
        ASSERT_LT(k + 3, lines.size());
        EXPECT_EQ(lines[k + 1], " " + std::string(86, '*'));
        EXPECT_EQ(lines[k + 2], " Notice : These are the equivalent linear elastic matrices");
        EXPECT_EQ(*g.calls, (std::vector<std::string>{"WriteEquivalentStiffness"}));
    }
    {
        Group g;
        g.WithWriters();
        g.cmn->IEQRUN = 1;
        EXPECT_TRUE(PrintWith(g, 0).empty());
        EXPECT_EQ(*g.calls, (std::vector<std::string>{"WriteEquivalentStiffness"}));
    }
}

// The run log of a re-analysis: its maxima are those of the linear springs
// and are labelled on every line; the analysis's maxima of the same
// increment follow them, so that the last values in the run log are the
// analysis's. Pile 1's head force halved in the re-analysis (5e5 against
// the capacity 8e6) gives the factor 16.00. A re-analysis of another
// increment than the last summary repeats nothing.
TEST(PileResultPrint, ReanalysisMaximaAreLabelledAndTheAnalysisStandsLast) {
    for (const int increment : {1, 2}) {
        Group g;
        g.cmn->IPRT3 = 100;
        g.cmn->INCCNT = 1;
        PRT6(*g.cmn);
        g.cmn->IEQRUN = 1;
        g.cmn->INCCNT = increment;
        g.cmn->FELACC[0][0][2] = 5.0e5;
        PRT6(*g.cmn);
        const Lines log = tavrintest::Lines(g.RunLog());
        const Lines analysis = RunLogRevision5();
        ASSERT_GE(log.size(), 2 * analysis.size()) << increment;
        EXPECT_EQ(Slice(log, 0, analysis.size()), analysis);
        const Lines again = Slice(log, analysis.size(), analysis.size());
        const std::string label = " Re-analysis (linear): ";
        for (std::size_t k = 1; k < again.size(); k += 2) EXPECT_EQ(again[k].rfind(label, 0), 0u) << again[k];
        EXPECT_EQ(again[5], label + "Maximum pile compression =  5.000E+05 for pile 001 DSP.AXL =    5.000E-03");
        EXPECT_EQ(again[9], label + "Minimum axial factors of safety =  Comp: 16.00 (P001)  Tens:  4.00 (P003)");
        const Lines rest = Slice(log, 2 * analysis.size(), log.size());
        if (increment == 2) {
            EXPECT_TRUE(rest.empty());
            continue;
        }
        Lines expected = {"", " Results of the analysis of this load increment:"};
        Append(expected, analysis);
        EXPECT_EQ(rest, expected);
    }
}

// Displacement records of the support nodes at the last increment of a load
// vector, in the superstructure's axes. The pile group is turned by the
// rotation with rows (0.6, 0.8, 0), (0, 0, 1), (0.8, -0.6, 0): the record holds
// COS-transpose d, the inverse of d' = COS d. Pile 3's head displacement
// (0.001, 0.002, -0.003) becomes (0.6 0.001 + 0.8 (-0.003), 0.8 0.001 -
// 0.6 (-0.003), 0.002) = (-0.0018, 0.0026, 0.002); pile 1's (0.02, -0.01,
// 0.005 | 0.001, 0.002, 0.0005) becomes (0.016, 0.013, -0.01 | 0.001, 0.0005,
// 0.002). The capacity records are fed whatever the output code.
TEST(PileResultPrint, DisplacementRecordsAndCapacityRecordsAtTheLastIncrement) {
    Group g;
    g.WithWriters();
    TavrinCommon& c = *g.cmn;
    c.JACK = 1;
    c.NCONN = 2;
    c.CONPIL = {3, 1};
    c.NOTRAN = 0;
    const double cos[9] = {0.6, 0.8, 0.0, 0.0, 0.0, 1.0, 0.8, -0.6, 0.0};
    for (int r = 1; r <= 3; ++r)
        for (int k = 1; k <= 3; ++k) {
            // TRAMAT(r, k) = COS(k, r) in both diagonal blocks.
            c.TRAMAT(std::size_t(r), std::size_t(k)) = cos[3 * (k - 1) + (r - 1)];
            c.TRAMAT(std::size_t(r + 3), std::size_t(k + 3)) = cos[3 * (k - 1) + (r - 1)];
        }
    EXPECT_TRUE(PrintWith(g, 0).empty());
    const auto& cards = *g.matrixFile->cards;
    ASSERT_EQ(cards.size(), 2u);
    const std::vector<double> first = {12, 1, 1, 1, 0, 6, -0.0018, 0.0026, 0.002, 0, 0, 0};
    const std::vector<double> second = {12, 1, 2, 1, 0, 6, 0.016, 0.013, -0.01, 0.001, 0.0005, 0.002};
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_NEAR(cards[0][k], first[k], 1e-15) << k;
        EXPECT_NEAR(cards[1][k], second[k], 1e-15) << k;
    }
    // Capacity records: pile 1 compression {Cc 8e6, F 1e6, FoS 8, vector 1},
    // head {axial dsp 0.005, axial rot 0.0005, lateral dsp 0.0223607,
    // lateral rot 0.00223607}; pile 3 tension {-2e5, -5e4, 4, 1}.
    EXPECT_EQ(*g.calls, (std::vector<std::string>{
                            "WriteDisplacementCard",
                            "WriteDisplacementCard",
                            "AddCapacities 1 head 0.005 0.0005 0.0223607 0.00223607 comp 8e+06 1e+06 8 1 tens 0 0 0 1",
                            "AddCapacities 3 head -0.003 -0.0001 0.00223607 0.000223607 comp 0 0 0 1 tens -200000 "
                            "-50000 4 1",
                        }));
}

// Not the last increment of the vector, or no jacket: no displacement
// records; no capacity records before the last increment; with NOTRAN the
// displacements go unchanged.
TEST(PileResultPrint, DisplacementRecordsOnlyForAJacketAtTheLastIncrement) {
    {
        Group g;
        g.WithWriters();
        g.cmn->JACK = 1;
        g.cmn->NCONN = 1;
        g.cmn->CONPIL = {3};
        g.cmn->INCCNT = 1;
        PrintWith(g, 0);
        EXPECT_TRUE(g.calls->empty());
    }
    {
        Group g;
        g.WithWriters();
        g.cmn->JACK = 0;
        g.cmn->NCONN = 1;
        g.cmn->CONPIL = {3};
        PrintWith(g, 0);
        EXPECT_TRUE(g.matrixFile->cards->empty());
    }
    {
        Group g;
        g.WithWriters();
        g.cmn->JACK = 1;
        g.cmn->NCONN = 1;
        g.cmn->CONPIL = {3};
        PrintWith(g, 0);
        ASSERT_EQ(g.matrixFile->cards->size(), 1u);
        EXPECT_EQ((*g.matrixFile->cards)[0], (std::vector<double>{12, 1, 1, 1, 0, 6, 0.001, 0.002, -0.003, 0, 0, 0}));
    }
}

// Revision 4 feeds no capacity records.
TEST(PileResultPrint, RevisionFourFeedsNoCapacityRecords) {
    Group g;
    g.WithWriters();
    g.cmn->IREV = 4;
    PrintWith(g, 100);
    EXPECT_TRUE(g.calls->empty());
}

// A head force of 0 counts as a compression pile everywhere: capacity Cc, FoS
// 99.99, the compression record and the compression minimum; no pile is left
// in tension, so the "Tens" values are 0. With pile 1 in tension (second
// case) no pile is in compression and the "Comp" values are 0, also on the
// run log.
TEST(PileResultPrint, ZeroHeadForceAndNoCompressionPile) {
    {
        Group g;
        g.WithWriters();
        g.cmn->FELACC[2][0][2] = 0.0;  // pile 3 head force 0
        const Lines lines = PrintWith(g, 100);
        const std::size_t k = Find(lines, "   3      ");
        ASSERT_LT(k, lines.size());
        EXPECT_EQ(lines[k].substr(61), B(10) + "  0.000E+00  6.000E+06  99.99");
        EXPECT_EQ(lines[k + 2], " Max/min values =    32000.0 (MPa)" + B(18) + "0.128     Comp   1.000E+06  8.000E+06   8.00");
        EXPECT_EQ(lines[k + 3], B(60) + "  Tens   0.000E+00  0.000E+00   0.00");
        EXPECT_EQ(g.calls->back(), "AddCapacities 3 head -0.003 -0.0001 0.00223607 0.000223607 comp 6e+06 0 99.99 1 "
                                   "tens 0 0 0 1");
        const Lines log = tavrintest::Lines(g.RunLog());
        EXPECT_EQ(log[7], " Maximum pile tension =      0.000E+00 for pile 000 DSP.AXL =    0.000E+00");
        EXPECT_EQ(log[9], " Minimum axial factors of safety =  Comp:  8.00 (P001)  Tens:  0.00 (P000)");
    }
    {
        Group g;
        g.cmn->FELACC[0][0][2] = -2.0e6;  // pile 1 in tension: capacity -5e6, FoS 2.5
        const Lines lines = PrintWith(g, 100);
        const std::size_t k = Find(lines, " Max/min values");
        ASSERT_LT(k + 1, lines.size());
        EXPECT_EQ(lines[k].substr(57), "     Comp   0.000E+00  0.000E+00   0.00");
        EXPECT_EQ(lines[k + 1], B(60) + "  Tens  -2.000E+06 -5.000E+06   2.50");
        const Lines log = tavrintest::Lines(g.RunLog());
        EXPECT_EQ(log[5], " Maximum pile compression =  0.000E+00 for pile 000 DSP.AXL =    0.000E+00");
        EXPECT_EQ(log[7], " Maximum pile tension =     -2.000E+06 for pile 001 DSP.AXL =    5.000E-03");
        EXPECT_EQ(log[9], " Minimum axial factors of safety =  Comp:  0.00 (P000)  Tens:  2.50 (P001)");
    }
}

// Piles all pushed (pile 1 1e6, pile 3 5e4) or all pulled (pile 1 -2e6,
// pile 3 -5e4): the run log's line of the side no pile is on says 0 for pile
// 000, in revision 4 as in revision 5, and does not name the pile of the
// smallest push (5e4, pile 3) as the largest tension or of the smallest pull
// as the largest compression. The other line names pile 1 with its force and
// its axial head displacement 0.005.
TEST(PileResultPrint, RunLogNamesNoPileOnASideWithoutPiles) {
    const std::string none = "  0.000E+00 for pile 000 DSP.AXL =    0.000E+00";
    const std::string pushed = "  1.000E+06 for pile 001 DSP.AXL =    5.000E-03";
    const std::string pulled = " -2.000E+06 for pile 001 DSP.AXL =    5.000E-03";
    struct Case {
        int revision;
        double pile1, pile3;
        std::string compression, tension;
    };
    const Case cases[] = {
        {4, 1.0e6, 5.0e4, pushed, none},
        {4, -2.0e6, -5.0e4, none, pulled},
        {5, 1.0e6, 5.0e4, pushed, none},
        {5, -2.0e6, -5.0e4, none, pulled},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.revision) + " " + std::to_string(k.pile1));
        Group g;
        g.cmn->IREV = k.revision;
        g.cmn->FELACC[0][0][2] = k.pile1;
        g.cmn->FELACC[2][0][2] = k.pile3;
        PrintWith(g, 100);
        const Lines log = tavrintest::Lines(g.RunLog());
        ASSERT_GT(log.size(), 7u);
        EXPECT_EQ(log[5], " Maximum pile compression =" + k.compression);
        EXPECT_EQ(log[7], " Maximum pile tension =    " + k.tension);
    }
}

// A compression capacity below zero has no reserve: its factor of safety
// is 0, not the 99.99 of a capacity that is not used, and it is the minimum.
TEST(PileResultPrint, NegativeCapacityGivesNoFactorOfSafety) {
    Group g;
    g.cmn->PILCAP[0][5] = -2.0e6;  // pile 1: F = 1e6 in compression
    const Lines lines = PrintWith(g, 100);
    const std::size_t k = Find(lines, " Max/min values");
    ASSERT_LT(k, lines.size());
    EXPECT_EQ(lines[k].substr(57), "     Comp   1.000E+06 -2.000E+06   0.00");
    const Lines log = tavrintest::Lines(g.RunLog());
    EXPECT_EQ(log[9].substr(0, 50), " Minimum axial factors of safety =  Comp:  0.00 (P");
}

// A value `ulps` units of its last digit further from zero (nearer for a
// negative count): a value that is equal to another but for the rounding of
// the units.
double Rounded(double v, int ulps) {
    const double away = v < 0.0 ? -HUGE_VAL : HUGE_VAL;
    for (int k = 0; k < std::abs(ulps); ++k) v = std::nextafter(v, ulps > 0 ? away : -away);
    return v;
}

// Piles placed alike carry values that are equal but for the rounding of the
// units. Pile 3 made pile 1 again (its end forces, head and node
// displacements each 0 or 3 units of the last digit larger): every maximum of
// the run log names the first of the two, pile 1, with pile 1's values (head
// stress 3.2e7 at z 0, ratio 0.128, compression 1e6 with DSP.AXL 0.005,
// displacement 0.022913, FoS 8e6 / 1e6 = 8.00; no pile in tension), and the
// maximum table's "Max/min values" line holds pile 1's stress 32000.0 MPa.
// With every force of both piles turned (both in tension, F = -1e6: stress
// -3.2e7, FoS 5e6 / 1e6 = 5.00; no pile in compression) the same. With pile
// 3's forces alone turned (a pile pulled as much as pile 1 is pushed) the
// stresses are of one size and the first pile's sign is kept (+32000.0),
// and pile 3 is the tension pile (-1e6, FoS 5.00).
TEST(PileResultPrint, MaximaOfPilesPlacedAlikeNameTheFirstPile) {
    for (const auto& [first, third] : {std::pair{1.0, 1.0}, std::pair{-1.0, -1.0}, std::pair{1.0, -1.0}}) {
        for (const int ulps : {0, 3}) {
            SCOPED_TRACE(std::to_string(first) + " " + std::to_string(third) + " " + std::to_string(ulps));
            Group g;
            TavrinCommon& c = *g.cmn;
            c.MASPIL[2] = 0;
            c.ITIP[2] = c.ITIP[0];
            c.ZNOD[2] = c.ZNOD[0];
            c.LAYNOD[2] = c.LAYNOD[0];
            c.DIANOD[2] = c.DIANOD[0];
            c.DIAEL[2] = c.DIAEL[0];
            c.PILAX[2] = c.PILAX[0];
            c.SDSACC[2] = c.SDSACC[0];
            c.SREAC[2] = c.SREAC[0];
            c.KPYA[2] = c.KPYA[0];
            c.KPYC[2] = c.KPYC[0];
            c.KTZ[2] = c.KTZ[0];
            c.TIPSPR[2] = c.TIPSPR[0];
            c.PILCAP[2] = c.PILCAP[0];
            c.FELACC[2] = c.FELACC[0];
            c.DSPACC[2] = c.DSPACC[0];
            c.UHACC[2] = c.UHACC[0];
            for (auto& e : c.FELACC[0])
                for (double& v : e) v *= first;
            for (auto& e : c.FELACC[2])
                for (double& v : e) v = Rounded(third * v, ulps);
            for (auto& n : c.DSPACC[2])
                for (double& v : n) v = Rounded(v, ulps);
            for (double& v : c.UHACC[2]) v = Rounded(v, ulps);
            const Lines lines = PrintWith(g, 100);

            const bool pushed = first > 0.0, pulled = first < 0.0 || third < 0.0;
            const std::string tensionPile = first < 0.0 ? "001" : "003";
            const std::size_t k = Find(lines, " Max/min values");
            ASSERT_LT(k + 1, lines.size());
            EXPECT_EQ(lines[k], std::string(" Max/min values = ") + (first > 0.0 ? "   32000.0" : "  -32000.0") +
                                    " (MPa)" + B(18) + "0.128" +
                                    (pushed ? "     Comp   1.000E+06  8.000E+06   8.00" : "     Comp   0.000E+00  0.000E+00   0.00"));
            EXPECT_EQ(lines[k + 1], B(60) + (pulled ? "  Tens  -1.000E+06 -5.000E+06   5.00" : "  Tens   0.000E+00  0.000E+00   0.00"));
            ExpectLines(tavrintest::Lines(g.RunLog()),
                        {"",
                         first > 0.0 ? " Maximum pile stress =       3.200E+07 for pile 001 at z-level =       0.00"
                                     : " Maximum pile stress =      -3.200E+07 for pile 001 at z-level =       0.00",
                         "",
                         " Maximum pile strength U.R. =    0.128 for pile 001 at z-level =       0.00",
                         "",
                         pushed ? " Maximum pile compression =  1.000E+06 for pile 001 DSP.AXL =    5.000E-03"
                                : " Maximum pile compression =  0.000E+00 for pile 000 DSP.AXL =    0.000E+00",
                         "",
                         pulled ? " Maximum pile tension =     -1.000E+06 for pile " + tensionPile + " DSP.AXL =    5.000E-03"
                                : " Maximum pile tension =      0.000E+00 for pile 000 DSP.AXL =    0.000E+00",
                         "",
                         std::string(" Minimum axial factors of safety =  Comp: ") + (pushed ? " 8.00 (P001)" : " 0.00 (P000)") +
                             "  Tens: " + (pulled ? " 5.00 (P" + tensionPile + ")" : " 0.00 (P000)"),
                         "",
                         " Maximum resulting displ =   2.291E-02 for pile 001"});
        }
    }
}

// A stress that stays the same from pile 1's head down to node 2 (the lower
// end of element 1 and the upper end of element 2 given the head's forces,
// 3 units of the last digit smaller, equal or larger): the pile's largest
// stress and ratio are the head's, node 1 at z 0, in the maximum table and on
// the run log, as with equal forces; a stress that does not fall below the
// head's is the second maximum: 3.20E+07 at node 2, z 10.00 (node 3 has
// 1.92e7). Rated by the member check (revision 4, NORSOK), the pile's
// maximum record keeps the head's end: z 0, ratio 0.156828 (see
// RevisionFourNorsokCheckInTheShearListing).
TEST(PileResultPrint, EqualStressesDownAPileKeepTheFirstNode) {
    for (const int ulps : {-3, 0, 3}) {
        SCOPED_TRACE(ulps);
        auto equalToTheHead = [ulps](TavrinCommon& c) {
            auto& e = c.FELACC[0];
            for (std::size_t k = 0; k < 6; ++k) {
                e[0][6 + k] = Rounded(e[0][k], ulps);
                e[1][k] = Rounded(e[0][k], ulps);
            }
        };
        {
            Group g;
            equalToTheHead(*g.cmn);
            const Lines lines = PrintWith(g, 100);
            const std::size_t k = Find(lines, "   1      ");
            ASSERT_LT(k, lines.size());
            EXPECT_EQ(lines[k], "   1      1      0.000  32000.0          1      0.000   0.128" + B(10) +
                                    "  1.000E+06  8.000E+06   8.00");
            const std::size_t s = Find(lines, "   1   0  ");
            ASSERT_LT(s, lines.size());
            EXPECT_EQ(lines[s], "   1   0     1.00E+06  2.24E+03  5.00E+05  5.00E+02    3.20E+07  3.20E+07     10.00    "
                                "5.00E-03  2.24E-02  2.24E-03  5.00E-04");
            const Lines log = tavrintest::Lines(g.RunLog());
            ASSERT_GE(log.size(), 4u);
            EXPECT_EQ(log[1], " Maximum pile stress =       3.200E+07 for pile 001 at z-level =       0.00");
            EXPECT_EQ(log[3], " Maximum pile strength U.R. =    0.128 for pile 001 at z-level =       0.00");
        }
        {
            Group g;
            g.cmn->IREV = 4;
            g.cmn->MISC(1) = 11;
            equalToTheHead(*g.cmn);
            PrintWith(g, 100);
            ASSERT_EQ(g.cmn->CCMAX[0].size(), 3u);
            EXPECT_NEAR(g.cmn->CCMAX[0][0][0], 0.156828, 1e-6);
            EXPECT_EQ(g.cmn->CCMAX[0][0][9], 0.0);
            const Lines log = tavrintest::Lines(g.RunLog());
            ASSERT_GE(log.size(), 4u);
            EXPECT_EQ(log[3], " Maximum pile strength U.R. =    0.157 for pile 001 at z-level =       0.00");
        }
    }
}

// Revision 4 with MISC(1) = 11: the NORSOK check of every element end, its
// ratio in the last column, no maximum table and no factors of safety.
//
// NORSOK N-004 without the code-check parameters (D 1, t 0.025, E 2.1e11,
// fy 2.5e8): A = pi/4 (1 - 0.95^2) = 0.0765763, Zp = (1 - 0.95^3)/6 =
// 0.0237708, fcle = 0.6 E t / D = 3.15e9, fy/fcle = 0.079 < 0.17 so fcl = fy;
// fy D/(E t) = 0.0476 < 0.0517 so fm W = fy Zp; the reduced slenderness is
// below 0.5 everywhere, so gM = 1.15. Compression: UR = 1.15 (N/(fy A) +
// M/(fy Zp)); node 1: 1.15 (1e6/19144081 + 5e5/5942708) = 0.1568; node 2:
// 1.15 (1.1e6/19144081 + 2.5e5/5942708) = 0.1145; node 3: 1.15 1.2e6/19144081
// = 0.0721. Tension (pile 3): UR = max((|N|/NRd)^1.75 + M/MRd, |N|/NyRd):
// node 1 max(0.0000395 + 0.001935, 0.0030035) = 0.0030; node 2 0.0024; node 3
// 0.0018.
TEST(PileResultPrint, RevisionFourNorsokCheckInTheShearListing) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.IREV = 4;
    c.MISC(1) = 11;
    const Lines lines = PrintWith(g, 110);
    EXPECT_EQ(c.NURCHK, 1);
    const std::size_t k1 = Find(lines, " CONDITIONS ALONG PILE   1   AFTER LOAD INCREMENT   2    RESULTING SHEAR");
    ASSERT_LT(k1, lines.size());
    ExpectLines(Slice(lines, k1, 8),
                {" CONDITIONS ALONG PILE   1   AFTER LOAD INCREMENT   2    RESULTING SHEAR AND STRESSES",
                 "",
                 " NODE LAY Z-GLB    SHEAR BELOW NODE      MAX     CONTACT STRESSES BETWEEN PILE AND SOIL    LAST "
                 "SECANT STIFFNESSES",
                 B(18) + "X-LOCAL    Y-LOCAL    STRESS     X-LOCAL   Y-LOCAL   AXIAL    TORSION    MAX DSP  MIN DSP  AXIAL",
                 " ",
                 "   1   1       0.00  1.000E+03 -2.000E+03  3.200E+07   2.00E+03 -1.00E+03  1.59E+02  5.00E+01   1.50E+06  "
                 "1.40E+06   0.157",
                 "   2   1      10.00  8.000E+02 -1.500E+03  2.560E+07   1.00E+03 -5.00E+02  7.96E+01  2.00E+01   1.20E+06  "
                 "1.10E+06   0.114",
                 "   3   2      20.00  6.000E+02 -1.000E+03  1.920E+07   0.00E+00  0.00E+00  1.27E+02  1.00E+01   1.00E+06  "
                 "9.00E+05   0.072"});
    const std::size_t k3 = Find(lines, " CONDITIONS ALONG PILE   3   AFTER LOAD INCREMENT   2    RESULTING SHEAR");
    ExpectLines(Slice(lines, k3 + 5, 3),
                {"   1   1       0.00 -1.000E+01  2.000E+01 -1.120E+06   1.00E+02  2.00E+02 -9.55E+01  5.00E+00   1.00E+06  "
                 "9.00E+05   0.003",
                 "   2   2      15.00 -5.000E+00  1.000E+01 -8.000E+05   5.00E+01  0.00E+00 -6.37E+01  0.00E+00   1.00E+06  "
                 "9.00E+05   0.002",
                 "   3   2      30.00  0.000E+00  0.000E+00 -4.800E+05   0.00E+00  0.00E+00 -3.18E+01  0.00E+00   1.00E+06  "
                 "9.00E+05   0.002"});
    // The summary ends the listing: no maximum table in revision 4.
    Lines summary = SummaryRows();
    ExpectLines(Slice(lines, lines.size() - summary.size(), summary.size()), summary);
    ExpectLines(tavrintest::Lines(g.RunLog()),
                {"", " Maximum pile stress =       3.200E+07 for pile 001 at z-level =       0.00", "",
                 " Maximum pile strength U.R. =    0.157 for pile 001 at z-level =       0.00", "",
                 " Maximum pile compression =  1.000E+06 for pile 001 DSP.AXL =    5.000E-03", "",
                 " Maximum pile tension =     -5.000E+04 for pile 003 DSP.AXL =   -3.000E-03", "",
                 " Maximum resulting displ =   2.291E-02 for pile 001"});
}

// The maximum code-check record of a pile in a load vector: the element end
// with the largest utilisation over the vector's increments, from that end's
// check (N, resultant shear and moment, torsion, axial, bending and shear
// stress: sa = N/A, sm = M/W with W = pi (1 - 0.95^4)/32 = 0.0182108,
// tau = 2V/A + |T/(2W)|), with the node's z. A later, smaller increment keeps
// it; the next load vector gets its own.
TEST(PileResultPrint, MaximumCodeCheckRecordsPerLoadVector) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.IREV = 4;
    c.MISC(1) = 11;
    PrintWith(g, 100);
    const double A = 0.0765763230621815, W = 0.018210806828225044;
    ASSERT_EQ(c.CCMAX[0].size(), 3u);
    const auto& p1 = c.CCMAX[0][0];
    const double V1 = std::sqrt(1000.0 * 1000.0 + 2000.0 * 2000.0);
    const std::array<double, 10> e1 = {0.156828, 1, 1e6, V1, 5e5, 500, 1e6 / A, 5e5 / W, 2 * V1 / A + 250 / W, 0};
    for (std::size_t k = 0; k < 10; ++k) EXPECT_NEAR(p1[k], e1[k], 1e-6 * std::max(1.0, std::abs(e1[k]))) << k;
    EXPECT_EQ(c.CCMAX[0][1], (std::array<double, 10>{}));
    EXPECT_NEAR(c.CCMAX[0][2][0], 0.0030035, 1e-7);
    EXPECT_EQ(c.CCMAX[0][2][2], -5e4);
    EXPECT_EQ(c.CCMAX[0][2][9], 0.0);
    EXPECT_TRUE(c.CCMAX[1].empty());

    for (auto& pile : c.FELACC)
        for (auto& e : pile)
            for (double& v : e) v *= 0.5;
    c.io.open(14, "TAVRIN.LIS").status("unknown");
    PrintWith(g, 100);
    EXPECT_NEAR(c.CCMAX[0][0][0], 0.156828, 1e-6);
    c.LVEC = 2;
    c.io.open(14, "TAVRIN.LIS").status("unknown");
    PrintWith(g, 100);
    ASSERT_EQ(c.CCMAX[1].size(), 3u);
    EXPECT_NEAR(c.CCMAX[1][0][0], 0.156828 / 2, 1e-6);
    EXPECT_EQ(c.CCMAX[1][0][1], 2.0);
}

// Revision 4 with MISC(1) = 12: the ISO 19902 check; the last column holds
// the node's ratio from that check.
TEST(PileResultPrint, RevisionFourIsoCheck) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.IREV = 4;
    c.MISC(1) = 12;
    const Lines lines = PrintWith(g, 110);
    EXPECT_EQ(c.NURCHK, 2);
    double ur = 0.0;
    int code = 0;
    CODCHK(c, 2, 1.0, 0.025, 0.0, 0.0, 2.1e11, 2.5e8, EndForces{1000, -2000, 1.0e6, 3.0e5, 4.0e5, 500}, ur, code);
    ASSERT_EQ(code, 0);
    const std::size_t k = Find(lines, " NODE LAY ") + 3;
    ASSERT_LT(k, lines.size());
    EXPECT_NEAR(std::stod(lines[k].substr(lines[k].size() - 8)), ur, 5e-4);
    Lines summary = SummaryRows();
    ExpectLines(Slice(lines, lines.size() - summary.size(), summary.size()), summary);
}

// A member check that fails ends the run: the zero yield stress of the
// section stops the NORSOK check at the top of pile 1's first element.
TEST(PileResultPrint, FailedMemberCheckEndsTheRun) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.IREV = 4;
    c.MISC(1) = 11;
    c.CRSEC[0][11] = 0.0;
    c.IPRT3 = 110;
    EXPECT_THROW(PRT6(c), Common::FailedanalysisException);
    const std::string log = testsupport::ReadFile("TAVRIN.MLG");
    EXPECT_NE(log.find("\n **** SR/PRT6 : Error from SR/CODCHK  NP,ND,NE,IERR =   1   1   1   4\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile("TAVRIN.LIS").find("SUMMARY OF PILE SOLUTIONS"), std::string::npos);
}

// An error flag set on entry: nothing is printed or fed.
TEST(PileResultPrint, ErrorFlagOnEntryDoesNothing) {
    Group g;
    g.WithWriters();
    g.cmn->IERR = 1;
    g.cmn->JACK = 1;
    g.cmn->NCONN = 1;
    g.cmn->CONPIL = {1};
    EXPECT_TRUE(PrintWith(g, 111).empty());
    EXPECT_TRUE(g.calls->empty());
}

// With code checks asked for, the code-check report gets the label lines,
// the header of every pile and the result of both element ends of every
// node, the upper end first (CodeCheckResult holds that end's ratio). With
// the NORSOK material factor P2 = 1.15 the compression ratios are those of
// the check without parameters (0.156828, 0.114456, 0.0720849); in tension
// UR = (|N|/NtRd)^1.75 + M/MRd with NtRd = fy A / 1.15: pile 3 node 1
// (5e4/16651375)^1.75 + 1.15 1e4/5942708 = 0.0019737, node 2 0.00099365,
// node 3 (3e4/16651375)^1.75 = 1.57624e-05.
TEST(PileResultPrint, CodeCheckReportIsFedPerElementEnd) {
    Group g;
    g.WithCodeCheck();
    TavrinCommon& c = *g.cmn;
    c.NURCHK = 1;
    c.CCFAC(1) = 1.15;
    PrintWith(g, 10);
    EXPECT_EQ(*g.calls, (std::vector<std::string>{
                            "WriteHeader 1",
                            "WriteNodeResults 1 1 lower 0.156828",
                            "WriteNodeResults 1 2 upper 0.114456",
                            "WriteNodeResults 1 2 lower 0.114456",
                            "WriteNodeResults 1 3 upper 0.0720849",
                            "WriteHeader 3",
                            "WriteNodeResults 3 1 lower 0.00197368",
                            "WriteNodeResults 3 2 upper 0.00099365",
                            "WriteNodeResults 3 2 lower 0.00099365",
                            "WriteNodeResults 3 3 upper 1.57624e-05",
                        }));
    Lines labels = Labels();
    Append(labels, Labels());
    EXPECT_EQ(tavrintest::Lines(g.CodeCheckListing()), labels);
}

// Without MISC(12) the code-check report is not fed.
TEST(PileResultPrint, CodeCheckReportNeedsMiscTwelve) {
    Group g;
    g.WithCodeCheck();
    g.cmn->MISC(12) = 0;
    g.cmn->NURCHK = 1;
    PrintWith(g, 110);
    EXPECT_TRUE(g.calls->empty());
    EXPECT_EQ(g.CodeCheckListing(), "");
}

// A composite section (revision 5) is rated by the stress combination. At
// pile 1's node 2 the upper end (bottom of the composite element 1, no forces)
// gives 0 and the lower end (top of the plain element 2) 2.56e7 and 0.1024:
// both ends are rated and the node shows the larger. Node 1, top of the
// composite element (EA 1e10, EI 1e9; N 1e6, M 5e5: strain 1e-4, curvature
// 5e-4): component 3 (D 1, E 2e11, fy 4e8) 2e7 + 0.5 1 2e11 5e-4 = 7e7, ratio
// 0.175; component 4 (D 0.5, E 1e11, fy 2e8) 1e7 + 1.25e7 = 2.25e7, ratio
// 0.1125: stress 7e7, ratio 0.175.
TEST(PileResultPrint, CompositeSectionEndsAreRatedEachAndMerged) {
    Group g;
    TavrinCommon& c = *g.cmn;
    AddCompositeSection(c);
    c.ELTYP[0][0] = 2;
    for (std::size_t k = 6; k < 12; ++k) c.FELACC[0][0][k] = 0.0;
    const Lines lines = PrintWith(g, 10);
    const std::size_t k = Find(lines, " NODE LAY ") + 3;
    ASSERT_LT(k + 1, lines.size());
    EXPECT_EQ(lines[k].substr(41, 11), "  7.000E+07");
    EXPECT_EQ(lines[k].substr(lines[k].size() - 7), "  0.175");
    EXPECT_EQ(lines[k + 1].substr(41, 11), "  2.560E+07");
    EXPECT_EQ(lines[k + 1].substr(lines[k + 1].size() - 7), "  0.102");
}

// MISC(7) = 2: the local rotations in place of the soil displacements, and
// the torsional rotation and torsion in place of the first two contact values.
TEST(PileResultPrint, LocalRotationsAndTorsion) {
    Group g;
    g.cmn->MISC(7) = 2;
    const Lines lines = PrintWith(g, 10);
    const std::size_t d = Find(lines, " ND LR CR PY");
    ASSERT_LT(d + 4, lines.size());
    EXPECT_EQ(lines[d + 3], B(59) + "** LOCAL ROTATIONS XX-YY-ZZ **");
    EXPECT_EQ(lines[d + 4].substr(56, 30), "  1.00E-03 -2.00E-03  5.00E-04");
    const std::size_t s = Find(lines, " NODE LAY ");
    ASSERT_LT(s + 8, lines.size());
    EXPECT_EQ(lines[s + 3], B(49) + "*** TORSIONAL TORSIONAL ***");
    EXPECT_EQ(lines[s + 4], B(49) + "*** ROTATION  MOMENT    ***");
    EXPECT_EQ(lines[s + 5].substr(53, 20), "  5.00E-04  5.00E+02");
    EXPECT_EQ(lines[s + 7].substr(53, 20), "  3.00E-04  3.00E+02");
}

// Revision 4 without a member check: the z level in G editing (0 as
// F7.2 and four blanks, 10 to 99 as F7.1 and four blanks), the last column the
// axial secant spring, at the last node the axial tip spring (7.5e5 for pile
// 1; 0 for pile 3, whose tip code is 1).
TEST(PileResultPrint, RevisionFourShearListingWithoutMemberCheck) {
    Group g;
    g.cmn->IREV = 4;
    const Lines lines = PrintWith(g, 10);
    EXPECT_EQ(g.cmn->NURCHK, 0);
    const std::size_t k1 = Find(lines, " NODE LAY ") + 3;
    ExpectLines(Slice(lines, k1, 3),
                {"   1   1   0.00      1.000E+03 -2.000E+03  3.200E+07   2.00E+03 -1.00E+03  1.59E+02  5.00E+01   "
                 "1.50E+06  1.40E+06  2.50E+05",
                 "   2   1   10.0      8.000E+02 -1.500E+03  2.560E+07   1.00E+03 -5.00E+02  7.96E+01  2.00E+01   "
                 "1.20E+06  1.10E+06  2.00E+05",
                 "   3   2   20.0      6.000E+02 -1.000E+03  1.920E+07   0.00E+00  0.00E+00  1.27E+02  1.00E+01   "
                 "1.00E+06  9.00E+05  7.50E+05"});
    const std::size_t k3 = Find(lines, " NODE LAY ", k1) + 3;
    ASSERT_LT(k3 + 2, lines.size());
    EXPECT_EQ(lines[k3 + 2], "   3   2   30.0      0.000E+00  0.000E+00 -4.800E+05   0.00E+00  0.00E+00 -3.18E+01  "
                             "0.00E+00   1.00E+06  9.00E+05  0.00E+00");
}

namespace {

// One line of the code-check listing: node, layer, penetration, the four
// forces and moments, five stresses, the ratio (13 items), or node 0.
struct ReportLine {
    int node = 0, layer = 0;
    double pen = 0, N = 0, V = 0, M = 0, T = 0, s[5] = {}, ratio = 0;
};
std::vector<ReportLine> ReportLines(const std::string& text, const std::string& from, const std::string& to,
                                    bool summary) {
    std::vector<ReportLine> out;
    const auto begin = text.find(from);
    const auto end = to.empty() ? std::string::npos : text.find(to, begin);
    for (const std::string& line : tavrintest::Lines(text.substr(begin, end - begin))) {
        ReportLine r;
        int lv = 0;
        // Summary lines carry the load vector after the penetration.
        const bool read =
            summary ? std::sscanf(line.c_str(), "%d %d %lf %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &r.node,
                                  &r.layer, &r.pen, &lv, &r.N, &r.V, &r.M, &r.T, &r.s[0], &r.s[1], &r.s[2], &r.s[3],
                                  &r.s[4], &r.ratio) == 14
                    : std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &r.node, &r.layer,
                                  &r.pen, &r.N, &r.V, &r.M, &r.T, &r.s[0], &r.s[1], &r.s[2], &r.s[3], &r.s[4],
                                  &r.ratio) == 13;
        if (read) out.push_back(r);
    }
    return out;
}

}  // namespace

// Grouted (composite) elements in the code-check report. Pile 1 ends in a
// grouted element (element 2), pile 3 gets a third element and a grouted
// middle element 2. Every element end meeting at a node reports to the
// report, the grouted ones with their forces and the stress combination's
// ratio; each node gets its own line (two where the section changes), in node
// order, pile after pile, and each pile's summary keeps one row per line.
//
// Grouted type 2: EA 1e10, EI 1e9, components D 1 (E 2e11, fy 4e8) and D 0.5
// (E 1e11, fy 2e8); stress of component k: E_k (|N|/EA + 0.5 D_k M/EI).
//   pile 1, top of element 2 (N 1.1e6, M 2.5e5): 2e11 (1.1e-4 + 1.25e-4) =
//     4.7e7, ratio 0.1175 (the other 1.725e7, 0.08625); bottom (N 1.2e6,
//     M 0): both 0.06.
//   pile 3, top of element 2 (N -4e4, M 5e3): 2e11 (4e-6 + 2.5e-6) = 1.3e6,
//     ratio 0.00325; bottom (N -3e4): 0.0015.
// Plain ends (NORSOK with P2 = 1.15, see CodeCheckReportIsFedPerElementEnd):
// pile 1 node 1 0.156828, node 2 0.114456; pile 3 node 1 0.00197368, node 2
// 0.00099365, node 3 (3e4/16651375)^1.75 = 1.57624e-05, node 4
// (2e4/16651375)^1.75 = 7.76e-06. Forces in N print in kN (unit code 1).
TEST(PileResultPrint, CodeCheckReportOfGroutedTipAndGroutedMiddleElement) {
    Group g;
    TavrinCommon& c = *g.cmn;
    AddCompositeSection(c);
    c.ELTYP[0][1] = 2;  // grouted tip of pile 1
    // Pile 3: a third element (N -3e4 at its top, -2e4 at its bottom) below
    // node 3 at 45, the middle element grouted.
    c.NELPIL[2] = 3;
    c.ELTYP[2] = {1, 2, 1};
    c.ZNOD[2].push_back(45.0);
    c.LAYNOD[2].push_back(2);
    c.DIANOD[2].push_back(1);
    c.DIAEL[2].push_back(1.0);
    c.ELSTRN[2].push_back(0.0);
    c.FELACC[2].push_back({0, 0, -3.0e4, 0, 0, 0, 0, 0, -2.0e4, 0, 0, 0});
    c.DSPACC[2].push_back({});
    c.SDSACC[2].push_back({});
    c.SREAC[2].push_back({});
    c.KPYA[2].push_back(1.0e6);
    c.KPYC[2].push_back(9.0e5);
    c.KTZ[2].push_back(1.0e5);
    c.NURCHK = 1;
    c.CCHECK = 1;
    c.CCFAC(1) = 1.15;
    c.ICCUNI = 1;
    c.MISC(12) = 1;
    Print::ResultWriters::Of(c).Install(std::make_unique<Print::PileUtilizationWriter>(c, false));
    auto* writer = static_cast<Print::PileUtilizationWriter*>(Print::ResultWriters::UTLWRITER(c));
    PrintWith(g, 100);  // load vector 1
    c.LVEC = 2;
    c.io.open(14, "TAVRIN.LIS").status("unknown");
    PrintWith(g, 100);  // load vector 2, the same results
    writer->WriteSummaryTitle();
    for (int p : {1, 3}) {
        writer->WriteSummaryHeader(p);
        writer->WriteSummaryLine(p);
    }
    Print::ResultWriters::Of(c).CloseAll();
    const std::string report = testsupport::ReadFile("TAVRIN_CODECHECK.LIS");

    struct Want {
        int node;
        double N, ratio;
    };
    const std::vector<Want> pile1 = {{1, 1000, 0.156828}, {2, 1100, 0.114456}, {2, 1100, 0.1175}, {3, 1200, 0.06}};
    const std::vector<Want> pile3 = {{1, -50, 0.00197368}, {2, -40, 0.00099365}, {2, -40, 0.00325},
                                     {3, -30, 0.0015},     {3, -30, 1.57624e-05}, {4, -20, 7.76e-06}};
    std::vector<Want> print = pile1;
    print.insert(print.end(), pile3.begin(), pile3.end());
    std::vector<Want> both = print;
    both.insert(both.end(), print.begin(), print.end());
    auto expect = [](const std::vector<ReportLine>& got, const std::vector<Want>& want, const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(got[k].node, want[k].node) << what << " line " << k;
            EXPECT_NEAR(got[k].N, want[k].N, 0.05) << what << " line " << k;
            EXPECT_NEAR(got[k].ratio, want[k].ratio, 5e-4) << what << " line " << k;
        }
    };
    expect(ReportLines(report, "Pile Code Check", "PILE UTILIZATION RATIO SUMMARY REPORT", false), both, "node lines");
    const auto summary = ReportLines(report, "PILE UTILIZATION RATIO SUMMARY REPORT", "", true);
    ASSERT_EQ(summary.size(), pile1.size() + pile3.size());
    expect({summary.begin(), summary.begin() + 4}, pile1, "summary of pile 1");
    expect({summary.begin() + 4, summary.end()}, pile3, "summary of pile 3");
    // The grouted ends carry their own forces: the moment and shear of the top
    // of pile 1's element 2, no member-check stresses.
    const auto lines = ReportLines(report, "Pile Code Check", "PILE UTILIZATION RATIO SUMMARY REPORT", false);
    EXPECT_NEAR(lines[2].M, 250.0, 0.05);
    EXPECT_NEAR(lines[2].V, std::sqrt(800.0 * 800.0 + 1500.0 * 1500.0) / 1000.0, 0.05);
    for (double s : lines[2].s) EXPECT_EQ(s, 0.0);
}

// A thin wall (D/t = 1.0/0.005 = 200, above the NORSOK limit 120): the check
// reports the ratio once for each pile, element and end, not at every call:
// two prints of the group (the second with half the forces) rate the four
// element ends of piles 1 and 3 twice each (the upper end of a node and the
// lower end of the next are other element ends), and the run log holds eight
// messages, each ratio 9.999.
TEST(PileResultPrint, SlendernessMessageOncePerPileElementAndEnd) {
    Group g;
    TavrinCommon& c = *g.cmn;
    c.IREV = 4;
    c.MISC(1) = 11;
    c.CRSEC[0][1] = 0.005;
    testing::internal::CaptureStderr();
    PrintWith(g, 110);
    for (auto& pile : c.FELACC)
        for (auto& e : pile)
            for (double& v : e) v *= 0.5;
    c.io.open(14, "TAVRIN.LIS").status("unknown");
    const Lines lines = PrintWith(g, 110);
    const std::string console = testing::internal::GetCapturedStderr();
    const std::string message = " **** SR/NORCHK : DIAM,WALL,WALMOD,RAT=    1.0000    0.0050    0.0050  200.0000";
    EXPECT_EQ(testsupport::Count(g.RunLog(), message), 8);
    EXPECT_EQ(testsupport::Count(console, message), 8);
    const std::size_t k = Find(lines, " NODE LAY ") + 3;
    ASSERT_LT(k, lines.size());
    EXPECT_EQ(lines[k].substr(lines[k].size() - 8), "   9.999");
}
