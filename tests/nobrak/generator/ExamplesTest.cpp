// The example pile descriptions run, and their files hold the nodes and the
// loads of the descriptions.
#include "TempDir.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/generator/MainRoutine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;

namespace {

int RunExample(const std::string& name) {
    const auto source = testsupport::SourceDir() / "examples" / name / "NOBRAK.INP";
    std::filesystem::copy_file(source, "NOBRAK.INP");
    auto cmn = std::make_unique<nobrak::NobrakCommon>();
    const int rc = nobrak::CONTRL(*cmn);
    cmn.reset();
    return rc;
}

// The node lines "(i5,3(1x,1p,e23.16))" of pile np in "PILEPLOT.TXT".
std::vector<std::string> PlotNodes(const std::string& plot, int np) {
    char head[16];
    std::snprintf(head, sizeof head, "\n%4d", np);
    std::size_t at = plot.find(std::string(head) + " ");
    std::vector<std::string> lines;
    if (at == std::string::npos) return lines;
    at = plot.find("  Node" + std::string(22, ' ') + "X" + std::string(23, ' ') + "Y" + std::string(23, ' ') + "Z\n", at);
    if (at == std::string::npos) return lines;
    std::istringstream in(plot.substr(at));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && !line.empty()) lines.push_back(line);
    return lines;
}

// A node line holds the node number and the coordinates to 17 significant
// digits, each real after a blank in 24 columns: the value read back is
// the coordinate within a unit of the 17th digit.
void ExpectNodeLine(const std::string& line, int n, double x, double y, double z) {
    EXPECT_EQ(line.size(), 77u) << line;
    int node = 0;
    double v[3] = {0, 0, 0};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %lf %lf %lf", &node, &v[0], &v[1], &v[2]), 4) << line;
    EXPECT_EQ(node, n);
    const double want[3] = {x, y, z};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(line[std::size_t(5 + 24 * k)], ' ') << line;
        EXPECT_NEAR(v[k], want[k], 1e-16 * std::max(1.0, std::fabs(want[k])) * 8) << line << " " << k;
    }
}

}  // namespace

TEST(Examples, JacketOfFourPiles) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunExample("jacket4-rev5"), 0) << testsupport::ReadFile("NOBRAK.MLG");
    // Pile 1 from (12, 12, -8) to (20.2182, 20.2182, 74.1822), 83 m in five
    // segments: 4 x 2 m, 10 x 1.5 m, 10 x 2 m, 10 x 3 m, 5 x 2 m; pile 2 its
    // mirror image. Pile 3 (pile 4 its mirror image) has the sleeve and then
    // fourteen segments of its own, 95 elements; the node levels are the
    // head's plus the share of the segment lengths' sum times 82.1822, so
    // that its nodes lie at Z = -0.0788, 0.25, 0.75, ..., 12.25, 12.5, 13.5,
    // ..., 24.5 and on (the levels of the segment ends in the input).
    struct Segments {
        std::vector<double> lengths;
        std::vector<int> counts;
    };
    const Segments piles[2] = {
        {{8, 15, 20, 30, 10}, {4, 10, 10, 10, 5}},
        {{8, 0.33209624, 12.11941272, 0.25248776, 12.11941272, 0.17659055, 0.83336051, 23.22887438, 0.93776511,
          0.07218595, 14.13931484, 0.78849921, 0.22145185, 9.08955954, 0.68898861},
         {4, 1, 24, 1, 12, 1, 1, 23, 1, 1, 14, 1, 1, 9, 1}},
    };
    std::vector<double> s[2];
    for (int k = 0; k < 2; ++k) {
        s[k].push_back(0);
        for (std::size_t g = 0; g < piles[k].lengths.size(); ++g)
            for (int e = 0; e < piles[k].counts[g]; ++e)
                s[k].push_back(s[k].back() + piles[k].lengths[g] / piles[k].counts[g]);
    }
    const double dx = 8.2182, dz = 82.1822;
    const double l2 = std::sqrt(2 * dx * dx + dz * dz);
    const std::string plot = testsupport::ReadFile("PILEPLOT.TXT");
    EXPECT_EQ(plot.find("        4  Number of piles\n"), 82u);
    const int signs[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (int np = 1; np <= 4; ++np) {
        const std::vector<double>& at = s[np <= 2 ? 0 : 1];
        const auto nodes = PlotNodes(plot, np);
        ASSERT_EQ(nodes.size(), at.size()) << np;
        for (std::size_t n = 1; n <= at.size(); ++n) {
            const double x = 12 + at[n - 1] / l2 * dx, z = -8 + at[n - 1] / at.back() * dz;
            ExpectNodeLine(nodes[n - 1], int(n), signs[np - 1][0] * x, signs[np - 1][1] * x, z);
        }
    }
    // Levels of pile 3 by hand: the sleeve's end, the first node below the
    // scour level 0.5 and the last one of the 0.5 m elements.
    {
        const auto nodes = PlotNodes(plot, 3);
        for (const auto& [n, z] : {std::pair<int, double>{5, -8 + 8 * dz / 83}, {6, 0.25}, {30, 12.25}, {31, 12.5}}) {
            double v[3] = {0, 0, 0};
            int node = 0;
            ASSERT_EQ(std::sscanf(nodes[std::size_t(n - 1)].c_str(), "%d %lf %lf %lf", &node, &v[0], &v[1], &v[2]), 4);
            EXPECT_NEAR(v[2], z, 1e-6) << n;
        }
    }
    // Last element of type 4 (2.134 m x 65 mm, steel).
    EXPECT_NE(plot.find("\n   1  40  2.1339999999999999E+00  6.5000000000000002E-02   1  Pile,nodes"), std::string::npos);
    EXPECT_NE(plot.find("\n   3  96  2.1339999999999999E+00  6.5000000000000002E-02   1  Pile,nodes"), std::string::npos);

    BinaryFortranReader r("PILE.07");
    std::int32_t v = 0;
    r.ReadInt(v);
    EXPECT_EQ(v, 2009);
    r.ReadInt(v).ReadInt(v);
    std::string title(80, ' ');
    r.ReadText80(title);
    EXPECT_EQ(title.substr(0, 20), "Four-leg jacket, 24 ");
    r.ReadInt(v);
    EXPECT_EQ(v, 4);
    r.ReadInt(v);
    EXPECT_EQ(v, 8);  // five types and three sub-sections

    // Two vectors of four loaded piles.
    BinaryFortranReader l("LOAD.09");
    const double fz[2][4] = {{24500, 16800, 16800, 9200}, {31800, 17500, 17500, -4300}};
    const double mx[2][4] = {{0, 0, 0, 0}, {1200, 1000, 900, 700}};
    for (int iv = 0; iv < 2; ++iv) {
        l.ReadText80(title);
        l.ReadInt(v);
        EXPECT_EQ(v, 4);
        for (int k = 0; k < 4; ++k) {
            l.ReadInt(v);
            EXPECT_EQ(v, k + 1);
            double loads[6];
            for (double& x : loads) l.ReadDouble(x);
            EXPECT_NEAR(loads[2], fz[iv][k], 1e-9);
            EXPECT_NEAR(loads[3], mx[iv][k], 1e-9);
        }
    }
    EXPECT_THROW(l.ReadInt(v), fem::read_end);
}

TEST(Examples, SingleLargeDiameterPile) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunExample("monopile-rev4"), 0) << testsupport::ReadFile("NOBRAK.MLG");
    const auto nodes = PlotNodes(testsupport::ReadFile("PILEPLOT.TXT"), 1);
    ASSERT_EQ(nodes.size(), 61u);
    // 20 elements of 0.5 m from -5, then 40 of 1 m to the tip at 45.
    for (int n = 1; n <= 61; ++n) {
        const double z = n <= 21 ? -5.0 + 0.5 * (n - 1) : 5.0 + 1.0 * (n - 21);
        ExpectNodeLine(nodes[n - 1], n, 0, 0, z);
    }
    const std::string lis = testsupport::ReadFile("NOBRAK.LIS");
    // The generated type 2: wall 0.060, half way between 0.070 and 0.050.
    EXPECT_NE(lis.find("\n   2    1    2.5000    0.0600"), std::string::npos);
    EXPECT_NE(lis.find("ECHO PRINT OF INPUT DATA"), std::string::npos);
    EXPECT_NE(lis.find("BELOW SKETCH SHOWS PILE HEADS (001 - 001) AND PILE TIPS (002 - 002)"), std::string::npos);
    BinaryFortranReader l("LOAD.09");
    std::string title(80, ' ');
    l.ReadText80(title);
    std::int32_t v = 0;
    l.ReadInt(v).ReadInt(v);
    double loads[6];
    for (double& x : loads) l.ReadDouble(x);
    EXPECT_NEAR(loads[0], 1500.0, 1e-9);
    EXPECT_NEAR(loads[4], -30000.0, 1e-9);
}

TEST(Examples, SinglePileOfTheMinimalAnalysis) {
    testsupport::TempDir dir;
    ASSERT_EQ(RunExample("single-pile-rev5"), 0) << testsupport::ReadFile("NOBRAK.MLG");
    const auto nodes = PlotNodes(testsupport::ReadFile("PILEPLOT.TXT"), 1);
    ASSERT_EQ(nodes.size(), 41u);
    // 20 elements of 1 m, then 20 of 2 m.
    for (int n = 1; n <= 41; ++n) {
        const double z = n <= 21 ? n - 1.0 : 20.0 + 2.0 * (n - 21);
        ExpectNodeLine(nodes[n - 1], n, 0, 0, z);
    }
    BinaryFortranReader l("LOAD.09");
    std::string title(80, ' ');
    l.ReadText80(title);
    EXPECT_EQ(title.substr(0, 20), " Storm, wave along X");
}

TEST(Examples, TheExamplesOfTheInputReferenceRun) {
    const std::string doc = testsupport::ReadFile(testsupport::SourceDir() / "docs/NOBRAK.INP.md");
    int count = 0;
    for (std::size_t at = doc.find("```\n"); at != std::string::npos; at = doc.find("```\n", at)) {
        const std::size_t end = doc.find("```", at + 4);
        ASSERT_NE(end, std::string::npos);
        testsupport::TempDir dir;
        testsupport::WriteFile("NOBRAK.INP", doc.substr(at + 4, end - at - 4));
        auto cmn = std::make_unique<nobrak::NobrakCommon>();
        EXPECT_EQ(nobrak::CONTRL(*cmn), 0) << count;
        cmn.reset();
        ++count;
        at = end + 3;
    }
    EXPECT_EQ(count, 2);
}
