// Pile data storage on a small pile group: connections, layers and p-y
// diameters of the nodes, axial capacities and their tables, dummy piles,
// and the checks with their messages.
#include "tavrin/app/PileDataStorage.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/input/InputSummaryPrint.hpp"
#include "tavrin/input/SoilDataReader.hpp"

#include <filesystem>
#include <sstream>
#include <gtest/gtest.h>

#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using namespace piletest;
namespace fs = std::filesystem;

namespace {

struct GroupData : tavrintest::State {
    Section sec;
    GroupData() {
        auto& c = *cmn;
        SetupRun(c);
        sec.D = 1.0;
        AddSection(c, sec);
        AddLayer(c, 100.0, 1.0e4, 0.3, 4.0e3, 1.0);
        c.CRVABC[1][0][0] = {10.0, 0.0, -8.0};    // t-z: largest and smallest resistance
        c.CRVABC[2][0][0] = {100.0, 0.0, -20.0};  // Q-z
        c.ACCZ = 1.0;
        c.NUMPRF = 1;
        c.IFUSED(2) = 0;  // piles from "PILE.07"
    }
    TavrinCommon& c() { return *cmn; }
    int Pile(int nel, int itip, const char* name) {
        PileSpec s;
        s.nel = nel;
        s.length = 2.0 * nel;
        s.itip = itip;
        const int p = AddPile(*cmn, s);
        cmn->PILNAM[p - 1] = name;
        return p;
    }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string kTable =
    "# pile capacities for plugged pile, pile name: P1\n"
    "# penetration depth \t  capacity compression \t capacity tension \t capacity compression ex. wght \t  "
    "capacity tension ex. wght\n"
    "0.000\t0.000\t0.000\t0.000\t0.000\n"
    // depth 2: F + W = 25 pi + 10 pi, E - W = 5 pi + 8 pi (Q-z 100 and 20 on pi/4, t-z 10 and 8 on 2 pi x 2 / 2)
    "2.000\t87.548\t63.249\t109.956\t40.841\n"
    "4.000\t127.972\t135.922\t172.788\t91.106\n"
    "6.000\t168.396\t208.596\t235.619\t141.372\n";

}  // namespace

TEST(PileDataStorage, SmallPileGroup) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");   // independent
    g.Pile(0, 0, "D2");   // dummy pile head
    g.Pile(3, 1, "P3");   // independent, fixed tip
    g.Pile(3, 2, "P1  "); // tied to the dummy head 2, same name as pile 1
    c.MASPIL[3] = 2;
    fs::create_directory("PileCapacityData");
    testsupport::WriteFile("PileCapacityData/OLDCapacityData.txt", "old");
    testsupport::WriteFile("PileCapacityData/keep.txt", "keep");
    CRNF12(c);
    EXPECT_EQ(c.IERR, 0);
    // The tables are written beside their names, and put in place with the
    // other result files at a normal end of the run.
    EXPECT_FALSE(fs::exists("PileCapacityData/P1CapacityData.txt"));
    EXPECT_EQ(testsupport::ReadFile("PileCapacityData/P1CapacityData.txt.part"), kTable);
    Print::ResultWriters::Of(c).CloseAtEndReport(" NORMAL EXIT FROM TAVRIN", true);
    EXPECT_FALSE(fs::exists("PileCapacityData/P1CapacityData.txt.part"));
    EXPECT_EQ(c.NCONN, 3);
    EXPECT_EQ(c.MASPIL[1], 2);
    EXPECT_EQ(c.IDUMMY, 1);
    EXPECT_FALSE(fs::exists("PileCapacityData/OLDCapacityData.txt"));
    EXPECT_TRUE(fs::exists("PileCapacityData/keep.txt"));
    EXPECT_FALSE(fs::exists("PileCapacityData/D2CapacityData.txt"));
    EXPECT_EQ(testsupport::ReadFile("PileCapacityData/P1CapacityData.txt"), kTable);
    std::string p3 = kTable;
    p3.replace(p3.find("name: P1"), 8, "name: P3");
    EXPECT_EQ(testsupport::ReadFile("PileCapacityData/P3CapacityData.txt"), p3);
    const std::string log = g.RunLog();
    EXPECT_TRUE(Has(log, " **** SR/CRNF12  : Pile    4 writes the capacity table of an earlier pile:\n"
                                "                   PileCapacityData/P1CapacityData.txt")) << log;
    const double pi = c.PI, wgt = (pi * 0.25 - 0.05) * 10.0 + 0.05 * 77.0;
    const std::array<double, 7> cap1 = {6.0 * wgt, 50.0 * pi, 40.0 * pi, 25.0 * pi, 5.0 * pi,
                                        75.0 * pi - 6.0 * wgt, 45.0 * pi + 6.0 * wgt};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(c.PILCAP[0][k], cap1[k], 1e-9) << k;
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(c.PILCAP[2][k], k < 3 ? cap1[k] : 0.0, 1e-9) << k;
    for (double v : c.PILCAP[1]) EXPECT_EQ(v, 0.0);
    for (double v : c.TIPSPR[1]) EXPECT_EQ(v, 0.0);  // no tip routine for the dummy pile
    EXPECT_GT(c.TIPSPR[2][0], 0.0);
    EXPECT_EQ(c.PILSOL[0][1], c.ESOL0);
    for (const auto& f : c.ENDFAC[0]) EXPECT_EQ(f, (std::array<double, 2>{1.0, 1.0}));
    EXPECT_EQ(c.LAYNOD[0], (std::vector<int>{1, 1, 1, 1}));
}

// A t-z or Q-z curve of code 100 (LINEAR) is a straight line that runs on
// to 1000 times its given point: its largest and smallest resistance are
// that end, and the capacity takes the given point's resistance, A / 1000
// and C / 1000. The layer's curves with t-z 10 and -8 kPa and Q-z 100 and
// -20 kPa given as lines (ends 10000, -8000, 100000, -20000) give the
// capacities of those values (the pile P1 of the group above); as code 101
// curves the same ends are plateaus and count as they are.
TEST(PileDataStorage, LinearCurveGivesTheCapacityOfItsGivenPoint) {
    for (int code : {100, 101}) {
        GroupData g;
        auto& c = g.c();
        c.CRVABC[1][0][0] = {10000.0, 0.0, -8000.0};
        c.CRVABC[2][0][0] = {100000.0, 0.0, -20000.0};
        c.LAYMTH = {{code, code, code}};
        g.Pile(3, 0, "P1");
        CRNF12(c);
        EXPECT_EQ(c.IERR, 0);
        const double pi = c.PI, wgt = (pi * 0.25 - 0.05) * 10.0 + 0.05 * 77.0;
        const double f = code == 100 ? 1.0 : 1000.0;
        const std::array<double, 7> cap = {6.0 * wgt,      50.0 * pi * f, 40.0 * pi * f, 25.0 * pi * f, 5.0 * pi * f,
                                           75.0 * pi * f - 6.0 * wgt, 45.0 * pi * f + 6.0 * wgt};
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(c.PILCAP[0][k], cap[k], 1e-9 * f) << code << " " << k;
    }
}

TEST(PileDataStorage, DummyHeadKeepsItsSpecialNodeValues) {
    GroupData g;
    auto& c = g.c();
    g.Pile(0, 0, "D1");
    for (auto& kind : c.NODVAL) kind.assign(1, std::vector<TavrinCommon::Real6>(1));
    c.NODVAL[0][0][0] = {1, 2, 3, 4, 5, 6};
    c.NODVAL[1][0][0] = {21, 22, 23, 24, 25, 26};
    c.NODVAL[2][0][0] = {31, 32, 33, 34, 35, 36};
    CRNF12(c);
    EXPECT_EQ(c.PILAX[0], (std::array<double, 9>{1, 2, 3, 4, 5, 6, 31, 32, 33}));
    EXPECT_EQ(c.PILAX2[0], (std::array<double, 9>{34, 35, 36, 21, 22, 23, 24, 25, 26}));
}

TEST(PileDataStorage, DiameterIndexAndLayerBottoms) {
    GroupData g;
    auto& c = g.c();
    c.DIAPY = {1.0, 2.0};
    c.NUMDIA = 2;
    for (auto* t : {&c.PYTAB, &c.TZTAB, &c.QZTAB})
        for (auto& part : *t) part[0].resize(2);
    for (auto& abc : c.CRVABC) abc[0].resize(2);
    for (auto& cc : c.CRVCOD) cc[0].resize(2, 15);
    c.ZBOTM[0] = 6.0 - 1.0e-7;  // the tip 1e-7 below the last bottom still belongs to it
    g.Pile(3, 2, "P1");
    c.DIAEL[0] = {1.5, 1.5, 1.5};
    CRNF12(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.DIANOD[0], (std::vector<int>{2, 2, 2, 2}));  // half-way goes to the larger
}

// A pile scour below the top node of the last element (nodes at Z = 0, 2, 4,
// 6; scour 4.5) leaves only the self weight 6 wgt in the capacities; a scour
// at 3.9, above that node, keeps the tip resistance in compression,
// Q-z 100 on pi / 4. The node is in the soil only from EPS (1e-6) below the
// scour level, as for its springs: a scour level at the node or less than
// EPS above it leaves only the tip node in the soil, and the capacities go
// too; 2e-6 above it (as at 3.9) the node is in the soil: the last element
// carries its full skin friction, t-z 10 and -8 on 2 pi x 2, the one above
// it half of that.
TEST(PileDataStorage, ScourBelowTheLastElementsTopZeroesTheCapacities) {
    struct Case { double scour; bool zero; };
    const Case cases[] = {{4.5, true}, {4.0, true}, {4.0 - 0.5e-6, true}, {4.0 - 2e-6, false}, {3.9, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scour);
        GroupData g;
        auto& c = g.c();
        g.Pile(3, 0, "P1");
        c.SCRPIL[0] = k.scour;
        CRNF12(c);
        ASSERT_EQ(c.IERR, 0);
        const double pi = c.PI, wgt = (pi * 0.25 - 0.05) * 10.0 + 0.05 * 77.0;
        EXPECT_NEAR(c.PILCAP[0][0], 6.0 * wgt, 1e-9);
        if (k.zero) {
            for (int n = 1; n < 7; ++n) EXPECT_EQ(c.PILCAP[0][n], 0.0) << n;
        } else {
            const std::array<double, 7> cap = {6.0 * wgt, 30.0 * pi, 24.0 * pi, 25.0 * pi, 5.0 * pi,
                                               55.0 * pi - 6.0 * wgt, 29.0 * pi + 6.0 * wgt};
            for (int n = 0; n < 7; ++n) EXPECT_NEAR(c.PILCAP[0][n], cap[n], 1e-9) << n;
        }
    }
}

TEST(PileDataStorage, ConnectionChecksAreReportedAndTheLoopGoesOn) {
    struct Case {
        int nel, itip, maspil;
        std::string expected;
    };
    const Case cases[] = {
        {3, 4, 0, " ***** ERROR MESSAGE :      440       0       4   0.000E+00"},
        {3, -4, 0, " ***** ERROR MESSAGE :      440       0      -4   0.000E+00"},
        {3, -9, 0, " ***** ERROR MESSAGE :      440       0      -9   0.000E+00"},
        {3, 2, 7,
         " ***** ERROR MESSAGE :      420       0       7   0.000E+00\n"
         " Explanation     : SR/CRNF12: Pile 1 is tied to pile 7, which is not a pile\n"
         " Proposed action : Correct the pile the pile is tied to\n"},
        {3, 2, -2,
         " ***** ERROR MESSAGE :      420       0      -2   0.000E+00\n"
         " Explanation     : SR/CRNF12: Pile 1 is tied to pile -2, which is not a pile\n"},
        // Tied to pile 2, which has elements: its loads reached both heads.
        {3, 2, 2,
         " ***** ERROR MESSAGE :      420       0       2   0.000E+00\n"
         " Explanation     : SR/CRNF12: Pile 1 is tied to pile 2, which has elements:\n"
         "                   a pile is tied to a dummy pile head only\n"
         " Proposed action : Tie the pile to a dummy pile head\n"},
        {3, 2, 1,
         " ***** ERROR MESSAGE :      450       0       3   0.000E+00\n"
         " Explanation     : SR/CRNF12: Pile 1 is tied to itself (a dummy pile head)\n"
         "                   but has 3 elements\n"},
        {451, 2, 0,
         " ***** ERROR MESSAGE :      430       0     451   0.000E+00\n"
         " Explanation     : SR/CRNF12: Pile 1 has 451 elements; at most 450 are allowed\n"},
    };
    for (const auto& cs : cases) {
        GroupData g;
        auto& c = g.c();
        g.Pile(cs.nel, cs.itip, "P1");
        g.Pile(3, 2, "P2");
        c.MASPIL[0] = cs.maspil;
        c.ZBOTM[0] = 2000.0;
        c.LAYDAT[0][3] = 100.0;  // soft enough for the tip terms of a 902 m pile
        CRNF12(c);
        EXPECT_EQ(c.IERR, 1) << cs.expected;
        const std::string listing = g.Listing();
        EXPECT_TRUE(Has(listing, cs.expected)) << listing;
        EXPECT_TRUE(fs::exists("PileCapacityData/P2CapacityData.txt.part"));  // the second pile was processed
    }
    GroupData ok;
    ok.Pile(3, -3, "P1");
    CRNF12(ok.c());
    EXPECT_EQ(ok.c().IERR, 0);
}

// The tip code message says in words what is wrong: the code, its range for
// the pile's element count and what the codes mean.
TEST(PileDataStorage, TipCodeOutOfRangeIsExplained) {
    for (const int itip : {4, -4}) {
        GroupData g;
        auto& c = g.c();
        g.Pile(3, itip, "P1");
        g.Pile(3, 2, "P2");
        c.ZBOTM[0] = 2000.0;
        c.LAYDAT[0][3] = 100.0;
        CRNF12(c);
        EXPECT_EQ(c.IERR, 1);
        const std::string words = " PILE    1: THE TIP CODE" + std::string(itip < 0 ? "          -4" : "           4") +
                                  " IS OUTSIDE THE RANGE    -3 TO 3\n  (0 FREE, 1 FIXED, 2 ELASTIC, 3 SPECIAL AXIAL "
                                  "TIP, -N LATERAL MODEL ENDING AT NODE N\n  ABOVE THE TIP; THE PILE HAS    3 ELEMENTS)\n";
        EXPECT_TRUE(Has(g.Listing(), words)) << g.Listing();
    }
}

TEST(PileDataStorage, ScourAndLayerErrorsStopTheLoop) {
    {
        GroupData g;
        auto& c = g.c();
        g.Pile(3, 2, "P1");
        g.Pile(3, 2, "P2");
        c.SCRPIL[0] = -0.5;
        CRNF12(c);
        EXPECT_EQ(c.IERR, 1);
        EXPECT_TRUE(Has(g.Listing(), " ID = 470\n NP,SCRPIL(NP),ZSCRGEN=    1  -0.5000   0.0000\n"));
        EXPECT_FALSE(fs::exists("PileCapacityData/P2CapacityData.txt"));
    }
    {
        GroupData g;
        auto& c = g.c();
        g.Pile(3, 2, "P1");
        c.ZBOTM[0] = 5.99;
        CRNF12(c);
        EXPECT_EQ(c.IERR, 1);
        EXPECT_TRUE(Has(g.RunLog(), " **** SR/CRNF12_TBLN : ERROR, PILE NODE BELOW LAST SOIL LAYER\n"
                                    " **** PILE,NODE,Z-NODE,Z-LAYER =     1    4     6.000     5.990\n"));
    }
}

// The scour checks of the analysis input (ID 230) and of a pile (ID 470) are
// one: a level more than 0.001 length units above the general scour level
// ZSCRGEN is refused, in the units of the level. ZSCRGEN 5 m and 5000 mm.
TEST(PileDataStorage, ScourChecksRefuseALevelMoreThanTheirToleranceAbove) {
    struct Case {
        double lenfac, above;  // the level's height above ZSCRGEN, in m
        bool refused;
    };
    const Case cases[] = {
        {1.0, 0.002, true},       {1.0, 0.0005, false},      {1.0, 0.0009995, false}, {1.0, -0.5, false},
        {1000.0, 0.002, true},    {1000.0, 0.0005, false},   {1000.0, 0.0009995, false},
    };
    for (const Case& k : cases) {
        TavrinCommon c;
        c.EPS = 1.0e-6;
        c.LENFAC = k.lenfac;
        c.ZSCRGEN = 5.0 * k.lenfac;
        EXPECT_EQ(ScourAboveGeneralLevel(c, (5.0 - k.above) * k.lenfac), k.refused) << k.lenfac << " " << k.above;
    }
    // A pile 0.0009995 m above: within the tolerance, so the pile data
    // storage goes on (it was refused within 1e-6 of the tolerance before).
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 2, "P1");
    c.SCRPIL[0] = -0.0009995;
    CRNF12(c);
    EXPECT_EQ(c.IERR, 0) << g.Listing();
    EXPECT_FALSE(Has(g.Listing(), " ID = 470")) << g.Listing();
}

// The levels of the two messages keep a blank before them where they fill
// their fields (a scour level of -500 mm, a layer bottom of -12345 units);
// before, "ZSCRGEN=    1-500.0000" and "Z-LAYER =     1    1     0.000-12345.000".
TEST(PileDataStorage, LevelsOfTheScourAndLayerMessagesKeepABlank) {
    // The listing and the run log of CRNF12 on one pile after `edit`.
    auto messages = [](void (*edit)(TavrinCommon&)) {
        GroupData g;
        auto& c = g.c();
        g.Pile(3, 2, "P1");
        edit(c);
        CRNF12(c);
        EXPECT_EQ(c.IERR, 1);
        return g.Listing() + g.RunLog();
    };
    const std::string scour = messages([](TavrinCommon& c) { c.SCRPIL[0] = -500.0; });
    EXPECT_TRUE(Has(scour, " ID = 470\n NP,SCRPIL(NP),ZSCRGEN=    1 -500.0000   0.0000\n")) << scour;
    const std::string layer = messages([](TavrinCommon& c) { c.ZBOTM[0] = -12345.0; });
    EXPECT_TRUE(Has(layer, " **** PILE,NODE,Z-NODE,Z-LAYER =     1    1     0.000 -12345.000\n")) << layer;
}

// ---------------------------------------------------------------------------
// Input summary print on the same group.
// ---------------------------------------------------------------------------
TEST(InputSummaryPrint, SmallPileGroup) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    g.Pile(0, 0, "D2");
    g.Pile(3, 1, "P3");
    g.Pile(3, 2, "P4");
    c.MASPIL[3] = 1;
    CRNF12(c);
    c.IPRT1 = 111;
    c.IFRC = 1;
    c.PTFRC = {std::vector<double>{1.0}, {2.0}, {3.0}, {10.0}, {0.0}, {-5.0}};
    PRTINP(c);
    EXPECT_EQ(c.IUPDAT, 1);
    const std::string listing = g.Listing();
    EXPECT_TRUE(Has(listing,
                    "  NUM  TO  ELM  CODE        X           Y           Z           X           Y           Z      "
                    "STRESS\n \n"
                    "   1    0    3  FREE       0.000       0.000       0.000       0.000       0.000       6.000  1.000E+02\n"
                    "   2    2    0             0.000       0.000       0.000       0.000       0.000       0.000  0.000E+00\n"
                    "   3    0    3  FIXD       0.000       0.000       0.000       0.000       0.000       6.000  0.000E+00\n"
                    "   4    1    3  ELST       0.000       0.000       0.000       0.000       0.000       6.000  0.000E+00\n"))
        << listing;
    EXPECT_TRUE(Has(listing, "       ALL CROSS SECTIONS ARE LINEARLY ELASTIC"));
    EXPECT_TRUE(Has(listing, " SUMMARY OF SOIL LAYER DATA"));
    EXPECT_TRUE(Has(listing, " PILE DIAMETER(S) USED TO GENERATE P-Y DATA\n    1.0000\n"));
    EXPECT_TRUE(Has(listing, " SPECIFIED POINT FORCES"));
    EXPECT_FALSE(Has(listing, " SPECIAL PILE TIP AXIAL FORCE/DISPLACEMENT DATA"));
    EXPECT_FALSE(Has(listing, " SUMMARY OF SPECIFIED SOIL DISPLACEMENTS"));
    // Capacities of the piles with elements only (W, skin friction, tip, resulting).
    EXPECT_TRUE(Has(listing,
                    "\n   1   6.722E+01  1.571E+02 1.257E+02  7.854E+01 1.571E+01  1.684E+02 2.086E+02\n\n"
                    "   3   6.722E+01  1.571E+02 1.257E+02  0.000E+00 0.000E+00  0.000E+00 0.000E+00\n\n"
                    "   4   "));
    EXPECT_FALSE(Has(listing, "\n   2   6.722E+01"));
}

// The diameters, the scour level and the given soil displacements of the
// summary keep a blank before them at every magnitude: a p-y diameter of
// 12 m in mm fills f10.4 (" 1829.000012000.0000" before), a scour level of
// -12346 its 1pg10.3 ("ELEVATION =-1.235E+04"), a displacement level of
// -123456.7 its f11.3 ("   1-123456.700"); now the E form in the same
// columns, a blank before the scour level.
TEST(InputSummaryPrint, DiametersLevelsAndDisplacementsKeepABlank) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    CRNF12(c);
    c.IPRT1 = 1111;
    c.DIAPY = {1829.0, 12000.0};
    c.NUMDIA = 2;
    c.ZSCRGEN = -12346.0;
    c.NSDSP = 1;
    c.ZSDSP = {-123456.7};
    c.SDSP = {{1000.0, -2.5, 0.0, 2000.0}};
    PRTINP(c);
    const std::string listing = g.Listing();
    for (const char* part : {" PILE DIAMETER(S) USED TO GENERATE P-Y DATA\n 1829.0000 1.200E+04\n",
                             " ELEVATION = -1.235E+04\n", "\n   1 -1.235E+05 1000.0000    -2.5000     0.0000  2000.0000\n"})
        EXPECT_TRUE(Has(listing, part)) << part << "\n" << listing;
}

// A pile input interface file with fewer pile concepts than NPH leaves the
// last pile without elements and without node positions: its geometry line
// prints zeros instead of reading positions that do not exist.
TEST(InputSummaryPrint, PileWithoutNodePositions) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    g.Pile(0, 0, "P2");
    c.IFUSED(2) = 1;
    c.ITYPEL.assign(3, std::vector<int>(2, 1));
    for (auto* v : {&c.XNOD, &c.YNOD, &c.ZNOD}) (*v)[1].clear();
    CRNF12(c);
    ASSERT_EQ(c.IERR, 0);
    c.IPRT1 = 1;
    PRTINP(c);
    EXPECT_TRUE(Has(g.Listing(),
                    "   2    2    0             0.000       0.000       0.000       0.000       0.000       0.000  0.000E+00\n"))
        << g.Listing();
}

TEST(InputSummaryPrint, GEditedColumnsKeepTheirFields) {
    // The lines with g items, derived by hand from their formats: gW.D writes
    // F(W-4).(D-i) and four blanks for 0.1 <= |v| < 10**D (zero as
    // F(W-4).(D-1)), the scale factor only in the E form; 1pEW.D writes
    // d.ddd with D decimals.
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    CRNF12(c);
    c.IPRT1 = 1111;
    c.IFRC = 1;
    c.PTFRC = {std::vector<double>{1.0}, {2.0}, {3.0}, {10.0}, {0.0}, {-5.0}};
    PRTINP(c);
    const std::string listing = g.Listing();
    // "(i4,2(1p,g10.3),1p,9e10.3)": section 1, diameter 1.0 and wall 0.0
    // (f6.2 and four blanks each), then area, 0, EA, GA, EI, GJ, the unit
    // weights and 0 under 1pe10.3.
    EXPECT_TRUE(Has(listing, std::string("\n   1") + "  1.00    " + "  0.00    " + " 5.000E-02" + " 0.000E+00" +
                                 " 1.000E+07" + " 1.000E+20" + " 1.000E+06" + " 8.000E+05" + " 7.700E+01" +
                                 " 1.000E+01" + " 0.000E+00\n"))
        << listing;
    // "(i4,1x,1p,g11.4,i5,i5,3x,a4,1p,e14.3,0p,f7.2,1p,2x,5e11.3)": layer 1,
    // bottom 100.0 (i = 3: f7.1 and four blanks), 29 and 29 points, CLOS,
    // E = 1e4, Poisson 0.30 (f7.2), G = 4e3, t-z 10 and 0, p-y 0 and 0.
    EXPECT_TRUE(Has(listing, std::string("\n   1") + " " + "  100.0    " + "   29" + "   29" + "   " + "CLOS" +
                                 "     1.000E+04" + "   0.30" + "  " + "  4.000E+03" + "  1.000E+01" +
                                 "  0.000E+00" + "  0.000E+00" + "  0.000E+00\n"))
        << listing;
    // "(/,' ABOVE SOIL ...',' ELEVATION =',1p,g10.3)" of 0: f6.2 and four blanks.
    EXPECT_TRUE(Has(listing, " ABOVE SOIL VALUES WERE GENERATED WITH SCOUR LINE AT ELEVATION =  0.00    \n"));
    // "(i5,3x,3(1p,g11.4),2x,1p,3e11.3)": force 1 at (1, 2, 3) (f7.3 and four
    // blanks each), forces 10, 0, -5 under 1pe11.3.
    EXPECT_TRUE(Has(listing, std::string("\n    1   ") + "  1.000    " + "  2.000    " + "  3.000    " + "  " +
                                 "  1.000E+01" + "  0.000E+00" + " -5.000E+00\n"))
        << listing;
}

// The tables of cross sections, point forces and axial capacities keep their
// columns and a blank before every value: a negative value that fills its
// 1p,e10.3, 1p,g11.4 or the F form of g11.4 takes one digit fewer in the same
// columns (by hand: "-1.200E-05" is sign, digit, point, three decimals and
// four of the exponent, ten columns; e10.2 leaves the blank); a value that
// leaves the blank prints as before.
TEST(InputSummaryPrint, NegativeValuesKeepTheirColumnsWithABlank) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    CRNF12(c);
    c.IPRT1 = 1111;
    c.CRSEC[0][9] = -10.0;    // the fluid's unit weight
    c.CRSEC[0][10] = -1.2e-5;  // the temperature strain
    c.IFRC = 2;
    c.PTFRC = {std::vector<double>{15000.0, -0.5}, {-15000.0, -0.25}, {-0.05, 12.25}, {10.0, 0.0}, {0.0, 0.0}, {-5.0, 0.0}};
    c.PILCAP[0] = {-1200.0, 300.0, 300.0, 50.0, 0.0, -850.0, -900.7};
    PRTINP(c);
    const std::string listing = g.Listing();
    const std::string lines[] = {
        // "(i4,2(1p,g10.3),1p,9e10.3)": the fluid weight -1.000E+01 and the
        // strain -1.200E-05 fill e10.3.
        std::string("\n   1") + "  1.00    " + "  0.00    " + " 5.000E-02" + " 0.000E+00" + " 1.000E+07" + " 1.000E+20" +
            " 1.000E+06" + " 8.000E+05" + " 7.700E+01" + " -1.00E+01" + " -1.20E-05\n",
        // "(i5,3x,3(1p,g11.4),2x,1p,3e11.3)": 15000 in the E form (ten
        // columns), -15000 and -0.05 fill it ("-1.5000E+04", "-5.0000E-02"),
        // and so does -0.25 its F form f7.4 ("-0.2500": f7.3 of g11.3);
        // 12.25 (f7.2) leaves its blank; X follows 3x and keeps its text
        // ("-0.5000").
        std::string("\n    1   ") + " 1.5000E+04" + " -1.500E+04" + " -5.000E-02" + "  " + "  1.000E+01" + "  0.000E+00" +
            " -5.000E+00\n",
        std::string("\n    2   ") + "-0.5000    " + " -0.250    " + "  12.25    " + "  " + "  0.000E+00" + "  0.000E+00" +
            "  0.000E+00\n",
        // "(/,i4,1p,e12.3,3(e11.3,e10.3))": a tension capacity of -900.7
        // fills e10.3 ("-9.007E+02"); the e12.3 and e11.3 columns hold a
        // negative value with their blank.
        std::string("\n   1") + "  -1.200E+03" + "  3.000E+02" + " 3.000E+02" + "  5.000E+01" + " 0.000E+00" + " -8.500E+02" +
            " -9.01E+02\n",
    };
    for (const auto& line : lines) EXPECT_TRUE(Has(listing, line)) << line << listing;
}

TEST(InputSummaryPrint, DigitsChooseTheParts) {
    struct Case {
        int iprt1;
        bool geometry, soil, points;
        int iupdat;
    };
    const Case cases[] = {{1, true, false, true, 0}, {10, false, false, true, 1}, {1100, false, true, true, 0}};
    for (const auto& cs : cases) {
        GroupData g;
        auto& c = g.c();
        g.Pile(3, -3, "P1");
        CRNF12(c);
        c.IPRT1 = cs.iprt1;
        c.IFRC = 1;
        c.PTFRC = {std::vector<double>{1.0}, {2.0}, {3.0}, {10.0}, {0.0}, {-5.0}};
        c.ITIP[0] = -12;  // printed in the tip code columns as -12-
        PRTINP(c);
        EXPECT_EQ(c.IUPDAT, cs.iupdat);
        const std::string listing = g.Listing();
        EXPECT_EQ(Has(listing, " SUMMARY OF PILE GEOMETRY VALUES"), cs.geometry) << cs.iprt1;
        EXPECT_EQ(Has(listing, " SUMMARY OF SOIL LAYER DATA"), cs.soil) << cs.iprt1;
        EXPECT_EQ(Has(listing, " SPECIFIED POINT FORCES"), cs.points) << cs.iprt1;
        EXPECT_FALSE(Has(listing, " SUMMARY OF SPECIFIED SOIL DISPLACEMENTS"));  // NSDSP = 0
        if (cs.geometry) {
            EXPECT_TRUE(Has(listing, "\n   1    0    3 -12-       0.000")) << listing;
        }
    }
}

TEST(PileDataStorage, InterfaceFileRouteElementDataAndTiedHeads) {
    for (double offset : {0.005, 0.02}) {
        GroupData g;
        auto& c = g.c();
        c.IFUSED(2) = 1;
        c.TIETOL = 0.012000000104308128;
        Section other;
        other.D = 0.8;
        AddSection(c, other);
        c.CRSEC[1][10] = 0.25;  // imposed strain term of type 2
        g.Pile(2, 2, "A");
        g.Pile(0, 2, "B");  // dummy: tip code 0 on this route
        g.Pile(2, 2, "C");
        c.MASPIL[2] = 1;    // tied to pile 1
        for (int n = 0; n < 3; ++n) c.ZNOD[2][n] += offset;
        c.ITYPEL = {{1, 0, 2}, {2, 0, 1}};  // element k of pile p
        CRNF12(c);
        EXPECT_EQ(c.ITIP[1], 0);
        EXPECT_EQ(c.MASPIL[1], 2);
        EXPECT_EQ(c.ELTYP[0], (std::vector<int>{1, 2}));
        EXPECT_EQ(c.DIAEL[0], (std::vector<double>{1.0, 0.8}));
        EXPECT_EQ(c.ELSTRN[0], (std::vector<double>{0.0, 0.25}));
        for (double l : c.ELLEN[2]) EXPECT_NEAR(l, 2.0, 1e-12);
        // Heads of tied piles within TIETOL x the outside diameter (1.0) of the first element.
        EXPECT_EQ(c.IERR, offset > 0.012 ? 1 : 0) << offset;
        const std::string listing = g.Listing();
        EXPECT_EQ(Has(listing, " ***** ERROR MESSAGE :      470       3       1   2.000E-02\n"
                               " Explanation     : SR/CRNF12: The head of pile 3 is further from the head of pile 1,\n"),
                  offset > 0.012)
            << listing;
    }
}

// Revision-5 cross-section lines of the input summary hold, after the type
// number and the diameter and wall (g fields), the section values 13, 14, 12,
// 5, 7, 8, 9, 10, 11 in e fields. With value k set to 1000 + k, the nine e
// fields read 1013, 1014, 1012, 1005, 1007, ... 1011: parsed as numbers, so
// the widths of the g fields do not matter.
TEST(InputSummaryPrint, RevisionFiveCrossSectionColumns) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    CRNF12(c);
    ASSERT_EQ(c.IERR, 0);
    c.IREV = 5;
    c.NSUBS.assign(200, 1);
    c.NYLDPT.assign(200, 0);
    for (int k = 1; k <= 20; ++k) c.CRSEC[0][k - 1] = 1000.0 + k;
    c.IPRT1 = 1;
    PRTINP(c);
    const std::string listing = g.Listing();
    const std::string header = " SCT  DIAM  WALL  E.MODLS   G.MODLS   SIG.YLD";
    const auto at = listing.find(header);
    ASSERT_NE(at, std::string::npos) << listing;
    const auto line = listing.find("\n   1", at);
    ASSERT_NE(line, std::string::npos) << listing;
    const std::string row = listing.substr(line + 1, listing.find('\n', line + 1) - line - 1);
    ASSERT_GE(row.size(), 24u + 90u) << row;
    std::vector<double> fields;
    for (std::size_t k = 0; k < 9; ++k) fields.push_back(std::stod(row.substr(24 + 10 * k, 10)));
    EXPECT_EQ(fields, (std::vector<double>{1013, 1014, 1012, 1005, 1007, 1008, 1009, 1010, 1011})) << row;
}

// Soil layer lines of the input summary: E (e14.3), Poisson's ratio (f7.2)
// and G (the first e11.3) after the layer code, from column 34 on; the layer
// of the group has E = 1e4, nu = 0.3, G = 4e3. Parsed as numbers after the
// only g field (the layer bottom), so its width does not matter.
TEST(InputSummaryPrint, SoilLayerColumnsEThenPoissonThenG) {
    GroupData g;
    auto& c = g.c();
    g.Pile(3, 0, "P1");
    CRNF12(c);
    ASSERT_EQ(c.IERR, 0);
    c.IPRT1 = 100;
    PRTINP(c);
    const std::string listing = g.Listing();
    const auto at = listing.find(" LAYER Z-BOTTOM   NPY  NTZ  REV-CODE  E-MODULUS  POISSON  G-MODULUS");
    ASSERT_NE(at, std::string::npos) << listing;
    const auto line = listing.find("\n   1 ", at);
    ASSERT_NE(line, std::string::npos) << listing;
    const std::string row = listing.substr(line + 1, listing.find('\n', line + 1) - line - 1);
    ASSERT_GT(row.size(), 33u) << row;
    std::istringstream rest(row.substr(33));
    double E = 0, nu = 0, G = 0;
    rest >> E >> nu >> G;
    EXPECT_EQ(E, 1.0e4) << row;
    EXPECT_EQ(nu, 0.3) << row;
    EXPECT_EQ(G, 4.0e3) << row;
}
