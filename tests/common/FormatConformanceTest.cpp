// Conformance of formatted output with a Fortran compiler.
//
// Every format string of the programs that writes e, f, g, d or a items is
// gathered from the sources (every string literal that is a format), plus the
// formats of kFormatsToAdd. Each is written by our runtime with every value of
// kValues in its real items ("ABC" in its a items, 3 in its i items), and by a
// small Fortran program that gfortran compiles at test time. The records must
// be equal, but for the rules of our runtime that the programs rely on, each
// applied where it is named below:
// - kTooWideInFull: an item that does not fit its field is written in full
//   where the compiler writes asterisks. The expected text is the compiler's
//   own text of the value under the same descriptor with a field 400 columns
//   wider, without its optional zero before the point.
// - kScaleNotForF: a scale factor (1p) is not applied to a later f item; the
//   compiler's format gets 0p before such an f item and the scale back after.
// The other rules (an integer wider than its field in full, an integer under
// a, a held text left-aligned in a wider a field) do not arise here: integers
// fit their fields and the a items are text literals; tests/common/
// FemRuntimeTest.cpp pins them.
#include "common/FemRuntime.hpp"

#include "FortranOracle.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/ItemEditing.hpp"
#include "BuildTree.hpp"

using testsupport::ExpectFortranCompiler;
using testsupport::ReadFile;
using testsupport::RunProgram;
using testsupport::SourceDir;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

const char* const kTooWideInFull = "too-wide item written in full";
const char* const kScaleNotForF = "1p not applied to a later f";

// Formats that the programs will write and that are not in the sources yet.
const char* const kFormatsToAdd[] = {
    "(1p,g10.3)",
    "(1x,1p,g12.4,2x,g12.4,0p,f10.3)",
    "(i5,1p,3g11.4,1x,a)",
};

// The values written in every real item: zero and negative zero, the F/E
// switch points of g for 1 to 6 digits and their neighbours, halfway cases
// of the last digit, large and tiny magnitudes, values too wide for their
// fields, infinities and NaN.
std::vector<double> Values() {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 2.0, 0.5, -0.5, 0.1, 0.125, -0.125, 2.5, 1234.5, -1234.5,
                             9.9995, 99.995, 0.0005, 0.00125, 123.456, -123.456, 12345.678, -98765.4321,
                             1.0e10, 1.0e59, -1.0e60, 1.0e99, 1.0e100, 1.0e300, -1.0e300,
                             std::numeric_limits<double>::max(), 1.0e-5, 1.0e-99, 1.0e-100, 1.0e-300,
                             std::numeric_limits<double>::denorm_min(), inf, -inf,
                             std::numeric_limits<double>::quiet_NaN()};
    for (int d = 1; d <= 6; ++d) {
        const double upper = std::pow(10.0, d) - 0.5;       // 10**d - 0.5: E form from here
        const double lower = 0.1 - 0.5 * std::pow(10.0, -d - 1);  // F form from here
        for (double b : {upper, lower}) {
            v.push_back(b);
            v.push_back(std::nextafter(b, 0.0));
            v.push_back(std::nextafter(b, inf));
            v.push_back(-b);
        }
    }
    return v;
}

// ---------------------------------------------------------------------------
// Gathering the format strings of the sources.

// The string literals of a C++ source, adjacent literals joined.
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    std::size_t i = 0;
    const std::size_t n = src.size();
    auto skipSpaceAndComments = [&](std::size_t j) {
        while (j < n) {
            if (std::isspace(static_cast<unsigned char>(src[j]))) {
                ++j;
            } else if (src.compare(j, 2, "//") == 0) {
                j = src.find('\n', j);
                if (j == std::string::npos) j = n;
            } else if (src.compare(j, 2, "/*") == 0) {
                j = src.find("*/", j + 2);
                j = j == std::string::npos ? n : j + 2;
            } else {
                break;
            }
        }
        return j;
    };
    auto literal = [&](std::size_t& j) {  // j at the opening quote
        std::string s;
        for (++j; j < n && src[j] != '"'; ++j) {
            if (src[j] == '\\' && j + 1 < n) {
                ++j;
                const char c = src[j];
                s += c == 'n' ? '\n' : c == 't' ? '\t' : c;
            } else {
                s += src[j];
            }
        }
        ++j;
        return s;
    };
    while (i < n) {
        const char c = src[i];
        if (src.compare(i, 2, "//") == 0 || src.compare(i, 2, "/*") == 0) {
            i = skipSpaceAndComments(i);
        } else if (c == '\'') {
            for (++i; i < n && src[i] != '\''; ++i) {
                if (src[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '"') {
            std::string s = literal(i);
            for (std::size_t j = skipSpaceAndComments(i); j < n && src[j] == '"'; j = skipSpaceAndComments(i)) {
                i = j;
                s += literal(i);
            }
            out.push_back(s);
        } else {
            ++i;
        }
    }
    return out;
}

// One data edit descriptor of a pass through a format, with the position of
// its field in the compiler's record (line of the write, column) and the
// scale factor in force.
struct Field {
    std::string descriptor;
    int line = 0;
    int column = 0;
    int width = 0;
    int scale = 0;
};

struct Format {
    std::string text;       // as the programs write it
    std::string reference;  // as the compiler gets it
    std::vector<Field> fields;
    std::set<std::string> rules;
};

int Width(const std::string& descriptor) {
    int w = 0;
    for (std::size_t i = 1; i < descriptor.size() && std::isdigit(static_cast<unsigned char>(descriptor[i])); ++i) {
        w = w * 10 + (descriptor[i] - '0');
    }
    return w;
}

bool IsReal(char letter) { return std::strchr("defg", letter) != nullptr; }

// Walks one pass of the format (repeats and groups expanded, up to the
// reversion) as the compiler lays out the record. False when the format is
// not one of the kind tested here.
bool Walk(const std::string& text, std::vector<Field>& fields) {
    fem::format::token_loop loop(fem::str_cref(text.data(), static_cast<int>(text.size())));
    const fem::utils::token* first = loop.fmt_tokens.data();
    const fem::utils::token* last = first + loop.fmt_tokens.size();
    int line = 0, column = 0, scale = 0;
    bool tested = false;
    for (int guard = 0; guard < 100000; ++guard) {
        const fem::utils::token* t = loop.next_executable_token();
        if (t < first || t >= last) return tested;  // the reversion: one pass done
        const std::string& v = t->value;
        if (t->type == "string") {
            column += static_cast<int>(v.size());
        } else if (t->type == "op") {
            if (v == "/") {
                ++line;
                column = 0;
            } else if (v != ":") {
                return false;
            }
        } else if (v.back() == 'x') {
            column += v.size() == 1 ? 1 : std::stoi(v.substr(0, v.size() - 1));
        } else if (v.back() == 'p') {
            scale = v.size() == 1 ? 1 : std::stoi(v.substr(0, v.size() - 1));
        } else if (std::strchr("adefgi", v[0]) != nullptr) {
            Field f;
            f.descriptor = v;
            f.line = line;
            f.column = column;
            f.scale = scale;
            const bool hasWidth = v.size() > 1 && std::isdigit(static_cast<unsigned char>(v[1]));
            if (v[0] == 'a') {
                f.width = hasWidth ? Width(v) : 3;
                tested = true;
            } else if (v[0] == 'i') {
                if (!hasWidth) return false;
                f.width = Width(v) == 0 ? 1 : Width(v);
            } else {
                if (!hasWidth || v.find('.') == std::string::npos) return false;
                f.width = Width(v);
                tested = true;
            }
            column += f.width;
            fields.push_back(f);
        } else {
            return false;  // l, z, t, s, b: not written by the programs' formats
        }
    }
    return false;
}

// The format for the compiler: the programs' own, but with 0p before an f
// item that follows a nonzero scale factor and that scale after it
// (kScaleNotForF).
std::string Reference(const std::string& text, bool& changed) {
    fem::format::tokenizer tz(text.data(), static_cast<unsigned>(text.size()));
    const std::vector<fem::utils::token>& t = tz.tokens;
    int scale = 0;
    for (const auto& tok : t) {
        if (tok.type == "format" && tok.value.back() == 'p') scale = 1;
        if (scale != 0 && tok.type == "format" && tok.value[0] == 'f') changed = true;
    }
    // The format is rebuilt from its tokens in every case, with commas
    // between all items: the runtime also takes "1p(...)", which the compiler
    // wants written "1p,(...)".
    std::string out = "(";
    bool comma = false;
    scale = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto& tok = t[i];
        auto sep = [&] {
            if (comma) out += ",";
        };
        if (tok.type == "op" && tok.value == "(") {
            sep();
            out += "(";
            comma = false;
        } else if (tok.type == "op" && tok.value == ")") {
            out += ")";
            comma = true;
        } else if (tok.type == "op") {
            sep();
            out += tok.value;
            comma = true;
        } else if (tok.type == "string") {
            sep();
            out += "'";
            for (char c : tok.value) out += c == '\'' ? std::string("''") : std::string(1, c);
            out += "'";
            comma = true;
        } else {
            // A repeat count stays with what it repeats.
            const bool count = tok.type == "integer";
            const fem::utils::token& item = count && i + 1 < t.size() ? t[i + 1] : tok;
            if (item.type == "format" && item.value.back() == 'p') {
                scale = item.value.size() == 1 ? 1 : std::stoi(item.value.substr(0, item.value.size() - 1));
            }
            const bool unscaled = item.type == "format" && item.value[0] == 'f' && scale != 0;
            sep();
            if (unscaled) out += "0p,";
            out += tok.value;
            if (count && item.type == "format") {
                out += item.value;
                ++i;
            } else if (count) {
                comma = false;  // the group it repeats follows
                continue;
            }
            if (unscaled) out += "," + std::to_string(scale) + "p";
            comma = true;
        }
    }
    return out + ")";
}

std::vector<Format> GatheredFormats(std::vector<std::string>& where) {
    std::set<std::string> texts(std::begin(kFormatsToAdd), std::end(kFormatsToAdd));
    const std::filesystem::path root = SourceDir();
    for (const char* area : {"common", "element_model", "tavrin", "vaskol", "nobrak", "avm_binding", "outside"}) {
        if (!std::filesystem::exists(root / area)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root / area)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            for (const std::string& s : StringLiterals(ReadFile(e.path()))) {
                if (s.size() < 3 || s.front() != '(' || s.back() != ')') continue;
                if (texts.insert(s).second) where.push_back(e.path().filename().string() + ": " + s);
            }
        }
    }
    std::vector<Format> formats;
    for (const std::string& s : texts) {
        Format f;
        f.text = s;
        try {
            if (!Walk(s, f.fields)) continue;
            bool changed = false;
            f.reference = Reference(s, changed);
            if (changed) f.rules.insert(kScaleNotForF);
        } catch (const std::exception&) {
            continue;  // not a format (a text in parentheses)
        }
        formats.push_back(f);
    }
    return formats;
}

// ---------------------------------------------------------------------------
// The compiler's side.

std::string FortranText(const std::string& s) {
    // A character constant, continued every 60 characters.
    std::string out = "'";
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && i % 60 == 0) out += "' // &\n    '";
        out += s[i] == '\'' ? std::string("''") : std::string(1, s[i]);
    }
    return out + "'";
}

std::string WideDescriptor(const std::string& d) {
    const std::size_t dot = d.find('.');
    return d.substr(0, 1) + std::to_string(Width(d) + 400) + d.substr(dot);
}

std::string FortranProgram(const std::vector<Format>& formats, const std::vector<double>& values,
                           const std::vector<std::pair<std::string, int>>& wide) {
    std::ostringstream p;
    p << "program conformance\n  implicit none\n  integer, parameter :: nv = " << values.size() << "\n"
      << "  integer(8) :: bits(nv)\n  real(8) :: v(nv)\n  integer :: k\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::int64_t b = 0;
        std::memcpy(&b, &values[i], sizeof b);
        p << "  bits(" << i + 1 << ") = ";
        if (b == std::numeric_limits<std::int64_t>::min()) {
            p << "-9223372036854775807_8 - 1_8\n";
        } else {
            p << b << "_8\n";
        }
    }
    p << "  v = transfer(bits, v)\n"
      << "  open(10, file='REF.TXT', status='replace')\n"
      << "  open(11, file='WIDE.TXT', status='replace')\n";
    for (std::size_t f = 0; f < formats.size(); ++f) {
        p << "  do k = 1, nv\n    write(10, '(a,i0,1x,i0)') '#', " << f << ", k\n    write(10, " << FortranText(formats[f].reference) << ")";
        bool firstItem = true;
        for (const Field& field : formats[f].fields) {
            p << (firstItem ? " &\n      " : ", &\n      ");
            firstItem = false;
            p << (field.descriptor[0] == 'a' ? "'ABC'" : field.descriptor[0] == 'i' ? "3" : "v(k)");
        }
        p << "\n  end do\n";
    }
    for (const auto& [descriptor, scale] : wide) {
        p << "  do k = 1, nv\n    write(11, '(" << scale << "p," << WideDescriptor(descriptor) << ")') v(k)\n  end do\n";
    }
    p << "end program conformance\n";
    return p.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The compiler's text of a value under a field wide enough for it, as our
// runtime writes a too-wide item: without leading blanks and without the
// optional zero before the point.
std::string FullText(std::string wide) {
    wide.erase(0, wide.find_first_not_of(' '));
    if (wide.compare(0, 2, "0.") == 0) wide.erase(0, 1);
    if (wide.compare(0, 3, "-0.") == 0) wide.erase(1, 1);
    return wide;
}

TEST(FormatConformance, EveryFormatOfTheProgramsAgainstAFortranCompiler) {
    const std::string gfortran = testsupport::Gfortran();
    ASSERT_NO_FATAL_FAILURE(ExpectFortranCompiler(gfortran));

    std::vector<std::string> where;
    const std::vector<Format> formats = GatheredFormats(where);
    const std::vector<double> values = Values();
    // Every kind of item is among the formats gathered.
    std::set<char> letters;
    for (const Format& f : formats) {
        for (const Field& field : f.fields) letters.insert(field.descriptor[0]);
    }
    for (char c : {'a', 'e', 'f', 'g'}) EXPECT_TRUE(letters.count(c)) << "no format with " << c << " items";
    ASSERT_GT(formats.size(), 50u);

    // The descriptors whose too-wide texts are needed, with the scale the
    // compiler applies.
    std::vector<std::pair<std::string, int>> wide;
    std::map<std::pair<std::string, int>, std::size_t> wideIndex;
    for (const Format& f : formats) {
        for (const Field& field : f.fields) {
            if (!IsReal(field.descriptor[0])) continue;
            const auto key = std::make_pair(field.descriptor, field.descriptor[0] == 'f' ? 0 : field.scale);
            if (wideIndex.emplace(key, wide.size()).second) wide.push_back(key);
        }
    }

    TempDir dir;
    WriteFile("conformance.f90", FortranProgram(formats, values, wide));
    ASSERT_EQ(RunProgram({gfortran, "-O0", "-o", "conformance", "conformance.f90"}, "gfortran.log"), 0)
        << ReadFile("gfortran.log");
    ASSERT_EQ(RunProgram({(dir.path() / "conformance").string()}, "run.log"), 0) << ReadFile("run.log");

    // Our side.
    {
        fem::common cmn;
        fem::common_write write(cmn);
        Common::OpenUnit(cmn, 10, "OURS.TXT", "new");
        for (std::size_t f = 0; f < formats.size(); ++f) {
            for (std::size_t k = 0; k < values.size(); ++k) {
                write(10, "(a,i0,1x,i0)"), "#", static_cast<int>(f), static_cast<int>(k + 1);
                fem::write_loop loop = write(10, formats[f].text.c_str());
                for (const Field& field : formats[f].fields) {
                    if (field.descriptor[0] == 'a') {
                        loop, "ABC";
                    } else if (field.descriptor[0] == 'i') {
                        loop, 3;
                    } else {
                        loop, values[k];
                    }
                }
            }
        }
        Common::CloseUnit(cmn, 10);
    }

    const std::vector<std::string> ours = Lines(ReadFile("OURS.TXT"));
    const std::vector<std::string> ref = Lines(ReadFile("REF.TXT"));
    const std::vector<std::string> wideLines = Lines(ReadFile("WIDE.TXT"));
    ASSERT_EQ(wideLines.size(), wide.size() * values.size());

    // Both files in blocks of one record each, after their marker lines.
    auto blocks = [](const std::vector<std::string>& lines) {
        std::vector<std::vector<std::string>> b;
        for (const std::string& l : lines) {
            if (!l.empty() && l[0] == '#') {
                b.emplace_back();
            } else if (!b.empty()) {
                b.back().push_back(l);
            }
        }
        return b;
    };
    const auto ourBlocks = blocks(ours);
    const auto refBlocks = blocks(ref);
    ASSERT_EQ(ourBlocks.size(), formats.size() * values.size());
    ASSERT_EQ(refBlocks.size(), ourBlocks.size());

    std::map<std::string, int> ruleUses;
    int failures = 0;
    for (std::size_t f = 0; f < formats.size(); ++f) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            const std::size_t b = f * values.size() + k;
            std::vector<std::string> expected = refBlocks[b];
            // Too-wide items: the compiler's asterisks become the full text,
            // from the last field of a line to the first.
            for (auto it = formats[f].fields.rbegin(); it != formats[f].fields.rend(); ++it) {
                const Field& field = *it;
                if (!IsReal(field.descriptor[0]) || field.line >= static_cast<int>(expected.size())) continue;
                std::string& line = expected[static_cast<std::size_t>(field.line)];
                if (static_cast<int>(line.size()) < field.column + field.width) continue;
                const std::string text = line.substr(static_cast<std::size_t>(field.column),
                                                     static_cast<std::size_t>(field.width));
                if (text.find_first_not_of('*') != std::string::npos) continue;
                const auto key = std::make_pair(field.descriptor, field.descriptor[0] == 'f' ? 0 : field.scale);
                const std::string full = FullText(wideLines[wideIndex.at(key) * values.size() + k]);
                line.replace(static_cast<std::size_t>(field.column), static_cast<std::size_t>(field.width), full);
                ++ruleUses[kTooWideInFull];
            }
            for (const std::string& r : formats[f].rules) ++ruleUses[r];
            if (expected != ourBlocks[b]) {
                if (++failures <= 25) {
                    std::ostringstream m;
                    m << "format " << formats[f].text << " (compiler: " << formats[f].reference << "), value "
                      << values[k] << "\n";
                    for (const auto& l : ourBlocks[b]) m << "  ours: [" << l << "]\n";
                    for (const auto& l : expected) m << "  ref:  [" << l << "]\n";
                    ADD_FAILURE() << m.str();
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
    // Both rules are met on the way (so that each is exercised, not only named).
    EXPECT_GT(ruleUses[kTooWideInFull], 0);
    EXPECT_GT(ruleUses[kScaleNotForF], 0);
    std::cout << formats.size() << " formats x " << values.size() << " values; " << kTooWideInFull << ": "
              << ruleUses[kTooWideInFull] << " items; " << kScaleNotForF << ": " << ruleUses[kScaleNotForF]
              << " records\n";
}

}  // namespace
