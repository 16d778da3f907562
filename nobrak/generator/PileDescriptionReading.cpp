// READPI: reading and checking of the pile description up to the start of
// the load vector section.
#include "nobrak/generator/PileDescriptionReading.hpp"

#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/InputLineReading.hpp"
#include "common/IntegerConversion.hpp"
#include "common/ItemEditing.hpp"
#include "common/InterpolationAndText.hpp"
#include "nobrak/generator/Rev5CrossSections.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace nobrak {

// Rounds half up: 2.5 gives 3 and -2.5 gives -2. Values beyond the int range clamp to its ends,
// and NaN fails the first test and gives the lowest int.
int RoundedInt(double x) {
    const double r = std::floor(x + 0.5);
    if (!(r > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

// NLINE is counted before the read, so the line number in an error message is that of the line
// being read. LINE is padded back to 640 characters afterwards. A result of 2 means a tab was
// found and reported here; any other non-zero result is left to the caller.
int ReadNumbers(NobrakCommon& cmn, int count, int location, double* values) {
    int n = count;
    int physical = 0;
    int ierr = 0;
    cmn.NLINE += 1;
    READ(cmn, n, location, cmn.NF12, cmn.NF06, physical, cmn.LINE, values, ierr);
    cmn.LINE.resize(640, ' ');
    // A logical line continued on further physical lines: count those too,
    // so that the last-lines listing ends at the line that was read last.
    if (physical > 1) cmn.NLINE += physical - 1;
    if (ierr == 2) {
        fem::common_write write(cmn);
        write(cmn.NF06, "(' **** THE TAB IS IN LINE',i6,' OF THE INPUT WITHOUT ITS COMMENT LINES')"), cmn.NLINE;
    }
    return ierr;
}

// Column 0 from TabColumn means the line holds no tab.
bool TabRefused(NobrakCommon& cmn, const std::string& line, const char* routine, int location) {
    const int tab = Common::TabColumn(line);
    if (tab == 0) return false;
    fem::common_write write(cmn);
    write(cmn.NF06, "(/,' **** SR/',a,' : A TAB IN COLUMN',i5,' OF LINE',i6,' AT LOCATION = ',i5,/,"
                    "'      (LINES OF THE INPUT WITHOUT ITS COMMENT LINES): A TAB IS NO SEPARATOR, USE BLANKS')"),
        routine, tab, cmn.NLINE, location;
    return true;
}

namespace {

// Reads one record whole into LINE (at most its 640 characters, the rest of
// LINE blank).
void ReadLine120(NobrakCommon& cmn, int unit) {
    // The record is truncated to 640 characters or padded with blanks, so LINE always holds
    // exactly 640 characters.
    std::string record;
    Common::ReadWholeRecord(cmn, unit, record);
    cmn.LINE = record.substr(0, 640);
    cmn.LINE.resize(640, ' ');
}

// The error kinds of the error end: 1 format error, 2 end of file,
// 3 error of the line reader, 4 rejected value.
struct InputError {
    int kind;
};

constexpr double NU_LIMIT = 0.5001000165939331;     // 0.5001
constexpr double EPSTMP_LIMIT = 9.999999747378752e-05;  // 1e-4

class Reader {
public:
    explicit Reader(NobrakCommon& cmn) : cmn_(cmn), write_(cmn) {}

    // Reads the next line of the temporary input into LINE.
    void LineRead(int location) {
        // Counted before the read, like ReadNumbers, so the end-of-file and format messages and
        // the last-lines listing refer to the line that failed.
        cmn_.NLINE += 1;
        try {
            ReadLine120(cmn_, cmn_.NF12);
        } catch (const fem::read_end&) {
            write_(cmn_.NF06, "(/,' **** SR/READPI : END-OF-FILE AT LOCATION = ',i5)"), location;
            throw InputError{2};
        } catch (const fem::io_err&) {
            write_(cmn_.NF06, "(/,' **** SR/READPI : FORMAT ERROR AT LOCATION =',i5)"), location;
            throw InputError{1};
        }
        if (TabRefused(cmn_, cmn_.LINE, "READPI", location)) throw InputError{1};
    }

    bool LineIsBlank() const {
        for (int i = 1; i <= 640; ++i) {
            if (cmn_.LINE[i - 1] != ' ') return false;
        }
        return true;
    }

    void BlankLineCheck(const char* section, int location) {
        LineRead(location);
        if (LineIsBlank()) return;
        // The section name is spliced into the format as a quoted literal between the fixed
        // message and the first 80 columns of the offending line.
        const std::string fmt = std::string("(/,a44,'\"") + section + "\"',/,1x,a80)";
        write_(cmn_.NF06, fmt.c_str()), " **** SR/READPI : NO BLANK LINE AT START OF ", Field(cmn_.LINE, 80);
        throw InputError{4};
    }

    // Reads `count` numbers into v[1..40].
    void ValueRead(int count, int location) {
        location_ = location;
        // Slot 0 is unused, so v(i) matches the 1-based position on the line. Clearing first makes
        // positions not given on the line read as 0.
        v_.fill(0.0);
        if (ReadNumbers(cmn_, count, location, &v_[1]) != 0) {
            write_(cmn_.NF06, "(/,' **** SR/READPI : ERROR FROM SR/LINERD AT LOCATION = ',i5)"), location;
            throw InputError{3};
        }
    }

    double v(int i) const { return v_[i]; }
    // Value i rounded to an integer; a value beyond the integer range is an
    // input error of its line.
    int iv(int i) {
        // RoundedToInt gives no value when the number lies outside the integer range. location_
        // then names the line the value came from.
        const std::optional<int> n = Common::RoundedToInt(v_[i]);
        if (!n) {
            write_(cmn_.NF06, "(/,' **** SR/READPI : VALUE NO.',i3,' OUTSIDE THE INTEGER RANGE AT LOCATION = ',i5)"),
                i, location_;
            throw InputError{4};
        }
        return *n;
    }

    // Value i times its unit factor (finite and above 0); a product that is
    // not finite is an input error of the line.
    double Converted(int i, double factor) {
        const double x = v_[i] * factor;
        if (!std::isfinite(x)) {
            write_(cmn_.NF06,
                   "(/,' **** SR/READPI : VALUE NO.',i3,' NOT FINITE AFTER UNIT CONVERSION AT LOCATION = ',i5,/,"
                   "' VALUE,FACTOR =',2e12.4)"),
                i, location_, v_[i], factor;
            throw InputError{4};
        }
        return x;
    }

    // Kind 4, like every rejected value. The caller has already written the reason.
    [[noreturn]] void Reject() { throw InputError{4}; }

    fem::common_write& write() { return write_; }

private:
    NobrakCommon& cmn_;
    fem::common_write write_;
    std::array<double, 41> v_{};
    int location_ = 0;  // of the last line of numbers
};

// Copies NF11 to NF12 up to a line beginning "END", without comment lines.
// What the copy of the input holds: the lines with data (neither blank nor
// marked as comments, the first line counted the same way), and of them the
// lines after the title (the first non-blank line); `written` is false when
// the copy could not be written (a full disk).
struct CopiedInput {
    // Example input: a title line, a blank line, then "5". This gives data 2 and afterTitle 1,
    // because the title line itself is counted before titled is set.
    int data = 0;
    int afterTitle = 0;
    bool written = true;
    std::vector<int> lines;  // per line of the copy, its line in "NOBRAK.INP"
    // The first character of no part of the input (Common::FirstCharacterFault)
    // and its line in "NOBRAK.INP"; the copy ends there.
    std::optional<Common::CharacterFault> fault;
    int faultLine = 0;
};

CopiedInput CopyInput(NobrakCommon& cmn) {
    CopiedInput copied;
    bool titled = false;
    fem::common_write write(cmn);
    // Both units are rewound, so the copy always starts at the top of the input and the temporary
    // file is rewritten from its start.
    cmn.io.rewind(cmn.NF11);
    Common::RewindUnit(cmn, cmn.NF12);
    // Lines are copied whole: a number past column 80 or 120 is read where
    // it stands, not cut at the column.
    std::string record;
    for (int k = 1;; ++k) {
        try {
            // The end of the file and a read error both end the copy silently. Only a failed write
            // or flush is reported, through `written`.
            Common::ReadWholeRecord(cmn, cmn.NF11, record);
        } catch (const fem::read_end&) {
            break;
        } catch (const fem::io_err&) {
            break;
        }
        if (k == 1) Common::DropByteOrderMark(record);
        // The END line itself is not copied.
        if (record.compare(0, 3, "END") == 0) break;
        const char first = record.empty() ? ' ' : record[0];
        const bool comment = first == '*' || first == 'C' || first == 'c';
        // Only the first line is kept when it starts with a comment mark. It is copied and can
        // become the title, but it is never counted as data.
        if (k > 1 && comment) continue;
        const bool blank = record.find_first_not_of(' ') == std::string::npos;
        // The title is text: a digit of another script is free in it.
        if ((copied.fault = Common::FirstCharacterFault(record, titled))) {
            copied.faultLine = k;
            break;
        }
        if (!comment && !blank) ++copied.data;
        if (titled && !comment && !blank) ++copied.afterTitle;
        titled = titled || !blank;
        write(cmn.NF12, "(a)"), Common::Text(record);
        copied.lines.push_back(k);
    }
    copied.written = Common::FlushUnitChecked(cmn, cmn.NF12);
    // Rewound again, so that the readers start at the first copied line.
    Common::RewindUnit(cmn, cmn.NF12);
    return copied;
}

void ControlSection(NobrakCommon& cmn, Reader& r, int& numseg) {
    auto& write = r.write();
    // After the blank line, one heading line is skipped, then nine lines of one value each, at
    // locations 215 to 255.
    r.BlankLineCheck("CONTROL SECTION", 0);
    r.LineRead(0);
    r.ValueRead(1, 215);
    cmn.FFACT = r.v(1);
    r.ValueRead(1, 220);
    cmn.LFACT = r.v(1);
    r.ValueRead(1, 225);
    cmn.NUMPIL = r.iv(1);
    r.ValueRead(1, 230);
    cmn.NUMCRS = r.iv(1);
    r.ValueRead(1, 235);
    cmn.NUMMAT = r.iv(1);
    r.ValueRead(1, 240);
    numseg = r.iv(1);
    r.ValueRead(1, 245);
    cmn.NLOAD = r.iv(1);
    r.ValueRead(1, 250);
    cmn.JPRINT = r.iv(1);
    r.ValueRead(1, 255);
    cmn.JECHO = r.iv(1);
    // A factor below EPS, zero or negative included, stands for unit factors of 1.
    if (cmn.FFACT < cmn.EPS) cmn.FFACT = 1.0;
    if (cmn.LFACT < cmn.EPS) cmn.LFACT = 1.0;
    // Every factor a value is converted by must be a finite number above 0.
    {
        const double ff = cmn.FFACT;
        const double lf = cmn.LFACT;
        const double sfact = ff / lf / lf;
        // These are the products that the sections below convert by: force per length, force times
        // length, force times length squared, stress, and stress per length.
        for (double f : {ff / lf, ff * lf, ff * lf * lf, sfact, sfact / lf}) {
            if (!(std::isfinite(f) && f > 0.0)) {
                write(cmn.NF06, "(/,' **** SR/READPI : UNIT FACTORS OUT OF RANGE  FFACT,LFACT=',2e12.4)"), ff, lf;
                r.Reject();
            }
        }
    }

    if (cmn.NUMPIL < 1 || cmn.NUMPIL > cmn.MAXPIL) {
        write(cmn.NF06, "(/,' **** SR/READPI : NUMPIL PROBLEM  NUMPIL,MAX=',2i5)"), cmn.NUMPIL, cmn.MAXPIL;
        r.Reject();
    }
    if (cmn.NUMCRS < 1 || cmn.NUMCRS > cmn.MAXCRS) {
        write(cmn.NF06, "(/,' **** SR/READPI : NUMCRS PROBLEM  NUMCRS,MAX=',2i5)"), cmn.NUMCRS, cmn.MAXCRS;
        r.Reject();
    }
    if (cmn.NUMMAT < 1 || cmn.NUMMAT > cmn.MAXMAT) {
        write(cmn.NF06, "(/,' **** SR/READPI : NUMMAT PROBLEM  NUMMAT,MAX=',2i5)"), cmn.NUMMAT, cmn.MAXMAT;
        r.Reject();
    }
    if (numseg < 1 || numseg > cmn.MAXSEG) {
        write(cmn.NF06, "(/,' **** SR/READPI : NUMSEG PROBLEM  NUMSEG,MAX=',2i5)"), numseg, cmn.MAXSEG;
        r.Reject();
    }
    if (cmn.JPRINT < 0 || cmn.JPRINT > 2) {
        write(cmn.NF06, "(/,' WARNING FROM SR/READPI :  JPRINT=',i5)"), cmn.JPRINT;
        // An out-of-range print level is warned about and clamped: -1 becomes 0 and 5 becomes 2.
        cmn.JPRINT = std::max(0, std::min(2, cmn.JPRINT));
    }
    if (cmn.JECHO < 0 || cmn.JECHO > 1) {
        write(cmn.NF06, "(/,' WARNING FROM SR/READPI :  JECHO=',i5)"), cmn.JECHO;
        cmn.JECHO = std::max(0, std::min(2, cmn.JECHO));
    }
}

void Materials(NobrakCommon& cmn, Reader& r, double sfact) {
    auto& write = r.write();
    r.BlankLineCheck("MATERIAL TYPES SECTION", 300);
    r.LineRead(300);
    r.LineRead(300);
    // Revision 5 has a third heading line in this section.
    if (cmn.NREV == 5) r.LineRead(300);
    for (int n = 1; n <= cmn.NUMMAT; ++n) {
        r.ValueRead(6, 300 + n);
        const int num = r.iv(1);
        // The raw values are stored first and converted only after the sequence check, so a
        // misnumbered line is reported as such before any conversion error.
        cmn.EMOD(n) = r.v(2);
        cmn.GMOD(n) = r.v(3);
        cmn.SIGYLD(n) = r.v(4);
        cmn.WEIGHT(n) = r.v(5);
        cmn.EPSTMP(n) = r.v(6);
        if (num != n) {
            write(cmn.NF06, "(/,' **** SR/READPI : MATERIAL TYPES SEQUENCE ERROR',2i5)"), n, num;
            r.Reject();
        }
        cmn.EMOD(n) = r.Converted(2, sfact);
        cmn.GMOD(n) = r.Converted(3, sfact);
        cmn.SIGYLD(n) = r.Converted(4, sfact);
        // The weight is a force per volume, so it takes the stress factor divided by LFACT. EPSTMP
        // is stored as read, without a factor.
        cmn.WEIGHT(n) = r.Converted(5, sfact / cmn.LFACT);

        int code = 0;
        const double stress = StressTolerance(cmn);
        // A later check overrides an earlier code: a material with both moduli below the tolerance
        // is reported as code 2.
        if (stress > cmn.EMOD(n)) code = 1;
        if (stress > cmn.GMOD(n)) code = 2;
        // Poisson's ratio from E/(2G) − 1. E = 2.1e8 and G = 8.1e7 give about 0.296, inside the
        // accepted range, so no warning.
        const double nu = cmn.EMOD(n) * 0.5 / std::max(cmn.EPS, cmn.GMOD(n)) - 1.0;
        if (code == 0 && (nu < -cmn.EPS || nu > NU_LIMIT)) {
            write(cmn.NF06, "(/,' WARNING FROM SR/READPI :  N,EMOD,GMOD=',i5,2e12.4)"), n, cmn.EMOD(n), cmn.GMOD(n);
        }
        if (cmn.SIGYLD(n) >= stress) {
            // The modulus-to-yield ratio is checked only when a yield stress is given. E = 2.1e8
            // and σ = 3.55e5 give about 592, within 50 to 5000.
            const double ratio = cmn.EMOD(n) / std::max(cmn.EPS, cmn.SIGYLD(n));
            if (code == 0 && (ratio < 50.0 || ratio > 5000.0)) {
                write(cmn.NF06, "(/,' WARNING FROM SR/READPI :  N,EMOD,SIGYLD=',i5,2e12.4)"), n, cmn.EMOD(n),
                    cmn.SIGYLD(n);
            }
        }
        // A negative EPSTMP is an error. A large one is only a warning, and a material with a code
        // of 0 is still accepted.
        if (cmn.EPSTMP(n) < -cmn.EPS) code = 6;
        if (cmn.EPSTMP(n) > EPSTMP_LIMIT) {
            write(cmn.NF06, "(/,' WARNING FROM SR/READPI :  N,EPSTMP=',i5,e12.4)"), n, cmn.EPSTMP(n);
        }
        if (code != 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : MATERIAL ERROR  MAT,IERR=',2i5)"), n, code;
            r.Reject();
        }
    }
}

// Values of one revision-4 cross-section line, converted.
struct Rev4Type {
    int mat = 0;
    std::array<double, 7> v{};  // DIAM, WALL, AXSTIF, BNSTIF, SHSTIF, TOSTIF, FLDWGT
};

Rev4Type TypeOfSlot(const NobrakCommon& cmn, int i) {
    return {cmn.CRSMAT(i), {cmn.DIAM(i), cmn.WALL(i), cmn.AXSTIF(i), cmn.BNSTIF(i), cmn.SHSTIF(i), cmn.TOSTIF(i),
                            cmn.FLDWGT(i)}};
}

void StoreType(NobrakCommon& cmn, int i, const Rev4Type& t) {
    cmn.CRSMAT(i) = t.mat;
    cmn.DIAM(i) = t.v[0];
    cmn.WALL(i) = t.v[1];
    cmn.AXSTIF(i) = t.v[2];
    cmn.BNSTIF(i) = t.v[3];
    cmn.SHSTIF(i) = t.v[4];
    cmn.TOSTIF(i) = t.v[5];
    cmn.FLDWGT(i) = t.v[6];
}

void Rev4CrossSections(NobrakCommon& cmn, Reader& r, double sfact) {
    auto& write = r.write();
    r.BlankLineCheck("CROSS SECTION TYPE DATA", 400);
    r.LineRead(400);
    r.LineRead(400);
    const double ff = cmn.FFACT;
    const double lf = cmn.LFACT;
    int p = 0;
    for (int k = 1;; ++k) {
        r.ValueRead(9, 400 + k);
        const int num = r.iv(1);
        // Type numbers must rise strictly, start at 1 and end at NUMCRS, which stops the loop.
        // Numbers skipped in between are filled in below.
        if (num <= p) {
            write(cmn.NF06, "(/,' **** SR/READPI : CROSS SECTION SEQUENCE ERROR',3i5)"), num, p;
            r.Reject();
        }
        if (k == 1 && num != 1) {
            write(cmn.NF06, "(/,' **** SR/READPI : FIRST CROSS SECTION MUST BE 1')");
            r.Reject();
        }
        // The line is checked before it is stored, so that a type number
        // above NUMCRS never reaches a slot.
        Rev4Type t;
        t.mat = r.iv(2);
        t.v = {r.Converted(3, lf), r.Converted(4, lf),           r.Converted(5, ff),
               r.Converted(6, ff * lf * lf), r.Converted(7, ff), r.Converted(8, ff * lf * lf),
               r.Converted(9, sfact / lf)};
        int code = 0;
        const double length = LengthTolerance(cmn);
        // Only the last failing check sets the code. A wall above half the diameter plus the
        // tolerance is code 3.
        if (length > t.v[0]) code = 1;
        if (length > t.v[1]) code = 2;
        if (t.v[1] > t.v[0] * 0.5 + length) code = 3;
        if (num > cmn.NUMCRS) code = 4;
        if (t.mat < 1) code = 5;
        if (t.mat > cmn.NUMMAT) code = 6;
        if (code != 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : CROSS SECTION ERROR  NUM,IERR=',2i5)"), num, code;
            r.Reject();
        }
        StoreType(cmn, num, t);
        // Skipped slots get the material of slot p and values interpolated at midpoints between
        // slot p and slot num. With p = 1, diameter 1.0, and num = 4, diameter 1.6, the gap m is
        // 2. Slot 2 gets 1.0 + 0.6·0.5/2 = 1.15 and slot 3 gets 1.0 + 0.6·1.5/2 = 1.45.
        if (num > p + 1) {
            const int m = num - p - 1;
            const Rev4Type a = TypeOfSlot(cmn, p);
            for (int j = 1; j <= m; ++j) {
                Rev4Type g;
                g.mat = a.mat;
                for (std::size_t q = 0; q < g.v.size(); ++q) g.v[q] = a.v[q] + (t.v[q] - a.v[q]) * (j - 0.5) / m;
                StoreType(cmn, p + j, g);
            }
        }
        p = num;
        if (num == cmn.NUMCRS) break;
    }
}

void Segments(NobrakCommon& cmn, Reader& r, int numseg) {
    auto& write = r.write();
    r.BlankLineCheck("PILE SEGMENT TYPE DATA", 500);
    r.LineRead(500);
    r.LineRead(500);
    for (int n = 1; n <= numseg; ++n) {
        r.ValueRead(5, 500 + n);
        const int num = r.iv(1);
        cmn.SEGCRS(1, n) = r.iv(2);
        cmn.SEGCRS(2, n) = r.iv(3);
        cmn.SEGLEN(n) = r.v(4);
        cmn.SEGNEL(n) = r.iv(5);
        if (num != n) {
            write(cmn.NF06, "(/,' **** SR/READPI : SEGMENT SEQUENCE ERROR',2i5)"), n, num;
            r.Reject();
        }
        // The segment length is converted only after the sequence check, as for the materials.
        cmn.SEGLEN(n) = r.Converted(4, cmn.LFACT);
        int code = 0;
        for (int i = 1; i <= 2; ++i) {
            // A section number below 1 sets code 1 or 2, and one above NUMCRS sets code 3 or 4,
            // for the first or second end of the segment.
            if (cmn.SEGCRS(i, n) < 1) code = i;
            if (cmn.SEGCRS(i, n) > cmn.NUMCRS) code = i + 2;
        }
        if (LengthTolerance(cmn) > cmn.SEGLEN(n)) code = 5;
        if (cmn.SEGNEL(n) < 1) code = 6;
        if (cmn.SEGNEL(n) > cmn.MAXELM) code = 7;
        // Code 7 is the last check, so it stands whenever the element count is too high, and it
        // gets its own message.
        if (code == 7) {
            // Named with its field and its limit: a pile takes at most
            // MAXELM elements in all.
            write(cmn.NF06, "(/,' **** SR/READPI : SEGMENT ERROR  NUM,IERR=',2i5,/,"
                            "' Segment NUM has more elements than a pile takes  NUM,ELEMENTS,MAX=',3i5)"),
                n, code, n, cmn.SEGNEL(n), cmn.MAXELM;
            r.Reject();
        }
        if (code != 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : SEGMENT ERROR  NUM,IERR=',2i5)"), n, code;
            r.Reject();
        }
    }
}

void Geometry(NobrakCommon& cmn, Reader& r) {
    auto& write = r.write();
    r.BlankLineCheck("PILE GEOMETRY SECTION", 600);
    r.LineRead(600);
    r.LineRead(600);
    int p = 0;
    for (int k = 1;; ++k) {
        r.ValueRead(9, 600 + k);
        const int np = r.iv(1);
        const int ngen = r.iv(2);
        const int nsym = r.iv(3);
        // All six coordinates are converted before any check, so a non-finite coordinate is
        // reported before a sequence error on the same line.
        std::array<double, 3> head{r.Converted(4, cmn.LFACT), r.Converted(5, cmn.LFACT), r.Converted(6, cmn.LFACT)};
        std::array<double, 3> tip{r.Converted(7, cmn.LFACT), r.Converted(8, cmn.LFACT), r.Converted(9, cmn.LFACT)};
        if (k == 1 && np != 1) {
            write(cmn.NF06, "(/,' **** SR/READPI : FIRST PILE IN GEOMET TABLE NOT NO. 1')");
            r.Reject();
        }
        if (np <= p) {
            write(cmn.NF06, "(/,' **** SR/READPI : PILE GEOMETRY SEQUENCE ERROR',2i5)"), np, p;
            r.Reject();
        }
        // Z points down, so a tip depth less than the head depth, by more than the length
        // tolerance, is rejected.
        if (tip[2] - head[2] < -LengthTolerance(cmn)) {
            write(cmn.NF06,
                  "(/,' **** SR/READPI : Pile tip is located above pile head',/,' Co-ordinate system to be used has "
                  "+Z pointing downwards',/,' Pile,z-head,ztip=',i5,2a)"),
                np, Common::Text(Common::SpacedFull(head[2], 10, 3)), Common::Text(Common::SpacedFull(tip[2], 10, 3));
            r.Reject();
        }
        // A negative symmetry code is rejected with the other codes.
        if (np > cmn.NUMPIL || ngen < 0 || ngen >= np || nsym > 2 || nsym < 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : PILE,NGEN,NSYM=',3i5)"), np, ngen, nsym;
            r.Reject();
        }
        cmn.NGEN(np) = ngen;
        cmn.NSYM(np) = nsym;
        for (int i = 1; i <= 3; ++i) {
            cmn.HEAD(i, np) = head[i - 1];
            cmn.TIP(i, np) = tip[i - 1];
        }
        // Piles left out between p and np take evenly stepped heads and tips, and are given NGEN
        // and NSYM of 0. With head x 0 at pile 1 and x 3 at pile 4, piles 2 and 3 get x 1 and x 2.
        // Both bounding piles must have NGEN and NSYM of 0.
        if (np > p + 1) {
            int code = 0;
            if (cmn.NGEN(p) != 0) code = 1;
            if (cmn.NSYM(p) != 0) code = 2;
            if (cmn.NGEN(np) != 0) code = 3;
            if (cmn.NSYM(np) != 0) code = 4;
            if (code != 0) {
                write(cmn.NF06, "(/,' **** SR/READPI : OMITTED PILES  NGEN/NSYM NOT ZERO',3i5)"), p, np, code;
                r.Reject();
            }
            for (int kk = p + 1; kk <= np - 1; ++kk) {
                for (int i = 1; i <= 3; ++i) {
                    cmn.HEAD(i, kk) = cmn.HEAD(i, kk - 1) + (cmn.HEAD(i, np) - cmn.HEAD(i, p)) / (np - p);
                    cmn.TIP(i, kk) = cmn.TIP(i, kk - 1) + (cmn.TIP(i, np) - cmn.TIP(i, p)) / (np - p);
                }
                cmn.NGEN(kk) = 0;
                cmn.NSYM(kk) = 0;
            }
        }
        p = np;
        // np above NUMPIL was rejected above, so the loop ends exactly at pile NUMPIL.
        if (np >= cmn.NUMPIL) break;
    }
}

// Returns the location code of the last line read.
int SegmentTable(NobrakCommon& cmn, Reader& r, int numseg) {
    auto& write = r.write();
    int location = 700;
    r.LineRead(location);
    for (int np = 1; np <= cmn.NUMPIL; ++np) {
        // Only piles with NGEN 0 have a line here. Pile 1 always has NGEN 0, so at least its line
        // is read and the location returned is at least 701.
        if (cmn.NGEN(np) != 0) continue;
        location = 700 + np;
        r.ValueRead(-2, location);
        const int given = r.iv(1);
        const int nseg = r.iv(2);
        if (given != np) {
            write(cmn.NF06, "(/,' **** SR/READPI : PILE',i4.3,' EXPECTED IN SEGMENT ','TABLE , NOT',i4.3)"), np,
                given;
            r.Reject();
        }
        // A negative count would reach the node placement with a zero length.
        if (nseg > cmn.MAXPSG || nseg < 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : PILE SEGMENT TABLE  NP,SEG,MAX=',3i5)"), np, nseg, cmn.MAXPSG;
            r.Reject();
        }
        cmn.NSEG(np) = nseg;
        for (int i = 1; i <= nseg; ++i) {
            // Segment numbers are values 3 to nseg + 2. With MAXPSG at 20, this reaches at most
            // value 22 of the 40.
            const int seg = r.iv(i + 2);
            if (seg < 1 || seg > numseg) {
                write(cmn.NF06, "(/,' **** SR/READPI : PILE SEGMENT TABLE  NP,I,SEG(I)=',3i5)"), np, i, seg;
                r.Reject();
            }
            cmn.SEG(i, np) = seg;
        }
    }
    return location;
}

void TipFixTable(NobrakCommon& cmn, Reader& r, int location) {
    auto& write = r.write();
    // The heading line is read under the location of the last segment-table line, so an end of
    // file here is reported there.
    r.LineRead(location);
    int q = 0;
    for (int k = 1;; ++k) {
        r.ValueRead(4, 800 + k);
        const int np1 = r.iv(1);
        const int np2 = r.iv(2);
        const int itip = r.iv(3);
        const int ifix = r.iv(4);
        int code = 0;
        // Ranges must start at pile 1 and rise. A range may begin past the end of the previous
        // one, and the piles in such a gap keep the values they had. Reaching NUMPIL ends the
        // table.
        if (np1 <= q) code = 1;
        if (np1 > np2) code = 2;
        if (np2 > cmn.NUMPIL) code = 3;
        if (itip > 3) code = 4;
        if (ifix < 0 || ifix > cmn.NUMPIL) code = 5;
        if (k == 1 && np1 != 1) code = 6;
        if (code != 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,','IFIX,IERR=',/,5i5)"), np1,
                np2, itip, ifix, code;
            r.Reject();
        }
        for (int np = np1; np <= np2; ++np) {
            cmn.ITIP(np) = itip;
            cmn.IFIX(np) = ifix;
        }
        q = np2;
        if (np2 >= cmn.NUMPIL) break;
    }
}

void SpecialNodeValues(NobrakCommon& cmn, Reader& r) {
    auto& write = r.write();
    r.BlankLineCheck("SPECIAL PILE NODE VALUES", 900);
    r.LineRead(900);
    r.LineRead(900);
    const double ff = cmn.FFACT;
    const double lf = cmn.LFACT;
    int location = 900;
    for (int now = 1;; ++now) {
        // The limit is checked before each line is read, the terminating line included. So at most
        // MAXSNV lines in all, the last being the terminator.
        if (now > cmn.MAXSNV) {
            write(cmn.NF06, "(/,' **** SR/READPI : SPEC NODE VALUES  NOW,MAX=',2i5)"), now, cmn.MAXSNV;
            r.Reject();
        }
        location = 900 + now;
        r.ValueRead(11, location);
        const int np1 = r.iv(1);
        const int np2 = r.iv(2);
        const int nd1 = r.iv(3);
        const int nd2 = r.iv(4);
        const int code = r.iv(5);
        // A line whose first pile number is below 1 ends the table, and the rest of that line is
        // not checked.
        if (np1 < 1) break;
        int err = 0;
        if (np1 > np2) err = 1;
        if (np2 > cmn.NUMPIL) err = 2;
        if (nd1 < 1) err = 3;
        if (nd1 > nd2) err = 4;
        // Node numbers are bounded here by the node table size of 451. SAVE checks them against
        // each pile's own node count.
        if (nd2 > 451) err = 5;
        if (code < 1 || code > 4) err = 6;
        if (err != 0) {
            write(cmn.NF06, "(/,' **** SR/READPI : SPEC NODE VALUES  NOW,NP1,NP2,ND1,',',ND2,CODE=',/,6i5)"), now,
                np1, np2, nd1, nd2, code;
            r.Reject();
        }
        if (code == 1) {
            for (int i = 1; i <= 6; ++i) {
                // Spring values must not be below -EPS. A NaN also fails this test.
                if (!(r.v(5 + i) > -cmn.EPS)) {
                    write(cmn.NF06, "(/,' **** SR/READPI : SPEC NODE VALUES  NOW,VAL=',i5,e12.4)"), now, r.v(5 + i);
                    r.Reject();
                }
            }
        }
        cmn.SNVRNG(1, now) = np1;
        cmn.SNVRNG(2, now) = np2;
        cmn.SNVRNG(3, now) = nd1;
        cmn.SNVRNG(4, now) = nd2;
        cmn.SNVCOD(now) = code;
        std::array<double, 6> f{1, 1, 1, 1, 1, 1};
        // The factors by component: translational springs take force per length and rotational
        // springs force times length. Forces take FFACT and moments force times length.
        // Displacements take LFACT and rotations none. Code 4 values are converted with factor 1.
        if (code == 1) f = {ff / lf, ff / lf, ff / lf, ff * lf, ff * lf, ff * lf};
        if (code == 2) f = {ff, ff, ff, ff * lf, ff * lf, ff * lf};
        if (code == 3) f = {lf, lf, lf, 1, 1, 1};
        for (int i = 1; i <= 6; ++i) cmn.SNVVAL(i, now) = r.Converted(5 + i, f[i - 1]);
        cmn.NSNV = now;
        // A temperature entry is also written straight into TMPNOD, from value 6, for every pile
        // and node of its range. A later entry overwrites an earlier one.
        if (code == 4) {
            for (int np = np1; np <= np2; ++np) {
                for (int nd = nd1; nd <= nd2; ++nd) cmn.TMPNOD(nd, np) = r.v(6);
            }
        }
    }
    // Only with loads does a blank line have to follow. Its read reports the location of the
    // terminating line.
    if (cmn.NLOAD < 1) return;
    r.LineRead(location);
    if (!r.LineIsBlank()) {
        write(cmn.NF06, "(/,a44,'\"LOAD VECTOR SECTION\"',/,1x,a80)"), " **** SR/READPI : NO BLANK LINE AT START OF ",
            Field(cmn.LINE, 80);
        r.Reject();
    }
}

}  // namespace

void READPI(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    // The input is copied before anything is parsed. Every reader below takes its lines from the
    // copy on NF12, not from NF11.
    const CopiedInput copied = CopyInput(cmn);
    if (!copied.written) {
        write(cmn.NF06, "(/,' **** SR/READPI : THE COPY OF \"NOBRAK.INP\" WITHOUT ITS COMMENTS CANNOT BE WRITTEN',/,"
                        "'                  IN THE WORKING DIRECTORY (IS THE DISK FULL?)')");
        cmn.IERR = 1;
        return;
    }
    if (copied.fault) {
        write(cmn.NF06, "(/,' **** SR/READPI : LINE',i6,', COLUMN',i5,' OF \"NOBRAK.INP\":',/,'                  ',a)"),
            copied.faultLine, copied.fault->column, Common::Text(Common::CharacterFaultText(*copied.fault));
        cmn.IERR = 1;
        return;
    }
    if (copied.data == 0) {
        write(cmn.NF06, "(/,' **** SR/READPI : THE INPUT FILE \"NOBRAK.INP\" HOLDS NO DATA',/,"
                        "'                  (IT IS EMPTY OR HOLDS ONLY BLANK AND COMMENT LINES)')");
        cmn.IERR = 1;
        return;
    }
    if (copied.afterTitle == 0) {
        write(cmn.NF06, "(/,' **** SR/READPI : THE INPUT FILE \"NOBRAK.INP\" HOLDS NO DATA AFTER ITS TITLE LINE',/,"
                        "'                  (ONLY BLANK AND COMMENT LINES FOLLOW IT)')");
        cmn.IERR = 1;
        return;
    }

    // GetRevision reads the title and revision line from the copy, starting the line count the
    // readers below continue.
    GetRevision(cmn, cmn.NF12, cmn.NF06, cmn.TITLE, cmn.NREV, cmn.IDATE, cmn.NLINE, cmn.IERR, "NOBRAK");
    cmn.TITLE.resize(80, ' ');
    if (cmn.IERR != 0) {
        NameVersionLine(cmn, cmn.NF06, "READPI", "NOBRAK.INP", "NOBRAK", copied.lines, cmn.NLINE, cmn.IERR);
        write(cmn.NF06, "(/,' **** Error termination of NOBRAK')");
        cmn.IERR = 1;
        return;
    }

    Reader r(cmn);
    try {
        int numseg = 0;
        ControlSection(cmn, r, numseg);
        const double sfact = cmn.FFACT / cmn.LFACT / cmn.LFACT;
        Materials(cmn, r, sfact);
        if (cmn.NREV == 4) {
            Rev4CrossSections(cmn, r, sfact);
        } else {
            // Revisions other than 4 read their cross sections in REV5INP. Its non-zero IERR is
            // passed on as the error kind.
            REV5INP(cmn);
            if (cmn.IERR != 0) throw InputError{cmn.IERR};
        }
        Segments(cmn, r, numseg);
        Geometry(cmn, r);
        const int location = SegmentTable(cmn, r, numseg);
        TipFixTable(cmn, r, location);
        SpecialNodeValues(cmn, r);
    } catch (const InputError& e) {
        // The error kind is handed to LINERD through IERR, which is then set to 1. Every failure
        // of this routine thus ends with IERR 1, and success with 0.
        cmn.IERR = e.kind;
        LINERD(cmn, cmn.NF12, cmn.NF06, cmn.NLINE, cmn.IERR);
        cmn.IERR = 1;
        return;
    }
    cmn.IERR = 0;
}

}  // namespace nobrak
