// Cards written by the card writer and read back by the formatted reader.
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/DataGroup.hpp"
#include "common/kobran/VrxReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.hpp"

namespace {

using IO::Kobran::DataGroup;
using V = std::vector<double>;
using S = std::vector<std::string>;

struct Written {
    std::string name;
    V values;   // as passed to WriteCard
    S text;     // text lines written after the card
};

// A small superstructure-like interface file. Count-less cards carry their
// own field count as their first written value.
std::vector<Written> SuperstructureCards(const V& awkward) {
    std::vector<Written> cards;
    cards.push_back({"IDENT   ", {1, 1, 0}, {}});
    cards.push_back({"DATE    ", {1, 0, 4, 72},
                     {"        DATE:     04-Feb-2020" + std::string(43, ' '),
                      "        PROGRAM:  TALMO Tavrin        VERSION:      7.6.0.81  04-FEB-2020",
                      "        COMPUTER: Linux", "        USER:     engineer"}});
    cards.push_back({"TDNODE  ", {4, 101, 0, 20}, {"        Pile head no. 1"}});
    cards.push_back({"GNODE   ", {1, 101, 6, 123456}, {}});
    cards.push_back({"GNODE   ", {2, 102, 6, 0}, {}});
    cards.push_back({"GCOORD  ", {101, -12.5, 7.25, -110.0}, {}});
    cards.push_back({"GCOORD  ", {102, 12.5, -7.25, 3.0}, {}});
    cards.push_back({"AMATRIX ", {5, 1, 6, 12, 1}, {}});
    cards.push_back({"AMDSTIFF", awkward, {}});
    cards.push_back({"SCONCEPT", {8, 1, 2, 3, 4, 5, 6, 7}, {}});
    cards.push_back({"SPROSECT", {3, 10, 1}, {}});
    cards.push_back({"MISOSEL ", {1, 2.1e8, 0.3, 7.85, 0, 1.2e-5, 0, 3.55e5}, {}});
    cards.push_back({"TEXT    ", {}, {"        a free text line"}});
    cards.push_back({"GELMNT1 ", {}, {}});
    return cards;
}

std::vector<DataGroup> WriteAndRead(const std::vector<Written>& cards, int precision) {
    {
        std::ofstream out("MODEL.FEM");
        for (const Written& c : cards) {
            WriteCard(out, c.name, c.values, precision);
            for (const std::string& line : c.text) out << line << '\n';
        }
        IO::Kobran::WriteIendCard(out);
    }
    IO::Kobran::VrxReader reader;
    reader.Read("MODEL.FEM");
    return reader.GetDataGroups();
}

// What the reader gives back for the written values: the values padded with
// zeros to a multiple of four (a name-only line gives none), the count in
// front unless the card is count-less.
V Expected(const Written& c) {
    V padded = c.values;
    while (padded.size() % 4 != 0) padded.push_back(0.0);
    if (DataGroup::IsCountless(c.name)) return padded;
    padded.insert(padded.begin(), static_cast<double>(padded.size() + 1));
    return padded;
}

void CheckRoundTrip(const std::vector<Written>& cards, int precision, double relativeTolerance) {
    testsupport::TempDir dir;
    const auto read = WriteAndRead(cards, precision);
    ASSERT_EQ(read.size(), cards.size() + 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i].name + " at precision " + std::to_string(precision));
        EXPECT_EQ(read[i].GetName(), cards[i].name);
        EXPECT_EQ(read[i].GetTextLines(), cards[i].text);
        const V expected = Expected(cards[i]);
        const V& got = read[i].GetNumbers();
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            if (relativeTolerance == 0.0) {
                EXPECT_EQ(got[k], expected[k]) << "number " << k;
            } else {
                EXPECT_NEAR(got[k], expected[k], relativeTolerance * std::fabs(expected[k])) << "number " << k;
            }
        }
    }
    EXPECT_EQ(read.back().GetName(), "IEND    ");
    EXPECT_EQ(read.back().GetNumbers(), (V{5, 0, 0, 0, 0}));
}

// Values of at most nine significant digits are written exactly at precision
// 8 and read back as the same doubles; among them those that fill all 16
// columns (negative, three-digit exponent), next to each other.
const V kNineDigitValues = {20, -1e-100, -1e100, -2.5e-100, -9.99999999e+299, -0.0025, 1e-100, 0.0,
                            -1e-100,     123456, 24.1599998, -1.23456789e-123, 1.0, -7e200,   -1e-100, 5.5,
                            -1e-100,     -1e-100, -1e-100};

TEST(CardRoundTrip, PrecisionEightReadsBackTheSameNumbers) {
    CheckRoundTrip(SuperstructureCards(kNineDigitValues), 8, 0.0);
}

TEST(CardRoundTrip, PrecisionSixteenReadsBackEveryDoubleExactly) {
    // Seventeen significant digits identify every double.
    const double third = 1.0 / 3.0;
    V awkward = {18,
                 third,
                 -third * 1e-98,
                 std::acos(-1.0),
                 -std::numeric_limits<double>::max(),
                 std::numeric_limits<double>::min(),
                 -1e-100,
                 -1e100,
                 0.1,
                 -0.0025,
                 2.0 / 7.0 * 1e250,
                 -2.0 / 7.0 * 1e-250,
                 123456,
                 -1e-100,
                 -1e-100,
                 7.0,
                 24.1599998,
                 -9.87654321e-300};
    CheckRoundTrip(SuperstructureCards(awkward), 16, 0.0);
    CheckRoundTrip(SuperstructureCards(kNineDigitValues), 16, 0.0);
}

TEST(CardRoundTrip, PrecisionEightKeepsNineSignificantDigits) {
    V awkward = {10, 1.0 / 3.0, -2.0 / 3.0 * 1e-100, std::acos(-1.0), -1.0 / 7.0 * 1e120, 0.1, -0.1,
                 1e-5 / 3.0, -1e-300 / 3.0, 9.999999999};
    CheckRoundTrip(SuperstructureCards(awkward), 8, 5.0e-9);
}

}  // namespace

// The writer's texts for not-a-number and the infinities ("NAN", "INF",
// "-INF", right-aligned in their field) read back as those values, and the
// other values of the same line keep theirs.
TEST(CardRoundTrip, NotANumberAndInfinitiesReadBack) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int precision : {8, 16}) {
        SCOPED_TRACE(precision);
        testsupport::TempDir dir;
        const auto read = WriteAndRead({{"RVSOILPY", {1.5, nan, inf, -inf, -2.25, 1e-100, -1e-100, 3.0}, {}}},
                                       precision);
        ASSERT_EQ(read.size(), 2u);
        const V& got = read[0].GetNumbers();
        ASSERT_EQ(got.size(), 9u);
        EXPECT_EQ(got[1], 1.5);
        EXPECT_TRUE(std::isnan(got[2]));
        EXPECT_EQ(got[3], inf);
        EXPECT_EQ(got[4], -inf);
        EXPECT_EQ(got[5], -2.25);
        EXPECT_EQ(got[6], 1e-100);
        EXPECT_EQ(got[7], -1e-100);
        EXPECT_EQ(got[8], 3.0);
    }
}
