#pragma once
// The comparison of a file a program wrote in one unit system with the same
// file of the run in kN and m: line by line, word by word. A number of
// dimension (a, b) (length power a, force power b) must be L^a F^b times the
// number of the kN-m run to the digits both print (half a unit of the last
// digit of each), 5e-5 of its value and 5e-5 of the largest value of its
// column or of its dimension on its line (the rounding of the computation
// in other units, and the noise of a zero); every other word must be
// the same; a number keeps the columns it ends in (but in tab-separated
// tables); a word that is two
// numbers run together, or a field that moved, fails. The dimension of every
// number comes from a table of rules beside the test.
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace wholeoutput {

struct Dim {
    int length = 0;
    int force = 0;
    bool tie = false;  // a pile number that may be another one of equal piles: not compared
    // A column whose last row holds another quantity (the tip spring below
    // the t-z stiffnesses): that row's dimension.
    bool hasOther = false;
    int otherLength = 0;
    int otherForce = 0;
};
inline Dim Or(Dim d, Dim other) {
    d.hasOther = true;
    d.otherLength = other.length;
    d.otherForce = other.force;
    return d;
}
// The pile of a maximum that equal (symmetric) piles share: which one is
// named depends on the last digit of the computation. The number is not
// compared, nor a word "(Pnnn)" of the line.
inline const Dim kTie{0, 0, true};

// The numbers of a line: of the section opened by the last line holding
// `section` on its page ("" for the whole file), on a line holding `line` ("" any line),
// `row` lines after it when `row` is above 0 (lines with words counted;
// the line itself is row 0), on every line after it when `row` is -1. `dims` per number, the last one repeated; a
// rule `byDesign` names a line that differs by design (a date, a time, the
// unit factors), which is not compared.
struct Rule {
    const char* file;
    const char* section;
    const char* line;
    int row;
    std::vector<Dim> dims;
    bool byDesign = false;
    const char* why = "";
    // A fault not mended yet: the faults of these lines are reported as
    // known ("KNOWN: " and the reason first).
    const char* known = nullptr;
};

// The table of the chain's files (WholeOutputTest.cpp), for the tests of
// other routes through the same programs.
const std::vector<Rule>& ChainTable();

struct Word {
    std::string text;
    std::size_t end = 0;  // the column after the word
    bool number = false;
    double value = 0.0;
    double unit = 0.0;  // the unit of the last digit printed
};

inline bool ParseNumber(const std::string& w, double& value, double& unit) {
    static const std::regex number(R"(^[-+]?(\d+\.?\d*|\.\d+)(([EeDd][-+]?\d+)|([-+]\d{3}))?$)");
    std::smatch m;
    if (!std::regex_match(w, m, number)) return false;
    std::string text = w;
    int exponent = 0;
    std::size_t mantissaEnd = text.size();
    if (m[2].matched) {
        mantissaEnd = static_cast<std::size_t>(m.position(2));
        std::string e = m[2].str();
        if (e[0] == 'E' || e[0] == 'e' || e[0] == 'D' || e[0] == 'd') e = e.substr(1);
        exponent = std::atoi(e.c_str());
    }
    const std::string mantissa = text.substr(0, mantissaEnd);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    value = std::strtod(mantissa.c_str(), nullptr) * std::pow(10.0, exponent);
    unit = std::pow(10.0, exponent - decimals);
    return true;
}

// A word that is numbers run together: a number followed by a sign and a
// digit ("-10.000-10.000", "1.200E+04-5.0"), or two points ("0.00032000.0").
inline bool RunTogether(const std::string& w) {
    static const std::regex joined(R"(^[-+]?(\d+\.\d*|\.\d+)([EeDd][-+]\d+)?[-+]\.?\d)");
    static const std::regex twoPoints(R"(^[-+]?\d*\.\d+\.\d)");
    return std::regex_search(w, joined) || std::regex_search(w, twoPoints);
}

inline std::vector<Word> Words(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        auto apart = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
        while (i < line.size() && apart(line[i])) ++i;
        std::size_t j = i;
        while (j < line.size() && !apart(line[j])) ++j;
        if (j > i) {
            Word w;
            w.text = line.substr(i, j - i);
            w.end = j;
            w.number = ParseNumber(w.text, w.value, w.unit);
            words.push_back(w);
        }
        i = j;
    }
    return words;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A column: number n of the lines of one rule.
inline std::string Column(const void* rule, std::size_t n) {
    std::ostringstream s;
    s << rule << "|" << n;
    return s.str();
}

// A dimension of the lines of one rule.
inline std::string Kind(const void* rule, const Dim& d) {
    std::ostringstream s;
    s << rule << "|L" << d.length << "F" << d.force;
    return s.str();
}

inline bool Holds(const std::string& line, const char* part) { return part[0] == '\0' || line.find(part) != std::string::npos; }

// Compares `got` (the unit system L, F) with `reference` (kN and m) of file
// `file` by the rules; returns the faults found (the first `most` of them).
inline std::vector<std::string> Compare(const std::string& file, const std::string& reference, const std::string& got,
                                        double L, double F, const std::vector<Rule>& rules, std::size_t most = 20) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what) {
        if (faults.size() < most) faults.push_back(file + ": " + what);
    };
    const auto a = Lines(reference), b = Lines(got);
    if (a.size() != b.size()) {
        fault("lines " + std::to_string(b.size()) + " for " + std::to_string(a.size()));
        return faults;
    }
    std::vector<const Rule*> mine;
    for (const Rule& r : rules)
        if (file == r.file || (std::string(r.file) == "*" )) mine.push_back(&r);

    // Pass 1: the rule of every line and the largest value per section and
    // dimension. A line takes, in this order: the first rule of its section
    // (or of every section) whose text it holds or whose row it is after the
    // last line holding the rule's text; the rule for the lines after a text
    // (row -1) whose text came last; the first rule for any line.
    std::vector<const Rule*> ruleOf(a.size(), nullptr);
    std::vector<std::string> sectionOf(a.size());
    std::map<std::string, double> largest;
    std::string section;
    std::size_t worded = 0;  // lines with words so far
    std::map<const Rule*, std::size_t> anchor;  // `worded` at the last line holding the rule's text
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto words = Words(a[k]);
        if (a[k] == "1") section.clear();  // a page ends every section
        for (const Rule* r : mine)
            if (r->section[0] != '\0' && a[k].find(r->section) != std::string::npos) section = r->section;
        sectionOf[k] = section;
        if (!words.empty()) ++worded;
        auto inSection = [&](const Rule* r) { return r->section[0] == '\0' || section == r->section; };
        for (const Rule* r : mine)
            if (inSection(r) && r->line[0] != '\0' && a[k].find(r->line) != std::string::npos) anchor[r] = worded;
        const Rule* chosen = nullptr;
        for (const Rule* r : mine) {
            if (!inSection(r) || r->line[0] == '\0') continue;
            const bool holds = a[k].find(r->line) != std::string::npos;
            const auto at = anchor.find(r);
            if ((r->row == 0 && holds) ||
                (r->row > 0 && !holds && at != anchor.end() && !words.empty() && worded - at->second == std::size_t(r->row))) {
                chosen = r;
                break;
            }
        }
        if (chosen == nullptr) {
            std::size_t latest = 0;
            for (const Rule* r : mine) {
                if (!inSection(r) || r->row >= 0 || r->line[0] == '\0') continue;
                const auto at = anchor.find(r);
                if (at != anchor.end() && at->second < worded && at->second > latest) {
                    latest = at->second;
                    chosen = r;
                }
            }
        }
        if (chosen == nullptr)
            for (const Rule* r : mine)
                if (inSection(r) && r->line[0] == '\0') {
                    chosen = r;
                    break;
                }
        ruleOf[k] = chosen;
        const Rule* r = ruleOf[k];
        if (r == nullptr || r->byDesign) continue;
        std::size_t n = 0;
        for (const Word& w : words) {
            if (!w.number) continue;
            const Dim d = r->dims.empty() ? Dim{} : r->dims[std::min(n, r->dims.size() - 1)];
            const double s = std::pow(L, d.length) * std::pow(F, d.force);
            double& big = largest[Column(r, n)];
            big = std::max(big, std::fabs(w.value * s));
            double& kind = largest[Kind(r, d)];
            kind = std::max(kind, std::fabs(w.value * s));
            ++n;
        }
    }

    // Pass 2: word by word.
    for (std::size_t k = 0; k < a.size(); ++k) {
        const Rule* r = ruleOf[k];
        auto fault = [&](const std::string& what) {
            if (faults.size() >= most) return;
            if (r != nullptr && r->known != nullptr)
                faults.push_back(std::string("KNOWN: ") + r->known + ": " + file + ": " + what);
            else
                faults.push_back(file + ": " + what);
        };
        const auto wa = Words(a[k]), wb = Words(b[k]);
        const std::string where = "line " + std::to_string(k + 1) + " \"" + b[k] + "\"";
        if (r != nullptr && r->byDesign) continue;
        for (const Word& w : wb)
            if (!w.number && RunTogether(w.text)) fault(where + ": \"" + w.text + "\" runs together");
        for (const Word& w : wa)
            if (!w.number && RunTogether(w.text)) fault("line " + std::to_string(k + 1) + " of kN m: \"" + w.text + "\" runs together");
        if (wa.size() != wb.size()) {
            fault(where + ": " + std::to_string(wb.size()) + " words for " + std::to_string(wa.size()) + " \"" + a[k] + "\"");
            continue;
        }
        bool numbers = false;
        for (const Word& w : wa) numbers = numbers || w.number;
        if (numbers && r == nullptr) {
            fault("line " + std::to_string(k + 1) + " \"" + a[k] + "\" (section \"" + sectionOf[k] + "\"): no rule");
            continue;
        }
        // The largest value of each dimension on the line: a value that is
        // the noise of a zero (an axial rotation of 1e-19 beside a lateral
        // one of 4e-3) is compared to 5e-5 of it.
        std::map<std::string, double> lineLargest;
        {
            std::size_t m = 0;
            for (const Word& w : wa) {
                if (!w.number || r == nullptr) continue;
                const Dim d = r->dims.empty() ? Dim{} : r->dims[std::min(m, r->dims.size() - 1)];
                ++m;
                const double sc = std::pow(L, d.length) * std::pow(F, d.force);
                double& v = lineLargest[std::to_string(d.length) + "," + std::to_string(d.force)];
                v = std::max(v, std::fabs(w.value * sc));
            }
        }
        std::size_t n = 0;
        for (std::size_t i = 0; i < wa.size(); ++i) {
            const Word &x = wa[i], &y = wb[i];
            if (x.number != y.number) {
                fault(where + ": \"" + y.text + "\" for \"" + x.text + "\"");
                continue;
            }
            if (!x.number) {
                static const std::regex pile(R"(^\(P\d{3}\)$)");
                const bool tied = r != nullptr && !r->dims.empty() && r->dims.back().tie &&
                                  std::regex_match(x.text, pile) && std::regex_match(y.text, pile);
                if (x.text != y.text && !tied) fault(where + ": \"" + y.text + "\" for \"" + x.text + "\"");
                continue;
            }
            const Dim d = r->dims.empty() ? Dim{} : r->dims[std::min(n, r->dims.size() - 1)];
            const double big = largest[Column(r, n)];
            ++n;
            // Tab-separated tables have no columns; under G editing the F
            // form ends four columns before the E form.
            const bool gForm = (x.text.find_first_of("Ee") == std::string::npos) !=
                                   (y.text.find_first_of("Ee") == std::string::npos) &&
                               (x.end + 4 == y.end || y.end + 4 == x.end);
            if (x.end != y.end && !gForm && a[k].find('\t') == std::string::npos) fault(where + ": \"" + y.text + "\" ends in column " + std::to_string(y.end) +
                                      " for " + std::to_string(x.end));
            if (d.tie) continue;
            const double s = std::pow(L, d.length) * std::pow(F, d.force);
            const double want = x.value * s;
            const double near = lineLargest[std::to_string(d.length) + "," + std::to_string(d.force)];
            // A column of zeros and their noise (the axial rotations of
            // piles without torsion) against the rule's largest value of
            // that dimension (the lateral rotations).
            const double kind = largest[Kind(r, d)];
            const double tolerance = 0.5 * y.unit + 0.5 * x.unit * s + 5e-5 * std::fabs(want) +
                                     5e-5 * std::max(big, near) + 1e-9 * kind;
            bool other = false;
            if (d.hasOther) {
                const double so = std::pow(L, d.otherLength) * std::pow(F, d.otherForce);
                const double wo = x.value * so;
                other = std::fabs(y.value - wo) <=
                        (0.5 * y.unit + 0.5 * x.unit * so + 5e-5 * std::fabs(wo)) * (1 + 1e-9);
            }
            if (!other && !(std::fabs(y.value - want) <= tolerance * (1 + 1e-9))) {
                std::ostringstream m;
                m << where << ": number " << n << " " << y.text << " for " << x.text << " x " << s << " = " << want
                  << " (dimension L" << d.length << " F" << d.force << ")";
                fault(m.str());
            }
        }
    }
    return faults;
}

}  // namespace wholeoutput
