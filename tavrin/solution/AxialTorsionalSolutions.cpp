/*
 * Solves the axial and torsional response of one pile by stepping from the tip node t up to the
 * head node 1 for a given tip value T. PrepareAxial and PrepareTorsion fill each element's values
 * that T does not change. AXSLV and TORSLV set the tip force from the tip spring, then walk
 * elements t-1 down to 1, each one deriving its upper node's displacement from the state below it.
 * They write dspinc, elmfrc and soilr along the way. A division term at or below EPS ends the run.
 */
#include "tavrin/solution/AxialTorsionalSolutions.hpp"

#include <algorithm>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/PileAccess.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;

namespace {


// Stiffness divided by 100 when the stress level of the upper node exceeds
// the section's limit (revision 4, except the only increment of the first
// load vector).
bool Reduced(TavrinCommon& c, Pile& pile, int e, bool exempt) {
    // An exempt call or a revision above 4 never reduces the stiffness.
    if (exempt || c.IREV > 4) return false;
    const double limit = pile.crsec(e, 12);
    // A limit at or below EPS never reduces, so a section with no limit keeps its full stiffness.
    return limit > c.EPS && limit < pile.nodsta(3, e);
}

// Zero turns the debug print off; it is also off during an equivalent-stiffness re-analysis
// (IEQSTF nonzero).
int PrintUnit(const TavrinCommon& c) { return c.MISC(11) != 0 && c.IEQSTF == 0 ? c.MISC(11) : 0; }

}  // namespace

void PrepareAxial(TavrinCommon& cmn, int NP, AxialElements& prepared) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const int t = pile.nel() + 1;
    // The exemption covers only the first load vector when it has a single increment.
    const bool exempt = cmn.LVEC == 1 && cmn.NINCLV == 1;
    // The max guards a pile with no elements from a negative size.
    prepared.elements.resize(static_cast<std::size_t>(std::max(0, t - 1)));
    for (int e = 1; e < t; ++e) {
        AxialElements::Element& x = prepared.elements[static_cast<std::size_t>(e - 1)];
        const int n = e;
        const int q = pile.eltyp(e);
        const double L = pile.ellen(e);
        const double k = pile.ktz(n);
        // A spring's force of the step is zero at the soil's displacement and
        // the spring's offset (SPRUPD).
        const double s = pile.soild(3, n) + pile.sprofs(3, n);
        double EA = pile.crsec(e, 5);
        if (Reduced(cmn, pile, e, exempt)) EA = EA / 100.0;
        double X = pile.elstrn(e);
        // A type outside NSUBS counts as a single section, which is not composite.
        const int nsubs = cmn.NSUBS.size() >= std::size_t(q) ? cmn.NSUBS[q - 1] : 1;
        x.composite = cmn.IREV != 4 && nsubs != 1;
        x.sumEA = 0.0;
        if (x.composite) {
            double sumEA = 0.0, sumW = 0.0;
            // At most 12 parts are summed, whatever nsubs says.
            for (int i = 1; i <= nsubs && i <= 12; ++i) {
                const auto& cs = cmn.CRSEC[cmn.SUBS[q - 1][i - 1] - 1];
                sumW += cs[4] * cs[10];
                sumEA += cs[4];
            }
            x.sumEA = sumEA;
            // The strain is scaled by the EA-weighted mean of each part's cs[10]. For example,
            // parts with EA 1 and 3 and cs[10] of 1 and 0 give a factor of 0.25. A zero sumEA
            // leaves the strain unscaled; AXSLV then stops on it.
            if (!(sumEA < EPS)) X = pile.elstrn(e) * sumW / sumEA;
        }
        x.L = L;
        x.k = k;
        x.s = s;
        x.load = pile.elload(3, e) * cmn.DQTOT;
        x.sk = s * k;
        x.EA = EA;
        // For example, k = 6, L = 1 and EA = 1 give DIV = 0, which AXSLV rejects because it is at
        // or below EPS.
        x.DIV = 1.0 - k * L * L / (EA * 6.0);
        x.strain = X * cmn.DQTOT * L;
    }
}

void AXSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U, const AxialElements* prepared) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const int t = pile.nel() + 1;
    const int unit = PrintUnit(cmn);
    fem::common_write write(cmn);

    // A spring's force of the step is zero at the soil's displacement and the
    // spring's offset (SPRUPD).
    auto zero = [&](int n) { return pile.soild(3, n) + pile.sprofs(3, n); };
    // The tip force comes from the tip spring, measured from the soil displacement plus the tip
    // offset. Tip type 3 ignores the soil displacement, and tip type 1 takes T itself as the force
    // with a zero tip displacement.
    double P0 = (T - pile.soild(3, t) - pile.tipofs()) * pile.tipspr(2);
    if (pile.itip() == 3) P0 = (T - pile.tipofs()) * pile.tipspr(2);
    if (pile.itip() == 1) {
        P0 = T;
        T = 0.0;
    }
    pile.dspinc(3, t) = T;
    pile.elmfrc(3, 2, t - 1) = pile.node(3, t, T, P0);
    double u = T;
    // A is the spring force at the lower node of the element being solved; it starts at the tip
    // node.
    double A = (u - zero(t)) * pile.ktz(t);

    // The thread-local set is refilled on every call that passes no prepared values.
    static thread_local AxialElements own;
    if (!prepared) {
        PrepareAxial(cmn, NP, own);
        prepared = &own;
    }
    const AxialElements::Element* elements = prepared->elements.data();
    double P = pile.elmfrc(3, 2, t - 1);
    for (int e = t - 1; e >= 1; --e) {
        const AxialElements::Element& x = elements[e - 1];
        const int n = e;
        const int q = pile.eltyp(e);
        const double L = x.L, k = x.k, s = x.s, EA = x.EA, DIV = x.DIV;
        const double F0 = pile.elmfrc(3, 2, e);
        const double C1 = (A - x.load) * L / 2.0;
        const double C2 = (x.sk + A) * L / 6.0;
        if (DIV <= EPS) {
            for (int un : {cmn.NF16, cmn.NF14})
                write(un,
                      "(/,' **** SR/AXSLV : An error condition was detected, ID =',i5,/,' NP,NE,DIV=',2i5,1p,"
                      "e14.4,/,' Explanation     : Pile NP, element NE, zero division',/,'                   "
                      "attempted during axial solution',/,' Proposed action : Check that correct input units are "
                      "used',/,'                   Try to increase number of pile elements')"),
                    1110, NP, e, DIV;
            EndRun(cmn, -1);
            return;
        }
        // This stop writes only to NF16, unlike the DIV stop, which writes to both units.
        if (x.composite && x.sumEA < EPS) {
            write(cmn.NF16,
                  "(/,' **** SR/AXSLV : Zero axial stiffness for composite',' cross section',/,' "
                  "Pile,elm,crssctn,SumEA=',3i5,1p,e14.4)"),
                NP, e, q, x.sumEA;
            EndRun(cmn, -1);
            return;
        }
        const double C4 = (C1 + F0 - C2) * L / EA - x.strain;
        // The upper node's displacement follows from the lower node's displacement plus C4,
        // divided by DIV.
        u = (u + C4) / DIV;
        pile.dspinc(3, n) = u;
        double S = (u - s) * k;
        const double F1 = (S - A) * 0.5 * L + (C1 * 2.0 + F0);
        pile.elmfrc(3, 1, e) = F1;
        P = pile.node(3, n, u, F1);
        if (unit != 0) {
            // The heading is printed once, before the first element printed (the one at the tip).
            if (e == t - 1)
                write(unit,
                      "(/,' PRINT FROM AXSLV',/,/,'  I  J    C1      C2       EA',7x,'DIV      C4      DSPINC    "
                      "TAU1    FORCE',/,' ')");
            // Each value after a blank: a negative one fills 1p,e9.2 and takes a tenth column.
            write(unit, "(2i3,a)"), e, q,
                Common::Text(Common::SpacedReals("e9.2", {C1, C2, EA, DIV, C4, pile.dspinc(3, n), S, P}, 1));
        }
        // The soil reaction of an element is the difference of its two end forces.
        pile.soilr(3, e) = F1 - F0;
        // The upper node's force becomes the lower-end force of the element above; element 1 has
        // none above it.
        if (e > 1) pile.elmfrc(3, 2, e - 1) = P;
        // The spring force at node n carries over as the lower-node force of the next element.
        A = S;
        cmn.IERR = 0;
    }
    F = P;
    U = pile.dspinc(3, 1);
    // With a tip type below 1, the tip force is added to the last element's soil reaction.
    if (pile.itip() < 1) pile.soilr(3, t - 1) += pile.elmfrc(3, 2, t - 1);
}

void PrepareTorsion(TavrinCommon& cmn, int NP, TorsionElements& prepared) {
    Pile pile(cmn, NP);
    // A negative tip type ends the torsional model at node -itip, so the elements below it are not
    // solved.
    const int t = pile.itip() < 0 ? -pile.itip() : pile.nel() + 1;
    // Unlike the axial case, the exemption here also requires tip type 1.
    const bool exempt = pile.itip() == 1 && cmn.LVEC == 1 && cmn.NINCLV == 1;
    prepared.elements.resize(static_cast<std::size_t>(std::max(0, t - 1)));
    for (int e = 1; e < t; ++e) {
        TorsionElements::Element& x = prepared.elements[static_cast<std::size_t>(e - 1)];
        const double L = pile.ellen(e);
        const double D = pile.diael(e);
        const double g = pile.gsolzz(e);
        double GJ = pile.crsec(e, 8);
        if (Reduced(cmn, pile, e, exempt)) GJ = GJ / 100.0;
        const double HGI = L / GJ;
        const double C1 = D * cmn.PI * D / 6.0;
        x.L = L;
        x.g = g;
        x.HGI = HGI;
        x.C1 = C1;
        // DIV at or below EPS stops TORSLV; this becomes likely with stiff soil, long elements or
        // a small GJ.
        x.DIV = 1.0 - C1 * g * L * HGI;
        x.area = cmn.PI * 0.25 * D * D * L;
    }
}

void TORSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U, const TorsionElements* prepared) {
    Pile pile(cmn, NP);
    const double EPS = cmn.EPS;
    const int t = pile.itip() < 0 ? -pile.itip() : pile.nel() + 1;
    const int unit = PrintUnit(cmn);
    fem::common_write write(cmn);

    // Tip type 1 takes T as the torque with a zero tip twist, as in AXSLV.
    double P0 = T * pile.tipspr(6);
    if (pile.itip() == 1) {
        P0 = T;
        T = 0.0;
    }
    pile.dspinc(6, t) = T;
    // With no elements, the head values are the tip values directly.
    if (t == 1) {
        F = P0;
        U = T;
    } else {
        double Pb = pile.node(6, t, T, P0);
        pile.elmfrc(6, 2, t - 1) = Pb;
        double r = T;
        // v is the tip shear, in the same form as TAU1 = 2 g ROT, using the tip node's gsolzz.
        double v = 2.0 * r * pile.gsolzz(t);
        double passed = Pb;
        static thread_local TorsionElements own;
        if (!prepared) {
            PrepareTorsion(cmn, NP, own);
            prepared = &own;
        }
        const TorsionElements::Element* elements = prepared->elements.data();
        for (int e = t - 1; e >= 1; --e) {
            const TorsionElements::Element& x = elements[e - 1];
            const int n = e;
            const int q = pile.eltyp(e);
            const double L = x.L, g = x.g, HGI = x.HGI, C1 = x.C1, DIV = x.DIV;
            if (DIV <= EPS) {
                for (int un : {cmn.NF14, cmn.NF16})
                    write(un,
                          "(/,' **** SR/TORSLV  : An error condition was detected,',' ID =',i5,/,' "
                          "NP,NE,GSOLZZ,DIV=',2i5,1p,2e14.4,/,' Explanation     : Pile NP, element NE with soil shear "
                          "   ',/,'                   modulus GSOLZZ, zero division attempted.',/,' Proposed action "
                          ": Check that correct input units are used.',/,'                   Check pile and soil "
                          "modelling.         ',/,'                   Try to increase number of pile elements.')"),
                        1210, NP, e, g, DIV;
                EndRun(cmn, -1);
                return;
            }
            const double ROT = (C1 * v * L * HGI + (HGI * Pb + r)) / DIV;
            const double TAU1 = ROT * 2.0 * g;
            // The upper-end torque is the soil shear over the element surface term plus the torque
            // at the lower end.
            const double T1 = x.area * (TAU1 + v) + Pb;
            pile.dspinc(6, n) = ROT;
            pile.elmfrc(6, 1, e) = T1;
            const double P = pile.node(6, n, ROT, T1);
            if (unit != 0) {
                if (e == t - 1)
                    write(unit,
                          "(/,' PRINT FROM TORSLV',/,/,'  I  J   H(I)     HGI      C1','       DIV     ROT     TAU1 "
                          "      T1      T2',/,' ')");
                write(unit, "(i3,i3,a)"), e, q,
                    Common::Text(Common::SpacedReals("e9.2", {L, HGI, C1, DIV, ROT, TAU1, T1, Pb}, 1));
            }
            // The node result becomes the lower-end torque of the element above.
            if (e > 1) pile.elmfrc(6, 2, e - 1) = P;
            r = ROT;
            v = TAU1;
            Pb = P;
            passed = P;
            cmn.IERR = 0;
        }
        F = passed;
        U = pile.dspinc(6, 1);
    }
    // Below the model end, twists and element torques are set to zero so that no earlier values
    // remain there.
    if (pile.itip() < 0) {
        for (int n = -pile.itip() + 1; n <= pile.nel() + 1; ++n) pile.dspinc(6, n) = 0.0;
        for (int e = -pile.itip(); e <= pile.nel(); ++e) {
            pile.elmfrc(6, 1, e) = 0.0;
            pile.elmfrc(6, 2, e) = 0.0;
        }
    }
}
