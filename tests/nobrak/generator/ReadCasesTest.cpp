// Accepted descriptions that exercise the generation of omitted entries,
// the table ranges, the limits and the state before reading.
#include "DescriptionFixture.hpp"

#include <cmath>
#include <limits>

using namespace nobraktest;

// A fresh NobrakCommon holds blank text fields, zero tables, zero counters and a false flag.
// INIPIL is then checked to reset the per-pile tables NSEG, TMPNOD and SEG, up to their last
// slots.
TEST(State, ZeroAtConstructionAndPerPileTablesClearedByInipil) {
    nobrak::NobrakCommon cmn;
    EXPECT_EQ(cmn.TITLE, std::string(80, ' '));
    EXPECT_EQ(cmn.LINE, std::string(640, ' '));
    EXPECT_EQ(cmn.IDATE, (std::vector<int>{0, 0, 0}));
    for (double v : cmn.CRSVAL.values()) EXPECT_EQ(v, 0.0);
    for (int v : cmn.CMPSUB.values()) EXPECT_EQ(v, 0);
    // CRSVAL has 20 values per cross section (first index) and 200 cross sections (second index),
    // as the accesses CRSVAL(k, 1) elsewhere use it.
    EXPECT_EQ(cmn.CRSVAL.size1(), 20);
    EXPECT_EQ(cmn.CRSVAL.size2(), 200);
    EXPECT_EQ(cmn.NUMPIL + cmn.NREV + cmn.IERR, 0);
    EXPECT_FALSE(cmn.printpil_save);
    // First index fastest.
    cmn.CRSVAL(2, 1) = 5.0;
    // With 20 rows, (2, 1) sits at flat offset (2 - 1) + (1 - 1) * 20 = 1 of values().
    EXPECT_EQ(cmn.CRSVAL.values()[1], 5.0);
    // Row 21 is one past size1, so the accessor throws instead of reaching into the next column.
    EXPECT_THROW(cmn.CRSVAL(21, 1), std::out_of_range);
    // The last slots of the tables (pile 200, node 451) are set so the clearing is checked to the
    // very end of each table.
    cmn.NSEG(200) = 3;
    cmn.TMPNOD(451, 200) = 7.0;
    // INIPIL leaves +0.0 in place of a negative zero and a NaN too.
    cmn.TMPNOD(1, 1) = -0.0;
    cmn.TMPNOD(2, 100) = std::numeric_limits<double>::quiet_NaN();
    cmn.SEG(20, 5) = 9;
    nobrak::INIPIL(cmn);
    EXPECT_EQ(cmn.NSEG(200), 0);
    EXPECT_EQ(cmn.TMPNOD(451, 200), 0.0);
    // EXPECT_EQ alone would pass a -0.0 and fail a NaN; together with signbit it proves a positive
    // zero in both slots.
    for (double v : {cmn.TMPNOD(1, 1), cmn.TMPNOD(2, 100)}) {
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
    EXPECT_EQ(cmn.SEG(20, 5), 0);
}

// The description is edited to four piles. Only piles 1 and 4 are given, so piles 2 and 3 are
// generated at 1/3 and 2/3 of the way between them. For example, the pile 3 tip z is 32 + (37 -
// 32) * 2/3 = 35.333.
TEST(ReadCases, OmittedPilesLieOnTheLineBetweenTheGivenOnes) {
    std::string text = Replace(Rev4Description(), " 3        piles", " 4        piles");
    text = Replace(text,
                   "   2  1  2     0.0 0.0 0.0     0.0 0.0  0.0\n   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0\n",
                   "   4  0  0    20.0 3.0 -3.0   -4.0 6.0 37.0\n");
    // The segment table needs a row for every pile, the generated ones included.
    text = Replace(text, "   3  0\n", "   2  0\n   3  0\n   4  0\n");
    // The tip/fix range that ended at pile 3 is widened to the new last pile.
    text = Replace(text, "   3  3  0  0\n", "   3  4  0  0\n");
    ReadRun run;
    const std::string log = run.Read(text);
    ASSERT_EQ(run.cmn.IERR, 0) << log;
    auto& c = run.cmn;
    // Heads from (-10, 0, 0) to (20, 3, -3), tips from (-34, 0, 32) to (-4, 6, 37).
    EXPECT_NEAR(c.HEAD(1, 2), 0.0, 1e-12);
    EXPECT_NEAR(c.HEAD(2, 2), 1.0, 1e-12);
    EXPECT_NEAR(c.HEAD(3, 3), -2.0, 1e-12);
    EXPECT_NEAR(c.TIP(1, 3), -14.0, 1e-12);
    EXPECT_NEAR(c.TIP(2, 2), 2.0, 1e-12);
    EXPECT_NEAR(c.TIP(3, 3), 35.0 + 1.0 / 3.0, 1e-12);
    // A generated pile is no copy of another pile: its NGEN stays 0.
    EXPECT_EQ(c.NGEN(3), 0);
}

// Four types are declared, but only types 1 and 4 are given. The generated types 2 and 3 take
// values at fractions 0.25 and 0.75 between them. For example, TOSTIF(2) = 0 + 4.0e7 * 0.25 =
// 1.0e7, FLDWGT(3) = 10.25 + 2.0 * 0.75 = 11.75, and WALL(2) = 0.06 - 0.04 * 0.25 = 0.05.
TEST(ReadCases, OmittedCrossSectionsAtQuarterPoints) {
    std::string text = Replace(Rev4Description(), " 2        cross sections", " 4        cross sections");
    text = Replace(text, "    2   1  2.0  0.05  0 0 0 0 10.25\n", "    4   1  2.0  0.02  0 0 0 4.0E7 12.25\n");
    ReadRun run;
    const std::string log = run.Read(text);
    ASSERT_EQ(run.cmn.IERR, 0) << log;
    auto& c = run.cmn;
    EXPECT_NEAR(c.WALL(2), 0.06 + (0.02 - 0.06) * 0.25, 1e-15);
    EXPECT_NEAR(c.WALL(3), 0.06 + (0.02 - 0.06) * 0.75, 1e-15);
    EXPECT_NEAR(c.TOSTIF(2), 1.0e7, 1e-6);
    EXPECT_NEAR(c.FLDWGT(3), 11.75, 1e-12);
    EXPECT_EQ(c.CRSMAT(3), 1);
}

// Five piles are declared, and the tip/fix ranges 1-2 and 4-5 leave pile 3 out. Pile 3 keeps tip
// code 0. Pile 4 is omitted from the geometry, so its head lies halfway between piles 3 and 5: y =
// (0 + 9) / 2 = 4.5.
TEST(ReadCases, TipFixRangesWithAGap) {
    std::string text = Replace(Rev4Description(), " 3        piles", " 5        piles");
    text = Replace(text, "   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0\n",
                   "   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0\n   5  0  0     0.0 9.0 -5.0    0.0 9.0 -5.0\n");
    text = Replace(text, "   3  0\n", "   3  0\n   4  0\n   5  0\n");
    text = Replace(text, "   1  2  1  3\n   3  3  0  0\n", "   1  2  1  0\n   4  5  2  0\n");
    ReadRun run;
    const std::string log = run.Read(text);
    ASSERT_EQ(run.cmn.IERR, 0) << log;
    EXPECT_EQ(run.cmn.ITIP(2), 1);
    EXPECT_EQ(run.cmn.ITIP(3), 0);
    EXPECT_EQ(run.cmn.ITIP(5), 2);
    EXPECT_EQ(run.cmn.HEAD(2, 4), 4.5);
}

// The base special node line is replaced by 499 or 500 identical entries. 499 is read in full,
// while the 500th entry ends the reading with the count message.
TEST(ReadCases, AtMost499SpecialNodeValueEntries) {
    for (int entries : {499, 500}) {
        std::string lines;
        for (int k = 0; k < entries; ++k) lines += "   1  1  1  2  2  1.0 0 0 0 0 0\n";
        ReadRun run;
        const std::string log = run.Read(Replace(Rev4Description(), "   1  2  1  3  4  20.0 0 0 0 0 0\n", lines));
        if (entries == 499) {
            EXPECT_EQ(run.cmn.IERR, 0);
            EXPECT_EQ(run.cmn.NSNV, 499);
        } else {
            EXPECT_EQ(run.cmn.IERR, 1);
            EXPECT_NE(log.find("\n **** SR/READPI : SPEC NODE VALUES  NOW,MAX=  501  500\n"), std::string::npos) << log;
        }
    }
}

// First part: factors given as 0.0 are read as 1.0, and the material values are then left
// unchanged.
TEST(ReadCases, UnitFactorsZeroMeanOneAndConversions) {
    std::string text = Replace(Rev4Description(), " 1.0      force factor", " 0.0      force factor");
    text = Replace(text, " 1.0      length factor", " 0.0      length factor");
    ReadRun run;
    run.Read(text);
    EXPECT_EQ(run.cmn.FFACT, 1.0);
    EXPECT_EQ(run.cmn.LFACT, 1.0);
    EXPECT_EQ(run.cmn.EMOD(1), 2.1e8);

    // Input in MN and mm: lengths x 0.001 to m, forces x 1000 to kN.
    text = Replace(Rev4Description(), " 1.0      force factor", " 1000.0   force factor");
    text = Replace(text, " 1.0      length factor", " 0.001    length factor");
    // The same steel in MN and mm. E 0.21 MN/mm2 becomes 0.21 * 1000 / 1e-6 = 2.1e8 kN/m2, and the
    // weight 7.7e-11 MN/mm3 becomes 7.7e-11 * 1000 / 1e-9 = 77 kN/m3.
    text = Replace(text, "    1  2.1E8   8.1E7   355000.  77.0    1.2E-5\n", "    1  0.21    0.081   0.000355  7.7E-11  1.2E-5\n");
    // The diameter 2000 and wall 60 are in mm. The bending stiffness 2.0e4 is in MN mm2 and the
    // fluid weight 1.025e-11 in MN/mm3; both scale back to their values in kN and m.
    text = Replace(text, "    1   1  2.0  0.06  0 0 0 0 10.25", "    1   1  2000.  60.  0 2.0E4 0 0 1.025E-11");
    // The special node entry gives a spring of 2.0 MN/mm as its first value and 3.0 MN mm/rad as
    // its fourth. They become 2.0e6 kN/m and 3.0 kN m/rad.
    text = Replace(text, "   1  2  1  3  4  20.0 0 0 0 0 0", "   1  2  1  3  1  2.0 0 0 3.0 0 0");
    ReadRun mm;
    const std::string log = mm.Read(text);
    ASSERT_EQ(mm.cmn.IERR, 0) << log;
    auto& c = mm.cmn;
    EXPECT_NEAR(c.EMOD(1), 2.1e8, 1e-3);   // MN/mm2 -> kN/m2
    EXPECT_NEAR(c.WEIGHT(1), 77.0, 1e-9);  // MN/mm3 -> kN/m3
    EXPECT_NEAR(c.DIAM(1), 2.0, 1e-12);
    EXPECT_NEAR(c.BNSTIF(1), 2.0e4 * 1000 * 1e-6, 1e-9);  // MN mm2 -> kN m2
    EXPECT_NEAR(c.FLDWGT(1), 10.25, 1e-9);
    EXPECT_NEAR(c.SNVVAL(1, 1), 2.0 * 1000 / 0.001, 1e-6);  // MN/mm -> kN/m
    EXPECT_NEAR(c.SNVVAL(4, 1), 3.0 * 1000 * 0.001, 1e-12);  // MN mm/rad -> kN m/rad
}

// The points of a given yield curve are forces (kN) and moments (kNm) of
// the description, its eccentricity a length (m): they take the unit
// factors, F, F L and L.
TEST(ReadCases, YieldCurvePointsAndEccentricityTakeTheUnitFactors) {
    // Four unit systems pair a force factor with a length factor. They are given as numbers for
    // the expected values and as text for the edits.
    const struct {
        double force, length;
        const char* f;
        const char* l;
    } systems[] = {{1.0, 1.0, "1.0", "1.0"}, {1000.0, 1.0, "1000.0", "1.0"}, {1000.0, 1000.0, "1000.0", "1000.0"},
                   {0.001, 1000.0, "0.001", "1000.0"}};
    for (const auto& u : systems) {
        SCOPED_TRACE(std::string(u.f) + " " + u.l);
        std::string text = Replace(Rev5Description(), " 1.0      force factor", std::string(" ") + u.f + " force factor");
        text = Replace(text, " 1.0      length factor", std::string(" ") + u.l + " length factor");
        ReadRun run;
        const std::string log = run.Read(text);
        ASSERT_EQ(run.cmn.IERR, 0) << log;
        const auto& c = run.cmn;
        // Moments scale with both factors. With force 1000 and length 1000, a moment of 5 becomes
        // 5.0e6.
        const double fl = u.force * u.length;
        // Type 3: (10, 0 | 12, 0), (0, 5 | 0, 5), (-10, 0 | -12, 0).
        EXPECT_DOUBLE_EQ(c.AXLEL(1, 3), 10.0 * u.force);
        EXPECT_DOUBLE_EQ(c.AXLPL(1, 3), 12.0 * u.force);
        EXPECT_DOUBLE_EQ(c.MOMEL(2, 3), 5.0 * fl);
        EXPECT_DOUBLE_EQ(c.MOMPL(2, 3), 5.0 * fl);
        EXPECT_DOUBLE_EQ(c.AXLEL(3, 3), -10.0 * u.force);
        EXPECT_DOUBLE_EQ(c.AXLPL(3, 3), -12.0 * u.force);
        // A zero point stays zero under every factor, so an exact comparison is used.
        EXPECT_EQ(c.MOMPL(3, 3), 0.0);
        EXPECT_DOUBLE_EQ(c.ECCENT(3), 0.5 * u.length);
    }
}

// Two comment lines, one starting with '*' and one with 'c', are put after the control heading.
// Every line end is then turned into CR LF.
TEST(ReadCases, WindowsLineEndsAndCommentLines) {
    std::string text = Rev4Description();
    text = Replace(text, " CONTROL SECTION\n", " CONTROL SECTION\n* a comment\nc another\n");
    std::string crlf;
    // A '\r' goes before every '\n', the comment lines included, so each line the reader sees ends
    // in a carriage return.
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    ReadRun run;
    const std::string log = run.Read(crlf);
    EXPECT_EQ(run.cmn.IERR, 0) << log;
    EXPECT_EQ(run.cmn.NUMPIL, 3);
    // The title is taken from a CR LF line, so it shows that the reader drops the carriage return.
    EXPECT_EQ(run.cmn.TITLE.find('\r'), std::string::npos);
}
