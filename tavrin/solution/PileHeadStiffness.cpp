#include "tavrin/solution/PileHeadStiffness.hpp"

#include <lapacke.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/AxialTorsionalSolutions.hpp"
#include "tavrin/solution/LateralSolutions.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;
using PileSolution::Trace;

namespace {

constexpr int kLat[4] = {1, 2, 4, 5};
constexpr double kOneHundredth = 0.009999999776482582;  // 0.01 in single precision
constexpr double kOneTenth = 0.10000000149011612;       // 0.1 in single precision
constexpr double kFivePercent = 0.05000000074505806;    // 0.05 in single precision

const char* const kSoilDisplacementAdvice =
    "('                   The model includes given or calculated  ',/,'                   soil displacements. "
    "Try to use pile tip ',/,'                   code = -Node to shorten the lateral part',/,'                   "
    "of the pile model.')";

struct Work {
    double TIPD[6] = {}, HEDF[6] = {}, HEDD[6] = {};
    // The element values that the lateral solutions of one state share.
    const LateralElements* lateral = nullptr;
};

// The element values of each pile's solutions with the springs of its last
// head stiffness (mode 1), and the run they were taken in.
struct PileElements {
    const TavrinCommon* of = nullptr;
    AxialElements axial;
    TorsionElements torsion;
    LateralElements lateral;
};

std::vector<PileElements>& KeptElements() {
    static thread_local std::vector<PileElements> kept;
    return kept;
}

PileElements& ElementsToTake(int NP) {
    auto& kept = KeptElements();
    const std::size_t i = static_cast<std::size_t>(NP - 1);
    if (kept.size() <= i) kept.resize(i + 1);
    kept[i].of = nullptr;
    return kept[i];
}

// The values mode 1 of pile NP took in this run; none when it took none.
const PileElements* ElementsTaken(const TavrinCommon& c, int NP) {
    const auto& kept = KeptElements();
    const std::size_t i = static_cast<std::size_t>(NP - 1);
    return i < kept.size() && kept[i].of == &c ? &kept[i] : nullptr;
}

void Lateral(TavrinCommon& c, int NP, Work& w) {
    if (c.JACKNEW != 0)
        LATSLV2(c, NP, w.TIPD, w.HEDF, w.HEDD, w.lateral);
    else
        LATSLV(c, NP, w.TIPD, w.HEDF, w.HEDD, w.lateral);
}

void Advice(TavrinCommon& c) {
    if (c.ISOILD != 1) return;
    fem::common_write write(c);
    write(c.NF14, kSoilDisplacementAdvice);
    write(c.NF16, kSoilDisplacementAdvice);
}

// Whether pile NP has soil springs that resist head freedom f (1, 2, 4, 5
// the p-y springs down to the lateral model end, 3 the t-z springs and the
// Q-z tip spring, 6 the torsional springs, which the t-z curves limit): a
// node in the soil with a multiplier above EPS and a curve with resistance.
bool HasSoilSprings(TavrinCommon& c, int NP, int f) {
    Pile pile(c, NP);
    const int t = pile.nel();
    const bool lateral = f != 3 && f != 6;
    const int last = lateral && pile.itip() < 0 ? -pile.itip() : t + 1;
    auto resists = [&](int kind, int n) {
        const PileSolution::Curve curve{c, kind, pile.laynod(n), pile.dianod(n)};
        const auto& tab = curve.tab()[0];
        const auto& codes = c.CRVCOD[std::size_t(kind)];
        const std::size_t L = std::size_t(curve.L), M = std::size_t(curve.M);
        if (tab.size() < L || tab[L - 1].size() < M || codes.size() < L || codes[L - 1].size() < M) return false;
        const int points = 2 * curve.code() - 1;
        for (int k = 1; k <= points && k <= 29; ++k)
            if (std::abs(curve.res(k)) > 0.0) return true;
        return false;
    };
    for (int n = 1; n <= last; ++n) {
        if (!pile.inSoil(n) || pile.laynod(n) < 1 || pile.dianod(n) < 1) continue;
        if (lateral ? pile.ptqfac(1) > c.EPS && resists(0, n) : pile.ptqfac(2) > c.EPS && resists(1, n))
            return true;
    }
    const int itip = pile.itip();
    return f == 3 && itip != 1 && itip != 2 && pile.ptqfac(3) > c.EPS && pile.inSoil(t + 1) && resists(2, t + 1);
}

// What a head freedom without stiffness means for the load: with soil
// springs that resist it, each of them has reached its limit (a spring enters
// the matrix with a stiffness of at least zero), so the load exceeds what the
// springs can carry; without any, nothing holds the head in that freedom.
void StiffnessCause(TavrinCommon& c, int NP, int f) {
    const char* fmt =
        HasSoilSprings(c, NP, f)
            ? "('                   Here every soil spring resisting',/,'                   freedom I is at its "
              "limit: the load',/,'                   exceeds what the springs can carry',/,'                   (the "
              "pile''s capacity in freedom I):',/,'                   reduce the load, more elements do',/,'       "
              "            not help')"
            : "('                   Here no soil spring of the pile',/,'                   resists freedom I (scour "
              "level, zero',/,'                   multipliers or curves): nothing',/,'                   holds its "
              "head in that freedom')";
    fem::common_write write(c);
    write(c.NF14, fmt);
    write(c.NF16, fmt);
}

void PrintMatrix(TavrinCommon& c, const char* title, const std::array<double, 16>& m) {
    fem::common_write write(c);
    write(c.NF16, title);
    for (int q = 0; q < 4; ++q) write(c.NF16, "(1p(7x,4e14.6))"), m[q], m[q + 4], m[q + 8], m[q + 12];
}

// The share of a unit case's head values that its tip step moves: the
// largest |after - before| / |before| over the head values (a value that the
// load case leaves at zero and the step moves counts without bound).
double Moved(std::initializer_list<std::pair<double, double>> beforeAfter) {
    double moved = 0.0;
    for (const auto& [before, after] : beforeAfter) {
        const double step = std::fabs(after - before);
        if (step == 0.0) continue;
        if (before == 0.0) return HUGE_VAL;
        moved = std::max(moved, step / std::fabs(before));
    }
    return moved;
}

// The tip step of a unit case. The unit cases are differences of two solutions
// from the tip, the load case and the load case with the tip step: over a long
// pile whose tip coupling (from the soil modulus below the tip) decays faster
// than the pile's own response grows, the step's effect at the head falls to
// the last digits of the load case's head values, or below them (the second-
// order moments, for instance, give the load case head values of the size of
// the answer), and the difference keeps no digits. The solution is linear in
// the tip values, so the step is enlarged until it moves the head values by at
// least a thousandth of their size (by 1e60 at most, and to 1e100 at most: a
// step whose effect does not reach the head stays a zero column); `solve`
// solves with a step and returns Moved of its head values. The last solution
// is the one of the step returned.
template <class Solve>
double TipStep(double step, Solve solve) {
    constexpr double kLeast = 1.0e-3;
    const double largest = std::min(1.0e100, std::fabs(step) * 1.0e60);
    for (int tries = 0; tries < 64; ++tries) {
        const double moved = solve(step);
        if (moved >= kLeast) return step;
        const double factor = moved > 0.0 ? 1.0 / moved : 1.0e10;
        if (!(std::fabs(step * factor) <= largest)) return step;
        step *= factor;
    }
    return step;
}

// Tip values for the interface head displacement u (pile-local).
void TipValues(TavrinCommon& c, int NP, Work& w) {
    const std::size_t i = static_cast<std::size_t>(NP - 1);
    const auto& u = c.DSPHDI[i][1];
    const auto& AZ = c.AZ[i];
    const auto& AZZ = c.AZZ[i];
    const auto& AC = c.AC[i];
    const auto& AINV = c.AINV[i];
    for (double& v : w.TIPD) v = 0.0;
    w.TIPD[2] = (u[2] - AZ[3]) / AZ[2];
    w.TIPD[5] = (u[5] - AZZ[3]) / AZZ[2];
    for (int k = 0; k < 4; ++k) {
        double s = 0.0;
        for (int j = 0; j < 4; ++j) s += (u[kLat[j] - 1] - AC[j]) * AINV[k + 4 * j];
        w.TIPD[kLat[k] - 1] = s;
    }
}

// The head responses of pile NP: the axial and torsional couplings AZ, AZZ
// from a zero and a stepped tip displacement, the lateral load case AC, BC
// and the lateral unit cases A, B.
void UnitSolutions(TavrinCommon& c, int NP, Pile& pile, Work& w, bool debug, TavrinCommon::Real4& AZ,
                   TavrinCommon::Real4& AZZ, TavrinCommon::Real4& AC, TavrinCommon::Real4& BC,
                   std::array<double, 16>& A, std::array<double, 16>& B) {
    fem::common_write write(c);

    // Axial. The solutions of every case below share the element values of
    // the present springs, taken once (and kept for mode 2).
    PileElements& taken = ElementsToTake(NP);
    AxialElements& axial = taken.axial;
    TorsionElements& torsion = taken.torsion;
    PrepareAxial(c, NP, axial);
    w.TIPD[2] = 0.0;
    AXSLV(c, NP, w.TIPD[2], w.HEDF[2], w.HEDD[2], &axial);
    AZ[1] = w.HEDF[2];
    AZ[3] = w.HEDD[2];
    const double d = TipStep(pile.coupl(1) * kOneHundredth * pile.diael(1), [&](double step) {
        w.TIPD[2] = step;
        AXSLV(c, NP, w.TIPD[2], w.HEDF[2], w.HEDD[2], &axial);
        return Moved({{AZ[1], w.HEDF[2]}, {AZ[3], w.HEDD[2]}});
    });
    AZ[0] = (w.HEDF[2] - AZ[1]) / d;
    AZ[2] = (w.HEDD[2] - AZ[3]) / d;
    if (debug) {
        write(c.NF16, "(/,/,' PILE =',i5,4x,'PRINT FROM SR/HEADST')"), NP;
        write(c.NF16, "(/,' AZ =',2x,1p,4e12.4)"), AZ[0], AZ[1], AZ[2], AZ[3];
    }

    // Torsion.
    PrepareTorsion(c, NP, torsion);
    w.TIPD[5] = 0.0;
    TORSLV(c, NP, w.TIPD[5], w.HEDF[5], w.HEDD[5], &torsion);
    AZZ[1] = w.HEDF[5];
    AZZ[3] = w.HEDD[5];
    const double ct = TipStep(pile.coupl(2) * kOneHundredth, [&](double step) {
        w.TIPD[5] = step;
        TORSLV(c, NP, w.TIPD[5], w.HEDF[5], w.HEDD[5], &torsion);
        return Moved({{AZZ[1], w.HEDF[5]}, {AZZ[3], w.HEDD[5]}});
    });
    AZZ[0] = (w.HEDF[5] - AZZ[1]) / ct;
    AZZ[2] = (w.HEDD[5] - AZZ[3]) / ct;
    if (debug) write(c.NF16, "(/,' AZZ=',2x,1p,4e12.4)"), AZZ[0], AZZ[1], AZZ[2], AZZ[3];

    // Lateral load case.
    LateralElements& elements = taken.lateral;
    PrepareLateral(c, NP, c.JACKNEW != 0, elements);
    w.lateral = &elements;
    for (double& v : w.TIPD) v = 0.0;
    Lateral(c, NP, w);
    for (int k = 0; k < 4; ++k) {
        AC[k] = w.HEDD[kLat[k] - 1];
        BC[k] = w.HEDF[kLat[k] - 1];
    }
    if (debug) {
        write(c.NF16, "(/,' AC =',2x,1p,4e12.4)"), AC[0], AC[1], AC[2], AC[3];
        write(c.NF16, "(' BC =',2x,1p,4e12.4)"), BC[0], BC[1], BC[2], BC[3];
    }

    // Lateral unit cases.
    for (int k = 0; k < 4; ++k) {
        const double b0 = k < 2 ? pile.coupl(3) * kOneTenth * pile.diael(1) : pile.coupl(3) * kOneHundredth;
        const int f = kLat[k] - 1;
        const double b = TipStep(b0, [&](double step) {
            w.TIPD[f] = step;
            Lateral(c, NP, w);
            double moved = 0.0;
            for (int q = 0; q < 4; ++q)
                moved = std::max({moved, Moved({{AC[q], w.HEDD[kLat[q] - 1]}}), Moved({{BC[q], w.HEDF[kLat[q] - 1]}})});
            return moved;
        });
        for (int q = 0; q < 4; ++q) {
            A[q + 4 * k] = (w.HEDD[kLat[q] - 1] - AC[q]) / b;
            B[q + 4 * k] = (w.HEDF[kLat[q] - 1] - BC[q]) / b;
        }
        if (debug) {
            auto wl = write(c.NF16,
                            "(/,' I=',i3,/,' TIPD= ',1p,6e12.4,/,' HEDF= ',6e12.4,/,' HEDD= ',6e12.4,/,' DIV = ',"
                            "e12.4)");
            wl, k + 1;
            for (double v : w.TIPD) wl, v;
            for (double v : w.HEDF) wl, v;
            for (double v : w.HEDD) wl, v;
            wl, b;
        }
        w.TIPD[f] = 0.0;
    }
    taken.of = &c;
}

// The diagonal check of the head stiffness of pile NP: a term not above EPS
// (zero allowed for a tied pile or a jacket) is reported. True when one was.
bool ZeroHeadStiffness(TavrinCommon& c, int NP, std::size_t i) {
    const double EPS = c.EPS;
    fem::common_write wr(c);
    auto& PH = c.PHSTF[i];
    auto ph = [&](int m, int j) -> double& { return PH[(m - 1) + 7 * (j - 1)]; };
    c.IERR = 0;
    bool failed = false;
    const bool tiedOrJacket = c.MASPIL[i] >= 1 || c.JACK >= 1;
    for (int f = 1; f <= 6; ++f) {
        const double v = ph(f, f);
        if (v > EPS) continue;
        if (v > -EPS && tiedOrJacket) continue;
        failed = true;
        const bool lateral = f != 3 && f != 6;
        const char* fmt =
            lateral ? "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' NP,I,PHSTF(I,I)=',"
                      "2i5,1p,e14.4,/,' Explanation     : Pile HEAD NP, freedom I, zero stiffness',/,'             "
                      "      term PHSTF(I,I)                       ',/,' Proposed action : Check pile/soil "
                      "modelling, local scour,',/,'                   zero p-y multipliers?',/,'                   "
                      "Try to increase number of pile elements')"
                    : "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' NP,I,PHSTF(I,I)=',"
                      "2i5,1p,e14.4,/,' Explanation     : Pile HEAD NP, freedom I, zero stiffness',/,'             "
                      "      term PHSTF(I,I)                       ',/,' Proposed action : Check pile/soil "
                      "modelling, local scour,',/,'                   zero t-z/q-z multipliers?',/,'               "
                      "    Try to increase number of pile elements')";
        for (int un : {c.NF14, c.NF16}) wr(un, fmt), 1040, NP, f, v;
        StiffnessCause(c, NP, f);
        if (lateral) Advice(c);
    }
    return failed;
}

void Mode1(TavrinCommon& c, int NP) {
    Pile pile(c, NP);
    const std::size_t i = pile.i;
    const bool debug = c.MISC(8) == 1;
    fem::common_write write(c);
    Work w;
    auto& AZ = c.AZ[i];
    auto& AZZ = c.AZZ[i];
    auto& AC = c.AC[i];
    auto& BC = c.BC[i];
    auto& A = c.A[i];
    auto& B = c.B[i];
    auto& AINV = c.AINV[i];
    auto& PH = c.PHSTF[i];
    auto ph = [&](int m, int j) -> double& { return PH[(m - 1) + 7 * (j - 1)]; };

    Trace(c, 21, NP);

    UnitSolutions(c, NP, pile, w, debug, AZ, AZZ, AC, BC, A, B);

    Trace(c, 22, NP);
    if (c.IERR != 0) {
        EndRun(c, 1);
        return;
    }
    if (debug) {
        PrintMatrix(c, "(/,' A-MATRIX')", A);
        PrintMatrix(c, "(' B-MATRIX')", B);
    }

    // Inversion of A (INV4).
    AINV = A;
    lapack_int ipiv[4] = {};
    lapack_int status = LAPACKE_dgetrf(102, 4, 4, AINV.data(), 4, ipiv);
    if (status == 0) status = LAPACKE_dgetri(102, 4, AINV.data(), 4, ipiv);
    if (status != 0) {
        for (int un : {c.NF14, c.NF16})
            write(un,
                  "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' NP,IERR,A(1,1)=',2i5,1p,"
                  "e14.4,/,' Explanation     : Pile NP, A-matrix not invertible. ',/,'                   IERR was "
                  "set by SR/INV4.       ',/,' Proposed action : Check pile/soil modelling, try to      ',/,'     "
                  "              increase number of pile elements')"),
                1010, NP, static_cast<int>(status), A[0];
        Advice(c);
        EndRun(c, 1);
        return;
    }
    if (debug) PrintMatrix(c, "(' AINV-MATRIX')", AINV);

    // Lateral block and its load corrections.
    for (double& v : PH) v = 0.0;
    for (int ii = 0; ii < 4; ++ii)
        for (int jj = 0; jj < 4; ++jj) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += B[ii + 4 * k] * AINV[k + 4 * jj];
            ph(kLat[ii], kLat[jj]) = s;
        }
    for (int ii = 0; ii < 4; ++ii) {
        double s = 0.0;
        for (int jj = 0; jj < 4; ++jj) s += ph(kLat[ii], kLat[jj]) * AC[jj];
        ph(7, kLat[ii]) = BC[ii] - s;
    }

    // Axial and torsion.
    const bool tied = c.MASPIL[i] > 0 || c.JACK > 0;
    fem::common_write wr(c);
    if (AZ[2] == 0.0) {
        if (tied) {
            AZ[2] = 1.0;
        } else {
            for (int un : {c.NF14, c.NF16})
                wr(un,
                   "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' NP,AZ(3)=',i5,1p,e14.4,"
                   "/,' Explanation     : Pile NP, AZ(3) is zero. AZ vector      ',/,'                   contains "
                   "pile HEAD/tip axial coupling.',/,' Proposed action : Check pile/soil modelling, try to      ',/,"
                   "'                   increase number of pile elements')"),
                    1020, NP, AZ[2];
            EndRun(c, 1);
            return;
        }
    }
    ph(3, 3) = AZ[0] / AZ[2];
    ph(7, 3) = (AZ[1] * AZ[2] - AZ[3] * AZ[0]) / AZ[2];
    if (AZZ[2] == 0.0) {
        if (tied) {
            AZZ[2] = 1.0;
        } else {
            for (int un : {c.NF14, c.NF16})
                wr(un,
                   "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' NP,AZZ(3)=',i5,1p,"
                   "e14.4,/,' Explanation     : Pile NP, AZZ(3) is zero. AZZ vector    ',/,'                   "
                   "contains pile HEAD/tip torsional',' coupling.',/,' Proposed action : Check pile/soil modelling, "
                   "try to      ',/,'                   increase number of pile elements')"),
                    1030, NP, AZZ[2];
            EndRun(c, 1);
            return;
        }
    }
    ph(6, 6) = AZZ[0] / AZZ[2];
    ph(7, 6) = (AZZ[1] * AZZ[2] - AZZ[3] * AZZ[0]) / AZZ[2];

    if (debug) {
        write(c.NF16, "(/,' LOCAL STIFFNESSES AND LOAD CORRECTI0NS')");
        // Each term after a blank: a negative one fills 1p,e11.4 and takes a
        // twelfth column.
        for (int m = 1; m <= 6; ++m)
            write(c.NF16, "(1x,a)"), Common::Text(Common::SpacedReals(
                                          "e11.4", {ph(m, 1), ph(m, 2), ph(m, 3), ph(m, 4), ph(m, 5), ph(m, 6), ph(7, m)}, 1));
    }

    // The lateral block stays as the unit solutions give it. The element
    // formula spreads the soil reaction linearly between the node values
    // while the pile between the nodes bends as a higher polynomial, so the
    // force per head rotation and the moment per head displacement differ by
    // a term of the order (element length)^2. A head stiffness made
    // symmetric would no longer be the one the back-substitution of mode 2
    // follows: the pile would carry a head force other than the one of the
    // interface solution, and a free length would not carry its head load.

    // Diagonal check.
    const bool failed = ZeroHeadStiffness(c, NP, i);
    if (failed) {
        EndRun(c, 1);
        return;
    }

    HEDGLB(c, NP);
    Trace(c, 23, NP);
}

void Mode2(TavrinCommon& c, int NP, bool sameSprings) {
    Pile pile(c, NP);
    const std::size_t i = pile.i;
    const bool debug = c.MISC(8) == 1;
    fem::common_write write(c);
    const auto& u = c.DSPHDI[i][1];
    Work w;
    // The element values of mode 1 when the springs are still its own; the
    // solvers take them afresh otherwise.
    const PileElements* taken = sameSprings ? ElementsTaken(c, NP) : nullptr;
    w.lateral = taken ? &taken->lateral : nullptr;

    Trace(c, 24, NP);
    TipValues(c, NP, w);
    if (debug) {
        write(c.NF16, "(/,/,' PILE =',i5,4x,'PRINT FROM SR/HEADST')"), NP;
        write(c.NF16, "(/,' TIPD=',1x,1p,6e12.4)"), w.TIPD[0], w.TIPD[1], w.TIPD[2], w.TIPD[3], w.TIPD[4],
            w.TIPD[5];
    }

    for (int pass = 1; pass <= 2; ++pass) {
        const bool prints = pass == 2 || debug;
        AXSLV(c, NP, w.TIPD[2], w.HEDF[2], w.HEDD[2], taken ? &taken->axial : nullptr);
        if (prints) write(c.NF16, "(/,' AXIAL TD,HF,HD =',1p,3e12.4)"), w.TIPD[2], w.HEDF[2], w.HEDD[2];
        TORSLV(c, NP, w.TIPD[5], w.HEDF[5], w.HEDD[5], taken ? &taken->torsion : nullptr);
        if (prints) write(c.NF16, "(' TORSN TD,HF,HD =',1p,3e12.4)"), w.TIPD[5], w.HEDF[5], w.HEDD[5];
        Lateral(c, NP, w);
        if (prints) {
            write(c.NF16, "(' LATRL TIPD1245 =',1p,4e12.4)"), w.TIPD[0], w.TIPD[1], w.TIPD[3], w.TIPD[4];
            write(c.NF16, "(' LATRL HEDF1245 =',1p,4e12.4)"), w.HEDF[0], w.HEDF[1], w.HEDF[3], w.HEDF[4];
            write(c.NF16, "(' LATRL HEDD1245 =',1p,4e12.4)"), w.HEDD[0], w.HEDD[1], w.HEDD[3], w.HEDD[4];
        }

        // Displacement check on the largest head translation.
        int J = 1;
        double big = 0.0;
        for (int j = 1; j <= 3; ++j)
            if (std::abs(u[j - 1]) >= big) {
                big = std::abs(u[j - 1]);
                J = j;
            }
        const double r = std::abs(pile.dspinc(J, 1));
        const double diff = std::abs(big - r);
        const double EPSL = UnitScaled::Scaled(c, UnitScaled::Value::HeadDisplacementCheck);
        if (diff < EPSL || (r >= EPSL && diff / r < kOneHundredth)) break;

        for (int un : {c.NF14, c.NF16})
            write(un,
                  "(/,' **** SR/HEADST  : An error condition was detected,',' ID =',i5,/,' "
                  "NP,J,DSPHDI(J),DSPINC(J)=',2i5,1p,2e14.4,/,' Explanation     : Pile HEAD NP, freedom J, mismatch "
                  "between',/,'                   interface displacement DSPHDI and back-',/,'                   "
                  "substituted displacement DSPINC.       ',/,' Proposed action : Increase number of pile elements "
                  "      ')"),
                1050, NP, J, u[J - 1], pile.dspinc(J, 1);
        Advice(c);
        if (pass == 2) {
            EndRun(c, 1);
            return;
        }
        write(c.NF16, "(/,' REPEAT WITH PRINT OF HEAD/TIP VALUES')");
        // The fixed-tip solvers have turned the tip values into zeros; the
        // repeat starts again from the interface displacement.
        TipValues(c, NP, w);
    }

    // Force check, once per run.
    if (c.HSTWRN == 0) {
        const auto& fh = c.FHEAD[i][1];
        const double s = std::sqrt(fh[0] * fh[0] + fh[1] * fh[1]);
        const double t = std::sqrt(s * s + fh[2] * fh[2]);
        const double h = std::sqrt(w.HEDF[0] * w.HEDF[0] + w.HEDF[1] * w.HEDF[1]);
        const double EPSF = UnitScaled::Scaled(c, UnitScaled::Value::HeadForceDirection);
        if (t >= EPSF && (std::abs(fh[2]) <= EPSF || s / std::abs(fh[2]) >= kOneHundredth) &&
            std::abs(s - h) / std::max(s, h) >= kFivePercent) {
            c.HSTWRN = 1;
            for (int un : {c.NF14, c.NF16})
                write(un,
                      "(/,6x,58('*'),/,6x,'WARNING FROM SR/HEADST :  PILE HEAD',' LOCAL FORCES MIS-MATCH',/,6x,"
                      "58('-'),/,6x,'PILE ',i3,' INCR FORCES      ','X LOCAL',5x,'Y LOCAL',5x,'Z LOCAL',/,6x,"
                      "'INTERFACE SOLUTION',4x,1p,3e12.3,/,6x,'PILE TIP/TOP SOLUTION ',3e12.3,/,6x,58('*'),/,' ')"),
                    NP, fh[0], fh[1], fh[2], w.HEDF[0], w.HEDF[1], w.HEDF[2];
            write(c.NF14,
                  "('    The above warning probably means that number',' of pile elements',/,'    should be "
                  "increased',/,' ')");
        }
    }
    Trace(c, 25, NP);
}

}  // namespace

void HEADST(TavrinCommon& cmn, int NP, int mode, bool sameSprings) {
    if (mode == 1)
        Mode1(cmn, NP);
    else
        Mode2(cmn, NP, sameSprings);
}

void HEDGLB(TavrinCommon& cmn, int NP) {
    Trace(cmn, 221, NP);
    const std::size_t i = static_cast<std::size_t>(NP - 1);
    const auto& PH = cmn.PHSTF[i];
    const auto& ax2 = cmn.PILAX2[i];
    double S[36], T[36], ST[36];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            S[r + 6 * c] = PH[c + 7 * r];
            T[r + 6 * c] = 0.0;
        }
    for (int blk = 0; blk < 2; ++blk)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) T[(3 * blk + r) + 6 * (3 * blk + c)] = ax2[r + 3 * c];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += S[r + 6 * k] * T[k + 6 * c];
            ST[r + 6 * c] = s;
        }
    auto& SH = cmn.SHEAD[i];
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            double s = 0.0;
            for (int k = 0; k < 6; ++k) s += T[k + 6 * r] * ST[k + 6 * c];
            SH[r + 6 * c] = s;
        }
    for (int r = 0; r < 6; ++r) {
        double s = 0.0;
        for (int k = 0; k < 6; ++k) s += T[k + 6 * r] * PH[6 + 7 * k];
        cmn.LHEAD[i][r] = s;
    }
}
