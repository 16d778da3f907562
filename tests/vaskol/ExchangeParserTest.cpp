// The soil description parser of the exchange stand-in: values in their
// places, the optional sections, and a message naming the line for every
// fault.
#include "SoilDescriptionFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Corvis::Lumo::VaskolExchange;
using vaskoltest::Description;
using vaskoltest::Replace;

namespace {

std::vector<Vaskol> Parse(const std::string& text) {
    VaskolMultipleSoilProfiles p;
    std::istringstream in(text);
    p.Import(in, "m", "N");
    return p.GetSoilProfiles();
}

std::string Fault(const std::string& text) {
    try {
        Parse(text);
    } catch (const VaskolInputError& e) {
        return e.what();
    }
    return "no fault";
}

// One text replaced in a good description, and the fault it must give.
struct Edit {
    std::string from, to, message;
};

void ExpectFaults(const std::string& good, const std::vector<Edit>& cases) {
    for (const Edit& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        EXPECT_NE(Fault(text).find(c.message), std::string::npos) << c.to << " -> " << Fault(text);
    }
}

TEST(ExchangeParser, Revision4ValuesInTheirPlaces) {
    auto s = vaskoltest::Rev4Sections();
    Replace(s, "SEAFLOOR AND SCOUR", " 1.5 2.0 3.0 30.0\n 4.0 9.5\n");
    Replace(s, "SEAFLOOR LOADS", " 5.0\n 6.0 7.0 8.0\n 9.0 10.0\n 100.0 3.0\n 200.0 4.0   second force\n");
    auto profiles = Parse(Description(s, 4));
    ASSERT_EQ(profiles.size(), 1u);
    const Vaskol& v = profiles[0];
    EXPECT_EQ(v.GetVersion(), 4);
    EXPECT_EQ(v.GetHeader(), " Revision-4 test profile");
    const auto& d = v.GetVaskolInputData();
    const auto& c = d.GetControlSection();
    EXPECT_EQ(c.GetNumberOfSoilTypes(), 2);
    EXPECT_EQ(c.GetNumberOfTzQzTypes(), 3);
    EXPECT_EQ(c.GetNumberOfLayers(), 4);
    EXPECT_EQ(c.GetLayerPointCode(), 2);
    EXPECT_DOUBLE_EQ(c.GetAtmosphericPressure().GetValue(), 100.0);
    EXPECT_FALSE(c.HasDMData() || c.HasBMData() || c.HasBSData());
    EXPECT_DOUBLE_EQ(v.GetWaterUnitWeight().GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(v.GetLowestShearStiff().GetValue(), 50.0);
    EXPECT_EQ(v.GetDiameterCount(), 2);
    EXPECT_DOUBLE_EQ(d.GetDiameterSection().Diameters[1].GetValue(), 2.0);
    EXPECT_DOUBLE_EQ(v.GetZSeafloor().GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(v.GetDepthOfLocalScour().GetValue(), 3.0);
    // Degrees are held in radians.
    EXPECT_NEAR(v.GetSideSlope().GetValue(), 0.5235987755982988, 1e-15);
    EXPECT_DOUBLE_EQ(v.GetPoreWaterUnitWeight().GetValue(), 9.5);
    EXPECT_DOUBLE_EQ(v.GetRadiusOfCircularLoadedArea().GetValue(), 10.0);
    ASSERT_EQ(d.GetPointLoads().size(), 2u);
    EXPECT_DOUBLE_EQ(d.GetPointLoads()[1].GetValue(), 200.0);
    EXPECT_DOUBLE_EQ(d.GetPointLoadDistances()[1].GetValue(), 4.0);
    // The caption line of the soil types is passed over.
    ASSERT_EQ(d.GetSoilTypeAndPropertySection().GetRows().size(), 2u);
    EXPECT_EQ(d.GetSoilTypeAndPropertySection().GetRows()[1].OpenCrackCode, 1);
    const auto& tz = d.GetTzQzTypeSection();
    EXPECT_DOUBLE_EQ(tz.ZoneOfInfluenceRatio, 10.0);
    ASSERT_EQ(tz.GetRows().size(), 3u);
    EXPECT_FALSE(tz.GetRows()[0].ShearModulus.has_value());
    EXPECT_DOUBLE_EQ(tz.GetRows()[2].TipResistance.GetValue(), 400.0);
    ASSERT_EQ(d.GetLayerSection().GetRows().size(), 2u);
    EXPECT_EQ(d.GetLayerSection().GetRows()[1].FirstLayer, 3);
    // Every modification list ends with its closing record.
    ASSERT_EQ(d.GetPyModifications().size(), 1u);
    EXPECT_EQ(d.GetPyModifications()[0].FirstLayer, 0);
    EXPECT_EQ(d.GetQzPileTipResistanceDataModificationSection().GetRecords().back().FirstLayer, 0);
}

TEST(ExchangeParser, OptionalSectionsAndMonopileTables) {
    auto s = vaskoltest::Rev4Sections();
    Replace(s, "T-Z AND Q-Z TYPES", " 10.0 0.9\n 0.0 10 5 2000.0 0.01 100 0.3 0.05\n");
    s.emplace_back("MANUAL P-Y CURVES", "  3 1.0 2\n  0.0 0.0\n  100.0 0.01\n");
    s.emplace_back("P-Y MODIFICATIONS", "  1 4 0.0 1 1 0.5 1 1 1\n  0\n");
    s.emplace_back("GIVEN SOIL DISPLACEMENTS", "  5.0 0.01 0.02 0.03 1.5\n");
    s.emplace_back("MANUAL M-THETA CURVES", "  1 2.0 2\n  0.0 0.0\n  500.0 0.5\n");
    s.emplace_back("M-THETA MODIFICATIONS", "  1 4 2.0 0.5 2.0\n");
    s.emplace_back("MANUAL BS-Y CURVES", "  1 2.0 2\n  0.0 0.0\n  80.0 0.02\n");
    const auto v = Parse(Description(s, 4)).at(0);
    const auto& d = v.GetVaskolInputData();
    EXPECT_DOUBLE_EQ(d.GetTzQzTypeSection().GetRows()[0].ShearModulus->GetValue(), 2000.0);
    ASSERT_EQ(d.GetManualPyCurves().size(), 1u);
    EXPECT_DOUBLE_EQ(d.GetManualPyCurves()[0].Resistances[1].GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(d.GetManualPyCurves()[0].Displacements[1].GetValue(), 0.01);
    ASSERT_EQ(d.GetPyModifications().size(), 2u);  // the written closing record is kept, none added
    EXPECT_DOUBLE_EQ(d.GetPyModifications()[0].F3.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(d.GetGivenSoilDisplacements()[0].HoleDiameter.GetValue(), 1.5);
    const auto& c = d.GetControlSection();
    EXPECT_TRUE(c.HasDMData());
    EXPECT_FALSE(c.HasBMData());
    EXPECT_TRUE(c.HasBSData());
    // Rotations are held in radians, the curve by x; the modification gives
    // (y factor, x factor); no line for the pair throws.
    const auto curve = d.GetManualMthetaMomentDataSection().GetManualCurve(1, Units::Length(2.0));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_NEAR(curve.rbegin()->first, 0.5 * 0.017453292519943295, 1e-18);
    EXPECT_DOUBLE_EQ(curve.rbegin()->second, 500.0);
    EXPECT_DOUBLE_EQ(d.GetManualBSYBaseShearDataSection().GetRows()[0].X[1], 0.02);
    const auto f = d.GetMthetaMomentDataModificationSection().GetModification(3, Units::Length(2.0));
    EXPECT_DOUBLE_EQ(f.first, 0.5);
    EXPECT_DOUBLE_EQ(f.second, 2.0);
    EXPECT_THROW(d.GetMthetaMomentDataModificationSection().GetModification(5, Units::Length(2.0)),
                 std::out_of_range);
    EXPECT_THROW(d.GetManualMthetaMomentDataSection().GetManualCurve(1, Units::Length(1.0)), std::out_of_range);
}

TEST(ExchangeParser, SeveralRevision5Profiles) {
    auto a = vaskoltest::Rev5Sections();
    auto b = vaskoltest::Rev5Sections();
    Replace(b, "CONTROL SECTION",
            " BH-2 second boring\n 1000.0\n 2.0\n 2\n 0\n 100.0\n 1\n 0\n");
    const auto profiles = Parse(Description({a, b}, 5));
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].GetVersion(), 5);
    EXPECT_EQ(profiles[0].GetVaskolInputData().GetControlSection().GetProfileLabel(), "BH-1");
    EXPECT_EQ(profiles[1].GetVaskolInputData().GetControlSection().GetProfileLabel(), "BH-2 second boring");
    EXPECT_DOUBLE_EQ(profiles[1].GetVaskolInputData().GetControlSection().GetLengthFactor(), 2.0);
    const auto& d = profiles[0].GetVaskolInputData();
    EXPECT_DOUBLE_EQ(d.GetDiameterSection().ReferenceStress.GetValue(), 100.0);
    EXPECT_EQ(d.GetControlSection().GetNumberOfMainLayers(), 2);
    EXPECT_DOUBLE_EQ(d.GetSoilMainLayersAndPropertiesSection().GetRows()[1].ShearStrengthBottom.GetValue(), 60.0);
    EXPECT_EQ(d.GetSkinFrictionAndTipResistanceSectionV5().MaterialCode, 1);
    EXPECT_EQ(d.GetMainLayersSubdivisionAndPyTzQzCodesSection().GetRows()[1].PyCode, 570);
}

TEST(ExchangeParser, NoProfileAndNoVersionLine) {
    // Title lines without a section are refused at the last line read (a
    // comment line is not read).
    EXPECT_NE(Fault("Title only\n* comment\n").find("line 1: the soil description ends after its title lines "
                                                     "without a section"),
              std::string::npos);
    // Without a version line the description is revision 4.
    std::string text = Description(vaskoltest::Rev4Sections(), 4);
    text.replace(text.find("VASKOL Version: 2006-06-11"), 26, "no version line here");
    EXPECT_EQ(Parse(text).at(0).GetVersion(), 4);
}

TEST(ExchangeParser, FaultsNameTheLine) {
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    // Lines: 1 title, 2 version, 3 comment, 4 blank, 5 SOIL PROFILE, ...,
    // 8 CONTROL SECTION, 9 FFACT.
    const std::vector<Edit> cases = {
        {"VASKOL Version: 2006-06-11", "VASKOL Version: 2007-01-01", "line 2: the version line's date \"2007-01-01\""},
        {" 1.0   FFACT\n", " 1.0 2.0 FFACT\n", "line 9: FFACT takes 1 numbers, found 2"},
        {" CONTROL SECTION", " CONTROL SECTON", "line 8: \"CONTROL SECTON\" is no section header"},
        {" 10.0 0.0 50.0   GAMWAT ZCYCPY SUSTIF\n", " 10.0 0.0   GAMWAT ZCYCPY SUSTIF\n",
         "GAMWAT ZCYCPY SUSTIF takes 3 numbers, found 2"},
        {"  3 4 2 40.0 100 100 100\n", "  3 4 2 40.0 100 100\n", "a layer line L1 L2 TYPE ZBOT PY TZ QZ takes 7"},
        {" 0.0 0.0 0.0 0.0\n 0.0 10.0\n", " 0.0 0.0 0.0 0.0\n", "section \"SEAFLOOR AND SCOUR\" takes 2 lines"},
        {" SOIL TYPES", " SOIL MAIN LAYERS", "does not belong to a revision-4 profile"},
        {" ELASTIC SOIL DATA\n 1000.0 100.0 0.3\n", "",
         "section \"ELASTIC SOIL DATA\" is missing before \"SEAFLOOR AND SCOUR\""},
        {" 1     JPRINT", " 1e999 JPRINT", "line 17: JPRINT: \"1e999\" is not a finite number"},
        {" 2     NUMTYP", " 3e9   NUMTYP", "NUMTYP is out of range"},
    };
    ExpectFaults(good, cases);
}

TEST(ExchangeParser, AWordThatIsNotANumberWhereANumberIsExpected) {
    // Lines: ... 24 PILE DIAMETERS, 25 the diameters; 51 the first layer.
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    const std::vector<Edit> cases = {
        // A word that begins as a number, or names a value that is not
        // finite, is a fault wherever it stands before the comment.
        {" 1.0 2.0\n", " 1.0 NaN\n", "line 25: a diameter line: \"NaN\" is not a finite number"},
        {" 1.0 2.0\n", " 1.0 -inf\n", "line 25: a diameter line: \"-inf\" is not a finite number"},
        {" 1.0 2.0\n", " 1.0 2.l34\n", "line 25: a diameter line: \"2.l34\" is not a number"},
        {" 1.0 2.0\n", " 1.0 2.0 Infinity\n", "line 25: a diameter line: \"Infinity\" is not a finite number"},
        {" 1.0 2.0\n", " 1.0 2.0 1e400\n", "line 25: a diameter line: \"1e400\" is not a finite number"},
        {"  1 2 1 20.0 287 200 200\n", "  1 2 1 2O.0 287 200 200\n",
         "line 51: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"2O.0\" is not a number"},
        // Also after all the values of a line of fixed length, and as the
        // first word (which a caption would be).
        {"  1 2 1 20.0 287 200 200\n", "  1 2 1 20.0 287 200 200 0.5x\n",
         "line 51: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"0.5x\" is not a number"},
        {"  1 2 1 20.0 287 200 200\n", "  nan 2 1 20.0 287 200 200\n",
         "line 51: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"nan\" is not a finite number"},
        {" 1.0   FFACT\n", " 1,0   FFACT\n", "line 9: FFACT: \"1,0\" is not a number"},
    };
    ExpectFaults(good, cases);

    // A comment begins with a word that does not begin as a number: after
    // the values of a line of any length it is passed over (on a diameter
    // line, when no later word reads as a number).
    auto s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " 1.0 2.0 (m) not read\n 4.0   -- a fourth\n");
    Replace(s, "LAYERS", "  1 2 1 20.0 287 200 200 sand, 2.0 m thick\n  3 4 2 40.0 100 100 100 *clay\n");
    const auto v = Parse(Description(s, 4)).at(0);
    ASSERT_EQ(v.GetDiameterCount(), 3);
    EXPECT_DOUBLE_EQ(v.GetVaskolInputData().GetDiameterSection().Diameters[2].GetValue(), 4.0);
    EXPECT_EQ(v.GetVaskolInputData().GetLayerSection().GetRows()[1].QzCode, 100);
}

TEST(ExchangeParser, LinesAreReadWhole) {
    // 50 diameters on one line of 300 columns, and a main-layer line whose
    // last value ends after column 120.
    std::string diameters = " 100.0\n";
    for (int k = 1; k <= 50; ++k) diameters += " " + std::to_string(k) + ".000";
    diameters += "\n";
    ASSERT_GT(diameters.size(), 300u);
    auto s = vaskoltest::Rev5Sections();
    Replace(s, "PILE DIAMETERS", diameters);
    const std::string layer2 =
        "  2      30.000      18.000       0.000       0.000       0.000       0.000      20.000      60.000"
         " 30.000 0.01 0.5 35000.0\n";
    ASSERT_EQ(layer2.size(), 124u);  // 123 columns, SUBGRK in columns 117-123
    ASSERT_EQ(layer2.find("35000.0"), 116u);
    Replace(s, "SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n" + layer2);
    const auto v = Parse(Description(s, 5)).at(0);
    ASSERT_EQ(v.GetDiameterCount(), 50);
    EXPECT_DOUBLE_EQ(v.GetVaskolInputData().GetDiameterSection().Diameters[49].GetValue(), 50.0);
    EXPECT_DOUBLE_EQ(
        v.GetVaskolInputData().GetSoilMainLayersAndPropertiesSection().GetRows()[1].SubgradeModulus.GetValue(),
        35000.0);
}

TEST(ExchangeParser, StructuralFaults) {
    auto s = vaskoltest::Rev4Sections();
    s.emplace_back("MANUAL P-Y CURVES", "  3 1.0 3\n  0.0 0.0\n  100.0 0.01\n");
    EXPECT_NE(Fault(Description(s, 4)).find("the curve announces 3 points, the section holds 2"), std::string::npos);
    // A section after a later one, and a repeated section.
    auto t = vaskoltest::Rev4Sections();
    t.emplace_back("P-Y MODIFICATIONS", "  0\n");
    t.emplace_back("MANUAL P-Y CURVES", "");
    EXPECT_NE(Fault(Description(t, 4)).find("is out of order or repeated"), std::string::npos);
    // A profile that ends early.
    auto u = vaskoltest::Rev4Sections();
    u.pop_back();
    EXPECT_NE(Fault(Description(u, 4)).find("ends without section \"LAYERS\""), std::string::npos);
    // A section before the first profile.
    EXPECT_NE(Fault("Title\n\n CONTROL SECTION\n 1.0\n").find("line 3: section \"CONTROL SECTION\" before the first"),
              std::string::npos);
    // Units other than those of the generator.
    VaskolMultipleSoilProfiles p;
    std::istringstream in("Title\n");
    EXPECT_THROW(p.Import(in, "mm", "N"), VaskolInputError);
}

TEST(ExchangeParser, CarriageReturnsAndTheEndLine) {
    std::string text = Description(vaskoltest::Rev4Sections(), 4);
    std::string crlf;
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    crlf += "garbage after the END line\n";
    const auto profiles = Parse(crlf);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].GetHeader(), " Revision-4 test profile");
}

}  // namespace

namespace {

// The 1-based line of `text` on which `fragment` begins.
int LineOf(const std::string& text, const std::string& fragment) {
    const auto at = text.find(fragment);
    EXPECT_NE(at, std::string::npos) << fragment;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// A revision-4 description with a p-y modification list and a manual p-y
// curve section whose bodies the cases replace.
std::string WithLists(const std::string& curves, const std::string& modifications) {
    auto s = vaskoltest::Rev4Sections();
    s.emplace_back("MANUAL P-Y CURVES", curves);
    s.emplace_back("P-Y MODIFICATIONS", modifications);
    return Description(s, 4);
}

}  // namespace

TEST(ExchangeParser, ValuesWrittenWrongEndNoList) {
    struct Case {
        std::string name, curves, modifications, line, message;
    };
    const std::string curve = "  3 1.0 2\n  0.0 0.0\n  100.0 0.01\n";
    const std::string list = "  1 4 0.0 1 1 0.5 1 1 1\n  0\n";
    const std::vector<Case> cases = {
        // A capital I for a 1: not a caption, a record written wrong.
        {"record word", curve, "  I 4 0.0 1 1 0.5 1 1 1\n  0\n", "  I 4",
         "section \"P-Y MODIFICATIONS\": \"I\" is not a number, and the line holds numbers after it"},
        {"curve word", "  l 1.0 2\n  0.0 0.0\n  100.0 0.01\n", list, "  l 1.0",
         "section \"MANUAL P-Y CURVES\": \"l\" is not a number, and the line holds numbers after it"},
        // Only the single number 0 closes the list.
        {"whole record of layer 0", curve, "  0 4 0.0 1 1 0.5 1 1 1\n", "  0 4",
         "a modification record with first layer L1 = 0"},
        {"layer -0.4", curve, "  -0.4 4 0.0 1 1 0.5 1 1 1\n", "  -0.4 4",
         "a modification record with first layer L1 = 0"},
        {"record after the closing 0", curve, "  0\n  1 4 0.0 1 1 0.5 1 1 1\n", "  1 4 0.0",
         "a record after the closing record 0 of \"P-Y MODIFICATIONS\""},
    };
    for (const Case& c : cases) {
        const std::string text = WithLists(c.curves, c.modifications);
        const std::string fault = Fault(text);
        const std::string where = "line " + std::to_string(LineOf(text, c.line)) + ": ";
        EXPECT_NE(fault.find(where + c.message), std::string::npos) << c.name << "\n" << fault;
    }
    // Captions without numbers are passed over as before.
    const auto v = Parse(WithLists("  L DIAM N\n" + curve, "  L1 L2 DIAM F1 .. F6\n" + list)).at(0);
    EXPECT_EQ(v.GetVaskolInputData().GetManualPyCurves().size(), 1u);
    EXPECT_EQ(v.GetVaskolInputData().GetPyModifications().size(), 2u);
}

TEST(ExchangeParser, ADiameterLineEndsOnlyAtAComment) {
    // Line 25 holds the diameters " 1.0 2.0" of the test description.
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    const std::vector<Edit> cases = {
        {" 1.0 2.0\n", " 1.524 O.914 2.134\n", "line 25: a diameter line: \"O.914\" is not a number"},
        {" 1.0 2.0\n", " 1.524 O.914\n", "line 25: a diameter line: \"O.914\" is not a number"},
        {" 1.0 2.0\n", " 1.524 +-2.134\n", "line 25: a diameter line: \"+-2.134\" is not a number"},
        {" 1.0 2.0\n", " 1.524 \xE2\x88\x92" "2.134\n", "line 25: a diameter line: \"\xE2\x88\x92" "2.134\" is not a number"},
        {" 1.0 2.0\n", " 1.524 . 2.134\n", "line 25: a diameter line: \".\" is not a number"},
        {" 1.0 2.0\n", " 1.524 .\n", "line 25: a diameter line: \".\" is not a number"},
        {" 1.0 2.0\n", " 1.524 (m) 2.134\n",
         "line 25: a diameter line: \"(m)\" is not a number and would end the values before \"2.134\""},
    };
    ExpectFaults(good, cases);
}

// A character that is no part of the syntax is an error of its line and
// column (in characters): an invisible one anywhere on a line that is read
// (a diameter after a zero-width space, a soft hyphen or a no-break space
// was read as a comment and dropped, exit code 0; a byte-order mark before
// the title), a digit of another script where a number stands.
TEST(ExchangeParser, CharactersThatAreNoPartOfTheSyntaxAreNamedByLineAndColumn) {
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    const std::string title = good.substr(0, good.find('\n'));
    const std::string invisible = "(which shows as nothing or as a blank) is no part of the input";
    const std::string other = " of another script (write numbers with the digits 0 to 9)";
    ExpectFaults(good, {
        {" 1.0 2.0\n", " 1.0 \xE2\x80\x8B" "2.0\n", "line 25, column 6: the character U+200B " + invisible},
        {" 1.0 2.0\n", " 1.0 \xC2\xAD" "2.0\n", "line 25, column 6: the character U+00AD " + invisible},
        {" 1.0 2.0\n", " 1.0\xC2\xA0" "2.0\n", "line 25, column 5: the character U+00A0 " + invisible},
        {" 1.0 2.0\n", " 1.0 2.0 \xEF\xBB\xBF\n", "line 25, column 10: the character U+FEFF " + invisible},
        {title, title.substr(0, 1) + "\xEF\xBB\xBF" + title.substr(1),
         "line 1, column 2: the character U+FEFF " + invisible},
        {" 1.0 2.0\n", " 1.0 \xD9\xA2.0\n",
         "line 25, column 6: a diameter line: \"\xD9\xA2.0\" is written with the digit U+0662" + other},
        {" 1.0 2.0\n", " 1.0 2.0 \xE0\xA5\xA8.\xE0\xA5\xA7\n",
         "line 25, column 10: a diameter line: \"\xE0\xA5\xA8.\xE0\xA5\xA7\" is written with the digit U+0968" + other},
        {" 1.0 2.0\n", " 1.0 2.0 \xC2\xB2\n",
         "line 25, column 10: a diameter line: \"\xC2\xB2\" is written with the digit U+00B2" + other},
        {"  1 2 1 20.0 287 200 200\n", "  1 2 1 20.0 287 200 \xD9\xA2\xD9\xA0\xD9\xA0\n",
         "line 51, column 22: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"\xD9\xA2\xD9\xA0\xD9\xA0\" is written with the "
         "digit U+0662"},
    });
    // Line ends of a carriage return alone: the file is one line, and its
    // first carriage return is named as such.
    {
        std::string text = good;
        std::replace(text.begin(), text.end(), '\n', '\r');
        EXPECT_NE(Fault(text).find("line 1, column " + std::to_string(title.size() + 1) +
                                   ": the character U+000D (a carriage return without a line feed: line ends of "
                                   "another system) is no part of the input: save the file with the line ends LF "
                                   "or CR LF"),
                  std::string::npos)
            << Fault(text);
    }
    // A byte-order mark that begins the file is dropped (editors write one
    // before the text), as in the other two inputs; it was refused here.
    {
        const auto profiles = Parse("\xEF\xBB\xBF" + good);
        ASSERT_EQ(profiles.size(), 1u);
        EXPECT_EQ(Fault("\xEF\xBB\xBF" + good), "no fault");
    }
    // Other characters stay free in comments and text: a unit with a
    // superscript, a letter of another script.
    std::string text = good;
    text.replace(text.find(" 1.0 2.0\n"), 9, " 1.0 2.0   diameters (m), areas in m\xC2\xB2\n");
    text.replace(0, title.size(), "Bor\xC3\xB8ring " + title);
    EXPECT_EQ(Fault(text), "no fault");
}

TEST(ExchangeParser, ACommentBeginsWithALetterABracketOrAStar) {
    // Line 51 holds the first layer row of the test description.
    const std::string good = Description(vaskoltest::Rev4Sections(), 4);
    const std::string row = "  1 2 1 20.0 287 200 200";
    ExpectFaults(good, {{row + "\n", row + " 2nd layer\n", "line 51: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"2nd\" is not a number"},
                        {row + "\n", row + " 0m\n", "line 51: a layer line L1 L2 TYPE ZBOT PY TZ QZ: \"0m\" is not a number"}});
    // The ways the reference gives to write such a comment.
    for (const char* comment : {" layer 2", " (2nd layer)", " * 0 m"}) {
        std::string text = good;
        text.replace(text.find(row + "\n"), row.size(), row + comment);
        EXPECT_EQ(Fault(text), "no fault") << comment;
    }
}

TEST(ExchangeParser, ValuesWrittenWrongAreNoCaptionsOfDiametersAndPointLoads) {
    // A line whose first character is a letter is passed over as a caption;
    // in the sections whose count of values or rows is free no count would
    // miss it, so a first word that is a value written wrong, or a caption
    // with numbers after its first word, is a fault of the line. So is a
    // diameter after a comment that begins with a comma, a semicolon or a
    // full-width digit.
    struct Case {
        std::string name;
        int revision;
        std::string key, body, line, message;
        int column = 0;  // named with the line when not 0
    };
    const std::string loads = " 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n";
    const std::string caption = "is not a caption but a value written wrong, which would drop the line";
    const std::vector<Case> cases = {
        {"O for 0, diameters", 4, "PILE DIAMETERS", " 1.524\n O.914 2.134\n", " O.914 2.134",
         "section \"PILE DIAMETERS\": \"O.914\" " + caption},
        {"l for 1, one diameter", 4, "PILE DIAMETERS", " 1.524\n l.829\n", " l.829",
         "section \"PILE DIAMETERS\": \"l.829\" " + caption},
        {"l for 1, point load", 4, "SEAFLOOR LOADS", loads + " 800.0 10.0\n l200.0 15.0\n", " l200.0 15.0",
         "section \"SEAFLOOR LOADS\": \"l200.0\" " + caption},
        {"O for 0, point load", 5, "SEAFLOOR LOADS", loads + " O800.0 10.0\n 1200.0 15.0\n", " O800.0 10.0",
         "section \"SEAFLOOR LOADS\": \"O800.0\" " + caption},
        {"caption with a value", 5, "PILE DIAMETERS", " 100.0\n D 1.524 2.134\n", " D 1.524",
         "section \"PILE DIAMETERS\": \"D\" is not a number, and the line holds numbers after it (a caption line of "
         "this section holds no number)"},
        {"SIGREF written as a caption", 5, "PILE DIAMETERS", " SIGREF 1.0\n 1.524 2.134\n", " SIGREF 1.0",
         "section \"PILE DIAMETERS\": \"SIGREF\" is not a number, and the line holds numbers after it"},
        {"comma", 4, "PILE DIAMETERS", " 1.524 ,2.134\n", " 1.524 ,2.134",
         "a diameter line: \",2.134\" is not a number but a value written wrong"},
        {"semicolon", 4, "PILE DIAMETERS", " 1.524 ;2.134\n", " 1.524 ;2.134",
         "a diameter line: \";2.134\" is not a number but a value written wrong"},
        // A full-width digit is named by its code and column (before, as a
        // value written wrong without either).
        {"full-width digit", 4, "PILE DIAMETERS", " 1.524 \xEF\xBC\x92.134\n", " 1.524 \xEF\xBC\x92",
         "a diameter line: \"\xEF\xBC\x92.134\" is written with the digit U+FF12 of another script", 8},
        {"full-width digits and point", 5, "PILE DIAMETERS", " 1.0\n 1.524 \xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x91\n",
         " 1.524 \xEF\xBC\x92",
         "a diameter line: \"\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x91\" is written with the digit U+FF12 of another "
         "script",
         8},
    };
    for (const Case& c : cases) {
        auto s = c.revision == 5 ? vaskoltest::Rev5Sections() : vaskoltest::Rev4Sections();
        Replace(s, c.key, c.body);
        const std::string text = Description(s, c.revision);
        const std::string fault = Fault(text);
        const std::string where = "line " + std::to_string(LineOf(text, c.line)) +
                                  (c.column > 0 ? ", column " + std::to_string(c.column) : std::string()) + ": ";
        EXPECT_NE(fault.find(where + c.message), std::string::npos) << c.name << "\n" << fault;
    }
    // Captions without numbers, and comments of words, stay as they were.
    auto s = vaskoltest::Rev4Sections();
    Replace(s, "PILE DIAMETERS", " Diameters (m)\n 1.524 2.134   legs, skirts\n");
    Replace(s, "SEAFLOOR LOADS", loads + " FRCP FRCR\n 800.0 10.0\n");
    const auto v = Parse(Description(s, 4)).at(0);
    EXPECT_EQ(v.GetDiameterCount(), 2);
    EXPECT_EQ(v.GetVaskolInputData().GetPointLoads().size(), 1u);
}
