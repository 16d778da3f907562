// Monopile curve records, their checks (messages byte for byte) and the
// monopile curve provider.
#include <gtest/gtest.h>

#include "CurveFixture.hpp"
#include "vaskol/curves/MonoPileDataProvider.hpp"
#include "vaskol/curves/MonoPileInputRecords.hpp"

namespace ex = Corvis::Lumo::VaskolExchange;
namespace sc = Corvel::VaskolLibrary::SoilCurves;
using Corvel::VaskolLibrary::IO::VaskolUnitConverter;

namespace {
const double DEG = VaskolUnitConverter::kDegree;

// One manual curve row, shared by the M-theta, BM-theta and BS-Y records in these tests. The x and
// y vectors are moved in, so the caller's copies are consumed, and the diameter is wrapped as a
// Units::Length.
ex::MonoPileCurveRow Row(int layer, double diameter, std::vector<double> x, std::vector<double> y) {
    ex::MonoPileCurveRow r;
    r.Layer = layer;
    r.Diameter = Units::Length(diameter);
    r.X = std::move(x);
    r.Y = std::move(y);
    return r;
}

// One modification line for layers l1 .. l2 of a single diameter. ModificationsAndUnits shows that
// xf scales the curve's x values (THETAFACT 2 doubles 0.001 to 0.002) and yf its y values (MFACT
// 0.5 halves the moment). A zero xf on a BS-Y line is reported as YFACT.
ex::MonoPileModificationLine Line(int l1, int l2, double diameter, double yf, double xf) {
    ex::MonoPileModificationLine m;
    m.LAY1 = l1;
    m.LAY2 = l2;
    m.Diameter = Units::Length(diameter);
    m.YFactor = yf;
    m.XFactor = xf;
    return m;
}

// The checker's verdict together with everything it wrote, so a case can compare both the flag and
// the exact text.
struct Checked {
    bool ok;
    std::string text;
};

// Each call gets a fresh stream, so the text holds only this row's messages. A passing row is
// expected to write nothing at all.
Checked Check(const sc::MonoPileInputChecker& c, const std::shared_ptr<sc::IMonoPileData>& r) {
    std::ostringstream b;
    const bool ok = c.CheckCurveRow(b, r);
    return {ok, b.str()};
}
}  // namespace

// The checker knows 3 layers and the diameters 2 and 3. The 15- and 16-point rows differ by one
// point and mark the limit: 15 passes, 16 fails.
TEST(MonoPileChecks, CurveRowMessages) {
    const auto conv = VaskolUnitConverter::Create(1.0, 1.0);
    const sc::MonoPileInputChecker checker(3, {2.0, 3.0}, conv);
    std::vector<double> x16, y16;
    for (int i = 0; i < 16; ++i) x16.push_back(0.001 * i), y16.push_back(10.0 * i);
    std::vector<double> x15(x16.begin(), x16.end() - 1), y15(y16.begin(), y16.end() - 1);

    // Indices in the messages count from 1: the repeated 0.02 at position 3 of the vector is
    // reported at index 4. Several faults in one row are all written in one call, one after the
    // other, with no separator, as the second duplicate case shows.
    struct Case { std::shared_ptr<sc::IMonoPileData> record; bool ok; const char* text; };
    const Case cases[] = {
        {sc::MThetaData::Create(conv, Row(1, 2.0, x15, y15)), true, ""},
        {sc::MThetaData::Create(conv, Row(3, 2.0, x16, y16)), false,
         " ****  MANUAL M-THETA ERROR: Number of points specified, 16, cannot be greater than 15. Layer: 3."},
        {sc::BSYData::Create(conv, Row(1, 2.5, {0, 0.01}, {0, 5})), false,
         " ****  MANUAL BS-Y ERROR: Diameter 2.500000 not found. Layer: 1."},
        {sc::MThetaData::Create(conv, Row(4, 3.0, {0, 0.01}, {0, 5})), false,
         " ****  MANUAL M-THETA ERROR: Layer 4 greater than total number of layers 3."},
        {sc::BMThetaData::Create(conv, Row(2, 3.0, {0}, {0})), false,
         " ****  MANUAL BM-THETA ERROR: Number of points specified cannot be less than 2. Layer: 2."},
        {sc::MThetaData::Create(conv, Row(1, 2.0, {0, 0.01, 0.02, 0.02, 0.03}, {0, 1, 2, 3, 4})), false,
         " ****  MANUAL M-THETA ERROR: Duplicate THETA value found at index 4 Layer: 1."},
        {sc::MThetaData::Create(conv, Row(1, 2.0, {0, 0.01, 0.01, 0.03, 0.03}, {0, 1, 2, 3, 4})), false,
         " ****  MANUAL M-THETA ERROR: Duplicate THETA value found at index 3 Layer: 1. ****  MANUAL M-THETA ERROR: "
         "Duplicate THETA value found at index 5 Layer: 1."},
        // A value below the one before it is no duplicate: the message says
        // the values must increase.
        {sc::MThetaData::Create(conv, Row(1, 2.0, {0, 0.01, 0.03, 0.02}, {0, 1, 2, 3})), false,
         " ****  MANUAL M-THETA ERROR: THETA value at index 4 is less than the one before it: the values must "
         "increase. Layer: 1."},
        {sc::BSYData::Create(conv, Row(2, 3.0, {0, 0.02, 0.01}, {0, 5, 6})), false,
         " ****  MANUAL BS-Y ERROR: Y value at index 3 is less than the one before it: the values must "
         "increase. Layer: 2."},
        {sc::BSYData::Create(conv, Row(2, 3.0, {0.001, 0.01}, {0, 5})), false,
         " ****  MANUAL BS-Y ERROR: First point has to be the origin. Layer: 2."},
        // The first point must be the origin on both axes, a negative value
        // included.
        {sc::BSYData::Create(conv, Row(2, 3.0, {-0.5, 0.01}, {0, 5})), false,
         " ****  MANUAL BS-Y ERROR: First point has to be the origin. Layer: 2."},
        {sc::BSYData::Create(conv, Row(2, 3.0, {0, 0.01}, {-1, 5})), false,
         " ****  MANUAL BS-Y ERROR: First point has to be the origin. Layer: 2."},
        // A row whose x and y counts differ.
        {sc::BMThetaData::Create(conv, Row(2, 3.0, {0, 0.01}, {0, 5, 6})), false,
         " ****  MANUAL BM-THETA ERROR: Number of THETA values, 2, differs from number of BM values, 3. Layer: 2."},
    };
    // Both the flag and the text are checked, so an accepted row that still writes a warning would
    // fail here too.
    for (const Case& c : cases) {
        const Checked r = Check(checker, c.record);
        EXPECT_EQ(r.ok, c.ok) << c.text;
        EXPECT_EQ(r.text, c.text);
    }
}

// The row diameter 1.0 matches the profile's 2.0 only because Create multiplies by the length
// factor, which GetDiameter confirms. The curve values themselves are not scaled by the checker.
TEST(MonoPileChecks, ValuesAreComparedInTheGeneratorsUnits) {
    // Length factor 2: a row diameter of 1.0 is the profile's 2.0. Rotations
    // are compared in degrees: 1e-14 rad apart is below 1e-12 degrees.
    const auto conv = VaskolUnitConverter::Create(1.0, 2.0);
    const sc::MonoPileInputChecker checker(3, {2.0}, conv);
    EXPECT_TRUE(Check(checker, sc::BSYData::Create(conv, Row(1, 1.0, {0, 0.01}, {0, 5}))).ok);
    const auto r = sc::MThetaData::Create(conv, Row(1, 1.0, {0, 0.01}, {0, 5}));
    EXPECT_DOUBLE_EQ(r->GetX(1), 0.01 / DEG);
    EXPECT_EQ(r->GetDiameter(), 2.0);
    EXPECT_EQ(r->GetXCount(), 2u);
}

// CheckLayerRange gets the line number from the caller and ends each message with it. The cases
// cover LAY1 above LAY2, a zero factor on each axis, LAY2 beyond the 3 layers, and a diameter
// (2.5) missing from the table.
TEST(MonoPileChecks, ModificationLineMessages) {
    const auto conv = VaskolUnitConverter::Create(1.0, 1.0);
    const sc::MonoPileInputChecker checker(3, {2.0, 3.0}, conv);
    struct Case { std::shared_ptr<sc::IMonoPileDataModification> m; std::uint64_t line; const char* text; };
    const Case cases[] = {
        {sc::BMThetaModification::Create(conv, Line(4, 2, 2.0, 1, 1)), 1,
         " ****  MANUAL BM-THETA DATA MODIFICATION ERROR: LAY1 cannot be greater than LAY2 Line: 1."},
        {sc::MThetaModification::Create(conv, Line(1, 2, 2.0, 0, 0)), 2,
         " ****  MANUAL M-THETA DATA MODIFICATION ERROR: MFACT has to be greater than zero. Line: 2."},
        {sc::BSYModification::Create(conv, Line(1, 2, 2.0, 1, 0)), 3,
         " ****  MANUAL BS-Y DATA MODIFICATION ERROR: YFACT has to be greater than zero. Line: 3."},
        {sc::BSYModification::Create(conv, Line(1, 4, 2.0, 1, 1)), 1,
         " ****  MANUAL BS-Y DATA MODIFICATION ERROR: LAY2 cannot be greater than total number of layers. Line: 1."},
        {sc::MThetaModification::Create(conv, Line(1, 2, 2.5, 1, 1)), 7,
         " ****  MANUAL M-THETA DATA MODIFICATION ERROR: A diameter not present was found in the table. Line: 7."},
    };
    for (const Case& c : cases) {
        std::ostringstream b;
        EXPECT_FALSE(checker.CheckLayerRange(b, c.line, c.m));
        EXPECT_EQ(b.str(), c.text);
    }
    std::ostringstream b;
    // A line over all three layers with nonzero factors passes and writes nothing. A line spanning
    // the whole profile is therefore inside the range.
    EXPECT_TRUE(checker.CheckLayerRange(b, 1, sc::BMThetaModification::Create(conv, Line(1, 3, 3.0, 0.5, 2))));
    EXPECT_EQ(b.str(), "");
}

namespace {
// A three-layer profile and the exchange input it is read from, for CreateMonoPileDataProvider.
class MonoPile : public curvetest::CurveFixture {
protected:
    // Three layers at levels 1, 2, 3 below a seafloor at 0, diameters 3 and 6.
    void Setup(double scour, double ffact = 1.0, double lfact = 1.0) {
        Profile(3, {3.0, 6.0});
        cmn.ZSEA = 0.0;
        cmn.SCRLOC = scour;
        // The fixture's profile is replaced by one whose converter carries the given force and
        // length factors. The provider reads the factors from cmn.CONVERTER.
        cmn.CONVERTER = VaskolUnitConverter::Create(ffact, lfact);
    }
    // Every layer and diameter gets the curve (0, 0), (0.001, 100), (0.002, 150).
    ex::Vaskol Profile3(bool m, bool bm, bool bs) {
        // All six layer-diameter pairs get a row in all three tables whatever the flags say. The
        // flags alone decide which tables the provider takes: in CurvesAreExtendedAndMirrored only
        // M-theta reports curves.
        ex::Vaskol p;
        ex::VaskolInputData& d = p.InputData;
        d.Control.DMData = m;
        d.Control.BMData = bm;
        d.Control.BSData = bs;
        for (int L = 1; L <= 3; ++L) {
            for (double D : {3.0, 6.0}) {
                const auto r = Row(L, D, {0, 0.001, 0.002}, {0, 100, 150});
                d.ManualMTheta.Rows.push_back(r);
                d.ManualBMTheta.Rows.push_back(r);
                d.ManualBSY.Rows.push_back(r);
            }
        }
        return p;
    }
    using Provider = std::shared_ptr<Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider>;
};
}  // namespace

// GetMThetaCurve takes the diameter index first and the layer second. The three given points land
// at indices 14 .. 16, the tail repeats the last moment at YPLAT = 1000 x 6 = 6000, and the left
// half is the mirror image.
TEST_F(MonoPile, CurvesAreExtendedAndMirrored) {
    Setup(1.5);  // layer 1 in the local scour hole
    Provider p;
    ASSERT_TRUE(sc::CreateMonoPileDataProvider(cmn, Profile3(true, false, false), p));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->HasMThetaCurves());
    EXPECT_FALSE(p->HasBMThetaCurves());
    EXPECT_FALSE(p->HasBSYCurves());
    const auto c = p->GetMThetaCurve(1, 2);
    ASSERT_EQ(c.size(), 29u);
    using P = std::pair<double, double>;
    EXPECT_EQ(c[14], P(0, 0));
    EXPECT_EQ(c[15], P(0.001, 100));
    EXPECT_EQ(c[16], P(0.002, 150));
    for (int k = 17; k <= 28; ++k) EXPECT_EQ(c[k], P(6000, 150));
    for (int k = 0; k <= 11; ++k) EXPECT_EQ(c[k], P(-6000, -150));
    EXPECT_EQ(c[12], P(-0.002, -150));
    EXPECT_EQ(c[13], P(-0.001, -100));
    // Layer 1 keeps its rotations with no moment.
    const auto z = p->GetMThetaCurve(2, 1);
    EXPECT_EQ(z[15], P(0.001, 0));
    EXPECT_EQ(z[28], P(6000, 0));
    // Mirroring the zero moment gives -0.0, which EXPECT_EQ counts equal to 0.0.
    EXPECT_EQ(z[0], P(-6000, -0.0));
    // Outside the tables: empty curves.
    EXPECT_TRUE(p->GetMThetaCurve(0, 1).empty());
    EXPECT_TRUE(p->GetMThetaCurve(3, 1).empty());
    EXPECT_TRUE(p->GetMThetaCurve(1, 4).empty());
    EXPECT_TRUE(p->GetBSYCurve(1, 1).empty());
}

// With the scour bottom below every level, all three layers are cleared. The resistances become
// zero while the displacement 0.002 at index 16 stays.
TEST_F(MonoPile, EveryLayerInTheScourHoleLosesItsResistance) {
    Setup(10.0);  // below every layer level
    Provider p;
    ASSERT_TRUE(sc::CreateMonoPileDataProvider(cmn, Profile3(false, false, true), p));
    for (int L = 1; L <= 3; ++L) {
        const auto c = p->GetBSYCurve(2, L);
        for (const auto& pt : c) EXPECT_EQ(pt.second, 0.0) << L;
        EXPECT_EQ(c[16].first, 0.002);
    }
}

TEST_F(MonoPile, ModificationsAndUnits) {
    // Force factor 1000, length factor 2: moments of the base as moments
    // (x 2000), distributed moments and shears as forces (x 1000), the base
    // shear's displacements x 2. The rows' diameters 3 and 6 are the
    // profile's 6 and 12. THETAFACT 2 and MFACT 0.5 on layer 2 of diameter 12.
    Setup(-5.0, 1000.0, 2.0);
    // The length factor doubles the row diameters 3 and 6 to 6 and 12. The profile is set to
    // match, so every row finds its diameter.
    cmn.DIAM(1) = 6.0;
    cmn.DIAM(2) = 12.0;
    ex::Vaskol prof = Profile3(true, true, true);
    prof.InputData.MThetaModifications.Lines.push_back(Line(2, 2, 6.0, 0.5, 2.0));
    Provider p;
    ASSERT_TRUE(sc::CreateMonoPileDataProvider(cmn, prof, p)) << Log();
    using P = std::pair<double, double>;
    EXPECT_EQ(p->GetMThetaCurve(2, 2)[15], P(0.002, 100 * 1000.0 * 0.5));
    EXPECT_EQ(p->GetMThetaCurve(2, 1)[15], P(0.001, 100 * 1000.0));
    EXPECT_EQ(p->GetBMThetaCurve(1, 1)[15], P(0.001, 100 * 2.0 * 1000.0));
    // The BS-Y force is scaled by the force factor only, as a shear force, while its displacement
    // 0.001 is scaled by the length factor 2.
    EXPECT_EQ(p->GetBSYCurve(1, 3)[15], P(0.002, 100 * 1000.0));  // 0.001 x 2
    EXPECT_EQ(p->GetBSYCurve(1, 3)[28], P(12000.0, 150 * 1000.0));
}

// On failure the provider pointer is left null. A partly built table, such as the good M-theta one
// here, is never handed out.
TEST_F(MonoPile, FailuresLeaveTheProviderUntouched) {
    Setup(-5.0);
    // A failing BM-theta check after a good M-theta table.
    ex::Vaskol prof = Profile3(true, true, false);
    prof.InputData.BMThetaModifications.Lines.push_back(Line(4, 2, 3.0, 1, 1));
    Provider p;
    EXPECT_FALSE(sc::CreateMonoPileDataProvider(cmn, prof, p));
    EXPECT_FALSE(p);
    // A pair without a row: an input error instead of a curve of zeros.
    ex::Vaskol gap = Profile3(false, false, true);
    // The last row pushed by Profile3 belongs to layer 3 and diameter 6, so exactly that pair
    // lacks a curve.
    gap.InputData.ManualBSY.Rows.pop_back();  // layer 3, diameter 6
    EXPECT_FALSE(sc::CreateMonoPileDataProvider(cmn, gap, p));
    EXPECT_FALSE(p);
    // Both messages end up in the run log, each ending with a newline, unlike the bare text the
    // checker writes to its stream.
    const std::string log = Log();
    EXPECT_NE(log.find(" ****  MANUAL BM-THETA DATA MODIFICATION ERROR: LAY1 cannot be greater than LAY2 Line: 1.\n"),
              std::string::npos);
    EXPECT_NE(log.find(" ****  MANUAL BS-Y ERROR: No curve could be built for diameter 6.000000. Layer: 3.\n"),
              std::string::npos);
}
