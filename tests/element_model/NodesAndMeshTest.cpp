// Nodes (GNODE, GCOORD) and the mesh view.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CardFixtures.hpp"
#include "element_model/CardValues.hpp"
#include "element_model/NodesAndMesh.hpp"

namespace {

using namespace Corvel::ElementModel::Topology;
using elementmodeltest::Fields;
using Ids = std::vector<std::uint64_t>;

// A GNODE card is taken only when its internal number is the next one expected, starting from 1.
// In the gap case, 4 is skipped while 3 is expected, and the later 3 is taken with external 104. A
// first card for 2 is skipped, and the 1 after it is taken with external 102.
TEST(NodeManager, NodeCardsMustComeInInternalNumberOrder) {
    struct Case {
        const char* what;
        std::vector<double> internals;
        Ids externals;  // accepted external numbers, by internal number
    } cases[] = {
        {"in order", {1, 2, 3}, {101, 102, 103}},
        {"a gap is skipped, later cards judged on the same next number", {1, 2, 4, 3}, {101, 102, 104}},
        {"a repeat is skipped", {1, 2, 2, 3}, {101, 102, 104}},
        {"a first card for 2 is skipped", {2, 1}, {102}},
        {"0.6 rounds to 1", {0.6}, {101}},
    };
    for (const auto& c : cases) {
        VRXNodeManager nodes;
        // Each card gets the next external number whether or not it is taken, so the expected
        // externals show which cards were kept.
        std::uint64_t external = 101;
        for (double internal : c.internals) nodes.AddCard("GNODE   ", Fields({double(external++), internal, 123456}));
        ASSERT_EQ(nodes.GetNumberOfNodes(), c.externals.size()) << c.what;
        for (std::size_t i = 0; i < c.externals.size(); ++i) {
            EXPECT_EQ(nodes.GetExternalNodeId(i + 1), c.externals[i]) << c.what;
            // The short value equals the internal number here because every accepted number is far
            // below 65536.
            EXPECT_EQ(nodes.GetNodeShortValue(i + 1), i + 1) << c.what;
        }
        // Internal number 0 and the number just past the last node both give external 0.
        EXPECT_EQ(nodes.GetExternalNodeId(0), 0u);
        EXPECT_EQ(nodes.GetExternalNodeId(c.externals.size() + 1), 0u);
    }
}

// The short value keeps the low 16 bits, so 70000 - 65536 = 4464. 65535 is kept whole, and 70001,
// with no node behind it, gives 0.
TEST(NodeManager, ShortValueKeepsTheLowSixteenBitsOfTheInternalNumber) {
    VRXNodeManager nodes;
    for (int i = 1; i <= 70000; ++i) nodes.AddCard("GNODE", Fields({double(i), double(i), 0}));
    EXPECT_EQ(nodes.GetNumberOfNodes(), 70000u);
    EXPECT_EQ(nodes.GetNodeShortValue(70000), 4464);  // 70000 - 65536
    EXPECT_EQ(nodes.GetNodeShortValue(65535), 65535);
    EXPECT_EQ(nodes.GetNodeShortValue(70001), 0);
}

TEST(NodeManager, ShortAndForeignCardsAreIgnored) {
    VRXNodeManager nodes;
    // GNODE needs three values, so a card with two is dropped.
    nodes.AddCard("GNODE", Fields({5, 1}));          // 3 values
    // Names are matched case-sensitively.
    nodes.AddCard("gnode", Fields({5, 1, 0}));       // not a node card
    nodes.AddCard("GELMNT1", Fields({5, 1, 0}));
    EXPECT_EQ(nodes.GetNumberOfNodes(), 0u);
    EXPECT_EQ(nodes.GetExternalNodeId(0), 0u);
}

// GCOORD cards hold an internal node id and x, y, z. Ids 3 and 4 have no card and read as zeros,
// as does 9, which lies past every card. A later card for id 1 overwrites the earlier one.
TEST(NodeManager, CoordinatesFillGapsAndTheLastCardWins) {
    VRXNodeManager nodes;
    nodes.AddCard("GCOORD", Fields({1, 1.0, 2.0, 3.0}));
    nodes.AddCard("GCOORD", Fields({2, 4.0, 5.0, 6.0}));
    nodes.AddCard("GCOORD", Fields({5, -7.5, 8.25, 9.0}));
    nodes.AddCard("GCOORD", Fields({1, 10.0, 20.0, 30.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(1), (Coordinates{10.0, 20.0, 30.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(3), (Coordinates{0.0, 0.0, 0.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(4), (Coordinates{0.0, 0.0, 0.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(5), (Coordinates{-7.5, 8.25, 9.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(9), (Coordinates{0.0, 0.0, 0.0}));
    EXPECT_EQ(nodes.GetNumberOfNodes(), 0u);  // coordinates do not make nodes
}

// A card without z throws std::out_of_range. Node 3 then still reads zeros, and a complete card
// for the same id is taken afterwards.
TEST(NodeManager, ShortCoordinateCardThrowsAfterTheListHasGrown) {
    VRXNodeManager nodes;
    EXPECT_THROW(nodes.AddCard("GCOORD", Fields({3, 1.0, 2.0})), std::out_of_range);
    EXPECT_EQ(nodes.GetNodeCoordinates(3), (Coordinates{0.0, 0.0, 0.0}));
    nodes.AddCard("GCOORD", Fields({3, 1.0, 2.0, 3.0}));
    EXPECT_EQ(nodes.GetNodeCoordinates(3), (Coordinates{1.0, 2.0, 3.0}));
}

// An id above the supported bound throws std::runtime_error. Its message names the card and prints
// the id as a whole number, so 1e12 shows as 1000000000000.
TEST(NodeManager, CoordinateCardBeyondTheBoundIsRejected) {
    using Corvel::ElementModel::Common::MaxIndexedId;
    VRXNodeManager nodes;
    try {
        nodes.AddCard("GCOORD", Fields({1e12, 1.0, 2.0, 3.0}));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Internal node id beyond the supported bound of 10000000 found in GCOORD card : "
                     "1000000000000\n");
    }
    // -2 is the identifier 2^64 - 1.
    EXPECT_THROW(nodes.AddCard("GCOORD", Fields({-2, 1.0, 2.0, 3.0})), std::runtime_error);
    // One past MaxIndexedId is already rejected.
    EXPECT_THROW(nodes.AddCard("GCOORD", Fields({double(MaxIndexedId + 1), 1.0, 2.0, 3.0})), std::runtime_error);
    // None of the rejected cards stored coordinates under node 1.
    EXPECT_EQ(nodes.GetNodeCoordinates(1), (Coordinates{0.0, 0.0, 0.0}));
}

// Two GELMNT1 cards with internal numbers 1 and 2. Their last two numbers are the nodes 4, 5 and
// 5, 6, as GetElementNodes(2) shows below.
std::shared_ptr<VrxElementManager> TwoElements() {
    auto elements = std::make_shared<VrxElementManager>();
    elements->AddCard("GELMNT1", Fields({11, 1, 15, 0, 4, 5}));
    elements->AddCard("GELMNT1", Fields({12, 2, 15, 0, 5, 6}));
    return elements;
}

// Each node's list holds the internal numbers of the elements that use it, in the order they were
// added.
TEST(MeshData, NodeToElementIndex) {
    auto nodes = std::make_shared<VRXNodeManager>();
    auto elements = TwoElements();
    elements->AddCard("GELMNT1", Fields({13, 3, 15, 0, 6, 6}));  // lists node 6 twice
    const MeshData mesh(nodes, elements);
    EXPECT_EQ(mesh.GetNodeElements(5), (Ids{1, 2}));
    EXPECT_EQ(mesh.GetNodeElements(4), (Ids{1}));
    // Element 3 names node 6 twice, so it appears twice in node 6's list.
    EXPECT_EQ(mesh.GetNodeElements(6), (Ids{2, 3, 3}));
    EXPECT_TRUE(mesh.GetNodeElements(7).empty());
    EXPECT_EQ(mesh.GetElementNodes(2), (Ids{5, 6}));
    // Neither element 4, which has no card, nor internal number 0 has a node list.
    EXPECT_TRUE(mesh.GetElementNodes(4).empty());
    EXPECT_TRUE(mesh.GetElementNodes(0).empty());
    EXPECT_EQ(mesh.GetNumberOfElements(), 3u);
}

// The mesh is built after three element cards, one of them with internal number 0, and a fourth
// card is added afterwards.
TEST(MeshData, IndexKeepsTheStateOfItsCreationAndAnElementAtZeroIsNotIndexed) {
    auto nodes = std::make_shared<VRXNodeManager>();
    nodes->AddCard("GNODE", Fields({100, 1, 0}));
    nodes->AddCard("GCOORD", Fields({1, 1.5, 2.5, 3.5}));
    auto elements = TwoElements();
    elements->AddCard("GELMNT1", Fields({10, 0, 15, 0, 5, 9}));  // internal number 0
    const MeshData mesh(nodes, elements);
    elements->AddCard("GELMNT1", Fields({13, 3, 15, 0, 5, 7}));
    // Element 3 came after the mesh was built, so node 5 still lists only 1 and 2.
    EXPECT_EQ(mesh.GetNodeElements(5), (Ids{1, 2}));
    // Only the element with internal number 0 names node 9, and node 9 has an empty list.
    EXPECT_TRUE(mesh.GetNodeElements(9).empty());
    // Four GELMNT1 cards were given and the count is 3.
    EXPECT_EQ(mesh.GetNumberOfElements(), 3u);  // the count is read through
    EXPECT_EQ(mesh.GetNumberOfNodes(), 1u);
    // The node count, short value and coordinates come from the node manager: one GNODE card for
    // internal number 1, and its GCOORD.
    EXPECT_EQ(mesh.GetNodeShortValue(1), 1);
    EXPECT_EQ(mesh.GetNodeCoordinates(1), (Coordinates{1.5, 2.5, 3.5}));
}

}  // namespace
