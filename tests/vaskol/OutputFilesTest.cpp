// The soil data interface file, the listing and the USFOS soil files of a
// profile whose curves the test supplies.
#include "DateCardLayout.hpp"
#include "SoilDescriptionFixture.hpp"
#include "TestCurveRoutines.hpp"

#include "common/InterpolationAndText.hpp"
#include "common/kobran/DataGroup.hpp"
#include "common/kobran/VrxReader.hpp"
#include "vaskol/SoilDataFileWriter.hpp"
#include "vaskol/SoilLayerBuilding.hpp"
#include "vaskol/SoilListing.hpp"
#include "vaskol/UsfosSoilFiles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using vaskoltest::Description;
using vaskoltest::Reading;
using vaskoltest::Replace;
using vaskoltest::Sections;
using vaskoltest::TestDisplacement;
using vaskoltest::TestResistance;
using vaskoltest::Card;
using vaskoltest::Cards;
using Corvel::VaskolLibrary::IO::VaskolVRXWriter;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Read, layers built, curves of the test pattern.
void Prepare(Reading& r) {
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    r.cmn.YPLAT = 1000.0 * r.cmn.DIAM(r.cmn.NUMDIA);
    if (r.cmn.IVERS == 4)
        vaskol::BUILD(r.cmn);
    else
        vaskol::BUILD5(r.cmn, 2);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    vaskoltest::FillAllCurves(r.cmn);
}

const std::vector<double>& Written(const Card& c) { return c.numbers; }

std::vector<std::string> Names(const std::vector<Card>& cards) {
    std::vector<std::string> names;
    for (const auto& c : cards) names.push_back(c.name);
    return names;
}

class MonoPileStub : public Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider {
public:
    bool HasMThetaCurves() const override { return false; }
    Curve GetMThetaCurve(std::uint64_t, std::uint64_t) const override { return {}; }
    bool HasBMThetaCurves() const override { return false; }
    Curve GetBMThetaCurve(std::uint64_t, std::uint64_t) const override { return {}; }
    bool HasBSYCurves() const override { return true; }
    Curve GetBSYCurve(std::uint64_t d, std::uint64_t L) const override {
        return {{0.0, 0.0}, {0.01 * double(d), 100.0 * double(L)}};
    }
};

TEST(SoilDataFile, Revision4ProfileRecords) {
    Reading r(Description(vaskoltest::Rev4Sections(), 4));
    Prepare(r);
    auto& c = r.cmn;
    {
        VaskolVRXWriter writer("7.6.0.81  ", "16-DEC-2026");
        ASSERT_TRUE(writer.WriteSoilProfile(c, std::make_shared<MonoPileStub>(), 1));
        EXPECT_TRUE(writer.Finish());
    }
    const auto cards = Cards("VASKOL.VRX");
    const auto names = Names(cards);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "IDENT");
    EXPECT_EQ(names[1], "DATE");
    testsupport::ExpectDateCardLayout("VASKOL.VRX", "Vaskol");
    EXPECT_EQ(names[2], "TSOILPRF");
    EXPECT_EQ(names.back(), "IEND");
    EXPECT_EQ(Written(cards[2]), (std::vector<double>{4, 1, 121, 180}));
    EXPECT_EQ(cards[2].text.at(0), "No given profile name");
    EXPECT_EQ(Written(cards[3]), (std::vector<double>{4, 1, 1, 1.0}));
    EXPECT_EQ(Written(cards[4]), (std::vector<double>{4, 1, 2, 2.0}));
    EXPECT_EQ(Written(cards[5]), (std::vector<double>{13, 1, 0, 0.0, 0.0, 4, 0, 0, 2, 1000.0, 100.0, 1.0, 0.3}));
    EXPECT_EQ(names[6], "RVSOILAY");  // no RDSOIDSP without given displacements

    // Layer 2 at 20 between the t-z/Q-z rows at 10 and 40: G interpolated
    // between the sand modulus at 10 (effective stress 100: tan 30 x 1000 x
    // 100 x 0.5 / 1.3) and the clay modulus at 40 (300 x Su 60).
    const double gSand = std::tan(30.0 * kPi / 180.0) * 1000.0 * 100.0 * 0.5 / 1.3;
    const double g = gSand + (20.0 - 10.0) / (40.0 - 10.0) * (300.0 * 60.0 - gSand);
    const auto lay2 = Written(cards[7]);
    ASSERT_EQ(lay2.size(), 17u);
    EXPECT_EQ(lay2[2], 2);
    EXPECT_EQ(lay2[3], 20.0);                   // ZBOTM
    EXPECT_EQ(lay2[9], 200.0);                  // SIGZRES
    EXPECT_DOUBLE_EQ(lay2[11], 0.3);            // nu
    EXPECT_NEAR(lay2[13], g, 1e-7 * g);         // G (eight digits written)
    EXPECT_NEAR(lay2[12], 2.6 * g, 2.6e-7 * g);  // E = 2 (1 + nu) G
    EXPECT_EQ(lay2[14], 287);

    // Curve records: per layer, per diameter p-y, Q-z, t-z, then the base
    // shear curves of the provider.
    std::vector<std::string> expected;
    for (int L = 1; L <= 4; ++L)
        for (int d = 1; d <= 2; ++d)
            for (const char* n : {"RVSOILPY", "RVSOILQZ", "RVSOILTZ"}) expected.push_back(n);
    for (int L = 1; L <= 4; ++L)
        for (int d = 1; d <= 2; ++d) expected.push_back("RVSOILBS");
    const std::vector<std::string> got(names.begin() + 10, names.end() - 1);
    EXPECT_EQ(got, expected);

    // The p-y record of diameter 2, layer 3: 66 numbers; A the largest
    // resistance, B the steepest slope (36 / 0.02), C the open-crack code of
    // the clay type (1).
    for (const auto& card : cards) {
        const auto n = Written(card);
        if (card.name != "RVSOILPY" || n[2] != 2 || n[3] != 3) continue;
        ASSERT_EQ(n.size(), 66u);
        EXPECT_EQ(n[0], 66);
        EXPECT_EQ(n[4], TestResistance(0, 2, 3, 29));
        EXPECT_NEAR(n[5], 32.0 / 0.02, 1e-6);
        EXPECT_EQ(n[6], 1.0);
        EXPECT_EQ(n[7], 29);
        EXPECT_EQ(n[8], TestResistance(0, 2, 3, 1));
        EXPECT_EQ(n[9], TestDisplacement(2, 1));
    }
    for (const auto& card : cards) {
        const auto n = Written(card);
        if (card.name == "RVSOILTZ" && n[2] == 1 && n[3] == 1) {
            EXPECT_EQ(n[6], TestResistance(1, 1, 1, 1));  // C: the smallest resistance
        }
        if (card.name == "RVSOILBS" && n[2] == 2 && n[3] == 4) {
            EXPECT_EQ(n, (std::vector<double>{9, 1, 2, 4, 2, 0, 0, 400.0, 0.02}));  // y first
        }
    }
    // A 29-point record takes 17 lines.
    const std::string text = vaskoltest::ReadText("VASKOL.VRX");
    const auto at = text.find("RVSOILPY");
    std::size_t lines = 0;
    for (std::size_t p = at; p < text.size() && text.compare(p, 8, "RVSOILQZ") != 0; ++p)
        if (text[p] == '\n') ++lines;
    EXPECT_EQ(lines, 17u);
}

// Revision 5 writes Poisson's ratio 0.5 for a clay layer (a strength above
// EPS kPa) and 0.3 for a sand. The strength is compared in the units of the
// factors: a soft clay of 0.05 kPa in MN and mm (FFACT 0.001, LFACT 1000, a
// kPa is 1e-9) is 5e-11, below the plain EPS of 1e-10, and was written with
// 0.3 and E = 2.6 G; it is a clay in every unit system.
TEST(SoilDataFile, PoissonRatioOfASoftClayInEveryUnitSystem) {
    for (const auto& [f, l] : {std::pair{1.0, 1.0}, {0.001, 1000.0}, {1.0, 1000.0}, {1000.0, 0.001}}) {
        SCOPED_TRACE(f);
        SCOPED_TRACE(l);
        Reading r(Description(vaskoltest::Rev5Sections(), 5));
        {
            VaskolVRXWriter writer("7.6.0.81  ", "16-DEC-2026");
            vaskol::READGE(r.cmn, 1);
            ASSERT_EQ(r.cmn.IERR, 0);
            vaskol::BUILD5(r.cmn, 2);
            vaskoltest::FillAllCurves(r.cmn);
            r.cmn.FFACT = f;
            r.cmn.LFACT = l;
            const double kPa = f / (l * l);
            for (int L = 1; L <= r.cmn.NUMLAY; ++L) {
                r.cmn.R5GMOD(L) = 1000.0 * L * kPa;
                if (r.cmn.SURED(L) > 0.0) r.cmn.SURED(L) = 0.05 * kPa;
            }
            ASSERT_TRUE(writer.WriteSoilProfile(r.cmn, nullptr, 1));
        }
        int clay = 0, sand = 0;
        for (const auto& card : Cards("VASKOL.VRX")) {
            if (std::string(card.name) != "RVSOILAY") continue;
            const auto n = Written(card);
            if (n[8] > 0.0) {
                ++clay;
                EXPECT_EQ(n[11], 0.5) << n[2];
                EXPECT_NEAR(n[12], 3.0 * n[13], 1e-9 * n[12]) << n[2];
            } else {
                ++sand;
                EXPECT_NEAR(n[11], 0.30000001192092896, 1e-9) << n[2];
            }
        }
        EXPECT_GT(clay, 0);
        EXPECT_GT(sand, 0);
    }
}

TEST(SoilDataFile, TwoProfilesOneHeaderAndFailedInterpolation) {
    auto a = vaskoltest::Rev5Sections();
    auto b = vaskoltest::Rev5Sections();
    Replace(b, "CONTROL SECTION", " BH-2\n 1.0\n 1.0\n 2\n 1\n 100.0\n 1\n 0\n");
    b.emplace_back("GIVEN SOIL DISPLACEMENTS", "  5.0 0.1 0.2 0.3 1.5\n");
    Reading r(Description({a, b}, 5));
    {
        VaskolVRXWriter writer("7.6.0.81  ", "16-DEC-2026");
        for (int p = 1; p <= 2; ++p) {
            r.cmn.LAYCOD.clear();
            r.cmn.ZBOTM.clear();
            r.cmn.ZLAY.clear();
            vaskol::READGE(r.cmn, p);
            ASSERT_EQ(r.cmn.IERR, 0);
            vaskol::BUILD5(r.cmn, 2);
            vaskoltest::FillAllCurves(r.cmn);
            for (int L = 1; L <= r.cmn.NUMLAY; ++L) r.cmn.R5GMOD(L) = 1000.0 * L;
            ASSERT_TRUE(writer.WriteSoilProfile(r.cmn, nullptr, p));
        }
    }
    const auto cards = Cards("VASKOL.VRX");
    const auto names = Names(cards);
    EXPECT_EQ(std::count(names.begin(), names.end(), "IDENT"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DATE"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "IEND"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "TSOILPRF"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "RDSOIDSP"), 1);
    for (const auto& card : cards) {
        const auto n = Written(card);
        const std::string name = card.name;
        if (name == "TSOILPRF" && n[1] == 2) {
            EXPECT_EQ(n, (std::vector<double>{4, 2, 110, 180}));
            EXPECT_EQ(card.text.at(0), "BH-2      ");
        }
        if (name == "RDSOIPRF" && n[1] == 2) {
            EXPECT_EQ(n[2], 20090901);
            EXPECT_EQ(n[5], 6);  // calculation layers
            EXPECT_EQ(n[6], 2);  // main layers
            EXPECT_EQ(n[7], 1);
            EXPECT_EQ(n[10], 100.0);  // SIGREF
        }
        if (name == "RDSOIDSP") {
            EXPECT_EQ(n, (std::vector<double>{8, 2, 1, 5.0, 0.1, 0.2, 0.3, 1.5}));
        }
        // Revision 5: nu 0.5 in clay, 0.3 (single precision) in sand, G of the layer.
        if (name == "RVSOILAY" && n[1] == 1 && n[2] == 1) {
            EXPECT_NEAR(n[11], 0.30000001192092896, 1e-9);  // 0.3 in single precision, eight digits
            EXPECT_EQ(n[13], 1000.0);
        }
        if (name == "RVSOILAY" && n[1] == 1 && n[2] == 4) {
            EXPECT_EQ(n[11], 0.5);
            EXPECT_EQ(n[12], 12000.0);
        }
    }

    // A t-z/Q-z table that does not ascend: the interpolation fails at the
    // first layer, nothing of the layer records or curves is written.
    Reading q(Description(vaskoltest::Rev4Sections(), 4));
    Prepare(q);
    q.cmn.ZTQZ(1) = 50.0;
    VaskolVRXWriter writer("7.6.0.81  ", "16-DEC-2026", "OTHER.VRX");
    EXPECT_FALSE(writer.WriteSoilProfile(q.cmn, nullptr, 1));
    writer.Finish();
    EXPECT_NE(q.Log().find(" **** SR/!SAVE : ERROR FROM SR/TavrinCommonLibrary::Utils::Interpolate(   IERR=    2"),
              std::string::npos);
    const auto other = Names(Cards("OTHER.VRX"));
    EXPECT_EQ(std::count(other.begin(), other.end(), "RVSOILAY"), 0);
    EXPECT_EQ(std::count(other.begin(), other.end(), "RVSOILPY"), 0);
}

TEST(SoilDataFile, FileThatCannotBeCreated) {
    testsupport::TempDir dir;
    std::filesystem::create_directory("VASKOL.VRX");
    VaskolVRXWriter writer("7.6.0.81  ", "16-DEC-2026");
    EXPECT_FALSE(writer.IsGood());
    EXPECT_FALSE(writer.Finish());
}

TEST(SoilListing, SummaryAndCompleteResults) {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "CONTROL SECTION", " 1.0\n 1.0\n 2\n 3\n 4\n 2\n 1\n 100.0\n 2\n 0\n");
    Replace(s, "GENERAL SOIL DATA", " 10.0 20.0 50.0\n 1.0 1.0 1.0 1.0\n");
    // The carbonate sand of code 588 takes its limit from APIJ (kPa/m) of the sand type.
    Replace(s, "SOIL TYPES",
            "  NUM GAMTOT PHI SU0 SU100 EPS50 OCR APIJ IOPEN TRES TZZRES\n"
            "  1 20.0 30.0 0.0 0.0 0.0 0.0 2.0 0 0.0 0.0\n  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n");
    Replace(s, "LAYERS", "  1 2 1 20.0 588 200 200\n  3 4 2 40.0 100 293 100\n");
    s.emplace_back("GIVEN SOIL DISPLACEMENTS", "  5.0 0.1 0.2 0.3 1.5\n");
    Reading r(Description(s, 4));
    Prepare(r);
    Common::OpenUnit(r.cmn, 16, "VASKOL.LIS", "new");
    vaskol::PRINT(r.cmn, "16-DEC-2026", "7.6.0.81  ", {2026, 0, 5, 3, 4, 5});
    Common::CloseUnit(r.cmn, 16);
    const std::string lis = vaskoltest::ReadText("VASKOL.LIS");
    EXPECT_NE(lis.find(" VASKOL Output   Program Version = 7.6.0.81   16-DEC-2026     Time = 05-JAN-2026  03:04:05"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find(" SUMMARY OF LAYER DATA\n *********************\n"), std::string::npos);
    // Layers 1-2 of type 1, a blank line, layers 3-4 of type 2.
    EXPECT_NE(lis.find("  2   1      20.00      20.00      20.00    10.00  30.0      0.0      200.0    0.00  588 200 200\n \n"
                       "  3   2      30.00"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find("\n P-Y AND T-Z DATA TO BE GENERATED AT LAYER BOTTOM\n"), std::string::npos);
    // Eight pages of complete results, diameter by diameter.
    const auto first = lis.find("COMPLETE P-Y / T-Z / Q-Z RESULTS    LAYER :  1  DEPTH :      10.00  DIAM :     1.000");
    const auto fifth = lis.find("COMPLETE P-Y / T-Z / Q-Z RESULTS    LAYER :  1  DEPTH :      10.00  DIAM :     2.000");
    const auto fourth = lis.find("COMPLETE P-Y / T-Z / Q-Z RESULTS    LAYER :  4  DEPTH :      40.00  DIAM :     1.000");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, fourth);
    EXPECT_LT(fourth, fifth);
    // Layer 2 lies at the lowest cyclic level 20: static; layer 1 above: cyclic.
    EXPECT_NE(lis.find(" SOIL TYPE : SAND   PHI = 30.0 DEGR   GAMEFF =    10.00   CYCLIC P-Y"), std::string::npos);
    EXPECT_NE(lis.find(" SOIL TYPE : SAND   PHI = 30.0 DEGR   GAMEFF =    10.00   STATIC P-Y"), std::string::npos);
    EXPECT_NE(lis.find(" SOIL TYPE : CLAY   SU =    50.0  GAMEFF =     8.00  EPS50 = 0.0100  STATIC P-Y"),
              std::string::npos);
    EXPECT_NE(lis.find("           PY-CODE= 588  ?????       TZ-CODE= 200  KRAFT       QZ-CODE= 200  ELAPLA  "),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find("           PY-CODE= 100  LINEAR      TZ-CODE= 293  API-93      QZ-CODE= 100  LINEAR  "),
              std::string::npos);
    // Point 14, a blank line, the origin, a blank line, point 16.
    EXPECT_NE(lis.find("    14    -1.100E+01 -1.000E-02   -1.110E+02 -1.000E-02   -2.110E+02 -1.000E-02\n \n"
                       "    15     0.000E+00  0.000E+00    0.000E+00  0.000E+00    0.000E+00  0.000E+00\n \n"
                       "    16     1.100E+01  1.000E-02"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find(" GIVEN SOIL DISPLACEMENTS AND OPEN HOLE\n **************************************\n"),
              std::string::npos);
    EXPECT_NE(lis.find("   1      5.000   1.000E-01   2.000E-01   3.000E-01   1.500E+00"), std::string::npos) << lis;

    // Listing option 1: the summary only.
    Common::OpenUnit(r.cmn, 16, "SHORT.LIS", "new");
    r.cmn.JPRINT = 1;
    vaskol::PRINT(r.cmn, "16-DEC-2026", "7.6.0.81  ", {2026, 0, 5, 3, 4, 5});
    Common::CloseUnit(r.cmn, 16);
    const std::string brief = vaskoltest::ReadText("SHORT.LIS");
    EXPECT_EQ(brief.find("COMPLETE"), std::string::npos);
    EXPECT_EQ(brief.find("GIVEN SOIL"), std::string::npos);
}

TEST(SoilListing, MonopileSection) {
    Reading r(Description(vaskoltest::Rev4Sections(), 4));
    Prepare(r);
    r.cmn.MONOPILE = std::make_shared<MonoPileStub>();
    r.cmn.JPRINT = 2;
    Common::OpenUnit(r.cmn, 16, "VASKOL.LIS", "new");
    vaskol::PRINT(r.cmn, "16-DEC-2026", "7.6.0.81  ", {2026, 11, 5, 3, 4, 5});
    Common::CloseUnit(r.cmn, 16);
    const std::string lis = vaskoltest::ReadText("VASKOL.LIS");
    EXPECT_NE(lis.find(" COMPLETE BS-Y RESULTS    LAYER :  3  DEPTH :      30.00  DIAM :     2.000\n"
                       " *********************                ZBOTM :      30.00\n"
                       "   POINT   BSY-FORCE  BSY-DISPL\n \n"
                       "     1     0.000E+00  0.000E+00\n"
                       "     2     3.000E+02  2.000E-02\n"),
              std::string::npos)
        << lis;
    EXPECT_EQ(lis.find("M-THETA"), std::string::npos);
    EXPECT_NE(lis.find("-DEC-2026"), std::string::npos);
}

// The levels and diameters of the listing keep a blank before them in
// millimetres: the heading of one kind of monopile curve takes the columns
// of the heading of all three (DEPTH and ZBOTM eleven, DIAM ten), the level
// of a given soil displacement its eleven columns of f11.3, the E form
// beyond them. Before, "DEPTH :30000.00  DIAM :2000.000", "ZBOTM :30000.00",
// "   21234567.800".
TEST(SoilListing, LevelsAndDiametersKeepABlankInMillimetres) {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "CONTROL SECTION", " 1.0\n 1.0\n 2\n 3\n 4\n 2\n 2\n 100.0\n 2\n 0\n");
    s.emplace_back("GIVEN SOIL DISPLACEMENTS", "  5.0 0.1 0.2 0.3 1.5\n  6.0 0.1 0.2 0.3 1.5\n");
    Reading r(Description(s, 4));
    Prepare(r);
    // The values of the profile in mm.
    for (int L = 1; L <= r.cmn.NUMLAY; ++L) {
        r.cmn.DEPTH(L) *= 1000.0;
        r.cmn.ZBOTM(L) *= 1000.0;
    }
    for (int d = 1; d <= r.cmn.NUMDIA; ++d) r.cmn.DIAM(d) *= 1000.0;
    r.cmn.DSPZ(1) = 5000.0;
    r.cmn.DSPZ(2) = 1234567.8;  // 1234.5678 m
    r.cmn.MONOPILE = std::make_shared<MonoPileStub>();
    Common::OpenUnit(r.cmn, 16, "VASKOL.LIS", "new");
    vaskol::PRINT(r.cmn, "16-DEC-2026", "7.6.0.81  ", {2026, 11, 5, 3, 4, 5});
    Common::CloseUnit(r.cmn, 16);
    const std::string lis = vaskoltest::ReadText("VASKOL.LIS");
    for (const char* line : {" COMPLETE BS-Y RESULTS    LAYER :  3  DEPTH :   30000.00  DIAM :  2000.000\n"
                             " *********************                ZBOTM :   30000.00\n",
                             "\n   1   5000.000   1.000E-01", "\n   2 1.2346E+06   1.000E-01"})
        EXPECT_NE(lis.find(line), std::string::npos) << line << "\n" << lis;
}

// The unit weights and stresses of the layer summary keep the digits they
// have in kN and m: in N and mm (FFACT = LFACT = 1000) a unit weight of
// 9.95 kN/m3 is 9.95e-6 N/mm3 and a strength of 23.3 kPa 0.0233 N/mm2, which
// f9.2 and f9.1 printed as 0.00 and 0.0; they take the E form in the same
// columns. A value that is 0.0 in kN and m too (0.004 kPa) stays 0.0, and in
// kN and m every field is the F form as before.
TEST(SoilListing, LayerStressesAndUnitWeightsKeepTheirDigitsInOtherUnits) {
    struct Case {
        double f, l;
        const char* gam;
        const char* su;
        const char* sig;
        const char* dsig;
    };
    const Case cases[] = {
        {1.0, 1.0, "     9.95", "     23.3", "        7.4", "    0.00"},
        {1000.0, 1000.0, " 9.95E-06", " 2.33E-02", " 7.4000E-03", "    0.00"},
        {1.0, 1000.0, " 9.95E-09", " 2.33E-05", " 7.4000E-06", "    0.00"},
        {1000.0, 1.0, "  9950.00", "  23300.0", "     7400.0", "    4.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        SCOPED_TRACE(c.l);
        Reading r(Description(vaskoltest::Rev4Sections(), 4));
        Prepare(r);
        r.cmn.FFACT = c.f;
        r.cmn.LFACT = c.l;
        const double stress = c.f / (c.l * c.l);
        r.cmn.GAMEFF(1) = 9.95 * stress / c.l;
        r.cmn.SURED(1) = 23.3 * stress;
        r.cmn.SIGZRES(1) = 7.4 * stress;
        r.cmn.DSIGZ(1) = 0.004 * stress;
        r.cmn.JPRINT = 0;
        Common::OpenUnit(r.cmn, 16, "VASKOL.LIS", "new");
        vaskol::PRINT(r.cmn, "16-DEC-2026", "7.6.0.81  ", {2026, 11, 5, 3, 4, 5});
        Common::CloseUnit(r.cmn, 16);
        const std::string lis = vaskoltest::ReadText("VASKOL.LIS");
        const std::size_t row = lis.find("\n  1 ", lis.find(" LAY TYP"));
        ASSERT_NE(row, std::string::npos) << lis;
        const std::string line = lis.substr(row + 1, lis.find('\n', row + 1) - row - 1);
        // i3, i4, three levels in a11, then GAMEFF a9, PHIR f6.1, SURED a9,
        // SIGZRES a11, DSIGZ a8.
        ASSERT_GE(line.size(), 80u) << line;
        EXPECT_EQ(line.substr(40, 9), c.gam) << line;
        EXPECT_EQ(line.substr(55, 9), c.su) << line;
        EXPECT_EQ(line.substr(64, 11), c.sig) << line;
        EXPECT_EQ(line.substr(75, 8), c.dsig) << line;
    }
}

TEST(UsfosSoilFiles, SoilIdsAndMaterialBases) {
    const std::vector<std::tuple<double, int, int>> cases = {
        {4.4, 4400, 4400}, {4.6, 5, 5}, {0.9144, 914, 914}, {2.0, 2000, 2000}, {6.2, 6, 6}, {150.0, 150, 150},
    };
    for (const auto& [d, id, base] : cases) {
        EXPECT_EQ(vaskol::UsfosSoilId(d), id) << d;
        EXPECT_EQ(vaskol::UsfosMaterialBase(d), base == 5 ? 4600 : base == 6 ? 6200 : base) << d;
    }
}

TEST(UsfosSoilFiles, CurveReduction) {
    using P = std::vector<std::pair<double, double>>;
    // Three equal points reduce to one; 2 % off stays; 0.5 % off goes.
    EXPECT_EQ(vaskol::ReduceCurve(P{{-5, -2}, {0, 0}, {10, 1}, {10, 1}, {10, 1}, {12, 1.5}}),
              (P{{-5, -2}, {0, 0}, {10, 1}, {12, 1.5}}));
    EXPECT_EQ(vaskol::ReduceCurve(P{{-5, -1}, {0, 0}, {10, 1}, {10.2, 1}, {10.25, 1.002}}),
              (P{{-5, -1}, {0, 0}, {10, 1}, {10.2, 1}}));
    // A plateau at 1000: the end displacements become twice the ones before,
    // the end force is taken on the segment at that displacement.
    const P reduced = vaskol::ReduceCurve(P{{-20, -1000}, {-20, -0.2}, {-10, -0.1}, {0, 0}, {10, 0.1}, {20, 0.2},
                                            {30, 1000}});
    ASSERT_EQ(reduced.size(), 7u);
    EXPECT_EQ(reduced.front(), (std::pair<double, double>{-20, -0.4}));
    EXPECT_DOUBLE_EQ(reduced.back().second, 0.4);
    EXPECT_DOUBLE_EQ(reduced.back().first, 0.2 * (30.0 - 20.0) / (1000.0 - 0.2) + 20.0);
    // A last point without force is removed.
    EXPECT_EQ(vaskol::ReduceCurve(P{{-1, -1}, {0, 0}, {1, 1}, {0, 2}}), (P{{-1, -1}, {0, 0}, {1, 1}}));
    // Its smallest force, 1e-8 kN, and displacement, 1e-8 m, in the files'
    // units: 5e-6 kN in MN (5e-9) stays as it does in kN, and so does 5e-6 m
    // in km.
    EXPECT_EQ(vaskol::ReduceCurve(P{{-1e-3, -1}, {0, 0}, {5e-9, 1}}, 0.001, 1.0), (P{{-1e-3, -1}, {0, 0}, {5e-9, 1}}));
    EXPECT_EQ(vaskol::ReduceCurve(P{{-1, -1e-3}, {0, 0}, {1, 5e-9}}, 1.0, 0.001), (P{{-1, -1e-3}, {0, 0}, {1, 5e-9}}));
    EXPECT_EQ(vaskol::ReduceCurve(P{{-1, -1}, {0, 0}, {5e-9, 1}}), (P{{-1, -1}, {0, 0}}));
}

TEST(UsfosSoilFiles, SoilBlocksAndMaterials) {
    // Seafloor at -5 (above the reference): levels count from the seafloor.
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "SEAFLOOR AND SCOUR", " -5.0 0.0 0.0 0.0\n -5.0 10.0\n");
    Replace(s, "LAYERS", "  1 2 1 20.0 287 200 200\n  3 4 2 40.0 100 100 100\n");
    Reading r(Description(s, 4));
    Prepare(r);
    auto& c = r.cmn;
    // Layer 4's Q-z curve of diameter 1 is empty.
    for (int i = 1; i <= 29; ++i) c.QZQ(i, 1, 4) = 0.0;
    Common::OpenUnit(c, 8, "soil_talmo.fem", "new");
    Common::OpenUnit(c, 9, "soil_70.fem", "new");
    int ierr = 0;
    vaskol::G2USFOS(c, 1.0, 1.0, 1, 8, ierr);
    vaskol::G2USFOS(c, 1.0, 1.0, 2, 9, ierr);
    EXPECT_EQ(ierr, 0);
    Common::CloseUnit(c, 8);
    Common::CloseUnit(c, 9);
    const std::string u70 = vaskoltest::ReadText("soil_70.fem");
    const std::string talmo = vaskoltest::ReadText("soil_talmo.fem");
    EXPECT_EQ(u70.substr(0, 2), "'\n");
    EXPECT_NE(u70.find("'            Soil_ID  Type  Z_mud      D_ref     F_Fac     L_Fac \n"
                       " SOILCHAR    1000      1     5.000     1.000     1.000     1.000\n"
                       "'\n'                           Z_top      Z_bott    P-Y       T-Z       Q-Z \n"
                       "                            0.00      -12.50   1000011   1000012   1000013\n"),
              std::string::npos)
        << u70;
    // Layer 4 from 30 to 40, 35 to 45 below the seafloor at -5.
    EXPECT_NE(u70.find("                          -35.00      -45.00   1000041   1000042         0\n"),
              std::string::npos)
        << u70;
    EXPECT_NE(u70.find(" SOILCHAR    2000      1     5.000     2.000"), std::string::npos);
    // Soil blocks of both diameters before the materials.
    EXPECT_LT(u70.find(" SOILCHAR    2000"), u70.find(" ELPLCURV "));
    // p-y material of diameter 2, layer 1: force = D x resistance.
    const double f = 2.0 * TestResistance(0, 2, 1, 29);
    char line[80];
    std::snprintf(line, sizeof line, " ELPLCURV   2000011\n%25s%15.5E%15.5E", "", 2.0 * TestResistance(0, 2, 1, 1),
                  TestDisplacement(2, 1));
    EXPECT_NE(u70.find(line), std::string::npos) << line << "\n" << u70;
    EXPECT_NE(u70.find(" HYPELAST   1000013"), std::string::npos);
    // t-z: D pi(single) resistance.
    std::snprintf(line, sizeof line, "%25s%15.5E%15.5E\n", "", 1.0 * 3.141590118408203 * TestResistance(1, 1, 1, 29),
                  TestDisplacement(1, 29));
    EXPECT_NE(u70.find(std::string(" ELPLCURV   1000012\n")), std::string::npos);
    EXPECT_NE(u70.find(line), std::string::npos) << line;
    (void)f;
    // soil_talmo.fem: the same blocks, the materials as cards.
    EXPECT_NE(talmo.find(" SOILCHAR    1000      1     5.000     1.000     1.000     1.000\n"), std::string::npos);
    EXPECT_NE(talmo.find("MISOPL    0.10000110E+07  0.40000000E+01  0.00000000E+00  0.00000000E+00\n"
                         "          0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00\n"
                         "              29\n"),
              std::string::npos)
        << talmo.substr(0, 3000);
    EXPECT_EQ(talmo.find("0.10000430E+07"), std::string::npos);  // the empty Q-z curve
}

// The soil files hold every profile: the soil ids and the diameter parts of
// the material numbers of profile P are shifted by 10000 (P - 1), so that
// every id names one soil and one curve. An id that an earlier profile wrote
// (profile 1 with 11 and 12 m: material base 11000 and 12000, as profile 2's
// 1 and 2 m) is a material error of the later profile.
TEST(UsfosSoilFiles, EveryProfileHasItsOwnIds) {
    Sections s = vaskoltest::Rev4Sections();
    Reading r(Description(s, 4));
    Prepare(r);
    auto& c = r.cmn;
    Common::OpenUnit(c, 9, "soil_70.fem", "new");
    int ierr = 0;
    vaskol::G2USFOS(c, 1.0, 1.0, 2, 9, ierr, 1);
    vaskol::G2USFOS(c, 1.0, 1.0, 2, 9, ierr, 2);
    EXPECT_EQ(ierr, 0);
    Common::CloseUnit(c, 9);
    const std::string u70 = vaskoltest::ReadText("soil_70.fem");
    for (const char* id : {" SOILCHAR    1000 ", " SOILCHAR    2000 ", " SOILCHAR   11000 ", " SOILCHAR   12000 ",
                           " ELPLCURV   1000011\n", " ELPLCURV  11000011\n", " HYPELAST  12000043\n"}) {
        const auto at = u70.find(id);
        EXPECT_NE(at, std::string::npos) << id;
        EXPECT_EQ(u70.find(id, at + 1), std::string::npos) << id;
    }
    EXPECT_NE(u70.find("                          -30.00      -40.00  11000041  11000042  11000043\n"),
              std::string::npos)
        << u70;

    c.USFOSSOILS.clear();
    c.USFOSMATS.clear();
    c.DIAM(1) = 11.0;
    c.DIAM(2) = 12.0;
    std::filesystem::remove("soil_70.fem");
    Common::OpenUnit(c, 9, "soil_70.fem", "new");
    vaskol::G2USFOS(c, 1.0, 1.0, 2, 9, ierr, 1);
    EXPECT_EQ(ierr, 0);
    c.DIAM(1) = 1.0;
    c.DIAM(2) = 2.0;
    vaskol::G2USFOS(c, 1.0, 1.0, 2, 9, ierr, 2);
    EXPECT_EQ(ierr, -1);
    Common::CloseUnit(c, 9);
    const std::string log = r.Log();
    EXPECT_NE(log.find("\n **** SR/G2USFOS : Material number  11000011 of profile   2 is also one of profile   1\n"
                       " No materials written to soil_70.fem\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(vaskoltest::ReadText("soil_70.fem").find("ELPLCURV  11000011\n ELPLCURV  11000011"), std::string::npos);
}

TEST(UsfosSoilFiles, MaterialErrors) {
    // Two diameters with one material base (2.0 and 2.0004 m) give equal
    // material numbers: the ordered listing fails.
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " 2.0 2.0004\n");
    Reading r(Description(s, 4));
    Prepare(r);
    Common::OpenUnit(r.cmn, 9, "soil_70.fem", "new");
    int ierr = 0;
    vaskol::G2USFOS(r.cmn, 1.0, 1.0, 2, 9, ierr);
    Common::CloseUnit(r.cmn, 9);
    EXPECT_EQ(ierr, -1);
    const std::string u70 = vaskoltest::ReadText("soil_70.fem");
    EXPECT_NE(u70.find("\n  *** ERROR IN UWRMAT ***\n\n  *** ERROR IN G2U_WMAT ***\n\n  *** ERROR IN G2USFOS ***\n"),
              std::string::npos)
        << u70;
    EXPECT_EQ(u70.find("ELPLCURV"), std::string::npos);

    // More than 5000 material places: 50 diameters and 34 layers.
    vaskol::VaskolCommon& c = r.cmn;
    c.NUMDIA = 50;
    c.DIAM.resize(50);
    for (int d = 1; d <= 50; ++d) c.DIAM(d) = 0.1 * d;
    c.NUMLAY = 34;
    for (int L = 5; L <= 34; ++L) {
        c.ZBOTM.push_back(10.0 * L);
        c.LAYCOD.push_back(c.LAYCOD(4));
    }
    vaskol::SizeLayerArrays(c);
    vaskoltest::FillAllCurves(c);
    Common::OpenUnit(c, 8, "soil_talmo.fem", "new");
    ierr = 0;
    vaskol::G2USFOS(c, 1.0, 1.0, 1, 8, ierr);
    Common::CloseUnit(c, 8);
    EXPECT_EQ(ierr, -1);
    const std::string talmo = vaskoltest::ReadText("soil_talmo.fem");
    EXPECT_NE(talmo.find("  *** Number of Materials Exceeds Max of 5000\n"), std::string::npos);
    EXPECT_EQ(talmo.find("MISOPL"), std::string::npos);
}

}  // namespace

namespace {

// The output step of the read and built profile, with the soil data file
// and the two USFOS soil files open.
void OutputStep(Reading& r) {
    Prepare(r);
    auto& c = r.cmn;
    c.VRXWRITER = VaskolVRXWriter::Create("7.6.0.81  ", "16-DEC-2026");
    Common::OpenUnit(c, 8, "soil_talmo.fem", "new");
    Common::OpenUnit(c, 9, "soil_70.fem", "new");
    vaskol::WRTOUT(c, 1);
}

TEST(UsfosSoilFiles, OutputStepWithSharedSoilIds) {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " 2.0 2.0004\n");
    Reading r(Description(s, 4));
    OutputStep(r);
    auto& c = r.cmn;
    // 2.0 and 2.0004 m share the soil id and the material numbers: the
    // ordered materials of "soil_70.fem" fail, and the USFOS files are left
    // out; the run goes on.
    EXPECT_EQ(c.IERR, 0);
    EXPECT_TRUE(c.USFOSNOTWRITTEN);
    const std::string log = r.Log();
    EXPECT_NE(log.find(" **** WARNING FROM SR/WRTOUT : DIAMETERS    2.0000    2.0004 HAVE ONE USFOS SOIL ID    2000"),
              std::string::npos)
        << log;
    // The soil data file still receives the profile.
    ASSERT_TRUE(c.VRXWRITER->Finish());
    EXPECT_NE(vaskoltest::ReadText("VASKOL.VRX").find("RVSOILPY"), std::string::npos);
}

// The same warning in mm for 12 m: 12000.0000 fills f10.4 and takes a
// column more (before, "DIAMETERS12000.000012000.4000").
TEST(UsfosSoilFiles, SharedSoilIdWarningInMillimetresKeepsItsBlanks) {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " 12.0 12.0004\n");
    for (auto& [key, body] : s)
        if (key == "CONTROL SECTION") body.replace(body.find(" 1.0   LFACT"), 12, " 1000.0   LFACT");
    Reading r(Description(s, 4));
    OutputStep(r);
    const std::string log = r.Log();
    EXPECT_NE(log.find(" **** WARNING FROM SR/WRTOUT : DIAMETERS 12000.0000 12000.4000 HAVE ONE USFOS SOIL ID      12"),
              std::string::npos)
        << log;
}

}  // namespace
