// Item conversions of formatted output. Expected texts follow from the
// Fortran edit rules by hand (see each table); the comparison with a Fortran
// compiler over all formats of the code base is in FormatConformanceTest.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

namespace {

struct Case {
    const char* descriptor;
    int scale;
    double value;
    const char* text;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ItemEditing, RealsUnderEveryDescriptor) {
    const Case cases[] = {
        // G: F(w-4).(d-i) and four blanks for 0.1 <= |v| < 10**d after
        // rounding to d digits, i the digits before the point.
        {"g10.3", 0, 2.0, "  2.00    "},          // i = 1: f6.2
        {"g10.3", 1, 2.0, "  2.00    "},          // scale factor not in the F form
        {"g10.3", 0, 0.0, "  0.00    "},          // zero: f6.2
        {"g10.3", 0, -0.0, " -0.00    "},
        {"g10.3", 0, 0.1, " 0.100    "},          // i = 0: f6.3
        {"g10.3", 0, 999.4, "  999.    "},        // i = 3: f6.0
        {"g10.3", 0, 999.5, " 0.100E+04"},        // rounds to 1000: E form (tie to even)
        {"g10.3", 1, 999.5, " 9.995E+02"},        // the E form takes the scale factor: 1pe10.3
        {"g10.3", 0, 0.09995, " 0.999E-01"},      // below 0.1 - 0.5e-4 (binary value just under)
        {"g11.4", 1, 12345.0, " 1.2345E+04"},     // 5 digits > d = 4: E form
        {"g11.4", 1, -2.5, " -2.500    "},         // f7.3 and four blanks
        {"g8.1", 0, 9.5, " 0.1E+02"},             // rounds to 10 (even): E form
        // E: 0.ddd (k = 0) or d.ddd (k = 1); exponent E+zz, +zzz above 99.
        {"e11.3", 0, 1234.5, "  0.123E+04"},
        {"e11.3", 1, 1234.5, "  1.234E+03"},      // halfway: even digit
        {"e11.3", 1, 1.0e100, "  1.000+100"},
        {"e11.3", 0, 1.0e100, "  0.100+101"},
        {"e11.3", 1, 1.0e-100, "  1.000-100"},
        {"e10.3", 0, -0.0, "-0.000E+00"},
        {"e11.3", 1, 0.0, "  0.000E+00"},
        {"e9.3", 0, -1.0, "-.100E+01"},           // optional zero left out
        {"e8.3", 0, -1.0, "-.100E+01"},           // too wide: in full
        {"d12.4", 1, 3.0, "  3.0000D+00"},
        // F: rounding to d decimals, ties to even on the binary value.
        {"f8.3", 0, -0.0001, "  -0.000"},
        {"f8.3", 0, -0.0, "  -0.000"},
        {"f5.0", 0, 2.5, "   2."},
        {"f6.2", 0, 0.125, "  0.12"},
        {"f4.3", 0, 0.5, ".500"},
        {"f8.3", 1, 2.0, "   2.000"},             // the scale factor is not applied to F
        {"f10.3", 0, 1.0e12, "1000000000000.000"},  // too wide: in full
        // Infinities and NaN, right-aligned.
        {"f10.3", 0, kInf, "  Infinity"},
        {"f5.3", 0, -kInf, " -Inf"},
        {"e11.3", 1, -kInf, "  -Infinity"},
        {"g10.3", 0, kNaN, "       NaN"},
        {"f2.1", 0, kInf, "Inf"},                 // narrower than the text: in full
        // No width: a blank and six digits (the runtime's own rule).
        {"g", 0, 2.0, " 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::EditReal(c.descriptor, c.value, c.scale), c.text)
            << c.descriptor << " scale " << c.scale << " value " << c.value;
    }
}

TEST(ItemEditing, HugeValuesAreWrittenInFull) {
    // 1e300 under f10.3: 301 digits, a point and three decimals.
    const std::string f = Common::EditF(1.0e300, 10, 3);
    EXPECT_EQ(f.size(), 305u);
    EXPECT_EQ(f.substr(0, 2), "10");
    EXPECT_EQ(f.substr(f.size() - 4), ".000");
    // The largest double under f: 309 digits.
    EXPECT_EQ(Common::EditF(-std::numeric_limits<double>::max(), 12, 4).size(), 1u + 309u + 5u);
    // The smallest denormal under 1pe12.4: 4.9407e-324.
    EXPECT_EQ(Common::EditE(std::numeric_limits<double>::denorm_min(), 12, 4, 1), "  4.9407-324");
}

TEST(ItemEditing, Integers) {
    EXPECT_EQ(Common::EditInteger("i5", 42), "   42");
    EXPECT_EQ(Common::EditInteger("i4.3", -5), "-005");
    EXPECT_EQ(Common::EditInteger("i2", 12345), "12345");  // in full
    EXPECT_EQ(Common::EditInteger("a", 42), " 42");        // not under I: blank and digits
}

TEST(ItemEditing, WriteLoopUsesTheConversions) {
    fem::common cmn;
    fem::common_write write(cmn);
    fem::str<40> line;
    write(line, "(i4,1p,g10.3,e10.3,0p,f6.2,a1)"), 7, 2.0, 2.0, 2.0, "|";
    EXPECT_EQ(std::string(line), "   7  2.00     2.000E+00  2.00|         ");
    write(line, "(f6.1,'|')"), 1.0e30;
    EXPECT_EQ(std::string(line), "1000000000000000019884624838656.0|      ");
}

}  // namespace

// Columns of listings that are read by words: the F text while it leaves a
// blank before it, then the E form with as many digits as the columns hold
// after the blank, then asterisks.
TEST(ItemEditing, SpacedColumnsKeepABlankOrSaySoAtEveryMagnitude) {
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {-17.5, 8, 3, " -17.500"},          // f8.3 leaves its blank
        {-17.5, 7, 3, "*******"},           // -17.500 fills f7.3, -1.8E+01 needs 8 columns
        {100007.5, 11, 3, " 100007.500"},   // fits
        {-199992.5, 11, 3, " -2.000E+05"},  // -199992.500 fills 11: 1PE10.3
        {-199992.5, 14, 3, "   -199992.500"},
        {-1120.0, 7, 1, "*******"},          // -1.1E+03 needs 8 columns after the blank
        {-1120.0, 9, 1, "  -1120.0"},
        {32000.0, 7, 1, "*******"},          // no E form fits six columns
        {32000.0, 8, 1, " 32000.0"},
        {-320000.0, 9, 1, " -3.2E+05"},  // -320000.0 fills nine columns
        {1.0e105, 10, 3, " 1.000+105"},
        {0.0, 7, 1, "    0.0"},
        {kInf, 9, 1, " Infinity"},
        {kNaN, 4, 1, " NaN"},
        {kInf, 4, 1, " Inf"},
        {kInf, 3, 1, "***"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Common::SpacedF(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width;
        EXPECT_EQ(Common::SpacedF(c.value, c.width, c.decimals).size(), std::size_t(c.width)) << c.value;
    }
}

// Values of messages: the F text while it leaves a blank before it, else a
// blank and the text in full (the field widens), beyond 24 columns the E
// form of SpacedF in 24.
TEST(ItemEditing, SpacedFullKeepsTheFieldOrWidensWithABlank) {
    const struct {
        double value;
        int width, decimals;
        const char* text;
    } cases[] = {
        {9.85, 8, 2, "    9.85"},              // f8.2 as it is
        {15000.0, 8, 2, " 15000.00"},          // fills f8.2: one column more
        {99999.999, 10, 3, " 99999.999"},      // leaves its blank
        {-10000.0, 10, 3, " -10000.000"},      // fills f10.3
        {355000.0, 10, 3, " 355000.000"},
        {1.0e7, 10, 3, " 10000000.000"},
        {0.5, 5, 4, " 0.5000"},                // f5.4 drops the zero: ".5000"
        {1267650600228229401496703205376.0, 10, 3, " 1.26765060022822940E+30"},  // 2**100
        {kNaN, 10, 3, "       NaN"},
        {-kInf, 4, 1, " -Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::SpacedFull(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width;
}

// Labelled E and G values: a text that fills its field gets a blank before it.
TEST(ItemEditing, SpacedRealPutsABlankBeforeAFullField) {
    EXPECT_EQ(Common::SpacedReal("e10.3", 1.5e7, 1), " 1.500E+07");     // as e10.3
    EXPECT_EQ(Common::SpacedReal("e10.3", -3.0e7, 1), " -3.000E+07");   // fills e10.3
    EXPECT_EQ(Common::SpacedReal("g10.3", -12346.0, 1), " -1.235E+04");  // the E form of 1pg10.3
    EXPECT_EQ(Common::SpacedReal("g10.3", 2.5, 1), "  2.50    ");         // the F form
}

// A row of a trace line: each value as SpacedReal, so that a negative value
// that fills 1p,e9.2 takes a tenth column rather than joining the one before.
TEST(ItemEditing, SpacedRealsKeepABlankBetweenTheValuesOfARow) {
    EXPECT_EQ(Common::SpacedReals("e9.2", {-1.0, 2.0, -123456.0}, 1), " -1.00E+00 2.00E+00 -1.23E+05");
    EXPECT_EQ(Common::SpacedReals("e9.2", {1.0, 0.0}, 1), " 1.00E+00 0.00E+00");  // as 1p,2e9.2
    EXPECT_EQ(Common::SpacedReals("e11.4", {}, 1), "");
}

// Columns of a table under E, D and G: the text where it leaves the blank,
// else the same field with a digit fewer, asterisks when no digit count
// leaves it. By hand: 1p,e9.2 of -123456 is "-1.23E+05" (nine columns, one
// sign, one digit, the point, two decimals, four of the exponent), e9.1 the
// same with one decimal.
TEST(ItemEditing, SpacedInFieldKeepsTheColumnsWithADigitFewer) {
    const Case cases[] = {
        {"e9.2", 1, 123456.0, " 1.23E+05"},        // leaves its blank: as it is
        {"e9.2", 1, -123456.0, " -1.2E+05"},       // "-1.23E+05" fills nine
        {"e9.2", 1, -1.5e105, " -1.5+105"},        // a three-digit exponent: the same four columns
        {"e10.3", 1, -12346.0, " -1.23E+04"},      // "-1.235E+04"
        {"e11.4", 0, -12346.0, " -0.123E+05"},     // 0p: "-0.1235E+05" fills eleven
        {"e11.4", 0, 12346.0, " 0.1235E+05"},
        {"d12.5", 0, -12346.0, " -0.1235D+05"},    // "-0.12346D+05"
        {"g10.3", 1, -12346.0, " -1.23E+04"},      // the E form of g10.2
        {"g10.3", 1, 1.5, "  1.50    "},           // the F form leaves its blank
        {"g11.4", 1, -0.5, " -0.500    "},         // f7.4 "-0.5000" fills: f7.3 of g11.3
        {"g11.4", 1, -15000.0, " -1.500E+04"},     // "-1.5000E+04"
        {"g11.4", 1, -2.5, " -2.500    "},         // f7.3 leaves its blank
        {"e3.1", 1, -1.0, "***"},                  // no decimal count fits
        {"f10.3", 0, -1.0e7, " -1.00E+07"},        // under F: SpacedF
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::SpacedInField(c.descriptor, c.value, c.scale), c.text) << c.descriptor << " " << c.value;
}

// The decimals that keep the last place of a fixed form in other units: 3
// decimals of m in km are 6 (0.001 km is 1 m), 4 of a wall f5.4 in km 7;
// at a ratio of 0.0254 two more (0.001 of the unit is 0.0394 m: 0.00001 is
// 0.39 mm, within the 1 mm of 3 decimals of m); ratios of 0.1 and more keep
// the form (at most one digit coarser: 0.3048, 1, 1000); a ratio that is
// no positive number keeps it too.
TEST(ItemEditing, DecimalsKeepingDigitsInOtherUnits) {
    const struct {
        int decimals;
        double ratio;
        int want;
    } cases[] = {
        {3, 0.001, 6}, {4, 0.001, 7}, {2, 0.001, 5},   {3, 0.0254, 5}, {2, 1e-6, 8}, {3, 0.3048, 3},
        {3, 0.1, 3},   {3, 1.0, 3},   {3, 1000.0, 3},  {3, 0.0, 3},    {3, -0.001, 3}, {3, kNaN, 3},
        {3, kInf, 3},  {1, 1e-30, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common::DecimalsKeepingDigits(c.decimals, c.ratio), c.want) << c.decimals << " " << c.ratio;
}
