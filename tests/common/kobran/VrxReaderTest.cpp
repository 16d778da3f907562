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

#include "TempDir.hpp"

namespace {

using IO::Kobran::DataGroup;
using IO::Kobran::VrxReader;
using V = std::vector<double>;
using S = std::vector<std::string>;

std::vector<DataGroup> ReadText(const std::string& text) {
    testsupport::TempDir dir;
    testsupport::WriteFile("CARDS.FEM", text);
    VrxReader reader;
    reader.Read("CARDS.FEM");
    return reader.GetDataGroups();
}

V Scan(const std::string& line) {
    V numbers;
    IO::Kobran::ScanCardNumbers(line, numbers);
    return numbers;
}

TEST(ScanCardNumbers, FieldsOfTheWriterLayout) {
    struct Case {
        std::string line;
        V numbers;
    };
    const std::vector<Case> cases = {
        {"GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  1.23456000E+05", {1, 1, 6, 123456}},
        {"GNODE     7.00000000E+00", {7, 0, 0, 0}},
        {"GNODE   ", {}},
        {"GNODE        ", {}},  // trailing blanks are removed first
        {"GNO", {}},
        // 24-wide fields are read whole.
        {"AMATRIX   1.0000000000000000E+00 -2.5000000000000000E-03-1.0000000000000000E-100",
         {1, -0.0025, -1e-100, 0}},
        // A 16-wide field followed by one that begins with a blank ends after 16.
        {"        -1.00000000E-100  2.00000000E+00", {-1e-100, 2, 0, 0}},
        // Values that fill all 16 columns next to each other.
        {"        -1.00000000E-100-1.00000000E+100", {-1e-100, -1e100, 0, 0}},
        {"        -1.00000000E-100-1.00000000E+100 -2.50000000E-03-3.00000000E+300",
         {-1e-100, -1e100, -0.0025, -3e300}},
        {"        -1.00000000E-100-1.00000000E+100-2.50000000E-100", {-1e-100, -1e100, -2.5e-100, 0}},
        // Digits running on past column 24 are one 24-wide field, though
        // 16 columns would cut them into two numbers.
        {"        1234567890123456789", {1234567890123456789.0, 0, 0, 0}},
        // Columns after 104 are not read.
        {"AMATRIX   1.0000000000000000E+00  2.0000000000000000E+00  3.0000000000000000E+00"
         "  4.0000000000000000E+00  5.0000000000000000E+00",
         {1, 2, 3, 4}},
        {"          1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00"
         "  5.00000000E+00  6.00000000E+00  7.00000000E+00",
         {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(Scan(c.line), c.numbers) << c.line;
}

// Lines of 16-column fields that each begin with a blank, as the writer
// writes them and with the texts it may also meet: every field reads as the
// field read on its own, to the last bit, whichever way the line is scanned.
TEST(ScanCardNumbers, EveryFieldOfALineAsTheFieldOnItsOwn) {
    std::mt19937_64 random(20261216);
    const std::vector<std::string> special = {"            +1.5", "             inf", "            -nan",
                                              "           1e400", "          1e-400", "              .5",
                                              "              5.", "              -0", "         1.5e+07"};
    auto field = [&](int kind) -> std::string {
        char text[64];
        // Half of the values of the sizes a pile analysis writes, the others
        // of any size.
        const int spread = random() % 2 ? 1000 : 60;
        const double magnitude = std::ldexp(std::uniform_real_distribution<double>(1.0, 2.0)(random),
                                            std::uniform_int_distribution<int>(-spread, spread)(random));
        const double value = random() % 2 ? -magnitude : magnitude;
        switch (kind) {
            case 0:
                std::snprintf(text, sizeof text, "%16.8E", value);
                break;
            case 1:
                std::snprintf(text, sizeof text, "%16.15G", value);
                break;
            case 2:
                std::snprintf(text, sizeof text, "%16d", static_cast<int>(random() % 200000) - 100000);
                break;
            default:
                return special[random() % special.size()];
        }
        std::string out(text);
        // A value too long for the field with a blank in front is left out.
        return out.size() == 16 && out[0] == ' ' ? out : std::string(16, ' ').replace(15, 1, "7");
    };
    for (int n = 0; n < 20000; ++n) {
        std::string line = "RVSOILPY";
        const int fields = 1 + static_cast<int>(random() % 6);
        const bool plain = random() % 4 != 0;
        for (int f = 0; f < fields; ++f) line += field(plain ? static_cast<int>(random() % 3) : static_cast<int>(random() % 4));
        V expected;
        for (std::size_t at = 8; at < line.size(); at += 16)
            expected.push_back(IO::Kobran::CardFieldValue(line, at, at + 16));
        while (expected.size() < 4) expected.push_back(0.0);
        const V got = Scan(line);
        ASSERT_EQ(got.size(), expected.size()) << line;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const bool same = std::isnan(got[i]) ? std::isnan(expected[i])
                                                 : std::bit_cast<std::uint64_t>(got[i]) ==
                                                       std::bit_cast<std::uint64_t>(expected[i]);
            ASSERT_TRUE(same) << line << " field " << i << ": " << got[i] << " against " << expected[i];
        }
    }
}

TEST(ScanCardNumbers, LinesNotInTheLayoutAreRefused) {
    // No one width cuts the columns into whole numbers, so it cannot be told
    // which columns belong to which number: the field guess read 1.5 and lost
    // 2.5, read 1 and lost 2, and read text as 0.
    for (const std::string line : {
             "GNODE           1.5     2.5",
             "GNODE   1               2",
             "GNODE   abc             12.5xyz         3",
             "GNODE   abc              12.5xyz        3",
             "GCOORD    1.00000000E+00 -1.00000000E+01 1.0000000E+01   5.00000000E+00",
             "GNODE     1.00000000E+00                  2.00000000E+00",  // an empty field between
             "GNODE     1.00000000E+00\t 2.0000000E+00",
             "        PROFILE1  ",
         }) {
        V numbers{9};
        try {
            IO::Kobran::ScanCardNumbers(line, numbers);
            ADD_FAILURE() << "not refused: " << line;
        } catch (const IO::Kobran::CardLineError& e) {
            EXPECT_EQ(e.GetProblem(), IO::Kobran::CardLineError::Problem::Layout);
            EXPECT_STREQ(e.what(), "A card line: the numbers do not follow the fields of 16 or 24 columns");
        }
        EXPECT_EQ(numbers, V{9}) << line;  // nothing appended
    }
    // A value moved one or more columns to the right runs on into the next
    // field: 16 columns cut it into two whole numbers ("E-0" and "2", or
    // "-2.00000000E+0" and "1", a node Z of -20 read as -2 and a value 1 after
    // it), and every later value would move up a place.
    for (const std::string line : {
             "AMDSTIFF  1.00000000E+00  2.00000000E+00  3.00000000E+00   1.86400000E-02",
             "GCOORD    1.00000000E+00  0.00000000E+00  -2.00000000E+01",
             "GCOORD    1.00000000E+00  5.00000000E+00      -2.00000000E+01",  // "-2.0000000" and "0E+01"
             "          1.00000000E+00   2.00000000E+01",  // a last line of two values
             // 24 wide: the last value runs past column 104, which is not read.
             "AMATRIX   1.0000000000000000E+00  2.0000000000000000E+00  3.0000000000000000E+00"
             "   4.0000000000000000E+01",
         }) {
        V numbers{9};
        try {
            IO::Kobran::ScanCardNumbers(line, numbers);
            ADD_FAILURE() << "not refused: " << line;
        } catch (const IO::Kobran::CardLineError& e) {
            EXPECT_EQ(e.GetProblem(), IO::Kobran::CardLineError::Problem::Layout) << line;
        }
        EXPECT_EQ(numbers, V{9}) << line;
    }
    // A last field shorter than its width ends with the line; appends to
    // what is there.
    V numbers{9};
    IO::Kobran::ScanCardNumbers("        1", numbers);
    EXPECT_EQ(numbers, (V{9, 1, 0, 0, 0}));
    EXPECT_EQ(Scan("GNODE     1.00000000E+00  2.0E+00"), (V{1, 2, 0, 0}));
}

// A continuation line of the given texts, each right-aligned in 16 columns.
std::string Fields(const S& texts) {
    std::string line(8, ' ');
    for (const std::string& t : texts) line += std::string(16 - t.size(), ' ') + t;
    return line;
}

TEST(ScanCardNumbers, ValuesThatAreNotFiniteWhenOnlyFiniteOnesAreTaken) {
    // A number beyond the range of a double reads as the infinity of its
    // sign, not as the largest double.
    EXPECT_EQ(Scan(Fields({"1.0E+999", "-1.00000000E+00"})), (V{std::numeric_limits<double>::infinity(), -1, 0, 0}));
    EXPECT_EQ(Scan(Fields({"-1.0E+999"}))[0], -std::numeric_limits<double>::infinity());
    struct Case {
        S texts;
        std::string value;
    };
    for (const Case& c : {Case{{"1.0E+999", "-1.00000000E+00"}, "1.0E+999"}, Case{{"1.00000000E+00", "NAN"}, "NAN"},
                          Case{{"1.00000000E+00", "2.0", "-inf"}, "-inf"}, Case{{"-1.0E+999"}, "-1.0E+999"}}) {
        V numbers;
        try {
            IO::Kobran::ScanCardNumbers(Fields(c.texts), numbers, true);
            ADD_FAILURE() << "not refused: " << c.value;
        } catch (const IO::Kobran::CardLineError& e) {
            EXPECT_EQ(e.GetProblem(), IO::Kobran::CardLineError::Problem::NotFinite);
            EXPECT_EQ(e.GetValue(), c.value);
            EXPECT_EQ(e.what(), "A card line: the value " + c.value + " is not a finite number");
        }
    }
    V numbers;
    IO::Kobran::ScanCardNumbers("        -1.7976931348623157E+308", numbers, true);  // 24 wide: the largest double
    EXPECT_EQ(numbers[0], -std::numeric_limits<double>::max());
}

TEST(CardTable, HoldsTheKnownCardsAndTheTextCardNames) {
    const auto& table = IO::Kobran::CardTable();
    EXPECT_EQ(table.size(), 140u);
    EXPECT_EQ(table.front().name, "CPDATA");
    EXPECT_EQ(table.front().kind, 0);
    EXPECT_EQ(table.back().name, "BNLOAX");
    EXPECT_EQ(table.back().kind, 52);
    EXPECT_EQ(IO::Kobran::TextCardNames(),
              (S{"DATE", "TEXT", "TDNODE", "TDELEM", "TDRESREF", "TDSERIES", "TDSUPNAM", "TDSETNAM", "TDLOAD",
                 "TDSECT", "TDMATER", "TSLAYER", "TDSCONC", "TDFATDAM"}));
}

TEST(CardTable, TextCardTestRemovesAllWhiteSpace) {
    EXPECT_TRUE(IO::Kobran::IsTextCard("DATE    "));
    EXPECT_TRUE(IO::Kobran::IsTextCard(" TD NODE"));
    EXPECT_TRUE(IO::Kobran::IsTextCard("TDFATDAM"));
    EXPECT_TRUE(IO::Kobran::IsTextCard("TEXT\t   "));
    EXPECT_FALSE(IO::Kobran::IsTextCard("TSOILPRF"));
    EXPECT_FALSE(IO::Kobran::IsTextCard("GNODE   "));
    EXPECT_FALSE(IO::Kobran::IsTextCard("DAT     "));
    EXPECT_FALSE(IO::Kobran::IsTextCard(""));
}

TEST(VrxReader, NumericCardsGetTheirFieldCount) {
    const auto cards = ReadText(
        "GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  1.23456000E+05\n"
        "GNODE     7.00000000E+00\n"
        "GELMNT1 \n"
        "AMDDISP \n"
        "GCOORD    2.00000000E+00  1.00000000E+00  2.00000000E+00  3.00000000E+00\n"
        "          4.00000000E+00\n");
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[0].GetName(), "GNODE   ");
    EXPECT_EQ(cards[0].GetNumbers(), (V{5, 1, 1, 6, 123456}));
    EXPECT_EQ(cards[1].GetNumbers(), (V{5, 7, 0, 0, 0}));
    EXPECT_EQ(cards[2].GetName(), "GELMNT1 ");
    EXPECT_EQ(cards[2].GetNumbers(), (V{1}));
    EXPECT_TRUE(cards[3].GetNumbers().empty());
    EXPECT_EQ(cards[4].GetNumbers(), (V{9, 2, 1, 2, 3, 4, 0, 0, 0}));
}

TEST(VrxReader, TextCardsKeepTheirLinesVerbatim) {
    const auto cards = ReadText(
        "TDNODE    4.00000000E+00  1.23000000E+02  0.00000000E+00  1.20000000E+01\n"
        "        Node at the pile head   \n"
        "           indented text\n"
        "DATE      1.00000000E+00  0.00000000E+00  4.00000000E+00  7.20000000E+01\n"
        "        DATE:     04-Feb-2020\n"
        "GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  1.23456000E+05\n");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].GetNumbers(), (V{4, 123, 0, 12}));  // count-less: no count in front
    EXPECT_EQ(cards[0].GetTextLines(), (S{"        Node at the pile head   ", "           indented text"}));
    EXPECT_EQ(cards[1].GetNumbers(), (V{5, 1, 0, 4, 72}));
    EXPECT_EQ(cards[1].GetTextLines(), (S{"        DATE:     04-Feb-2020"}));
    EXPECT_TRUE(cards[2].GetTextLines().empty());
}

TEST(VrxReader, LineEndsAndEmptyLines) {
    // Last line without a line break; carriage returns before line feeds;
    // an empty line between cards gives no card twice.
    const auto cards = ReadText(
        "GNODE     1.00000000E+00\r\n"
        "\r\n"
        "\n"
        "GNODE     2.00000000E+00\n"
        "\n"
        "GNODE     3.00000000E+00");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].GetNumbers(), (V{5, 1, 0, 0, 0}));
    EXPECT_EQ(cards[1].GetNumbers(), (V{5, 2, 0, 0, 0}));
    EXPECT_EQ(cards[2].GetNumbers(), (V{5, 3, 0, 0, 0}));
}

// The file is read in blocks of 64 KiB: lines that run on from one block
// into the next, a line longer than a block, carriage returns and a last
// line without its line feed read as they would from one piece, from a file
// and from a stream alike.
TEST(VrxReader, LinesAcrossReadBlocks) {
    char field[32];
    std::string text;
    // 73 bytes a line: 3000 lines cross three block boundaries, most of them
    // within a line.
    const int kCards = 3000;
    for (int k = 1; k <= kCards; ++k) {
        std::snprintf(field, sizeof field, "%16.8E", static_cast<double>(k));
        text += std::string("GNODE   ") + field + "  1.00000000E+00  6.00000000E+00" + field + "\n";
        if (k == 1000) text += "TEXT      1.00000000E+00\r\n        " + std::string(200000, 'x') + "\r\n";
    }
    text += "GCOORD    7.00000000E+00";
    const auto check = [&](const std::vector<DataGroup>& cards) {
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(kCards) + 2);
        for (int k = 1; k <= kCards; ++k) {
            const DataGroup& card = cards[static_cast<std::size_t>(k <= 1000 ? k - 1 : k)];
            ASSERT_EQ(card.GetNumbers(), (V{5, static_cast<double>(k), 1, 6, static_cast<double>(k)})) << k;
        }
        EXPECT_EQ(cards[1000].GetName(), "TEXT    ");
        EXPECT_EQ(cards[1000].GetNumbers(), (V{5, 1, 0, 0, 0}));
        EXPECT_EQ(cards[1000].GetTextLines(), (S{"        " + std::string(200000, 'x')}));
        EXPECT_EQ(cards.back().GetNumbers(), (V{5, 7, 0, 0, 0}));
    };
    check(ReadText(text));
    std::istringstream in(text);
    VrxReader reader;
    reader.Read(in);
    check(reader.GetDataGroups());
    // The line of the last card: two lines for card 1000's text card.
    EXPECT_EQ(reader.GetCardLines().back(), static_cast<std::size_t>(kCards) + 3);
}

TEST(VrxReader, LinesBelongingToNoCardArePassedOver) {
    const auto cards = ReadText(
        "          5.00000000E+00\n"
        "GNODE     1.00000000E+00\n"
        "\n"
        "          6.00000000E+00\n"
        "GNODE     2.00000000E+00\n");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].GetNumbers(), (V{5, 1, 0, 0, 0}));
    EXPECT_EQ(cards[1].GetNumbers(), (V{5, 2, 0, 0, 0}));
}

// Each card's line is the line of its name, whatever stands between the
// cards (continuation lines, text lines, empty lines, lines of no card).
TEST(VrxReader, CardLinesAreTheLinesOfTheirNames) {
    std::istringstream in(
        "          5.00000000E+00\n"                                   // 1: of no card
        "GCOORD    1.00000000E+00  2.00000000E+00  3.00000000E+00  4.00000000E+00\n"  // 2
        "          5.00000000E+00\n"                                   // 3
        "\n"                                                           // 4
        "TDLOAD    4.00000000E+00  1.00000000E+00  1.00000000E+02  0.00000000E+00\n"  // 5
        "        Storm\n"                                             // 6
        "GNODE     1.00000000E+00\n");                                 // 7
    IO::Kobran::VrxReader reader;
    reader.Read(in);
    ASSERT_EQ(reader.GetDataGroups().size(), 3u);
    EXPECT_EQ(reader.GetCardLines(), (std::vector<std::size_t>{2, 5, 7}));
}

TEST(VrxReader, UnknownNamesAreOrdinaryCards) {
    const auto cards = ReadText(
        "XYZCARD   3.00000000E+00\n"
        "@@garbag\n"
        "\tTABBED  1.00000000E+00\n"
        "GNODE     1.00000000E+00  1.00000000E+00  6.00000000E+00  1.23456000E+05\n");
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].GetName(), "XYZCARD ");
    EXPECT_EQ(cards[0].GetNumbers(), (V{5, 3, 0, 0, 0}));
    EXPECT_EQ(cards[1].GetName(), "@@garbag");
    EXPECT_EQ(cards[1].GetNumbers(), (V{1}));
    EXPECT_EQ(cards[2].GetName(), "\tTABBED ");  // a tab is a name character
    EXPECT_EQ(cards[3].GetNumbers(), (V{5, 1, 1, 6, 123456}));
}

TEST(VrxReader, LineOutOfTheLayoutIsRefusedWithItsCardAndLine) {
    struct Case {
        std::string text, what;
        std::size_t line;
    };
    const Case cases[] = {
        {"XYZCARD   3.00000000E+00\n@@garbage line ### \t\x01\xff\n",
         "Card @@garbag, line 2: the numbers do not follow the fields of 16 or 24 columns", 2},
        // A continuation line; the line count includes empty lines and text lines.
        {"DATE      1.00000000E+00\n        any text 1 2 3\n\nGCOORD    1.00000000E+00 -1.00000000E+01\n"
         "         1.00000000E+01  5.00000000E+00\n",
         "Card GCOORD, line 5: the numbers do not follow the fields of 16 or 24 columns", 5},
        // Names that do not begin in column 1 or hold a blank: no known card.
        {"GNODE     1.00000000E+00\n GNODE    2.00000000E+00\n",
         "Card  GNODE, line 2: the card name does not begin in column 1 or holds a blank", 2},
        {"GNO DE    2.00000000E+00\n", "Card GNO DE, line 1: the card name does not begin in column 1 or holds a blank",
         1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        VrxReader reader;
        try {
            reader.Read(in);
            ADD_FAILURE() << "not refused: " << c.text;
        } catch (const IO::Kobran::CardLineError& e) {
            EXPECT_EQ(e.what(), c.what);
            EXPECT_EQ(e.GetLine(), c.line);
        }
    }
    // Values that are not finite: read by default, refused when asked.
    const std::string text = "GCOORD    1.00000000E+00             NAN\n";
    std::istringstream first(text);
    VrxReader reader;
    reader.Read(first);
    ASSERT_EQ(reader.GetDataGroups().size(), 1u);
    EXPECT_TRUE(std::isnan(reader.GetDataGroups()[0].GetNumbers()[2]));
    std::istringstream second(text);
    VrxReader finite;
    finite.RefuseNonFiniteValues();
    try {
        finite.Read(second);
        ADD_FAILURE() << "NAN not refused";
    } catch (const IO::Kobran::CardLineError& e) {
        EXPECT_STREQ(e.what(), "Card GCOORD, line 1: the value NAN is not a finite number");
    }
}

TEST(VrxReader, MissingFileOrNoCardsGiveNothing) {
    testsupport::TempDir dir;
    VrxReader reader;
    reader.Read("NO_SUCH_FILE.FEM");
    EXPECT_TRUE(reader.GetDataGroups().empty());
    EXPECT_TRUE(ReadText("").empty());
    EXPECT_TRUE(ReadText("\n\n        \n").empty());
}

TEST(VrxReader, ReadAppends) {
    testsupport::TempDir dir;
    testsupport::WriteFile("A.FEM", "GNODE     1.00000000E+00\n");
    testsupport::WriteFile("B.FEM", "GCOORD    2.00000000E+00\n");
    VrxReader reader;
    reader.Read("A.FEM");
    reader.Read("B.FEM");
    const auto cards = reader.GetDataGroups();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[1].GetName(), "GCOORD  ");
}

}  // namespace
