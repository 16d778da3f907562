// Layer building against hand calculations: levels, effective unit weights,
// vertical stresses with and without scour and surface loads, reduced
// strengths, depths, the clay list, shear moduli, and the division of
// revision-5 main layers (equal parts, pile node levels).
#include "vaskol/MainRoutine.hpp"
#include "vaskol/SoilLayerBuilding.hpp"

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using vaskol::LayerCodes;
using vaskol::VaskolCommon;

const double kPi = 4.0 * std::atan(1.0);

struct Site {
    testsupport::TempDir dir;
    VaskolCommon c;
    Site() {
        vaskol::SetUnitsAndLimits(c);
        c.NF18 = 18;
        Common::OpenUnit(c, c.NF18, "VASKOL.MLG", "new");
        c.SFTPHI = c.SFSU = 1.0;
        c.LFACT = c.FFACT = 1.0;
        c.ATMPRS = 100.0;
        c.GAMWAT = 10.0;
        c.NUMDIA = 1;
        c.DIAM.resize(1);
        c.DIAM(1) = 1.0;
    }
    // Soil types: (unit weight, friction angle, Su at 0, Su at 100, OCR).
    void Types(const std::vector<std::array<double, 5>>& t) {
        vaskol::SizeSoilTypeArrays(c, static_cast<int>(t.size()));
        for (int k = 1; k <= static_cast<int>(t.size()); ++k) {
            c.GAMTOT(k) = t[k - 1][0];
            c.PHI(k) = t[k - 1][1];
            c.SU0(k) = t[k - 1][2];
            c.SU100(k) = t[k - 1][3];
            c.OCR(k) = t[k - 1][4];
        }
    }
    void Layers(const std::vector<double>& bottoms, const std::vector<int>& types, int midbot) {
        for (std::size_t i = 0; i < bottoms.size(); ++i) {
            c.ZBOTM.push_back(bottoms[i]);
            c.LAYCOD.push_back(LayerCodes{types[i], 287, 200, 200});
        }
        c.NUMLAY = static_cast<int>(bottoms.size());
        c.MIDBOT = midbot;
        vaskol::SizeLayerArrays(c);
        vaskol::SizeTzQzTable(c, 1);
        c.NUMTQZ = 1;
        c.G0SOIL(1) = 1000.0;  // kept
    }
    std::string Log() {
        Common::CloseUnit(c, c.NF18);
        std::ifstream in("VASKOL.MLG");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(Build, PlainOverburdenStrengthAndShearModuli) {
    // Seafloor 0, pore water from 0 with 10, layers to 10 and 20 of sand
    // (20, 30 degrees) and to 30 of clay (18, Su 20 at 0 and 120 at 100),
    // curves at the layer bottoms.
    Site s;
    auto& c = s.c;
    c.ZGAMP = 0.0;
    c.GAMPWP = 10.0;
    s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}, {18.0, 0.0, 20.0, 120.0, 0.0}});
    s.Layers({10.0, 20.0, 30.0}, {1, 1, 2}, 2);
    vaskol::SizeTzQzTable(c, 5);
    c.NUMTQZ = 5;
    const double z[5] = {5.0, 25.0, 30.0, 26.0, 27.0};
    const double g0[5] = {-1.0, -2.0, 5000.0, 0.0, -1.0};
    for (int k = 1; k <= 5; ++k) {
        c.ZTQZ(k) = z[k - 1];
        c.G0SOIL(k) = g0[k - 1];
        c.POIS(k) = 0.25;
    }
    c.OCR(2) = 0.0;
    vaskol::BUILD(c);
    ASSERT_EQ(c.IERR, 0) << s.Log();
    for (int L = 1; L <= 3; ++L) EXPECT_EQ(c.ZLAY(L), c.ZBOTM(L));
    EXPECT_DOUBLE_EQ(c.GAMEFF(1), 10.0);
    EXPECT_DOUBLE_EQ(c.GAMEFF(3), 8.0);
    // Effective stress: 10 x 10, + 10 x 10, + 10 x 8.
    EXPECT_DOUBLE_EQ(c.SIGZRES(1), 100.0);
    EXPECT_DOUBLE_EQ(c.SIGZRES(2), 200.0);
    EXPECT_DOUBLE_EQ(c.SIGZRES(3), 280.0);
    EXPECT_EQ(c.DSIGZ(3), 0.0);
    EXPECT_NEAR(c.PHIR(1), 30.0, 1e-12);
    EXPECT_EQ(c.PHIR(3), 0.0);
    // Su at 30: (120 - 20) / 100 x 30 + 20.
    EXPECT_DOUBLE_EQ(c.SURED(3), 50.0);
    EXPECT_DOUBLE_EQ(c.DEPTH(2), 20.0);
    ASSERT_EQ(c.NCLAY, 1);
    EXPECT_DOUBLE_EQ(c.SUCLAY(1), 50.0);
    EXPECT_DOUBLE_EQ(c.DPCLAY(1), 30.0);
    // Sand row at 5 (layer 1): sqrt(100/100) tan 30 x 1000 x 100 x 0.5 / 1.25.
    EXPECT_NEAR(c.G0SOIL(1), std::tan(30.0 * kPi / 180.0) * 1000.0 * 100.0 * 0.5 / 1.25, 1e-9);
    // Clay row at 25 (layer 3), factor 2: OCR 4 x 50 / 280 < 1, so G0/Su = 300.
    EXPECT_DOUBLE_EQ(c.G0SOIL(2), 2.0 * 300.0 * 50.0);
    EXPECT_EQ(c.G0SOIL(3), 5000.0);
    EXPECT_DOUBLE_EQ(c.G0SOIL(4), 300.0 * 50.0);  // 0 gives the computed modulus
    // OCR 4: F = 3, G0/Su = 300 - 85 sqrt 3.
    c.OCR(2) = 4.0;
    c.G0SOIL(5) = -1.0;
    c.ZLAY.clear();
    vaskol::BUILD(c);
    EXPECT_NEAR(c.G0SOIL(5), (300.0 - 85.0 * std::sqrt(3.0)) * 50.0, 1e-9);
    // OCR 20 is bounded to 10: 300 - 85 x 3 = 45, raised to 50.
    c.OCR(2) = 20.0;
    c.G0SOIL(5) = -1.0;
    c.ZLAY.clear();
    vaskol::BUILD(c);
    EXPECT_DOUBLE_EQ(c.G0SOIL(5), 50.0 * 50.0);
}

TEST(Build, ScourHoleAndRemovedOverburden) {
    // Seafloor 0, general scour 1, local scour 3 with a 45 degree slope;
    // a thin layer of 30 to 0.5 wholly above the general scour level, then
    // sand of 20 to 2, 4 and 10; curves at the mid-points.
    Site s;
    auto& c = s.c;
    c.SCRGEN = 1.0;
    c.SCRLOC = 3.0;
    c.SLOPE = 45.0;
    c.ZGAMP = 0.0;
    c.GAMPWP = 10.0;
    s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}, {30.0, 30.0, 0.0, 0.0, 0.0}});
    s.Layers({0.5, 2.0, 4.0, 10.0}, {2, 1, 1, 1}, 1);
    vaskol::BUILD(c);
    ASSERT_EQ(c.IERR, 0) << s.Log();
    EXPECT_DOUBLE_EQ(c.ZLAY(1), 0.25);  // midway between the seafloor and the bottom
    EXPECT_DOUBLE_EQ(c.ZLAY(3), 3.0);
    EXPECT_DOUBLE_EQ(c.GAMEFF(1), 20.0);
    EXPECT_DOUBLE_EQ(c.GAMEFF(2), 10.0);
    const double a = (3.0 - 1.0) / std::tan(45.0 * c.PI / 180.0);
    // Removed overburden from the general scour level 1 (in layer 2) to the
    // hole bottom 3: (2 - 1) x 10 + (3 - 2) x 20 - 1 x 10 = 20. Layer 1 lies
    // wholly above the scour level and adds nothing.
    const double S = 20.0;
    // Layers above the hole bottom: no stress.
    EXPECT_EQ(c.SIGZRES(1), 0.0);
    EXPECT_EQ(c.SIGZRES(2), 0.0);
    // Layer 3 at the hole bottom: no overburden, no share of S.
    EXPECT_DOUBLE_EQ(c.SIGZRES(3), 0.0);
    // Layer 4 at 7: 1 x 10 (rest of layer 3) + 3 x 10, plus (1 - 0.31^(4/a)) S.
    EXPECT_DOUBLE_EQ(c.SIGZRES(4), 40.0 + (1.0 - std::pow(0.3100000023841858, 4.0 / a)) * S);
    EXPECT_DOUBLE_EQ(c.DEPTH(1), 0.25 - 3.0);
    EXPECT_DOUBLE_EQ(c.DEPTH(3), 0.0);
    // Depth 4 below the hole: min(4 + 2, 4 (1 + 2 / a)).
    EXPECT_DOUBLE_EQ(c.DEPTH(4), std::min(4.0 + 2.0, 4.0 * (1.0 + 2.0 / a)));
}

TEST(Build, NoLocalScourRemovesNothing) {
    // General scour 2 without a hole: the stress is the plain overburden
    // below the scour level, whatever lies above it.
    Site s;
    auto& c = s.c;
    c.SCRGEN = c.SCRLOC = 2.0;
    c.ZGAMP = -5.0;
    c.GAMPWP = 10.0;
    s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}, {16.0, 30.0, 0.0, 0.0, 0.0}});
    s.Layers({1.0, 6.0}, {2, 1}, 2);
    vaskol::BUILD(c);
    ASSERT_EQ(c.IERR, 0);
    // Layer 2 at 6: (6 - 2) x (20 - 10).
    EXPECT_DOUBLE_EQ(c.SIGZRES(2), 40.0);
    EXPECT_DOUBLE_EQ(c.DEPTH(2), 4.0);
}

TEST(Build, PoreWaterLevelInsideALayer) {
    // Pore water below 4: a layer from 0 to 10 weighs (6 x 10 + 4 x 20) / 10.
    Site s;
    auto& c = s.c;
    c.ZGAMP = 4.0;
    c.GAMPWP = 10.0;
    s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}});
    s.Layers({10.0, 12.0}, {1, 1}, 2);
    vaskol::BUILD(c);
    EXPECT_DOUBLE_EQ(c.GAMEFF(1), 14.0);
    EXPECT_DOUBLE_EQ(c.GAMEFF(2), 10.0);
    // 10 x 20 - 6 x 10 at 10, then 2 x 10 more.
    EXPECT_DOUBLE_EQ(c.SIGZRES(1), 140.0);
    EXPECT_DOUBLE_EQ(c.SIGZRES(2), 160.0);
}

TEST(Build, SurfaceLoads) {
    // One layer with its curve level 10 below the seafloor (z = 10).
    struct Load {
        const char* name;
        std::function<void(VaskolCommon&)> set;
        double expected;
    };
    const double z = 10.0;
    const std::vector<Load> loads = {
        {"uniform", [](VaskolCommon& c) { c.SIGSUR = 5.0; }, 5.0},
        // Boussinesq: 3 P z^3 / (2 pi R^5), P = 1000 right below and at 10 aside.
        {"point loads",
         [](VaskolCommon& c) {
             c.NUMFRC = 2;
             vaskol::SizePointLoads(c);
             c.FRCP(1) = 1000.0;
             c.FRCR(1) = 0.0;
             c.FRCP(2) = 1000.0;
             c.FRCR(2) = 10.0;
         },
         3.0 * 1000.0 * z * z * z / (2.0 * kPi * std::pow(z, 5)) +
             3.0 * 1000.0 * z * z * z / (2.0 * kPi * std::pow(std::sqrt(200.0), 5))},
        // Circular area of radius 10 under 100: (1 - (1 / (1 + (r/z)^2))^1.5) q.
        {"circular",
         [](VaskolCommon& c) {
             c.SIGCIR = 100.0;
             c.RCIRC = 10.0;
         },
         (1.0 - std::pow(0.5, 1.5)) * 100.0},
        // Embankment of 100 with a sloping part of 5 ending 5 from the pile:
        // a1 = atan(z / 10), a2 = atan(z / 5), (a1 - 5/5 (a2 - a1)) q / pi.
        {"embankment",
         [](VaskolCommon& c) {
             c.SIGEMB = 100.0;
             c.AEMB = 5.0;
             c.BEMB = 5.0;
         },
         (2.0 * std::atan(1.0) - std::atan(2.0)) * 100.0 / kPi},
    };
    double all = 0.0;
    for (const Load& l : loads) {
        Site s;
        auto& c = s.c;
        s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}});
        s.Layers({10.0}, {1}, 2);
        l.set(c);
        vaskol::BUILD(c);
        ASSERT_EQ(c.IERR, 0) << l.name;
        EXPECT_NEAR(c.DSIGZ(1), l.expected, 1e-10) << l.name;
        EXPECT_NEAR(c.SIGZRES(1), 200.0 + l.expected, 1e-10) << l.name;
        all += l.expected;
    }
    // All four together add up.
    Site s;
    s.Types({{20.0, 30.0, 0.0, 0.0, 0.0}});
    s.Layers({10.0}, {1}, 2);
    for (const Load& l : loads) l.set(s.c);
    vaskol::BUILD(s.c);
    EXPECT_NEAR(s.c.DSIGZ(1), all, 1e-10);
}

TEST(Build, RejectedLayersAndTheUnitWeightWarning) {
    {
        Site s;
        s.Types({{20.0, 0.0, 20.0, -100.0, 0.0}});
        s.Layers({30.0}, {1}, 2);
        vaskol::BUILD(s.c);
        EXPECT_EQ(s.c.IERR, 1);
        // Su at 30: -120 / 100 x 30 + 20 = -16.
        EXPECT_NE(s.Log().find(" **** SR/BUILD : NEGATIVE SU VALUE CALCULATED\n LAY,TYP,SU0,SU100,ZLAY,SU=    1    1"
                               "    20.000  -100.000    30.000   -16.000"),
                  std::string::npos);
    }
    {
        Site s;
        s.Types({{20.0, 30.0, 20.0, 20.0, 0.0}});
        s.Layers({30.0}, {1}, 2);
        s.c.ZLAY.push_back(30.0);  // mode 2 takes the curve levels of mode 1
        vaskol::BUILD5(s.c, 2);
        EXPECT_EQ(s.c.IERR, 1);
        EXPECT_NE(s.Log().find(" **** SR/BUILD5 : BOTH PHI AND SU ARE NON-ZERO\n LAY,PHI,SU=    1    30.000    20.000"),
                  std::string::npos);
    }
    {
        Site s;
        s.c.GAMPWP = 10.0;
        s.c.ZGAMP = -1.0;
        s.Types({{8.0, 30.0, 0.0, 0.0, 0.0}});
        s.Layers({10.0}, {1}, 2);
        vaskol::BUILD(s.c);
        EXPECT_EQ(s.c.IERR, 0);
        EXPECT_NE(s.Log().find(" WARNING FROM SR/BUILD : LAY,GAMEFF=    1    -2.000"), std::string::npos);
    }
}

// "PILEPLOT.TXT" as the pile-data generator writes it, for the given piles.
void WritePilePlot(const std::vector<std::pair<int, std::vector<double>>>& piles, int count) {
    std::ofstream out("PILEPLOT.TXT");
    out << "Pile node file of a test" << std::string(56, ' ') << "\n\n";
    char line[120];
    std::snprintf(line, sizeof line, "%9d  Number of piles\n", count);
    out << line;
    for (const auto& [np, z] : piles) {
        std::snprintf(line, sizeof line, "\n%4d%4d %7.3f %7.3f%4d  Pile,nodes,diam,wall,'material (1=steel 2=concrete)\n",
                      np, static_cast<int>(z.size()), 1.829, 0.05, 1);
        out << line << "\n  Node     X         Y         Z\n";
        for (std::size_t k = 0; k < z.size(); ++k) {
            std::snprintf(line, sizeof line, "%5d %10.3f %10.3f %10.3f\n", static_cast<int>(k + 1), 0.0, 0.0, z[k]);
            out << line;
        }
    }
}

// Main layers with bottoms 10 and 30, divided at the nodes of pile `numpil`.
void MainLayers(VaskolCommon& c, int numpil) {
    c.NUMLAYM = 2;
    vaskol::SizeMainLayerArrays(c);
    c.ZMAIN(1) = 10.0;
    c.ZMAIN(2) = 30.0;
    for (int m = 1; m <= 2; ++m) {
        c.PYM(m) = 280 + m;
        c.TZM(m) = 200;
        c.QZM(m) = 200;
    }
    c.NUMPIL = numpil;
}

TEST(Build5, DivisionAtPileNodesFindsThePileByItsNumber) {
    // Pile 2 has no elements and is not in the file; pile 3 is found.
    Site s;
    auto& c = s.c;
    WritePilePlot({{1, {0.0, 50.0}}, {3, {-2.0, 0.0, 5.0, 10.001, 15.0, 20.0}}}, 3);
    MainLayers(c, 3);
    vaskol::BUILD5(c, 1);
    ASSERT_EQ(c.IERR, 0) << s.Log();
    EXPECT_EQ(c.NPNOD, 6);
    EXPECT_EQ(c.MIDBOT, 2);
    // The node above the seafloor adds nothing; the node within 0.002 of the
    // main-layer bottom ends one layer 0.001 below it; the rest of the last
    // main layer follows.
    const double bottoms[6] = {0.001, 5.001, 10.002, 15.001, 20.001, 30.0};
    const int types[6] = {1, 1, 1, 2, 2, 2};
    ASSERT_EQ(c.NUMLAY, 6);
    for (int L = 1; L <= 6; ++L) {
        EXPECT_DOUBLE_EQ(c.ZBOTM(L), bottoms[L - 1]) << L;
        EXPECT_EQ(c.LAYCOD(L).TYP, types[L - 1]) << L;
        EXPECT_EQ(c.LAYCOD(L).PY, 280 + types[L - 1]);
        EXPECT_EQ(c.ZLAY(L), c.ZBOTM(L));
    }
    EXPECT_EQ(c.PPHEAD.substr(0, 24), "Pile node file of a test");
}

// The node lines as the pile-data generator writes them now, with 17
// significant digits ("(i5,3(1x,1p,e23.16))"), an exponent beyond 99
// without its letter: each level is read as the very double written.
TEST(Build5, NodeLevelsOfSeventeenDigitsReadExactly) {
    Site s;
    auto& c = s.c;
    {
        std::ofstream out("PILEPLOT.TXT");
        out << "Pile node file of a test\n\n        1  Number of piles\n\n   1   3   1.829   0.050   1  Pile\n\n"
            << "  Node" << std::string(22, ' ') << "X" << std::string(23, ' ') << "Y" << std::string(23, ' ') << "Z\n"
            << "    1  0.0000000000000000E+00  0.0000000000000000E+00 -1.0000000000000000-100\n"
            << "    2  0.0000000000000000E+00  0.0000000000000000E+00  4.9999999999999991E+00\n"
            << "    3  0.0000000000000000E+00  0.0000000000000000E+00  1.0000000000000002E+01\n";
    }
    MainLayers(c, 1);
    vaskol::BUILD5(c, 1);
    ASSERT_EQ(c.IERR, 0) << s.Log();
    ASSERT_EQ(c.NPNOD, 3);
    EXPECT_EQ(c.ZPNOD(1), -1.0e-100);
    EXPECT_EQ(c.ZPNOD(2), std::nextafter(5.0, 0.0));
    EXPECT_EQ(c.ZPNOD(3), std::nextafter(10.0, 11.0));
}

TEST(Build5, LastNodeAtAnInnerMainLayerBottom) {
    Site s;
    auto& c = s.c;
    WritePilePlot({{1, {0.0, 5.0, 10.0}}}, 1);
    MainLayers(c, 1);
    vaskol::BUILD5(c, 1);
    ASSERT_EQ(c.IERR, 0) << s.Log();
    ASSERT_EQ(c.NUMLAY, 5);
    EXPECT_DOUBLE_EQ(c.ZBOTM(3), 10.001);
    // A second layer at the same bottom, lowered by 0.001 (single precision).
    EXPECT_DOUBLE_EQ(c.ZBOTM(4), 10.001 + 0.0010000000474974513);
    EXPECT_EQ(c.LAYCOD(4).TYP, 2);
    EXPECT_DOUBLE_EQ(c.ZBOTM(5), 30.0);
}

TEST(Build5, PileNodeFileFaults) {
    struct Fault {
        std::function<void()> write;
        int numpil;
        std::string message;
        bool stops;
    };
    const std::vector<Fault> faults = {
        {[] {}, 1, " **** SR/BUILD5 : File \"PILEPLOT.TXT\" open problem, IERR=    1", false},
        // A file that is there but cannot be read as one: a directory ended
        // at an end-of-file "after line 0", a link to an endless device
        // never ended.
        {[] { std::filesystem::create_directories("PILEPLOT.TXT/keep"); }, 1,
         " **** SR/BUILD5 : File \"PILEPLOT.TXT\" IS A DIRECTORY\n", false},
        {[] { std::filesystem::create_symlink("/dev/zero", "PILEPLOT.TXT"); }, 1,
         " **** SR/BUILD5 : File \"PILEPLOT.TXT\" IS NOT A FILE (A DEVICE, A PIPE OR A SOCKET)\n", false},
        {[] { std::filesystem::create_symlink("nowhere", "PILEPLOT.TXT"); }, 1,
         " **** SR/BUILD5 : File \"PILEPLOT.TXT\" IS A LINK THAT LEADS TO NO FILE (OR A LOOP OF LINKS)\n", false},
        {[] { WritePilePlot({{1, {0.0, 5.0}}}, 1); }, 2,
         " **** SR/BUILD5 : Layer sub-division using pile NUMPIL=    2\n File with pile node coords only has   1 piles", true},
        // Lines of the file: 1 heading, 3 count; per pile a blank line, the
        // pile line (5 for the first pile), two text lines, the nodes.
        {[] { WritePilePlot({{1, {0.0, 5.0}}, {3, {0.0, 5.0}}}, 3); }, 2,
         " **** SR/BUILD5 : File PILEPLOT.TXT pile sequence error, line    11\n Pile1, Pile2 =    2    3", true},
        {[] { WritePilePlot({{1, {0.0, 5.0, 35.0}}}, 1); }, 1,
         " **** SR/BUILD5 : Pile 001 used for layer sub-division has its tip\n below the last main layer\n"
         " Z.last.layer, Z.pile.tip =   30.0000   35.0000",
         true},
        {[] {
             WritePilePlot({{1, {0.0, 5.0, 6.0}}}, 1);
             std::ofstream("PILEPLOT.TXT", std::ios::app) << "";
             std::filesystem::resize_file("PILEPLOT.TXT", std::filesystem::file_size("PILEPLOT.TXT") - 39);
         },
         1, " **** SR/BUILD5 : End-of-file error reading file PILEPLOT.TXT after line     9\n Location = 1003", true},
        {[] {
             std::ofstream out("PILEPLOT.TXT");
             out << "Heading\n\n        1  Number of piles\n\n   1  -5  1.829  0.050   1  Pile\n\n  Node\n";
         },
         1, " **** SR/BUILD5 : File PILEPLOT.TXT pile node count error, line     5\n Pile, Nodes =    1   -5", true},
        {[] {
             WritePilePlot({{1, {0.0, 5.0, 6.0}}}, 1);
             std::string text = testsupport::ReadFile("PILEPLOT.TXT");
             text.replace(text.find("    2      0.000      0.000      5.000"), 38, "    3      0.000      0.000      5.000");
             std::ofstream("PILEPLOT.TXT") << text;
         },
         1, " **** SR/BUILD5 : File PILEPLOT.TXT pile node sequence error, line     9\n Pile, Node1, Node2 =    1    2    3", true},
        // A node level out of order (12 before 11.001) would be passed over
        // by the division; the file is refused instead.
        {[] { WritePilePlot({{1, {0.0, 5.0, 12.0, 11.001, 20.0}}}, 1); }, 1,
         " **** SR/BUILD5 : File PILEPLOT.TXT pile node levels do not increase, line    11\n"
         " Pile, Node, Z.before, Z.node =    1    4    12.000    11.001",
         true},
        {[] { WritePilePlot({{1, {0.0, 5.0, 5.0}}}, 1); }, 1,
         " Pile, Node, Z.before, Z.node =    1    3     5.000     5.000", true},
        // Values that are not numbers, or not finite.
        {[] {
             WritePilePlot({{1, {0.0, 5.0, 6.0}}}, 1);
             std::string text = testsupport::ReadFile("PILEPLOT.TXT");
             text.replace(text.find("      5.000\n"), 11, "      5.0x0");
             std::ofstream("PILEPLOT.TXT") << text;
         },
         1, " **** SR/BUILD5 : Input format error reading file PILEPLOT.TXT, line     9\n Location = 1002", true},
        {[] {
             WritePilePlot({{1, {0.0, 5.0, 6.0}}}, 1);
             std::string text = testsupport::ReadFile("PILEPLOT.TXT");
             text.replace(text.find("      6.000\n"), 11, "        NaN");
             std::ofstream("PILEPLOT.TXT") << text;
         },
         1, " **** SR/BUILD5 : Input format error reading file PILEPLOT.TXT, line    10\n Location = 1003", true},
    };
    for (const Fault& f : faults) {
        Site s;
        f.write();
        MainLayers(s.c, f.numpil);
        if (f.stops) {
            EXPECT_THROW(vaskol::BUILD5(s.c, 1), fem::stop_info) << f.message;
        } else {
            vaskol::BUILD5(s.c, 1);
            EXPECT_NE(s.c.IERR, 0);
        }
        const std::string log = s.Log();
        EXPECT_NE(log.find(f.message), std::string::npos) << f.message << "\n" << log;
        if (f.stops) {
            EXPECT_NE(log.find(" **** Error termination by SR/BUILD5"), std::string::npos);
        }
    }
}

// Tavrin takes 450 calculation layers: more stop the division here.
TEST(Build5, MoreLayersThanTavrinTakesStop) {
    Site s;
    auto& c = s.c;
    MainLayers(c, 0);
    c.NSUB(1) = 300;
    c.NSUB(2) = 300;
    EXPECT_THROW(vaskol::BUILD5(c, 1), fem::stop_info);
    EXPECT_NE(s.Log().find(" **** SR/BUILD5 : Maximum allowed number of layers is reached. Max = 450"),
              std::string::npos);
}

// A pile divides the main layers (bottoms 10 and 30) at its nodes: one
// calculation layer a node in the soil, one a main layer bottom that no node
// meets. Nodes 0.0499 apart from the seafloor down pass 10 between nodes 201
// (9.98) and 202 (10.0299) and end above 30: nodes + 2 layers. 448 nodes
// (447 elements) give 450 layers, what Tavrin takes; 449 nodes give 451 and
// stop, naming the pile.
TEST(Build5, PileDividingTheLayersAtItsNodesWithinTheLayersTavrinTakes) {
    struct Case {
        int nodes;
        bool stops;
    };
    for (const Case k : {Case{448, false}, Case{449, true}}) {
        SCOPED_TRACE(k.nodes);
        Site s;
        auto& c = s.c;
        std::vector<double> z;
        for (int n = 0; n < k.nodes; ++n) z.push_back(0.0499 * n);
        WritePilePlot({{1, z}}, 1);
        MainLayers(c, 1);
        if (!k.stops) {
            vaskol::BUILD5(c, 1);
            ASSERT_EQ(c.IERR, 0) << s.Log();
            EXPECT_EQ(c.NUMLAY, 450);
            continue;
        }
        EXPECT_THROW(vaskol::BUILD5(c, 1), fem::stop_info);
        EXPECT_NE(s.Log().find(" **** SR/BUILD5 : Maximum allowed number of layers is reached. Max = 450\n"
                               " Pile 001 used for layer sub-division has  449 nodes: too many for 450 calculation"
                               " layers"),
                  std::string::npos)
            << s.Log();
    }
}

}  // namespace
