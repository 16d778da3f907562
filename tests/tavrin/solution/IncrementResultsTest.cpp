// The increment results: accumulation of forces, displacements and soil
// reactions, the element stress, the end stiffness factor between the yield
// curves, the maximum code-check records and the convergence print.
#include <cmath>
#include <gtest/gtest.h>

#include "LoadLoopFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/SectionHinges.hpp"
#include "tavrin/solution/IncrementResults.hpp"

using looptest::Group;
using piletest::AddPile;
using piletest::PileSpec;

namespace {

struct Results : Group {
    int p = 0, d = 0;
    Results() {
        auto& c = this->c();
        p = Pile(0.0, 0.0, 2);
        PileSpec dummy;
        dummy.nel = 0;
        d = AddPile(c, dummy);
        c.MASPIL[static_cast<std::size_t>(d - 1)] = d;
        c.LVEC = 1;
        c.CCMAX.assign(1, {});
        c.CRSEC[0][3] = 1.0;  // section modulus
    }
};

}  // namespace

TEST(IncrementResults, AccumulationAndSoilReactions) {
    Results r;
    auto& c = r.c();
    c.KPYA[0] = {10.0, 10.0, 10.0};
    c.KPYC[0] = {20.0, 20.0, 20.0};
    c.KTZ[0] = {30.0, 30.0, 30.0};
    c.GSOLZZ[0] = {40.0, 40.0, 40.0};
    // Node 2: relative step (3, 4) from rest: along 5 in the direction (0.6,
    // 0.8), nothing across; axial 0.5 - 0.1; twist 0.25.
    c.DSPITR[0][1] = {3.0, 4.0, 0.5, 0.0, 0.0, 0.0};
    c.SOILD[0][1] = {0.0, 0.0, 0.1};
    c.DSPINC[0][1][5] = 0.25;
    // Node 3: accumulated relative displacement along y sets the direction
    // (0, 1); the step (1, 0) is across it.
    c.DSPACC[0][2] = {0.0, 2.0, 0.0, 0.0, 0.0, 0.0};
    c.DSPITR[0][2] = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    // Element 1: forces of the increment added to the accumulated ones.
    c.ELMFRC[0][0] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    c.FELACC[0][0] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    c.DSPHDI[1][0] = {1, 2, 3, 4, 5, 6};
    c.FHEAD[1][0] = {6, 5, 4, 3, 2, 1};
    UPDRES(c);
    EXPECT_EQ(c.FELACC[0][0], (TavrinCommon::Real12{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_NEAR(c.SREAC[0][1][0], 5.0 * 10.0 * 0.6, 1e-12);
    EXPECT_NEAR(c.SREAC[0][1][1], 5.0 * 10.0 * 0.8, 1e-12);
    EXPECT_NEAR(c.SREAC[0][1][2], 0.4 * 30.0, 1e-12);
    EXPECT_NEAR(c.SREAC[0][1][3], 2.0 * 40.0 * 0.25, 1e-12);
    // Across (0, 1): along = y' = 0, across = -x' = -1: x += 1 * 20 * 1.
    EXPECT_NEAR(c.SREAC[0][2][0], 20.0, 1e-12);
    EXPECT_NEAR(c.SREAC[0][2][1], 0.0, 1e-12);
    EXPECT_EQ(c.DSPACC[0][1], (TavrinCommon::Real6{3.0, 4.0, 0.5, 0.0, 0.0, 0.0}));
    EXPECT_EQ(c.DSPITR[0][1], (TavrinCommon::Real6{}));
    EXPECT_EQ(c.SDSACC[0][1][2], 0.1);
    // Element stress: 0.5 |N1 + N2| / A + 0.5 (B1 + B2) / W, with N = values
    // 3 and 9, the moments 4, 5 and 10, 11 (area 0.05, W = 1).
    EXPECT_NEAR(c.NODSTA[0][0][2], 0.5 * 14.0 / 0.05 + 0.5 * (std::sqrt(61.0) + std::sqrt(265.0)), 1e-12);
    // The dummy head gets its head values.
    EXPECT_EQ(c.UHACC[1], (TavrinCommon::Real6{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.FHACC[1], (TavrinCommon::Real6{6, 5, 4, 3, 2, 1}));
}

TEST(IncrementResults, EndFactorsTellTheHingesAndTheRatiosTheirPlasticCurve) {
    Results r;
    auto& c = r.c();
    c.IREV = 5;
    c.INONL = 1;
    auto& sec = c.CRSEC[0];
    sec[15] = 1.0e9;   // third check: far away
    sec[16] = 1.0e9;
    c.NYLDPT[0] = 4;
    // Elastic curve: the square |M| <= 1, |N| <= 1; plastic: |M|, |N| <= 2.
    c.YLDEM.assign(1, {});
    c.YLDEA.assign(1, {});
    c.YLDPM.assign(1, {});
    c.YLDPA.assign(1, {});
    c.YLDEM[0] = {0, 1, 1, 0};
    c.YLDEA[0] = {1, 1, -1, -1};
    c.YLDPM[0] = {0, 2, 2, 0};
    c.YLDPA[0] = {2, 2, -2, -2};
    // Element 1, end 1: moment 1.5 (between the curves); end 2: moment 0.5
    // (inside). Element 2, end 1: moment 3 (beyond the plastic curve).
    c.ELMFRC[0][0][3] = 1.5;
    c.ELMFRC[0][0][9] = 0.5;
    c.ELMFRC[0][1][3] = 3.0;
    // The hinge at node 2 (element 1's lower end, element 2's upper end) is
    // on its curve and turned by 0.01 in the increment; node 1's is rigid.
    c.HINGES.assign(c.NPH, {});
    c.HINGES[0].assign(static_cast<std::size_t>(c.NELPIL[0] + 1), {});
    c.HINGES[0][1].state = 1;
    c.HINGES[0][1].step = {0.01, 0.0};
    c.HINGES[0][1].plastic = {0.02, 0.0};
    UPDRES(c);
    EXPECT_EQ(c.ENDFAC[0][0][0], 1.0);
    EXPECT_EQ(c.ENDFAC[0][0][1], SectionHinges::kPlasticFactor);
    EXPECT_EQ(c.ENDFAC[0][1][0], SectionHinges::kPlasticFactor);
    EXPECT_NEAR(c.HINGES[0][1].plastic[0], 0.03, 1e-15);
    EXPECT_EQ(c.HINGES[0][0].plastic[0], 0.0);
    // The ratios to the plastic curve: 1.5 / 2 and 3 / 2.
    EXPECT_NEAR(c.YLDRAT[0][0][0], 0.75, 1e-12);
    EXPECT_NEAR(c.YLDRAT[0][1][0], 1.5, 1e-12);
    // Element stress: 0.5 (1.5 + 0.5) / W.
    EXPECT_NEAR(c.NODSTA[0][0][2], 1.0, 1e-12);
    // The listing names the hinges of the increment.
    PRTCNV(c);
    EXPECT_NE(r.Listing().find(" PILE   1: SECTIONS ON THEIR PLASTIC CURVE (HINGES) AT NODES 2\n"), std::string::npos)
        << r.Listing();
}

TEST(IncrementResults, ConvergencePrintSelectsTheTablesByTheDigitsOfTheOutputCode) {
    for (int iprt2 : {0, 1111}) {
        Results r;
        auto& c = r.c();
        c.IPRT2 = iprt2;
        c.ITER = 4;
        c.MISC(1) = 1;
        c.EQNERR = 2.5e-9;
        c.FHACC[0] = {1, 2, 3, 0, 0, 0};
        c.FHACC[1] = {100, 100, 100, 100, 100, 100};  // the dummy head is left out of the sum
        PRTCNV(c);
        const std::string lis = r.Listing();
        EXPECT_NE(lis.find("\n CONV CRIT SATISFIED AFTER     4 ITERATIONS\n"), std::string::npos) << lis;
        EXPECT_NE(lis.find("\n LAST EQUATION SOLUTION ERROR =   2.500E-09\n"), std::string::npos) << lis;
        EXPECT_EQ(lis.find(" PILE HEAD GLOBAL") != std::string::npos, iprt2 != 0);
        if (iprt2 != 0) {
            // Forces (1, 2, 3) at the origin: the sum is the force itself.
            EXPECT_NE(lis.find("  1.0000E+00  2.0000E+00  3.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00\n"),
                      std::string::npos)
                << lis;
        }
    }
}

// Head coordinates at the largest offsets the input accepts (the offsets of
// the interface-file route are in the node coordinates): each keeps a blank
// before it, in twelve columns, two decimals while they fit after the blank,
// else the E form: -99999999.5 (-99999999.50 needs twelve) is "-1.0000E+08"
// after a blank, 12345678.25 " 12345678.25", 100007.5 "   100007.50".
TEST(IncrementResults, HeadTablesKeepTheirCoordinatesApartAtEveryOffset) {
    Results r;
    auto& c = r.c();
    c.IPRT2 = 1;
    c.XNOD[0][0] = -99999999.5;
    c.YNOD[0][0] = 12345678.25;
    c.ZNOD[0][0] = 100007.5;
    PRTCNV(c);
    const std::string lis = r.Listing();
    EXPECT_NE(lis.find("\n   1   0 -1.0000E+08 12345678.25   100007.50     0.0000E+00"), std::string::npos) << lis;
}

TEST(IncrementResults, CodeCheckFillsTheMaximumRecordAndAnyErrorOfTheCheckStopsTheRun) {
    for (double fy : {3.55e8, 0.0}) {
        Results r;
        auto& c = r.c();
        c.NURCHK = 1;
        auto& sec = c.CRSEC[0];
        sec[1] = 0.05;    // wall
        sec[4] = 0.0;     // EA and EI from the diameter and the wall
        sec[6] = 0.0;
        sec[12] = 2.1e11;  // E
        sec[11] = fy;
        // Growing moments down the pile: the largest ratio at the bottom end
        // of element 2 (node 3).
        c.ELMFRC[0][0][3] = 1.0e5;
        c.ELMFRC[0][0][9] = 2.0e5;
        c.ELMFRC[0][1][3] = 3.0e5;
        c.ELMFRC[0][1][9] = 4.0e5;
        if (fy == 0.0) {
            EXPECT_THROW(UPDRES(c), Common::FailedanalysisException);
            EXPECT_NE(r.RunLog().find(" **** SR/UPDRES : Error from SR/CODCHK  NP,NE,IERR =   1   1   4"), std::string::npos);
            continue;
        }
        UPDRES(c);
        const auto& u = c.UTILRT[0];
        ASSERT_GT(u[1][1], u[1][0]);
        ASSERT_GT(u[1][0], u[0][1]);
        ASSERT_EQ(c.CCMAX[0].size(), 2u);
        const auto& m = c.CCMAX[0][0];
        EXPECT_EQ(m[0], u[1][1]);
        EXPECT_EQ(m[1], 1.0);
        EXPECT_EQ(m[9], c.ZNOD[0][2]);
        EXPECT_EQ(m[4], 4.0e5);  // the resultant moment of that end
        EXPECT_EQ(c.CCMAX[0][1][0], 0.0);  // the dummy head has no result
    }
}

// A wall too thin for the check (D/t = 1.0/0.005 = 200): the increment
// results rate both ends of the two elements at every increment, and the
// ratio is reported once for each end (four messages after two increments,
// whose forces differ).
TEST(IncrementResults, SlendernessMessageOncePerElementEnd) {
    Results r;
    auto& c = r.c();
    c.NURCHK = 1;
    auto& sec = c.CRSEC[0];
    sec[0] = 1.0;
    sec[1] = 0.005;
    sec[4] = 0.0;
    sec[6] = 0.0;
    sec[12] = 2.1e11;
    sec[11] = 3.55e8;
    c.ELMFRC[0][0][4] = 1.0e5;
    c.ELMFRC[0][1][4] = 2.0e5;
    testing::internal::CaptureStderr();
    UPDRES(c);
    UPDRES(c);
    testing::internal::GetCapturedStderr();
    const std::string log = r.RunLog();
    int n = 0;
    for (auto at = log.find("ratio is higher than 120"); at != std::string::npos;
         at = log.find("ratio is higher than 120", at + 1))
        ++n;
    EXPECT_EQ(n, 4) << log;
    EXPECT_EQ(c.UTILRT[0][1][1], 9.99899959564209);
}
