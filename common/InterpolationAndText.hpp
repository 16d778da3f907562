#pragma once
// INTPOL (linear interpolation in a monotonic table) and the small text
// helpers Trim, SplitString and SplitVersion.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Linear interpolation in the table X(1..n), Y(1..n) (x and y are passed as
// pointers to their first element). direction 1: ascending abscissae,
// -1: descending. error: 0 ok, 1 bad direction, 2 ascending table that does
// not ascend, 3 descending table that does not descend; y = 1e10 on error.
// The abscissae ascend (descend) when each step exceeds 1e-10 times xUnit:
// a caller whose abscissae are dimensioned gives the size of their unit
// (1 m in the caller's length unit), so that the verdict is one in every
// unit system.
void INTPOL(int n, int direction, const double* X, const double* Y, double x, double& y, int& error,
            double xUnit = 1.0);

namespace Common {

// The text without its leading and trailing characters that occur in `characters`.
std::string Trim(const std::string& text, const std::string& characters);

// The text without its trailing blanks (the one trailing-blank trim of the
// suite).
std::string TrimTrailingBlanks(const std::string& text);

// The tab rule of the three inputs: a tab is no separator and no character
// of a line that is read (the free-form lines excepted, whose list-directed
// items a tab separates as a blank does); a line holding one is refused
// with its line and this column. The 1-based column of the first tab of
// `line`, 0 when it holds none.
int TabColumn(const std::string& line);

// The character (code point) that begins at byte `at` of the UTF-8 `text`,
// and its length in bytes; a byte that begins no character of UTF-8 is
// taken alone, as its own value.
char32_t CharacterAt(const std::string& text, std::size_t at, std::size_t& length);

// A character that shows as nothing or as a blank but is none: a control
// character (but the tab), a byte-order mark, a soft hyphen, a zero-width or
// joining character, a direction mark, a space other than the blank.
bool IsInvisibleCharacter(char32_t c);

// A digit of another script than 0 to 9: the decimal digits of the scripts
// of Unicode (Arabic-Indic, Devanagari, ..., full-width), the superscript
// and subscript digits.
bool IsDigitOfAnotherScript(char32_t c);

// The character rule of the three inputs. A byte-order mark (the bytes
// EF BB BF) that begins the first line is dropped: editors write one before
// the text. Anywhere else on a line that is read, a character that shows as
// nothing or as a blank but is none (a control character other than the
// tab, a carriage return within a line, a byte-order mark, a soft hyphen, a
// zero-width or joining character, a direction mark, a no-break or other
// space) is refused, and so is a digit of another script than 0 to 9 where a
// number stands: in the first word after the numbers of a line (the word
// that would begin its remark) when that word begins with one, or with
// digits, signs or points before one (on a text line, its first word). Later
// words, and the title, are free.
// A line that holds one is refused with its line, column and the
// character's code.
struct CharacterFault {
    enum class Kind { Invisible, CarriageReturn, Digit };
    Kind kind = Kind::Invisible;
    int column = 0;          // 1-based, in characters
    std::uint32_t code = 0;  // the code point
};

// Drops a byte-order mark at the start of `firstLine`; true when there was one.
bool DropByteOrderMark(std::string& firstLine);

// The first character of `line` that the rule refuses; none when it holds none.
// digits: false for a line that is text throughout (a title), where a digit
// of another script is free.
std::optional<CharacterFault> FirstCharacterFault(const std::string& line, bool digits = true);

// What is wrong, in capitals for the run logs of `Tavrin` and `Nobrak`:
// "THE CHARACTER U+200B (WHICH SHOWS AS NOTHING OR AS A BLANK) IS NO PART OF
// THE INPUT: DELETE IT OR WRITE A BLANK" and the like.
std::string CharacterFaultText(const CharacterFault& fault);

// The pieces between occurrences of `separator` (non-empty), empty pieces left out.
std::vector<std::string> SplitString(const std::string& text, const std::string& separator);

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// "7.6.0.81" -> 7, 6, 0; fewer than three pieces -> 0, 0, 0. A piece that does
// not start with a decimal integer throws std::invalid_argument, a value outside
// the 32-bit range std::out_of_range.
VersionNumber SplitVersion(const std::string& text);

}  // namespace Common
