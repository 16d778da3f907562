// Reports of the jacket route that end a run or warn: the solver stand-in
// failing at each step of the reduction, pile concepts beyond what the pile
// lists or the names accept, given loads of the file, the identification
// fields, and unmatched support joints and pile nodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "MurlenNativeAPI.hpp"
#include "SolverInstallation.hpp"
#include "element_model/CardLibrary.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/input/SolverLibrary.hpp"
#include "tavrin/input/SuperstructureIdentification.hpp"
#include "tavrin/input/SupportJoints.hpp"

using jacket::Contains;
using jacket::Feet;
using jacket::JacketModel;
using jacket::JacketState;

namespace {

void Load(JacketState& s, const JacketModel& m) {
    m.Write("JACKT1.FEM");
    s.cmn->PILMODEL = jacket::ReadModel("JACKT1.FEM");
}

// The stand-in's model: the four support nodes 1005..1008 of the jacket
// with a unit stiffness, retained by default (for a solver that is not told
// which nodes to retain), and the faults it is told.
std::string StandInModel(const std::string& faults) {
    std::ostringstream s;
    s << "NODES 4 1005 1006 1007 1008\nSTIFFNESS\n";
    for (int i = 0; i < 24; ++i) {
        for (int j = 0; j < 24; ++j) s << (i == j ? 1 : 0) << ' ';
        s << '\n';
    }
    s << "RETAIN 4 1005 1006 1007 1008\n" << faults;
    return s.str();
}

// An item line of a report: the label in 60 columns, then the value.
std::string Item(const std::string& label, int value) {
    return label + std::string(60 - label.size(), ' ') + std::to_string(value);
}

// A line "(12x,i5,3(f15.3))" of the coordinate listing.
std::string CoordinateLine(int node, double x, double y, double z) {
    char line[96];
    std::snprintf(line, sizeof line, "%12s%5d%15.3f%15.3f%15.3f\n", "", node, x, y, z);
    return line;
}

}  // namespace

TEST(JacketReports, StandInFailingAtEachStepOfTheReduction) {
    // A step without a result (RetainNode) can only throw; the reductions
    // fail with their own text or throw ("Murlen crashed"). A solver before
    // 10.9 is told no node to retain, so a throwing RetainNode is not met.
    struct Case {
        const char* version;
        const char* faults;
        const char* text;  // empty: the reduction succeeds
    };
    const Case cases[] = {
        {"10.9.0", "", ""},
        {"10.9.0", "FAIL RetainNode ;", ""},
        {"10.9.0", "THROW RetainNode 1007 ;", "Murlen crashed"},
        {"10.8.5", "THROW RetainNode ;", ""},
        {"10.9.0", "FAIL ReduceMatrix ;", "Murlen matrix reduction failed"},
        {"10.9.0", "THROW ReduceMatrix ;", "Murlen crashed"},
        {"10.9.0", "FAIL ReduceRightHandSide ;", "Murlen rhs reduction failed"},
        {"10.9.0", "THROW ReduceRightHandSide ;", "Murlen crashed"},
    };
    for (const Case& k : cases) {
        JacketState s;
        solvertest::SolverInstallation murlen(s.dir.path(), k.version);
        ASSERT_EQ(LoadMurlenLibrary(), "");
        testsupport::WriteFile("murlen_model.txt", StandInModel(k.faults));
        s.cmn->SCHUR = Corvel::Murlen::API::MurlenNativeAPI::CreateSchurComplementObject("MURLEN.INP", nullptr);
        ASSERT_TRUE(s.cmn->SCHUR) << k.faults;
        Load(s, JacketModel{});
        const std::string text = k.text;
        if (text.empty()) {
            PILEIN_TBLN(*s.cmn);
            EXPECT_EQ(s.cmn->IERR, 0) << k.faults;
            EXPECT_TRUE(Contains(testsupport::ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained, 0 condensed"))
                << k.faults;
            continue;
        }
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.faults;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, " ** WARNING ** \n" + std::string(21, ' ') + text)) << listing;
        EXPECT_TRUE(Contains(listing, "WHEN READING FROM PILE INPUT INTERFACE FILE.")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKT1.FEM")) << listing;
        EXPECT_TRUE(Contains(s.RunLogAfterEnd(), " ERROR EXIT FROM TAVRIN")) << k.faults;
    }
}

TEST(JacketReports, PileNamesUpToEightyCharacters) {
    // Blanks and tabs around the name do not count; 80 characters are taken
    // (and cut to the 72 of the pile name), 81 end the run.
    const std::string eighty = "Pile" + std::string(75, 'x') + "Z";
    {
        JacketState s;
        JacketModel m;
        m.names[1] = "\t " + eighty + "  \t";
        Load(s, m);
        PILEIN_TBLN(*s.cmn);
        EXPECT_EQ(s.cmn->IERR, 0);
        EXPECT_EQ(std::string(s.cmn->PILNAM[1]), eighty.substr(0, 72));
    }
    {
        JacketState s;
        JacketModel m;
        m.names[1] = eighty + "9";
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "The name of this pile is longer than 80 characters.")) << listing;
        EXPECT_TRUE(Contains(listing, Item("PILE NUMBER:", 2))) << listing;
        EXPECT_TRUE(Contains(listing, "ERROR/WARNING STATUS IS: -1")) << listing;
    }
}

TEST(JacketReports, PileNodesAndExternalNumbersThatIndexNothing) {
    struct Case {
        const char* name;
        std::function<void(jacket::CardFile&)> more;
        const char* text;
    };
    const Case cases[] = {
        // Node 11 moved up to the level of node 10: pile 1's two elements
        // give two nodes, not three.
        {"pile nodes", [](jacket::CardFile& f) { f.Card("GCOORD", {11, -10, -10, -70}); },
         "The elements of this pile do not form one line of nodes,"},
        // A node whose external number lies beyond the 32-bit range.
        {"external number",
         [](jacket::CardFile& f) {
             f.Card("GNODE", {3.0e9, 21, 6, 123456});
             f.Card("GCOORD", {21, 0, 0, 0});
         },
         "EXTERNAL NODE NUMBER TOO LARGE."},
    };
    for (const Case& k : cases) {
        JacketState s;
        JacketModel m;
        m.more = k.more;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.name;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, k.text)) << listing;
        EXPECT_TRUE(Contains(s.RunLogAfterEnd(), " ERROR EXIT FROM TAVRIN")) << k.name;
    }
}

TEST(JacketReports, DummyHeadBeyondThePileLimit) {
    // 200 piles is the limit of NPH: the dummy head of four tied piles would
    // be pile 201.
    JacketState s;
    JacketModel m;
    m.dummyKey = {7, 7, 7, 7};
    Load(s, m);
    s.cmn->NPH = 200;
    EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "The interface file holds more pile concepts than the")) << listing;
    EXPECT_TRUE(Contains(listing, Item("NUMBER OF PILES (NPH):", 200))) << listing;
}

TEST(JacketReports, GivenLoadCardsOfThePileFileAreNotApplied) {
    // A BNLOAD card on pile node 10 and an MGSPRNG card on node 9: no given
    // force, spring or displacement reaches the piles.
    JacketState s;
    JacketModel m;
    m.extraNames = {"BNLOAD", "MGSPRNG"};
    m.extraCards = {{1, 0, 10, 0, 6, 1.0e6, 2.0e6, 3.0e6, 0, 0, 0}, {9, 6, 1.0e9, 0, 0, 0, 0, 0}};
    Load(s, m);
    PILEIN_TBLN(*s.cmn);
    EXPECT_EQ(s.cmn->IERR, 0);
    for (const auto& kind : s.cmn->NODVAL) {
        for (int p = 0; p < 4; ++p) {
            ASSERT_EQ(kind[p].size(), 3u);
            for (const auto& node : kind[p]) EXPECT_EQ(node, (TavrinCommon::Real6{}));
        }
    }
}

TEST(JacketReports, IdentFieldsBeyondNineDigitsPrintAsAsterisks) {
    JacketState s;
    auto library = std::make_shared<Corvel::ElementModel::CardLibrary::CardLibrary>();
    library->AddCard("IDENT", {5, 1.0e10, -2.0e12, 0, 0});
    library->AddTextCard("DATE", {1, jacket::DateLines()});
    fem::str<80> buffer;
    SUPIDN(buffer, library, *s.cmn);
    EXPECT_EQ(std::string(buffer).substr(20, 35), ", STRUCTURE, LEVEL **** TYPE ***** ");
}

namespace {

void MatrixModel(TavrinCommon& c, const std::vector<std::array<double, 3>>& nodes) {
    c.MIFMODEL = jacket::UnitMatrixModel(nodes);
}

// The superelement of the jacket's pile input interface file: the four feet,
// then the pile nodes 9..20 at their model coordinates.
std::vector<std::array<double, 3>> FeetAndPileNodes() {
    auto nodes = Feet();
    const JacketModel m;
    for (int n = 9; n <= 20; ++n) nodes.push_back({m.X(n), m.Y(n), m.Z(n)});
    return nodes;
}

}  // namespace

TEST(JacketReports, TurnedAndMovedPileGroupMatchesItsJoints) {
    // Half a turn about x (ALFA = 180: COS22 = COS33 = -1) and the offsets
    // (5, 3, -2): foot 1 at (-10, -10, -50) becomes (-15, 13, 48), for the
    // connection node and the superelement node alike.
    JacketState s;
    TavrinCommon& c = *s.cmn;
    c.COS(2, 2) = -1.0;
    c.COS(3, 3) = -1.0;
    c.DELTAX = 5.0;
    c.DELTAY = 3.0;
    c.DELTAZ = -2.0;
    Load(s, JacketModel{});
    PILEIN_TBLN(c);
    MatrixModel(c, FeetAndPileNodes());
    ZERJAC_TBLN(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.CONROT[0], (TavrinCommon::Real3{-15, 13, 48}));
    EXPECT_EQ(c.SUPNOD, (std::vector<int>{1, 2, 3, 4}));
    // Pile 2: its head is foot 2; nodes 13 and 14 are superelement nodes 9, 10.
    EXPECT_EQ(c.NODMAP[1], (std::vector<int>{2, 9, 10}));
}

TEST(JacketReports, UnmatchedJointsAndPileNodesShowTheirOwnCoordinates) {
    // Superelement nodes moved away from what should match them: a joint
    // (foot 2 and the head of pile 2 beside it, superelement nodes 2 and 8,
    // 1 m in x) or a pile node (node 20 of pile 4, superelement node 16, 1 m
    // down). The pile-head report shows the joint's or the pile node's own
    // coordinates; an unmatched joint also gets the coordinate listing, with
    // node 0 for the joint that has none, and no node correspondence follows.
    struct Move {
        std::size_t node, axis;
        double to;
    };
    struct Case {
        std::vector<Move> moves;
        const char* pile;
        const char* coordinates;
        bool joint;
    };
    const Case cases[] = {
        {{{1, 0, 11.0}, {7, 0, 11.0}}, "Pile B", "X':10.000000 Y':-10.000000 Z':-50.000000", true},
        {{{15, 2, -91.0}}, "Pile D", "X':-10.000000 Y':10.000000 Z':-90.000000", false},
    };
    for (const Case& k : cases) {
        JacketState s;
        TavrinCommon& c = *s.cmn;
        Load(s, JacketModel{});
        PILEIN_TBLN(c);
        auto nodes = FeetAndPileNodes();
        for (const Move& m : k.moves) nodes[m.node][m.axis] = m.to;
        MatrixModel(c, nodes);
        EXPECT_THROW(ZERJAC_TBLN(c), Common::FailedanalysisException) << k.pile;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, std::string("THE COORD.OF PILE HEAD, PILE ") + k.pile +
                                          " DOES NOT COINCIDE WITH"))
            << listing;
        EXPECT_TRUE(Contains(listing, "THE DIFFERENCE IS GT THAN 0.000010")) << listing;
        EXPECT_TRUE(Contains(listing, k.coordinates)) << listing;
        EXPECT_FALSE(Contains(s.RunLogAfterEnd(), " PILE NODE CORRESPONDENCE")) << k.pile;
        if (!k.joint) {
            EXPECT_FALSE(Contains(listing, "CONNECTION NODES:")) << listing;
            continue;
        }
        EXPECT_TRUE(Contains(listing, "CONNECTION NODES:\n\n" + CoordinateLine(1, -10, -10, -50) +
                                          CoordinateLine(0, 10, -10, -50)))
            << listing;
        EXPECT_TRUE(Contains(listing, "COORDINATES OF (DUMMY) PILEHEADS:\n\n" + CoordinateLine(1, -10, -10, -50) +
                                          CoordinateLine(2, 10, -10, -50)))
            << listing;
    }
}

namespace {

// Piles from "PILE.07": piles 1-4 tied to the dummy heads 5 (at foot 1) and
// 6 (at foot 3).
void FilePilesOnDummyHeads(TavrinCommon& c) {
    c.IFUSED(2) = 0;
    c.NPH = 6;
    c.NTOTND = 0;
    c.DIAPY = {2.0};
    c.NELPIL = {2, 2, 2, 2, 0, 0};
    c.MASPIL = {5, 5, 6, 6, 0, 0};
    c.PILNAM.assign(6, {});
    c.XNOD.assign(6, {});
    c.YNOD.assign(6, {});
    c.ZNOD.assign(6, {});
    for (int k = 0; k < 6; ++k) {
        c.PILNAM[k] = ("Pile" + std::to_string(k + 1)).c_str();
        const int foot = k < 4 ? k : (k == 4 ? 0 : 2);
        c.XNOD[k] = {jacket::kPlan[foot][0]};
        c.YNOD[k] = {jacket::kPlan[foot][1]};
        c.ZNOD[k] = {-50};
    }
}

}  // namespace

TEST(JacketReports, PileDataFileJointsAreComparedWithTheDummyHeadsOnly) {
    {
        // Two joints at the dummy heads.
        JacketState s;
        TavrinCommon& c = *s.cmn;
        FilePilesOnDummyHeads(c);
        c.NCONN = 2;
        MatrixModel(c, {Feet()[0], Feet()[2]});
        ZERJAC_TBLN(c);
        EXPECT_EQ(c.IERR, 0);
        EXPECT_EQ(c.DUMPIL, (std::vector<int>{5, 6}));
        EXPECT_EQ(c.CONPIL, (std::vector<int>{5, 6}));
        EXPECT_TRUE(Contains(s.Listing(), " AT LEAST ONE DUMMY PILE HEAD EXISTS (PILE NO.:    5)"));
    }
    {
        // A third joint at the head of pile 2, which is tied to a dummy
        // head: no candidate matches; the report names the last dummy head
        // compared.
        JacketState s;
        TavrinCommon& c = *s.cmn;
        FilePilesOnDummyHeads(c);
        c.NCONN = 3;
        MatrixModel(c, {Feet()[0], Feet()[2], Feet()[1]});
        EXPECT_THROW(ZERJAC_TBLN(c), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "THE COORD.OF PILE HEAD, PILE Pile6 DOES NOT COINCIDE WITH")) << listing;
        EXPECT_TRUE(Contains(listing, "X':10.000000 Y':10.000000 Z':-50.000000")) << listing;
        EXPECT_TRUE(Contains(listing, "CONNECTION NODES:\n\n" + CoordinateLine(1, -10, -10, -50) +
                                          CoordinateLine(2, 10, 10, -50) + CoordinateLine(3, 10, -10, -50)))
            << listing;
    }
}

// A node coordinate beyond 1e100 in magnitude, in the file or after the
// offsets into the pile-group axes (identity cosines here), ends the run
// with the node, the coordinate and its value; 1e100 itself is kept.
TEST(JacketReports, NodeCoordinatesBeyondTheBound) {
    struct Case {
        const char* name;
        double y;       // of node 11
        double deltaY;  // offset of the pile-group origin
        const char* text;
        int coordinate;
        const char* value;
    };
    const Case cases[] = {
        {"in the file", 1.0e308, 0.0, "NODE COORDINATE NOT FINITE OR BEYOND 1.0E+100.", 2,
         "                   COORDINATE VALUE:    1.000000+308\n"},
        // -1e100 - 1e100: the offset is within 1e6 times the nodes' extent.
        {"in the pile-group axes", -1.0e100, 1.0e100, "NODE COORDINATE IN THE PILE-GROUP AXES BEYOND 1.0E+100.", 2,
         "                   COORDINATE VALUE:   -2.000000+100\n"},
    };
    for (const Case& k : cases) {
        JacketState s;
        JacketModel m;
        const double y = k.y;
        m.more = [y](jacket::CardFile& f) { f.Card("GCOORD", {11, -10, y, -90}); };
        Load(s, m);
        s.cmn->DELTAY = k.deltaY;
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.name;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, k.text)) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKT1.FEM")) << listing;
        EXPECT_TRUE(Contains(listing, Item("COORDINATE (1 X, 2 Y, 3 Z):", k.coordinate))) << listing;
        EXPECT_TRUE(Contains(listing, k.value)) << listing;
        EXPECT_TRUE(Contains(s.RunLogAfterEnd(), " ERROR EXIT FROM TAVRIN")) << k.name;
    }
    JacketState s;
    JacketModel m;
    m.more = [](jacket::CardFile& f) { f.Card("GCOORD", {11, -10, -1.0e100, -90}); };
    Load(s, m);
    PILEIN_TBLN(*s.cmn);
    EXPECT_EQ(s.cmn->IERR, 0);
}

// An offset of the position section more than 1e6 times the extent of the
// file's nodes would leave their positions in the pile-group axes without
// their differences: the run ends naming the offset and its value.
TEST(JacketReports, OffsetThatLosesTheNodePositionsDigits) {
    JacketState s;
    JacketModel m;
    Load(s, m);
    s.cmn->DELTAX = 1.0e18;
    EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "POSITION OFFSET MORE THAN 1.0E+06 TIMES THE EXTENT OF THE NODES.")) << listing;
    EXPECT_TRUE(Contains(listing, "FILENAME: JACKT1.FEM")) << listing;
    EXPECT_TRUE(Contains(listing, Item("OFFSET (1 DELTAX, 2 DELTAY, 3 DELTAZ):", 1))) << listing;
    EXPECT_TRUE(Contains(listing, "                   OFFSET VALUE:    1.000000E+18\n")) << listing;
    EXPECT_TRUE(Contains(s.RunLogAfterEnd(), " ERROR EXIT FROM TAVRIN"));
}
