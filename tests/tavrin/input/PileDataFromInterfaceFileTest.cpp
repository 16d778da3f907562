// Piles from the pile input interface file: connections, dummy heads, names,
// load vector names, cross-section types and the reports that end the run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include <tuple>

#include "JacketFixture.hpp"
#include "JacketState.hpp"
#include "MurlenNativeAPI.hpp"
#include "tavrin/input/GivenNodalValues.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"

using jacket::Contains;
using jacket::JacketModel;
using jacket::JacketState;

namespace {

void Load(JacketState& s, const JacketModel& m) {
    m.Write("JACKT1.FEM");
    s.cmn->PILMODEL = jacket::ReadModel("JACKT1.FEM");
}

}  // namespace

TEST(PileinTbln, PilesConnectionsNamesAndLoadVectors) {
    JacketState s;
    Load(s, JacketModel{});
    TavrinCommon& c = *s.cmn;
    PILEIN_TBLN(c);
    EXPECT_EQ(c.IERR, 0);
    EXPECT_EQ(c.NPH, 4);
    EXPECT_EQ(c.NCONN, 4);
    EXPECT_EQ(c.NDUMMY, 0);
    EXPECT_EQ(c.CONNOD, (std::vector<std::int64_t>{5, 6, 7, 8}));  // the feet, boundary codes 4
    EXPECT_EQ(c.CONPIL, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c.MASPIL, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(c.NELPIL, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(c.ITIP, (std::vector<int>{1, 1, 1, 1}));  // property 900
    EXPECT_EQ(c.NTOTND, 4 * 3 + 4);
    EXPECT_EQ(std::string(c.PILNAM[0]), "Pile A" + std::string(66, ' '));
    EXPECT_EQ(std::string(c.PILNAM[2]), "Pile3" + std::string(67, ' '));  // no name: "Pile" and its number
    EXPECT_EQ(c.VECNAM, (std::vector<std::string>{"Storm from north", "LC2"}));
    EXPECT_EQ(c.EXTNOD.size(), 20u);
    EXPECT_EQ(c.EXTNOD[4], 1005);
    // Pile 2: nodes 12, 13, 14 below the foot of leg 2 at (10, -10).
    EXPECT_EQ(c.PILNOD[1], (std::vector<std::int64_t>{12, 13, 14}));
    EXPECT_EQ(c.XNOD[1], (std::vector<double>{10, 10, 10}));
    EXPECT_EQ(c.YNOD[1], (std::vector<double>{-10, -10, -10}));
    EXPECT_EQ(c.ZNOD[1], (std::vector<double>{-50, -70, -90}));
    EXPECT_EQ(c.CONXYZ[3], (TavrinCommon::Real3{-10, 10, -50}));
    EXPECT_EQ(c.TIETOL, static_cast<double>(0.012f));
    const std::string listing = s.Listing();
    EXPECT_TRUE(Contains(listing, " PILE DATA FILE USED : \n Model      8.1-03   , STRUCTURE, LEVEL    1 TYPE     1 OF "
                                  "04-Feb-2020 09:05:07"))
        << listing;
}

namespace {

// Replaces the node line of the GELMNT1 card whose first line is `header`.
void SetElementNodes(const std::string& path, const std::string& header, const std::string& nodes) {
    std::string text = testsupport::ReadFile(path);
    const std::size_t at = text.find("\n" + header + "\n");
    ASSERT_NE(at, std::string::npos) << header;
    const std::size_t line = at + header.size() + 2;
    text.replace(line, text.find('\n', line) - line, nodes);
    testsupport::WriteFile(path, text);
}

}  // namespace

TEST(PileinTbln, ElementNodeThatDoesNotExistIsRefusedNamingTheElementAndTheNode) {
    // The example jacket's element 20 (pile 2, nodes 21, 22; the example's
    // earlier eight elements of 5 m a pile) given node 99 of 44: the missing
    // node would stand at z = 0, where pile 2 has node 19, and drop out of
    // the node line unseen. The small jacket's element
    // 10 (nodes 10, 11) given node 25 of 20.
    struct Case {
        const char* name;
        bool example;
        const char* header;
        const char* nodes;
        int pile;
        int element;
        int node;
    };
    const Case cases[] = {
        {"example jacket", true, "GELMNT1   1.20000000E+02  2.00000000E+01  1.50000000E+01  0.00000000E+00",
         "          2.10000000E+01  9.90000000E+01", 2, 20, 99},
        {"small jacket", false, "GELMNT1   1.10000000E+02  1.00000000E+01  1.50000000E+01  0.00000000E+00",
         "          1.00000000E+01  2.50000000E+01", 1, 10, 25},
    };
    for (const Case& k : cases) {
        JacketState s;
        if (k.example) {
            std::filesystem::copy_file(
                testsupport::SourceDir() / "tests/tavrin/app/data/jacket-earlier-elements/JACKETT1.FEM", "JACKT1.FEM");
        } else {
            JacketModel{}.Write("JACKT1.FEM");
        }
        SetElementNodes("JACKT1.FEM", k.header, k.nodes);
        s.cmn->PILMODEL = jacket::ReadModel("JACKT1.FEM");
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.name;
        const std::string log = s.RunLogAfterEnd();
        EXPECT_TRUE(Contains(log, "An element of this pile names a node that does not exist.")) << k.name << log;
        const auto item = [](std::string label, int value) {
            return label + std::string(60 - label.size(), ' ') + std::to_string(value) + "\n";
        };
        EXPECT_TRUE(Contains(log, item("PILE NUMBER:", k.pile))) << k.name << log;
        EXPECT_TRUE(Contains(log, item("INTERNAL ELEMENT NO.:", k.element))) << k.name << log;
        EXPECT_TRUE(Contains(log, item("INTERNAL NODE NO.:", k.node))) << k.name << log;
    }
}

TEST(PileinTbln, OneCrossSectionTypeForAllPileElements) {
    // Every pile element: material 1 (E 2.1e11, nu 0.3, density 7850, yield
    // 3.55e8), pipe 3 (D 2.4, t 0.06), general section 3 (A 0.44107, Ix 0.6,
    // Iy 0.3, value 9 0.25), no attributes: one type. G = E / 2.6.
    JacketState s;
    Load(s, JacketModel{});
    TavrinCommon& c = *s.cmn;
    PILEIN_TBLN(c);
    ASSERT_EQ(c.NCRS, 1);
    EXPECT_EQ(c.NSUBS, (std::vector<int>{1}));
    const double E = 2.1e11, G = E / ((0.3 + 1.0) * 2.0);
    const auto& r = c.CRSEC[0];
    EXPECT_EQ(r[0], 2.4);
    EXPECT_EQ(r[1], 0.06);
    EXPECT_EQ(r[2], 0.44107);
    EXPECT_EQ(r[3], 0.25);
    EXPECT_EQ(r[4], E * 0.44107);
    EXPECT_EQ(r[5], G * 0.44107);
    EXPECT_EQ(r[6], E * 0.3);
    EXPECT_EQ(r[7], G * 0.6);
    EXPECT_EQ(r[8], 7850.0 * 9.80665);  // the density times gravity: 76982 N/m3
    EXPECT_EQ(r[9], 0.0);
    EXPECT_EQ(r[11], 3.55e8);
    EXPECT_EQ(r[12], E);
    EXPECT_EQ(r[13], G);
    ASSERT_EQ(c.ITYPEL.size(), 2u);
    for (const auto& row : c.ITYPEL) EXPECT_EQ(row, (std::vector<int>{1, 1, 1, 1}));
}

// The wall's unit weight is the material's density times gravity in the
// input's length unit: 7850 kg/m3 in N and m gives 7850 x 9.80665 = 76982
// N/m3; the same card in N and mm (a density of 7.85e-9 t/mm3, written
// 7850 here) gives 7850 x 9806.65 = 7.698e7, the factor 1000 of gravity in
// mm/s2; the force factor does not enter.
TEST(PileinTbln, WallUnitWeightIsTheDensityTimesGravityInTheInputsUnits) {
    for (const auto& [force, length, gravity] : {std::tuple{1000.0, 1.0, 9.80665}, std::tuple{1000.0, 1000.0, 9806.65},
                                                  std::tuple{1.0, 0.3048, 9.80665 * 0.3048}}) {
        JacketState s;
        s.cmn->FRCFAC = force;
        s.cmn->LENFAC = length;
        Load(s, JacketModel{});
        PILEIN_TBLN(*s.cmn);
        ASSERT_EQ(s.cmn->NCRS, 1);
        EXPECT_DOUBLE_EQ(s.cmn->CRSEC[0][8], 7850.0 * gravity) << length;
    }
}

TEST(PileinTbln, AttributesMakeTheirOwnTypes) {
    // Pile 2 with a material attribute: a second type. Revision 4 takes the
    // attribute's yield 4.0e8; the other piles keep the material's own yield,
    // also pile 3, whose section 5 (D 2.0, t 0.05) makes a third type after
    // the attribute's (not the 4.0e8 of the type before it).
    // A cross-section attribute with P202 = 2.0e10 gives AREA = 2.0e10 / E and
    // EA = P202 whatever the general section says.
    JacketState s;
    JacketModel m;
    m.materialAttributePile = 2;
    m.otherSectionPile = 3;
    m.property202 = 2.0e10;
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
    EXPECT_EQ(c.CRSEC[0][2], 2.0e10 / 2.1e11);
    EXPECT_EQ(c.CRSEC[0][4], 2.0e10);
}

TEST(PileinTbln, CoincidenceToleranceOfTheSupportNode) {
    // Tolerance 0.012 x pipe diameter 2.4 = 0.0288 in each axis.
    for (const auto& [offset, connected] : {std::pair{0.0287, true}, std::pair{0.0289, false}}) {
        JacketState s;
        JacketModel m;
        m.headOffset = offset;
        Load(s, m);
        if (connected) {
            PILEIN_TBLN(*s.cmn);
            EXPECT_EQ(s.cmn->NCONN, 4) << offset;
        } else {
            EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << offset;
            const std::string listing = s.ListingAfterEnd();
            EXPECT_TRUE(Contains(listing, "This pile is not connected to any node in the structure.")) << listing;
            EXPECT_TRUE(Contains(listing, "PILE NUMBER:                                                1")) << listing;
        }
    }
}

TEST(PileinTbln, NodesWithOtherBoundaryCodesAreNoSupport) {
    JacketState s;
    JacketModel m;
    m.supportCode = 1;
    Load(s, m);
    EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
    EXPECT_TRUE(Contains(s.RunLogAfterEnd(), "This pile is not connected to any node in the structure."));
}

TEST(PileinTbln, DummyPileHeadSharedByFourPiles) {
    JacketState s;
    JacketModel m;
    m.dummyKey = {7, 7, 7, 7};
    Load(s, m);
    TavrinCommon& c = *s.cmn;
    PILEIN_TBLN(c);
    EXPECT_EQ(c.NPH, 5);
    EXPECT_EQ(c.NDUMMY, 1);
    EXPECT_EQ(c.DUMPIL, (std::vector<int>{5}));
    EXPECT_EQ(c.MASPIL, (std::vector<int>{5, 5, 5, 5, 0}));
    EXPECT_EQ(c.NELPIL[4], 0);
    // The dummy head stands at the head of the first pile tied to it, node 9.
    EXPECT_EQ(c.CONNOD, (std::vector<std::int64_t>{9}));
    EXPECT_EQ(c.CONPIL, (std::vector<int>{5}));
    EXPECT_EQ(c.XNOD[4], (std::vector<double>{-10}));
    EXPECT_EQ(c.ZNOD[4], (std::vector<double>{-50}));
    EXPECT_EQ(c.CONXYZ[0], (TavrinCommon::Real3{-10, -10, -50}));
    const std::string listing = s.Listing();
    const std::string message = " AT LEAST ONE 'DUMMY PILE HEAD' EXISTS (PILE NO.:    5), THE PROGRAM THEREFORE";
    EXPECT_TRUE(Contains(listing, message)) << listing;
    EXPECT_EQ(listing.find(message), listing.rfind(message));  // once
}

TEST(PileinTbln, DummyAndNormalConnectionsAreRefusedInEitherOrder) {
    // Dummy first, then a supported pile; and a supported pile, then a dummy.
    for (const auto& [keys, node] : {std::pair{std::array<double, 4>{7, 0, 0, 0}, 1006},
                                     std::pair{std::array<double, 4>{0, 7, 0, 0}, 1005}}) {
        JacketState s;
        JacketModel m;
        m.dummyKey = keys;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "The structure cannot be connected to both dummy piles")) << listing;
        EXPECT_TRUE(Contains(listing, "ERROR/WARNING STATUS IS: -2")) << listing;
        EXPECT_TRUE(Contains(listing, "PILE NUMBER:                                                2")) << listing;
        EXPECT_TRUE(Contains(listing, "EXTERNAL NODE NO.:                                          " +
                                          std::to_string(node)))
            << listing;
    }
}

TEST(PileinTbln, MissingIdentificationCards) {
    {
        JacketState s;
        JacketModel m;
        m.ident = false;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();  // a fatal warning reaches the listing too
        EXPECT_TRUE(Contains(listing, " ** WARNING ** ")) << listing;
        EXPECT_TRUE(Contains(listing, "'IDENT' RECORD NOT FOUND.")) << listing;
        EXPECT_TRUE(Contains(listing, "WHEN READING FROM PILE INPUT INTERFACE FILE.")) << listing;
        EXPECT_TRUE(Contains(listing, "FILENAME: JACKT1.FEM")) << listing;
    }
    {
        JacketState s;
        JacketModel m;
        m.date.clear();
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string log = s.RunLogAfterEnd();
        EXPECT_TRUE(Contains(log, "FIRST 'DATE' AND PROGR. INFORM. NOT FOUND.")) << log;
        EXPECT_TRUE(Contains(log, "DATE RECORD NO.:                                            1")) << log;
    }
}

TEST(PileinTbln, MorePileConceptsThanPiles) {
    JacketState s;
    Load(s, JacketModel{});
    s.cmn->NPH = 3;
    EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
    EXPECT_TRUE(Contains(s.ListingAfterEnd(), "The interface file holds more pile concepts than the"));
}

TEST(PileinTbln, ElementChecks) {
    // The first failing check of element 9 (the first pile element) ends the
    // run; a general beam section alone does not make a pipe section.
    struct Case {
        bool material, pipe, general;
        const char* text;
    };
    for (const Case& k : {Case{false, true, true, "This pile has an element that are missing material,"},
                          Case{true, false, true, "This pile has an element that are missing a pipe section,"},
                          Case{true, true, false, "This pile has an element that are missing a beam section,"}}) {
        JacketState s;
        JacketModel m;
        m.material = k.material;
        m.pipeSection = k.pipe;
        m.generalSection = k.general;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, k.text)) << listing;
        EXPECT_TRUE(Contains(listing, "element number 9.")) << listing;
        EXPECT_TRUE(Contains(listing, "PILE NUMBER:                                                1")) << listing;
    }
}

// An element of a pile whose end node is not a node of the file is refused,
// naming the element and the node.
TEST(PileinTbln, ElementEndNodeThatDoesNotExist) {
    for (double node : {21.0, 400.0}) {
        JacketState s;
        JacketModel m;
        m.lowerEndOfPileA = node;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << node;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "An element of this pile names a node that does not exist.")) << listing;
        EXPECT_TRUE(Contains(listing, "INTERNAL ELEMENT NO.:")) << listing;
        EXPECT_TRUE(Contains(listing, "INTERNAL NODE NO.:")) << listing;
    }
}

// The second element of pile 1 (nodes 10 and 11; pile 2 is nodes 12 to 14,
// at the levels of 9 to 11) ending at a node that leaves the pile no line of
// nodes: 0 or -1 (the element's node list ends at node 10), its own first
// node, or a node of the pile that is not its neighbour; or at node 14 of
// pile 2, which then meets a node of pile 1 at the foot of its line.
TEST(PileinTbln, ElementThatIsNotOnThePilesLineOfNodes) {
    const auto item = [](const std::string& label, int value) {
        return label + std::string(60 - label.size(), ' ') + std::to_string(value) + "\n";
    };
    struct Case {
        double node;
        const char* text;
        std::string item;
    };
    const Case cases[] = {
        {0.0, "An element of this pile does not have two nodes.", item("NUMBER OF NODES:", 1)},
        {-1.0, "An element of this pile does not have two nodes.", item("NUMBER OF NODES:", 1)},
        {10.0, "An element of this pile has one node at both ends.", item("INTERNAL NODE NO.:", 10)},
        {9.0, "The elements of this pile do not form one line of nodes,", item("PILE NUMBER:", 1)},
        {14.0, "An element of this pile names a node of another pile.", item("OTHER PILE NUMBER:", 1)},
    };
    for (const Case& k : cases) {
        JacketState s;
        JacketModel m;
        m.lowerEndOfPileA = k.node;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.node;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, k.text)) << k.node << listing;
        EXPECT_TRUE(Contains(listing, k.item)) << k.node << listing;
    }
}

TEST(PileinTbln, SectionReferenceOutOfRangeIsAMissingPipeSection) {
    // A section reference that names no section, whatever its value: the
    // element check's report and the end of the run. A negative reference
    // other than -1 announces no per-node sections, so none is found either.
    for (double reference : {0.0, 99.0, 2147483648.0, -2147483649.0, -5.0, 1.0e300}) {
        JacketState s;
        JacketModel m;
        m.pileSectionReference = reference;
        Load(s, m);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << reference;
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "This pile has an element that are missing a pipe section,")) << reference;
        EXPECT_TRUE(Contains(listing, "element number 9.")) << reference;
    }
}

TEST(PileinTbln, InitialTemperatureStrainsAreOnlyWarnedAbout) {
    JacketState s;
    JacketModel m;
    m.extraNames = {"BEISTE"};
    m.extraCards = {{1, 0, 0, 0, 9, 1.0e-4, 0, 0, 0, 0, 0}};  // load case 1, element 9
    Load(s, m);
    PILEIN_TBLN(*s.cmn);
    EXPECT_EQ(s.cmn->IERR, 0);
    const std::string log = s.RunLog();
    // 41 + 1 + 17 characters: 59, within the 60 of the second text.
    EXPECT_TRUE(Contains(log, "TAVRIN DO NOT SUPPORT INITIAL TEMPERATURE STRAINS IN THE")) << log;
    EXPECT_TRUE(Contains(log, "PILES. BEISTE CARD FOUND IN LC 1, ELMT 9,  WILL BE IGNORED. \n")) << log;
}

TEST(PileinTbln, GivenForcesAreCleared) {
    JacketState s;
    TavrinCommon& c = *s.cmn;
    for (auto& kind : c.NODVAL) kind.assign(2, std::vector<TavrinCommon::Real6>(4, {1, 2, 3, 4, 5, 6}));
    c.IERR = 7;
    STFRCDIS(c, 1, 3);
    EXPECT_EQ(c.IERR, 0);
    for (const auto& node : c.NODVAL[2][0]) EXPECT_EQ(node, (TavrinCommon::Real6{}));
    for (const auto& node : c.NODVAL[2][1]) EXPECT_EQ(node, (TavrinCommon::Real6{1, 2, 3, 4, 5, 6}));
    for (int kind : {0, 1}) EXPECT_EQ(c.NODVAL[kind][0][3], (TavrinCommon::Real6{1, 2, 3, 4, 5, 6}));
}

namespace {

// A superelement that records what it is told and fails as asked.
class RecordingSchur final : public Corvel::Murlen::API::IMurlenSchurComplement {
public:
    int matrixResult = 0, rhsResult = 0;
    bool throwOnRetain = false;
    std::vector<std::int64_t>* retained;
    explicit RecordingSchur(std::vector<std::int64_t>* r) : retained(r) {}
    int ReduceMatrix() override { return matrixResult; }
    int ReduceRightHandSide() override { return rhsResult; }
    int TransferDisplacements(std::int64_t, std::int64_t, const std::vector<double>&) override { return 0; }
    void Finish() override {}
    // Diagonal blocks and loads of load vector 1 by node; none elsewhere.
    std::map<std::int64_t, std::vector<double>> diagonal, loads;
    std::vector<double> GetStiffnessBlock(std::int64_t l, std::int64_t m) override {
        return l == m && diagonal.count(l) ? diagonal[l] : std::vector<double>();
    }
    std::optional<std::vector<double>> GetLoadBlock(std::int64_t n, std::int64_t v) override {
        if (v == 1 && loads.count(n)) return loads[n];
        return std::nullopt;
    }
    void RetainNode(std::int64_t n) override {
        if (throwOnRetain) throw std::runtime_error("no");
        retained->push_back(n);
    }
};

}  // namespace

TEST(PileinTbln, ReductionRetainsConnectionAndPileNodes) {
    // A solver of version 10.9.0 retains nodes: the four feet, then every
    // pile node, head first.
    JacketState s;
    testsupport::WriteFile("registry.txt", "Murlen | 10.9.0 | /opt/murlen/bin/murlen\n");
    const std::string registry = (s.dir.path() / "registry.txt").string();
    setenv("AVM_REGISTRY_FILE", registry.c_str(), 1);
    Load(s, JacketModel{});
    std::vector<std::int64_t> retained;
    s.cmn->SCHUR = std::make_unique<RecordingSchur>(&retained);
    PILEIN_TBLN(*s.cmn);
    unsetenv("AVM_REGISTRY_FILE");
    std::vector<std::int64_t> expected{1005, 1006, 1007, 1008};
    for (int n = 9; n <= 20; ++n) expected.push_back(1000 + n);
    EXPECT_EQ(retained, expected);
}

// The reduced superelement holds the retained pile nodes as well. One of them
// with stiffness is a structure node of the solver's model that bears a pile
// node's number; one with loads has loads that no pile head would receive.
// Either is refused by name: the node, its pile and its place on the pile.
// The support nodes (1005-1008) carry stiffness and loads by right, and a
// pile node with zero blocks is what a superelement of the structure gives.
TEST(PileinTbln, PileNodesWithStiffnessOrLoadsInTheSolverModelAreRefused) {
    std::vector<double> block(36, 0.0), load(6, 0.0), zero(36, 0.0);
    block[0] = 1.0e9;
    load[2] = -1.0e7;
    struct Case {
        const char* what;
        std::int64_t node;  // the node given the block
        bool stiffness;     // a stiffness block, else a load
        const char* text;   // nullptr: the run goes on
        std::vector<int> items;
    };
    const Case cases[] = {
        {"a structure node numbered like node 2 of pile 1", 1010, true,
         "NODE 1010: A PILE NODE HERE, A STRUCTURE NODE IN THE SOLVER'S MODEL", {1, 2}},
        {"loads on the head of pile 2", 1012, false, "NODE 1012: A PILE NODE WITH LOADS IN THE SOLVER'S MODEL",
         {2, 1, 1}},
        {"a support node", 1005, true, nullptr, {}},
        {"loads on a support node", 1006, false, nullptr, {}},
    };
    for (const Case& k : cases) {
        JacketState s;
        testsupport::WriteFile("registry.txt", "Murlen | 10.9.0 | /opt/murlen/bin/murlen\n");
        setenv("AVM_REGISTRY_FILE", (s.dir.path() / "registry.txt").string().c_str(), 1);
        Load(s, JacketModel{});
        std::vector<std::int64_t> retained;
        auto schur = std::make_unique<RecordingSchur>(&retained);
        for (std::int64_t n = 1009; n <= 1020; ++n) schur->diagonal[n] = zero;
        (k.stiffness ? schur->diagonal : schur->loads)[k.node] = k.stiffness ? block : load;
        s.cmn->SCHUR = std::move(schur);
        if (!k.text) {
            PILEIN_TBLN(*s.cmn);
            unsetenv("AVM_REGISTRY_FILE");
            EXPECT_EQ(s.cmn->IERR, 0) << k.what;
            continue;
        }
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException) << k.what;
        unsetenv("AVM_REGISTRY_FILE");
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, " ** ERROR ** ")) << listing;
        EXPECT_TRUE(Contains(listing, k.text)) << listing;
        const std::string pile = "PILE:" + std::string(55, ' ') + std::to_string(k.items[0]);
        const std::string node = "NODE OF THE PILE (1 THE HEAD):" + std::string(30, ' ') + std::to_string(k.items[1]);
        EXPECT_TRUE(Contains(listing, pile) && Contains(listing, node)) << k.what << "\n" << listing;
        if (k.items.size() > 2) {
            EXPECT_TRUE(Contains(listing, "LOAD VECTOR:" + std::string(48, ' ') + "1")) << listing;
        }
    }
}

// On the solver route a dummy head is connected at the node of the structure
// that stands at its head (the first node of no pile within the pile's
// coincidence tolerance, 0.012 x 2.4 = 0.0288 in each axis): the solver
// holds the structure, not the pile head. Piles 1, 2 on dummy head 5 at the
// head of pile 1 (foot node 5), piles 3, 4 on dummy head 6 at the head of
// pile 3 (foot node 7). With no structure node near the head the solver
// would hold no stiffness or load there: the solver route refuses it by
// name (the first tied pile, its dummy head and the head node) and says the
// rule; the matrix-file route keeps the head node of the first tied pile.
TEST(PileinTbln, DummyHeadsOnTheSolverRouteConnectAtTheStructureNode) {
    struct Case {
        double headOffset;
        std::vector<std::int64_t> connections;
    };
    for (const Case& k : {Case{0.0, {5, 7}}, Case{0.028, {5, 7}}, Case{0.029, {9, 15}}}) {
        for (const bool solver : {true, false}) {
            JacketState s;
            testsupport::WriteFile("registry.txt", "Murlen | 10.9.0 | /opt/murlen/bin/murlen\n");
            setenv("AVM_REGISTRY_FILE", (s.dir.path() / "registry.txt").string().c_str(), 1);
            JacketModel m;
            m.dummyKey = {1, 1, 2, 2};
            m.headOffset = k.headOffset;
            Load(s, m);
            std::vector<std::int64_t> retained;
            if (solver) s.cmn->SCHUR = std::make_unique<RecordingSchur>(&retained);
            if (solver && k.connections.front() == 9) {
                EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
                unsetenv("AVM_REGISTRY_FILE");
                const std::string listing = s.ListingAfterEnd();
                EXPECT_TRUE(Contains(listing, "No node of the structure at the dummy head of this pile:")) << listing;
                EXPECT_TRUE(Contains(listing, "the dummy head stands at the head of its first tied pile.")) << listing;
                EXPECT_TRUE(Contains(listing, "PILE NUMBER:" + std::string(48, ' ') + "1")) << listing;
                EXPECT_TRUE(Contains(listing, "DUMMY PILE HEAD (PILE NO.):" + std::string(33, ' ') + "5")) << listing;
                EXPECT_TRUE(Contains(listing, "EXTERNAL NODE NO. OF THE HEAD:" + std::string(30, ' ') + "1009"))
                    << listing;
                EXPECT_TRUE(Contains(listing, " THE FIRST PILE TIED TO A DUMMY HEAD MUST HAVE ITS HEAD AT THE NODE"))
                    << listing;
                EXPECT_TRUE(retained.empty());
                continue;
            }
            PILEIN_TBLN(*s.cmn);
            unsetenv("AVM_REGISTRY_FILE");
            TavrinCommon& c = *s.cmn;
            EXPECT_EQ(c.CONPIL, (std::vector<int>{5, 6})) << k.headOffset;
            EXPECT_EQ(c.MASPIL, (std::vector<int>{5, 5, 6, 6, 0, 0})) << k.headOffset;
            // The matrix-file route keeps the head node of the first tied pile.
            EXPECT_EQ(c.CONNOD, solver ? k.connections : (std::vector<std::int64_t>{9, 15}))
                << k.headOffset << " " << solver;
            // The dummy heads stand at the heads of piles 1 and 3 whatever the node.
            EXPECT_EQ(c.XNOD[4], (std::vector<double>{-10 + k.headOffset})) << k.headOffset;
            EXPECT_EQ(c.XNOD[5], (std::vector<double>{10 + k.headOffset})) << k.headOffset;
            if (!solver) continue;
            std::vector<std::int64_t> expected;
            for (auto n : k.connections) expected.push_back(1000 + n);
            for (int n = 9; n <= 20; ++n) expected.push_back(1000 + n);
            EXPECT_EQ(retained, expected) << k.headOffset;
        }
    }
}

// NPH counts the pile concepts: the four piles tied to dummy heads of their
// own are NPH 4, the dummy heads 5 to 8. An NPH of piles and dummy heads (8)
// would leave piles 5 to 8 without elements at the origin and number the
// dummy heads 9 to 12: refused by name with both counts.
TEST(PileinTbln, NumberOfPilesCountsThePileConceptsAlone) {
    {
        JacketState s;
        JacketModel m;
        m.dummyKey = {1, 2, 3, 4};
        Load(s, m);
        PILEIN_TBLN(*s.cmn);
        EXPECT_EQ(s.cmn->NPH, 8);
        EXPECT_EQ(s.cmn->CONPIL, (std::vector<int>{5, 6, 7, 8}));
        // The dummy heads are named in the listings, not left empty.
        for (int q = 5; q <= 8; ++q) {
            const std::string name(s.cmn->PILNAM[static_cast<std::size_t>(q - 1)].elems, 72);
            EXPECT_EQ(name, "Dummy head " + std::to_string(q) + std::string(60, ' ')) << q;
        }
    }
    for (const int nph : {5, 8}) {
        JacketState s;
        JacketModel m;
        m.dummyKey = {1, 2, 3, 4};
        Load(s, m);
        s.cmn->NPH = nph;
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, "The interface file holds fewer pile concepts than the")) << listing;
        EXPECT_TRUE(Contains(listing, "number of piles NPH (which counts no dummy pile head).")) << listing;
        EXPECT_TRUE(Contains(listing, "NUMBER OF PILES (NPH):" + std::string(38, ' ') + std::to_string(nph)))
            << listing;
        EXPECT_TRUE(Contains(listing, "PILE CONCEPTS IN THE FILE:" + std::string(34, ' ') + "4")) << listing;
    }
}

TEST(PileinTbln, ReductionFailures) {
    struct Case {
        int matrix, rhs;
        bool crash;
        const char* text;
    };
    for (const Case& k : {Case{1, 0, false, "Murlen matrix reduction failed"},
                          Case{0, 3, false, "Murlen rhs reduction failed"}, Case{0, 0, true, "Murlen crashed"}}) {
        JacketState s;
        testsupport::WriteFile("registry.txt", "Murlen | 11.0.0 | /opt/murlen/bin/murlen\n");
        setenv("AVM_REGISTRY_FILE", (s.dir.path() / "registry.txt").string().c_str(), 1);
        Load(s, JacketModel{});
        std::vector<std::int64_t> retained;
        auto schur = std::make_unique<RecordingSchur>(&retained);
        schur->matrixResult = k.matrix;
        schur->rhsResult = k.rhs;
        schur->throwOnRetain = k.crash;
        s.cmn->SCHUR = std::move(schur);
        EXPECT_THROW(PILEIN_TBLN(*s.cmn), Common::FailedanalysisException);
        unsetenv("AVM_REGISTRY_FILE");
        const std::string listing = s.ListingAfterEnd();
        EXPECT_TRUE(Contains(listing, k.text)) << listing;
        EXPECT_TRUE(Contains(listing, "WHEN READING FROM PILE INPUT INTERFACE FILE.")) << listing;
    }
}
