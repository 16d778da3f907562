// Every number of every file the three programs write, in other unit systems:
// each case runs an example's descriptions through Nobrak, Vaskol and Tavrin
// once with unit factors 1 (kN and m) and once with the factors of its unit
// system, and compares the two runs' files line by line. A number is compared
// with the kN-m number times F^a L^b, (a, b) the dimension of its field in the
// table of OutputDimensions.hpp, within the precision both are printed with.
// The text between the numbers must agree, every number must start or end
// where it does in kN and m (a field that overflows pushes its neighbours),
// and a token that holds two numbers run together fails. Lines and fields
// of a known fault are named in the table; their mismatches are
// printed ("[ known    ]") but do not fail. WHOLE_OUTPUT_ALL=1 lists every
// mismatch with the shape of its line instead of the first 25.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "OutputDimensions.hpp"
#include "PileGroupChain.hpp"
#include "UnitFactorSites.hpp"
#include "TempDir.hpp"

namespace fs = std::filesystem;
using testsupport::ReadFile;

namespace {

using wholeoutput::Dimension;
using wholeoutput::Field;

struct UnitSystem {
    const char* name;
    const char* f;  // force unit factor as written in the inputs
    const char* l;  // length unit factor
};

// Length factors 1, 1000, 0.001, 0.3048 and 0.0254 with force factors 1,
// 1000, 0.001 and 4.448.
const UnitSystem kSystems[] = {
    {"N_m", "1000.0", "1.0"},         {"kN_mm", "1.0", "1000.0"},    {"MN_km", "0.001", "0.001"},
    {"N_mm", "1000.0", "1000.0"},     {"F4448_ft", "4.448", "0.3048"}, {"kN_in", "1.0", "0.0254"},
    {"MN_ft", "0.001", "0.3048"},
};

// An example: the directory of its descriptions, the analysis input (empty:
// the generators alone) and its directory.
struct Example {
    const char* name;
    const char* descriptions;
    const char* analysisDir;
    const char* analysis;
    bool reanalysis = false;  // every increment re-analysed with the equivalent linear stiffness of pile 1
    int site = -1;            // a unit-factor site of the soil generator's tests (Vaskol alone), or -1
};

const Example kExamples[] = {
    {"minimal", "single-pile-rev5", "minimal", "TAVRIN.INP"},
    {"new_site", "new-site", "new-site", "TAVRIN.INP"},
    {"pilegroup_rev5", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN.INP"},
    {"pilegroup_rev5_nointer", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN-NOINTER.INP"},
    {"pilegroup_rev5_codecheck", "pilegroup-rev5", "pilegroup-rev5", "TAVRIN-CODECHECK.INP"},
    {"pilegroup_rev4", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN.INP"},
    {"pilegroup_rev4_nointer", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN-NOINTER.INP"},
    {"pilegroup_rev4_eqstiff", "pilegroup-rev4", "pilegroup-rev4", "TAVRIN.INP", true},
    {"jacket4_rev5", "jacket4-rev5", "", ""},
    {"monopile_rev4", "monopile-rev4", "", ""},
    {"site1", "", "", "", false, 0},
    {"site2", "", "", "", false, 1},
    {"site3", "", "", "", false, 2},
    {"site4", "", "", "", false, 3},
    {"site5", "", "", "", false, 4},
};

// The inputs with every unit factor of value 1.0 written f and l.
std::string WithFactors(const std::string& text, const std::string& f, const std::string& l) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const bool force = line.find("FFACT") != std::string::npos || line.find("FORCE UNIT FACTOR") != std::string::npos;
        const bool length = line.find("LFACT") != std::string::npos || line.find("LENGTH UNIT FACTOR") != std::string::npos;
        if ((force || length) && line.compare(0, 4, " 1.0") == 0) line = " " + (force ? f : l) + line.substr(4);
        out += line + "\n";
    }
    return out;
}

int Exec(const std::string& program, const std::string& output) {
    const std::string command = "\"" + program + "\" >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// The files of a run: name (relative to the working directory) and text.
using Files = std::map<std::string, std::string>;

const char* const kInputsAndStreams[] = {"NOBRAK.INP", "VASKOL.INP", "TAVRIN.INP", "nobrak.txt", "vaskol.txt",
                                         "tavrin.txt"};

// Every file left in the directory but the inputs and the programs' output
// streams.
Files Collect(const testsupport::TempDir& dir);

// The chain in a fresh directory; every file it leaves there but the inputs
// and the programs' output streams.
Files RunChain(const Example& e, const std::string& f, const std::string& l, std::string& failure) {
    testsupport::TempDir dir;
    const std::string what = std::string(" with factors ") + f + ", " + l + ": ";
    if (e.site >= 0) {
        const auto sites = vaskoltest::Sites();
        testsupport::WriteFile("VASKOL.INP", vaskoltest::Description(
                                                 vaskoltest::SiteSections(sites[static_cast<std::size_t>(e.site)], f, l), 5));
        if (Exec(VASKOL_EXE, "vaskol.txt") != 0) failure = "Vaskol" + what + ReadFile("VASKOL.MLG");
        return Collect(dir);
    }
    const fs::path root = testsupport::SourceDir() / "examples";
    for (const char* name : {"NOBRAK.INP", "VASKOL.INP"})
        testsupport::WriteFile(name, WithFactors(ReadFile(root / e.descriptions / name), f, l));
    const bool analysis = *e.analysis != '\0';
    if (analysis) {
        std::string input = ReadFile(root / e.analysisDir / e.analysis);
        if (e.reanalysis) input = pilegroup::WithReanalysis(input, 1);
        testsupport::WriteFile("TAVRIN.INP", WithFactors(input, f, l));
    }
    if (Exec(NOBRAK_EXE, "nobrak.txt") != 0) failure = "Nobrak" + what + ReadFile("nobrak.txt");
    else if (Exec(VASKOL_EXE, "vaskol.txt") != 0) failure = "Vaskol" + what + ReadFile("VASKOL.MLG");
    else if (analysis && Exec(TAVRIN_EXE, "tavrin.txt") != 0) failure = "Tavrin" + what + ReadFile("TAVRIN.MLG");
    return Collect(dir);
}

Files Collect(const testsupport::TempDir& dir) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), dir.path()).generic_string();
        if (std::find(std::begin(kInputsAndStreams), std::end(kInputsAndStreams), name) != std::end(kInputsAndStreams))
            continue;
        files[name] = ReadFile(entry.path());
    }
    return files;
}

// A blank-separated token of a line: its text, where it starts, and whether
// it is a number as a whole.
struct Token {
    std::string text;
    std::size_t begin = 0, end = 0;
    bool number = false;
    double value = 0.0;
};

bool ParseNumber(const std::string& t, double& v) {
    if (t.empty() || t.find_first_of("0123456789") == std::string::npos) return false;
    std::string s = t;
    std::replace(s.begin(), s.end(), 'D', 'E');
    char* stop = nullptr;
    v = std::strtod(s.c_str(), &stop);
    if (stop != s.c_str() + s.size()) return false;
    return s.find_first_of("xXnN") == std::string::npos;  // no hexadecimal, inf or nan
}

std::vector<Token> Tokens(const std::string& line) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < line.size();) {
        auto blank = [&](std::size_t k) { return line[k] == ' ' || line[k] == '\r' || line[k] == '\t' || line[k] == ','; };
        while (i < line.size() && blank(i)) ++i;
        std::size_t j = i;
        while (j < line.size() && !blank(j)) ++j;
        if (j > i) {
            Token t;
            t.text = line.substr(i, j - i);
            t.begin = i;
            t.end = j;
            t.number = ParseNumber(t.text, t.value);
            tokens.push_back(t);
        }
        i = j;
    }
    return tokens;
}

// A token that is not a number but numbers run together, each after the
// first with its sign ("-17.500-15.000"). A field of asterisks where kN and m
// print a number changes the line's shape.
bool RunTogether(const Token& t) {
    if (t.number) return false;
    std::string s = t.text;
    std::replace(s.begin(), s.end(), 'D', 'E');
    const char* at = s.c_str();
    int numbers = 0;
    while (*at != '\0') {
        if (numbers > 0 && *at != '-' && *at != '+') return false;
        char* stop = nullptr;
        std::strtod(at, &stop);
        if (stop == at) return false;
        ++numbers;
        at = stop;
    }
    return numbers > 1;
}

// Half a unit of the last digit printed.
double HalfDigit(const std::string& t) {
    std::string s = t;
    std::replace(s.begin(), s.end(), 'D', 'E');
    std::size_t e = s.find_first_of("Ee");
    int exponent = 0;
    std::string mantissa = s;
    if (e != std::string::npos) {
        mantissa = s.substr(0, e);
        exponent = std::atoi(s.c_str() + e + 1);
    } else if (s.size() > 1) {
        // A Fortran exponent without its letter: "1.234-105".
        const std::size_t sign = s.find_first_of("+-", 1);
        if (sign != std::string::npos) {
            mantissa = s.substr(0, sign);
            exponent = std::atoi(s.c_str() + sign);
        }
    }
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// Two texts of one G-edited field (Gw.d): the F form ends four columns (the
// exponent's room) before the field's end, where the E form ends.
bool GEditedForms(const Token& x, const Token& y) {
    const bool ex = x.text.find_first_of("EeDd") != std::string::npos;
    const bool ey = y.text.find_first_of("EeDd") != std::string::npos;
    if (ex == ey) return false;
    return ex ? y.end + 4 == x.end : x.end + 4 == y.end;
}

// The line with every number replaced by '#' and the blanks between tokens
// by one blank.
std::string Shape(const std::vector<Token>& tokens) {
    std::string s;
    for (const Token& t : tokens) {
        if (!s.empty()) s += ' ';
        s += t.number ? std::string("#") : t.text;
    }
    return s;
}

struct Outcome {
    int faults = 0, known = 0;
    std::string text, knownText;
    void Add(bool isKnown, const std::string& what) {
        int& n = isKnown ? known : faults;
        std::string& to = isKnown ? knownText : text;
        static const bool all = std::getenv("WHOLE_OUTPUT_ALL") != nullptr;
        if (++n <= 25 || all) to += "\n  " + what;
    }
};

// One file of the run in the unit system (F, L) against the kN-m run's.
void CompareFile(const std::string& name, const std::string& got, const std::string& want, double F, double L,
                 Outcome& out) {
    const wholeoutput::FileRules rules(name);
    const bool free = wholeoutput::FreeFormat(name);
    std::vector<std::string> a, b;
    {
        std::istringstream ia(got), ib(want);
        for (std::string s; std::getline(ia, s);) a.push_back(s);
        for (std::string s; std::getline(ib, s);) b.push_back(s);
    }
    if (a.size() != b.size()) {
        out.Add(false, name + ": " + std::to_string(a.size()) + " lines, in kN and m " + std::to_string(b.size()));
        return;
    }
    // The largest value of each dimension in the file, in kN and m: a value
    // that is rounding noise beside it is compared as zero.
    std::map<std::pair<int, int>, double> largest;
    std::vector<std::vector<Token>> ta(a.size()), tb(b.size());
    std::vector<const Field*> fieldOf(b.size(), nullptr);
    std::vector<int> firstIndex(b.size(), 0);
    rules.Reset();
    for (std::size_t i = 0; i < b.size(); ++i) {
        ta[i] = Tokens(a[i]);
        tb[i] = Tokens(b[i]);
        fieldOf[i] = rules.Match(b[i], Shape(tb[i]), firstIndex[i]);
        int k = firstIndex[i];
        for (const Token& t : tb[i]) {
            if (!t.number) continue;
            const Dimension d = wholeoutput::DimensionOf(fieldOf[i], k++);
            double& m = largest[{d.force, d.length}];
            m = std::max(m, std::fabs(t.value));
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        const Field* field = fieldOf[i];
        static const bool shapes = std::getenv("WHOLE_OUTPUT_ALL") != nullptr;
        const std::string at = name + ":" + std::to_string(i + 1) + (shapes ? " {" + Shape(tb[i]).substr(0, 70) + "}" : "");
        if (field != nullptr && field->byDesign) continue;
        const bool known = field != nullptr && field->wholeRowKnown;
        const std::string flag = known ? std::string(" [") + field->known + "]" : "";
        const char* layoutNote = known ? field->known : field != nullptr ? field->layout : nullptr;
        const bool layoutKnown = layoutNote != nullptr;
        const std::string layoutFlag = layoutKnown ? std::string(" [") + layoutNote + "]" : "";
        for (std::size_t j = 0; j < ta[i].size(); ++j) {
            const Token& t = ta[i][j];
            const bool asInKnAndM = j < tb[i].size() && tb[i][j].text == t.text && tb[i][j].begin == t.begin;
            if (!asInKnAndM && RunTogether(t)) out.Add(layoutKnown, at + ": \"" + t.text + "\" runs together" + layoutFlag);
        }
        if (Shape(ta[i]) != Shape(tb[i])) {
            out.Add(layoutKnown, at + ": \"" + a[i] + "\" against \"" + b[i] + "\"" + layoutFlag);
            continue;
        }
        int k = firstIndex[i];
        for (std::size_t j = 0; j < tb[i].size(); ++j) {
            const Token &x = ta[i][j], &y = tb[i][j];
            if (!y.number) continue;
            const Dimension d = wholeoutput::DimensionOf(field, k);
            const int column = k++;
            const bool knownField = known || d.known;
            const std::string fieldFlag = d.known ? std::string(" [") + field->known + "]" : flag;
            const double f = std::pow(F, d.force) * std::pow(L, d.length);
            const double want = f * y.value;
            const double tol = HalfDigit(x.text) + f * HalfDigit(y.text) + d.relative * std::fabs(want) +
                               1e-6 * f * largest[{d.force, d.length}];
            const std::string where = at + " value " + std::to_string(column + 1);
            bool alternativeHolds = false;
            if (d.alternative) {
                const double f2 = std::pow(F, d.force2) * std::pow(L, d.length2);
                alternativeHolds = std::fabs(x.value - f2 * y.value) <=
                                   HalfDigit(x.text) + f2 * HalfDigit(y.text) + d.relative * std::fabs(f2 * y.value);
            }
            if (!(std::fabs(x.value - want) <= tol) && !alternativeHolds)
                out.Add(knownField, where + ": " + x.text + " is not " + std::to_string(f) + " x " + y.text + " (F^" +
                                   std::to_string(d.force) + " L^" + std::to_string(d.length) + ")" + fieldFlag);
            else if (!free && x.begin != y.begin && x.end != y.end && !GEditedForms(x, y))
                out.Add(knownField || layoutKnown, where + ": " + x.text + " moved from columns " + std::to_string(y.begin + 1) + "-" +
                                   std::to_string(y.end) + " to " + std::to_string(x.begin + 1) + "-" +
                                   std::to_string(x.end) + (layoutKnown ? layoutFlag : fieldFlag));
        }
    }
}

struct Case {
    Example example;
    UnitSystem system;
};

// The pile groups and the soil generator's sites run in every unit system,
// or, where the programs run slowly (the sanitized build), in three that
// change both factors.
bool Runs(const Example& e, const UnitSystem& s) {
#ifdef WHOLE_OUTPUT_FEWER_GROUP_CASES
    const std::string name = s.name;
    const bool large = std::string(e.descriptions).rfind("pilegroup", 0) == 0 || e.site >= 0;
    return !large || name == "N_mm" || name == "MN_km" || name == "F4448_ft";
#else
    (void)e;
    (void)s;
    return true;
#endif
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Example& e : kExamples)
        for (const UnitSystem& s : kSystems)
            if (Runs(e, s)) cases.push_back({e, s});
    return cases;
}

class WholeOutputInEveryUnitSystem : public ::testing::TestWithParam<Case> {};

TEST_P(WholeOutputInEveryUnitSystem, EveryNumberScalesByItsDimension) {
    const Case& c = GetParam();
    std::string failure;
    const Files one = RunChain(c.example, "1.0", "1.0", failure);
    ASSERT_EQ(failure, "");
    const Files files = RunChain(c.example, c.system.f, c.system.l, failure);
    ASSERT_EQ(failure, "");
    const double F = std::atof(c.system.f), L = std::atof(c.system.l);
    Outcome out;
    for (const auto& [name, text] : one) {
        if (wholeoutput::BinaryFile(name)) continue;
        const auto it = files.find(name);
        if (it == files.end()) {
            out.Add(false, name + " is missing");
            continue;
        }
        CompareFile(name, it->second, text, F, L, out);
    }
    for (const auto& [name, text] : files)
        if (one.count(name) == 0) out.Add(false, name + " is written only in this unit system");
    if (out.known > 0)
        std::cout << "[ known    ] " << out.known << " values of known faults differ:" << out.knownText << "\n";
    EXPECT_EQ(out.faults, 0) << out.text;
}

INSTANTIATE_TEST_SUITE_P(Examples, WholeOutputInEveryUnitSystem, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.example.name) + "_" + info.param.system.name;
                         });

}  // namespace
