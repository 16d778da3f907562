#include "tavrin/solution/LoadVectors.hpp"

#include <cblas.h>
#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/Superstructure.hpp"

using Common::Text;
using PileSolution::EndRun;

namespace {

[[noreturn]] void Stop(TavrinCommon& c) {
    EndRun(c, -1);
    throw Common::FailedanalysisException();
}

double Head(const TavrinCommon& c, int axis, int p) {
    const auto& v = axis == 0 ? c.XNOD : axis == 1 ? c.YNOD : c.ZNOD;
    const std::size_t i = static_cast<std::size_t>(p - 1);
    return i < v.size() && !v[i].empty() ? v[i][0] : 0.0;
}

// The largest magnitude of a pile-head load after its multiplier.
constexpr double kLargestLoad = 1.0e100;

double& Ph(TavrinCommon& c, int p, int k) { return c.PHEAD[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(k - 1)]; }

// Every record of "LOAD.09" (label, count, pile loads) is shorter than one
// segment, so a record read whole ends exactly with its segment: data left
// over means a record of another length, and what follows it would be read
// out of step. A load that is not a finite number is no load either.
void CheckRecordEnd(const Corvel::TavrinCommonLibrary::IO::BinaryFortranReader& reader) {
    if (reader.Left() != 0) throw fem::io_err("record of LOAD.09 longer or shorter than its values");
}

// The line that follows each message about "LOAD.09": the file, the load
// vector and the record of the vector (1 the label, 2 the count, 2 + k the
// loads of the k-th loaded pile) at which the reading stopped.
void WriteLoadFilePlace(TavrinCommon& c, int record) {
    fem::common_write write(c);
    const std::string what = record == 1   ? std::string("THE LABEL")
                             : record == 2 ? std::string("THE NUMBER OF LOADED PILES")
                                           : "THE LOADS OF LOADED PILE " + std::to_string(record - 2);
    write(c.NF16, "(' FILE \"LOAD.09\", LOAD VECTOR ',i5,', RECORD ',i5,' OF THE VECTOR: ',a)"), c.LVEC, record,
        what.c_str();
}

// The loads of "LOAD.09" for the present vector into PHEAD.
void ReadGeneratorLoads(TavrinCommon& c, Corvel::TavrinCommonLibrary::IO::BinaryFortranReader* reader) {
    fem::common_write write(c);
    int record = 1;
    try {
        if (!reader) throw fem::read_end("no pile-head load file");
        std::string label;
        reader->ReadText80(label);
        CheckRecordEnd(*reader);
        c.VECLAB(1) = Common::Padded(label, 80).c_str();
        if (c.LVEC >= 1) {
            if (c.VECLBN.size() < static_cast<std::size_t>(c.LVEC)) c.VECLBN.resize(static_cast<std::size_t>(c.LVEC));
            c.VECLBN[static_cast<std::size_t>(c.LVEC - 1)] = Common::Padded(label, 80);
        }
        record = 2;
        std::int32_t nl9 = 0;
        reader->ReadInt(nl9);
        CheckRecordEnd(*reader);
        if (nl9 != c.NLPH) {
            for (int unit : {c.NF14, c.NF16})
                write(unit, "(/,' **** SR/LOAD    : An error condition was detected,',' ID =',i4,/,' NL9,NLPH=',2i5,/,"
                            "' Explanation     : Load vector data mismatch. NL9 read from',/,'                   file NF9 "
                            "differs from NLPH read by TAVRIN',/,' Proposed action : Check that correct input files are "
                            "used')"),
                    820, nl9, c.NLPH;
            WriteLoadFilePlace(c, record);
            Stop(c);
        }
        if (c.IERR != 0) {
            EndRun(c, c.IERR);
            throw Common::FailedanalysisException();
        }
        // A pile's loads come from its one record: a second record of the
        // same pile would replace the first without a word.
        std::vector<bool> loaded(static_cast<std::size_t>(std::max(c.NPH, 0)), false);
        for (int r = 0; r < nl9; ++r) {
            record = 3 + r;
            std::int32_t p = 0;
            reader->ReadInt(p);
            if (p < 1 || p > c.NPH) {
                for (int unit : {c.NF14, c.NF16})
                    write(unit, "(/,' **** SR/LOAD    : An error condition was detected,',' ID =',i4,/,' NP,NPH=',2i5,/,"
                                "' Explanation     : Pile number read from file NF9 is not',/,'                   a pile "
                                "head of TAVRIN',/,' Proposed action : Check that correct input files are used')"),
                        821, static_cast<int>(p), c.NPH;
                WriteLoadFilePlace(c, record);
                Stop(c);
            }
            if (loaded[static_cast<std::size_t>(p - 1)]) {
                for (int unit : {c.NF14, c.NF16})
                    write(unit, "(/,' **** SR/LOAD    : An error condition was detected,',' ID =',i4,/,' NP,VECTOR=',2i5,/,"
                                "' Explanation     : Pile number read twice in one load vector',/,'                   of "
                                "file \"LOAD.09\"',/,' Proposed action : Check that correct input files are used')"),
                        822, static_cast<int>(p), c.LVEC;
                WriteLoadFilePlace(c, record);
                Stop(c);
            }
            loaded[static_cast<std::size_t>(p - 1)] = true;
            for (int k = 1; k <= 6; ++k) reader->ReadDouble(Ph(c, p, k));
            CheckRecordEnd(*reader);
            for (int k = 1; k <= 6; ++k) {
                if (std::isfinite(Ph(c, p, k))) continue;
                write(c.NF16, "(/,' **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR',i5,', PILE',i5,', LOAD',i2,"
                              "' =',a,': NO FINITE NUMBER')"),
                    c.LVEC, static_cast<int>(p), k, Common::EditNonFinite(Ph(c, p, k), 9).c_str();
                throw fem::io_err("load of LOAD.09 that is not a number");
            }
            // A load times the load vector multiplier must stay within
            // 1e100 in magnitude, as the values of the analysis input: the
            // increments and the interface equations take products of it.
            for (int k = 1; k <= 6; ++k) {
                const double load = Ph(c, p, k) * c.VFLOAD;
                if (std::fabs(load) <= kLargestLoad) continue;
                write(c.NF16, "(/,' **** SR/LOAD : FILE \"LOAD.09\", LOAD VECTOR',i5,', PILE',i5,', LOAD',i2,"
                              "' =',1p,e12.4,/,' TIMES THE LOAD VECTOR MULTIPLIER',e12.4,' IS BEYOND 1.0E+100 IN MAGNITUDE')"),
                    c.LVEC, static_cast<int>(p), k, Ph(c, p, k), c.VFLOAD;
                throw fem::io_err("load of LOAD.09 beyond its bound");
            }
            for (int k = 1; k <= 6; ++k) Ph(c, p, k) = Ph(c, p, k) * c.VFLOAD;
        }
    } catch (const fem::read_end&) {
        write(c.NF16, "(/,' **** SR/LOAD : END-OF-FILE AT UNIT \"NF9\"')");
        WriteLoadFilePlace(c, record);
        Stop(c);
    } catch (const fem::io_err&) {
        write(c.NF16, "(/,' **** SR/LOAD : ERROR TRYING TO READ FILE \"NF9\"')");
        WriteLoadFilePlace(c, record);
        Stop(c);
    }
}

// The superstructure's loads of every support joint (connection entry),
// whatever the number of loaded pile heads NLPH is: that number counts the
// records of "LOAD.09" only. Returns the number of support joints that have a
// load record of the vector, from the outside solver or the matrix interface
// file.
int SuperstructureLoads(TavrinCommon& c, int v) {
    const auto sup = InterfaceEquations::SuperstructureOf(c);
    const std::string file = c.IFNAME(1, 5);
    const int error = 1, warning = 0;
    if (!sup) {
        ERRWRN(c, {"LOAD", "GRES73"}, "NOT FOUND MATRIX CONTROL DATA FOR LOAD VECTORS FOR SUPER-",
               "STRUCT. WHEN READING FROM MATRIX INTERFACE FILE (NF8).", {}, {}, 0, file, error);
        Stop(c);
    }
    int found = 0;
    for (int k = 1; k <= c.NCONN && static_cast<std::size_t>(k) <= c.CONPIL.size(); ++k) {
        const int p = c.CONPIL[static_cast<std::size_t>(k - 1)];
        int node = 0;
        const std::vector<double> f = sup->Load(k, v, node);
        if (f.empty()) {
            if (!sup->FromSolver()) {
                ERRWRN(c, {"LOAD"}, "NODAL LOAD VECTORS FOR SUPERSTRUCTURE NOT FOUND", "WHEN READING FROM MATRIX INTERFACE FILE.",
                       {"NODE I:", "LOCAL LOADCASE:"}, {node, v}, 2, file, warning);
                c.IERR = 0;
            }
            continue;
        }
        if (f.size() != 6) {
            ERRWRN(c, {"LOAD"}, "NUMBER OF DEGREES OF FREEDOM IS NOT 6 FOR STRUCT. LOAD", "WHEN READING FROM MATRIX INTERFACE FILE.",
                   {"NODE NO.:", "DEGREES OF FREEDOM:", "LOCAL LOADCASE:"}, {node, static_cast<int>(f.size()), v}, 3, file,
                   error);
            Stop(c);
        }
        ++found;
        double g[6];
        if (c.NOTRAN != 0) {
            for (int j = 0; j < 6; ++j) g[j] = f[static_cast<std::size_t>(j)];
        } else {
            // Into the pile-group axes: f' = T^T f, as the stiffness blocks.
            cblas_dgemv(CblasColMajor, CblasTrans, 6, 6, 1.0, c.TRAMAT.data(), 6, f.data(), 1, 0.0, g, 1);
            if (c.IERR != 0) {
                EndRun(c, c.IERR);
                throw Common::FailedanalysisException();
            }
        }
        for (int j = 1; j <= 6; ++j) {
            if (c.LOAPIL == 1)
                Ph(c, p, j) += g[j - 1] * c.VFLOAD;
            else
                Ph(c, p, j) = g[j - 1] * c.VFLOAD;
        }
    }
    return found;
}

void PrintLoads(TavrinCommon& c) {
    fem::common_write write(c);
    write(c.NF14, "(/,/,' FIXED INTERFACE LOAD VECTOR',/,1x,27('*'),/,/,'  PILE',5x,'X',10x,'Y',10x,'Z',09x,'XX',09x,'YY',"
                  "09x,'ZZ',/,' ')");
    int lines = 0;
    auto line = [&](int p) {
        {
            // The pile's record is closed before the separator is written.
            auto w = write(c.NF14, "(i4,1x,1p,6e11.3)");
            w, p;
            for (int k = 1; k <= 6; ++k) w, Ph(c, p, k);
        }
        if (++lines % 5 == 0) write(c.NF14, "(' ')");
    };
    if (c.LOAPIL != 0) {
        for (int p = 1; p <= c.NPH; ++p) line(p);
    } else {
        for (int p = 1; p <= c.NPH; ++p)
            for (int k = 1; k <= c.NCONN; ++k)
                if (c.CONPIL[static_cast<std::size_t>(k - 1)] == p) line(p);
    }
    double s[6] = {};
    for (int p = 1; p <= c.NPH; ++p) {
        const double x = Head(c, 0, p), y = Head(c, 1, p), z = Head(c, 2, p);
        const double F[3] = {Ph(c, p, 1), Ph(c, p, 2), Ph(c, p, 3)};
        for (int k = 0; k < 3; ++k) s[k] += F[k];
        s[3] += Ph(c, p, 4) + y * F[2] - z * F[1];
        s[4] += Ph(c, p, 5) + z * F[0] - x * F[2];
        s[5] += Ph(c, p, 6) + x * F[1] - y * F[0];
    }
    write(c.NF14, "(/,7x,'SUM OF FIXED FORCES AND MOMENTS WITH RESPECT TO ','ORIGIN',/,/,5x,1p,6e11.3)"), s[0], s[1], s[2], s[3],
        s[4], s[5];
}

bool Blank(const fem::str<80>& text) {
    for (int k = 0; k < 80; ++k)
        if (text.elems[k] != ' ' && text.elems[k] != '\0') return false;
    return true;
}

// The load vector's block on the listing: its number, labels, increments,
// start condition and multipliers. A label line is left out when the vector
// has no such label (no "LOAD.09" label, no superstructure load case).
void VectorHeader(TavrinCommon& c) {
    fem::common_write write(c);
    PAGHDR(c);
    write(c.NF14, "(/,1x,24('-'),/,' LOAD VECTOR NUMBER =',i5,/,1x,24('-'))"), c.LVEC;
    bool first = true;
    if (!Blank(c.VECLAB(1))) {
        write(c.NF14, "(/,' LOAD VECTOR LABEL (NOBRAK) : ',a80)"), c.VECLAB(1);
        first = false;
    }
    if (!Blank(c.VECLAB(2))) {
        if (first) write(c.NF14, "(/,' LOAD VECTOR LABEL (JACKET) : ',a80)"), c.VECLAB(2);
        else write(c.NF14, "(' LOAD VECTOR LABEL (JACKET) : ',a80)"), c.VECLAB(2);
    }
    write(c.NF14, "(/,' NUMBER OF LOAD INCREMENTS',' =',i7,/,/,' START CONDITION CODE      =',i7,/,/,' LOAD VECTOR "
                  "MULTIPLIER    =',f9.3,/,/,' SOIL DISPL  MULTIPLIER    =',f9.3,/,/,' POINT FORCE MULTIPLIER','    "
                  "=',f9.3)"),
        c.NINCLV, c.KEEPV, c.VFLOAD, c.VFSOIL, c.VFPFRC;
}

}  // namespace

bool LOAD(TavrinCommon& c, int printFlag,
          const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& reader) {
    fem::common_write write(c);
    const int v = c.LVEC;
    const std::size_t vi = static_cast<std::size_t>(v - 1);
    c.NINCLV = c.NUMINC[vi];
    c.KEEPV = c.KEEP[vi];
    c.VFLOAD = c.VECFAC[vi][0];
    c.VFSOIL = c.VECFAC[vi][1];
    c.VFPFRC = c.VECFAC[vi][2];
    for (auto& p : c.PHEAD) p.fill(0.0);
    for (auto& p : c.LHEAD) p.fill(0.0);
    const std::string blanks(80, ' ');
    c.VECLAB(1) = blanks.c_str();
    c.VECLAB(2) = blanks.c_str();
    int found = 0;

    // The sources of the vector's pile-head loads: "LOAD.09" (its count of
    // loaded piles must equal NLPH, 0 included, so that no record of it is
    // left unread) and the superstructure (every support joint, whatever
    // NLPH is). Without either, NLPH alone makes the vector one of given
    // (zero) head loads.
    const bool sources = c.NLPH != 0 || c.LOAPIL == 1 || c.JACK == 1;
    if (sources) {
        if (c.LOAPIL == 1) ReadGeneratorLoads(c, reader.get());
        if (c.JACK == 1) {
            // The superstructure's load case: its number and the load
            // vector's name (the superstructure itself is named once, under
            // "SUPERSTRUCTURE USED").
            std::string number = std::to_string(v);
            if (number.size() < 5) number.insert(0, 5 - number.size(), ' ');
            const std::string name = vi < c.VECNAM.size() && !c.VECNAM[vi].empty() ? c.VECNAM[vi] : "LC" + std::to_string(v);
            c.VECLAB(2) = Common::Padded("LOADCASE NO.:" + number + "  " + name, 80).c_str();
        }
        const char* head = "(/,/,1x,20('-'),/,' LOAD VECTOR NO =',i5,/,1x,20('-'),/,/,1x,a80,/,1x,a80,/,' ')";
        if (c.LOAPIL == 1 && c.JACK == 1)
            write(c.NF16, head), v, c.VECLAB(1), c.VECLAB(2);
        else if (c.LOAPIL == 1)
            write(c.NF16, head), v, c.VECLAB(1);
        else if (c.JACK == 1)
            write(c.NF16, head), v, c.VECLAB(2);
        VectorHeader(c);
        if (c.JACK == 1) found = SuperstructureLoads(c, v);

        // Tied piles hand their loads to their masters, over the offsets of
        // their heads in all three directions.
        if (c.IDUMMY != 0) {
            for (int i = 1; i <= c.NPH; ++i) {
                const int m = c.MASPIL[static_cast<std::size_t>(i - 1)];
                if (m == 0 || m == i || m < 0 || m > c.NPH) continue;
                const double dx = Head(c, 0, i) - Head(c, 0, m);
                const double dy = Head(c, 1, i) - Head(c, 1, m);
                const double dz = Head(c, 2, i) - Head(c, 2, m);
                for (int k = 1; k <= 3; ++k) Ph(c, m, k) += Ph(c, i, k);
                Ph(c, m, 4) += Ph(c, i, 4) + dy * Ph(c, i, 3) - dz * Ph(c, i, 2);
                Ph(c, m, 5) += Ph(c, i, 5) + dz * Ph(c, i, 1) - dx * Ph(c, i, 3);
                Ph(c, m, 6) += Ph(c, i, 6) + dx * Ph(c, i, 2) - dy * Ph(c, i, 1);
                for (int k = 1; k <= 6; ++k) Ph(c, i, k) = 0.0;
            }
        }
    }

    // Point forces load every vector, also one without loaded pile heads.
    if (!sources && c.IFRC > 0) VectorHeader(c);

    if (c.KEEPV == 0) {
        for (auto& u : c.UHACC) u.fill(0.0);
        for (auto& f : c.FHACC) f.fill(0.0);
        for (int p = 1; p <= c.NPH && static_cast<std::size_t>(p - 1) < c.SOILLC.size(); ++p)
            c.SOILLC[static_cast<std::size_t>(p - 1)].assign(static_cast<std::size_t>(c.NELPIL[static_cast<std::size_t>(p - 1)] + 1),
                                                             TavrinCommon::Real3{});
    }

    // Empty: no point force, no pile-head record of "LOAD.09", and no
    // superstructure load of any of its joints (on either route: the outside
    // solver's loads or the matrix interface file's); without a
    // superstructure and "LOAD.09" the vector is empty when NLPH is 0.
    if (!sources) return c.IFRC > 0;
    const bool generatorLoads = c.LOAPIL == 1 && c.NLPH != 0;
    const bool superstructureLoads = c.JACK == 1 && found > 0;
    const bool givenHeads = c.JACK != 1 && c.LOAPIL != 1 && c.NLPH != 0;
    if (!generatorLoads && !superstructureLoads && !givenHeads && c.IFRC <= 0) return false;
    if (printFlag != 0) PrintLoads(c);
    return true;
}
