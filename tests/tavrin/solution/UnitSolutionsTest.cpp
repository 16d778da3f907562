// Axial, torsional and lateral unit solutions through the pile-head
// stiffness, against the cantilever, the rod and the tube on springs and the
// semi-infinite beam on an elastic foundation; convergence under refinement.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/AxialTorsionalSolutions.hpp"
#include "tavrin/solution/LateralSolutions.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"
#include "tavrin/solution/SectionHinges.hpp"

using namespace piletest;

namespace {

struct Model : tavrintest::State {
    Section sec;
    explicit Model(const Section& s = Section{}) : sec(s) {
        SetupRun(*cmn);
        AddSection(*cmn, sec);
        AddLayer(*cmn, 1000.0, 1.0e4, 0.3, 4.0e3, sec.D);
    }
    TavrinCommon& c() { return *cmn; }
};

}  // namespace

TEST(UnitSolutions, CantileverWithoutSoilHasTheBeamStiffness) {
    for (int nel : {1, 5}) {
        for (bool second : {false, true}) {
            Model m;
            PileSpec s;
            s.nel = nel;
            s.length = 6.0;
            s.itip = 1;  // fixed tip
            const int p = AddPile(m.c(), s);
            m.c().JACKNEW = second ? 1 : 0;
            HEADST(m.c(), p, 1);
            const double L = 6.0, EI = m.sec.EI;
            EXPECT_NEAR(PH(m.c(), p, 3, 3), m.sec.EA / L, 1e-9 * m.sec.EA / L);
            EXPECT_NEAR(PH(m.c(), p, 6, 6), m.sec.GJ / L, 1e-9 * m.sec.GJ / L);
            // Unit head force along x with the head free to rotate: L^3/3EI,
            // and the head turns about y against the pile's slope (dux/dz < 0).
            const auto F = LateralFlexibility(m.c(), p);
            const double d = L * L * L / (3.0 * EI), r = L * L / (2.0 * EI);
            EXPECT_NEAR(F[0], d, 1e-9 * d);
            EXPECT_NEAR(F[3], -r, 1e-9 * r);   // rotation about y per force x
            EXPECT_NEAR(F[5], d, 1e-9 * d);    // force y
            EXPECT_NEAR(F[6], r, 1e-9 * r);    // rotation about x per force y: +dUy/dz... turned
            EXPECT_NEAR(F[10], L / EI, 1e-9 * L / EI);
            EXPECT_NEAR(F[15], L / EI, 1e-9 * L / EI);
            EXPECT_NEAR(F[1], 0.0, 1e-12 * d);
            EXPECT_NEAR(F[2], 0.0, 1e-12 * d);
            for (int a = 1; a <= 6; ++a)
                for (int b = 1; b <= 6; ++b) EXPECT_EQ(PH(m.c(), p, a, b), PH(m.c(), p, b, a));
            for (int a = 1; a <= 6; ++a) EXPECT_EQ(PH(m.c(), p, 7, a), 0.0);  // no loads
        }
    }
}

namespace {

// A cantilever 4 long of four elements with a fixed tip; the lateral
// flexibility under a head force with the head free to turn: the bending
// part L^3 / 3EI and the shear part of the solver, 1.5 L / GA (LATSLV) or
// L / G' with G' = GA / 2 (LATSLV2).
const double kCantilever = 4.0;
int Cantilever(Model& m, bool second) {
    PileSpec s;
    s.nel = 4;
    s.length = kCantilever;
    s.itip = 1;
    m.c().JACKNEW = second ? 1 : 0;
    return AddPile(m.c(), s);
}
double CantileverFlexibility(double EI, double GA, bool second) {
    const double L = kCantilever;
    return L * L * L / (3.0 * EI) + (second ? L / (0.5 * GA) : 1.5 * L / GA);
}

}  // namespace

TEST(UnitSolutions, ShearDeformationOfTheTwoLateralSolvers) {
    Section sec;
    sec.GA = 2.0e5;
    for (bool second : {false, true}) {
        Model m(sec);
        const int p = Cantilever(m, second);
        HEADST(m.c(), p, 1);
        const auto F = LateralFlexibility(m.c(), p);
        EXPECT_NEAR(F[0], CantileverFlexibility(sec.EI, sec.GA, second), 1e-9 * F[0]) << second;
    }
}

// The load case and the unit cases of a head stiffness share the element
// values of their pile and state: each pile, and each new state of a pile,
// has its own. Two cantilevers of different sections in one model, the
// first solved again after its stress level passed the section's limit
// (revision 4, not the only increment of the first load vector: EI / 100 and
// GA / 100 in both solvers): each head stiffness is that of its own section
// and state: laterally L^3 / 3EI and the solver's shear part, axially EA / L,
// in torsion GJ / L (EA and GJ divided by 100 as well).
TEST(UnitSolutions, EachPileAndStateHasItsOwnElementValues) {
    for (bool second : {false, true}) {
        Model m;
        Section stiff;
        stiff.EI = 4.0e6;
        stiff.GA = 3.0e5;
        Section soft;
        soft.EI = 5.0e5;
        soft.GA = 2.0e5;
        soft.EA = 3.0e6;
        soft.GJ = 2.0e5;
        const int a = AddSection(m.c(), stiff), b = AddSection(m.c(), soft);
        m.c().LVEC = 2;
        int piles[2] = {};
        for (int k = 0; k < 2; ++k) {
            PileSpec s;
            s.nel = 4;
            s.length = kCantilever;
            s.itip = 1;
            s.section = k == 0 ? a : b;
            s.head[0] = 10.0 * k;
            piles[k] = AddPile(m.c(), s);
        }
        m.c().JACKNEW = second ? 1 : 0;
        const struct {
            int pile;
            const Section* section;
            bool yielded;
        } steps[] = {{0, &stiff, false}, {1, &soft, false}, {0, &stiff, true}};
        for (const auto& step : steps) {
            const int p = piles[step.pile];
            if (step.yielded) {
                m.c().CRSEC[static_cast<std::size_t>(a - 1)][11] = 100.0;
                for (auto& n : m.c().NODSTA[static_cast<std::size_t>(p - 1)]) n[2] = 200.0;
            }
            HEADST(m.c(), p, 1);
            const double r = step.yielded ? 100.0 : 1.0;
            const double expected = CantileverFlexibility(step.section->EI / r, step.section->GA / r, second);
            const std::string at = std::to_string(second) + " pile " + std::to_string(p) + (step.yielded ? " yielded" : "");
            EXPECT_NEAR(LateralFlexibility(m.c(), p)[0], expected, 1e-9 * expected) << at;
            const double axial = step.section->EA / r / kCantilever, torsion = step.section->GJ / r / kCantilever;
            EXPECT_NEAR(PH(m.c(), p, 3, 3), axial, 1e-9 * axial) << at;
            EXPECT_NEAR(PH(m.c(), p, 6, 6), torsion, 1e-9 * torsion) << at;
        }
    }
}

TEST(UnitSolutions, RodAndTubeOnUniformSpringsConvergeToTheClosedForm) {
    const double L = 20.0, kz = 5.0e4, g = 2.0e3, Kt = 3.0e5, Kr = 4.0e4;
    double prevAx = 0.0, prevTor = 0.0;
    for (int nel : {5, 10, 20, 40}) {
        Model m;
        PileSpec s;
        s.nel = nel;
        s.length = L;
        const int p = AddPile(m.c(), s);
        SetSprings(m.c(), p, 1.0e3, kz, g);
        m.c().TIPSPR[0] = {1.0e5, Kt, 1.0e5, 0.0, 0.0, Kr};
        HEADST(m.c(), p, 1);
        const double ax = RodHeadStiffness(m.sec.EA, kz, Kt, L);
        // Torque per length pi D^2 g per unit twist (shear stress 2 g theta on the shaft).
        const double kt = m.c().PI * m.sec.D * m.sec.D * g;
        const double tor = RodHeadStiffness(m.sec.GJ, kt, Kr, L);
        const double eAx = std::abs(PH(m.c(), p, 3, 3) / ax - 1.0);
        const double eTor = std::abs(PH(m.c(), p, 6, 6) / tor - 1.0);
        if (prevAx > 0.0) {
            EXPECT_NEAR(prevAx / eAx, 4.0, 0.3) << nel;  // second-order convergence
            EXPECT_NEAR(prevTor / eTor, 4.0, 0.3) << nel;
        }
        prevAx = eAx;
        prevTor = eTor;
    }
    EXPECT_LT(prevAx, 2e-4);
    EXPECT_LT(prevTor, 2e-4);
}

TEST(UnitSolutions, LongPileOnWinklerSpringsIsTheSemiInfiniteBeam) {
    // A pile on springs k whose tip springs are those of the semi-infinite
    // beam below it: the head sees the semi-infinite beam (Hetenyi):
    // head force P gives y = 2 P beta / k and slope -2 P beta^2 / k; a head
    // moment M gives the rotation 4 M beta^3 / k.
    const double k = 2.0e4;
    for (bool second : {false, true}) {
        double prev = 0.0;
        for (int nel : {8, 16, 32, 64}) {
            Model m;
            const double EI = m.sec.EI;
            const double beta = std::pow(k / (4.0 * EI), 0.25);
            PileSpec s;
            s.nel = nel;
            s.length = 3.0 / beta;
            const int p = AddPile(m.c(), s);
            m.c().JACKNEW = second ? 1 : 0;
            SetSprings(m.c(), p, k, 1.0e3, 1.0);
            m.c().TIPSPR[0] = {4.0 * EI * beta * beta * beta, 1.0e5, 2.0 * EI * beta, 2.0 * EI * beta * beta,
                               -2.0 * EI * beta * beta, 1.0e5};
            HEADST(m.c(), p, 1);
            const auto F = LateralFlexibility(m.c(), p);
            const double y = 2.0 * beta / k, th = 2.0 * beta * beta / k, rm = 4.0 * beta * beta * beta / k;
            const double err = std::max({std::abs(F[0] / y - 1.0), std::abs(-F[3] / th - 1.0),
                                         std::abs(F[15] / rm - 1.0), std::abs(F[5] / y - 1.0),
                                         std::abs(F[6] / th - 1.0), std::abs(F[10] / rm - 1.0)});
            if (prev > 0.0) {
                EXPECT_GT(prev / err, 3.5) << nel;
            }
            prev = err;
        }
        EXPECT_LT(prev, 1e-3);
    }
}

TEST(UnitSolutions, AxialTipCodes) {
    // Tip code 1: the tip value is the tip force; the tip does not move.
    {
        Model m;
        PileSpec s;
        s.itip = 1;
        s.nel = 3;
        const int p = AddPile(m.c(), s);
        double T = 5.0, F = 0.0, U = 0.0;
        AXSLV(m.c(), p, T, F, U);
        EXPECT_EQ(T, 0.0);
        EXPECT_EQ(m.c().DSPINC[0][3][2], 0.0);
        EXPECT_EQ(m.c().ELMFRC[0][2][2 + 6], 5.0);
        EXPECT_EQ(F, 5.0);  // no springs: the force passes unchanged
        EXPECT_NEAR(U, 5.0 * 10.0 / m.sec.EA, 1e-15);
        double Tt = 5.0;
        m.c().TIPSPR[0][5] = 7.0;
        TORSLV(m.c(), p, Tt, F, U);
        EXPECT_EQ(Tt, 0.0);
        EXPECT_EQ(F, 5.0);
        EXPECT_NEAR(U, 5.0 * 10.0 / m.sec.GJ, 1e-15);
    }
    // Tip code 2 subtracts the soil displacement at the tip, 3 does not.
    for (int itip : {2, 3}) {
        Model m;
        PileSpec s;
        s.itip = itip;
        s.nel = 2;
        const int p = AddPile(m.c(), s);
        m.c().TIPSPR[0][1] = 100.0;
        m.c().SOILD[0][2][2] = 0.25;
        double T = 1.0, F = 0.0, U = 0.0;
        AXSLV(m.c(), p, T, F, U);
        EXPECT_DOUBLE_EQ(F, itip == 2 ? 75.0 : 100.0);
    }
}

TEST(UnitSolutions, LimitedModelsOfOneNodeAndBelowTheModelEnd) {
    Model m;
    PileSpec s;
    s.nel = 5;
    s.itip = -1;  // models of the head node only
    const int p = AddPile(m.c(), s);
    SetSprings(m.c(), p, 1.0e3, 1.0e3, 10.0);
    auto& c = m.c();
    c.TIPSPR[0] = {11.0, 0.0, 13.0, 17.0, -17.0, 19.0};
    for (auto& n : c.DSPINC[0]) n.fill(9.0);
    double T = 0.5, F = 0.0, U = 0.0;
    TORSLV(c, p, T, F, U);
    EXPECT_EQ(F, 0.5 * 19.0);
    EXPECT_EQ(U, 0.5);
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(c.DSPINC[0][n - 1][5], 0.0);
    double TIPD[6] = {1.0, 2.0, 0.0, 3.0, 4.0, 0.0}, HEDF[6] = {}, HEDD[6] = {};
    LATSLV(c, p, TIPD, HEDF, HEDD);
    EXPECT_EQ(HEDF[0], 4.0 * 17.0 + 1.0 * 11.0);
    EXPECT_EQ(HEDF[1], 3.0 * -17.0 + 2.0 * 11.0);
    EXPECT_EQ(HEDF[3], 2.0 * -17.0 + 3.0 * 13.0);
    EXPECT_EQ(HEDF[4], 4.0 * 13.0 + 1.0 * 17.0);
    EXPECT_EQ(HEDD[0], 1.0);
    EXPECT_EQ(HEDD[4], 4.0);
    for (int n = 2; n <= 6; ++n)
        for (int comp : {0, 1, 3, 4}) EXPECT_EQ(c.DSPINC[0][n - 1][comp], 0.0);

    // Tip code -3: nodes 4 onwards are zero, the head ignores the elements below.
    Model a, b;
    PileSpec s3;
    s3.nel = 5;
    s3.itip = -3;
    AddPile(a.c(), s3);
    PileSpec s2;
    s2.nel = 2;
    s2.length = 4.0;
    s2.itip = 2;
    AddPile(b.c(), s2);
    for (auto* mm : {&a, &b}) {
        SetSprings(mm->c(), 1, 3.0e3, 2.0e3, 5.0);
        mm->c().TIPSPR[0] = {1.0e4, 0.0, 2.0e4, 3.0e3, -3.0e3, 50.0};
        for (auto& n : mm->c().DSPINC[0]) n.fill(9.0);
    }
    double ta[6] = {0.01, 0.02, 0, 0.001, 0.002, 0}, tb[6] = {0.01, 0.02, 0, 0.001, 0.002, 0};
    double fa[6] = {}, da[6] = {}, fb[6] = {}, db[6] = {};
    LATSLV(a.c(), 1, ta, fa, da);
    LATSLV(b.c(), 1, tb, fb, db);
    for (int comp : {0, 1, 3, 4}) {
        EXPECT_DOUBLE_EQ(fa[comp], fb[comp]);
        EXPECT_DOUBLE_EQ(da[comp], db[comp]);
    }
    for (int n = 4; n <= 6; ++n)
        for (int comp : {0, 1, 3, 4}) EXPECT_EQ(a.c().DSPINC[0][n - 1][comp], 0.0);
    double T1 = 0.1, F1 = 0, U1 = 0, T2 = 0.1, F2 = 0, U2 = 0;
    TORSLV(a.c(), 1, T1, F1, U1);
    TORSLV(b.c(), 1, T2, F2, U2);
    EXPECT_DOUBLE_EQ(F1, F2);
    EXPECT_DOUBLE_EQ(U1, U2);
    for (int n = 4; n <= 6; ++n) EXPECT_EQ(a.c().DSPINC[0][n - 1][5], 0.0);
}

TEST(UnitSolutions, SoilDisplacementFlag) {
    for (double sd : {0.0, 2.0e-6}) {
        Model m;
        PileSpec s;
        s.nel = 3;
        const int p = AddPile(m.c(), s);
        SetSprings(m.c(), p, 1.0e3, 1.0e3, 1.0);
        m.c().SOILD[0][2][1] = sd;
        m.c().ISOILD = 7;
        double TIPD[6] = {}, HEDF[6] = {}, HEDD[6] = {};
        LATSLV(m.c(), p, TIPD, HEDF, HEDD);
        EXPECT_EQ(m.c().ISOILD, sd == 0.0 ? 0 : 1);
    }
}

TEST(UnitSolutions, StiffnessReductionOfRevisionFour) {
    // Stress level above the section's limit: a hundredth of EA, except in
    // the only increment of the first load vector.
    for (int lvec : {1, 2}) {
        Model m;
        PileSpec s;
        s.itip = 1;
        s.nel = 2;
        s.length = 10.0;
        const int p = AddPile(m.c(), s);
        m.c().CRSEC[0][11] = 100.0;
        for (auto& n : m.c().NODSTA[0]) n[2] = 200.0;
        m.c().LVEC = lvec;
        double T = 1.0, F = 0, U = 0;
        AXSLV(m.c(), p, T, F, U);
        EXPECT_NEAR(U, 10.0 / m.sec.EA * (lvec == 1 ? 1.0 : 100.0), 1e-15);
    }
}

TEST(UnitSolutions, LateralStiffnessReductionOfTheSecondSolverInRevisionFive) {
    // Revision 5, stress level above the section's limit, not the only
    // increment of the first load vector: LATSLV2 bends a cantilever with
    // EI / 100 and G' = GA / 200, LATSLV keeps the full section; in the only
    // increment of the first load vector neither reduces.
    Section sec;
    sec.GA = 2.0e5;
    struct Case {
        bool second;
        int lvec;
        double reduction;
    };
    const Case cases[] = {{true, 2, 100.0}, {false, 2, 1.0}, {true, 1, 1.0}};
    for (const auto& t : cases) {
        Model m(sec);
        const int p = Cantilever(m, t.second);
        m.c().IREV = 5;
        m.c().LVEC = t.lvec;
        m.c().CRSEC[0][11] = 100.0;
        for (auto& n : m.c().NODSTA[0]) n[2] = 200.0;
        HEADST(m.c(), p, 1);
        const auto F = LateralFlexibility(m.c(), p);
        const double EI = sec.EI / t.reduction, GA = sec.GA / t.reduction;
        EXPECT_NEAR(F[0], CantileverFlexibility(EI, GA, t.second), 1e-9 * F[0]) << t.second << " " << t.lvec;
        EXPECT_NEAR(F[10], kCantilever / EI, 1e-9 * kCantilever / EI) << t.second << " " << t.lvec;
    }
}

TEST(UnitSolutions, YieldedEndsKeepTheAxialAndTorsionalStiffness) {
    // Revision 5 with non-linear sections: an element end on its plastic
    // curve (its factor below 1) is a bending hinge only; the axial and the
    // torsional solution carry their forces elastically.
    for (double factor : {0.5, SectionHinges::kPlasticFactor}) {
        Model m;
        PileSpec s;
        s.itip = 1;
        s.nel = 2;
        s.length = 4.0;
        const int p = AddPile(m.c(), s);
        m.c().IREV = 5;
        m.c().INONL = 1;
        m.c().ENDFAC[0][1][0] = factor;
        double T = 3.0, F = 0.0, U = 0.0;
        AXSLV(m.c(), p, T, F, U);
        EXPECT_NEAR(U, 3.0 * 4.0 / m.sec.EA, 1e-15) << factor;
        T = 2.0;
        TORSLV(m.c(), p, T, F, U);
        EXPECT_NEAR(U, 2.0 * 4.0 / m.sec.GJ, 1e-15) << factor;
        EXPECT_EQ(F, 2.0);
    }
}

TEST(UnitSolutions, SectionHingeOnItsCurveIsAJointOfItsTangent) {
    // A fixed-tip cantilever of two elements whose hinge at node 2 is on its
    // curve: for the moments crossing it, the joint of tangent K = EI / D x
    // 0.01 adds (m - target) / K + offset to the rotation above it. With no
    // target and offset it adds the flexibility of a hinge spring K at node
    // 2, L1^2 / K under a head force (L1 = 2, the length above), 1 / K
    // under a head moment; a rigid hinge adds nothing (both solvers).
    for (bool second : {false, true}) {
        for (int state : {0, 1}) {
            Model m;
            PileSpec s;
            s.itip = 1;
            s.nel = 2;
            s.length = 4.0;
            const int p = AddPile(m.c(), s);
            m.c().IREV = 5;
            m.c().INONL = 1;
            m.c().JACKNEW = second ? 1 : 0;
            m.c().HINGES.assign(1, std::vector<TavrinCommon::SectionHinge>(3));
            m.c().HINGES[0][1].state = state;
            HEADST(m.c(), p, 1);
            const auto Fl = LateralFlexibility(m.c(), p);
            const double EI = m.sec.EI, D = m.sec.D, K = EI / D * SectionHinges::kPlasticFactor, L1 = 2.0, L = 4.0;
            const double shear = second ? L / (0.5 * m.sec.GA) : 1.5 * L / m.sec.GA;
            EXPECT_NEAR(Fl[0], L * L * L / (3.0 * EI) + shear + (state ? L1 * L1 / K : 0.0), 1e-9 * Fl[0]);
            EXPECT_NEAR(Fl[15], L / EI + (state ? 1.0 / K : 0.0), 1e-9 * Fl[15]);
        }
    }
    // Without head forces the joint turns by offset - target / K: the head
    // turns with it and moves by L1 times its turn.
    Model m;
    PileSpec s;
    s.itip = 1;
    s.nel = 2;
    s.length = 4.0;
    const int p = AddPile(m.c(), s);
    m.c().IREV = 5;
    m.c().INONL = 1;
    m.c().HINGES.assign(1, std::vector<TavrinCommon::SectionHinge>(3));
    auto& h = m.c().HINGES[0][1];
    h.state = 1;
    h.target = {0.0, 30.0};
    h.offset = {0.0, 0.002};
    double TIPD[6] = {}, HEDF[6] = {}, HEDD[6] = {};
    LATSLV(m.c(), p, TIPD, HEDF, HEDD);
    const double K = m.sec.EI / m.sec.D * SectionHinges::kPlasticFactor;
    const double turn = 0.002 - 30.0 / K;
    EXPECT_NEAR(HEDD[4], turn, 1e-12);
    EXPECT_NEAR(std::abs(HEDD[0]), 2.0 * std::abs(turn), 1e-12);
    EXPECT_NEAR(h.step[1], turn, 1e-15);
    EXPECT_EQ(HEDF[0], 0.0);
    EXPECT_EQ(HEDF[4], 0.0);
}

namespace {

// The rows of the element print that follows `heading` (after its column
// line and the blank record), up to the next empty line.
std::vector<std::string> TraceRows(const std::string& listing, const std::string& heading) {
    std::vector<std::string> rows;
    const auto lines = tavrintest::Lines(listing);
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != heading) ++at;
    for (at += 4; at < lines.size() && !lines[at].empty(); ++at) rows.push_back(lines[at]);
    return rows;
}

}  // namespace

// The element prints of the unit solutions (MISC(11)) keep a blank before
// every value: 1p,e9.2 writes a negative value in all nine columns
// ("-5.00E+00": sign, digit, point, two decimals, four of the exponent), so
// a negative value takes a tenth and the row widens. A three-element pile of
// 10 with a fixed tip (code 1) and no springs, EA 1e7, GJ 8e5, under a tip
// force and torque of -5, a tip shear of -1 along x and a tip moment of -4
// in the x-z plane (FX2, FYY2): each element carries -5, lengthens by -5 * (10 / 3) / 1e7 = -1.67E-06 and turns
// by -5 * (10 / 3) / 8e5 = -2.08E-05; the moment grows by -1 * 10 / 3 per
// element (-4.00, -7.33, -10.7).
TEST(UnitSolutions, ElementPrintsKeepABlankBeforeEveryValue) {
    Model m;
    PileSpec s;
    s.itip = 1;
    s.nel = 3;
    const int p = AddPile(m.c(), s);
    m.c().MISC(11) = m.c().NF14;
    double T = -5.0, F = 0.0, U = 0.0;
    AXSLV(m.c(), p, T, F, U);
    double Tt = -5.0;
    TORSLV(m.c(), p, Tt, F, U);
    double TIPD[6] = {-1.0, -2.0, 0.0, -3.0, -4.0, 0.0}, HEDF[6] = {}, HEDD[6] = {};
    LATSLV(m.c(), p, TIPD, HEDF, HEDD);
    const std::string listing = m.Listing();

    const struct {
        const char* heading;
        int column;  // of the eight values
        const char* values[3];  // rows of elements 3, 2, 1
    } cases[] = {
        {" PRINT FROM AXSLV", 3, {"1.00E+07", "1.00E+07", "1.00E+07"}},     // EA
        {" PRINT FROM AXSLV", 5, {"-1.67E-06", "-1.67E-06", "-1.67E-06"}},  // C4, the lengthening
        {" PRINT FROM AXSLV", 6, {"-1.67E-06", "-3.33E-06", "-5.00E-06"}},  // DSPINC from the tip
        {" PRINT FROM AXSLV", 8, {"-5.00E+00", "-5.00E+00", "-5.00E+00"}},  // FORCE
        {" PRINT FROM TORSLV", 1, {"3.33E+00", "3.33E+00", "3.33E+00"}},    // H(I)
        {" PRINT FROM TORSLV", 5, {"-2.08E-05", "-4.17E-05", "-6.25E-05"}}, // ROT
        {" PRINT FROM TORSLV", 8, {"-5.00E+00", "-5.00E+00", "-5.00E+00"}}, // T2
        {" PRINT FROM LATSLV * VALUES IN X-LOC-LOC AT ELM BOTTOM", 5, {"-1.00E+00", "-1.00E+00", "-1.00E+00"}},
        {" PRINT FROM LATSLV * VALUES IN X-LOC-LOC AT ELM BOTTOM", 6, {"-4.00E+00", "-7.33E+00", "-1.07E+01"}},
    };
    for (const auto& c : cases) {
        const auto rows = TraceRows(listing, c.heading);
        ASSERT_EQ(rows.size(), 3u) << c.heading << "\n" << listing;
        for (int r = 0; r < 3; ++r) {
            const auto words = tavrintest::Words(rows[std::size_t(r)]);
            ASSERT_EQ(words.size(), 10u) << rows[std::size_t(r)];
            EXPECT_EQ(words[std::size_t(c.column + 1)], c.values[r]) << c.heading << " " << rows[std::size_t(r)];
            // The element and curve numbers in 2i3, then each value after one blank.
            std::string line = rows[std::size_t(r)].substr(0, 6);
            for (std::size_t k = 2; k < words.size(); ++k) line += " " + words[k];
            EXPECT_EQ(rows[std::size_t(r)], line);
            EXPECT_EQ(words[0], std::to_string(3 - r));
        }
    }
}
