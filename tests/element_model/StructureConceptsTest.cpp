// Structure concepts with their members, names and selected attributes, and
// the concept attributes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CardFixtures.hpp"
#include "element_model/StructureConcepts.hpp"

namespace {

using namespace Corvel::ElementModel::StructureConcepts;
using elementmodeltest::Fields;
using Ids = std::vector<std::uint64_t>;
using SignedIds = std::vector<std::int64_t>;

// Builds a minimal SCONCEPT card: the id, the concept type (6 unless given), and a zero.
std::vector<double> Concept(double id, double type = 6) { return Fields({id, type, 0}); }

// A concept is taken only when its id is the next one after the last accepted, starting from 1. In
// {1, 3, 2}, 3 is dropped while 2 is expected, and the count is 2. Id 0, a first card for 2 and an
// id of 1e12 are all dropped.
TEST(StructureConcepts, ConceptIdsMustComeWithoutGaps) {
    struct Case {
        const char* what;
        std::vector<double> ids;
        std::size_t count;
    } cases[] = {
        {"1, 2, 3", {1, 2, 3}, 3},
        {"first card for 2 is dropped", {2}, 0},
        {"1, 3, 2", {1, 3, 2}, 2},
        {"id 0 is ignored", {0, 1}, 1},
        {"a huge id is dropped", {1e12, 1}, 1},
    };
    for (const auto& c : cases) {
        VRXStructureConceptManager concepts;
        for (double id : c.ids) concepts.AddCard("SCONCEPT", Concept(id));
        EXPECT_EQ(concepts.GetConcepts().size(), c.count) << c.what;
        // Id 0 and the id past the last accepted one both return null.
        EXPECT_EQ(concepts.GetConcept(0), nullptr);
        EXPECT_EQ(concepts.GetConcept(c.count + 1), nullptr) << c.what;
    }
}

// The card holds id, type, value 3, value 4, the counts n and m, n ids for list A and m for list
// B. The type, value 3 and list ids are rounded half away from zero: 2.5 gives 3, -6.5 gives -7
// and -1.5 gives -2. Value 4 is kept only above 0, so -4 gives 0. With n = 2, m = 1 and only the
// id 7, list A is left empty. With n = 2, m = 3, list A gets 7, 8 and list B stays empty.
TEST(StructureConcepts, ConceptFields) {
    struct Case {
        const char* what;
        std::vector<double> card;
        std::int32_t type, value3;
        std::int64_t value4;
        SignedIds listA, listB;
    } cases[] = {
        {"lists A and B", Fields({1, 6, 2.5, 4.4, 2, 1, 7, 8, 9}), 6, 3, 4, {7, 8}, {9}},
        {"list A needs n + 7 numbers", Fields({1, 6, 0, 4, 2, 1, 7}), 6, 0, 4, {}, {}},
        {"list B needs n + m + 7 numbers", Fields({1, 6, 0, 4, 2, 3, 7, 8, 9}), 6, 0, 4, {7, 8}, {}},
        {"value 4 only above 0", Fields({1, -6.5, -1, -4}), -7, -1, 0, {}, {}},
        {"4 numbers", Fields({1, 6, 3}), 6, 3, 0, {}, {}},
        {"5 numbers", Fields({1, 6, 3, 2.5}), 6, 3, 3, {}, {}},
        {"list ids rounded as codes", Fields({1, 6, 0, 0, 2, 0, -1.5, 2.5}), 6, 0, 0, {-2, 3}, {}},
        {"value 4 beyond the 32-bit range gives the lowest code", Fields({1, 6, 0, 1e12, 0, 0}), 6, 0, INT32_MIN,
         {}, {}},
    };
    for (const auto& c : cases) {
        VRXStructureConceptManager concepts;
        concepts.AddCard("SCONCEPT", c.card);
        const auto sc = concepts.GetConcept(1);
        ASSERT_NE(sc, nullptr) << c.what;
        EXPECT_EQ(sc->GetConceptType(), c.type) << c.what;
        EXPECT_EQ(sc->GetValue3(), c.value3) << c.what;
        EXPECT_EQ(sc->GetValue4(), c.value4) << c.what;
        EXPECT_EQ(sc->GetIdListA(), c.listA) << c.what;
        EXPECT_EQ(sc->GetIdListB(), c.listB) << c.what;
        EXPECT_EQ(sc->GetName(), "") << c.what;
    }
}

TEST(StructureConcepts, NegativeListCountsAreCardErrors) {
    VRXStructureConceptManager concepts;
    // A negative count n or m throws std::length_error.
    EXPECT_THROW(concepts.AddCard("SCONCEPT", Fields({1, 6, 0, 0, -2, 0, 1, 2, 3})), std::length_error);
    EXPECT_THROW(concepts.AddCard("SCONCEPT", Fields({1, 6, 0, 0, 1, -1, 5})), std::length_error);
    // Neither failing card leaves a concept 1 behind.
    EXPECT_EQ(concepts.GetConcept(1), nullptr);
}

// A second SCONCEPT card for an id replaces the concept. The new one has type 7 and none of the
// SCONMESH members added to the old one.
TEST(StructureConcepts, RepeatedConceptLosesItsMembers) {
    VRXStructureConceptManager concepts;
    concepts.AddCard("SCONCEPT", Concept(1, 6));
    concepts.AddCard("SCONMESH", Fields({1, 1, 1, 2, 10, 11}));
    concepts.AddCard("SCONCEPT", Concept(1, 7));
    EXPECT_EQ(concepts.GetConcept(1)->GetConceptType(), 7);
    EXPECT_TRUE(concepts.GetConcept(1)->GetMeshMembers1().empty());
}

// An SCONMESH card holds the concept id, a group count, then groups of kind, count and ids. Kind 1
// goes to members 1 and kind 2 to members 2. In the first case, two groups give nodes 10, 11 from
// kind 1 and element 5 from kind 2. A group announcing more ids than the card holds keeps the ids
// there and ends the card.
TEST(StructureConcepts, MeshMembers) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> cards;
        Ids nodes, elements;
    } cases[] = {
        {"groups of kind 1 and 2", {Fields({1, 2, 1, 2, 10, 11, 2, 1, 5})}, {10, 11}, {5}},
        {"kind 3 is skipped", {Fields({1, 3, 3, 2, 8, 9, 1, 1, 10, 2, 1, 5})}, {10}, {5}},
        {"members accumulate", {Fields({1, 1, 1, 1, 10}), Fields({1, 1, 1, 2, 12, 13})}, {10, 12, 13}, {}},
        {"concept not there", {Fields({2, 1, 1, 1, 10})}, {}, {}},
        {"truncated group keeps what the card holds", {Fields({1, 2, 1, 5, 10, 11})}, {10, 11}, {}},
        {"a group count of 2^64 - 2 reads only the card", {Fields({1, 1, 2, -3, 5})}, {}, {5}},
        {"more groups announced than held", {Fields({1, 1e15, 1, 1, 7})}, {7}, {}},
    };
    for (const auto& c : cases) {
        VRXStructureConceptManager concepts;
        // Every case starts from concept 1, so a card for concept 2 finds nothing and changes
        // nothing.
        concepts.AddCard("SCONCEPT", Concept(1));
        for (const auto& card : c.cards) concepts.AddCard("SCONMESH", card);
        EXPECT_EQ(concepts.GetConcept(1)->GetMeshMembers1(), c.nodes) << c.what;
        EXPECT_EQ(concepts.GetConcept(1)->GetMeshMembers2(), c.elements) << c.what;
    }
}

// A name for an id with no concept yet is held until that concept is made. A name for an existing
// concept is applied at once.
TEST(StructureConcepts, NamesBeforeAndAfterTheirConcept) {
    VRXStructureConceptManager concepts;
    for (double id : {1.0, 2.0, 3.0}) concepts.AddCard("SCONCEPT", Concept(id));
    concepts.SetConceptName("Pile 4", 4);
    concepts.SetConceptName("Pile 4 again", 4);  // a later pending name replaces
    concepts.SetConceptName("Renamed", 1);
    concepts.SetConceptName("Nothing", 0);
    concepts.SetConceptName("Far away", 9);
    EXPECT_EQ(concepts.GetConcept(1)->GetName(), "Renamed");
    EXPECT_EQ(concepts.GetConcept(4), nullptr);
    concepts.AddCard("SCONCEPT", Concept(4));
    // The held name goes to the concept when its card is taken.
    EXPECT_EQ(concepts.GetConcept(4)->GetName(), "Pile 4 again");
    concepts.AddCard("SCONCEPT", Concept(4));  // the pending name was used up
    EXPECT_EQ(concepts.GetConcept(4)->GetName(), "");
    // A dropped concept also uses up its pending name.
    concepts.AddCard("SCONCEPT", Concept(9));
    // The card for 9 was dropped because 5 was expected, and it still used up "Far away". So
    // concept 9, made after 5 to 8, has no name.
    for (double id : {5.0, 6.0, 7.0, 8.0, 9.0}) concepts.AddCard("SCONCEPT", Concept(id));
    EXPECT_EQ(concepts.GetConcept(9)->GetName(), "");
}

// Concepts 1..n and a property list 20 with the given members.
void Prepare(VRXStructureConceptManager& concepts, int n, const std::vector<double>& members) {
    // Concept ids 1 to n come in order, so each card is taken.
    for (int id = 1; id <= n; ++id) concepts.AddCard("SCONCEPT", Concept(id));
    // Each SCONPLIS card puts concept m into property list 20; the two zeros are not looked at
    // here.
    for (double m : members) concepts.AddCard("SCONPLIS", Fields({m, 0, 0, 20}));
}

// SPROSELE {20, 1, 9, 4} gives list 20 one pair, kind 9 with pile attribute 4. Members are visited
// in ascending order until one has no concept. With members 1, 5, 6 and concepts 1 to 4, only 1
// gets the pile, and concepts 2 to 4 lack it.
TEST(StructureConcepts, SelectionVisitsTheListUntilAMissingConcept) {
    struct Case {
        const char* what;
        int concepts;
        std::vector<double> members;
        std::vector<bool> selected;  // concepts 1 ..
    } cases[] = {
        {"1, 2, 7 with 7 missing", 3, {1, 2, 7}, {true, true, false}},
        {"1, 5, 6 with 5 missing", 4, {1, 5, 6}, {true, false, false, false}},
        {"ascending: 2, then 4 missing stops before 6", 3, {6, 4, 2}, {false, true, false}},
    };
    for (const auto& c : cases) {
        VRXStructureConceptManager concepts;
        Prepare(concepts, c.concepts, c.members);
        // Pile attribute 4 with two pairs, property 900 = 2.5 and property 901 = 17.4.
        concepts.AddCard("SPROPILE", Fields({4, 2, 900, 2.5, 901, 17.4}));
        concepts.AddCard("SPROSELE", Fields({20, 1, 9, 4}));
        for (std::size_t i = 0; i < c.selected.size(); ++i) {
            const auto sc = concepts.GetConcept(i + 1);
            ASSERT_NE(sc, nullptr);
            EXPECT_EQ(sc->GetPileAttribute() != nullptr, c.selected[i]) << c.what << " concept " << i + 1;
        }
    }
}

// The SPROSELE card holds the list id, a pair count p, then p pairs, and needs 2p + 3 numbers.
// With p = 2 and one pair held it is rejected. A p near 2^63 makes 2p overflow, and that card is
// rejected too.
TEST(StructureConcepts, SelectionRules) {
    struct Case {
        const char* what;
        std::vector<double> plis;   // SCONPLIS card, empty for none
        std::vector<double> sele;   // SPROSELE card
        bool selected;
    } cases[] = {
        {"selected", Fields({1, 0, 0, 20}), Fields({20, 1, 9, 4}), true},
        {"no SCONPLIS for the list", {}, Fields({20, 1, 9, 4}), false},
        {"SCONPLIS of 4 numbers", Fields({1, 0, 20}), Fields({20, 1, 9, 4}), false},
        {"SCONPLIS list id 0", Fields({1, 0, 0, 0}), Fields({0, 1, 9, 4}), false},
        {"fewer than 2p + 3 numbers", Fields({1, 0, 0, 20}), Fields({20, 2, 9, 4, 2}), false},
        {"pair count 2^63 overflows 2p", Fields({1, 0, 0, 20}), Fields({20, 9.3e18, 9, 4}), false},
        {"later pair of the kind wins", Fields({1, 0, 0, 20}), Fields({20, 2, 9, 3, 9, 4}), true},
        {"kind 2 only", Fields({1, 0, 0, 20}), Fields({20, 1, 2, 4}), false},
    };
    for (const auto& c : cases) {
        VRXStructureConceptManager concepts;
        concepts.AddCard("SCONCEPT", Concept(1));
        if (!c.plis.empty()) concepts.AddCard("SCONPLIS", c.plis);
        // Piles 4 and 3 both exist, so the check for id 4 tells which pair was applied. Where a
        // kind-9 pair names 3 and then 4, the later one wins.
        concepts.AddCard("SPROPILE", Fields({4, 1, 900, 1}));
        concepts.AddCard("SPROPILE", Fields({3, 1, 900, 1}));
        concepts.AddCard("SPROSELE", c.sele);
        const auto pile = concepts.GetConcept(1)->GetPileAttribute();
        EXPECT_EQ(pile != nullptr && pile->GetId() == 4, c.selected) << c.what;
    }
}

// The selection is stored before any attribute card exists. Each attribute is looked up only when
// asked for, so the pile is null before its card and present after.
TEST(StructureConcepts, AttributesAreFoundWhenAsked) {
    VRXStructureConceptManager concepts;
    concepts.AddCard("SCONCEPT", Concept(1));
    concepts.AddCard("SCONPLIS", Fields({1, 0, 0, 20}));
    // Selections before the attribute cards: kinds 9, 2, 3, 4, 5, 6.
    concepts.AddCard("SPROSELE", Fields({20, 6, 9, 4, 2, 1, 3, 2, 4, 3, 5, 5, 6, 6}));
    const auto sc = concepts.GetConcept(1);
    EXPECT_EQ(sc->GetPileAttribute(), nullptr);
    concepts.AddCard("SPROPILE", Fields({4, 2, 900, 2.5, 901, 17.4}));
    concepts.AddCard("SPROSECT", Fields({1, 2, 202, 5.0, 999, 1.0}));
    concepts.AddCard("SPROMATR", Fields({2, 1, 300, 2.1e11}));
    concepts.AddCard("SPROSEGM", Fields({3, 1, 404, 4.5}));
    concepts.AddCard("SPROHYDR", Fields({5, 1, 506, 0.7}));
    concepts.AddCard("SPROCODE", Fields({6, 2, 600, 1.15, 615, 3.5}));
    ASSERT_NE(sc->GetPileAttribute(), nullptr);
    // 2.5 rounds to 3 for property 900, and 17.4 gives 17 for property 901.
    EXPECT_EQ(sc->GetPileAttribute()->GetProperty900(), 3);
    EXPECT_EQ(sc->GetPileAttribute()->GetProperty901(), 17u);
    EXPECT_EQ(sc->GetCrossSectionAttribute()->GetProperty202(), 5.0);
    EXPECT_EQ(sc->GetMaterialAttribute()->GetProperty300(), 2.1e11);
    EXPECT_EQ(sc->GetSegmentAttribute()->GetProperty404(), 4.5);
    EXPECT_EQ(sc->GetHydroDynamicAttribute()->GetProperty506(), 0.7);
    EXPECT_EQ(sc->GetCodeCheckAttribute()->GetProperty600(), 1.15);
    EXPECT_EQ(sc->GetCodeCheckAttribute()->GetProperty615(), 3.5);
    EXPECT_EQ(sc->GetCodeCheckAttribute()->GetId(), 6u);
}

// Property 900 is rounded to a 32-bit signed value and property 901 to an unsigned 64-bit value.
// -2.5 gives -3, 17.5 gives 18 and 0.4 gives 0. 1e10 gives INT32_MIN and 1e19 gives 2^63.
TEST(ConceptAttributes, PileProperties) {
    struct Case {
        double v900, v901;
        std::int32_t p900;
        std::uint64_t p901;
    } cases[] = {{2.5, 17.4, 3, 17}, {-2.5, 17.5, -3, 18}, {0.4, 0.4, 0, 0}, {1e10, 1e19, INT32_MIN, 1ull << 63}};
    for (const auto& c : cases) {
        VRXConceptAttributeManager attributes;
        attributes.AddCard("SPROPILE", Fields({4, 2, 900, c.v900, 901, c.v901}));
        const auto pile = attributes.GetPileAttribute(4);
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(pile->GetProperty900(), c.p900) << c.v900;
        EXPECT_EQ(pile->GetProperty901(), c.p901) << c.v901;
        EXPECT_EQ(pile->GetId(), 4u);
    }
}

TEST(ConceptAttributes, CrossSectionPropertiesIgnoreForeignCodes) {
    VRXConceptAttributeManager attributes;
    attributes.AddCard("SPROSECT", Fields({1, 3, 202, 5.0, 999, 1.0, 206, -2.0}));
    const auto section = attributes.GetCrossSectionAttribute(1);
    ASSERT_NE(section, nullptr);
    const double got[] = {section->GetProperty200(), section->GetProperty201(), section->GetProperty202(),
                          section->GetProperty203(), section->GetProperty204(), section->GetProperty205(),
                          section->GetProperty206()};
    const double expected[] = {0, 0, 5.0, 0, 0, 0, -2.0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], expected[i]) << 200 + i;
    EXPECT_EQ(attributes.GetPileAttribute(1), nullptr);  // only a cross section has id 1
}

// A later card of the same kind and id replaces the whole attribute, so property 301 from the
// first card falls back to 0.0.
TEST(ConceptAttributes, LastCardOfAKindAndIdWins) {
    VRXConceptAttributeManager attributes;
    attributes.AddCard("SPROMATR", Fields({2, 2, 300, 1.0, 301, 2.0}));
    attributes.AddCard("SPROMATR", Fields({2, 1, 300, 3.0}));
    EXPECT_EQ(attributes.GetMaterialAttribute(2)->GetProperty300(), 3.0);
    EXPECT_EQ(attributes.GetMaterialAttribute(2)->GetProperty301(), 0.0);
    // A later pair of the same code overwrites the earlier one.
    attributes.AddCard("SPROSEGM", Fields({2, 2, 401, 1.0, 401, 7.0}));
    EXPECT_EQ(attributes.GetSegmentAttribute(2)->GetProperty401(), 7.0);
}

// An attribute card needs at least five numbers, and a pair count of 0 still makes one. Id 0 is
// refused, and 0.4 rounds to 0 and is refused too. SPROSELE and SPROSOIL make no hydrodynamic
// attribute.
TEST(ConceptAttributes, CardAcceptance) {
    struct Case {
        const char* what;
        const char* name;
        std::vector<double> card;
        bool made;
    } cases[] = {
        {"4 numbers", "SPROHYDR", Fields({1, 0, 500}), false},
        {"5 numbers, one pair", "SPROHYDR", Fields({1, 1, 500, 2.0}), true},
        {"5 numbers, no pair", "SPROHYDR", Fields({1, 0, 500, 2.0}), true},
        {"id 0", "SPROHYDR", Fields({0, 1, 500, 2.0}), false},
        {"id 0.4", "SPROHYDR", Fields({0.4, 1, 500, 2.0}), false},
        {"not an attribute card", "SPROSELE", Fields({1, 1, 500, 2.0}), false},
        {"soil attribute has no class", "SPROSOIL", Fields({1, 1, 500, 2.0}), false},
    };
    for (const auto& c : cases) {
        VRXConceptAttributeManager attributes;
        attributes.AddCard(c.name, c.card);
        EXPECT_EQ(attributes.GetHydroDynamicAttribute(1) != nullptr, c.made) << c.what;
    }
    VRXConceptAttributeManager attributes;
    // A pair count of 2 with one pair throws std::out_of_range, as does a count of -3.
    EXPECT_THROW(attributes.AddCard("SPROCODE", Fields({1, 2, 600, 1.0})), std::out_of_range);
    EXPECT_THROW(attributes.AddCard("SPROCODE", Fields({1, -3, 600, 1.0})), std::out_of_range);
    // Neither throwing card leaves a code-check attribute under id 1.
    EXPECT_EQ(attributes.GetCodeCheckAttribute(1), nullptr);
}

}  // namespace
