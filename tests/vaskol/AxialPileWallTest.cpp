// The wall thickness of the pile of the axial capacity (revision 5). An open
// pile's shaft ratio h/R* has R* = sqrt(R^2 - (R - WALL)^2), which is 0 for
// a wall of 0: the clay shaft friction of the ICP-05 method would be 0 in
// every clay layer. The wall must lie above 0 and below half the diameter.
#include "SoilDescriptionFixture.hpp"

#include <gtest/gtest.h>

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

}  // namespace
