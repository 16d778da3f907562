#include "tavrin/solution/EquivalentStiffnessReanalysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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
#include "tavrin/frame/UnitScaled.hpp"

namespace EquivalentStiffness {

Target MakeTarget(double x, double y, double z, double floor) {
    Target t;
    t.floor = floor;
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
        const double ta = std::fabs(t.axial) < t.floor ? t.floor : t.axial;
        const double tl = std::fabs(t.lateral) < t.floor ? t.floor : t.lateral;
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

// Puts back the state kept before the re-analysis, all of it, once the
// equivalent-stiffness writer has taken the re-analysed matrices, so that the
// later increments go on from the nonlinear solution (the pile state, the
// springs, the given values, the counters and the once-per-run warnings).
// What the re-analysis added to the record of the run stays: the pages of the
// listing, the clock of the progress log, the end report, and the re-analysis
// flag, which stays set until the next increment line.
void PutBack(TavrinCommon& c, TavrinState&& kept) {
    const int page = c.NPAGE;
    const auto clock = c.CLOCK;
    const int startTime = c.ISTIME;
    const bool started = c.STARTED;
    const std::int64_t startMs = c.STARTMS;
    const bool ended = c.ENDREPORT;
    const int reanalysis = c.IEQRUN;
    static_cast<TavrinState&>(c) = std::move(kept);
    c.NPAGE = page;
    c.CLOCK = clock;
    c.ISTIME = startTime;
    c.STARTED = started;
    c.STARTMS = startMs;
    c.ENDREPORT = ended;
    c.IEQRUN = reanalysis;
}

// Entry i of a per-pile list set to zero values, when the list has it.
template <typename T>
void Clear(std::vector<std::vector<T>>& list, std::size_t i) {
    if (i < list.size()) std::fill(list[i].begin(), list[i].end(), T{});
}

// Clears the state of pile i (0-based), all its nodes and elements.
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
    Clear(c.SPROFS, i);
    Clear(c.SPRBRN, i);
    Clear(c.SPRBRS, i);
    for (auto* v : {&c.TIPOFS, &c.TIPBRN, &c.TIPBRS})
        if (i < v->size()) (*v)[i] = 0.0;
    Clear(c.SOILR, i);
    Clear(c.HINGES, i);
}

bool HasElements(const TavrinCommon& c, int p) { return c.NELPIL[static_cast<std::size_t>(p - 1)] != 0; }

// Ends the run after a failed re-analysis.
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
    // An error flag on entry, reported at the first pile with elements.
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
    // The head displacement of the calibration pile to be matched.
    const auto& u = c.DSPINC[static_cast<std::size_t>(c.NPCAL - 1)][0];
    const Target target = EquivalentStiffness::MakeTarget(
        u[0], u[1], u[2], UnitScaled::Scaled(c, UnitScaled::Value::StiffnessMatchFloor));
    if (!(target.total >= UnitScaled::Scaled(c, UnitScaled::Value::StiffnessMatchZeroTarget))) {
        PileSolution::WriteTwice(c, c.NF14, c.NF16,
                                 "(/,' **** SR/TAVRI2A : Zero displacements at the pile NP',' to be matched',/,' "
                                 "NP,DSPINC(1-3)=',i5,1p,3e12.3)",
                                 c.NPCAL, u[0], u[1], u[2]);
        Terminate(c);
    }

    // The nonlinear state, put back once the re-analysed results are taken.
    TavrinState kept = c;

    // A zero state, the pile units exchanged.
    for (int i = 1; i <= c.NPH; ++i)
        if (HasElements(c, i)) ClearPileState(c, static_cast<std::size_t>(i - 1));
    std::swap(c.NFPIL, c.NFPIL2);
    for (int i = 1; i <= c.NPH; ++i) {
        c.UHACC[static_cast<std::size_t>(i - 1)] = {};
        c.FHACC[static_cast<std::size_t>(i - 1)] = {};
    }
    // The headings of the re-analysis.
    Headings(c, loadVector, increment, target);

    // Iterations: the springs are scaled until the calibration pile's head
    // matches. The pile solutions are held in memory: there is no pile solution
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
            PutBack(c, std::move(kept));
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
