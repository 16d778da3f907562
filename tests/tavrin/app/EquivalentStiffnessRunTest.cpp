// A whole run of the pile-group example (examples/pilegroup-rev4, on the
// elements it had before they were made shorter near the soil surface:
// data/pilegroup-rev4-earlier-elements.INP) with the
// equivalent linear stiffness re-analysis asked for on every increment,
// calibrated on the raked pile 1, checked from the written files: the card
// file's matrices, and the head displacement that the written matrix of the
// calibration pile gives for that pile's head force of the increment.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PileGroupChain.hpp"
#include "DenseSolve6.hpp"
#include "TempDir.hpp"
#include "common/kobran/VrxReader.hpp"

using namespace pilegroup;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Row, 6>;

// The increments of the three load vectors (TAVRIN.INP).
constexpr int kIncrementsOf[3] = {2, 3, 2};
constexpr int kIncrements = 7;
constexpr int kCalibration = 1;

const char* const kReanalysed = "Present load vector and load increment is re-analysed in order";



double Norm3(const Row& r) { return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]); }
Row Minus(const Row& a, const Row& b) {
    Row d;
    for (int k = 0; k < 6; ++k) d[k] = a[k] - b[k];
    return d;
}

// Axial (along the pile, head to tip) and lateral head displacement of pile 1,
// whose head-to-tip vector is (4.9237, 4.9237, 39.3893) (NOBRAK.INP).
struct Local {
    double axial, lateral, total;
};
Local LocalOfPileOne(const Row& u) {
    const Vec3 t = {12.4237 - 7.5, 12.4237 - 7.5, 39.3893};
    const double n = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    const double a = (u[0] * t[0] + u[1] * t[1] + u[2] * t[2]) / n;
    double l2 = 0.0;
    for (int k = 0; k < 3; ++k) l2 += (u[k] - a * t[k] / n) * (u[k] - a * t[k] / n);
    return {a, std::sqrt(l2), std::sqrt(a * a + l2)};
}

}  // namespace

TEST(EquivalentStiffnessRun, MatricesOfEveryIncrementGiveTheCalibrationPileItsHeadDisplacement) {
    GroupRun run("pilegroup-rev4", "TAVRIN.INP", "pilegroup-rev4-earlier-elements.INP");
    ASSERT_EQ(run.code, 0) << run.log;
    WriteFile("TAVRIN.INP", WithReanalysis(ReadFile("TAVRIN.INP"), kCalibration));
    ASSERT_EQ(Count(ReadFile("TAVRIN.INP"), " 0.0001 0 0 0 0 0 100\n"), kIncrements);
    run.Finish();
    ASSERT_EQ(run.code, 0) << run.log;
    EXPECT_NE(run.log.find("\n  NORMAL EXIT FROM TAVRIN\n"), std::string::npos);
    EXPECT_EQ(Count(run.log, kReanalysed), kIncrements);

    // The card file: per re-analysed increment one AMATRIX (12 values, 7 heads,
    // the load vector last) followed by the AMDSTIFF card of every pile head
    // (the 5 leading values, then the 36 of the matrix by rows).
    IO::Kobran::VrxReader reader;
    reader.Read("TAVRIN_EQSTIFF.FEM");
    const auto cards = reader.GetDataGroups();
    std::vector<Matrix> calibration;  // the matrix of pile 1, per increment
    std::vector<int> vectorOf;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i].GetName() != "AMATRIX ") continue;
        const auto& m = cards[i].GetNumbers();
        ASSERT_EQ(m.size(), 12u);
        EXPECT_EQ(m[3], static_cast<double>(kPiles));
        vectorOf.push_back(static_cast<int>(m[11]));
        for (int p = 1; p <= kPiles; ++p) {
            ASSERT_LT(i + static_cast<std::size_t>(p), cards.size());
            const auto& c = cards[i + static_cast<std::size_t>(p)];
            ASSERT_EQ(c.GetName(), "AMDSTIFF") << "increment " << calibration.size() + 1 << " pile " << p;
            const auto& v = c.GetNumbers();
            // 41 values on 11 lines; the reader fills the last line, of one
            // value, with zeros to four.
            ASSERT_EQ(v.size(), 44u);
            EXPECT_EQ(v[41], 0.0);
            EXPECT_EQ(v[43], 0.0);
            EXPECT_EQ(v[2], p);
            EXPECT_EQ(v[3], p);
            EXPECT_EQ(v[4], 6006.0);
            if (p == kCalibration) {
                // Value 6 s + r is the force r of a unit displacement s, as
                // the matrix interface file's blocks are read.
                Matrix K;
                for (int r = 0; r < 6; ++r)
                    for (int s = 0; s < 6; ++s) K[r][s] = v[static_cast<std::size_t>(5 + 6 * s + r)];
                for (int r = 0; r < 6; ++r)
                    for (int s = 0; s < r; ++s) EXPECT_EQ(K[r][s], K[s][r]) << "pile " << p << " " << r + 1 << ", " << s + 1;
                calibration.push_back(K);
            }
        }
    }
    ASSERT_EQ(calibration.size(), static_cast<std::size_t>(kIncrements));
    EXPECT_EQ(vectorOf, (std::vector<int>{1, 1, 2, 2, 2, 3, 3}));

    // The listing: per increment the head tables of the nonlinear solution,
    // then those of its re-analysis.
    const auto forces = Tables(run.listing, kForces);
    const auto displacements = Tables(run.listing, kDisplacements);
    ASSERT_EQ(forces.size(), static_cast<std::size_t>(2 * kIncrements));
    ASSERT_EQ(displacements.size(), static_cast<std::size_t>(2 * kIncrements));

    // The re-analysis solves the increment's load step (the load factor step
    // of the increment) from a zero state and matches the pile's head
    // displacement of that step in the pile's own axes: the step's head force
    // and displacement are the differences of the resulting tables (a load
    // vector starts from zero). The matrix is written in the axes of the
    // position section, here the global axes of the tables (the cosines are
    // the unit matrix). The pile weight and line loads would add a fixed-head
    // force to the head relation; pile 1 has a free head whose force is its
    // load. The re-analysed pile follows its computed head stiffness, whose
    // force per head rotation is not quite the moment per head displacement;
    // the written matrix is symmetric with the moments per displacement, so
    // its moment rows give the re-analysed head moments from the re-analysed
    // head motion (checked below to print rounding), and solving with it
    // gives that motion up to the asymmetry of the lateral coupling.
    int n = 0;
    for (int v = 0; v < 3; ++v) {
        Row Fp{}, Up{};
        for (int k = 0; k < kIncrementsOf[v]; ++k, ++n) {
            const std::string what = "vector " + std::to_string(v + 1) + " increment " + std::to_string(k + 1);
            const std::size_t t = static_cast<std::size_t>(2 * n);
            const Row F = forces[t][kCalibration - 1], U = displacements[t][kCalibration - 1];
            const Row dF = Minus(F, Fp), dU = Minus(U, Up);
            const Row u = testsupport::Solve6(calibration[static_cast<std::size_t>(n)], dF);
            // The re-analysed head force is the step's force; its head motion
            // is the matrix's answer.
            const Row Fr = forces[t + 1][kCalibration - 1], Ur = displacements[t + 1][kCalibration - 1];
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(Fr[c], dF[c], 2e-4 * Norm3(F) + 1e-4 * Norm3(Fr)) << what << " force " << c + 1;
            const Matrix& K = calibration[static_cast<std::size_t>(n)];
            for (int r = 3; r < 6; ++r) {
                double Ku = 0.0, size = std::fabs(Fr[r]);
                for (int c = 0; c < 6; ++c) {
                    Ku += K[r][c] * Ur[c];
                    size += std::fabs(K[r][c] * Ur[c]);
                }
                EXPECT_NEAR(Ku, Fr[r], 1e-4 * size) << what << " moment " << r - 2;
            }
            // The match: 0.5 %, plus five printed digits of the tables whose
            // differences are taken (forces and displacements).
            const Local want = LocalOfPileOne(dU), got = LocalOfPileOne(u);
            const double rounding = 1e-4 * (Norm3(U) + Norm3(Up)) + 1e-4 * want.total * (Norm3(F) + Norm3(Fp)) / Norm3(dF);
            if (want.lateral / want.total < 0.1 || std::fabs(want.axial) / want.total < 0.1) {
                EXPECT_NEAR(got.total, want.total, 0.005 * want.total + rounding) << what;
            } else {
                EXPECT_NEAR(got.axial, want.axial, 0.005 * std::fabs(want.axial) + rounding) << what << " axial";
                EXPECT_NEAR(got.lateral, want.lateral, 0.005 * want.lateral + rounding) << what << " lateral";
            }
            Fp = F;
            Up = U;
        }
    }
}

// A run that fails leaves none of its result files and none of the earlier
// run's under their names: the earlier ones are the ".bak" files, whole (the
// earlier equivalent-stiffness files stood under their names, byte for byte,
// with no ".bak"). Here the second run stops before its re-analysis, for want
// of the pile-head load file.
TEST(EquivalentStiffnessRun, FailedRunLeavesTheEarlierResultFilesAsBackups) {
    GroupRun run("pilegroup-rev4");
    ASSERT_EQ(run.code, 0) << run.log;
    WriteFile("TAVRIN.INP", WithReanalysis(ReadFile("TAVRIN.INP"), kCalibration));
    run.Finish();
    ASSERT_EQ(run.code, 0) << run.log;
    const char* const files[] = {"TAVRIN_EQSTIFF.FEM", "TAVRIN_EQSTIFF.LIS", "PileSoil.fem"};
    std::vector<std::string> good;
    for (const char* file : files) good.push_back(ReadFile(file));
    fs::remove("LOAD.09");
    run.Finish();
    EXPECT_EQ(run.code, 1) << run.log;
    EXPECT_NE(run.log.find("\"LOAD.09\" NOT FOUND"), std::string::npos) << run.log;
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(fs::exists(files[k])) << files[k];
        EXPECT_FALSE(fs::exists(std::string(files[k]) + ".part")) << files[k];
        EXPECT_EQ(ReadFile(std::string(files[k]) + ".bak"), good[k]) << files[k];
    }
}
