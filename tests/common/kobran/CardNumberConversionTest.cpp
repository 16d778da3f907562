// The numbers of a card field are read as standard stream extraction of a
// double reads them (the way the reader first read them): the same text
// taken, the same value to the last bit, 0 for a text that does not convert;
// a number beyond the range reads as the infinity of its sign (extraction
// gives the largest finite value), so that the finite-value check sees it.
#include "common/kobran/VrxReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

namespace {

// The value of `text` as strtod converts it: correctly rounded, the
// infinity of its sign beyond the range, a signed zero or a subnormal below
// the normal range.
double Strtod(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The numbers of one card line of the given 16-column fields (each text
// right-aligned in its field).
std::vector<double> ScanFields(const std::vector<std::string>& texts) {
    std::string line = "GCOORD  ";
    char field[32];
    for (const std::string& text : texts) {
        std::snprintf(field, sizeof field, "%16s", text.c_str());
        line += field;
    }
    std::vector<double> numbers;
    IO::Kobran::ScanCardNumbers(line, numbers);
    return numbers;
}

// Numbers in the card writer's form, read by the scan of whole lines, give
// strtod's value to the last bit: the nine digits and the power of ten
// taken apart and put together again must round once and as strtod rounds.
TEST(CardNumberConversion, WriterFieldsBitForBitAsStrtod) {
    const std::vector<std::string> texts = {
        // Every digit in every place of the eight after the point.
        "1.23456789E+00", "9.87654321E+00", "1.02030405E+00", "1.00000009E+00", "1.90000000E+00",
        "0.00000001E+00", "9.99999999E+00", "-5.55555555E-03", "1.50000000e+00", "-0.00000000E+00",
        // Decimal fractions that no double holds: one rounded division.
        "1.00000000E-01", "3.33333333E-01", "7.00000000E-08", "-2.87000000E+02",
        // The largest powers taken exactly (1e22 either way) and the first
        // beyond them, converted the general way.
        "1.23456789E+30", "9.99999999E+30", "9.99999999E+31", "1.23456789E-14", "1.23456789E-15",
        "4.50359963E+15", "9.00719925E+15", "9.00719925E+16", "1.84467441E+19",
        // Three exponent digits, the ends of the range and subnormals.
        "1.00000000E+100", "-1.00000000E-100", "1.79769313E+308", "1.79769314E+308", "2.22507386E-308",
        "2.22507385E-308", "4.94065646E-324", "9.88131292E-324", "2.47032823E-324", "2.47032822E-324",
        "1.00000000E+309", "-1.00000000E+309", "-1.00000000E-400",
    };
    for (std::size_t at = 0; at < texts.size(); at += 4) {
        const std::vector<std::string> line(texts.begin() + static_cast<std::ptrdiff_t>(at),
                                            texts.begin() + static_cast<std::ptrdiff_t>(std::min(at + 4, texts.size())));
        const std::vector<double> got = ScanFields(line);
        ASSERT_GE(got.size(), line.size());
        for (std::size_t k = 0; k < line.size(); ++k) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(Strtod(line[k])))
                << '"' << line[k] << "\" read as " << got[k] << ", strtod gives " << Strtod(line[k]);
        }
    }
    // Values by hand, beside strtod.
    EXPECT_EQ(ScanFields({"1.23456789E+00"})[0], 1.23456789);
    EXPECT_EQ(ScanFields({"-2.87000000E+02"})[0], -287.0);
    EXPECT_EQ(ScanFields({"1.00000000E+309"})[0], std::numeric_limits<double>::infinity());
    EXPECT_EQ(ScanFields({"4.94065646E-324"})[0], kTrueMin);
    EXPECT_TRUE(std::signbit(ScanFields({"-0.00000000E+00"})[0]));
}

// A character next to the digits in the code table (the '/' before '0', the
// ':' after '9') or a letter in place of a digit is no digit: such a field
// in the writer's shape is no number of the layout.
TEST(CardNumberConversion, WriterShapedFieldsWithAByteThatIsNoDigitAreRefused) {
    for (const char* text : {"1.2345678:E+00", "1.234/5678E+00", ":.23456789E+00", "/.23456789E+00",
                             "1.23456789E+0:", "1.23456789E/00", "1.2345678AE+00", "1.23456789E+00:",
                             "1.23456789E+10/"}) {
        EXPECT_THROW(ScanFields({"1.00000000E+00", text}), IO::Kobran::CardLineError) << text;
    }
}

// Random numbers of the writer's form, of every sign, digit and exponent
// from beyond the largest double to beyond the smallest subnormal, read as
// strtod reads them.
TEST(CardNumberConversion, RandomWriterFieldsBitForBitAsStrtod) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-330, 330);
    int differences = 0;
    for (int line = 0; line < 20000; ++line) {
        std::vector<std::string> texts;
        for (int k = 0; k < 4; ++k) {
            std::string text = random() % 2 ? "-" : "";
            text += static_cast<char>('0' + digit(random));
            text += '.';
            for (int d = 0; d < 8; ++d) text += static_cast<char>('0' + digit(random));
            char power[8];
            std::snprintf(power, sizeof power, "E%+03d", exponent(random));
            texts.push_back(text + power);
        }
        const std::vector<double> got = ScanFields(texts);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (std::bit_cast<std::uint64_t>(got[k]) != std::bit_cast<std::uint64_t>(Strtod(texts[k])) &&
                ++differences <= 20) {
                ADD_FAILURE() << '"' << texts[k] << "\" read as " << got[k] << ", strtod gives " << Strtod(texts[k]);
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

}  // namespace
