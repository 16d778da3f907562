// Tip springs against the semi-infinite beam on an elastic foundation and
// the semi-infinite rod and tube on springs; local axes; the checks.
#include "tavrin/solution/PileTipCoupling.hpp"

#include <cmath>
#include <gtest/gtest.h>

#include "PileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using namespace piletest;

namespace {

struct TipCase : tavrintest::State {
    Section sec;
    double E = 2.0e4, nu = 0.3;
    TipCase() {
        SetupRun(*cmn);
        sec.D = 1.2;
        sec.EA = 2.0e7;
        sec.EI = 3.5e6;
        sec.GJ = 2.7e6;
        AddSection(*cmn, sec);
        AddLayer(*cmn, 1000.0, E, nu, E / (2.0 * (1.0 + nu)), 1.2);
    }
    // Vesic's modulus of subgrade reaction of a beam on an elastic medium, with
    // the program's single-precision constants 1/12 and 1.3.
    double Vesic() const {
        return std::pow(std::pow(sec.D, 4) * E / sec.EI, 0.0833333358168602) * 1.2999999523162842 * E /
               (1.0 - nu * nu);
    }
};

}  // namespace

TEST(PileTipCoupling, TipSpringsAreTheSemiInfinitePileInTheHalfSpace) {
    TipCase t;
    PileSpec s;
    s.nel = 4;
    s.length = 8.0;
    s.scour = 2.0;  // tip 6 below the scour level
    const int p = AddPile(*t.cmn, s);
    PILTIP(*t.cmn, p);
    auto& c = *t.cmn;
    const double k = t.Vesic();
    const double beta = std::pow(k / (4.0 * t.sec.EI), 0.25);
    // End of a semi-infinite beam: P = 4 EI b^3 y, M = 2 EI b theta, coupling 2 EI b^2.
    EXPECT_NEAR(c.TIPSPR[0][0], 4.0 * t.sec.EI * std::pow(beta, 3), 1e-9 * c.TIPSPR[0][0]);
    EXPECT_NEAR(c.TIPSPR[0][2], 2.0 * t.sec.EI * beta, 1e-9 * c.TIPSPR[0][2]);
    EXPECT_NEAR(c.TIPSPR[0][3], 2.0 * t.sec.EI * beta * beta, 1e-9 * c.TIPSPR[0][3]);
    EXPECT_EQ(c.TIPSPR[0][4], -c.TIPSPR[0][3]);
    // Semi-infinite rod on shaft springs k_a = pi E / (3 (1 + nu)) (per unit
    // length, the shaft area pi D times E / (3 D (1 + nu))): sqrt(k_a EA).
    const double ka = c.PI * t.E / (3.0 * (1.0 + t.nu));
    EXPECT_NEAR(c.TIPSPR[0][1], std::sqrt(ka * t.sec.EA), 1e-9 * c.TIPSPR[0][1]);
    // Torsion: shear stress 2 G theta on the shaft, so k_t = pi D^2 G; sqrt(k_t GJ).
    const double G = t.E / (2.0 * (1.0 + t.nu));
    const double kt = c.PI * t.sec.D * t.sec.D * G;
    EXPECT_NEAR(c.TIPSPR[0][5], std::sqrt(kt * t.sec.GJ), 1e-9 * c.TIPSPR[0][5]);
    // Coupling: decay over the embedded length.
    const double h = 6.0;
    EXPECT_NEAR(c.COUPL[0][0], std::exp(-h * std::sqrt(ka / t.sec.EA)), 1e-12);
    EXPECT_NEAR(c.COUPL[0][1], std::exp(-h * std::sqrt(kt / t.sec.GJ)), 1e-12);
    EXPECT_NEAR(c.COUPL[0][2], std::exp(-h * beta), 1e-12);
}

TEST(PileTipCoupling, TipCodesAndMultipliers) {
    struct Case {
        int itip, irev;
        double fac[3];
        double lat, ax, tor;  // factors on the lateral, axial, torsional springs of tip code 2, revision 4
        bool axialZero, allZero;
    };
    const Case cases[] = {
        {2, 4, {1, 1, 1}, 1, 1, 1, false, false},    {1, 4, {1, 1, 1}, 1, 1, 1, false, false},
        {-3, 4, {1, 1, 1}, 1, 0, 1, true, false},    {0, 4, {1, 1, 1}, 0, 0, 0, true, true},
        {2, 4, {0.5, 2, 3}, 1, 1, 1, false, false},  {2, 5, {0.5, 2, 3}, 0.5, 2, 2, false, false},
        {-3, 5, {0.5, 2, 3}, 0.5, 0, 2, true, false}, {1, 5, {0.5, 2, 3}, 1, 1, 1, false, false},
    };
    TipCase ref;
    const int pr = AddPile(*ref.cmn, PileSpec{});
    PILTIP(*ref.cmn, pr);
    for (const auto& cs : cases) {
        TipCase t;
        PileSpec s;
        s.itip = cs.itip;
        const int p = AddPile(*t.cmn, s);
        t.cmn->IREV = cs.irev;
        for (int j = 0; j < 3; ++j) t.cmn->PTQFAC[p - 1][j] = cs.fac[j];
        PILTIP(*t.cmn, p);
        const auto& T = t.cmn->TIPSPR[0];
        const auto& R = ref.cmn->TIPSPR[0];
        for (int j : {0, 2, 3, 4}) EXPECT_DOUBLE_EQ(T[j], R[j] * cs.lat) << cs.itip << " " << j;
        EXPECT_DOUBLE_EQ(T[5], R[5] * cs.tor);
        if (cs.axialZero)
            EXPECT_EQ(T[1], 0.0);
        else
            EXPECT_DOUBLE_EQ(T[1], R[1] * cs.ax);
        if (cs.allZero) {
            for (double v : T) EXPECT_EQ(v, 0.0);
        }
    }
}

TEST(PileTipCoupling, LimitedLateralDepthUsesTheSoilAndSectionAtItsEnd) {
    TipCase t;
    auto& c = *t.cmn;
    Section soft = t.sec;
    soft.EI = 1.0e6;
    AddSection(c, soft);
    AddLayer(c, 2000.0, 5.0e3, 0.25, 2.0e3, 1.2);
    PileSpec s;
    s.nel = 6;
    s.itip = -4;  // model end at node 4, element 3
    const int p = AddPile(c, s);
    c.ELTYP[0][2] = 2;
    c.LAYNOD[0][3] = 2;
    PILTIP(c, p);
    const double k = std::pow(std::pow(1.2, 4) * 5.0e3 / 1.0e6, 0.0833333358168602) * 1.2999999523162842 * 5.0e3 /
                     (1.0 - 0.0625);
    const double beta = std::pow(k / 4.0e6, 0.25);
    EXPECT_NEAR(c.TIPSPR[0][0], 4.0e6 * std::pow(beta, 3), 1e-9 * c.TIPSPR[0][0]);
    EXPECT_NEAR(c.COUPL[0][2], std::exp(-c.ZNOD[0][3] * beta), 1e-12);
}

TEST(PileTipCoupling, AxesAreARotationWithLocalZAlongThePile) {
    const double r2 = std::sqrt(0.5);
    const double dirs[][3] = {{0, 0, 1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {0.3, -0.2, 0.932737905308881},
                              {-r2, 0, r2}, {0.1, 0.7, 0.7071067811865476}};
    for (const auto& d : dirs) {
        TipCase t;
        PileSpec s;
        for (int k = 0; k < 3; ++k) s.dir[k] = d[k];
        s.head[0] = 5.0;
        s.head[1] = -3.0;
        const int p = AddPile(*t.cmn, s);
        PILTIP(*t.cmn, p);
        const auto& ax2 = t.cmn->PILAX2[0];
        const auto& ax = t.cmn->PILAX[0];
        auto R = [&](int r, int c) { return ax2[r + 3 * c]; };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double dot = 0.0;
                for (int k = 0; k < 3; ++k) dot += R(i, k) * R(j, k);
                EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12);
                EXPECT_EQ(ax[j + 3 * i], R(i, j));  // PILAX is the transpose
            }
        const double det = R(0, 0) * (R(1, 1) * R(2, 2) - R(1, 2) * R(2, 1)) -
                           R(0, 1) * (R(1, 0) * R(2, 2) - R(1, 2) * R(2, 0)) +
                           R(0, 2) * (R(1, 0) * R(2, 1) - R(1, 1) * R(2, 0));
        EXPECT_NEAR(det, 1.0, 1e-12);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(R(2, k), d[k], 1e-12);  // local z along the pile
        EXPECT_NEAR(R(0, 1), 0.0, 1e-15);                               // local x stays horizontal in y
    }
    // The two special directions: a pile along z keeps the global axes, and a
    // pile along y alone (no length in the x-z plane) takes the fixed axes of
    // that case.
    TipCase v;
    AddPile(*v.cmn, PileSpec{});
    PILTIP(*v.cmn, 1);
    EXPECT_EQ(v.cmn->PILAX2[0], (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    TipCase y;
    PileSpec s;
    s.dir[1] = 1.0;
    s.dir[2] = 0.0;
    AddPile(*y.cmn, s);
    PILTIP(*y.cmn, 1);
    const auto& a = y.cmn->PILAX2[0];
    EXPECT_EQ(a[0], 1.0);  // local x = (1, 0, 0)
    EXPECT_EQ(a[3], 0.0);
    EXPECT_EQ(a[6], 0.0);
    EXPECT_EQ(a[2], 0.0);  // local z = (0, 1, 0)
    EXPECT_EQ(a[5], 1.0);
    EXPECT_EQ(a[8], 0.0);
}

TEST(PileTipCoupling, ErrorsEndTheRunWithTheirMessages) {
    struct Case {
        const char* what;
        std::string expected;
    };
    const Case cases[] = {
        {"soil", " ERROR IN SR/PILTIP : ZERO SOIL MODULUS\n NP,ND,MAT,SOILM=    1   11    1 0.00000E+00"},
        {"ei", " NP,NE,J,EI=    1   10    1    0.0000E+00\n Explanation     : Pile NP, last element NE, cross section J\n"
               "                   Zero bending stiffness EI."},
        {"nu", " NP,ND,MAT,POIS=    1   11    1    0.60\n Explanation     : Pile NP, last node ND, in soil layer MAT"},
        {"ea", " **** SR/PILTIP  : An error condition was detected, ID = 530\n NP,NE,J,EA=    1   10    1    0.0000E+00"},
        {"length", " ID = 550\n NP,HHH=    1    0.0000E+00\n Explanation     : Pile NP has zero length HHH"},
        {"deep", " ID = 560\n NP,J,COUPL(J,NP)=    1    3"},
        {"div", " ID = 540\n NP,DIV=    1"},
    };
    for (const auto& cs : cases) {
        TipCase t;
        auto& c = *t.cmn;
        const std::string w = cs.what;
        PileSpec s;
        if (w == "deep") s.length = 500.0;
        const int p = AddPile(c, s);
        if (w == "soil") c.LAYDAT[0][3] = 0.0;
        if (w == "ei") c.CRSEC[0][6] = 0.0;
        if (w == "nu") c.LAYDAT[0][4] = 0.6;
        if (w == "ea") c.CRSEC[0][4] = 0.0;
        if (w == "length")
            for (auto& z : c.ZNOD[0]) z = 0.0;
        if (w == "div") {
            c.LAYDAT[0][3] = 1.0e15;
            c.CRSEC[0][6] = 1.0e15;
        }
        EXPECT_THROW(PILTIP(c, p), Common::FailedanalysisException) << w;
        const std::string listing = t.Listing();
        EXPECT_NE(listing.find(cs.expected), std::string::npos) << w << "\n" << listing;
        EXPECT_NE(t.RunLog().find(cs.expected), std::string::npos) << w;
    }
}

// The soil modulus of the message keeps a blank after the layer number: a
// negative modulus fills e12.5 ("-0.12346E+05": sign, zero, point, five
// digits, four of the exponent) and takes a thirteenth column.
TEST(PileTipCoupling, ZeroSoilModulusMessageKeepsABlankBeforeTheModulus) {
    const std::pair<double, const char*> moduli[] = {
        {0.0, " NP,ND,MAT,SOILM=    1   11    1 0.00000E+00\n"},
        {-1.5, " NP,ND,MAT,SOILM=    1   11    1 -0.15000E+01\n"},
        {-12346.0, " NP,ND,MAT,SOILM=    1   11    1 -0.12346E+05\n"},
    };
    for (const auto& [E, line] : moduli) {
        TipCase t;
        auto& c = *t.cmn;
        const int p = AddPile(c, PileSpec{});
        c.LAYDAT[0][3] = E;
        EXPECT_THROW(PILTIP(c, p), Common::FailedanalysisException) << E;
        EXPECT_NE(t.Listing().find(line), std::string::npos) << t.Listing();
        EXPECT_NE(t.RunLog().find(line), std::string::npos) << t.RunLog();
    }
}

// A scour level below the end of the lateral model makes the couplings
// exp(-h rate) grow; beyond 1e100 (exp(230.26)) the level is refused. The
// fastest of the fixture's rates is the beam's beta (the rod's and the
// tube's are smaller): h beta = -229 passes, -231 is refused.
TEST(PileTipCoupling, ScourFarBelowTheTipIsRefused) {
    TipCase ref;
    const double beta = std::pow(ref.Vesic() / (4.0 * ref.sec.EI), 0.25);
    for (const double exponent : {229.0, 231.0}) {
        TipCase t;
        auto& c = *t.cmn;
        PileSpec s;
        s.scour = s.length + exponent / beta;  // the tip is at Z = length
        const int p = AddPile(c, s);
        if (exponent < 230.0) {
            PILTIP(c, p);
            EXPECT_NEAR(c.COUPL[0][2], std::exp(exponent), 1e-9 * std::exp(exponent));
            continue;
        }
        EXPECT_THROW(PILTIP(c, p), Common::FailedanalysisException);
        const std::string expected =
            " **** SR/PILTIP  : An error condition was detected, ID = 545\n NP,ND,Z(ND),SCOUR=    1   11  1.000000E+01"
            "  1.202045E+03";
        const std::string explanation =
            " Explanation     : The scour level of pile NP (\"TAVRIN.INP\", INTERACTION AND PILE SCOUR\n"
            "                   SECTION) lies so far below node ND, the end of its lateral\n"
            "                   model, that a tip coupling is beyond 1.0E+100\n";
        for (const std::string& log : {t.Listing(), t.RunLog()}) {
            EXPECT_NE(log.find(expected), std::string::npos) << log;
            EXPECT_NE(log.find(explanation), std::string::npos) << log;
        }
    }
}
