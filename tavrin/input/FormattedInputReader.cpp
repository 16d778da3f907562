#include "tavrin/input/FormattedInputReader.hpp"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/InputLineReading.hpp"
#include "common/IntegerConversion.hpp"
#include "common/ItemEditing.hpp"
#include "common/InterpolationAndText.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace {

using Common::Text;

// An input error: the message is written; the caller lists the last lines
// read under the caption of `reason` and returns with IERR = 1.
struct InputFailure {
    int reason;
};

// The most load vectors of a run: each needs its lines in the input and its
// record in a pile-head load file, and its lists are sized before the loads
// are read.
constexpr int kMaxLoadVectors = 99999;

// The tolerance of "specified" values, a single-precision 1e-6.
const double kSpecified = static_cast<double>(1.0e-6f);

// Given direction cosines must form a rotation: every element of C C^T
// within this of the unit matrix, and the determinant above 0.
constexpr double kRotationTolerance = 1.0e-3;

// The largest magnitude of a scour level, a load multiplier, an acceleration
// ratio or a load factor of an increment (after its unit factor): the loads
// and levels made of them are products and differences of several such
// values, which must stay finite numbers.
constexpr double kLargestValue = 1.0e100;


std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

template <int N>
std::string ToString(const fem::str<N>& s) {
    return std::string(s.elems, N);
}

// Items of one list-directed record: separated by blanks, tabs or commas; a
// text in apostrophes is one item (a doubled apostrophe stands for one).
struct ListItem {
    std::string text;
    bool quoted = false;
};

bool SplitListRecord(const std::string& record, std::vector<ListItem>& items) {
    items.clear();
    std::size_t i = 0;
    const std::size_t n = record.size();
    auto isSep = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    while (i < n) {
        while (i < n && (record[i] == ' ' || record[i] == '\t')) ++i;
        if (i >= n) break;
        if (record[i] == ',') {
            ++i;
            continue;
        }
        ListItem item;
        if (record[i] == '\'') {
            item.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                if (record[i] == '\'') {
                    if (i + 1 < n && record[i + 1] == '\'') {
                        item.text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                item.text += record[i++];
            }
            if (!closed) return false;
            if (i < n && !isSep(record[i])) return false;
        } else {
            while (i < n && !isSep(record[i])) item.text += record[i++];
        }
        items.push_back(item);
    }
    return true;
}

bool ListInteger(const ListItem& item, int& value) {
    if (item.quoted || item.text.empty()) return false;
    std::size_t k = 0;
    if (item.text[0] == '+' || item.text[0] == '-') k = 1;
    if (k >= item.text.size()) return false;
    for (std::size_t j = k; j < item.text.size(); ++j)
        if (item.text[j] < '0' || item.text[j] > '9') return false;
    const long v = std::strtol(item.text.c_str(), nullptr, 10);
    if (v > 2147483647L || v < -2147483647L - 1) return false;
    value = static_cast<int>(v);
    return true;
}

bool ListReal(const ListItem& item, double& value) {
    if (item.quoted || item.text.empty() || !Common::IsInputNumber(item.text)) return false;
    if (item.text.find(',') != std::string::npos) return false;
    std::string t = item.text;
    std::replace(t.begin(), t.end(), 'D', 'E');
    std::replace(t.begin(), t.end(), 'd', 'e');
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    // A number beyond the range of a real is not a value.
    return end != nullptr && *end == '\0' && std::isfinite(value);
}

class InputReader {
public:
    explicit InputReader(TavrinCommon& c) : cmn(c), read(c), write(c), logical(kLogicalLineLength, ' ') {}

    // One text line of 80 characters.
    std::string TextLine(int loc) {
        std::string line = WholeLine(loc);
        line.resize(80, ' ');
        return line;
    }

    // One line read whole, blank-padded to at least 80 characters. A tab
    // is refused with its column, unless it separates the items of a
    // free-form line.
    std::string WholeLine(int loc, bool tabSeparates = false) {
        ++cmn.LINCNT;
        std::string line;
        try {
            Common::ReadWholeRecord(cmn, cmn.NF26, line);
        } catch (const fem::read_end&) {
            write(cmn.NF16, "(/,' **** SR/READSP : END-OF-FILE AT LOCATION = ',i5)"), loc;
            throw InputFailure{2};
        } catch (const fem::io_err&) {
            write(cmn.NF16, "(/,' **** SR/READSP : FORMAT ERROR AT LOCATION =',i5)"), loc;
            throw InputFailure{1};
        }
        if (const int tab = tabSeparates ? 0 : Common::TabColumn(line)) {
            write(cmn.NF16, "(/,' **** SR/READSP : A TAB IN COLUMN',i5,' OF LINE',i6,' OF \"TAVRIN.TMP\" AT LOCATION = ',"
                            "i5,/,'                   A TAB IS NO SEPARATOR: USE BLANKS')"),
                tab, cmn.LINCNT, loc;
            throw InputFailure{1};
        }
        if (line.size() < 80) line.resize(80, ' ');
        return line;
    }

    // One free-form record split into its items; the record is read whole,
    // so that a number past column 80 is not cut or lost.
    std::vector<ListItem> FreeFormLine(int loc) {
        const std::string record = WholeLine(loc, true);
        // A record that fills the whole buffer may go on past it.
        if (record.size() >= Common::kWholeRecordLength) FormatError(loc);
        std::vector<ListItem> items;
        if (!SplitListRecord(record, items)) FormatError(loc);
        return items;
    }

    [[noreturn]] void FormatError(int loc) {
        write(cmn.NF16, "(/,' **** SR/READSP : FORMAT ERROR AT LOCATION =',i5)"), loc;
        throw InputFailure{1};
    }

    // One logical line of n numbers; value k stands in V(k).
    void Values(int loc, int n) {
        location = loc;
        int N = n;
        int physical = 0;
        int error = 0;
        READ(cmn, N, loc, cmn.NF26, cmn.NF16, physical, logical, values, error);
        cmn.LINCNT += physical;
        if (error != 0) {
            write(cmn.NF16, "(/,' **** SR/READSP : ERROR FROM SR/LINERD AT LOCATION = ',i5)"), loc;
            // The line of a tab: the last one read.
            if (error == 2) write(cmn.NF16, "(' **** SR/READSP : THE TAB IS IN LINE',i6,' OF \"TAVRIN.TMP\"')"), cmn.LINCNT;
            throw InputFailure{3};
        }
    }
    double V(int k) const { return values[k - 1]; }
    // Value k rounded to an integer; a value beyond the integer range is an
    // input error of its line.
    int I(int k) { return InRange(Common::RoundedToInt(values[k - 1]), k); }
    // Value k truncated toward zero, with the same range check.
    int Truncated(int k) { return InRange(Common::TruncatedToInt(values[k - 1]), k); }
    int InRange(const std::optional<int>& v, int k) {
        if (!v) {
            write(cmn.NF16, "(/,' **** SR/READSP : VALUE NO.',i3,' OUTSIDE THE INTEGER RANGE AT LOCATION = ',i5)"),
                k, location;
            throw InputFailure{4};
        }
        return *v;
    }
    double Value1(int loc) {
        Values(loc, 1);
        return V(1);
    }
    // Value k times its unit factor; a product that is not finite (the
    // value or the factor too large) is an input error of its line.
    double Scaled(int k, double factor) { return Scaled(values[k - 1], k, location, factor); }
    double Scaled(double value, int k, int loc, double factor) {
        const double x = value * factor;
        if (!std::isfinite(x)) {
            write(cmn.NF16, "(/,' **** SR/READSP : VALUE NO.',i3,' NOT FINITE AFTER UNIT CONVERSION AT LOCATION = ',"
                            "i5,/,' VALUE,FACTOR =',2e12.4)"),
                k, loc, value, factor;
            throw InputFailure{4};
        }
        return x;
    }
    // Value k times its unit factor, which must be finite and at most
    // kLargestValue in magnitude.
    double Bounded(int k, double factor) { return Bounded(values[k - 1], k, location, factor); }
    double Bounded(double value, int k, int loc, double factor) {
        const double x = value * factor;
        if (!(std::fabs(x) <= kLargestValue)) {
            write(cmn.NF16, "(/,' **** SR/READSP : VALUE NO.',i3,' NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS',"
                            "' FACTOR AT LOCATION = ',i5,/,' VALUE,FACTOR =',2e12.4)"),
                k, loc, value, factor;
            throw InputFailure{4};
        }
        return x;
    }
    int Int1(int loc) {
        Values(loc, 1);
        return I(1);
    }

    // The blank line that starts a section, then its header line.
    std::string SectionStart(int loc, const std::string& name) {
        const std::string line = TextLine(loc);
        if (!IsBlank(line)) {
            const std::string fmt = "(/,a44,'\"" + name + "\"',/,1x,a80)";
            write(cmn.NF16, fmt.c_str()), " **** SR/READSP : NO BLANK LINE AT START OF ", Text(line);
            throw InputFailure{4};
        }
        return TextLine(loc);
    }

    [[noreturn]] void Reject() { throw InputFailure{4}; }

    TavrinCommon& cmn;
    fem::common_read read;
    fem::common_write write;
    std::string logical;
    double values[kReadValueSlots] = {};
    int location = 0;  // of the last line of numbers
    // Per line of the copy, its line in "TAVRIN.INP"; the comment lines
    // beginning with "C" that the copy dropped, with their lines.
    std::vector<int> inputLines;
    std::vector<std::pair<int, std::string>> droppedC;
};

// Every per-pile list of the global state gets NPH entries.
void SizePileLists(TavrinCommon& c) {
    const std::size_t n = static_cast<std::size_t>(c.NPH);
    c.NELPIL.assign(n, 0);
    c.MASPIL.assign(n, 0);
    c.ITIP.assign(n, 0);
    c.PRFLAB.assign(n, fem::str<10>(' '));
    c.XNOD.assign(n, {});
    c.YNOD.assign(n, {});
    c.ZNOD.assign(n, {});
    c.PILAX2.assign(n, {});
    c.PILAX.assign(n, {});
    c.SHEAD.assign(n, {});
    c.LHEAD.assign(n, {});
    c.PHEAD.assign(n, {});
    c.DSPHDI.assign(n, {});
    c.UHACC.assign(n, {});
    c.FHEAD.assign(n, {});
    c.FHACC.assign(n, {});
    c.SOILLC.assign(n, {});
    c.SCRPIL.assign(n, 0.0);
    c.COUPL.assign(n, {});
    c.PTQFAC.assign(n, {});
    c.PILSOL.assign(n, {});
    c.PILCAP.assign(n, {});
    c.NODMAP.assign(n, {});
    c.PILNAM.assign(n, fem::str<72>(' '));
    c.LAYNOD.assign(n, {});
    c.ELTYP.assign(n, {});
    c.DIANOD.assign(n, {});
    c.DIAEL.assign(n, {});
    c.ELLEN.assign(n, {});
    c.ELSTRN.assign(n, {});
    c.TIPSPR.assign(n, {});
    for (auto& kind : c.NODVAL) kind.assign(n, {});
    c.DSPACC.assign(n, {});
    c.NODSTA.assign(n, {});
    c.PYSIN.assign(n, {});
    c.PYCOS.assign(n, {});
    c.SREAC.assign(n, {});
    c.SOILG.assign(n, {});
    c.SDSACC.assign(n, {});
    c.SOILD.assign(n, {});
    c.GSOLZZ.assign(n, {});
    c.SOILR.assign(n, {});
    c.MMOM.assign(n, {});
    c.FELACC.assign(n, {});
    c.ELMFRC.assign(n, {});
    for (auto& load : c.ELLOAD) load.assign(n, {});
    c.KPYA.assign(n, {});
    c.KPYC.assign(n, {});
    c.KTZ.assign(n, {});
    c.SPROFS.assign(n, {});
    c.SPRBRN.assign(n, {});
    c.SPRBRS.assign(n, {});
    c.TIPOFS.assign(n, 0.0);
    c.TIPBRN.assign(n, 0.0);
    c.TIPBRS.assign(n, 0.0);
    c.DSPITR.assign(n, {});
    c.AZ.assign(n, {});
    c.AC.assign(n, {});
    c.BC.assign(n, {});
    c.DSPINC.assign(n, {});
    c.AZZ.assign(n, {});
    c.UTILRT.assign(n, {});
    c.ENDFAC.assign(n, {});
    c.HINGES.assign(n, {});
    c.YLDRAT.assign(n, {});
    c.SHRRAT.assign(n, {});
    c.PHSTF.assign(n, {});
    c.A.assign(n, {});
    c.B.assign(n, {});
    c.AINV.assign(n, {});
}

void SizeLoadVectorLists(TavrinCommon& c) {
    const std::size_t n = static_cast<std::size_t>(c.NUMVEC);
    c.NUMINC.assign(n, 0);
    c.KEEP.assign(n, 0);
    c.VECFAC.assign(n, {});
    c.VECNAM.assign(n, std::string());
}

// COS in input order: COSij at linear position 3 (i - 1) + (j - 1).
double& Cos(TavrinCommon& c, int i, int j) { return c.COS.values[static_cast<std::size_t>(3 * (i - 1) + (j - 1))]; }

// What the copy of the input holds: the lines with data (neither blank nor
// marked as comments, the first line counted the same way), and of them the
// lines after the title (the first non-blank line).
struct CopiedInput {
    int data = 0;
    int afterTitle = 0;
    std::vector<int> lines;  // per line of the copy, its line in "TAVRIN.INP"
    // The first character of no part of the input (Common::FirstCharacterFault)
    // and its line in "TAVRIN.INP"; the copy ends there.
    std::optional<Common::CharacterFault> fault;
    int faultLine = 0;
    std::vector<std::pair<int, std::string>> droppedC;  // comment lines beginning with "C"
};

// Copies the input to the temporary input up to a line beginning "END",
// without comment lines.
CopiedInput CopyInput(TavrinCommon& c) {
    CopiedInput copied;
    bool titled = false;
    fem::common_read read(c);
    fem::common_write write(c);
    c.io.rewind(c.NF05);
    c.io.rewind(c.NF26);
    bool first = true;
    // Lines are copied whole: a number past column 80 is read where it
    // stands, not cut at the column.
    std::string s;
    for (int line = 1;; ++line) {
        try {
            Common::ReadWholeRecord(c, c.NF05, s);
        } catch (const fem::read_end&) {
            break;
        }
        if (line == 1) Common::DropByteOrderMark(s);
        if (s.compare(0, 3, "END") == 0) break;
        const bool comment = !s.empty() && (s[0] == '*' || s[0] == 'C');
        if (!first && comment) {
            if (s[0] == 'C') copied.droppedC.emplace_back(line, s);
            continue;
        }
        first = false;
        const bool blank = s.find_first_not_of(' ') == std::string::npos;
        // The title is text: a digit of another script is free in it.
        if ((copied.fault = Common::FirstCharacterFault(s, titled))) {
            copied.faultLine = line;
            break;
        }
        if (!comment && !blank) ++copied.data;
        if (titled && !comment && !blank) ++copied.afterTitle;
        titled = titled || !blank;
        // At least the 80 columns of a record of the input, as before.
        if (s.size() < 80) s.resize(80, ' ');
        write(c.NF26, "(a)"), Common::Text(s);
        copied.lines.push_back(line);
    }
    c.io.rewind(c.NF26);
    c.LINCNT = 1;
    return copied;
}

void ControlSection(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    in.SectionStart(100, "CONTROL SECTION");
    c.FRCFAC = in.Value1(105);
    c.LENFAC = in.Value1(110);
    if (c.FRCFAC < c.EPS) c.FRCFAC = 1.0;
    if (c.LENFAC < c.EPS) c.LENFAC = 1.0;

    c.NPH = in.Int1(115);
    if (c.NPH < 1 || c.NPH > 200) {
        write(c.NF16, "(/,' **** SR/READSP : NUMBER OF PILES   NPH,MAX=',2i5)"), c.NPH, 200;
        in.Reject();
    }
    SizePileLists(c);

    c.NLPH = in.Int1(120);
    if (c.NLPH < 0 || c.NLPH > c.NPH) {
        write(c.NF16, "(/,' **** SR/READSP : NUMBER OF LOADED PILES  NLPH,NPH=',2i5)"), c.NLPH, c.NPH;
        in.Reject();
    }

    c.JACK = in.Int1(125);
    if (c.JACK == 10 || c.JACK == 11) {
        c.JACK -= 10;
        c.JACKNEW = 1;
        write(c.NF16, "(/,' **** SR/READSP : JACK SET TO 10 OR 11 =>  ','''NEW'' ''CORRECT'' CALCULATION OF PILE',"
                      "/,18x,'SHEAR DEFORMATION.')");
    } else {
        c.JACKNEW = 0;
        write(c.NF16, "(/,' **** SR/READSP : JACK SET TO 0 OR 1 =>  ','''OLD'' APPROXIMATE CALCULATION OF PILE',/,"
                      "18x,'SHEAR DEFORMATION.')");
    }
    if (c.JACK != 0 && c.JACK != 1) {
        write(c.NF16, "(/,' **** SR/READSP : JACKET CODE =',i5)"), c.JACK;
        in.Reject();
    }

    c.LOAPIL = in.Int1(126);
    if (c.LOAPIL != 0 && c.LOAPIL != 1) {
        write(c.NF16, "(/,' **** SR/READSP : LOAD FROM NOBRAK CODE =',i5)"), c.LOAPIL;
        in.Reject();
    }

    if (c.IREV == 4) {
        c.LAYER = in.Int1(130);
        if (c.LAYER < 1 || c.LAYER > 450) {
            write(c.NF16, "(/,' **** SR/READSP : SOIL LAYERS   LAYER,MAX=',2i5)"), c.LAYER, 450;
            in.Reject();
        }
        c.NSDSP = in.Int1(135);
        if (c.NSDSP < 0 || c.NSDSP > 50) {
            write(c.NF16, "(/,' **** SR/READSP : SOIL DISPL LEVELS   NSDSP,MAX=',2i5)"), c.NSDSP, 50;
            in.Reject();
        }
    }

    c.NUMVEC = in.Int1(140);
    if (c.NUMVEC < 1 || c.NUMVEC > kMaxLoadVectors) {
        write(c.NF16, "(/,' **** SR/READSP : LOAD VECTORS   NUMVEC,MAX=',2i5)"), c.NUMVEC, kMaxLoadVectors;
        in.Reject();
    }
    SizeLoadVectorLists(c);

    c.ISTART = in.Int1(145);
    const int tens = c.ISTART / 10;
    const int units = c.ISTART - 10 * tens;
    if (tens < 0 || tens > 1 || units < 0 || units > 2) {
        write(c.NF16, "(/,' **** SR/READSP : ISTART CODE =',i5)"), c.ISTART;
        in.Reject();
    }

    c.ISECM = in.Int1(150);
    if (c.ISECM != 0 && c.ISECM != 1) {
        write(c.NF16, "(/,' **** SR/READSP : ISECM CODE =',i5)"), c.ISECM;
        in.Reject();
    }

    if (c.IREV == 5) {
        const auto items = in.FreeFormLine(152);
        if (items.empty() || !ListInteger(items[0], c.NURCHK)) in.FormatError(152);
        if (c.NURCHK < 0 || c.NURCHK > 3) {
            write(c.NF16, "(/,' **** SR/READSP : Code for UR check, NURCHK=',i5)"), c.NURCHK;
            in.Reject();
        }
    }

    c.IPRT1 = in.Int1(155);

    c.JECHO = in.Int1(160);
    if (c.JECHO != 0 && c.JECHO != 1) {
        write(c.NF16, "(/,' WARNING FROM SR/READSP :  JECHO =',i5)"), c.JECHO;
        c.JECHO = c.JECHO < 0 ? 0 : 1;
    }

    in.Values(165, 5);
    for (int k = 1; k <= 5; ++k) c.MISC(static_cast<std::size_t>(k)) = in.I(k);
    // Revision 4 selects the member check by MISC(1): 11 NORSOK, 12 ISO. Set
    // here, so the increment results and the code-check report have it too.
    if (c.IREV == 4) c.NURCHK = c.MISC(1) == 11 ? 1 : c.MISC(1) == 12 ? 2 : 0;
}

// A comment line beginning with "C" among the three text lines of the
// matrix interface file section is most likely a file name prefix that
// begins with "C" (dropped as a comment, so that the next lines take its
// place): named with its line of "TAVRIN.INP" before anything fails later.
void CommentsAmongTheFileNames(InputReader& in, int header, int last) {
    TavrinCommon& c = in.cmn;
    const auto inputLine = [&](int copyLine) {
        return copyLine >= 1 && static_cast<std::size_t>(copyLine) <= in.inputLines.size()
                   ? in.inputLines[static_cast<std::size_t>(copyLine - 1)]
                   : 0;
    };
    const int from = inputLine(header), to = inputLine(last);
    for (const auto& [line, text] : in.droppedC) {
        if (line <= from || line >= to) continue;
        const std::string shown = Trimmed(text.substr(0, std::min<std::size_t>(text.size(), 40)));
        in.write(c.NF16, "(/,' WARNING FROM SR/READSP : LINE',i6,' OF \"TAVRIN.INP\", \"',a,'\", IN THE SECTION',/,"
                         "'   \"NAME AND TYPE OF MATRIX INT. FILE\" BEGINS WITH \"C\" AND IS DROPPED AS A COMMENT',"
                         "' LINE.',/,'   A FILE NAME PREFIX (LOCATION 167) THAT BEGINS WITH \"C\" IS WRITTEN WITH A',"
                         "' BLANK BEFORE IT (\" ',a,'\").')"),
            line, Text(shown), Text(shown);
    }
}

void MatrixFileSection(InputReader& in) {
    TavrinCommon& c = in.cmn;
    in.SectionStart(166, "NAME AND TYPE OF MATRIX INT. FILE");
    const int header = c.LINCNT;
    auto textOr = [&](int loc, const char* fallback) {
        const std::string t = Trimmed(in.TextLine(loc));
        return t.empty() ? std::string(fallback) : t;
    };
    const std::string name = textOr(167, " ");
    const std::string part = textOr(168, "M21");
    const std::string format = textOr(169, "UNFORMATTED");
    CommentsAmongTheFileNames(in, header, c.LINCNT);
    std::string ext;
    if (format == "FORMATTED") {
        ext = ".VRX";
    } else if (format == "UNFORMATTED") {
        ext = ".VRU";
    } else if (format == "KOBRAN") {
        ext = ".VRN";
    } else if (Common::IsInputNumber(format.substr(0, format.find(' ')))) {
        // A number where the format stands: the section is not there, and
        // the lines of the next one were read as its lines.
        in.write(c.NF16, "(/,' **** SR/READSP : THE SECTION \"NAME AND TYPE OF MATRIX INT. FILE\" IS MISSING',/,"
                         "'                   (LOCATION 166): ITS FORMAT LINE (169) READS \"',a,'\"',/,"
                         "'                   THE SECTION FOLLOWS THE CONTROL SECTION IN EVERY INPUT, WITH JACK 0',"
                         "' TOO: A BLANK LINE,',/,'                   A HEADER LINE AND THREE TEXT LINES (BLANK',"
                         "' LINES TAKE THE DEFAULTS)')"),
            Text(format.substr(0, 40));
        in.Reject();
    } else {
        c.IERR = -1;
        const std::string text1 = Common::Padded(
            std::string("FORMAT OF MATRIX INTERF. FILE IS NOT 'FORMATTED'/") + "'UNFORMATTED' OR", 80);
        const std::string text2 = Common::Padded("'KOBRAN', WHICH IT SHOULD BE. SPECIFIED: " + format, 60);
        ERRWRN(c, {Common::Padded("READSP", 12)}, text1, text2, {}, {}, 0, "", c.IERR);
        in.Reject();
    }
    c.IFNAME(1, 1) = name;
    c.IFNAME(1, 2) = part;
    c.IFNAME(1, 3) = format;
    c.IFNAME(1, 4) = ext;
    c.IFNAME(1, 5) = name + part + ext;
    if (c.JACK == 1)
        in.write(c.NF16, "(/,' **** SR/READSP : MATRIX INTERFACE FILE NAME: ',a)"), Text(c.IFNAME(1, 5));
    c.IFNAME(2, 1) = name;
    c.IFNAME(2, 2) = "T1";
    c.IFNAME(2, 3) = "FORMATTED";
    c.IFNAME(2, 4) = ".FEM";
    c.IFNAME(2, 5) = name + "T1" + ".FEM";
}

// Given direction cosines: rows of unit length at right angles to each
// other, in a right-handed order (a rotation), within kRotationTolerance.
void RotationCheck(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    bool bounded = true;
    for (double v : c.COS.values) bounded = bounded && std::fabs(v) <= 1.0 + kRotationTolerance;
    double deviation = 0.0;
    double det = 0.0;
    if (bounded) {
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                double dot = 0.0;
                for (int k = 1; k <= 3; ++k) dot += Cos(c, i, k) * Cos(c, j, k);
                deviation = std::max(deviation, std::fabs(dot - (i == j ? 1.0 : 0.0)));
            }
        }
        det = Cos(c, 1, 1) * (Cos(c, 2, 2) * Cos(c, 3, 3) - Cos(c, 2, 3) * Cos(c, 3, 2)) -
              Cos(c, 1, 2) * (Cos(c, 2, 1) * Cos(c, 3, 3) - Cos(c, 2, 3) * Cos(c, 3, 1)) +
              Cos(c, 1, 3) * (Cos(c, 2, 1) * Cos(c, 3, 2) - Cos(c, 2, 2) * Cos(c, 3, 1));
        if (deviation <= kRotationTolerance && det > 0.0) return;
    }
    write(c.NF16, "(/,' **** SR/READSP : THE DIRECTION COSINES DO NOT FORM A ROTATION  TOLERANCE =',f7.4)"),
        kRotationTolerance;
    for (int i = 1; i <= 3; ++i) {
        write(c.NF16, "(' COS',i1,'1,COS',i1,'2,COS',i1,'3 =',3e12.4)"), i, i, i, Cos(c, i, 1), Cos(c, i, 2),
            Cos(c, i, 3);
    }
    if (!bounded) {
        write(c.NF16, "(' A DIRECTION COSINE IS OUTSIDE -1 TO 1')");
    } else if (deviation > kRotationTolerance) {
        write(c.NF16, "(' LARGEST DEVIATION OF COS*COS(TRANSPOSED) FROM THE UNIT MATRIX =',e12.4)"), deviation;
    } else {
        write(c.NF16, "(' THE DETERMINANT IS BELOW 0 (A REFLECTION) =',e12.4)"), det;
    }
    in.Reject();
}

void PositionSection(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    in.SectionStart(170, "POSITION OF TAVRIN/PILE GROUP");
    c.ALFA = in.Value1(171);
    c.BETA = in.Value1(172);
    in.Values(173, 1);
    c.DELTAX = in.Bounded(1, c.LENFAC);
    in.Values(174, 1);
    c.DELTAY = in.Bounded(1, c.LENFAC);
    in.Values(174, 1);
    c.DELTAZ = in.Bounded(1, c.LENFAC);
    for (int i = 1; i <= 3; ++i) {
        in.Values(174 + i, 3);
        for (int j = 1; j <= 3; ++j) Cos(c, i, j) = in.V(j);
    }
    const bool alfa = std::fabs(c.ALFA) >= kSpecified;
    const bool beta = std::fabs(c.BETA) >= kSpecified;
    bool cosines = false;
    for (double v : c.COS.values) cosines = cosines || std::fabs(v) >= kSpecified;

    if (alfa && beta) {
        write(c.NF16, "(/,' **** SR/READSP : BOTH ALFA AND BETA FOR',' SUPERSTRUCTURE SPECIFIED',2f8.5)"), c.ALFA,
            c.BETA;
        in.Reject();
    }
    bool compute = false;
    if (cosines) {
        if (alfa || beta)
            write(c.NF16, "(/,' **** SR/READSP : BOTH ALFA/BETA, AND DIRCOS SPECIFIED',' FOR SUPERSTRUCTURE',/,16x,"
                          "'THE DIRECTION COSINES ARE USED')");
    } else if (alfa || beta) {
        compute = true;
    } else {
        c.ALFA = 180.0;
        write(c.NF16, "(/,/,/,' **** SR/READSP : NEITHER ALFA/BETA, NOR DIRCOS ','SPECIFIED FOR SUPERSTRUCTURE',/,"
                      "18x,'ALFA= 180.0 DEGR. USED AS DEFAULT.',/,/)");
        compute = true;
    }
    if (compute) {
        const double a = c.ALFA * c.PI / 180.0;
        const double b = c.BETA * c.PI / 180.0;
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        Cos(c, 1, 1) = cb;
        Cos(c, 1, 2) = sa * sb;
        Cos(c, 1, 3) = ca * sb;
        Cos(c, 2, 1) = 0.0;
        Cos(c, 2, 2) = ca;
        Cos(c, 2, 3) = -sa;
        Cos(c, 3, 1) = -sb;
        Cos(c, 3, 2) = sa * cb;
        Cos(c, 3, 3) = ca * cb;
        if (std::fabs(c.ALFA - 180.0) < 0.01) {
            Cos(c, 2, 3) = 0.0;
            Cos(c, 3, 2) = 0.0;
        }
    }
    if (!compute) RotationCheck(in);
    c.NOTRAN = 0;
}

void InteractionSection(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    in.SectionStart(200, "INTERACTION AND PILE SCOUR");
    c.INTER = in.Int1(205);
    if (c.INTER < -2 || c.INTER > 2) {
        write(c.NF16, "(/,' **** SR/READSP : INTERACTION CODE INTER =',i5)"), c.INTER;
        in.Reject();
    }
    // A negative code would skip the interaction values that the iterations
    // of the interaction modes then ask for.
    if (c.INTER < 0) {
        write(c.NF16, "(/,' **** SR/READSP : NEGATIVE INTERACTION CODE INTER =',i5)"),
            c.INTER;
        in.Reject();
    }
    in.Values(210, 1);
    c.DISTIN = in.Scaled(1, c.LENFAC);
    in.TextLine(215);
    c.SCOUR = -1000000.0;
    std::vector<bool> named(static_cast<std::size_t>(c.NPH), false);
    for (int k = 1;; ++k) {
        const int loc = 220 + k;
        int np1 = 0, np2 = 0;
        double s = 0.0;
        double ptq[3] = {1.0, 1.0, 1.0};
        std::string label(10, ' ');
        if (c.IREV == 5) {
            const auto items = in.FreeFormLine(loc);
            if (items.size() < 7 || !ListInteger(items[0], np1) || !ListInteger(items[1], np2) || !items[2].quoted ||
                !ListReal(items[3], s) || !ListReal(items[4], ptq[0]) || !ListReal(items[5], ptq[1]) ||
                !ListReal(items[6], ptq[2]))
                in.FormatError(loc);
            label = Common::Padded(items[2].text.substr(0, 101), 10);
        } else {
            in.Values(loc, 3);
            np1 = in.I(1);
            np2 = in.I(2);
            s = in.V(3);
        }
        int code = 0;
        if (np1 < 1) code = 1;
        if (np2 > c.NPH) code = 2;
        if (np2 < np1) code = 3;
        if (k == 1 && np1 != 1) code = 4;
        if (code != 0) {
            write(c.NF16, "(/,' **** SR/READSP : Pile soil profile/scour/ptq-factors',' line no.',i2,/,"
                          "' NP1,NP2,NP.max=',3i5)"),
                k, np1, np2, c.NPH;
            in.Reject();
        }
        s = in.Bounded(s, c.IREV == 5 ? 4 : 3, loc, c.LENFAC);
        // The multipliers of the p-y, t-z and Q-z curves: 0 removes a kind
        // of spring, a negative one would turn the soil's resistance into a
        // push the wrong way (and a capacity below zero).
        for (int m = 0; m < 3; ++m) ptq[m] = in.Bounded(ptq[m], 5 + m, loc, 1.0);
        if (ptq[0] < 0.0 || ptq[1] < 0.0 || ptq[2] < 0.0) {
            write(c.NF16, "(/,' **** SR/READSP : Pile soil profile/scour/ptq-factors line no.',i2,/,"
                          "' NEGATIVE CURVE MULTIPLIER   P,T,Q =',1p,3e12.4)"),
                k, ptq[0], ptq[1], ptq[2];
            in.Reject();
        }
        for (int p = np1; p <= np2; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            c.PRFLAB[i] = label.c_str();
            c.PTQFAC[i] = {ptq[0], ptq[1], ptq[2]};
            c.SCRPIL[i] = s;
            named[i] = true;
        }
        c.SCOUR = std::max(c.SCOUR, s);
        if (np2 >= c.NPH) break;
    }
    // Lines may leave gaps; a pile in one has no soil at all, which is
    // worth a word.
    for (int p = 1; p <= c.NPH; ++p) {
        if (named[static_cast<std::size_t>(p - 1)]) continue;
        for (int unit : {c.NF16, c.NF14})
            write(unit, "(/,' WARNING FROM SR/READSP :  PILE ',i3.3,' IS NAMED ON NO SOIL PROFILE/SCOUR LINE',/,"
                        "18x,'IT HAS NO SOIL (BLANK LABEL, CURVE FACTORS 0, SCOUR 0)')"),
                p;
    }
    c.NUMPRF = 1;
    if (c.IREV == 5 && c.NPH > 1) {
        for (int p = 2; p <= c.NPH; ++p) {
            const std::string lab = ToString(c.PRFLAB[static_cast<std::size_t>(p - 1)]);
            bool seen = false;
            for (int q = 1; q < p && !seen; ++q) seen = ToString(c.PRFLAB[static_cast<std::size_t>(q - 1)]) == lab;
            if (!seen) ++c.NUMPRF;
        }
    }
}

void PointForceSection(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    in.SectionStart(300, "POINT FORCES SECTION");
    c.IFRC = in.Int1(305);
    if (c.IFRC > 45 || c.IFRC < 0) {
        write(c.NF16, "(/,' **** SR/READSP : POINT FORCES   IFRC,MAX=',2i5)"), c.IFRC, 45;
        in.Reject();
    }
    for (auto& column : c.PTFRC) column.assign(static_cast<std::size_t>(c.IFRC), 0.0);
    in.TextLine(310);
    for (int n = 1; n <= c.IFRC; ++n) {
        in.Values(320 + n, 7);
        if (in.I(1) != n) {
            write(c.NF16, "(/,' **** SR/READSP : POINT FORCES SEQUENCE ',2i5)"), n, in.I(1);
            in.Reject();
        }
        const std::size_t i = static_cast<std::size_t>(n - 1);
        for (int k = 0; k < 3; ++k) c.PTFRC[static_cast<std::size_t>(k)][i] = in.Scaled(2 + k, c.LENFAC);
        for (int k = 3; k < 6; ++k) c.PTFRC[static_cast<std::size_t>(k)][i] = in.Scaled(2 + k, c.FRCFAC);
        const double z = c.PTFRC[2][i];
        if (z < c.SCOUR - UnitScaled::Scaled(c, UnitScaled::Value::PointForceAboveScour)) {
            for (int unit : {c.NF14, c.NF16})
                write(unit,
                      "(/,' WARNING FROM SR/READSP : POINT FORCES Z-LEVEL :',/,' FORCE, Z-LEV, SOIL SURF =',"
                      "i5,2a)"),
                    n, Common::Text(Common::SpacedFull(z, 13, 3)), Common::Text(Common::SpacedFull(c.SCOUR, 13, 3));
        }
    }
}

void LoadSections(InputReader& in) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    const std::string header = in.SectionStart(350, "CODE CHECK PARAMETERS OR LOAD APPLICATION SECTION");
    c.CCHECK = 0;
    // The code-check header is known by its words wherever they stand.
    if (header.find("CODE CHECK PARAMETERS SECTION") != std::string::npos) {
        c.CCHECK = 1;
        in.Values(355, 8);
        c.ICCOPT = in.Truncated(1);
        for (int k = 1; k <= 5; ++k) c.CCFAC(static_cast<std::size_t>(k)) = in.V(1 + k);
        // The NORSOK check divides every resistance by the material factor
        // P2: without a positive one its utilisations mean nothing (0 for a
        // factor of 0).
        if (c.NURCHK == 1 && !(in.V(2) > 0.0)) {
            for (int unit : {c.NF16, c.NF14})
                write(unit, "(/,' WARNING FROM SR/READSP : CODE CHECK PARAMETERS   MATERIAL FACTOR P2 =',1p,e12.4,/,"
                            "27x,'IS NOT POSITIVE: THE NORSOK UTILISATION RATIOS ARE NOT VALID')"),
                    in.V(2);
        }
        // The stress unit code selects the conversions of the code-check
        // report and of the API check: 1 to 16.
        if (!(in.V(7) >= 1.0 && in.V(7) < 17.0)) {
            write(c.NF16, "(/,' **** SR/READSP : CODE CHECK PARAMETERS   STRESS UNIT CODE =',1p,e12.4,/,"
                          "'                  ACCEPTED CODES ARE 1 TO 16')"),
                in.V(7);
            in.Reject();
        }
        c.ICCUNI = in.Truncated(7);
        c.CCZREF = in.Scaled(8, c.LENFAC);
        in.SectionStart(400, "LOAD APPLICATION SECTION");
    } else if (c.NURCHK == 3) {
        // The API check takes its stress unit code from the parameters.
        write(c.NF16, "(/,' **** SR/READSP : Code for UR check, NURCHK=',i5,/,"
                      "'                  needs the CODE CHECK PARAMETERS SECTION')"),
            c.NURCHK;
        in.Reject();
    }
    in.Values(405, 3);
    c.ACCX = in.Bounded(1, 1.0);
    c.ACCY = in.Bounded(2, 1.0);
    c.ACCZ = in.Bounded(3, 1.0);
    in.TextLine(410);
    for (int n = 1; n <= c.NUMVEC; ++n) {
        in.Values(420 + n, 6);
        const std::size_t i = static_cast<std::size_t>(n - 1);
        const int N = in.I(1);
        c.NUMINC[i] = in.I(2);
        c.KEEP[i] = in.I(3);
        c.VECFAC[i] = {in.V(4), in.V(5), in.V(6)};
        if (N != n) {
            write(c.NF16, "(/,' **** SR/READSP : LOAD VECTOR LINES SEQUENCE ',2i5)"), n, N;
            in.Reject();
        }
        if (c.NUMINC[i] < 1 || c.NUMINC[i] > 100) {
            write(c.NF16, "(/,' **** SR/READSP : LOAD VECTOR INCRMNTS  N,NUMINC,MAX=',3i5)"), n, c.NUMINC[i], 100;
            in.Reject();
        }
        if (c.KEEP[i] < 0 || c.KEEP[i] > 1) {
            write(c.NF16, "(/,' **** SR/READSP : LOAD VECTOR KEEP CODE   N,KEEP=',2i5)"), n, c.KEEP[i];
            in.Reject();
        }
        // The load, soil-displacement and point-force multipliers.
        c.VECFAC[i] = {in.Bounded(4, 1.0), in.Bounded(5, 1.0), in.Bounded(6, 1.0)};
    }
    in.TextLine(500);
}

void FirstCall(InputReader& in) {
    TavrinCommon& c = in.cmn;
    const CopiedInput copied = CopyInput(c);
    if (copied.fault) {
        in.write(c.NF16, "(/,' **** SR/READSP : LINE',i6,', COLUMN',i5,' OF \"TAVRIN.INP\":',/,'                  ',a)"),
            copied.faultLine, copied.fault->column, Common::Text(Common::CharacterFaultText(*copied.fault));
        in.write(c.NF16, "(/,' **** Program stopped by SR/READSP')");
        c.IERR = 1;
        PRGLOG(c, -1);
        return;
    }
    in.inputLines = copied.lines;
    in.droppedC = copied.droppedC;
    if (copied.data == 0 || copied.afterTitle == 0) {
        if (copied.data == 0)
            in.write(c.NF16, "(/,' **** SR/READSP : THE INPUT FILE \"TAVRIN.INP\" HOLDS NO DATA',/,"
                             "'                  (IT IS EMPTY OR HOLDS ONLY BLANK AND COMMENT LINES)')");
        else
            in.write(c.NF16, "(/,' **** SR/READSP : THE INPUT FILE \"TAVRIN.INP\" HOLDS NO DATA AFTER ITS TITLE',"
                             "' LINE',/,'                  (ONLY BLANK AND COMMENT LINES FOLLOW IT)')");
        in.write(c.NF16, "(/,' **** Program stopped by SR/READSP')");
        c.IERR = 1;
        PRGLOG(c, -1);
        return;
    }
    std::string title;
    int lines = 0;
    GetRevision(c, c.NF26, c.NF16, title, c.IREV, c.IRVDAT, lines, c.IERR, "TAVRIN");
    c.TITLE = Common::Padded(title, 80).c_str();
    c.LINCNT = lines;
    if (c.IERR != 0) {
        NameVersionLine(c, c.NF16, "READSP", "TAVRIN.INP", "TAVRIN", copied.lines, lines, c.IERR);
        in.write(c.NF16, "(/,' **** Program stopped by SR/READSP')");
        PRGLOG(c, -1);
        return;
    }
    ControlSection(in);
    MatrixFileSection(in);
    PositionSection(in);
    InteractionSection(in);
    PointForceSection(in);
    LoadSections(in);
}

void EndRun(TavrinCommon& c) {
    c.IERR = -1;
    PRGLOG(c, -1);
}

void IncrementCall(InputReader& in, int vector, int increment) {
    TavrinCommon& c = in.cmn;
    fem::common_write& write = in.write;
    in.Values(601, c.CCHECK ? 15 : 14);
    const int vec = in.I(1);
    c.NINC = in.I(2);
    c.MAXIT = in.I(3);
    c.IPRT2 = in.I(4);
    c.IPRT3 = in.I(5);
    c.NPTRC = in.I(6);
    c.QTOT = in.V(7);
    c.CONV = in.Scaled(8, c.LENFAC);
    for (int k = 6; k <= 11; ++k) c.MISC(static_cast<std::size_t>(k)) = in.I(3 + k);
    if (c.CCHECK) c.MISC(12) = in.I(15);

    if (vec != vector || c.NINC != increment) {
        write(c.NF16, "(/,' **** SR/READSP : LOAD INCREMENT LINE SEQUENCE ERROR',/,' VECTOR,INCR=',2i5,"
                      "'   EXPECTED VALUES=',2i5)"),
            vec, c.NINC, vector, increment;
        in.Reject();
    }
    c.QTOT = in.Bounded(7, 1.0);
    if (c.MAXIT < 0 || c.MAXIT > 500) {
        write(c.NF16, "(/,' **** SR/READSP : LOAD INCREMENT LINE   MAXIT,MAX=',2i5)"), c.MAXIT, 500;
        in.Reject();
    }
    if (c.NPTRC > c.NPH) {
        write(c.NF16, "(/,' **** SR/READSP : LOAD INCREMENT LINE   NPRTC,MAX=',2i5)"), c.NPTRC, c.NPH;
        in.Reject();
    }
    // The criterion is a length: the bound, the floor and the default follow
    // the length factor, as the value read does. A criterion of 0 (or below)
    // is not given and takes the default; a smaller positive criterion is
    // raised to the floor, never loosened.
    if (c.CONV <= 0.0) {
        c.CONV = UnitScaled::Scaled(c, UnitScaled::Value::ConvDefault);
        write(c.NF16, "(/,' WARNING FROM SR/READSP : \"CONV\" CHANGED TO  ',f8.5)"), c.CONV;
    } else if (c.CONV < UnitScaled::Scaled(c, UnitScaled::Value::ConvBound)) {
        write(c.NF16, "(/,' WARNING FROM SR/READSP : \"CONV\" =',1p,e12.4,' (AFTER ITS LENGTH FACTOR) IS BELOW',"
                      "' THE SMALLEST CRITERION',/,27x,'RAISED TO',e12.4)"),
            c.CONV, UnitScaled::Scaled(c, UnitScaled::Value::ConvFloor);
        c.CONV = UnitScaled::Scaled(c, UnitScaled::Value::ConvFloor);
    }

    c.IEQSTF = 0;
    c.NPCAL = 0;
    c.IEQRUN = 0;
    const int misc11 = c.MISC(11);
    if (misc11 > 99) {
        c.IEQSTF = 1;
        c.NPCAL = misc11 / 100;
        const int r = misc11 - 100 * c.NPCAL;
        int code = 0;
        if (c.NPCAL != 999 && c.NPCAL > c.NPH) {
            code = 2;
        } else if (r != 0) {
            code = 3;
        }
        if (code != 0) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/READSP : Non-accepted value for MISC(11)',/,' MISC(11),IERR=',2i6,/,/,"
                            "' **** Run was terminated by',' SR/READSP')"),
                    misc11, code;
            EndRun(c);
            return;
        }
        const std::size_t p = static_cast<std::size_t>(c.NPCAL - 1);
        if (c.NPCAL != 999 && p < c.NELPIL.size() && c.NELPIL[p] == 0) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/READSP : Non-accepted value for MISC(11)',/,' MISC(11)=',i6,'  Pile ',"
                            "i3.3,' is a dummy pile',/,/,' **** Run was terminated by SR/READSP')"),
                    misc11, c.NPCAL;
            EndRun(c);
            return;
        }
    }
}

}  // namespace

void TRAN66(const double* cos, double* tramat) {
    for (int k = 0; k < 36; ++k) tramat[k] = 0.0;
    for (int j = 0; j < 3; ++j) {
        cblas_dcopy(3, cos + 3 * j, 1, tramat + 6 * j, 1);
        cblas_dcopy(3, cos + 3 * j, 1, tramat + 6 * (j + 3) + 3, 1);
    }
}

void READSP(TavrinCommon& cmn, int vector, int increment) {
    cmn.PI = 2.0 * std::asin(1.0);
    InputReader in(cmn);
    try {
        if (vector <= 0) {
            FirstCall(in);
        } else {
            IncrementCall(in, vector, increment);
        }
    } catch (const InputFailure& failure) {
        LINERD(cmn, cmn.NF26, cmn.NF16, cmn.LINCNT, failure.reason);
        cmn.IERR = 1;
        return;
    }
    TRAN66(cmn.COS.data(), cmn.TRAMAT.data());
    cmn.IERR = 0;
}
