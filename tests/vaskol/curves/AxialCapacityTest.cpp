// Revision-5 layer strength and axial capacity: the skin friction and tip
// methods against their published forms, the sand correlations, and the
// choice of method by layer.
#include <gtest/gtest.h>

#include <sstream>
#include <tuple>
#include <vector>

#include <fem.hpp>
#include <filesystem>
#include <functional>

#include "CurveFixture.hpp"
#include "vaskol/curves/AxialCapacityByLayer.hpp"
#include "vaskol/curves/Rev5LayerStrength.hpp"
#include "vaskol/curves/SkinFrictionMethods.hpp"
#include "vaskol/curves/TipResistanceMethods.hpp"

using curvetest::ExpectClose;

namespace {
const double PI = 4.0 * std::atan(1.0);
class Axial : public curvetest::CurveFixture {};
}  // namespace

TEST_F(Axial, Icp05SandShaftFriction) {
    // Jardine et al. (2005), with pa = 100 and the radial displacement
    // 0.02 mm: sigma'rc = 0.029 qc (sigma'v/pa)^0.13 (h/R*)^-0.38 with h/R*
    // at least 8; dsigma'rd = 2 G 2e-5 / R, G = qc / (0.0203 + 0.00125 eta -
    // 1.216e-6 eta^2), eta = qc / sqrt(pa sigma'v); tau = (sigma'rc +
    // dsigma'rd) tan(delta), tension (0.8 sigma'rc + dsigma'rd) tan(delta),
    // x 0.9 for an open pile.
    Profile(1, {1.0});
    const double sig = 100, qc = 20000, R = 1.0, t = 0.05, h = 2.0;
    const double rstar = std::sqrt(R * R - (R - t) * (R - t));
    ASSERT_LT(h / rstar, 8.0);  // 6.4: raised to 8
    const double rc = 0.029 * qc * std::pow(sig / 100, 0.13) * std::pow(8.0, -0.38);
    const double eta = qc / std::sqrt(100 * sig);
    const double G = qc / (0.0203 + 0.00125 * eta - 1.216e-6 * eta * eta);
    const double rd = 2 * G * 2e-5 / R;
    const double tand = std::tan(29 * 3.14159 / 180);  // the method writes pi as 3.14159
    double tc = 0, tt = 0;
    int ierr = 0;
    vaskol::ICP05SS(cmn, 4, sig, qc, h, R, t, 29, 0, 1, tc, tt, ierr);
    ASSERT_EQ(ierr, 0);
    ExpectClose(tc, (rc + rd) * tand, 1e-6);
    ExpectClose(tt, 0.9 * (0.8 * rc + rd) * tand, 1e-6);
    vaskol::ICP05SS(cmn, 4, sig, qc, h, R, t, 29, 0, 2, tc, tt, ierr);  // closed: h/R = 2 -> 8 too
    ExpectClose(tt, (0.8 * rc + rd) * tand, 1e-6);
    // R - t negative returns 8 at once, whatever else is wrong.
    vaskol::ICP05SS(cmn, 0, 0, 0, -1, 0.05, 0.06, 0, 0, 9, tc, tt, ierr);
    EXPECT_EQ(ierr, 8);
    vaskol::ICP05SS(cmn, 4, sig, 0, h, R, t, 29, 0, 1, tc, tt, ierr);
    EXPECT_EQ(ierr, 2);
}

TEST_F(Axial, Icp96ClayShaftFriction) {
    // ICP clay: tau = 0.8 Kc sigma'v tan(delta) with Kc = (2.2 + 0.016 OCR
    // - 0.87 log10 St) OCR^0.42 (h/R*)^-0.2 and tan(delta) from the
    // plasticity index; Ip = 5 lies between 0.6 and 0.47: 0.535.
    Profile(1, {1.0});
    double ocr = 2.0, tau = 0;
    int ierr = 0;
    vaskol::ICP96SC(cmn, 100, ocr, 50, 2, 5, 10, tau, ierr);
    ASSERT_EQ(ierr, 0);
    const double Kc = (2.2 + 0.016 * 2 - 0.87 * std::log10(2.0)) * std::pow(2.0, 0.42) * std::pow(10.0, -0.2);
    ExpectClose(tau, 0.8 * Kc * 100 * 0.535, 1e-6);
    // Derived OCR: 1 for a small Su / sigma, 30 for a large one.
    ocr = 0;
    vaskol::ICP96SC(cmn, 100, ocr, 1, 1, 25, 10, tau, ierr);
    EXPECT_EQ(ocr, 1.0);
    ocr = 0;
    vaskol::ICP96SC(cmn, 100, ocr, 5000, 1, 60, 10, tau, ierr);
    EXPECT_EQ(ocr, 30.0);
    ExpectClose(tau, 0.8 * (2.2 + 0.016 * 30) * std::pow(30.0, 0.42) * std::pow(10.0, -0.2) * 100 * 0.22, 1e-6);
    // Errors: h/R below 7.99; St below 0.9 wins at once.
    vaskol::ICP96SC(cmn, 100, ocr, 50, 2, 5, 7.5, tau, ierr);
    EXPECT_EQ(ierr, 2);
    vaskol::ICP96SC(cmn, 0, ocr, 50, 0.5, 0, 7.5, tau, ierr);
    EXPECT_EQ(ierr, 5);
    EXPECT_NE(Listing().find("\n Routine ICP96SC trace print\n   SIGZ       OCR        SUCMP      ST         PLI"),
              std::string::npos);
}

TEST_F(Axial, Bkm05ClayShaftFriction) {
    Profile(1, {1.0});
    double tau = 0;
    int ierr = 0;
    // Ip = 30: alpha0 = 4 x 0.08 x 20^0.3; psi = 0.5 between 0.25 and 1:
    // alpha halfway (in log10 psi) from alpha0 to 0.5.
    const double a0 = 4 * 0.08 * std::pow(20.0, 0.3);
    vaskol::BKM05SC(cmn, 100, 50, 30, 1, tau, ierr);
    ASSERT_EQ(ierr, 0);
    ExpectClose(tau, (a0 + (0.5 - a0) * 0.5) * 50, 1e-6);
    // Ip at or below 10: alpha0 = 0.2; psi = 1: alpha = 0.5.
    vaskol::BKM05SC(cmn, 100, 100, 10, 1, tau, ierr);
    ExpectClose(tau, 0.5 * 100);
    // Closed-ended, psi = 4: Ftip = min(1.25, 0.2 x 2 + 0.8) = 1.2.
    vaskol::BKM05SC(cmn, 100, 400, 10, 0, tau, ierr);
    ExpectClose(tau, 1.2 * 0.5 * std::pow(4.0, -0.3) * 400, 1e-7);
    // Low strength: the floor 0.05 .. 0.2 of sigma.
    vaskol::BKM05SC(cmn, 100, 1, 30, 1, tau, ierr);
    ExpectClose(tau, std::min(0.2, std::max(0.05, 0.06 * std::pow(18.0, 0.33))) * 100, 1e-7);
    // A failed check: its message reaches the run log too.
    vaskol::BKM05SC(cmn, 100, 50, 0, 1, tau, ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_NE(Log().find("\n **** SR/BKM05SC error  IERR=    2\n"), std::string::npos);
}

// The trace prints of the shaft friction methods in N and m: the stresses of
// the single-pile example's sand and clay (100 kPa = 100000 Pa) fill the
// f10.3 and f7.1 of their fields and kept no blank before them
// ("147883.786106836.428", "100000.050000.0"); each now keeps one.
TEST_F(Axial, ShaftFrictionTracesKeepABlankBeforeEveryStressInNewtonAndMetre) {
    Profile(1, {1.0});
    cmn.FFACT = 1000.0;
    auto line = [&](const std::string& heading) {
        const std::string lis = Listing();
        const std::size_t at = lis.find(heading);
        EXPECT_NE(at, std::string::npos) << lis;
        const std::size_t from = lis.find('\n', at) + 1;
        std::istringstream in(lis.substr(from, lis.find('\n', from) - from));
        std::vector<double> v;
        for (std::string w; in >> w;) v.push_back(std::stod(w));
        return v;
    };
    double tc = 0, tt = 0;
    int ierr = 16;  // the trace to the listing
    vaskol::ICP05SS(cmn, 4, 100e3, 20000e3, 2.0, 1.0, 0.05, 29, 0, 1, tc, tt, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_GT(tt, 1e5);
    const auto icp = line("   IDOPCL     TAUCMP        TAUTNS");
    ASSERT_EQ(icp.size(), 3u);
    EXPECT_EQ(icp[0], 1.0);
    EXPECT_NEAR(icp[1], tc, 5e-4);
    EXPECT_NEAR(icp[2], tt, 5e-4);
    Common::OpenUnit(cmn, 16, "VASKOL.LIS", "unknown", "formatted");
    double tau = 0;
    ierr = 16;
    vaskol::BKM05SC(cmn, 100e3, 50e3, 30, 1, tau, ierr);
    ASSERT_EQ(ierr, 0);
    const double a0 = 4 * 0.08 * std::pow(20.0, 0.3);
    ExpectClose(tau, (a0 + (0.5 - a0) * 0.5) * 50e3, 1e-6);
    const auto bkm = line("      SIGZ       SU     PLI   IOPEN    TAUSKN  IERR");
    ASSERT_EQ(bkm.size(), 6u);
    EXPECT_EQ(bkm[0], 100000.0);
    EXPECT_EQ(bkm[1], 50000.0);
    EXPECT_EQ(bkm[2], 30.0);
    EXPECT_NEAR(bkm[4], tau, 0.05);
}

TEST_F(Axial, ApiTipResistanceTable) {
    Profile(1, {1.0});
    struct Case { double phi, sig, q; int code; };
    // Nq and qlim: 30 -> (20, 4800), 45 -> 40 degrees: (50, 12000).
    for (const Case& c : {Case{30, 100, 2000, 0}, Case{30, 300, 4800, 0}, Case{45, 300, 12000, 0}, Case{45, 100, 5000, 0},
                          Case{0.5, 100, 0, 4}}) {
        double qp = -1, qc = -1, qa = -1;
        int tip = 0, ierr = 0;
        vaskol::APITipResistance(cmn, 2, c.sig, c.phi, 0, 2.0, 0.05, 1e6, 1, qp, qc, qa, tip, ierr);
        EXPECT_EQ(ierr, c.code);
        if (c.code != 0) continue;
        ExpectClose(qp, 0.7853975 * 4 * c.q);
        ExpectClose(qa, 0.7853975 * (4 - 1.9 * 1.9) * c.q, 1e-12);
        EXPECT_EQ(tip, 2);
    }
    double qp, qc, qa;
    int tip, ierr = 0;
    vaskol::APITipResistance(cmn, 2, 100, 30, 0, 2.0, 0.05, 0.0, 1, qp, qc, qa, tip, ierr);
    EXPECT_EQ(tip, 1);  // an empty plug and a thin annulus: unplugged
    vaskol::APITipResistance(cmn, 2, 100, 30, 0, 2.0, 0.05, 0.0, 2, qp, qc, qa, tip, ierr);
    EXPECT_EQ(tip, 2);  // closed
    EXPECT_EQ(qc, 0.0);
}

TEST_F(Axial, IcpAndBkmTipMethods) {
    Profile(1, {1.0});
    double qp, qc, qa;
    int tip, ierr;
    // ICP closed pile of D = 0.36: log10(D / 0.036) = 1, q = 0.5 qc,avg.
    ierr = 0;
    vaskol::ICPXXTS(cmn, 4, 100, 0.5, 20000, 18000, 0.36, 0.18, 2, 1e6, qp, qc, qa, tip, ierr);
    ASSERT_EQ(ierr, 0);
    ExpectClose(qp, 0.7853975 * 0.36 * 0.36 * 0.5 * 18000, 1e-12);
    EXPECT_EQ(tip, 2);
    // Open, Dr = 0.5, Di = 0.5: not plugged (0.5 > 2 (0.5 - 0.3)).
    vaskol::ICPXXTS(cmn, 4, 100, 0.5, 20000, 18000, 0.6, 0.05, 1, 1e6, qp, qc, qa, tip, ierr);
    EXPECT_EQ(tip, 1);
    ExpectClose(qa, 0.7853975 * (0.36 - 0.25) * 20000, 1e-12);
    // A failed check (Dr above 1.5): message in the run log too.
    vaskol::ICPXXTS(cmn, 4, 100, 1.6, 20000, 18000, 0.6, 0.05, 1, 1e6, qp, qc, qa, tip, ierr);
    EXPECT_EQ(ierr, 5);

    // BKM closed: q = 0.8 qc,avg / (1 + Dr^2); the cone limit 2000 pa.
    ierr = 0;
    vaskol::BKM05TS(cmn, 100, 0.5, 20000, 20000, 1.0, 0.05, 2, 1e6, 5e5, 10, 10, qp, qc, qa, tip, ierr);
    ASSERT_EQ(ierr, 0);
    ExpectClose(qp, 0.7853975 * 0.800000011920929 * 20000 / 1.25);
    vaskol::BKM05TS(cmn, 100, 0.5, 20000, 20000.001, 1.0, 0.05, 2, 1e6, 5e5, 10, 10, qp, qc, qa, tip, ierr);
    EXPECT_EQ(ierr, 9);
    // Open with a weak plug: plugged capacity above plug + annulus, IDTIP 1.
    ierr = 0;
    vaskol::BKM05TS(cmn, 100, 0.5, 20000, 20000, 1.0, 0.02, 1, 0.0, 0.0, 10, 10, qp, qc, qa, tip, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(tip, 1);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** SR/ICPXXTS ERROR   IERR =     5\n"), std::string::npos);
    EXPECT_NE(log.find("\n **** SR/BKM05TS ERROR   IERR =     9\n"), std::string::npos);
    EXPECT_NE(Listing().find("\n Routine ICPXXTS trace print\n"), std::string::npos);
}

// The plug criteria of the ICP tip (Di <= 2 (Dr - 0.3) m, the variant of
// code 3 D < 2 (Dr - 0.3) m) hold a length in m: an open 0.914 x 0.025 m
// pile in Dr 0.8 (Di 0.864 m against 1.0 m; Di / 0.036 = 24 against
// 0.083 x 40000 / 100 = 33.2) plugs, and so does a 0.9 m pile for code 3,
// with the length factor 1000 too (before, 864 mm against 1.0). The tip then
// scales as a force, the same number of kN.
TEST_F(Axial, IcpPlugCriterionIsALength) {
    Profile(1, {1.0});
    for (const auto& [mcsand, diam, wall] : std::vector<std::tuple<int, double, double>>{{4, 0.914, 0.025},
                                                                                        {3, 0.9, 0.025}}) {
        double plugged[2] = {0.0, 0.0};
        for (int u = 0; u < 2; ++u) {
            const double L = u == 0 ? 1.0 : 1000.0;
            cmn.LFACT = L;
            const double kPa = 1.0 / (L * L);
            double qp = 0.0, qc = 0.0, qa = 0.0;
            int tip = 0, ierr = 0;
            vaskol::ICPXXTS(cmn, mcsand, 100 * kPa, 0.8, 40000 * kPa, 40000 * kPa, diam * L, wall * L, 1, 1e6, qp, qc,
                            qa, tip, ierr);
            ASSERT_EQ(ierr, 0);
            EXPECT_EQ(tip, 2) << "code " << mcsand << ", length factor " << L;
            plugged[u] = qp;
        }
        ExpectClose(plugged[1], plugged[0], 1e-12);
    }
    cmn.LFACT = 1.0;
}

namespace {
// One main layer from level 0 to 20 at a seafloor at 0, and one calculation
// layer at level z with effective stress sig.
class Rev5 : public curvetest::CurveFixture {
protected:
    void Setup(double z, double sig) {
        cmn.NUMLAYM = 1;
        Profile(1, {1.0}, 1, 5);
        cmn.ZSEA = 0.0;
        cmn.ZMAIN(1) = 20.0;
        cmn.GOFAC(1) = 1.0;
        cmn.ZLAY(1) = z;
        cmn.ZBOTM.clear();
        cmn.ZBOTM.push_back(20.0);
        cmn.SIGZRES(1) = sig;
        cmn.DIAMP = 1.0;
    }
};
}  // namespace

TEST_F(Rev5, ClayStrengthParameters) {
    Setup(10, 40);
    cmn.SUTOP(1) = cmn.SUBOT(1) = 40.0;
    vaskol::R5SOIL(cmn);
    // OCR = (4 Su / sigma)^1.25 = 4^1.25, St = 2 sigma / Su = 2, nu = 0.5,
    // G = (300 - 85 sqrt(OCR - 1)) Su.
    ExpectClose(cmn.R5OCR(1), std::pow(4.0, 1.25));
    EXPECT_EQ(cmn.R5ST(1), 2.0);
    EXPECT_EQ(cmn.R5POIS(1), 0.5);
    ExpectClose(cmn.R5GMOD(1), (300 - 85 * std::sqrt(std::pow(4.0, 1.25) - 1)) * 40, 1e-12);
    EXPECT_NEAR(cmn.R5GMOD(1), 4662.89, 0.01);
    EXPECT_EQ(cmn.SURED(1), 40.0);
    EXPECT_EQ(cmn.R5DELF(1), 29.0);
    EXPECT_EQ(cmn.POIS(1), 0.5);
}

TEST_F(Rev5, SandCorrelationsFillTheMissingValues) {
    // Dr = 0.4 ln(qc / (22 sqrt(sigma pa))), phi = (21.4 Dr + 23)(1 - 0.082
    // log10(sigma / pa)), pa = 100 (kPa); qc = 22 sqrt(sigma pa) e^(2.5 Dr).
    const double sig = 150, pa = 100;
    Setup(10, sig);
    cmn.QCTOP(1) = cmn.QCBOT(1) = 15000.0;
    vaskol::R5SOIL(cmn);
    const double dr = 0.4 * std::log(15000 / (22 * std::sqrt(sig * pa)));
    ExpectClose(cmn.R5DR(1), dr, 1e-7);
    ExpectClose(cmn.R5PHI(1), (21.4 * dr + 23) * (1 - 0.082 * std::log10(sig / pa)), 1e-7);
    EXPECT_EQ(cmn.R5POIS(1), 0.30000001192092896);
    // G = pa 1000 tan(phi) sqrt(sigma / pa) / (2 (1 + nu)).
    ExpectClose(cmn.R5GMOD(1),
                100 * 1000 * std::tan(cmn.R5PHI(1) * PI / 180) * std::sqrt(sig / 100) * 0.5 / (1 + 0.30000001192092896));

    Setup(10, sig);  // phi only
    cmn.PHIM(1) = 33.0;
    vaskol::R5SOIL(cmn);
    const double g = 1 - 0.082 * std::log10(sig / pa);
    const double dr2 = (33 / g - 23) / 21.4;
    ExpectClose(cmn.R5DR(1), dr2, 1e-7);
    EXPECT_EQ(cmn.R5PHI(1), 33.0);
    ExpectClose(cmn.R5CPT(1), std::exp(2.5 * cmn.R5DR(1)) * 22 * std::sqrt(sig * pa));

    Setup(10, sig);  // Dr only
    cmn.DRM(1) = 0.6;
    vaskol::R5SOIL(cmn);
    ExpectClose(cmn.R5PHI(1), (21.4 * 0.6 + 23) * g, 1e-7);
    ExpectClose(cmn.R5CPT(1), std::exp(2.5 * 0.6) * 22 * std::sqrt(sig * pa));

    Setup(10, sig);  // nothing: the run stops with the message
    EXPECT_THROW(vaskol::R5SOIL(cmn), fem::stop_info);
    EXPECT_NE(Log().find("\n **** SR/R5SOIL : Missing sand layer strength parameter\n Layer,CPT,PHI,Dr=    1"),
              std::string::npos);
}

TEST_F(Rev5, LevelsAndTheLayerWithoutStress) {
    // Within 0.002 of the main layer's bottom: its bottom values unchanged;
    // 0.01 above it: interpolated between the table's entries at 0.001 below
    // the top (-0.001) and 0.001 above the bottom (19.999).
    Setup(19.999, 100);
    cmn.SUTOP(1) = 20.0;
    cmn.SUBOT(1) = 60.0;
    vaskol::R5SOIL(cmn);
    EXPECT_EQ(cmn.R5SU(1), 60.0);
    Setup(19.99, 100);
    cmn.SUTOP(1) = 20.0;
    cmn.SUBOT(1) = 60.0;
    vaskol::R5SOIL(cmn);
    ExpectClose(cmn.R5SU(1), 20 + 40 * (19.99 + 0.0010000000474974513) / 20.0, 1e-12);
    EXPECT_LT(cmn.R5SU(1), 60.0);
    // No effective stress: every axial value 0, Su and G keep theirs.
    Setup(10, 0);
    cmn.SUTOP(1) = cmn.SUBOT(1) = 40.0;
    cmn.SURED(1) = 7.0;
    cmn.R5GMOD(1) = 9.0;
    vaskol::R5SOIL(cmn);
    EXPECT_EQ(cmn.R5SU(1), 0.0);
    EXPECT_EQ(cmn.R5OCR(1), 0.0);
    EXPECT_EQ(cmn.SURED(1), 7.0);
    EXPECT_EQ(cmn.R5GMOD(1), 9.0);
}

namespace {
// R5AXCAP on one layer from the seafloor at 0 down to `bottom`, at level 10
// of main layer 1, pile D = 2, tip at 30.
class Capacity : public curvetest::CurveFixture {
protected:
    void Setup(const char* method, double sig, double phi, double su, double wall = 0.05, double bottom = 20.0) {
        cmn.NUMLAYM = 1;
        Profile(1, {2.0}, 1, 5);
        cmn.ZBOTM.clear();
        cmn.ZBOTM.push_back(bottom);
        cmn.METHOD(1) = method;
        cmn.DIAMP = 2.0;
        cmn.WALL = wall;
        cmn.ZTIP = 30.0;
        cmn.R5ZLAY(1) = 10.0;
        cmn.R5SIGZ(1) = sig;
        cmn.R5PHI(1) = phi;
        cmn.R5SU(1) = su;
    }
};
}  // namespace

TEST_F(Capacity, ApiSandAndClay) {
    // Sand, phi 45 (limited to 40), sigma 100, open pile, ATMPRS 100:
    // delta = 35 degrees, tau = 0.8 sigma tan(delta), below 115 x 100/101.3.
    Setup("API-93", 100, 45, 0);
    vaskol::R5AXCAP(cmn);
    const double tau = 0.8 * 100 * std::tan(35 * 3.14159 / 180);
    ExpectClose(cmn.R5TAUC(1), tau);
    EXPECT_EQ(cmn.R5TAUT(1), cmn.R5TAUC(1));
    // Tip: Nq 50, q = min(50 x 100, 12000) = 5000. The open pile's plug
    // (inner diameter 1.9) carries the inner skin friction over the 10 m
    // above the layer level, pi 1.9 x 10 tau = 3343.6, and the annulus 5000 x
    // 0.7853975 (2^2 - 1.9^2) = 1531.5: less than the plugged tip 5000 x
    // 0.7853975 x 2^2 = 15708, so these two are the tip, over the tip area.
    const double annulus = 5000 * 0.7853975 * (4 - 1.9 * 1.9);
    ExpectClose(cmn.R5QTIP(1), (PI * 1.9 * 10 * tau + annulus) / PI, 1e-12);
    EXPECT_NE(Listing().find("\n     1      10.00   1.5708E+04   3.3436E+03   1.5315E+03  INNER FRICTION + ANNULUS\n"),
              std::string::npos);
    EXPECT_NE(Log().find(" +++++ SR/R5AXCAP : API-93 OPEN PILE TIP PLUGGED IN   0 LAYERS, INNER FRICTION + "
                         "ANNULUS IN   1 LAYERS\n"),
              std::string::npos);
    // 50 m deep (the layer down to 60): pi 1.9 x 50 tau = 16718.2 and the
    // annulus exceed the plugged tip, which governs.
    Setup("API-93", 100, 45, 0, 0.05, 60.0);
    cmn.R5ZLAY(1) = 50.0;
    vaskol::R5AXCAP(cmn);
    ExpectClose(cmn.R5QTIP(1), 5000 * 0.7853975 / (PI / 4), 1e-12);
    EXPECT_NE(Listing().find("   1.6718E+04   1.5315E+03  PLUGGED\n"), std::string::npos);
    // Closed (WALL / DIAMP = 0.26): K = 1, the full tip whatever the depth.
    Setup("API-93", 100, 45, 0, 0.52);
    vaskol::R5AXCAP(cmn);
    ExpectClose(cmn.R5TAUC(1), 1.0 * 100 * std::tan(35 * 3.14159 / 180));
    ExpectClose(cmn.R5QTIP(1), 5000 * 0.7853975 / (PI / 4), 1e-12);
    Setup("API-93", 100, 45, 0, 0.5);  // 0.25: still open
    vaskol::R5AXCAP(cmn);
    ExpectClose(cmn.R5TAUC(1), 0.8 * 100 * std::tan(35 * 3.14159 / 180));
    // Clay with Su = sigma = 50: alpha 0.5, tau 25; tip 9 Su.
    Setup("API-93", 50, 0, 50);
    vaskol::R5AXCAP(cmn);
    EXPECT_EQ(cmn.R5TAUC(1), 25.0);
    EXPECT_EQ(cmn.R5TAUT(1), 25.0);
    EXPECT_EQ(cmn.R5QTIP(1), 450.0);
}

TEST_F(Capacity, GivenValuesAndMethodChoice) {
    // Given skin friction stays even with a method named; the tip is
    // computed when its given value is zero. The open pile in clay: the
    // given friction over the inner wall, pi 1.9 x 10 x 11 = 656.6, and the
    // annulus 9 x 50 x pi (2^2 - 1.9^2) / 4 = 137.8 are less than the plugged
    // 9 x 50 x pi = 1413.7 and are the tip, over the tip area pi.
    Setup("API-93", 50, 0, 50);
    cmn.R5TAUC(1) = 11.0;
    cmn.R5TAUT(1) = 0.0;
    vaskol::R5AXCAP(cmn);
    EXPECT_EQ(cmn.R5TAUC(1), 11.0);
    EXPECT_EQ(cmn.R5TAUT(1), 0.0);
    ExpectClose(cmn.R5QTIP(1), (PI * 1.9 * 10 * 11 + 9 * 50 * PI * (4 - 1.9 * 1.9) / 4) / PI, 1e-12);
    EXPECT_NE(Listing().find("\n     1      10.00   1.4137E+03   6.5659E+02   1.3784E+02  INNER FRICTION + ANNULUS\n"),
              std::string::npos)
        << Listing();
    // Six blanks: nothing computed.
    Setup("      ", 50, 0, 50);
    vaskol::R5AXCAP(cmn);
    EXPECT_EQ(cmn.R5TAUC(1), 0.0);
    EXPECT_EQ(cmn.R5QTIP(1), 0.0);
    // ICP-05 clay without cone resistance: 9 Su at the tip.
    Setup("ICP-05", 50, 0, 50);
    cmn.R5ST(1) = 1.0;
    cmn.R5PLI(1) = 20.0;
    vaskol::R5AXCAP(cmn);
    EXPECT_EQ(cmn.R5QTIP(1), 450.0);
    EXPECT_GT(cmn.R5TAUC(1), 0.0);
    // BKM-05 clay under a closed pile does not stop.
    Setup("BKM-05", 50, 0, 50, 0.6);
    cmn.R5PLI(1) = 20.0;
    vaskol::R5AXCAP(cmn);
    EXPECT_GT(cmn.R5TAUC(1), 0.0);
    // An unknown name stops the run with its message.
    Setup("XYZ-99", 50, 0, 50);
    EXPECT_THROW(vaskol::R5AXCAP(cmn), fem::stop_info);
    EXPECT_NE(Log().find("\n **** SR/R5AXCAP : Unknown calculation method\n Main layer, method =   1  XYZ-99\n\n **** Error "
                         "termination by SR/R5AXCAP\n"),
              std::string::npos);
}

TEST_F(Capacity, MethodErrorsStopWithLineAndLegend) {
    Setup("API-93", 100, 5, 0);  // phi below 10
    EXPECT_THROW(vaskol::R5AXCAP(cmn), fem::stop_info);
    const std::string text =
        "\n **** SR/R5AXCAP : Error from SR/API84SS. Layer,IERR=    1    2\n\n Error codes from this routine are:\n 1 = "
        "SIGZ < EPS   2 = PHI < 10 degr   3 = Open/closed code error\n";
    EXPECT_NE(Listing().find(text), std::string::npos);
    EXPECT_NE(Log().find(text + "\n **** Error termination by SR/R5AXCAP\n"), std::string::npos);
}

TEST_F(Rev5, AveragedConeResistanceAndStops) {
    // Two sand layers at 10 and 20 in one main layer whose cone resistance
    // grows from 0 (0.001 above the seafloor) to 20000 at its bottom: 10001
    // at level 10, 20000 at 20 (its bottom). The average over 10 -+ 3 (1.5
    // DIAMP, DIAMP = 2) at 0.6 steps: six levels at or below 10 give 10001,
    // the five above 10001 + 999.9 x (0.6, 1.2, 1.8, 2.4, 3.0).
    cmn.NUMLAYM = 1;
    Profile(2, {1.0}, 1, 5);
    cmn.ZMAIN(1) = 20.0;
    cmn.GOFAC(1) = 1.0;
    cmn.QCBOT(1) = 20000.0;
    cmn.ZLAY(1) = 10.0, cmn.ZLAY(2) = 20.0;
    cmn.SIGZRES(1) = 100.0, cmn.SIGZRES(2) = 200.0;
    cmn.DIAMP = 2.0;
    vaskol::R5SOIL(cmn);
    const double q1 = 20000 * (10 + 0.0010000000474974513) / 20.0;
    ExpectClose(cmn.R5CPT(1), q1, 1e-12);
    EXPECT_EQ(cmn.R5CPT(2), 20000.0);
    const double slope = (20000 - q1) / 10;
    ExpectClose(cmn.R5CPTA(1), (6 * q1 + 5 * q1 + slope * 9.0) / 11, 1e-9);

    // Levels that do not ascend: the interpolation error stops the run.
    Setup(10, 100);
    cmn.ZMAIN(1) = -1.0;
    EXPECT_THROW(vaskol::R5SOIL(cmn), fem::stop_info);
    EXPECT_NE(Log().find("\n **** SR/R5SOIL : Error from SR/INTPOL  LAY,IERR=    1    2\n\n **** Error termination by "
                         "SR/R5SOIL\n"),
              std::string::npos);
    // A friction angle alone at a stress so high that 1 - 0.082 log10(s/pa)
    // vanishes: the zero-division stop, its text in the run log.
    Setup(10, 1e15);
    cmn.PHIM(1) = 30.0;
    EXPECT_THROW(vaskol::R5SOIL(cmn), fem::stop_info);
    EXPECT_NE(Log().find("**** SR/R5SOIL : Zero division\n"), std::string::npos);
}

TEST_F(Capacity, BkmSandAndItsTipCode) {
    // BKM-05 sand: b = 100 (sigma/100)^0.25 2.1 (Dr - 0.1)^1.7 Ftip Fmat
    // z/ztip below the general scour; tension max(0.1 sigma, b), compression
    // max(0.1 sigma, 1.3 b). Steel (Fmat 1), open (Ftip 1), layer at 10,
    // tip at 30, seafloor 0.
    Setup("BKM-05", 100, 35, 0);
    cmn.R5DR(1) = 0.6;
    cmn.R5CPT(1) = cmn.R5CPTA(1) = 20000.0;
    cmn.R5QTIP(1) = 1.0;  // given: the tip method is not run
    vaskol::R5AXCAP(cmn);
    const double b = 100 * 1.0 * 2.1 * std::pow(0.5, 1.7) * 10.0 / 30.0;
    ExpectClose(cmn.R5TAUT(1), std::max(10.0, b), 1e-6);
    ExpectClose(cmn.R5TAUC(1), std::max(10.0, 1.3 * b), 1e-6);
    // Its tip under a wide open pile (D = 10, wall 2 mm, Dr = 0, qc 2000 pa):
    // the plugged capacity 0.7 qc A = 1.1e7 exceeds plug (5e5 + 1.3 x 5e5)
    // plus annulus: tip code 1, which stops the run.
    Setup("BKM-05", 100, 35, 0, 0.002);
    cmn.DIAMP = 10.0;
    cmn.R5DR(1) = 0.0;
    cmn.R5CPT(1) = cmn.R5CPTA(1) = 200000.0;
    cmn.R5TAUC(1) = 1.0;
    EXPECT_THROW(vaskol::R5AXCAP(cmn), fem::stop_info);
    const std::string log = Log();
    EXPECT_NE(log.find("\n **** SR/R5AXCAP : Tip code error in SR/BKM05TS\n Layer,ITIP=    1    1\n"),
              std::string::npos) << log;
}

TEST_F(Rev5, DerivedFrictionAngleTakesTheDesignReduction) {
    // sigma = pa = 100: log10(sigma/pa) = 0, so phi = 21.4 Dr + 23. A cone
    // resistance of 22 sqrt(sigma pa) e^1.5 = 2200 e^1.5 gives Dr = 0.4 x 1.5
    // = 0.6 and the characteristic angle 21.4 x 0.6 + 23 = 35.84 degrees; a
    // relative density of 0.6 alone gives the same angle. With SFTPHI 1.25
    // the layer keeps the design angle atan(tan 35.84 / 1.25) = 30.02, and
    // the axial capacity, which multiplies it back, works with 35.84:
    //   API sand: delta = 35.84 - 5 = 30.84, tau = 0.8 x 100 x tan 30.84 =
    //   47.76 (open pile), below the limit (3.35 x 35.84 - 19) x 100/101.3
    //   = 99.77; tip Nq = 40 + 10 x 0.84/5 = 41.68, q = 41.68 x 100 = 4168
    //   (qlim 10003).
    // Without the reduction the angle would come back as atan(1.25 tan
    // 35.84) = 42.27 -> 40: tau 56.02 and q 5000.
    // SFSU 1.5 acts on clay only: it changes nothing here.
    const double qc = 2200 * std::exp(1.5);
    const double phic = 21.4 * 0.6 + 23;  // 35.84
    const double phid = std::atan(std::tan(phic * PI / 180) / 1.25) * 180 / PI;
    const double tau = 0.8 * 100 * std::tan((phic - 5) * 3.14159 / 180);
    // The open pile's plug: the inner skin friction pi 1.9 x 10 tau = 2851
    // with the annulus q 0.7853975 (2^2 - 1.9^2) = 1277 stays below the
    // plugged tip 13094, so these two are the tip.
    const double q = (40 + 10 * (phic - 35) / 5) * 100;
    const double tip = (PI * 1.9 * 10 * tau + q * 0.7853975 * (4 - 1.9 * 1.9)) / PI;
    for (const bool coneOnly : {true, false}) {
        SCOPED_TRACE(coneOnly ? "cone resistance only" : "relative density only");
        Setup(10, 100);
        cmn.SFTPHI = 1.25;
        cmn.SFSU = 1.5;
        cmn.METHOD(1) = "API-93";
        cmn.DIAMP = 2.0;
        cmn.WALL = 0.05;
        cmn.ZTIP = 30.0;
        if (coneOnly)
            cmn.QCTOP(1) = cmn.QCBOT(1) = qc;
        else
            cmn.DRM(1) = 0.6;
        vaskol::R5SOIL(cmn);
        ExpectClose(cmn.R5DR(1), 0.6, 1e-7);
        ExpectClose(cmn.R5CPT(1), qc, 1e-7);
        ExpectClose(cmn.R5PHI(1), phid, 1e-7);
        EXPECT_EQ(cmn.PHIR(1), cmn.R5PHI(1));
        vaskol::R5AXCAP(cmn);
        ExpectClose(cmn.R5TAUC(1), tau, 1e-6);
        ExpectClose(cmn.R5TAUT(1), tau, 1e-6);
        ExpectClose(cmn.R5QTIP(1), tip, 1e-6);
    }
}

TEST_F(Rev5, ClayOverSandSetsEachTableRowFromItsMainLayer) {
    // The t-z/Q-z table holds the seafloor in row 1 and main layer m in rows
    // 2m (top) and 2m + 1 (bottom). Clay from 0 to 10 over sand from 10 to
    // 30: Poisson's ratio 0.5 in rows 1 to 3, 0.3 in rows 4 and 5; the sand
    // rows get the least shear modulus, the clay rows keep theirs.
    cmn.NUMLAYM = 2;
    Profile(2, {1.0}, 2, 5);
    cmn.ZSEA = 0.0;
    cmn.ZMAIN(1) = 10.0;
    cmn.ZMAIN(2) = 30.0;
    cmn.GOFAC(1) = cmn.GOFAC(2) = 1.0;
    cmn.SUTOP(1) = cmn.SUBOT(1) = 40.0;
    cmn.PHIM(2) = 35.0;
    cmn.LAYCOD(2).TYP = 2;
    cmn.ZLAY(1) = 5.0, cmn.ZLAY(2) = 20.0;
    cmn.SIGZRES(1) = 40.0, cmn.SIGZRES(2) = 150.0;
    cmn.DIAMP = 1.0;
    vaskol::R5SOIL(cmn);
    const double S03 = 0.30000001192092896;
    const std::vector<double> pois = {0.5, 0.5, 0.5, S03, S03};
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(cmn.POIS(row), pois[row - 1]) << "row " << row;
    EXPECT_EQ(cmn.G0SOIL(1), 0.0);
    EXPECT_EQ(cmn.G0SOIL(2), 0.0);
    EXPECT_EQ(cmn.G0SOIL(3), 0.0);
    EXPECT_EQ(cmn.G0SOIL(4), cmn.EPS);
    EXPECT_EQ(cmn.G0SOIL(5), cmn.EPS);
}

TEST_F(Capacity, Icp05RouteSkinFrictionAndTipChoice) {
    // Sand, open pile D = 2, wall 0.05, layer at 10, tip at 30: h = 20,
    // R = 1, R* = sqrt(1 - 0.95^2) = 0.31225, h/R* = 64.05 (above 8). With
    // qc = 10000, sigma = 100 and the interface angle 29 of the layer data:
    //   sigma'rc = 0.029 qc (sigma/100)^0.13 (h/R*)^-0.38 = 290 x 64.05^-0.38
    //   eta = qc / sqrt(100 sigma) = 100, G = qc / (0.0203 + 0.125 - 0.01216)
    //   dsigma'rd = 2 G 2e-5 / R; tau_c = (sigma'rc + dsigma'rd) tan 29,
    //   tau_t = 0.9 (0.8 sigma'rc + dsigma'rd) tan 29.
    const double qc = 10000, qa = 40000;
    Setup("ICP-05", 100, 35, 0);
    cmn.R5DELF(1) = 29.0;
    cmn.R5DR(1) = 0.6;
    cmn.R5CPT(1) = qc;
    cmn.R5CPTA(1) = qa;
    vaskol::R5AXCAP(cmn);
    const double rstar = std::sqrt(1 - 0.95 * 0.95);
    const double rc = 0.029 * qc * std::pow(20 / rstar, -0.38);
    const double G = qc / (0.0203 + 0.00125 * 100 - 1.216e-6 * 100 * 100);
    const double rd = 2 * G * 2e-5 / 1.0;
    const double tand = std::tan(29 * 3.14159 / 180);
    ExpectClose(cmn.R5TAUC(1), (rc + rd) * tand, 1e-6);
    ExpectClose(cmn.R5TAUT(1), 0.9 * (0.8 * rc + rd) * tand, 1e-6);
    // Tip of the same pile: Di = 1.9 > 2 (Dr - 0.3) = 0.6, unplugged, so the
    // annulus capacity (A - Ai) qc over A: 0.7853975 (4 - 3.61) qc / pi.
    // (The plugged capacity would be A x 0.15 qc,avg = 6000 A.)
    ExpectClose(cmn.R5QTIP(1), 0.7853975 * (4 - 3.61) * qc / PI, 1e-6);

    // A pile D = 0.5, wall 0.05: Di = 0.4 <= 0.6 and Di/0.036 = 11.1 <= 0.083
    // qc,avg / 100 = 33.2: plugged. Qp = A max((0.5 - 0.25 log10(0.5/0.036))
    // qc,avg, 0.15 qc,avg) = A x 0.21433 x 40000 = 8573 A, above the annulus
    // (1 - 0.64) qc A = 3600 A: the plugged capacity over A.
    Setup("ICP-05", 100, 35, 0);
    cmn.DIAMP = 0.5;
    cmn.R5DELF(1) = 29.0;
    cmn.R5DR(1) = 0.6;
    cmn.R5CPT(1) = qc;
    cmn.R5CPTA(1) = qa;
    vaskol::R5AXCAP(cmn);
    const double f = 0.5 - 0.25 * std::log10(0.5 / 0.036);
    EXPECT_NEAR(f, 0.21433, 1e-5);
    ExpectClose(cmn.R5QTIP(1), 0.7853975 * f * qa / (PI / 4), 1e-6);

    // Clay: the tip is 0.4 (open) or 0.8 (closed) x the smaller of qc and its
    // average: min(3000, 2000) = 2000 gives 800 and 1600, not 9 Su = 450.
    for (const double wall : {0.05, 0.52}) {
        Setup("ICP-05", 50, 0, 50, wall);
        cmn.R5ST(1) = 1.0;
        cmn.R5PLI(1) = 20.0;
        cmn.R5CPT(1) = 3000.0;
        cmn.R5CPTA(1) = 2000.0;
        vaskol::R5AXCAP(cmn);
        ExpectClose(cmn.R5QTIP(1), wall < 0.5 ? 800.0 : 1600.0, 1e-7);
    }
}

TEST_F(Capacity, EveryMethodErrorHasItsLegend) {
    struct Case {
        const char* method;
        double phi, su;
        std::function<void(vaskol::VaskolCommon&)> prepare;
        std::string text;
    };
    const std::string head = "\n Error codes from this routine are:\n";
    const std::string cptLegend =
        " 1,2 = MCSAND error   3 = SIGZ < EPS   4 = Dr < 0.0\n 5 = Dr > 1.5   6-9 = CPT qc problem  10 = DIA";
    const std::string cptLegendEnd =
        " < 0.05m\n 11 = DIAM > 10m   12 = WALL < 1mm   13 = DIAINS < 0.0\n 14,15 = Open/closed tip code error\n";
    const std::vector<Case> cases = {
        {"API-93", 0, 0, [](auto&) {},  // clay without strength: Su < EPS
         "\n **** SR/R5AXCAP : Error from SR/API87SC. Layer,IERR=    1    2\n" + head +
             " 1 = SIGZ < EPS   2 = Su < EPS\n"},
        {"BKM-05", 35, 0, [](auto& c) { c.R5DR(1) = 2.5; },
         "\n **** SR/R5AXCAP : Error from SR/BKM05SS. Layer,IERR=    1    2\n" + head +
             " 1 = SIGZ < EPS   2 = Dr < 0.1 or Dr > 2.0\n 3 = Present layer is below pile tip\n 4 = Open/closed pile "
             "tip code error\n"},
        {"ICP-05", 35, 0, [](auto& c) { c.R5DELF(1) = 29.0; },  // no cone resistance
         "\n **** SR/R5AXCAP : Error from SR/ICP05SS. Layer,IERR=    1    2\n" + head +
             " -1 or -2 = MCSAND error   1 = SIGZ < EPS   2 = QCPT < EPS\n 3 = DISTH < -EPS   4 = Radius < 0.01m   5 = "
             "Wall < 1mm\n 6 = DELTAF < EPS and D50 < EPS  7 = Open/closed code error\n 8 = Radius-Wall is negative\n"},
        {"ICP-05", 0, 50,
         [](auto& c) {
             c.R5ST(1) = 0.5;
             c.R5PLI(1) = 20.0;
         },
         "\n **** SR/R5AXCAP : Error from SR/ICP96SC. Layer,IERR=    1    5\n" + head +
             " 1 = SIGZ < EPS   2 = H/R < 8   3 = Ip < 0.1 %\n 4 = OCR < 0.1 and SuCMP < EPS  5 = St < 0.9\n 100+N = "
             "SR/INTPOL error\n"},
        {"BKM-05", 0, 50, [](auto&) {},  // no plasticity index
         "\n **** SR/R5AXCAP : Error from SR/BKM05SC. Layer,IERR=    1    2\n" + head +
             " 1 = SIGZ < EPS   2 = Ip < EPS   3 = Su < EPS\n 4 or 5 = Open/closed pile tip code error\n"},
        // The tip methods, with the skin friction given.
        {"API-93", 0.5, 0, [](auto& c) { c.R5TAUC(1) = 1.0; },
         "\n **** SR/R5AXCAP : Error from SR/APITipResistance. Layer,IERR=    1    4\n" + head +
             " 1,2 = MCSAND error   3 = SIGZ < EPS   4 = PHI < 1 degree\n"},
        {"ICP-05", 35, 0,
         [](auto& c) {
             c.R5TAUC(1) = 1.0;
             c.R5DR(1) = 1.6;
             c.R5CPT(1) = c.R5CPTA(1) = 20000.0;
         },
         "\n **** SR/R5AXCAP : Error from SR/ICPXXTS. Layer,IERR=    1    5\n" + head + cptLegend + "m" + cptLegendEnd},
        {"BKM-05", 35, 0,
         [](auto& c) {
             c.R5TAUC(1) = 1.0;
             c.R5DR(1) = 0.6;
         },  // no cone resistance: codes 6 then 8
         "\n **** SR/R5AXCAP : Error from SR/BKM05TS. Layer,IERR=    1    8\n" + head + cptLegend + "M" + cptLegendEnd},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text.substr(0, 70));
        Setup(k.method, 100, k.phi, k.su);
        k.prepare(cmn);
        EXPECT_THROW(vaskol::R5AXCAP(cmn), fem::stop_info);
        EXPECT_NE(Listing().find(k.text), std::string::npos) << testsupport::ReadFile("VASKOL.LIS");
        EXPECT_NE(Log().find(k.text + "\n **** Error termination by SR/R5AXCAP\n"), std::string::npos)
            << testsupport::ReadFile("VASKOL.MLG");
        std::filesystem::remove("VASKOL.LIS");
        std::filesystem::remove("VASKOL.MLG");
    }
}

TEST_F(Rev5, ALayerAtItsMainLayerBottomTakesTheBottomValues) {
    // Main layer 1 from 0 to 20 (Su 20 at the top, 60 at the bottom) over
    // main layer 2 (Su 100). A layer of main layer 1 at the level 20 lies
    // within 0.002 of its bottom: Su = 60. Interpolating in the table would
    // give the value halfway between the entries at 19.999 (60) and 20.001
    // (100): 80. At 19.99 (0.01 above) the table is used: 20 + 40 x 19.991/20.
    for (const double z : {20.0, 19.9985, 19.99}) {
        SCOPED_TRACE(z);
        cmn.NUMLAYM = 2;
        Profile(1, {1.0}, 2, 5);
        cmn.ZSEA = 0.0;
        cmn.ZMAIN(1) = 20.0;
        cmn.ZMAIN(2) = 40.0;
        cmn.GOFAC(1) = cmn.GOFAC(2) = 1.0;
        cmn.SUTOP(1) = 20.0;
        cmn.SUBOT(1) = 60.0;
        cmn.SUTOP(2) = cmn.SUBOT(2) = 100.0;
        cmn.ZLAY(1) = z;
        cmn.SIGZRES(1) = 100.0;
        vaskol::R5SOIL(cmn);
        if (z > 19.995)
            EXPECT_EQ(cmn.R5SU(1), 60.0);
        else
            ExpectClose(cmn.R5SU(1), 20 + 40 * (19.99 + 0.0010000000474974513) / 20.0, 1e-12);
    }
}

TEST_F(Axial, TheVariantsTheAxialCapacityDoesNotUse) {
    Profile(1, {1.0});
    const double pi = 3.14159, tand = std::tan(29 * pi / 180);
    // ICP-05 sand, variant 5 (Jardine et al. 2005, the offshore form):
    // tau = 0.023 (compression) or 0.016 (tension) qc (sigma/100)^0.1 Ar^0.2
    // max(h/D, 4 sqrt Ar)^-0.4 tan(delta), no 0.9 for an open pile. R = 1,
    // t = 0.05: D = 2, Di = 1.9, Ar = 1 - 0.95^2 = 0.0975, 4 sqrt Ar = 1.249,
    // h/D = 20/2 = 10; closed: Ar = 1, max(10, 4) = 10.
    const double qc = 20000, sig = 100;
    for (const int idopcl : {1, 2}) {
        double tc = 0, tt = 0;
        int ierr = 0;
        vaskol::ICP05SS(cmn, 5, sig, qc, 20, 1.0, 0.05, 29, 0, idopcl, tc, tt, ierr);
        ASSERT_EQ(ierr, 0);
        const double Ar = idopcl == 1 ? 0.0975 : 1.0;
        const double common = std::pow(Ar, 0.2) * std::pow(10.0, -0.4) * tand;
        ExpectClose(tc, 0.023 * qc * common, 1e-6);
        ExpectClose(tt, 0.016 * qc * common, 1e-6);
    }

    // API tip, variant 1: phi' = min(35, max(20, phi)); Nq = 4 phi' - 100,
    // or 11.6 tan^2(45 + phi'/2) tan phi' below 30, at most 40; qlim =
    // min(10000, 265 tan^5.5(45 + phi'/2)); a given SIGMAX is not used.
    //   phi 25: Nq = 11.6 x 1.5697^2 x 0.46631 = 13.33, qlim = 265 x
    //           1.5697^5.5 = 3164: q = 1333 at sigma 100;
    //   phi 32: Nq = 28, qlim = 265 x 1.8040^5.5 = 6807: q = 2800;
    //   phi 40 -> 35: Nq = 40, qlim = 265 x 1.9210^5.5 = 9607: at sigma 300
    //           q = min(12000, 9607), the limit.
    auto tp = [&](double phi) { return std::tan(0.7853975 + phi * pi / 180 / 2); };
    struct Case { double phi, sig, q; };
    const Case cases[] = {{25, 100, 11.600000381469727 * tp(25) * tp(25) * std::tan(25 * pi / 180) * 100},
                          {32, 100, 2800},
                          {40, 300, 265 * std::pow(tp(35), 5.5)}};
    EXPECT_NEAR(cases[0].q, 1333, 1);
    EXPECT_NEAR(cases[2].q, 9607, 1);
    EXPECT_GT(265 * std::pow(tp(32), 5.5), 2800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        double qp = 0, qcore = 0, qa = 0;
        int tip = 0, ierr = 0;
        vaskol::APITipResistance(cmn, 1, c.sig, c.phi, 1.0, 2.0, 0.05, 1e6, 1, qp, qcore, qa, tip, ierr);
        ASSERT_EQ(ierr, 0);
        ExpectClose(qp, 0.7853975 * 4 * c.q, 1e-9);
    }

    // ICP tip, variant 3: 0.13 for the closed pile (D = 3.6: 1 - 0.5 log10(100)
    // = 0, so 0.13 qc,avg governs), 0.065 in the open pile's Qp, and an open
    // pile is plugged exactly when D < 2 (Dr - 0.3).
    double qp = 0, qcore = 0, qa = 0;
    int tip = 0, ierr = 0;
    const double A36 = 0.7853975 * 3.6 * 3.6;
    vaskol::ICPXXTS(cmn, 3, 100, 0.6, 10000, 10000, 3.6, 0.05, 2, 1e6, qp, qcore, qa, tip, ierr);
    ASSERT_EQ(ierr, 0);
    ExpectClose(qp, A36 * 0.13 * 10000, 1e-7);
    // Open, D = 3.6 not below 0.6: unplugged, Qp = 0.065 qc,avg A = 650 A
    // above the annulus (1 - (3.5/3.6)^2) 10000 A = 548 A.
    vaskol::ICPXXTS(cmn, 3, 100, 0.6, 10000, 10000, 3.6, 0.05, 1, 1e6, qp, qcore, qa, tip, ierr);
    EXPECT_EQ(tip, 1);
    ExpectClose(qp, A36 * 0.065 * 10000, 1e-7);
    // Open, D = 0.5 below 2 (0.6 - 0.3) = 0.6: plugged in variant 3, while
    // variant 4 also asks Di/0.036 = 11.1 <= 0.083 x 10000/100 = 8.3 and
    // finds the pile unplugged. Plugged: max(Qp, Qa) with Qp = A max(0.21433,
    // 0.065) qc,avg and Qa = 0.36 A x 5000.
    const double A05 = 0.7853975 * 0.25;
    vaskol::ICPXXTS(cmn, 3, 100, 0.6, 5000, 10000, 0.5, 0.05, 1, 1e6, qp, qcore, qa, tip, ierr);
    EXPECT_EQ(tip, 2);
    ExpectClose(qp, A05 * (0.5 - 0.25 * std::log10(0.5 / 0.036)) * 10000, 1e-7);
    vaskol::ICPXXTS(cmn, 4, 100, 0.6, 5000, 10000, 0.5, 0.05, 1, 1e6, qp, qcore, qa, tip, ierr);
    EXPECT_EQ(tip, 1);
    // The other way round: Dr = 0.55, D = 0.5 not below 2 (0.55 - 0.3) = 0.5
    // (the inner diameter 0.4 would be): unplugged in variant 3, while
    // variant 4 with qc,avg 20000 (11.1 <= 16.6) finds it plugged.
    vaskol::ICPXXTS(cmn, 3, 100, 0.55, 5000, 20000, 0.5, 0.05, 1, 1e6, qp, qcore, qa, tip, ierr);
    EXPECT_EQ(tip, 1);
    vaskol::ICPXXTS(cmn, 4, 100, 0.55, 5000, 20000, 0.5, 0.05, 1, 1e6, qp, qcore, qa, tip, ierr);
    EXPECT_EQ(tip, 2);
}

// As designed (the reference says so): a sand described by its friction
// angle alone gets its relative density and cone resistance from the design
// angle, and a clay its sensitivity from the design Su, so the material
// factors lower these axial values. At sigma = pa = 100 (log10 1 = 0):
//   SFTPHI 1.25: phi_d = atan(0.70021 / 1.25) = atan(0.56017) = 29.256
//   degrees, Dr = (phi_d - 23) / 21.4 = 0.29234 and qc = 22 sqrt(100 x 100)
//   e^(2.5 Dr) = 2200 e^0.73085 = 4569, where the characteristic angle would
//   give Dr = 12 / 21.4 = 0.56075 and qc = 2200 e^1.40187 = 8938;
//   SFSU 1.5 on Su 40 at sigma 40: St = 2 x 40 / (40 / 1.5) = 3, not 2.
TEST_F(Rev5, AnAngleAloneGivesDensityAndConeResistanceFromTheDesignAngle) {
    Setup(10, 100);
    cmn.SFTPHI = 1.25;
    cmn.PHIM(1) = 35.0;
    vaskol::R5SOIL(cmn);
    const double phid = std::atan(std::tan(35.0 * PI / 180) / 1.25) * 180 / PI;
    EXPECT_NEAR(phid, 29.26, 0.005);
    const double dr = (phid - 23.0) / 21.399999618530273;
    ExpectClose(cmn.R5DR(1), dr, 1e-12);
    ExpectClose(cmn.R5CPT(1), 2200.0 * std::exp(2.5 * dr), 1e-12);
    EXPECT_NEAR(cmn.R5CPT(1), 4569.0, 0.5);

    Setup(10, 40);
    cmn.SFSU = 1.5;
    cmn.SUTOP(1) = cmn.SUBOT(1) = 40.0;
    vaskol::R5SOIL(cmn);
    ExpectClose(cmn.R5ST(1), 3.0, 1e-12);
}
