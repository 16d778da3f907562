// Section values, nodes and elements of the pile generation.
#include "nobrak/generator/PileGeneration.hpp"

#include "GeneratorFixture.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cmath>

using nobrak::NobrakCommon;
using namespace nobraktest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A state of the generator with steel as material 1 and the run log open.
struct Generation {
    testsupport::TempDir dir;
    NobrakCommon cmn;
    Generation() {
        SetFrame(cmn);
        cmn.io.open(6, "NOBRAK.MLG").status("new");
        cmn.NREV = 4;
        cmn.NUMMAT = 1;
        SetSteel(cmn, 1);
    }
    std::string Log() {
        cmn.io.close(6);
        return testsupport::ReadFile("NOBRAK.MLG");
    }
};

struct GenerationTest : ::testing::Test, Generation {};

}  // namespace

TEST_F(GenerationTest, SectionValuesOfSimpleTube) {
    cmn.NREV = 5;
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05, 1);
    cmn.FLDWGT(1) = 10.25;
    cmn.NUMPIL = 1;
    BUILD(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    // Thin-walled tube: A = pi (D - t) t, I = A (D^2 + d^2) / 16 with d = D - 2t.
    const double d = 1.9;
    const double area = kPi * 1.95 * 0.05;
    const double inertia = area * (4.0 + d * d) / 16.0;
    const double expected[18] = {0,      2.0,          0.05,           area,       2 * inertia / 2.0,
                                 area * 2.1e8, area * 8.1e7, inertia * 2.1e8, 2 * inertia * 8.1e7,
                                 77.0,   10.25,        1.2e-5,         355000.0,   2.1e8,
                                 8.1e7,  0.0,          area * 355000.0, area * 0.5 * 355000.0 * 1.95 / 2};
    for (int k = 1; k <= 17; ++k) EXPECT_NEAR(cmn.CRSVAL(k, 1), expected[k], 1e-12 * std::fabs(expected[k])) << k;
    EXPECT_NEAR(cmn.CRSVAL(3, 1), 0.3063053, 1e-7);
    EXPECT_NEAR(cmn.CRSVAL(4, 1), 0.1456865, 1e-7);
}

TEST_F(GenerationTest, GivenStiffnessesReplaceDerivedOnesAndRevisionFourLeavesPlasticSums) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    cmn.AXSTIF(1) = 1.0e7;
    cmn.SHSTIF(1) = 2.0e7;
    cmn.BNSTIF(1) = 3.0e7;
    cmn.TOSTIF(1) = 4.0e7;
    cmn.NUMPIL = 1;
    BUILD(cmn);
    EXPECT_EQ(cmn.CRSVAL(5, 1), 1.0e7);
    EXPECT_EQ(cmn.CRSVAL(6, 1), 2.0e7);
    EXPECT_EQ(cmn.CRSVAL(7, 1), 3.0e7);
    EXPECT_EQ(cmn.CRSVAL(8, 1), 4.0e7);
    EXPECT_EQ(cmn.CRSVAL(16, 1), 0.0);
    EXPECT_EQ(cmn.CRSVAL(17, 1), 0.0);
    EXPECT_EQ(cmn.NUMCRS, 1);
}

// A given stiffness far from the one of its tube (2.0 x 0.05 m, E 2.1e8, G
// 8.1e7: EA 6.4324e7, EI 3.0594e7, GA 2.4811e7, GJ 2.3601e7 by hand; from
// 1e-6 times them and above is taken) is an error naming the type and the
// value in the units of the input: a BNSTIF of 1e-11 was replaced by the
// tube's without a word, one of 1e-9 taken. The rule is a ratio: a force
// factor of 1000 (input in MN) shows the values in MN.
TEST(GivenStiffness, FarFromTheTubesIsAnError) {
    const struct {
        const char* name;
        double* (*slot)(NobrakCommon&);
        double given, ffact;
        std::string message;
    } cases[] = {
        {"EI of 1e-11", [](NobrakCommon& c) { return &c.BNSTIF(1); }, 1.0e-11, 1.0,
         " THE GIVEN BNSTIF  1.0000E-11\n                 IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE "
         " 3.0594E+07\n                 (0 TAKES THE TUBE'S OWN)\n"},
        {"EI of 1e-9", [](NobrakCommon& c) { return &c.BNSTIF(1); }, 1.0e-9, 1.0,
         " THE GIVEN BNSTIF  1.0000E-09\n                 IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE "
         " 3.0594E+07\n"},
        {"EA of 1e-300", [](NobrakCommon& c) { return &c.AXSTIF(1); }, 1.0e-300, 1.0,
         " THE GIVEN AXSTIF  1.0000-300\n                 IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE "
         " 6.4324E+07\n"},
        {"GJ of 1e-8 kN, input in MN", [](NobrakCommon& c) { return &c.TOSTIF(1); }, 1.0e-8, 1000.0,
         " THE GIVEN TOSTIF  1.0000E-11\n                 IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE "
         " 2.3601E+04\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Generation t;
        t.cmn.FFACT = c.ffact;
        t.cmn.NUMCRS = 1;
        SetTube(t.cmn, 1, 1, 2.0, 0.05);
        *c.slot(t.cmn) = c.given;
        t.cmn.NUMPIL = 1;
        BUILD(t.cmn);
        EXPECT_EQ(t.cmn.IERR, 1);
        const std::string log = t.Log();
        EXPECT_NE(log.find("\n **** SR/BUILD : CROSS SECTION    1 OF \"NOBRAK.INP\":" + c.message), std::string::npos)
            << log;
    }
    // At the ratio and above (a stiffer section, which a model may mean: a
    // shear stiffness far above the tube's leaves out the shear
    // deformation): taken.
    for (const double given : {3.1e1, 3.0e13, 1.0e20}) {
        Generation t;
        t.cmn.NUMCRS = 1;
        SetTube(t.cmn, 1, 1, 2.0, 0.05);
        t.cmn.BNSTIF(1) = given;
        t.cmn.NUMPIL = 1;
        BUILD(t.cmn);
        EXPECT_EQ(t.cmn.IERR, 0) << t.Log();
        EXPECT_EQ(t.cmn.CRSVAL(7, 1), given);
    }
    // A sub-section is named by its composite type: type 2 of types 3 to 5,
    // the second sub-section (1.8 x 0.05 m: EA = pi 1.75 0.05 2.1e8).
    Generation t;
    t.cmn.NREV = 5;
    t.cmn.NUMCRS = 2;
    SetTube(t.cmn, 1, 1, 2.0, 0.05, 1);
    SetTube(t.cmn, 2, 0, 0.0, 0.0, 3);
    SetTube(t.cmn, 3, 1, 2.0, 0.06, 1);
    SetTube(t.cmn, 4, 1, 1.8, 0.05, 1);
    SetTube(t.cmn, 5, 1, 2.0, 0.04, 1);
    for (int k = 1; k <= 3; ++k) t.cmn.CMPSUB(k, 2) = 2 + k;
    t.cmn.AXSTIF(4) = 1.0e-11;
    t.cmn.NUMPIL = 1;
    BUILD(t.cmn);
    EXPECT_EQ(t.cmn.IERR, 1);
    const std::string log = t.Log();
    EXPECT_NE(log.find("\n **** SR/BUILD : CROSS SECTION    2, SUB-SECTION  2 OF \"NOBRAK.INP\": THE GIVEN AXSTIF  "
                       "1.0000E-11\n                 IS BELOW 1.0E-06 TIMES THE ONE OF ITS TUBE  5.7727E+07\n"),
              std::string::npos)
        << log;
}

TEST_F(GenerationTest, CompositeSumsItsSubSectionsAndTakesTheFirstWidest) {
    cmn.NREV = 5;
    cmn.NUMCRS = 2;
    SetTube(cmn, 1, 1, 2.0, 0.05, 1);
    SetTube(cmn, 2, 0, 0.0, 0.0, 3);
    SetTube(cmn, 3, 1, 2.0, 0.06, 1);
    SetTube(cmn, 4, 1, 1.8, 0.05, 1);
    SetTube(cmn, 5, 1, 2.0, 0.04, 1);
    cmn.NUMPIL = 1;
    BUILD(cmn);
    EXPECT_EQ(cmn.NUMCRS, 5);
    EXPECT_EQ(cmn.CRSVAL(1, 2), 2.0);
    EXPECT_EQ(cmn.CRSVAL(2, 2), 0.0);
    EXPECT_EQ(cmn.CRSVAL(4, 2), 0.0);
    for (int k : {9, 10, 11, 12, 13, 14}) EXPECT_EQ(cmn.CRSVAL(k, 2), 0.0) << k;
    const double a3 = kPi * 1.94 * 0.06, a4 = kPi * 1.75 * 0.05, a5 = kPi * 1.96 * 0.04;
    EXPECT_NEAR(cmn.CRSVAL(3, 2), a3 + a4 + a5, 1e-12);
    EXPECT_NEAR(cmn.CRSVAL(5, 2), (a3 + a4 + a5) * 2.1e8, 1e-3);
    EXPECT_NEAR(cmn.CRSVAL(16, 2), (a3 + a4 + a5) * 355000.0, 1e-6);
    EXPECT_NEAR(cmn.CRSVAL(3, 4), a4, 1e-12);
    EXPECT_EQ(cmn.CRSMAT(2), 0);
}

TEST_F(GenerationTest, ElementTypesGradeAlongTheSegment) {
    cmn.NUMCRS = 3;
    for (int i = 1; i <= 3; ++i) SetTube(cmn, i, 1, 2.0, 0.04 + 0.01 * i);
    SetSegment(cmn, 1, 1, 3, 10.0, 4);
    SetSegment(cmn, 2, 3, 1, 10.0, 4);
    cmn.NUMPIL = 2;
    SetPile(cmn, 1, 0, 0, 0, 0, 0, 10);
    SetPile(cmn, 2, 5, 0, 0, 5, 0, 10);
    cmn.NSEG(1) = 1;
    cmn.SEG(1, 1) = 1;
    cmn.NSEG(2) = 1;
    cmn.SEG(1, 2) = 2;
    BUILD(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    // Midpoints 1.25, 3.75, 6.25, 8.75: 1 + 2/10 m + 0.5 = 1.75, 2.25, 2.75, 3.25.
    const int up[4] = {1, 2, 2, 3}, down[4] = {3, 2, 2, 1};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(cmn.ELMCRS(k, 1), up[k - 1]);
        EXPECT_EQ(cmn.ELMCRS(k, 2), down[k - 1]);
    }
    EXPECT_EQ(cmn.NELEM(1), 4);
    EXPECT_EQ(cmn.ZNODE(3, 1), 5.0);
}

TEST_F(GenerationTest, BatteredPileNodesLieOnTheLineToTheTip) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    // Head (10, 20, -2), tip (15, 20, 48): length sqrt(5^2 + 50^2) = 50.2494.
    SetSegment(cmn, 1, 1, 1, 20.0, 2);
    SetSegment(cmn, 2, 1, 1, 30.25, 5);
    cmn.NUMPIL = 1;
    SetPile(cmn, 1, 10, 20, -2, 15, 20, 48);
    cmn.NSEG(1) = 2;
    cmn.SEG(1, 1) = 1;
    cmn.SEG(2, 1) = 2;
    BUILD(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(cmn.NELEM(1), 7);
    const double l2 = std::sqrt(25.0 + 2500.0), l1 = 50.25;
    const double s[8] = {0, 10, 20, 26.05, 32.1, 38.15, 44.2, 50.25};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_NEAR(cmn.XNODE(n, 1), 10 + s[n - 1] / l2 * 5, 1e-12) << n;
        EXPECT_EQ(cmn.YNODE(n, 1), 20.0);
        EXPECT_NEAR(cmn.ZNODE(n, 1), -2 + s[n - 1] / l1 * 50, 1e-12) << n;
    }
    EXPECT_EQ(cmn.ZNODE(8, 1), 48.0);
}

TEST_F(GenerationTest, LengthCheckAllowsOnePerMille) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    SetSegment(cmn, 1, 1, 1, 50.04, 5);
    SetSegment(cmn, 2, 1, 1, 50.06, 5);
    cmn.NUMPIL = 2;
    SetPile(cmn, 1, 0, 0, 0, 0, 0, 50);
    SetPile(cmn, 2, 5, 0, 0, 5, 0, 50);
    cmn.NSEG(1) = 1;
    cmn.SEG(1, 1) = 1;
    cmn.NSEG(2) = 1;
    cmn.SEG(1, 2) = 2;
    BUILD(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_EQ(Log(), "\n **** SR/BUILD : PILE LENGTH ERROR  NP,L1,L2=    2     50.0600     50.0000\n");
}

TEST_F(GenerationTest, NodeLimitIs451) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    SetSegment(cmn, 1, 1, 1, 45.0, 450);
    SetSegment(cmn, 2, 1, 1, 0.1, 1);
    cmn.NUMPIL = 2;
    SetPile(cmn, 1, 0, 0, 0, 0, 0, 45);
    SetPile(cmn, 2, 5, 0, 0, 5, 0, 45.1);
    cmn.NSEG(1) = 1;
    cmn.SEG(1, 1) = 1;
    cmn.NSEG(2) = 2;
    cmn.SEG(1, 2) = 1;
    cmn.SEG(2, 2) = 2;
    BUILD(cmn);
    EXPECT_EQ(cmn.NELEM(1), 450);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_EQ(Log(), "\n **** SR/BUILD : Too many nodes on pile NP\n NP,ND,MAX =    2  452  451\n"
                     " A pile has at most MAX elements  NP,ELEMENTS,MAX =    2  451  450\n");
}

TEST_F(GenerationTest, CopiedPilesMoveOrMirrorTheSource) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    SetSegment(cmn, 1, 1, 1, 40.0, 4);
    cmn.NUMPIL = 4;
    SetPile(cmn, 1, 3, 4, 0, 3, 4, 40);
    cmn.NSEG(1) = 1;
    cmn.SEG(1, 1) = 1;
    for (int np = 2; np <= 4; ++np) {
        cmn.NGEN(np) = 1;
        cmn.NSYM(np) = np - 2;
    }
    SetPile(cmn, 2, 10, 0, 1, 0, 0, 0);
    BUILD(cmn);
    ASSERT_EQ(cmn.IERR, 0);
    for (int n = 1; n <= 5; ++n) {
        const double z = 10.0 * (n - 1);
        EXPECT_EQ(cmn.XNODE(n, 2), 13.0);
        EXPECT_EQ(cmn.YNODE(n, 2), 4.0);
        EXPECT_EQ(cmn.ZNODE(n, 2), z + 1);
        EXPECT_EQ(cmn.XNODE(n, 3), 3.0);
        EXPECT_EQ(cmn.YNODE(n, 3), -4.0);
        EXPECT_EQ(cmn.ZNODE(n, 3), z);
        EXPECT_EQ(cmn.XNODE(n, 4), -3.0);
        EXPECT_EQ(cmn.YNODE(n, 4), 4.0);
    }
    EXPECT_EQ(cmn.NELEM(4), 4);
    EXPECT_EQ(cmn.ELMCRS(4, 4), 1);
}

TEST_F(GenerationTest, TipCodeAndFixingChecksGoOnOverAllPiles) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    SetSegment(cmn, 1, 1, 1, 40.0, 4);
    cmn.NUMPIL = 3;
    for (int np = 1; np <= 2; ++np) {
        SetPile(cmn, np, np * 10.0, 0, 0, np * 10.0, 0, 40);
        cmn.NSEG(np) = 1;
        cmn.SEG(1, np) = 1;
    }
    SetPile(cmn, 3, 0, 0, 0, 0, 0, 0);
    cmn.ITIP(1) = -5;  // node 5 is the tip itself
    cmn.ITIP(2) = -4;
    cmn.IFIX(2) = 1;
    cmn.ITIP(3) = -1;  // a dummy pile has one node
    BUILD(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_EQ(Log(),
              "\n **** SR/BUILD : TIP CODE ERROR  NP,ND,ICTIP=    1    5   -5\n"
              "\n **** SR/BUILD : PILE 002 FIXED TO 001 , THIS IS NOT A DUMMY PILE\n"
              "\n **** SR/BUILD : TIP CODE ERROR  NP,ND,ICTIP=    3    1   -1\n");
    EXPECT_EQ(cmn.NELEM(3), 0);
    EXPECT_EQ(cmn.XNODE(1, 3), 0.0);
}

// A pile of any tip code fixed to a pile with elements is refused: the
// analysis ties heads to a dummy head only (a pile of tip code 0 fixed to a
// pile with elements had its loads counted at both heads). A pile fixed to
// the dummy pile 3 is taken.
TEST_F(GenerationTest, FixingToAPileWithElementsIsRefusedForEveryTipCode) {
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05);
    SetSegment(cmn, 1, 1, 1, 40.0, 4);
    cmn.NUMPIL = 4;
    for (int np : {1, 2, 4}) {
        SetPile(cmn, np, np * 10.0, 0, 0, np * 10.0, 0, 40);
        cmn.NSEG(np) = 1;
        cmn.SEG(1, np) = 1;
    }
    SetPile(cmn, 3, 0, 0, 0, 0, 0, 0);
    cmn.IFIX(2) = 1;  // tip code 0
    cmn.ITIP(4) = 2;
    cmn.IFIX(4) = 3;  // the dummy pile
    BUILD(cmn);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_EQ(Log(), "\n **** SR/BUILD : PILE 002 FIXED TO 001 , THIS IS NOT A DUMMY PILE\n");
}

TEST_F(GenerationTest, NegativeNonLinearCodeComputesTheCurve) {
    cmn.NREV = 5;
    cmn.NUMCRS = 1;
    SetTube(cmn, 1, 1, 2.0, 0.05, 1);
    cmn.NONLIN(1) = -2;
    cmn.NUMPIL = 1;
    BUILD(cmn);
    EXPECT_EQ(cmn.NONLIN(1), 10);
    EXPECT_GT(cmn.MOMPL(5, 1), 0.0);
}
