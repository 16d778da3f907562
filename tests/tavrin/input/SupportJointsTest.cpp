// Superstructure identification and the matching of support joints to pile
// heads.
#include <gtest/gtest.h>

#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "MurlenNativeAPI.hpp"
#include "element_model/CardLibrary.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/input/SuperstructureIdentification.hpp"
#include "tavrin/input/SupportJoints.hpp"

using jacket::Contains;
using jacket::Feet;
using jacket::JacketState;
namespace cl = Corvel::ElementModel::CardLibrary;

namespace {

std::shared_ptr<cl::CardLibrary> Library(const std::vector<double>& ident, const std::vector<std::string>& date) {
    auto library = std::make_shared<cl::CardLibrary>();
    if (!ident.empty()) library->AddCard("IDENT", ident);
    if (!date.empty()) library->AddTextCard("DATE", {1, date});
    return library;
}

}  // namespace

TEST(Supidn, IdentificationColumns) {
    JacketState s;
    // Fields 1.4 and 2.5 round to level 1 and type 3.
    fem::str<80> buffer;
    SUPIDN(buffer, Library({5, 1.4, 2.5, 0, 0}, jacket::DateLines()), *s.cmn);
    const std::string id(buffer);
    // The program name in its 11 columns, the version in its 9.
    EXPECT_EQ(id, "Model      8.1-03   , STRUCTURE, LEVEL    1 TYPE     3 OF 04-Feb-2020 09:05:07" + std::string(2, ' '));
    EXPECT_TRUE(Contains(s.Listing(), " SUPERSTRUCTURE USED :\n " + id + "\n"));
    EXPECT_TRUE(Contains(s.RunLog(), " SUPERSTRUCTURE USED :\n " + id + "\n"));
}

TEST(Supidn, ShortDateCards) {
    {
        // One DATE line: program, version, date and time stay blank.
        JacketState s;
        fem::str<80> buffer;
        SUPIDN(buffer, Library({5, 1, 1, 0, 0}, {"        DATE:     04-Feb-2020"}), *s.cmn);
        EXPECT_EQ(std::string(buffer), std::string(20, ' ') + ", STRUCTURE, LEVEL    1 TYPE     1 OF " +
                                           std::string(11, ' ') + " " + std::string(10, ' '));
    }
    {
        // Lines that end inside the pieces are padded with blanks.
        JacketState s;
        fem::str<80> buffer;
        SUPIDN(buffer, Library({5, 1, 1, 0, 0}, {"        DATE:     04-Feb", "        PROGRAM:  TALMO Ses"}),
               *s.cmn);
        EXPECT_EQ(std::string(buffer), "Ses" + std::string(8 + 9, ' ') + ", STRUCTURE, LEVEL    1 TYPE     1 OF 04-Feb" +
                                           std::string(5, ' ') + " " + std::string(10, ' '));
    }
}

// A DATE card written by another program may put the name right after the
// label, without the "TALMO " mark: the name is read whole from there, up to
// its 11 columns (columns 25-31 gave "rame" of "r17d frame", "made" of
// "hand  made"); a name of more than 11 characters keeps its first 11. The
// version follows its label alike.
TEST(Supidn, ProgramNameAfterTheLabel) {
    const std::string day = "        DATE:     17-Dec-2026         TIME:         08:00:00";
    const struct {
        std::string line, program, version;
    } cases[] = {
        {"        PROGRAM:  r17d frame          VERSION:      1.0", "r17d frame ", "1.0      "},
        {"        PROGRAM:  hand  made          VERSION:      1.0", "hand  made ", "1.0      "},
        {"        PROGRAM:  TALMO Tavrin        VERSION:      7.6.0.81 16-DEC-2026", "Tavrin     ", "7.6.0.81 "},
        {"        PROGRAM:  a name of many words  VERSION:    2.0", "a name of m", "2.0      "},
        {"        PROGRAM:  TALMO Ab   VERSION:      3", "Ab         ", "3        "},
    };
    for (const auto& c : cases) {
        JacketState s;
        fem::str<80> buffer;
        SUPIDN(buffer, Library({5, 1, 1, 0, 0}, {day, c.line}), *s.cmn);
        EXPECT_EQ(std::string(buffer), c.program + c.version + ", STRUCTURE, LEVEL    1 TYPE     1 OF 17-Dec-2026 08:00:00  ")
            << c.line;
    }
}

TEST(Supidn, MissingCardsEndTheRun) {
    {
        JacketState s;
        fem::str<80> buffer;
        EXPECT_THROW(SUPIDN(buffer, Library({}, jacket::DateLines()), *s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "'IDENT' RECORD NOT FOUND.")) << listing;
        EXPECT_TRUE(Contains(listing, "WHEN READING FROM MATRIX INTERFACE FILE.")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKM21.VRX")) << listing;
        EXPECT_TRUE(Contains(listing, "ERROR/WARNING IN ROUTINE " + std::string(12, ' ') + "\n")) << listing;
    }
    {
        JacketState s;
        fem::str<80> buffer;
        EXPECT_THROW(SUPIDN(buffer, Library({5, 1, 1, 0, 0}, {}), *s.cmn), Common::FailedanalysisException);
        const std::string log = s.RunLogAfterEnd();
        EXPECT_TRUE(Contains(log, "FIRST 'DATE' AND PROGR. INFORM. NOT FOUND.")) << log;
        EXPECT_TRUE(Contains(log, "DATE RECORD NO.:                                            1")) << log;
    }
}

namespace {

// Piles as the pile data file gives them: four piles with their heads at the
// leg feet (+-10, +-10, -50) and two elements each.
void FilePiles(TavrinCommon& c, double shift = 0.0) {
    c.IFUSED(2) = 0;
    c.NPH = 4;
    c.NCONN = 4;
    c.NTOTND = 0;
    c.DIAPY = {2.0};
    c.NELPIL.assign(4, 2);
    c.MASPIL.assign(4, 0);
    c.PILNAM.assign(4, {});
    c.XNOD.assign(4, {});
    c.YNOD.assign(4, {});
    c.ZNOD.assign(4, {});
    for (int k = 0; k < 4; ++k) {
        c.PILNAM[k] = ("Pile" + std::to_string(k + 1)).c_str();
        c.XNOD[k] = {jacket::kPlan[k][0] + (k == 2 ? shift : 0.0), 0, 0};
        c.YNOD[k] = {jacket::kPlan[k][1], 0, 0};
        c.ZNOD[k] = {-50, -70, -90};
    }
}

void MatrixModel(TavrinCommon& c, const std::vector<std::array<double, 3>>& nodes) {
    c.MIFMODEL = jacket::UnitMatrixModel(nodes);
}

}  // namespace

TEST(Zerjac, PileDataFileJointsWithinOneHundredthOfTheDiameter) {
    // Tolerance 0.01 (single precision) x DIAPY(1) = 2.0: 0.0199 matches,
    // 0.0201 does not.
    {
        JacketState s;
        FilePiles(*s.cmn, 0.0199);
        MatrixModel(*s.cmn, Feet());
        ZERJAC_TBLN(*s.cmn);
        EXPECT_EQ(s.cmn->IERR, 0);
        EXPECT_EQ(s.cmn->CONPIL, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(s.cmn->SUPNOD, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_TRUE(Contains(s.Listing(), " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    4\n SUP.STRUCT NODE  PILE HEAD "
                                          "NO.\n           1           1\n           2           2\n"));
    }
    {
        JacketState s;
        FilePiles(*s.cmn, 0.0201);
        MatrixModel(*s.cmn, Feet());
        EXPECT_THROW(ZERJAC_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "THE DIFFERENCE IS GT THAN 0.020000")) << listing;
        EXPECT_TRUE(Contains(listing, "COORDINATES OF (DUMMY) PILEHEADS:")) << listing;
        // The joint's own coordinates in the listing of connection nodes.
        EXPECT_TRUE(Contains(listing, "                3         10.000         10.000        -50.000")) << listing;
        EXPECT_TRUE(Contains(listing, "                3         10.020         10.000        -50.000")) << listing;
    }
}

// The coordinates of the joint report keep a blank before them at the
// largest offset the input accepts (the example jacket's 6.5e10 in mm,
// 1e6 times its extent): 65000000010.000 fills f15.3 and joined the node
// number ("    365000000010.000"); now the E form in its fifteen columns.
TEST(Zerjac, JointCoordinatesKeepABlankAtTheLargestOffsets) {
    JacketState s;
    FilePiles(*s.cmn, 0.0201);
    for (auto& x : s.cmn->XNOD)
        for (double& v : x) v += 6.5e10;
    auto nodes = Feet();
    for (auto& n : nodes) n[0] += 6.5e10;
    MatrixModel(*s.cmn, nodes);
    EXPECT_THROW(ZERJAC_TBLN(*s.cmn), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "\n                3 6.50000000E+10         10.000        -50.000\n")) << listing;
}

// From "PILE.07" a dummy head may stand beside free heads: pile 1 tied to
// the dummy head 5 at its head (foot 1), piles 2 to 4 on feet 2 to 4. The
// joints are the dummy head and the free heads, matched by position.
TEST(Zerjac, PileDataFileDummyHeadBesideFreeHeads) {
    JacketState s;
    TavrinCommon& c = *s.cmn;
    FilePiles(c);
    c.NPH = 5;
    c.NELPIL.push_back(0);
    c.MASPIL = {5, 0, 0, 0, 5};
    c.PILNAM.emplace_back();
    c.PILNAM[4] = "Dummy";
    c.XNOD.push_back({jacket::kPlan[0][0]});
    c.YNOD.push_back({jacket::kPlan[0][1]});
    c.ZNOD.push_back({-50});
    c.XNOD[0][0] += 0.5;  // the tied pile stands off its dummy head
    MatrixModel(c, Feet());
    ZERJAC_TBLN(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.CONPIL, (std::vector<int>{5, 2, 3, 4}));
    EXPECT_EQ(c.SUPNOD, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Contains(s.Listing(), " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    4\n SUP.STRUCT NODE  PILE HEAD "
                                      "NO.\n           1           5\n           2           2\n"
                                      "           3           3\n           4           4\n"))
        << s.Listing();
}

TEST(Zerjac, ConsistencyChecksOfTheJoints) {
    // Two joints at the head of pile 2: both print pile 2; piles 1, 3 and 4
    // are then no joint's pile (340).
    JacketState s;
    FilePiles(*s.cmn);
    auto nodes = Feet();
    nodes[0] = nodes[1];
    nodes[2] = nodes[1];
    nodes[3] = nodes[1];
    MatrixModel(*s.cmn, nodes);
    EXPECT_THROW(ZERJAC_TBLN(*s.cmn), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "           1           2\n           2           2\n")) << listing;
    EXPECT_TRUE(Contains(listing, " ***** ERROR MESSAGE :      340       1       0")) << listing;
    EXPECT_TRUE(Contains(listing, " ***** ERROR MESSAGE :      340       3       0")) << listing;
}

TEST(Zerjac, MissingMatrixElementAndNodeCount) {
    {
        JacketState s;
        FilePiles(*s.cmn);
        jacket::WriteMatrixFile(
            "JACKM21.VRX", Feet(), [](int, int, int, int) { return 0.0; }, 0, [](int, int, int) { return 0.0; },
            false);
        s.cmn->MIFMODEL = jacket::ReadModel("JACKM21.VRX");
        EXPECT_THROW(ZERJAC_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "NO STIFFNESS MATRIX ELEMENT (TYPE 70) FOUND.")) << listing;
        EXPECT_TRUE(Contains(listing, "NO. OF 'GELMNT1' RECORDS (NREC):                            0")) << listing;
    }
    {
        // Piles from the pile input interface file: 12 superelement nodes
        // where 13 pile and connection nodes are expected.
        JacketState s;
        FilePiles(*s.cmn);
        s.cmn->IFUSED(2) = 1;
        s.cmn->NTOTND = 13;
        std::vector<std::array<double, 3>> nodes(12, {0, 0, 0});
        for (int k = 0; k < 12; ++k) nodes[k] = {double(k), 0, 0};
        MatrixModel(*s.cmn, nodes);
        EXPECT_THROW(ZERJAC_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "NO. OF NODES ON MATRIX INTERFACE FILE IS NOT EQUAL TO NO. OF")) << listing;
        EXPECT_TRUE(Contains(listing, "ERROR/WARNING") && Contains(listing, "NO. OF NODES ON 'M-FILE':")) << listing;
        EXPECT_TRUE(Contains(listing, "PILE+CONN. NODES ON 'T-FILE':                               13")) << listing;
    }
}

TEST(Zerjac, InterfaceFilePilesWithOffsetsMatchTheirJoints) {
    // Piles and superelement from the same model, moved by DELTAX = 5 and
    // DELTAZ = -2: connection nodes and superelement nodes are transformed
    // alike and match; every pile node finds its superelement node.
    JacketState s;
    TavrinCommon& c = *s.cmn;
    c.DELTAX = 5.0;
    c.DELTAZ = -2.0;
    jacket::JacketModel{}.Write("JACKT1.FEM");
    c.PILMODEL = jacket::ReadModel("JACKT1.FEM");
    PILEIN_TBLN(c);
    // The superelement: the four feet, then the pile nodes 9..20, each at
    // its model coordinates.
    std::vector<std::array<double, 3>> nodes = Feet();
    jacket::JacketModel m;
    for (int n = 9; n <= 20; ++n) nodes.push_back({m.X(n), m.Y(n), m.Z(n)});
    MatrixModel(c, nodes);
    ZERJAC_TBLN(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.CONROT[0], (TavrinCommon::Real3{-15, -10, -48}));
    EXPECT_EQ(c.SUPNOD, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.CONPIL, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(c.NODMAP.size(), 4u);
    // A head coincides with its support node, which comes first.
    EXPECT_EQ(c.NODMAP[0], (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(c.NODMAP[3], (std::vector<int>{4, 15, 16}));
    EXPECT_TRUE(Contains(s.RunLog(), " PILE NODE CORRESPONDENCE TO THE 'M-FILE' NODES"));
}

TEST(Zerjac, WithTheSolverObjectOnlyTheEntriesAreSet) {
    JacketState s;
    TavrinCommon& c = *s.cmn;
    jacket::JacketModel{}.Write("JACKT1.FEM");
    c.PILMODEL = jacket::ReadModel("JACKT1.FEM");
    PILEIN_TBLN(c);
    struct Nothing final : Corvel::Murlen::API::IMurlenSchurComplement {
        int ReduceMatrix() override { return 0; }
        int ReduceRightHandSide() override { return 0; }
        int TransferDisplacements(std::int64_t, std::int64_t, const std::vector<double>&) override { return 0; }
        void Finish() override {}
        std::vector<double> GetStiffnessBlock(std::int64_t, std::int64_t) override { return {}; }
        std::optional<std::vector<double>> GetLoadBlock(std::int64_t, std::int64_t) override { return {}; }
        void RetainNode(std::int64_t) override {}
    };
    c.SCHUR = std::make_unique<Nothing>();
    ZERJAC_TBLN(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.CONPIL, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.CONROT[1], (TavrinCommon::Real3{10, -10, -50}));
    EXPECT_FALSE(Contains(s.Listing(), "SUPPORT JOINTS"));
}

TEST(Zerjac, JointCountAndTiedPileChecks) {
    // No joint at all (310 with 0 and NPH, and every pile no joint's pile);
    // five joints for four piles, the fifth on pile 1 again (310 with 5 and
    // 4); pile 2 tied to pile 1 and still a joint's pile (330 with 2 and 1).
    // Each message line is followed by what it found and what to do.
    struct Case {
        const char* name;
        int joints;
        int tiedPile2;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"no joint",
         0,
         0,
         {" ***** ERROR MESSAGE :      310       0       4   0.000E+00\n"
          " Explanation     : SR/ZERJAC_TBLN: 0 superstructure support joints for 4 pile heads:\n"
          "                   there must be 1 to the number of pile heads\n"
          " Proposed action : Check the support nodes of the superstructure\n",
          " ***** ERROR MESSAGE :      340       1       0   0.000E+00\n"
          " Explanation     : SR/ZERJAC_TBLN: Pile head 1 is at no support joint and not tied to\n"}},
        {"more joints than piles",
         5,
         0,
         {" ***** ERROR MESSAGE :      310       5       4   0.000E+00\n"
          " Explanation     : SR/ZERJAC_TBLN: 5 superstructure support joints for 4 pile heads:\n"}},
        {"tied pile as a joint's pile",
         4,
         1,
         {" ***** ERROR MESSAGE :      330       2       1   0.000E+00\n"
          " Explanation     : SR/ZERJAC_TBLN: Pile 2 of a support joint is tied to pile 1:\n"
          "                   a tied pile carries no joint of its own\n"
          " Proposed action : Connect the joint to the pile head the pile is tied to\n"}},
    };
    for (const Case& k : cases) {
        JacketState s;
        TavrinCommon& c = *s.cmn;
        FilePiles(c);
        c.NCONN = k.joints;
        c.MASPIL[1] = k.tiedPile2;
        auto nodes = Feet();
        if (k.joints == 5) nodes.push_back(nodes[0]);
        if (k.joints == 0) nodes.resize(1);
        MatrixModel(c, nodes);
        EXPECT_THROW(ZERJAC_TBLN(c), Common::FailedanalysisException) << k.name;
        const std::string listing = s.ListingAfterEnd();
        for (const auto& line : k.lines) EXPECT_TRUE(Contains(listing, line)) << k.name << "\n" << listing;
        EXPECT_TRUE(Contains(listing, "COORDINATES OF (DUMMY) PILEHEADS:")) << k.name;
    }
}
