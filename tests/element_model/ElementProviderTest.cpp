// Element categories, the element provider and the beam and matrix views.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CardFixtures.hpp"
#include "element_model/ElementProvider.hpp"

namespace {

using namespace Corvel::ElementModel;
using namespace Corvel::ElementModel::SuperElementModel;
using elementmodeltest::Fields;
using elementmodeltest::FieldsPadded;
using Ids = std::vector<std::uint64_t>;

// Type 23 gives 1, and type 15 gives 2 whatever the code. The listed types from 3 to 60 give 3.
// Type 10 gives 5 for codes 2 and 3 and 4 otherwise, including 65534, the 16-bit form of -2. Types
// 18 and 40 give 6, 11 gives 7, 70 gives 8, and any other type, negatives included, gives 0.
TEST(ElementCategories, ByTypeAndAdditionalCode) {
    struct Case {
        std::int32_t type;
        std::uint16_t code;
        int category;
    } cases[] = {
        {23, 0, 1}, {15, 7, 2}, {3, 0, 3},  {6, 0, 3},  {8, 0, 3},  {9, 0, 3},  {24, 0, 3}, {25, 0, 3},
        {26, 0, 3}, {28, 0, 3}, {59, 0, 3}, {60, 0, 3}, {10, 2, 5}, {10, 3, 5}, {10, 0, 4}, {10, 1, 4},
        {10, 65534, 4}, {18, 0, 6}, {40, 0, 6}, {11, 0, 7}, {70, 0, 8}, {70, 5, 8}, {1, 0, 0}, {0, 0, 0},
        {-15, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyElementType(c.type, c.code), c.category) << c.type << "/" << c.code;
}

// Elements, sections and materials over real managers, with node coordinates.
struct Fixture {
    std::shared_ptr<Topology::VrxElementManager> elements = std::make_shared<Topology::VrxElementManager>();
    std::shared_ptr<Topology::VRXNodeManager> nodes = std::make_shared<Topology::VRXNodeManager>();
    std::shared_ptr<Sections::VRXSectionManager> sections = std::make_shared<Sections::VRXSectionManager>();
    std::shared_ptr<Materials::VRXMaterialManager> materials = std::make_shared<Materials::VRXMaterialManager>();

    // Adds the next element n, with external id 100 + n, on nodes 1 and 2. A non-empty reference
    // also adds a GELREF1 card: its fields follow the count and the element id, it is padded with
    // zeros to 13 values, and the count is written last.
    void Element(double type, double code, std::initializer_list<double> reference = {}) {
        const double id = double(elements->GetNumberOfElements() + 1);
        elements->AddCard("GELMNT1", Fields({100 + id, id, type, code, 1, 2}));
        if (reference.size() != 0) {
            std::vector<double> v{1, id};
            v.insert(v.end(), reference.begin(), reference.end());
            while (v.size() < 13) v.push_back(0.0);
            v[0] = double(v.size());
            elements->AddCard("GELREF1", v);
        }
    }
    // Builds a fresh provider on each call. The lambda holds the node manager by shared pointer,
    // so coordinate lookups stay valid as long as the provider does.
    std::shared_ptr<ElementProvider> Provider() const {
        auto lookUp = std::make_shared<ElementPropertyManager>(sections, materials);
        std::shared_ptr<Topology::INodeManager> n = nodes;
        return std::make_shared<ElementProvider>(elements, lookUp,
                                                 [n](std::uint64_t node) { return n->GetNodeCoordinates(node); });
    }
};

TEST(ElementProvider, ListsAndViewsByCategory) {
    Fixture f;
    f.Element(15, 1);   // 1: beam
    f.Element(70, 0);   // 2: matrix
    // Type 24 is category 3, which has neither a beam view nor a matrix view.
    f.Element(24, 0);   // 3: no view
    f.Element(10, 3);   // 4: beam (category 5)
    f.Element(10, 0);   // 5: beam (category 4)
    f.Element(70, 0);   // 6: matrix
    const auto provider = f.Provider();
    EXPECT_EQ(provider->GetBeamElementIds(), (Ids{1, 4, 5}));
    EXPECT_EQ(provider->GetMatrixElementIds(), (Ids{2, 6}));
    EXPECT_NE(provider->GetBeamElement(1), nullptr);
    EXPECT_EQ(provider->GetBeamElement(2), nullptr);
    EXPECT_NE(provider->GetMatrixElement(2), nullptr);
    EXPECT_EQ(provider->GetMatrixElement(1), nullptr);
    EXPECT_EQ(provider->GetBeamElement(3), nullptr);
    EXPECT_EQ(provider->GetMatrixElement(3), nullptr);
    // Ids 0 and 7 fall outside the six elements, so they give null.
    EXPECT_EQ(provider->GetBeamElement(7), nullptr);
    EXPECT_EQ(provider->GetBeamElement(0), nullptr);
    EXPECT_EQ(provider->GetBeamElement(4)->GetCategory(), 5);
    EXPECT_EQ(provider->GetBeamElement(5)->GetCategory(), 4);
    EXPECT_NE(provider->GetBeamElement(1), provider->GetBeamElement(1));  // a new view per request
    Fixture empty;
    EXPECT_TRUE(empty.Provider()->GetBeamElementIds().empty());
    EXPECT_TRUE(empty.Provider()->GetMatrixElementIds().empty());
}

// For type 15, codes 1, 2 and -2 count as one, two or minus two. Type 10 counts 2 and -2 but not
// 1. Type 23 with code 3 counts for neither query.
TEST(BeamElement, AdditionalCodeQueries) {
    struct Case {
        double type, code;
        bool oneTwoOrMinusTwo, one;
    } cases[] = {
        {15, 1, true, true},   {15, 2, true, false},  {15, 0, false, false}, {15, -2, true, false},
        {10, 1, false, false}, {10, -2, true, false}, {10, 2, true, false},  {23, 1, true, true},
        {23, 3, false, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Element(c.type, c.code);
        const auto beam = f.Provider()->GetBeamElement(1);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->HasAdditionalCodeOneTwoOrMinusTwo(), c.oneTwoOrMinusTwo) << c.type << "/" << c.code;
        EXPECT_EQ(beam->HasAdditionalCodeOne(), c.one) << c.type << "/" << c.code;
    }
}

// The section number is the eighth reference field. A value of -1 there means per-node numbers are
// read from reference fields 12 and 13. A negative first number falls back to the second: (-1, 12)
// gives 12, (5, 12) gives 5 and (-1, -3) gives none.
TEST(BeamElement, SectionNumberFallsBackToTheNodes) {
    struct Case {
        const char* what;
        std::initializer_list<double> reference;  // v[2] ..
        bool hasPipe12, hasPipe5;
    } cases[] = {
        {"section option 12", {0, 0, 0, 0, 0, 0, 0, 12}, true, false},
        {"per node (-1, 12)", {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -1, 12}, true, false},
        {"per node (5, 12)", {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 5, 12}, false, true},
        {"per node (-1, -3)", {0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, -1, -3}, false, false},
        {"no reference: section 0", {}, false, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.sections->AddPipeSection("GPIPE", Fields({12, 1.2, 0.05, 0, 0, 0}));
        f.sections->AddPipeSection("GPIPE", Fields({5, 0.5, 0.01, 0, 0, 0}));
        // The pipe and the general beam section both use number 12, so hasPipe12 also predicts
        // whether a general section is found.
        f.sections->AddGeneralBeamSection(FieldsPadded({12, 0}, 14, 3.0));
        f.Element(15, 0, c.reference);
        const auto beam = f.Provider()->GetBeamElement(1);
        const auto pipe = beam->GetPipeSection();
        EXPECT_EQ(pipe != nullptr && pipe->GetId() == 12, c.hasPipe12) << c.what;
        EXPECT_EQ(pipe != nullptr && pipe->GetId() == 5, c.hasPipe5) << c.what;
        EXPECT_EQ(beam->GetGeneralBeamSection() != nullptr, c.hasPipe12) << c.what;
    }
    // A negative section option other than -1 has no per-node list.
    Fixture f;
    // Option -2 is negative but not -1, so the per-node path throws with the element id in the
    // message.
    f.Element(15, 0, {0, 0, 0, 0, 0, 0, 0, -2});
    const auto beam = f.Provider()->GetBeamElement(1);
    try {
        beam->GetPipeSection();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Node index of section out of bounds for element: 1");
    }
}

// The material number comes from the first reference field. Element 2 (-3) and element 3 (4, with
// no such card) both get no material.
TEST(BeamElement, MaterialAndCoordinates) {
    Fixture f;
    f.materials->AddCard("MISOSEL", Fields({3, 2.1e11, 0.3, 7850, 0, 1.2e-5, 0, 3.55e8}));
    f.nodes->AddCard("GCOORD", Fields({1, 1, 2, 3}));
    f.nodes->AddCard("GCOORD", Fields({2, 4, 5, -6}));
    f.Element(15, 0, {3});
    f.Element(15, 0, {-3});
    f.Element(15, 0, {4});
    const auto provider = f.Provider();
    const auto beam = provider->GetBeamElement(1);
    ASSERT_NE(beam->GetMaterial(), nullptr);
    EXPECT_EQ(beam->GetMaterial()->GetYoungsModulus(), 2.1e11);
    EXPECT_EQ(provider->GetBeamElement(2)->GetMaterial(), nullptr);
    EXPECT_EQ(provider->GetBeamElement(3)->GetMaterial(), nullptr);
    EXPECT_EQ(beam->GetId(), 1u);
    EXPECT_EQ(beam->GetNodes(), (Ids{1, 2}));
    const auto xyz = beam->GetNodeCoordinates();
    ASSERT_EQ(xyz.size(), 2u);
    // Coordinates come through the provider's lambda, so nodes 1 and 2 resolve to their GCOORD
    // cards.
    EXPECT_EQ(xyz[0], (Topology::Coordinates{1, 2, 3}));
    EXPECT_EQ(xyz[1], (Topology::Coordinates{4, 5, -6}));
}

// A positive material number in the first reference field selects that AMATRIX, even when a code
// is given. A zero material, or no reference at all, falls back to the additional code. Material
// -1 gives no matrix, and so does code -2.
TEST(MatrixElement, MatrixDataFromMaterialOrAdditionalCode) {
    struct Case {
        const char* what;
        double code;
        std::initializer_list<double> reference;
        std::uint64_t matrix;  // 0: none
    } cases[] = {
        {"material 0, code 5", 5, {0}, 5},
        {"material 0, code 0", 0, {0}, 0},
        {"material 7", 5, {7}, 7},
        {"no reference, code 5", 5, {}, 5},
        {"material -1", 5, {-1}, 0},
        {"material 0, code -2", -2, {0}, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (double id : {5.0, 7.0}) f.materials->AddCard("AMATRIX", FieldsPadded({id}, 10, 0.0));
        f.Element(70, c.code, c.reference);
        const auto matrix = f.Provider()->GetMatrixElement(1);
        ASSERT_NE(matrix, nullptr) << c.what;
        const auto data = matrix->GetMatrixData();
        EXPECT_EQ(data ? data->GetId() : 0u, c.matrix) << c.what;
    }
}

}  // namespace
