/*
 * Checks the exact text that WriteCard and WriteFloatCard produce: an eight-column name followed
 * by right-aligned scientific fields, four to a line. It covers field shapes at precisions 8 and
 * 16, line breaks, cards with no values, the identification and IEND cards, earlier stream
 * settings, float rounding and the stream that CreateOutputStream returns.
 */
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes one card into a string, so that a whole card, newlines included, can be compared at once.
std::string Card(const std::string& name, const std::vector<double>& values, int precision) {
    std::ostringstream out;
    WriteCard(out, name, values, precision);
    return out.str();
}

const std::string kOne8 = "  1.00000000E+00";  // the value one in 16 columns

TEST(CardWriter, FourValuesToALineWithBlankNameColumnsOnContinuations) {
    // A continuation line starts with eight blank name columns and then an ordinary 16-column
    // field, hence the ten blanks before the 5.
    EXPECT_EQ(Card("GNODE   ", {1, 2, 3, 4, 5}, 8),
              "GNODE   " + kOne8 + "  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
              "          5.00000000E+00\n");
    // Exactly four values end the card on its first line, with no empty continuation line.
    EXPECT_EQ(Card("GNODE   ", {1, 2, 3, 4}, 8),
              "GNODE   " + kOne8 + "  2.00000000E+00  3.00000000E+00  4.00000000E+00\n");
    EXPECT_EQ(Card("GCOORD  ", {1, 2, 3, 4, 5, 6, 7, 8}, 8),
              "GCOORD  " + kOne8 + "  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"
              "          5.00000000E+00  6.00000000E+00  7.00000000E+00  8.00000000E+00\n");
}

TEST(CardWriter, FieldShapes) {
    struct Case {
        double value;
        int precision;
        const char* field;
    };
    // At precision 8 a field holds a sign or blank, one digit, a point, eight digits and an
    // exponent of at least two digits, so -1.00000000E+100 takes 1+2+8+5 = 16 columns. At
    // precision 16 the same layout takes 24 columns.
    const Case cases[] = {
        {1.0, 8, "  1.00000000E+00"},
        {-0.0025, 8, " -2.50000000E-03"},
        {-1.0e100, 8, "-1.00000000E+100"},   // fills all 16 columns
        {-1.0e-100, 8, "-1.00000000E-100"},
        {0.0, 8, "  0.00000000E+00"},
        {123456.0, 8, "  1.23456000E+05"},
        {24.1599998, 8, "  2.41599998E+01"},
        {1.0, 16, "  1.0000000000000000E+00"},
        // The double nearest to -0.0025 is -0.00250000000000000005204...
        {-0.0025, 16, " -2.5000000000000001E-03"},
        {-1.0e-100, 16, "-1.0000000000000000E-100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Card("X       ", {c.value}, c.precision), std::string("X       ") + c.field + "\n") << c.value;
    }
}

TEST(CardWriter, PrecisionSixteenLineIsTheWidestTheReaderReads) {
    // Eight name columns plus four 24-column fields give 104 characters, and the newline makes
    // 105.
    const std::string text = Card("AMATRIX ", {1, 2, 3, 4}, 16);
    EXPECT_EQ(text.size(), 104u + 1u);
}

TEST(CardWriter, CardWithoutValuesIsItsNameAlone) {
    EXPECT_EQ(Card("TEXT    ", {}, 8), "TEXT    \n");
}

TEST(CardWriter, IdentificationAndClosingCards) {
    IO::Kobran::DGIDENT ident;
    EXPECT_EQ(Card(ident.GetName(), ident.GetNumbers(), 8),
              "IDENT   " + kOne8 + kOne8 + "  0.00000000E+00\n");
    std::ostringstream out;
    IO::Kobran::WriteIendCard(out);
    EXPECT_EQ(out.str(), "IEND      0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n");
}

TEST(CardWriter, EarlierStreamSettingsDoNotMatter) {
    std::ostringstream out;
    // Each of these settings would change the text if it stayed in force, yet the expected line is
    // the one a fresh stream gives.
    out << std::showpos << std::fixed << std::left << std::setfill('*') << std::setprecision(2) << std::nouppercase;
    WriteCard(out, "GNODE   ", {1, -0.0025}, 8);
    EXPECT_EQ(out.str(), "GNODE   " + kOne8 + " -2.50000000E-03\n");
}

// 0.1 is 0.100000001490116... in single precision, 1/3 is 0.333333343267...;
// 16777217 (2^24 + 1) has no single-precision value and becomes 2^24.
TEST(CardWriter, SinglePrecisionCardShowsTheRoundingInItsLastDigits) {
    std::ostringstream out;
    WriteFloatCard(out, "AMDSTIFF", {0.1, 1.0 / 3.0, 16777217.0, -2.5, 12.0});
    EXPECT_EQ(out.str(), "AMDSTIFF  1.00000001E-01  3.33333343E-01  1.67772160E+07 -2.50000000E+00\n"
                         "          1.20000000E+01\n");
    // Through WriteCard the same 0.1 prints as 1.00000000E-01, so the differing last digits above
    // come from the single-precision rounding.
    EXPECT_EQ(Card("AMDSTIFF", {0.1}, 8), "AMDSTIFF  1.00000000E-01\n");
}

TEST(CardWriter, OutputStreamIsCreatedUnopened) {
    auto stream = CreateOutputStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->is_open());
}

}  // namespace
