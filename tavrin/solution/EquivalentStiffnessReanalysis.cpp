#include "tavrin/solution/EquivalentStiffnessReanalysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "common/FemRuntime.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/solution/DisplacementUpdate.hpp"
#include "tavrin/solution/IncrementResults.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"

namespace EquivalentStiffness {

Target MakeTarget(double x, double y, double z) {
    Target t;
    t.axial = z;
    t.lateral = std::sqrt(x * x + y * y);
    t.total = std::sqrt(t.lateral * t.lateral + t.axial * t.axial);
    if (!(t.total > 0.0)) return t;  // no displacement: the caller stops
    t.mode = t.lateral / t.total < kModeRatio || std::fabs(t.axial) / t.total < kModeRatio ? 1 : 2;
    return t;
}

Comparison Compare(const Target& t, double a, double l, double r) {
    Comparison c;
    if (t.mode == 2) {
        const double ta = std::fabs(t.axial) < kFloor ? kFloor : t.axial;
        const double tl = std::fabs(t.lateral) < kFloor ? kFloor : t.lateral;
        c.count = (std::fabs((a - t.axial) / ta) > kTolerance ? 1 : 0) + (std::fabs((l - t.lateral) / tl) > kTolerance ? 1 : 0);
        c.ga = a / ta;
        c.gl = l / tl;
    } else {
        c.count = std::fabs(r - t.total) / t.total > kTolerance ? 1 : 0;
        c.ga = c.gl = r / t.total;
    }
    return c;
}

}  // namespace EquivalentStiffness

namespace {

using EquivalentStiffness::Target;

// The pile state and the given input values that the re-analysis replaces,
// under the names of TavrinCommon, so that one copy routine serves both ways.
struct PileState {
    decltype(TavrinCommon::SHEAD) SHEAD;
    decltype(TavrinCommon::LHEAD) LHEAD;
    decltype(TavrinCommon::DSPHDI) DSPHDI;
    decltype(TavrinCommon::UHACC) UHACC;
    decltype(TavrinCommon::FHEAD) FHEAD;
    decltype(TavrinCommon::FHACC) FHACC;
    decltype(TavrinCommon::SOILLC) SOILLC;
    decltype(TavrinCommon::ELSTRN) ELSTRN;
    decltype(TavrinCommon::TIPSPR) TIPSPR;
    decltype(TavrinCommon::NODVAL) NODVAL;
    decltype(TavrinCommon::DSPACC) DSPACC;
    decltype(TavrinCommon::NODSTA) NODSTA;
    decltype(TavrinCommon::PYSIN) PYSIN;
    decltype(TavrinCommon::PYCOS) PYCOS;
    decltype(TavrinCommon::SREAC) SREAC;
    decltype(TavrinCommon::SOILG) SOILG;
    decltype(TavrinCommon::SDSACC) SDSACC;
    decltype(TavrinCommon::SOILD) SOILD;
    decltype(TavrinCommon::GSOLZZ) GSOLZZ;
    decltype(TavrinCommon::SOILR) SOILR;
    decltype(TavrinCommon::MMOM) MMOM;
    decltype(TavrinCommon::FELACC) FELACC;
    decltype(TavrinCommon::ELMFRC) ELMFRC;
    decltype(TavrinCommon::ELLOAD) ELLOAD;
    decltype(TavrinCommon::KPYA) KPYA;
    decltype(TavrinCommon::KPYC) KPYC;
    decltype(TavrinCommon::KTZ) KTZ;
    decltype(TavrinCommon::DSPITR) DSPITR;
    decltype(TavrinCommon::AZ) AZ;
    decltype(TavrinCommon::AC) AC;
    decltype(TavrinCommon::BC) BC;
    decltype(TavrinCommon::DSPINC) DSPINC;
    decltype(TavrinCommon::AZZ) AZZ;
    decltype(TavrinCommon::UTILRT) UTILRT;
    decltype(TavrinCommon::ENDFAC) ENDFAC;
    decltype(TavrinCommon::YLDRAT) YLDRAT;
    decltype(TavrinCommon::SHRRAT) SHRRAT;
    decltype(TavrinCommon::PHSTF) PHSTF;
    decltype(TavrinCommon::A) A;
    decltype(TavrinCommon::B) B;
    decltype(TavrinCommon::AINV) AINV;
    decltype(TavrinCommon::CodeCheckResult) CodeCheckResult;
    int NFPIL = 0, NFPIL2 = 0, ITER = 0, ICONV = 0, ISOLMD = 0, IUPDAT = 0, ISOILD = 0;
    double EQNERR = 0.0;
};

template <typename From, typename To>
void CopyPileState(const From& f, To& t) {
    t.SHEAD = f.SHEAD;
    t.LHEAD = f.LHEAD;
    t.DSPHDI = f.DSPHDI;
    t.UHACC = f.UHACC;
    t.FHEAD = f.FHEAD;
    t.FHACC = f.FHACC;
    t.SOILLC = f.SOILLC;
    t.ELSTRN = f.ELSTRN;
    t.TIPSPR = f.TIPSPR;
    t.NODVAL = f.NODVAL;
    t.DSPACC = f.DSPACC;
    t.NODSTA = f.NODSTA;
    t.PYSIN = f.PYSIN;
    t.PYCOS = f.PYCOS;
    t.SREAC = f.SREAC;
    t.SOILG = f.SOILG;
    t.SDSACC = f.SDSACC;
    t.SOILD = f.SOILD;
    t.GSOLZZ = f.GSOLZZ;
    t.SOILR = f.SOILR;
    t.MMOM = f.MMOM;
    t.FELACC = f.FELACC;
    t.ELMFRC = f.ELMFRC;
    t.ELLOAD = f.ELLOAD;
    t.KPYA = f.KPYA;
    t.KPYC = f.KPYC;
    t.KTZ = f.KTZ;
    t.DSPITR = f.DSPITR;
    t.AZ = f.AZ;
    t.AC = f.AC;
    t.BC = f.BC;
    t.DSPINC = f.DSPINC;
    t.AZZ = f.AZZ;
    t.UTILRT = f.UTILRT;
    t.ENDFAC = f.ENDFAC;
    t.YLDRAT = f.YLDRAT;
    t.SHRRAT = f.SHRRAT;
    t.PHSTF = f.PHSTF;
    t.A = f.A;
    t.B = f.B;
    t.AINV = f.AINV;
    t.CodeCheckResult = f.CodeCheckResult;
    t.NFPIL = f.NFPIL;
    t.NFPIL2 = f.NFPIL2;
    t.ITER = f.ITER;
    t.ICONV = f.ICONV;
    t.ISOLMD = f.ISOLMD;
    t.IUPDAT = f.IUPDAT;
    t.ISOILD = f.ISOILD;
    t.EQNERR = f.EQNERR;
}

// Entry i of a per-pile list set to zero values, when the list has it.
template <typename T>
void Clear(std::vector<std::vector<T>>& list, std::size_t i) {
    if (i < list.size()) std::fill(list[i].begin(), list[i].end(), T{});
}

// Step 1.3: the state of pile i (0-based), all its nodes and elements.
void ClearPileState(TavrinCommon& c, std::size_t i) {
    Clear(c.ELSTRN, i);
    for (auto& kind : c.ELLOAD) Clear(kind, i);
    Clear(c.MMOM, i);
    Clear(c.NODVAL[1], i);
    Clear(c.NODVAL[2], i);
    Clear(c.DSPACC, i);
    Clear(c.DSPITR, i);
    Clear(c.DSPINC, i);
    Clear(c.FELACC, i);
    Clear(c.ELMFRC, i);
    Clear(c.NODSTA, i);
    Clear(c.SREAC, i);
    Clear(c.SOILG, i);
    Clear(c.SDSACC, i);
    Clear(c.SOILD, i);
    Clear(c.SOILR, i);
}

bool HasElements(const TavrinCommon& c, int p) { return c.NELPIL[static_cast<std::size_t>(p - 1)] != 0; }

// Step 5: the end of the run.
[[noreturn]] void Terminate(TavrinCommon& c) {
    PileSolution::WriteTwice(c, c.NF14, c.NF16, "(/,' **** Run terminated by SR/TAVRI2A')");
    PileSolution::EndRun(c, -1);
    throw Common::FailedanalysisException();
}

// Head values of the calibration pile: axial a, lateral l, total r.
struct Head {
    double a = 0.0, l = 0.0, r = 0.0;
};
Head HeadValues(const TavrinCommon& c) {
    const auto& u = c.DSPINC[static_cast<std::size_t>(c.NPCAL - 1)][0];
    Head h;
    h.a = u[2];
    h.l = std::sqrt(u[0] * u[0] + u[1] * u[1]);
    h.r = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    return h;
}

void Headings(TavrinCommon& c, int loadVector, int increment, const Target& t) {
    fem::common_write write(c);
    PAGHDR(c);
    write(c.NF14, "(/,' Load vector = ',i3.3,'   Load increment = ',i3.3,/,/,1x,a80,/,1x,a80,/,' ')"), loadVector, increment,
        c.VECLAB(1), c.VECLAB(2);
    for (int unit : {c.NF14, c.NF16})
        write(unit, "(/,1x,62('*'),/,' Present load vector and load increment',' is re-analysed in order',/,'    to "
                    "generate equivalent',' linear elastic stiffness matrices',/,1x,62('*'),/,' ')");
    write(c.NF16, "(' Local displacements at pile head ',i3.3,' shall be',' matched',/,' Axial =',1p,e11.3,'   Lateral "
                  "=',e11.3,/,' ')"),
        c.NPCAL, t.axial, t.lateral;
    INCHDR(c);
}

}  // namespace

void TAVRI2A(TavrinCommon& c, int loadVector, int increment) {
    fem::common_write write(c);
    // 1.1 An error flag on entry, reported at the first pile with elements.
    for (int i = 1; i <= c.NPH; ++i) {
        if (!HasElements(c, i)) continue;
        if (c.IERR != 0) {
            PileSolution::WriteTwice(c, c.NF14, c.NF16, "(/,' **** SR/TAVRI2A : Error from SR/SPEED  NP,LOC,IERR=',3i5)", i,
                                     10, c.IERR);
            Terminate(c);
        }
        break;
    }
    // Without a calibration pile with elements (none had a positive axial
    // displacement) there is nothing to match: this increment is passed over.
    if (c.NPCAL < 1 || c.NPCAL > c.NPH || !HasElements(c, c.NPCAL) ||
        c.DSPINC.size() < static_cast<std::size_t>(c.NPCAL) || c.DSPINC[static_cast<std::size_t>(c.NPCAL - 1)].empty()) {
        write(c.NF16, "(/,' WARNING FROM SR/TAVRI2A : NO CALIBRATION PILE WITH ELEMENTS, NPCAL =',i6,/,28x,'THE "
                      "RE-ANALYSIS OF LOAD VECTOR',i4,' INCREMENT',i4,' IS SKIPPED')"),
            c.NPCAL, loadVector, increment;
        return;
    }
    // 1.2 The target.
    const auto& u = c.DSPINC[static_cast<std::size_t>(c.NPCAL - 1)][0];
    const Target target = EquivalentStiffness::MakeTarget(u[0], u[1], u[2]);
    if (!(target.total >= EquivalentStiffness::kZeroTarget)) {
        PileSolution::WriteTwice(c, c.NF14, c.NF16,
                                 "(/,' **** SR/TAVRI2A : Zero displacements at the pile NP',' to be matched',/,' "
                                 "NP,DSPINC(1-3)=',i5,1p,3e12.3)",
                                 c.NPCAL, u[0], u[1], u[2]);
        Terminate(c);
    }

    // The nonlinear state, put back once the re-analysed results are taken.
    PileState kept;
    CopyPileState(c, kept);

    // 1.3, 2: a zero state.
    for (int i = 1; i <= c.NPH; ++i)
        if (HasElements(c, i)) ClearPileState(c, static_cast<std::size_t>(i - 1));
    std::swap(c.NFPIL, c.NFPIL2);
    for (int i = 1; i <= c.NPH; ++i) {
        c.UHACC[static_cast<std::size_t>(i - 1)] = {};
        c.FHACC[static_cast<std::size_t>(i - 1)] = {};
    }
    // 3.
    Headings(c, loadVector, increment, target);

    // 4. The pile solutions are held in memory: there is no pile solution
    // unit to rewind before an iteration.
    double Fa = 1.0, Fl = 1.0, ga = 1.0, gl = 1.0;
    c.IEQRUN = 1;
    c.ITER = 0;
    for (;;) {
        ++c.ITER;
        PRGLOG(c, 8, c.INCCNT, c.ITER, 0);
        for (int i = 1; i <= c.NPH; ++i) {
            if (!HasElements(c, i)) continue;
            const std::size_t pi = static_cast<std::size_t>(i - 1);
            for (std::size_t n = 0; n < c.KPYA[pi].size(); ++n) {
                c.KPYA[pi][n] *= gl;
                c.KPYC[pi][n] = c.KPYA[pi][n];
                c.KTZ[pi][n] *= ga;
            }
            c.TIPSPR[pi][1] *= ga;
            HEADST(c, i, 1);
        }
        std::swap(c.NFPIL, c.NFPIL2);
        if (c.IDUMMY != 0) DUMHED(c);
        PRGLOG(c, 9, c.INCCNT, c.ITER, 0);
        SOLVER(c);
        PRGLOG(c, 10, c.INCCNT, c.ITER, 0);
        for (int i = 1; i <= c.NPH; ++i) {
            if (!HasElements(c, i)) continue;
            HEADST(c, i, 2);
            PROCSS(c, i);
        }
        const Head h = HeadValues(c);
        std::swap(c.NFPIL, c.NFPIL2);
        const auto match = EquivalentStiffness::Compare(target, h.a, h.l, h.r);
        c.ICONV = match.count;
        PRGLOG(c, 11, c.ICONV, c.ITER, 0);
        if (c.NPTRC != 0) {
            HEDTRC(c);
            write(c.NF16, "(/,6x,'Dsp.Axl,Dsp.Lat = ',1p,2e11.3,0p,'  Faxl,Flat =',f8.3,f7.3,/,' ')"), h.a, h.l, Fa, Fl;
        }
        if (c.ICONV == 0) {
            RESINC(c);
            // The writer has taken the re-analysed matrices: the nonlinear
            // state goes on.
            CopyPileState(kept, c);
            return;
        }
        if (c.ITER >= c.MAXIT) {
            PileSolution::WriteTwice(c, c.NF14, c.NF16, "(/,' **** SR/TAVRI2A : Maximum iterations reached,',' ITNUM=',i4)",
                                     c.ITER);
            Terminate(c);
        }
        ga = match.ga;
        gl = match.gl;
        Fa *= ga;
        Fl *= gl;
    }
}
