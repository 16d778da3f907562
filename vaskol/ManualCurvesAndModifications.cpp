// READG3: manual p-y, t-z and Q-z curves, their modification lists and the
// given soil displacements of one profile.
#include "vaskol/SoilInputReading.hpp"
#include "vaskol/WorkingUnits.hpp"

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vaskol {

namespace {

using Corvis::Lumo::VaskolExchange::ManualCurveRecord;
using Corvis::Lumo::VaskolExchange::PyModificationRecord;
using Corvis::Lumo::VaskolExchange::TzQzModificationRecord;

// The three curve kinds that one set of reading routines serves. The kind picks the section names,
// the layer code, the point limit and the tables that are written.
enum class Kind { Py, Tz, Qz };

// Gives the kind's name as it appears in section headers and messages. For example, Py yields
// "P-Y", so the curve section is "MANUAL P-Y CURVES" and the modification section is "P-Y
// MODIFICATIONS".
const char* KindName(Kind k) { return k == Kind::Py ? "P-Y" : k == Kind::Tz ? "T-Z" : "Q-Z"; }

using InputData = Corvis::Lumo::VaskolExchange::VaskolInputData;

// The line of "VASKOL.INP" of record j (1-based) of the kind's manual curve
// or modification section; the section's header line past its end.
int RecordLine(const InputData& input, Kind k, bool curves, std::size_t j) {
    const std::string section = curves ? std::string("MANUAL ") + KindName(k) + " CURVES"
                                       : std::string(KindName(k)) + " MODIFICATIONS";
    // A row line of 0 falls back to the section header's line. A list that runs out is therefore
    // reported at its header.
    const int line = input.GetRowLine(section, j);
    return line != 0 ? line : input.GetLine(section);
}

// A code of 0 marks a layer whose curves of this kind are given by hand. Only those layers take
// records from the manual list.
int LayerCode(const VaskolCommon& cmn, Kind k, int L) {
    const LayerCodes& c = cmn.LAYCOD(L);
    return k == Kind::Py ? c.PY : k == Kind::Tz ? c.TZ : c.QZ;
}

// The messages of one kind, the kind's name put in.
std::string Format(const char* pattern, Kind k) {
    // Only the first "%K" is replaced, and each pattern passed here holds at most one.
    std::string s = pattern;
    const auto at = s.find("%K");
    if (at != std::string::npos) s.replace(at, 2, KindName(k));
    return s;
}

// Takes the manual records in order, one for each diameter of each layer with code 0, with layers
// as the outer loop and diameters as the inner one. The list must be sorted the same way. For
// example, code-0 layers 1 and 3 with two diameters need the records (1,D1), (1,D2), (3,D1),
// (3,D2). The first failed check writes to NF18, leaves LINERR at that record's line and returns
// false.
bool ManualCurves(VaskolCommon& cmn, const InputData& input, Kind kind, int maxPyPoints,
                  const std::vector<ManualCurveRecord>& list) {
    fem::common_write write(cmn);
    const auto& cv = *cmn.CONVERTER;
    std::size_t next = 0;
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        if (LayerCode(cmn, kind, L) != 0) continue;
        for (int d = 1; d <= cmn.NUMDIA; ++d) {
            // LINERR is set before the end-of-list test, so a list that ends early points at the
            // row it lacks or at the section header.
            cmn.LINERR = RecordLine(input, kind, true, next + 1);
            if (next >= list.size()) {
                write(cmn.NF18,
                      Format("(/,' **** SR/READG3 : MANUAL %K CURVE LIST ENDS  NL,DIAM=',i5,a)", kind).c_str()),
                    L, Common::Text(Common::SpacedFull(cmn.DIAM(d), 10, 3));
                return false;
            }
            const ManualCurveRecord& r = list[next++];
            if (r.Layer != L) {
                write(cmn.NF18, Format("(/,' **** SR/READG3 : MANUAL %K LAYER SEQUENCE  NL,LAY',2i5)", kind).c_str()), L,
                    r.Layer;
                return false;
            }
            // Diameters are compared after conversion to the profile's units, within EpsLength.
            const double dia = cv.ConvertLength(r.Diameter);
            if (std::fabs(dia - cmn.DIAM(d)) > EpsLength(cmn)) {
                write(cmn.NF18, Format("(/,' **** SR/READG3 : MANUAL %K DIAMETER  NL,DIA=',i5,a)", kind).c_str()), L,
                    Common::Text(Common::SpacedFull(dia, 10, 3));
                return false;
            }
            // Points beyond the shorter of the two arrays are ignored.
            const std::size_t size = std::min(r.Resistances.size(), r.Displacements.size());
            // p-y curves are limited by the caller's maxPyPoints, while t-z and Q-z curves are
            // limited by MAXPTS.
            const int most = kind == Kind::Py ? maxPyPoints : cmn.MAXPTS;
            if (size < 2 || size > static_cast<std::size_t>(most)) {
                write(cmn.NF18, Format("(/,' **** SR/READG3 : MANUAL %K CURVE POINTS  NL,NUM=',2i5)", kind).c_str()), L,
                    static_cast<int>(std::min<std::size_t>(size, 99999));
                return false;
            }
            const int n = static_cast<int>(size);
            std::vector<double> p(size), y(size);
            for (std::size_t i = 0; i < size; ++i) {
                p[i] = cv.ConvertStress(r.Resistances[i]);
                y[i] = cv.ConvertLength(r.Displacements[i]);
            }
            // Only p-y curves must start at the origin, within EpsStress and EpsLength.
            if (kind == Kind::Py && (std::fabs(p[0]) > EpsStress(cmn) || std::fabs(y[0]) > EpsLength(cmn))) {
                write(cmn.NF18, "(/,' **** SR/READG3 : MANUAL P-Y FIRST POINT NOT ZERO',/,i20,2a)"), L,
                    Common::Text(Common::SpacedFull(p[0], 10, 3)), Common::Text(Common::SpacedFull(y[0], 10, 3));
                return false;
            }
            // Each displacement must exceed the one before by at least EpsLength. For example, 0,
            // 0.01, 0.01 fails at i = 2 and reports 0.01 and 0.01.
            for (int i = 1; i < n; ++i) {
                if (y[static_cast<std::size_t>(i)] - y[static_cast<std::size_t>(i - 1)] < EpsLength(cmn)) {
                    write(cmn.NF18,
                          kind == Kind::Py
                              ? "(/,' **** SR/READG3 : MANUAL P-Y Y-DISPL SEQUENCE ERROR',/,i20,2a)"
                              : Format("(/,' **** SR/READG3 : MANUAL %K Z-DISPL SEQUENCE ERROR',/,i20,2a)", kind)
                                    .c_str()),
                        L, Common::Text(Common::SpacedFull(y[static_cast<std::size_t>(i - 1)], 10, 3)),
                        Common::Text(Common::SpacedFull(y[static_cast<std::size_t>(i)], 10, 3));
                    return false;
                }
            }
            for (int i = 0; i < n; ++i) {
                const double pi = p[static_cast<std::size_t>(i)];
                const double yi = y[static_cast<std::size_t>(i)];
                if (kind == Kind::Py) {
                    // p-y points are stored from the offset IPY0 of the diameter and layer, while
                    // t-z and Q-z points start at index 1.
                    const int o = cmn.IPY0(d, L);
                    cmn.PYP(o + i, d, L) = pi;
                    cmn.PYDSP(o + i, d, L) = yi;
                } else if (kind == Kind::Tz) {
                    cmn.TZT(i + 1, d, L) = pi;
                    cmn.TZDSP(i + 1, d, L) = yi;
                } else {
                    cmn.QZQ(i + 1, d, L) = pi;
                    cmn.QZDSP(i + 1, d, L) = yi;
                }
            }
            (kind == Kind::Py ? cmn.NPY : kind == Kind::Tz ? cmn.NTZ : cmn.NQZ)(d, L) = n;
        }
    }
    // A record after the last one needed would be dropped: a curve of a
    // layer made by its code, of a layer or a diameter the profile does not
    // have, or a second curve of one layer and diameter.
    if (next < list.size()) {
        // Only the first left-over record is reported. The note after it gives the first of the
        // reasons below that fits, checked in that order.
        const ManualCurveRecord& r = list[next];
        cmn.LINERR = RecordLine(input, kind, true, next + 1);
        const double dia = cv.ConvertLength(r.Diameter);
        bool known = false;
        for (int d = 1; d <= cmn.NUMDIA; ++d) known = known || std::fabs(dia - cmn.DIAM(d)) <= EpsLength(cmn);
        write(cmn.NF18, Format("(/,' **** SR/READG3 : MANUAL %K CURVE NOT USED  NL,DIA=',i5,a)", kind).c_str()),
            r.Layer, Common::Text(Common::SpacedFull(dia, 10, 3));
        if (r.Layer < 1 || r.Layer > cmn.NUMLAY)
            write(cmn.NF18, "(' The profile has the layers 1 to',i5)"), cmn.NUMLAY;
        else if (!known)
            write(cmn.NF18, "(' The diameter is none of the profile''s diameters')");
        else if (LayerCode(cmn, kind, r.Layer) != 0)
            write(cmn.NF18, Format("(' The layer''s %K code is',i5,', not 0')", kind).c_str()),
                LayerCode(cmn, kind, r.Layer);
        else
            write(cmn.NF18, "(' A curve of this layer and diameter is given before')");
        return false;
    }
    return true;
}

// One modification record in a common form: L1, L2, diameter, values.
struct Modification {
    int L1 = 0;
    int L2 = 0;
    double diameter = 0.0;
    std::vector<double> F;
};

// Only F3, the gap, is a length and converted. The other five factors pass unchanged.
Modification Convert(const VaskolCommon& cmn, const PyModificationRecord& r) {
    const auto& cv = *cmn.CONVERTER;
    return {r.FirstLayer, r.LastLayer, cv.ConvertLength(r.Diameter),
            {r.F1, r.F2, cv.ConvertLength(r.F3), r.F4, r.F5, r.F6}};
}

// t-z and Q-z records carry five ratios, and none of them is converted.
Modification Convert(const VaskolCommon& cmn, const TzQzModificationRecord& r) {
    return {r.FirstLayer, r.LastLayer, cmn.CONVERTER->ConvertLength(r.Diameter),
            std::vector<double>(r.F, r.F + 5)};
}

// Reads records until one with L1 = 0 closes the list. Each record covers layers L1..L2, either
// for one diameter or, when its diameter is below EpsLength, for all diameters. It copies its
// values into the PYMOD, TZMOD or QZMOD entry of every layer and diameter it covers. NOW holds the
// record number for the messages, and a failure returns false with LINERR at the record.
template <typename Record>
bool Modifications(VaskolCommon& cmn, const InputData& input, Kind kind, const std::vector<Record>& list) {
    fem::common_write write(cmn);
    // The factors are ratios, the diameters and the p-y gap F3 lengths.
    const double eps = cmn.EPS;
    const double epsLength = EpsLength(cmn);
    int last1 = 0;
    int last2 = 0;
    double previous = 0.0;
    bool tension = false;
    // The last range given so far for every diameter (index 0: the records
    // for every diameter): the ranges of one diameter follow each other.
    std::vector<std::pair<int, int>> range(static_cast<std::size_t>(cmn.NUMDIA) + 1, {0, 0});
    // The loop ends only at the closing record or at an error.
    for (int j = 1;; ++j) {
        cmn.NOW = j;
        cmn.LINERR = RecordLine(input, kind, false, static_cast<std::size_t>(j));
        if (j > static_cast<int>(list.size())) {
            write(cmn.NF18, Format("(/,' **** SR/READG3 : %K MODIF LIST ENDS BEFORE ITS LAST LAYER  NOW,NUMLAY=',"
                                   "2i5)",
                                   kind).c_str()),
                j, cmn.NUMLAY;
            return false;
        }
        const Modification m = Convert(cmn, list[static_cast<std::size_t>(j - 1)]);
        // L1 = 0 closes the list, and the rest of that record is not checked.
        if (m.L1 == 0) break;
        int code = 0;
        // Every record's range starts at a layer (not only the first's):
        // a range from below layer 1 would be stored outside the tables.
        if ((j == 1 && m.L1 != 1) || m.L1 < 1 || m.L2 < m.L1) code = 1;
        if (m.L2 > cmn.NUMLAY) code = 2;
        // A record with the same diameter as the record just before it must start past that
        // record's last layer. For example, after 1..3 for diameter 0.5, a record 3..5 for 0.5
        // gets code 1. Being the later test, this one overrides a code 2 set above.
        if (std::fabs(m.diameter - previous) < epsLength && m.L1 <= last2) code = 1;
        if (code == 1) {
            write(cmn.NF18,
                  Format("(/,' **** SR/READG3 : %K MODIF LAYER SEQUENCE ERROR',/,' NOW,L1,L2,LAST1,LAST2=',5i5)",
                         kind).c_str()),
                j, m.L1, m.L2, last1, last2;
            return false;
        }
        if (code == 2) {
            write(cmn.NF18, Format("(/,' **** SR/READG3 : %K MODIF LAYER ERROR  LAY,NUMLAY=',2i5)", kind).c_str()), m.L2,
                cmn.NUMLAY;
            return false;
        }
        // By default the record covers diameters 1..NUMDIA. A given diameter narrows this to the
        // one profile diameter matching it within EpsLength.
        int first = 1;
        int lastDiameter = cmn.NUMDIA;
        if (m.diameter >= epsLength) {
            first = 0;
            for (int d = 1; d <= cmn.NUMDIA; ++d) {
                if (std::fabs(m.diameter - cmn.DIAM(d)) <= epsLength) {
                    first = d;
                    break;
                }
            }
            if (first == 0) {
                write(cmn.NF18, Format("(/,' **** SR/READG3 : %K MODIF DIAM  NOW,DIA=',i5,a)", kind).c_str()), j,
                    Common::Text(Common::SpacedFull(m.diameter, 10, 3));
                return false;
            }
            lastDiameter = first;
        }
        // The next range of a diameter starts at the layer after its last
        // one: neither an overlap nor a gap (whose layers would keep the
        // start values without a word).
        const auto [previous1, previous2] = range[static_cast<std::size_t>(m.diameter >= epsLength ? first : 0)];
        if (m.L1 <= previous2 || (previous2 > 0 && m.L1 != previous2 + 1)) {
            write(cmn.NF18,
                  Format("(/,' **** SR/READG3 : %K MODIF LAYER SEQUENCE ERROR',/,' NOW,L1,L2,LAST1,LAST2=',5i5)",
                         kind).c_str()),
                j, m.L1, m.L2, previous1, previous2;
            return false;
        }
        range[static_cast<std::size_t>(m.diameter >= epsLength ? first : 0)] = {m.L1, m.L2};
        const std::vector<double>& F = m.F;
        code = 0;
        // For p-y, F2 and F6 must be at least eps, F4 must lie in 0..1 and the others must not be
        // negative, with F3 checked against epsLength. The last failing test sets the code, so the
        // highest-numbered fault is reported.
        if (kind == Kind::Py) {
            if (F[0] < -eps) code = 1;
            if (F[1] < eps) code = 2;
            if (F[2] < -epsLength) code = 3;
            if (F[3] > 1.0 + eps) code = 4;
            if (F[3] < -eps) code = 5;
            if (F[4] < -eps) code = 6;
            if (F[5] < eps) code = 7;
        } else {
            if (F[0] < -eps) code = 1;
            if (F[1] < -eps) code = 2;
            if (F[2] < eps) code = 3;
            if (F[3] < -eps) code = 4;
            if (F[4] < eps) code = 5;
        }
        if (code != 0) {
            write(cmn.NF18, Format("(/,' **** SR/READG3 : %K MODIF VALUES  NOW,IERR=',2i5)", kind).c_str()), j, code;
            return false;
        }
        // A positive second Q-z value allows tension at the pile tip. The warning is written once,
        // after the whole list is read.
        if (kind == Kind::Qz && F[1] > eps) tension = true;
        // Where an all-diameter record and a single-diameter record cover the same layer, the
        // later record's values overwrite the earlier ones.
        for (int L = m.L1; L <= m.L2; ++L) {
            for (int d = first; d <= lastDiameter; ++d) {
                if (kind == Kind::Py) {
                    for (int i = 0; i < 6; ++i) cmn.PYMOD(d, L)[static_cast<std::size_t>(i)] = F[static_cast<std::size_t>(i)];
                } else if (kind == Kind::Tz) {
                    for (int i = 0; i < 5; ++i) cmn.TZMOD(d, L)[static_cast<std::size_t>(i)] = F[static_cast<std::size_t>(i)];
                } else {
                    for (int i = 0; i < 5; ++i) cmn.QZMOD(d, L)[static_cast<std::size_t>(i)] = F[static_cast<std::size_t>(i)];
                }
            }
        }
        // These feed only the same-diameter test of the next record.
        last1 = m.L1;
        last2 = m.L2;
        previous = m.diameter;
        // Every record up to the closing one is read, whatever the order of
        // the diameters: a record after the one that reaches the last layer
        // of the last diameter is not passed over.
    }
    if (tension) write(cmn.NF18, "(/,' **** SR/READGE WARNING : PILE TIP TENSION ALLOWED',/,' ')");
    return true;
}

// Checks that the row count equals NUMDSP, then converts each row into the DSP tables. Levels must
// rise by at least EpsLength, and hole diameters must not be negative.
bool GivenSoilDisplacements(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& cv = *cmn.CONVERTER;
    const auto& list = profile.GetVaskolInputData().GetGivenSoilDisplacements();
    const auto& input = profile.GetVaskolInputData();
    const char* const section = "GIVEN SOIL DISPLACEMENTS";
    // The list and NUMDSP must agree: a row past NUMDSP would be dropped.
    if (list.size() != static_cast<std::size_t>(cmn.NUMDSP)) {
        // The message tells whether rows are missing or extra, with the count clamped to fit its
        // i5 field.
        const bool shorter = list.size() < static_cast<std::size_t>(cmn.NUMDSP);
        write(cmn.NF18, shorter ? "(/,' **** SR/READG3 : GIVEN SOIL DISPL LIST TOO SHORT  NUMDSP,ROWS=',2i5)"
                                : "(/,' **** SR/READG3 : GIVEN SOIL DISPL LIST TOO LONG  NUMDSP,ROWS=',2i5)"),
            cmn.NUMDSP, static_cast<int>(std::min<std::size_t>(list.size(), 99999));
        // The last row, or the first one too many; the control value
        // NUMDSP when the section is not there.
        const int line = shorter ? input.GetRowLine(section, list.size())
                                 : input.GetRowLine(section, static_cast<std::size_t>(cmn.NUMDSP) + 1);
        // LINERR uses the row's line, else the section header's, else the NUMDSP line.
        cmn.LINERR = line != 0 ? line : input.GetLine(section) != 0 ? input.GetLine(section) : input.GetLine("NUMDSP");
        return false;
    }
    // The first level must exceed -1000000 m, in the profile's units.
    double zlast = -1000000.0 * cmn.LFACT;
    for (int n = 1; n <= cmn.NUMDSP; ++n) {
        const auto& r = list[static_cast<std::size_t>(n - 1)];
        cmn.LINERR = input.GetRowLine(section, static_cast<std::size_t>(n));
        cmn.DSPZ(n) = cv.ConvertLength(r.Level);
        cmn.DSPX(n) = cv.ConvertLength(r.DisplacementX);
        cmn.DSPY(n) = cv.ConvertLength(r.DisplacementY);
        cmn.DSPZZ(n) = cv.ConvertLength(r.DisplacementZ);
        cmn.DSPHOL(n) = cv.ConvertLength(r.HoleDiameter);
        // Each level must exceed the previous one by at least EpsLength. For example, levels -10,
        // -5, -5 fail at n = 3.
        if (cmn.DSPZ(n) - zlast < EpsLength(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG3 : GIVEN SOIL DISPL SEQUENCE ERROR',/,' N,ZLAST,ZNOW=',i5,2a)"), n,
                Common::Text(Common::SpacedFull(zlast, 10, 3)), Common::Text(Common::SpacedFull(cmn.DSPZ(n), 10, 3));
            return false;
        }
        zlast = cmn.DSPZ(n);
        if (cmn.DSPHOL(n) < -EpsLength(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG3 : HOLE DIAM   N,HOLDIA=',i5,a)"), n,
                Common::Text(Common::SpacedFull(cmn.DSPHOL(n), 10, 3));
            return false;
        }
    }
    // LINERR is cleared so later messages do not point at the last row.
    cmn.LINERR = 0;
    return true;
}

}  // namespace

// Reads p-y curves, p-y modifications, t-z curves, t-z modifications, Q-z curves, Q-z
// modifications and the given soil displacements, in that order. IERR stays 4 until all of them
// succeed. A failure returns at once with IERR 4 and LINERR at the failing line, and the later
// sections are not read.
void READG3(VaskolCommon& cmn, int maxPyPoints, const Profile& profile) {
    const auto& input = profile.GetVaskolInputData();
    cmn.IERR = 4;
    if (!ManualCurves(cmn, input, Kind::Py, maxPyPoints, input.GetManualPyCurves())) return;
    if (!Modifications(cmn, input, Kind::Py, input.GetPyModifications())) return;
    if (!ManualCurves(cmn, input, Kind::Tz, maxPyPoints, input.GetManualTzCurves())) return;
    if (!Modifications(cmn, input, Kind::Tz, input.GetTzModifications())) return;
    // The Q-z data come as section objects, and their record lists are what the common routines
    // take.
    const auto qzCurves = input.GetManualQzPileTipResistanceDataSection();
    const auto qzModifications = input.GetQzPileTipResistanceDataModificationSection();
    if (!ManualCurves(cmn, input, Kind::Qz, maxPyPoints, qzCurves.GetRecords())) return;
    if (!Modifications(cmn, input, Kind::Qz, qzModifications.GetRecords())) return;
    if (!GivenSoilDisplacements(cmn, profile)) return;
    cmn.LINERR = 0;
    cmn.IERR = 0;
}

}  // namespace vaskol
