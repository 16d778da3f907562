// Program identification and the start banner: texts and geometry.
#include "common/Banner.hpp"
#include "common/FemRuntime.hpp"
#include "common/SystemInfo.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

std::string Pad(const std::string& s, std::size_t n) { return Common::Padded(s, n); }
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// PRGIDN returns its six fields through its reference arguments: the name padded to 10, the title
// padded to 100, the version as ten characters, and two blank fields of 10 and 100.
TEST(Prgidn, FillsTheSixFields) {
    std::string name, title, version, blank1, blank2, date;
    PRGIDN("Nobrak", name, title, version, blank1, blank2, date);
    EXPECT_EQ(name, Pad("Nobrak", 10));
    EXPECT_EQ(title, Pad("Structure/Pile/Soil Interaction Analysis", 100));
    EXPECT_EQ(version, "7.6.0.81  ");
    EXPECT_EQ(blank1, Blanks(10));
    EXPECT_EQ(blank2, Blanks(100));
    // DD-MON-YYYY of the build.
    ASSERT_EQ(date.size(), 11u);
    // The cast to unsigned char keeps isdigit defined for any char value.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(date[0])) && std::isdigit(static_cast<unsigned char>(date[1])));
    EXPECT_EQ(date[2], '-');
    EXPECT_EQ(date[6], '-');
    const std::string months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const auto month = months.find(date.substr(3, 3));
    ASSERT_NE(month, std::string::npos) << date;
    // A match must start at a multiple of 3, so letters that span two month names are rejected,
    // such as NFE at position 2 of JANFEB.
    EXPECT_EQ(month % 3, 0u) << date;
    EXPECT_GE(std::stoi(date.substr(7)), 2020);
}

// The input has the form of the standard __DATE__ macro, whose day is padded with a blank; Feb  4
// 2020 becomes the zero-padded 04-FEB-2020.
TEST(Prgidn, BuildDateForm) {
    EXPECT_EQ(Common::FormatBuildDate("Feb  4 2020"), "04-FEB-2020");
    EXPECT_EQ(Common::FormatBuildDate("Dec 25 2026"), "25-DEC-2026");
    EXPECT_EQ(Common::FormatBuildDate("Sep 10 2019"), "10-SEP-2019");
}

// Sets an environment variable for the length of a test.
class ScopedVariable {
public:
    // had_ tells an unset variable from one set to an empty value, so the destructor restores
    // exactly the earlier state.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (had_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

class BannerTest : public ::testing::Test {
protected:
    // The banner's lines, 1-based (element 0 unused).
    std::vector<std::string> Banner(const std::string& name, const std::string& title,
                                    const std::string& user = "engineer1") {
        // The identification block takes the user and installation from these variables. Both are
        // restored when Banner returns.
        ScopedVariable u("USERNAME", user.c_str());
        ScopedVariable c("COMPUTERNAME", "RIG-07");
        fem::common cmn;
        Common::OpenUnit(cmn, 16, "RUN.MLG", "unknown");
        BANNER(cmn, 16, Pad(name, 10), title, "7.6.0.81  ", "04-FEB-2020", clock.data());
        Common::CloseUnit(cmn, 16);
        std::istringstream in(ReadFile("RUN.MLG"));
        // Removing the file lets a second call within one test read only its own banner.
        std::filesystem::remove("RUN.MLG");
        std::vector<std::string> lines{""};
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    static std::string Cut90(const std::string& s) {
        // Trailing blanks are dropped first. On an all-blank line find_last_not_of gives npos, and
        // npos + 1 wraps to 0, giving an empty string.
        std::string r = s.substr(0, s.find_last_not_of(' ') + 1);
        // Lines are compared up to 90 columns: the operating-system line, 2 + 40 + 19 + 35 = 96
        // characters when padded, keeps only its first 90.
        return r.size() > 90 ? r.substr(0, 90) : r;
    }
    // The identification block from line `b` + 2 on.
    void ExpectIdentification(const std::vector<std::string>& lines, int b, bool withUser = true) {
        char adapter[16];
        // Zero-padded to ten digits, so 42 is written 0000000042.
        std::snprintf(adapter, sizeof(adapter), "%010d", GetAdapterNumber());
        EXPECT_EQ(lines[b + 1], " ");
        EXPECT_EQ(lines[b + 2], Cut90("  " + Pad("Program id   : 7.6.0.81", 40) + "Computer         : " +
                                      Pad(GetProcessorText(), 25)));
        EXPECT_EQ(lines[b + 3], "  " + Pad("Release date : 04-FEB-2020", 40) + "Impl. update     :");
        // The clock's 9, 5, 3 appear unpadded as 9:5:3, and its month value 2 appears as MAR, so
        // the month counts from 0.
        EXPECT_EQ(lines[b + 4], Cut90("  " + Pad("Access time  : 9:5:3    03-MAR-2026", 40) + "Operating system : " +
                                      Pad(GetWindowsName(), 35)));
        // Without a user the left column stays 42 blanks wide, so CPU id keeps its place at column
        // 43.
        EXPECT_EQ(lines[b + 5], (withUser ? "  " + Pad("User id      : engineer1", 40) : Blanks(42)) +
                                    "CPU id           : " + adapter);
        EXPECT_EQ(lines[b + 6], Blanks(42) + "Installation     : RIG-07");
        for (int l = b + 7; l <= b + 10; ++l) EXPECT_EQ(lines[l], " ") << l;
        // b + 10 is the last line; with b = 24 that gives the 34 lines of the standard banner.
        EXPECT_EQ(static_cast<int>(lines.size()) - 1, b + 10);
    }

    TempDir dir;
    // 3 March 2026, 09:05:03.
    std::array<int, 6> clock{2026, 2, 3, 9, 5, 3};
};

const std::string kTitle = "Structure/Pile/Soil Interaction Analysis";

TEST_F(BannerTest, StandardGeometry) {
    const auto lines = Banner("Tavrin", Pad(kTitle, 100));
    ASSERT_EQ(lines.size(), 35u);  // 34 lines
    for (int l : {1, 2, 3, 14, 15, 23, 24, 25}) EXPECT_EQ(lines[l], " ") << l;
    const std::string side = Blanks(14) + "*" + Blanks(49) + "*";
    // The frame is 51 columns wide: each side row is a star, 49 blanks and a star.
    EXPECT_EQ(lines[16], Blanks(14) + std::string(51, '*'));  // columns 15 to 65
    EXPECT_EQ(lines[17], side);
    // The name is spaced letter by letter, so Tavrin takes 11 columns, and 18 + 11 + 20 fills the
    // 49 inner columns.
    EXPECT_EQ(lines[18], Blanks(14) + "*" + Blanks(18) + "T a v r i n" + Blanks(20) + "*");  // name from column 34
    EXPECT_EQ(lines[19], side);
    // The title is passed padded to 100, but only its 40 letters count: 4 + 40 + 5 = 49.
    EXPECT_EQ(lines[20], Blanks(14) + "*" + Blanks(4) + kTitle + Blanks(5) + "*");  // title from column 20
    EXPECT_EQ(lines[21], side);
    EXPECT_EQ(lines[22], Blanks(14) + std::string(51, '*'));
    ExpectIdentification(lines, 24);
}

TEST_F(BannerTest, LetteringIsTheSameForEveryProgram) {
    const auto tavrin = Banner("Tavrin", Pad(kTitle, 100));
    const auto vaskol = Banner("Vaskol", Pad(kTitle, 100));
    // Rows 4 to 13 hold a lettering of stars that does not depend on the program name.
    for (int l = 4; l <= 13; ++l) {
        const std::string& row = tavrin[l];
        EXPECT_EQ(row, vaskol[l]);
        EXPECT_EQ(row.substr(0, 6), Blanks(6)) << l;           // from column 7
        EXPECT_EQ(row.find_first_not_of(" *"), std::string::npos) << l;
        EXPECT_NE(row.find('*'), std::string::npos) << l;
        EXPECT_LE(row.size(), 90u);
    }
    EXPECT_EQ(vaskol[18], Blanks(14) + "*" + Blanks(18) + "V a s k o l" + Blanks(20) + "*");
}

TEST_F(BannerTest, ShortTitleKeepsTheNameFrame) {
    // G = 6, M = 5: frame from column 29 to 50, title from column 38.
    const auto lines = Banner("Nobrak", "Short");
    EXPECT_EQ(lines[16], Blanks(28) + std::string(22, '*'));
    EXPECT_EQ(lines[18], Blanks(28) + "*" + Blanks(4) + "N o b r a k" + Blanks(5) + "*");
    // The frame shrinks to 20 inner columns: 4 + 11 + 5 for the name and 8 + 5 + 7 for the title.
    EXPECT_EQ(lines[20], Blanks(28) + "*" + Blanks(8) + "Short" + Blanks(7) + "*");
    ExpectIdentification(lines, 24);
}

TEST_F(BannerTest, LongTitleLeavesNoFrame) {
    const std::string title(70, 'T');
    const auto lines = Banner("Tavrin", title);
    EXPECT_EQ(lines[16], " ");
    EXPECT_EQ(lines[17], " ");
    EXPECT_EQ(lines[18], Blanks(33) + "T a v r i n");
    // The title starts at column 40 minus half its length: 40 - 70 / 2 = 5.
    EXPECT_EQ(lines[20], Blanks(4) + title);  // from column 5
    EXPECT_EQ(lines[22], " ");
}

TEST_F(BannerTest, EightyCharacterTitleStartsInColumnOne) {
    const std::string title(80, 'T');
    const auto lines = Banner("Tavrin", title);
    EXPECT_EQ(lines[20], title);
    ExpectIdentification(lines, 24);
}

TEST_F(BannerTest, SecondAndThirdPartsOfALongTitle) {
    const std::string title = Pad("First part", 80) + Pad("Second part of the title", 80) + "Third part";
    const auto lines = Banner("Tavrin", title);
    // The two extra title parts push the identification block down two lines, so it starts from b
    // = 26.
    ASSERT_EQ(lines.size(), 37u);  // 36 lines
    EXPECT_EQ(lines[20], Blanks(28) + "*" + Blanks(5) + "First part" + Blanks(5) + "*");  // column 40 - 10/2
    EXPECT_EQ(lines[24], Blanks(27) + "Second part of the title");  // column 40 - 24/2
    EXPECT_EQ(lines[34], "  Third part");           // line B + 8 = 34, column 3
    EXPECT_EQ(lines[28],
              Cut90("  " + Pad("Program id   : 7.6.0.81", 40) + "Computer         : " + Pad(GetProcessorText(), 25)));
}

TEST_F(BannerTest, BlankUserLeavesOutTheUserItem) {
    const auto lines = Banner("Tavrin", Pad(kTitle, 100), "");
    ExpectIdentification(lines, 24, /*withUser*/ false);
}

}  // namespace
