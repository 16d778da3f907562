// The card library: stores, repetition rules, queries by trimmed name.
#include <gtest/gtest.h>

#include "CardFixtures.hpp"
#include "element_model/CardLibrary.hpp"

namespace {

using Corvel::ElementModel::CardLibrary::CardLibrary;
using elementmodeltest::Fields;
using elementmodeltest::FieldsPadded;
using Lines = std::vector<std::string>;

// IDENT is given with and without trailing blanks, so both calls reach one store; both cards have
// card number v[1] = 1, and the second replaces the first.
TEST(CardLibrary, LastNumericCardOfANumberWins) {
    CardLibrary library;
    library.AddCard("IDENT", Fields({1, 1, 0}));
    library.AddCard("IDENT   ", Fields({1, 2, 3}));
    EXPECT_EQ(library.GetCard("IDENT", 1), Fields({1, 2, 3}));
    EXPECT_EQ(library.GetNumberOfCards("IDENT"), 1u);
}

// Unlike numeric cards, a repeated text card number keeps the first lines given, and card number 0
// is never stored.
TEST(CardLibrary, FirstTextCardOfANumberStays) {
    CardLibrary library;
    library.AddTextCard("DATE", {1, Lines{"first"}});
    library.AddTextCard("DATE", {1, Lines{"second"}});
    library.AddTextCard("DATE", {0, Lines{"number zero"}});
    EXPECT_EQ(library.GetTextCard("DATE", 1), Lines{"first"});
    EXPECT_TRUE(library.GetTextCard("DATE", 0).empty());
    EXPECT_EQ(library.GetNumberOfCards("DATE"), 1u);
}

TEST(CardLibrary, CardNumberAcceptance) {
    struct Case {
        double first;
        bool stored;
        std::uint64_t number;
    } cases[] = {{0.5, false, 0}, {0.7, false, 1}, {0.999, false, 1}, {1.0, true, 1}, {1.4, true, 1}, {1.5, true, 2}};
    for (const auto& c : cases) {
        CardLibrary library;
        library.AddCard("TDLOAD", Fields({c.first, 9}));
        EXPECT_EQ(library.GetNumberOfCards("TDLOAD"), c.stored ? 1u : 0u) << c.first;
        EXPECT_EQ(library.GetCard("TDLOAD", c.number).empty(), !c.stored) << c.first;
    }
    CardLibrary library;
    // The value 2 is taken as the field count, so the card has no v[1] to number it and nothing is
    // stored.
    library.AddCard("IDENT", {2});  // only the field count
    EXPECT_EQ(library.GetNumberOfCards("IDENT"), 0u);
}

TEST(CardLibrary, InitialStrainCardsAreKeptByLoadCaseAndElement) {
    CardLibrary library;
    // 11 values (count + 10 fields): ignored, even under the pair store rule.
    library.AddCard("BEISTE", FieldsPadded({1, 0, 0, 7}, 6, 0.0));
    EXPECT_TRUE(library.GetCardByIdPair("BEISTE", 1, 7).empty());
    // 12 values: kept under (v[1], v[5]) = (1, 7).
    const auto card = FieldsPadded({1, 0, 0, 0, 7}, 6, 2.5);
    ASSERT_EQ(card.size(), 12u);
    library.AddCard("BEISTE  ", card);
    EXPECT_EQ(library.GetCardByIdPair("BEISTE", 1, 7), card);
    // Pair-stored cards sit outside the numbered store, so GetCard and GetNumberOfCards do not see
    // them.
    EXPECT_TRUE(library.GetCard("BEISTE", 1).empty());
    EXPECT_EQ(library.GetNumberOfCards("BEISTE"), 0u);
    // The pair is ordered: (7, 1) is a different key from (1, 7).
    EXPECT_TRUE(library.GetCardByIdPair("BEISTE", 7, 1).empty());
}

// An 11-value card whose own values give the pair (1, 7): had it been kept,
// it would be found under exactly that pair.
TEST(CardLibrary, InitialStrainCardOfElevenValuesIsNotKeptUnderItsPair) {
    CardLibrary library;
    // FieldsPadded gives 1 count + 5 + 5 = 11 values, with v[1] = 1 and v[5] = 7 checked just
    // below.
    const auto card = FieldsPadded({1, 0, 0, 0, 7}, 5, 2.5);
    ASSERT_EQ(card.size(), 11u);
    ASSERT_EQ(card[1], 1.0);
    ASSERT_EQ(card[5], 7.0);
    library.AddCard("BEISTE", card);
    EXPECT_TRUE(library.GetCardByIdPair("BEISTE", 1, 7).empty());
    // One more value and it is kept there.
    const auto twelve = FieldsPadded({1, 0, 0, 0, 7}, 6, 2.5);
    library.AddCard("BEISTE", twelve);
    EXPECT_EQ(library.GetCardByIdPair("BEISTE", 1, 7), twelve);
}

TEST(CardLibrary, NumericCardsAreCountedBeforeTextCards) {
    CardLibrary library;
    library.AddTextCard("TDLOAD", {1, Lines{"a"}});
    library.AddTextCard("TDLOAD", {2, Lines{"b"}});
    // With only text cards stored, their numbers 1 and 2 are counted.
    EXPECT_EQ(library.GetNumberOfCards("TDLOAD"), 2u);
    library.AddCard("TDLOAD", Fields({5, 0}));
    // Once a numeric TDLOAD card exists, only numeric cards are counted, so the two text cards
    // drop out of the count.
    EXPECT_EQ(library.GetNumberOfCards("TDLOAD"), 1u);
    EXPECT_EQ(library.GetNumberOfCards("UNKNOWN"), 0u);
}

TEST(CardLibrary, ListsComeInAscendingCardNumber) {
    CardLibrary library;
    // Cards are inserted out of order (30, 2, 17, 5), so the sorted result below cannot come from
    // insertion order.
    for (double n : {30.0, 2.0, 17.0, 5.0}) library.AddCard("IDENT", Fields({n, 0}));
    for (std::uint64_t n : {9u, 1u, 4u}) library.AddTextCard("DATE", {n, Lines{std::to_string(n)}});
    const auto cards = library.GetCards("IDENT  ");
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0][1], 2.0);
    EXPECT_EQ(cards[1][1], 5.0);
    EXPECT_EQ(cards[2][1], 17.0);
    EXPECT_EQ(cards[3][1], 30.0);
    // A leading tab and a trailing blank are trimmed too, as with the blanks in "IDENT  " above.
    const auto texts = library.GetTextCards("\tDATE ");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], Lines{"1"});
    EXPECT_EQ(texts[1], Lines{"4"});
    EXPECT_EQ(texts[2], Lines{"9"});
    EXPECT_TRUE(library.GetCards("MGSPRNG").empty());
    EXPECT_TRUE(library.GetTextCards("TDLOAD").empty());
}

}  // namespace
