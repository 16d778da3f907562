// Reports of the jacket route that end a run or warn: the solver stand-in
// failing at each step of the reduction, pile concepts beyond what the pile
// lists or the names accept, cross-section types of revision 4, the
// identification fields, and unmatched support joints and pile nodes.
#include <gtest/gtest.h>

#include <cstdio>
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

TEST(JacketReports, RevisionFourTypesWithoutMaterialAttributeTakeTheirOwnYield) {
    // Pile 2 has material attribute 1 (yield 4.0e8): type 2. Pile 3 has
    // section 5 (D 2.0, t 0.05, A 0.3063) and no attribute: type 3, with the
    // material's own yield 3.55e8, not the 4.0e8 of the type before it.
    JacketState s;
    JacketModel m;
    m.materialAttributePile = 2;
    m.otherSectionPile = 3;
    Load(s, m);
    TavrinCommon& c = *s.cmn;
    c.IREV = 4;
    PILEIN_TBLN(c);
    ASSERT_EQ(c.NCRS, 3);
    EXPECT_EQ(c.ITYPEL[0], (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(c.ITYPEL[1], (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(c.CRSEC[0][11], 3.55e8);
    EXPECT_EQ(c.CRSEC[1][11], 4.0e8);
    EXPECT_EQ(c.CRSEC[2][11], 3.55e8);
    EXPECT_EQ(c.CRSEC[2][0], 2.0);
    EXPECT_EQ(c.CRSEC[2][1], 0.05);
    EXPECT_EQ(c.CRSEC[2][4], 2.1e11 * 0.3063);
}

TEST(JacketReports, IdentFieldsBeyondNineDigitsPrintAsAsterisks) {
    JacketState s;
    auto library = std::make_shared<Corvel::ElementModel::CardLibrary::CardLibrary>();
    library->AddCard("IDENT", {5, 1.0e10, -2.0e12, 0, 0});
    library->AddTextCard("DATE", {1, jacket::DateLines()});
    fem::str<80> buffer;
    SUPIDN(buffer, library, *s.cmn);
    EXPECT_EQ(std::string(buffer).substr(14, 35), ", STRUCTURE, LEVEL **** TYPE ***** ");
}

namespace {

std::vector<std::array<double, 3>> Feet() {
    std::vector<std::array<double, 3>> feet;
    for (int k = 0; k < 4; ++k) feet.push_back({jacket::kPlan[k][0], jacket::kPlan[k][1], -50.0});
    return feet;
}

void MatrixModel(TavrinCommon& c, const std::vector<std::array<double, 3>>& nodes) {
    jacket::WriteMatrixFile(
        "JACKM21.VRX", nodes, [](int, int, int r, int k) { return r == k ? 1.0 : 0.0; }, 1,
        [](int, int, int) { return 0.0; });
    c.MIFMODEL = jacket::ReadModel("JACKM21.VRX");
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

TEST(JacketReports, UnmatchedJointOfAnInterfaceFilePile) {
    // Superelement node 2 and the head of pile 2 beside it (node 8) moved
    // 1 m in x: joint 2 (foot 2 at (10, -10, -50)) matches nothing. The pile-head report and both listings show the
    // joint's own coordinates, with node 0 for the joint that has none.
    JacketState s;
    TavrinCommon& c = *s.cmn;
    Load(s, JacketModel{});
    PILEIN_TBLN(c);
    auto nodes = FeetAndPileNodes();
    nodes[1][0] = 11.0;
    nodes[7][0] = 11.0;
    MatrixModel(c, nodes);
    EXPECT_THROW(ZERJAC_TBLN(c), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "THE COORD.OF PILE HEAD, PILE Pile B DOES NOT COINCIDE WITH")) << listing;
    EXPECT_TRUE(Contains(listing, "THE DIFFERENCE IS GT THAN 0.000010")) << listing;
    EXPECT_TRUE(Contains(listing, "X':10.000000 Y':-10.000000 Z':-50.000000")) << listing;
    EXPECT_TRUE(Contains(listing, "CONNECTION NODES:\n\n" + CoordinateLine(1, -10, -10, -50) +
                                      CoordinateLine(0, 10, -10, -50)))
        << listing;
    EXPECT_TRUE(Contains(listing, "COORDINATES OF (DUMMY) PILEHEADS:\n\n" + CoordinateLine(1, -10, -10, -50) +
                                      CoordinateLine(2, 10, -10, -50)))
        << listing;
}

TEST(JacketReports, UnmatchedPileNodeShowsItsOwnCoordinates) {
    // Superelement node of pile node 3 of pile 4 (node 20 at (-10, 10, -90))
    // moved: the report names pile 4 with that node's coordinates.
    JacketState s;
    TavrinCommon& c = *s.cmn;
    Load(s, JacketModel{});
    PILEIN_TBLN(c);
    auto nodes = FeetAndPileNodes();
    nodes[15][2] = -91.0;
    MatrixModel(c, nodes);
    EXPECT_THROW(ZERJAC_TBLN(c), Common::FailedanalysisException);
    const std::string listing = s.ListingAfterEnd();
    EXPECT_TRUE(Contains(listing, "THE COORD.OF PILE HEAD, PILE Pile D DOES NOT COINCIDE WITH")) << listing;
    EXPECT_TRUE(Contains(listing, "X':-10.000000 Y':10.000000 Z':-90.000000")) << listing;
    EXPECT_FALSE(Contains(s.RunLogAfterEnd(), " PILE NODE CORRESPONDENCE"));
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
