#include "tavrin/input/FormattedInputReader.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "InputFixtures.hpp"
#include "InputRun.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using inputtest::InputRun;
using inputtest::Join;
using inputtest::LastLines;
using inputtest::Rev4;
using inputtest::Rev5;
using testsupport::ReadFile;

namespace {

std::string Padded(std::string s) {
    s.resize(80, ' ');
    return s;
}

}  // namespace

TEST(Readsp, RevisionFiveInputReadsIntoTheState) {
    InputRun run(Join(Rev5()));
    TavrinCommon& c = *run;
    READSP(c, 0, 0);
    ASSERT_EQ(c.IERR, 0) << run.Log();
    EXPECT_EQ(std::string(c.TITLE.elems, 80), Padded("Title of the test run"));
    EXPECT_EQ(c.IREV, 5);
    EXPECT_EQ(c.IRVDAT, (std::vector<int>{2009, 9, 1}));
    EXPECT_EQ(c.FRCFAC, 2.0);
    EXPECT_EQ(c.LENFAC, 0.5);
    EXPECT_EQ(c.NPH, 6);
    EXPECT_EQ(c.NLPH, 4);
    EXPECT_EQ(c.JACK, 1);
    EXPECT_EQ(c.JACKNEW, 1);
    EXPECT_EQ(c.NUMVEC, 2);
    EXPECT_EQ(c.ISTART, 12);
    EXPECT_EQ(c.ISECM, 1);
    EXPECT_EQ(c.NURCHK, 2);
    EXPECT_EQ(c.IPRT1, 3);
    EXPECT_EQ(c.JECHO, 1);
    EXPECT_EQ(c.MISC(1), 1);
    EXPECT_EQ(c.MISC(3), 10);
    EXPECT_EQ(c.MISC(5), 30);
    EXPECT_EQ(c.IFNAME(1, 1), "PLAT");
    EXPECT_EQ(c.IFNAME(1, 2), "M21");
    EXPECT_EQ(c.IFNAME(1, 3), "FORMATTED");
    EXPECT_EQ(c.IFNAME(1, 4), ".VRX");
    EXPECT_EQ(c.IFNAME(1, 5), "PLATM21.VRX");
    EXPECT_EQ(c.IFNAME(2, 2), "T1");
    EXPECT_EQ(c.IFNAME(2, 5), "PLATT1.FEM");
    // The offsets 1, 2, 3 are lengths: times LENFAC 0.5.
    EXPECT_EQ(c.DELTAX, 0.5);
    EXPECT_EQ(c.DELTAY, 1.0);
    EXPECT_EQ(c.DELTAZ, 1.5);
    // Cosines in input order; TRAMAT(r, j) = COSjr in both diagonal blocks.
    EXPECT_EQ(c.COS.values, (std::array<double, 9>{0, 1, 0, -1, 0, 0, 0, 0, 1}));
    for (int r = 1; r <= 6; ++r)
        for (int k = 1; k <= 6; ++k) {
            double e = 0.0;
            if ((r <= 3) == (k <= 3)) e = c.COS.values[static_cast<std::size_t>(3 * ((k - 1) % 3) + (r - 1) % 3)];
            EXPECT_EQ(c.TRAMAT(r, k), e) << r << "," << k;
        }
    EXPECT_EQ(c.NOTRAN, 0);
    EXPECT_EQ(c.INTER, 1);
    EXPECT_EQ(c.DISTIN, 50.0);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(std::string(c.PRFLAB[p].elems, 10), "SAND      ");
        EXPECT_EQ(c.SCRPIL[p], -12.5);
        EXPECT_EQ(c.PTQFAC[p], (std::array<double, 3>{1.0, 1.0, 1.0}));
    }
    for (int p = 3; p < 6; ++p) {
        EXPECT_EQ(std::string(c.PRFLAB[p].elems, 10), "CLAY      ");
        EXPECT_EQ(c.SCRPIL[p], -15.0);
        EXPECT_EQ(c.PTQFAC[p], (std::array<double, 3>{0.8, 1.0, 1.0}));
    }
    EXPECT_EQ(c.SCOUR, -12.5);
    EXPECT_EQ(c.NUMPRF, 2);
    EXPECT_EQ(c.IFRC, 2);
    EXPECT_EQ(c.PTFRC[0], (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(c.PTFRC[1], (std::vector<double>{1.0, 2.5}));
    EXPECT_EQ(c.PTFRC[2], (std::vector<double>{1.5, -50.0}));
    EXPECT_EQ(c.PTFRC[3], (std::vector<double>{20.0, 80.0}));
    EXPECT_EQ(c.PTFRC[5], (std::vector<double>{60.0, 120.0}));
    EXPECT_EQ(c.CCHECK, 1);
    EXPECT_EQ(c.ICCOPT, 1);
    EXPECT_EQ(c.CCFAC(1), 0.9);
    EXPECT_EQ(c.CCFAC(5), 1.3);
    EXPECT_EQ(c.ICCUNI, 2);
    EXPECT_EQ(c.CCZREF, -2.5);  // P8 -5, a level: times LENFAC 0.5
    EXPECT_EQ(c.ACCX, 0.1);
    EXPECT_EQ(c.ACCZ, 0.3);
    EXPECT_EQ(c.NUMINC, (std::vector<int>{2, 1}));
    EXPECT_EQ(c.KEEP, (std::vector<int>{0, 1}));
    EXPECT_EQ(c.VECFAC[0], (std::array<double, 3>{1.0, 0.5, 0.25}));
    EXPECT_EQ(c.VECFAC[1], (std::array<double, 3>{2.0, 1.0, 0.0}));
    EXPECT_EQ(c.LINCNT, 55);
    EXPECT_EQ(c.PI, 2.0 * std::asin(1.0));

    // The increment lines, one per call.
    c.NELPIL.assign(6, 10);
    READSP(c, 1, 1);
    ASSERT_EQ(c.IERR, 0) << run.Log();
    EXPECT_EQ(c.NINC, 1);
    EXPECT_EQ(c.MAXIT, 50);
    EXPECT_EQ(c.QTOT, 0.5);
    EXPECT_EQ(c.CONV, 0.001);
    EXPECT_EQ(c.MISC(11), 300);
    EXPECT_EQ(c.MISC(12), 7);
    EXPECT_EQ(c.IEQSTF, 1);
    EXPECT_EQ(c.NPCAL, 3);
    EXPECT_EQ(c.IEQRUN, 0);
    READSP(c, 1, 2);
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(c.MAXIT, 20);
    EXPECT_EQ(c.IPRT2, 1);
    EXPECT_EQ(c.IPRT3, 2);
    EXPECT_EQ(c.NPTRC, 3);
    // CONV 0 takes the default 0.001, a length: times LENFAC 0.5.
    EXPECT_EQ(c.CONV, 0.0010000000474974513 * 0.5);
    EXPECT_EQ(c.MISC(6), 1);
    EXPECT_EQ(c.MISC(10), 5);
    EXPECT_EQ(c.MISC(11), 99);
    EXPECT_EQ(c.IEQSTF, 0);
    EXPECT_EQ(c.NPCAL, 0);
    READSP(c, 2, 1);  // a logical line over two physical lines
    ASSERT_EQ(c.IERR, 0);
    EXPECT_EQ(c.MAXIT, 500);
    EXPECT_EQ(c.IEQSTF, 1);
    EXPECT_EQ(c.NPCAL, 999);
    EXPECT_EQ(c.MISC(12), 0);
    EXPECT_EQ(c.LINCNT, 59);

    const std::string log = run.Log();
    EXPECT_NE(log.find("\n Input data is for revision 5 : 2009-09-01\n"), std::string::npos);
    EXPECT_NE(log.find("\n **** SR/READSP : JACK SET TO 10 OR 11 =>  'NEW' 'CORRECT' CALCULATION OF PILE\n"
                       "                  SHEAR DEFORMATION.\n"),
              std::string::npos);
    EXPECT_NE(log.find("\n WARNING FROM SR/READSP :  JECHO =    7\n"), std::string::npos);
    EXPECT_NE(log.find("\n **** SR/READSP : MATRIX INTERFACE FILE NAME: PLATM21.VRX\n"), std::string::npos);
    const std::string force = "\n WARNING FROM SR/READSP : POINT FORCES Z-LEVEL :\n FORCE, Z-LEV, SOIL SURF =    2"
                              "      -50.000      -12.500\n";
    EXPECT_NE(log.find(force), std::string::npos);
    EXPECT_EQ(log.find("FORCE, Z-LEV, SOIL SURF =    1"), std::string::npos);
    EXPECT_NE(log.find("\n WARNING FROM SR/READSP : \"CONV\" CHANGED TO   0.00050\n"), std::string::npos);
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(force), std::string::npos);
}

TEST(Readsp, RevisionFourInputWithDefaults) {
    auto lines = Rev4();
    lines[7] = "0";
    InputRun run(Join(lines));
    TavrinCommon& c = *run;
    READSP(c, 0, 0);
    ASSERT_EQ(c.IERR, 0) << run.Log();
    EXPECT_EQ(c.IREV, 4);
    EXPECT_EQ(c.FRCFAC, 1.0);
    EXPECT_EQ(c.LENFAC, 1.0);
    EXPECT_EQ(c.JACK, 0);
    EXPECT_EQ(c.JACKNEW, 0);
    EXPECT_EQ(c.LAYER, 12);
    EXPECT_EQ(c.NSDSP, 2);
    EXPECT_EQ(c.NURCHK, 0);
    EXPECT_EQ(c.JECHO, 0);
    EXPECT_EQ(c.IFNAME(1, 1), " ");
    EXPECT_EQ(c.IFNAME(1, 2), "M21");
    EXPECT_EQ(c.IFNAME(1, 3), "UNFORMATTED");
    EXPECT_EQ(c.IFNAME(1, 5), " M21.VRU");
    EXPECT_EQ(c.IFNAME(2, 5), " T1.FEM");
    EXPECT_EQ(c.ALFA, 180.0);
    EXPECT_EQ(c.COS.values, (std::array<double, 9>{1, 0, 0, 0, -1, 0, 0, 0, -1}));
    EXPECT_EQ(c.TRAMAT(5, 5), -1.0);
    EXPECT_EQ(c.TRAMAT(4, 4), 1.0);
    EXPECT_EQ(c.INTER, 0);
    EXPECT_EQ(c.NUMPRF, 1);
    EXPECT_EQ(std::string(c.PRFLAB[0].elems, 10), std::string(10, ' '));
    EXPECT_EQ(c.SCRPIL, (std::vector<double>{-25.0, -25.0, -20.0}));
    EXPECT_EQ(c.SCOUR, -20.0);
    EXPECT_EQ(c.IFRC, 0);
    EXPECT_TRUE(c.PTFRC[0].empty());
    EXPECT_EQ(c.CCHECK, 0);
    READSP(c, 1, 1);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.MAXIT, 10);
    const std::string log = run.Log();
    EXPECT_NE(log.find("\n Input data is for revision 4 : 2006-06-11\n"), std::string::npos);
    EXPECT_NE(log.find("'OLD' APPROXIMATE CALCULATION OF PILE"), std::string::npos);
    EXPECT_NE(log.find("\n\n\n **** SR/READSP : NEITHER ALFA/BETA, NOR DIRCOS SPECIFIED FOR SUPERSTRUCTURE\n"
                       "                  ALFA= 180.0 DEGR. USED AS DEFAULT.\n\n"),
              std::string::npos);
    EXPECT_NE(log.find("\n WARNING FROM SR/READSP :  JECHO =   -3\n"), std::string::npos);
    EXPECT_EQ(log.find("MATRIX INTERFACE FILE NAME"), std::string::npos);
}

// Revision 4 has no selector line: MISC(1) 11 chooses the NORSOK check, 12
// the ISO check, anything else none. It is known once the input is read.
TEST(Readsp, RevisionFourSelectsTheMemberCheckByMiscOne) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"11 0 0 0 0", 1}, {"12 0 0 0 0", 2}, {"1 0 0 0 0", 0}, {"13 0 0 0 0", 0}, {"0 11 12 0 0", 0}};
    for (const auto& [misc, selector] : cases) {
        auto lines = Rev4();
        lines[7] = "0";
        lines[16] = misc;
        InputRun run(Join(lines));
        TavrinCommon& c = *run;
        c.NURCHK = 3;  // whatever was there before
        READSP(c, 0, 0);
        ASSERT_EQ(c.IERR, 0) << run.Log();
        EXPECT_EQ(c.NURCHK, selector) << misc;
    }
}

TEST(Readsp, CommentLinesAndTheEndLine) {
    std::vector<std::string> lines = Rev4();
    lines[7] = "0";
    std::vector<std::string> input = lines;
    input[0] = "C title starting with C is kept";
    input.insert(input.begin() + 3, "* comment");
    input.insert(input.begin() + 4, "Comment starting with C");
    input.push_back("END of the input");
    input.push_back("this line is not copied");
    input[11] = "12" + std::string(98, ' ') + "X";  // LAYER; a line is copied whole
    input[2] = "control section header in lower case";
    InputRun run(Join(input));
    READSP(*run, 0, 0);
    ASSERT_EQ(run->IERR, 0) << run.Log();
    run.Log();
    Common::CloseUnit(*run, run->NF26);
    std::vector<std::string> expected = lines;
    expected[0] = "C title starting with C is kept";
    expected[2] = "control section header in lower case";
    expected[9] = input[11];
    std::string tmp;
    for (const auto& l : expected) tmp += (l.size() > 80 ? l : Padded(l)) + "\n";
    EXPECT_EQ(ReadFile("TAVRIN.TMP"), tmp);
    EXPECT_EQ(std::string(run->TITLE.elems, 80), Padded("C title starting with C is kept"));
}

TEST(Readsp, PositionFromAnglesOrCosines) {
    {
        auto lines = Rev5();
        lines[25] = "90.0";                        // BETA alone
        for (int k = 29; k <= 31; ++k) lines[k] = "0 0 0";  // no cosines
        InputRun run(Join(lines));
        TavrinCommon& c = *run;
        READSP(c, 0, 0);
        ASSERT_EQ(c.IERR, 0) << run.Log();
        const double c90 = std::cos(90.0 * c.PI / 180.0);
        EXPECT_EQ(c.COS.values, (std::array<double, 9>{c90, 0, 1, 0, 1, -0.0, -1, 0, c90}));
        EXPECT_NEAR(c90, 6.1e-17, 1e-18);
        EXPECT_EQ(c.TRAMAT(3, 1), 1.0);  // column 1 holds cosine line 1
        EXPECT_EQ(c.TRAMAT(6, 4), 1.0);
    }
    {
        auto lines = Rev5();
        lines[24] = "30.0";  // ALFA with cosines: the cosines are used
        InputRun run(Join(lines));
        TavrinCommon& c = *run;
        READSP(c, 0, 0);
        ASSERT_EQ(c.IERR, 0);
        EXPECT_EQ(c.COS.values, (std::array<double, 9>{0, 1, 0, -1, 0, 0, 0, 0, 1}));
        EXPECT_NE(run.Log().find("\n **** SR/READSP : BOTH ALFA/BETA, AND DIRCOS SPECIFIED FOR SUPERSTRUCTURE\n"
                                 "                THE DIRECTION COSINES ARE USED\n"),
                  std::string::npos);
    }
}

// The code-check header is recognised wherever it stands on its line: one
// column before the usual columns 28-56, in column 2 (a line that begins
// with C is a comment), or further right, the
// eight parameters below it are read (P2 0.9, P7 2.9 -> 2, P8 -5, a level
// times the fixture's LENFAC 0.5) and the load application section follows.
TEST(Readsp, CodeCheckHeaderAnywhereOnItsLine) {
    for (const char* header : {"                          CODE CHECK PARAMETERS SECTION",  // columns 27-55
                               " CODE CHECK PARAMETERS SECTION",
                               " CODE CHECK PARAMETERS SECTION (NORSOK, P2 = 0.9)",
                               "                                            CODE CHECK PARAMETERS SECTION"}) {
        auto lines = Rev5();
        lines[46] = header;
        InputRun run(Join(lines));
        READSP(*run, 0, 0);
        ASSERT_EQ(run->IERR, 0) << header << "\n" << run.Log();
        EXPECT_EQ(run->CCHECK, 1) << header;
        EXPECT_EQ(run->CCFAC(1), 0.9) << header;
        EXPECT_EQ(run->ICCUNI, 2) << header;
        EXPECT_EQ(run->CCZREF, -2.5) << header;
        EXPECT_EQ(run->ACCY, 0.2) << header;
    }
}

// Profile lines may leave gaps: each pile in one is named in a warning on the
// run log and the listing (it has no soil), and the reading goes on.
TEST(Readsp, PilesOnNoProfileLineAreNamed) {
    auto lines = Rev5();
    lines[37] = "1 1 'SAND' -25.0 1.0 1.0 1.0";  // piles 2 and 3 left out
    InputRun run(Join(lines));
    TavrinCommon& c = *run;
    READSP(c, 0, 0);
    ASSERT_EQ(c.IERR, 0) << run.Log();
    const std::string warning2 = "\n WARNING FROM SR/READSP :  PILE 002 IS NAMED ON NO SOIL PROFILE/SCOUR LINE\n"
                                 "                  IT HAS NO SOIL (BLANK LABEL, CURVE FACTORS 0, SCOUR 0)\n";
    const std::string log = run.Log();
    EXPECT_NE(log.find(warning2), std::string::npos) << log;
    EXPECT_NE(log.find(" PILE 003 IS NAMED ON NO SOIL"), std::string::npos);
    EXPECT_EQ(log.find(" PILE 001 IS NAMED ON NO SOIL"), std::string::npos);
    EXPECT_EQ(log.find(" PILE 004 IS NAMED ON NO SOIL"), std::string::npos);
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(warning2), std::string::npos);
    EXPECT_EQ(c.SCRPIL[1], 0.0);
    EXPECT_EQ(c.PTQFAC[2][0], 0.0);
}

// ALFA alone (no BETA, no cosines): with a = 30 degrees and b = 0, the rule
// COS12 = sin a sin b, COS13 = cos a sin b, COS22 = cos a, COS23 = -sin a,
// COS32 = sin a cos b, COS33 = cos a cos b gives the rotation about the x
// axis: rows (1, 0, 0), (0, cos 30, -0.5), (0, 0.5, cos 30). A sign error in
// COS23 or COS32 shows in the value, one in COS12 in the sign of its zero.
TEST(Readsp, DirectionCosinesFromAlfaAlone) {
    auto lines = Rev5();
    lines[24] = "30.0";
    for (int k = 29; k <= 31; ++k) lines[k] = "0 0 0";
    InputRun run(Join(lines));
    TavrinCommon& c = *run;
    READSP(c, 0, 0);
    ASSERT_EQ(c.IERR, 0) << run.Log();
    const double a = 30.0 * c.PI / 180.0;
    const auto& v = c.COS.values;
    EXPECT_EQ(v[0], 1.0);
    EXPECT_EQ(v[1], 0.0);
    EXPECT_FALSE(std::signbit(v[1]));  // sin a x sin 0 = +0
    EXPECT_EQ(v[2], 0.0);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], std::cos(a));
    EXPECT_EQ(v[5], -std::sin(a));
    EXPECT_NEAR(v[5], -0.5, 1e-15);
    EXPECT_EQ(v[6], -0.0);
    EXPECT_EQ(v[7], std::sin(a));
    EXPECT_NEAR(v[7], 0.5, 1e-15);
    EXPECT_NEAR(v[8], 0.8660254037844386, 1e-15);
}

// The NORSOK check (NURCHK = 1) divides its resistances by P2: a factor that
// is not positive is read with a warning on the run log and the listing; the
// other checks do not use P2.
TEST(Readsp, NorsokMaterialFactorThatIsNotPositive) {
    struct Case {
        const char* nurchk;
        const char* p2;
        bool warned;
    };
    const Case cases[] = {{"1", "0.0", true}, {"1", "-1.15", true}, {"1", "1.15", false}, {"2", "0.0", false}};
    const std::string warning = "\n WARNING FROM SR/READSP : CODE CHECK PARAMETERS   MATERIAL FACTOR P2 =";
    for (const auto& t : cases) {
        auto lines = Rev5();
        lines[13] = t.nurchk;
        lines[47] = std::string("1.7 ") + t.p2 + " 1.0 1.1 1.2 1.3 2 -5.0";
        InputRun run(Join(lines));
        TavrinCommon& c = *run;
        READSP(c, 0, 0);
        ASSERT_EQ(c.IERR, 0) << run.Log();
        const std::string expected = warning + (t.p2[0] == '-' ? " -1.1500E+00" : "  0.0000E+00") +
                                     "\n                           IS NOT POSITIVE: THE NORSOK UTILISATION RATIOS "
                                     "ARE NOT VALID\n";
        EXPECT_EQ(run.Log().find(expected) != std::string::npos, t.warned) << t.nurchk << " " << t.p2 << run.Log();
        EXPECT_EQ(run.Listing().find(expected) != std::string::npos, t.warned) << t.nurchk << " " << t.p2;
        EXPECT_EQ(run.Log().find(warning) != std::string::npos, t.warned) << t.nurchk << " " << t.p2;
    }
}

// Input lines are read whole: a number that runs past column 80 is not cut
// there (-25.125 read as -2), and a number after 80 leading blanks is read,
// not lost.
TEST(Readsp, NumbersPastColumn80AreReadWhole) {
    std::vector<std::string> lines = Rev4();
    lines[7] = "0";
    lines[35] = std::string(90, ' ') + "12.5";                    // DISTIN
    lines[37] = "1 2" + std::string(75, ' ') + "-25.125";          // the number in columns 79 to 85
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    ASSERT_EQ(run->IERR, 0) << run.Log();
    EXPECT_EQ(run->DISTIN, 12.5);
    EXPECT_EQ(run->SCRPIL[0], -25.125);
    EXPECT_EQ(run->SCRPIL[1], -25.125);
    EXPECT_EQ(run->SCRPIL[2], -20.0);
}

// A criterion below 1e-6 (after LENFAC 0.5 of the fixture) is raised to
// 1e-6, never loosened; one at or above it is kept.
TEST(Readsp, ConvergenceCriterionBelowTheFloorIsRaisedToIt) {
    struct Case {
        const char* conv;
        double expected;
        bool warned;
    };
    // The fixture's LENFAC is 0.5: the floor is 1e-6 x 0.5 after the factor.
    const Case cases[] = {{"2e-9", 0.5e-6, true},   {"9e-7", 0.5e-6, true},        {"1e-6", 0.5e-6, false},
                          {"1.9e-6", 0.95e-6, false}, {"3e-6", 1.5e-6, false}};
    for (const Case& k : cases) {
        std::vector<std::string> lines = Rev5();
        lines[55] = std::string("1 1 50 0 0 0 0.5 ") + k.conv + " 0 0 0 0 0 300 7";
        InputRun run(Join(lines));
        TavrinCommon& c = *run;
        READSP(c, 0, 0);
        ASSERT_EQ(c.IERR, 0) << run.Log();
        c.NELPIL.assign(6, 10);
        READSP(c, 1, 1);
        ASSERT_EQ(c.IERR, 0) << run.Log();
        EXPECT_EQ(c.CONV, k.expected) << k.conv;
        const std::string log = run.Log();
        EXPECT_EQ(log.find("IS BELOW THE SMALLEST CRITERION\n                           RAISED TO  5.0000E-07\n") !=
                      std::string::npos,
                  k.warned)
            << k.conv << log;
    }
}

// A value line whose remark runs far past column 640 is read; one of 640
// columns too.
TEST(Readsp, LongRemarksAndLinesOf640Columns) {
    std::vector<std::string> lines = Rev5();
    lines[4] = "2.0   FRCFAC " + std::string(700, 'r');
    lines[5] = "0.5" + std::string(636, ' ') + "7";  // LENFAC, a surplus number in column 640
    lines[35] = "1" + std::string(636, ' ') + "100.0";  // DISTIN ends in column 642: its first number is read
    InputRun run(Join(lines));
    READSP(*run, 0, 0);
    ASSERT_EQ(run->IERR, 0) << run.Log();
    EXPECT_EQ(run->FRCFAC, 2.0);
    EXPECT_EQ(run->LENFAC, 0.5);
    EXPECT_EQ(run->DISTIN, 0.5);
}
