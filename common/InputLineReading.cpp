#include "common/InputLineReading.hpp"

#include "common/FemRuntime.hpp"
#include "common/InterpolationAndText.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum class RecordRead { Ok, End, Error };

// One record of `unit` read whole, blank-padded to at least 80 characters:
// a number past column 80 is read where it stands, not cut at the column.
RecordRead ReadRecord(fem::common& cmn, int unit, std::string& record) {
    try {
        Common::ReadWholeRecord(cmn, unit, record);
    } catch (const fem::read_end&) {
        record.assign(80, ' ');
        return RecordRead::End;
    } catch (const fem::io_err&) {
        record.assign(80, ' ');
        return RecordRead::Error;
    }
    if (record.size() < 80) record.resize(80, ' ');
    return RecordRead::Ok;
}

// The length of `text` without its trailing blanks, looked at eight
// characters at a time (a record is read into a field of several thousand
// blanks).
std::size_t BlankTrimmedLength(const char* text, std::size_t length) {
    static const char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (length >= 8 && std::memcmp(text + length - 8, kBlanks, 8) == 0) length -= 8;
    while (length > 0 && text[length - 1] == ' ') --length;
    return length;
}

std::size_t BlankTrimmedLength(const std::string& text) { return BlankTrimmedLength(text.data(), text.size()); }

bool IsBlank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

// Column (1-based) of the last character that is not a blank; 0 when none.
int LastNonBlank(const std::string& s) {
    const auto p = s.find_last_not_of(' ');
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}


}  // namespace

namespace Common {

void ReadWholeRecord(fem::common& cmn, int unit, std::string& record) {
    fem::common_read read(cmn);
    record.assign(kWholeRecordLength, ' ');
    read(unit, "(a)"), fem::str_ref(record.data(), static_cast<int>(kWholeRecordLength));
    // A carriage return that ends the last record of a file (no line feed
    // after it) is not part of the record either; the runtime leaves it
    // there, followed by a NUL.
    std::size_t end = BlankTrimmedLength(record);
    while (end > 0 && (record[end - 1] == '\r' || record[end - 1] == '\0')) {
        record[end - 1] = ' ';
        end = BlankTrimmedLength(record.data(), end - 1);
    }
    record.resize(end);
}

bool IsInputNumber(const std::string& token) {
    const std::string t = token.substr(0, token.find(','));
    std::size_t i = 0;
    const std::size_t n = t.size();
    auto digits = [&]() {
        const std::size_t start = i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i;
        return i - start;
    };
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < n && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == n;
}

}  // namespace Common

void GetRevision(fem::common& cmn, int inputUnit, int messageUnit, std::string& title, int& revision,
                 std::vector<int>& date, int& lineCount, int& error, const std::string& programName) {
    fem::common_write write(cmn);
    fem::common_read read(cmn);
    error = 0;
    revision = 0;
    lineCount = 0;
    date.resize(3);
    title.assign(80, ' ');

    auto endOfFile = [&]() {
        write(messageUnit, "(/,' **** Error message from SR/GetRevision: End-of-file at',' unit=',i3)"), inputUnit;
        error = 4;
    };

    std::string record;
    // The title: the first line that is not blank.
    while (true) {
        if (ReadRecord(cmn, inputUnit, record) != RecordRead::Ok) {
            endOfFile();
            return;
        }
        ++lineCount;
        title = record;
        if (!IsBlank(record)) break;
    }
    // The title and the version line follow the tab rule of the lines
    // (Common::TabColumn).
    auto tabFound = [&]() {
        const int tab = Common::TabColumn(record);
        if (tab == 0) return false;
        write(messageUnit, "(/,' **** Error message from SR/GetRevision: A tab in column',i5,' of line',i5,/,"
                           "' A tab is no separator: use blanks')"),
            tab, lineCount;
        error = 5;
        return true;
    };
    if (tabFound()) return;

    // The version line within the next ten lines.
    const std::string name = Common::TrimTrailingBlanks(programName);
    const std::string upper = name + " Version:";
    const std::string lower = name + " version:";
    bool found = false;
    for (int i = 0; i < 10 && !found; ++i) {
        if (ReadRecord(cmn, inputUnit, record) != RecordRead::Ok) {
            endOfFile();
            return;
        }
        ++lineCount;
        found = record.compare(0, upper.size(), upper) == 0 || record.compare(0, lower.size(), lower) == 0;
        if (found && tabFound()) return;
    }
    if (!found) {
        revision = 4;
        cmn.io.rewind(inputUnit);
        ReadRecord(cmn, inputUnit, record);
        lineCount = 1;
        write(messageUnit, "(/,' Input data is for revision 4 : 2006-06-11',/,' ')");
        return;
    }

    int year = 0;
    int month = 0;
    int day = 0;
    bool readable = true;
    try {
        read(fem::str_cref(record.data(), 80), "(16x,i4,1x,i2,1x,i2)"), year, month, day;
    } catch (const fem::io_err&) {
        readable = false;
    } catch (const fem::read_end&) {
        readable = false;
    }
    if (!readable || year < 1980 || year > 2030 || month < 1 || month > 12 || day < 1 || day > 31) {
        Common::BackspaceUnit(cmn, inputUnit);
        ReadRecord(cmn, inputUnit, record);
        write(messageUnit,
              "(/,' **** Error message from SR/GetRevision:',/,' Non-accepted date: Year-Month-Day=',i5.4,'-',"
              "i2.2,'-',i2.2,/,1x,a80)"),
            year, month, day, fem::str_cref(record.data(), 80);
        error = 2;
        return;
    }
    if (year == 2006 && month == 6 && day == 11) {
        revision = 4;
        write(messageUnit, "(/,' Input data is for revision 4 : 2006-06-11',/,' ')");
        return;
    }
    if (year == 2009 && month == 9 && day == 1) {
        revision = 5;
        date = {2009, 9, 1};
        write(messageUnit, "(/,' Input data is for revision 5 : 2009-09-01',/,' ')");
        return;
    }
    Common::BackspaceUnit(cmn, inputUnit);
    ReadRecord(cmn, inputUnit, record);
    write(messageUnit,
          "(/,' **** Error message from SR/GetRevision:',/,' The given date is not a valid revision date',/,1x,"
          "a80,/,' Valid dates are:',/,' Revision 4, 2006-06-11',/,' Revision 5, 2009-09-01')"),
        fem::str_cref(record.data(), 80);
    error = 3;
}

void NameVersionLine(fem::common& cmn, int messageUnit, const std::string& routine, const std::string& file,
                     const std::string& program, const std::vector<int>& fileLines, int read, int error) {
    fem::common_write write(cmn);
    const std::size_t n = static_cast<std::size_t>(std::max(read, 1));
    const int line = fileLines.empty() ? 0 : fileLines[std::min(n, fileLines.size()) - 1];
    if (error == 4) {
        write(messageUnit, "(/,' **** SR/',a,' : \"',a,'\" ENDS AFTER LINE',i9,', WITHIN THE 10 LINES AFTER',"
                           "' ITS TITLE',/,18x,'THAT HOLD THE VERSION LINE: THE INPUT IS INCOMPLETE')"),
            Common::Text(routine), Common::Text(file), line;
        return;
    }
    write(messageUnit, "(/,' **** SR/',a,' : LINE',i9,' OF \"',a,'\" IS NO ACCEPTED VERSION LINE: WRITE',/,18x,"
                       "'\"',a,' Version: 2006-06-11\" (REVISION 4) OR \"',a,' Version: 2009-09-01\" (REVISION 5)',"
                       "/,18x,'FROM COLUMN 1')"),
        Common::Text(routine), line, Common::Text(file), Common::Text(program), Common::Text(program);
}

void NUMSCN(fem::common& /*cmn*/, const std::string& text, int firstSlot, double* values, int& count, int /*unused*/,
            int& error) {
    error = 0;
    const int s = std::max(firstSlot, 1);
    const int room = std::max(kReadValueSlots + 1 - s, 0);
    const int E = std::max(LastNonBlank(text), 1);
    int wanted = count == 0 ? room : std::min(count, room);
    const std::string stretch = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(E)));
    const std::size_t end = stretch.size();

    int found = 0;
    std::size_t q = 0;  // 0-based column
    for (int i = 1; i <= wanted; ++i) {
        while (q < end && (stretch[q] == ' ' || stretch[q] == '\0')) ++q;
        if (q >= end) break;
        const std::size_t blank = stretch.find(' ', q);
        const std::size_t stop = blank == std::string::npos ? end : blank;
        const std::string token = stretch.substr(q, stop - q);
        // The token as the "(a50)" field holds it, read as "(f50.0)" would:
        // the number up to a comma, D exponents as E. The conversion is made
        // by strtod, which rounds correctly (the runtime's own conversion can
        // be one unit in the last place off, 24500.0 giving 24499.999999999996).
        const std::string fieldText = token.substr(0, 50);
        double v = 0.0;
        bool ok = Common::IsInputNumber(fieldText);
        if (ok) {
            std::string number = fieldText.substr(0, fieldText.find(','));
            for (char& c : number) {
                if (c == 'D' || c == 'd') c = 'E';
            }
            v = std::strtod(number.c_str(), nullptr);
            // A number beyond the double range (1e400) is a read error of
            // the field, as in the runtime's read.
            ok = std::isfinite(v);
        }
        if (!ok) {
            error = -1;
            count = i - 1;
            return;
        }
        values[s + i - 2] = v;
        found = i;
        q = stop == end ? end + 1 : stop;
    }
    for (int k = s + found; k <= kReadValueSlots; ++k) values[k - 1] = 0.0;
    count = found;
}

namespace {

// The column (1-based) where the n-th number of `record` ends, the numbers
// taken as NUMSCN takes them (separated by blanks, NULs before a number);
// 0 when the record holds fewer than n.
int TokenEnd(const std::string& record, int n) {
    std::size_t at = 0;
    for (int k = 1; k <= n; ++k) {
        while (at < record.size() && (record[at] == ' ' || record[at] == '\0')) ++at;
        if (at == record.size()) return 0;
        while (at < record.size() && record[at] != ' ') ++at;
    }
    return static_cast<int>(std::min<std::size_t>(at, 2147483647u));
}

}  // namespace

void READ(fem::common& cmn, int& N, int location, int inputUnit, int messageUnit, int& physicalLines,
          std::string& line, double* values, int& error) {
    fem::common_write write(cmn);
    const int L640 = kLogicalLineLength;

    // The line above: the first 80 characters of the previous logical line.
    std::string above = line.substr(0, std::min<std::size_t>(line.size(), 80));
    above.resize(80, ' ');
    const int aboveLength = std::max(LastNonBlank(above), 1);
    // A logical line holds at most 640 characters of its physical lines; the
    // blank that joins a continuation line to the line before is the
    // reader's own and is not counted. The line is built with room for those
    // blanks (at most one per slot) and an 80-column record, and handed back
    // in its 640 columns.
    const int room = L640 + kReadValueSlots + 80;
    line.assign(static_cast<std::size_t>(room), ' ');
    struct CutToLength {
        std::string& text;
        std::size_t length;
        ~CutToLength() { text.resize(length, ' '); }
    } cut{line, static_cast<std::size_t>(L640)};
    std::vector<std::pair<int, int>> table;  // first and last column of each physical line
    int& p = physicalLines;
    p = 0;
    int v = 1;
    int s = 1;
    int T = 0;
    const int K = N < 0 ? -N : 0;
    error = 0;

    auto mismatch = [&]() {
        write(messageUnit,
              "(/,' **** SR/READ : NUMBER OF VARIABLES WHICH SHOULD BE ON ','LINE:',i5,',',/,'                WAS "
              "NOT EQUAL TO NUMBER OF INPUT ','VARIABLES FOUND:',i5,',',/,'                AT LOCATION = ',i5)"),
            N, T, location;
    };
    // The limit, then what would have passed it: the columns the line
    // would take, or the column where the next physical line would begin.
    auto tooLong = [&](int length, bool continuation) {
        write(messageUnit,
              "(/,' **** SR/READ : LENGTH OF ONE LOGICAL INPUT LINE ','LONGER THAN:',i5,' CHARACTERS.',/,16x,a,i5,a,"
              "/,'                AT LOCATION = ',i5)"),
            L640, continuation ? "MORE NUMBERS ARE WANTED, AND THE NEXT LINE WOULD BEGIN IN COLUMN" : "THE LINE WOULD TAKE",
            length, continuation ? ": GIVE THE NUMBERS IN FEWER COLUMNS" : " COLUMNS: GIVE ITS NUMBERS IN FEWER COLUMNS",
            location;
    };
    auto failureListing = [&]() {
        error = 1;
        write(messageUnit, "(6x,a)"),
            Common::Text(std::string("LINE ABOVE INPUT LINE AND INPUT") + " LINE IS PRINTED BELOW WITH A '-' IN FRONT.");
        if (p > 1) {
            write(messageUnit, "(6x,a)"),
                Common::Text(std::string("'PHYSICAL CONTINUATION LINE'") + " IS PRINTED WITH A '&' IN FRONT.");
        }
        write(messageUnit, "(a,/)"),
            Common::Text(std::string(" -----------------------------------------") +
                         "--------------------------------------");
        write(messageUnit, "(1x,a)"), Common::Text("- " + above.substr(0, static_cast<std::size_t>(aboveLength)));
        for (int k = 1; k <= p && k <= static_cast<int>(table.size()); ++k) {
            const auto [first, last] = table[static_cast<std::size_t>(k - 1)];
            write(messageUnit, "(1x,2a)"), (k == 1 ? "- " : "& "),
                Common::Text(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
        }
        write(messageUnit, "(/,/)");
    };

    std::string record;
    while (true) {
        // The next physical line, placed from column v of the logical line.
        ++p;
        const RecordRead r = ReadRecord(cmn, inputUnit, record);
        if (r == RecordRead::End) {
            write(messageUnit, "(/,' **** SR/READ : END-OF-FILE AT LOCATION = ',i5)"), location;
            --p;
            failureListing();
            return;
        }
        if (r == RecordRead::Error) {
            write(messageUnit, "(/,' **** SR/READ : FORMAT ERROR AT LOCATION =',i5)"), location;
            --p;
            failureListing();
            return;
        }
        // A tab is no separator (Common::TabColumn): the line is refused with
        // the column of its first tab, wherever it stands.
        // The characters of the physical lines before this one, and how many
        // more the logical line can hold.
        const int before = v - 1 - (p - 1);
        const int allowed = L640 - before;
        if (const int tab = Common::TabColumn(record)) {
            const int shown = std::min(std::max(LastNonBlank(record), 80), allowed);
            line.replace(static_cast<std::size_t>(v - 1), static_cast<std::size_t>(shown), record, 0,
                         static_cast<std::size_t>(shown));
            table.emplace_back(v, std::max(LastNonBlank(line), v));
            write(messageUnit, "(/,' **** SR/READ : A TAB IN COLUMN',i5,' OF THE LINE AT LOCATION = ',i5,/,16x,"
                               "'A TAB IS NO SEPARATOR: USE BLANKS')"),
                tab, location;
            failureListing();
            error = 2;
            return;
        }
        // The physical line is stored whole; only what fits into the logical
        // line is stored, and text that would be cut makes the logical line
        // too long.
        const int recordLength = LastNonBlank(record);
        const int fits = std::min(std::max(recordLength, 80), allowed);
        // A first physical line that holds its N numbers within the logical
        // line is complete: what follows them is not read, however far it
        // runs. (The numbers of the whole record and of its first 640
        // columns agree unless a number runs past column 640.)
        if (p == 1 && N >= 1 && recordLength > fits) {
            std::vector<double> whole(kReadValueSlots, 0.0);
            int F = N, wholeError = 0;
            NUMSCN(cmn, record, 1, whole.data(), F, 0, wholeError);
            int G = N;
            const std::string first = record.substr(0, static_cast<std::size_t>(L640));
            NUMSCN(cmn, first, s, values, G, 0, error);
            // Its N numbers must end within the 640 columns: a number that
            // runs past column 640 is cut there, and the cut one can read as
            // the same value ("2.50" as "2.5").
            const int numbersEnd = TokenEnd(record, N);
            if (wholeError == 0 && error == 0 && F == N && G == N && numbersEnd <= L640 &&
                std::equal(whole.begin(), whole.begin() + N, values + (s - 1))) {
                line.replace(0, static_cast<std::size_t>(L640), first);
                return;
            }
            error = 0;
            if (wholeError == 0 && F == N && numbersEnd > L640) {
                line.replace(0, static_cast<std::size_t>(L640), first);
                table.emplace_back(1, std::max(LastNonBlank(line), 1));
                tooLong(numbersEnd, false);
                failureListing();
                return;
            }
        }
        line.replace(static_cast<std::size_t>(v - 1), static_cast<std::size_t>(fits), record, 0,
                     static_cast<std::size_t>(fits));
        // The columns that this physical line fills.
        int L = std::max(LastNonBlank(line), 1);
        L = std::max(L, v);
        table.emplace_back(v, L);
        if (recordLength > fits) {
            tooLong(before + recordLength, false);
            failureListing();
            return;
        }
        // The numbers from column v on.
        int F = (p == 1 && N >= 1) ? N : 0;
        NUMSCN(cmn, line.substr(static_cast<std::size_t>(v - 1)), s, values, F, 0, error);
        // A count given in the line: the number of values wanted grows by it.
        if (K > 0 && p == 1) {
            const double count = K <= kReadValueSlots ? std::floor(values[K - 1] + 0.5) : 0.0;
            const double bounded = std::clamp(count, -1.0e6, 1.0e6);
            N = static_cast<int>(bounded) + K;
        }
        // Values found so far; then the line is complete, or another physical
        // line follows.
        s += F;
        T += F;
        const int next = L + 2;
        if (error == -1) {
            mismatch();
            failureListing();
            return;
        }
        if (F == 0) {
            if (p == 1) {
                write(messageUnit, "(/,' **** SR/READ : NO NUMBERS FOUND AT LOCATION =',i5)"), location;
            } else {
                write(messageUnit,
                      "(/,' **** SR/READ : NO NUMBERS FOUND AT LOCATION =',i5,', ON A ''PHYSICAL CONTINUATION',/,16x,"
                      "'LINE.''')"),
                    location;
            }
            failureListing();
            return;
        }
        // Another physical line is wanted: it must begin within the logical
        // line, after a blank.
        if (T < N) {
            // The next line would begin after the characters read so far.
            const int nextColumn = L - (p - 1) + 1;
            if (nextColumn > L640) {
                tooLong(nextColumn, true);
                failureListing();
                return;
            }
            v = next;
            continue;
        }
        if (N == 0) {
            N = T;
            return;
        }
        if (T == N) return;
        mismatch();
        failureListing();
        return;
    }
}

void LINERD(fem::common& cmn, int inputUnit, int reportUnit, int lastLine, int reason) {
    fem::common_write write(cmn);
    cmn.io.rewind(inputUnit);
    std::string record;
    int first = 1;
    if (lastLine > 12) {
        for (int k = 0; k < lastLine - 12; ++k) {
            if (ReadRecord(cmn, inputUnit, record) != RecordRead::Ok) break;
        }
        first = lastLine - 11;
    }
    const int shown = lastLine > 0 ? lastLine - first + 1 : 0;
    write(reportUnit, "(/,' The ',i2,' last lines read from the temporary',' input file are shown below.')"), shown;
    switch (reason) {
        case 1: write(reportUnit, "(' Error occurred while reading the bottom line :',/,' ')"); break;
        case 2: write(reportUnit, "(' An end-of-file was encountered at the bottom line :',/,' ')"); break;
        case 3: write(reportUnit, "(' The error was detected by SR/LINERD :',/,' ')"); break;
        case 4: write(reportUnit, "(' Non-accepted value(s) exist in the input :',/,' ')"); break;
        default: break;
    }
    for (int k = first; k <= lastLine; ++k) {
        if (ReadRecord(cmn, inputUnit, record) != RecordRead::Ok) {
            write(reportUnit, "(i5,' : ',a70)"), k;
            return;
        }
        write(reportUnit, "(i5,' : ',a70)"), k, fem::str_cref(record.data(), 70);
    }
}
