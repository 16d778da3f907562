// The exact conversions of formatted output: the E, F and I items of
// Common::EditReal / EditInteger and the real numbers of the C++ streams
// under Common::ExactRealPut. Expected texts follow from the exact decimal
// value of each double (given beside it) and rounding half to even; the
// sweeps compare the conversions with the C library's printf and with the
// classic locale's own number facet, which write the same characters.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/ExactRealPut.hpp"
#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ExactConversion, HardRealsUnderEAndF) {
    const struct {
        const char* descriptor;
        int scale;
        double value;
        const char* text;
    } cases[] = {
        // Exact ties go to the even digit.
        {"f5.2", 0, 0.125, " 0.12"},
        {"f5.2", 0, 0.375, " 0.38"},
        {"f5.0", 0, 2.5, "   2."},
        {"f5.0", 0, 3.5, "   4."},
        {"e11.3", 1, 1234.5, "  1.234E+03"},
        {"e11.3", 1, 1235.5, "  1.236E+03"},
        {"e11.4", 0, 12345.0, " 0.1234E+05"},
        {"e11.4", 0, 12355.0, " 0.1236E+05"},
        // Near ties decided by the binary value: 0.045 is 0.04499999999999999833...,
        // 1.005 is 1.00499999999999989..., 0.99995 is 0.99995000000000000550...,
        // 9.9995 is 9.99949999999999938..., 9.99995 is 9.99995000000000011...
        {"f6.2", 0, 0.045, "  0.04"},
        {"f6.2", 0, 1.005, "  1.00"},
        {"f7.4", 0, 0.99995, " 1.0000"},   // rounds up a digit before the point
        {"e11.4", 0, 0.99995, " 0.1000E+01"},
        {"f7.3", 0, 9.9995, "  9.999"},
        {"e11.3", 1, 9.9995, "  9.999E+00"},
        {"e11.3", 1, 9.99995, "  1.000E+01"},  // the exponent moves up
        {"g11.4", 0, 9.9995, "  10.00    "},  // the switch point in double precision
        {"f7.3", 0, -0.0005, " -0.001"},      // -0.00050000000000000000104...
        // Huge and tiny exponents, the largest, smallest normal and smallest
        // denormal doubles.
        {"e11.3", 1, 1.0e300, "  1.000+300"},
        {"e11.3", 1, 1.0e-300, "  1.000-300"},
        {"e11.3", 1, 1.0e-99, "  1.000E-99"},
        {"e11.3", 1, 9.9996e99, "  1.000+100"},
        {"e11.3", 1, std::numeric_limits<double>::max(), "  1.798+308"},
        {"e10.3", 0, std::numeric_limits<double>::max(), " 0.180+309"},
        {"e12.4", 1, std::numeric_limits<double>::min(), "  2.2251-308"},
        {"e11.3", 1, std::numeric_limits<double>::denorm_min(), "  4.941-324"},
        {"d12.4", 0, 1.0e-5, "  0.1000D-04"},
        {"f4.1", 0, 1.0e22, "10000000000000000000000.0"},
        {"f2.0", 0, 1180591620717411303424.0, "1180591620717411303424."},  // 2**70
        // Negative zero keeps its sign.
        {"f8.3", 0, -0.0, "  -0.000"},
        {"e10.3", 0, -0.0, "-0.000E+00"},
        {"e10.3", 1, -0.0, "-0.000E+00"},
        // Infinities and NaN.
        {"f8.3", 0, kNaN, "     NaN"},
        {"e10.3", 1, kInf, "  Infinity"},
        {"f6.2", 0, -kInf, "  -Inf"},
        {"e5.1", 0, -kInf, " -Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Common::EditReal(c.descriptor, c.value, c.scale), c.text)
            << c.descriptor << " scale " << c.scale << " value " << c.value;
    }
    // A scale factor of 690 under E0.700 moves the exponent of the smallest
    // denormal, 4.94...E-324, to -324 + 1 - 690 = -1013: 690 digits, the
    // point, 11 digits and the exponent's four digits.
    const std::string far = Common::EditE(std::numeric_limits<double>::denorm_min(), 0, 700, 690);
    EXPECT_EQ(far.size(), 690u + 1u + 11u + 5u);
    EXPECT_EQ(far.substr(0, 6), "494065");
    EXPECT_EQ(far.substr(far.size() - 5), "-1013");
}

TEST(ExactConversion, HardIntegers) {
    const struct {
        const char* descriptor;
        long long value;
        const char* text;
    } cases[] = {
        {"i5", -7, "   -7"},
        {"i5.3", -7, " -007"},
        {"i3.0", 0, "   "},  // no digit for a zero under Iw.0
        {"i3.0", 5, "  5"},
        {"i2", 12345, "12345"},
        {"i1", LLONG_MIN, "-9223372036854775808"},
        {"i20", LLONG_MAX, " 9223372036854775807"},
        {"a", -3, " -3"},
    };
    for (const auto& c : cases) EXPECT_EQ(Common::EditInteger(c.descriptor, c.value), c.text) << c.descriptor;
}

// Doubles of every magnitude: random bit patterns (all exponents), short
// decimals and their halves (ties and near ties), and integers.
std::vector<double> SweepValues() {
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, 0.05, 0.15, 0.25, 0.35, 9.5, 99.5, 999.5, 0.995, 0.9995,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 2000; ++i) {
        std::uint64_t bits = random();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    std::uniform_int_distribution<int> digits(0, 999999);
    std::uniform_int_distribution<int> power(-12, 12);
    for (int i = 0; i < 1000; ++i) {
        const double v = digits(random) * std::pow(10.0, power(random));
        values.push_back(v);
        values.push_back(-v / 2.0);
        values.push_back(v + 0.5);
    }
    return values;
}

std::string Printf(const char* format, int precision, double value) {
    char text[2048];
    std::snprintf(text, sizeof text, format, precision, value);
    return text;
}

TEST(ExactConversion, DigitsAreThoseOfPrintf) {
    for (const double v : SweepValues()) {
        for (int d = 1; d <= 17; d += 2) {
            // 1PEw.d: printf's "%.*E", its exponent letter left out above 99.
            std::string expected = Printf("%.*E", d, v);
            const std::size_t e = expected.find('E');
            if (std::abs(std::atoi(expected.c_str() + e + 1)) > 99) expected.erase(e, 1);
            ASSERT_EQ(Common::EditE(v, 0, d, 1), expected) << v << " d " << d;
        }
        if (std::fabs(v) < 1.0e30) {
            for (int d : {0, 1, 3, 6, 12, 20}) ASSERT_EQ(Common::EditF(v, 0, d), Printf("%#.*f", d, v)) << v << " d " << d;
        }
    }
}

// The text of `value` written by a stream with the flags, precision, width
// and fill given, in the classic locale or with ExactRealPut.
std::string Streamed(double value, std::ios_base::fmtflags flags, int precision, int width, char fill, bool exact) {
    std::ostringstream out;
    if (exact) Common::UseExactRealPut(out);
    out.flags(flags);
    out.precision(precision);
    out.fill(fill);
    out.width(width);
    out << value << '|' << value;  // the width applies to the first value only
    return out.str();
}

TEST(ExactConversion, StreamFacetWritesWhatTheClassicFacetWrites) {
    using F = std::ios_base;
    EXPECT_EQ(Streamed(-1234.5, F::scientific | F::uppercase | F::right, 8, 16, ' ', true),
              " -1.23450000E+03|-1.23450000E+03");
    EXPECT_EQ(Streamed(-2.5, F::fixed | F::internal, 0, 6, '*', true), "-****2|-2");
    EXPECT_EQ(Streamed(0.125, F::fixed | F::left, 2, 6, '.', true), "0.12..|0.12");
    EXPECT_EQ(Streamed(-0.0, F::scientific, 3, 0, ' ', true), "-0.000e+00|-0.000e+00");
    EXPECT_EQ(Streamed(5e-324, F::scientific | F::uppercase, 3, 0, ' ', true), "4.941E-324|4.941E-324");
    const F::fmtflags flagSets[] = {
        F::scientific | F::uppercase | F::right, F::scientific, F::fixed, F::fixed | F::left,
        F::scientific | F::internal,
        // Left to the classic facet: the general format, a shown sign or point.
        F::fmtflags{}, F::scientific | F::showpos, F::fixed | F::showpoint,
    };
    std::vector<double> values = SweepValues();
    values.insert(values.end(), {kInf, -kInf, kNaN});
    for (const double v : values) {
        for (const F::fmtflags flags : flagSets) {
            for (const int precision : {-1, 0, 3, 8, 16}) {
                if ((flags & F::fixed) != 0 && std::fabs(v) > 1.0e30) continue;
                ASSERT_EQ(Streamed(v, flags, precision, 14, '#', true), Streamed(v, flags, precision, 14, '#', false))
                    << v << " flags " << flags << " precision " << precision;
            }
        }
    }
}

// A format text built anew in the same place is scanned anew.
TEST(ExactConversion, FormatsAreScannedByTheirText) {
    fem::common cmn;
    fem::common_write write(cmn);
    fem::str<12> line;
    char format[16];
    std::strcpy(format, "(i4,'|')");
    write(line, format), 7;
    EXPECT_EQ(std::string(line), "   7|       ");
    std::strcpy(format, "(i2,'/')");
    write(line, format), 7;
    EXPECT_EQ(std::string(line), " 7/         ");
    std::strcpy(format, "(i4,'|')");
    write(line, format), 8;
    EXPECT_EQ(std::string(line), "   8|       ");
}

}  // namespace
