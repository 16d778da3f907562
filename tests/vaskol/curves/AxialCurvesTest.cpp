// t-z and Q-z curves: the fixed patterns, the recommended practice's tables,
// the hyperbolic shaft law, the elastic tip settlement and the manual curves.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CurveFixture.hpp"
#include "vaskol/curves/CurveLaws.hpp"
#include "vaskol/curves/QzCurves.hpp"
#include "vaskol/curves/TzCurves.hpp"

using curvetest::ExpectClose;
using vaskol::CurveKind;

namespace {
constexpr CurveKind TZ = CurveKind::TZ;
constexpr CurveKind QZ = CurveKind::QZ;

class AxialCurves : public curvetest::CurveFixture {
protected:
    // One layer at level 10 and a two-row level table: at level 10 the
    // compression friction is 30, tension 15, tip stress 1100, G 5000.
    void Table(int ivers = 4) {
        Profile(1, {1.0}, 1, ivers);
        cmn.ZLAY(1) = 10.0;
        cmn.NUMTQZ = 2;
        const double rows[2][8] = {{0, 20, 10, 5000, 0.01, 1000, 0.3, 0.1}, {100, 120, 60, 5000, 0.01, 2000, 0.3, 0.1}};
        for (int r = 1; r <= 2; ++r) {
            cmn.ZTQZ(r) = rows[r - 1][0];
            cmn.TCMP(r) = rows[r - 1][1];
            cmn.TTNS(r) = rows[r - 1][2];
            cmn.G0SOIL(r) = rows[r - 1][3];
            cmn.TZDRAT(r) = rows[r - 1][4];
            cmn.SIGTIP(r) = rows[r - 1][5];
            cmn.POIS(r) = rows[r - 1][6];
            cmn.QZDRAT(r) = rows[r - 1][7];
        }
        cmn.ZONINF = 10.0;
        cmn.RFTZ = 0.9;
    }
    int N(CurveKind k) { return k == TZ ? cmn.NTZ(1, 1) : cmn.NQZ(1, 1); }
};
}  // namespace

TEST_F(AxialCurves, FixedTzPatterns) {
    Table();
    const double g = 30, e = 15, f = 0.01;
    const double h = f / g * e;  // the tension branch has the compression branch's initial stiffness
    vaskol::TZAUTO(cmn, 1, 1, 101);
    ASSERT_EQ(N(TZ), 5);
    EXPECT_EQ(P(TZ, 16), g);
    ExpectClose(Y(TZ, 16), f);
    EXPECT_EQ(Y(TZ, 17), 1000.0);
    EXPECT_EQ(P(TZ, 14), -e);
    ExpectClose(Y(TZ, 14), -h);
    EXPECT_EQ(Y(TZ, 13), -1000.0);

    // Code 103 without residual values: ratio 1, residual displacement 0.01 D.
    vaskol::TZAUTO(cmn, 1, 1, 103);
    ASSERT_EQ(N(TZ), 9);
    ExpectClose(P(TZ, 16), 0.75 * g);
    ExpectClose(Y(TZ, 16), 0.3 * f, 1e-7);
    ExpectClose(P(TZ, 18), g);
    ExpectClose(Y(TZ, 18), f + 0.01, 1e-7);
    ExpectClose(Y(TZ, 12), -h - 0.01, 1e-7);
    EXPECT_EQ(Y(TZ, 11), -1000.0);

    vaskol::TZAUTO(cmn, 1, 1, 100);
    ASSERT_EQ(N(TZ), 3);
    ExpectClose(P(TZ, 14), -1000 * g);  // the tension branch repeats the compression values
}

TEST_F(AxialCurves, Revision5TzTakesTheLayerFriction) {
    Table(5);
    cmn.TCMP(1) = cmn.TCMP(2) = 0.0;  // friction from a calculation method
    cmn.TTNS(1) = cmn.TTNS(2) = 0.0;
    cmn.R5TAUC(1) = 50.0;
    cmn.R5TAUT(1) = 40.0;
    // Both branches start with the stiffness of the layer's compression
    // friction, 50 / 0.01: the tension peak 40 is reached at 40 / 5000 =
    // 0.008 (not at 1e-5 D, a thousand times stiffer), and the first point
    // of codes 102 and 103 at 0.3 of that.
    const double h = 0.01 * 40.0 / 50.0;
    vaskol::TZAUTO(cmn, 1, 1, 101);
    EXPECT_EQ(P(TZ, 16), 50.0);
    ExpectClose(Y(TZ, 16), 0.01);
    EXPECT_EQ(P(TZ, 14), -40.0);
    ExpectClose(Y(TZ, 14), -h);
    for (const int code : {102, 103}) {
        SCOPED_TRACE(code);
        vaskol::TZAUTO(cmn, 1, 1, code);
        ExpectClose(P(TZ, 14), -0.75 * 40.0);
        ExpectClose(Y(TZ, 14), -0.3 * h, 1e-7);
        ExpectClose(P(TZ, 13), -40.0);
        ExpectClose(Y(TZ, 13), -h);
        ExpectClose(P(TZ, 16) / Y(TZ, 16), P(TZ, 14) / Y(TZ, 14), 1e-12);
    }
    // Without tension friction the branch keeps its floor 1e-5 D.
    cmn.R5TAUT(1) = 0.0;
    vaskol::TZAUTO(cmn, 1, 1, 101);
    EXPECT_EQ(Y(TZ, 14), -9.999999747378752e-6);
}

TEST_F(AxialCurves, HyperbolicShaftLawOfCode200) {
    // Kraft, Ray and Kagawa: z = t r0 / G ln((rm/r0 - Rf t/tmax) / (1 - Rf t/tmax)),
    // r0 = D/2, rm/r0 = ZONINF, Rf = RFTZ.
    Table();
    vaskol::TZKRAFT(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(TZ), 17);
    const double G = 5000, r0 = 0.5, tmax = 30, tmin = 15;
    for (int i = 1; i <= 6; ++i) {
        const double t = P(TZ, 15 + i);
        const double psi = 0.9 * t / tmax;
        ExpectClose(Y(TZ, 15 + i), t * r0 / G * std::log((10 - psi) / (1 - psi)), 1e-12);
        const double tt = -P(TZ, 15 - i);
        const double psit = 0.9 * tt / tmin;
        ExpectClose(Y(TZ, 15 - i), -tt * r0 / G * std::log((10 - psit) / (1 - psit)), 1e-12);
    }
    ExpectClose(P(TZ, 16), 0.33 * tmax, 1e-7);
    ExpectClose(P(TZ, 21), 0.9999 * tmax, 1e-7);
    ExpectClose(Y(TZ, 22), Y(TZ, 21) + 0.01, 1e-7);  // residual: ratio 1, 0.01 D further
    EXPECT_EQ(Y(TZ, 23), Y(TZ, 22) + 1000.0);

    // G not above the friction: displacements 1 D .. 6 D.
    cmn.G0SOIL(1) = cmn.G0SOIL(2) = 20.0;
    vaskol::TZKRAFT(cmn, 1, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Y(TZ, 15 + i), static_cast<double>(i));

    // Revision 4 without a shear modulus (-1): the message.
    cmn.G0SOIL(1) = cmn.G0SOIL(2) = -1.0;
    vaskol::TZKRAFT(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    EXPECT_NE(Log().find("\n **** SR/TZMISC : SOIL SHEAR MODULUS  NL,ND,G=    1    1 -0.1000E+01\n"), std::string::npos);
}

// The shear modulus of the message keeps a blank after the diameter number:
// e11.4 writes a negative value in all eleven columns ("-0.1000E+01", sign,
// zero, point, four digits, four of the exponent), which then takes a
// twelfth; a value that leaves the blank prints as e11.4.
TEST_F(AxialCurves, TzShearModulusMessageKeepsABlankBeforeTheModulus) {
    Table();
    const struct {
        double G;
        const char* text;
    } cases[] = {
        {-1.0, "G=    1    1 -0.1000E+01\n"},      // the mark of a modulus not given
        {-12346.0, "G=    1    1 -0.1235E+05\n"},
        {-2.5e-7, "G=    1    1 -0.2500E-06\n"},
        {0.0, "G=    1    1 0.0000E+00\n"},        // as e11.4
    };
    for (const auto& c : cases) {
        cmn.G0SOIL(1) = cmn.G0SOIL(2) = c.G;
        vaskol::TZKRAFT(cmn, 1, 1);
        EXPECT_EQ(cmn.IERR, 1) << c.G;
    }
    const std::string log = Log();
    for (const auto& c : cases) EXPECT_NE(log.find(c.text), std::string::npos) << c.text << log;
}

TEST_F(AxialCurves, PracticeTzTablesForClayAndSand) {
    // Clay: z/D 0.0016 0.0031 0.0057 0.008 0.01 0.02, t/tmax 0.3 0.5 0.75
    // 0.9 1 and the residual 0.7 .. 0.9 (0.8 when not given).
    Table();
    vaskol::TZAPI93(cmn, 1, 1);
    ASSERT_EQ(N(TZ), 15);
    const double zd[6] = {0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02};
    const double tr[7] = {0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8};
    for (int i = 1; i <= 7; ++i) {
        ExpectClose(P(TZ, 15 + i), tr[i - 1] * 30, 1e-7);
        ExpectClose(P(TZ, 15 - i), -tr[i - 1] * 15, 1e-7);
        if (i <= 6) ExpectClose(Y(TZ, 15 + i), zd[i - 1], 1e-7);
    }
    EXPECT_EQ(Y(TZ, 22), Y(TZ, 21) + 1000.0);
    // Sand, 1993 edition: full friction at 0.1 inch (2.54 mm with a water
    // column of 10.13 m for one atmosphere).
    cmn.PHI(1) = 30.0;
    cmn.ATMPRS = 101.3;
    cmn.GAMWAT = 10.0;
    vaskol::TZAPI93(cmn, 1, 1);
    ASSERT_EQ(N(TZ), 5);
    EXPECT_EQ(P(TZ, 16), 30.0);
    EXPECT_NEAR(Y(TZ, 16), 0.00254, 0.00001);
    EXPECT_EQ(P(TZ, 14), -15.0);
    // Sand, 2014 edition: the clay shape keeps the full friction.
    vaskol::TZAPI14(cmn, 1, 1);
    ASSERT_EQ(N(TZ), 15);
    EXPECT_EQ(P(TZ, 21), 30.0);
    ExpectClose(Y(TZ, 21), 0.02, 1e-7);
    EXPECT_EQ(P(TZ, 22), 30.0);
    // Carbonate sand: full friction at 0.01 D, 0.75 of it from 0.1 D.
    vaskol::TZ588(cmn, 1, 1);
    ASSERT_EQ(N(TZ), 7);
    EXPECT_EQ(P(TZ, 17), 22.5);
    ExpectClose(Y(TZ, 17), 0.1, 1e-7);
    EXPECT_EQ(P(TZ, 13), -11.25);
}

TEST_F(AxialCurves, Revision5ZeroModulusGivesTheZeroCurveForAnyCode) {
    Table(5);
    cmn.R5GMOD(1) = 0.0;
    vaskol::TZMISC(cmn, 1, 1, 250);
    EXPECT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(TZ), 5);
    for (int k = 13; k <= 17; ++k) EXPECT_EQ(P(TZ, k), 0.0);
    EXPECT_EQ(Y(TZ, 16), 0.009999999776482582);
    EXPECT_EQ(Y(TZ, 12 + 1), -0.009999999776482582 - 1000.0);
}

TEST_F(AxialCurves, ManualTzCurves) {
    Table();
    // (-0.02, -5), (0, 0), (0.01, 8), (0.05, 10): left 1, right 2; the
    // tension branch is lengthened by (-5, -0.02 - D).
    const double pts[4][2] = {{-5, -0.02}, {0, 0}, {8, 0.01}, {10, 0.05}};
    for (int i = 0; i < 4; ++i) cmn.TZT(i + 1, 1, 1) = pts[i][0], cmn.TZDSP(i + 1, 1, 1) = pts[i][1];
    cmn.NTZ(1, 1) = 4;
    vaskol::TZMAN(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(TZ), 5);
    EXPECT_EQ(P(TZ, 16), 8.0);
    EXPECT_EQ(P(TZ, 17), 10.0);
    EXPECT_EQ(P(TZ, 14), -5.0);
    EXPECT_EQ(Y(TZ, 14), -0.02);
    EXPECT_EQ(P(TZ, 13), -5.0);
    EXPECT_EQ(Y(TZ, 13), -0.02 - 1.0);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(P(TZ, k), 0.0);

    // 15 points from the origin: 29 in all.
    for (int i = 1; i <= 15; ++i) cmn.TZT(i, 1, 1) = i - 1.0, cmn.TZDSP(i, 1, 1) = 0.01 * (i - 1);
    cmn.NTZ(1, 1) = 15;
    vaskol::TZMAN(cmn, 1, 1);
    EXPECT_EQ(N(TZ), 29);
    EXPECT_EQ(P(TZ, 1), -14.0);
    EXPECT_EQ(P(TZ, 29), 14.0);

    // 16 from the origin: 15 on one side.
    for (int i = 1; i <= 16; ++i) cmn.TZT(i, 1, 1) = i - 1.0, cmn.TZDSP(i, 1, 1) = 0.01 * (i - 1);
    cmn.NTZ(1, 1) = 16;
    vaskol::TZMAN(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    // No point at the origin.
    cmn.IERR = 0;
    for (int i = 1; i <= 3; ++i) cmn.TZT(i, 1, 1) = i, cmn.TZDSP(i, 1, 1) = 0.01 * i;
    cmn.NTZ(1, 1) = 3;
    vaskol::TZMAN(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** SR/TZMAN  MAXIMUM NUMBER OF CURVE POINTS ON ONE SIDE OF ORIGIN EXCEEDED ,MAX,LEFT,"
                       "RIGHT=   14    0   15\n"),
              std::string::npos);
    EXPECT_NE(log.find("\n **** SR/TZMAN : GIVEN MANUAL T-Z CURVE DOES NOT PASS ORIGIN\n LAYER,NDIAM =    1    1\n"),
              std::string::npos);
}

TEST_F(AxialCurves, ManualQzCurveDividedByTheTipCoefficient) {
    Table();
    cmn.SFSIGT = 2.0;
    const double pts[3][2] = {{0, 0}, {500, 0.05}, {900, 0.1}};
    for (int i = 0; i < 3; ++i) cmn.QZQ(i + 1, 1, 1) = pts[i][0], cmn.QZDSP(i + 1, 1, 1) = pts[i][1];
    cmn.NQZ(1, 1) = 3;
    vaskol::QZMAN(cmn, 1, 1);
    ASSERT_EQ(N(QZ), 5);
    EXPECT_EQ(P(QZ, 17), 450.0);
    EXPECT_EQ(P(QZ, 13), -450.0);
    EXPECT_EQ(Y(QZ, 13), -0.1);
}

TEST_F(AxialCurves, FixedQzPatterns) {
    Table();
    vaskol::QZAUTO(cmn, 1, 1, 103);
    ASSERT_EQ(N(QZ), 9);
    ExpectClose(P(QZ, 18), 0.5 * 1100);
    ExpectClose(Y(QZ, 18), 0.2);
    ExpectClose(Y(QZ, 12), -0.2);
    // No tip stress: the tension branch reaches it at 1e-5 D.
    cmn.SIGTIP(1) = cmn.SIGTIP(2) = 0.0;
    vaskol::QZAUTO(cmn, 1, 1, 101);
    ASSERT_EQ(N(QZ), 5);
    EXPECT_EQ(Y(QZ, 16), 0.1);
    EXPECT_EQ(Y(QZ, 14), -9.999999747378752e-6);
}

TEST_F(AxialCurves, ElasticTipSettlementOfCode200) {
    // h = (1 - nu^2) 0.6 D q / E with E = 2 (1 + nu) G: nu = 0.5 gives
    // E = 3 G and h = 0.75 x 0.6 D q / (3 G).
    Table();
    cmn.POIS(1) = cmn.POIS(2) = 0.5;
    vaskol::QZELPL(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(QZ), 11);
    const double q = 1100, h = 0.75 * 0.6 * 1.0 * q / (3 * 5000), zm = 0.1;
    ExpectClose(Y(QZ, 16), h / 2, 1e-7);
    ExpectClose(P(QZ, 16), 0.5 * q);
    ExpectClose(Y(QZ, 17), h / 2 + (zm - h / 2) / 3, 1e-7);
    ExpectClose(P(QZ, 18), 0.97 * q, 1e-7);
    ExpectClose(Y(QZ, 19), zm, 1e-12);
    EXPECT_EQ(Y(QZ, 20), 1000.0);
    EXPECT_EQ(P(QZ, 10), -q);

    // nu = 0 is accepted; nu = 0.5001 is not.
    cmn.POIS(1) = cmn.POIS(2) = 0.0;
    vaskol::QZELPL(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 0);
    // A soft soil whose elastic displacement exceeds r D: warning, 5 points.
    cmn.G0SOIL(1) = cmn.G0SOIL(2) = 1.0;
    vaskol::QZELPL(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 0);
    EXPECT_EQ(N(QZ), 5);
    EXPECT_EQ(P(QZ, 16), 1100.0);
    cmn.POIS(1) = cmn.POIS(2) = 0.5001;
    vaskol::QZELPL(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** WARNING FROM SR/QZMISC : INITIAL STIFFNESS PROBLEM\n LAYER,NDIA,ESOIL,DSPELAST,DSPMAX="
                       "    1    1  0.2000E+01  0.3300E+03  0.1000E+00\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\n **** SR/QZMISC : G-MODULUS OR POIS ERROR\n LAYER,NDIA,GMOD,POIS=    1    1  0.1000E+01"
                       "  0.5001E+00\n"),
              std::string::npos);
}

TEST_F(AxialCurves, PracticeQzTable) {
    // z/D 0.002 0.013 0.042 0.073 0.1, Q/Qp 0.25 0.5 0.75 0.9 1.0; also on
    // revision 5 with no shear modulus.
    Table(5);
    cmn.R5QTIP(1) = 2000.0;
    cmn.R5GMOD(1) = 0.0;
    vaskol::QZAPI93(cmn, 1, 1);
    ASSERT_EQ(cmn.IERR, 0);
    ASSERT_EQ(N(QZ), 13);
    const double zd[5] = {0.002, 0.013, 0.042, 0.073, 0.1};
    const double qr[6] = {0.25, 0.5, 0.75, 0.9, 1.0, 1.0};
    for (int i = 1; i <= 6; ++i) {
        ExpectClose(P(QZ, 15 + i), qr[i - 1] * 2000, 1e-7);
        ExpectClose(P(QZ, 15 - i), -qr[i - 1] * 2000, 1e-7);
        if (i <= 5) ExpectClose(Y(QZ, 15 + i), zd[i - 1], 1e-7);
    }
    EXPECT_EQ(Y(QZ, 21), Y(QZ, 20) + 1000.0);
    // Code 200 on revision 5 without a modulus: zero resistance to 0.05 D.
    vaskol::QZELPL(cmn, 1, 1);
    EXPECT_EQ(N(QZ), 5);
    EXPECT_EQ(P(QZ, 16), 0.0);
    EXPECT_EQ(Y(QZ, 16), 0.05000000074505806);
}

TEST_F(AxialCurves, LevelTableThatDoesNotAscend) {
    Table();
    cmn.ZTQZ(2) = 0.0;
    vaskol::TZAUTO(cmn, 1, 1, 101);
    EXPECT_EQ(cmn.IERR, 1);
    cmn.IERR = 0;
    vaskol::QZELPL(cmn, 1, 1);
    EXPECT_EQ(cmn.IERR, 1);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** SR/TZAUTO : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=    2\n"),
              std::string::npos);
    EXPECT_NE(log.find("\n **** SR/QZMISC : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=    2\n"),
              std::string::npos);
}

TEST_F(AxialCurves, EveryCodeFrom200ReachesItsOwnRoutine) {
    // Each t-z and Q-z row from code 200 up against the routine its code
    // must reach, on a sand layer (where t-z 214 and 293 differ); a row
    // without an entry here fails, so a new law comes with its expectation.
    using Routine = void (*)(vaskol::VaskolCommon&, int, int);
    const std::map<std::pair<CurveKind, int>, Routine> expected = {
        {{TZ, 200}, vaskol::TZKRAFT}, {{TZ, 214}, vaskol::TZAPI14}, {{TZ, 293}, vaskol::TZAPI93},
        {{TZ, 588}, vaskol::TZ588},   {{QZ, 200}, vaskol::QZELPL},  {{QZ, 214}, vaskol::QZAPI14},
        {{QZ, 293}, vaskol::QZAPI93}};
    auto curve = [&](CurveKind k) {
        std::vector<double> v;
        for (int i = 1; i <= cmn.MAXPTS; ++i)
            v.push_back(k == TZ ? cmn.TZT(i, 1, 1) : cmn.QZQ(i, 1, 1)),
                v.push_back(k == TZ ? cmn.TZDSP(i, 1, 1) : cmn.QZDSP(i, 1, 1));
        v.push_back(N(k));
        return v;
    };
    int rows = 0;
    std::map<CurveKind, std::vector<std::vector<double>>> seen;
    for (CurveKind kind : {TZ, QZ}) {
        for (const vaskol::CurveLaw& law : vaskol::Laws(kind)) {
            if (law.code < 200) continue;
            SCOPED_TRACE(testing::Message() << (kind == TZ ? "t-z " : "Q-z ") << law.code);
            ++rows;
            const auto it = expected.find({kind, law.code});
            ASSERT_NE(it, expected.end()) << "a row without its expected routine";
            Table();
            cmn.PHI(1) = 30.0;
            cmn.ATMPRS = 101.3;
            cmn.GAMWAT = 10.0;
            it->second(cmn, 1, 1);
            ASSERT_EQ(cmn.IERR, 0);
            const auto direct = curve(kind);
            Table();
            cmn.PHI(1) = 30.0;
            cmn.ATMPRS = 101.3;
            cmn.GAMWAT = 10.0;
            ASSERT_TRUE(kind == TZ ? vaskol::DispatchTz(cmn, law.code, 1, 1) : vaskol::DispatchQz(cmn, law.code, 1, 1));
            EXPECT_EQ(curve(kind), direct);
            // Every t-z law lays a curve of its own; the Q-z table is that
            // of both editions.
            if (kind == TZ) {
                for (const auto& other : seen[kind]) EXPECT_NE(direct, other);
            }
            seen[kind].push_back(direct);
        }
    }
    EXPECT_EQ(rows, static_cast<int>(expected.size()));
}
