#include "tavrin/input/PileDataFileReader.hpp"

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/TubeRatio.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/PileDataLists.hpp"
#include "tavrin/frame/PileGroupAxes.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;

// Rows of the revision-5 cross-section tables, and the most cross-section
// types a pile data file may hold.
constexpr int kCrossSectionRows = 200;
// The most elements of one pile (the generator's node limit is 451).
constexpr int kMaxElements = 450;

[[noreturn]] void EndRun(TavrinCommon& c) {
    c.IERR = -1;
    PRGLOG(c, -1);
    throw Common::FailedanalysisException();
}

// A value of the file as the messages show it (a NaN or an infinity as its
// name: no such value is written as a number).
std::string ValueText(double v) {
    return std::isfinite(v) ? Common::EditE(v, 12, 4, 0) : Common::EditNonFinite(v, 12);
}

// The largest magnitude of a value of the file: stiffnesses, loads and
// levels are products and differences of several values, which must stay
// finite numbers (the rule of the analysis input).
constexpr double kLargestValue = 1.0e100;

bool Bounded(double v) { return std::fabs(v) <= kLargestValue; }

// The largest relative difference of an element's length from the distance
// of its nodes.
constexpr double kLengthTolerance = 0.01;

// A value that a stiffness, a stress or a length is divided by must be a
// normal number above 0 (a subnormal one makes its quotient infinite).
bool UsableDivisor(double v) { return v > 0.0 && std::isnormal(v); }

// What is wrong with a value that is refused.
const char* Fault(double v, bool divisor) {
    if (!std::isfinite(v)) return "not a finite number";
    if (!Bounded(v)) return "beyond 1.0E+100 in magnitude";
    return divisor ? "not a normal number above 0" : "";
}

// Where the reading stands, for the failure report of a read error.
enum class Stage { Date, Title, Tables, Piles };

class PileFileReader {
public:
    PileFileReader(TavrinCommon& c, BinaryFortranReader& r) : cmn(c), reader(r), write(c) {}

    // The file is of the other revision than the analysis input.
    [[noreturn]] void OtherRevision(int revision) {
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' **** SR/PILEIN : FILE \"PILE.07\" IS A PILE DATA FILE OF REVISION',i2,"
                        "', TAVRIN.INP IS OF REVISION',i2,/,' Proposed action : Run NOBRAK on a NOBRAK.INP of the',"
                        "' revision of TAVRIN.INP',/,'                   (revision 5: version line',"
                        "' \"NOBRAK Version: 2009-09-01\"; revision 4: none)')"),
                revision, cmn.IREV == 5 ? 5 : 4;
        EndRun(cmn);
    }

    int Int() {
        std::int32_t v = 0;
        reader.ReadInt(v);
        return v;
    }
    double Real() {
        double v = 0.0;
        reader.ReadDouble(v);
        return v;
    }

    // The values just read must end their record: the generator writes each
    // block of values (a cross-section type, a pile's head, each coordinate
    // and special value list, the element lists) as one record, so a count
    // that does not fit the file shows where the record goes on. A count
    // that is too small left the rest of its record to be read as the next
    // values (an element count 0 for a pile with elements was taken, and the
    // run stopped in the solver; a cross-section type count 0 gave a pile
    // number that differs).
    // counts: the line of names and values; what: the values read; count:
    // the count that says how many; place: the line that names the place.
    void ExpectRecordEnd(const std::string& counts, const std::string& what, const std::string& count,
                         const std::string& place) {
        if (reader.RecordEnds()) return;
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,1x,a,/,"
                        "' Explanation     : ',a,' of file NF7',/,"
                        "'                   do not end with their record: ',a,/,"
                        "'                   does not fit the file',/,"
                        "' Proposed action : Check that correct input files are used',/,"
                        "'                   (run NOBRAK again on its input)')"),
                292, Common::Text(counts), Common::Text(what), Common::Text(count);
        write(cmn.NF16, "(' FILE \"PILE.07\" (UNIT NF7), ',a)"), Common::Text(place);
        EndRun(cmn);
    }

    // "NAME=" and its value as i5 writes it.
    static std::string Counts(const std::string& names, std::initializer_list<int> values) {
        std::string line = names + "=";
        for (int v : values) {
            std::string digits = std::to_string(v);
            line += std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
        }
        return line;
    }

    static std::string Place(const char* what, int number) {
        std::string digits = std::to_string(number);
        return std::string(what) + std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
    }

    void Read() {
        TavrinCommon& c = cmn;
        if (c.IREV == 5) {
            stage = Stage::Date;
            const int y = Int();
            const int m = Int();
            const int d = Int();
            // The date is a record of its own: a first record that goes on
            // is the title of a file of revision 4.
            if (reader.Left() != 0) OtherRevision(4);
            const std::vector<int> date{y, m, d};
            if (date != c.IRVDAT) {
                auto at = [&](std::size_t k) { return k < c.IRVDAT.size() ? c.IRVDAT[k] : 0; };
                write(c.NF16, "(/,' **** SR/PILEIN : Program revision date mismatch',/,/,' Date from TAVRIN formatted "
                              "input     : ',i4.4,i3.2,i3.2,/,' Date from file PILE.07 written by NOBRAK : ',i4.4,"
                              "i3.2,i3.2,/,/,' Check that NOBRAK and TAVRIN input data has same revision',' date')"),
                    at(0), at(1), at(2), y, m, d;
                EndRun(c);
            }
        }
        stage = Stage::Title;
        std::string title(80, ' ');
        reader.ReadText80(title);
        // The title is a record of its own: one that goes on began with the
        // date record of a file of revision 5.
        if (c.IREV != 5 && reader.Left() != 0) OtherRevision(5);
        c.PILTIT = title.c_str();

        stage = Stage::Tables;
        const int nph7 = Int();
        c.NCRS = Int();
        if (c.NCRS < 0 || c.NCRS > kCrossSectionRows) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,' NCRS,MAX=',2i5,"
                            "/,' Explanation     : Number of cross-section types NCRS from',/,'                   "
                            "file NF7 is outside the range 0 to MAX',/,' Proposed action : Check that correct input "
                            "files are used')"),
                    281, c.NCRS, kCrossSectionRows;
            EndRun(c);
        }
        const std::size_t types = static_cast<std::size_t>(c.IREV == 5 ? kCrossSectionRows : c.NCRS);
        c.CRSEC.assign(types, {});
        if (c.IREV == 5) {
            c.NSUBS.assign(types, 0);
            c.NYLDPT.assign(types, 0);
            c.SUBS.assign(types, {});
            c.YLDEA.assign(types, {});
            c.YLDEM.assign(types, {});
            c.YLDPA.assign(types, {});
            c.YLDPM.assign(types, {});
        }
        for (int unit : {c.NF14, c.NF16}) write(unit, "(/,' PILE DATA FILE USED : ',/,1x,a80)"), c.PILTIT;
        if (nph7 != c.NPH) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,' NPH7,NPH=',2i5,/,"
                            "' Explanation     : Number of piles mismatch. NPH7 is from',/,'                   file "
                            "PILE.07, NPH is from TAVRIN input file',/,' Proposed action : Correct NOBRAK or TAVRIN "
                            "input file and run NOBRAK again')"),
                    280, nph7, c.NPH;
            EndRun(c);
        }
        for (int t = 0; t < c.NCRS; ++t) {
            for (double& v : c.CRSEC[static_cast<std::size_t>(t)]) v = Real();
            ExpectRecordEnd(Counts("NCRS,ITYPE", {c.NCRS, t + 1}), "The 20 values of cross-section type ITYPE",
                            "the count of types NCRS", Place("CROSS-SECTION TYPE", t + 1));
        }
        if (c.IREV == 5) {
            for (int& v : c.NSUBS) v = Int();
            for (int& v : c.NYLDPT) v = Int();
            reader.ReadIntRecords(c.SUBS);
            const std::string ncrs = Counts("NCRS", {c.NCRS});
            ExpectRecordEnd(ncrs, "The sub-section tables of the types", "the count of types NCRS",
                            "THE REVISION-5 TABLES OF THE CROSS-SECTION TYPES");
            reader.ReadDoubleRecords(c.YLDEA);
            reader.ReadDoubleRecords(c.YLDEM);
            reader.ReadDoubleRecords(c.YLDPA);
            reader.ReadDoubleRecords(c.YLDPM);
            ExpectRecordEnd(ncrs, "The yield curve tables of the types", "the count of types NCRS",
                            "THE REVISION-5 TABLES OF THE CROSS-SECTION TYPES");
            for (int t = 1; t <= c.NCRS; ++t) CheckSubSections(t);
        }
        CheckSectionValues();

        stage = Stage::Piles;
        SizePileLists();
        for (int p = 1; p <= c.NPH; ++p) {
            pile = p;
            ReadPile(p);
        }
        CheckOffsets();
    }

    // The offsets of the position section move the pile nodes into the
    // superstructure's axes: their sum with a node coordinate must keep the
    // differences of the node positions.
    void CheckOffsets() {
        TavrinCommon& c = cmn;
        std::vector<TavrinCommon::Real3> points;
        for (std::size_t i = 0; i < c.XNOD.size() && i < c.YNOD.size() && i < c.ZNOD.size(); ++i)
            for (std::size_t n = 0; n < c.XNOD[i].size() && n < c.YNOD[i].size() && n < c.ZNOD[i].size(); ++n)
                points.push_back({c.XNOD[i][n], c.YNOD[i][n], c.ZNOD[i][n]});
        const double extent = PileGroupAxes::Extent(points);
        const int k = PileGroupAxes::OffsetBeyondExtent(c, extent);
        if (k == 0) return;
        const double offsets[3] = {c.DELTAX, c.DELTAY, c.DELTAZ};
        const char* names[3] = {"DELTAX", "DELTAY", "DELTAZ"};
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                        "' OFFSET,VALUE,EXTENT=',a7,1p,2e12.4,/,' Explanation     : The offset of the position section "
                        "of TAVRIN.INP',/,'                   is more than',e9.1,' times the extent of the pile',/,"
                        "'                   nodes of file \"PILE.07\": their positions in the',/,"
                        "'                   superstructure''s axes would lose their differences',/,"
                        "' Proposed action : Give the pile group''s position from an origin nearer',/,"
                        "'                   to the piles')"),
                294, names[k - 1], offsets[k - 1], extent, PileGroupAxes::kLargestOffsetRatio;
        EndRun(c);
    }

    // The per-pile lists written here hold NPH entries (the input reader
    // sized them; a smaller list is grown).
    void SizePileLists() { GrowPileDataLists(cmn); }

    void ReadPile(int p) {
        TavrinCommon& c = cmn;
        const std::size_t i = static_cast<std::size_t>(p - 1);
        c.PILNAM[i] = Common::Padded("Pile" + std::to_string(p), 72).c_str();
        const int np = Int();
        c.MASPIL[i] = Int();
        const int nd = Int();
        c.ITIP[i] = Int();
        // The first pile's head follows the cross-section types, a later
        // one the element lists of the pile before.
        ExpectRecordEnd(p == 1 ? Counts("NP,NCRS", {p, c.NCRS}) : Counts("NP,ND(NP-1)", {p, c.NELPIL[i - 1]}),
                        "The 4 numbers of the head of pile NP",
                        p == 1 ? "the count of cross-section types NCRS" : "the element count of the pile before",
                        Place("HEAD OF PILE", p));
        if (np != p) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/CRNF12  : An error condition was detected,',' ID =',i4,/,' NP1,NP2=',2i5,/,"
                            "' Explanation     : Pile number NP2 read from file NF7',/,'                   differs "
                            "from the expected value NP1',/,' Proposed action : Check that correct input files are "
                            "used')"),
                    410, p, np;
            c.IERR = 1;
        }
        if (nd < 0 || nd > kMaxElements) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,' NP,ND,MAX=',3i5,"
                            "/,' Explanation     : Number of elements ND of pile NP from',/,'                   file "
                            "NF7 is outside the range 0 to MAX',/,' Proposed action : Check that correct input files "
                            "are used')"),
                    290, p, nd, kMaxElements;
            EndRun(c);
        }
        c.NELPIL[i] = nd;
        const std::size_t nodes = static_cast<std::size_t>(nd) + 1;
        const std::size_t elements = static_cast<std::size_t>(nd);
        const std::string ndLine = Counts("NP,ND", {p, nd});
        const std::string ndText = "the element count ND of the pile";
        const char* axes[3] = {"The node X co-ordinates of pile NP", "The node Y co-ordinates of pile NP",
                               "The node Z co-ordinates of pile NP"};
        int axis = 0;
        for (auto* coordinate : {&c.XNOD, &c.YNOD, &c.ZNOD}) {
            (*coordinate)[i].assign(nodes, 0.0);
            for (double& v : (*coordinate)[i]) v = Real();
            ExpectRecordEnd(ndLine, axes[axis++], ndText, Place("PILE", p));
        }
        // Per component: spring stiffness, given forces, given displacements.
        for (auto& kind : c.NODVAL) kind[i].assign(nodes, {});
        const std::size_t order[3] = {0, 2, 1};
        for (std::size_t comp = 0; comp < 6; ++comp)
            for (std::size_t kind : order) {
                for (std::size_t n = 0; n < nodes; ++n) c.NODVAL[kind][i][n][comp] = Real();
                ExpectRecordEnd(ndLine, "The special node values of pile NP", ndText, Place("PILE", p));
            }
        c.DIAEL[i].assign(elements, 0.0);
        c.ELLEN[i].assign(elements, 0.0);
        c.ELTYP[i].assign(elements, 0);
        c.ELSTRN[i].assign(elements, 0.0);
        if (elements > 0) {
            for (std::size_t e = 0; e < elements; ++e) {
                c.DIAEL[i][e] = Real();
                c.ELLEN[i][e] = Real();
            }
            ExpectRecordEnd(ndLine, "The element diameters and lengths of pile NP", ndText, Place("PILE", p));
            for (std::size_t e = 0; e < elements; ++e) {
                c.ELTYP[i][e] = Int();
                c.ELSTRN[i][e] = Real();
            }
            ExpectRecordEnd(ndLine, "The element types and strains of pile NP", ndText, Place("PILE", p));
        }
        // The element types index the cross-section tables and, for
        // revision 5, their sub-section data. Only the NCRS types of the
        // file hold values (the table of revision 5 has 200 rows, the rows
        // beyond NCRS zeros).
        const int rows = std::min(c.NCRS, static_cast<int>(c.CRSEC.size()));
        for (std::size_t e = 0; e < elements; ++e) {
            const int t = c.ELTYP[i][e];
            if (t < 1 || t > rows) {
                for (int unit : {c.NF14, c.NF16})
                    write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                                "' NP,NE,ITYPE,MAX=',4i5,/,' Explanation     : Cross-section type ITYPE of element "
                                "NE',/,'                   of pile NP from file NF7 is outside the range 1 to MAX',/,"
                                "' Proposed action : Check that correct input files are used')"),
                        291, p, static_cast<int>(e + 1), t, rows;
                EndRun(c);
            }
            if (c.IREV == 5) CheckSubSections(t);
            CheckUsedType(t);
        }
        CheckPileValues(p, "node X co-ordinates", c.XNOD[i], false, "NODE");
        CheckPileValues(p, "node Y co-ordinates", c.YNOD[i], false, "NODE");
        CheckPileValues(p, "node Z co-ordinates", c.ZNOD[i], false, "NODE");
        const char* kinds[3] = {"node springs", "node displacements", "node forces"};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            std::vector<double> values;
            for (const auto& node : c.NODVAL[kind][i])
                for (double v : node) values.push_back(v);
            CheckPileValues(p, kinds[kind], values, false, "NODE", 6);
        }
        CheckPileValues(p, "element diameters", c.DIAEL[i], true, "ELEMENT");
        CheckPileValues(p, "element lengths", c.ELLEN[i], true, "ELEMENT");
        CheckPileValues(p, "element strains", c.ELSTRN[i], false, "ELEMENT");
        CheckElementDiameters(p);
        CheckElementLengths(p);
    }

    // The length of each element is the distance of its two nodes, as the
    // pile-data generator makes them (within its 0.1 % of a pile's length
    // against its segments): a node moved out of its pile's line, or a
    // length that is not its element's, would give the pile another shape
    // than the one its elements are analysed with.
    void CheckElementLengths(int p) {
        TavrinCommon& c = cmn;
        const std::size_t i = static_cast<std::size_t>(p - 1);
        for (std::size_t e = 0; e < c.ELLEN[i].size(); ++e) {
            const double dx = c.XNOD[i][e + 1] - c.XNOD[i][e];
            const double dy = c.YNOD[i][e + 1] - c.YNOD[i][e];
            const double dz = c.ZNOD[i][e + 1] - c.ZNOD[i][e];
            const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double length = c.ELLEN[i][e];
            if (std::fabs(distance - length) <= kLengthTolerance * length) continue;
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                            "' NP,NE,LENGTH,DISTANCE=',2i5,2a,/,' Explanation     : The length of element NE of pile "
                            "NP from file NF7',/,'                   differs from the distance of its two nodes by "
                            "more',/,'                   than 1 %',/,' Proposed action : Check that correct input "
                            "files are used')"),
                    295, p, static_cast<int>(e + 1), ValueText(length).c_str(), ValueText(distance).c_str();
            write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), PILE',i5,', ELEMENT',i5)"), p, static_cast<int>(e + 1);
            EndRun(c);
        }
    }

    // Every section value and yield curve value of the file is a finite
    // number.
    void CheckSectionValues() {
        TavrinCommon& c = cmn;
        for (int t = 1; t <= c.NCRS; ++t) {
            const auto& row = c.CRSEC[static_cast<std::size_t>(t - 1)];
            for (int k = 1; k <= 20; ++k) {
                const double v = row[static_cast<std::size_t>(k - 1)];
                if (!Bounded(v)) BadSectionValue(t, k, Fault(v, false));
            }
        }
        if (c.IREV != 5) return;
        const std::vector<std::array<double, 10>>* tables[4] = {&c.YLDEA, &c.YLDEM, &c.YLDPA, &c.YLDPM};
        for (std::size_t t = 0; t < c.YLDEA.size(); ++t) {
            for (int m = 0; m < 4; ++m) {
                for (std::size_t j = 0; j < 10; ++j) {
                    const double v = (*tables[m])[t][j];
                    if (Bounded(v)) continue;
                    for (int unit : {c.NF14, c.NF16})
                        write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                                    "' ITYPE,TABLE,POINT,VALUE=',3i5,a,/,' Explanation     : Yield curve value "
                                    "POINT of table TABLE (1 to 4: elastic',/,'                   axial force, elastic "
                                    "moment, plastic axial force, plastic',/,'                   moment) of "
                                    "cross-section type ITYPE from file NF7',/,'                   is ',a,/,"
                                    "' Proposed action : Check that correct input files are used')"),
                            284, static_cast<int>(t + 1), m + 1, static_cast<int>(j + 1), ValueText(v).c_str(),
                            Fault(v, false);
                    write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), CROSS-SECTION TYPE',i5)"), static_cast<int>(t + 1);
                    EndRun(c);
                }
            }
        }
    }

    [[noreturn]] void BadSectionValue(int t, int k, const char* what) {
        TavrinCommon& c = cmn;
        const double v = c.CRSEC[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(k - 1)];
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,' ITYPE,SLOT,VALUE=',"
                        "2i5,a,/,' Explanation     : Section value SLOT of cross-section type ITYPE',/,"
                        "'                   from file NF7 is ',a,/,' Proposed action : Check that correct input "
                        "files are used')"),
                283, t, k, ValueText(v).c_str(), what;
        write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), CROSS-SECTION TYPE',i5)"), t;
        EndRun(c);
    }

    // The section values that the analysis of an element of type t divides
    // by: the diameter, the area and the four stiffnesses, and for a simple
    // tube its wall and section modulus (a composite type has neither).
    // Types beyond NCRS hold no values of the file and are not examined.
    void CheckUsedType(int t) {
        TavrinCommon& c = cmn;
        if (t > c.NCRS) return;
        const auto& row = c.CRSEC[static_cast<std::size_t>(t - 1)];
        const bool composite = c.IREV == 5 && c.NSUBS[static_cast<std::size_t>(t - 1)] >= 2;
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8}) {
            if (composite && (k == 2 || k == 4)) continue;
            const double v = row[static_cast<std::size_t>(k - 1)];
            if (!UsableDivisor(v) || !Bounded(v)) BadSectionValue(t, k, Fault(v, true));
        }
        CheckAgainstTube(t);
    }

    // The area (slot 3), section modulus (4), EA, GA, EI and GJ (5 to 8) of
    // the tube of a simple type from its diameter (1), wall (2), E (13) and
    // G (14) as the pile-data generator forms them; empty when the type
    // holds no such tube (a modulus or wall that is not a positive number,
    // a wall above half the diameter) or its values are beyond a double.
    std::optional<std::array<double, 9>> TubeOf(int t) const {
        const auto& row = cmn.CRSEC[static_cast<std::size_t>(t - 1)];
        const double d = row[0], w = row[1], e = row[12], g = row[13];
        if (!(UsableDivisor(e) && UsableDivisor(g) && UsableDivisor(w) && w <= 0.5 * d)) return std::nullopt;
        const double pi = 4.0 * std::atan(1.0);
        const double inner = d - 2.0 * w;
        const double area = pi * (d - w) * w;
        const double inertia = pi * ((d * d) * (d * d) - (inner * inner) * (inner * inner)) * 0.015625;
        std::array<double, 9> v{};
        v[3] = area;
        v[4] = 2.0 * inertia / d;
        v[5] = area * e;
        v[6] = area * g;
        v[7] = inertia * e;
        v[8] = 2.0 * inertia * g;
        for (int k = 3; k <= 8; ++k)
            if (!std::isfinite(v[static_cast<std::size_t>(k)])) return std::nullopt;
        return v;
    }

    // The section values of an element's type t against those of its tube
    // (at least 1e-6 times them; a ratio, so the rule holds in every
    // unit system; a stiffer section is a model's own choice):
    // a stiffness of 1e-300 (or an EI of 1e-100) stopped the analysis in
    // its solvers, far from the file. A composite type is compared with
    // the sum of its sub-sections' tubes (it has no wall or section modulus
    // of its own); a type without a tube (no moduli) is not compared.
    void CheckAgainstTube(int t) {
        TavrinCommon& c = cmn;
        const std::size_t k = static_cast<std::size_t>(t - 1);
        const bool composite = c.IREV == 5 && c.NSUBS[k] >= 2;
        std::optional<std::array<double, 9>> tube;
        if (!composite) {
            tube = TubeOf(t);
        } else {
            tube = std::array<double, 9>{};
            for (int j = 0; j < c.NSUBS[k] && tube; ++j) {
                const int sub = c.SUBS[k][static_cast<std::size_t>(j)];
                const auto part = sub <= c.NCRS ? TubeOf(sub) : std::nullopt;
                if (!part) {
                    tube.reset();
                    break;
                }
                for (std::size_t v = 3; v <= 8; ++v) (*tube)[v] += (*part)[v];
            }
        }
        if (!tube) return;
        const auto& row = c.CRSEC[k];
        for (int slot = 3; slot <= 8; ++slot) {
            if (composite && slot == 4) continue;
            const double value = row[static_cast<std::size_t>(slot - 1)];
            const double own = (*tube)[static_cast<std::size_t>(slot)];
            if (Common::AboveTubeFloor(value, own)) continue;
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                            "' ITYPE,SLOT,VALUE,TUBE=',2i5,2a,/,' Explanation     : Section value SLOT (3 area, 4 "
                            "section modulus,',/,'                   5 EA, 6 GA, 7 EI, 8 GJ) of cross-section type "
                            "ITYPE',/,'                   from file NF7 is below 1.0E-06 times the value',/,"
                            "'                   TUBE of its tube (',a,')',/,"
                            "' Proposed action : Check that correct input files are used')"),
                    296, t, slot, ValueText(value).c_str(), ValueText(own).c_str(),
                    composite ? "the sum of its sub-sections" : "diameter, wall, E and G";
            write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), CROSS-SECTION TYPE',i5)"), t;
            EndRun(c);
        }
    }

    // The diameter of each element of pile p lies within the tube ratio of the
    // diameter of its cross-section type (the pile-data generator writes
    // the type's own; an element diameter of 1e-300 ended the run at the
    // last-resort guard).
    void CheckElementDiameters(int p) {
        TavrinCommon& c = cmn;
        const std::size_t i = static_cast<std::size_t>(p - 1);
        for (std::size_t e = 0; e < c.DIAEL[i].size(); ++e) {
            const int t = c.ELTYP[i][e];
            const double own = c.CRSEC[static_cast<std::size_t>(t - 1)][0];
            const double d = c.DIAEL[i][e];
            if (Common::WithinTubeRatio(d, own)) continue;
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                            "' NP,NE,ITYPE,DIAMETER,TYPE DIAMETER=',3i5,2a,/,' Explanation     : The diameter of "
                            "element NE of pile NP from file NF7',/,'                   differs from the diameter of "
                            "its cross-section type',/,'                   ITYPE by more than a factor of 1.0E+06',/,"
                            "' Proposed action : Check that correct input files are used')"),
                    297, p, static_cast<int>(e + 1), t, ValueText(d).c_str(), ValueText(own).c_str();
            write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), PILE',i5,', ELEMENT',i5)"), p, static_cast<int>(e + 1);
            EndRun(c);
        }
    }

    // The values of one record of pile p: all finite and at most
    // kLargestValue in magnitude; `divisors`: also normal numbers above 0.
    // `perItem` values belong to one node or element (`place`).
    void CheckPileValues(int p, const char* record, const std::vector<double>& values, bool divisors,
                         const char* place, std::size_t perItem = 1) {
        TavrinCommon& c = cmn;
        for (std::size_t n = 0; n < values.size(); ++n) {
            const double v = values[n];
            if (Bounded(v) && (!divisors || UsableDivisor(v))) continue;
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                            "' NP,ITEM,VALUE=',2i5,a,/,' Explanation     : Item ITEM of the ',a,' of pile NP',/,"
                            "'                   from file NF7 is ',a,/,' Proposed action : Check that correct "
                            "input files are used')"),
                    293, p, static_cast<int>(n + 1), ValueText(v).c_str(), record, Fault(v, divisors);
            write(c.NF16, "(' FILE \"PILE.07\" (UNIT NF7), PILE',i5,', ',a,i5)"), p, place,
                static_cast<int>(n / perItem + 1);
            EndRun(c);
        }
    }

    // The revision-5 sub-section count, sub-section types and yield curve
    // point count of cross-section type t index the tables they describe:
    // they are checked before they are used.
    void CheckSubSections(int t) {
        TavrinCommon& c = cmn;
        const int rows = static_cast<int>(c.CRSEC.size());
        {
            const std::size_t k = static_cast<std::size_t>(t - 1);
            const int ns = c.NSUBS[k];
            const int np = c.NYLDPT[k];
            int bad = 0;  // 1 count, 2 curve points, 3 sub-section type
            int value = 0;
            if (ns < 0 || ns > static_cast<int>(c.SUBS[k].size())) {
                bad = 1;
                value = ns;
            } else if (np < 0 || np > static_cast<int>(c.YLDEA[k].size())) {
                bad = 2;
                value = np;
            } else if (ns >= 2) {
                for (int j = 0; j < ns && bad == 0; ++j) {
                    const int sub = c.SUBS[k][static_cast<std::size_t>(j)];
                    if (sub < 1 || sub > rows) {
                        bad = 3;
                        value = sub;
                    }
                }
            }
            if (bad == 0) return;
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/PILEIN  : An error condition was detected,',' ID =',i5,/,"
                            "' ITYPE,CODE,VALUE=',3i5,/,' Explanation     : Sub-section data of cross-section type "
                            "ITYPE',/,'                   from file NF7 is out of range (CODE 1: number of',/,"
                            "'                   sub-sections, 2: yield curve points, 3: sub-section type)',/,"
                            "' Proposed action : Check that correct input files are used')"),
                    282, t, bad, value;
            EndRun(c);
        }
    }

    TavrinCommon& cmn;
    BinaryFortranReader& reader;
    fem::common_write write;
    Stage stage = Stage::Date;
    int pile = 0;  // the pile being read, 0 before the piles

    // The line that follows a message about a read that failed: the file
    // and the part of it that was being read.
    void WritePlace() {
        const char* parts[] = {"THE REVISION DATE", "THE TITLE", "THE CROSS-SECTION TYPES", "THE DATA OF PILE"};
        const std::string what = parts[static_cast<int>(stage)];
        if (stage == Stage::Piles)
            write(cmn.NF16, "(' FILE \"PILE.07\" (UNIT NF7), READING ',a,i5)"), what.c_str(), pile;
        else
            write(cmn.NF16, "(' FILE \"PILE.07\" (UNIT NF7), READING ',a)"), what.c_str();
    }
};

}  // namespace

void PILEIN(TavrinCommon& cmn, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& reader) {
    fem::common_write write(cmn);
    if (!reader) {
        write(cmn.NF16, "(/,' **** SR/PILEIN : END-OF-FILE AT UNIT \"NF7\"')");
        EndRun(cmn);
    }
    PileFileReader in(cmn, *reader);
    try {
        in.Read();
    } catch (const fem::read_end&) {
        write(cmn.NF16, "(/,' **** SR/PILEIN : END-OF-FILE AT UNIT \"NF7\"')");
        in.WritePlace();
        EndRun(cmn);
    } catch (const fem::io_err&) {
        if (in.stage == Stage::Date || (in.stage == Stage::Title && cmn.IREV != 5)) {
            write(cmn.NF16, "(/,' **** SR/PILEIN : Format error on binary file NF7',/,/,' Check that NOBRAK and TAVRIN "
                            "input data has same revision',' date')");
        } else {
            write(cmn.NF16, "(/,' **** SR/PILEIN : ERROR TRYING TO READ FILE \"NF7\"',/,' IOSTAT=',i8)"), cmn.IERR;
        }
        in.WritePlace();
        EndRun(cmn);
    }
}
