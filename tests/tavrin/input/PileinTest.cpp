#include "tavrin/input/PileDataFileReader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "InputRun.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using Corvel::TavrinCommonLibrary::IO::BinaryFortranReader;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranRecord;
using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;
using inputtest::InputRun;
using testsupport::ReadFile;

namespace {

// Values of the fixture, by formula:
//   cross-section type t, value k: 100 t + k; revision-5 tables: NSUBS 1 + t % 3,
//   NYLDPT 10 - t % 5, SUBS(t, j) = t + j, yield rows (table m, t, j) = 1000 m + 10 t + j;
//   pile p, node n: X = p + 0.5 n, Y = -p, Z = 2 n; special value (component c,
//   kind k: 0 spring, 1 force, 2 displacement) = 10000 p + 1000 k + 100 c + n;
//   element e: diameter 1 + 0.25 p, length sqrt(4.25) (the distance of its nodes), type 1 + e % 3,
//   strain 0.001 e.
struct PileSpec {
    int np, tied, nd, tip;
    std::optional<int> count = std::nullopt;  // the element count written, when not nd
};

struct FileSpec {
    bool rev5 = true;
    std::array<int, 3> date{2009, 9, 1};
    std::string title = "Pile data of the test";
    int nph = 3;
    int ncrs = 3;  // the element types 1 to 3 below
    std::optional<int> ncrsCount;  // the count of types written, when not ncrs
    std::vector<PileSpec> piles{{1, 0, 2, 1}, {2, 1, 0, 0}, {3, 3, 1, 2}};
    int nsubs1 = 2;   // NSUBS of type 1 (by the formula: 1 + 1 % 3)
    int nyldpt1 = 9;  // NYLDPT of type 1 (10 - 1 % 5)
    int sub12 = 3;    // SUBS(1, 2) (1 + 2)
    // Replacements of single values: section value (t, k), yield table row
    // (m, t, j), and of pile p the value `what` ("x", "spring", "length", ...)
    // number i (1-based; a special value of component c at node n is
    // number 6 (n - 1) + c); each gets the formula value and returns the
    // value written.
    std::function<double(int t, int k, double v)> section;
    std::function<double(int m, int t, int j, double v)> yield;
    std::function<double(int p, const std::string& what, int i, double v)> pile;
    double Sec(int t, int k, double v) const { return section ? section(t, k, v) : v; }
    double Yld(int m, int t, int j, double v) const { return yield ? yield(m, t, j, v) : v; }
    double Pil(int p, const std::string& what, int i, double v) const { return pile ? pile(p, what, i, v) : v; }
};

std::string Pad(std::string s, std::size_t n = 80) {
    s.resize(n, ' ');
    return s;
}

double Node(int p, int n, int axis) { return axis == 0 ? p + 0.5 * n : axis == 1 ? -p : 2.0 * n; }
double Special(int p, int kind, int c, int n) { return 10000.0 * p + 1000.0 * kind + 100.0 * c + n; }

void WritePileFile(const FileSpec& f) {
    auto w = BinaryFortranWriter::Create("PILE.07");
    if (f.rev5) BinaryFortranRecord(*w).Add(f.date[0]).Add(f.date[1]).Add(f.date[2]);
    BinaryFortranRecord(*w).Add(f.title, 80);
    BinaryFortranRecord(*w).Add(f.nph).Add(f.ncrsCount.value_or(f.ncrs));
    for (int t = 1; t <= f.ncrs; ++t) {
        BinaryFortranRecord r(*w);
        for (int k = 1; k <= 20; ++k) r.Add(f.Sec(t, k, 100.0 * t + k));
    }
    if (f.rev5) {
        {
            BinaryFortranRecord r(*w);
            for (int t = 1; t <= 200; ++t) r.Add(std::int32_t(t == 1 ? f.nsubs1 : 1 + t % 3));
        }
        {
            BinaryFortranRecord r(*w);
            for (int t = 1; t <= 200; ++t) r.Add(std::int32_t(t == 1 ? f.nyldpt1 : 10 - t % 5));
        }
        {
            BinaryFortranRecord r(*w);
            for (int t = 1; t <= 200; ++t)
                for (int j = 1; j <= 12; ++j) r.Add(std::int32_t(t == 1 && j == 2 ? f.sub12 : t + j));
        }
        for (int m = 1; m <= 4; ++m) {
            BinaryFortranRecord r(*w);
            for (int t = 1; t <= 200; ++t)
                for (int j = 1; j <= 10; ++j) r.Add(f.Yld(m, t, j, 1000.0 * m + 10.0 * t + j));
        }
    }
    int p = 0;
    for (const PileSpec& s : f.piles) {
        ++p;
        BinaryFortranRecord(*w).Add(s.np).Add(s.tied).Add(s.count.value_or(s.nd)).Add(s.tip);
        for (int axis = 0; axis < 3; ++axis) {
            BinaryFortranRecord r(*w);
            for (int n = 1; n <= s.nd + 1; ++n) r.Add(f.Pil(p, axis == 0 ? "x" : axis == 1 ? "y" : "z", n, Node(p, n, axis)));
        }
        for (int c = 1; c <= 6; ++c)
            for (int kind = 0; kind < 3; ++kind) {
                BinaryFortranRecord r(*w);
                const char* what = kind == 0 ? "spring" : kind == 1 ? "force" : "displacement";
                for (int n = 1; n <= s.nd + 1; ++n) r.Add(f.Pil(p, what, 6 * (n - 1) + c, Special(p, kind, c, n)));
            }
        if (s.nd >= 1) {
            BinaryFortranRecord a(*w);
            for (int e = 1; e <= s.nd; ++e) a.Add(f.Pil(p, "diameter", e, 1.0 + 0.25 * p)).Add(f.Pil(p, "length", e, std::sqrt(4.25)));
            a.Flush();
            BinaryFortranRecord b(*w);
            for (int e = 1; e <= s.nd; ++e) b.Add(std::int32_t(1 + e % 3)).Add(f.Pil(p, "strain", e, 0.001 * e));
        }
    }
}

void State(TavrinCommon& c, bool rev5, int nph) {
    c.IREV = rev5 ? 5 : 4;
    if (rev5) c.IRVDAT = {2009, 9, 1};
    c.NPH = nph;
}

std::shared_ptr<BinaryFortranReader> Reader() { return std::make_shared<BinaryFortranReader>("PILE.07"); }

void Truncate(std::size_t size) {
    std::string bytes = ReadFile("PILE.07");
    bytes.resize(size);
    testsupport::WriteFile("PILE.07", bytes);
}

void Poke(std::size_t at, char value) {
    std::string bytes = ReadFile("PILE.07");
    bytes[at] = value;
    testsupport::WriteFile("PILE.07", bytes);
}

// The element type of the last element of the file (pile 3, element 1): the
// last record is its type (4 bytes) and strain (8 bytes), framed by a lead
// and a trail byte, before the end byte.
void PokeElementType(int type) {
    std::string bytes = ReadFile("PILE.07");
    const std::size_t at = bytes.size() - 1 - 1 - 12;
    for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<char>((type >> (8 * k)) & 0xff);
    testsupport::WriteFile("PILE.07", bytes);
}

}  // namespace

TEST(Pilein, RevisionFiveFileReadsIntoTheState) {
    InputRun run("");
    TavrinCommon& c = *run;
    State(c, true, 3);
    WritePileFile(FileSpec{});
    PILEIN(c, Reader());
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(std::string(c.PILTIT.elems, 80), Pad("Pile data of the test"));
    EXPECT_EQ(c.NCRS, 3);
    ASSERT_EQ(c.CRSEC.size(), 200u);
    EXPECT_EQ(c.CRSEC[0][0], 101.0);
    EXPECT_EQ(c.CRSEC[1][19], 220.0);
    EXPECT_EQ(c.CRSEC[2][0], 301.0);
    EXPECT_EQ(c.CRSEC[3][0], 0.0);
    EXPECT_EQ(c.NSUBS[0], 2);
    EXPECT_EQ(c.NSUBS[199], 3);
    EXPECT_EQ(c.NYLDPT[4], 10);
    EXPECT_EQ(c.SUBS[9][11], 22);
    EXPECT_EQ(c.YLDEA[0][0], 1011.0);
    EXPECT_EQ(c.YLDEM[199][9], 4010.0);  // table 2, type 200, value 10
    EXPECT_EQ(c.YLDPA[4][2], 3053.0);
    EXPECT_EQ(c.YLDPM[1][0], 4021.0);
    EXPECT_EQ(c.MASPIL, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(c.NELPIL, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(c.ITIP, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(std::string(c.PILNAM[1].elems, 72), Pad("Pile2", 72));
    EXPECT_EQ(c.XNOD[0], (std::vector<double>{1.5, 2.0, 2.5}));
    EXPECT_EQ(c.YNOD[2], (std::vector<double>{-3.0, -3.0}));
    EXPECT_EQ(c.ZNOD[1], (std::vector<double>{2.0}));
    // NODVAL kinds: [0] spring stiffness, [1] given displacement, [2] given force.
    EXPECT_EQ(c.NODVAL[0][0][2][3], Special(1, 0, 4, 3));
    EXPECT_EQ(c.NODVAL[2][0][1][0], Special(1, 1, 1, 2));
    EXPECT_EQ(c.NODVAL[1][2][1][5], Special(3, 2, 6, 2));
    ASSERT_EQ(c.NODVAL[1][1].size(), 1u);  // a dummy pile has one node
    EXPECT_EQ(c.NODVAL[1][1][0][2], Special(2, 2, 3, 1));
    EXPECT_EQ(c.DIAEL[0], (std::vector<double>{1.25, 1.25}));
    EXPECT_EQ(c.ELLEN[0], (std::vector<double>{std::sqrt(4.25), std::sqrt(4.25)}));
    EXPECT_EQ(c.ELTYP[0], (std::vector<int>{2, 3}));
    EXPECT_EQ(c.ELSTRN[0], (std::vector<double>{0.001, 0.002}));
    EXPECT_TRUE(c.DIAEL[1].empty());
    EXPECT_EQ(c.DIAEL[2], (std::vector<double>{1.75}));
    const std::string used = "\n PILE DATA FILE USED : \n " + Pad("Pile data of the test") + "\n";
    EXPECT_NE(run.Log().find(used), std::string::npos);
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(used), std::string::npos);
}

TEST(Pilein, RevisionFourFileAndPileNames) {
    InputRun run("");
    TavrinCommon& c = *run;
    State(c, false, 12);
    FileSpec f;
    f.rev5 = false;
    f.nph = 12;
    f.ncrs = 3;
    f.piles.clear();
    for (int p = 1; p <= 12; ++p) f.piles.push_back({p, 0, p == 12 ? 1 : 0, 0});
    WritePileFile(f);
    PILEIN(c, Reader());
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.CRSEC.size(), 3u);
    EXPECT_EQ(c.CRSEC[2][4], 305.0);
    EXPECT_TRUE(c.NSUBS.empty());
    EXPECT_TRUE(c.YLDEA.empty());
    EXPECT_EQ(std::string(c.PILNAM[11].elems, 72), Pad("Pile12", 72));
    EXPECT_EQ(c.NELPIL[11], 1);
    EXPECT_EQ(c.ZNOD[11], (std::vector<double>{2.0, 4.0}));
}

TEST(Pilein, PileNumberOutOfSequenceIsReportedAndReadingGoesOn) {
    InputRun run("");
    TavrinCommon& c = *run;
    State(c, true, 5);
    FileSpec f;
    f.nph = 5;
    f.piles = {{1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {5, 0, 2, 0}, {5, 0, 1, 0}};
    WritePileFile(f);
    PILEIN(c, Reader());
    EXPECT_EQ(c.IERR, 1);
    EXPECT_EQ(c.NELPIL[3], 2);  // stored as pile 4
    EXPECT_EQ(c.XNOD[3], (std::vector<double>{4.5, 5.0, 5.5}));
    EXPECT_EQ(c.XNOD[4], (std::vector<double>{5.5, 6.0}));
    const std::string message = "\n **** SR/CRNF12  : An error condition was detected, ID = 410\n NP1,NP2=    4    5\n"
                                " Explanation     : Pile number NP2 read from file NF7\n                   differs from "
                                "the expected value NP1\n Proposed action : Check that correct input files are used\n";
    EXPECT_NE(run.Log().find(message), std::string::npos);
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(message), std::string::npos);
}

namespace {

struct PileCase {
    const char* name;
    std::function<void(FileSpec&)> change;
    std::function<void()> damage;  // applied to the written file
    std::string message;
    bool inLog = true;
    bool inListing = false;
    int nph = 3;
    int analysisRevision = 0;  // of the analysis input; 0: that of the file
};

void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

const std::string kEof = "\n **** SR/PILEIN : END-OF-FILE AT UNIT \"NF7\"\n";
const std::string kFormat = "\n **** SR/PILEIN : Format error on binary file NF7\n\n Check that NOBRAK and TAVRIN "
                            "input data has same revision date\n";
const std::string kError = "\n **** SR/PILEIN : ERROR TRYING TO READ FILE \"NF7\"\n IOSTAT=       0\n";

// Revision 4: the tables hold NCRS rows, so the element types 1 to 3 of the
// fixture need three types.
void Rev4(FileSpec& f) {
    f.rev5 = false;
    f.ncrs = 3;
}

// Cross-section types that are steel tubes of diameter 2.0 m and wall
// 0.05 m (E 2.1e8, G 8.1e7 kN/m2), and element diameters of 2.0 m, in kN and
// m times the unit factors (force, length). By hand: A = pi 1.95 0.05 =
// 0.306305, I = pi (2^4 - 1.9^4) / 64 = 0.145686, W = 2 I / D = 0.145686,
// EA = 6.43241e7, GA = 2.48107e7, EI = 3.05942e7, GJ = 2 G I = 2.36012e7.
// Revision 5: five types, type 2 the composite of types 3, 4 and 5 (the
// fixture's NSUBS and SUBS), three times each value but its wall and
// section modulus (0, as its moduli).
void Tubes(FileSpec& f, double force = 1.0, double length = 1.0) {
    if (f.rev5) f.ncrs = 5;
    f.section = [force, length, composite = f.rev5](int t, int k, double v) {
        const double A = 0.3063052837250049, I = 0.14568645057170552;
        const double s = force / (length * length);
        double tube[15] = {0, 2.0 * length, 0.05 * length, A * length * length, I * length * length * length,
                           2.1e8 * s * A * length * length, 8.1e7 * s * A * length * length,
                           2.1e8 * s * I * std::pow(length, 4), 2.0 * 8.1e7 * s * I * std::pow(length, 4),
                           0, 0, 0, 0, 2.1e8 * s, 8.1e7 * s};
        if (k > 14 || (k >= 9 && k <= 12)) return v;
        if (composite && t == 2) return k == 2 || k == 4 || k >= 13 ? 0.0 : k == 1 ? tube[1] : 3.0 * tube[k];
        return tube[k];
    };
    f.pile = [length](int, const std::string& what, int, double v) { return what == "diameter" ? 2.0 * length : v; };
}

// The tubes with one section value (type t, slot k) replaced.
std::function<void(FileSpec&)> TubeValue(bool rev5, int t, int k, double value) {
    return [=](FileSpec& f) {
        if (!rev5) Rev4(f);
        Tubes(f);
        const auto tube = f.section;
        f.section = [=](int tt, int kk, double v) { return tt == t && kk == k ? value : tube(tt, kk, v); };
    };
}

}  // namespace

// Steel tubes in kN and m, in N and mm and in MN and km pass the comparison
// with their tubes: the rule is a ratio and holds in every unit system.
TEST(Pilein, TubeValuesPassInEveryUnitSystem) {
    for (const bool rev5 : {false, true}) {
        for (const auto& [force, length] : {std::pair{1.0, 1.0}, {1.0e3, 1.0e3}, {1.0e-3, 1.0e-3}}) {
            SCOPED_TRACE(std::to_string(force) + " " + std::to_string(length) + (rev5 ? " revision 5" : ""));
            InputRun run("");
            TavrinCommon& c = *run;
            FileSpec f;
            if (!rev5) Rev4(f);
            Tubes(f, force, length);
            State(c, f.rev5, 3);
            WritePileFile(f);
            PILEIN(c, Reader());
            EXPECT_EQ(c.IERR, 0) << ReadFile("TAVRIN.MLG");
            EXPECT_DOUBLE_EQ(c.CRSEC[2][6], 2.1e8 * force / (length * length) * 0.14568645057170552 * std::pow(length, 4));
        }
    }
}

// A section stiffer than its tube is a model's own choice (a shear stiffness
// far above the tube's leaves out the shear deformation): it is read as
// given, as is a modulus that only the tube comparison and the input summary
// use.
TEST(Pilein, StifferSectionsThanTheTubeAreTaken) {
    const struct {
        const char* name;
        int slot;
        double value;
    } cases[] = {{"EI 1e20", 7, 1.0e20}, {"GA 1e14", 6, 1.0e14}, {"E 1e-300", 13, 1.0e-300}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        InputRun run("");
        TavrinCommon& c = *run;
        FileSpec f;
        TubeValue(false, 2, k.slot, k.value)(f);
        State(c, f.rev5, 3);
        WritePileFile(f);
        PILEIN(c, Reader());
        EXPECT_EQ(c.IERR, 0) << ReadFile("TAVRIN.MLG");
        EXPECT_EQ(c.CRSEC[1][static_cast<std::size_t>(k.slot - 1)], k.value);
    }
}

class PileinError : public ::testing::TestWithParam<PileCase> {};

TEST_P(PileinError, MessageAndEndOfRun) {
    const PileCase& pc = GetParam();
    InputRun run("");
    TavrinCommon& c = *run;
    FileSpec f;
    if (pc.change) pc.change(f);
    State(c, pc.analysisRevision == 0 ? f.rev5 : pc.analysisRevision == 5, pc.nph);
    WritePileFile(f);
    if (pc.damage) pc.damage();
    EXPECT_THROW(PILEIN(c, Reader()), Common::FailedanalysisException);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_EQ(log.find(pc.message) != std::string::npos, pc.inLog) << log;
    EXPECT_EQ(ReadFile("TAVRIN.LIS").find(pc.message) != std::string::npos, pc.inListing);
    EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PileinError,
    ::testing::Values(
        PileCase{"date", [](FileSpec& f) { f.date = {2009, 9, 2}; }, {},
                 "\n **** SR/PILEIN : Program revision date mismatch\n\n Date from TAVRIN formatted input     : 2009 "
                 "09 01\n Date from file PILE.07 written by NOBRAK : 2009 09 02\n\n Check that NOBRAK and TAVRIN "
                 "input data has same revision date\n"},
        // A file of the other revision is named as such, not read on as a
        // date of 29 digits or a count of 538976288 cross sections.
        PileCase{"file_of_revision_4", Rev4, {},
                 "\n **** SR/PILEIN : FILE \"PILE.07\" IS A PILE DATA FILE OF REVISION 4, TAVRIN.INP IS OF REVISION 5\n"
                 " Proposed action : Run NOBRAK on a NOBRAK.INP of the revision of TAVRIN.INP\n                   "
                 "(revision 5: version line \"NOBRAK Version: 2009-09-01\"; revision 4: none)\n",
                 true, true, 3, 5},
        PileCase{"file_of_revision_5", {}, {},
                 "\n **** SR/PILEIN : FILE \"PILE.07\" IS A PILE DATA FILE OF REVISION 5, TAVRIN.INP IS OF REVISION 4\n",
                 true, true, 3, 4},
        // The run log names the mismatch too, not only the listing.
        PileCase{"pile_count", {}, {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  280\n NPH7,NPH=    3    4\n Explanation  "
                 "   : Number of piles mismatch. NPH7 is from\n                   file PILE.07, NPH is from TAVRIN input "
                 "file\n Proposed action : Correct NOBRAK or TAVRIN input file and run NOBRAK again\n",
                 true, true, 4},
        PileCase{"end_of_file_in_title", {}, [] { Truncate(50); }, kEof},
        PileCase{"end_of_file_in_tables", {}, [] { Truncate(2000); }, kEof},
        PileCase{"format_error_at_date", {}, [] { Poke(0, 74); }, kFormat},
        PileCase{"format_error_at_title_rev4", Rev4, [] { Poke(0, 74); }, kFormat},
        PileCase{"read_error_at_title_rev5", {}, [] { Poke(96, 1); }, kError},
        PileCase{"read_error_in_counts", {}, [] { Poke(106, 1); }, kError},
        PileCase{"cross_sections_above_limit", [](FileSpec& f) { f.ncrs = 201; }, {},
                 " ID =  281\n NCRS,MAX=  201  200\n", true, true},
        PileCase{"cross_sections_negative", [](FileSpec& f) { f.ncrs = -1; }, {}, " ID =  281\n NCRS,MAX=   -1  200\n",
                 true, true},
        PileCase{"elements_above_limit", [](FileSpec& f) { f.piles[1].nd = 451; }, {},
                 " ID =  290\n NP,ND,MAX=    2  451  450\n", true, true},
        PileCase{"elements_negative", [](FileSpec& f) { f.piles[1].nd = -1; }, {},
                 " ID =  290\n NP,ND,MAX=    2   -1  450\n", true, true},
        // A count that does not fit the records of the file is named with
        // the pile and the count where its record goes on: an element count
        // 0 for a pile with elements was taken (the run stopped in the
        // solver), a cross-section type count 0 gave ID 410.
        PileCase{"element_count_zero_for_a_pile_with_elements", [](FileSpec& f) { f.piles[0].count = 0; }, {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  292\n NP,ND=    1    0\n Explanation  "
                 "   : The node X co-ordinates of pile NP of file NF7\n                   do not end with their record: "
                 "the element count ND of the pile\n                   does not fit the file\n Proposed action : Check "
                 "that correct input files are used\n                   (run NOBRAK again on its input)\n"
                 " FILE \"PILE.07\" (UNIT NF7), PILE    1\n"},
        PileCase{"element_count_zero_for_the_last_pile", [](FileSpec& f) { f.piles[2].count = 0; }, {},
                 " ID =  292\n NP,ND=    3    0\n Explanation     : The node X co-ordinates of pile NP of file NF7\n",
                 true, true},
        PileCase{"element_count_above_the_elements", [](FileSpec& f) { f.piles[0].count = 3; }, {},
                 " ID =  292\n NP,ND=    1    3\n Explanation     : The node X co-ordinates of pile NP of file NF7\n",
                 true, true},
        PileCase{"cross_section_count_zero", [](FileSpec& f) { f.ncrsCount = 0; }, {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  292\n NCRS=    0\n Explanation     : The "
                 "sub-section tables of the types of file NF7\n                   do not end with their record: the "
                 "count of types NCRS\n                   does not fit the file\n",
                 true, true},
        PileCase{"cross_section_count_zero_rev4",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.ncrsCount = 0;
                 },
                 {},
                 " ID =  292\n NP,NCRS=    1    0\n Explanation     : The 4 numbers of the head of pile NP of file NF7\n"
                 "                   do not end with their record: the count of cross-section types NCRS\n",
                 true, true},
        PileCase{"cross_section_count_zero_names_the_place",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.ncrsCount = 0;
                 },
                 {}, " FILE \"PILE.07\" (UNIT NF7), HEAD OF PILE    1\n"},
        PileCase{"cross_section_count_below_the_types",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.ncrsCount = 2;
                 },
                 {}, " ID =  292\n NP,NCRS=    1    2\n", true, true},
        // Type 4 is read from the 160 bytes of pile 1's head and its first
        // six value lists, which end there; pile 1's head is then read from
        // the next list.
        PileCase{"cross_section_count_above_the_types",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.ncrsCount = 4;
                 },
                 {}, " ID =  292\n NP,NCRS=    1    4\n", true, true},
        PileCase{"cross_section_count_above_the_types_rev5", [](FileSpec& f) { f.ncrsCount = 4; }, {},
                 " ID =  292\n NCRS,ITYPE=    4    4\n Explanation     : The 20 values of cross-section type ITYPE of "
                 "file NF7\n",
                 true, true},
        // Numbers that index the cross-section tables.
        PileCase{"element_type_above_the_table", Rev4, [] { PokeElementType(7); },
                 " ID =  291\n NP,NE,ITYPE,MAX=    3    1    7    3\n", true, true},
        PileCase{"element_type_zero", {}, [] { PokeElementType(0); },
                 " ID =  291\n NP,NE,ITYPE,MAX=    3    1    0    3\n", true, true},
        // Revision 5: the table has 200 rows, but only the NCRS types of the
        // file hold values (a type above it ended at the last-resort guard).
        PileCase{"element_type_above_the_types_of_the_file", {}, [] { PokeElementType(7); },
                 " ID =  291\n NP,NE,ITYPE,MAX=    3    1    7    3\n", true, true},
        // A read that fails is followed by the file and what was being read.
        PileCase{"end_of_file_names_the_file", {}, [] { Truncate(50); },
                 kEof + " FILE \"PILE.07\" (UNIT NF7), READING THE TITLE\n"},
        PileCase{"end_of_file_in_tables_names_the_file", {}, [] { Truncate(2000); },
                 kEof + " FILE \"PILE.07\" (UNIT NF7), READING THE CROSS-SECTION TYPES\n"},
        PileCase{"end_of_file_in_a_pile_names_the_file_and_the_pile", {},
                 [] { Truncate(ReadFile("PILE.07").size() - 5); },
                 kEof + " FILE \"PILE.07\" (UNIT NF7), READING THE DATA OF PILE    3\n"},
        PileCase{"sub_section_count", [](FileSpec& f) { f.nsubs1 = 13; }, {},
                 " ID =  282\n ITYPE,CODE,VALUE=    1    1   13\n", true, true},
        PileCase{"yield_curve_points", [](FileSpec& f) { f.nyldpt1 = 11; }, {},
                 " ID =  282\n ITYPE,CODE,VALUE=    1    2   11\n", true, true},
        PileCase{"sub_section_type", [](FileSpec& f) { f.sub12 = 201; }, {},
                 " ID =  282\n ITYPE,CODE,VALUE=    1    3  201\n", true, true},
        // Values that are not finite, and section values and element
        // values that the analysis divides by that are not normal numbers
        // above 0 (a subnormal section modulus gave an infinite stress).
        PileCase{"section_value_nan", [](FileSpec& f) { f.section = [](int t, int k, double v) { return t == 1 && k == 4 ? NAN : v; }; }, {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  283\n ITYPE,SLOT,VALUE=    1    4         NaN\n"
                 " Explanation     : Section value SLOT of cross-section type ITYPE\n                   from file NF7 is not a "
                 "finite number\n Proposed action : Check that correct input files are used\n",
                 true, true},
        PileCase{"section_modulus_subnormal",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.section = [](int t, int k, double v) { return t == 2 && k == 4 ? 1e-310 : v; };
                 },
                 {},
                 " ID =  283\n ITYPE,SLOT,VALUE=    2    4  0.1000-309\n Explanation     : Section value SLOT of "
                 "cross-section type ITYPE\n                   from file NF7 is not a normal number above 0\n",
                 true, true},
        PileCase{"bending_stiffness_negative",
                 [](FileSpec& f) {
                     Rev4(f);
                     f.section = [](int t, int k, double v) { return t == 3 && k == 7 ? -1.0 : v; };
                 },
                 {}, " ID =  283\n ITYPE,SLOT,VALUE=    3    7 -0.1000E+01\n", true, true},
        PileCase{"yield_value_infinite",
                 [](FileSpec& f) { f.yield = [](int m, int t, int j, double v) { return m == 2 && t == 1 && j == 3 ? INFINITY : v; }; },
                 {}, " ID =  284\n ITYPE,TABLE,POINT,VALUE=    1    2    3    Infinity\n", true, true},
        PileCase{"node_coordinate_nan",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "x" && i == 2 ? NAN : v; }; },
                 {},
                 " ID =  293\n NP,ITEM,VALUE=    1    2         NaN\n Explanation     : Item ITEM of the node X "
                 "co-ordinates of pile NP\n                   from file NF7 is not a finite number\n",
                 true, true},
        // Spring of component 2 at node 1: item 2.
        PileCase{"node_spring_infinite",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "spring" && i == 2 ? -INFINITY : v; }; },
                 {}, " ID =  293\n NP,ITEM,VALUE=    1    2   -Infinity\n Explanation     : Item ITEM of the node springs of pile NP\n",
                 true, true},
        PileCase{"element_length_zero",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 3 && w == "length" && i == 1 ? 0.0 : v; }; },
                 {},
                 " ID =  293\n NP,ITEM,VALUE=    3    1  0.0000E+00\n Explanation     : Item ITEM of the element "
                 "lengths of pile NP\n                   from file NF7 is not a normal number above 0\n",
                 true, true},
        // Section values far from those of the type's tube (from 1e-6 to 1e6
        // times them is taken), and element diameters far from their type's:
        // an EI or a diameter of 1e-300 ended the run at the last-resort
        // guard, EA, GA, GJ of 1e-300 or an EI of 1e-100 stopped in the
        // solvers. Element 1 of pile 1 is of type 2.
        PileCase{"tube_ea_tiny", TubeValue(false, 2, 5, 1.0e-300), {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    5"
                 "  0.1000-299  0.6432E+08\n Explanation     : Section value SLOT (3 area, 4 section modulus,\n      "
                 "             5 EA, 6 GA, 7 EI, 8 GJ) of cross-section type ITYPE\n                   from file NF7 is "
                 "below 1.0E-06 times the value\n                   TUBE of its tube (diameter, wall, E "
                 "and G)\n Proposed action : Check that correct input files are used\n FILE \"PILE.07\" (UNIT NF7), "
                 "CROSS-SECTION TYPE    2\n",
                 true, false},
        PileCase{"tube_ga_tiny", TubeValue(false, 2, 6, 1.0e-300), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    6  0.1000-299  0.2481E+08\n", true, true},
        PileCase{"tube_ei_tiny", TubeValue(false, 2, 7, 1.0e-300), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    7  0.1000-299  0.3059E+08\n", true, true},
        PileCase{"tube_ei_small", TubeValue(false, 2, 7, 1.0e-100), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    7  0.1000E-99  0.3059E+08\n", true, true},
        PileCase{"tube_gj_tiny", TubeValue(false, 2, 8, 1.0e-300), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    8  0.1000-299  0.2360E+08\n", true, true},
        PileCase{"tube_area_tiny", TubeValue(false, 2, 3, 1.0e-300), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    3  0.1000-299  0.3063E+00\n", true, true},
        // Type 2 of revision 5 is the composite of types 3, 4 and 5.
        PileCase{"composite_ea_tiny", TubeValue(true, 2, 5, 1.0e-300), {},
                 " ID =  296\n ITYPE,SLOT,VALUE,TUBE=    2    5  0.1000-299  0.1930E+09\n Explanation     : Section "
                 "value SLOT (3 area, 4 section modulus,\n                   5 EA, 6 GA, 7 EI, 8 GJ) of cross-section "
                 "type ITYPE\n                   from file NF7 is below 1.0E-06 times the value\n                "
                 "   TUBE of its tube (the sum of its sub-sections)\n",
                 true, true},
        PileCase{"element_diameter_tiny",
                 [](FileSpec& f) {
                     Rev4(f);
                     Tubes(f);
                     f.pile = [](int p, const std::string& w, int i, double v) {
                         return w == "diameter" ? (p == 3 && i == 1 ? 1.0e-300 : 2.0) : v;
                     };
                 },
                 {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  297\n NP,NE,ITYPE,DIAMETER,TYPE "
                 "DIAMETER=    3    1    2  0.1000-299  0.2000E+01\n Explanation     : The diameter of element NE of "
                 "pile NP from file NF7\n                   differs from the diameter of its cross-section type\n    "
                 "               ITYPE by more than a factor of 1.0E+06\n Proposed action : Check that correct input "
                 "files are used\n FILE \"PILE.07\" (UNIT NF7), PILE    3, ELEMENT    1\n",
                 true, false},
        // Finite values beyond 1e100 in magnitude, named with the file and
        // the cross-section type, or the pile and its node or element.
        PileCase{"section_value_beyond_bound",
                 [](FileSpec& f) { f.section = [](int t, int k, double v) { return t == 1 && k == 9 ? 1e300 : v; }; }, {},
                 " ID =  283\n ITYPE,SLOT,VALUE=    1    9  0.1000+301\n Explanation     : Section value SLOT of "
                 "cross-section type ITYPE\n                   from file NF7 is beyond 1.0E+100 in magnitude\n"
                 " Proposed action : Check that correct input files are used\n"
                 " FILE \"PILE.07\" (UNIT NF7), CROSS-SECTION TYPE    1\n",
                 true, false},
        PileCase{"section_divisor_beyond_bound",
                 [](FileSpec& f) { f.section = [](int t, int k, double v) { return t == 2 && k == 5 ? 2e100 : v; }; }, {},
                 " ID =  283\n ITYPE,SLOT,VALUE=    2    5  0.2000+101\n Explanation     : Section value SLOT of "
                 "cross-section type ITYPE\n                   from file NF7 is beyond 1.0E+100 in magnitude\n",
                 true, true},
        PileCase{"yield_value_beyond_bound",
                 [](FileSpec& f) { f.yield = [](int m, int t, int j, double v) { return m == 1 && t == 2 && j == 5 ? -2e100 : v; }; },
                 {},
                 " ID =  284\n ITYPE,TABLE,POINT,VALUE=    2    1    5 -0.2000+101\n Explanation     : Yield curve value "
                 "POINT of table TABLE (1 to 4: elastic\n                   axial force, elastic moment, plastic axial "
                 "force, plastic\n                   moment) of cross-section type ITYPE from file NF7\n"
                 "                   is beyond 1.0E+100 in magnitude\n Proposed action : Check that correct input "
                 "files are used\n FILE \"PILE.07\" (UNIT NF7), CROSS-SECTION TYPE    2\n",
                 true, false},
        PileCase{"head_coordinate_beyond_bound",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 3 && w == "x" && i == 1 ? 1e300 : v; }; },
                 {},
                 " ID =  293\n NP,ITEM,VALUE=    3    1  0.1000+301\n Explanation     : Item ITEM of the node X "
                 "co-ordinates of pile NP\n                   from file NF7 is beyond 1.0E+100 in magnitude\n"
                 " Proposed action : Check that correct input files are used\n"
                 " FILE \"PILE.07\" (UNIT NF7), PILE    3, NODE    1\n",
                 true, false},
        // Spring of component 2 at node 2: item 8.
        PileCase{"node_spring_beyond_bound",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "spring" && i == 8 ? 1e300 : v; }; },
                 {},
                 " NP,ITEM,VALUE=    1    8  0.1000+301\n Explanation     : Item ITEM of the node springs of pile NP\n"
                 "                   from file NF7 is beyond 1.0E+100 in magnitude\n"
                 " Proposed action : Check that correct input files are used\n"
                 " FILE \"PILE.07\" (UNIT NF7), PILE    1, NODE    2\n",
                 true, false},
        PileCase{"element_diameter_beyond_bound",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "diameter" && i == 2 ? 1e101 : v; }; },
                 {},
                 " NP,ITEM,VALUE=    1    2  0.1000+102\n Explanation     : Item ITEM of the element diameters of pile "
                 "NP\n                   from file NF7 is beyond 1.0E+100 in magnitude\n"
                 " Proposed action : Check that correct input files are used\n"
                 " FILE \"PILE.07\" (UNIT NF7), PILE    1, ELEMENT    2\n",
                 true, false},
        // The length of an element is the distance of its nodes (sqrt(4.25)
        // = 2.0616 in the fixture) within 1 %: a head moved to X = 1e100
        // (within the bound) or a length of 2.5 is refused.
        PileCase{"head_moved_off_the_pile",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "x" && i == 1 ? 1e100 : v; }; },
                 {},
                 "\n **** SR/PILEIN  : An error condition was detected, ID =  295\n"
                 " NP,NE,LENGTH,DISTANCE=    1    1  0.2062E+01  0.1000+101\n"
                 " Explanation     : The length of element NE of pile NP from file NF7\n"
                 "                   differs from the distance of its two nodes by more\n                   than 1 %\n",
                 true, true},
        PileCase{"element_length_not_its_nodes_distance",
                 [](FileSpec& f) { f.pile = [](int p, const std::string& w, int i, double v) { return p == 1 && w == "length" && i == 2 ? 2.5 : v; }; },
                 {},
                 " ID =  295\n NP,NE,LENGTH,DISTANCE=    1    2  0.2500E+01  0.2062E+01\n", true, true},
        PileCase{"end_of_file_in_piles", Rev4,
                 [] {
                     const std::size_t size = ReadFile("PILE.07").size();
                     Truncate(size - 20);
                 },
                 kEof},
        PileCase{"read_error_in_piles", Rev4,
                 [] {
                     const std::size_t size = ReadFile("PILE.07").size();
                     Poke(size - 2, 1);  // the trail of the last record
                 },
                 kError}),
    [](const ::testing::TestParamInfo<PileCase>& info) { return std::string(info.param.name); });

TEST(Pilein, NoReaderIsAnEndOfFile) {
    InputRun run("");
    State(*run, true, 1);
    EXPECT_THROW(PILEIN(*run, nullptr), Common::FailedanalysisException);
    EXPECT_NE(ReadFile("TAVRIN.MLG").find(kEof), std::string::npos);
}

// The offsets of the position section against the extent of the pile nodes
// of the fixture (X 1.5 to 4, Y -3 to -1, Z 2 to 6: 4): 1e6 times it is
// kept, more is refused with the offset and its value.
TEST(Pilein, OffsetThatLosesThePilePositionsDigitsIsRefused) {
    {
        InputRun run("");
        TavrinCommon& c = *run;
        State(c, true, 3);
        c.DELTAX = 4.0e6;
        c.DELTAY = -4.0e6;
        WritePileFile(FileSpec());
        PILEIN(c, Reader());
        EXPECT_EQ(run.Log().find("ID =  294"), std::string::npos);
    }
    {
        InputRun run("");
        TavrinCommon& c = *run;
        State(c, true, 3);
        c.DELTAZ = -4.1e6;
        WritePileFile(FileSpec());
        EXPECT_THROW(PILEIN(c, Reader()), Common::FailedanalysisException);
        const std::string message =
            "\n **** SR/PILEIN  : An error condition was detected, ID =  294\n"
            " OFFSET,VALUE,EXTENT= DELTAZ -4.1000E+06  4.0000E+00\n"
            " Explanation     : The offset of the position section of TAVRIN.INP\n"
            "                   is more than  1.0E+06 times the extent of the pile\n"
            "                   nodes of file \"PILE.07\": their positions in the\n"
            "                   superstructure's axes would lose their differences\n";
        EXPECT_NE(ReadFile("TAVRIN.MLG").find(message), std::string::npos) << ReadFile("TAVRIN.MLG");
        EXPECT_NE(ReadFile("TAVRIN.LIS").find(message), std::string::npos);
    }
}
