#include "tavrin/solution/LateralSolutions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/SectionHinges.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;

namespace {

constexpr int kLat[4] = {1, 2, 4, 5};

// The element of a lateral solution whose divisor failed.
struct DivisorCase {
    int NP = 0, e = 0;
    double L = 0.0, EI = 0.0, GA = 0.0;  // EI and GA as the element formula used them
    double level = 0.0, limit = 0.0;     // stress level of the upper node, the section's limit
    bool yielded = false;                // EI and GA were divided by 100
};

// What a failed divisor means, as the last lines of the explanation and the
// proposed action: an element whose stress level passed its section's limit
// has its bending and shear stiffness divided by 100, and against the reduced
// stiffness the p-y spring of its upper node is too stiff for the element
// formula: the pile has yielded there (near the pile's lateral capacity).
// Otherwise the spring (too stiff, or negative) and the element's own length
// and stiffness make it. The spring's share of the divisor falls with the
// square of the element length.
void DivisorCause(TavrinCommon& cmn, const DivisorCase& d, double k) {
    fem::common_write write(cmn);
    for (int un : {cmn.NF14, cmn.NF16}) {
        if (d.yielded)
            write(un,
                  "('                   Element NE has yielded: stress level',1p,e11.3,/,'                   "
                  "above the section limit',e11.3,', so its',/,'                   EI and GA are divided by 100, "
                  "and the',/,'                   p-y spring',e11.3,' is too stiff for them:',/,'                "
                  "   the pile yields here, not the soil.',/,' Proposed action : Check the load against the "
                  "strength of',/,'                   the section of element NE. Elements of',/,'              "
                  "     half the length carry a spring four',/,'                   times as stiff.')"),
                d.level, d.limit, k;
        else
            write(un,
                  "('                   The p-y spring',1p,e11.3,' of the upper node',/,'                   and "
                  "the element (L, EI, GA =',3e11.3,')',/,'                   make the divisor zero or negative.',/,"
                  "' Proposed action : Check that correct input units are used',/,'                   Increase "
                  "number of pile elements')"),
                k, d.L, d.EI, d.GA;
    }
}

// A divisor error of either solver: routine, ID, values, the divisor's
// formula, and what it means.
void DivisorReport(TavrinCommon& cmn, const DivisorCase& d, bool second, int id, double value, double k) {
    fem::common_write write(cmn);
    const bool x = id == 1310;
    const fem::str_cref name(x ? "FXP1" : "FYP1", 4);
    const char* f = second ? (x ? "FXP1=1-P2*KPY" : "FYP1=1-P2*KPY") : (x ? "FXP1=FX+1.0" : "FYP1=FY+1.0");
    const fem::str_cref formula(f, static_cast<int>(std::strlen(f)));
    const fem::str_cref routine(second ? "LATSLV2" : "LATSLV ", 7);
    for (int un : {cmn.NF14, cmn.NF16}) {
        write(un,
              "(/,' **** SR/',a7,' : An error condition was detected,',' ID =',i5,/,' NP,NE,',a4,'=',2i5,1p,"
              "e14.4,/,' Explanation     : Pile NP, element NE, lateral solution',/,'                   Zero "
              "division tried by ',a)"),
            routine, id, name, d.NP, d.e, value, formula;
        if (second) write(un, "('                   (P2=L**2/(3*GA)-L**4/(120*EI))')");
    }
    DivisorCause(cmn, d, k);
}

// The forces at the lower end of the lateral model from the tip springs and
// the tip displacements; with tip code 1 the tip values are the forces and
// the tip displacements are zero.
void TipForces(Pile& pile, double* TIPDa, double* FnA) {
    auto TIPD = [&](int c) -> double& { return TIPDa[c - 1]; };
    auto Fn = [&](int c) -> double& { return FnA[c]; };
    Fn(1) = TIPD(5) * pile.tipspr(4) + TIPD(1) * pile.tipspr(1);
    Fn(2) = TIPD(4) * pile.tipspr(5) + TIPD(2) * pile.tipspr(1);
    Fn(4) = TIPD(2) * pile.tipspr(5) + TIPD(4) * pile.tipspr(3);
    Fn(5) = TIPD(5) * pile.tipspr(3) + TIPD(1) * pile.tipspr(4);
    if (pile.itip() == 1)
        for (int c = 1; c <= 5; ++c) {
            Fn(c) = TIPD(c);
            TIPD(c) = 0.0;
        }
}

// The section hinge at the tip, between the lowest element and the tip: its
// rotation added to the tip's rotations for the walk through the elements
// (the tip keeps its own). The tip's rotations before it are returned.
std::array<double, 2> TipHinge(Pile& pile) {
    const int t = pile.nel() + 1;
    const std::array<double, 2> kept{pile.dspinc(4, t), pile.dspinc(5, t)};
    double j4 = 0.0, j5 = 0.0;
    SectionHinges::Jump(pile, t, pile.elmfrc(4, 2, t - 1), pile.elmfrc(5, 2, t - 1), j4, j5);
    pile.dspinc(4, t) += j4;
    pile.dspinc(5, t) += j5;
    return kept;
}

// The section hinge at node n, the upper end of element e = n: its rotation
// added to the node's (the node is the side above it), the node's moments
// taken again.
void NodeHinge(Pile& pile, int e, double* FnA, const double* FtA) {
    const int n = e;
    auto Fn = [&](int c) -> double& { return FnA[c]; };
    auto Ft = [&](int c) -> double { return FtA[c]; };
    double j4 = 0.0, j5 = 0.0;
    SectionHinges::Jump(pile, n, Ft(4), Ft(5), j4, j5);
    if (j4 == 0.0 && j5 == 0.0) return;
    pile.dspinc(4, n) += j4;
    pile.dspinc(5, n) += j5;
    Fn(4) = pile.node(4, n, pile.dspinc(4, n), Ft(4)) - pile.mmom(1, n);
    Fn(5) = pile.node(5, n, pile.dspinc(5, n), Ft(5)) - pile.mmom(2, n);
}

// Below the lateral model end (a negative tip code) the pile has no lateral
// displacement, force or soil reaction.
void ClearBelowLateralEnd(Pile& pile) {
    if (pile.itip() < 0)
        for (int e = -pile.itip(); e <= pile.nel(); ++e) {
            for (int c : kLat) {
                pile.elmfrc(c, 1, e) = 0.0;
                pile.elmfrc(c, 2, e) = 0.0;
                pile.dspinc(c, e + 1) = 0.0;
            }
            pile.soilr(1, e) = 0.0;
            pile.soilr(2, e) = 0.0;
        }
}

// The values of element e of the lateral walk that hold whatever the tip
// values: its stiffness, its springs and where their forces of the step are
// zero, its loads, and the terms of the element formula made of these alone
// (each as the formula groups it, so that the walk gives the same digits).
void PrepareElement(TavrinCommon& cmn, Pile& pile, int e, bool second, bool hinges, bool reduce,
                    double soilLimit, LateralElements::Element& x) {
    const double EPS = cmn.EPS;
    const int n = e, b = e + 1;
    const double L = pile.ellen(e);
    const int q = pile.eltyp(e);
    double EI = pile.crsec(e, 7);
    double GA = pile.crsec(e, 6);
    const double co = pile.pycos(b), si = pile.pysin(b);
    // Where the springs' forces of the step are zero: at the soil's
    // displacement and the springs' offsets (SPRUPD; the offsets along and
    // across the direction of the node's own PYCOS, PYSIN).
    const double soil0 = co * pile.soild(1, b) + si * pile.soild(2, b);
    const double soilb0 = co * pile.soild(2, b) - si * pile.soild(1, b);
    const double soil1 = co * pile.soild(1, n) + si * pile.soild(2, n);
    const double soilb1 = co * pile.soild(2, n) - si * pile.soild(1, n);
    const double sa0 = soil0 + pile.sprofs(1, b);
    const double sb0 = soilb0 + pile.sprofs(2, b);
    const double cn = pile.pycos(n), sn = pile.pysin(n);
    const double oa1 = (co * cn + si * sn) * pile.sprofs(1, n) - (co * sn - si * cn) * pile.sprofs(2, n);
    const double ob1 = (co * sn - si * cn) * pile.sprofs(1, n) + (co * cn + si * sn) * pile.sprofs(2, n);
    const double sa1 = soil1 + oa1;
    const double sb1 = soilb1 + ob1;
    const double qa = (co * pile.elload(1, e) + si * pile.elload(2, e)) * cmn.DQTOT;
    const double qb = (co * pile.elload(2, e) - si * pile.elload(1, e)) * cmn.DQTOT;
    const double kx = pile.kpya(n), ky = pile.kpyc(n);
    x.soilDisplaced = std::abs(soilb0) + std::abs(soil0) + std::abs(soil1) + std::abs(soilb1) > soilLimit;
    x.yielded = false;
    // A section with a yield curve yields in its hinges, not by a reduced
    // stiffness of the element.
    const bool hinged = hinges && q >= 1 && static_cast<std::size_t>(q) <= cmn.NYLDPT.size() &&
                        cmn.NYLDPT[static_cast<std::size_t>(q - 1)] > 0;
    if (reduce && !hinged) {
        const double limit = pile.crsec(e, 12);
        if (limit > EPS && limit < pile.nodsta(3, n)) {
            EI = EI / 100.0;
            GA = GA / 100.0;
            x.yielded = true;
        }
    }
    x.L = L;
    x.EI = EI;
    x.GA = GA;
    x.co = co;
    x.si = si;
    x.sa0 = sa0;
    x.sb0 = sb0;
    x.sa1 = sa1;
    x.sb1 = sb1;
    x.qa = qa;
    x.qb = qb;
    x.k0a = pile.kpya(b);
    x.k0b = pile.kpyc(b);
    x.kx = kx;
    x.ky = ky;
    x.Lqa = L * qa;
    x.Lqb = L * qb;
    x.LEI = L / EI;
    x.LLqa6 = L * L * qa / 6.0;
    x.LLqb6 = L * L * qb / 6.0;
    if (!second) {
        const double FX = kx * L * L * L * L / (120.0 * EI) - 0.375 * kx * L * L / GA;
        x.FXP1 = 1.0 + FX;
        const double FY = ky * L * L * L * L / (120.0 * EI) - 0.375 * ky * L * L / GA;
        x.FYP1 = 1.0 + FY;
        const double f = L / EI;
        x.g = 0.75 * L / GA;
        x.qa12 = qa / 12.0;
        x.qb12 = qb / 12.0;
        x.fL2 = f * L / 2.0;
        x.endA = FX * sa1;
        x.endB = FY * sb1;
    } else {
        const double Gp = 0.5 * GA;
        const double a7 = L * L / (2.0 * EI);
        const double P = L * L * L / (3.0 * EI) + L / Gp;
        const double a8 = L * L / (6.0 * Gp);
        const double c4 = L * L * L * L / (120.0 * EI);
        const double a9 = 2.0 * a8 + 11.0 * c4;
        const double P2 = P * 0.5 * L - a7 * (1.0 / 6.0) * L * L - a9;
        x.FXP1 = 1.0 - P2 * kx;
        x.FYP1 = 1.0 - P2 * ky;
        x.a7 = a7;
        x.P = P;
        x.springA = kx * sa1 / 3.0 + qa;
        x.springB = ky * sb1 / 3.0 + qb;
        x.ksa1 = kx * sa1;
        x.ksb1 = ky * sb1;
        x.qa2 = 2.0 * qa;
        x.qb2 = 2.0 * qb;
        x.loadA = L * L * qa / (2.0 * Gp) + L * L * L * L * qa / (8.0 * EI);
        x.loadB = (L * L / (2.0 * Gp) + L * L * L * L / (8.0 * EI)) * qb;
        x.c4a8 = 4.0 * c4 + a8;
        x.endA = kx * a9 * sa1;
        x.endB = ky * a9 * sb1;
    }
}

// The first node of the lateral walk from the tip (the lateral model end).
int LateralEnd(Pile& pile) { return pile.itip() < 0 ? -pile.itip() : pile.nel() + 1; }

void Lateral(TavrinCommon& cmn, int NP, double* TIPDa, double* HEDFa, double* HEDDa, bool second,
             const LateralElements* prepared) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    auto TIPD = [&](int c) -> double& { return TIPDa[c - 1]; };
    double FnA[7] = {}, FtA[7] = {};
    auto Fn = [&](int c) -> double& { return FnA[c]; };
    auto Ft = [&](int c) -> double& { return FtA[c]; };
    fem::common_write write(cmn);

    TipForces(pile, TIPDa, FnA);
    const int t = LateralEnd(pile);

    if (t == 1) {
        for (int c : kLat) {
            HEDFa[c - 1] = Fn(c);
            HEDDa[c - 1] = TIPD(c);
            pile.dspinc(c, 1) = TIPD(c);
        }
    } else {
        for (int c : kLat) {
            pile.dspinc(c, t) = TIPD(c);
            Fn(c) = pile.node(c, t, pile.dspinc(c, t), Fn(c));
        }
        Fn(4) = Fn(4) - pile.mmom(1, t);
        Fn(5) = Fn(5) - pile.mmom(2, t);
        for (int c : kLat) pile.elmfrc(c, 2, t - 1) = Fn(c);

        const bool hinges = SectionHinges::InUse(cmn);
        std::array<double, 2> tip{};
        if (hinges && t == pile.nel() + 1) tip = TipHinge(pile);
        const int unit = cmn.MISC(11) != 0 && cmn.IEQSTF == 0 ? cmn.MISC(11) : 0;
        if (!second) cmn.ISOILD = 0;
        static thread_local LateralElements own;
        if (!prepared) {
            PrepareLateral(cmn, NP, second, own);
            prepared = &own;
        }
        const LateralElements::Element* elements = prepared->elements.data();

        for (int e = t - 1; e >= 1; --e) {
            const int n = e, b = e + 1;
            const LateralElements::Element& x = elements[e - 1];
            const double L = x.L, EI = x.EI;
            const double co = x.co, si = x.si;
            const double qa = x.qa, qb = x.qb, sa1 = x.sa1, sb1 = x.sb1, kx = x.kx, ky = x.ky;

            const double u = co * pile.dspinc(1, b) + si * pile.dspinc(2, b);
            const double w = co * pile.dspinc(2, b) - si * pile.dspinc(1, b);
            const double ra = co * pile.dspinc(4, b) + si * pile.dspinc(5, b);
            const double rb = co * pile.dspinc(5, b) - si * pile.dspinc(4, b);
            const double Qa = co * Fn(1) + si * Fn(2);
            const double Qb = co * Fn(2) - si * Fn(1);
            const double Ma = co * Fn(4) + si * Fn(5);
            const double Mb = co * Fn(5) - si * Fn(4);
            const double pa0 = (u - x.sa0) * x.k0a;
            const double pb0 = (w - x.sb0) * x.k0b;
            if (!second && x.soilDisplaced) cmn.ISOILD = 1;
            const DivisorCase divisor{NP, e, L, EI, x.GA, pile.nodsta(3, n), pile.crsec(e, 12), x.yielded};
            const double FXP1 = x.FXP1, FYP1 = x.FYP1;

            double u1, w1;
            if (!second) {
                if (FXP1 < EPS) {
                    DivisorReport(cmn, divisor, false, 1310, FXP1, kx);
                    cmn.IERR = 1;
                }
                if (FYP1 < EPS) {
                    DivisorReport(cmn, divisor, false, 1320, FYP1, ky);
                    cmn.IERR = 1;
                }
                if (cmn.IERR != 0) {
                    EndRun(cmn, cmn.IERR);
                    return;
                }
                const double g = x.g;
                u1 = (((x.qa12 - pa0 / 15.0) * L * L - (L * Qa / 3.0 + Mb)) * x.fL2 + (u - L * rb) +
                      (pa0 * L / 2.0 + 2.0 * Qa - x.Lqa) * g + x.endA) /
                     FXP1;
                w1 = (((x.qb12 - pb0 / 15.0) * L * L + (Ma - L * Qb / 3.0)) * x.fL2 + (L * ra + w) +
                      (pb0 * L / 2.0 + 2.0 * Qb - x.Lqb) * g + x.endB) /
                     FYP1;
            } else {
                // The pile-head stiffness ends the run after its unit
                // solutions; the first element whose divisor fails is
                // reported, the repeats of the later unit solutions are not.
                const bool first = cmn.IERR != 1;
                if (FXP1 < EPS) {
                    if (first) DivisorReport(cmn, divisor, true, 1310, FXP1, kx);
                    cmn.IERR = 1;
                }
                if (FYP1 < EPS) {
                    if (first) DivisorReport(cmn, divisor, true, 1320, FYP1, ky);
                    cmn.IERR = 1;
                }
                const double a7 = x.a7, P = x.P;
                u1 = (u - L * rb - (L * Qa + Mb - (x.springA - 2.0 * pa0 / 3.0) * L * L / 2.0) * a7 +
                      ((pa0 - x.ksa1 - x.qa2) * L / 2.0 + Qa) * P + x.loadA - (x.c4a8 * pa0 - x.endA)) /
                     FXP1;
                w1 = (L * ra + w + ((x.springB - 2.0 * pb0 / 3.0) * L * L / 2.0 + (Ma - L * Qb)) * a7 +
                      ((pb0 - x.ksb1 - x.qb2) * L / 2.0 + Qb) * P + x.loadB - (x.c4a8 * pb0 - x.endB)) /
                     FYP1;
            }

            const double pa1 = (u1 - sa1) * kx;
            const double pb1 = (w1 - sb1) * ky;
            const double Qa1 = ((pa1 + pa0) / 2.0 - qa) * L + Qa;
            const double Qb1 = ((pb1 + pb0) / 2.0 - qb) * L + Qb;
            const double Ma1 = (qb - 2.0 * pb0 / 3.0 - pb1 / 3.0) * L * L / 2.0 + (Ma - L * Qb);
            const double Mb1 = L * Qa + Mb - (qa - 2.0 * pa0 / 3.0 - pa1 / 3.0) * L * L / 2.0;
            const double ra1 = (Qb1 * L / 2.0 + Ma1 + x.LLqb6 - (3.0 * pb1 + pb0) / 24.0 * L * L) * x.LEI + ra;
            const double rb1 = (Mb1 - Qa1 * L / 2.0 - x.LLqa6 + (3.0 * pa1 + pa0) / 24.0 * L * L) * x.LEI + rb;

            Ft(1) = co * Qa1 - si * Qb1;
            Ft(2) = co * Qb1 + si * Qa1;
            Ft(4) = co * Ma1 - si * Mb1;
            Ft(5) = si * Ma1 + co * Mb1;
            pile.dspinc(1, n) = co * u1 - si * w1;
            pile.dspinc(2, n) = co * w1 + si * u1;
            pile.dspinc(4, n) = co * ra1 - si * rb1;
            pile.dspinc(5, n) = si * ra1 + co * rb1;
            for (int c : kLat) {
                pile.elmfrc(c, 1, e) = Ft(c);
                Fn(c) = pile.node(c, n, pile.dspinc(c, n), Ft(c));
            }
            Fn(4) = Fn(4) - pile.mmom(1, n);
            Fn(5) = Fn(5) - pile.mmom(2, n);

            if (hinges) NodeHinge(pile, e, FnA, FtA);

            pile.soilr(1, e) = pile.elmfrc(1, 1, e) - pile.elmfrc(1, 2, e);
            pile.soilr(2, e) = pile.elmfrc(2, 1, e) - pile.elmfrc(2, 2, e);
            if (e > 1)
                for (int c : kLat) pile.elmfrc(c, 2, e - 1) = Fn(c);

            if (unit != 0) {
                if (e == t - 1)
                    write(unit,
                          "(/,' PRINT FROM LATSLV * VALUES IN X-LOC-LOC AT ELM BOTTOM',/,/,'  I  J   COS      SIN  "
                          "   DX2      DYY2     FX2      FYY2','    SOILX2    QX2',/,' ')");
                // Each value after a blank: a negative one fills 1p,e9.2 and takes a tenth column.
                write(unit, "(2i3,a)"), e, pile.eltyp(e),
                      Common::Text(Common::SpacedReals("e9.2", {co, si, u, rb, Qa, Mb, x.sa0, pa0}, 1));
            }
        }
        if (hinges && t == pile.nel() + 1) {
            pile.dspinc(4, t) = tip[0];
            pile.dspinc(5, t) = tip[1];
        }

        for (int c : kLat) {
            HEDDa[c - 1] = pile.dspinc(c, 1);
            HEDFa[c - 1] = Fn(c);
        }
        pile.soilr(1, t - 1) += pile.elmfrc(1, 2, t - 1);
        pile.soilr(2, t - 1) += pile.elmfrc(2, 2, t - 1);
    }

    ClearBelowLateralEnd(pile);
}

}  // namespace

void PrepareLateral(TavrinCommon& cmn, int NP, bool second, LateralElements& prepared) {
    Pile pile(cmn, NP);
    const int t = LateralEnd(pile);
    const bool hinges = SectionHinges::InUse(cmn);
    const bool exempt = cmn.LVEC == 1 && cmn.NINCLV == 1;
    const bool reduce = (second || cmn.IREV <= 4) && !exempt;
    // Soil displacements below this are none (ISOILD).
    const double soilLimit = UnitScaled::Scaled(cmn, UnitScaled::Value::GivenSoilDisplacements);
    prepared.elements.resize(static_cast<std::size_t>(std::max(0, t - 1)));
    for (int e = 1; e < t; ++e)
        PrepareElement(cmn, pile, e, second, hinges, reduce, soilLimit,
                       prepared.elements[static_cast<std::size_t>(e - 1)]);
}

void LATSLV(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6],
            const LateralElements* prepared) {
    Lateral(cmn, NP, TIPD, HEDF, HEDD, false, prepared);
}

void LATSLV2(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6],
             const LateralElements* prepared) {
    Lateral(cmn, NP, TIPD, HEDF, HEDD, true, prepared);
}
