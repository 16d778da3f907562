// The equivalent-stiffness file read back as a superstructure: the head
// stiffness of a long pile on uniform linear springs, written by the
// equivalent-stiffness writer and read by the program's own reader of
// superelement blocks (the matrix interface file's route into the interface
// equations), is the symmetric matrix of the semi-infinite beam on an
// elastic foundation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "JacketFixture.hpp"
#include "LoadLoopFixture.hpp"
#include "common/kobran/VrxReader.hpp"
#include "tavrin/results/EquivalenStiffnesswriter.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/InterfaceEquations.hpp"
#include "tavrin/solution/PileHeadStiffness.hpp"

namespace {

using Matrix = std::array<std::array<double, 6>, 6>;  // [force][displacement]

// "TAVRIN_EQSTIFF.FEM" with the superelement (type 70) of its one pile head,
// which the file leaves to the program that takes it in, as a matrix
// interface file "EQ.VRX".
void AsMatrixInterfaceFile() {
    IO::Kobran::VrxReader reader;
    reader.Read(Print::EquivalenStiffnesswriter::kInterfaceFile);
    jacket::CardFile f("EQ.VRX");
    for (const auto& card : reader.GetDataGroups()) {
        const std::string name = card.GetName().substr(0, card.GetName().find(' '));
        if (name == "IEND") continue;
        if (name == "AMATRIX") f.Card("GELMNT1", {1, 1, 70, 1, 1});
        f.Text(card);
    }
    f.End();
}

// The system matrix of the interface equations with that file as the
// superstructure of one support node and no pile stiffness of its own: the
// superelement block as the reader places it, A(force, displacement).
Matrix ReadBack(TavrinCommon& c) {
    c.JACK = 1;
    c.NOTRAN = 1;
    c.NCONN = 1;
    c.CONPIL = {1};
    c.SUPNOD = {1};
    c.SHEAD[0].fill(0.0);
    c.LHEAD[0].fill(0.0);
    c.MIFMODEL = jacket::ReadModel("EQ.VRX");
    std::vector<double> X(6, 0.0);
    const auto rows = BUILD_TBLN(c, X);  // rows[j][i] = A(i, j)
    Matrix A{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) A[i][j] = rows[j][i];
    return A;
}

}  // namespace

// Hetenyi's semi-infinite beam on springs k per unit length, beta =
// (k / (4 EI))^(1/4): head force per unit displacement 4 beta^3 EI, moment
// per unit rotation 2 beta EI and the coupling 2 beta^2 EI (the fixture's
// tip springs continue the pile as that beam). The pile's computed coupling
// is not quite reciprocal: its moment per head displacement is the accurate
// term of the pair (error of order h^4), its force per head rotation is off
// by a term of order h^2 (1.5 % at h beta = 0.3). The file holds the
// symmetric matrix with the accurate term on both sides, in any axes, and
// the reader gives it back as written; the diagonal terms keep their h^2
// error (0.4 % at h beta = 0.3, a quarter of it at 0.15).
TEST(EquivalentStiffnessFile, ReadBackIsTheSymmetricStiffnessOfTheSemiInfiniteBeam) {
    struct Case {
        int nel;              // elements over 3 / beta
        double coupling;      // relative error allowed for 2 beta^2 EI
        double diagonal;      // ... for 4 beta^3 EI and 2 beta EI
    };
    for (const Case t : {Case{10, 1.5e-4, 5e-3}, Case{20, 1.5e-5, 1.3e-3}}) {
        looptest::Group g;
        TavrinCommon& c = g.c();
        const int p = g.Pile(0.0, 0.0, t.nel);
        piletest::SetSprings(c, p, looptest::kLateral, looptest::kAxial, 50.0);
        c.COS.values = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        c.PILNAM.assign(1, {});
        HEADST(c, p, 1);
        ASSERT_EQ(c.IERR, 0);
        // The computed pair (SHEAD(j, h) is the force h of a unit
        // displacement j): not reciprocal, one side accurate.
        const double EI = g.sec.EI, b = g.beta;
        const double kHH = 4.0 * b * b * b * EI, kHM = 2.0 * b * b * EI, kMM = 2.0 * b * EI;
        const double momentPerDisplacement = c.SHEAD[0][0 + 6 * 4], forcePerRotation = c.SHEAD[0][4 + 6 * 0];
        EXPECT_NEAR(momentPerDisplacement, kHM, t.coupling * kHM) << t.nel;
        EXPECT_GT(std::fabs(forcePerRotation - kHM), 30.0 * t.coupling * kHM) << t.nel;
        {
            auto writer = Print::CreateEquivalenStiffnesswriter(c);
            writer->WriteEquivalentStiffness();
        }
        AsMatrixInterfaceFile();
        const Matrix A = ReadBack(c);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < i; ++j) EXPECT_EQ(A[i][j], A[j][i]) << t.nel << ": " << i + 1 << ", " << j + 1;
        // Freedoms: 1, 2 the head translations, 4, 5 the rotations; a
        // displacement along x goes with a rotation about y, one along y
        // with a rotation about -x.
        for (const auto& [u, r, sign] : {std::tuple{0, 4, 1.0}, std::tuple{1, 3, -1.0}}) {
            EXPECT_NEAR(A[u][u], kHH, t.diagonal * kHH) << t.nel;
            EXPECT_NEAR(A[r][r], kMM, t.diagonal * kMM) << t.nel;
            EXPECT_NEAR(A[r][u], sign * kHM, t.coupling * kHM) << t.nel;
            EXPECT_NEAR(A[u][r], sign * kHM, t.coupling * kHM) << t.nel;
            EXPECT_NEAR(A[u][u] * A[r][r] - A[u][r] * A[r][u], kHH * kMM - kHM * kHM, 2.0 * t.diagonal * kHH * kMM)
                << t.nel;
        }
    }
}

// A turned superstructure (90 degrees about z; the written axes are x' = -y,
// y' = x): the file holds the turned symmetric matrix, read back as
// written. The coupling of x' with the rotation about y' is the pile's
// coupling of y with the rotation about x, with the sign turned, and it is
// the accurate term of that pair again (the turning keeps translations and
// rotations apart).
TEST(EquivalentStiffnessFile, TurnedAxesKeepTheAccurateCoupling) {
    looptest::Group g;
    TavrinCommon& c = g.c();
    const int p = g.Pile(0.0, 0.0, 20);
    piletest::SetSprings(c, p, looptest::kLateral, looptest::kAxial, 50.0);
    c.COS.values = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    c.PILNAM.assign(1, {});
    HEADST(c, p, 1);
    {
        auto writer = Print::CreateEquivalenStiffnesswriter(c);
        writer->WriteEquivalentStiffness();
    }
    AsMatrixInterfaceFile();
    const Matrix A = ReadBack(c);
    const double EI = g.sec.EI, b = g.beta, kHM = 2.0 * b * b * EI;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j) EXPECT_EQ(A[i][j], A[j][i]) << i + 1 << ", " << j + 1;
    EXPECT_NEAR(A[4][0], kHM, 1.5e-5 * kHM);
    EXPECT_NEAR(A[3][1], -kHM, 1.5e-5 * kHM);
}

namespace {

// The lateral head terms of a pile 10 / beta long on uniform springs with
// elements of beta h = `bh`: force per displacement, moment per displacement,
// force per rotation, moment per rotation (magnitudes).
struct HeadTerms {
    double hh, md, fr, mm;
};
HeadTerms LateralHeadTerms(double bh, bool headSpring, double GA, int jacknew) {
    looptest::Group g;
    TavrinCommon& c = g.c();
    g.length = 10.0 / g.beta;
    const int p = g.Pile(0.0, 0.0, static_cast<int>(std::lround(10.0 / bh)));
    piletest::SetSprings(c, p, looptest::kLateral, looptest::kAxial, 50.0);
    if (!headSpring) c.KPYA[0][0] = c.KPYC[0][0] = 0.0;
    c.CRSEC[0][5] = GA;
    c.JACKNEW = jacknew;
    c.COS.values = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    HEADST(c, p, 1);
    const auto& S = c.SHEAD[0];  // S[j + 6 h]: force h of a unit displacement j
    return {std::fabs(S[0]), std::fabs(S[0 + 6 * 4]), std::fabs(S[4 + 6 * 0]), std::fabs(S[4 + 6 * 4])};
}

// Free-head displacement under a unit head force of [[hh, fr], [md, mm]].
double FreeHead(double hh, double fr, double md, double mm) { return mm / (hh * mm - fr * md); }

}  // namespace

// A head at the soil surface has no spring at its node: the top element
// carries half its soil, and the pile acts as a free length e = h / 2 above
// the semi-infinite beam, whose head displacement under H is
//   y = (2 H beta / k) (1 + 2 beta e + 2 (beta e)^2 + (2/3) (beta e)^3)
// (the beam's displacement and rotation at the soil, 2 H beta / k (1 + beta
// e) and 2 H beta^2 / k (1 + 2 beta e), carried up the cantilever). The
// file's matrix (the moment per displacement on both sides) and the computed
// one follow it to within a few tenths of its excess; a head with its own
// spring stays within 1.2 % of the continuous beam at beta h = 0.3.
TEST(EquivalentStiffnessFile, HeadAtTheSoilSurfaceActsAsAFreeLengthOfHalfAnElement) {
    const double EI = piletest::Section{}.EI, k = looptest::kLateral;
    const double b = std::pow(k / (4.0 * EI), 0.25), y0 = 2.0 * b / k;
    for (const double bh : {0.3, 0.075, 0.02}) {
        const HeadTerms t = LateralHeadTerms(bh, false, 1.0e20, 0);
        const double be = bh / 2.0;
        const double y = y0 * (1.0 + 2.0 * be + 2.0 * be * be + 2.0 / 3.0 * be * be * be);
        const double file = FreeHead(t.hh, t.md, t.md, t.mm), computed = FreeHead(t.hh, t.fr, t.md, t.mm);
        EXPECT_NEAR(file, y, 0.05 * (y - y0)) << bh;
        EXPECT_NEAR(computed, y, 0.1 * (y - y0)) << bh;
        const HeadTerms s = LateralHeadTerms(bh, true, 1.0e20, 0);
        EXPECT_NEAR(FreeHead(s.hh, s.md, s.md, s.mm), y0, 0.012 * y0) << bh;
    }
}

// Shear deformation: the closed form of a shear-flexible beam on springs k
// (shear stiffness GA_s): w' = psi + V / GA_s, psi' = M / EI, M' = V,
// V' = k w, so EI w'''' - (EI k / GA_s) w'' + k w = 0. Each decaying root s
// of s^4 - (k / GA_s) s^2 + k / EI = 0 gives the state (w, psi, M, V) =
// (1, k / (EI s^3), k / s^2, k / s) e^(s x); the head terms are (M, V) =
// C B^-1 (w, psi) with B, C the upper and lower halves of the two states.
// The first solver (jacket codes 0, 1) is that beam with GA_s = 2 GA / 3, the
// second (10, 11) with GA_s = GA / 2; both to 0.05 % at beta h = 0.02, where
// the shear takes 5 to 9 % off the terms (beta^2 EI / GA = 0.025).
TEST(EquivalentStiffnessFile, ShearDeformationIsThatOfAShearFlexibleBeamOnTheSprings) {
    using C = std::complex<double>;
    const double EI = piletest::Section{}.EI, k = looptest::kLateral;
    const double b = std::pow(k / (4.0 * EI), 0.25), GA = b * b * EI / 0.025;
    for (const auto& [jacknew, share] : {std::pair{0, 2.0 / 3.0}, std::pair{1, 0.5}}) {
        const double GAs = share * GA;
        const C p = k / GAs, d = std::sqrt(p * p - 4.0 * k / EI);
        std::vector<C> roots;
        for (const C s2 : {(p + d) / 2.0, (p - d) / 2.0}) {
            const C s = std::sqrt(s2);
            roots.push_back(s.real() < 0.0 ? s : -s);
        }
        auto state = [&](C s) { return std::array<C, 4>{1.0, k / (EI * s * s * s), k / (s * s), k / s}; };
        const auto u = state(roots[0]), v = state(roots[1]);
        const C det = u[0] * v[1] - v[0] * u[1];
        // (M, V) per unit head displacement w and per unit rotation psi.
        const double Mw = std::abs((u[2] * v[1] - v[2] * u[1]) / det), Mpsi = std::abs((v[2] * u[0] - u[2] * v[0]) / det);
        const double Vw = std::abs((u[3] * v[1] - v[3] * u[1]) / det), Vpsi = std::abs((v[3] * u[0] - u[3] * v[0]) / det);
        const HeadTerms t = LateralHeadTerms(0.02, true, GA, jacknew);
        EXPECT_NEAR(t.hh, Vw, 5e-4 * Vw) << jacknew;
        EXPECT_NEAR(t.md, Mw, 5e-4 * Mw) << jacknew;
        EXPECT_NEAR(t.fr, Vpsi, 5e-4 * Vpsi) << jacknew;
        EXPECT_NEAR(t.mm, Mpsi, 5e-4 * Mpsi) << jacknew;
        EXPECT_LT(t.hh, 0.95 * 4.0 * b * b * b * EI) << jacknew;
    }
}
