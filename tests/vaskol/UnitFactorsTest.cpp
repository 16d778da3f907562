// The profile's unit factors. A description is written in kN and m; the
// factors turn every value read, and every constant of the curve and
// capacity laws with them, into the units of the files. So one description
// run with a force factor F and a length factor L gives each stress F / L^2
// times, each length L times, each unit weight F / L^3 times, and each
// stress per length F / L^3 times the value of the run with factors 1.
#include "SoilDescriptionFixture.hpp"
#include "UnitFactorSites.hpp"
#include "VrxScaling.hpp"

#include "TempDir.hpp"

#include "vaskol/CurveRoutines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "BuildTree.hpp"

using vaskoltest::Description;
using vaskoltest::ReadText;
using vaskoltest::Replace;
using vaskoltest::Sections;
using vaskoltest::Site;
using vaskoltest::SiteSections;
using vaskoltest::Sites;
using vaskoltest::Rev5Control;

namespace {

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

namespace {

// Whole runs of the generator on one description with the factors (F, L),
// compared with the run with factors 1 file by file: every number of
// "VASKOL.VRX", "soil_70.fem" and "soil_talmo.fem" is L^a F^b times the
// number of the run with factors 1, (a, b) the dimension of its field, to
// the digits the file keeps.
struct Files {
    std::vector<vaskoltest::Card> vrx;
    std::string soil70, talmo, log;
};

// The description as the site gives it for factors written f and l; the
// pile node file (levels and diameters times L) when the site divides at
// pile nodes.
struct InvarianceSite {
    std::string name;
    std::function<std::string(const std::string&, const std::string&)> text;
    std::function<void(double)> plot;
};

Files RunFiles(const InvarianceSite& site, const std::string& f, const std::string& l, double L) {
    testsupport::TempDir dir;
    std::ofstream("VASKOL.INP") << site.text(f, l);
    if (site.plot) site.plot(L);
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    auto curves = vaskol::CreateCurveRoutines();
    const int code = vaskol::CONTRL(*cmn, *curves);
    Files files;
    files.log = ReadText("VASKOL.MLG");
    EXPECT_EQ(code, 0) << site.name << " with factors " << f << ", " << l << "\n" << files.log;
    files.vrx = vaskoltest::Cards("VASKOL.VRX");
    files.soil70 = ReadText("soil_70.fem");
    files.talmo = ReadText("soil_talmo.fem");
    return files;
}

using Compare = vaskoltest::ScaledCompare;

std::vector<std::vector<std::string>> Words(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        lines.emplace_back();
        for (std::string word; w >> word;) lines.back().push_back(word);
    }
    return lines;
}

// The USFOS soil files line by line: mode 2 ("soil_70.fem": soil lines,
// level lines, curves under ELPLCURV/HYPELAST) or 1 ("soil_talmo.fem":
// MISOPL cards). The material number's last digit is the curve kind: forces
// per length for p-y and t-z, forces for Q-z.
void CompareUsfos(const std::string& a, const std::string& b, double F, double L, int mode, Compare& cmp) {
    const auto wa = Words(a), wb = Words(b);
    ASSERT_EQ(wa.size(), wb.size()) << cmp.what << " mode " << mode;
    int kind = 0;
    int pairs = 0;
    for (std::size_t i = 0; i < wa.size(); ++i) {
        const std::string where = cmp.what + (mode == 2 ? " soil_70.fem line " : " soil_talmo.fem line ") +
                                  std::to_string(i + 1);
        ASSERT_EQ(wa[i].size(), wb[i].size()) << where;
        if (wa[i].empty() || wa[i][0][0] == '\'') continue;
        auto num = [&](std::size_t k, double f, double rel, double floor) {
            cmp(std::stod(wa[i][k]), std::stod(wb[i][k]), f, rel, floor, where);
        };
        const std::string& head = wa[i][0];
        if (head == "SOILCHAR") {
            EXPECT_EQ(wa[i][1], wb[i][1]) << where;  // the soil id
            for (std::size_t k = 3; k <= 4; ++k) num(k, L, 1e-3, 1e-3);
            for (std::size_t k = 5; k <= 6; ++k) num(k, 1.0, 1e-6, 0.0);
        } else if (head == "ELPLCURV" || head == "HYPELAST") {
            EXPECT_EQ(wa[i][1], wb[i][1]) << where;
            kind = std::stoi(wb[i][1]) % 10;
        } else if (head == "MISOPL") {
            num(1, 1.0, 0.0, 0.0);
            kind = static_cast<int>(std::lround(std::stod(wb[i][1]))) % 10;
            pairs = -2;  // the line of zeros, then the count
        } else if (mode == 1 && pairs < 0) {
            if (++pairs == 0) pairs = std::stoi(wb[i][0]);
            EXPECT_EQ(wa[i], wb[i]) << where;
        } else if (wa[i].size() == 5) {
            // A layer: its levels (0.01 of the run with factors 1, and the
            // digits of the other), and its three material numbers.
            for (std::size_t k = 0; k <= 1; ++k) num(k, L, 0.0, 0.0101);
            for (std::size_t k = 2; k <= 4; ++k) EXPECT_EQ(wa[i][k], wb[i][k]) << where;
        } else if (wa[i].size() == 2) {
            const double force = kind == 3 ? F : F / L;
            // Eight digits (0.1 to 0.99999999) or six, each value rounded.
            num(0, force, mode == 1 ? 1.2e-7 : 2e-5, 1e-9);
            num(1, L, mode == 1 ? 1.2e-7 : 2e-5, 1e-12);
            if (mode == 1) --pairs;
        } else {
            ADD_FAILURE() << where << ": a line of " << wa[i].size() << " words";
        }
    }
}

void ExpectFilesScaled(const Files& s, const Files& one, double F, double L, const std::string& what) {
    Compare cmp{what, 0, ""};
    vaskoltest::CompareVrx(s.vrx, one.vrx, F, L, cmp);
    CompareUsfos(s.soil70, one.soil70, F, L, 2, cmp);
    CompareUsfos(s.talmo, one.talmo, F, L, 1, cmp);
    EXPECT_EQ(cmp.count, 0) << what << cmp.text;
}

// A very soft clay over sand: Su 0.5 kPa at the seafloor rising to 1.5 kPa
// at 10 m, five sub-layers (curves at 1, 3, 5, 7 and 9 m: Su 0.6 to 1.4 kPa),
// API-87 p-y curves (Matlock's soft clay), API-93 t-z and Q-z curves. In kN
// and mm its strengths are 0.6e-6 to 1.4e-6 kN/mm2, in MN and mm 0.6e-9 to
// 1.4e-9: below the limits 1e-6 and 1e-10 of the laws taken as numbers,
// which stopped the run (APILAT error 1) where kN and m gave its curves.
Sections SoftClaySections(const std::string& f, const std::string& l) {
    Sections p = vaskoltest::Rev5Sections();
    Replace(p, "CONTROL SECTION", Rev5Control(f, l, 2));
    Replace(p, "SOIL MAIN LAYERS",
            "  1 10.0 16.0 0.0 0.0 0.0 0.0 0.5 1.5 40.0 0.02 0.5 0.0\n"
            "  2 30.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n");
    Replace(p, "LAYER SUBDIVISION AND CODES", "  0\n  1 10.0 5 287 293 293 0\n  2 30.0 4 287 293 293 0\n");
    return p;
}

// "PILEPLOT.TXT" of one pile of diameter 0.9144 m, nodes every 5 m from
// -5 to 30, in the length unit of the factor L (as the pile-data generator
// writes it with that factor).
void PilePlot(double L) {
    std::ofstream out("PILEPLOT.TXT");
    out << "Pile node file of a test" << std::string(56, ' ') << "\n\n        1  Number of piles\n";
    char line[160];
    std::snprintf(line, sizeof line, "\n%4d%4d %7.3f %7.3f%4d  Pile,nodes,diam,wall,'material (1=steel 2=concrete)\n", 1,
                  8, 0.9144 * L, 0.025 * L, 1);
    out << line << "\n  Node     X         Y         Z\n";
    for (int k = 1; k <= 8; ++k) {
        std::snprintf(line, sizeof line, "%5d %10.3f %10.3f %10.3f\n", k, 12.5 * L, -12.5 * L, (-10.0 + 5.0 * k) * L);
        out << line;
    }
}

// The sites: the revision-5 sites of every curve code (a Mindlin factor of
// 1.5, not scaled), a revision-5 profile divided at pile nodes, two
// revision-4 sites with given and computed shear moduli (a negative G0, a
// factor on the computed modulus), and three examples: the revision-4
// monopile (manual p-y curve, given soil displacements, the three monopile
// tables), the two borings of the jacket (scour, surface and point loads,
// p-y and t-z modifications, a manual Q-z curve) and the revision-4 group;
// and a very soft clay whose strengths, in mm or in MN, lie below the small
// limits of the laws taken as numbers (SoftClaySections).
std::vector<InvarianceSite> InvarianceSites() {
    std::vector<InvarianceSite> sites;
    int n = 0;
    for (const Site& site : Sites()) {
        sites.push_back({"revision-5 site " + std::to_string(++n), [site](const std::string& f, const std::string& l) {
                             Sections p = SiteSections(site, f, l);
                             Replace(p, "PILE DIAMETERS", " 1.5   SIGREF\n 1.0 2.0\n");
                             return Description(p, 5);
                         },
                         nullptr});
    }
    sites.push_back({"revision-5 layers divided at pile nodes",
                     [](const std::string& f, const std::string& l) {
                         Sections p = vaskoltest::Rev5Sections();
                         Replace(p, "CONTROL SECTION", Rev5Control(f, l, 2));
                         Replace(p, "PILE DIAMETERS", " 1.0\n 0.9144 2.0\n");
                         Replace(p, "LAYER SUBDIVISION AND CODES", "  1\n  1 10.0 0 287 293 293 0\n  2 30.0 0 570 200 200 0\n");
                         return Description(p, 5);
                     },
                     PilePlot});
    for (const std::string layers : {"  1 2 1 20.0 588 200 200\n  3 4 2 40.0 380 200 293\n",
                                     "  1 2 1 20.0 284 200 214\n  3 4 2 40.0 404 293 200\n"}) {
        sites.push_back({"revision-4 site with shear moduli", [layers](const std::string& f, const std::string& l) {
                             Sections p = Rev4Site(layers, f, l);
                             Replace(p, "T-Z AND Q-Z TYPES",
                                     " 10.0 0.9   ZONINF RFTZ\n"
                                     "  0.0 10.0 5.0 -2.0 0.01 100.0 0.3 0.05\n"
                                     " 20.0 20.0 10.0 8000.0 0.01 200.0 0.3 0.05\n"
                                     " 40.0 40.0 20.0 -0.5 0.01 400.0 0.3 0.05\n");
                             return Description(p, 4);
                         },
                         nullptr});
    }
    sites.push_back({"a very soft clay", [](const std::string& f, const std::string& l) {
                         return Description(SoftClaySections(f, l), 5);
                     },
                     nullptr});
    for (const std::string example : {"monopile-rev4", "jacket4-rev5", "pilegroup-rev4"}) {
        sites.push_back({"the example " + example, [example](const std::string& f, const std::string& l) {
                             std::string text =
                                 ReadText((testsupport::SourceDir() / "examples" / example / "VASKOL.INP").string());
                             for (const auto& [key, value] : {std::pair{" 1.0               FFACT", f}, {" 1.0               LFACT", l}})
                                 for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
                                     text.replace(at, 4, " " + value);
                             return text;
                         },
                         nullptr});
    }
    return sites;
}

TEST(UnitFactors, EveryFieldOfTheFilesScalesByItsDimension) {
    using System = std::tuple<double, double, std::string, std::string>;
    const std::vector<System> systems = {{1000.0, 1.0, "1000.0", "1.0"},    {1.0, 1000.0, "1.0", "1000.0"},
                                         {0.001, 1.0, "0.001", "1.0"},      {1000.0, 0.001, "1000.0", "0.001"},
                                         {1.0, 0.3048, "1.0", "0.3048"},    {0.001, 1000.0, "0.001", "1000.0"}};
    // The sanitizers' build runs one pair that changes both factors (the
    // optimised build runs them all; the others take the same code paths).
    const std::vector<System> runs = testsupport::SanitizedBuild() ? std::vector<System>{systems[3]} : systems;
    for (const InvarianceSite& site : InvarianceSites()) {
        const Files one = RunFiles(site, "1.0", "1.0", 1.0);
        ASSERT_FALSE(one.vrx.empty()) << site.name;
        for (const auto& [F, L, f, l] : runs) {
            const Files scaled = RunFiles(site, f, l, L);
            ExpectFilesScaled(scaled, one, F, L, site.name + " with factors " + f + ", " + l);
        }
    }
}

}  // namespace

namespace {

// The run log of a whole run of the generator on the description, and the
// numbers of its RDSOIPRF cards.
struct LoggedRun {
    int code = 0;
    std::string log;
    std::vector<std::vector<double>> profiles;
};

LoggedRun RunLogged(const std::string& text) {
    testsupport::TempDir dir;
    std::ofstream("VASKOL.INP") << text;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    auto curves = vaskol::CreateCurveRoutines();
    LoggedRun r;
    r.code = vaskol::CONTRL(*cmn, *curves);
    r.log = ReadText("VASKOL.MLG");
    if (std::filesystem::exists("VASKOL.VRX"))
        for (const auto& card : vaskoltest::Cards("VASKOL.VRX"))
            if (card.name == "RDSOIPRF") r.profiles.push_back(card.numbers);
    return r;
}

Sections Rev5With(const std::string& control, const std::string& diameters) {
    Sections p = vaskoltest::Rev5Sections();
    Replace(p, "CONTROL SECTION", control);
    Replace(p, "PILE DIAMETERS", diameters);
    return p;
}

// SIGREF reaches "VASKOL.VRX" as the Mindlin factor of the analysis, the
// value as written whatever the factors (before: 50 in MN gave 0.05, 1.0 in
// N gave 1000); below 0.01 it is 1, above 100 the run log says that the
// analysis refuses it.
TEST(UnitFactors, SigrefIsTheMindlinFactorAsWritten) {
    struct Case {
        std::string f, l, sigref;
        double factor;
        bool warned;
    };
    const std::vector<Case> cases = {{"1000.0", "1.0", "1.0", 1.0, false},  {"0.001", "1.0", "50.0", 50.0, false},
                                     {"1.0", "0.3048", "1.0", 1.0, false},  {"1000.0", "0.001", "100.0", 100.0, false},
                                     {"1.0", "1000.0", "0.005", 1.0, false}, {"0.001", "1.0", "150.0", 150.0, true}};
    for (const Case& c : cases) {
        const std::string what = "SIGREF " + c.sigref + " with factors " + c.f + ", " + c.l;
        const auto r = RunLogged(Description(Rev5With(Rev5Control(c.f, c.l, 2), " " + c.sigref + "\n 1.0 2.0\n"), 5));
        ASSERT_EQ(r.code, 0) << what << "\n" << r.log;
        ASSERT_EQ(r.profiles.size(), 1u) << what;
        EXPECT_EQ(r.profiles[0].at(11), c.factor) << what;
        EXPECT_EQ(r.log.find(" **** WARNING FROM SR/READGE : SIGREF =  1.5000E+02\n"
                             " The Mindlin factor of the analysis must lie in 0.01 to 100:") != std::string::npos,
                  c.warned)
            << what << "\n" << r.log;
    }
}

// Units that the description's laws do not fit are named: an ATMPRS that
// reads as 1e5 (written in Pa) with factors 1, and two profiles with
// different factors in one "VASKOL.VRX"; an ATMPRS of 100 kPa in N and the
// same factors in both profiles give no warning.
TEST(UnitFactors, UnitsThatDoNotFitAreNamed) {
    const std::string atmprs = " **** WARNING FROM SR/READGE : ATMPRS AS WRITTEN =";
    const std::string mixed = " **** WARNING FROM SR/CONTRL : PROFILE";
    auto control = [](const std::string& label, const std::string& f, const std::string& atm) {
        return " " + label + "\n " + f + "   FFACT\n 1.0   LFACT\n 2     NUMLAYM\n 0     NUMDSP\n " + atm +
               " ATMPRS\n 1     JPRINT\n 0     JECHO\n";
    };
    const std::string diameters = " 1.0\n 1.0 2.0\n";
    {
        const auto r = RunLogged(Description(Rev5With(control("BH-1", "1.0", "1.0e5"), diameters), 5));
        EXPECT_NE(r.log.find(atmprs + "  1.0000E+05\n The description is taken in kN and m (ATMPRS about 100 kPa):"),
                  std::string::npos)
            << r.log;
    }
    {
        const auto r = RunLogged(Description(
            {Rev5With(control("BH-1", "1000.0", "100.0"), diameters), Rev5With(control("BH-2", "1000.0", "100.0"), diameters)},
            5));
        ASSERT_EQ(r.code, 0) << r.log;
        EXPECT_EQ(r.log.find(atmprs), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find(mixed), std::string::npos) << r.log;
    }
    {
        const auto r = RunLogged(Description(
            {Rev5With(control("BH-1", "1.0", "100.0"), diameters), Rev5With(control("BH-2", "1000.0", "100.0"), diameters)},
            5));
        ASSERT_EQ(r.code, 0) << r.log;
        EXPECT_NE(r.log.find(mixed + "   2 FFACT,LFACT =  1.0000E+03  1.0000E+00\n"
                                     " PROFILE   1 FFACT,LFACT =  1.0000E+00  1.0000E+00\n"
                                     " VASKOL.VRX holds profiles written in different units"),
                  std::string::npos)
            << r.log;
    }
}

// A length factor of 1e-5 keeps a main layer of 10 m (1e-4): its two
// sub-layers end at 5e-5 and 1e-4, the clay's four at 1e-4 + 5e-5 k
// (before, refused as thinner than 0.001).
TEST(UnitFactors, ASmallLengthFactorKeepsTheLayers) {
    testsupport::TempDir dir;
    std::ofstream("VASKOL.INP") << Description(Rev5With(Rev5Control("1.0", "1e-5", 2), " 1.0\n 1.0 2.0\n"), 5);
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    auto curves = vaskol::CreateCurveRoutines();
    ASSERT_EQ(vaskol::CONTRL(*cmn, *curves), 0) << ReadText("VASKOL.MLG");
    ASSERT_EQ(cmn->NUMLAY, 6);
    const double bottoms[6] = {5e-5, 1e-4, 1.5e-4, 2e-4, 2.5e-4, 3e-4};
    for (int L = 1; L <= 6; ++L) EXPECT_NEAR(cmn->ZBOTM(L), bottoms[L - 1], 1e-18) << L;
}

}  // namespace

namespace {

// The unit factors are taken from 1e-10 (a smaller one is 1) to 1e10. In
// between every quantity, constant and tolerance of the laws stays a number
// of full precision, and "VASKOL.VRX" is that of kN and m scaled, also at
// the corners (a force factor of 1e10 with a length factor of 1e-10: stresses
// 1e30 times; both 1e-10: 1e10 times). Beyond, the tolerance of a unit
// weight, 1e-12 FFACT / LFACT^3, leaves the range of the numbers (1e-322 with
// 1e-10 and 1e100), so a larger factor is refused where it is read, with its
// line (before, any factor was taken).
TEST(UnitFactors, FactorsAboveTenBillionAreRefused) {
    auto text = [](const std::string& f, const std::string& l) {
        Sections p = vaskoltest::Rev5Sections();
        Replace(p, "CONTROL SECTION", Rev5Control(f, l, 2));
        return Description(p, 5);
    };
    const LoggedRun one = RunLogged(text("1.0", "1.0"));
    ASSERT_EQ(one.code, 0) << one.log;
    std::vector<vaskoltest::Card> oneCards;
    for (const auto& [F, L, f, l] : std::vector<std::tuple<double, double, std::string, std::string>>{
             {1.0, 1.0, "1.0", "1.0"}, {1e10, 1e-10, "1.0e10", "1.0e-10"}, {1e-10, 1e-10, "1.0e-10", "1.0e-10"}}) {
        testsupport::TempDir dir;
        std::ofstream("VASKOL.INP") << text(f, l);
        auto cmn = std::make_unique<vaskol::VaskolCommon>();
        auto curves = vaskol::CreateCurveRoutines();
        ASSERT_EQ(vaskol::CONTRL(*cmn, *curves), 0) << f << " " << l << "\n" << ReadText("VASKOL.MLG");
        const auto cards = vaskoltest::Cards("VASKOL.VRX");
        if (oneCards.empty()) oneCards = cards;
        vaskoltest::ScaledCompare cmp{"factors " + f + ", " + l, 0, ""};
        vaskoltest::CompareVrx(cards, oneCards, F, L, cmp);
        EXPECT_EQ(cmp.count, 0) << cmp.what << cmp.text;
    }
    struct Refused {
        std::string f, l, name, value;
        int line;
    };
    for (const Refused& r : {Refused{"1.1e10", "1.0", "FFACT", "  1.1000E+10", 10},
                             Refused{"1.0", "1.0e30", "LFACT", "  1.0000E+30", 11},
                             Refused{"1.0e11", "1.0e11", "FFACT", "  1.0000E+11", 10}}) {
        const LoggedRun run = RunLogged(text(r.f, r.l));
        EXPECT_EQ(run.code, 1) << r.f << " " << r.l;
        EXPECT_TRUE(run.profiles.empty());
        EXPECT_NE(run.log.find(" **** SR/READGE : " + r.name + " ERROR  " + r.name + " =" + r.value +
                               "\n A unit factor above 1.0E+10 is not accepted\n"),
                  std::string::npos)
            << run.log;
        EXPECT_NE(run.log.find(" **** The value stands on line" + std::string(r.line < 10 ? 5 : 4, ' ') +
                               std::to_string(r.line) + " of VASKOL.INP"),
                  std::string::npos)
            << run.log;
    }
}

}  // namespace
