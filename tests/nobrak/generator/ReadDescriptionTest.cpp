// The pile description reader: accepted descriptions of both revisions.
#include "DescriptionFixture.hpp"

using namespace nobraktest;

// The base revision-4 description is read with no edits.
TEST(ReadDescription, RevisionFourIntoTheState) {
    ReadRun run;
    const std::string log = run.Read(Rev4Description());
    auto& c = run.cmn;
    ASSERT_EQ(c.IERR, 0) << log;
    // The log must match exactly: any warning or message beyond the revision banner would break
    // this equality.
    EXPECT_EQ(log, "\n Input data is for revision 4 : 2006-06-11\n \n");
    EXPECT_EQ(c.NREV, 4);
    EXPECT_EQ(c.TITLE.substr(0, 45), "Small test foundation, two piles and a dummy ");
    // The title is padded with blanks to 80 characters.
    EXPECT_EQ(c.TITLE.size(), 80u);
    EXPECT_EQ(c.NUMPIL, 3);
    EXPECT_EQ(c.NUMCRS, 2);
    EXPECT_EQ(c.NLOAD, 0);
    EXPECT_EQ(c.JPRINT, 2);
    EXPECT_EQ(c.EMOD(1), 2.1e8);
    EXPECT_EQ(c.EPSTMP(1), 1.2e-5);
    EXPECT_EQ(c.DIAM(2), 2.0);
    EXPECT_EQ(c.WALL(2), 0.05);
    EXPECT_EQ(c.FLDWGT(1), 10.25);
    EXPECT_EQ(c.SEGLEN(2), 30.0);
    EXPECT_EQ(c.SEGNEL(2), 3);
    EXPECT_EQ(c.SEGCRS(2, 2), 2);
    EXPECT_EQ(c.NGEN(2), 1);
    EXPECT_EQ(c.NSYM(2), 2);
    EXPECT_EQ(c.HEAD(1, 1), -10.0);
    EXPECT_EQ(c.TIP(3, 1), 32.0);
    EXPECT_EQ(c.TIP(1, 1), -34.0);
    EXPECT_EQ(c.NSEG(1), 2);
    EXPECT_EQ(c.SEG(2, 1), 2);
    // Pile 3, the dummy pile, has no segments.
    EXPECT_EQ(c.NSEG(3), 0);
    EXPECT_EQ(c.ITIP(2), 1);
    EXPECT_EQ(c.IFIX(2), 3);
    EXPECT_EQ(c.IFIX(3), 0);
    EXPECT_EQ(c.NSNV, 1);
    // The special line sets code 4 to 20.0 on nodes 1 to 3 of piles 1 and 2. Node 3 takes the
    // value, and node 4, outside the range, keeps 0.
    EXPECT_EQ(c.TMPNOD(3, 2), 20.0);
    EXPECT_EQ(c.TMPNOD(4, 2), 0.0);
}

TEST(ReadDescription, RevisionFiveIntoTheState) {
    ReadRun run;
    const std::string log = run.Read(Rev5Description());
    auto& c = run.cmn;
    ASSERT_EQ(c.IERR, 0) << log;
    EXPECT_EQ(c.NREV, 5);
    EXPECT_EQ(c.IDATE, (std::vector<int>{2009, 9, 1}));
    EXPECT_EQ(c.NUMCRS, 3);  // the sub-sections are counted in by the generation
    EXPECT_EQ(c.CRSTYP(2), 2);
    // The sub-sections of composite type 2 are stored in slots 4 and 5, after the three given
    // types.
    EXPECT_EQ(c.CMPSUB(1, 2), 4);
    EXPECT_EQ(c.CMPSUB(2, 2), 5);
    EXPECT_EQ(c.DIAM(5), 1.9);
    EXPECT_EQ(c.CRSTYP(5), 1);
    EXPECT_EQ(c.MISCL(3, 1), 3.0);
    EXPECT_EQ(c.ECCENT(3), 0.5);
    EXPECT_EQ(c.NONLIN(3), 3);
    EXPECT_EQ(c.AXLPL(1, 3), 12.0);
    EXPECT_EQ(c.MOMEL(2, 3), 5.0);
    EXPECT_EQ(c.AXLEL(3, 3), -10.0);
    EXPECT_EQ(c.SNVCOD(1), 1);
    EXPECT_EQ(c.SNVVAL(3, 1), 2.0e6);
}
