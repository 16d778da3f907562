#include "common/Banner.hpp"

#include "common/FemRuntime.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/RunTime.hpp"
#include "common/SystemInfo.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace Common {

// Padding to 11 keeps every index below in range. The compiler pads a one-digit day with a blank
// at position 4, which becomes '0' so the day is always two digits.
std::string FormatBuildDate(const std::string& compilerDate) {
    std::string d = Padded(compilerDate, 11);
    if (d[4] == ' ') d[4] = '0';
    std::string month = d.substr(0, 3);
    for (char& ch : month) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return d.substr(4, 2) + "-" + month + "-" + d.substr(7, 4);
}

}  // namespace Common

void PRGIDN(const std::string& programName, std::string& name, std::string& title, std::string& version,
            std::string& blank1, std::string& blank2, std::string& buildDate) {
    name = Common::Padded(programName, 10);
    title = Common::Padded(Common::kProgramTitle, 100);
    version = Common::Padded(Common::kProgramVersion, 10);
    blank1 = std::string(10, ' ');
    blank2 = std::string(100, ' ');
    buildDate = Common::Padded(Common::FormatBuildDate(__DATE__), 11);
}

namespace {

// The lettering: ten rows of 100 columns, the first four letters of the
// product family in the first 50 columns and its last letter in the next 50.
const char* const kLetterT[10] = {"**********", "**********", "    **    ", "    **    ", "    **    ",
                                  "    **    ", "    **    ", "    **    ", "    **    ", "    **    "};
const char* const kLetterA[10] = {"   ****   ", "  **  **  ", " **    ** ", "**      **", "**      **",
                                  "**********", "**********", "**      **", "**      **", "**      **"};
const char* const kLetterL[10] = {"**        ", "**        ", "**        ", "**        ", "**        ",
                                  "**        ", "**        ", "**        ", "**********", "**********"};
const char* const kLetterM[10] = {"**      **", "***    ***", "****  ****", "** **** **", "**  **  **",
                                  "**      **", "**      **", "**      **", "**      **", "**      **"};
const char* const kLetterO[10] = {"  ******  ", " ******** ", "***    ***", "**      **", "**      **",
                                  "**      **", "**      **", "***    ***", " ******** ", "  ******  "};

// Each 10-column letter starts 12 columns after the previous one (offsets 1, 13, 25, 37), leaving
// two blanks between letters; the last letter sits at offset 52.
std::string LetteringRow(int row) {
    std::string r(100, ' ');
    const char* const* first[4] = {kLetterT, kLetterA, kLetterL, kLetterM};
    for (int k = 0; k < 4; ++k) r.replace(static_cast<std::size_t>(1 + 12 * k), 10, first[k][row]);
    r.replace(52, 10, kLetterO[row]);
    return r;
}

// The page is 70 lines of 131 blanks; Put overwrites characters in place and never grows a line.
class Page {
public:
    Page() : lines_(70, std::string(131, ' ')) {}

    // Places `text` on line `line` from column `column` (both 1-based);
    // whatever lies outside the page is dropped.
    void Put(int line, int column, const std::string& text) {
        if (line < 1 || line > 70) return;
        std::string& l = lines_[static_cast<std::size_t>(line - 1)];
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The column may be zero or negative, for example 40-G for a long name; characters
            // left of column 1 are skipped rather than shifting the text.
            const long c = column + static_cast<long>(i);
            if (c >= 1 && c <= 131) l[static_cast<std::size_t>(c - 1)] = text[i];
        }
    }

    // Has no bounds check: `line` must lie in 1..70, and BANNER reads at most line B+10, that is
    // 36.
    const std::string& Line(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

private:
    std::vector<std::string> lines_;
};

using Common::TrimTrailingBlanks;

bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

void BANNER(fem::common& cmn, int unit, const std::string& name, const std::string& title,
            const std::string& version, const std::string& buildDate, const int* clock) {
    Page page;
    for (int row = 0; row < 10; ++row) page.Put(4 + row, 7, LetteringRow(row));

    const std::string programName = TrimTrailingBlanks(name);
    const int G = static_cast<int>(programName.size());
    std::string spaced;
    // Each character is followed by a blank, so the text is 2G columns wide. Starting at 40-G
    // centres it on column 40: for "Tavrin" (G=6) the letters fall on columns 34, 36, ..., 44.
    for (char ch : programName) {
        spaced += ch;
        spaced += ' ';
    }
    page.Put(18, 40 - G, spaced);

    const std::string title1 = TrimTrailingBlanks(title.substr(0, std::min<std::size_t>(title.size(), 80)));
    const int M = static_cast<int>(title1.size());
    // An 80-character title would start in column 0: it starts in column 1.
    page.Put(20, std::max(40 - M / 2, 1), title1);

    // The frame keeps 5 columns around the wider of name and title. For G=6, L=29 and R=50; the
    // 40-character title gives (40-20)+45=65 > 50, so R=65 and L=15, around the title in columns
    // 20 to 59.
    int R = G + 44;
    int L = 35 - G;
    if ((M - M / 2) + 45 > R) {
        R = (M - M / 2) + 45;
        L = 35 - M / 2;
    }
    // A name over 34 characters or a title of 70 or more makes L below 1; the frame is then left
    // out entirely rather than clipped.
    if (L >= 1) {
        page.Put(16, L, std::string(static_cast<std::size_t>(R - L + 1), '*'));
        page.Put(22, L, std::string(static_cast<std::size_t>(R - L + 1), '*'));
        for (int line = 16; line <= 22; ++line) {
            page.Put(line, L, "*");
            page.Put(line, R, "*");
        }
    }

    // B is the line the identification block is laid out from; it moves down two lines when a
    // second title line is printed.
    int B = 24;
    // Characters 81 to 160 of the title become a centred second line, but only when they are not
    // all blanks.
    if (title.size() > 80) {
        const std::string second = title.substr(80, 80);
        if (!IsBlank(second)) {
            const std::string title2 = TrimTrailingBlanks(second);
            const int Q = static_cast<int>(title2.size());
            page.Put(24, std::max(40 - Q / 2, 1), title2);
            B = 26;
        }
    }

    const int year = clock[0];
    const int monthIndex = clock[1];
    const int day = clock[2];
    char date[32];
    std::snprintf(date, sizeof(date), "%02d-%s-%d", day, Common::MonthName(monthIndex).c_str(), year);
    // The parts are not zero-padded, so 9:05:07 appears as "9:5:7", then padded to 8 columns.
    const std::string time = std::to_string(clock[3]) + ":" + std::to_string(clock[4]) + ":" + std::to_string(clock[5]);

    page.Put(B + 2, 3, "Program id   : " + version);
    page.Put(B + 2, 43, "Computer         : " + Common::Padded(GetProcessorText(), 25));
    page.Put(B + 3, 3, "Release date : " + buildDate);
    page.Put(B + 3, 43, "Impl. update     : ");
    page.Put(B + 4, 3, "Access time  : " + Common::Padded(time, 8) + " " + date);
    page.Put(B + 4, 43, "Operating system : " + Common::Padded(GetWindowsName(), 35));
    const std::string user = Common::Padded(Common::UserName(), 20);
    if (!IsBlank(user)) page.Put(B + 5, 3, "User id      : " + user);
    page.Put(B + 5, 43, "CPU id           : ");
    const int adapter = GetAdapterNumber();
    fem::str<10> number;
    fem::common_write write(cmn);
    // I10.10 gives ten digits with leading zeros; a negative number takes I10.9 so its minus sign
    // still fits in ten columns, for example -42 as "-000000042".
    write(number, adapter < 0 ? "(i10.9)" : "(i10.10)"), adapter;
    page.Put(B + 5, 62, std::string(number));
    page.Put(B + 6, 43, "Installation     : " + Common::Padded(Common::ComputerName(), 25));
    // Characters 161 to 255 of the title, when not all blank, go on their own line below the
    // block.
    if (title.size() > 160) {
        const std::string third = title.substr(160, 95);
        if (!IsBlank(third)) page.Put(B + 8, 3, third.substr(0, 129));
    }

    for (int line = 1; line <= B + 10; ++line) {
        std::string text = TrimTrailingBlanks(page.Line(line));
        if (text.empty()) text = " ";
        // Anything right of column 90 is never written; the operating system field, running from
        // column 62 for 35 columns, loses its last columns here.
        if (text.size() > 90) text.resize(90);
        write(unit, "(a)"), Common::Text(text);
    }
}
