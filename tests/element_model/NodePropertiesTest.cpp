// Node properties: boundary codes, masses, transformations.
#include <gtest/gtest.h>

#include <limits>

#include "CardFixtures.hpp"
#include "element_model/NodeProperties.hpp"

namespace {

using Corvel::ElementModel::Properties::VRXNodePropertyManager;
using elementmodeltest::Fields;
using Codes = std::vector<std::int32_t>;
using Ids = std::vector<std::uint64_t>;
using Reals = std::vector<double>;

TEST(NodeProperties, BoundaryCodes) {
    struct Case {
        const char* what;
        std::vector<double> card;
        Codes codes;
    } cases[] = {
        {"six codes, 9 outside 0..4", Fields({7, 6, 1, 1, 1, 4, 4, 9}), {1, 1, 1, 4, 4, -1}},
        {"rounded as codes", Fields({7, 3, 0.4, 3.6, -0.4}), {0, 4, 0}},
        {"negative and huge codes", Fields({7, 2, -1, 1e12}), {-1, -1}},
        {"announces 6, holds 5", Fields({7, 6, 1, 1, 1, 4, 4}), {}},
        {"announces a count that overflows n + 3", Fields({7, 1.8446744073709552e19, 1}), {}},
        {"announces 2^64 - 2", Fields({7, -3, 1, 1}), {}},
        {"zero codes", Fields({7, 0, 5}), {}},
    };
    // A new manager per case keeps one case's list from showing up in the next.
    for (const auto& c : cases) {
        VRXNodePropertyManager properties;
        // The blanks after the name still match the boundary-code card, as every accepted case
        // shows.
        properties.AddCard("BNBCD   ", c.card);
        EXPECT_EQ(properties.GetBoundaryCodes(7), c.codes) << c.what;
    }
    VRXNodePropertyManager properties;
    // Two codes need 2 + 3 numbers, which this card has, so node 7 gets {1, 1}.
    properties.AddCard("BNBCD", Fields({7, 2, 1, 1}));
    properties.AddCard("BNBCD", Fields({7, 6, 1, 1, 1, 4, 4}));  // too short: the earlier list stays
    EXPECT_EQ(properties.GetBoundaryCodes(7), (Codes{1, 1}));
    // A complete later card replaces the whole list, so two codes become one.
    properties.AddCard("BNBCD", Fields({7, 1, 3}));  // replaces
    EXPECT_EQ(properties.GetBoundaryCodes(7), (Codes{3}));
}

// Mass cards for a node add to the stored list by position, so three 10s plus three 5s give 15 at
// each position.
TEST(NodeProperties, MassesAccumulatePositionByPosition) {
    VRXNodePropertyManager properties;
    properties.AddCard("BNMASS", Fields({4, 3, 10, 10, 10}));
    properties.AddCard("BNMASS", Fields({4, 3, 5, 5, 5}));
    EXPECT_EQ(properties.GetMasses(4), (Reals{15, 15, 15}));
    // 15 + 1 = 16, 15 + 2 = 17 and 15 + 3 = 18, and the fourth position is 0 + 4 = 4.
    properties.AddCard("BNMASS", Fields({4, 4, 1, 2, 3, 4}));  // a longer list: the new position starts at 0
    EXPECT_EQ(properties.GetMasses(4), (Reals{16, 17, 18, 4}));
    // The first two positions become 16 + 1 = 17 and 17 + 1 = 18; the third and fourth are
    // dropped.
    properties.AddCard("BNMASS", Fields({4, 2, 1, 1}));  // a shorter list keeps n entries
    EXPECT_EQ(properties.GetMasses(4), (Reals{17, 18}));
    properties.AddCard("BNMASS", Fields({4, 3, 1, 1}));  // announces 3, holds 2: ignored
    EXPECT_EQ(properties.GetMasses(4), (Reals{17, 18}));
    // A count of infinity is not taken, and the list stays as it was.
    properties.AddCard("BNMASS", Fields({4, std::numeric_limits<double>::infinity(), 1}));
    EXPECT_EQ(properties.GetMasses(4), (Reals{17, 18}));
}

// BNTRCOS cards hold a transformation id and nine numbers. BNDOF cards give a node its first and
// second transformation ids: here 2 and 3 for node 7, and 9 and 2 for node 8.
TEST(NodeProperties, Transformations) {
    VRXNodePropertyManager properties;
    properties.AddCard("BNTRCOS", Fields({2, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
    properties.AddCard("BNTRCOS", Fields({3, 1, 2, 3, 4, 5, 6, 7, 8}));  // 10 numbers: ignored
    properties.AddCard("BNDOF", Fields({7, 2, 3}));
    properties.AddCard("BNDOF", Fields({8, 9, 2}));
    // Node 7's first id is 2, whose card holds the identity.
    EXPECT_EQ(properties.GetFirstTransformation(7), (Reals{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_TRUE(properties.GetSecondTransformation(7).empty());  // no transformation 3
    // Node 8's first id is 9, and no BNTRCOS card has id 9.
    EXPECT_TRUE(properties.GetFirstTransformation(8).empty());
    // Node 8's second id is 2, so node 8 gets the same nine numbers that node 7 gets through its
    // first id.
    EXPECT_EQ(properties.GetSecondTransformation(8), (Reals{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_TRUE(properties.GetFirstTransformation(9).empty());  // no BNDOF
    properties.AddCard("BNTRCOS", Fields({2, 9, 8, 7, 6, 5, 4, 3, 2, 1}));  // the later card replaces
    // Node 7's BNDOF card came before this replacement and still yields the new numbers, so the
    // matrix is found by id when it is asked for.
    EXPECT_EQ(properties.GetFirstTransformation(7), (Reals{9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

// Each node list comes back ascending with repeats merged: the BNBCD nodes 9, 3, 9, 5 give 3, 5,
// 9.
TEST(NodeProperties, NodeListsAreAscendingAndIgnoredCardsChangeNothing) {
    VRXNodePropertyManager properties;
    for (double node : {9.0, 3.0, 9.0, 5.0}) properties.AddCard("BNBCD", Fields({node, 1, 4}));
    for (double node : {8.0, 2.0}) properties.AddCard("BNMASS", Fields({node, 1, 4}));
    for (double node : {6.0, 1.0, 6.0}) properties.AddCard("BNDOF", Fields({node, 1, 1}));
    // The BLDEP and BNIEQ cards for node 4 add no boundary codes and no masses there, and both
    // entry lists stay empty at every node probed below.
    properties.AddCard("BLDEP", Fields({4, 1, 1, 1, 1}));
    properties.AddCard("BNIEQ", Fields({4, 1, 1, 1, 1}));
    properties.AddCard("BNBCD", Fields({11, 1}));  // three numbers: ignored whatever the name
    // With too few numbers, this BNDOF card does not make node 11 a transformation node.
    properties.AddCard("BNDOF", Fields({11, 1}));
    EXPECT_EQ(properties.GetBoundaryCodeNodes(), (Ids{3, 5, 9}));
    EXPECT_EQ(properties.GetMassNodes(), (Ids{2, 8}));
    EXPECT_EQ(properties.GetTransformationNodes(), (Ids{1, 6}));
    // The probes take in node 0, node 4 and nodes that do hold other properties.
    for (std::uint64_t node : {0u, 1u, 4u, 9u}) {
        EXPECT_TRUE(properties.GetNodeEntriesA(node).empty());
        EXPECT_TRUE(properties.GetNodeEntriesB(node).empty());
    }
    EXPECT_TRUE(properties.GetBoundaryCodes(4).empty());
    EXPECT_TRUE(properties.GetMasses(4).empty());
}

}  // namespace
