/*
 * Gathers, prints and hands over the results of one load increment. RESINC records the last
 * converged load vector, then UPDRES runs per pile: hinge commitment first, then PileResults adds
 * the element force increments into FELACC, updates spring reactions and accumulated
 * displacements, and runs ElementResults. ElementResults reads the freshly summed forces for its
 * utilisation, yield, shear and code-check ratios. After that, PRTCNV writes the convergence
 * state, any yielded sections and the pile-head tables chosen by the digits of IPRT2, and
 * PilePrint passes control to the result writer.
 */
#include "tavrin/solution/IncrementResults.hpp"

#include <array>
#include <cmath>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/results/IResultWriters.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/SectionHinges.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;

namespace {

// The ratio of the point (moment XP, axial force YP) to a polygonal surface.
double YieldRatio(TavrinCommon& c, int points, const double* xs, const double* ys, double XP, double YP) {
    return Print::IResultWriters::Required(c).PileResults().YieldRatio(c, points, xs, ys, XP, YP);
}

// For each element end, the moment is the resultant of the two bending components plus |N| times
// sec[14]. It is rated against the type's NYLDPT-point polygon. The point (|component 6|, |N|) is
// rated against the triangle (0, sec[15]), (sec[16], 0), (0, -sec[15]).
void YieldChecks(TavrinCommon& c, Pile& pile, int h) {
    const int k = pile.eltyp(h);
    const std::size_t t = static_cast<std::size_t>(k - 1);
    const auto& sec = c.CRSEC[t];
    for (int e = 1; e <= 2; ++e) {
        const double N = pile.felacc(3, e, h);
        const double Bm = std::sqrt(pile.felacc(4, e, h) * pile.felacc(4, e, h) + pile.felacc(5, e, h) * pile.felacc(5, e, h));
        const double M = Bm + std::abs(N) * sec[14];
        const int np = c.NYLDPT[t];
        const double r2 = YieldRatio(c, np, c.YLDPM[t].data(), c.YLDPA[t].data(), M, N);
        c.YLDRAT[pile.i][static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(e - 1)] = r2;
        const double xs[3] = {0.0, sec[16], 0.0};
        const double ys[3] = {sec[15], 0.0, -sec[15]};
        const double r3 = YieldRatio(c, 3, xs, ys, std::abs(pile.felacc(6, e, h)), std::abs(N));
        c.SHRRAT[pile.i][static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(e - 1)] = r3;
        // The end's factor tells the state of the hinge at its node: 1
        // rigid, the hinge's tangent factor on the plastic curve.
        const std::size_t node = static_cast<std::size_t>(h - 1 + (e - 1));
        const bool plastic = pile.i < c.HINGES.size() && node < c.HINGES[pile.i].size() &&
                             c.HINGES[pile.i][node].state == 1;
        c.ENDFAC[pile.i][static_cast<std::size_t>(h - 1)][static_cast<std::size_t>(e - 1)] =
            plastic ? SectionHinges::kPlasticFactor : 1.0;
    }
}

// The utilisation nodsta(3, h) is the mean axial force over sec[2] plus the mean bending resultant
// over sec[3]. The axial mean keeps its sign before the absolute value, so N1 = 100 and N2 = -40
// give 0.5 * 60 = 30 over sec[2].
void ElementResults(TavrinCommon& c, Pile& pile, int h) {
    const int k = pile.eltyp(h);
    const std::size_t t = static_cast<std::size_t>(k - 1);
    const auto& sec = c.CRSEC[t];
    const double N1 = pile.felacc(3, 1, h), N2 = pile.felacc(3, 2, h);
    const double B1 = std::sqrt(pile.felacc(4, 1, h) * pile.felacc(4, 1, h) + pile.felacc(5, 1, h) * pile.felacc(5, 1, h));
    const double B2 = std::sqrt(pile.felacc(4, 2, h) * pile.felacc(4, 2, h) + pile.felacc(5, 2, h) * pile.felacc(5, 2, h));
    pile.nodsta(3, h) = 0.5 * std::abs(N1 + N2) / sec[2] + 0.5 * (B1 + B2) / sec[3];
    auto& yr = c.YLDRAT[pile.i][static_cast<std::size_t>(h - 1)];
    auto& sr = c.SHRRAT[pile.i][static_cast<std::size_t>(h - 1)];
    // These are zeroed first, so elements that skip the yield checks below report 0 rather than an
    // earlier increment's ratios.
    yr = {0.0, 0.0};
    sr = {0.0, 0.0};
    // Yield ratios are only worked out outside revision 4, with nonlinear analysis on, and for
    // types that have yield-surface points.
    if (c.IREV != 4 && c.INONL != 0 && c.NYLDPT[t] > 0) YieldChecks(c, pile, h);

    auto& ut = c.UTILRT[pile.i][static_cast<std::size_t>(h - 1)];
    ut = {0.0, 0.0};
    // Revision-4 pile data carry no sub-section counts: every type is simple.
    const bool simple = t >= c.NSUBS.size() || c.NSUBS[t] <= 1;
    // Code checks run only when NURCHK is set, and only for types with at most one sub-section.
    if (c.NURCHK != 0 && simple) {
        for (int e = 1; e <= 2; ++e) {
            EndForces forces;
            for (int comp = 1; comp <= 6; ++comp) forces[static_cast<std::size_t>(comp - 1)] = pile.felacc(comp, e, h);
            double r = 0.0;
            // The check and the pile's maximum record of the load vector.
            const int code = Print::IResultWriters::Required(c).PileResults().CheckElementEnd(
                c, pile.p, h, e, k, pile.z(h + e - 1), forces, r);
            // Any code the check leaves is an error of the check.
            if (code != 0) {
                // A nonzero code ends the run: the message goes to NF16, IERR becomes -1, and the
                // failure exception leaves the increment.
                fem::common_write write(c);
                write(c.NF16, "(/,' **** SR/UPDRES : Error from SR/CODCHK  NP,NE,IERR',' =',3i4)"), pile.p, h, code;
                EndRun(c, -1);
                throw Common::FailedanalysisException();
            }
            ut[static_cast<std::size_t>(e - 1)] = r;
        }
    }
}

// The order matters. Reactions are updated from dspitr before dspitr is added into dspacc and
// cleared, and the forces are summed before ElementResults reads felacc.
void PileResults(TavrinCommon& c, int p) {
    Pile pile(c, p);
    const int nel = pile.nel();
    for (int e = 1; e <= nel; ++e) {
        auto& acc = c.FELACC[pile.i][static_cast<std::size_t>(e - 1)];
        const auto& inc = c.ELMFRC[pile.i][static_cast<std::size_t>(e - 1)];
        for (std::size_t v = 0; v < 12; ++v) acc[v] += inc[v];
    }
    for (int g = 1; g <= nel + 1; ++g) {
        // The lateral spring direction comes from the accumulated pile-to-soil displacement (ax,
        // ay), else from this increment's relative motion, else the global x axis (cs = 1, sn =
        // 0).
        const double ax = pile.dspacc(1, g) - pile.sdsacc(1, g), ay = pile.dspacc(2, g) - pile.sdsacc(2, g);
        const double x = pile.dspitr(1, g) - pile.soild(1, g), y = pile.dspitr(2, g) - pile.soild(2, g);
        // The springs' offsets (SPRUPD), along and across PYCOS, PYSIN.
        const double co = pile.pycos(g), si = pile.pysin(g);
        // The offsets are stored in the spring's own axes and are rotated by PYCOS, PYSIN into
        // global x, y before they are subtracted.
        const double ox = co * pile.sprofs(1, g) - si * pile.sprofs(2, g);
        const double oy = si * pile.sprofs(1, g) + co * pile.sprofs(2, g);
        double cs = 1.0, sn = 0.0;
        const double la = std::sqrt(ax * ax + ay * ay), li = std::sqrt(x * x + y * y);
        if (la > 0.0) {
            cs = ax / la;
            sn = ay / la;
        } else if (li > 0.0) {
            cs = x / li;
            sn = y / li;
        }
        // The stiffness kpya acts along the direction (cs, sn) and kpyc across it, and the result
        // is rotated back. With cs = 1 and sn = 0, sreac(1) gains (x - ox) * kpya and sreac(2)
        // gains (y - oy) * kpyc.
        const double along = cs * (x - ox) + sn * (y - oy);
        const double across = cs * (y - oy) - sn * (x - ox);
        pile.sreac(1, g) += along * pile.kpya(g) * cs - across * pile.kpyc(g) * sn;
        pile.sreac(2, g) += across * pile.kpyc(g) * cs + along * pile.kpya(g) * sn;
        pile.sreac(3, g) += (pile.dspitr(3, g) - pile.soild(3, g) - pile.sprofs(3, g)) * pile.ktz(g);
        pile.sreac(4, g) += 2.0 * pile.gsolzz(g) * pile.dspinc(6, g);
    }
    // The springs' branches as the increment's last step left them.
    if (c.SPRBRN.size() > pile.i && c.SPRBRS.size() > pile.i && c.SPRBRS[pile.i].size() == c.SPRBRN[pile.i].size())
        c.SPRBRN[pile.i] = c.SPRBRS[pile.i];
    if (c.TIPBRN.size() > pile.i && c.TIPBRS.size() > pile.i) c.TIPBRN[pile.i] = c.TIPBRS[pile.i];
    for (int g = 1; g <= nel + 1; ++g) {
        for (int d = 1; d <= 6; ++d) {
            pile.dspacc(d, g) += pile.dspitr(d, g);
            pile.dspitr(d, g) = 0.0;
        }
        for (int d = 1; d <= 3; ++d) pile.sdsacc(d, g) += pile.soild(d, g);
        const int L = pile.laynod(g);
        // Peak records are kept only for nodes in layers flagged 1 and inside the soil.
        if (L < 1 || static_cast<std::size_t>(L) > c.LAYFLG.size() || c.LAYFLG[static_cast<std::size_t>(L - 1)] != 1) continue;
        if (!pile.inSoil(g)) continue;
        const double rx = pile.dspacc(1, g) - pile.sdsacc(1, g), ry = pile.dspacc(2, g) - pile.sdsacc(2, g);
        const double t = std::sqrt(rx * rx + ry * ry);
        // nodsta(2) holds the largest lateral relative displacement reached so far. nodsta(1) then
        // takes off the elastic part reaction / G, e.g. t = 0.02, reaction 100 and G = 10000 give
        // 0.01. A G within EPS of zero leaves t.
        if (t > pile.nodsta(2, g)) {
            pile.nodsta(2, g) = t;
            const int M = pile.dianod(g);
            const double G = PileSolution::Curve{c, 0, L, M}.abc(2) * c.DIAPY[static_cast<std::size_t>(M - 1)];
            const double reaction = std::sqrt(pile.sreac(1, g) * pile.sreac(1, g) + pile.sreac(2, g) * pile.sreac(2, g));
            pile.nodsta(1, g) = std::abs(G) > c.EPS ? t - reaction / G : t;
        }
    }
    for (int h = 1; h <= nel; ++h) ElementResults(c, pile, h);
}

// Writes one line per pile 1..NPH, with a blank line after every fifth pile. The extra row NPH + 1
// is written only for withExtra tables with IREV above 4, JACK 2 and a value list longer than NPH.
void PileLines(TavrinCommon& c, const std::vector<TavrinCommon::Real6>& values, bool withExtra) {
    fem::common_write write(c);
    auto line = [&](int p, const TavrinCommon::Real6& v) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        // This gives the pile's first-node coordinate, or 0 when the pile has no nodes.
        auto head = [&](const std::vector<std::vector<double>>& a) { return i < a.size() && !a[i].empty() ? a[i][0] : 0.0; };
        const int master = i < c.MASPIL.size() ? c.MASPIL[i] : 0;
        // The head coordinates keep a blank before them at every offset the
        // input accepts (SpacedF: the E form beyond 1e7 units).
        auto w = write(c.NF14, "(2i4,3a12,3x,1p,6e12.4)");
        w, p, master;
        for (double x : {head(c.XNOD), head(c.YNOD), head(c.ZNOD)}) w, Common::Text(Common::SpacedF(x, 12, 2));
        for (double x : v) w, x;
    };
    for (int p = 1; p <= c.NPH; ++p) {
        line(p, values[static_cast<std::size_t>(p - 1)]);
        if (p % 5 == 0) write(c.NF14, "(' ')");
    }
    if (withExtra && c.IREV > 4 && c.JACK == 2 && values.size() > static_cast<std::size_t>(c.NPH)) {
        write(c.NF14, "(' ')");
        line(c.NPH + 1, values[static_cast<std::size_t>(c.NPH)]);
    }
}

// Piles whose MASPIL entry is their own number are left out. Each force adds its moment r × F
// about the origin, so a pile at x = 2 carrying fy = 10 adds 20 to s[5].
void ForceSum(TavrinCommon& c, const std::vector<TavrinCommon::Real6>& values) {
    double s[6] = {};
    for (int p = 1; p <= c.NPH; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        if (c.MASPIL[i] == p) continue;
        const auto& v = values[i];
        const double x = c.XNOD[i].empty() ? 0.0 : c.XNOD[i][0];
        const double y = c.YNOD[i].empty() ? 0.0 : c.YNOD[i][0];
        const double z = c.ZNOD[i].empty() ? 0.0 : c.ZNOD[i][0];
        for (int k = 0; k < 3; ++k) s[k] += v[static_cast<std::size_t>(k)];
        s[3] += v[3] + (y * v[2] - z * v[1]);
        s[4] += v[4] + (z * v[0] - x * v[2]);
        s[5] += v[5] + (x * v[1] - y * v[0]);
    }
    fem::common_write write(c);
    write(c.NF14, "(/,46x,'SUM OF FORCES AND MOMENTS WITH RESPECT TO ORIGIN. DUMMY PILES NOT INCLUDED',/,/,47x,1p,6e12.4)"), s[0],
        s[1], s[2], s[3], s[4], s[5];
}

// Keeps slot 0 of each pile's pair, the slot that UPDRES also adds into the accumulated head
// values.
std::vector<TavrinCommon::Real6> Slot(const std::vector<std::array<TavrinCommon::Real6, 2>>& v) {
    std::vector<TavrinCommon::Real6> out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(e[0]);
    return out;
}

// The pile result print: of the pile data file, or of the pile input
// interface file.
void PilePrint(TavrinCommon& c) {
    // The flag selects the pile input interface file when IFUSED(2) is nonzero, else the pile data
    // file.
    Print::IResultWriters::Required(c).PileResults().PrintIncrement(c, c.IFUSED(2) != 0);
}

}  // namespace

// Hinges are committed before PileResults for each pile with elements. The head accumulators then
// gain slot 0 of this increment's head displacements and forces for every pile, including piles
// without elements.
void UPDRES(TavrinCommon& c) {
    for (int p = 1; p <= c.NPH; ++p)
        if (c.NELPIL[static_cast<std::size_t>(p - 1)] != 0) {
            SectionHinges::HNGCMT(c, p);
            PileResults(c, p);
        }
    for (int p = 1; p <= c.NPH; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        for (std::size_t k = 0; k < 6; ++k) {
            c.UHACC[i][k] += c.DSPHDI[i][0][k];
            c.FHACC[i][k] += c.FHEAD[i][0][k];
        }
    }
}

void PRTCNV(TavrinCommon& c) {
    fem::common_write write(c);
    if (c.ICONV == 0)
        write(c.NF14, "(/,/,' CONV CRIT SATISFIED AFTER',i6,' ITERATIONS')"), c.ITER;
    else
        write(c.NF14, "(/,/,' MAX ITERATIONS REACHED',i7,' NODES OUTSIDE CRITERION',/,"
                      "' THE RESULTS OF THIS INCREMENT ARE THOSE OF THE LAST ITERATION, NOT AN EQUILIBRIUM')"),
            c.ICONV;
    // The piles' sections on their plastic curve; where the increment found
    // no equilibrium, the yielded pile may be what cannot carry the load.
    bool yielded = false;
    // The loop stops at the first pile that has yielded sections; WriteYielded then lists them.
    for (int p = 1; p <= c.NPH && !yielded; ++p) yielded = !SectionHinges::Yielded(c, p).empty();
    if (yielded) {
        write(c.NF14, "(' ')");
        SectionHinges::WriteYielded(c, c.NF14);
        // The capacity hint and the last converged load are printed only when this increment did
        // not converge.
        if (c.ICONV != 0) {
            write(c.NF14, "(' THE PILE HAS YIELDED: THE LOAD MAY BE BEYOND WHAT THE PILE CAN CARRY WITH ITS PLASTIC "
                          "MOMENT.')");
            if (c.LVECCV == 0)
                write(c.NF14, "(' NO INCREMENT OF THIS RUN HAS CONVERGED')");
            else
                write(c.NF14, "(' THE LAST CONVERGED INCREMENT (LOAD VECTOR',i4,', TOTAL LOAD FACTOR',1p,e12.4,"
                              "') IS WHAT IT CARRIED')"),
                    c.LVECCV, c.QTOTCV;
        }
    }
    if (c.MISC(1) == 1) write(c.NF14, "(/,' LAST EQUATION SOLUTION ERROR =',1p,e12.3)"), c.EQNERR;
    // Each decimal digit of IPRT2 switches on one table. For example, IPRT2 = 1011 gives units 1,
    // tens 1, hundreds 0 and rest 1, so resulting displacements, resulting forces and incremental
    // forces are printed. rest takes every digit from the thousands up.
    const int units = c.IPRT2 % 10, tens = (c.IPRT2 % 100) / 10, hundreds = (c.IPRT2 % 1000) / 100, rest = c.IPRT2 / 1000;
    const char* dspHeader = "(/,' PILE CON',8x,'X',11x,'Y',11x,'Z',9x,'X-DSP',7x,'Y-DSP',7x,'Z-DSP',6x,'XX-ROT',6x,'YY-ROT',6x,"
                            "'ZZ-ROT',/,' ')";
    const char* frcHeader = "(/,' PILE CON',8x,'X',11x,'Y',11x,'Z',9x,'X-FRC',7x,'Y-FRC',7x,'Z-FRC',6x,'XX-MOM',6x,'YY-MOM',6x,"
                            "'ZZ-MOM',/,' ')";
    if (units != 0) {
        write(c.NF14, "(/,/,' PILE HEAD GLOBAL RESULTING DISPLACEMENTS IN THE PILE-GROUP AXES',/,1x,63('*'))");
        write(c.NF14, dspHeader);
        PileLines(c, c.UHACC, true);
    }
    if (tens != 0) {
        write(c.NF14, "(/,/,' PILE HEAD GLOBAL RESULTING FORCES IN THE PILE-GROUP AXES',/,1x,56('*'))");
        write(c.NF14, frcHeader);
        PileLines(c, c.FHACC, false);
        ForceSum(c, c.FHACC);
    }
    if (hundreds != 0) {
        write(c.NF14, "(/,/,' PILE HEAD GLOBAL INCREMENTAL DISPLACEMENTS IN THE PILE-GROUP AXES',/,1x,65('*'))");
        write(c.NF14, dspHeader);
        // The incremental tables use slot 0 of the per-pile pairs through Slot. The force tables
        // also get the sum about the origin.
        PileLines(c, Slot(c.DSPHDI), true);
    }
    if (rest != 0) {
        write(c.NF14, "(/,/,' PILE HEAD GLOBAL INCREMENTAL FORCES IN THE PILE-GROUP AXES',/,1x,58('*'))");
        write(c.NF14, frcHeader);
        const auto forces = Slot(c.FHEAD);
        PileLines(c, forces, false);
        ForceSum(c, forces);
    }
}

// LVECCV and QTOTCV, which PRTCNV quotes for unconverged increments, advance only on a converged
// increment outside the equivalent re-analysis run (IEQRUN 0).
void RESINC(TavrinCommon& c) {
    if (c.ICONV == 0 && c.IEQRUN == 0) {
        c.LVECCV = c.LVEC;
        c.QTOTCV = c.QTOT;
    }
    PRGLOG(c, 12, c.INCCNT, c.ITER, 0);
    UPDRES(c);
    std::swap(c.NFPIL, c.NFPIL2);
    PRGLOG(c, 13, c.INCCNT, c.IZERO, 0);
    PRTCNV(c);
    PilePrint(c);
}
