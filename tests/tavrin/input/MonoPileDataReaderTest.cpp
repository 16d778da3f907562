/*
 * Writes soil files with monopile records, loads them through a soil model and a monopile reader,
 * and checks the three curve kinds and their reports. Each test works in a fresh temporary
 * directory and writes VASKOL.VRX there. The model is created first, then a reader is made on it,
 * and only then are the curves loaded for a count of diameters, layers and a profile. An RVSOILDM
 * record gives M-theta curves, RVSOILBM gives BM-theta curves and RVSOILBS gives BS-Y curves, each
 * keyed by diameter and layer. A record shorter than its point count requires raises an error that
 * names the record and both lengths.
 */
#include "tavrin/input/MonoPileDataReader.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "SoilFileFixture.hpp"
#include "TempDir.hpp"

using Input::CreateMonoPileDataReader;
using Input::LoadMonoPileCurves;
using Input::MonoPileRecordError;
using Input::SoilModelReader;
using testsupport::TempDir;
using Curve = Input::MonoPileDataReader::Curve;

namespace {

// The arguments are the diameter count, the layer count and the profile number P; the second test
// in KindsAndProfilesAreKeptApart reads profile 2 with P = 2.
std::shared_ptr<Input::MonoPileDataReader> Load(unsigned diameters, unsigned layers, unsigned P) {
    auto model = std::make_shared<SoilModelReader>("", "VASKOL.VRX");
    EXPECT_EQ(model->CreateModel(), 0);
    auto reader = CreateMonoPileDataReader(model);
    LoadMonoPileCurves(*reader, diameters, layers, P);
    return reader;
}

}  // namespace

TEST(MonoPileDataReader, ProfileWithoutMonopileRecords) {
    TempDir dir;
    soilfixture::WriteSoilFile("VASKOL.VRX", {soilfixture::MakeProfile(1, 2, {1.0, 2.0})});
    auto r = Load(2, 2, 1);
    EXPECT_FALSE(r->HasMThetaCurves());
    EXPECT_FALSE(r->HasBMThetaCurves());
    EXPECT_FALSE(r->HasBSYCurves());
    EXPECT_TRUE(r->GetMThetaCurve(1, 1).empty());
    EXPECT_TRUE(r->GetBMThetaCurve(2, 2).empty());
    EXPECT_TRUE(r->GetBSYCurve(1, 2).empty());
}

TEST(MonoPileDataReader, SingleCurveAndIndexRules) {
    TempDir dir;
    auto p = soilfixture::MakeProfile(1, 4, {1.0, 2.0});
    // The key is the record name, the diameter and the layer, so this curve is read back by
    // GetMThetaCurve(2, 3).
    p.mono[{"RVSOILDM", 2, 3}] = {{1, 2}, {3, 4}, {5, 6}};
    soilfixture::WriteSoilFile("VASKOL.VRX", {p});
    auto r = Load(2, 4, 1);
    EXPECT_TRUE(r->HasMThetaCurves());
    EXPECT_FALSE(r->HasBMThetaCurves());
    EXPECT_FALSE(r->HasBSYCurves());
    EXPECT_EQ(r->GetMThetaCurve(2, 3), (Curve{{1, 2}, {3, 4}, {5, 6}}));
    // Indices past the loaded counts, such as diameter 3 of 2 or layer 5 of 4, give an empty curve
    // rather than an error.
    EXPECT_TRUE(r->GetMThetaCurve(1, 1).empty());
    EXPECT_TRUE(r->GetMThetaCurve(3, 1).empty());
    EXPECT_TRUE(r->GetMThetaCurve(1, 5).empty());
    // The indices start at 1, so index 0 throws out_of_range, and its message text is checked as
    // well.
    try {
        r->GetMThetaCurve(0, 1);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
    EXPECT_THROW(r->GetBSYCurve(1, 0), std::out_of_range);
}

TEST(MonoPileDataReader, KindsAndProfilesAreKeptApart) {
    TempDir dir;
    auto p1 = soilfixture::MakeProfile(1, 2, {1.0});
    p1.mono[{"RVSOILBM", 1, 1}] = {{10, 0.1}};
    p1.mono[{"RVSOILBS", 1, 2}] = {{20, 0.2}, {30, 0.3}};
    auto p2 = soilfixture::MakeProfile(2, 2, {1.0});
    p2.mono[{"RVSOILBS", 1, 2}] = {{99, 0.9}};
    soilfixture::WriteSoilFile("VASKOL.VRX", {p1, p2});
    auto r1 = Load(1, 2, 1);
    EXPECT_EQ(r1->GetBMThetaCurve(1, 1), (Curve{{10, 0.1}}));
    EXPECT_EQ(r1->GetBSYCurve(1, 2), (Curve{{20, 0.2}, {30, 0.3}}));
    EXPECT_TRUE(r1->GetBSYCurve(1, 1).empty());
    EXPECT_FALSE(r1->HasMThetaCurves());
    // Profile 2 has no RVSOILBM record and only its own RVSOILBS curve: nothing carries over from
    // profile 1.
    auto r2 = Load(1, 2, 2);
    EXPECT_FALSE(r2->HasBMThetaCurves());
    EXPECT_EQ(r2->GetBSYCurve(1, 2), (Curve{{99, 0.9}}));
}

TEST(MonoPileDataReader, ShortRecordsAreReportedByName) {
    struct Case {
        // The fifth number is the point count n, and the record needs 2n + 5 numbers, so n = 10
        // needs 25 but only 24 are found.
        std::vector<double> numbers;  // the RVSOILBS record for d = 1, L = 2
        std::size_t found, needed;
    } cases[] = {
        {{24, 1, 1, 2, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 24, 25},
        {{4, 1, 1, 2}, 4, 5},
        // Counts compared in real arithmetic: 2^63 points must not wrap the
        // length 2n + 5 into a small number; negative and not-a-number counts
        // are refused too (the needed length is shown as 5 then, and as the
        // largest integer when it does not fit one).
        {{9, 1, 1, 2, 9223372036854775808.0, 1, 2, 3, 4}, 9, 2147483647},
        {{9, 1, 1, 2, 1.0e300, 1, 2, 3, 4}, 9, 2147483647},
        {{9, 1, 1, 2, -1, 1, 2, 3, 4}, 9, 5},
        {{9, 1, 1, 2, std::nan(""), 1, 2, 3, 4}, 9, 5},
    };
    for (const Case& c : cases) {
        // Labels the failure with the point count, or with the last number when the record has
        // fewer than five.
        SCOPED_TRACE(c.numbers.size() > 4 ? c.numbers[4] : c.numbers.back());
        TempDir dir;
        auto p = soilfixture::MakeProfile(1, 2, {1.0});
        p.mono[{"RVSOILBS", 1, 2}] = {{0, 0}};
        // The fixture first writes a complete record, and this callback then swaps its numbers for
        // the case's raw list.
        soilfixture::WriteSoilFile("VASKOL.VRX", {p}, [&](const std::string& name, std::vector<double>& n) {
            if (name == "RVSOILBS") n = c.numbers;
        });
        auto model = std::make_shared<SoilModelReader>("", "VASKOL.VRX");
        ASSERT_EQ(model->CreateModel(), 0);
        auto reader = CreateMonoPileDataReader(model);
        try {
            LoadMonoPileCurves(*reader, 1, 2, 1);
            FAIL() << "no error";
        } catch (const MonoPileRecordError& e) {
            EXPECT_EQ(e.Record(), "RVSOILBS");
            EXPECT_EQ(e.Diameter(), 1u);
            EXPECT_EQ(e.Layer(), 2u);
            EXPECT_EQ(e.Found(), c.found);
            EXPECT_EQ(e.Needed(), c.needed);
        }
    }
}
