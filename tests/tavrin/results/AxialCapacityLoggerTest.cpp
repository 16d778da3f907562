#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../TavrinTestState.hpp"
#include "FullDevice.hpp"
#include "common/FemRuntime.hpp"
#include "tavrin/results/AxialCapacityLogger.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace {

using tavrintest::Lines;

// Three piles with elements and one dummy pile. The pile group is turned by a
// rotation that is not symmetric (rows of COS: (0.6, 0.8, 0), (0, 0, 1),
// (0.8, -0.6, 0)) and shifted by D = (1.5, -2.5, 4).
struct Group : tavrintest::State {
    Group() {
        TavrinCommon& c = *cmn;
        c.NPH = 4;
        c.NELPIL = {2, 1, 3, 0};
        c.XNOD = {{1.0, 1.0, 1.0}, {-1.0, -1.0}, {0.0, 0.0, 0.0, 0.0}, {5.0}};
        c.YNOD = {{2.0, 2.0, 2.0}, {0.0, 0.0}, {0.0, 0.0, 0.0, 0.0}, {5.0}};
        c.ZNOD = {{3.0, 23.0, 43.0}, {0.0, 35.5}, {0.0, 10.0, 20.0, 30.0}, {0.0}};
        c.PILCAP.assign(4, {});
        c.PILCAP[0][0] = 1250.0;
        c.PILCAP[1][0] = 980.0;
        c.PILCAP[2][0] = 2000.0;
        c.PILNAM.resize(4);
        c.PILNAM[0] = "PILE-A";
        c.PILNAM[1] = "PILE-B";
        c.PILNAM[2] = "PILE-C-LONGNAME";
        c.PILNAM[3] = "DUMMY";
        c.VECNAM = {"LC1", "LC2", "LC3"};
        c.COS.values = {0.6, 0.8, 0.0, 0.0, 0.0, 1.0, 0.8, -0.6, 0.0};
        c.DELTAX = 1.5;
        c.DELTAY = -2.5;
        c.DELTAZ = 4.0;
    }
};

Print::CapacityRecord Record(double capacity, double force, double fos, int lv) {
    Print::CapacityRecord r;
    r.capacity = capacity;
    r.force = force;
    r.factorOfSafety = fos;
    r.loadVector = lv;
    return r;
}

Print::PileHeadRecord Head(double axialDsp, double axialRot, double lateralDsp, double lateralRot) {
    Print::PileHeadRecord h;
    h.axialDisplacement = axialDsp;
    h.axialRotation = axialRot;
    h.lateralDisplacement = lateralDsp;
    h.lateralRotation = lateralRot;
    return h;
}

void Add(Print::IAxialCapacityLogger& logger, Print::PileHeadRecord head, Print::CapacityRecord comp,
         Print::CapacityRecord tens, int pile) {
    logger.AddCapacities(head, comp, tens, pile);
}

}  // namespace

// The head position is the inverse of the pile-group transformation
// p' = COS (p - D): p = COS-transpose p' + D. Pile 1's head (1, 2, 3):
// COS-transpose (1, 2, 3) = (0.6 + 2.4, 0.8 - 1.8, 2) = (3, -1, 2), plus D
// gives (4.5, -3.5, 6); and COS ((4.5, -3.5, 6) - D) = COS (3, -1, 2) =
// (1.8 - 0.8, 2, 2.4 + 0.6) = (1, 2, 3) again.
TEST(AxialCapacityLogger, HeadPositionIsTheInverseOfThePileGroupTransformation) {
    Group g;
    Print::AxialCapacityLogger logger(*g.cmn);
    const auto X = logger.HeadPosition(1);
    EXPECT_NEAR(X[0], 4.5, 1e-12);
    EXPECT_NEAR(X[1], -3.5, 1e-12);
    EXPECT_NEAR(X[2], 6.0, 1e-12);
    const auto& c = g.cmn->COS.values;
    const double d[3] = {X[0] - 1.5, X[1] + 2.5, X[2] - 4.0};
    for (int i = 0; i < 3; ++i) {
        const double back = c[3 * i] * d[0] + c[3 * i + 1] * d[1] + c[3 * i + 2] * d[2];
        EXPECT_NEAR(back, (i == 0 ? 1.0 : i == 1 ? 2.0 : 3.0), 1e-12);
    }
}

// Pile 1 is in compression under all three load vectors (2000 under vectors 2
// and 3: the later one wins, with its head record); pile 2 is in tension under
// all three (the largest tension, -1500 of vector 2, wins; its compression
// side keeps the zero record of the last vector, 0 being at or above the
// stored 0); pile 3 is in compression under vectors 1 and 3 (800 of vector 1
// stays, 600 is smaller) and in tension under vector 2. The dummy pile 4 is
// not fed and is missing. Piles are fed out of order and printed ascending.
TEST(AxialCapacityLogger, ReportKeepsTheCriticalCasesPerPileInAscendingPileOrder) {
    Group g;
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    const auto zero = [](int lv) { return Record(0.0, 0.0, 0.0, lv); };
    // Load vector 1.
    Add(*logger, Head(0.008, -0.0003, 0.03, 0.0015), Record(4000, 800, 5.0, 1), zero(1), 3);
    Add(*logger, Head(0.006, 0.0, 0.01, 0.0), Record(5000, 1000, 5.0, 1), zero(1), 1);
    Add(*logger, Head(-0.001, 0.0, 0.01, 0.0), zero(1), Record(-3000, -500, 6.0, 1), 2);
    // Load vector 2.
    Add(*logger, Head(0.009, 0.0, 0.04, 0.0), Record(5000, 2000, 2.5, 2), zero(2), 1);
    Add(*logger, Head(-0.003, 0.0, 0.01, 0.0), zero(2), Record(-3000, -1500, 2.0, 2), 2);
    Add(*logger, Head(-0.002, 0.0, 0.01, 0.0), zero(2), Record(-2000, -400, 5.0, 2), 3);
    // Load vector 3.
    Add(*logger, Head(-0.004, 0.0, 0.02, 0.0005), zero(3), Record(-3000, -1000, 3.0, 3), 2);
    Add(*logger, Head(0.004, 0.0, 0.02, 0.0), Record(4000, 600, 6.67, 3), zero(3), 3);
    Add(*logger, Head(0.012, 0.001, 0.05, -0.002), Record(5000, 2000, 2.5, 3), zero(3), 1);
    logger->WriteReport();
    EXPECT_EQ(g.cmn->IERR, 0);

    // Head positions (X = 0.6 x + 0.8 z + 1.5, Y = 0.8 x - 0.6 z - 2.5,
    // Z = y + 4): pile 1 (4.5, -3.5, 6), pile 2 (-1, 0, 0) -> (0.9, -3.3, 4),
    // pile 3 (0, 0, 0) -> (1.5, -2.5, 4). PEN is the z of the last node.
    const std::vector<std::string> expected = {
        "",
        "",
        // The head positions are in the input (superstructure) axes, and the
        // title says so.
        " SOIL MAXIMUM AXIAL CAPACITY FOR CRITICAL LOAD CASES IN THE INPUT (SUPERSTRUCTURE) AXES",
        " " + std::string(86, '*'),
        "",
        "",
        " PILE           PILE HEAD COORDINATES              PILE       PILE          LOCAL PILE HEAD DISP AND ROT",
        " NAME             X           Y           Z        WGHT       PEN      AXL-DSP    LAT-DSP    AXL-ROT    LAT-ROT      LC",
        " PILE-A         4.500      -3.500       6.000  1.250E+03  4.300E+01  1.200E-02  5.000E-02  1.000E-03 -2.000E-03 LC3     ",
        " PILE-B         0.900      -3.300       4.000  9.800E+02  3.550E+01 -4.000E-03  2.000E-02  0.000E+00  5.000E-04 LC3     ",
        " PILE-C-L       1.500      -2.500       4.000  2.000E+03  3.000E+01  8.000E-03  3.000E-02 -3.000E-04  1.500E-03 LC1     ",
        "",
        "",
        " PILE           PILE HEAD COORDINATES              PILE       PILE                 COMPRESSION                           "
        "TENSION",
        " NAME             X           Y           Z        WGHT       PEN     CAPACITY   MAX-LOAD      LC     FOS   CAPACITY   "
        "MAX-LOAD      LC     FOS",
        " PILE-A         4.500      -3.500       6.000  1.250E+03  4.300E+01  5.000E+03  2.000E+03 LC3        2.50  0.000E+00  "
        "0.000E+00 LC3        0.00",
        " PILE-B         0.900      -3.300       4.000  9.800E+02  3.550E+01  0.000E+00  0.000E+00 LC3        0.00 -3.000E+03 "
        "-1.500E+03 LC2        2.00",
        " PILE-C-L       1.500      -2.500       4.000  2.000E+03  3.000E+01  4.000E+03  8.000E+02 LC1        5.00 -2.000E+03 "
        "-4.000E+02 LC2        5.00",
    };
    EXPECT_EQ(Lines(g.Listing()), expected);
}

// Site offsets of 1e5 (the piles at X = 100007.5, Y = -199992.5) and at the
// largest the input accepts (4e7, for the group's extent of 43): each
// coordinate keeps a blank before it, in three decimals while twelve columns
// hold that, else in the E form of the digits they hold.
TEST(AxialCapacityLogger, HeadCoordinatesKeepABlankAtEveryOffset) {
    const struct {
        double dx, dy, dz;
        const char* coordinates;
    } cases[] = {
        // Pile 1's head is (3, -1, 2) plus the offsets.
        {1.0e5 + 4.5, -199991.5, 0.0, "  100007.500 -199992.500       2.000"},
        {4.0e7, -4.0e7, -4.0e7, " 4.00000E+07 -4.0000E+07 -4.0000E+07"},  // 40000003, -40000001, -39999998
        {-99999996.0, 0.0, 0.0, " -1.0000E+08      -1.000       2.000"},  // -99999993
    };
    for (const auto& k : cases) {
        Group g;
        g.cmn->DELTAX = k.dx;
        g.cmn->DELTAY = k.dy;
        g.cmn->DELTAZ = k.dz;
        auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
        Add(*logger, Head(0.006, 0.0, 0.01, 0.0), Record(5000, 1000, 5.0, 1), Record(0, 0, 0, 1), 1);
        logger->WriteReport();
        const auto lines = Lines(g.Listing());
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[8].substr(9, 36), k.coordinates) << k.dx;
        EXPECT_EQ(lines[13].substr(9, 36), k.coordinates) << k.dx;
    }
}

TEST(AxialCapacityLogger, NothingFedGivesTheHeadingsOnly) {
    Group g;
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    logger->WriteReport();
    const auto lines = Lines(g.Listing());
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[7].substr(0, 12), " NAME       ");
    EXPECT_EQ(lines[11].substr(0, 12), " NAME       ");
}

// A record whose load vector number is 0 keeps the label of the row above
// (the label is only replaced for a number above 0); a number beyond the named
// vectors gives a blank label.
TEST(AxialCapacityLogger, LabelsOfUnnamedLoadVectors) {
    Group g;
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    Add(*logger, Head(0, 0, 0, 0), Record(1, 1, 1, 2), Record(0, 0, 0, 2), 1);
    Add(*logger, Head(0, 0, 0, 0), Record(1, 1, 1, 0), Record(0, 0, 0, 9), 2);
    logger->WriteReport();
    const auto lines = Lines(g.Listing());
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[8].substr(112), "LC2     ");
    EXPECT_EQ(lines[9].substr(112), "LC2     ");  // vector 0: the label above stays
    EXPECT_EQ(lines[15].substr(90, 8), "LC2     ");
    EXPECT_EQ(lines[15].substr(128, 8), "        ");  // vector 9 has no name
}

// The labels of the pile description's load vectors follow the tables, whole
// and from their first character, each after its LC label; a vector without
// a label is not listed, and a run without labels (the interface-file route)
// lists none.
TEST(AxialCapacityLogger, PileDescriptionLabelsFollowTheTables) {
    Group g;
    g.cmn->VECLBN = {"Permanent: deck weight" + std::string(58, ' '), std::string(80, ' '),
                     " 100-year storm along the diagonal" + std::string(46, ' ')};
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    Add(*logger, Head(0.006, 0.0, 0.01, 0.0), Record(5000, 1000, 5.0, 3), Record(0, 0, 0, 3), 1);
    logger->WriteReport();
    const auto lines = Lines(g.Listing());
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[13].substr(90, 8), "LC3     ");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], " LC       LOAD VECTOR LABEL (NOBRAK)");
    EXPECT_EQ(lines[17], " LC1      Permanent: deck weight");
    EXPECT_EQ(lines[18], " LC3      100-year storm along the diagonal");

    Group none;
    none.cmn->VECLBN = {std::string(80, ' ')};
    auto plain = Print::CreateAxialCapacityLogger(*none.cmn);
    Add(*plain, Head(0.006, 0.0, 0.01, 0.0), Record(5000, 1000, 5.0, 1), Record(0, 0, 0, 1), 1);
    plain->WriteReport();
    EXPECT_EQ(Lines(none.Listing()).size(), 14u);
}

TEST(AxialCapacityLogger, ListingThatIsNotOpenIsReportedOnTheRunLog) {
    Group g;
    g.cmn->io.close(14);
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    Add(*logger, Head(0, 0, 0, 0), Record(1, 1, 1, 1), Record(0, 0, 0, 1), 1);
    logger->WriteReport();
    EXPECT_EQ(g.cmn->IERR, 1);
    EXPECT_EQ(Lines(g.RunLog()),
              (std::vector<std::string>{"", " **** SR/AxialCapacityLogger : THE LISTING (UNIT 14) IS NOT OPEN. "
                                            "THE AXIAL CAPACITY REPORT IS NOT WRITTEN"}));
    EXPECT_FALSE(std::filesystem::exists("fem_io_unit_014"));
}

TEST(AxialCapacityLogger, ListingOnAFullDiskIsAnError) {
    Group g;
    // The listing's first line is written; then every write on the unit
    // fails for want of space.
    fem::common_write write(*g.cmn);
    write(14, "('first')");
    testsupport::RedirectUnitToFullDevice(*g.cmn, 14);
    auto logger = Print::CreateAxialCapacityLogger(*g.cmn);
    Add(*logger, Head(0, 0, 0, 0), Record(1, 1, 1, 1), Record(0, 0, 0, 1), 1);
    logger->WriteReport();
    EXPECT_EQ(g.cmn->IERR, 1);
    const auto log = Lines(g.RunLog());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], " **** SR/AxialCapacityLogger : ERROR WRITING THE AXIAL CAPACITY REPORT TO THE LISTING (UNIT 14)");
}
