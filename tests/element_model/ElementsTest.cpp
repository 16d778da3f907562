// Elements (GELMNT1) and element data references (GELREF1).
#include <gtest/gtest.h>

#include <stdexcept>

#include "CardFixtures.hpp"
#include "element_model/Elements.hpp"

namespace {

using namespace Corvel::ElementModel::Topology;
using elementmodeltest::Fields;
using elementmodeltest::FieldsPadded;
using Ids = std::vector<std::uint64_t>;

// The text of the std::runtime_error that `f` throws, or "no error".
template <class F>
std::string ErrorText(F f) {
    // Only std::runtime_error is caught. std::out_of_range derives from std::logic_error, so it
    // escapes here and fails the test instead of becoming a text, which is why the constructor
    // check in OptionsPresentByCardLength uses EXPECT_THROW.
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// A card is kept only when its internal number is the next one or repeats the last one. Tracing
// {2, 1}: internal 2 arrives with no elements and is dropped, then internal 1 becomes element 1
// with external 102. In {1, 3} the 3 skips 2 and is dropped, leaving one element.
TEST(ElementManager, ElementCardsMustComeInInternalNumberOrder) {
    struct Case {
        const char* what;
        std::vector<double> internals;
        std::uint64_t count;
        // Expected external ids of the kept elements, in internal order.
        Ids externals;  // external number of elements 1 ..
    } cases[] = {
        {"in order", {1, 2, 3}, 3, {101, 102, 103}},
        {"a repeat replaces the earlier card", {1, 2, 2}, 2, {101, 103}},
        {"a gap is ignored", {1, 3}, 1, {101}},
        {"a first card for 2 is ignored", {2, 1}, 1, {102}},
    };
    for (const auto& c : cases) {
        VrxElementManager elements;
        double external = 101;
        // The external number rises with every card, kept or not, so the surviving external id
        // shows which card won, e.g. 103 for the repeated internal 2.
        for (double internal : c.internals) elements.AddCard("GELMNT1", Fields({external++, internal, 15, 0, 1, 2}));
        ASSERT_EQ(elements.GetNumberOfElements(), c.count) << c.what;
        for (std::size_t i = 0; i < c.externals.size(); ++i) {
            EXPECT_EQ(elements.GetElement(i + 1)->GetExternalId(), c.externals[i]) << c.what;
            EXPECT_EQ(elements.GetElement(i + 1)->GetId(), i + 1) << c.what;
        }
        // Element ids are 1-based: 0 and one past the count both answer nullptr rather than
        // throwing.
        EXPECT_EQ(elements.GetElement(0), nullptr);
        EXPECT_EQ(elements.GetElement(c.count + 1), nullptr);
    }
}

// Nodes are read from v[5] on until the first 0 or the card's end, each rounded to the nearest
// integer, so 11.4 and 11.5 give 11 and 12.
TEST(ElementManager, ElementData) {
    struct Case {
        std::vector<double> values;
        Ids nodes;
    } cases[] = {
        {Fields({7, 1, 15, 1, 11, 12, 0, 13}), {11, 12}},  // nodes end at the first 0
        {Fields({7, 1, 15, 1}), {}},                       // exactly 5 values: no nodes
        {Fields({7, 1, 15, 1, 11.4, 11.5}), {11, 12}},
    };
    for (const auto& c : cases) {
        VrxElementManager elements;
        elements.AddCard("GELMNT1", c.values);
        ASSERT_EQ(elements.GetNumberOfElements(), 1u);
        const auto e = elements.GetElement(1);
        EXPECT_EQ(e->GetNodes(), c.nodes);
        EXPECT_EQ(e->GetNumberOfNodes(), c.nodes.size());
        EXPECT_EQ(e->GetElementType(), 15);
        EXPECT_EQ(e->GetExternalId(), 7u);
        EXPECT_EQ(e->GetAdditionalTypeCode(), 1);
    }
    VrxElementManager elements;
    elements.AddCard("GELMNT1", Fields({7, 1, 10, -2, 3, 4}));
    // The code -2 reads back as 65534, that is 65536 - 2, as a 16-bit unsigned value wraps.
    EXPECT_EQ(elements.GetElement(1)->GetAdditionalTypeCode(), 65534);
    // Both short cards are skipped without an exception and leave the element count at 1.
    elements.AddCard("GELMNT1", Fields({8, 2, 10}));  // 4 values: too short for element data
    elements.AddCard("GELMNT1", Fields({8, 2}));      // 3 values
    EXPECT_EQ(elements.GetNumberOfElements(), 1u);
}

// Without a GELREF1 card every reference getter answers 0, even a per-node lookup with index 5,
// which throws on an element that has a reference.
TEST(ElementManager, ElementWithoutReferenceAnswersZero) {
    VrxElementManager elements;
    elements.AddCard("GELMNT1", Fields({7, 1, 15, 0, 3, 4}));
    const auto e = elements.GetElement(1);
    EXPECT_EQ(e->GetMaterialId(), 0);
    EXPECT_EQ(e->GetSectionId(), 0);
    EXPECT_EQ(e->GetNodeSectionId(0), 0);
    EXPECT_EQ(e->GetNodeFixationId(5), 0);
    EXPECT_EQ(e->GetValue3(), 0);
}

TEST(ElementManager, ReferenceValuesAndPerNodeLists) {
    VrxElementManager elements;
    elements.AddCard("GELMNT1", Fields({40, 1, 15, 0, 3, 4}));
    // v[1..16]: element 1, material 2, v[3..7] = 3.4, -4.5, 5, 6, 7, v[8] unread,
    // section -1, fixation 5, eccentricity -1, transformation 0, per node 3, 4, 7, 8.
    elements.AddCard("GELREF1", Fields({1, 2, 3.4, -4.5, 5, 6, 7, 99, -1, 5, -1, 0, 3, 4, 7, 8}));
    const auto e = elements.GetElement(1);
    EXPECT_EQ(e->GetMaterialId(), 2);
    // 3.4 reads as 3 and -4.5 as -5, so halves round away from zero.
    EXPECT_EQ(e->GetValue3(), 3);
    EXPECT_EQ(e->GetValue4(), -5);
    EXPECT_EQ(e->GetValue5(), 5);
    EXPECT_EQ(e->GetValue6(), 6);
    EXPECT_EQ(e->GetValue7(), 7);
    EXPECT_EQ(e->GetSectionId(), -1);
    EXPECT_EQ(e->GetNodeSectionId(0), 3);
    EXPECT_EQ(e->GetNodeSectionId(1), 4);
    EXPECT_EQ(e->GetEccentricityId(), -1);
    EXPECT_EQ(e->GetNodeEccentricityId(0), 7);
    EXPECT_EQ(e->GetNodeEccentricityId(1), 8);
    EXPECT_EQ(e->GetFixationId(), 5);
    EXPECT_EQ(e->GetTransformationId(), 0);
    // Fixation is 5, not -1, so the element has no per-node fixation list and even index 0 throws.
    // Each message ends with the internal element id.
    EXPECT_EQ(ErrorText([&] { e->GetNodeFixationId(0); }), "Index of fixation out of bounds for element: 1");
    // Index 2 is past the two nodes; each per-node list is as long as the node count.
    EXPECT_EQ(ErrorText([&] { e->GetNodeSectionId(2); }), "Node index of section out of bounds for element: 1");
    EXPECT_EQ(ErrorText([&] { e->GetNodeEccentricityId(2); }),
              "Node index of eccentricity out of bounds for element: 1");
    EXPECT_EQ(ErrorText([&] { e->GetNodeTransformationId(0); }),
              "Node index of transformation out of bounds for element: 1");
}

// Fixation and transformation given per node (both -1): the lists follow the
// section list in the order section, fixation, eccentricity, transformation,
// each list only for an option that is -1. Values 2.6 and -3.4 read as the
// codes 3 and -3 (rounded), so a swapped or shifted list shows.
TEST(ElementManager, PerNodeFixationAndTransformationLists) {
    VrxElementManager elements;
    elements.AddCard("GELMNT1", Fields({40, 1, 15, 0, 3, 4}));
    // v[1..8]: element 1, material 2, v[3..7], v[8] unread; section 9,
    // fixation -1, eccentricity 4, transformation -1; fixations 11, 2.6;
    // transformations -3.4, 21.
    elements.AddCard("GELREF1", Fields({1, 2, 0, 0, 0, 0, 0, 0, 9, -1, 4, -1, 11, 2.6, -3.4, 21}));
    const auto e = elements.GetElement(1);
    EXPECT_EQ(e->GetSectionId(), 9);
    EXPECT_EQ(e->GetEccentricityId(), 4);
    EXPECT_EQ(e->GetFixationId(), -1);
    EXPECT_EQ(e->GetNodeFixationId(0), 11);
    EXPECT_EQ(e->GetNodeFixationId(1), 3);
    EXPECT_EQ(e->GetTransformationId(), -1);
    EXPECT_EQ(e->GetNodeTransformationId(0), -3);
    EXPECT_EQ(e->GetNodeTransformationId(1), 21);
    // Section is 9, so no per-node section list was read and index 0 throws, unlike the previous
    // test where section -1 had one.
    EXPECT_EQ(ErrorText([&] { e->GetNodeSectionId(0); }), "Node index of section out of bounds for element: 1");
}

// Each value past v[8] adds one more option, in the order section v[9], fixation v[10],
// eccentricity v[11], transformation v[12]. Since v[i] = i, a present option reads its own index
// and a missing one reads 0. Material comes from v[2], so it is 2 in every case.
TEST(ElementDataReference, OptionsPresentByCardLength) {
    struct Case {
        std::size_t size;  // v[0] .. v[size - 1], v[i] = i
        std::int32_t section, fixation, eccentricity, transformation;
    } cases[] = {{9, 0, 0, 0, 0}, {10, 9, 0, 0, 0}, {11, 9, 10, 0, 0}, {12, 9, 10, 11, 0}, {13, 9, 10, 11, 12}};
    for (const auto& c : cases) {
        std::vector<double> v;
        for (std::size_t i = 0; i < c.size; ++i) v.push_back(double(i));
        const VRXElementDataReference reference(v, 0);
        EXPECT_EQ(reference.GetSectionId(), c.section) << c.size;
        EXPECT_EQ(reference.GetFixationId(), c.fixation) << c.size;
        EXPECT_EQ(reference.GetEccentricityId(), c.eccentricity) << c.size;
        EXPECT_EQ(reference.GetTransformationId(), c.transformation) << c.size;
        EXPECT_EQ(reference.GetMaterialId(), 2) << c.size;
    }
    // Seven values are too short even for the fixed fields, so the constructor throws
    // std::out_of_range.
    EXPECT_THROW(VRXElementDataReference(std::vector<double>(7, 1.0), 0), std::out_of_range);
}

// Each case starts from eight elements with internal numbers 1 to 8, so element 9 has no GELMNT1
// card and element 0 never matches. Every expected text ends with a newline.
TEST(ElementManager, BadReferenceCardsThrowWithTheirTexts) {
    const std::string invalid = "Invalid element data reference found for internal element id : ";
    const std::string missing = "No GELMENT card found for internal element id : ";
    struct Case {
        const char* what;
        std::vector<double> card;
        std::string text;
    } cases[] = {
        {"12 values", FieldsPadded({7}, 10, 0.0), invalid + "7\n"},
        {"4 values", Fields({7, 1, 1}), invalid + "7\n"},
        {"element 9 of 8", FieldsPadded({9}, 12, 0.0), missing + "9\n"},
        {"element 0 without a card", FieldsPadded({0}, 12, 0.0), missing + "0\n"},
        // Two nodes, section and eccentricity per node: 4 values from v[13] on, the card holds 3.
        {"per-node lists past the card", Fields({3, 1, 0, 0, 0, 0, 0, 0, -1, 0, -1, 0, 3, 4, 7}), invalid + "3\n"},
        // Four -1 options of a two-node element need eight values; the card holds seven.
        {"all four lists, one value each", Fields({3, 1, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6, 7}),
         invalid + "3\n"},
    };
    for (const auto& c : cases) {
        VrxElementManager elements;
        for (double i = 1; i <= 8; ++i) elements.AddCard("GELMNT1", Fields({i, i, 15, 0, 1, 2}));
        // The name carries a trailing space and is still handled as GELREF1, since each case
        // throws its expected text.
        EXPECT_EQ(ErrorText([&] { elements.AddCard("GELREF1 ", c.card); }), c.text) << c.what;
        // rfind(invalid, 0) == 0 tests that the text starts with the invalid message. For the long
        // per-node cases element 3 must keep material 0, so a rejected card attaches nothing.
        if (c.text.rfind(invalid, 0) == 0 && c.card.size() > 12) {
            EXPECT_EQ(elements.GetElement(3)->GetMaterialId(), 0) << c.what;  // nothing attached
        }
    }
    VrxElementManager elements;
    // A 3-value reference is dropped silently before any element lookup, so even an empty manager
    // reports no error.
    elements.AddCard("GELREF1", Fields({7, 1}));  // 3 values: ignored before any test
    EXPECT_EQ(elements.GetNumberOfElements(), 0u);
}

// A later GELREF1 for the same element replaces the earlier one. A repeated GELMNT1 for internal 1
// replaces the element itself, giving external 8, and leaves it without a reference, so its
// material reads 0 again.
TEST(ElementManager, RepeatedElementDropsItsReference) {
    VrxElementManager elements;
    elements.AddCard("GELMNT1", Fields({7, 1, 15, 0, 1, 2}));
    elements.AddCard("GELREF1", FieldsPadded({1, 4}, 11, 0.0));
    EXPECT_EQ(elements.GetElement(1)->GetMaterialId(), 4);
    elements.AddCard("GELREF1", FieldsPadded({1, 5}, 11, 0.0));
    EXPECT_EQ(elements.GetElement(1)->GetMaterialId(), 5);  // the later reference replaces
    elements.AddCard("GELMNT1", Fields({8, 1, 15, 0, 1, 2}));
    EXPECT_EQ(elements.GetElement(1)->GetMaterialId(), 0);
    EXPECT_EQ(elements.GetElement(1)->GetExternalId(), 8u);
}

}  // namespace
