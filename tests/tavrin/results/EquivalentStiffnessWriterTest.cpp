// The equivalent-stiffness writer: the choice of the calibration pile, the
// listing "TAVRIN_EQSTIFF.LIS" and the cards of "TAVRIN_EQSTIFF.FEM" read back
// through the card reader, the head stiffness turned block by block into the
// superstructure's axes, the pile-head positions, and files that cannot be
// opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DateCardLayout.hpp"
#include "TavrinTestState.hpp"
#include "common/FemRuntime.hpp"
#include "common/kobran/VrxReader.hpp"
#include "tavrin/results/EquivalenStiffnesswriter.hpp"
#include "tavrin/results/ResultWriters.hpp"

using testsupport::ReadFile;
namespace fs = std::filesystem;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Two pile heads at (1, 2, 3) and (-4, 0.5, 2); pile p's stored stiffness
// values 6 (i - 1) + j are 10 i + j (+ 100 for pile 2): K(i, j) = 10 i + j,
// not symmetric, so any mix-up of rows, columns or blocks, or of the triangle
// that the written symmetric matrix keeps, shows.
struct Writer : tavrintest::State {
    Writer() {
        TavrinCommon& c = *cmn;
        c.NPH = 2;
        c.NLPH = 2;
        c.LAYER = 3;
        c.NUMVEC = 2;
        c.PRGVER = "7.6.0.81";
        c.CLOCK.values = {2026, 2, 3, 14, 5, 9};
        c.XNOD = {{1.0, 1.0}, {-4.0, -4.0}};
        c.YNOD = {{2.0, 2.0}, {0.5, 0.5}};
        c.ZNOD = {{3.0, 20.0}, {2.0, 20.0}};
        c.SHEAD.assign(2, {});
        for (int p = 0; p < 2; ++p)
            for (int i = 1; i <= 6; ++i)
                for (int j = 1; j <= 6; ++j) c.SHEAD[p][6 * (i - 1) + (j - 1)] = 10.0 * i + j + 100.0 * p;
        c.DSPINC.assign(2, std::vector<TavrinCommon::Real6>(2));
        c.PILNAM.assign(2, {});
        c.LVEC = 1;
        c.NPCAL = 2;
    }
    TavrinCommon& c() { return *cmn; }
    void Name(const char* a, const char* b) {
        c().IFUSED(2) = 1;
        c().PILNAM[0] = a;
        c().PILNAM[1] = b;
    }
    std::vector<IO::Kobran::DataGroup> Cards() {
        IO::Kobran::VrxReader r;
        r.Read(Print::EquivalenStiffnesswriter::kInterfaceFile);
        return r.GetDataGroups();
    }
};

std::string Trimmed(const std::string& name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

// With the 90 degree turn about z, COS row by row (0, 1, 0), (-1, 0, 0),
// (0, 0, 1), the writer's Q = COS-transpose maps (x, y, z) to (-y, x, z);
// Q B Q-transpose of a block b_ij has, by hand, the rows (b22, -b21, -b23),
// (-b12, b11, b13), (-b32, b31, b33). For K(i, j) = 10 i + j that gives the
// rows below, coupling blocks included.
const double kTurned[6][6] = {
    {22, -21, -23, 25, -24, -26}, {-12, 11, 13, -15, 14, 16}, {-32, 31, 33, -35, 34, 36},
    {52, -51, -53, 55, -54, -56}, {-42, 41, 43, -45, 44, 46}, {-62, 61, 63, -65, 64, 66},
};

// The written matrix is the turned one made symmetric, each term above the
// diagonal taking its mirror below it: row 1 of the listing is column 1 of
// kTurned, (22, -12, -32, 52, -42, -62).
double Written(int i, int j) { return kTurned[std::max(i, j)][std::min(i, j)]; }

}  // namespace

// The pile with the largest positive axial head displacement; ties to the
// lower pile, also where the displacements are equal but for the rounding of
// the units (piles placed alike: a few units of the last digit), not where
// one is larger by 1e-8 of it; -1 without a positive one or without piles.
TEST(EquivalentStiffnessWriter, CalibrationPileChoice) {
    struct Case {
        std::vector<double> axial;
        int pile;
    };
    const Case cases[] = {
        {{-0.02, 0.01, 0.01, 0.03}, 4},
        {{0.01, 0.01}, 1},
        {{0.0, -0.01, 0.0}, -1},
        {{}, -1},
        {{0.02, -0.05, 0.01}, 1},
        {{0.01, std::nextafter(std::nextafter(0.01, 1.0), 1.0), 0.005}, 1},
        {{0.01, 0.01 * (1.0 + 1e-8)}, 2},
    };
    for (const auto& k : cases) {
        Writer w;
        auto& c = w.c();
        c.NPH = static_cast<int>(k.axial.size());
        c.DSPINC.assign(k.axial.size(), std::vector<TavrinCommon::Real6>(3));
        for (std::size_t p = 0; p < k.axial.size(); ++p) c.DSPINC[p][0][2] = k.axial[p];
        c.XNOD.resize(k.axial.size());
        auto writer = Print::CreateEquivalenStiffnesswriter(c);
        EXPECT_EQ(writer->SelectCalibrationPile(), k.pile) << k.axial.size();
    }
}

// Without pile names: the listing heading and pile table, the stiffness
// blocks turned into the superstructure's axes, and the records of both
// re-analysed increments with the stiffness of every pile; with the stored
// cosines (1, 0, 0, 0, -1, 0, 0, 0, -1) a head at (x, y, z) is at
// (x, -y, -z).
TEST(EquivalentStiffnessWriter, ListingAndRecordsWithoutPileNames) {
    Writer w;
    auto& c = w.c();
    c.COS.values = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    {
        auto writer = Print::CreateEquivalenStiffnesswriter(c);
        writer->WriteEquivalentStiffness();
        c.COS.values = {0, 1, 0, -1, 0, 0, 0, 0, 1};
        c.LVEC = 2;
        writer->WriteEquivalentStiffness();
    }
    const std::string lis = ReadFile("TAVRIN_EQSTIFF.LIS");
    EXPECT_EQ(lis.rfind(" TAVRIN Output   Program Version = 7.6.0.81       Time = 03-MAR-2026  14:05:09\n"
                        "\n NUMBER OF PILE HEADS                  2\n NUMBER OF LOADED PILE HEADS           2\n"
                        " JACKET CODE                           0\n NUMBER OF SOIL LAYERS                 3\n"
                        " NUMBER OF SOIL DISPL LEVELS           0\n NUMBER OF LOAD VECTORS                2\n"
                        "\n\n SUMMARY OF PILE GEOMETRY VALUES\n **************************************************\n"
                        "\n  PILE    PILE HEAD COORDINATES\n  NUM        X         Y           Z\n"
                        "     1   1.000E+00  -2.000E+00  -3.000E+00\n"
                        "     2  -4.000E+00  -5.000E-01  -2.000E+00\n"
                        "\n VALUES ARE IN INPUT COORDINATE SYSTEM \n",
                        0),
              0u)
        << lis;
    EXPECT_TRUE(Has(lis, "\n\n PILE HEAD GLOBAL EQUIVALENT LINEAR STIFFNESS MATRICES\n LOADCASE:  2, CALIBRATED AGAINST "
                         "PILE:  2\n " + std::string(76, '*') + "\n\n               K-X        K-Y        K-Z        "
                         "K-XX       K-YY       K-ZZ\n\n  PILE:  1   2.200E+01 -1.200E+01 -3.200E+01  5.200E+01 "
                         "-4.200E+01 -6.200E+01\n            -1.200E+01  1.100E+01  3.100E+01 -5.100E+01  4.100E+01  "
                         "6.100E+01\n"))
        << lis;

    const auto cards = w.Cards();
    std::vector<std::string> names;
    for (const auto& card : cards) names.push_back(Trimmed(card.GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"IDENT", "DATE", "GNODE", "GCOORD", "GNODE", "GCOORD", "AMATRIX", "AMDSTIFF",
                                               "AMDSTIFF", "AMATRIX", "AMDSTIFF", "AMDSTIFF", "IEND"}));
    EXPECT_EQ(cards[2].GetValues(), (std::vector<double>{1, 1, 6, 123456}));
    EXPECT_EQ(cards[3].GetValues(), (std::vector<double>{1, 1, -2, -3}));
    EXPECT_EQ(cards[5].GetValues(), (std::vector<double>{2, -4, -0.5, -2}));
    EXPECT_EQ(cards[1].GetTextLines().size(), 4u);
    testsupport::ExpectDateCardLayout(Print::EquivalenStiffnesswriter::kInterfaceFile, "Tavrin");
    EXPECT_EQ(cards[9].GetNumbers(), (std::vector<double>{12, 1, 0, 2, 8, 0, 0, 0, 1, 1, 1, 2}));
    const auto& k = cards[10].GetNumbers();
    ASSERT_GE(k.size(), 41u);
    EXPECT_EQ(std::vector<double>(k.begin(), k.begin() + 5), (std::vector<double>{41, 1, 1, 1, 6006}));
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) EXPECT_EQ(k[5 + 6 * i + j], Written(i, j)) << i << j;
    EXPECT_EQ(cards[11].GetNumbers()[2], 2.0);
    EXPECT_EQ(cards[11].GetNumbers()[5], 122.0);  // pile 2: K(2, 2) first
}

// With pile names: the named heading, rows and matrix blocks, one record per
// pile; positions of a non-symmetric rotation with offsets are the inverse of
// the pile-group transformation (COS-transpose x + D).
// The listing heading shows the jacket code as the input gave it: 11 for a
// jacket with the new shear-deformation calculation.
TEST(EquivalentStiffnessWriter, ListingHeadingShowsTheJacketCodeAsGiven) {
    Writer w;
    w.c().JACK = 1;
    w.c().JACKNEW = 1;
    Print::CreateEquivalenStiffnesswriter(w.c())->WriteEquivalentStiffness();
    EXPECT_TRUE(Has(ReadFile("TAVRIN_EQSTIFF.LIS"), "\n JACKET CODE                          11\n"));
}

TEST(EquivalentStiffnessWriter, ListingAndRecordsWithPileNames) {
    Writer w;
    auto& c = w.c();
    w.Name("PILE-A", "PILE-B");
    c.COS.values = {0.0, -1.0, 0.0, 0.6, 0.0, -0.8, 0.8, 0.0, 0.6};
    c.DELTAX = 10.0;
    c.DELTAY = -20.0;
    c.DELTAZ = 5.0;
    {
        auto writer = Print::CreateEquivalenStiffnesswriter(c);
        c.COS.values = {0, 1, 0, -1, 0, 0, 0, 0, 1};
        writer->WriteEquivalentStiffness();
    }
    const std::string lis = ReadFile("TAVRIN_EQSTIFF.LIS");
    // Head 1: COS-transpose (1, 2, 3) + D = (3.6, -1, 0.2) + D; head 2:
    // (0.6 * 0.5 + 0.8 * 2, 4, -0.8 * 0.5 + 0.6 * 2) + D = (1.9, 4, 0.8) + D.
    EXPECT_TRUE(Has(lis, "\n\n SUMMARY OF PILE GEOMETRY VALUES\n " + std::string(62, '*') +
                             "\n\n  PILE    PILE                    PILE HEAD COORDINATES\n"
                             "  NUM     NAME                    X         Y           Z\n"
                             "     1    PILE-A             1.360E+01  -2.100E+01   5.200E+00\n"
                             "     2    PILE-B             1.190E+01  -1.600E+01   5.800E+00\n"))
        << lis;
    EXPECT_TRUE(Has(lis, "\n LOADCASE:  1, CALIBRATED AGAINST : PILE-B" + std::string(66, ' ') + "\n " +
                             std::string(82, '*') + "\n\n                      K-X"))
        << lis;
    EXPECT_TRUE(Has(lis, "\n PILE-A            2.200E+01 -1.200E+01 -3.200E+01  5.200E+01 -4.200E+01 -6.200E+01\n"
                         "                  -1.200E+01  1.100E+01"))
        << lis;
    const auto cards = w.Cards();
    int amdstiff = 0;
    for (const auto& card : cards) amdstiff += Trimmed(card.GetName()) == "AMDSTIFF";
    EXPECT_EQ(amdstiff, 2);
    const auto g1 = cards[3].GetValues();
    ASSERT_EQ(g1.size(), 4u);
    EXPECT_NEAR(g1[1], 13.6, 1e-12);
    EXPECT_NEAR(g1[2], -21.0, 1e-12);
    EXPECT_NEAR(g1[3], 5.2, 1e-12);
}

// A file that cannot be opened is named on the run log and the listing and
// ends the construction: nothing is written into a runtime scratch file in
// its place, and the listing already open is closed.
TEST(EquivalentStiffnessWriter, FileThatCannotBeOpenedIsReported) {
    {
        Writer w;
        fs::create_directory("TAVRIN_EQSTIFF.FEM");
        EXPECT_THROW(Print::CreateEquivalenStiffnesswriter(w.c()), Print::ResultFileOpenFailure);
        EXPECT_FALSE(Common::IsUnitOpen(w.c(), 28));
        EXPECT_TRUE(Has(w.RunLog(), "\n **** SR/EquivalenStiffnesswriter : OPEN ERROR FOR FILE \"TAVRIN_EQSTIFF.FEM\"\n"));
        EXPECT_TRUE(Has(ReadFile("TAVRIN_EQSTIFF.LIS"), " TAVRIN Output "));
    }
    {
        // The old listing cannot be moved away (its backup name is a
        // directory that is not empty), so the new one cannot be created.
        Writer w;
        testsupport::WriteFile("TAVRIN_EQSTIFF.LIS", "old\n");
        fs::create_directory("TAVRIN_EQSTIFF.LIS.bak");
        testsupport::WriteFile("TAVRIN_EQSTIFF.LIS.bak/keep", "");
        EXPECT_THROW(Print::CreateEquivalenStiffnesswriter(w.c()), Print::ResultFileOpenFailure);
        EXPECT_TRUE(Has(w.RunLog(), "\n **** SR/EquivalenStiffnesswriter : OPEN ERROR FOR FILE \"TAVRIN_EQSTIFF.LIS\"\n"));
        EXPECT_TRUE(Has(w.Listing(), "OPEN ERROR FOR FILE \"TAVRIN_EQSTIFF.LIS\""));
        EXPECT_EQ(ReadFile("TAVRIN_EQSTIFF.LIS"), "old\n");
        EXPECT_FALSE(fs::exists("TAVRIN_EQSTIFF.FEM"));
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_NE(entry.path().filename().string().rfind("fem_io", 0), 0u) << entry.path();
    }
}
