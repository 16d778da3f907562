#include "tavrin/solution/SoilSprings.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/InterpolationAndText.hpp"
#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/MindlinInteraction.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/SectionHinges.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::Curve;
using PileSolution::EndRun;
using PileSolution::Pile;
using PileSolution::Trace;
using PileSolution::WriteTwice;

namespace {

constexpr double kTol = 1.000000013351432e-10;  // 1e-10 in single precision

// The curve tolerance 1e-10 in the units of what it is compared with: a
// displacement (times LENFAC), a stress (times FRCFAC / LENFAC^2), a slope
// of the curve (their ratio) and the product of a stress and a
// displacement, so that a curve is followed alike in every unit system.
struct CurveTolerances {
    double d = 0.0, s = 0.0, k = 0.0, p = 0.0;
    CurveTolerances() = default;
    explicit CurveTolerances(const TavrinCommon& cmn)
        : d(UnitScaled::Scaled(cmn, UnitScaled::Value::SpringCurveDisplacement)),
          s(UnitScaled::Scaled(cmn, UnitScaled::Value::SpringCurveForce) / (cmn.LENFAC * cmn.LENFAC)), k(s * (kTol / d)),
          p(s * (d / kTol)) {}
};

// The tolerances of the present unit factors: every spring of every
// iteration asks for them, and they change only with the factors, so they
// are taken again only when a factor differs from the one they were taken at.
const CurveTolerances& Tolerances(const TavrinCommon& cmn) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    struct Kept {
        double LENFAC = kNone, FRCFAC = kNone, EPS = kNone;
        CurveTolerances e;
    };
    static thread_local Kept kept;
    if (!(kept.LENFAC == cmn.LENFAC && kept.FRCFAC == cmn.FRCFAC && kept.EPS == cmn.EPS))
        kept = {cmn.LENFAC, cmn.FRCFAC, cmn.EPS, CurveTolerances(cmn)};
    return kept.e;
}

// Relative distance below the t-z maximum within which the axial shear stress
// of a node counts as at the maximum in the torsional spring.
constexpr double kAxialAtMaximum = 1.0e-6;

// Mean of the diameters of the elements at node n (element 1 twice at the
// head, element t twice at the tip).
double NodeDiameter(Pile& pile, int n) {
    const int t = pile.nel();
    const int above = std::max(1, n - 1);
    const int below = std::min(t, n);
    return (pile.diael(above) + pile.diael(below)) / 2.0;
}

// A spring whose secant over its step d is negative (a node past the peak of
// a falling curve) enters the pile's matrix with the secant's magnitude, and
// its force of the step is that stiffness times the step less the offset
// o = 2 d: at the step d itself the force is the secant's, on the curve, while
// no spring makes the matrix less stiff than without it. Every other spring
// keeps its secant, offset 0.
double MatrixSpring(double secant, double step, double& offset) {
    if (!(secant < 0.0)) {
        offset = 0.0;
        return secant;
    }
    offset = 2.0 * step;
    return -secant;
}

// The secant of a spring that the matrix holds as k with its offset (the
// relaxation of MISC(5) averages secants).
double Secant(double k, double offset) { return offset != 0.0 ? -k : k; }

// The points of a curve of n points in a row and one of them, w (not the
// first or the last), at the origin. 0, or the stop code after the message.
int CurvePointsError(TavrinCommon& cmn, const CurveTolerances& e, int n, double* Xa, double* Ya, int& w) {
    auto X = [&](int i) -> double& { return Xa[i - 1]; };
    auto Y = [&](int i) -> double& { return Ya[i - 1]; };
    for (int i = 1; i <= n; ++i) {
        const double prev = i == 1 ? -1.0000000138484279e24 : X(i - 1);
        if (std::abs(X(i) - prev) < e.d) {
            WriteTwice(cmn, 0, 14,
                       "(/,' **** SR/STFPTQ : dsp-sig curve points sequence',' error',/,' NP,DSP(NP),DSPLAST=',i5,"
                       "2a)",
                       i, Common::Text(Common::SpacedFull(X(i), 15, 5)), Common::Text(Common::SpacedFull(prev, 15, 5)));
            return 2;
        }
    }
    for (int i = 1; i <= n; ++i)
        if (std::abs(X(i)) <= e.d && std::abs(Y(i)) <= e.s) w = i;
    if (w == 0) {
        WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : dsp-sig curve error, no point',' at the origin')");
        return 3;
    }
    if (w == 1 || w == n) {
        WriteTwice(cmn, 0, 14,
                  "(/,' **** SR/STFPTQ : dsp-sig curve error, the origin is',' point number',i4,/,' First or last "
                  "point at the origin is',' not allowed')",
                  w);
        return 4;
    }
    return 0;
}

// The open-hole gap: the curve's sides moved apart by GAP, with a point at
// the origin between them.
void InsertGap(double* Xa, double* Ya, double GAP, int& n, int& w) {
    auto X = [&](int i) -> double& { return Xa[i - 1]; };
    auto Y = [&](int i) -> double& { return Ya[i - 1]; };
    for (int i = n; i >= w; --i) {
        X(i + 2) = X(i) + GAP;
        Y(i + 2) = Y(i);
    }
    X(w + 1) = 0.0;
    Y(w + 1) = 0.0;
    for (int i = 1; i <= w; ++i) X(i) -= GAP;
    n += 2;
    w += 1;
}

// The first points of the plateaus on either side of the origin w (the
// curve's first and last point when it has none).
void Plateaus(const CurveTolerances& e, double* Ya, int n, int w, bool gap, int& npmin, int& npmax) {
    auto Y = [&](int i) -> double& { return Ya[i - 1]; };
    npmin = 1;
    for (int i = gap ? w - 1 : w; i >= 2; --i)
        if (Y(i) - Y(i - 1) <= e.s) {
            npmin = i;
            break;
        }
    npmax = n;
    for (int i = gap ? w + 1 : w; i <= n - 1; ++i)
        if (Y(i + 1) - Y(i) <= e.s) {
            npmax = i;
            break;
        }
}

// The curve moved to the spring's state (DSPRES, SIGRES), by shift: a stress
// between the plateaus onto the curve's segment through it (for a step
// towards zero the points the step enters then lie on the line of slope
// stfzero), a stress on a plateau by where that line crosses zero. 0, or the
// stop code after the message.
int MoveCurveToState(TavrinCommon& cmn, const CurveTolerances& e, double* Xa, double* Ya, int n, int w, bool gap,
                     int npmin, int npmax, double sigmin, double sigmax, double SIGRES, double DSPRES, double DSPINC,
                     double stfzero, double& shift) {
    auto X = [&](int i) -> double& { return Xa[i - 1]; };
    auto Y = [&](int i) -> double& { return Ya[i - 1]; };
    if (sigmin < SIGRES && SIGRES < sigmax) {
        int l = npmax;
        for (int i = npmin; i <= npmax; ++i)
            if (SIGRES <= Y(i)) {
                l = i;
                break;
            }
        const int a = std::max(l - 1, npmin);
        const double s = (Y(a + 1) - Y(a)) / (X(a + 1) - X(a));
        shift = s < e.k ? DSPRES - X(a) : DSPRES - (SIGRES - (Y(a) - s * X(a))) / s;
        for (int i = 1; i <= n; ++i) X(i) += shift;
        if (SIGRES * DSPINC <= e.p) {
            const double d = DSPRES - SIGRES / stfzero;
            if (SIGRES < -e.s) {
                const int wp = gap ? w - 1 : w;
                const double move = d - X(wp);
                for (int i = wp; i <= n; ++i) X(i) += move;
                bool ended = false;
                for (int i = wp - 1; i >= 1; --i) {
                    const double x = Y(i) / stfzero + X(wp);
                    if (x - DSPRES < e.d) {
                        ended = true;
                        break;
                    }
                    X(i) = x;
                }
                if (!ended) {
                    WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : Impossible error 370')");
                    return 6;
                }
            } else {
                const int wp = gap ? w + 1 : w;
                const double move = d - X(wp);
                for (int i = 1; i <= wp; ++i) X(i) += move;
                bool ended = false;
                for (int i = wp + 1; i <= n; ++i) {
                    const double x = Y(i) / stfzero + X(wp);
                    if (x - DSPRES > -e.d) {
                        ended = true;
                        break;
                    }
                    X(i) = x;
                }
                if (!ended) {
                    WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : Impossible error 320')");
                    return 5;
                }
            }
        }
    } else {
        shift = DSPRES - SIGRES / stfzero;
        for (int i = 1; i <= n; ++i) X(i) += shift;
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// STFPTQ
// ---------------------------------------------------------------------------

double STFPTQ(TavrinCommon& cmn, int NP, int node, int icase, int NUMP, double* Xa, double* Ya, double GAP,
              double DSPRES, double SIGRES, double DSPINC, int& status, double* origin) {
    // The start of the branch the spring is on, and at the end of the step.
    double branch = origin ? *origin : 0.0;
    const CurveTolerances e = Tolerances(cmn);
    const bool traceAsked = status != 0;
    auto X = [&](int i) -> double& { return Xa[i - 1]; };
    auto Y = [&](int i) -> double& { return Ya[i - 1]; };
    int n = NUMP;
    int w = 0, npmin = 0, npmax = 0;
    double sigmin = 0.0, sigmax = 0.0, stfzero = 0.0, shift = 0.0, raw = 0.0;

    auto trace = [&]() {
        static const char* const kCase[] = {"Axial t-z  ", "Lateral p-y", "Axial q-z  "};
        const std::string text = (icase >= 1 && icase <= 3) ? kCase[icase - 1] : "           ";
        WriteTwice(cmn, 0, 14, "(/,' Trace print from SR/STFPTQ',4x,a11,'  Pile: ',i3.3,'  Node: ',i3.3)",
                  fem::str_cref(text.data(), 11), NP, node);
        WriteTwice(cmn, 0, 14, "(' NUMP NPZERO NPMIN NPMAX     SIGMIN       SIGMAX',/,i4,i6,i6,i6,4x,1p,2e13.5)", n,
                  w, npmin, npmax, sigmin, sigmax);
        WriteTwice(cmn, 0, 14,
                  "('   DSPRES       SIGRES       DSPINC       GAP','          STFZERO      SHIFT',/,1p,6e13.5)",
                  DSPRES, SIGRES, DSPINC, GAP, stfzero, shift);
        WriteTwice(cmn, 0, 14, "(' Point  Displ (m)   Stress (kPa)')");
        for (int i = 1; i < n; ++i) WriteTwice(cmn, 0, 14, "(i4,1p,2e14.5)", i, X(i), Y(i));
        if (n >= 1)
            WriteTwice(cmn, 0, 14, "(i4,1p,2e14.5,'      Stiffness = ',e14.5,' (kPa/m)')", n, X(n), Y(n), raw);
    };
    auto stop = [&](int code) {
        if (code >= 2) trace();
        WriteTwice(cmn, 0, 14, "(/,' **** Run was stopped by SR/STFPTQ')");
        status = code;
        EndRun(cmn, code);
        return 0.0;
    };

    // Input check.
    if (NP < 1 || node < 1 || n < 1 || icase < 1 || icase > 3 || n > 98) {
        WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : Input data error',/,' NPIL,NODE,ICASE,NUMP=',4i5)", NP, node,
                  icase, n);
        return stop(1);
    }
    status = 0;
    // A curve without resistance.
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += std::abs(Y(i));
    if (sum < e.s) return 0.0;

    // Distinct points and the origin.
    if (const int code = CurvePointsError(cmn, e, n, Xa, Ya, w); code != 0) return stop(code);

    // Open-hole gap.
    const bool gap = GAP >= e.d;
    if (gap) InsertGap(Xa, Ya, GAP, n, w);

    // Plateaus.
    Plateaus(e, Ya, n, w, gap, npmin, npmax);
    sigmin = Y(npmin);
    sigmax = Y(npmax);
    // The curve as the soil gives it (with its gap), before it is moved to
    // the spring's state below.
    double Xcurve[100];
    std::copy(Xa, Xa + n, Xcurve);

    // Secant stiffness.
    double result = 0.0;
    if (std::abs(sigmin) + std::abs(sigmax) < e.s) {
        result = 0.0;
    } else {
        for (int i = 1; i <= npmax - 1; ++i) {
            const double s = (Y(i + 1) - Y(i)) / (X(i + 1) - X(i));
            if (s > stfzero) stfzero = s;
        }
        const bool beyond = SIGRES * DSPINC > e.p && (SIGRES < sigmin || SIGRES > sigmax);
        if (beyond) {
            result = 0.0;
        } else if (std::abs(DSPINC) < e.d) {
            result = Y(w + 1) < e.s ? 0.0 : stfzero;
        } else {
            bool done = false;
            // The stress at the end of the step on the spring's line (the
            // largest slope through its state) and its curve (the curve as
            // given moved to the start of its branch): the smaller of the two
            // in the step's direction.
            auto onLineAndCurve = [&](double& stress) {
                double along = 0.0;
                int err = 0;
                INTPOL(n, 1, Xcurve, Ya, DSPRES + DSPINC - branch, along, err);
                if (err != 0) return err;
                const double line = SIGRES + stfzero * DSPINC;
                stress = DSPINC > 0.0 ? std::min(line, along) : std::max(line, along);
                return 0;
            };
            if (std::abs(SIGRES) / e.s + std::abs(DSPRES) / e.d >= 1.0) {
                // Reloading (a step away from zero on the side of the
                // stress) climbs the line back to the point the spring left
                // on its curve and goes on along the curve from there.
                bool lined = SIGRES * DSPINC > 0.0;
                if (!gap && std::abs(SIGRES) < e.s) {
                    // Without stress the spring stands where its line
                    // crosses zero (a curve without resistance on one side
                    // slips there): each side's curve starts where that
                    // side's slip leaves it, the branch kept on the side
                    // whose curve starts behind the spring, the other d less
                    // it.
                    const double behind = DSPRES - branch;
                    if (DSPINC > 0.0 ? behind < 0.0 : behind > 0.0) branch = behind;
                    lined = true;
                } else if (SIGRES * DSPINC <= 0.0) {
                    result = stfzero;
                    if (SIGRES * (stfzero * DSPINC + SIGRES) > 0.0) {
                        done = true;
                    } else {
                        // Through zero: the line crosses it at d, and the
                        // other side's curve starts where that side's own
                        // slip leaves it, d less the start of the branch
                        // left, so that a side loaded before is reloaded
                        // along the line to the point it left (a side never
                        // loaded starts at d). With the open-hole gap the
                        // other side's gap starts at d (the curve's middle
                        // one gap further on); from a stress of zero within
                        // the gap the other side starts at d.
                        const double d = DSPRES - SIGRES / stfzero;
                        lined = !gap;
                        branch = lined ? d - branch : std::abs(SIGRES) < e.s ? d : SIGRES > 0.0 ? d - GAP : d + GAP;
                    }
                }
                if (!done && lined) {
                    double stress = 0.0;
                    const int err = onLineAndCurve(stress);
                    if (err != 0) {
                        WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : Error from SR/INTPOL, IERR=',i5)", err);
                        return stop(5);
                    }
                    shift = branch;
                    result = (stress - SIGRES) / DSPINC;
                    done = true;
                }
                if (!done) {
                    const int code = MoveCurveToState(cmn, e, Xa, Ya, n, w, gap, npmin, npmax, sigmin, sigmax, SIGRES,
                                                      DSPRES, DSPINC, stfzero, shift);
                    if (code != 0) return stop(code);
                }
            }
            if (!done) {
                double stress = 0.0;
                int err = 0;
                INTPOL(n, 1, Xa, Ya, DSPRES + DSPINC, stress, err);
                if (err != 0) {
                    WriteTwice(cmn, 0, 14, "(/,' **** SR/STFPTQ : Error from SR/INTPOL, IERR=',i5)", err);
                    return stop(5);
                }
                result = (stress - SIGRES) / DSPINC;
            }
        }
    }
    raw = result;
    // Limits.
    if (result > stfzero) result = stfzero;
    if (result < 0.0) result = 0.0;
    // A curve that falls beyond its peak bounds every spring loaded past
    // that peak: whatever its history, the step ends on or below the
    // falling branch, and the residual at its end. A spring already on the
    // branch softens on along it (a negative secant) instead of keeping the
    // stress it had or climbing back to the peak with the curve moved to
    // its state. The branch is that of the curve as given moved to where
    // the spring's branch starts: at rest for a spring loaded from rest,
    // where the unloading line crossed zero less the start of the branch
    // left for a reversed spring.
    if (origin) *origin = branch;
    if (std::abs(DSPINC) >= e.d && !(std::abs(sigmin) + std::abs(sigmax) < e.s)) {
        const double target = DSPRES + DSPINC - branch;
        const bool forward = DSPINC > 0.0;
        if (forward ? target > Xcurve[npmax - 1] : target < Xcurve[npmin - 1]) {
            double bound = 0.0;
            int err = 0;
            INTPOL(n, 1, Xcurve, Ya, target, bound, err);
            const bool falls = err == 0 && (forward ? bound < sigmax - e.s : bound > sigmin + e.s);
            const double stress = SIGRES + result * DSPINC;
            if (falls && (forward ? stress > bound : stress < bound)) result = (bound - SIGRES) / DSPINC;
        }
    }
    if (traceAsked) trace();
    return result;
}

// ---------------------------------------------------------------------------
// STIFF
// ---------------------------------------------------------------------------

double STIFF(TavrinCommon& cmn, int NP, int node, int icase, double DSPRES, double SIGRES, double DSPINC,
             double* origin) {
    if (NP < 1 || NP > cmn.NPH || node < 1 || node > cmn.NELPIL[NP - 1] + 1 || icase < 1 || icase > 3) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
                  "(/,' **** SR/STIFF : Non-accepted input. NP,NN,NOPT=',3i5,/,/,' The run was stopped by "
                  "SR/STIFF')",
                  NP, node, icase);
        EndRun(cmn, -1);
        return 0.0;
    }
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const double F = icase == 1 ? pile.ptqfac(2) : icase == 2 ? pile.ptqfac(1) : pile.ptqfac(3);
    if (F < EPS || !pile.inSoil(node)) return 0.0;

    const int M = pile.dianod(node);
    const int P = pile.laynod(node);
    const int kind = icase == 1 ? 1 : icase == 2 ? 0 : 2;
    const Curve curve{cmn, kind, P, M};
    const double diapy = cmn.DIAPY[M - 1];

    // Only the curve's points are set: STFPTQ reads no further (nor its
    // open-hole gap, which adds two).
    double X[100], Y[100];
    int nump = 0;
    double initial = 0.0;
    if (cmn.INTER < 2 || icase == 3) {
        const int c = curve.code();
        nump = 2 * c - 1;
        for (int i = 1; i <= nump; ++i) {
            X[i - 1] = curve.dsp(i);
            Y[i - 1] = F * curve.res(i);
        }
        if (c >= 1 && c < nump) initial = Y[c] / (X[c] / diapy);
    } else {
        // Elastic-continuum curve of five points.
        const int t = pile.nel();
        const double scr = pile.scr();
        const double level = pile.z(node);
        double d, m, l;
        if (node == 1) {
            d = pile.diael(1);
            m = pile.ellen(1);
            l = (pile.z(1) + pile.z(2)) / 2.0 - scr;
        } else if (node == t + 1) {
            d = pile.diael(t);
            if (scr >= pile.z(node - 1)) {
                m = level - scr;
                l = m / 2.0;
            } else {
                l = (pile.z(t) + pile.z(t + 1)) / 2.0 - scr;
                m = pile.ellen(t);
            }
        } else {
            d = (pile.diael(node - 1) + pile.diael(node)) / 2.0;
            if (scr >= pile.z(node - 1)) {
                m = pile.z(node + 1) - scr;
                l = m / 2.0;
            } else {
                l = level - scr;
                m = pile.ellen(node - 1) + pile.ellen(node);
            }
        }
        const double R = m / d;
        const double Es = cmn.ESOL1 * level + cmn.ESOL0;
        const int c = curve.code();
        double den, k, u, p, h;
        if (icase == 1) {
            den = (1.0 - std::sqrt(R) * 0.20999999344348907) * R + m * 0.5509999990463257 / l;
            const int j = curve.points() / 2 + c;
            u = curve.dsp(j) / diapy;
            p = cmn.PI * F * curve.res(j);
            h = std::abs(curve.abc(1)) > EPS ? (curve.abc(3) / curve.abc(1)) * p : 0.0;
        } else {
            const double nu = cmn.POSAVR;
            den = (std::sqrt(R) * 0.14569999277591705 + R * 0.6269000172615051 / (R + 1.0) +
                   m * 0.07119999825954437 / l) *
                  (nu + 1.0) * (3.0 - 4.0 * nu) / (1.0 - nu) / 3.299999952316284;
            const int j = curve.points() / 2 + c;
            u = curve.dsp(j) / diapy;
            p = F * curve.res(j);
            h = -p;
        }
        if (!(den > EPS) || !std::isfinite(den)) {
            WriteTwice(cmn, cmn.NF14, cmn.NF16,
                      "(/,' **** SR/STIFF : Non-positive elastic continuum stiffness.',' NP,NN,NOPT,DIV=',3i5,1p,"
                      "e12.4,/,/,' The run was stopped by SR/STIFF')",
                      NP, node, icase, den);
            EndRun(cmn, -1);
            return 0.0;
        }
        k = icase == 1 ? Es * cmn.PI / den : Es / den;
        double ab[5] = {-u, h / k, 0.0, p / k, u};
        const double rs[5] = {h, h, 0.0, p, p};
        // The far points lie 100 D (D the diameter in the input's base
        // units) diameters out: the normalised abscissa follows D / LENFAC.
        if (ab[1] - ab[0] < EPS) ab[0] = std::min(10.0 * ab[1], -100.0 * diapy / cmn.LENFAC);
        if (ab[4] - ab[3] < EPS) ab[4] = std::max(10.0 * ab[3], 100.0 * diapy / cmn.LENFAC);
        nump = 5;
        for (int i = 0; i < 5; ++i) {
            X[i] = ab[i] * diapy;
            Y[i] = icase == 1 ? rs[i] / cmn.PI : rs[i];
        }
        initial = k;
    }

    const double Q = NodeDiameter(pile, node);
    const bool traced = cmn.MISC(10) == 1000 * NP + node;
    int status = traced ? cmn.NF14 : 0;
    double result = 0.0;
    if (icase == 1) {
        result =
            STFPTQ(cmn, NP, node, icase, nump, X, Y, 0.0, DSPRES, SIGRES / (Q * cmn.PI), DSPINC, status, origin) *
            cmn.PI * Q;
    } else if (icase == 3) {
        result = STFPTQ(cmn, NP, node, icase, nump, X, Y, 0.0, DSPRES, SIGRES, DSPINC, status, origin) * Q;
    } else {
        const double gap = cmn.LAYFLG[P - 1] == 1 ? pile.nodsta(1, node) : 0.0;
        result = STFPTQ(cmn, NP, node, icase, nump, X, Y, gap, DSPRES, SIGRES / Q, DSPINC, status, origin) * Q;
    }
    cmn.IERR = status;

    if (traced) {
        fem::common_write write(cmn);
        write(cmn.NF16, "(/,' TRACE PRINT FROM SR/STIFF   PILE =',i3,'  NODE =',i3,'  LAYER =',i3,'  DIAM =',a)"), NP,
            node, P, Common::Text(Common::SpacedFull(Q, 7, 3));
        if (icase == 1)
            write(cmn.NF16, "(' AXIAL T-Z CASE')");
        else if (icase == 2)
            write(cmn.NF16, "(' LATERAL P-Y CASE    P-Y =',i3,'   OPEN/CLOSED =',i3)"), M, cmn.LAYFLG[P - 1];
        else
            write(cmn.NF16, "(' AXIAL Q-Z CASE')");
        write(cmn.NF16, "('   DSP.RES    DSP.INC    SIG.RES','    STF.INTL   STF.NOW',/,1x,1p,5e11.3)"), DSPRES,
            DSPINC, SIGRES, initial, result;
    }
    return result;
}

// ---------------------------------------------------------------------------
// SPRUPD
// ---------------------------------------------------------------------------

void SPRUPD(TavrinCommon& cmn, int NP) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const int t = pile.nel();
    const int v = pile.itip() < 0 ? -pile.itip() : t + 1;
    Trace(cmn, 11, NP);
    if (cmn.SPROFS.size() <= pile.i) cmn.SPROFS.resize(pile.i + 1);
    if (cmn.SPROFS[pile.i].size() < std::size_t(t + 1)) cmn.SPROFS[pile.i].resize(std::size_t(t + 1));
    for (auto* list : {&cmn.TIPOFS, &cmn.TIPBRN, &cmn.TIPBRS})
        if (list->size() <= pile.i) list->resize(pile.i + 1, 0.0);
    auto offset = [&](int k, int n) -> double& { return cmn.SPROFS[pile.i][std::size_t(n - 1)][std::size_t(k - 1)]; };
    for (auto* list : {&cmn.SPRBRN, &cmn.SPRBRS}) {
        if (list->size() <= pile.i) list->resize(pile.i + 1);
        if ((*list)[pile.i].size() < std::size_t(t + 1)) (*list)[pile.i].resize(std::size_t(t + 1));
    }
    // Where the branch of node n's spring k starts (1, 2 the p-y spring
    // along the lateral direction, in the pile's x and y; 3 the t-z spring):
    // as the last increment left it, and as the present step leaves it.
    auto branch = [&](int k, int n) -> double& { return cmn.SPRBRN[pile.i][std::size_t(n - 1)][std::size_t(k - 1)]; };
    auto stepBranch = [&](int k, int n) -> double& {
        return cmn.SPRBRS[pile.i][std::size_t(n - 1)][std::size_t(k - 1)];
    };

    const bool firstCycle = cmn.ISTART % 10 == 0;
    if (firstCycle && cmn.LVEC != 1 && cmn.INCCNT <= 1 && cmn.ITER <= 1) {
        for (int n = 1; n <= t + 1; ++n) {
            for (int k = 1; k <= 3; ++k) {
                pile.nodsta(k, n) = 0.0;
                pile.sdsacc(k, n) = 0.0;
                pile.soild(k, n) = 0.0;
            }
            for (int k = 1; k <= 4; ++k) pile.sreac(k, n) = 0.0;
            for (int k = 1; k <= 3; ++k) branch(k, n) = stepBranch(k, n) = 0.0;
            for (int k = 1; k <= 6; ++k) {
                pile.dspacc(k, n) = 0.0;
                pile.dspitr(k, n) = 0.0;
                pile.dspinc(k, n) = 0.0;
            }
            if (cmn.MMOM.size() > pile.i && cmn.MMOM[pile.i].size() >= std::size_t(n))
                cmn.MMOM[pile.i][n - 1] = {0.0, 0.0};
        }
        cmn.TIPBRN[pile.i] = cmn.TIPBRS[pile.i] = 0.0;
        SectionHinges::Reset(cmn, NP);
        for (int e = 1; e <= t; ++e) {
            for (int k = 1; k <= 3; ++k) pile.soilr(k, e) = 0.0;
            cmn.ELMFRC[pile.i][e - 1].fill(0.0);
            cmn.FELACC[pile.i][e - 1].fill(0.0);
        }
        SOLGRV(cmn, NP);
    }

    if (cmn.IUPDAT == 1)
        for (int n = 1; n <= t + 1; ++n)
            for (int k = 1; k <= 3; ++k) pile.soild(k, n) = 0.0;
    if (cmn.IUPDAT == 2) MINSUM(cmn, NP);
    const bool E = cmn.ISOLMD < 0 && cmn.IUPDAT == 2;

    Trace(cmn, 12, NP);
    const double f = cmn.IREV != 4 ? pile.ptqfac(2) : 1.0;
    const bool S = firstCycle && cmn.ITER <= 1 && cmn.INCCNT <= 1;
    const double g = static_cast<double>(static_cast<float>(cmn.MISC(5)) / 100.0f);
    // Below this lateral displacement a node's springs keep the x direction.
    const double directionLimit = UnitScaled::Scaled(cmn, UnitScaled::Value::LateralDirection);

    for (int n = 1; n <= t + 1; ++n) {
        if (cmn.IUPDAT != 0)
            for (int k = 1; k <= 3; ++k) pile.soild(k, n) += pile.soilg(k, n) * cmn.DQTOT * cmn.VFSOIL;
        if (S)
            for (int k = 1; k <= 3; ++k) pile.dspinc(k, n) = pile.soild(k, n);
        const double D = NodeDiameter(pile, n);

        if (n <= v) {
            const double s1 = E ? 0.0 : pile.soild(1, n);
            const double s2 = E ? 0.0 : pile.soild(2, n);
            const double p = (pile.dspinc(1, n) - s1) + (pile.dspacc(1, n) - pile.sdsacc(1, n));
            const double q = (pile.dspinc(2, n) - s2) + (pile.dspacc(2, n) - pile.sdsacc(2, n));
            const double r = std::sqrt(p * p + q * q);
            double co = 1.0, si = 0.0;
            if (!(r < directionLimit)) {
                co = p / r;
                si = q / r;
            }
            pile.pycos(n) = co;
            pile.pysin(n) = si;
            const double acc1 = pile.dspacc(1, n) - pile.sdsacc(1, n);
            const double acc2 = pile.dspacc(2, n) - pile.sdsacc(2, n);
            double dspres = si * acc2 + co * acc1;
            double dspinc = si * q + co * p - dspres;
            double sigres = si * pile.sreac(2, n) + co * pile.sreac(1, n);
            double along = co * branch(1, n) + si * branch(2, n);
            const double ka =
                (g * Secant(pile.kpya(n), offset(1, n)) + STIFF(cmn, NP, n, 2, dspres, sigres, dspinc, &along)) /
                (g + 1.0);
            stepBranch(1, n) = co * along;
            stepBranch(2, n) = si * along;
            pile.kpya(n) = MatrixSpring(ka, dspinc, offset(1, n));
            dspres = co * acc2 - si * acc1;
            dspinc = co * q - si * p - dspres;
            sigres = co * pile.sreac(2, n) - si * pile.sreac(1, n);
            const double kc = (g * Secant(pile.kpyc(n), offset(2, n)) + STIFF(cmn, NP, n, 2, dspres, sigres, dspinc)) /
                              (g + 1.0);
            pile.kpyc(n) = MatrixSpring(kc, dspinc, offset(2, n));
        } else {
            offset(1, n) = 0.0;
            offset(2, n) = 0.0;
            stepBranch(1, n) = branch(1, n);
            stepBranch(2, n) = branch(2, n);
        }

        {
            const double dspres = pile.dspacc(3, n) - pile.sdsacc(3, n);
            const double dspinc = pile.dspinc(3, n) - pile.soild(3, n);
            const double s3 = pile.sreac(3, n);
            const double mag = std::sqrt(pile.sreac(4, n) * pile.sreac(4, n) +
                                         (s3 / (cmn.PI * D)) * (s3 / (cmn.PI * D))) *
                               cmn.PI * D;
            const double sigres = s3 < 0.0 ? -mag : mag;
            stepBranch(3, n) = branch(3, n);
            const double k = (g * Secant(pile.ktz(n), offset(3, n)) +
                              STIFF(cmn, NP, n, 1, dspres, sigres, dspinc, &stepBranch(3, n))) /
                             (g + 1.0);
            pile.ktz(n) = MatrixSpring(k, dspinc, offset(3, n));
        }

        if (n <= v) {
            double Gp = 0.0;
            if (pile.inSoil(n)) {
                const int L = pile.laynod(n);
                const double Gs = cmn.LAYDAT[L - 1][5];
                const double Gm = n == t + 1 ? Gs * 0.00009999999747378752 : 0.0;
                const double tz =
                    ((pile.dspinc(3, n) - pile.soild(3, n) - offset(3, n)) * pile.ktz(n) + pile.sreac(3, n)) /
                    (D * cmn.PI);
                const double tt = Gs * 2.0 * pile.dspinc(6, n) + pile.sreac(4, n);
                const double tm = Curve{cmn, 1, L, pile.dianod(n)}.abc(1);
                // An axial stress at the maximum, up to the rounding of the
                // secant that brought it there, leaves the torsion nothing,
                // whether it came out a little below or a little above it.
                const bool axialAtMax = std::abs(tz) >= tm * (1.0 - kAxialAtMaximum);
                if (axialAtMax || tt * tt + tz * tz >= tm * tm) {
                    const double s = axialAtMax ? 0.0 : tm * tm - tz * tz;
                    const double capacity = s > 0.0 ? std::sqrt(s) : 0.0;
                    const double step = 2.0 * pile.dspinc(6, n);
                    const double carried = pile.sreac(4, n);
                    const double yield = (capacity - std::abs(carried)) / std::max(EPS, std::abs(step));
                    Gp = std::max(Gm, std::min(Gs, yield));
                    // The floor keeps the last node stiff where the skin
                    // friction is used up, but it carries no more than the
                    // node can: a twist step that would take the stress
                    // beyond the capacity (or beyond a stress already above
                    // it) gets what the capacity leaves, so that a torque
                    // beyond what the shaft can carry finds no equilibrium.
                    const double after = std::abs(carried + Gp * step);
                    if (after > capacity && after > std::abs(carried)) Gp = std::max(0.0, std::min(Gs, yield));
                } else {
                    Gp = Gs;
                }
            }
            pile.gsolzz(n) = Gp * f;
        } else {
            pile.pysin(n) = 0.0;
            pile.pycos(n) = 1.0;
        }
    }

    Trace(cmn, 13, NP);

    const int itip = pile.itip();
    cmn.TIPOFS[pile.i] = 0.0;
    if (itip != 1 && itip != 2) {
        const double D = pile.diael(t);
        const double a = cmn.PI * 0.25 * D * D;
        const double sigres = (pile.felacc(3, 2, t) - pile.dspacc(3, t + 1) * pile.nodval(1, 3, t + 1)) / a;
        double dspres = pile.dspacc(3, t + 1);
        double dspinc = pile.dspinc(3, t + 1);
        if (itip != 3) {
            dspres -= pile.sdsacc(3, t + 1);
            dspinc -= pile.soild(3, t + 1);
        }
        cmn.TIPBRS[pile.i] = cmn.TIPBRN[pile.i];
        pile.tipspr(2) = MatrixSpring(STIFF(cmn, NP, t + 1, 3, dspres, sigres, dspinc, &cmn.TIPBRS[pile.i]) * a / D,
                                      dspinc, cmn.TIPOFS[pile.i]);
    }
    // The section hinges, from the pile's last solution as the springs.
    SectionHinges::HNGUPD(cmn, NP);
}

// ---------------------------------------------------------------------------
// SOLGRV
// ---------------------------------------------------------------------------

void SOLGRV(TavrinCommon& cmn, int NP) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const int t = pile.nel();

    for (int n = 1; n <= t + 1; ++n)
        for (int k = 1; k <= 3; ++k) pile.soilg(k, n) = 0.0;

    const int ns = cmn.NSDSP;
    if (ns != 0) {
        for (int n = 1; n <= t + 1; ++n) {
            const double zn = pile.z(n);
            // From the scour level itself down, not from Pile::inSoil: a
            // node on the level takes its soil displacement too.
            if (!(zn >= pile.scr())) continue;
            int a = ns, b = ns;
            for (int k = 1; k <= ns; ++k)
                if (zn < cmn.ZSDSP[k - 1]) {
                    a = k == 1 ? 1 : k - 1;
                    b = k;
                    break;
                }
            double L = cmn.ZSDSP[b - 1] - cmn.ZSDSP[a - 1];
            if (L < UnitScaled::Scaled(cmn, UnitScaled::Value::SoilDisplacementLevelStep)) L = 1.0;
            double val[4];
            for (int j = 0; j < 4; ++j) {
                const double va = cmn.SDSP[a - 1][j], vb = cmn.SDSP[b - 1][j];
                val[j] = (vb - va) * (zn - cmn.ZSDSP[a - 1]) / L + va;
            }
            for (int k = 1; k <= 3; ++k) pile.soilg(k, n) = val[k - 1];
            const int e = n <= t ? n : t;
            const double de = pile.diael(e);
            pile.nodsta(1, n) = std::max(0.0, (val[3] - de) / 2.0);
            if (pile.nodsta(1, n) < UnitScaled::Scaled(cmn, UnitScaled::Value::OpenHole)) {
                pile.nodsta(2, n) = 0.0;
            } else {
                const int M = pile.dianod(n);
                const Curve py{cmn, 0, pile.laynod(n), M};
                const int c = py.code();
                const double diapy = cmn.DIAPY[M - 1];
                const double k0 = py.abc(2) * diapy;
                for (int i = c; i <= 2 * c - 2; ++i) {
                    const double s = (py.res(i + 1) - py.res(i)) / (py.dsp(i + 1) - py.dsp(i));
                    const double p0 = py.res(i) - s * py.dsp(i);
                    const double d0 = k0 - s * diapy;
                    if (d0 <= EPS) continue;
                    const double u = (p0 + pile.nodsta(1, n) / de * k0) / d0;
                    if (py.dsp(i + 1) / diapy >= u) {
                        pile.nodsta(2, n) = u * de;
                        break;
                    }
                }
            }
        }
    }

    if (pile.hasNodval())
        for (int n = 1; n <= t + 1; ++n) {
            const double springs = pile.nodval(1, 1, n) + pile.nodval(1, 2, n) + pile.nodval(1, 3, n);
            if (springs <= EPS)
                for (int k = 1; k <= 3; ++k) pile.soilg(k, n) += pile.nodval(2, k, n);
        }

    for (int n = 1; n <= t + 1; ++n) {
        const double g[3] = {pile.soilg(1, n), pile.soilg(2, n), pile.soilg(3, n)};
        for (int j = 1; j <= 3; ++j) {
            double s = 0.0;
            for (int k = 1; k <= 3; ++k) s += pile.pilax(k, j) * g[k - 1];
            pile.soilg(j, n) = s;
        }
    }

    for (int e = 1; e <= t; ++e) {
        const int q = pile.eltyp(e);
        const double D = pile.diael(e);
        double wgt = 0.0;
        const int nsubs = cmn.NSUBS.size() >= std::size_t(q) ? cmn.NSUBS[q - 1] : 1;
        if (nsubs > 1) {
            // Composite section: each sub-section carries its wall and the
            // fluid between its bore and the next inner sub-section.
            std::vector<int> subs;
            for (int k = 1; k <= nsubs && k <= 12; ++k) subs.push_back(cmn.SUBS[q - 1][k - 1]);
            std::sort(subs.begin(), subs.end(),
                      [&](int x, int y) { return cmn.CRSEC[x - 1][0] > cmn.CRSEC[y - 1][0]; });
            for (std::size_t k = 0; k < subs.size(); ++k) {
                const auto& cs = cmn.CRSEC[subs[k] - 1];
                const double Ds = cs[0];
                const double inner = k + 1 < subs.size() ? cmn.CRSEC[subs[k + 1] - 1][0] : 0.0;
                wgt += (cmn.PI * 0.25 * Ds * Ds - cs[2] - cmn.PI * 0.25 * inner * inner) * cs[9] + cs[2] * cs[8];
            }
        } else {
            const double area = pile.crsec(e, 3);
            wgt = (cmn.PI * 0.25 * D * D - area) * pile.crsec(e, 10) + area * pile.crsec(e, 9);
        }
        const double gl[3] = {wgt * cmn.ACCX, wgt * cmn.ACCY, wgt * cmn.ACCZ};
        for (int j = 1; j <= 3; ++j) {
            double s = 0.0;
            for (int k = 1; k <= 3; ++k) s += pile.pilax(k, j) * gl[k - 1];
            pile.elload(j, e) = s;
        }
    }
}
