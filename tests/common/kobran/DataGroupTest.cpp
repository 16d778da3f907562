#include "common/kobran/DataGroup.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using IO::Kobran::DataGroup;
using V = std::vector<double>;

TEST(DataGroup, ConstructionKeepsNameAndNumbers) {
    EXPECT_EQ(DataGroup().GetName(), "NONAME  ");
    EXPECT_TRUE(DataGroup().GetNumbers().empty());
    DataGroup named("GNODE   ");
    EXPECT_EQ(named.GetName(), "GNODE   ");
    EXPECT_TRUE(named.GetNumbers().empty());
    EXPECT_TRUE(named.GetTextLines().empty());
    // Explicit numbers are held as given, even on an ordinary card.
    DataGroup explicitNumbers("GCOORD  ", V{2.0, 7.5, -1.0});
    EXPECT_EQ(explicitNumbers.GetNumbers(), (V{2.0, 7.5, -1.0}));
}

TEST(DataGroup, SetNumbersPutsCountInFrontOfOrdinaryCardsOnly) {
    DataGroup ordinary("GNODE   ");
    ordinary.SetNumbers({5, 6, 7});
    EXPECT_EQ(ordinary.GetNumbers(), (V{4, 5, 6, 7}));
    EXPECT_EQ(ordinary.GetValues(), (V{5, 6, 7}));

    DataGroup countless("TDNODE  ");
    countless.SetNumbers({5, 6, 7});
    EXPECT_EQ(countless.GetNumbers(), (V{5, 6, 7}));
    EXPECT_EQ(countless.GetValues(), (V{5, 6, 7}));

    // Replacing, not appending.
    ordinary.SetNumbers({9});
    EXPECT_EQ(ordinary.GetNumbers(), (V{2, 9}));
}

TEST(DataGroup, NoValuesGiveTheCountAlone) {
    DataGroup ordinary("IDENT   ");
    ordinary.SetNumbers({});
    EXPECT_EQ(ordinary.GetNumbers(), (V{1}));
    EXPECT_TRUE(ordinary.GetValues().empty());

    DataGroup countless("AMDDISP ");
    countless.SetNumbers({});
    EXPECT_TRUE(countless.GetNumbers().empty());
    EXPECT_TRUE(countless.GetValues().empty());
    // A card without numbers returns them unchanged.
    EXPECT_TRUE(DataGroup("GNODE   ").GetValues().empty());
}

TEST(DataGroup, CountlessRule) {
    struct Case {
        const char* name;
        bool countless;
    };
    const Case cases[] = {
        {"SPROSECT", true}, {"SCONCEPT", true}, {"AMDSTIFF", true}, {"AMDDISP ", true},
        {"TDNODE  ", true}, {"TDMATER ", true}, {"GSETMEMB", true}, {"AMATRIX ", true},
        {"HIERARCH", true}, {"HSUPSTAT", true}, {"HSUPTRAN", true}, {"TSLAYER ", true},
        {"AMD", true},      {"TD", true},       {"TD\t", true},     {"SPRO", true},
        {"DATE    ", false}, {"TEXT    ", false}, {"IDENT   ", false}, {"GNODE   ", false},
        {"TSOILPRF", false}, {"T", false},       {"", false},        {"AM      ", false},
        {"SPR     ", false}, {"HSUP    ", false}, {"TSLAYE  ", false}, {"GSETMEM ", false},
        {" TDNODE ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataGroup::IsCountless(c.name), c.countless) << '"' << c.name << '"';
    }
}

TEST(DataGroup, GetValuesDropsTheFirstEntryOfExplicitNumbers) {
    // The identification card's numbers carry no count, yet GetValues takes
    // the first one for it: writers use GetNumbers for such cards.
    DataGroup ident("IDENT   ", V{1, 1, 0});
    EXPECT_EQ(ident.GetValues(), (V{1, 0}));
}

TEST(DataGroup, CopiesCarryAllThreeParts) {
    DataGroup card("TDNODE  ");
    card.SetNumbers({4, 123, 0});
    card.SetTextLines({"        node text", "   "});
    DataGroup copy = card;
    card.SetTextLines({});
    card.SetNumbers({});
    EXPECT_EQ(copy.GetName(), "TDNODE  ");
    EXPECT_EQ(copy.GetNumbers(), (V{4, 123, 0}));
    EXPECT_EQ(copy.GetTextLines(), (std::vector<std::string>{"        node text", "   "}));
}

TEST(DataGroup, DerivedCardsHaveFixedContents) {
    IO::Kobran::DGIDENT ident;
    EXPECT_EQ(ident.GetName(), "IDENT   ");
    EXPECT_EQ(ident.GetNumbers(), (V{1, 1, 0}));
    EXPECT_TRUE(ident.GetTextLines().empty());

    std::unique_ptr<DataGroup> date = std::make_unique<IO::Kobran::DGDATE>(
        std::vector<std::string>{"short", std::string(80, 'x'), "", "        USER:"});
    EXPECT_EQ(date->GetName(), "DATE    ");
    EXPECT_EQ(date->GetNumbers(), (V{1, 0, 4, 72}));
    ASSERT_EQ(date->GetTextLines().size(), 4u);
    EXPECT_EQ(date->GetTextLines()[0], "short" + std::string(67, ' '));
    EXPECT_EQ(date->GetTextLines()[1], std::string(72, 'x'));
    EXPECT_EQ(date->GetTextLines()[2], std::string(72, ' '));
    // Destroyed through the base pointer (checked by the sanitizer build).
}

}  // namespace
