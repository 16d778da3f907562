// The store of the Mindlin interaction lists: lists come back as stored,
// pile by pile and node by node, nodes without a list are absent, and lists
// out of order are refused.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "tavrin/frame/MindlinTable.hpp"

namespace {

MindlinEntry Entry(int pile, int source, double first) {
    MindlinEntry e;
    e.sourcePile = pile;
    e.source = source;
    for (int k = 0; k < 9; ++k) e.values[static_cast<std::size_t>(k)] = first + k;
    return e;
}

}  // namespace

TEST(MindlinTable, ListsComeBackAsStoredAndGapsAreAbsent) {
    MindlinTable t;
    const std::vector<MindlinEntry> a = {Entry(2, 1, 10.0), Entry(2, 2, 20.0)};
    const std::vector<MindlinEntry> b = {Entry(0, 3, 30.0)};
    const std::vector<MindlinEntry> c = {Entry(1, 4, 40.0), Entry(1, 5, 50.0), Entry(0, 1, 60.0)};
    t.Add({1, 2}, a);
    t.Add({1, 4}, b);  // node 3 of pile 1 has no list
    t.Add({3, 1}, c);  // pile 2 has none at all
    t.Seal();
    EXPECT_EQ(t.Entries(), 6u);
    EXPECT_EQ(t.Bytes(), 6u * sizeof(MindlinEntry));
    EXPECT_EQ(t.at({1, 2}).size(), 2u);
    EXPECT_EQ(t.at({1, 2})[1].source, 2);
    EXPECT_EQ(t.at({1, 2})[1].values[8], 28.0);
    EXPECT_EQ(t.at({1, 4})[0].sourcePile, 0);
    EXPECT_EQ(t.at({3, 1})[2].values[0], 60.0);
    for (const auto& key : {MindlinTable::Key{1, 1}, {1, 3}, {1, 5}, {2, 1}, {3, 2}, {4, 1}, {0, 1}, {1, 0}}) {
        EXPECT_EQ(t.count(key), 0u) << key.first << " " << key.second;
        EXPECT_THROW(t.at(key), std::out_of_range);
    }
    t.clear();
    EXPECT_EQ(t.Entries(), 0u);
    EXPECT_EQ(t.count({1, 2}), 0u);
    t.Add({1, 1}, b);  // a cleared store starts again from the first pile
    EXPECT_EQ(t.at({1, 1}).size(), 1u);
}

TEST(MindlinTable, ListsOutOfOrderAreRefused) {
    const std::vector<MindlinEntry> one = {Entry(1, 1, 0.0)};
    MindlinTable t;
    t.Add({2, 3}, one);
    EXPECT_THROW(t.Add({2, 3}, one), std::logic_error);  // the same node twice
    EXPECT_THROW(t.Add({2, 1}, one), std::logic_error);  // an earlier node
    EXPECT_THROW(t.Add({1, 9}, one), std::logic_error);  // an earlier pile
    EXPECT_EQ(t.Entries(), 1u);
}
