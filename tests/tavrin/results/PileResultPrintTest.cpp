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
#include <string>
#include <vector>

#include "PileResultPrintFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/results/CodeChecks.hpp"
#include "tavrin/results/PileResultPrint.hpp"

using printtest::B;
using printtest::Group;
using printtest::ListingLines;
using printtest::Padded;
using Lines = std::vector<std::string>;

namespace {

Lines Labels() {
    return {"", " " + Padded("LABEL FROM THE PILE-HEAD LOAD FILE", 80), "", " " + Padded("SUPERSTRUCTURE LOAD VECTOR 1", 80)};
}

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
            " PILE HEAD GLOBAL STIFFNESS MATRICES AND LOAD CORRECTION VECTORS",
            " " + std::string(63, '*'),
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
            " ND LR CR PY  Z-GLB     PILE DISPLACEMENTS GLOBAL" + B(6) + "SOIL DISPLACEMENTS GLOBAL" + B(5) +
                "MOMENTS BELOW NODE     AXIAL",
            B(25) + "X" + B(10) + "Y" + B(10) + "Z" + B(9) + "X" + B(9) + "Y" + B(9) + "Z" + B(7) +
                "XX-LOCAL   YY-LOCAL    FORCE",
            " "};
}

Lines StressHeader(int pile) {
    return {"",
            "",
            " CONDITIONS ALONG PILE   " + std::to_string(pile) +
                "   AFTER LOAD INCREMENT   2    RESULTING SHEAR AND STRESSES",
            "",
            " NODE LAY Z-GLB    SHEAR BELOW NODE      MAX     CONTACT STRESSES BETWEEN PILE AND SOIL    SECANT "
            "STIFFNESS  UTILZN",
            B(18) + "X-LOCAL    Y-LOCAL    STRESS     X-LOCAL   Y-LOCAL    AXIAL    TORSION    LATERAL  AXIAL    RATIO",
            " "};
}

// Displacements: pile 1's local (0.01, 0.02, 0.005) is global (-0.02, 0.01,
// 0.005), its soil displacement (0.001, 0, 0) global (0, 0.001, 0); moments
// and axial force from the top of element n, at the last node from the bottom
// of the element above.
Lines DisplacementRows(int pile) {
    if (pile == 1)
        return {"  1  1  1  1   0.00 -2.000E-02  1.000E-02  5.000E-03  0.00E+00  1.00E-03  0.00E+00  3.000E+05  "
                "4.000E+05  1.00E+06",
                "  2  1  1  1  10.00 -8.000E-03  4.000E-03  4.000E-03  0.00E+00  0.00E+00  0.00E+00  1.500E+05  "
                "2.000E+05  1.10E+06",
                "  3  2  1  2  20.00  0.000E+00  0.000E+00  3.000E-03  0.00E+00  0.00E+00  0.00E+00  0.000E+00  "
                "0.000E+00  1.20E+06"};
    return {"  1  1  1  1   0.00  2.000E-03 -1.000E-03 -3.000E-03  0.00E+00  0.00E+00  0.00E+00  1.000E+04  "
            "0.000E+00 -5.00E+04",
            "  2  2  1  1  15.00  1.000E-03  0.000E+00 -2.000E-03  0.00E+00  0.00E+00  0.00E+00  5.000E+03  "
            "0.000E+00 -4.00E+04",
            "  3  2  1  1  30.00  0.000E+00  0.000E+00 -1.000E-03  0.00E+00  0.00E+00  0.00E+00  0.000E+00  "
            "0.000E+00 -3.00E+04"};
}

// Contact stresses: x and y over the element diameter (2 for pile 1, 1 for
// pile 3), axial over the diameter and pi (1000/2/pi = 159.15, 500/2/pi =
// 79.58, 800/2/pi = 127.32; -300/pi = -95.49, -200/pi = -63.66, -100/pi =
// -31.83); lateral and axial secant springs; the node ratio.
Lines StressRows(int pile) {
    if (pile == 1)
        return {"   1   1   0.00  1.000E+03 -2.000E+03  3.200E+07   2.00E+03 -1.00E+03  1.59E+02  5.00E+01  1.50E+06 "
                "2.50E+05  0.128",
                "   2   1  10.00  8.000E+02 -1.500E+03  2.560E+07   1.00E+03 -5.00E+02  7.96E+01  2.00E+01  1.20E+06 "
                "2.00E+05  0.102",
                "   3   2  20.00  6.000E+02 -1.000E+03  1.920E+07   0.00E+00  0.00E+00  1.27E+02  1.00E+01  1.00E+06 "
                "1.50E+05  0.077"};
    return {"   1   1   0.00 -1.000E+01  2.000E+01 -1.120E+06   1.00E+02  2.00E+02 -9.55E+01  5.00E+00  1.00E+06 "
            "1.00E+05  0.004",
            "   2   2  15.00 -5.000E+00  1.000E+01 -8.000E+05   5.00E+01  0.00E+00 -6.37E+01  0.00E+00  1.00E+06 "
            "1.00E+05  0.003",
            "   3   2  30.00  0.000E+00  0.000E+00 -4.800E+05   0.00E+00  0.00E+00 -3.18E+01  0.00E+00  1.00E+06 "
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
            " Pile   Node     Z     Sigma        Node     Z  " + urHeader + "Force    Capacity    FoS",
            "",
            "   1      1     0.00032000.0          1     0.000   0.128" + B(10) + "  1.000E+06  8.000E+06   8.00",
            "",
            "   3      1     0.000-1120.0          1     0.000   0.004" + B(10) + " -5.000E+04 -2.000E+05   4.00",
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
            " Maximum pile stress =       3.200E+07 for pile 001 at z-level =    0.00",
            "",
            " Maximum pile strength U.R. =    0.128 for pile 001 at z-level =    0.00",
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
