// p-y curves by method code, each against its published formula evaluated at
// the points the routine lays out.
#include <gtest/gtest.h>

#include <fem.hpp>

#include <map>
#include <set>
#include <string>

#include "CurveFixture.hpp"
#include "PublishedFormulas.hpp"
#include "vaskol/curves/ApiIsoPy.hpp"
#include "vaskol/curves/BrinchHansenPy.hpp"
#include "vaskol/curves/CurveLaws.hpp"
#include "vaskol/curves/CurveStoreAndDispatch.hpp"
#include "vaskol/curves/KtrBkmPy.hpp"
#include "vaskol/curves/StiffClayPy.hpp"
#include "vaskol/curves/UltimateLateralResistance.hpp"

using curvetest::ExpectClose;
using vaskol::CurveKind;

namespace {
const double PI = 4.0 * std::atan(1.0);
constexpr CurveKind PY = CurveKind::PY;

class PyCurves : public curvetest::CurveFixture {
protected:
    int N(int L = 1, int d = 1) { return cmn.NPY(d, L); }
    // Every point mirrors its partner through the origin.
    void ExpectMirrored(int L = 1, int d = 1) {
        const int h = (N(L, d) - 1) / 2;
        EXPECT_EQ(P(PY, 15, L, d), 0.0);
        EXPECT_EQ(Y(PY, 15, L, d), 0.0);
        for (int i = 1; i <= h; ++i) {
            EXPECT_EQ(P(PY, 15 - i, L, d), -P(PY, 15 + i, L, d));
            EXPECT_EQ(Y(PY, 15 - i, L, d), -Y(PY, 15 + i, L, d));
        }
    }
};
}  // namespace

TEST_F(PyCurves, ManualCurveGetsItsPlateauPointAndMirror) {
    Profile(3, {2.0});
    const double pts[15][2] = {{0, 0}, {10, 0.01}, {20, 0.02}, {30, 0.05}, {35, 0.1}};
    // 5 points: a sixth at the last displacement + YPLAT, 11 in all.
    for (int i = 0; i < 5; ++i) cmn.PYP(15 + i, 1, 1) = pts[i][0], cmn.PYDSP(15 + i, 1, 1) = pts[i][1];
    cmn.NPY(1, 1) = 5;
    // 15 points: no room for a plateau point, 29 in all.
    for (int i = 0; i < 15; ++i) cmn.PYP(15 + i, 1, 2) = 2.0 * i, cmn.PYDSP(15 + i, 1, 2) = 0.01 * i;
    cmn.NPY(1, 2) = 15;
    // 2 points: the given point, the plateau point and their images.
    cmn.PYP(16, 1, 3) = 7.0, cmn.PYDSP(16, 1, 3) = 0.5;
    cmn.NPY(1, 3) = 2;
    for (int L = 1; L <= 3; ++L) vaskol::PYMAN(cmn, L, 1);

    EXPECT_EQ(N(1), 11);
    EXPECT_EQ(P(PY, 20, 1), 35.0);
    EXPECT_EQ(Y(PY, 20, 1), 0.1 + 2000.0);
    EXPECT_EQ(Y(PY, 19, 1), 0.1);
    ExpectMirrored(1);
    EXPECT_EQ(N(2), 29);
    EXPECT_EQ(Y(PY, 29, 2), 0.14);
    EXPECT_EQ(Y(PY, 1, 2), -0.14);
    ExpectMirrored(2);
    EXPECT_EQ(N(3), 5);
    EXPECT_EQ(P(PY, 17, 3), 7.0);
    EXPECT_EQ(Y(PY, 17, 3), 2000.5);
    EXPECT_EQ(Y(PY, 13, 3), -2000.5);
}

TEST_F(PyCurves, DispatchTakesOnlyTheCodesOfItsTable) {
    Profile(1, {1.0});
    Layer(1, 0, 0, 0, 30, 0);  // no depth: every p-y routine gives its zero curve
    cmn.NPY(1, 1) = 2;         // a manual curve of two points for code 0
    cmn.PYDSP(16, 1, 1) = 0.1;
    for (int code : {0, 100, 101, 102, 103, 214, 284, 287, 380, 404, 570, 588, 600}) {
        EXPECT_TRUE(vaskol::DispatchPy(cmn, code, 1, 1)) << code;
        EXPECT_EQ(cmn.IERR, 0) << code;
    }
    for (int code : {250, -1, 1, 99, 104, 200, 285, 601}) EXPECT_FALSE(vaskol::DispatchPy(cmn, code, 1, 1)) << code;
    for (int code : {1, 99, 104, 150, 199, -1}) {
        EXPECT_FALSE(vaskol::DispatchTz(cmn, code, 1, 1)) << code;
        EXPECT_FALSE(vaskol::DispatchQz(cmn, code, 1, 1)) << code;
    }
}

TEST_F(PyCurves, DispatchHandsCodesFrom200ToTheMiscRoutines) {
    // t-z code 250 reaches TZMISC, which rejects it; Q-z code 588 reaches
    // QZMISC, which rejects it too (a valid G and Poisson's ratio).
    Profile(1, {1.0});
    cmn.NUMTQZ = 2;
    cmn.ZTQZ(1) = 0.0, cmn.ZTQZ(2) = 100.0;
    cmn.G0SOIL(1) = cmn.G0SOIL(2) = 1000.0;
    cmn.POIS(1) = cmn.POIS(2) = 0.3;
    EXPECT_TRUE(vaskol::DispatchTz(cmn, 250, 1, 1));
    EXPECT_EQ(cmn.IERR, 1);
    cmn.IERR = 0;
    EXPECT_TRUE(vaskol::DispatchTz(cmn, 588, 1, 1));
    EXPECT_EQ(cmn.IERR, 0);
    EXPECT_TRUE(vaskol::DispatchQz(cmn, 588, 1, 1));
    EXPECT_EQ(cmn.IERR, 1);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** SR/TZMISC : ICODE IS NOT 200, 214, 293 OR 588  ICODE =  250\n"), std::string::npos);
    EXPECT_NE(log.find("\n **** SR/QZMISC : ICODE IS NOT 200, 214 OR 293  ICODE =  588\n"), std::string::npos);
}

TEST_F(PyCurves, BrinchHansenClayPatternsAndTheScourHole) {
    Profile(2, {2.0});
    const double c = 40.0, z = 5.0, D = 2.0;
    Layer(1, 5.0, z, 50.0, 0.0, c);
    Layer(2, -1.0, -1.0, 0.0, 0.0, c);  // above the scour bottom
    const double ac = 2 * (PI / 2 + 1) / (1.5800000429153442 * (PI + 2) - PI / 2 - 1) * std::sin(PI / 4);
    const double pu = c * (PI / 2 + 1 + 1.5800000429153442 * (PI + 2) * ac * z / D) / (1 + ac * z / D);
    const double y1 = 0.10000000149011612 * D;

    vaskol::PYHANS(cmn, 1, 1, 103);
    ASSERT_EQ(N(), 9);
    const double p103[4] = {0.75 * pu, pu, 0.5 * pu, 0.5 * pu};
    const double y103[4] = {0.30000001192092896 * y1, y1, 2 * y1, 2000.0};
    for (int i = 1; i <= 4; ++i) {
        ExpectClose(P(PY, 15 + i), p103[i - 1]);
        EXPECT_EQ(Y(PY, 15 + i), y103[i - 1]);
    }
    ExpectMirrored();

    vaskol::PYHANS(cmn, 1, 1, 100);
    EXPECT_EQ(N(), 3);
    ExpectClose(P(PY, 16), 1000 * pu);
    EXPECT_EQ(Y(PY, 16), 1000 * y1);
    EXPECT_EQ(Y(PY, 14), -1000 * y1);

    // A layer above the scour bottom: the zero curve, not an infinite or
    // negative resistance.
    vaskol::PYHANS(cmn, 2, 1, 102);
    EXPECT_EQ(N(2), 3);
    EXPECT_EQ(P(PY, 16, 2), 0.0);
    EXPECT_EQ(Y(PY, 16, 2), 2000.0);
    EXPECT_EQ(Y(PY, 14, 2), -2000.0);
}

TEST_F(PyCurves, ApiSandIsTheHyperbolicTangentOfThePractice) {
    // p = A pu tanh(k z y / (A pu D)) with pu from C1..C3, A = 0.9 cyclic or
    // max(0.9, 3 - 0.8 z/D), k from the practice's table of friction angles.
    struct Case { double zlay, z, sig, phi, D, zgamp, zcyc; double kRatio; };
    const Case cases[] = {
        {10, 10, 80, 33, 2, 0, 0, 869 + (2498 - 869) * 3.0 / 6.0},  // below the pore-water zone, static
        {1, 1, 9, 30, 2, 5, 0, 1222},                              // above it: 1222
        {4, 4, 36, 38, 1.5, 0, 10, 2498 + (4209 - 2498) * 2.0 / 4.0},  // cyclic: A = 0.9
    };
    for (const Case& k : cases) {
        Profile(1, {k.D});
        cmn.ZGAMP = k.zgamp;
        cmn.ZCYCPY = k.zcyc;
        Layer(1, k.zlay, k.z, k.sig, k.phi, 0.0);
        cmn.LAYCOD(1).PY = 287;
        vaskol::API87(cmn, 1, 1);
        ASSERT_EQ(cmn.IERR, 0);
        ASSERT_EQ(N(), 21);
        const double pu = curvetest::ApiSandPu(k.phi, k.z, k.sig, k.D);
        const bool cyclic = k.zcyc > k.zlay;
        const double A = cyclic ? 0.8999999761581421 : std::max(0.8999999761581421, 3 - 0.800000011920929 * k.z / k.D);
        const double kk = k.kRatio * 10.0;
        for (int i = 1; i <= 10; ++i) {
            const double y = Y(PY, 15 + i);
            if (i <= 9) ExpectClose(y, 3.8 * A * pu * k.D / (kk * k.z) * 0.111 * i, 1e-6);
            const double arg = std::min(7.5, kk * k.z * y / (A * pu * k.D));
            ExpectClose(P(PY, 15 + i), A * pu * std::tanh(arg), 1e-11);
        }
        EXPECT_EQ(Y(PY, 25), 1000 * k.D);
        ExpectMirrored();
    }
}

TEST_F(PyCurves, ApiSandSubgradeModulusOfThe2014Edition) {
    Profile(1, {2.0}, 1, 5);
    cmn.SUBGRK(1) = 25000.0;  // given k: used directly
    Layer(1, 10, 10, 80, 33, 0.0);
    vaskol::API14(cmn, 1, 1);
    const double pu = curvetest::ApiSandPu(33, 10, 80, 2);
    const double s = 25000.0 * 10 / (0.8999999761581421 * pu * 2);
    ExpectClose(P(PY, 18), 0.8999999761581421 * pu * std::tanh(s * Y(PY, 18)), 1e-11);
    // Without it the 2014 table: 1094 at 30 degrees, above or below water.
    cmn.SUBGRK(1) = 0.0;
    Layer(1, 10, 10, 80, 30, 0.0);
    vaskol::API14(cmn, 1, 1);
    const double pu30 = curvetest::ApiSandPu(30, 10, 80, 2);
    ExpectClose(Y(PY, 16), 3.8 * 0.8999999761581421 * pu30 * 2 / (10940.0 * 10) * 0.111, 1e-6);
}

TEST_F(PyCurves, ApiSandTermsForANewSandLaw) {
    // pu from C1..C3 (min of the wedge and the flow), A = 0.9 cyclic or
    // max(0.9, 3 - 0.8 z/D) static, k = the table's value times gamma_w
    // (10): 1987 terms below and above the pore-water level, the 2014 table
    // and the modulus given for the layer type.
    struct Case { double zlay, z, sig, phi, D, zgamp, zcyc, subgrk; int edition; double A, kRatio; };
    const double S09 = 0.8999999761581421, S08 = 0.800000011920929;
    const Case cases[] = {
        {10, 10, 80, 33, 2, 0, 0, 0, 1987, 3 - S08 * 5, 869 + (2498 - 869) * 3.0 / 6.0},
        {1, 1, 9, 30, 2, 5, 0, 0, 1987, 3 - S08 * 0.5, 1222},
        {4, 4, 36, 38, 1.5, 0, 10, 0, 1987, S09, 2498 + (4209 - 2498) * 2.0 / 4.0},
        {10, 10, 80, 30, 2, 0, 0, 0, 2014, S09, 1094},
        {10, 10, 80, 33, 2, 0, 0, 25000, 2014, S09, 2500},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "phi " << k.phi << " edition " << k.edition);
        Profile(1, {k.D}, 1, 5);
        cmn.ZGAMP = k.zgamp;
        cmn.ZCYCPY = k.zcyc;
        cmn.SUBGRK(1) = k.subgrk;
        Layer(1, k.zlay, k.z, k.sig, k.phi, 0.0);
        vaskol::ApiSand t;
        int error = -1;
        ASSERT_EQ(vaskol::ApiSandTerms(cmn, 1, 1, k.edition, t, error), vaskol::ApiSandStatus::Ok);
        EXPECT_EQ(error, 0);
        ExpectClose(t.pu, curvetest::ApiSandPu(k.phi, k.z, k.sig, k.D), 1e-12);
        ExpectClose(t.A, std::max(S09, k.A), 1e-15);
        ExpectClose(t.k, k.kRatio * 10.0, 1e-12);
    }
    // A failure of the ultimate resistance (a negative vertical stress)
    // is returned with APILAT's error, without a message.
    Profile(1, {1.0});
    Layer(1, 3, 3, -5, 30, 0, -5);
    vaskol::ApiSand t;
    int error = 0;
    EXPECT_EQ(vaskol::ApiSandTerms(cmn, 1, 1, 1987, t, error), vaskol::ApiSandStatus::UltimateResistance);
    EXPECT_EQ(error, 3);
    EXPECT_EQ(t.pu, 0.0);
    EXPECT_EQ(cmn.IERR, 0);
    EXPECT_EQ(Log().find("APILAT"), std::string::npos);
}

TEST_F(PyCurves, CarbonateSandPowerLaw) {
    Profile(1, {2.0});
    cmn.APIJ(1) = 5.0;  // slope of the limit
    cmn.OCR(1) = 20.0;  // its intercept
    Layer(1, 8, 8, 64, 35, 0.0);
    cmn.LAYCOD(1).PY = 588;
    vaskol::API87C(cmn, 1, 1);
    ASSERT_EQ(N(), 21);
    // p = min(limit, 1.5 sigma^(1/3) limit^(2/3) (y/D)^0.5), y = 0.002 D 1.75^(i-1).
    const double limit = 8 * 5.0 + 20.0;
    for (int i = 1; i <= 10; ++i) {
        const double y = 0.002 * 2.0 * std::pow(1.75, i - 1);
        ExpectClose(Y(PY, 15 + i), y, 1e-7);
        ExpectClose(P(PY, 15 + i), std::min(limit, 1.5 * std::cbrt(64.0) * std::pow(limit, 2.0 / 3) *
                                                       std::sqrt(Y(PY, 15 + i) / 2.0)),
                    1e-6);
    }
    EXPECT_NEAR(Y(PY, 25) / 2.0, 0.31, 0.01);
}

TEST_F(PyCurves, MatlockSoftClayStaticAndCyclic) {
    // Matlock: p/pu = 0.5 (y/yc)^(1/3) up to 8 yc, the practice's points
    // rounded; cyclic below the transition depth 0.72 pu z/xR at 15 yc.
    for (int cyclic = 0; cyclic < 2; ++cyclic) {
        Profile(1, {1.0});
        cmn.EPS50(1) = 0.01;
        cmn.APIJ(1) = 0.5;
        cmn.SUSTIF = 100.0;
        cmn.ZCYCPY = cyclic ? 10.0 : 0.0;
        Layer(1, 4, 4, 24, 0, 20);
        vaskol::API87(cmn, 1, 1);
        ASSERT_EQ(N(), 9);
        const double pu = std::min(9 * 20.0, 3 * 20.0 + 6 * 4 + 0.5 * 20 * 4 / 1.0);
        const double yc = 2.5 * 0.01 * 1.0;
        EXPECT_EQ(Y(PY, 16), yc);
        ExpectClose(P(PY, 16) / pu, 0.5 * std::cbrt(Y(PY, 16) / yc));
        EXPECT_NEAR(P(PY, 17) / pu, 0.5 * std::cbrt(Y(PY, 17) / yc), 0.002);
        if (!cyclic) {
            ExpectClose(P(PY, 18) / pu, 0.5 * std::cbrt(Y(PY, 18) / yc), 1e-12);  // 8 yc: pu
            EXPECT_EQ(P(PY, 19), P(PY, 18));
        } else {
            const double xR = 6 * 1.0 / (6 * 1.0 / 20 + 0.5);
            EXPECT_EQ(Y(PY, 18), 15 * yc);
            ExpectClose(P(PY, 18), 0.72 * pu * 4 / xR, 1e-7);
        }
        EXPECT_EQ(Y(PY, 19), 1000.0);
    }
    // The 2014 and ISO editions start with (0.23, 0.1 yc) and (0.33, 0.3 yc).
    Profile(1, {1.0});
    cmn.EPS50(1) = 0.01;
    cmn.APIJ(1) = 0.5;
    cmn.SUSTIF = 100.0;
    cmn.ZCYCPY = 0.0;
    Layer(1, 4, 4, 24, 0, 20);
    vaskol::ISO04(cmn, 1, 1);
    ASSERT_EQ(N(), 13);
    const double pu = 124.0;
    const double ratio[6][2] = {{0.23, 0.1}, {0.33, 0.3}, {0.5, 1}, {0.72, 3}, {1, 8}, {1, 40000}};
    for (int i = 0; i < 6; ++i) {
        ExpectClose(P(PY, 16 + i), ratio[i][0] * pu, 1e-7);
        ExpectClose(Y(PY, 16 + i), ratio[i][1] * 0.025, 1e-7);
    }
}

TEST_F(PyCurves, IsoCode570CyclicAndTheStrictStiffClayLimit) {
    Profile(1, {1.0});
    cmn.EPS50(1) = 0.01;
    cmn.APIJ(1) = 0.5;
    cmn.SUSTIF = 20.0;
    cmn.ZCYCPY = 10.0;
    Layer(1, 4, 4, 24, 0, 20);  // Su equal to the limit: soft clay
    cmn.LAYCOD(1).PY = 570;
    vaskol::ISO04M(cmn, 1, 1);
    ASSERT_EQ(N(), 13);
    const double pc = 0.7200000286102295 * 124.0 * 4 / 7.5;
    EXPECT_EQ(P(PY, 19), pc);
    EXPECT_EQ(Y(PY, 19), 15 * 0.025);
    EXPECT_EQ(Y(PY, 20), 25 * 0.025);
    EXPECT_EQ(P(PY, 20), pc);
    // Code 404 with Su above the limit goes to the stiff-clay curve (11
    // points, 21 mirrored); without a clay list its interpolation fails.
    cmn.LAYCOD(1).PY = 404;
    cmn.SURED(1) = 20.5;
    cmn.NCLAY = 0;
    vaskol::ISO04(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/ISO04 : ERROR FROM SR/PYRCK  NL,ND,IERR=    1    1   12\n"), std::string::npos);
}

TEST_F(PyCurves, ZeroDepthGivesTheZeroCurveInEveryEdition) {
    for (auto routine : {vaskol::API87, vaskol::ISO04, vaskol::API14, vaskol::API84, vaskol::KTR80, vaskol::BKM11}) {
        Profile(1, {2.0});
        Layer(1, 0, 0, 0, 30, 0);
        routine(cmn, 1, 1);
        EXPECT_EQ(cmn.IERR, 0);
        EXPECT_EQ(N(), 3);
        EXPECT_EQ(Y(PY, 16), 2000.0);
        EXPECT_EQ(Y(PY, 14), -2000.0);
        EXPECT_EQ(P(PY, 16), 0.0);
        EXPECT_EQ(P(PY, 14), 0.0);
    }
}

TEST_F(PyCurves, ApilatErrorIsReportedWithLayerAndDiameter) {
    Profile(2, {1.0, 2.0});
    Layer(2, 3, 3, -5, 30, 0, -5);  // negative vertical stress, unit weight 0
    vaskol::API87(cmn, 2, 2);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/API87 : ERROR FROM SR/APILAT  NL,ND,IERR=    2    2    3\n"), std::string::npos);
}

TEST_F(PyCurves, ReeseSandOf1984) {
    // Reese, Cox and Koop: pk = A ps at yu = 3D/80, pm = B ps at ym = D/60,
    // a parabola p = C y^(1/n) between the initial line k z y and pm, with
    // n = pm / (m ym), m = (pk - pm)/(yu - ym).
    Profile(1, {1.0});
    Layer(1, 3, 3, 24, 32, 0);  // z/D = 3: A = 1.07, B = 0.72 static
    vaskol::API84(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    const double ps = curvetest::ApiSandPu(32, 3, 24, 1.0);
    const double pk = 1.07 * ps, pm = 0.72 * ps, yu = 3.0 / 80, ym = 1.0 / 60;
    const double m = (pk - pm) / (yu - ym);
    const double n = pm / (m * ym);
    const double k = 1628 * 10.0;  // 30 < phi <= 36
    const double C = pm / std::pow(ym, 1 / n);
    const double yk = std::pow(C / (k * 3), n / (n - 1));
    ASSERT_EQ(N(), 13);
    ExpectClose(Y(PY, 16), yk, 1e-9);
    ExpectClose(P(PY, 16), k * 3 * yk, 1e-9);
    for (int i = 17; i <= 18; ++i) ExpectClose(P(PY, i), C * std::pow(Y(PY, i), 1 / n), 1e-9);
    ExpectClose(P(PY, 19), pm, 1e-12);
    EXPECT_EQ(Y(PY, 19), ym);
    ExpectClose(P(PY, 20), pk, 1e-12);
    EXPECT_EQ(Y(PY, 20), yu);
    EXPECT_EQ(Y(PY, 21), 1000.0);
}

TEST_F(PyCurves, ReeseSandWithoutStressGetsTheZeroCurve) {
    // No vertical stress at depth: pu = 0, nothing to build the parabola on
    // (it would start at the origin). The layer gets the zero-resistance
    // curve of the hyperbolic-tangent editions: no resistance at the
    // displacements 0.111 .. 0.999 (single precision) and the plateau.
    for (auto routine : {vaskol::API84, vaskol::API87}) {
        Profile(2, {1.0});
        Layer(2, 3, 3, 0, 32, 0);
        routine(cmn, 2, 1);
        EXPECT_EQ(cmn.IERR, 0);
        ASSERT_EQ(N(2), 21);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(Y(PY, 15 + i, 2), static_cast<double>(0.111f * static_cast<float>(i))) << i;
            EXPECT_EQ(P(PY, 15 + i, 2), 0.0) << i;
        }
        EXPECT_EQ(Y(PY, 25, 2), 1000.0);
        EXPECT_EQ(P(PY, 25, 2), 0.0);
        ExpectMirrored(2);
        EXPECT_EQ(Log().find("WARNING"), std::string::npos);
    }
}

TEST_F(PyCurves, KtrSandFactorsAreStrict) {
    // Sand: pu = (1 + sin phi)/(1 - sin phi) 4 sigma; initial modulus
    // kf gamma_w z / D with kf 500 up to 30 degrees, 1200 above 30, 1800 above 36.
    struct Case { double phi, kf; };
    for (const Case& k : {Case{30, 500}, Case{30.5, 1200}, Case{37, 1800}}) {
        Profile(1, {2.0});
        Layer(1, 6, 6, 48, k.phi, 0);
        vaskol::KTR80(cmn, 1, 1);
        ASSERT_EQ(cmn.IERR, 0);
        const double s = std::sin(k.phi / 180 * 3.14159);
        const double pu = (1 + s) / (1 - s) * 4 * 48;
        const double v = k.kf * 10 * 6 / 2.0;
        const double u = 0.03999999910593033, D = 2.0;  // 0.04 (single precision)
        ASSERT_EQ(N(), 17);
        // Hyperbola through the origin with initial slope v reaching pu at u D.
        for (int n = 1; n <= 5; ++n) {
            const double y = n * u * D / 6;
            ExpectClose(Y(PY, 15 + n), y, 1e-7);
            const double g = 1 - pu / (v * u * D);
            ExpectClose(P(PY, 15 + n), Y(PY, 15 + n) / (Y(PY, 15 + n) * g / pu + 1 / v), 1e-12);
        }
        ExpectClose(P(PY, 21), pu);
        ExpectClose(Y(PY, 22), 0.1 * D, 1e-7);
        ExpectClose(Y(PY, 21), u * D);
        EXPECT_EQ(P(PY, 23), P(PY, 22));
    }
}

TEST_F(PyCurves, KtrClayOverconsolidationAndErrors) {
    // Revision 4 with OCR 0, c = 50, sigma = 100: B = 4 c / sigma = 2, over-
    // consolidated, Fd = 5 D; pu = c min(8, 7 z/Fd + 1).
    Profile(1, {1.0});
    cmn.EPS50(1) = 0.01;
    Layer(1, 10, 10, 100, 0, 50);
    vaskol::KTR80(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    const double pu = 50 * std::min(8.0, 7 * 10 / 5.0 + 1);
    const double u = 0.01 * 5, t = 0.01 * 8;
    const double v = 30 * pu / (std::pow(0.01, 0.25) * 1.0);
    const bool hyperbola = 1 - pu / (v * u) >= 1e-10;
    const int C = hyperbola ? 6 : 1;
    ExpectClose(P(PY, 15 + C), pu);
    ExpectClose(Y(PY, 15 + C), u * 1.0);
    ExpectClose(P(PY, 16 + C), std::min(0.5, 0.25 + 0.25 * 10 / 5.0) * pu);
    ExpectClose(Y(PY, 16 + C), t);
    // No effective unit weight (SIGZRES equal to DSIGZ): code 6.
    Layer(1, 10, 10, 100, 0, 50, 100);
    vaskol::KTR80(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/KTR80 : ERROR FROM SR/KTRLAT  NL,ND,IERR=    1    1    6\n"), std::string::npos);
}

TEST_F(PyCurves, BkmSoftClayBackboneAndRatioLimits) {
    // p = pu tanh(0.01 R sqrt(y/D)), pu the smaller of the flow value
    // 11.9 Np c' and the wedge; the ratio R = Gmax/Su from 25 to 2500.
    Profile(1, {2.0}, 1, 5);
    cmn.BKMPAR(1, 1) = 25.0;
    Layer(1, 6, 6, 36, 0, 30);
    vaskol::BKM11(cmn, 1, 1);
    ASSERT_EQ(N(), 19);
    const double D = 2.0, c = 30, sig = 36;
    const double a = (c / sig + 2) / 3;
    const double cp = c / std::min(1.0, a);
    const double h = std::pow(6 / D, 0.6);
    const double pu = std::min(11.9 * 0.69 * cp, 0.5 * (0.69 + 0.53) * cp * (2 * h + 4) + sig);
    for (int j = 1; j <= 8; ++j) {
        const double y = Y(PY, 15 + j);
        ExpectClose(P(PY, 15 + j), pu * std::tanh(0.01 * 25 * std::sqrt(y / D)), 1e-6);
    }
    ExpectClose(P(PY, 24), pu, 1e-6);  // at YPLAT the tangent is 1
    ExpectClose(Y(PY, 20), 0.025 * D, 1e-7);
    ExpectMirrored();

    cmn.BKMPAR(1, 1) = 2500.0;
    vaskol::BKM11(cmn, 1, 1);
    cmn.BKMPAR(1, 1) = 24.9;
    EXPECT_THROW(vaskol::BKM11(cmn, 1, 1), fem::stop_info);
    EXPECT_NE(Log().find("\n **** SR/BKM11 : Non-accepted ratio Gmax/Su\n Layer,Type,Diameter,Gmax/Su =    1    1"
                         "  2.000   24.90\n\n **** Run was stopped by SR/BKM11\n"),
              std::string::npos);
}

// In mm the diameter of 2 m fills the f7.3 of the message and takes a
// column more (before, "Gmax/Su =    1    12000.000   24.90").
TEST_F(PyCurves, BkmRatioMessageKeepsABlankBeforeTheDiameterInMillimetres) {
    Profile(1, {2000.0}, 1, 5);
    cmn.LFACT = 1000.0;
    cmn.BKMPAR(1, 1) = 24.9;
    Layer(1, 6000, 6000, 36e-6, 0, 30e-6);
    EXPECT_THROW(vaskol::BKM11(cmn, 1, 1), fem::stop_info);
    EXPECT_NE(Log().find("\n Layer,Type,Diameter,Gmax/Su =    1    1 2000.000   24.90\n"), std::string::npos) << Log();
}

TEST_F(PyCurves, StiffClayThroughTheApiFrameInNewtonAndMetre) {
    // In N and m (ATMPRS 101300, GAMWAT 10000) the frame converts to kPa
    // and back: the curve is PYRCK's divided by D, in Pa.
    Profile(1, {1.0});
    cmn.ATMPRS = 101300.0;
    cmn.GAMWAT = 10000.0;
    cmn.SUSTIF = 50000.0;
    cmn.NCLAY = 1;
    cmn.DPCLAY(1) = 2.0;
    cmn.SUCLAY(1) = 100000.0;
    Layer(1, 2, 2, 20000, 0, 100000);
    cmn.LAYCOD(1).PY = 287;
    vaskol::API87(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(), 21);
    std::array<double, 11> Pk{}, Yk{};
    int err = 0;
    const double depth = 2.0, su = 100.0;
    vaskol::PYRCK(cmn, 1, &depth, &su, 10.0, 1.0, 0, 2.0, 0.0, 0, Pk, Yk, err);
    for (int i = 1; i <= 11; ++i) {
        ExpectClose(P(PY, 14 + i), Pk[i - 1] * 1000.0, 1e-9);
        ExpectClose(Y(PY, 14 + i), Yk[i - 1], 1e-9);
    }
    EXPECT_EQ(cmn.SUCLAY(1), 100000.0);  // the list is given back its units
}

namespace {
// Reese, Cox and Koop (1975), stiff clay below water: ultimate resistance,
// static and cyclic backbones.
struct Reese {
    double pc, yc, A, B, k;
    double Static(double y) const {
        const double Ayc = A * yc;
        if (y <= Ayc) return 0.5 * pc * std::sqrt(y / yc);
        if (y <= 6 * Ayc) return 0.5 * pc * std::sqrt(y / yc) - 0.055 * pc * std::pow((y - Ayc) / Ayc, 1.25);
        if (y <= 18 * Ayc) return 0.5 * pc * std::sqrt(6 * A) - 0.411 * pc - 0.0625 / yc * pc * (y - 6 * Ayc);
        return std::max(0.0, 0.5 * pc * std::sqrt(6 * A) - 0.411 * pc - 0.75 * pc * A);
    }
    double Cyclic(double y) const {
        const double yp = 4.1 * A * yc;
        if (y <= 0.6 * yp) return B * pc * (1 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
        if (y <= 1.8 * yp) return 0.936 * B * pc - 0.085 / yc * pc * (y - 0.6 * yp);
        return std::max(0.0, 0.936 * B * pc - 0.102 / yc * pc * yp);
    }
};
}  // namespace

TEST_F(PyCurves, StiffClayBackboneOfReeseCoxAndKoop) {
    Profile(1, {1.0});
    // c = 100 kPa (middle stiffness 271500 kN/m3, eps_c 0.005), gamma' = 10,
    // D = 1, depth 2: pc = min(2 c D + gamma' D x + 2.83 c x, 11 c D) = 786;
    // H/D = 2: A = 0.55, B = 0.3.
    const double depth = 2.0, su = 100.0;
    const Reese r{786.0, 0.005, 0.55, 0.3, 271500.0};
    for (int cyc = 0; cyc < 2; ++cyc) {
        std::array<double, 11> P{}, Y{};
        int err = -1;
        vaskol::PYRCK(cmn, 1, &depth, &su, 10.0, 1.0, cyc, 2.0, 0.0, 0, P, Y, err);
        ASSERT_EQ(err, 0);
        EXPECT_EQ(P[0], 0.0);
        EXPECT_EQ(Y[0], 0.0);
        for (int i = 2; i <= 10; ++i) ExpectClose(P[i - 1], cyc ? r.Cyclic(Y[i - 1]) : r.Static(Y[i - 1]), 1e-12);
        EXPECT_EQ(P[10], P[9]);
        EXPECT_EQ(Y[10], 1000.0);
        if (!cyc) {
            ExpectClose(Y[9], 18 * 0.55 * 0.005);
            ExpectClose(Y[4], 2.25 * 0.55 * 0.005);
        } else {
            ExpectClose(Y[9], 1.8 * 4.1 * 0.55 * 0.005);
        }
    }
}

TEST_F(PyCurves, StiffClayStrengthLimitsAndListErrors) {
    Profile(1, {1.0});
    // 95.8 and 191.6 keep the middle stiffness and eps_c 0.005 (strict tests):
    // the first point beyond the origin lies at A yc / 3 with yc = 0.005 D.
    for (double su : {95.8, 191.6, 95.7, 191.7}) {
        const double depth = 3.0;
        std::array<double, 11> P{}, Y{};
        int err = 0;
        vaskol::PYRCK(cmn, 1, &depth, &su, 10.0, 1.0, 0, 3.0, 0.0, 0, P, Y, err);
        const double eps = su < 95.8 ? 0.007 : su > 191.6 ? 0.004 : 0.005;
        const double A = 0.55 + (0.6 - 0.55) * (3.0 - 2.0) / 2.0;
        ExpectClose(Y[1], A * eps / 3.0, 1e-12);
    }
    // Two clay layers at the same depth: error 12 before any point.
    const double z[2] = {2.0, 2.0}, s[2] = {100.0, 120.0};
    std::array<double, 11> P{}, Y{};
    int err = 0;
    vaskol::PYRCK(cmn, 2, z, s, 10.0, 1.0, 0, 3.0, 0.0, 0, P, Y, err);
    EXPECT_EQ(err, 12);
    EXPECT_EQ(P[5], 0.0);
    EXPECT_EQ(Y[5], 5 * 0.005);
    // A static curve whose point 10 would be negative holds 0 there: a
    // shallow curve (H/D = 0.01, A = 0.2022) has 0.5 sqrt(6 A) - 0.411 - 0.75 A < 0.
    const double d1 = 0.01, s1 = 100.0;
    vaskol::PYRCK(cmn, 1, &d1, &s1, 10.0, 1.0, 0, 0.01, 0.0, 0, P, Y, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(P[9], 0.0);
    EXPECT_EQ(P[10], 0.0);
}

TEST_F(PyCurves, KtrClayWithoutRoomForTheHyperbola) {
    // eps50 = 0.001, over-consolidated: v u D = 150 pu eps50^0.75 < pu, so
    // the curve is the origin, (pu, u D), (w pu, t D), (w pu, YPLAT).
    Profile(1, {1.0});
    cmn.EPS50(1) = 0.001;
    Layer(1, 10, 10, 100, 0, 50);
    vaskol::KTR80(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(), 7);
    const double pu = 50 * std::min(8.0, 7 * 10 / 5.0 + 1);
    ExpectClose(P(PY, 16), pu);
    ExpectClose(Y(PY, 16), 0.001 * 5);
    ExpectClose(P(PY, 17), 0.5 * pu);
    ExpectClose(Y(PY, 17), 0.001 * 8);
    EXPECT_EQ(Y(PY, 18), 1000.0);
    ExpectMirrored();
}

namespace {
// Three layers where the routines differ: sand (layer 1), soft clay (layer
// 2) and stiff clay (layer 3, with its clay list), all cyclic.
void ThreeLayers(vaskol::VaskolCommon& c) {
    auto layer = [&](int L, double z, double sig, double phi, double su) {
        c.ZLAY(L) = z;
        c.DEPTH(L) = z;
        c.SIGZRES(L) = sig;
        c.PHIR(L) = phi;
        c.SURED(L) = su;
        c.DSIGZ(L) = 0.0;
    };
    layer(1, 4, 40, 33, 0);
    layer(2, 8, 64, 0, 30);
    layer(3, 12, 96, 0, 150);
    c.EPS50(1) = 0.01;
    c.APIJ(1) = 0.5;
    c.OCR(1) = 2.0;
    c.BKMPAR(1, 1) = 100.0;
    c.BKMPAR(1, 2) = 0.5;
    c.SUSTIF = 96.0;
    c.ZCYCPY = 20.0;
    c.ZGAMP = 0.0;
    c.NCLAY = 2;
    c.DPCLAY(1) = 8, c.SUCLAY(1) = 30, c.ZLCLAY(1) = 8;
    c.DPCLAY(2) = 12, c.SUCLAY(2) = 150, c.ZLCLAY(2) = 12;
}
}  // namespace

TEST_F(PyCurves, EveryCodeReachesItsRoutine) {
    // Each row of the p-y table against the routine its code must reach
    // (nullptr: PYHANS with the code). A row without an entry here fails,
    // so a new law comes with its expectation. Code 0 (the manual curve of
    // the input) is left to DispatchTakesOnlyTheCodesOfItsTable.
    using Routine = void (*)(vaskol::VaskolCommon&, int, int);
    const std::map<int, Routine> expected = {
        {100, nullptr},       {101, nullptr},       {102, nullptr},       {103, nullptr},
        {214, vaskol::API14}, {284, vaskol::API84}, {287, vaskol::API87}, {588, vaskol::API87C},
        {380, vaskol::KTR80}, {404, vaskol::ISO04}, {570, vaskol::ISO04M}, {600, vaskol::BKM11}};
    auto curve = [&](int L) {
        std::vector<double> v;
        for (int i = 1; i <= cmn.MAXPTS; ++i) v.push_back(P(PY, i, L)), v.push_back(Y(PY, i, L));
        v.push_back(N(L));
        return v;
    };
    std::vector<std::vector<double>> seen;
    std::set<int> walked;
    for (const vaskol::CurveLaw& law : vaskol::Laws(PY)) {
        if (law.code == 0) continue;
        SCOPED_TRACE(law.code);
        walked.insert(law.code);
        const auto it = expected.find(law.code);
        ASSERT_NE(it, expected.end()) << "a p-y row without its expected routine";
        Profile(3, {1.0});
        ThreeLayers(cmn);
        std::vector<double> direct, dispatched;
        for (int L = 1; L <= 3; ++L) {
            cmn.LAYCOD(L).PY = law.code;
            if (it->second)
                it->second(cmn, L, 1);
            else
                vaskol::PYHANS(cmn, L, 1, law.code);
            ASSERT_EQ(cmn.IERR, 0);
            const auto c = curve(L);
            direct.insert(direct.end(), c.begin(), c.end());
        }
        Profile(3, {1.0});
        ThreeLayers(cmn);
        for (int L = 1; L <= 3; ++L) {
            cmn.LAYCOD(L).PY = law.code;
            ASSERT_TRUE(vaskol::DispatchPy(cmn, law.code, L, 1));
            const auto c = curve(L);
            dispatched.insert(dispatched.end(), c.begin(), c.end());
        }
        EXPECT_EQ(dispatched, direct);
        // The layers tell every code's curves apart, so a code sent to
        // another routine (or another code's branch) would show.
        for (const auto& other : seen) EXPECT_NE(direct, other);
        seen.push_back(direct);
    }
    for (const auto& [code, routine] : expected) EXPECT_EQ(walked.count(code), 1u) << code << " has no p-y row";
}

// The refusals of TZMISC and QZMISC list the codes of their tables from 200
// up (the rows of CurveLaws.cpp): a new row is listed without another edit.
TEST(CurveLawTables, SharedStartRefusalsListTheTableCodes) {
    EXPECT_EQ(vaskol::SharedStartCodes(CurveKind::TZ), "200, 214, 293 OR 588");
    EXPECT_EQ(vaskol::SharedStartCodes(CurveKind::QZ), "200, 214 OR 293");
}

TEST(CurveLawTables, RowsAreOneACodeWithAListingNameAndTheirSoilText) {
    // A second row of a code would never be found; the listing writes the
    // name in an 8-character field; a restricted code needs its refusal and
    // at least one revision must take a row.
    for (CurveKind kind : {CurveKind::PY, CurveKind::TZ, CurveKind::QZ}) {
        int last = -1;
        for (const vaskol::CurveLaw& law : vaskol::Laws(kind)) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " code " << law.code);
            EXPECT_GT(law.code, last);
            last = law.code;
            EXPECT_EQ(vaskol::FindLaw(kind, law.code), &law);
            ASSERT_NE(law.name, nullptr);
            const std::size_t length = std::string(law.name).size();
            EXPECT_TRUE(length >= 1 && length <= 8);
            EXPECT_EQ(law.soil != vaskol::LawSoil::Any, law.soilMessage != nullptr);
            EXPECT_NE(law.revisions & (vaskol::kRevision4 | vaskol::kRevision5), 0u);
            EXPECT_NE(law.routine, nullptr);
        }
    }
}

TEST_F(PyCurves, BkmSoftClayCyclic) {
    // Cyclic (ZCYCPY below the layer): xR = 6 D / ((sigma/z) D / c + J) and
    // f = min(1, z / max(2.5 D, xR)); points 8 and 9 get 0.72 pu f and point
    // 8 the displacement 15 t (t = 0.025 D); then with F = 0.5 and G the
    // resistance at 3 t, p / (1 + F p / G) for the first six points and
    // p / (1 + F) for the last three. D = 2, J = 0.5:
    //   z 6, sigma 36, c 30: xR = 12 / (12/30 + 0.5) = 13.333, f = 6/13.333 = 0.45
    //   z 3, sigma 18, c 5:  xR = 12 / (12/5 + 0.5) = 4.138 < 2.5 D = 5, f = 3/5 = 0.6
    struct Case { double z, sig, c, f; };
    for (const Case& k : {Case{6, 36, 30, 0.45}, Case{3, 18, 5, 0.6}}) {
        SCOPED_TRACE(k.z);
        Profile(1, {2.0}, 1, 5);
        cmn.BKMPAR(1, 1) = 100.0;
        cmn.BKMPAR(1, 2) = 0.5;
        cmn.APIJ(1) = 0.5;
        cmn.ZCYCPY = 10.0;
        Layer(1, k.z, k.z, k.sig, 0, k.c);
        vaskol::BKM11(cmn, 1, 1);
        ASSERT_EQ(N(), 19);
        const double D = 2.0, t = 0.025 * D;
        const double cp = k.c / std::min(1.0, (k.c / k.sig + 2) / 3);
        const double pu =
            std::min(11.9 * 0.69 * cp, 0.5 * (0.69 + 0.53) * cp * (2 * std::pow(k.z / D, 0.6) + 4) + k.sig);
        const double ys[9] = {0.03 * t, 0.1 * t, 0.3 * t, 0.6 * t, t, 2 * t, 3 * t, 15 * t, 2000};
        auto backbone = [&](double y) { return pu * std::tanh(0.01 * 100 * std::sqrt(y / D)); };
        const double G = backbone(3 * t);
        for (int j = 1; j <= 9; ++j) {
            SCOPED_TRACE(j);
            ExpectClose(Y(PY, 15 + j), ys[j - 1], 1e-7);
            if (j <= 6)
                ExpectClose(P(PY, 15 + j), backbone(ys[j - 1]) / (1 + 0.5 * backbone(ys[j - 1]) / G), 1e-6);
            else if (j == 7)
                ExpectClose(P(PY, 15 + j), G / 1.5, 1e-6);
            else
                ExpectClose(P(PY, 15 + j), 0.72 * pu * k.f / 1.5, 1e-6);
        }
        ExpectMirrored();
    }
}

TEST_F(PyCurves, KtrCyclicSandAndClay) {
    // Cyclic sand: E = min(3, 1.5 z / D) in place of 4 (z = 3, D = 2:
    // 2.25). Cyclic clay: pu = c min(8, 8 z / Fd), u and t per eps50 2.5 and
    // 5 (over-consolidated) or 7.5 and 20 (normally consolidated), w as
    // static. Each case's last three points: (pu, u D), (w pu, t D),
    // (w pu, YPLAT).
    struct Case { double sig, phi, c, pu, u, t, w; };
    const double s = std::sin(30.5 / 180 * 3.14159);
    const Case cases[] = {
        // sand: pu = (1 + s)/(1 - s) x 2.25 x 30, u 0.04, t 0.1, w 1
        {30, 30.5, 0, (1 + s) / (1 - s) * 2.25 * 30, 0.03999999910593033, 0.10000000149011612, 1.0},
        // B = 4 x 50 / 30 = 6.67: over-consolidated, Fd = 5 D = 10: pu = 50 x
        // 8 x 3 / 10 = 120, u = 2.5 x 0.01, t = 5 x 0.01, w = 0.25 + 0.25 x 3/10
        {30, 0, 50, 120, 0.025, 0.05, 0.325},
        // B = 4 x 5 / 30 = 0.67: normally consolidated, Fd = 10 D = 20: pu = 5
        // x 8 x 3 / 20 = 6, u = 7.5 x 0.01, t = 20 x 0.01, w = 0.25 + 0.25 x 3/20
        {30, 0, 5, 6, 0.075, 0.2, 0.2875},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        Profile(1, {2.0}, 1, 5);
        cmn.EPS50(1) = 0.01;
        cmn.ZCYCPY = 10.0;
        Layer(1, 3, 3, k.sig, k.phi, k.c);
        vaskol::KTR80(cmn, 1, 1);
        ASSERT_EQ(cmn.IERR, 0);
        const int last = 15 + (N() - 1) / 2;
        ExpectClose(P(PY, last - 2), k.pu, 1e-7);
        ExpectClose(Y(PY, last - 2), k.u * 2.0, 1e-7);
        ExpectClose(P(PY, last - 1), k.w * k.pu, 1e-7);
        ExpectClose(Y(PY, last - 1), k.t * 2.0, 1e-7);
        EXPECT_EQ(Y(PY, last), 2000.0);
    }
}

TEST_F(PyCurves, ReeseSandCyclicTablesAndTheFourPointBranch) {
    // z / D = 2.5, cyclic: A = (1.04 + 0.94)/2 = 0.99, B = (0.83 + 0.69)/2 =
    // 0.76 (static they would be 1.265 and 0.885). A surface load lifts
    // sigma to 250 while gamma' stays 10, so pm / ym exceeds the initial
    // line's slope k z / D: the line meets the parabola beyond ym and the
    // curve is (pm, ym), (pk, yu), (pk, YPLAT) alone: 7 points mirrored.
    // phi 28: k = 543 gamma_w.
    Profile(1, {1.0});
    cmn.ZCYCPY = 10.0;
    Layer(1, 2.5, 2.5, 250, 28, 0, 225);
    vaskol::API84(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    const double ps = curvetest::ApiSandPu(28, 2.5, 250, 1.0);
    const double pk = 0.99 * ps, pm = 0.76 * ps, yu = 3.0 / 80, ym = 1.0 / 60;
    const double n = (yu - ym) / ym * pm / (pk - pm);
    const double k = 543 * 10.0;
    const double yk = std::pow(pm / (2.5 * k * std::pow(ym, 1 / n)), n / (n - 1));
    ASSERT_GT(yk, ym);
    ASSERT_EQ(N(), 7);
    ExpectClose(P(PY, 16), pm, 1e-9);
    EXPECT_EQ(Y(PY, 16), ym);
    ExpectClose(P(PY, 17), pk, 1e-9);
    EXPECT_EQ(Y(PY, 17), yu);
    ExpectClose(P(PY, 18), pk, 1e-9);
    EXPECT_EQ(Y(PY, 18), 1000.0);
    ExpectMirrored();
}
