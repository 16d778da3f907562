// "PILE.07", "LOAD.09" and "PILEPLOT.TXT" of whole runs, read back record by
// record through the segmented record reader.
#include "DescriptionFixture.hpp"

#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/generator/MainRoutine.hpp"
#include "nobrak/generator/PileDataFiles.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

using namespace nobraktest;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Runs the whole program in a scratch directory on one description written to NOBRAK.INP. The
// common block is created on the heap and destroyed before NOBRAK.MLG is read, so the log is read
// only after everything the common does on its destruction has happened.
struct ProgramRun {
    testsupport::TempDir dir;
    int rc = -99;
    std::string log;

    explicit ProgramRun(const std::string& description) {
        testsupport::WriteFile("NOBRAK.INP", description);
        auto cmn = std::make_unique<nobrak::NobrakCommon>();
        try {
            rc = nobrak::CONTRL(*cmn);
        } catch (const fem::stop_info&) {
            // A stop thrown from inside the run becomes rc -1, so a test that asserts rc 0 fails
            // with the log instead of ending on the exception.
            rc = -1;
        }
        cmn.reset();
        log = testsupport::ReadFile("NOBRAK.MLG");
    }
};

// Each helper reads the next value from the reader, so calls must follow the exact order of the
// values in the file.
std::int32_t Int(BinaryFortranReader& r) {
    std::int32_t v = 0;
    r.ReadInt(v);
    return v;
}

double Real(BinaryFortranReader& r) {
    double v = 0;
    r.ReadDouble(v);
    return v;
}

std::vector<double> Reals(BinaryFortranReader& r, int n) {
    std::vector<double> v(n);
    for (double& x : v) r.ReadDouble(x);
    return v;
}

// Starts from 80 blanks and reads an 80-character text.
std::string Title(BinaryFortranReader& r) {
    std::string t(80, ' ');
    r.ReadText80(t);
    return t;
}

// Pads with blanks, or cuts, to the 80 characters that Title returns, so the two compare equal.
std::string Padded(const std::string& s) {
    std::string t = s;
    t.resize(80, ' ');
    return t;
}

// Area and moment of inertia of a tube, written independently of the
// generator: A = pi/4 (D^2 - d^2), I = pi/64 (D^4 - d^4).
double Area(double d, double t) { return kPi / 4 * (d * d - (d - 2 * t) * (d - 2 * t)); }
// For D 2.0 and t 0.05 the inner diameter is 1.9, giving I = pi/64 (16 - 13.0321) = 0.145686.
double Inertia(double d, double t) { return kPi / 64 * (std::pow(d, 4) - std::pow(d - 2 * t, 4)); }

// The tolerance is 1e-9 relative for magnitudes above 1 and 1e-9 absolute below. A size mismatch
// ends only this helper, labelled with what.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-9 * std::max(1.0, std::fabs(want[i]))) << what << " [" << i + 1 << "]";
    }
}

// A node line of "PILEPLOT.TXT" of a node on the axis at level z (a whole
// number of m): 1PE23.16 after a blank, 0 as 0.0000000000000000E+00.
std::string PlotNode(int n, int z) {
    // The line is about 60 characters plus the newline, so 96 leaves room to spare. z is passed as
    // a double because %E needs one.
    char line[96];
    std::snprintf(line, sizeof line, "%5d  0.0000000000000000E+00  0.0000000000000000E+00 %23.16E\n", n, double(z));
    return line;
}

}  // namespace

TEST(PileFiles, RevisionFiveRecordByRecord) {
    // A temperature of 10 degrees along the whole pile.
    ProgramRun run(Replace(Rev5Description(), "   0  0  0  0  0   0 0 0 0 0 0\n",
                           "   1  1  1  6  4  10.0 0 0 0 0 0\n   0  0  0  0  0   0 0 0 0 0 0\n"));
    // Without a clean run PILE.07 may be missing or partial, so nothing below would mean anything.
    ASSERT_EQ(run.rc, 0) << run.log;
    BinaryFortranReader r("PILE.07");
    EXPECT_EQ(Int(r), 2009);
    EXPECT_EQ(Int(r), 9);
    EXPECT_EQ(Int(r), 1);
    EXPECT_EQ(Title(r), Padded("Revision-5 test pile with a composite section"));
    EXPECT_EQ(Int(r), 1);
    EXPECT_EQ(Int(r), 5);  // three given types and the two sub-sections

    const double e = 2.1e8, g = 8.1e7, fy = 355000.0;
    // Builds the 20 values of a plain tube, for example D 2.0 and t 0.06 give A = pi/4 (4 -
    // 3.5344) = 0.36568. The values are D, t, A, 2I/D, EA, GA, EI and 2I G, then 77, the fluid
    // weight, 1.2e-5, fy, E and G. Next come the eccentricity, A fy and A fy (D - t)/4, then the
    // three given misc values.
    auto simple = [&](double d, double t, double fluid, double ecc, std::vector<double> misc) {
        const double a = Area(d, t), i = Inertia(d, t);
        return std::vector<double>{d,      t,       a,    2 * i / d, a * e, a * g, i * e,
                                   2 * i * g, 77.0, fluid, 1.2e-5, fy,  e,     g,
                                   ecc,    a * fy, a * 0.5 * fy * (d - t) / 2, misc[0], misc[1], misc[2]};
    };
    const auto t1 = simple(2.0, 0.06, 10.25, 0.0, {1, 2, 3});
    const auto t4 = simple(2.0, 0.05, 10.25, 0.0, {0, 0, 0});
    const auto t5 = simple(1.9, 0.04, 0.0, 0.0, {0, 0, 0});
    // The composite type keeps its diameter. It holds the sums of slots 3, 5, 6, 7, 8, 16 and 17
    // of sub-sections 4 and 5, and 0 in every other slot.
    std::vector<double> t2(20, 0.0);
    t2[0] = 2.0;
    for (int k : {3, 5, 6, 7, 8, 16, 17}) t2[k - 1] = t4[k - 1] + t5[k - 1];
    ExpectNear(Reals(r, 20), t1, "type 1");
    ExpectNear(Reals(r, 20), t2, "type 2");
    ExpectNear(Reals(r, 20), simple(2.0, 0.05, 10.25, 0.5, {0, 0, 0}), "type 3");
    ExpectNear(Reals(r, 20), t4, "type 4");
    ExpectNear(Reals(r, 20), t5, "type 5");

    // The 2800 integers come as one block. Blocks of 200 start at 0 and 200, and the pairs of
    // sub-sections start at 400.
    std::vector<int> ints(2800);
    for (int& v : ints) v = Int(r);
    const std::vector<int> crstyp{1, 2, 1, 1, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ints[i], crstyp[i]) << i;
    EXPECT_EQ(ints[200 + 2], 3);  // NONLIN of type 3
    EXPECT_EQ(ints[400 + 12], 4);  // CMPSUB(1, 2)
    EXPECT_EQ(ints[400 + 13], 5);  // CMPSUB(2, 2)
    // Five type codes, one NONLIN and two sub-section entries are the only non-zero integers. A
    // stray value anywhere in the block breaks this count.
    int nonzero = 0;
    for (int v : ints) nonzero += v != 0;
    EXPECT_EQ(nonzero, 5 + 1 + 2);

    // Four blocks of 2000 reals: AXLEL, MOMEL, AXLPL and MOMPL. The given points of type 3 sit at
    // the same offset 20 in each.
    const auto curves = Reals(r, 8000);
    const std::vector<double> axlel{10, 0, -10}, momel{0, 5, 0}, axlpl{12, 0, -12}, mompl{0, 5, 0};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(curves[20 + j], axlel[j]);
        EXPECT_EQ(curves[2000 + 20 + j], momel[j]);
        EXPECT_EQ(curves[4000 + 20 + j], axlpl[j]);
        EXPECT_EQ(curves[6000 + 20 + j], mompl[j]);
    }

    // Pile 1: not fixed, 5 elements, tip code 1.
    EXPECT_EQ(Int(r), 1);
    EXPECT_EQ(Int(r), 0);
    EXPECT_EQ(Int(r), 5);
    EXPECT_EQ(Int(r), 1);
    ExpectNear(Reals(r, 6), {0, 0, 0, 0, 0, 0}, "x");
    ExpectNear(Reals(r, 6), {0, 0, 0, 0, 0, 0}, "y");
    ExpectNear(Reals(r, 6), {0, 5, 10, 20, 30, 40}, "z");
    // Springs at the tip node 6, components 1 to 3; no loads, no soil displacements.
    const double springs[6] = {1e5, 1e5, 2e6, 0, 0, 0};
    // For each of the six components come springs, loads and soil displacements, each at the six
    // nodes. Only the tip node 6 carries springs.
    for (int c = 0; c < 6; ++c) {
        ExpectNear(Reals(r, 6), {0, 0, 0, 0, 0, springs[c]}, "springs");
        ExpectNear(Reals(r, 6), {0, 0, 0, 0, 0, 0}, "loads");
        ExpectNear(Reals(r, 6), {0, 0, 0, 0, 0, 0}, "displacements");
    }
    // Elements: composite 2, 2 in the first segment; graded 1, 2, 3 in the second.
    ExpectNear(Reals(r, 10), {2.0, 5.0, 2.0, 5.0, 2.0, 10.0, 2.0, 10.0, 2.0, 10.0}, "diameters and lengths");
    const int types[5] = {2, 2, 1, 2, 3};
    // Temperature strain: 10 degrees times the material's 1.2e-5, and times 1
    // for a composite type.
    const double strain[5] = {10.0, 10.0, 1.2e-4, 10.0, 1.2e-4};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Int(r), types[k]);
        EXPECT_NEAR(Real(r), strain[k], 1e-15);
    }
    // The last record is fully used, and a further read hits the end of the file.
    EXPECT_EQ(r.Left(), 0);
    EXPECT_THROW(Int(r), fem::read_end);

    // One vector of one loaded pile.
    BinaryFortranReader l("LOAD.09");
    EXPECT_EQ(Title(l), Padded(" Storm load, 100-year"));
    EXPECT_EQ(Int(l), 1);
    EXPECT_EQ(Int(l), 1);
    ExpectNear(Reals(l, 6), {500, 0, 8000, 0, 2000, 0}, "loads");
    EXPECT_THROW(Int(l), fem::read_end);
    EXPECT_NE(run.log.find(" VECTOR  1 LABEL :  Storm load, 100-year"), std::string::npos) << run.log;

    // The pile node file: the last element's type 3, steel.
    EXPECT_EQ(testsupport::ReadFile("PILEPLOT.TXT"),
              Padded("Revision-5 test pile with a composite section") +
                  "\n\n        1  Number of piles\n\n   1   6  2.0000000000000000E+00  5.0000000000000003E-02   1  "
                  "Pile,nodes,diam,wall,'material "
                  "(1=steel 2=concrete)\n\n  Node" + std::string(22, ' ') + "X" + std::string(23, ' ') + "Y" +
                  std::string(23, ' ') + "Z\n" + PlotNode(1, 0) + PlotNode(2, 5) + PlotNode(3, 10) + PlotNode(4, 20) +
                  PlotNode(5, 30) + PlotNode(6, 40));
}

TEST(PileFiles, RevisionFourStartsWithTheTitle) {
    ProgramRun run(Rev4Description());
    ASSERT_EQ(run.rc, 0) << run.log;
    const std::string bytes = testsupport::ReadFile("PILE.07");
    ASSERT_GE(bytes.size(), 3u);
    // The first and last raw bytes are checked before any record is parsed.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 75);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 80);
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 130);
    BinaryFortranReader r("PILE.07");
    EXPECT_EQ(Title(r), Padded("Small test foundation, two piles and a dummy"));
    EXPECT_EQ(Int(r), 3);
    EXPECT_EQ(Int(r), 2);
    // Skips type 1 and keeps type 2.
    const auto t2 = [&] {
        Reals(r, 20);
        return Reals(r, 20);
    }();
    EXPECT_NEAR(t2[2], Area(2.0, 0.05), 1e-12);
    EXPECT_EQ(t2[15], 0.0);  // no plastic sums for revision 4
    // Pile 1, then its mirror copy 2, then the dummy pile 3.
    for (int np = 1; np <= 2; ++np) {
        EXPECT_EQ(Int(r), np);
        EXPECT_EQ(Int(r), 3);
        EXPECT_EQ(Int(r), 5);
        EXPECT_EQ(Int(r), 1);
        // Along the pile s = 0, 5, 10, 20, 30, 40: x = -10 - 0.6 s (mirrored for
        // pile 2), z = 0.8 s.
        const double sign = np == 1 ? 1.0 : -1.0;
        // s = 5 gives x = -10 - 3 = -13 and z = 4.
        ExpectNear(Reals(r, 6), {-10 * sign, -13 * sign, -16 * sign, -22 * sign, -28 * sign, -34 * sign}, "x");
        // The y values are skipped unchecked.
        Reals(r, 6);
        ExpectNear(Reals(r, 6), {0, 4, 8, 16, 24, 32}, "z");
        // Skips the springs, loads and displacements of six components, 3 x 6 vectors.
        for (int k = 0; k < 18; ++k) Reals(r, 6);
        ExpectNear(Reals(r, 10), {2, 5, 2, 5, 2, 10, 2, 10, 2, 10}, "elements");
        // 20 degrees at nodes 1 to 3.
        const int types[5] = {1, 1, 1, 2, 2};
        // 0.5 (20 + 20) 1.2e-5 = 2.4e-4 for elements with both nodes in 1 to 3. Element 3 has
        // nodes 3 and 4, so 0.5 (20 + 0) 1.2e-5 = 1.2e-4. Elements 4 and 5 get 0.
        const double strain[5] = {2.4e-4, 2.4e-4, 1.2e-4, 0, 0};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(Int(r), types[k]);
            EXPECT_NEAR(Real(r), strain[k], 1e-15);
        }
    }
    // The dummy pile's record follows: four integers, then 3 + 18 reals, with -5.0 the only
    // non-zero one.
    EXPECT_EQ(Int(r), 3);
    EXPECT_EQ(Int(r), 0);
    EXPECT_EQ(Int(r), 0);
    EXPECT_EQ(Int(r), 0);
    EXPECT_EQ(Real(r), 0.0);
    EXPECT_EQ(Real(r), 0.0);
    EXPECT_EQ(Real(r), -5.0);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(Real(r), 0.0);
    EXPECT_THROW(Int(r), fem::read_end);
    // With no load vectors in the description, no LOAD.09 is written at all.
    EXPECT_FALSE(std::filesystem::exists("LOAD.09"));
}

TEST(PileFiles, LoadVectorsAreScaledByFactorAndUnits) {
    std::string text = Replace(Rev4Description(), " 1.0      force factor", " 1000.0   force factor");
    text = Replace(text, " 0        load vectors", " 2        load vectors");
    // Stiffness-free description: the factor scales only the loads and stresses.
    text = Replace(text, "END\n",
                   "\n LOAD VECTOR SECTION\n First vector\n 1\n 2.0\n PILE FX FY FZ MX MY MZ\n"
                   " 3 10 0 0 0 0 5\n Second vector\n 2\n 1.0\n PILE FX FY FZ MX MY MZ\n"
                   " 1 1 2 3 4 5 6\n 2.6 0 0 -1 0 0 0\nEND\n");
    ProgramRun run(text);
    ASSERT_EQ(run.rc, 0) << run.log;
    BinaryFortranReader l("LOAD.09");
    EXPECT_EQ(Title(l), Padded(" First vector"));
    EXPECT_EQ(Int(l), 1);
    EXPECT_EQ(Int(l), 3);
    // Vector 1 has factor 2.0 and force factor 1000, so pile 3 gets FX 10 x 2 x 1000 = 20000 and
    // MZ 5 x 2 x 1000 = 10000.
    ExpectNear(Reals(l, 6), {20000, 0, 0, 0, 0, 10000}, "vector 1");
    EXPECT_EQ(Title(l), Padded(" Second vector"));
    EXPECT_EQ(Int(l), 2);
    EXPECT_EQ(Int(l), 1);
    // Vector 2 has factor 1.0, so each value is only multiplied by 1000.
    ExpectNear(Reals(l, 6), {1000, 2000, 3000, 4000, 5000, 6000}, "vector 2, pile 1");
    EXPECT_EQ(Int(l), 3);  // 2.6 rounds to 3
    // -1 x 1.0 x 1000 gives -1000.
    ExpectNear(Reals(l, 6), {0, 0, -1000, 0, 0, 0}, "vector 2, pile 3");
    EXPECT_THROW(Int(l), fem::read_end);
}

TEST(PileFiles, ConcreteAndCompositeMaterialCodes) {
    nobrak::NobrakCommon cmn;
    SetFrame(cmn);
    cmn.EMOD(1) = 2.1e8;
    cmn.EMOD(2) = 3.5e7;  // 0.167 of steel
    cmn.CRSMAT(1) = 1;
    cmn.CRSMAT(2) = 2;
    // Composite 3 of sub-sections 4 (outermost, concrete-filled steel first) and 5.
    cmn.CRSTYP(3) = 2;
    cmn.CMPSUB(1, 3) = 4;
    cmn.CMPSUB(2, 3) = 5;
    cmn.CRSMAT(4) = 2;
    cmn.CRSMAT(5) = 1;
    EXPECT_EQ(nobrak::PlotMaterialCode(cmn, 1), 1);
    EXPECT_EQ(nobrak::PlotMaterialCode(cmn, 2), 2);
    EXPECT_EQ(nobrak::PlotMaterialCode(cmn, 3), 2);
    // Switching sub-section 4 to steel switches the composite to 1. Sub-section 5 has no effect.
    cmn.CRSMAT(4) = 1;
    EXPECT_EQ(nobrak::PlotMaterialCode(cmn, 3), 1);
    // A length factor of 1000: steel is stored as 2.1e8 / 1000^2.
    cmn.LFACT = 1000.0;
    // The modulus stored in the length unit of factor 1000 still classifies as steel.
    cmn.EMOD(1) = 2.1e8 / 1e6;
    EXPECT_EQ(nobrak::PlotMaterialCode(cmn, 1), 1);
}
