/*
 * Checks the run-configuration block that PRTFIL writes to the listing: each control value with
 * the text of its meaning, the table of file unit numbers, and the closing force, distance, scour
 * and acceleration values. PrintConfiguration fills the common block of a fresh State with fixed
 * unit numbers and control values. It lets a caller vary the restart, Mindlin, jacket and distance
 * inputs, runs PRTFIL and returns the listing as lines. The tests compare either the whole head
 * and tail of that listing or single lines at fixed indices, so a change in the order or count of
 * printed lines moves those indices.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../TavrinTestState.hpp"
#include "tavrin/frame/RunConfiguration.hpp"

using tavrintest::Lines;
using tavrintest::State;

namespace {

// Gives each unit a number of its own so that a misplaced entry in the printed table shows up. The
// table also lists NF14, NF16, NF27 and NF29, which this helper leaves as the State has them.
void Units(TavrinCommon& c) {
    c.NF05 = 25;
    c.NF07 = 7;
    c.NF08 = 8;
    c.NF09 = 9;
    c.NF10 = 10;
    c.NF11 = 11;
    c.NF12 = 12;
    c.NF13 = 13;
    c.NF15 = 15;
    c.NF17 = 17;
    c.NF18 = 18;
    c.NF19 = 19;
    c.NF20 = 20;
    c.NF21 = 21;
    c.NF26 = 26;
    c.NF28 = 28;
    c.IFUNIT(1) = 30;
    c.IFUNIT(2) = 31;
}

// Only the arguments vary between tests. With the defaults the jacket code prints as 1 and the
// interaction distance as 60.000.
std::vector<std::string> PrintConfiguration(int istart, int inter, int jack = 1, int jacknew = 0,
                                            double distin = 60.0) {
    State s;
    TavrinCommon& c = *s.cmn;
    Units(c);
    c.NPH = 3;
    c.NLPH = 2;
    c.JACK = jack;
    c.JACKNEW = jacknew;
    c.LAYER = 7;
    c.NSDSP = 1;
    c.NUMVEC = 2;
    c.ISTART = istart;
    c.ISECM = 0;
    c.INTER = inter;
    c.IPRT1 = 1;
    // The other four MISC entries stay zero, which gives the row "0 0 0 0 9".
    c.MISC(5) = 9;
    c.IFRC = 2;
    c.DISTIN = distin;
    c.SCOUR = -1.25;
    c.ACCZ = 0.1;
    PRTFIL(c);
    return Lines(s.Listing());
}

}  // namespace

TEST(RunConfiguration, ControlValuesWithTheirMeaningAndTheUnitTable) {
    const auto l = PrintConfiguration(12, -2);
    const std::vector<std::string> head = {
        "",
        "",
        " NUMBER OF PILE HEADS                  3",
        " NUMBER OF LOADED PILE HEADS           2",
        " JACKET CODE                           1  INCLUDE JACKET      ",
        "",
        " NUMBER OF SOIL LAYERS                 7",
        " NUMBER OF SOIL DISPL LEVELS           1",
        "",
        " NUMBER OF LOAD VECTORS                2",
        "",
        " RE-START CODE                        12  READ AND WRITE      ",
        " SECOND ORDER MOMENTS CODE             0  DISREGARD           ",
        std::string(60, ' ') + "RE-START VALUES ARE INCR AND RESL",
        "",
        " MINDLIN INTERACTION CODE             -2  FULL INTERACTION    ",
        " START CONDITION OUTPUT CODE           1",
        "",
        " MISC(1-5)     0     0     0     0     9",
        "",
        " FILE UNIT NUMBERS USED BY TAVRIN:",
        " ",
        " NF05 = 25  Input file with comments       NF15 = 15  Calculated results, bin   ",
        " NF07 =  7  Pile data input, bin           NF16 = 16  User terminal output      ",
        " NF08 =  8  Jacket stiffness, bin          NF17 = 17  Re-start values, bin      ",
        " NF09 =  9  Pile head loads, bin           NF18 = 18  Scratch storage, bin      ",
        " NF10 = 10  Soil data, bin                 NF19 = 19  Scratch storage, bin      ",
        " NF11 = 11  Mindlin influence, bin         NF20 = 20  Pile head load vector(s)  ",
        " NF12 = 12  Pile data storage 1, bin       NF21 = 21  Jacket stiffness input    ",
        " NF13 = 13  Pile data storage 2, bin       NF26 = 26  Input file without cmnts  ",
        " NF14 = 14  Printed output file            NF27 = 27  Kobran/Vrxtool maint. file",
        " NF28 = 28  Lin. equiv. stf.      file     NF29 =  0  Lin. equiv. stf. FEM  file",
        " IFUNIT(1) = 30  Matrix Interface file IFUNIT(2) = 31  Pile input interface file",
    };
    // The size check keeps the prefix slice inside the listing. Lines between the head and the
    // tail are not compared.
    ASSERT_GT(l.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + head.size()), head);
    const std::vector<std::string> tail = {
        "",
        "",
        " NUMBER OF SINGLE POINT FORCES         2",
        "",
        " MAXIMUM INTERACTION DISTANCE     60.000",
        "",
        " SCOUR LEVEL                      -1.250",
        "",
        " X-ACCELERATION RATIO              0.000",
        " Y-ACCELERATION RATIO              0.000",
        " Z-ACCELERATION RATIO              0.100",
    };
    EXPECT_EQ(std::vector<std::string>(l.end() - tail.size(), l.end()), tail);
}

// An interaction distance of 10 km in mm fills the f11.3 after its label
// (before, "DISTANCE10000000.000"): the E form in the same columns.
TEST(RunConfiguration, InteractionDistanceKeepsABlankAfterItsLabel) {
    const auto l = PrintConfiguration(12, -2, 1, 0, 1.0e7);
    EXPECT_NE(std::find(l.begin(), l.end(), " MAXIMUM INTERACTION DISTANCE 1.0000E+07"), l.end());
}

// The jacket code is printed as the input gave it (10 and 11 ask for the new
// shear-deformation calculation), its text by whether a jacket is present.
TEST(RunConfiguration, JacketCodeAsGivenInTheInput) {
    struct Case {
        int jack, jacknew;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, " JACKET CODE                           0  NO JACKET PRESENT   "},
        {1, 0, " JACKET CODE                           1  INCLUDE JACKET      "},
        {0, 1, " JACKET CODE                          10  NO JACKET PRESENT   "},
        {1, 1, " JACKET CODE                          11  INCLUDE JACKET      "},
    };
    // Index 4 is the jacket line, after two blank lines, the pile heads and the loaded pile heads.
    // The code prints as 10 times JACKNEW plus JACK, so JACK 1 with JACKNEW 1 gives 11, while the
    // text follows JACK alone.
    for (const Case& k : cases) EXPECT_EQ(PrintConfiguration(0, 1, k.jack, k.jacknew)[4], k.line) << k.jack;
}

TEST(RunConfiguration, RestartCodeTexts) {
    struct Case {
        int istart;
        const char* text;
        const char* extra;  // the line after the second-order line, "" for none
    };
    const Case cases[] = {
        {0, "NO RESTART          ", ""},
        {10, "WRITE ONLY          ", ""},
        {1, "READ ONLY           ", "RE-START VALUES ARE INCREMENTAL ONLY"},
        {2, "READ ONLY           ", "RE-START VALUES ARE INCR AND RESL"},
        {11, "READ AND WRITE      ", "RE-START VALUES ARE INCREMENTAL ONLY"},
        {12, "READ AND WRITE      ", "RE-START VALUES ARE INCR AND RESL"},
    };
    for (const Case& k : cases) {
        const auto l = PrintConfiguration(k.istart, 1);
        char code[8];
        // "%2d" right-aligns the code in two columns, so 0 becomes " 0" and 12 stays "12",
        // matching the column of the label.
        std::snprintf(code, sizeof code, "%2d", k.istart);
        // Index 11 follows the blank, soil layer, soil displacement, blank, load vector and blank
        // lines; the second-order line is 12.
        EXPECT_EQ(l[11], std::string(" RE-START CODE                        ") + code + "  " + k.text);
        if (*k.extra) {
            EXPECT_EQ(l[13], std::string(60, ' ') + k.extra) << k.istart;
        } else {
            EXPECT_EQ(l[13], "") << k.istart;
        }
        // When the extra restart line sits at 13, the blank before the Mindlin line moves to 14
        // and the Mindlin line to 15. Otherwise 13 is that blank and the Mindlin line is 14. Codes
        // 1 and 11 give the incremental text, 2 and 12 the incremental-and-result text, and 0 and
        // 10 none.
        EXPECT_EQ(l[14 + (*k.extra ? 1 : 0)], " MINDLIN INTERACTION CODE              1  DIFFERENT PILES ONLY");
    }
}
