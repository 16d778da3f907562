// LOADS: the load vectors of the pile description into "LOAD.09".
#include "nobrak/generator/PileHeadLoads.hpp"

#include "common/InputLineReading.hpp"
#include "nobrak/generator/PileDescriptionReading.hpp"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace nobrak {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

namespace {

// The largest magnitude of a pile-head load after its factors.
constexpr double kLargestLoad = 1.0e100;

// Thrown by the helpers and by LOADS. Reasons: 2 for end of file, 1 for a format error or a
// refused text line, 3 for a failed number read, 4 for a failed data check. The catch in LOADS
// hands the reason to LINERD.
struct LoadError {
    int reason;
};

// Reads one 80-column line. NLINE is counted before the read, so a failed read is still counted
// for the report of the last input lines. The location only labels the messages.
void TextLine(NobrakCommon& cmn, int location, fem::str<80>& text) {
    fem::common_read read(cmn);
    fem::common_write write(cmn);
    cmn.NLINE += 1;
    text = " ";
    try {
        read(cmn.NF12, "(a80)"), text;
    } catch (const fem::read_end&) {
        write(cmn.NF06, "(/,' **** SR/LOADS : END-OF-FILE WHEN READING INPUT  LOC=',i5)"), location;
        throw LoadError{2};
    } catch (const fem::io_err&) {
        write(cmn.NF06, "(/,' **** SR/LOADS : FORMAT ERROR WHEN READING INPUT  LOC=',i5)"), location;
        throw LoadError{1};
    }
    // A line that TabRefused rejects ends LOADS with reason 1. The refusal message comes from
    // TabRefused itself.
    if (TabRefused(cmn, std::string(text.elems, 80), "LOADS", location)) throw LoadError{1};
}

// v is used from index 1: ReadNumbers fills count values starting at v[1]. The fill leaves every
// slot beyond count at 0. Any nonzero return from ReadNumbers ends LOADS with reason 3.
void Numbers(NobrakCommon& cmn, int count, int location, std::array<double, 41>& v) {
    v.fill(0.0);
    if (ReadNumbers(cmn, count, location, &v[1]) != 0) {
        fem::common_write write(cmn);
        write(cmn.NF06, "(/,' **** SR/LOADS : ERROR FROM SR/LINERD AT LOCATION =',i5)"), location;
        throw LoadError{3};
    }
}

}  // namespace

void LOADS(NobrakCommon& cmn, const BinaryFortranWriter& writer) {
    fem::common_write write(cmn);
    std::array<double, 41> v{};
    fem::str<80> text;
    try {
        // The line at location 1100 is read and then overwritten without being used.
        TextLine(cmn, 1100, text);
        for (int iv = 1; iv <= cmn.NLOAD; ++iv) {
            TextLine(cmn, 1200 + iv, text);
            {
                // The braces end this record's lifetime before the next record is started.
                BinaryFortranRecord rec(writer);
                rec.Add(std::string_view(text.elems, 80));
            }
            write(cmn.NF06, "(' VECTOR ',i2,' LABEL : ',a60)"), iv, text(1, 60);
            Numbers(cmn, 1, 1300 + iv, v);
            const int num = RoundedInt(v[1]);
            {
                BinaryFortranRecord rec(writer);
                rec.Add(static_cast<std::int32_t>(num));
            }
            Numbers(cmn, 1, 1400 + iv, v);
            const double factor = v[1];
            TextLine(cmn, 1500 + iv, text);
            // The count has already been stored as a record before this check. The check runs only
            // after the factor line and the extra text line have been read.
            if (num < 1 || num > cmn.NUMPIL) {
                write(cmn.NF06, "(/,' **** SR/LOADS : NUMBER OF LOADED PILES ERROR',/,' VECTOR,PILES,MAX=',3i5)"), iv,
                    num, cmn.NUMPIL;
                throw LoadError{4};
            }
            // The analysis takes a pile's six loads from its one record; a
            // second record of the same pile would replace the first.
            std::vector<bool> loaded(static_cast<std::size_t>(cmn.NUMPIL) + 1, false);
            for (int k = 1; k <= num; ++k) {
                Numbers(cmn, 7, (iv + 20) * 100 + k, v);
                const int pile = RoundedInt(v[1]);
                if (pile < 1 || pile > cmn.NUMPIL) {
                    write(cmn.NF06,
                          "(/,' **** SR/LOADS : PILE NUMBER ERROR FOR PILE WITH LOAD','ING',/,' "
                          "VECTOR,NUM,PILE,MAX=',4i5)"),
                        iv, k, pile, cmn.NUMPIL;
                    throw LoadError{4};
                }
                if (loaded[static_cast<std::size_t>(pile)]) {
                    write(cmn.NF06,
                          "(/,' **** SR/LOADS : PILE LOADED TWICE IN ONE LOAD VECTOR',/,' VECTOR,NUM,PILE=',3i5)"),
                        iv, k, pile;
                    throw LoadError{4};
                }
                loaded[static_cast<std::size_t>(pile)] = true;
                // The analysis multiplies each load again (load vector
                // multiplier, load factor of the increment): a load beyond
                // 1e100 in magnitude after its factors is refused where it
                // is read, before its record is begun.
                std::array<double, 6> loads{};
                for (int c = 1; c <= 6; ++c) {
                    // Loads 1 to 3 take factor·FFACT; loads 4 to 6 also take LFACT. Example: a
                    // value of 2 with factor 1.5 and FFACT 1000 gives 3000. As load 4 with LFACT
                    // 1000 it gives 3.0e6.
                    double load = v[1 + c] * factor * cmn.FFACT;
                    if (c > 3) load = load * cmn.LFACT;
                    // The test is written as a negation so that a NaN fails it too, because every
                    // comparison with NaN is false.
                    if (!(std::fabs(load) <= kLargestLoad)) {
                        write(cmn.NF06, "(/,' **** SR/LOADS : LOAD NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER',"
                                        "' ITS FACTORS AT LOCATION =',i5,/,' VECTOR,NUM,PILE,LOAD NO.=',4i5,/,"
                                        "' VALUE,FACTOR,FFACT,LFACT=',1p,4e12.4)"),
                            (iv + 20) * 100 + k, iv, k, pile, c, v[1 + c], factor, cmn.FFACT, c > 3 ? cmn.LFACT : 1.0;
                        throw LoadError{4};
                    }
                    loads[static_cast<std::size_t>(c - 1)] = load;
                }
                // The record holds the pile number as a 32-bit integer, then the six loads. It is
                // begun only after all six loads have passed, so a refused pile leaves no partial
                // record.
                BinaryFortranRecord rec(writer);
                rec.Add(static_cast<std::int32_t>(pile));
                for (double load : loads) rec.Add(load);
            }
        }
    } catch (const LoadError& e) {
        // The reason is given to LINERD for its report. IERR is then forced to 1, which is the
        // only error value the caller sees.
        cmn.IERR = e.reason;
        LINERD(cmn, cmn.NF12, cmn.NF06, cmn.NLINE, cmn.IERR);
        cmn.IERR = 1;
    }
}

}  // namespace nobrak
