#include "common/kobran/VrxReader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

namespace IO::Kobran {

namespace {

constexpr std::size_t kNameColumns = 8;
constexpr std::size_t kLastColumn = 104;

// White space as std::isspace knows it in the classic locale (the programs
// set no other), without a library call for every character.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the text the card writer writes for a value that is not a
// number or infinite, at `at` of `text`: an optional sign, then "NAN" or
// "INF" (either case). 0 when there is none.
std::size_t NonFiniteLength(std::string_view text, std::size_t at, std::size_t end, double* value) {
    std::size_t i = at;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (end - i < 3) return 0;
    // Most fields start with a digit or a point: done with one comparison.
    const char first = text[i];
    if (first != 'N' && first != 'n' && first != 'I' && first != 'i') return 0;
    // The three letters compared without a copy: this runs for every field.
    const auto is = [&](const char* word) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (std::toupper(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
        }
        return true;
    };
    if (is("NAN")) {
        if (value) *value = std::numeric_limits<double>::quiet_NaN();
    } else if (is("INF")) {
        if (value) *value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    } else {
        return 0;
    }
    return i + 3 - at;
}

// The end of the text that standard stream extraction of a double (the
// classic locale) collects from `field` between `start` and `end`: an
// optional sign, the digits with at most one decimal point, and an exponent
// letter E or e (once a digit was met) with an optional sign and the digits
// after it. The collection stops at the first character that does not fit;
// what it collected is then converted as a whole or not at all. The text
// stays where it stands: `from` is where its conversion begins, after a
// leading '+' (leading zeros and the case of the exponent letter do not
// change its value).
std::size_t CollectedNumberEnd(std::string_view field, std::size_t start, std::size_t end, std::size_t& from) {
    std::size_t i = start;
    from = start;
    if (i < end && (field[i] == '+' || field[i] == '-')) {
        if (field[i] == '+') from = i + 1;
        ++i;
    }
    bool foundMantissa = false;
    while (i < end && field[i] == '0') {
        foundMantissa = true;
        ++i;
    }
    bool foundPoint = false;
    bool foundExponent = false;
    while (i < end) {
        const char c = field[i];
        if (c == '.') {
            if (foundPoint || foundExponent) break;
            foundPoint = true;
        } else if (IsDigit(c)) {
            foundMantissa = true;
        } else if ((c == 'e' || c == 'E') && !foundExponent && foundMantissa) {
            foundExponent = true;
            if (++i == end) break;
            if (field[i] != '+' && field[i] != '-') continue;
        } else {
            break;
        }
        ++i;
    }
    return i;
}

// The decimal exponent of the leading non-zero digit of a collected text
// that converts completely (an optional '-', digits, one point at most, an
// exponent): above 0 for a value of 10 or more, below 0 for one under 1.
// Bounded so that no sum overflows; only its sign is used.
long long LeadingPower(std::string_view text) {
    long long digitsBeforePoint = 0;
    long long zerosAfterPoint = 0;
    bool point = false;
    bool nonZero = false;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.') {
            point = true;
        } else if (!point) {
            if (nonZero || c != '0') {
                nonZero = true;
                if (digitsBeforePoint < 1000000000LL) ++digitsBeforePoint;
            }
        } else if (!nonZero) {
            if (c != '0') {
                nonZero = true;
            } else if (zerosAfterPoint < 1000000000LL) {
                ++zerosAfterPoint;
            }
        }
    }
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponentNegative = text[i++] == '-';
        for (; i < text.size(); ++i) {
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 1000000000LL) exponent = 1000000000LL;
        }
        if (exponentNegative) exponent = -exponent;
    }
    const long long leading = digitsBeforePoint > 0 ? digitsBeforePoint - 1 : -zerosAfterPoint - 1;
    return leading + exponent;
}

// The field [begin, end) of `line` as read by standard stream extraction of
// a double in the classic locale: leading white space skipped, the number at its start collected as
// the extraction collects it and converted as strtod converts it, 0 when the
// collected text is not a whole number, the infinity of its sign for one
// beyond the range (the extraction would give the largest double instead). The texts of the card writer for
// not-a-number and infinities read back as those values. The conversion is
// std::from_chars, which rounds as strtod does (correctly), on the text
// where it stands: no stream, no locale and no copy of the text.
double ExtractNumber(std::string_view line, std::size_t begin, std::size_t end) {
    std::size_t start = begin;
    while (start < end && IsWhite(line[start])) ++start;
    double special = 0.0;
    if (NonFiniteLength(line, start, end, &special) != 0) return special;
    // The card writer's fields: the rest of the field is one number without
    // a '+' sign, in range. The extraction would collect all of it, so it is
    // converted as it is.
    {
        const char* const first = line.data() + start;
        const char* const last = line.data() + end;
        double value = 0.0;
        const std::from_chars_result got = std::from_chars(first, last, value);
        if (got.ptr == last && got.ec == std::errc() && first != last) return value;
    }
    std::size_t from = start;
    const std::size_t stop = CollectedNumberEnd(line, start, end, from);
    const std::string_view text = line.substr(from, stop - from);
    if (text.empty()) return 0.0;
    const bool negative = text.front() == '-';
    double value = 0.0;
    const char* const first = text.data();
    const char* const last = first + text.size();
    const std::from_chars_result got = std::from_chars(first, last, value);
    if (got.ptr != last) return 0.0;
    if (got.ec == std::errc::result_out_of_range) {
        if (LeadingPower(text) > 0) {
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        }
        return negative ? -0.0 : 0.0;
    }
    if (got.ec != std::errc()) return 0.0;
    return value;
}

// True when the field is leading blanks and then one complete decimal number
// that runs to the field's end: the shape of every field the card writer
// writes, whatever its width.
bool IsWholeNumberField(std::string_view line, std::size_t begin, std::size_t width) {
    std::size_t i = begin;
    const std::size_t end = begin + width;
    while (i < end && line[i] == ' ') ++i;
    if (const std::size_t n = NonFiniteLength(line, i, end, nullptr); n != 0) return i + n == end;
    if (i < end && (line[i] == '+' || line[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < end && IsDigit(line[i])) ++i, ++digits;
    if (i < end && line[i] == '.') {
        ++i;
        while (i < end && IsDigit(line[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < end && (line[i] == 'E' || line[i] == 'e')) {
        ++i;
        if (i < end && (line[i] == '+' || line[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < end && IsDigit(line[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == end;
}

// True when the field that begins at `at` continues the number of the field
// before it: a digit or a point on both sides of the boundary. The writer
// begins every field with a blank or a minus sign, so such a pair is one
// number cut in two (a value moved one column to the right reads "E+01" as
// "E+0" and a field "1" of its own, and every later value moves up a place).
bool RunsOnAt(std::string_view line, std::size_t at) {
    const auto part = [](char c) { return IsDigit(c) || c == '.'; };
    return at > kNameColumns && at < line.size() && part(line[at - 1]) && part(line[at]);
}

// The one field width, 16 or 24, that cuts the data columns of the line into
// whole numbers, or 0 when neither does (a line not laid out by the writer).
// The last field may be shorter than the width: it ends with the line. No
// number may run on into the next field.
std::size_t UniformFieldWidth(std::string_view line) {
    std::size_t found = 0;
    int fits = 0;
    for (std::size_t width : {std::size_t{16}, std::size_t{24}}) {
        bool whole = true;
        for (std::size_t at = kNameColumns; at < line.size() && whole; at += width) {
            whole = !RunsOnAt(line, at) && IsWholeNumberField(line, at, std::min(width, line.size() - at));
        }
        if (whole) {
            found = width;
            ++fits;
        }
    }
    if (fits == 2) {
        // Both widths cut whole numbers: settle it as the per-field rule does.
        found = (line.size() > kNameColumns + 16 && line[kNameColumns + 16] != ' ') ? 24 : 16;
    }
    return found;
}

std::string WithoutBlanks(std::string_view field) {
    std::string out;
    for (char c : field) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

std::string TrailingBlanksRemoved(std::string name) {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

void StoreCard(std::vector<DataGroup>& groups, const std::string& name, const std::vector<double>& numbers,
               std::vector<std::string>& textLines) {
    DataGroup& card = groups.emplace_back(name);
    card.SetNumbers(numbers);
    if (!textLines.empty()) card.SetTextLines(std::move(textLines));
    textLines.clear();
}

// The eight characters at `p` as a word, the first in its lowest byte.
std::uint64_t EightBytes(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// True when each byte of the word is a digit '0' to '9': its high half is 3
// and adding 6 to it carries nothing into that half.
bool EightDigits(std::uint64_t word) {
    return ((word & 0xF0F0F0F0F0F0F0F0ULL) | (((word + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) ==
           0x3333333333333333ULL;
}

// The value of eight digits, the first in the lowest byte: pairs, then
// fours, then the eight are combined by multiplications that keep each
// partial value within its lanes.
std::uint32_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030ULL;
    word = (word * 10) + (word >> 8);  // each even byte: ten times its digit plus the next
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    constexpr std::uint64_t kHundreds = 100 + (1000000ULL << 32);
    constexpr std::uint64_t kOnes = 1 + (10000ULL << 32);
    return static_cast<std::uint32_t>((((word & kMask) * kHundreds) + (((word >> 16) & kMask) * kOnes)) >> 32);
}

// The value of a number of the card writer's form without its sign at `p`:
// one digit, a point, eight digits, E, a sign and `exponentDigits` (two or
// three) digits; negative when `negative`. The nine digits make an exact
// integer m; when the power of ten to apply is at most 22 either way, m
// times or divided by that exact power is rounded once, correctly, which is
// what std::from_chars gives for the number. False for any other text or a
// larger power; the caller converts it the general way.
bool WriterValue(const char* p, bool negative, int exponentDigits, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!IsDigit(p[0]) || p[1] != '.' || (p[10] != 'E' && p[10] != 'e') || (p[11] != '+' && p[11] != '-'))
        return false;
    const std::uint64_t fraction = EightBytes(p + 2);
    if (!EightDigits(fraction)) return false;
    const std::uint64_t mantissa =
        static_cast<std::uint64_t>(p[0] - '0') * 100000000ULL + EightDigitsValue(fraction);
    if (!IsDigit(p[12]) || !IsDigit(p[13])) return false;
    int exponent = (p[12] - '0') * 10 + (p[13] - '0');
    if (exponentDigits == 3) {
        if (!IsDigit(p[14])) return false;
        exponent = exponent * 10 + (p[14] - '0');
    }
    const int power = (p[11] == '-' ? -exponent : exponent) - 8;
    double magnitude = static_cast<double>(mantissa);
    if (power >= 0 && power <= 22)
        magnitude *= kPowers[power];
    else if (power < 0 && power >= -22)
        magnitude /= kPowers[-power];
    else
        return false;
    // The sign set without a branch: the signs of a card's values follow no
    // pattern.
    value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) |
                                  (static_cast<std::uint64_t>(negative) << 63));
    return true;
}

// The value of a number in the card writer's form that fills [first, last)
// exactly: an optional '-' and the number WriterValue reads.
bool WriterNumber(const char* first, const char* last, double& value) {
    const bool negative = first < last && *first == '-';
    const char* p = negative ? first + 1 : first;
    const std::ptrdiff_t length = last - p;
    if (length != 14 && length != 15) return false;
    return WriterValue(p, negative, static_cast<int>(length) - 12, value);
}

// The value of a whole 16-column field `f` as the writer writes it: blanks,
// an optional '-' and the number WriterValue reads, which ends with the
// field. Where its E stands tells the number's length, and so where the
// number begins, without a loop over the blanks. False for any other field.
bool WriterField(const char* f, double& value) {
    // E in column 13 of the field: two exponent digits; in column 12: three.
    int begin = 0;
    if ((f[12] | 0x20) == 'e')
        begin = 2;
    else if ((f[11] | 0x20) == 'e')
        begin = 1;
    else
        return false;
    const char sign = f[begin - 1];
    if ((begin == 2 && f[0] != ' ') || (sign != ' ' && sign != '-')) return false;
    return WriterValue(f + begin, sign == '-', 4 - begin, value);
}

// The lines the card writer writes: fields of 16 columns, each blanks and
// then a decimal number that std::from_chars reads in range to the field's
// end, and no second field that starts right after the first (so that the
// 24-column layout is not the one meant). Such a line is read in one pass
// into `values` (room for six), and the number of fields is returned; for
// any other line 0 is returned, and the general scan reads it. For these
// lines both give the same values: the general scan too converts such a
// field with std::from_chars, and WriterNumber gives what std::from_chars
// gives.
std::size_t ScanWriterLine(std::string_view line, double* values) {
    constexpr std::size_t kWidth = 16;
    if (line.size() > kNameColumns + kWidth && line[kNameColumns + kWidth] != ' ') return 0;
    std::size_t fields = 0;
    const char* const data = line.data();
    for (std::size_t at = kNameColumns; at < line.size(); at += kWidth) {
        double& value = values[fields++];
        // A whole field of the writer's form: a blank or a '-' begins it, so
        // it does not run on from the field before it.
        if (at + kWidth <= line.size() && WriterField(data + at, value)) continue;
        const std::size_t end = std::min(at + kWidth, line.size());
        std::size_t i = at;
        while (i < end && data[i] == ' ') ++i;
        // A digit or a point must begin the number (after its '-'): "inf" and
        // "nan", which std::from_chars would take as well, and a '+' go the
        // general way.
        const std::size_t digit = i < end && data[i] == '-' ? i + 1 : i;
        const bool plain = digit < end && (IsDigit(data[digit]) || data[digit] == '.');
        if (!plain || RunsOnAt(line, at)) return 0;
        if (!WriterNumber(data + i, data + end, value)) {
            const std::from_chars_result got = std::from_chars(data + i, data + end, value);
            if (got.ptr != data + end || got.ec != std::errc()) return 0;
        }
    }
    return fields;
}

}  // namespace

double CardFieldValue(const std::string& line, std::size_t begin, std::size_t end) {
    return ExtractNumber(line, begin, end);
}

const std::vector<CardTableRow>& CardTable() {
    static const std::vector<CardTableRow> table = [] {
        const std::vector<std::pair<int, std::vector<const char*>>> byKind = {
            {0, {"CPDATA", "GGELDES", "CADATA", "ASTR", "RSUMMASS"}},
            {1, {"AMATRIX", "HIERARCH", "HSUPTRAN", "HSUPSTAT", "AMDFREQ", "SCONCEPT", "SCONMESH", "SCONPLIS",
                 "SPROSELE", "SPROSECT", "SPROMATR", "SPROSEGM", "SPROHYDR", "SPROCODE", "SPROORIE", "SPROECCE",
                 "SPROPILE", "SPROSOIL", "RSUMLOAD", "RSUMREAC", "WDRESREF"}},
            {2, {"W1PANEL", "W1MOTION", "W1VELOCI", "W1ACCELE", "RVFATDAM"}},
            {3, {"AMDSTIFF", "AMDMASS", "AMDDAMP", "AMDLOAD", "GSETMEMB", "AMDDISP", "AMDACCL", "AMDVELO",
                 "W1PANPRE"}},
            {20, {"IDENT",   "GBEAMG",  "GIORH",   "GUSYI",   "GCHAN",   "GBOX",    "GPIPE",   "GBARM",   "GTONP",
                  "MISOSEL", "MISOPL",  "MISOHL",  "MISOHNL", "MISOEML", "MISOAL",  "MORSMEL", "MORSSEL", "MAXSPR",
                  "MAXDMP",  "MGSPRNG", "MGDAMP",  "GLMASS",  "BROT",    "MORSSOL", "ACFD",    "GDOBO",   "GLSEC",
                  "GIORHR",  "GCHANR",  "GLSECR",  "MSHGLSP", "MGLMASS", "MGLDAMP", "MGMASS",  "MCNT"}},
            {21, {"GCOORD",  "GELREF1",  "GELTH",    "ADDATA",   "BNBCD",  "BQDP",     "BNDOF",
                  "BNTRCOS", "GELMNT2",  "GELINT",   "GCROINT",  "GECCEN", "GUNIVEC",  "GELSTRP",
                  "BELFIX",  "MTRSOL",   "MTRMEL",   "MTRSEL",   "GSLAYER", "GSLPLATE", "GSLSTIFF",
                  "GSEPSPEC", "GECC",    "GSLSOLID", "BRIGDI",   "BRIGVE"}},
            {22, {"AME", "BSELL", "BNWALO", "BEWALO1"}},
            {31, {"GNODE", "GELMNT1", "BEMASS1", "BEDRAG1"}},
            {40, {"DATE", "TEXT"}},
            {41, {"TDNODE", "TDELEM", "TDRESREF", "TDSERIES", "TDSUPNAM", "TDSETNAM", "TDLOAD", "TDSECT", "TDMATER",
                  "TSLAYER", "TDSCONC", "TDFATDAM"}},
            {51, {"BLDEP", "BNMASS", "BGRAV", "BRIGAC", "BNIEQ"}},
            {52, {"BNDISPL", "BNLOAD", "BEUSLO", "BEUVLO", "BELLO2", "BELOAD1", "BEISTE", "BNTEMP", "BNINCO",
                  "BNACCLO", "BELLAX", "BNLOAX"}},
        };
        std::vector<CardTableRow> rows;
        for (const auto& [kind, names] : byKind) {
            for (const char* name : names) rows.push_back({name, kind});
        }
        return rows;
    }();
    return table;
}

const std::vector<std::string>& TextCardNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CardTableRow& row : CardTable()) {
            if (row.kind >= 40 && row.kind <= 49) out.push_back(row.name);
        }
        return out;
    }();
    return names;
}

bool IsTextCard(std::string_view name) {
    // Most cards are no text card, and their first letter tells so.
    static const std::array<bool, 256> firstLetters = [] {
        std::array<bool, 256> letters{};
        for (const std::string& textName : TextCardNames()) letters[static_cast<unsigned char>(textName[0])] = true;
        return letters;
    }();
    std::size_t from = 0;
    while (from < name.size() && IsWhite(name[from])) ++from;
    if (from == name.size() || !firstLetters[static_cast<unsigned char>(name[from])]) return false;
    // Every text card name has at most eight characters: a name of more
    // (white space removed) is none of them, and the rest fit in place.
    char compact[kNameColumns];
    std::size_t length = 0;
    for (char c : name.substr(from)) {
        if (IsWhite(c)) continue;
        if (length == kNameColumns) return false;
        compact[length++] = c;
    }
    const std::string_view word(compact, length);
    for (const std::string& textName : TextCardNames()) {
        if (word == textName) return true;
    }
    return false;
}

CardLineError::CardLineError(Problem problem, std::string card, std::size_t line, std::string value)
    : std::runtime_error([&] {
          std::string where = card.empty() ? std::string("A card line") : "Card " + card + ", line " + std::to_string(line);
          if (problem == Problem::Layout) return where + ": the numbers do not follow the fields of 16 or 24 columns";
          if (problem == Problem::Name) return where + ": the card name does not begin in column 1 or holds a blank";
          return where + ": the value " + value + " is not a finite number";
      }()),
      problem_(problem),
      card_(std::move(card)),
      line_(line),
      value_(std::move(value)) {}

CardLineError CardLineError::At(const std::string& card, std::size_t line) const {
    return CardLineError(problem_, TrailingBlanksRemoved(card), line, value_);
}

void CheckCardName(std::string_view nameColumns) {
    std::size_t length = nameColumns.size();
    while (length > 0 && nameColumns[length - 1] == ' ') --length;
    bool blank = length == 0;
    for (std::size_t k = 0; k < length; ++k) blank |= nameColumns[k] == ' ';
    if (blank) throw CardLineError(CardLineError::Problem::Name, "", 0, "");
}

void ScanCardNumbers(std::string_view rawLine, std::vector<double>& numbers, bool finiteOnly) {
    std::string_view line = rawLine;
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    // Columns after 104 are not read, but a number in column 104 that runs on
    // past it would be read without its last characters.
    if (RunsOnAt(line, kLastColumn)) throw CardLineError(CardLineError::Problem::Layout, "", 0, "");
    if (line.size() > kLastColumn) line = line.substr(0, kLastColumn);
    if (line.size() <= kNameColumns) return;

    // The line holds at most (104 - 8) / 16 fields of the writer's width.
    double values[(kLastColumn - kNameColumns) / 16] = {};
    if (const std::size_t fields = ScanWriterLine(line, values); fields != 0) {
        numbers.insert(numbers.end(), values, values + std::max<std::size_t>(fields, 4));
        return;
    }

    // Only a line that one width cuts into whole numbers says which columns
    // belong to which number; any other line would be misread.
    const std::size_t width = UniformFieldWidth(line);
    if (width == 0) throw CardLineError(CardLineError::Problem::Layout, "", 0, "");
    std::size_t fields = 0;
    for (std::size_t at = kNameColumns; at < line.size(); at += width, ++fields) {
        const double value = ExtractNumber(line, at, std::min(at + width, line.size()));
        if (finiteOnly && !std::isfinite(value)) {
            throw CardLineError(CardLineError::Problem::NotFinite, "", 0, WithoutBlanks(line.substr(at, width)));
        }
        numbers.push_back(value);
    }
    for (; fields < 4; ++fields) numbers.push_back(0.0);
}

VrxReader::~VrxReader() = default;

void VrxReader::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    // Room for the cards of a file of cards of one line each (72 columns
    // and the line feed), so that the list is not moved as it grows; at
    // most 1 Mi cards at once, past them the list grows as read.
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown) {
        const auto cards = static_cast<std::size_t>(std::min<std::uintmax_t>(size / 73, 1u << 20));
        // Not less than twice the room there is: reads of many files one
        // after the other still move the list a few times only.
        if (groups_.capacity() < groups_.size() + cards) {
            groups_.reserve(std::max(groups_.size() + cards, 2 * groups_.capacity()));
            lines_.reserve(std::max(lines_.size() + cards, 2 * lines_.capacity()));
        }
    }
    Read(in);
}

void VrxReader::Read(std::istream& in) {
    bool pending = false;
    bool pendingIsText = false;
    std::string pendingName;
    std::vector<double> pendingNumbers;
    std::vector<std::string> pendingText;

    std::size_t lineNumber = 0;
    std::size_t cardLine = 0;
    const auto store = [&]() {
        StoreCard(groups_, pendingName, pendingNumbers, pendingText);
        lines_.push_back(cardLine);
    };
    const auto scan = [&](std::string_view text) {
        try {
            ScanCardNumbers(text, pendingNumbers, finiteOnly_);
        } catch (const CardLineError& e) {
            throw e.At(pendingName, lineNumber);
        }
    };
    // One line of the file.
    const auto take = [&](std::string_view line) {
        ++lineNumber;
        // A carriage return before the line feed belongs to the line end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) {
            if (pending) store();
            pendingNumbers.clear();
            pending = false;
            return;
        }
        // The name columns; those past the end of a short line are blank.
        const std::string_view head = line.substr(0, kNameColumns);
        if (head.find_first_not_of(' ') != std::string_view::npos) {
            if (pending) store();
            pendingNumbers.clear();
            pending = true;
            cardLine = lineNumber;
            pendingName.assign(head);
            pendingName.resize(kNameColumns, ' ');
            try {
                CheckCardName(pendingName);
            } catch (const CardLineError& e) {
                throw e.At(pendingName, lineNumber);
            }
            pendingIsText = IsTextCard(pendingName);
            scan(line);
        } else if (pending) {
            if (pendingIsText) {
                pendingText.emplace_back(line);
            } else {
                scan(line);
            }
        }
        // A continuation line while no card is pending belongs to no card
        // and is passed over.
    };

    ForEachLine(in, {}, take);
    if (pending) store();
}

}  // namespace IO::Kobran
