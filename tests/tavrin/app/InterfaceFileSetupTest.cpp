// The interface-file set-up: element models, the matrix interface file
// writer, the solver set-up by run mode, and its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "HandBeam.hpp"
#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "MurlenNativeAPI.hpp"
#include "common/kobran/CardWriter.hpp"
#include "common/kobran/VrxReader.hpp"
#include "tavrin/app/InterfaceFileSetup.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "BuildTree.hpp"

using jacket::Contains;
using jacket::JacketState;
namespace fs = std::filesystem;

namespace {

void Opemif(JacketState& s, int mode) {
    TavrinCommon& c = *s.cmn;
    OPEMIF(c, c.IFUSED, c.IFNAME, c.IFUNIT, c.NF16, mode, c.IERR);
}

// The run's end after the displacement records of every load vector: the
// writer puts the rewritten file in place.
void CompleteRun(TavrinCommon& c) {
    for (int v = 1; v <= c.NUMVEC; ++v) Print::ResultWriters::MIFWRITER(c)->WriteDisplacementCard({12, 1, 1, double(v), 0, 6, 0, 0, 0, 0, 0, 0});
    Print::ResultWriters::Of(c).CloseAll();
}

void WriteFiles(bool matrix = true, bool element = true, const std::vector<jacket::Reals>& amdisp = {}) {
    jacket::JacketModel{}.Write("JACKT1.FEM");
    if (!matrix) return;
    jacket::WriteMatrixFile(
        "JACKM21.VRX", jacket::Feet(), [](int, int, int r, int k) { return r == k ? 1.0e8 : 0.0; }, 2,
        [](int, int, int) { return 1.0; }, element, amdisp);
}

// A solver installation whose library is the stand-in, and its model file.
struct Solver {
    explicit Solver(const fs::path& dir, const std::string& version = "10.9.0", bool library = true,
                    const std::string& faults = "") {
        const fs::path bin = dir / "murlen" / "bin";
        fs::create_directories(bin);
        if (library) fs::create_symlink(testsupport::MurlenLibrary(), bin / "libMurlen.so");
        testsupport::WriteFile("registry.txt", "Murlen | " + version + " | " + (bin / "murlen").string() + "\n");
        setenv("AVM_REGISTRY_FILE", (dir / "registry.txt").string().c_str(), 1);
        std::string model = "NODES 1 1005\nSTIFFNESS\n";
        for (int i = 0; i < 36; ++i) model += i % 7 == 0 ? "1 " : "0 ";
        testsupport::WriteFile("murlen_model.txt", model + "\n" + faults);
    }
    ~Solver() { unsetenv("AVM_REGISTRY_FILE"); }
};

}  // namespace

TEST(Opemif, InterfaceFilePathTrimsBlanks) {
    EXPECT_EQ(InterfaceFilePath("  MY   JACK M21.VRX  "), "MY JACK M21.VRX");
    EXPECT_EQ(InterfaceFilePath("JACKM21.VRX"), "JACKM21.VRX");
    EXPECT_EQ(InterfaceFilePath("A\t\tB"), "A\t\tB");  // blanks only
}

TEST(Opemif, MatrixInterfaceFileRoute) {
    JacketState s;
    WriteFiles();
    const std::string original = testsupport::ReadFile("JACKM21.VRX");
    Opemif(s, 1);
    TavrinCommon& c = *s.cmn;
    EXPECT_EQ(c.IERR, 0);
    ASSERT_TRUE(c.MIFMODEL);
    ASSERT_TRUE(c.PILMODEL);
    ASSERT_TRUE(Print::ResultWriters::MIFWRITER(c));
    EXPECT_FALSE(c.SCHUR);
    EXPECT_FALSE(Print::ResultWriters::MIFWRITER(c)->HadDisplacementCards());
    EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);  // replaced once the new file is complete
    CompleteRun(c);
    EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX.bak"), original);
    // The displacement header: -6, 203, 1, 4 nodes, 2 load vectors, 24.1599998.
    EXPECT_TRUE(Contains(testsupport::ReadFile("JACKM21.VRX"),
                         "AMDDISP  -6.00000000E+00  2.03000000E+02  1.00000000E+00  4.00000000E+00\n"
                         "          2.00000000E+00  2.41599998E+01\nFORMAT24            2.00           24.16\n"));
}

TEST(Opemif, MissingMatrixInterfaceFileIsCode29) {
    JacketState s;
    WriteFiles(false);
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, 29);
    EXPECT_FALSE(s.cmn->MIFMODEL);
    EXPECT_TRUE(s.cmn->PILMODEL);
    EXPECT_FALSE(Contains(s.RunLog(), "OPEMIF"));
}

TEST(Opemif, ExistingDisplacementRecords) {
    JacketState s;
    WriteFiles(true, true, {{12, 1, 1, 1, 0, 6, 0, 0, 0, 0, 0, 0}});
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, 0);
    ASSERT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn)->HadDisplacementCards());
    const std::string log = s.RunLog();
    EXPECT_TRUE(Contains(log, "DISPLACEMENT RECORDS EXIST ALREADY ON MATR. INTERF.")) << log;
    EXPECT_TRUE(Contains(log, "FILE. THEY ARE DELETED BEFORE NEW ARE WRITTEN.")) << log;
    EXPECT_FALSE(Contains(s.Listing(), "DISPLACEMENT RECORDS"));
}

TEST(Opemif, NoMatrixElementLeavesTheFileAsItWas) {
    JacketState s;
    WriteFiles(true, false);
    const std::string original = testsupport::ReadFile("JACKM21.VRX");
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
    EXPECT_FALSE(fs::exists("JACKM21.VRX.bak"));
    const std::string listing = s.Listing();  // the fatal warning reaches the listing
    EXPECT_TRUE(Contains(listing, " ** WARNING ** ")) << listing;
    EXPECT_TRUE(Contains(listing, "NO STIFFNESS MATRIX ELEMENT (TYPE 70) FOUND.")) << listing;
    EXPECT_TRUE(Contains(listing, "STRUCT. WHEN READING FROM MATRIX INTERFACE FILE.")) << listing;
}

TEST(Opemif, UnformattedKeywordWithoutCardsIsNoModel) {
    for (const auto& [format, extension] : {std::pair{"UNFORMATTED", ".VRU"}, std::pair{"KOBRAN", ".VRN"}}) {
        JacketState s;
        WriteFiles(false);
        TavrinCommon& c = *s.cmn;
        const std::string file = std::string("JACKM21") + extension;
        c.IFNAME(1, 3) = format;
        c.IFNAME(1, 4) = extension;
        c.IFNAME(1, 5) = file;
        testsupport::WriteFile(file, "");
        Opemif(s, 1);
        EXPECT_EQ(c.IERR, -1) << format;
        EXPECT_FALSE(Print::ResultWriters::MIFWRITER(c)) << format;
        const std::string text = "Failed to build model representation from file " + file + ". Please verify that m";
        const std::string log = s.RunLog();
        EXPECT_TRUE(Contains(log, text)) << log;
        EXPECT_TRUE(Contains(log, "FILENAME: " + file)) << log;
        EXPECT_TRUE(Contains(s.Listing(), text)) << format;
    }
}

TEST(Opemif, ModelBuildFailureOfTheMatrixInterfaceFileLeavesItAsItWas) {
    // A node number beyond the model's bound makes the model fail; the
    // report names the matrix interface file, the card and its line, under
    // the error heading (the run ends), in the run log and the listing, and
    // the file is not rewritten.
    JacketState s;
    WriteFiles();
    testsupport::WriteFile("JACKM21.VRX", "GCOORD    1.00000000E+12  0.00000000E+00  0.00000000E+00  0.00000000E+00\n" +
                                              testsupport::ReadFile("JACKM21.VRX"));
    const std::string original = testsupport::ReadFile("JACKM21.VRX");
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
    EXPECT_FALSE(fs::exists("JACKM21.VRX.bak"));
    const std::string listing = s.Listing();
    EXPECT_TRUE(Contains(listing, " ** ERROR ** \n" + std::string(19, ' ') +
                                      "Failed to build model representation from file JACKM21.VRX. Please verify that m\n" +
                                      std::string(19, ' ') +
                                      "CARD GCOORD: Internal node id beyond the supported bound of "))
        << listing;
    EXPECT_TRUE(Contains(listing, "FILENAME: JACKM21.VRX\n" + std::string(19, ' ') + "LINE NUMBER:" +
                                      std::string(48, ' ') + "1\n"))
        << listing;
    EXPECT_TRUE(Contains(s.RunLog(), "FILENAME: JACKM21.VRX"));
}

TEST(Opemif, CardLineThatCannotBeReadAsWrittenIsAnErrorBeforeAnythingIsRewritten) {
    // Line 2 of the file is the continuation of a GCOORD card. A number out
    // of its 16-column field (the field guess took 10.0 and 5.0 for one
    // value and lost the other), values that are not finite numbers, and a
    // card name out of its columns.
    struct Case {
        const char* line2;
        const char* cause;
    };
    const Case cases[] = {
        {"          1.0000000E+01   5.00000000E+00", "CARD GCOORD: NUMBERS OUTSIDE THE FIELDS OF 16 OR 24 COLUMNS."},
        {"         1.00000000E+01  5.00000000E+00", "CARD GCOORD: NUMBERS OUTSIDE THE FIELDS OF 16 OR 24 COLUMNS."},
        {"          1.00000000E+01             NAN", "CARD GCOORD: VALUE NAN IS NOT A FINITE NUMBER."},
        {"          1.00000000E+01       -1.0E+999", "CARD GCOORD: VALUE -1.0E+999 IS NOT A FINITE NUMBER."},
        // A card name one column to the right: a card of no known name.
        {" GCOORD   2.00000000E+00", "CARD  GCOORD: NAME NOT LEFT-ALIGNED IN COLUMNS 1 TO 8."},
    };
    for (const std::string file : {"JACKM21.VRX", "JACKT1.FEM"}) {
        for (const Case& k : cases) {
            JacketState s;
            WriteFiles();
            testsupport::WriteFile(file, std::string("GCOORD    1.00000000E+00 -1.00000000E+01\n") + k.line2 + "\n" +
                                             testsupport::ReadFile(file));
            const std::string original = testsupport::ReadFile("JACKM21.VRX");
            Opemif(s, 1);
            EXPECT_EQ(s.cmn->IERR, -1) << file << " " << k.line2;
            // The matrix interface file is not rewritten, whichever file
            // holds the line.
            EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
            EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
            EXPECT_FALSE(fs::exists("JACKM21.VRX.bak"));
            EXPECT_FALSE(fs::exists("JACKM21.VRX.new"));
            const std::string listing = s.Listing();
            EXPECT_TRUE(Contains(listing, "Failed to build model representation from file " + file)) << listing;
            EXPECT_TRUE(Contains(listing, k.cause)) << listing;
            EXPECT_TRUE(Contains(listing, "LINE NUMBER:" + std::string(48, ' ') + "2\n")) << listing;
            EXPECT_TRUE(Contains(listing, "FILENAME: " + file)) << listing;
        }
    }
}

// The lines (from 1) of `file` that begin with `start`.
std::vector<std::size_t> LinesStarting(const std::string& file, const std::string& start) {
    std::istringstream in(testsupport::ReadFile(file));
    std::string line;
    std::size_t n = 0;
    std::vector<std::size_t> found;
    while (std::getline(in, line)) {
        ++n;
        if (line.rfind(start, 0) == 0) found.push_back(n);
    }
    return found;
}

std::size_t LastLineStarting(const std::string& file, const std::string& start) {
    const auto lines = LinesStarting(file, start);
    return lines.empty() ? 0 : lines.back();
}

// The item line of a report: the label in 60 columns, then the value.
std::string LineItem(std::size_t line) { return "LINE NUMBER:" + std::string(48, ' ') + std::to_string(line) + "\n"; }

// Node, element and concept cards that the model would drop or misread (the
// model holds 20 nodes and 16 elements, in order): named with the card and its
// line, and the run ends before any file is rewritten.
TEST(Opemif, CardsTheModelWouldDropAreNamedWithTheirLine) {
    struct Case {
        const char* name;
        jacket::Reals values;
        const char* cause;
    };
    const Case cases[] = {
        {"GELMNT1", {999, 1, 15, 0, 9, 10}, "CARD GELMNT1: INTERNAL ELEMENT NO. 1 GIVEN TWICE."},
        {"GELMNT1", {999, 19, 15, 0, 9, 10}, "CARD GELMNT1: INTERNAL ELEMENT NO. 19 WHERE 17 IS NEXT."},
        {"GELMNT1", {999, 17, 15, 0, 9, -10}, "CARD GELMNT1: NEGATIVE NODE NO. -10."},
        {"GNODE", {1999, 22, 6, 123456}, "CARD GNODE: INTERNAL NODE NO. 22 WHERE 21 IS NEXT."},
        {"SCONCEPT", {7, 1, 1, 0, 0, 0, 0}, "CARD SCONCEPT: CONCEPT NO. 1 GIVEN TWICE."},  // a count-less card
    };
    for (const Case& k : cases) {
        JacketState s;
        WriteFiles();
        jacket::JacketModel m;
        m.more = [&k](jacket::CardFile& f) { f.Card(k.name, k.values); };
        m.Write("JACKT1.FEM");
        const std::size_t line = LastLineStarting("JACKT1.FEM", k.name);
        const std::string original = testsupport::ReadFile("JACKM21.VRX");
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, -1) << k.cause;
        EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
        EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
        const std::string listing = s.Listing();
        EXPECT_TRUE(Contains(listing, " ** ERROR ** \n" + std::string(19, ' ') +
                                          "Failed to build model representation from file JACKT1.FEM.")) << listing;
        EXPECT_TRUE(Contains(listing, k.cause)) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKT1.FEM\n" + std::string(19, ' ') + LineItem(line))) << listing;
    }
}

// The matrix interface file of the feet with unit stiffnesses and loads i
// on node i; its text.
std::string MatrixFileWithLoads() {
    jacket::WriteMatrixFile(
        "JACKM21.VRX", jacket::Feet(), [](int, int, int r, int k) { return r == k ? 1.0e8 : 0.0; }, 1,
        [](int i, int, int) { return double(i); });
    return testsupport::ReadFile("JACKM21.VRX");
}

// The first line of the load block of node 2 in that file.
const std::string kNodeTwoLoads = "AMDLOAD   1.20000000E+01  1.00000000E+00  2.00000000E+00  1.00000000E+00";

// The matrix interface file `text` (written as "JACKM21.VRX") refused by the
// model build with `cause` and its line, before any file is rewritten.
void ExpectModelRefused(JacketState& s, const std::string& text, const std::string& cause, std::size_t line) {
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), text);
    const std::string listing = s.Listing();
    EXPECT_TRUE(Contains(listing, "Failed to build model representation from file JACKM21.VRX")) << listing;
    EXPECT_TRUE(Contains(listing, cause)) << listing;
    EXPECT_TRUE(Contains(listing, "FILENAME: JACKM21.VRX\n" + std::string(19, ' ') + LineItem(line))) << listing;
}

// A card given twice for one number is named with its lines; a repeated
// load or stiffness block of the matrix with other values would drop one
// of them: the run ends. Loads of node i are i in the matrix file here.
TEST(Opemif, CardsGivenTwice) {
    {
        JacketState s;
        WriteFiles();
        jacket::JacketModel m;
        m.more = [](jacket::CardFile& f) { f.Card("GCOORD", {3, 10, 10, 10}); };  // as the model gives node 3
        m.Write("JACKT1.FEM");
        const auto lines = LinesStarting("JACKT1.FEM", "GCOORD    3.00000000E+00");
        ASSERT_EQ(lines.size(), 2u);
        const std::size_t first = lines[0], second = lines[1];
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, 0);
        EXPECT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn));
        const std::string warning = "\n WARNING FROM SR/OPEMIF : CARD GCOORD OF NUMBER 3 IS GIVEN   2 TIMES IN FILE "
                                    "\"JACKT1.FEM\"\n                           ON LINES " +
                                    std::to_string(first) + " " + std::to_string(second) +
                                    "\n                           THEY HOLD THE SAME VALUES: ONE OF THEM IS USED\n";
        EXPECT_TRUE(Contains(s.RunLog(), warning)) << s.RunLog();
    }
    {
        // Cards given again with other values: node 3 at other coordinates,
        // a second name of pile concept 2 ("Pile A" first), material 1 with
        // another modulus. The warning names the line of the card that the
        // model keeps: the last one, the first for a material.
        struct Twice {
            const char* name;
            std::function<void(jacket::CardFile&)> card;
            const char* start;  // the beginning of both card lines
            bool last;
        };
        const Twice cases[] = {
            {"GCOORD OF NUMBER 3", [](jacket::CardFile& f) { f.Card("GCOORD", {3, 11, 10, 10}); },
             "GCOORD    3.00000000E+00", true},
            {"TDSCONC OF NUMBER 2",
             [](jacket::CardFile& f) { f.CountlessCard("TDSCONC", {2, 100, 0}, {"        Pile X"}); },
             "TDSCONC   4.00000000E+00  2.00000000E+00", true},
            {"MISOSEL OF NUMBER 1",
             [](jacket::CardFile& f) { f.Card("MISOSEL", {1, 2.0e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8}); },
             "MISOSEL   1.00000000E+00", false},
            // The tip code of pile attribute 1 given again (1 first): the
            // second is used; the selection of property list 101 (pile
            // attribute 1 first) given again with attribute 3.
            {"SPROPILE OF NUMBER 1", [](jacket::CardFile& f) { f.CountlessCard("SPROPILE", {1, 2, 900, 2, 901, 0}); },
             "SPROPILE  7.00000000E+00  1.00000000E+00", true},
            {"SPROSELE OF NUMBER 101", [](jacket::CardFile& f) { f.CountlessCard("SPROSELE", {101, 1, 9, 3}); },
             "SPROSELE  5.00000000E+00  1.01000000E+02", true},
            {"IDENT", [](jacket::CardFile& f) { f.Card("IDENT", {2, 1, 0}); }, "IDENT   ", true},
        };
        for (const Twice& t : cases) {
            JacketState s;
            WriteFiles();
            jacket::JacketModel m;
            m.more = t.card;
            m.Write("JACKT1.FEM");
            const auto lines = LinesStarting("JACKT1.FEM", t.start);
            ASSERT_EQ(lines.size(), 2u) << t.name;
            Opemif(s, 1);
            EXPECT_EQ(s.cmn->IERR, 0) << t.name;
            const std::string warning = "\n WARNING FROM SR/OPEMIF : CARD " + std::string(t.name) +
                                        " IS GIVEN   2 TIMES IN FILE \"JACKT1.FEM\"\n                           ON LINES " +
                                        std::to_string(lines[0]) + " " + std::to_string(lines[1]) +
                                        "\n                           THEIR VALUES DIFFER: THE " +
                                        (t.last ? "LAST" : "FIRST") + " OF THEM (LINE " +
                                        std::to_string(t.last ? lines[1] : lines[0]) + ") IS USED, THE OTHERS ARE NOT\n";
            EXPECT_TRUE(Contains(s.RunLog(), warning)) << t.name << "\n" << s.RunLog();
            // Pile 1 (concept 2) takes the tip code and the attribute of the
            // card used.
            const auto pile = s.cmn->PILMODEL->GetStructureConceptManager()->GetConcept(2)->GetPileAttribute();
            ASSERT_TRUE(pile) << t.name;
            EXPECT_EQ(pile->GetProperty900(), std::string(t.name) == "SPROPILE OF NUMBER 1" ? 2 : 1) << t.name;
            EXPECT_EQ(pile->GetId(), std::string(t.name) == "SPROSELE OF NUMBER 101" ? 3u : 1u) << t.name;
        }
    }
    {
        // Members of a concept on two cards are joined; the same card twice
        // is read once (its elements were doubled).
        for (const bool same : {false, true}) {
            JacketState s;
            WriteFiles();
            jacket::JacketModel m;
            m.more = [same](jacket::CardFile& f) {
                if (same) f.CountlessCard("SCONMESH", {6, 1, 2, 2, 9, 10});
                if (!same) f.CountlessCard("SCONMESH", {6, 1, 2, 1, 11});
            };
            m.Write("JACKT1.FEM");
            Opemif(s, 1);
            EXPECT_EQ(s.cmn->IERR, 0);
            const auto members = s.cmn->PILMODEL->GetStructureConceptManager()->GetConcept(6)->GetMeshMembers2();
            EXPECT_EQ(members, same ? std::vector<std::uint64_t>({9, 10}) : std::vector<std::uint64_t>({9, 10, 11}));
            EXPECT_TRUE(Contains(s.RunLog(), same ? "THEY HOLD THE SAME VALUES: ONE OF THEM IS USED"
                                                  : "THEIR VALUES DIFFER: THE MEMBERS OF ALL OF THEM ARE USED, IN FILE ORDER"))
                << s.RunLog();
        }
    }
    {
        JacketState s;
        WriteFiles();
        // The load block of node 2 renumbered as a second block of node 1.
        std::string text = MatrixFileWithLoads();
        const auto at = text.find(kNodeTwoLoads);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, kNodeTwoLoads.size(), "AMDLOAD   1.20000000E+01  1.00000000E+00  1.00000000E+00  1.00000000E+00");
        testsupport::WriteFile("JACKM21.VRX", text);
        const std::string original = testsupport::ReadFile("JACKM21.VRX");
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, -1);
        EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
        EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
        const std::string listing = s.Listing();
        EXPECT_TRUE(Contains(listing, "CARD AMDLOAD 1 1 1 GIVEN TWICE WITH OTHER VALUES.")) << listing;
        EXPECT_TRUE(Contains(listing, "ONE OF THE BLOCKS WOULD BE DROPPED.")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKM21.VRX")) << listing;
    }
}

// A load block of the matrix interface file whose count of values is not the
// six of a node: named with its card, line and value, and the run ends
// before any file is rewritten (the block was dropped, or kept empty, and
// the run ended normally without the loads of that node, 2.5E+06 N and
// -1.0E+07 N in the jacket example).
TEST(Opemif, LoadBlockOfAnotherSizeIsNamedWithItsLine) {
    const struct {
        const char* count;  // the card's count field (value 5), 16 columns
        const char* cause;
    } cases[] = {
        {"  7.00000000E+00", "CARD AMDLOAD: COUNT OF VALUES 7, NOT 6 (ONE NODE)."},
        {"  0.00000000E+00", "CARD AMDLOAD: COUNT OF VALUES 0, NOT 6 (ONE NODE)."},
        {"  5.50000000E+00", "CARD AMDLOAD: COUNT OF VALUES 5.5, NOT 6 (ONE NODE)."},
        {" 1.00000000E-300", "CARD AMDLOAD: COUNT OF VALUES 1E-300, NOT 6 (ONE NODE)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        JacketState s;
        WriteFiles();
        std::string text = MatrixFileWithLoads();
        const auto at = text.find(kNodeTwoLoads + "\n");
        ASSERT_NE(at, std::string::npos);
        const std::size_t second = at + kNodeTwoLoads.size() + 1;  // the line holding the count
        const std::string count = "          0.00000000E+00  6.00000000E+00";
        ASSERT_EQ(text.compare(second, count.size(), count), 0) << text.substr(at, 200);
        text.replace(second + 24, 16, c.count);
        testsupport::WriteFile("JACKM21.VRX", text);
        const std::size_t line = LinesStarting("JACKM21.VRX", "AMDLOAD").at(1);
        ExpectModelRefused(s, text, c.cause, line);
    }
}

// A stiffness block of the matrix interface file whose size code is not
// 6006, or which lacks values: named with its card, line and code, and the
// run ends before any file is rewritten (the model dropped the block, and
// the interface equations reported " NOT FOUND STIFFNESS MATRIX BLOCK
// (AMDSTIFF)" for nodes 1 and 1 although the card was there).
TEST(Opemif, StiffnessBlockOfAnotherSizeIsNamedWithItsLine) {
    const std::string head = "AMDSTIFF  4.10000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00\n";
    const struct {
        const char* code;  // the block's size code (value 5), 16 columns; "" to drop its last line
        const char* cause;
    } cases[] = {
        {"  6.00700000E+03", "CARD AMDSTIFF: SIZE CODE 6007, NOT 6006 (6 X 6 VALUES)."},
        {"  6.00500000E+03", "CARD AMDSTIFF: SIZE CODE 6005, NOT 6006 (6 X 6 VALUES)."},
        {"  0.00000000E+00", "CARD AMDSTIFF: SIZE CODE 0, NOT 6006 (6 X 6 VALUES)."},
        {"  6.00650000E+03", "CARD AMDSTIFF: SIZE CODE 6006.5, NOT 6006 (6 X 6 VALUES)."},
        // 4 numbers on the card's line and 9 lines of 4: the last value lost.
        {"", "CARD AMDSTIFF: 40 NUMBERS, 41 NEEDED FOR ITS 36 VALUES."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        JacketState s;
        WriteFiles();
        std::string text = MatrixFileWithLoads();
        const auto at = text.find(head);
        ASSERT_NE(at, std::string::npos);
        const std::size_t second = at + head.size();  // the line holding the code
        ASSERT_EQ(text.compare(second, 24, "          6.00600000E+03"), 0) << text.substr(at, 200);
        if (*c.code != '\0') {
            text.replace(second + 8, 16, c.code);
        } else {
            std::size_t last = second;
            for (int k = 0; k < 9; ++k) last = text.find('\n', last) + 1;
            text.erase(last, text.find('\n', last) + 1 - last);
        }
        testsupport::WriteFile("JACKM21.VRX", text);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
        ExpectModelRefused(s, text, c.cause, line);
    }
}

// The superelement of a beam between two nodes, written by hand
// (HandBeam.hpp): read as written it is accepted without a warning (a free
// beam costs no force under a rigid-body motion); written with the block of
// the two nodes the other way round, the run ends where the file is read,
// naming the file, the check and a freedom, before anything is rewritten
// (before, the interface equations stopped on " Negative diagonal term in -A-
// matrix"). A spring block between the nodes is warned about as not free of
// force under rotations.
TEST(Opemif, SuperelementStiffnessIsCheckedWhereItIsRead) {
    const auto beam = [](bool transposed) {
        return [transposed](int i, int j, int r, int k) {
            const bool swap = transposed && i != j;
            return swap ? handbeam::kBeam[6 * (i - 1) + k][6 * (j - 1) + r] : handbeam::kBeam[6 * (i - 1) + r][6 * (j - 1) + k];
        };
    };
    const std::vector<std::array<double, 3>> ends(handbeam::kEnds.begin(), handbeam::kEnds.end());
    const auto none = [](int, int, int) { return 0.0; };
    {
        JacketState s;
        WriteFiles();
        jacket::WriteMatrixFile("JACKM21.VRX", ends, beam(false), 1, none);
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, 0);
        EXPECT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn));
        EXPECT_FALSE(Contains(s.RunLog(), "NOT FREE OF FORCE")) << s.RunLog();
    }
    // The listing of a run on the matrix of `block`, which must end there.
    const auto refused = [&](const jacket::BlockFunction& block) {
        JacketState s;
        WriteFiles();
        jacket::WriteMatrixFile("JACKM21.VRX", ends, block, 1, none);
        const std::string original = testsupport::ReadFile("JACKM21.VRX");
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, -1);
        EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
        EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original);
        return s.Listing();
    };
    {
        const std::string listing = refused(beam(true));
        EXPECT_TRUE(Contains(listing, "THE SUPERELEMENT STIFFNESS (AMDSTIFF) HAS A MOTION OF NEGATIVE ENERGY.")) << listing;
        EXPECT_TRUE(Contains(listing, "NODE (POSITION IN THE SUPERELEMENT):")) << listing;
        EXPECT_TRUE(Contains(listing, "FREEDOM (1-3 X Y Z, 4-6 ROTATIONS):")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKM21.VRX")) << listing;
        EXPECT_TRUE(Contains(listing, "LOWEST EIGENVALUE, UNIT DIAGONAL:")) << listing;
    }
    {
        // Node 1's own block unsymmetric: the force y of a unit rotation z
        // 6.1e7, the moment z of a unit displacement y 6e7.
        const std::string listing = refused(
            [&](int i, int j, int r, int k) { return i == 1 && j == 1 && r == 1 && k == 5 ? 6.1e7 : beam(false)(i, j, r, k); });
        EXPECT_TRUE(Contains(listing, "THE SUPERELEMENT STIFFNESS (AMDSTIFF) IS NOT SYMMETRIC.")) << listing;
        EXPECT_TRUE(Contains(listing, "ENTRIES:  6.10000000E+07  6.00000000E+07")) << listing;
    }
    {
        // Springs of 1e8 (1e10 for the rotations) between the nodes.
        JacketState s;
        WriteFiles();
        jacket::WriteMatrixFile(
            "JACKM21.VRX", ends,
            [](int i, int j, int r, int k) { return r != k ? 0.0 : (i == j ? 1.0 : -1.0) * (r < 3 ? 1.0e8 : 1.0e10); }, 1,
            none);
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, 0);
        const std::string log = s.RunLog();
        EXPECT_FALSE(Contains(log, "RIGID-BODY TRANSLATION")) << log;
        EXPECT_FALSE(Contains(log, "RIGID-BODY ROTATION ABOUT X")) << log;
        // 1e8 x (5 + 5)^2 over 1e8 x 2 x 25 + 1e10 x 2.
        for (const char* axis : {"Y", "Z"})
            EXPECT_TRUE(Contains(log, " WARNING FROM SR/OPEMIF : THE SUPERELEMENT OF \"JACKM21.VRX\" IS NOT FREE OF FORCE\n"
                                      "                           UNDER A RIGID-BODY ROTATION ABOUT " +
                                          std::string(axis) + " (ENERGY  4.00E-01 OF ITS FREEDOMS' OWN)\n"))
                << log;
    }
}

// Value 1 of an AMDSTIFF or AMDLOAD card counts its numbers, and value 4 of
// the superelement's GELMNT1 card names its AMATRIX: a count that does not
// fit the card, or a matrix number beyond the model's 16-bit code (65537
// named matrix 1), is named with the card's line before anything is
// rewritten.
TEST(Opemif, CountsAndMatrixNumberThatDoNotFitAreNamedWithTheirLine) {
    const struct {
        const char* line;  // the first line of the card, as written
        const char* with;  // ... and as changed
        const char* cause;
    } cases[] = {
        {"AMDSTIFF  4.10000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00",
         "AMDSTIFF  4.00000000E+01  1.00000000E+00  1.00000000E+00  2.00000000E+00",
         "CARD AMDSTIFF: COUNT 40, NOT 41 (5 + 36 NUMBERS)."},
        {kNodeTwoLoads.c_str(), "AMDLOAD   1.10000000E+01  1.00000000E+00  2.00000000E+00  1.00000000E+00",
         "CARD AMDLOAD: COUNT 11, NOT 12 (6 + 6 NUMBERS)."},
        {"GELMNT1   1.00000000E+00  1.00000000E+00  7.00000000E+01  1.00000000E+00",
         "GELMNT1   1.00000000E+00  1.00000000E+00  7.00000000E+01  6.55370000E+04",
         "CARD GELMNT1: MATRIX NO. 65537 OUTSIDE 0 TO 32767."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        JacketState s;
        WriteFiles();
        std::string text = MatrixFileWithLoads();
        const auto at = text.find(std::string(c.line) + "\n");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.line).size(), c.with);
        testsupport::WriteFile("JACKM21.VRX", text);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
        ExpectModelRefused(s, text, c.cause, line);
    }
}

TEST(Opemif, PileInputInterfaceFileWithoutCards) {
    JacketState s;
    testsupport::WriteFile("JACKT1.FEM", "");
    s.cmn->IFUSED(1) = 0;
    Opemif(s, 1);
    EXPECT_EQ(s.cmn->IERR, -1);
    const std::string listing = s.Listing();
    EXPECT_TRUE(Contains(listing, "NOT POSSIBLE TO OPEN PILE INPUT INTERFACE FILE.")) << listing;
    EXPECT_TRUE(Contains(listing, "'MD-file' NUMBER (INTERNAL) BEING OPENED:                   2")) << listing;
    EXPECT_TRUE(Contains(listing, "ERROR/WARNING IN ROUTINE OPEMIF")) << listing;
}

TEST(Opemif, ModeZeroWithoutSolverFallsBackToTheMatrixInterfaceFile) {
    for (const char* version : {"", "10.3.0", "10.9.x", "4294967306.9.0"}) {
        JacketState s;
        WriteFiles();
        if (*version != '\0') {
            testsupport::WriteFile("registry.txt", std::string("Murlen | ") + version + " | /opt/m/murlen\n");
            setenv("AVM_REGISTRY_FILE", (s.dir.path() / "registry.txt").string().c_str(), 1);
        }
        Opemif(s, 0);
        unsetenv("AVM_REGISTRY_FILE");
        EXPECT_EQ(s.cmn->IERR, 0) << version;
        EXPECT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn)) << version;
        EXPECT_FALSE(s.cmn->SCHUR) << version;
    }
}

TEST(Opemif, PileDataFileRouteUsesTheMatrixInterfaceFile) {
    JacketState s;
    Solver solver(s.dir.path());
    WriteFiles();
    s.cmn->IFUSED(2) = 0;  // "PILE.07" gives the piles
    Opemif(s, 0);
    EXPECT_EQ(s.cmn->IERR, 0);
    EXPECT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_FALSE(s.cmn->SCHUR);
    EXPECT_TRUE(Contains(s.RunLog(), "THE SUPERSTRUCTURE IS TAKEN FROM THE MATRIX INTERFACE FILE"));
}

TEST(Opemif, ModeTwoWritesTheCommandFileAndCreatesTheSolver) {
    JacketState s;
    Solver solver(s.dir.path());
    WriteFiles();
    Opemif(s, 2);
    EXPECT_EQ(s.cmn->IERR, 0);
    EXPECT_TRUE(s.cmn->SCHUR);
    EXPECT_TRUE(s.cmn->PILMODEL);
    EXPECT_FALSE(s.cmn->MIFMODEL);
    EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn));
    EXPECT_EQ(testsupport::ReadFile("murlen.inp"),
              "CMAS         1.   1.   \nELOP                   1.\nITOP   1.\nINAM  JACK \nRNAM  JACK KOBRAN \n"
              "RSEL                                  1.     \n");
    EXPECT_TRUE(Contains(testsupport::ReadFile("Murlen.lis"), "Command file: MURLEN.INP"));
}

TEST(Opemif, SolverFailureReports) {
    struct Case {
        std::string version;
        bool library;
        std::string faults;
        std::string first;
        std::string second;  // the solver's listing only when the solver was started
    };
    const std::string started = "Murlen 10 failed, see Murlen.lis for details.";
    const Case cases[] = {
        {"10.9.0", false, "", "Murlen DLL not found in location ", "Murlen 10 was not started."},
        {"10.9.0", true, "FAIL Create ;", "Initialization of Murlen failed", started},
        {"10.9.0", true, "THROW Create ;", "Initialization of Murlen failed", started},
        {"10.9.0", true, "NODES 0 ;", "Initialization of Murlen failed", started},  // a model the solver cannot read
    };
    for (const Case& k : cases) {
        JacketState s;
        Solver solver(s.dir.path(), k.version, k.library, k.faults);
        WriteFiles();
        Opemif(s, 0);
        EXPECT_EQ(s.cmn->IERR, -1) << k.first;
        EXPECT_FALSE(s.cmn->SCHUR);
        const std::string log = s.RunLog();
        EXPECT_TRUE(Contains(log, " ** ERROR ** \n                   " + k.first)) << log;
        EXPECT_TRUE(Contains(log, k.second)) << log;
        EXPECT_EQ(fs::exists("Murlen.lis"), k.second == started) << log;
        EXPECT_TRUE(Contains(log, "FILENAME: JACKT1.FEM")) << log;
        EXPECT_TRUE(Contains(log, "\n\n If running an old Tavrin analysis with matrix interface file, try force old "
                                  "Murlen by using command line option /fos.\n"))
            << log;
        EXPECT_TRUE(Contains(s.Listing(), k.first));
    }
}

TEST(Opemif, LibraryThatDoesNotLoad) {
    JacketState s;
    Solver solver(s.dir.path(), "10.9.0", false);
    testsupport::WriteFile("murlen/bin/libMurlen.so", "not a library");
    WriteFiles();
    Opemif(s, 2);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_FALSE(s.cmn->SCHUR);
    EXPECT_FALSE(fs::exists("murlen.inp"));  // the command file comes after the loading
    const std::string log = s.RunLog();
    EXPECT_TRUE(Contains(log, " ** ERROR ** \n" + std::string(19, ' ') + "Failed to load Murlen DLL!"));
    // What was read and why the loader refused it; the solver's listing,
    // which the report pointed to, is never written.
    EXPECT_TRUE(Contains(log, "Murlen 10 was not started.")) << log;
    EXPECT_TRUE(Contains(log, "\n " + (s.dir.path() / "murlen/bin/libMurlen.so").string() + ": ")) << log;
    EXPECT_FALSE(Contains(log, "see Murlen.lis")) << log;
    EXPECT_FALSE(fs::exists("Murlen.lis"));
}

TEST(Opemif, GivenSpringsLoadsAndDisplacementsAreWarnedAbout) {
    // Each of the three cards in the pile input interface file gives the
    // warning in the run log (not the listing) and is kept in the model's
    // card library; the set-up goes on. The names are those of the card
    // table of the interface-file reader.
    for (const char* card : {"MGSPRNG", "BNLOAD", "BNDISPL"}) {
        ASSERT_TRUE(std::any_of(IO::Kobran::CardTable().begin(), IO::Kobran::CardTable().end(),
                                [&](const IO::Kobran::CardTableRow& row) { return row.name == card; }))
            << card;
        JacketState s;
        WriteFiles();
        jacket::JacketModel m;
        m.extraNames = {card};
        m.extraCards = {{1, 0, 10, 0, 6, 1, 2, 3, 0, 0, 0}};
        m.Write("JACKT1.FEM");
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, 0) << card;
        const std::string log = s.RunLog();
        EXPECT_TRUE(Contains(log, " WARNING FROM SR/OPEMIF : THE PILE INPUT INTERFACE FILE HOLDS GIVEN SPRINGS, LOADS "
                                  "OR DISPLACEMENTS\n (MGSPRNG, BNLOAD, BNDISPL). THEY ARE NOT APPLIED.\n"))
            << log;
        EXPECT_FALSE(Contains(s.Listing(), "GIVEN SPRINGS")) << card;
        ASSERT_TRUE(s.cmn->PILMODEL) << card;
        EXPECT_EQ(s.cmn->PILMODEL->GetCardLibrary()->GetCards(card).size(), 1u) << card;
    }
    JacketState s;
    WriteFiles();
    Opemif(s, 1);
    EXPECT_FALSE(Contains(s.RunLog(), "GIVEN SPRINGS"));
}

namespace {

// The matrix interface file of WriteFiles with its AMATRIX card replaced by
// one of these numbers (the first is the card's own first value).
void ReplaceAmatrix(const std::vector<double>& numbers) {
    std::istringstream in(testsupport::ReadFile("JACKM21.VRX"));
    std::ostringstream out;
    std::string line;
    bool inCard = false;
    while (std::getline(in, line)) {
        if (line.rfind("AMATRIX", 0) == 0) {
            WriteCard(out, "AMATRIX ", numbers, 8);
            inCard = true;
            continue;
        }
        if (inCard && line.rfind("        ", 0) == 0) continue;  // its continuation lines
        inCard = false;
        out << line << '\n';
    }
    testsupport::WriteFile("JACKM21.VRX", out.str());
}

std::vector<double> AmatrixOf(const std::string& path) {
    IO::Kobran::VrxReader reader;
    reader.Read(path);
    for (const auto& card : reader.GetDataGroups()) {
        if (card.GetName().rfind("AMATRIX", 0) == 0) return card.GetNumbers();
    }
    return {};
}

}  // namespace

TEST(Opemif, AmatrixWithoutUsableLayoutIsCopiedUnchanged) {
    // Fewer than five values, an entry length d of 0 or below, a count c
    // below 8, and counts beyond 10^6: warned in the run log, copied as read.
    using Reals = std::vector<double>;
    for (const Reals& numbers : {Reals{4, 1, 0, 3}, Reals{12, 1, 0, 3, 0, 0, 0, 0, 1, 1, 1, 4},
                                 Reals{12, 1, 0, 3, -8, 0, 0, 0, 1, 1, 1, 4}, Reals{7, 1, 0, 3, 8, 0, 0, 0},
                                 Reals{12, 1, 0, 3, 2.0e6, 0, 0, 0, 1, 1, 1, 4},
                                 Reals{2.0e6, 1, 0, 3, 8, 0, 0, 0, 1, 1, 1, 4}}) {
        JacketState s;
        WriteFiles();
        ReplaceAmatrix(numbers);
        Opemif(s, 1);
        EXPECT_EQ(s.cmn->IERR, 0) << numbers[0] << " " << numbers[4 % numbers.size()];
        ASSERT_TRUE(Print::ResultWriters::MIFWRITER(*s.cmn));
        CompleteRun(*s.cmn);
        EXPECT_EQ(AmatrixOf("JACKM21.VRX"), numbers);
        EXPECT_EQ(AmatrixOf("JACKM21.VRX.bak"), numbers);
        EXPECT_TRUE(Contains(s.RunLog(), " WARNING FROM SR/OPEMIF : AN AMATRIX CARD OF THE MATRIX INTERFACE FILE HAS "
                                         "NO USABLE ENTRY LAYOUT.\n IT IS COPIED UNCHANGED.\n"))
            << s.RunLog();
    }
    // The card of WriteFiles (c = 12, d = 8) gains its entry and no warning.
    JacketState s;
    WriteFiles();
    Opemif(s, 1);
    CompleteRun(*s.cmn);
    EXPECT_EQ(AmatrixOf("JACKM21.VRX"), (std::vector<double>{20, 1, 0, 3, 8, 0, 0, 0, 5, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0,
                                                             0}));
    EXPECT_FALSE(Contains(s.RunLog(), "AMATRIX"));
}

TEST(Opemif, AmatrixWithoutUsableLayoutIsNotWarnedAboutWhereNothingIsCopied) {
    // Modes 0 and 2 with the solver: the matrix interface file is read and
    // nothing of it is written, so its AMATRIX card is not "copied".
    for (int mode : {0, 2}) {
        JacketState s;
        Solver solver(s.dir.path());
        WriteFiles();
        ReplaceAmatrix({12, 1, 0, 3, 0, 0, 0, 0, 1, 1, 1, 4});
        const std::string original = testsupport::ReadFile("JACKM21.VRX");
        Opemif(s, mode);
        EXPECT_EQ(s.cmn->IERR, 0) << mode;
        EXPECT_TRUE(s.cmn->SCHUR) << mode;
        EXPECT_FALSE(Print::ResultWriters::MIFWRITER(*s.cmn)) << mode;
        EXPECT_EQ(testsupport::ReadFile("JACKM21.VRX"), original) << mode;
        EXPECT_FALSE(Contains(s.RunLog(), "AMATRIX")) << mode << "\n" << s.RunLog();
    }
}

TEST(Opemif, CommandFileThatCannotBeWritten) {
    // Mode 2 with "murlen.inp" a directory that is not empty: a solver
    // failure report, and no solver object.
    JacketState s;
    Solver solver(s.dir.path());
    WriteFiles();
    fs::create_directory("murlen.inp");
    testsupport::WriteFile("murlen.inp/keep", "");
    Opemif(s, 2);
    EXPECT_EQ(s.cmn->IERR, -1);
    EXPECT_FALSE(s.cmn->SCHUR);
    const std::string log = s.RunLog();
    EXPECT_TRUE(Contains(log, " ** ERROR ** \n" + std::string(19, ' ') +
                                  "The solver command file murlen.inp cannot be written"))
        << log;
    EXPECT_TRUE(Contains(log, "Murlen 10 was not started.")) << log;
}
