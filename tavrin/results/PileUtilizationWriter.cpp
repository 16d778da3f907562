#include "tavrin/results/PileUtilizationWriter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/FileReplacement.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace Print {
namespace {

// Single-precision values of the conversion factors, held as doubles.
constexpr double kMilli = 0.0010000000474974513;   // 0.001
constexpr double kCenti = 0.009999999776482582;    // 0.01
constexpr double kMicro = 9.999999974752427e-07;   // 1e-6
constexpr double kKgf = 0.009806999936699867;      // 0.009807

// A conversion multiplies by `factor`, or divides by `divisor` when it is set.
struct Conversion {
    double factor;
    double divisor = 0.0;
    double operator()(double v) const { return divisor != 0.0 ? v / divisor : v * factor; }
};
struct UnitSystem {
    Conversion force, moment, stress, length;
};

// By stress unit code 1..16: input force and length units.
const UnitSystem kUnits[16] = {
    {{kMilli}, {kMilli}, {kMicro}, {1.0}},                                  // 1  N, m
    {{1.0}, {1.0}, {kMilli}, {1.0}},                                        // 2  kN, m
    {{1.0}, {12.0}, {0.0, 144.0}, {1.0}},                                   // 3  kipf, ft
    {{1.0}, {1.0}, {1.0}, {0.0, 12.0}},                                     // 4  kipf, in
    {{1.0}, {kCenti}, {10.0}, {kCenti}},                                    // 5  kN, cm
    {{kMilli}, {9.999999747378752e-06}, {kCenti}, {kCenti}},                // 6  N, cm
    {{kMilli}, {kMicro}, {1.0}, {kMilli}},                                  // 7  N, mm
    {{1.0}, {kMilli}, {1000.0}, {kMilli}},                                  // 8  kN, mm
    {{1000.0}, {1000.0}, {1.0}, {1.0}},                                     // 9  MN, m
    {{1000.0}, {10.0}, {10000.0}, {kCenti}},                                // 10 MN, cm
    {{1000.0}, {1.0}, {1000000.0}, {kMilli}},                               // 11 MN, mm
    {{kKgf}, {kKgf}, {9.807000424189027e-06}, {1.0}},                       // 12 kgf, m
    {{kKgf}, {9.806999878492206e-05}, {0.09807000309228897}, {kCenti}},     // 13 kgf, cm
    {{kKgf}, {9.807000424189027e-06}, {9.807000160217285}, {kMilli}},       // 14 kgf, mm
    {{kMilli}, {0.012000000104308128}, {6.943999778741272e-06}, {1.0}},     // 15 lbf, ft
    {{kMilli}, {kMilli}, {kMilli}, {0.0, 12.0}},                            // 16 lbf, in
};

const UnitSystem* Units(int code) { return code >= 1 && code <= 16 ? &kUnits[code - 1] : nullptr; }

// The columns of the data lines. A value takes its column with the blanks
// before it (the report's "2x,f8.1" is one column of 10), so that it keeps a
// blank before it at every magnitude: the F form of the report where it
// fits, else the E form of the digits the column holds (Common::SpacedF).
// In the table a value is the F form in at least 8 columns, the E form only
// beyond what 23 columns hold, with the report's places or the more its
// quantity takes in the units of the run (PileUtilizationWriter::TablePlaces).
struct Column {
    int width;  // the listing's columns, the blanks before the value included
    int decimals;
};
constexpr Column kPenetration{9, 2};  // 1x,f8.2
constexpr Column kForce{10, 1};       // 2x,f8.1
constexpr Column kStress{10, 2};      // 2x,f8.2
constexpr Column kRatio{10, 3};       // 2x,f8.3

std::string Listed(double value, Column c, int width = 0) {
    return Common::SpacedF(value, width > 0 ? width : c.width, c.decimals);
}

std::string Tabled(double value, int places) {
    const std::string text = Common::SpacedF(value, 24, places);
    const std::size_t first = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t keep = std::max<std::size_t>(text.size() - first, 8);
    return text.substr(text.size() - std::min(keep, text.size()));
}

using Quantity = PileUtilizationWriter::Quantity;

// The listing's and the table's texts of one data line.
struct DataLine {
    explicit DataLine(const PileUtilizationWriter& w) : writer(w) {}
    const PileUtilizationWriter& writer;
    std::string listed, tabled;
    void Add(double value, Column c, Quantity q, int width = 0) {
        listed += Listed(value, c, width);
        tabled += ',';
        tabled += Tabled(value, writer.TablePlaces(q, c.decimals));
    }
};

// The nine converted values of a line (axial and lateral force, lateral and
// axial moment, the five stresses); the first in `firstWidth` columns.
void AddValues(const PileUtilizationWriter& w, DataLine& d, const double* v, int firstWidth) {
    d.Add(w.ConvertForce(v[0]), kForce, Quantity::Force, firstWidth);
    d.Add(w.ConvertForce(v[1]), kForce, Quantity::Force);
    d.Add(w.ConvertMoment(v[2]), kForce, Quantity::Moment);
    d.Add(w.ConvertMoment(v[3]), kForce, Quantity::Moment);
    for (std::size_t k = 4; k < 9; ++k) d.Add(w.ConvertStress(v[k]), kStress, Quantity::Stress);
}

// The header formats are written as the report prints them; two of them end
// their last item with a comma before the closing parenthesis, and two unit
// lines lack the comma between a literal and the following blanks
// ("'(m)'3x", "'-'6x"). The texts below are the same records with the
// separators in place.
const char* kHeader =
    "(/,a,1x,/,7x,'NODE LAY  PILE     LOCAL PILE FRCS AND MOMS BELOW NODE',8x,'RESULTING STRESS         "
    "ALLOWABLE STRESS','      UTILZN',/,16x,'PENETRN  AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM   AXL-STR   BND-STR   "
    "SHR-STR   AXL-STR   BND-STR     RATIO')";
const char* kHeaderCsv =
    "(/,a,/,',NODE,LAY,PILE,LOCAL PILE FRCS AND MOMS BELOW NODE,,,,   RESULTING STRESS,,,ALLOWABLE STRESS',',,"
    "UTILZN',/,',,,PENETRN,AXL-FRC,LAT-FRC,LAT-MOM,AXL-MOM,AXL-STR,BND-STR,SHR-STR,AXL-STR,BND-STR,RATIO')";
const char* kSummaryHeader =
    "(/,a,1x,/,7x,'NODE LAY   PILE   LC     LOCAL PILE FRCS AND MOMS BELOW NODE',8x,'RESULTING STRESS         "
    "ALLOWABLE STRESS','     UTILZN',/,16x,'PENETRN      AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM   AXL-STR   "
    "BND-STR   SHR-STR   AXL-STR   BND-STR     RATIO')";
const char* kSummaryHeaderCsv =
    "(/,a,/,',NODE,LAY,PILE,LC,LOCAL PILE FRCS AND MOMS BELOW NODE,,,,   RESULTING STRESS,,,ALLOWABLE STRESS',',,"
    "UTILZN',/,',,,PENETRN,,AXL-FRC,LAT-FRC,LAT-MOM,AXL-MOM,AXL-STR,BND-STR,SHR-STR,AXL-STR,BND-STR,RATIO')";

void WriteRunLog(TavrinCommon& cmn, const std::string& text) {
    if (cmn.NF16 <= 0) return;
    fem::common_write write(cmn);
    write(cmn.NF16, "(a)"), Common::Text(text);
}

}  // namespace

PileUtilizationWriter::PileUtilizationWriter(TavrinCommon& cmn, bool csv, const std::string& suffix)
    : cmn_(cmn), csv_(csv), rows_(static_cast<std::size_t>(std::max(0, cmn.NPH))) {
    fem::common_write write(cmn_);
    int status = Common::ReadyToWrite(kListing, suffix) ? 0 : 1;
    if (status == 0)
        Common::OpenUnit(cmn_, kListingUnit, kListing + suffix, "new", "formatted", status,
                         Common::OpenStatusRule::ZeroOnSuccess);
    if (status != 0) {
        // A result lost: the run ends with an error naming it.
        Common::NoteFailedWrite(kListing);
        WriteRunLog(cmn_, std::string("\n **** SR/PileUtilizationWriter : OPEN ERROR FOR FILE \"") + kListing +
                              "\"  IERR=" + std::to_string(status));
    }
    write(kListingUnit, "('        PILE UTILIZATION RATIO REPORT',/)");
    if (csv_) {
        int csvStatus = Common::ReadyToWrite(kCsv, suffix) ? 0 : 1;
        if (csvStatus == 0)
            Common::OpenUnit(cmn_, kCsvUnit, kCsv + suffix, "new", "formatted", csvStatus,
                             Common::OpenStatusRule::ZeroOnSuccess);
        if (csvStatus != 0) {
            write(kListingUnit, "('*** ERROR WRITING TO TAVRIN_CODECHECK.CSV FILE ***')");
            // A result lost: the run ends with an error naming it.
            Common::NoteFailedWrite(kCsv);
            WriteRunLog(cmn_, std::string("\n **** SR/PileUtilizationWriter : OPEN ERROR FOR FILE \"") + kCsv +
                                  "\"  IERR=" + std::to_string(csvStatus));
            csv_ = false;
        } else {
            write(kCsvUnit, "('        ,PILE UTILIZATION RATIO REPORT',/)");
        }
    }
    WriteCodeName();
}

PileUtilizationWriter::~PileUtilizationWriter() {
    auto close = [&](int unit, const char* file) {
        if (Common::CloseUnitChecked(cmn_, unit)) return;
        Common::NoteFailedWrite(file);
        WriteRunLog(cmn_, std::string("\n **** SR/PileUtilizationWriter : ERROR WRITING FILE \"") + file + "\"");
        cmn_.IERR = 1;
    };
    close(kListingUnit, kListing);
    if (csv_) close(kCsvUnit, kCsv);
}

void PileUtilizationWriter::WriteCodeName() {
    const char* name = cmn_.NURCHK >= 1 && cmn_.NURCHK <= 3 ? CodeCheckName(cmn_.NURCHK) : "No Type Selected";
    const std::string text = Common::Padded(name, 30);
    fem::common_write write(cmn_);
    write(kListingUnit, "(/,'Pile Code Check: ',a)"), Common::Text(text);
    if (csv_) write(kCsvUnit, "(/,'Pile Code Check: ',a,/)"), Common::Text(text);
}

bool PileUtilizationWriter::UsUnits() const {
    const int code = cmn_.ICCUNI;
    return code == 3 || code == 4 || code == 15 || code == 16;
}

// The values held are in the input's units (the description's times the
// unit factors), the units the stress unit code names.
double PileUtilizationWriter::ConvertForce(double value) const {
    const UnitSystem* u = Units(cmn_.ICCUNI);
    return u ? u->force(value) : 0.0;
}
double PileUtilizationWriter::ConvertMoment(double value) const {
    const UnitSystem* u = Units(cmn_.ICCUNI);
    return u ? u->moment(value) : 0.0;
}
double PileUtilizationWriter::ConvertStress(double value) const {
    const UnitSystem* u = Units(cmn_.ICCUNI);
    return u ? u->stress(value) : 0.0;
}
double PileUtilizationWriter::ConvertLength(double value) const {
    const UnitSystem* u = Units(cmn_.ICCUNI);
    return u ? u->length(value) : 0.0;
}

int PileUtilizationWriter::TablePlaces(Quantity q, int decimals) const {
    // The ratio of a value of the report to its value in kN, m and MPa: 1
    // where P7 names the units of the factors; for the US units that of
    // kipf, ft and ksi to them (0.22, 3.28, 0.145: within a digit).
    const double F = cmn_.FRCFAC, L = cmn_.LENFAC;
    double ratio = 1.0;
    switch (q) {
        case Quantity::Length: ratio = ConvertLength(L); break;
        case Quantity::Force: ratio = ConvertForce(F); break;
        case Quantity::Moment: ratio = ConvertMoment(F * L); break;
        case Quantity::Stress: ratio = ConvertStress(F / (L * L)) / kMilli; break;
        case Quantity::Ratio: break;
    }
    return Common::DecimalsKeepingDigits(decimals, ratio);
}

void PileUtilizationWriter::WriteUnitLine(const char* us, const char* usCsv, const char* si, const char* siCsv) {
    fem::common_write write(cmn_);
    const bool usUnits = UsUnits();
    write(kListingUnit, usUnits ? us : si);
    if (csv_) write(kCsvUnit, usUnits ? usCsv : siCsv);
}

void PileUtilizationWriter::WriteHeader(int pile) {
    if (pile < 1 || static_cast<std::size_t>(pile) > cmn_.PILNAM.size()) return;
    const auto& name = cmn_.PILNAM[static_cast<std::size_t>(pile - 1)];
    lines_ = 0;  // the pile's lines of this print follow
    linePile_ = pile;
    fem::common_write write(cmn_);
    write(kListingUnit, kHeader), name;
    if (csv_) write(kCsvUnit, kHeaderCsv), name;
    WriteUnitLine("(18x,'(ft)',3x,'(kipf)',4x,'(kipf)',3x,'(kipf*in)',1x,'(kipf*in)',3x,'(ksi)',5x,'(ksi)',5x,'(ksi)',"
                  "5x,'(ksi)',5x,'(ksi)',8x,'-')",
                  "(',,,(ft)',',(kipf)',',(kipf)',',(kipf*in)',',(kipf*in)',',(ksi)',',(ksi)',',(ksi)',',(ksi)',',("
                  "ksi)',',-')",
                  "(19x,'(m)',5x,'(kN)',5x,'(kN)',5x,'(kN*m)',5x,'(kN*m)',5x,'(MPa)',5x,'(MPa)',5x,'(MPa)',5x,'(MPa)',"
                  "5x,'(MPa)',7x,'-')",
                  "(',,,(m)',',(kN)',',(kN)',',(kN*m)',',(kN*m)',',(MPa)',',(MPa)',',(MPa)',',(MPa)',',(MPa)',',-')");
}

double PileUtilizationWriter::Penetration(int pile, int node) const {
    const std::size_t p = static_cast<std::size_t>(pile - 1), n = static_cast<std::size_t>(node - 1);
    const double z = p < cmn_.ZNOD.size() && n < cmn_.ZNOD[p].size() ? cmn_.ZNOD[p][n] : 0.0;
    return ConvertLength(z - cmn_.CCZREF);
}

int PileUtilizationWriter::Layer(int pile, int node) const {
    const std::size_t p = static_cast<std::size_t>(pile - 1), n = static_cast<std::size_t>(node - 1);
    return p < cmn_.LAYNOD.size() && n < cmn_.LAYNOD[p].size() ? cmn_.LAYNOD[p][n] : 0;
}

void PileUtilizationWriter::WriteNodeLine(int pile, int node) {
    if (pile < 1 || node < 1) return;
    const auto& v = line_.values;
    const int layer = Layer(pile, node);
    const double pen = Penetration(pile, node);
    DataLine d{*this};
    d.Add(pen, kPenetration, Quantity::Length);
    AddValues(*this, d, v.data(), kForce.width);
    d.Add(v[9], kRatio, Quantity::Ratio);
    fem::common_write write(cmn_);
    write(kListingUnit, "(5x,2i4,a)"), node, layer, Common::Text(d.listed);
    if (csv_) write(kCsvUnit, "(',',2(i4,','),a)"), node, layer, Common::Text(d.tabled.substr(1));
    ++lines_;
    KeepSummaryRow(pile, static_cast<std::size_t>(lines_), node);
}

void PileUtilizationWriter::KeepSummaryRow(int pile, std::size_t position, int node) {
    if (static_cast<std::size_t>(pile) > rows_.size()) rows_.resize(static_cast<std::size_t>(pile));
    auto& rows = rows_[static_cast<std::size_t>(pile - 1)];
    SummaryRow row;
    row.ratio = line_.values[9];
    row.loadVector = cmn_.LVEC;
    row.node = node;
    for (std::size_t k = 0; k < 9; ++k) row.values[k] = line_.values[k];
    if (rows.size() < position) {
        rows.push_back(row);
    } else if (Beyond(row.ratio, rows[position - 1].ratio)) {
        rows[position - 1] = row;
    }
}

bool PileUtilizationWriter::Take(int pile, int element) {
    const std::size_t p = static_cast<std::size_t>(pile - 1), e = static_cast<std::size_t>(element - 1);
    if (p >= cmn_.ELTYP.size() || e >= cmn_.ELTYP[p].size()) return false;
    const int type = cmn_.ELTYP[p][e];
    if (type < 1 || static_cast<std::size_t>(type) > cmn_.CRSEC.size()) return false;
    const auto& section = cmn_.CRSEC[static_cast<std::size_t>(type - 1)];
    line_.diameter = section[0];
    line_.wall = section[1];
    line_.yield = section[11];
    for (std::size_t k = 0; k < 10; ++k) line_.values[k] = cmn_.CodeCheckResult(k + 1);
    return true;
}

void PileUtilizationWriter::WriteNodeResults(int pile, int node, bool lowerEnd) {
    if (pile < 1 || static_cast<std::size_t>(pile) > cmn_.NELPIL.size()) return;
    const int nodes = cmn_.NELPIL[static_cast<std::size_t>(pile - 1)] + 1;
    if (node < 1 || node > nodes) return;
    // The line positions count the lines of one pile in one print: they
    // start again with every other pile, even one whose last node was not
    // reported.
    if (pile != linePile_) {
        linePile_ = pile;
        lines_ = 0;
    }
    if (!lowerEnd) {
        if (node < 2 || !Take(pile, node - 1)) return;
        if (node == nodes) {
            WriteNodeLine(pile, node);
            lines_ = 0;
            linePile_ = 0;
        }
        return;
    }
    if (node == nodes) return;  // no element below the last node
    if (node == 1) {
        if (Take(pile, 1)) WriteNodeLine(pile, node);
        return;
    }
    const Line current = line_;
    if (!Take(pile, node)) return;
    const Line taken = line_;
    if (taken.diameter != current.diameter || taken.wall != current.wall || taken.yield != current.yield) {
        // A change of cross-section: the upper end's line, then the lower's.
        line_ = current;
        WriteNodeLine(pile, node);
        line_ = taken;
        WriteNodeLine(pile, node);
        return;
    }
    if (!Beyond(taken.values[9], current.values[9])) line_ = current;
    WriteNodeLine(pile, node);
}

void PileUtilizationWriter::WriteSummaryTitle() {
    fem::common_write write(cmn_);
    const char* title = "(/,/,'        PILE UTILIZATION RATIO SUMMARY REPORT',/)";
    write(kListingUnit, title);
    if (csv_) write(kCsvUnit, title);
    WriteCodeName();
}

void PileUtilizationWriter::WriteSummaryHeader(int pile) {
    if (pile < 1 || static_cast<std::size_t>(pile) > cmn_.PILNAM.size()) return;
    const auto& name = cmn_.PILNAM[static_cast<std::size_t>(pile - 1)];
    fem::common_write write(cmn_);
    write(kListingUnit, kSummaryHeader), name;
    if (csv_) write(kCsvUnit, kSummaryHeaderCsv), name;
    WriteUnitLine("(18x,'(ft)',3x,'-',3x,'(kipf)',4x,'(kipf)',3x,'(kipf*in)',1x,'(kipf*in)',3x,'(ksi)',5x,'(ksi)',5x,"
                  "'(ksi)',5x,'(ksi)',5x,'(ksi)',8x,'-')",
                  "(',,,(ft)',',-',',(kipf)',',(kipf)',',(kipf*in)',',(kipf*in)',',(ksi)',',(ksi)',',(ksi)',',(ksi)',"
                  "',(ksi)',',-')",
                  "(19x,'(m)',3x,'-',5x,'(kN)',5x,'(kN)',5x,'(kN*m)',5x,'(kN*m)',5x,'(MPa)',5x,'(MPa)',5x,'(MPa)',5x,"
                  "'(MPa)',5x,'(MPa)',7x,'-')",
                  "(',,,(m)',',-',',(kN)',',(kN)',',(kN*m)',',(kN*m)',',(MPa)',',(MPa)',',(MPa)',',(MPa)',',(MPa)',"
                  "',-')");
}

void PileUtilizationWriter::WriteSummaryLine(int pile) {
    if (pile < 1 || static_cast<std::size_t>(pile) > rows_.size()) return;
    fem::common_write write(cmn_);
    std::size_t position = 0;
    for (const SummaryRow& row : rows_[static_cast<std::size_t>(pile - 1)]) {
        ++position;
        const auto& v = row.values;
        const int node = row.node;
        const int layer = Layer(pile, node);
        const double pen = Penetration(pile, node);
        DataLine at{*this}, d{*this};
        at.Add(pen, kPenetration, Quantity::Length);
        AddValues(*this, d, v.data(), kForce.width - 1);  // 1x,f8.1 after the load vector
        d.Add(row.ratio, kRatio, Quantity::Ratio);
        write(kListingUnit, "(5x,2i4,a,1x,i4,a)"), node, layer, Common::Text(at.listed), row.loadVector,
            Common::Text(d.listed);
        if (csv_) {
            write(kCsvUnit, "(',',2(i4,','),a,',',i4,a)"), node, layer, Common::Text(at.tabled.substr(1)),
                row.loadVector, Common::Text(d.tabled);
        }
    }
}

void PileUtilizationWriter::WriteMaximumSummaryTitle() {
    fem::common_write write(cmn_);
    const char* title = "(/,/,'        PILE MAXIMUM UTILIZATION RATIO SUMMARY REPORT',/)";
    write(kListingUnit, title);
    if (csv_) write(kCsvUnit, title);
    WriteCodeName();
}

void PileUtilizationWriter::WriteMaximumSummaryHeader() {
    fem::common_write write(cmn_);
    write(kListingUnit,
          "(/,10x,'LC       LOCAL PILEHEAD FORCES AND MOMENTS',5x,'PILE       STRESSES AT MAX U.R         UTILZN',/,"
          "17x,'AXL-FRC   LAT-FRC   LAT-MOM   AXL-MOM  PENETRN  AXL-STR   BND-STR   SHR-STR    RATIO')");
    if (csv_) {
        write(kCsvUnit,
              "(/,/,',LC,LOCAL PILEHEAD FORCES AND MOMENTS,,,,PILE,   STRESSES AT MAX U.R,,,UTILZN',/,',,AXL-FRC,"
              "LAT-FRC,LAT-MOM,AXL-MOM,PENETRN,AXL-STR,BND-STR,SHR-STR,RATIO')");
    }
    WriteUnitLine("(11x,'-',6x,'(kipf)',4x,'(kipf)',2x,'(kipf*in)',1x,'(kipf*in)',3x,'(ft)',4x,'(ksi)',5x,'(ksi)',5x,"
                  "'(ksi)',7x,'-')",
                  "(',-',',(kipf)',',(kipf)',',(kipf*in)',',(kipf*in)',',(ft)',',(ksi)',',(ksi)',',(ksi)',',-')",
                  "(11x,'-',6x,'(kN)',5x,'(kN)',5x,'(kN*m)',5x,'(kN*m)',5x,'(m)',5x,'(MPa)',5x,'(MPa)',5x,'(MPa)',7x,"
                  "'-')",
                  "(',-',',(kN)',',(kN)',',(kN*m)',',(kN*m)',',(m)',',(MPa)',',(MPa)',',(MPa)',',-')");
}

void PileUtilizationWriter::WriteMaximumSummaryLine(int pile, int loadVector) {
    if (loadVector < 1 || static_cast<std::size_t>(loadVector) > cmn_.CCMAX.size()) return;
    const auto& records = cmn_.CCMAX[static_cast<std::size_t>(loadVector - 1)];
    if (pile < 1 || static_cast<std::size_t>(pile) > records.size()) return;
    const auto& r = records[static_cast<std::size_t>(pile - 1)];
    DataLine d{*this};
    d.Add(ConvertForce(r[2]), kForce, Quantity::Force, kForce.width + 1);  // 3x,f8.1 after the load vector
    d.Add(ConvertForce(r[3]), kForce, Quantity::Force);
    d.Add(ConvertMoment(r[4]), kForce, Quantity::Moment);
    d.Add(ConvertMoment(r[5]), kForce, Quantity::Moment);
    d.Add(ConvertLength(r[9] - cmn_.CCZREF), kPenetration, Quantity::Length);
    d.Add(ConvertStress(r[6]), kStress, Quantity::Stress, kStress.width - 1);  // 1x,f8.2 after the penetration
    d.Add(ConvertStress(r[7]), kStress, Quantity::Stress);
    d.Add(ConvertStress(r[8]), kStress, Quantity::Stress);
    d.Add(r[0], kRatio, Quantity::Ratio);
    fem::common_write write(cmn_);
    write(kListingUnit, "(8x,i4,a)"), loadVector, Common::Text(d.listed);
    if (csv_) write(kCsvUnit, "(',',i4,a)"), loadVector, Common::Text(d.tabled);
}

std::size_t PileUtilizationWriter::SummaryRowCount(int pile) const {
    return pile >= 1 && static_cast<std::size_t>(pile) <= rows_.size() ? rows_[static_cast<std::size_t>(pile - 1)].size()
                                                                        : 0;
}

}  // namespace Print
