/*
 * Tests DataGroup, a card held as a name, its numbers and its text lines, and the date card built
 * for a run. Numbers given to the constructor are stored as given. SetNumbers puts a count in
 * front unless IsCountless holds for the name, and GetValues drops the first number again on
 * ordinary cards. DGIDENT and DGDATE fix the contents of the identification and date cards.
 * DateGroupLines lays out four 72-column date lines from a given time and texts, and MakeDateGroup
 * builds such a card from the time of the call.
 */
#include "common/kobran/DataGroup.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using IO::Kobran::DataGroup;
using V = std::vector<double>;

TEST(DataGroup, ConstructionKeepsNameAndNumbers) {
    // A default card has the eight-character name NONAME and no numbers.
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
    // The count includes itself: three values give 4, and the single value below gives 2.
    EXPECT_EQ(ordinary.GetNumbers(), (V{4, 5, 6, 7}));
    // GetValues strips the count and gives back exactly what was passed.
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
    // With no values the count counts only itself, so an ordinary card still holds one number.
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
    // The cases show a match at the start of the name. A short stem such as TD, AMD or SPRO
    // suffices whatever follows it, while HSUP, TSLAYE and GSETMEM fall short of their full names.
    // A leading blank or an empty name gives false.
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
    // The copy is taken before the original is cleared, so the checks show that the copy keeps its
    // own name, numbers and text lines; the blank line is also kept unpadded.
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

    // DGDATE makes each text line exactly 72 characters, padding short lines with blanks and
    // cutting long ones, while its numbers stay {1, 0, 4, 72} whatever lines it gets.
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

namespace {

// Takes a one-based month and a full year, because std::tm counts months from 0 and years from
// 1900; the other fields stay zero.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(MakeDateGroup, LinesOfTheDateCard) {
    const auto lines = IO::Kobran::DateGroupLines(At(2020, 2, 4, 9, 5, 7), "Tavrin", "7.6.0.81  ", "04-FEB-2020",
                                                  "Linux 6.1.0", "RIG-WORKSTATION-17", "engineer");
    ASSERT_EQ(lines.size(), 4u);
    // The date starts at column 18 as dd-Mon-yyyy (8+5+5), "TIME:" starts at column 38 and the
    // time at column 52, and blanks fill the line to 72.
    EXPECT_EQ(lines[0], std::string(8, ' ') + "DATE:" + std::string(5, ' ') + "04-Feb-2020" + std::string(9, ' ') +
                            "TIME:" + std::string(9, ' ') + "09:05:07" + std::string(12, ' '));
    // The version text is cut to nine columns, which leaves one blank before the release date, and
    // the release date is kept as given, in capitals.
    EXPECT_EQ(lines[1], "        PROGRAM:  TALMO Tavrin        VERSION:      7.6.0.81 04-FEB-2020");
    // The installation name keeps only its first 15 characters and the line is padded to 72; the
    // account on the last line is left blank.
    EXPECT_EQ(lines[2], "        COMPUTER: Linux 6.1.0" + std::string(9, ' ') + "INSTALLATION: RIG-WORKSTATION" +
                            std::string(5, ' '));
    EXPECT_EQ(lines[3], "        USER:     engineer" + std::string(12, ' ') + "ACCOUNT:" + std::string(26, ' '));
    for (const auto& line : lines) EXPECT_EQ(line.size(), 72u);
}

TEST(MakeDateGroup, MonthsAndMissingTexts) {
    const auto lines = IO::Kobran::DateGroupLines(At(1999, 12, 31, 23, 59, 58), "Nobrak", "7.6.0.81  ", "31-DEC-1999",
                                                  "", "", "");
    EXPECT_EQ(lines[0].substr(18, 11), "31-Dec-1999");
    EXPECT_EQ(lines[0].substr(38 + 14, 8), "23:59:58");
    // Empty computer and installation texts still fill their 20 columns with blanks.
    EXPECT_EQ(lines[2], "        COMPUTER: " + std::string(20, ' ') + "INSTALLATION: " + std::string(20, ' '));
    EXPECT_EQ(lines[3].substr(0, 18), "        USER:     ");
}

TEST(MakeDateGroup, MakesADateCardOfTheRun) {
    const std::time_t before = std::time(nullptr);
    auto card = IO::Kobran::MakeDateGroup("Vaskol", "7.6.0.81  ", "04-FEB-2020");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetName(), "DATE    ");
    EXPECT_EQ(card->GetNumbers(), (V{1, 0, 4, 72}));
    const auto& lines = card->GetTextLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_EQ(line.size(), 72u);
    EXPECT_EQ(lines[1], "        PROGRAM:  TALMO Vaskol        VERSION:      7.6.0.81 04-FEB-2020");
    // The date of the call (the day may turn while the card is made).
    const std::time_t after = std::time(nullptr);
    // Formats the day of a time through DateGroupLines itself, so both sides of the comparison use
    // the same format; localtime_r is the POSIX conversion to local time.
    auto dayOf = [](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return IO::Kobran::DateGroupLines(local, "", "", "", "", "", "")[0].substr(18, 11);
    };
    const std::string day = lines[0].substr(18, 11);
    EXPECT_TRUE(day == dayOf(before) || day == dayOf(after)) << day;
    // The labels of the right half start at column 38 on each line, as in DateGroupLines.
    EXPECT_EQ(lines[0].substr(38, 5), "TIME:");
    EXPECT_EQ(lines[2].substr(0, 18), "        COMPUTER: ");
    EXPECT_EQ(lines[2].substr(38, 14), "INSTALLATION: ");
    EXPECT_EQ(lines[3].substr(38), "ACCOUNT:" + std::string(26, ' '));
}

}  // namespace
