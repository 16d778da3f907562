// The wall thickness of the pile of the axial capacity (revision 5). An open
// pile's shaft ratio h/R* has R* = sqrt(R^2 - (R - WALL)^2), which is 0 for
// a wall of 0: the clay shaft friction of the ICP-05 method would be 0 in
// every clay layer. The wall must lie above 0 and below half the diameter.
// The API-93 tip of an open pile is the plugged tip or, where the plug does
// not hold, the inner skin friction with the annulus.
#include "SoilDescriptionFixture.hpp"

#include "TempDir.hpp"
#include "vaskol/CurveRoutines.hpp"
#include "vaskol/VaskolCommon.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

using vaskoltest::Description;
using vaskoltest::Reading;
using vaskoltest::Replace;
using vaskoltest::Sections;

namespace {

TEST(AxialPile, WallThicknessAboveZeroAndBelowHalfTheDiameter) {
    struct Case {
        std::string pile;      // DIAMP WALL ZTIP MATPIL
        std::string method;    // of both main layers
        std::string expected;  // message, empty when accepted
    };
    const std::string refused = " **** SR/REV5INP : Non-accepted pile input values for axial capacity calcs\n";
    const std::vector<Case> cases = {
        {"1.0 0.0 25.0 1", "2", refused + " DIAMP,WALL,ZTIP,MATPIL =     1.000     0.000    25.000    1"},
        {"1.0 0.0 25.0 1", "1", refused + " DIAMP,WALL,ZTIP,MATPIL =     1.000     0.000    25.000    1"},
        {"1.0 -0.05 25.0 1", "1", refused + " DIAMP,WALL,ZTIP,MATPIL =     1.000    -0.050    25.000    1"},
        {"1.0 -0.05 25.0 1", "2", refused + " DIAMP,WALL,ZTIP,MATPIL =     1.000    -0.050    25.000    1"},
        {"1.0 0.5 25.0 1", "1", refused + " DIAMP,WALL,ZTIP,MATPIL =     1.000     0.500    25.000    1"},
        // Just inside both ends: accepted, open and closed.
        {"1.0 0.001 25.0 1", "2", ""},
        {"1.0 0.499 25.0 1", "2", ""},
    };
    for (const Case& c : cases) {
        Sections s = vaskoltest::Rev5Sections();
        const std::string row = " 0 0 0 0 0 0 1.0 0.9 0.0\n";
        Replace(s, "SKIN FRICTION AND TIP RESISTANCE",
                "  " + c.pile + "\n  1 " + c.method + row + "  2 " + c.method + row);
        Reading r(Description(s, 5));
        vaskol::READGE(r.cmn, 1);
        const std::string log = r.Log();
        EXPECT_EQ(r.cmn.IERR, c.expected.empty() ? 0 : 1) << c.pile << "\n" << log;
        if (!c.expected.empty()) {
            EXPECT_NE(log.find(c.expected), std::string::npos) << c.pile << "\n" << log;
        }
    }
}

// The single-pile example's soil as the description of an open monopile of
// 7.0 m (its pile line), equal sub-layers (its subdivision line), its main
// layer replaced when one is given; true when the run ended normally.
bool RunMonopile(vaskol::VaskolCommon& cmn, const std::string& pile, const std::string& mainLayer,
                 const std::string& subdivision, const std::string& lengthFactor = "") {
    std::string text = vaskoltest::ReadText(
        (testsupport::SourceDir() / "examples" / "single-pile-rev5" / "VASKOL.INP").string());
    bool found = true;
    auto edit = [&](const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        found = found && at != std::string::npos;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    edit("\n 1.829     ", "\n 7.0       ");
    edit("  1.829  0.065  60.0  1 ", pile);
    edit("\n  1                         NUMPIL", "\n  0                         NUMPIL");
    if (!mainLayer.empty())
        edit("    1  80.0  20.0    10.0  40.0   35.0  0.6  0.0   0.0    0.0  0.0  0.0   20000.0", mainLayer);
    edit("    1  80.0  0     287", subdivision);
    if (!lengthFactor.empty()) edit(" 1.0               LFACT", " " + lengthFactor + "            LFACT");
    EXPECT_TRUE(found);
    std::ofstream("VASKOL.INP") << text;
    auto curves = vaskol::CreateCurveRoutines();
    const int code = vaskol::CONTRL(cmn, *curves);
    EXPECT_EQ(code, 0) << vaskoltest::ReadText("VASKOL.MLG");
    return found && code == 0;
}

// A monopile of 7.0 x 0.080 m to 40 m in the medium dense sand of the
// single-pile example (phi 35, s'v = 9.95 z kPa), 40 layers of 2 m with
// curves at their mid-levels. At the tip layer (level 39) the plugged tip is
// Nq s'v = 40 x 388 kPa, above the limit 9.6 MPa, on the full area:
// 9600 x 0.7853975 x 7^2 = 369.5 MN. The inner skin friction, 0.8 s'v tan 30
// degrees = 4.5957 z kPa up to the limit 98.25 x 100/101.3 = 96.99 kPa
// (reached at z = 21.1 m), over the inner diameter 6.84 m: pi 6.84 (2 x
// 4.5957 (1 + 3 + ... + 21) + 8 x 2 x 96.99 + 1 x 96.99) = 59.33 MN, and the
// annulus 9600 x 0.7853975 (7^2 - 6.84^2) = 16.70 MN: the plug does not hold
// and the tip is 76.03 MN, 1975.5 kPa over the tip area, not 9600.
TEST(AxialPile, OpenMonopileTipIsTheLesserOfPluggedAndInnerFrictionWithAnnulus) {
    testsupport::TempDir dir;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    ASSERT_TRUE(RunMonopile(*cmn, "  7.0  0.080  40.0  1   ", {}, "    1  80.0  40    287"));
    ASSERT_EQ(cmn->NUMLAY, 40);
    ASSERT_DOUBLE_EQ(cmn->ZLAY(20), 39.0);
    const double pi = 4.0 * std::atan(1.0);
    const double limit = (3.3499999046325684 * 35.0 - 19.0) * 100.0 / 101.30000305175781;
    const double slope = 0.8 * 9.95 * std::tan(30.0 * 3.14159 / 180.0);
    const double inner = pi * 6.84 * (2.0 * slope * 121.0 + 17.0 * limit);
    const double annulus = 9600.0 * 0.7853975 * (49.0 - 6.84 * 6.84);
    EXPECT_NEAR(inner / 59.33e3, 1.0, 1e-4);
    EXPECT_NEAR(cmn->R5QTIP(20) / ((inner + annulus) / (pi * 49.0 / 4.0)), 1.0, 1e-5);
    EXPECT_NEAR(cmn->R5QTIP(20), 1975.5, 0.1);
    double top = 0.0;
    for (int k = 1; k <= 29; ++k) top = std::max(top, cmn->QZQ(k, 1, 20));
    EXPECT_NEAR(top, cmn->R5QTIP(20), 1e-9 * top);
    const std::string log = vaskoltest::ReadText("VASKOL.MLG");
    EXPECT_NE(log.find(" +++++ SR/R5AXCAP : AT THE PILE TIP ZTIP =    40.000 (LAYER  20): NOT PLUGGED, INNER "
                       "FRICTION + ANNULUS\n"),
              std::string::npos)
        << log;
    EXPECT_NE(vaskoltest::ReadText("VASKOL.LIS").find("\n    20      39.00   3.6945E+05   5.9329E+04   1.6696E+04  INNER "
                                                      "FRICTION + ANNULUS\n"),
              std::string::npos);
}

// The same monopile, 7.0 x 0.080 m, to 29 m in clay (gamma 18 kN/m3, so
// s'v = 7.95 z kPa; Su 20 to 100 kPa over 0 to 40 m, the two values standing
// 1 mm inside the layer's ends: Su = 20 + 2 (z + 0.001)), 20 layers of 2 m
// with curves at their mid-levels. At the tip layer (level 29, Su 78.002 kPa)
// the plugged tip is 9 Su on the full area: 9 x 78.002 x pi 49 / 4 = 27,017
// kN. The inner skin friction, alpha Su (alpha = 0.5 (Su/s'v)^-0.5 where Su
// <= s'v, 0.5 (Su/s'v)^-0.25 above, at most 1) over the inner diameter 6.84
// m, 2 m of each layer above the tip layer and 1 m of it: 23,232 kN; the
// annulus 9 x 78.002 x pi (49 - 6.84^2) / 4 = 1,221 kN. The plug does not
// hold: the tip is 24,453 kN (it was 27,017, 9 Su on the full area).
TEST(AxialPile, OpenMonopileTipInClayIsTheLesserOfPluggedAndInnerFrictionWithAnnulus) {
    testsupport::TempDir dir;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    ASSERT_TRUE(RunMonopile(*cmn, "  7.0  0.080  29.0  1   ",
                            "    1  40.0  18.0    0.0   0.0    0.0  0.0  20.0  100.0  40.0  0.02 0.5  0.0",
                            "    1  40.0  20    287"));
    ASSERT_EQ(cmn->NUMLAY, 20);
    ASSERT_DOUBLE_EQ(cmn->ZLAY(15), 29.0);
    const double pi = 4.0 * std::atan(1.0);
    const auto su = [](double z) { return 20.0 + 2.0 * (z + 0.0010000000474974513); };
    double friction = 0.0;  // the integral of alpha Su down to level 29
    for (int j = 1; j <= 15; ++j) {
        const double z = 2.0 * j - 1.0;
        const double psi = su(z) / (7.95 * z);
        const double alpha = std::min(1.0, psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25));
        friction += alpha * su(z) * (j < 15 ? 2.0 : 1.0);
    }
    const double inner = pi * 6.84 * friction;
    const double annulus = 9.0 * su(29.0) * pi * (49.0 - 6.84 * 6.84) / 4.0;
    const double plugged = 9.0 * su(29.0) * pi * 49.0 / 4.0;
    EXPECT_NEAR(inner, 23231.8, 0.1);
    EXPECT_NEAR(annulus, 1220.9, 0.1);
    EXPECT_NEAR(plugged, 27016.8, 0.1);
    EXPECT_NEAR(cmn->R5QTIP(15) / ((inner + annulus) / (pi * 49.0 / 4.0)), 1.0, 1e-6);
    EXPECT_NEAR(cmn->R5QTIP(15) * pi * 49.0 / 4.0, 24452.7, 0.1);
    const std::string log = vaskoltest::ReadText("VASKOL.MLG");
    EXPECT_NE(log.find(" +++++ SR/R5AXCAP : AT THE PILE TIP ZTIP =    29.000 (LAYER  15): NOT PLUGGED, INNER "
                       "FRICTION + ANNULUS\n"),
              std::string::npos)
        << log;
    EXPECT_NE(vaskoltest::ReadText("VASKOL.LIS").find("\n    15      29.00   2.7017E+04   2.3232E+04   1.2209E+03  INNER "
                                                      "FRICTION + ANNULUS\n"),
              std::string::npos)
        << vaskoltest::ReadText("VASKOL.LIS");
}

}  // namespace

// The example jacket's piles end at Z = 35 m, the bottom of its seventh
// layer of 5 m: the run log names layer 7 as the tip's in every length unit,
// also where the bottom, 35 x 0.3048 = 10.668 units, rounds below the tip.
TEST(AxialPile, OpenTipOnALayerBottomIsInTheLayerAboveInEveryLengthUnit) {
    for (const char* lfact : {"1.0  ", "0.3048", "0.0254", "1000.0"}) {
        SCOPED_TRACE(lfact);
        testsupport::TempDir dir;
        std::string text = vaskoltest::ReadText(
            (testsupport::SourceDir() / "examples" / "jacket4-superstructure" / "VASKOL.INP").string());
        const std::string line = "\n 1.0               LFACT";
        const auto at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, line.size(), std::string("\n ") + lfact + "            LFACT");
        std::ofstream("VASKOL.INP") << text;
        auto cmn = std::make_unique<vaskol::VaskolCommon>();
        auto curves = vaskol::CreateCurveRoutines();
        ASSERT_EQ(vaskol::CONTRL(*cmn, *curves), 0) << vaskoltest::ReadText("VASKOL.MLG");
        const std::string log = vaskoltest::ReadText("VASKOL.MLG");
        EXPECT_NE(log.find(" (LAYER   7): NOT PLUGGED, INNER FRICTION + ANNULUS\n"), std::string::npos) << log;
        EXPECT_EQ(log.find(" (LAYER   8): "), std::string::npos) << log;
    }
}

// The monopile in mm with its tip at 120 m: the run log's tip level keeps
// a blank after the "=" in its ten columns (the E form, as 120000.000 fills
// them; before, "ZTIP =120000.000"), the diameter and wall of the open-tip
// table theirs.
TEST(AxialPile, TipLevelAndDiameterKeepABlankInMillimetres) {
    testsupport::TempDir dir;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    ASSERT_TRUE(RunMonopile(*cmn, "  7.0  0.080  120.0  1   ",
                            "    1  130.0  20.0    10.0  40.0   35.0  0.6  0.0   0.0    0.0  0.0  0.0   20000.0",
                            "    1  130.0  65    287", "1000.0"));
    const std::string log = vaskoltest::ReadText("VASKOL.MLG");
    EXPECT_NE(log.find(" +++++ SR/R5AXCAP : AT THE PILE TIP ZTIP = 1.200E+05 (LAYER  60): "), std::string::npos) << log;
    const std::string lis = vaskoltest::ReadText("VASKOL.LIS");
    EXPECT_NE(lis.find(" API-93 TIP OF THE OPEN PILE   DIAMP = 7000.000  WALL =  80.0000\n"), std::string::npos) << lis;
}
