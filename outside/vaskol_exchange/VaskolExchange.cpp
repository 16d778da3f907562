// Soil input exchange library stand-in: the table look-ups of the monopile
// sections and the parser of the soil description.
#include "outside/vaskol_exchange/VaskolExchange.hpp"

#include "common/InterpolationAndText.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace Corvis::Lumo::VaskolExchange {

std::map<double, double> ManualMonoPileCurveSection::GetManualCurve(std::int32_t layer,
                                                                     const Units::Length& diameter) const {
    for (const MonoPileCurveRow& row : Rows) {
        if (row.Layer != layer || std::fabs(row.Diameter.GetValue() - diameter.GetValue()) >= 1e-8) continue;
        std::map<double, double> curve;
        for (std::size_t i = 0; i < row.Y.size() && i < row.X.size(); ++i) curve[row.X[i]] = row.Y[i];
        return curve;
    }
    throw std::out_of_range("no manual monopile curve for this layer and diameter");
}

std::pair<double, double> MonoPileModificationSection::GetModification(std::int32_t layer,
                                                                        const Units::Length& diameter) const {
    for (const MonoPileModificationLine& line : Lines) {
        if (layer < line.LAY1 || layer > line.LAY2) continue;
        if (std::fabs(line.Diameter.GetValue() - diameter.GetValue()) >= 1e-8) continue;
        return {line.YFactor, line.XFactor};
    }
    throw std::out_of_range("no monopile curve modification for this layer and diameter");
}

// ---------------------------------------------------------------------------
// The parser.
// ---------------------------------------------------------------------------
namespace {

constexpr double kDegree = 0.017453292519943295;

struct Line {
    int number = 0;    // 1-based line number in the file
    std::string text;  // the whole line, no line end
};

[[noreturn]] void Fail(int line, const std::string& fault) {
    std::ostringstream s;
    s << " **** VASKOL.INP line " << line << ": " << fault;
    throw VaskolInputError(s.str());
}

[[noreturn]] void FailAt(int line, std::size_t column, const std::string& fault) {
    std::ostringstream s;
    s << " **** VASKOL.INP line " << line << ", column " << column << ": " << fault;
    throw VaskolInputError(s.str());
}

// The characters of the input as the shared text utilities read them.
using Common::CharacterAt;

// The column (1-based, in characters) of byte `at` of `text`.
std::size_t ColumnOf(const std::string& text, std::size_t at) {
    std::size_t column = 1;
    for (std::size_t i = 0, n = 0; i < at && i < text.size(); i += n, ++column) CharacterAt(text, i, n);
    return column;
}

// A line of the input that holds a character of no part of its syntax (one
// that shows as nothing or as a blank: a number after one was read as a
// comment and dropped) is an error of its line and column.
void CheckCharacters(const Line& line) {
    for (std::size_t i = 0, n = 0; i < line.text.size(); i += n) {
        const char32_t c = CharacterAt(line.text, i, n);
        if (!Common::IsInvisibleCharacter(c)) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        if (c == U'\r')
            FailAt(line.number, ColumnOf(line.text, i),
                   std::string("the character ") + code + " (a carriage return without a line feed: line ends of "
                                                          "another system) is no part of the input: save the file "
                                                          "with the line ends LF or CR LF");
        FailAt(line.number, ColumnOf(line.text, i),
               std::string("the character ") + code + " (which shows as nothing or as a blank) is no part of the "
                                                      "input: delete it or write a blank");
    }
}

// A word that begins as a number written with digits of another script
// (a sign, a point or digits 0 to 9 before it, or nothing): an error of its
// line and column, as the number would be read as a comment.
void CheckDigits(const Line& line, const std::string& what, const std::string& word, std::size_t at) {
    for (std::size_t i = 0, n = 0; i < word.size(); i += n) {
        const char32_t c = CharacterAt(word, i, n);
        if (c < 0x80 && (std::isdigit(static_cast<int>(c)) != 0 || c == '+' || c == '-' || c == '.')) continue;
        if (!Common::IsDigitOfAnotherScript(c)) return;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        FailAt(line.number, ColumnOf(line.text, at + i),
               what + ": \"" + word + "\" is written with the digit " + code +
                   " of another script (write numbers with the digits 0 to 9)");
    }
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A number of the input grammar: sign, digits with an optional point, an
// optional E or D exponent. Returns false for any other token.
bool ParseNumber(const std::string& token, double& value) {
    std::size_t i = 0;
    const std::size_t n = token.size();
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
    if (i < n && token[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    std::string text = token;
    if (i < n && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
        text[i] = 'E';
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
        std::size_t exp = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    if (i != n) return false;
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value)) return false;
    return true;
}

// A word that names a value that is not finite: NaN, Inf, Infinity (any
// case, with a sign), as a number conversion would read them.
bool NamesNonFinite(const std::string& token) {
    std::string w = Upper(token);
    if (!w.empty() && (w[0] == '+' || w[0] == '-')) w.erase(0, 1);
    return w == "NAN" || w == "INF" || w == "INFINITY" || w.compare(0, 4, "NAN(") == 0;
}

// A word that begins as a number does: a digit, or a sign or a point
// followed by a digit, or a sign and a point and a digit.
bool BeginsAsNumber(const std::string& token) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    if (i < token.size() && token[i] == '.') ++i;
    return i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])) != 0;
}

// The word with its full-width digits, point and signs (U+FF10 to U+FF19,
// U+FF0E, U+FF0B, U+FF0D) read as their ASCII forms, and true when it held
// any of them.
bool FullWidthToAscii(const std::string& token, std::string& ascii) {
    ascii.clear();
    bool any = false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(token[i]);
        if (a == 0xEF && i + 2 < token.size()) {
            const unsigned char b = static_cast<unsigned char>(token[i + 1]);
            const unsigned char c = static_cast<unsigned char>(token[i + 2]);
            if (b == 0xBC && ((c >= 0x90 && c <= 0x99) || c == 0x8E || c == 0x8B || c == 0x8D)) {
                ascii += c >= 0x90 ? static_cast<char>('0' + (c - 0x90)) : c == 0x8E ? '.' : c == 0x8B ? '+' : '-';
                any = true;
                i += 2;
                continue;
            }
        }
        ascii += token[i];
    }
    return any;
}

// A word that is a number once a letter O or o is read as 0 and a letter
// l or I as 1, when it holds a digit of its own ("O.914", "1.5l"), or that
// holds nothing but signs, points, digits and exponent letters, with a
// point or a digit among them ("+-2.134", ".", "-."; not "--"), or that begins with a minus sign outside ASCII (U+2212, an
// en dash) before a digit or a point, or that is a number after a comma or
// a semicolon (",2.134", ";2.134"), or that holds full-width digits: a value
// written wrong.
bool LooksLikeAValue(const std::string& token) {
    double v = 0.0;
    std::string ascii;
    if (FullWidthToAscii(token, ascii)) return true;
    if (token.size() > 1 && (token[0] == ',' || token[0] == ';') && LooksLikeAValue(token.substr(1))) return true;
    if (token.find_first_of("0123456789") != std::string::npos) {
        std::string t = token;
        for (char& c : t) {
            if (c == 'O' || c == 'o') c = '0';
            if (c == 'l' || c == 'I') c = '1';
        }
        if (ParseNumber(t, v)) return true;
    }
    if (token.find_first_not_of("+-.0123456789eEdD") == std::string::npos &&
        token.find_first_of(".0123456789") != std::string::npos && token.find_first_of("eEdD") != 0)
        return true;
    for (const char* dash : {"\xE2\x88\x92", "\xE2\x80\x93"}) {
        const std::string d = dash;
        if (token.compare(0, d.size(), d) == 0 && token.size() > d.size() &&
            (std::isdigit(static_cast<unsigned char>(token[d.size()])) != 0 || token[d.size()] == '.'))
            return true;
    }
    return false;
}

// The comment of a line whose count of values is not fixed (the diameter
// lines): refused when its first word is a value written wrong or when a
// later word still reads as a number, as the values would end unseen.
void CheckComment(const Line& line, const std::string& what, const std::string& first, std::istringstream& rest) {
    if (LooksLikeAValue(first))
        Fail(line.number, what + ": \"" + first + "\" is not a number but a value written wrong, which would "
                                 "end the values of the line");
    std::string word;
    std::string dropped;
    bool number = false;
    while (rest >> word) {
        double v = 0.0;
        if (ParseNumber(word, v)) number = true;
        dropped += " " + word;
    }
    if (number)
        Fail(line.number, what + ": \"" + first + "\" is not a number and would end the values before \"" +
                              dropped.substr(1) + "\"");
}

// The numbers of a line up to its comment. The comment begins with the
// first word that neither is a number nor begins as one (a letter, a
// bracket, a star, ...); a word that begins as a number but is none
// ("2.l34", "1,5"), that is too large ("1e400") or that names a value that
// is not finite ("NaN", "-inf") is a fault of the line.
std::vector<double> Numbers(const Line& line, const std::string& what, bool lastWordsChecked = false) {
    std::istringstream s(line.text);
    std::vector<double> values;
    std::string token;
    while (s >> token) {
        double v = 0.0;
        if (ParseNumber(token, v)) {
            values.push_back(v);
            continue;
        }
        if (NamesNonFinite(token)) Fail(line.number, what + ": \"" + token + "\" is not a finite number");
        if (BeginsAsNumber(token)) {
            // The grammar's form with a value beyond the range of a real.
            std::string t = token;
            for (char& c : t)
                if (c == 'D' || c == 'd') c = 'E';
            char* end = nullptr;
            errno = 0;
            const double x = std::strtod(t.c_str(), &end);
            const bool whole = end != nullptr && *end == '\0';
            if (whole && (errno == ERANGE || !std::isfinite(x)) && std::fabs(x) > 1.0)
                Fail(line.number, what + ": \"" + token + "\" is not a finite number");
            Fail(line.number, what + ": \"" + token + "\" is not a number");
        }
        const std::size_t end = s.eof() ? line.text.size() : static_cast<std::size_t>(s.tellg());
        const std::size_t at = end - token.size();
        // A digit of another script is named with its code and column
        // before the comment is judged.
        CheckDigits(line, what, token, at);
        if (lastWordsChecked) CheckComment(line, what, token, s);
        break;
    }
    return values;
}

std::int32_t Whole(const Line& line, double v, const char* name) {
    const double r = std::floor(v + 0.5);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Fail(line.number, std::string(name) + " is out of range");
    return static_cast<std::int32_t>(r);
}

// One section: its header line and its data lines.
struct Section {
    std::string key;
    Line header;
    std::vector<Line> lines;
};

// The section keys, as the header lines begin.
const char* const kProfileKey = "SOIL PROFILE";
const std::vector<std::string> kRevision4Order = {
    "CONTROL SECTION", "GENERAL SOIL DATA", "PILE DIAMETERS", "ELASTIC SOIL DATA", "SEAFLOOR AND SCOUR",
    "SEAFLOOR LOADS", "SOIL TYPES", "T-Z AND Q-Z TYPES", "LAYERS"};
const std::vector<std::string> kRevision5Order = {
    "CONTROL SECTION", "GENERAL SOIL DATA", "PILE DIAMETERS", "ELASTIC SOIL DATA", "SEAFLOOR AND SCOUR",
    "SEAFLOOR LOADS", "SOIL MAIN LAYERS", "SKIN FRICTION AND TIP RESISTANCE", "LAYER SUBDIVISION AND CODES"};
const std::vector<std::string> kOptionalOrder = {
    "MANUAL P-Y CURVES",    "P-Y MODIFICATIONS",      "MANUAL T-Z CURVES",     "T-Z MODIFICATIONS",
    "MANUAL Q-Z CURVES",    "Q-Z MODIFICATIONS",      "GIVEN SOIL DISPLACEMENTS", "MANUAL M-THETA CURVES",
    "M-THETA MODIFICATIONS", "MANUAL BM-THETA CURVES", "BM-THETA MODIFICATIONS", "MANUAL BS-Y CURVES",
    "BS-Y MODIFICATIONS"};

// The key of a header line, or "" when it names no section.
std::string HeaderKey(const std::string& text) {
    const std::string h = Upper(TrimBlanks(text));
    std::vector<std::string> all = kRevision4Order;
    all.insert(all.end(), kRevision5Order.begin(), kRevision5Order.end());
    all.insert(all.end(), kOptionalOrder.begin(), kOptionalOrder.end());
    all.push_back(kProfileKey);
    for (const std::string& k : all) {
        if (h.compare(0, k.size(), k) == 0 && (h.size() == k.size() || h[k.size()] == ' ')) return k;
    }
    return "";
}

// The sections of curves and of modifications: lists of records.
bool TakesRecords(const std::string& key) {
    return key.find(" CURVES") != std::string::npos || key.find(" MODIFICATIONS") != std::string::npos;
}

// The sections whose count of values or rows is free (the diameters, the
// point loads): a line passed over as a caption is lost without a count
// that would miss it.
bool TakesFreeRows(const std::string& key) { return key == "PILE DIAMETERS" || key == "SEAFLOOR LOADS"; }

// A caption line of a record list may hold no number after its first word:
// such a line is a record whose first value is written wrong ("I 13 0 0.5",
// a capital I for a 1), and passing it over would lose the record.
void CaptionHoldsNoNumber(const Section& s, const Line& line, const std::string& first) {
    std::istringstream words(line.text);
    std::string word;
    words >> word;
    while (words >> word) {
        double v = 0.0;
        if (ParseNumber(word, v))
            Fail(line.number, "section \"" + s.key + "\": \"" + first +
                                  "\" is not a number, and the line holds numbers after it (a caption line of " +
                                  (TakesRecords(s.key) ? "a record list" : "this section") + " holds no number)");
    }
}

class ProfileParser {
public:
    ProfileParser(int revision, const Section& profile) : revision_(revision) {
        v_.Version = revision;
        if (profile.lines.size() != 1) Fail(profile.header.number, "SOIL PROFILE takes one line, the profile title");
        v_.Header = profile.lines[0].text;
        header_ = profile.header.number;
    }

    void Add(const Section& s) {
        std::vector<std::string> order = revision_ == 4 ? kRevision4Order : kRevision5Order;
        order.insert(order.end(), kOptionalOrder.begin(), kOptionalOrder.end());
        const auto it = std::find(order.begin(), order.end(), s.key);
        if (it == order.end())
            Fail(s.header.number, "section \"" + s.key + "\" does not belong to a revision-" +
                                      std::to_string(revision_) + " profile");
        const int index = static_cast<int>(it - order.begin());
        if (index <= last_) Fail(s.header.number, "section \"" + s.key + "\" is out of order or repeated");
        const int required = static_cast<int>(kRevision4Order.size());
        if (index < required && index != last_ + 1)
            Fail(s.header.number, "section \"" + order[last_ + 1] + "\" is missing before \"" + s.key + "\"");
        if (index >= required && last_ < required - 1)
            Fail(s.header.number, "section \"" + order[last_ + 1] + "\" is missing before \"" + s.key + "\"");
        last_ = index;
        // Caption lines (a letter first) are passed over; the revision-5
        // control section's first line is the profile label.
        Section data = s;
        data.lines.clear();
        for (std::size_t i = 0; i < s.lines.size(); ++i) {
            const bool label = s.key == "CONTROL SECTION" && revision_ == 5 && i == 0;
            const std::string t = TrimBlanks(s.lines[i].text);
            const std::string first = t.substr(0, t.find_first_of(" \t"));
            const bool caption =
                !t.empty() && std::isalpha(static_cast<unsigned char>(t[0])) != 0 && !NamesNonFinite(first);
            if (caption && !label && (TakesRecords(s.key) || TakesFreeRows(s.key))) {
                if (TakesFreeRows(s.key) && LooksLikeAValue(first))
                    Fail(s.lines[i].number, "section \"" + s.key + "\": \"" + first +
                                                "\" is not a caption but a value written wrong, which would "
                                                "drop the line");
                CaptionHoldsNoNumber(s, s.lines[i], first);
            }
            if (label || !caption) data.lines.push_back(s.lines[i]);
        }
        Parse(data);
    }

    Vaskol Finish(int endLine) {
        const int required = static_cast<int>(kRevision4Order.size());
        if (last_ < required - 1) {
            std::vector<std::string> order = revision_ == 4 ? kRevision4Order : kRevision5Order;
            Fail(endLine, "the profile of line " + std::to_string(header_) + " ends without section \"" +
                              order[last_ + 1] + "\"");
        }
        VaskolInputData& d = v_.InputData;
        for (auto* list : {&d.TzModifications, &d.QzModifications.Records})
            if (list->empty() || list->back().FirstLayer != 0) list->push_back(TzQzModificationRecord{});
        if (d.PyModifications.empty() || d.PyModifications.back().FirstLayer != 0)
            d.PyModifications.push_back(PyModificationRecord{});
        return v_;
    }

private:
    // The line of each value named in `names` (separated by blanks).
    void Mark(const std::string& names, const Line& line) {
        std::istringstream words(names);
        std::string name;
        while (words >> name) v_.InputData.Lines[name] = line.number;
    }
    // The line of row `row` (1-based) of section s.
    void Row(const Section& s, std::size_t row, const Line& line) {
        v_.InputData.Lines[s.key + "#" + std::to_string(row)] = line.number;
    }
    // The line of point `point` (1-based) of row `row` of section s.
    void Point(const Section& s, std::size_t row, std::int32_t point, const Line& line) {
        v_.InputData.Lines[s.key + "#" + std::to_string(row) + "." + std::to_string(point)] = line.number;
    }
    // A modification list ends at its first record with L1 = 0: a record
    // after it would not be read.
    template <typename Record>
    void AfterClosing(const Section& s, const std::vector<Record>& list, const Line& line) {
        if (!list.empty() && list.back().FirstLayer == 0)
            Fail(line.number, "a record after the closing record 0 of \"" + s.key + "\" (line " +
                                  std::to_string(v_.InputData.GetRowLine(s.key, list.size())) +
                                  ") would not be read");
    }
    // Only the single number 0 closes a modification list: a whole record
    // whose first layer is 0 is a fault of its line.
    void FirstLayerGiven(const Line& line, double l1) {
        if (Whole(line, l1, "L1") == 0)
            Fail(line.number, "a modification record with first layer L1 = 0 (only the single number 0 closes "
                              "the list)");
    }

    // Exactly `count` numbers on the line.
    std::vector<double> Take(const Line& line, std::size_t count, const std::string& what) {
        std::vector<double> v = Numbers(line, what);
        if (v.size() != count)
            Fail(line.number, what + " takes " + std::to_string(count) + " numbers, found " + std::to_string(v.size()));
        return v;
    }
    // One of the counts given.
    std::vector<double> TakeEither(const Line& line, std::size_t a, std::size_t b, const std::string& what) {
        std::vector<double> v = Numbers(line, what);
        if (v.size() != a && v.size() != b)
            Fail(line.number, what + " takes " + std::to_string(a) + " or " + std::to_string(b) + " numbers, found " +
                                  std::to_string(v.size()));
        return v;
    }
    void Expect(const Section& s, std::size_t count) {
        if (s.lines.size() != count)
            Fail(s.header.number, "section \"" + s.key + "\" takes " + std::to_string(count) + " lines, found " +
                                      std::to_string(s.lines.size()));
    }
    void AtLeast(const Section& s, std::size_t count) {
        if (s.lines.size() < count)
            Fail(s.header.number, "section \"" + s.key + "\" takes at least " + std::to_string(count) +
                                      " lines, found " + std::to_string(s.lines.size()));
    }

    void Parse(const Section& s) {
        VaskolInputData& d = v_.InputData;
        const std::string& k = s.key;
        d.Lines[k] = s.header.number;
        if (k == "CONTROL SECTION") return Control(s);
        if (k == "GENERAL SOIL DATA") return ReadGeneralSoilData(s);
        if (k == "PILE DIAMETERS") return ReadPileDiameters(s);
        if (k == "ELASTIC SOIL DATA") return ReadElasticSoilData(s);
        if (k == "SEAFLOOR AND SCOUR") return ReadSeafloorAndScour(s);
        if (k == "SEAFLOOR LOADS") return ReadSeafloorLoads(s);
        if (k == "SOIL TYPES") return ReadSoilTypes(s);
        if (k == "T-Z AND Q-Z TYPES") return ReadTzQzTypes(s);
        if (k == "LAYERS") return ReadLayers(s);
        if (k == "SOIL MAIN LAYERS") return ReadMainLayers(s);
        if (k == "SKIN FRICTION AND TIP RESISTANCE") return ReadSkinFriction(s);
        if (k == "LAYER SUBDIVISION AND CODES") return ReadSubdivision(s);
        if (k == "MANUAL P-Y CURVES") return ManualCurves(s, d.ManualPyCurves);
        if (k == "MANUAL T-Z CURVES") return ManualCurves(s, d.ManualTzCurves);
        if (k == "MANUAL Q-Z CURVES") return ManualCurves(s, d.ManualQzCurves.Records);
        if (k == "P-Y MODIFICATIONS") return ReadPyModifications(s);
        if (k == "T-Z MODIFICATIONS") return TzQzModifications(s, d.TzModifications, "t-z");
        if (k == "Q-Z MODIFICATIONS") return TzQzModifications(s, d.QzModifications.Records, "Q-z");
        if (k == "GIVEN SOIL DISPLACEMENTS") return ReadSoilDisplacements(s);
        if (k == "MANUAL M-THETA CURVES") {
            d.Control.DMData = true;
            return MonoPileCurves(s, d.ManualMTheta.Rows, kDegree);
        }
        if (k == "MANUAL BM-THETA CURVES") {
            d.Control.BMData = true;
            return MonoPileCurves(s, d.ManualBMTheta.Rows, kDegree);
        }
        if (k == "MANUAL BS-Y CURVES") {
            d.Control.BSData = true;
            return MonoPileCurves(s, d.ManualBSY.Rows, 1.0);
        }
        if (k == "M-THETA MODIFICATIONS") return MonoPileModifications(s, d.MThetaModifications.Lines);
        if (k == "BM-THETA MODIFICATIONS") return MonoPileModifications(s, d.BMThetaModifications.Lines);
        if (k == "BS-Y MODIFICATIONS") return MonoPileModifications(s, d.BSYModifications.Lines);
    }

    // "GENERAL SOIL DATA".
    void ReadGeneralSoilData(const Section& s) {
        Expect(s, 2);
        auto a = Take(s.lines[0], 3, "GAMWAT ZCYCPY SUSTIF");
        Mark("GAMWAT ZCYCPY SUSTIF", s.lines[0]);
        Mark("SFTPHI SFSU SFSKF SFSIGT", s.lines[1]);
        v_.WaterUnitWeight = Units::ForcePerUnitVolume(a[0]);
        v_.LowestLevelWithCyclicPY = Units::Length(a[1]);
        v_.LowestShearStiff = Units::Stress(a[2]);
        auto b = Take(s.lines[1], 4, "SFTPHI SFSU SFSKF SFSIGT");
        v_.TanPhiCoeff = b[0];
        v_.ShearStrengthCoeff = b[1];
        v_.SkinFrictionCoeff = b[2];
        v_.PileTipResistanceCoeff = b[3];
    }

    // "PILE DIAMETERS".
    void ReadPileDiameters(const Section& s) {
        VaskolInputData& d = v_.InputData;
        std::size_t first = 0;
        if (revision_ == 5) {
            AtLeast(s, 1);
            d.Diameters.ReferenceStress = Units::ForcePerUnitArea(Take(s.lines[0], 1, "SIGREF")[0]);
            Mark("SIGREF", s.lines[0]);
            first = 1;
        }
        for (std::size_t i = first; i < s.lines.size(); ++i) {
            std::vector<double> v = Numbers(s.lines[i], "a diameter line", true);
            if (v.empty()) Fail(s.lines[i].number, "a diameter line holds no number");
            for (double x : v) {
                d.Diameters.Diameters.emplace_back(x);
                Row(s, d.Diameters.Diameters.size(), s.lines[i]);
            }
            if (d.Diameters.Diameters.size() > 100000) Fail(s.lines[i].number, "too many diameters");
        }
    }

    // "ELASTIC SOIL DATA".
    void ReadElasticSoilData(const Section& s) {
        Expect(s, 1);
        auto a = Take(s.lines[0], 3, "ESOL0 ESOL1 POSAVR");
        Mark("ESOL0 ESOL1 POSAVR", s.lines[0]);
        v_.ModulusOfElasticity = Units::ForcePerUnitArea(a[0]);
        v_.ModulusOfElasticitySlope = Units::ForcePerUnitVolume(a[1]);
        v_.AveragePoissonRatio = a[2];
    }

    // "SEAFLOOR AND SCOUR".
    void ReadSeafloorAndScour(const Section& s) {
        Expect(s, 2);
        auto a = Take(s.lines[0], 4, "ZSEA SCRGEN SCRLOC SLOPE");
        Mark("ZSEA SCRGEN SCRLOC SLOPE", s.lines[0]);
        Mark("ZGAMP GAMPWP", s.lines[1]);
        v_.ZSeafloor = Units::Length(a[0]);
        v_.DepthOfScour = Units::Length(a[1]);
        v_.DepthOfLocalScour = Units::Length(a[2]);
        v_.SideSlope = Units::Angle(a[3] * kDegree);
        auto b = Take(s.lines[1], 2, "ZGAMP GAMPWP");
        v_.PoreWaterLevel = Units::Length(b[0]);
        v_.PoreWaterUnitWeight = Units::ForcePerUnitVolume(b[1]);
    }

    // "SEAFLOOR LOADS".
    void ReadSeafloorLoads(const Section& s) {
        VaskolInputData& d = v_.InputData;
        AtLeast(s, 3);
        v_.VerticalStressAtSurface = Units::Stress(Take(s.lines[0], 1, "SIGSUR")[0]);
        Mark("SIGSUR", s.lines[0]);
        Mark("SIGEMB AEMB BEMB", s.lines[1]);
        Mark("SIGCIR RCIRC", s.lines[2]);
        auto a = Take(s.lines[1], 3, "SIGEMB AEMB BEMB");
        v_.VerticalStressUnderEmbankment = Units::Stress(a[0]);
        v_.WidthOfEmbankmentSlopingPart = Units::Length(a[1]);
        v_.DistancePileToEmbankmentToe = Units::Length(a[2]);
        auto b = Take(s.lines[2], 2, "SIGCIR RCIRC");
        v_.VerticalStressUnderCircularLoadedArea = Units::Stress(b[0]);
        v_.RadiusOfCircularLoadedArea = Units::Length(b[1]);
        for (std::size_t i = 3; i < s.lines.size(); ++i) {
            auto p = Take(s.lines[i], 2, "a point load line FRCP FRCR");
            d.PointLoads.emplace_back(p[0]);
            d.PointLoadDistances.emplace_back(p[1]);
            Row(s, d.PointLoads.size(), s.lines[i]);
        }
    }

    // "SOIL TYPES".
    void ReadSoilTypes(const Section& s) {
        VaskolInputData& d = v_.InputData;
        for (const Line& l : s.lines) {
            auto a = Take(l, 11, "a soil type line");
            SoilTypeRow r;
            r.TypeNumber = Whole(l, a[0], "NUM");
            r.TotalUnitWeight = Units::ForcePerUnitVolume(a[1]);
            r.FrictionAngle = a[2];
            r.ShearStrengthAtLevel0 = Units::Stress(a[3]);
            r.ShearStrengthAtLevel100 = Units::Stress(a[4]);
            r.Eps50 = a[5];
            r.OverConsolidationRatio = a[6];
            r.ApiJ = a[7];
            r.OpenCrackCode = Whole(l, a[8], "IOPEN");
            r.ResidualToMaximumSkinFriction = a[9];
            r.ResidualDisplacement = Units::Length(a[10]);
            d.SoilTypes.Rows.push_back(r);
            Row(s, d.SoilTypes.Rows.size(), l);
        }
    }

    // "T-Z AND Q-Z TYPES".
    void ReadTzQzTypes(const Section& s) {
        VaskolInputData& d = v_.InputData;
        AtLeast(s, 1);
        auto a = Take(s.lines[0], 2, "ZONINF RFTZ");
        Mark("ZONINF RFTZ", s.lines[0]);
        d.TzQzTypes.ZoneOfInfluenceRatio = a[0];
        d.TzQzTypes.CurveFittingFactor = a[1];
        for (std::size_t i = 1; i < s.lines.size(); ++i) {
            auto v = TakeEither(s.lines[i], 7, 8, "a t-z/Q-z type line");
            TzQzTypeRow r;
            std::size_t j = 0;
            r.Level = Units::Length(v[j++]);
            r.CompressionSkinFriction = Units::Stress(v[j++]);
            r.TensionSkinFriction = Units::Stress(v[j++]);
            if (v.size() == 8) r.ShearModulus = Units::Stress(v[j++]);
            r.TzDisplacementRatio = v[j++];
            r.TipResistance = Units::Stress(v[j++]);
            r.PoissonRatio = v[j++];
            r.QzDisplacementRatio = v[j++];
            d.TzQzTypes.Rows.push_back(r);
            Row(s, d.TzQzTypes.Rows.size(), s.lines[i]);
        }
    }

    // "LAYERS".
    void ReadLayers(const Section& s) {
        VaskolInputData& d = v_.InputData;
        for (const Line& l : s.lines) {
            auto a = Take(l, 7, "a layer line L1 L2 TYPE ZBOT PY TZ QZ");
            LayerRow r;
            r.FirstLayer = Whole(l, a[0], "L1");
            r.LastLayer = Whole(l, a[1], "L2");
            r.SoilType = Whole(l, a[2], "TYPE");
            r.BottomLevel = Units::Length(a[3]);
            r.PyCode = Whole(l, a[4], "PY");
            r.TzCode = Whole(l, a[5], "TZ");
            r.QzCode = Whole(l, a[6], "QZ");
            d.Layers.Rows.push_back(r);
            Row(s, d.Layers.Rows.size(), l);
        }
    }

    // "SOIL MAIN LAYERS".
    void ReadMainLayers(const Section& s) {
        VaskolInputData& d = v_.InputData;
        for (const Line& l : s.lines) {
            auto a = Take(l, 13, "a main layer line");
            MainLayerRow r;
            r.LayerNumber = Whole(l, a[0], "NUM");
            r.BottomLevel = Units::Length(a[1]);
            r.TotalUnitWeight = Units::ForcePerUnitVolume(a[2]);
            r.ConeResistanceTop = Units::Stress(a[3]);
            r.ConeResistanceBottom = Units::Stress(a[4]);
            r.FrictionAngle = a[5];
            r.RelativeDensity = a[6];
            r.ShearStrengthTop = Units::Stress(a[7]);
            r.ShearStrengthBottom = Units::Stress(a[8]);
            r.PlasticityIndex = a[9];
            r.Eps50 = a[10];
            r.ApiJ = a[11];
            r.SubgradeModulus = Units::ForcePerUnitVolume(a[12]);
            d.MainLayers.Rows.push_back(r);
            Row(s, d.MainLayers.Rows.size(), l);
        }
    }

    // "SKIN FRICTION AND TIP RESISTANCE".
    void ReadSkinFriction(const Section& s) {
        VaskolInputData& d = v_.InputData;
        AtLeast(s, 1);
        auto p = Take(s.lines[0], 4, "DIAMP WALL ZTIP MATPIL");
        Mark("DIAMP WALL ZTIP MATPIL", s.lines[0]);
        d.SkinFriction.PileDiameter = Units::Length(p[0]);
        d.SkinFriction.WallThickness = Units::Length(p[1]);
        d.SkinFriction.TipLevel = Units::Length(p[2]);
        d.SkinFriction.MaterialCode = Whole(s.lines[0], p[3], "MATPIL");
        for (std::size_t i = 1; i < s.lines.size(); ++i) {
            const Line& l = s.lines[i];
            auto a = Take(l, 11, "a skin friction line");
            SkinFrictionRow r;
            r.LayerNumber = Whole(l, a[0], "NUM");
            r.MethodCode = Whole(l, a[1], "METHOD");
            r.CompressionTop = Units::Stress(a[2]);
            r.CompressionBottom = Units::Stress(a[3]);
            r.TensionTop = Units::Stress(a[4]);
            r.TensionBottom = Units::Stress(a[5]);
            r.TipStressTop = Units::Stress(a[6]);
            r.TipStressBottom = Units::Stress(a[7]);
            r.GoFactor = a[8];
            r.ResidualToMaximum = a[9];
            r.ResidualDisplacement = Units::Length(a[10]);
            d.SkinFriction.Rows.push_back(r);
            Row(s, d.SkinFriction.Rows.size(), l);
        }
    }

    // "LAYER SUBDIVISION AND CODES".
    void ReadSubdivision(const Section& s) {
        VaskolInputData& d = v_.InputData;
        AtLeast(s, 1);
        d.Subdivision.PileNumber = Whole(s.lines[0], Take(s.lines[0], 1, "NUMPIL")[0], "NUMPIL");
        Mark("NUMPIL", s.lines[0]);
        for (std::size_t i = 1; i < s.lines.size(); ++i) {
            const Line& l = s.lines[i];
            auto a = TakeEither(l, 7, 12, "a sub-division line");
            SubdivisionRow r;
            r.LayerNumber = Whole(l, a[0], "NUM");
            r.BottomLevel = Units::Length(a[1]);
            r.SubdivisionCount = Whole(l, a[2], "NSUB");
            r.PyCode = Whole(l, a[3], "PY");
            r.TzCode = Whole(l, a[4], "TZ");
            r.QzCode = Whole(l, a[5], "QZ");
            r.OpenCrackCode = Whole(l, a[6], "ICRACK");
            for (std::size_t j = 7; j < a.size(); ++j) r.SoftClayValues[j - 7] = a[j];
            d.Subdivision.Rows.push_back(r);
            Row(s, d.Subdivision.Rows.size(), l);
        }
    }

    // "P-Y MODIFICATIONS".
    void ReadPyModifications(const Section& s) {
        VaskolInputData& d = v_.InputData;
        for (const Line& l : s.lines) {
            std::vector<double> a = Numbers(l, "a p-y modification line L1 L2 DIAM F1 .. F6");
            PyModificationRecord r;
            AfterClosing(s, d.PyModifications, l);
            Row(s, d.PyModifications.size() + 1, l);
            if (a.size() == 1 && Whole(l, a[0], "L1") == 0) {
                d.PyModifications.push_back(r);
                continue;
            }
            a = Take(l, 9, "a p-y modification line L1 L2 DIAM F1 .. F6");
            FirstLayerGiven(l, a[0]);
            r.FirstLayer = Whole(l, a[0], "L1");
            r.LastLayer = Whole(l, a[1], "L2");
            r.Diameter = Units::Length(a[2]);
            r.F1 = a[3];
            r.F2 = a[4];
            r.F3 = Units::Length(a[5]);
            r.F4 = a[6];
            r.F5 = a[7];
            r.F6 = a[8];
            d.PyModifications.push_back(r);
        }
    }

    // "GIVEN SOIL DISPLACEMENTS".
    void ReadSoilDisplacements(const Section& s) {
        VaskolInputData& d = v_.InputData;
        for (const Line& l : s.lines) {
            auto a = Take(l, 5, "a soil displacement line Z DX DY DZ HOLDIA");
            GivenSoilDisplacementRecord r;
            r.Level = Units::Length(a[0]);
            r.DisplacementX = Units::Length(a[1]);
            r.DisplacementY = Units::Length(a[2]);
            r.DisplacementZ = Units::Length(a[3]);
            r.HoleDiameter = Units::Length(a[4]);
            d.SoilDisplacements.push_back(r);
            Row(s, d.SoilDisplacements.size(), l);
        }
    }

    void Control(const Section& s) {
        ControlSection& c = v_.InputData.Control;
        std::size_t i = 0;
        auto one = [&](const char* name) {
            Mark(name, s.lines[i]);
            return Take(s.lines[i++], 1, name)[0];
        };
        auto whole = [&](const char* name) {
            const Line& l = s.lines[i];
            return Whole(l, one(name), name);
        };
        if (revision_ == 4) {
            Expect(s, 10);
            c.ForceFactor = one("FFACT");
            c.LengthFactor = one("LFACT");
            c.NumberOfSoilTypes = whole("NUMTYP");
            c.NumberOfTzQzTypes = whole("NUMTQZ");
            c.NumberOfLayers = whole("NUMLAY");
            c.LayerPointCode = whole("MIDBOT");
        } else {
            Expect(s, 8);
            c.ProfileLabel = TrimBlanks(s.lines[i++].text);
            if (c.ProfileLabel.empty()) Fail(s.lines[0].number, "the profile label is blank");
            c.ForceFactor = one("FFACT");
            c.LengthFactor = one("LFACT");
            c.NumberOfMainLayers = whole("NUMLAYM");
        }
        c.NumberOfSoilDisplacements = whole("NUMDSP");
        c.AtmosphericPressure = Units::Stress(one("ATMPRS"));
        c.PrintOption = whole("JPRINT");
        c.EchoOption = whole("JECHO");
    }

    // Record line "L DIAM N", then N point lines "RESISTANCE DISPLACEMENT".
    void ManualCurves(const Section& s, std::vector<ManualCurveRecord>& list) {
        for (std::size_t i = 0; i < s.lines.size();) {
            const Line& l = s.lines[i++];
            auto a = Take(l, 3, "a curve line L DIAM N");
            Row(s, list.size() + 1, l);
            ManualCurveRecord r;
            r.Layer = Whole(l, a[0], "L");
            r.Diameter = Units::Length(a[1]);
            const std::int32_t n = Whole(l, a[2], "N");
            if (n < 0 || n > 1000) Fail(l.number, "N must lie within 0 .. 1000");
            if (s.lines.size() - i < static_cast<std::size_t>(n))
                Fail(l.number, "the curve announces " + std::to_string(n) + " points, the section holds " +
                                   std::to_string(s.lines.size() - i));
            for (std::int32_t p = 0; p < n; ++p) {
                Point(s, list.size() + 1, p + 1, s.lines[i]);
                auto q = Take(s.lines[i++], 2, "a curve point line");
                r.Resistances.emplace_back(q[0]);
                r.Displacements.emplace_back(q[1]);
            }
            list.push_back(r);
        }
    }

    void TzQzModifications(const Section& s, std::vector<TzQzModificationRecord>& list, const std::string& kind) {
        for (const Line& l : s.lines) {
            std::vector<double> a = Numbers(l, "a " + kind + " modification line L1 L2 DIAM F1 .. F5");
            TzQzModificationRecord r;
            AfterClosing(s, list, l);
            Row(s, list.size() + 1, l);
            if (a.size() == 1 && Whole(l, a[0], "L1") == 0) {
                list.push_back(r);
                continue;
            }
            a = Take(l, 8, "a " + kind + " modification line L1 L2 DIAM F1 .. F5");
            FirstLayerGiven(l, a[0]);
            r.FirstLayer = Whole(l, a[0], "L1");
            r.LastLayer = Whole(l, a[1], "L2");
            r.Diameter = Units::Length(a[2]);
            for (int j = 0; j < 5; ++j) r.F[j] = a[3 + j];
            list.push_back(r);
        }
    }

    // Record line "L DIAM N", then N point lines "Y X"; x times `xScale`.
    void MonoPileCurves(const Section& s, std::vector<MonoPileCurveRow>& list, double xScale) {
        for (std::size_t i = 0; i < s.lines.size();) {
            const Line& l = s.lines[i++];
            auto a = Take(l, 3, "a curve line L DIAM N");
            Row(s, list.size() + 1, l);
            MonoPileCurveRow r;
            r.Layer = Whole(l, a[0], "L");
            r.Diameter = Units::Length(a[1]);
            const std::int32_t n = Whole(l, a[2], "N");
            if (n < 0 || n > 1000) Fail(l.number, "N must lie within 0 .. 1000");
            if (s.lines.size() - i < static_cast<std::size_t>(n))
                Fail(l.number, "the curve announces " + std::to_string(n) + " points, the section holds " +
                                   std::to_string(s.lines.size() - i));
            for (std::int32_t p = 0; p < n; ++p) {
                Point(s, list.size() + 1, p + 1, s.lines[i]);
                auto q = Take(s.lines[i++], 2, "a curve point line");
                r.Y.push_back(q[0]);
                r.X.push_back(q[1] * xScale);
            }
            list.push_back(r);
        }
    }

    void MonoPileModifications(const Section& s, std::vector<MonoPileModificationLine>& list) {
        for (const Line& l : s.lines) {
            auto a = Take(l, 5, "a modification line LAY1 LAY2 DIAM YFACT XFACT");
            Row(s, list.size() + 1, l);
            MonoPileModificationLine m;
            m.LAY1 = Whole(l, a[0], "LAY1");
            m.LAY2 = Whole(l, a[1], "LAY2");
            m.Diameter = Units::Length(a[2]);
            m.YFactor = a[3];
            m.XFactor = a[4];
            list.push_back(m);
        }
    }

    int revision_;
    int header_ = 0;
    int last_ = -1;
    Vaskol v_;
};

// The revision of the version line "VASKOL Version: YYYY-MM-DD" (" Version:"
// or " version:" in columns 7-15, the date in columns 17-26).
int Revision(const Line& line) {
    const std::string& t = line.text;
    const std::string date = t.size() >= 26 ? t.substr(16, 10) : t.substr(std::min<std::size_t>(16, t.size()));
    if (date == "2006-06-11") return 4;
    if (date == "2009-09-01") return 5;
    Fail(line.number, "the version line's date \"" + TrimBlanks(date) +
                          "\" is no revision date (2006-06-11 for revision 4, 2009-09-01 for revision 5)");
}

bool IsVersionLine(const std::string& t) {
    return t.size() >= 15 && (t.compare(6, 9, " Version:") == 0 || t.compare(6, 9, " version:") == 0);
}

}  // namespace

void VaskolMultipleSoilProfiles::Import(std::istream& input, const std::string& lengthUnit,
                                        const std::string& forceUnit) {
    if (lengthUnit != "m" || forceUnit != "N")
        throw VaskolInputError(" **** VASKOL.INP: only the units \"m\" and \"N\" can be imported");

    // The lines up to "END", comments left out (not the first line).
    std::vector<Line> lines;
    std::string text;
    int number = 0;
    int endLine = 0;
    while (std::getline(input, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // A byte-order mark that begins the file is dropped (editors write
        // one before the text); one anywhere else is refused.
        if (number == 1 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        if (text.compare(0, 3, "END") == 0) {
            endLine = number;
            break;
        }
        if (number > 1 && !text.empty() && (text[0] == '*' || text[0] == 'C' || text[0] == 'c')) continue;
        lines.push_back({number, text});
        CheckCharacters(lines.back());
    }
    if (input.bad()) throw VaskolInputError(" **** VASKOL.INP: read error");
    if (endLine == 0) endLine = number + 1;

    // Label part: the title (first non-blank line), the version line within
    // the 10 lines after it, further label lines up to the first blank line.
    std::size_t i = 0;
    while (i < lines.size() && IsBlank(lines[i].text)) ++i;
    if (i == lines.size()) Fail(endLine, "the soil description holds no title line");
    int revision = 4;
    for (std::size_t j = i + 1; j < lines.size() && j <= i + 10; ++j) {
        if (IsVersionLine(lines[j].text)) {
            revision = Revision(lines[j]);
            break;
        }
    }
    while (i < lines.size() && !IsBlank(lines[i].text)) ++i;

    // Sections: blank lines, a header line, data lines up to a blank line.
    std::vector<Section> sections;
    while (i < lines.size()) {
        if (IsBlank(lines[i].text)) {
            ++i;
            continue;
        }
        Section s;
        s.header = lines[i];
        s.key = HeaderKey(lines[i].text);
        if (s.key.empty())
            Fail(lines[i].number, "\"" + TrimBlanks(lines[i].text) + "\" is no section header (sections begin "
                                  "with a blank line and a header line)");
        ++i;
        while (i < lines.size() && !IsBlank(lines[i].text)) s.lines.push_back(lines[i++]);
        sections.push_back(s);
    }

    std::vector<Vaskol> profiles;
    std::optional<ProfileParser> current;
    for (const Section& s : sections) {
        if (s.key == kProfileKey) {
            if (current) profiles.push_back(current->Finish(s.header.number));
            current.emplace(revision, s);
            continue;
        }
        if (!current) Fail(s.header.number, "section \"" + s.key + "\" before the first \"SOIL PROFILE\"");
        current->Add(s);
    }
    if (current) profiles.push_back(current->Finish(endLine));
    if (profiles.empty())
        Fail(lines.back().number, "the soil description ends after its title lines without a section; each "
                                  "soil profile begins with a blank line and the header line \"SOIL PROFILE\", "
                                  "and its sections follow");
    profiles_ = std::move(profiles);
}

}  // namespace Corvis::Lumo::VaskolExchange
