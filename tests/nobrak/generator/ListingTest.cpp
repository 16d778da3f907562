// The listing and the sketch, pinned on the small revision-4 description
// (its numbers checked by hand: tube areas pi (D - t) t, section moduli
// pi (D^4 - d^4) / (32 D), stiffnesses, node levels, temperature strains
// 20 x 1.2e-5, node positions on the 3-in-4 batter, batter atan(24/32) =
// 36.87 degrees, check sums, sketch columns trunc((x - xmin) / DX) + 1) and
// checked piece by piece for revision 5.
#include "DescriptionFixture.hpp"

#include "nobrak/generator/MainRoutine.hpp"
#include "nobrak/generator/PileGeneration.hpp"
#include "nobrak/generator/PileListing.hpp"
#include "nobrak/generator/PileSketch.hpp"

#include <functional>

using namespace nobraktest;

namespace {

// The listing of `description`; `edit` may change the generated model
// before it is listed.
std::string ListingOfDescription(const std::string& description,
                                 const std::function<void(nobrak::NobrakCommon&)>& edit = nullptr) {
    ReadRun run;
    run.Read(description);
    EXPECT_EQ(run.cmn.IERR, 0);
    nobrak::BUILD(run.cmn);
    EXPECT_EQ(run.cmn.IERR, 0);
    if (edit) edit(run.cmn);
    Common::OpenUnit(run.cmn, 13, "NOBRAK.LIS", "new");
    nobrak::PRINTPIL(run.cmn, "7.6.0.81  ", "04-FEB-2020", {2026, 11, 15, 23, 59, 33});
    if (run.cmn.NREV == 4) nobrak::SketchHeadsAndTips(run.cmn);
    Common::CloseUnit(run.cmn, 13);
    return testsupport::ReadFile("NOBRAK.LIS");
}

}  // namespace

TEST(Listing, PinnedOnTheSmallRevisionFourDescription) {
    const std::string lis = ListingOfDescription(Rev4Description());
    const std::string expected =
        testsupport::ReadFile(testsupport::SourceDir() / "tests/nobrak/generator/data/small-rev4.lis");
    EXPECT_EQ(lis, expected);
}

TEST(Listing, RevisionFiveCompositeAndNonLinearSections) {
    const std::string lis = ListingOfDescription(Replace(Rev5Description(), " 1        listing", " 2        listing"));
    EXPECT_NE(lis.find("\n COMPOSITE CROSS SECTIONS\n ************************\n\n Cross    Made up by the\n"
                       " section  following sub-sections\n    2      4   5\n"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find("\n Cross    Point   Elastic yield curve     Plastic yield curve\n"
                       " section   no.     Axial      Moment       Axial      Moment\n \n"
                       "    3       1     1.000E+01  0.000E+00    1.200E+01  0.000E+00\n"
                       "    3       2     0.000E+00  5.000E+00    0.000E+00  5.000E+00\n"
                       "    3       3    -1.000E+01  0.000E+00   -1.200E+01  0.000E+00\n"),
              std::string::npos)
        << lis;
    // Type 3: eccentricity 0.5; the composite 2 has no material: modulus 0.
    EXPECT_NE(lis.find("\n   3       1      3     0.500"), std::string::npos) << lis;
    EXPECT_NE(lis.find("\n   2    0    0.000E+00  0.000E+00"), std::string::npos) << lis;
    // Its elements show a temperature strain of 0 (no temperature given here).
    EXPECT_NE(lis.find("\n   1     0.0000     0.0000     0.0000     1   2     2.0000     5.0000   0.000E+00\n"),
              std::string::npos)
        << lis;
    EXPECT_EQ(lis.find("SKETCH"), std::string::npos);
}

TEST(Listing, NoCompositeOrNonLinearTypes) {
    std::string text = Rev5Description();
    text = Replace(text, " 3        cross sections", " 1        cross sections");
    const std::size_t from = text.find("    2  2  0  0");
    const std::size_t to = text.find("\n PILE SEGMENT TYPE DATA");
    text.replace(from, to - from, "");
    text = Replace(text, "    1   2    2    10.0    2\n    2   1    3    30.0    3",
                   "    1   1    1    10.0    2\n    2   1    1    30.0    3");
    const std::string lis = ListingOfDescription(text);
    EXPECT_NE(lis.find("\n There are no composite cross sections\n"), std::string::npos) << lis;
    EXPECT_NE(lis.find("\n There are no non-linear cross sections\n"), std::string::npos) << lis;
}

// Every value of the section tables, the dummy heads and the check sums
// keeps a blank before it at every magnitude: the F text in its columns while
// it leaves the blank, else the E form of the digits they hold. Before, a
// value that filled its field joined the number before it: the dummy head
// at Y = -15 m in mm "-12500.0000-15000.0000", a diameter of 123456 units
// "1123456.0000" after the material number, a sum "SUM-X =-12345678.0000".
TEST(Listing, ValuesKeepABlankBeforeThemAtEveryMagnitude) {
    const std::string mm = Replace(Rev4Description(), " 1.0      length factor", " 1000.0   length factor");
    const struct {
        const char* what;
        std::string description;
        std::function<void(nobrak::NobrakCommon&)> edit;
        const char* line;
    } cases[] = {
        // -12.5 and -15 m in mm fill f11.4: the E form with three decimals, as in the node table.
        {"dummy head in mm", Replace(mm, "   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0",
                                     "   3  0  0   -12.5 -15.0 -5.0  -12.5 -15.0 -5.0"),
         nullptr, "\n   3  -1.250E+04 -1.500E+04 -5000.0000       001 002\n"},
        // -10 + 10 - 12.5 m: the sum fits its thirteen columns.
        {"sum in mm", Replace(mm, "   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0",
                              "   3  0  0   -12.5 -15.0 -5.0  -12.5 -15.0 -5.0"),
         nullptr, "\n PILE HEADS :         SUM-X =  -12500.0000\n                      SUM-Y =  -15000.0000\n"},
        {"sum of -12345678", Rev4Description(), [](nobrak::NobrakCommon& c) { c.XNODE(1, 3) = -12345678.0; },
         "\n PILE HEADS :         SUM-X = -1.23457E+07\n"},
        {"diameter of 123456", Rev4Description(), [](nobrak::NobrakCommon& c) { c.CRSVAL(1, 1) = 123456.0; },
         "\n   1    1 1.235E+05    0.0600    3.657E-01"},
        {"wall of -123456", Rev4Description(), [](nobrak::NobrakCommon& c) { c.CRSVAL(2, 1) = -123456.0; },
         "\n   1    1    2.0000 -1.23E+05    3.657E-01"},
        {"eccentricity of -1e5", Rev4Description(), [](nobrak::NobrakCommon& c) { c.ECCENT(1) = -100000.0; },
         "\n   1       0      0 -1.00E+05   0.000E+00"},
    };
    for (const auto& c : cases) {
        const std::string lis = ListingOfDescription(c.description, c.edit);
        EXPECT_NE(lis.find(c.line), std::string::npos) << c.what << "\n" << lis;
    }
}

TEST(Sketch, MarksAndChosenLineCount) {
    testsupport::TempDir dir;
    nobrak::NobrakCommon cmn;
    cmn.LFACT = 1.0;
    Common::OpenUnit(cmn, 13, "S.LIS", "new");
    // Ranges 10.02 by 5.02: NLIN = trunc(20 / (10.02 / 5.02) * 24 / 39) = 6.
    std::vector<double> x{0, 10, 10, 10, 5}, y{0, 5, 5, 5, 0};
    int n = 5, nlin = 0;
    nobrak::SKETCH(cmn, x, y, 0, n, nlin, 20, 13);
    EXPECT_EQ(nlin, 6);
    EXPECT_EQ(n, 5);
    Common::CloseUnit(cmn, 13);
    EXPECT_EQ(testsupport::ReadFile("S.LIS"),
              " \n"
              "  *         *         \n"
              "                      \n"
              "                      \n"
              "                      \n"
              "                      \n"
              "                     *\n");
}

TEST(Sketch, NumbersAtTheEdgesAndLaterPointsWin) {
    testsupport::TempDir dir;
    nobrak::NobrakCommon cmn;
    cmn.LFACT = 1.0;
    Common::OpenUnit(cmn, 13, "S.LIS", "new");
    std::vector<double> x{0, 9.99, 20, 10}, y{0, 0, 0, 0};
    int n = -4, nlin = 1;
    nobrak::SKETCH(cmn, x, y, 0, n, nlin, 20, 13);
    EXPECT_EQ(n, 4);
    Common::CloseUnit(cmn, 13);
    // DX = 20.02 / 20 = 1.001. Point 1 in column 1 shows in columns 1-3,
    // point 3 in the last column in 18-20; point 2 (column 10) fills 9-11,
    // point 4 (column 11) overwrites 10-12 and leaves the 0 in column 9.
    EXPECT_EQ(testsupport::ReadFile("S.LIS"), " \n  001     0004     003\n");
}

// One sketch in every unit system: the heads and tips of a 15 m group in km
// (margin 0.01 m = 1e-5 km) and in mm 100 km off the origin (every coordinate
// beyond 1e6) give the sketch in m. Before, the margin stayed 0.01 in every
// unit and squeezed the km sketch, and the extremes started at 1e6, which
// held no point of the far group.
TEST(Sketch, SameSketchInEveryUnitSystem) {
    auto sketch = [](double L, double offset) {
        testsupport::TempDir dir;
        nobrak::NobrakCommon cmn;
        cmn.LFACT = L;
        Common::OpenUnit(cmn, 13, "S.LIS", "new");
        std::vector<double> x{-7.5, 7.5, 7.5, -7.5, -12.4, 12.4, 12.4, -12.4};
        std::vector<double> y{-7.5, -7.5, 7.5, 7.5, -12.4, -12.4, 12.4, 12.4};
        for (double& v : x) v = L * (v + offset);
        for (double& v : y) v = L * (v + offset);
        int n = -8, nlin = 0;
        nobrak::SKETCH(cmn, x, y, 0, n, nlin, 40, 13);
        Common::CloseUnit(cmn, 13);
        return testsupport::ReadFile("S.LIS");
    };
    const std::string m = sketch(1.0, 0.0);
    EXPECT_NE(m.find("005"), std::string::npos) << m;
    EXPECT_EQ(sketch(0.001, 0.0), m);
    EXPECT_EQ(sketch(1000.0, 1e5), m);
    EXPECT_EQ(sketch(0.3048, 0.0), m);
}
