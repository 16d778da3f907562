/*
 * Linear interpolation in an ascending or descending table, plus text helpers for input lines:
 * trimming, splitting, tab and character checks, and version parsing. CharacterAt decodes one
 * UTF-8 character at a time. FirstCharacterFault walks a line with it, tests each character with
 * IsInvisibleCharacter, then makes a second pass with IsDigitOfAnotherScript where a number is
 * read; CharacterFaultText turns the result into a message. Since U+FEFF is refused as invisible,
 * DropByteOrderMark must run on the first line before that check. SplitVersion rests on
 * SplitString.
 */
#include "common/InterpolationAndText.hpp"

#include <cstdio>

#include <string>

namespace {
// 1e-10 as a single-precision value, widened.
constexpr double kStepTolerance = 1.000000013351432e-10;
}

void INTPOL(int n, int direction, const double* X, const double* Y, double x, double& y, int& error,
            double xUnit) {
    // The step limit scales with the unit: with xUnit = 1000 each step must exceed 1e-7.
    const double tolerance = kStepTolerance * xUnit;
    error = 0;
    // Every error return leaves this value in y.
    y = 1.0e10;
    // A table of one point gives its only value, whatever the direction.
    if (n < 2) {
        y = Y[0];
        return;
    }
    // 1-based access as in the tables of the callers.
    auto XX = [X](int i) { return X[i - 1]; };
    auto YY = [Y](int i) { return Y[i - 1]; };
    if (direction == 1) {
        // The whole span is checked first; the negated form also fails when a difference is NaN.
        if (!(XX(n) - XX(1) > tolerance)) {
            error = 2;
            return;
        }
        // No extrapolation: x at or below the first abscissa takes YY(1), and a NaN x lands here
        // too.
        if (!(XX(1) < x)) {
            y = YY(1);
        } else if (x >= XX(n)) {
            y = YY(n);
        } else {
            // Steps are checked only up to the interval holding x, so a bad step beyond it goes
            // unreported.
            for (int i = 1; i < n; ++i) {
                const double d = XX(i + 1) - XX(i);
                if (!(d - tolerance > 0.0)) {
                    error = 2;
                    return;
                }
                if (XX(i + 1) == x) {
                    y = YY(i + 1);
                    return;
                }
                if (XX(i + 1) > x) {
                    // X = {0, 2}, Y = {10, 20}, x = 0.5: d = 2, so y = 0.5 * 5 + 10 = 12.5.
                    y = (x - XX(i)) * ((YY(i + 1) - YY(i)) / d) + YY(i);
                    return;
                }
            }
        }
    } else if (direction == -1) {
        if (!(XX(1) - XX(n) > tolerance)) {
            error = 3;
            return;
        }
        // Mirrored clamping: x at or above the first abscissa takes YY(1), at or below the last
        // takes YY(n).
        if (x >= XX(1)) {
            y = YY(1);
        } else if (x <= XX(n)) {
            y = YY(n);
        } else {
            for (int i = 1; i < n; ++i) {
                const double d = XX(i) - XX(i + 1);
                if (!(d - tolerance > 0.0)) {
                    error = 3;
                    return;
                }
                if (XX(i + 1) == x) {
                    y = YY(i + 1);
                    return;
                }
                // While abscissa i+1 is still above x, x lies further on. X = {4, 2, 0}, Y = {1,
                // 3, 5}, x = 1: i = 1 continues, then i = 2 gives (1 - 0) * (-2 / 2) + 5 = 4.
                if (XX(i + 1) > x) continue;
                y = (x - XX(i + 1)) * ((YY(i) - YY(i + 1)) / d) + YY(i + 1);
                return;
            }
        }
    } else {
        // Any direction but 1 or -1 leaves y at 1e10.
        error = 1;
    }
}

namespace Common {

std::string Trim(const std::string& text, const std::string& characters) {
    const auto first = text.find_first_not_of(characters);
    // Text that is empty or made only of `characters` gives the empty string.
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

int TabColumn(const std::string& line) {
    const std::size_t at = line.find('\t');
    if (at == std::string::npos) return 0;
    // The column counts bytes, not characters: a tab at byte 0 gives 1. The cap keeps the cast
    // within int.
    return at < 2147483647u ? static_cast<int>(at) + 1 : 2147483647;
}

char32_t CharacterAt(const std::string& text, std::size_t at, std::size_t& length) {
    const unsigned char b = static_cast<unsigned char>(text[at]);
    // The lead byte sets the length, e.g. 0xC3 >> 5 == 6 gives 2. A continuation byte or a byte
    // from 0xF8 up counts as one byte.
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        // Past the end a zero byte fails the continuation test, so a cut-off sequence falls back
        // to its first byte.
        const unsigned char f = at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0;
        if ((f & 0xC0) != 0x80) {
            length = 1;
            return b;
        }
        c = (c << 6) | (f & 0x3F);
    }
    length = n;
    return c;
}

bool IsInvisibleCharacter(char32_t c) {
    // Of the control characters only the tab passes.
    if (c < 0x20) return c != U'\t';
    return c == 0x7F || c == 0xA0 || c == 0xAD || c == 0x34F || c == 0x61C || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0xE0000 && c <= 0xE007F);
}

bool IsDigitOfAnotherScript(char32_t c) {
    static const char32_t zeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                     0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
                                     0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40,
                                     0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
                                     0x104A0, 0x2080};
    // Each entry is the code of a zero followed by nine consecutive digits, hence the range z to z
    // + 9.
    for (char32_t z : zeros)
        if (c >= z && c <= z + 9) return true;
    return c == 0xB2 || c == 0xB3 || c == 0xB9 || c == 0x2070 || (c >= 0x2074 && c <= 0x2079) ||
           (c >= 0x1D7CE && c <= 0x1D7FF);
}

bool DropByteOrderMark(std::string& firstLine) {
    // A line shorter than three bytes, or empty, compares unequal and is kept.
    if (firstLine.compare(0, 3, "\xEF\xBB\xBF") != 0) return false;
    firstLine.erase(0, 3);
    return true;
}

std::optional<CharacterFault> FirstCharacterFault(const std::string& line, bool digits) {
    int column = 1;
    // n is set by each CharacterAt call, so i moves 1 to 4 bytes while column counts characters.
    for (std::size_t i = 0, n = 0; i < line.size(); i += n, ++column) {
        const char32_t c = CharacterAt(line, i, n);
        // Tested before IsInvisibleCharacter, which also covers U+000D, so a carriage return gets
        // its own kind.
        if (c == U'\r') return CharacterFault{CharacterFault::Kind::CarriageReturn, column, 0x0D};
        if (IsInvisibleCharacter(c)) return CharacterFault{CharacterFault::Kind::Invisible, column, static_cast<std::uint32_t>(c)};
    }
    if (!digits) return std::nullopt;
    // The numbers of the line come first; the first word that is none
    // begins the text after them (a remark): where it begins as a number
    // would, with digits, signs or points, a digit of another script is the
    // number written wrong. The words after it are free.
    column = 1;
    bool wordStart = true;  // the word so far holds only ASCII digits, signs and points
    bool numberForm = true;  // the word so far could be a number written in ASCII
    for (std::size_t i = 0, n = 0; i < line.size(); i += n, ++column) {
        const char32_t c = CharacterAt(line, i, n);
        if (c == U' ' || c == U'\t') {
            // A blank after a word that is not number-shaped ends the scan: that word began the
            // remark, and the words after it are free.
            if (!numberForm) break;
            wordStart = numberForm = true;
            continue;
        }
        // In "1.5 2" followed by an Arabic-Indic three, the '2' keeps wordStart, so the fault is
        // at column 6; after an 'x' the same digit would pass.
        if (wordStart && IsDigitOfAnotherScript(c))
            return CharacterFault{CharacterFault::Kind::Digit, column, static_cast<std::uint32_t>(c)};
        const bool sign = (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.';
        wordStart = wordStart && sign;
        // E, D and the comma keep a word number-shaped ("1.5E3") but clear wordStart, so a foreign
        // digit after them is not refused.
        numberForm = numberForm && (sign || c == U'E' || c == U'e' || c == U'D' || c == U'd' || c == U',');
    }
    return std::nullopt;
}

std::string CharacterFaultText(const CharacterFault& fault) {
    char code[16];
    // At least four hex digits: a carriage return shows as U+000D.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.code));
    const std::string character = std::string("THE CHARACTER ") + code;
    switch (fault.kind) {
    case CharacterFault::Kind::CarriageReturn:
        return character + " (A CARRIAGE RETURN WITHOUT A LINE FEED: LINE ENDS OF ANOTHER SYSTEM) IS NO PART OF THE "
                           "INPUT: SAVE THE FILE WITH THE LINE ENDS LF OR CR LF";
    case CharacterFault::Kind::Digit:
        return std::string("THE DIGIT ") + code +
               " OF ANOTHER SCRIPT STANDS WHERE A NUMBER IS READ: WRITE NUMBERS WITH THE DIGITS 0 TO 9";
    case CharacterFault::Kind::Invisible:
        // Invisible falls through to the message after the switch.
        break;
    }
    return character + " (WHICH SHOWS AS NOTHING OR AS A BLANK) IS NO PART OF THE INPUT: DELETE IT OR WRITE A BLANK";
}

std::string TrimTrailingBlanks(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    // Only blanks are trimmed; trailing tabs stay.
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::vector<std::string> SplitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        const auto at = text.find(separator, pos);
        const auto end = (at == std::string::npos) ? text.size() : at;
        // A leading separator, or two in a row, gives an empty piece, which is left out.
        if (end > pos) pieces.push_back(text.substr(pos, end - pos));
        if (at == std::string::npos) break;
        pos = at + separator.size();
    }
    return pieces;
}

VersionNumber SplitVersion(const std::string& text) {
    const auto pieces = SplitString(text, ".");
    VersionNumber v;
    // Pieces past the third are ignored, and since empty pieces are dropped, "7..6.0" gives 7, 6,
    // 0.
    if (pieces.size() >= 3) {
        v.major = std::stoi(pieces[0]);
        v.minor = std::stoi(pieces[1]);
        v.patch = std::stoi(pieces[2]);
    }
    return v;
}

}  // namespace Common
