// The numbers of a card field are read as standard stream extraction of a
// double reads them (the way the reader first read them): the same text
// taken, the same value to the last bit, 0 for a text that does not convert;
// a number beyond the range reads as the infinity of its sign (extraction
// gives the largest finite value), so that the finite-value check sees it.
#include "common/kobran/VrxReader.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value of `field` (at most 16 characters) read from a card line whose
// name columns are blank.
double ReadField(const std::string& field) {
    return IO::Kobran::CardFieldValue("        " + field, 8, 8 + field.size());
}

// Stream extraction of a double, as the reader did it.
double Extracted(const std::string& field) {
    std::istringstream in(field);
    double value = 0.0;
    in >> value;
    if (in.fail() && std::fabs(value) == std::numeric_limits<double>::max())
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    return value;
}

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

TEST(CardNumberConversion, ValuesOfFieldsByHand) {
    struct Case {
        std::string field;
        double value;
    };
    const std::vector<Case> cases = {
        {"7", 7.0},
        {"  \t 7", 7.0},
        {"+.5", 0.5},
        {"-.25", -0.25},
        {"0012.5e+1", 125.0},
        {"1.", 1.0},
        {"1.E2", 100.0},
        {"2.5e-3", 0.0025},
        {"123.456", 123.456},
        {"0.1", 0.1},
        // Digits beyond 17: the nearest double, 2^53 + 1 rounds to even.
        {"9007199254740993", 9007199254740992.0},
        // The number ends at the first character that does not fit.
        {"1.5-3", 1.5},
        {"1D3", 1.0},
        {"12.5.3", 12.5},
        {"4,5", 4.0},
        {"1e5e3", 1e5},
        // A collected text that is not a whole number reads as 0.
        {"1e", 0.0},
        {"1e+", 0.0},
        {"1.5E-x", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+-1", 0.0},
        {"e5", 0.0},
        {".e5", 0.0},
        {"abc", 0.0},
        // Zeros with an exponent, and the extremes.
        {"0e999", 0.0},
        {"1e308", 1e308},
        {"1.7976931348623157e308", kMax},
        {"1e309", std::numeric_limits<double>::infinity()},
        {"-1e309", -std::numeric_limits<double>::infinity()},
        {"1e99999999999", std::numeric_limits<double>::infinity()},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9406564584124654e-324", kTrueMin},
        {"5e-324", kTrueMin},
        {"1e-400", 0.0},
        {"-1e-99999999999", -0.0},
        // The card writer's texts of values that are not finite.
        {"INF", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        const double got = ReadField(c.field);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.value))
            << '"' << c.field << "\" read as " << got;
    }
    // The sign of a zero is kept.
    EXPECT_TRUE(std::signbit(ReadField("-0")));
    EXPECT_TRUE(std::signbit(ReadField("-0.000e5")));
    EXPECT_FALSE(std::signbit(ReadField("+0")));
    EXPECT_TRUE(std::isnan(ReadField("nan")));
}

// Fields of the characters that matter to the scan, and the texts of random
// doubles of every magnitude, read exactly as stream extraction reads them.
TEST(CardNumberConversion, BitForBitAsStreamExtraction) {
    std::mt19937_64 random(20261216);
    const std::string alphabet = "  +-..0012345678900eEdD\t";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 16);
    std::vector<std::string> fields;
    for (int k = 0; k < 100000; ++k) {
        std::string field;
        for (int n = length(random); n > 0; --n) field += alphabet[pick(random)];
        fields.push_back(field);
    }
    char text[64];
    for (int k = 0; k < 100000; ++k) {
        double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const int digits = static_cast<int>(random() % 17);
        std::snprintf(text, sizeof text, k % 2 ? "%.*e" : "%.*g", digits, value);
        fields.push_back(std::string(text).substr(0, 16));
    }
    // Fields next to the ends of the range.
    for (const char* f : {"1.797693134862316e308", "1.797693134862315e308", "2.470328229206232e-324",
                          "2.470328229206233e-324", "-2.47032822920623e-324", "00000000000000001"}) {
        fields.push_back(f);
    }
    int differences = 0;
    for (const std::string& field : fields) {
        // A field of blanks at the end of a line is no field.
        if (field.find_first_not_of(' ') == std::string::npos) continue;
        const double got = ReadField(field);
        const double expected = Extracted(field);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) && ++differences <= 20) {
            ADD_FAILURE() << '"' << field << "\" read as " << got << ", extraction gives " << expected;
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
