// The profile's unit factors. A description is written in kN and m; the
// factors turn every value read, and every constant of the curve and
// capacity laws with them, into the units of the files. So one description
// run with a force factor F and a length factor L gives each stress F / L^2
// times, each length L times, each unit weight F / L^3 times, and each
// stress per length F / L^3 times the value of the run with factors 1.
#include "SoilDescriptionFixture.hpp"

#include "TempDir.hpp"

#include "vaskol/CurveRoutines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using vaskoltest::Description;
using vaskoltest::ReadText;
using vaskoltest::Replace;
using vaskoltest::Sections;

namespace {

// Four main layers, sand over clay twice, one axial method for all; the
// codes name a p-y, t-z and Q-z code per main layer. The clay of main layer
// 2 is soft (Su 20 to 40 kPa), that of main layer 4 stiff (Su 80 to 150 kPa
// over SUSTIF 50 kPa). The pile of the capacity is open-ended (2 m x 0.05 m,
// tip at 35 m). Pile diameters 1 and 2 m.
struct Site {
    std::string method;                 // axial method code of every main layer
    std::vector<std::string> codes;     // "PY TZ QZ" of main layers 1 .. 4
    std::vector<std::string> sands;     // "QCTOP QCBOT PHI DR" of main layers 1 and 3
};

Sections SiteSections(const Site& s, const std::string& ffact, const std::string& lfact) {
    Sections p = vaskoltest::Rev5Sections();
    Replace(p, "CONTROL SECTION",
            " BH-1\n " + ffact + "   FFACT\n " + lfact + "   LFACT\n 4     NUMLAYM\n 0     NUMDSP\n 100.0 ATMPRS\n"
            " 1     JPRINT\n 0     JECHO\n");
    Replace(p, "GENERAL SOIL DATA", " 10.05 12.0 50.0   GAMWAT ZCYCPY SUSTIF\n 1.1 1.2 1.0 1.0\n");
    Replace(p, "PILE DIAMETERS", " 100.0\n 1.0 2.0\n");
    Replace(p, "ELASTIC SOIL DATA", " 10000.0 1000.0 0.3\n");
    Replace(p, "SEAFLOOR AND SCOUR", " 0.0 0.5 1.0 30.0\n 0.0 10.05\n");
    Replace(p, "SOIL MAIN LAYERS",
            "  1 10.0 19.5 " + s.sands[0] + " 0.0 0.0 0.0 0.0 0.0 12000.0\n"
            "  2 20.0 18.0 0.0 0.0 0.0 0.0 20.0 40.0 35.0 0.02 0.5 0.0\n"
            "  3 30.0 20.5 " + s.sands[1] + " 0.0 0.0 0.0 0.0 0.0 0.0\n"
            "  4 40.0 19.0 0.0 0.0 0.0 0.0 80.0 150.0 25.0 0.005 0.25 0.0\n");
    std::string skin = "  2.0 0.05 35.0 1\n";
    for (int m = 1; m <= 4; ++m)
        skin += "  " + std::to_string(m) + " " + s.method + " 0 0 0 0 0 0 1.2 0.8 0.05\n";
    Replace(p, "SKIN FRICTION AND TIP RESISTANCE", skin);
    std::string sub = "  0\n";
    const char* bottoms[4] = {"10.0", "20.0", "30.0", "40.0"};
    for (int m = 1; m <= 4; ++m) {
        sub += "  " + std::to_string(m) + " " + bottoms[m - 1] + " 3 " + s.codes[m - 1] + " " + (m == 2 ? "1" : "0");
        if (s.codes[m - 1].substr(0, 3) == "600") sub += " 500.0 0.5 0.0 0.0 0.0";
        sub += "\n";
    }
    Replace(p, "LAYER SUBDIVISION AND CODES", sub);
    return p;
}

// The sites: every p-y, t-z and Q-z code of revision 5 but the manual ones,
// and each axial method on sand and clay.
std::vector<Site> Sites() {
    return {
        {"1", {"287 293 293", "570 214 214", "284 200 200", "214 100 101"}, {"0.0 0.0 34.0 0.0", "0.0 0.0 0.0 0.7"}},
        {"2", {"404 102 102", "600 103 103", "588 293 200", "404 200 293"}, {"10.0 20.0 0.0 0.0", "0.0 0.0 36.0 0.0"}},
        {"3", {"100 101 100", "287 214 214", "380 200 200", "380 293 293"}, {"8.0 16.0 0.0 0.6", "25.0 30.0 0.0 0.0"}},
        {"3", {"101 100 101", "214 293 293", "102 214 214", "103 102 103"}, {"0.0 0.0 0.0 0.5", "0.0 0.0 30.0 0.8"}},
        {"1", {"103 103 102", "404 293 293", "214 214 214", "287 200 200"}, {"0.0 0.0 0.0 0.5", "15.0 25.0 0.0 0.0"}},
    };
}

// One whole run of the generator on the description; the state is left as
// the main routine leaves it after its only profile.
std::unique_ptr<vaskol::VaskolCommon> RunGenerator(const std::string& text) {
    testsupport::TempDir dir;
    std::ofstream("VASKOL.INP") << text;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    auto curves = vaskol::CreateCurveRoutines();
    const int code = vaskol::CONTRL(*cmn, *curves);
    EXPECT_EQ(code, 0) << ReadText("VASKOL.MLG");
    return cmn;
}

// a is expected to be f times b, to 1e-12 of the larger of the two. The
// first mismatches of a comparison are reported, and their count.
struct Mismatches {
    int count = 0;
    std::string text;
};

::testing::AssertionResult Scaled(double a, double b, double f) {
    const double want = f * b;
    if (std::fabs(a - want) <= 1e-12 * std::max(std::fabs(a), std::fabs(want))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not " << f << " x " << b;
}

// The run with factors (F, L) against the run with factors 1.
void ExpectScaled(const vaskol::VaskolCommon& s, const vaskol::VaskolCommon& one, double F, double L,
                  const std::string& what) {
    const double S = F / L / L;  // stress
    Mismatches m;
    auto expect = [&m](const ::testing::AssertionResult& r, const std::string& where) {
        if (r) return;
        if (++m.count <= 8) m.text += "\n  " + where + ": " + r.message();
    };
    ASSERT_EQ(s.NUMLAY, one.NUMLAY) << what;
    ASSERT_EQ(s.NUMDIA, one.NUMDIA) << what;
    for (int L1 = 1; L1 <= one.NUMLAY; ++L1) {
        const std::string at = what + " layer " + std::to_string(L1);
        expect(Scaled(s.ZLAY(L1), one.ZLAY(L1), L), at);
        expect(Scaled(s.DEPTH(L1), one.DEPTH(L1), L), at);
        expect(Scaled(s.SIGZRES(L1), one.SIGZRES(L1), S), at);
        expect(Scaled(s.GAMEFF(L1), one.GAMEFF(L1), S / L), at);
        expect(Scaled(s.SURED(L1), one.SURED(L1), S), at);
        expect(Scaled(s.PHIR(L1), one.PHIR(L1), 1.0), at);
        // The axial capacity of the layer.
        expect(Scaled(s.R5CPT(L1), one.R5CPT(L1), S), at);
        expect(Scaled(s.R5CPTA(L1), one.R5CPTA(L1), S), at);
        expect(Scaled(s.R5GMOD(L1), one.R5GMOD(L1), S), at);
        expect(Scaled(s.R5TAUC(L1), one.R5TAUC(L1), S), at + " skin friction in compression");
        expect(Scaled(s.R5TAUT(L1), one.R5TAUT(L1), S), at + " skin friction in tension");
        expect(Scaled(s.R5QTIP(L1), one.R5QTIP(L1), S), at + " tip resistance");
        for (int d = 1; d <= one.NUMDIA; ++d) {
            ASSERT_EQ(s.NPY(d, L1), one.NPY(d, L1)) << at;
            ASSERT_EQ(s.NTZ(d, L1), one.NTZ(d, L1)) << at;
            ASSERT_EQ(s.NQZ(d, L1), one.NQZ(d, L1)) << at;
            for (int k = 1; k <= 29; ++k) {
                const std::string pt = at + " diameter " + std::to_string(d) + " point " + std::to_string(k);
                expect(Scaled(s.PYP(k, d, L1), one.PYP(k, d, L1), S), pt + " p-y");
                expect(Scaled(s.PYDSP(k, d, L1), one.PYDSP(k, d, L1), L), pt + " p-y");
                expect(Scaled(s.TZT(k, d, L1), one.TZT(k, d, L1), S), pt + " t-z");
                expect(Scaled(s.TZDSP(k, d, L1), one.TZDSP(k, d, L1), L), pt + " t-z");
                expect(Scaled(s.QZQ(k, d, L1), one.QZQ(k, d, L1), S), pt + " Q-z");
                expect(Scaled(s.QZDSP(k, d, L1), one.QZDSP(k, d, L1), L), pt + " Q-z");
            }
        }
    }
    EXPECT_EQ(m.count, 0) << what << m.text;
}

// A revision-4 site, for the codes whose values come from its soil types:
// the carbonate sand p-y curve (code 588, its limit from J as a slope in
// kPa/m and OCR as an intercept in kPa) and the t-z code 588; the clay's OCR
// for the KTR curve.
Sections Rev4Site(const std::string& layers, const std::string& ffact, const std::string& lfact) {
    Sections p = vaskoltest::Rev4Sections();
    Replace(p, "CONTROL SECTION",
            " " + ffact + "   FFACT\n " + lfact + "   LFACT\n 2     NUMTYP\n 3     NUMTQZ\n 4     NUMLAY\n 2     MIDBOT\n"
            " 0     NUMDSP\n 100.0 ATMPRS\n 1     JPRINT\n 0     JECHO\n");
    Replace(p, "SOIL TYPES",
            "  NUM GAMTOT PHI SU0 SU100 EPS50 OCR APIJ IOPEN TRES TZZRES\n"
            "  1 20.0 32.0 0.0 0.0 0.0 40.0 0.8 0 0.0 0.0\n"
            "  2 18.0 0.0 20.0 120.0 0.01 2.0 0.5 1 0.9 0.05\n");
    Replace(p, "LAYERS", layers);
    return p;
}

TEST(UnitFactors, ForceAndLengthFactorsScaleEveryCurveAndTheCapacity) {
    int n = 0;
    std::vector<std::pair<std::function<std::string(const std::string&, const std::string&)>, int>> sites;
    for (const Site& site : Sites())
        sites.emplace_back([site](const std::string& f, const std::string& l) { return Description(SiteSections(site, f, l), 5); }, 5);
    for (const std::string layers : {"  1 2 1 20.0 588 588 200\n  3 4 2 40.0 380 214 293\n",
                                     "  1 2 1 20.0 284 200 214\n  3 4 2 40.0 404 293 100\n"})
        sites.emplace_back([layers](const std::string& f, const std::string& l) { return Description(Rev4Site(layers, f, l), 4); }, 4);
    for (const auto& [site, revision] : sites) {
        const std::string what = "revision " + std::to_string(revision) + " site " + std::to_string(++n);
        const auto one = RunGenerator(site("1.0", "1.0"));
        // The run with factors 1 has curves in every layer below the seafloor.
        ASSERT_GT(one->NUMLAY, 0) << what;
        for (const auto& [F, L, f, l] : std::vector<std::tuple<double, double, std::string, std::string>>{
                 {1000.0, 1.0, "1000.0", "1.0"}, {1.0, 1000.0, "1.0", "1000.0"}, {1000.0, 0.001, "1000.0", "0.001"}}) {
            const auto scaled = RunGenerator(site(f, l));
            ExpectScaled(*scaled, *one, F, L, what + " with factors " + f + ", " + l);
        }
    }
}

}  // namespace

namespace {

// The example jacket's soil (examples/jacket4-superstructure), written in kN
// and m with the force factor 1000: medium dense sand, phi 35 degrees, unit
// weight 20 kN/m3 under water of 10.05 kN/m3, API-93 tip, eight layers of
// 5 m with curves at their mid-levels z. The plugged unit tip resistance is
// Nq s'v = 40 x 9.95 z kPa up to the limit 9.6 MPa of the angle (reached
// below z = 24.1 m), in N/m2: 9.95e5 at z = 2.5 m, 9.6e6 from z = 27.5 m on.
// The open 2.0 x 0.05 m pile does not plug at any of these levels: its inner
// skin friction (0.8 s'v tan 30 degrees up to the limit 98.25 x 100/101.3 =
// 96.99 kPa, on the inner diameter 1.9 m, each layer's value over its part
// above z) and the annulus q 0.7853975 (2^2 - 1.9^2) stay below the plugged
// q pi, and are the tip: at z = 37.5 m pi 1.9 (5 x 4.596 (2.5 + 7.5 + 12.5
// + 17.5) + 96.99 (5 x 3 + 2.5)) = 15.62 MN and 2.941 MN against 30.16 MN.
TEST(UnitFactors, ExampleJacketSandTipInNewtons) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(testsupport::SourceDir() / "examples" / "jacket4-superstructure" / "VASKOL.INP",
                               "VASKOL.INP");
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    auto curves = vaskol::CreateCurveRoutines();
    ASSERT_EQ(vaskol::CONTRL(*cmn, *curves), 0) << ReadText("VASKOL.MLG");
    ASSERT_EQ(cmn->NUMLAY, 8);
    const double pi = 4.0 * std::atan(1.0);
    const double limit = (3.3499999046325684 * 35.0 - 19.0) * 100.0 / 101.30000305175781;
    auto tau = [&](double z) { return std::min(0.8 * 9.95 * z * std::tan(30.0 * 3.14159 / 180.0), limit); };
    double above = 0.0;  // the inner skin friction per metre of perimeter down to the layer top, kN/m
    for (int L = 1; L <= 8; ++L) {
        const double z = 2.5 + 5.0 * (L - 1);
        const double q = std::min(40.0 * 9.95 * z, 9600.0) * 1000.0;  // N/m2
        const double inner = pi * 1.9 * (above + 2.5 * tau(z)) * 1000.0;
        const double annulus = q * 0.7853975 * (4.0 - 1.9 * 1.9);
        above += 5.0 * tau(z);
        ASSERT_LT(inner + annulus, q * 0.7853975 * 4.0) << "layer " << L;
        const double tip = (inner + annulus) / pi;
        double top = 0.0;
        for (int k = 1; k <= 29; ++k) top = std::max(top, cmn->QZQ(k, 1, L));
        // The angle 35 reaches the tables through atan(tan(phi)): to 1e-5.
        EXPECT_NEAR(top / tip, 1.0, 1e-5) << "layer " << L << ": " << top << " N/m2";
        EXPECT_NEAR(cmn->R5QTIP(L) / tip, 1.0, 1e-5) << "layer " << L;
    }
    EXPECT_NEAR(cmn->R5QTIP(8) * pi / (15.62e6 + 2.941e6), 1.0, 1e-3);
}

}  // namespace
