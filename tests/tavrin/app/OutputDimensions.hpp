#pragma once
// The dimension of every field of every file that Nobrak, Vaskol and Tavrin
// write, for the whole-output comparison in other unit systems
// (WholeOutputUnitsTest.cpp).
//
// A row names a file, the block of the file it holds for, the shape of its
// lines and the dimension of each number of such a line, in order:
// - file: the file name ('*' for any run of characters);
// - block: the text of the line that opens the block (the row holds from the
//   last line holding that text on, until a line holding another row's
//   block text); empty for anywhere in the file. In the card files (the soil
//   data and USFOS files) the block is the card name, and the numbers are
//   counted over the card and its continuation lines;
// - shape: the line with each number written '#' and single blanks between
//   the tokens, '*' standing for any run of characters;
// - dims: one word per number: "1" for a dimensionless value (a count, code,
//   ratio, factor, angle), otherwise a product of F (force) and L (length)
//   with exponents, "F/L2" for a stress; a group in parentheses at the end
//   repeats to the end of the line (or card), "*" repeats the last word;
//   "A|B" for a field that holds A on some lines and B on others; a word
//   ending in '!' is a field of the known fault the note names.
//   A line that no row names holds dimensionless numbers only.
// - note: "design" for lines that differ by design (not compared), or the
//   name of a known fault of the row (or of its fields marked '!'): its
//   mismatches are reported but do not fail;
// - layout: why the line's layout alone may differ (fields that widen or
//   move, by design or for a known fault); its numbers are still compared
//   wherever the line keeps its shape.
// In the card files a block may also be a pattern ('*') over the card's
// first line, for cards of one name that hold different quantities.
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace wholeoutput {

struct Field {
    const char* file;
    const char* block;
    const char* shape;
    const char* dims;
    const char* note = "";
    const char* layout = nullptr;  // why the line's layout alone may differ (fields that widen or move)
    bool byDesign = false;
    const char* known = nullptr;
    bool wholeRowKnown = false;  // the note names a fault of the whole row, not of the fields marked '!'
};

constexpr const char* kDesign = "design";

// Known faults, named in the rows they affect: none at present.

// The layout of the code-check listing: its fields are sized for the units
// of the stress code of its parameters (kN, m and MPa for the example's
// code 2); in a unit system that code does not describe the forces and
// stresses print up to 1000 times longer and widen their fields, each with
// a blank before it. Their numbers are still compared.
constexpr const char* kCodeCheckUnits =
    "by design: the code-check listing's fields are sized for the units of its stress code, not of the factors";

// The table. Dimensions: F force, L length.
inline const std::vector<Field>& Table() {
    static const std::vector<Field> table = [] {
        std::vector<Field> t = {
            // ---- lines that differ by design: dates, times, machine and user
            {"*", "", "*Program Version*", "", kDesign},
            {"*", "", "*VERSION*", "", kDesign},
            {"*", "", "*Version*", "", kDesign},
            {"*", "", "*RUN WAS STARTED*", "", kDesign},
            {"*", "", "*RUN STARTED*", "", kDesign},
            {"*", "", "*RUN TERMINATED*", "", kDesign},
            {"*", "", "*TIME USED*", "", kDesign},
            {"*", "", "Program id*", "", kDesign},
            {"*", "", "Release date*", "", kDesign},
            {"*", "", "Access time*", "", kDesign},
            {"*", "", "User id*", "", kDesign},
            {"*", "", "START OF PROGRAM*", "", kDesign},
            {"*", "", "+++++ START PROGRAM*", "", kDesign},
            // (the header text of the card files)
            {"*", "", "DATE: *", "", kDesign},
            {"*", "", "PROGRAM: *", "", kDesign},
            {"*", "", "COMPUTER: *", "", kDesign},
            {"*", "", "USER: *", "", kDesign},

            // ---- Nobrak: the listing
            {"NOBRAK.LIS", "DIAMETER  THICKNESS", "# # # *", "1 1 L L L2 L3 F/L3 F/L3"},
            {"NOBRAK.LIS", "STRESS     MODULUS", "# # # *", "1 1 F/L2 F/L2 F F FL2 FL2"},
            {"NOBRAK.LIS", "(A*Sigy)", "# # # *", "1 1 1 L F FL 1 1 1"},
            {"NOBRAK.LIS", "", "*SUM-* = #", "L"},
            {"NOBRAK.LIS", "Elastic yield curve", "# # # *", "1 1 F FL F FL"},
            {"NOBRAK.LIS", "Made up by the", "# *", "(1)"},
            {"NOBRAK.LIS", "", "PILE LENGTH = #", "L"},
            {"NOBRAK.LIS", "NODE   X-COORD", "# # # *", "1 L L L 1 1 L L 1"},
            // ---- Nobrak: the pile node file
            {"PILEPLOT.TXT", "", "# # # # # Pile *", "1 1 L L 1"},
            {"PILEPLOT.TXT", "  Node  ", "# # # #", "1 L L L"},

            // ---- Vaskol: the listing
            {"VASKOL.LIS", "", "API-93 TIP OF THE OPEN PILE*", "L L"},
            {"VASKOL.LIS", "PLUGGED TIP INNER FRICT.", "# # # # # *", "1 L F F F"},
            {"VASKOL.LIS", "SUMMARY OF LAYER DATA", "# # # *", "1 1 L L L F/L3 1 F/L2 F/L2 F/L2 1 1 1"},
            {"VASKOL.LIS", "", "* ZBOTM : #", "L"},
            {"VASKOL.LIS", "", "SOIL TYPE : * GAMEFF = #*", "1 F/L3"},
            {"VASKOL.LIS", "", "COMPLETE * RESULTS LAYER : # DEPTH : # DIAM : #", "1 L L"},
            // (the trace of the axial capacity routines)
            {"VASKOL.LIS", "MCSAND     SIGZ", "# # # # # # # # #", "1 F/L2 1 F/L2 F/L2 L L 1 F"},
            {"VASKOL.LIS", "QPLGD      QCORE", "# # # #", "F F 1 1"},
            {"VASKOL.LIS", "SUCMP      ST", "# # # # # # #", "F/L2 1 F/L2 1 1 1 F/L2"},
            // ---- Vaskol: the run log
            {"VASKOL.MLG", "", "*ZTIP = #*", "L"},
            {"VASKOL.LIS", "OPEN HOLE DIAM", "# # # # # #", "1 L L L L L"},
            {"VASKOL.LIS", "PY-STRESS  PY-DISPLC", "# # # # # # #", "1 F/L2 L F/L2 L F/L2 L"},
            {"VASKOL.LIS", "MTHE-DMOM  MTHET-ROT", "# # # # # # #", "1 F 1 F L FL 1"},

            // ---- Vaskol: the soil data file (numbers counted over each card)
            {"VASKOL.VRX", "RDSOILDI", "*", "1 1 1 L"},
            {"VASKOL.VRX", "RDSOIPRF", "*", "1 1 1 L L 1 1 1 1 F/L2 F/L3 1 1"},
            {"VASKOL.VRX", "RDSOIDSP", "*", "1 1 1 L L L L L"},
            {"VASKOL.VRX", "RVSOILAY", "*", "1 1 1 L L L F/L3 1 F/L2 F/L2 F/L2 1 F/L2 F/L2 1 1 1"},
            {"VASKOL.VRX", "RVSOILPY", "*", "1 1 1 1 F/L2 F/L3 1 1 (F/L2 L)"},
            {"VASKOL.VRX", "RVSOILBM", "*", "1 1 1 1 1 (FL 1)"},
            {"VASKOL.VRX", "RVSOILDM", "*", "1 1 1 1 1 (F 1)"},
            {"VASKOL.VRX", "RVSOILBS", "*", "1 1 1 1 1 (F L)"},
            {"VASKOL.VRX", "RVSOILTZ", "*", "1 1 1 1 F/L2 F/L3 F/L2 1 (F/L2 L)"},
            {"VASKOL.VRX", "RVSOILQZ", "*", "1 1 1 1 F/L2 F/L3 F/L2 1 (F/L2 L)"},
            // ---- Vaskol: the USFOS soil files
            {"soil_*.fem", "", "SOILCHAR # # # # # #", "1 1 L L 1 1"},
            {"soil_*.fem", "'*Z_top*", "*", "(L L 1 1 1)"},
            {"soil_70.fem", "ELPLCURV", "*", "1 (F/L L)"},
            {"soil_70.fem", "HYPELAST", "*", "1 (F L)"},
            {"soil_talmo.fem", "MISOPL*0.20000000E+01*", "*", "1 1 F F F F F F 1 (F L)"},
            {"soil_talmo.fem", "MISOPL*", "*", "1 1 F/L F/L F/L F/L F/L F/L 1 (F/L L)"},

            // ---- Tavrin: the input without comments
            {"TAVRIN.TMP", "", "# FORCE UNIT FACTOR", "F"},
            {"TAVRIN.TMP", "", "# LENGTH UNIT FACTOR", "L"},
            // ---- Tavrin: the listing
            {"TAVRIN.LIS", "", "MAXIMUM INTERACTION DISTANCE #", "L"},
            {"TAVRIN.LIS", "", "SCOUR LEVEL #", "L"},
            {"TAVRIN.LIS", "", "TRACE PILE HEAD # CONVERGENCE CRIT #", "1 L"},
            {"TAVRIN.LIS", "SUMMARY OF PILE GEOMETRY VALUES", "# # # *", "1 1 1 L L L L L L F/L2"},
            {"TAVRIN.LIS", "SCT MODLS", "# # # *", "1 L L L2 L3 F F FL2 FL2 F/L3 F/L3 1"},
            {"TAVRIN.LIS", "SUMMARY OF CROSS SECTION DATA", "# # # *", "1 L L F/L2 F/L2 F/L2 F FL2 FL2 F/L3 F/L3 1"},
            {"TAVRIN.LIS", "", "CROSS SECTION # HAS YIELD STRESS = # FOR INCREMENTAL LOADING", "1 F/L2"},
            {"TAVRIN.LIS", "SUMMARY OF PILE AXIAL CAPACITIES", "# # # *", "1 F F F F F F F"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING DISPLACEMENTS", "# # # *", "1 1 L L L L L L 1 1 1"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING FORCES", "# # # # # #", "F F F FL FL FL"},
            {"TAVRIN.LIS", "PILE HEAD GLOBAL RESULTING FORCES", "# # # *", "1 1 L L L F F F FL FL FL"},
            {"TAVRIN.LIS", "RESULTING DISPLACEMENTS AND MOMENTS", "# # # # *", "1 1 1 1 L L L L L L L FL FL F"},
            {"TAVRIN.LIS", "RESULTING SHEAR AND STRESSES", "# # # # *",
             "1 1 L F F F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            // (the tip node's axial stiffness is its tip spring's, F/L)
            {"TAVRIN.LIS", "LAST SECANT STIFFNESSES", "# # # # *",
             "1 1 L F F F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2 F/L2|F/L"},
            {"TAVRIN.LIS", "SUMMARY OF PILE SOLUTIONS", "# # # # # *", "1 1 F F FL FL F/L2 F/L2 L L L 1 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Max/min values = # (MPa) # Comp # # #", "1 1 F F 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "Tens # # #", "F F 1"},
            {"TAVRIN.LIS", "MAXIMUM PILE STRESSES", "# # # *", "1 1 L 1 1 L 1 F F 1"},
            {"TAVRIN.LIS", "SOIL MAXIMUM AXIAL CAPACITY", "* LC* # # # LC* #", "L L L F L F F 1 F F 1"},
            {"TAVRIN.LIS", "SOIL MAXIMUM AXIAL CAPACITY", "* # LC*", "L L L F L L L 1 1"},
            // ---- Tavrin: the equivalent linear stiffness, listing and file
            // (the 6 x 6 matrices row by row: translations, then rotations)
            {"TAVRIN_EQSTIFF.LIS", "", "# # # #", "1 L L L"},
            {"TAVRIN_EQSTIFF.LIS", "PILE:", "*", "1 F/L F/L F/L F F F F/L F/L F/L F F F F/L F/L F/L F F F F F F FL FL FL F F F FL FL FL F F F FL FL FL"},
            {"TAVRIN_EQSTIFF.FEM", "GCOORD", "*", "1 L L L"},
            {"TAVRIN_EQSTIFF.FEM", "AMDSTIFF", "*", "1 1 1 1 1 F/L F/L F/L F F F F/L F/L F/L F F F F/L F/L F/L F F F F F F FL FL FL F F F FL FL FL F F F FL FL FL"},
            // ---- Tavrin: the capacity tables, one per pile
            {"PileCapacityData/*", "", "# # # # #", "L F F F F"},
            // ---- Tavrin: the code-check listing and table (the columns hold
            // the units of the files, the stresses divided by 1000)
            {"TAVRIN_CODECHECK.LIS", "NODE LAY  PILE  ", "# # # *", "1 1 L F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.LIS", "NODE LAY   PILE   LC", "# # # *", "1 1 L 1 F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.*", "LOCAL PILEHEAD FORCES", "# # # *", "1 F F FL FL L F/L2 F/L2 F/L2 1", "", kCodeCheckUnits},
            {"TAVRIN_CODECHECK.csv", ",NODE,LAY,PILE,LC,", "# # # *", "1 1 L 1 F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            {"TAVRIN_CODECHECK.csv", ",NODE,LAY,PILE,", "# # # *", "1 1 L F F FL FL F/L2 F/L2 F/L2 F/L2 F/L2 1"},
            // ---- Tavrin: the run log's result lines
            {"TAVRIN.MLG", "", "*Maximum pile stress = # for pile # at z-level = #", "F/L2 1 L"},
            {"TAVRIN.MLG", "", "*Maximum resulting displ = # for pile #", "L 1"},
            {"TAVRIN.MLG", "", "*Maximum pile tension = # for pile # DSP*", "F 1 L"},
            {"TAVRIN.MLG", "", "*Maximum pile compression = # for pile # DSP*", "F 1 L"},
            {"TAVRIN.MLG", "", "*Maximum pile strength U.R. = # for pile # at z-level = #", "1 1 L"},
            {"TAVRIN.MLG", "", "*Minimum axial factors of safety = *", "1 1"},
            {"TAVRIN.MLG", "", "DISTIN= # SCOUR= #", "L L"},
            {"TAVRIN.MLG", "", "DELTAX = # DELTAY = # DELTAZ = #", "L L L"},
            {"TAVRIN.MLG", "", "PILE # FINISHED ELMNTS= # DST.MIN= #", "1 1 L"},
        };
        for (Field& f : t) {
            f.byDesign = std::strcmp(f.note, kDesign) == 0;
            f.known = (*f.note != '\0' && !f.byDesign) ? f.note : nullptr;
            f.wholeRowKnown = f.known != nullptr && std::strchr(f.dims, '!') == nullptr;
        }
        return t;
    }();
    return table;
}

// The files whose numbers are counted over each card (in the listing of the
// equivalent stiffness, over each pile's matrix).
inline bool CardFile(const std::string& name) {
    for (const char* c : {"VASKOL.VRX", "soil_70.fem", "soil_talmo.fem", "PileSoil.fem", "TAVRIN_EQSTIFF.FEM",
                          "TAVRIN_EQSTIFF.LIS"})
        if (name == c) return true;
    return false;
}

// The files of unformatted records (Nobrak's pile data and pile-head loads):
// not compared here; Tavrin reads them back and its listing prints their
// values (pile geometry, cross sections, loads), which are compared.
inline bool BinaryFile(const std::string& name) { return name == "PILE.07" || name == "LOAD.09"; }

// The files whose numbers are separated by tabs, commas or blanks rather
// than placed in fixed columns (the USFOS soil files are read free-format).
inline bool FreeFormat(const std::string& name) {
    return name.rfind("PileCapacityData/", 0) == 0 || name == "TAVRIN_CODECHECK.csv" || name == "soil_70.fem" ||
           name == "soil_talmo.fem";
}

inline bool Glob(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') {
        for (const char* q = s;; ++q) {
            if (Glob(p + 1, q)) return true;
            if (*q == '\0') return false;
        }
    }
    return *s != '\0' && *p == *s && Glob(p + 1, s + 1);
}

struct Dimension {
    int force = 0, length = 0;
    double relative = 5e-5;  // the analysis converges to its criterion, not to the last digit
    bool known = false;      // a field of a known fault (the row's note names it)
    bool alternative = false;  // a second dimension the field may have (the tip node's spring)
    int force2 = 0, length2 = 0;
};

inline Dimension ParseWord(const std::string& w);
inline Dimension ParseWords(const std::string& w) {
    const std::size_t bar = w.find('|');
    if (bar == std::string::npos) return ParseWord(w);
    Dimension d = ParseWord(w.substr(0, bar));
    const Dimension e = ParseWord(w.substr(bar + 1));
    d.alternative = true;
    d.force2 = e.force;
    d.length2 = e.length;
    return d;
}
inline Dimension ParseWord(const std::string& w) {
    Dimension d;
    d.known = !w.empty() && w.back() == '!';
    int sign = 1;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const char c = w[i];
        if (c == '/') {
            sign = -1;
            continue;
        }
        if (c != 'F' && c != 'L') continue;
        int e = 1;
        if (i + 1 < w.size() && w[i + 1] >= '0' && w[i + 1] <= '9') e = w[++i] - '0';
        (c == 'F' ? d.force : d.length) += sign * e;
    }
    return d;
}

// The dimension of the k-th number (0-based) of a line of the row.
inline Dimension DimensionOf(const Field* field, int k) {
    if (field == nullptr) return {};
    std::vector<std::string> words, group;
    bool inGroup = false;
    std::string w;
    auto push = [&] {
        if (w.empty()) return;
        (inGroup ? group : words).push_back(w);
        w.clear();
    };
    for (const char* p = field->dims; *p; ++p) {
        if (*p == ' ') push();
        else if (*p == '(') { push(); inGroup = true; }
        else if (*p == ')') push();
        else w += *p;
    }
    push();
    const std::size_t i = static_cast<std::size_t>(k);
    if (i < words.size()) {
        if (words[i] == "*") return i > 0 ? ParseWords(words[i - 1]) : Dimension{};
        return ParseWords(words[i]);
    }
    if (!group.empty()) return ParseWords(group[(i - words.size()) % group.size()]);
    if (!words.empty() && words.back() == "*") return words.size() > 1 ? ParseWords(words[words.size() - 2]) : Dimension{};
    return {};
}

// The rows of one file, matched line by line in order.
class FileRules {
public:
    explicit FileRules(const std::string& name) : cards_(CardFile(name)) {
        for (const Field& f : Table())
            if (Glob(f.file, name.c_str())) rows_.push_back(&f);
    }
    void Reset() const {
        block_.clear();
        index_ = 0;
    }
    // The row of the line and the index of its first number in the row.
    const Field* Match(const std::string& line, const std::string& shape, int& first) const {
        const std::string head = FirstWord(line);
        bool opened = false;
        for (const Field* f : rows_) {
            if (*f->block == '\0') continue;
            if (cards_ ? (head == f->block || (std::strchr(f->block, '*') && head.size() > 0 &&
                                               Glob(f->block, Trimmed(line).c_str())))
                       : line.find(f->block) != std::string::npos) {
                block_ = f->block;
                index_ = 0;
                opened = true;
                break;
            }
        }
        if (cards_ && !opened && !head.empty() && (std::isalpha(static_cast<unsigned char>(head[0])) || head[0] == '\'')) {
            block_.clear();  // a card or comment no row names
            index_ = 0;
        }
        const Field* found = nullptr;
        for (const Field* f : rows_) {
            if (*f->block != '\0' && block_ != f->block) continue;
            if (Glob(f->shape, shape.c_str())) {
                found = f;
                break;
            }
        }
        first = cards_ && found != nullptr && *found->block != '\0' ? index_ : 0;
        for (std::size_t at = shape.find('#'); at != std::string::npos; at = shape.find('#', at + 1)) ++index_;
        return found;
    }
    static std::string Trimmed(const std::string& line) {
        const std::size_t b = line.find_first_not_of(" \r");
        return b == std::string::npos ? std::string() : line.substr(b);
    }
    static std::string FirstWord(const std::string& line) {
        const std::size_t b = line.find_first_not_of(" \r");
        if (b == std::string::npos) return "";
        return line.substr(b, line.find_first_of(" \r", b) - b);
    }

private:
    bool cards_;
    std::vector<const Field*> rows_;
    mutable std::string block_;
    mutable int index_ = 0;
};

}  // namespace wholeoutput
