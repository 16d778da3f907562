#include "tavrin/solution/DisplacementUpdate.hpp"

#include <cmath>

#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/SectionHinges.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;
using PileSolution::Trace;

namespace {

// An integer per cent as a single-precision fraction, widened.
double Percent(int v) { return static_cast<double>(static_cast<float>(v) / 100.0f); }

}  // namespace

void PROCSS(TavrinCommon& c, int NP) {
    Pile pile(c, NP);
    const int nel = pile.nel();
    const int nodes = nel + 1;
    Trace(c, 41, NP);

    // Convergence count: every pile, also one of a single element.
    int counted = 0;
    // The twist counts as a length: times 100 length units.
    const double twist = UnitScaled::Scaled(c, UnitScaled::Value::TwistWeight);
    for (int i = 1; i <= nodes; ++i) {
        bool out = false;
        for (int j : {1, 2, 3, 6}) {
            const double w = j == 6 ? twist : 1.0;
            const double change = std::abs(pile.dspinc(j, i) - pile.dspitr(j, i)) * w;
            if (change > c.CONV) out = true;
        }
        if (out) ++counted;
    }
    // A section hinge whose state this solution contradicts: its node is
    // outside the criterion (the next iteration takes the new state).
    counted += SectionHinges::Pending(c, NP);
    c.ICONV += counted;
    if (c.IEQRUN != 0) c.ICONV = 0;

    // Second-order moment terms, lumped at each element's lower node. The
    // increment's term is the moment of the total axial force on the total
    // displacement difference less the moment of the accumulated force on
    // the accumulated difference, which the increments before already
    // carried into the accumulated element forces: summed over the
    // increments, the moment is that of the total force on the total
    // displacement, whatever the increments.
    if (c.ISECM != 0 && c.IEQRUN == 0) {
        for (int e = 1; e <= nel; ++e) {
            const double Nacc = 0.5 * (pile.felacc(3, 1, e) + pile.felacc(3, 2, e));
            const double N = 0.5 * (pile.felacc(3, 1, e) + pile.felacc(3, 2, e) + pile.elmfrc(3, 1, e) + pile.elmfrc(3, 2, e));
            const double dxacc = pile.dspacc(1, e) - pile.dspacc(1, e + 1);
            const double dyacc = pile.dspacc(2, e) - pile.dspacc(2, e + 1);
            const double dx = dxacc + (pile.dspinc(1, e) - pile.dspinc(1, e + 1));
            const double dy = dyacc + (pile.dspinc(2, e) - pile.dspinc(2, e + 1));
            auto& m = c.MMOM[pile.i][static_cast<std::size_t>(e)];
            m[0] = N * dy - Nacc * dyacc;
            m[1] = -(N * dx - Nacc * dxacc);
        }
        c.MMOM[pile.i][0] = {0.0, 0.0};
    }

    // Relaxation of the node displacements.
    const double g = Percent(c.MISC(3));
    for (int i = 1; i <= nodes; ++i)
        for (int d = 1; d <= 6; ++d) {
            const double a = pile.dspitr(d, i), b = pile.dspinc(d, i);
            pile.dspitr(d, i) = b;
            pile.dspinc(d, i) = (g * a + b) / (g + 1.0);
        }

    // A displacement of ten pile diameters ends the run.
    const double D = pile.crsec(1, 1);
    for (int i = 1; i <= nodes; ++i)
        for (int j = 1; j <= 3; ++j) {
            const double t = std::abs(pile.dspitr(j, i) + pile.dspacc(j, i));
            if (t >= 10.0 * D) {
                fem::common_write write(c);
                for (int unit : {c.NF14, c.NF16})
                    write(unit, "(/,' **** Calculated displacement exceeds 10 pile diameters',/,' **** Pile, node, freedom, "
                                "displacement =',3i4,1p,e15.3,/,' **** The run was stopped by SR/PROCSS')"),
                        NP, i, j, t;
                const bool yielded = !SectionHinges::Yielded(c, NP).empty();
                for (int unit : {c.NF14, c.NF16}) {
                    if (yielded) {
                        write(unit, "(' Explanation     : The iteration has moved the node ten pile',/,'                   "
                                    "diameters. The sections of the pile are on',/,'                   their plastic "
                                    "curve at the nodes below:',/,'                   the pile has yielded, and its "
                                    "hinges and',/,'                   the soil cannot carry the load of this',/,'  "
                                    "                 increment (a mechanism). Smaller load',/,'                   "
                                    "steps do not help.')");
                        SectionHinges::WriteYielded(c, unit);
                        if (c.LVECCV == 0)
                            write(unit, "(' Proposed action : Compare the load with the capacity of',/,'                   "
                                        "the pile with its plastic moment; no',/,'                   increment of this "
                                        "run has converged')");
                        else
                            write(unit, "(' Proposed action : Compare the load with the capacity of',/,'                   "
                                        "the pile with its plastic moment; the',/,'                   last converged "
                                        "increment (load vector',i4,',',/,'                   total load factor',1p,"
                                        "e12.4,') is what it carried')"),
                                c.LVECCV, c.QTOTCV;
                    } else {
                        write(unit, "(' Explanation     : The iteration has moved the node ten pile',/,'                   "
                                    "diameters: it found no equilibrium of the',/,'                   springs under "
                                    "the load of this increment',/,'                   (a load beyond what the soil "
                                    "can carry,',/,'                   or a load step too large near it).',/,' "
                                    "Proposed action : Compare the load with the capacity of',/,'                   the "
                                    "pile; near it load in smaller steps')");
                    }
                }
                EndRun(c, -1);
                throw Common::FailedanalysisException();
            }
        }

    // Relaxation of the interaction input. In the first phase of the
    // two-phase modes (4 and 5) nothing sums the interaction from this input
    // until the phase has converged, and then only once: relaxed, that one
    // summation would take a blend of the reactions weighted by the number
    // of iterations the phase happened to need, and nothing would correct
    // it. There the input is the present reactions as they are.
    if (c.INTER != 0 && c.ISOLMD >= 0) {
        const bool firstPhase = (c.ISOLMD == 4 || c.ISOLMD == 5) && c.IEQRUN == 0;
        const double g4 = firstPhase ? 0.0 : Percent(c.MISC(4));
        for (int h = 1; h <= nel; ++h)
            for (int k = 1; k <= 3; ++k) {
                double s = 0.0;
                for (int m = 1; m <= 3; ++m) s += pile.soilr(m, h) * pile.pilax2(m, k);
                double& v = c.SOILLC[pile.i][static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(k - 1)];
                v = (g4 * v + s) / (g4 + 1.0);
            }
    }

    // Trace of one node.
    if (c.MISC(10) != 0 && c.MISC(10) / 1000 == NP) {
        const int n = c.MISC(10) % 1000;
        if (n >= 1 && n <= nodes) {
            fem::common_write write(c);
            write(c.NF16, "(/,' TRACE OF PILE=',i3,'  NODE=',i3)"), NP, n;
            write(c.NF16, "(/,'   PILE DISP',2x,1p,3e11.3)"), pile.dspitr(1, n), pile.dspitr(2, n), pile.dspitr(3, n);
            write(c.NF16, "('   SOIL DISP',2x,1p,3e11.3)"), pile.soild(1, n), pile.soild(2, n), pile.soild(3, n);
            write(c.NF16, "('   STIFFNESS',2x,1p,4e11.3,/,' ')"), pile.kpya(n), pile.kpyc(n), pile.ktz(n), pile.gsolzz(n);
        }
    }
    Trace(c, 42, NP);
}
