#include "common/InterpolationAndText.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct InterpolationCase {
    std::vector<double> X, Y;
    int direction;
    double x;
    double y;
    int error;
};

void PrintTo(const InterpolationCase& c, std::ostream* os) {
    *os << "table of " << c.X.size() << " points, direction " << c.direction << ", x = " << c.x;
}

class IntpolTable : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(IntpolTable, GivesValueAndCode) {
    const auto& c = GetParam();
    double y = -1.0;
    int error = -1;
    INTPOL(static_cast<int>(c.X.size()), c.direction, c.X.data(), c.Y.data(), c.x, y, error);
    EXPECT_EQ(error, c.error);
    EXPECT_DOUBLE_EQ(y, c.y);
}

// Expected values by hand: straight lines between the bracketing points,
// end values outside the table, 1e10 on an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntpolTable,
    ::testing::Values(
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, 1, 1.5, 25.0, 0},
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, 1, 1.0, 10.0, 0},
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, 1, -1.0, 0.0, 0},
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, 1, 3.0, 40.0, 0},
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, 1, 0.0, 0.0, 0},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, -1, 0.5, 5.0, 0},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, -1, 1.5, 25.0, 0},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, -1, 1.0, 10.0, 0},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, -1, 2.5, 40.0, 0},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, -1, -0.5, 0.0, 0},
        // a step that does not ascend, met before x's interval
        InterpolationCase{{0, 0, 1}, {0, 1, 2}, 1, 0.5, 1.0e10, 2},
        // a falling step after x's interval is not looked at
        InterpolationCase{{0, 1, 2, 1.5}, {0, 10, 20, 30}, 1, 0.5, 5.0, 0},
        // overall order wrong for the direction
        InterpolationCase{{0, 1, 2}, {0, 10, 40}, -1, 0.5, 1.0e10, 3},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, 1, 0.5, 1.0e10, 2},
        // a span at the single-precision tolerance does not count as ascending
        InterpolationCase{{0, 1.000000013351432e-10}, {1, 2}, 1, 0.0, 1.0e10, 2},
        InterpolationCase{{2, 1, 0}, {40, 10, 0}, 0, 0.5, 1.0e10, 1},
        InterpolationCase{{7}, {3}, 0, 100.0, 3.0, 0},
        InterpolationCase{{7}, {3}, 1, -100.0, 3.0, 0}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) {
        // case<n>_<direction>_x<x>[_error<code>], "m" for a minus sign and "p" for the point.
        const InterpolationCase& c = info.param;
        std::ostringstream x;
        x << c.x;
        std::string name = "case" + std::to_string(info.index) +
                           (c.direction > 0 ? "_up" : c.direction < 0 ? "_down" : "_nodirection") + "_x";
        for (char ch : x.str()) name += ch == '-' ? 'm' : ch == '.' ? 'p' : ch;
        return c.error == 0 ? name : name + "_error" + std::to_string(c.error);
    });

// The smallest step is 1e-10 of the unit of the abscissae: a table of
// levels 1e-12 apart (a length factor of 1e-9, steps of 1e-3 m) ascends in
// its unit, and one 2e-10 apart does not in a unit of 10 (both ways).
TEST(IntpolUnit, TheSmallestStepIsTakenInTheUnitOfTheAbscissae) {
    const double up[3] = {0.0, 1e-12, 2e-12}, down[3] = {2e-12, 1e-12, 0.0}, Y[3] = {0.0, 10.0, 40.0};
    const double Yd[3] = {40.0, 10.0, 0.0};
    double y = 0.0;
    int error = -1;
    INTPOL(3, 1, up, Y, 1.5e-12, y, error);
    EXPECT_EQ(error, 2);
    INTPOL(3, 1, up, Y, 1.5e-12, y, error, 1e-9);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(y, 25.0);
    INTPOL(3, -1, down, Yd, 0.5e-12, y, error, 1e-9);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(y, 5.0);
    const double wide[2] = {0.0, 2e-10}, Yw[2] = {1.0, 2.0};
    INTPOL(2, 1, wide, Yw, 1e-10, y, error);
    EXPECT_EQ(error, 0);
    INTPOL(2, 1, wide, Yw, 1e-10, y, error, 10.0);
    EXPECT_EQ(error, 2);
    EXPECT_EQ(y, 1.0e10);
}

TEST(Trim, CutsOnlyCharactersOfTheSet) {
    EXPECT_EQ(Common::Trim(" \tab ", " \t"), "ab");
    EXPECT_EQ(Common::Trim("  a b  ", " "), "a b");
    EXPECT_EQ(Common::Trim(" \t ", " \t"), "");
    EXPECT_EQ(Common::Trim("", " \t"), "");
    EXPECT_EQ(Common::Trim(" ab ", ""), " ab ");
    EXPECT_EQ(Common::Trim("xxabxx", "x"), "ab");
}

TEST(SplitString, LeavesOutEmptyPieces) {
    EXPECT_EQ(Common::SplitString("2..3.4", "."), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(Common::SplitString(".a.", "."), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Common::SplitString("a--b--", "--"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Common::SplitString("", ".").empty());
}

TEST(SplitVersion, TakesTheFirstThreePieces) {
    auto v = Common::SplitVersion("7.6.0.81");
    EXPECT_EQ(v.major, 7);
    EXPECT_EQ(v.minor, 6);
    EXPECT_EQ(v.patch, 0);
    v = Common::SplitVersion("10.1");
    EXPECT_EQ(v.major, 0);
    EXPECT_EQ(v.minor, 0);
    EXPECT_EQ(v.patch, 0);
    v = Common::SplitVersion("2..3.4");
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 3);
    EXPECT_EQ(v.patch, 4);
    v = Common::SplitVersion(" 12x.3.4");
    EXPECT_EQ(v.major, 12);
}

TEST(SplitVersion, PassesConversionFailuresOn) {
    EXPECT_THROW(Common::SplitVersion("a.1.2"), std::invalid_argument);
    EXPECT_THROW(Common::SplitVersion("99999999999.1.2"), std::out_of_range);
}

}  // namespace

TEST(TrimTrailingBlanks, OnlyTrailingBlanksGo) {
    EXPECT_EQ(Common::TrimTrailingBlanks("  A B  "), "  A B");
    EXPECT_EQ(Common::TrimTrailingBlanks("   "), "");
    EXPECT_EQ(Common::TrimTrailingBlanks(""), "");
    EXPECT_EQ(Common::TrimTrailingBlanks("tab\t "), "tab\t");
}
