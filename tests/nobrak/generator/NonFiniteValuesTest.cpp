// Whole runs on pile descriptions with values that are finite themselves but
// make a converted or a derived value overflow: the run ends with the error
// exit and a message that names the value, and no NaN or infinity is
// written to the listing or the pile data file.
#include "DescriptionFixture.hpp"

#include "nobrak/generator/MainRoutine.hpp"

#include <filesystem>
#include <memory>
#include <ostream>

using namespace nobraktest;
namespace fs = std::filesystem;

namespace {

struct WholeRun {
    testsupport::TempDir dir;
    int rc = -99;
    std::string log, listing;

    explicit WholeRun(const std::string& description) {
        testsupport::WriteFile("NOBRAK.INP", description);
        auto cmn = std::make_unique<nobrak::NobrakCommon>();
        rc = nobrak::CONTRL(*cmn);
        cmn.reset();
        log = fs::exists("NOBRAK.MLG") ? testsupport::ReadFile("NOBRAK.MLG") : "";
        listing = fs::exists("NOBRAK.LIS") ? testsupport::ReadFile("NOBRAK.LIS") : "";
    }
};

bool NonFiniteText(const std::string& text) {
    return text.find("Inf") != std::string::npos || text.find("NaN") != std::string::npos;
}

struct Case {
    const char* name;
    int revision;
    std::vector<std::pair<std::string, std::string>> edits;
    std::string message;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const std::string kStatusError = " ERROR EXIT FROM NOBRAK                            \n";

const Case kCases[] = {
    // The area pi (D - t) t, evaluated from the left, overflows in
    // pi (D - t) = 3.1e308: slot 3 is the first value that is not finite.
    {"huge diameter, revision 4", 4, {{"    1   1  2.0  0.06", "    1   1  1e308  0.06"}},
     "\n **** SR/BUILD : SECTION VALUE NOT FINITE  CRS,SLOT=    1    3\n DIAM,WALL=  0.1000+309  0.6000E-01\n"},
    {"huge diameter, revision 5", 5, {{"    1  1  0  1  2.0  0.06", "    1  1  0  1  1e308  0.06"}},
     "\n **** SR/BUILD : SECTION VALUE NOT FINITE  CRS,SLOT=    1    3\n DIAM,WALL=  0.1000+309  0.6000E-01\n"},
    // FLDWGT is converted by FFACT / LFACT^3 = 8 for LFACT 0.5.
    {"fluid weight beyond the range after conversion", 4,
     {{" 1.0      length factor", " 0.5      length factor"}, {"0 0 0 0 10.25\n    2", "0 0 0 0 1e308\n    2"}},
     "\n **** SR/READPI : VALUE NO.  9 NOT FINITE AFTER UNIT CONVERSION AT LOCATION =   401\n"
     " VALUE,FACTOR =  0.1000+309  0.8000E+01\n"},
    {"sub-section fluid weight beyond the range after conversion", 5,
     {{" 1.0      length factor", " 0.5      length factor"},
      {"    2  1  1  0  1  2.0  0.05  0 0 0 0 10.25", "    2  1  1  0  1  2.0  0.05  0 0 0 0 1e308"}},
     "\n **** SR/REV5INP : Value not finite after unit conversion\n LOC, value no. =  2001 12\n"
     " Value, factor =  0.1000+309  0.8000E+01\n"},
    // A yield-curve moment takes FFACT LFACT = 1e6 (point 2 of type 3,
    // value 4 of its line).
    {"yield-curve moment beyond the range after conversion", 5,
     {{" 1.0      force factor", " 1000.0   force factor"},
      {" 1.0      length factor", " 1000.0   length factor"},
      {"   3  2    0.0  5.0    0.0  5.0", "   3  2    0.0  1e305    0.0  5.0"}},
     "\n **** SR/REV5INP : Value not finite after unit conversion\n LOC, value no. =  2302  4\n"
     " Value, factor =  0.1000+306  0.1000E+07\n"},
    // SFACT = FFACT / LFACT^2 = 1e300 / 1e-18.
    {"unit factors", 4,
     {{" 1.0      force factor", " 1e300    force factor"}, {" 1.0      length factor", " 1e-9     length factor"}},
     "\n **** SR/READPI : UNIT FACTORS OUT OF RANGE  FFACT,LFACT=  0.1000+301  0.1000E-08\n"},
    // Head and tip 2e308 apart.
    {"pile length", 4, {{"   -10.0 0.0 0.0   -34.0 0.0 32.0", "   -1e308 0.0 0.0   1e308 0.0 32.0"}},
     "\n **** SR/BUILD : PILE LENGTH NOT FINITE (HEAD, TIP OR SEGMENT LENGTHS TOO LARGE)  NP=    1\n"},
    // Two segments of 1e308 add up to more than the range.
    {"segment lengths", 4, {{"    1   1    1    10.0    2", "    1   1    1    1e308    2"},
                            {"    2   1    2    30.0    3", "    2   1    2    1e308    3"}},
     "\n **** SR/BUILD : PILE LENGTH NOT FINITE (HEAD, TIP OR SEGMENT LENGTHS TOO LARGE)  NP=    1\n"},
    // The element temperature strain 0.5 (T1 + T2) EPSTMP overflows in the
    // sum of two node temperatures of 1e308, which no check of the input
    // knows: the last guard of the writers stops the run, at the listing
    // when there is one, else at the pile data file.
    {"temperature strain, listing", 4, {{"   1  2  1  3  4  20.0", "   1  2  1  3  4  1e308"}},
     "\n **** SR/CONTRL  A VALUE THAT IS NOT FINITE WAS TO BE WRITTEN TO NOBRAK.LIS\n **** THE RUN IS STOPPED  IERR=    1\n"},
    {"temperature strain, pile data file", 4,
     {{"   1  2  1  3  4  20.0", "   1  2  1  3  4  1e308"}, {" 2        listing", " 0        listing"}},
     "\n **** SR/CONTRL  A VALUE THAT IS NOT FINITE WAS TO BE WRITTEN TO PILE.07\n **** THE RUN IS STOPPED  IERR=    1\n"},
};

class NonFiniteValues : public ::testing::TestWithParam<Case> {};

TEST_P(NonFiniteValues, EndTheRunWithAMessageAndNoNonFiniteText) {
    const Case& c = GetParam();
    std::string text = c.revision == 4 ? Rev4Description() : Rev5Description();
    for (const auto& [from, to] : c.edits) text = Replace(text, from, to);
    WholeRun run(text);
    EXPECT_EQ(run.rc, 1) << run.log;
    EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(kStatusError), std::string::npos) << run.log;
    EXPECT_FALSE(NonFiniteText(run.log)) << run.log;
    EXPECT_FALSE(NonFiniteText(run.listing)) << run.listing;
}

INSTANTIATE_TEST_SUITE_P(Descriptions, NonFiniteValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A given stiffness below 0 is not used: the one of the material is, as for
// a stiffness of 0, and the run says so.
TEST(NonFiniteValues, NegativeGivenStiffnessIsWarnedAndReplacedByTheComputedOne) {
    std::string withZero = Rev4Description();
    std::string withNegative = Replace(withZero, "    1   1  2.0  0.06  0 0 0 0", "    1   1  2.0  0.06  -5 0 0 -2");
    WholeRun zero(withZero);
    const std::string zeroPile = testsupport::ReadFile("PILE.07");
    WholeRun negative(withNegative);
    ASSERT_EQ(zero.rc, 0) << zero.log;
    ASSERT_EQ(negative.rc, 0) << negative.log;
    EXPECT_NE(negative.log.find("\n WARNING FROM SR/BUILD :  CROSS SECTION   1 : A GIVEN STIFFNESS BELOW 0 IS REPLACED\n"
                                " BY THE ONE OF THE MATERIAL  GIVEN AXSTIF,BNSTIF,SHSTIF,TOSTIF= -0.5000E+01  "
                                "0.0000E+00  0.0000E+00 -0.2000E+01\n"),
              std::string::npos)
        << negative.log;
    EXPECT_EQ(zero.log.find("WARNING FROM SR/BUILD"), std::string::npos) << zero.log;
    EXPECT_EQ(testsupport::ReadFile("PILE.07"), zeroPile);
}

}  // namespace
