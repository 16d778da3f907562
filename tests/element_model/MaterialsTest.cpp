// Isotropic materials and matrix data, with the blocks that wait for their
// AMATRIX card.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CardFixtures.hpp"
#include "element_model/Materials.hpp"

namespace {

using namespace Corvel::ElementModel::Materials;
using elementmodeltest::Fields;
using elementmodeltest::FieldsPadded;
using Reals = std::vector<double>;
using Keys = std::vector<KeyPair>;

// Twelve numbers make a complete AMATRIX card; the 11-number card in the blocks test keeps
// nothing.
std::vector<double> Matrix(double id) { return FieldsPadded({id}, 10, 0.0); }  // 12 numbers

// An AMDSTIFF card of a rows x columns block whose values are 1, 2, 3 ...,
// holding `count` of them.
std::vector<double> Stiffness(double id, double a, double b, double code, std::size_t count) {
    // v[0] is filled in last with the card's full length; e.g. Stiffness(1, 1, 1, 6006, 36) gives
    // 41 numbers and v[0] = 41.
    std::vector<double> v{0, id, a, b, code};
    for (std::size_t i = 1; i <= count; ++i) v.push_back(double(i));
    v[0] = double(v.size());
    return v;
}

// v[5] holds the block length and v[0] the card length, so Load(1, 3, 1, {1, 2}) is {8, 1, 3, 1,
// 0, 2, 1, 2}.
std::vector<double> Load(double id, double a, double b, std::vector<double> block) {
    std::vector<double> v{0, id, a, b, 0, double(block.size())};
    v.insert(v.end(), block.begin(), block.end());
    v[0] = double(v.size());
    return v;
}

TEST(Materials, IsotropicMaterials) {
    VRXMaterialManager materials;
    // The name carries a trailing space and the card is still read. Eight numbers are enough, and
    // value 8 then reads 0.
    materials.AddCard("MISOSEL ", Fields({3, 2.1e11, 0.3, 7850, 5, 1.2e-5, 77}));   // 8 numbers
    materials.AddCard("MISOSEL", Fields({3, 1, 1, 1, 1, 1, 1, 1}));                  // id 3 again: ignored
    materials.AddCard("MISOSEL", Fields({4, 2.0e11, 0.25, 7800, 6, 1.1e-5, 0, 3.55e8}));  // 9 numbers
    // The test expects no material with id 1 afterwards, so 0.7 does not become id 1.
    materials.AddCard("MISOSEL", Fields({0.7, 1, 1, 1, 1, 1, 1, 1}));                // below 1: not rounded to 1
    materials.AddCard("MISOSEL", Fields({5, 1, 1, 1, 1}));                           // 6 numbers: nothing
    const auto m3 = materials.GetIsotropicMaterial(3);
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(m3->GetId(), 3u);
    EXPECT_EQ(m3->GetYoungsModulus(), 2.1e11);
    EXPECT_EQ(m3->GetPoissonsRatio(), 0.3);
    EXPECT_EQ(m3->GetValue4(), 7850);
    EXPECT_EQ(m3->GetValue5(), 5);
    EXPECT_EQ(m3->GetValue6(), 1.2e-5);
    EXPECT_EQ(m3->GetValue8(), 0.0);
    EXPECT_EQ(m3->GetName(), "");
    EXPECT_EQ(materials.GetIsotropicMaterial(4)->GetValue8(), 3.55e8);
    EXPECT_EQ(materials.GetIsotropicMaterial(1), nullptr);
    EXPECT_EQ(materials.GetIsotropicMaterial(5), nullptr);
    // Materials come back ordered by id.
    const auto all = materials.GetIsotropicMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->GetId(), 3u);
    EXPECT_EQ(all[1]->GetId(), 4u);
    // A name set through the returned pointer shows in a later lookup, so both refer to the same
    // object.
    m3->SetName("STEEL");
    EXPECT_EQ(materials.GetIsotropicMaterial(3)->GetName(), "STEEL");
}

// A block that arrives before its matrix waits and attaches when the AMATRIX card comes. A block
// with too few values, like 35 of 36, is dropped in either order, and a block for another id or
// for id 0.7 never attaches to matrix 1.
TEST(Materials, BlocksAttachWhetherTheyComeBeforeOrAfterTheirMatrix) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::vector<double>>> cards;
        bool hasStiffness, hasLoad;
    } cases[] = {
        {"stiffness before", {{"AMDSTIFF", Stiffness(1, 1, 1, 6006, 36)}, {"AMATRIX", Matrix(1)}}, true, false},
        {"stiffness after", {{"AMATRIX", Matrix(1)}, {"AMDSTIFF", Stiffness(1, 1, 1, 6006, 36)}}, true, false},
        {"35 values of 36", {{"AMATRIX", Matrix(1)}, {"AMDSTIFF", Stiffness(1, 1, 1, 6006, 35)}}, false, false},
        {"35 values, pending", {{"AMDSTIFF", Stiffness(1, 1, 1, 6006, 35)}, {"AMATRIX", Matrix(1)}}, false, false},
        {"load before", {{"AMDLOAD", Load(1, 1, 2, {1, 2, 3})}, {"AMATRIX", Matrix(1)}}, false, true},
        {"load of another matrix", {{"AMDLOAD", Load(2, 1, 2, {1, 2, 3})}, {"AMATRIX", Matrix(1)}}, false, false},
        {"block of id 0.7", {{"AMDLOAD", Load(0.7, 1, 2, {1})}, {"AMATRIX", Matrix(1)}}, false, false},
        {"matrix of 11 numbers keeps nothing, blocks wait for a complete one",
         {{"AMDSTIFF", Stiffness(1, 1, 1, 1001, 1)},
          {"AMATRIX", FieldsPadded({1}, 9, 0.0)},
          {"AMDLOAD", Load(1, 1, 2, {4})},
          {"AMATRIX", Matrix(1)}},
         true, true},
        // A negative dimension code wraps to a huge block size: too short, no read past the card.
        {"negative dimension code",
         {{"AMATRIX", Matrix(1)}, {"AMDSTIFF", Stiffness(1, 1, 1, -617.5, 3)}}, false, false},
        {"load count 2^64 - 2", {{"AMATRIX", Matrix(1)}, {"AMDLOAD", Fields({1, 1, 2, 0, -3, 1, 2})}}, false, false},
    };
    for (const auto& c : cases) {
        VRXMaterialManager materials;
        for (const auto& [name, values] : c.cards) materials.AddCard(name, values);
        const auto data = materials.GetMatrixData(1);
        ASSERT_NE(data, nullptr) << c.what;
        EXPECT_EQ(data->HasStiffness(), c.hasStiffness) << c.what;
        EXPECT_EQ(data->HasLoad(), c.hasLoad) << c.what;
    }
}

TEST(Materials, BlockContentsAndKeys) {
    VRXMaterialManager materials;
    materials.AddCard("AMDSTIFF", Stiffness(1, 2, 1, 1001, 1));
    // Two pending blocks share key (2, 1); GetStiffness returns the later one, with six values.
    materials.AddCard("AMDSTIFF", Stiffness(1, 2, 1, 2003, 6));  // same key, pending twice: the later wins
    materials.AddCard("AMATRIX", Matrix(1));
    // The value 1.4 reads as 1, giving key (1, 1).
    materials.AddCard("AMDSTIFF", Stiffness(1, 1, 1.4, 1002, 2));
    materials.AddCard("AMDLOAD", Load(1, 3, 1, {1, 2}));
    materials.AddCard("AMDLOAD", Load(1, 3, 1, {7, 8, 9}));  // same key: the later block is kept
    materials.AddCard("AMDLOAD", Load(1, 1, 9, {5}));
    materials.AddCard("AMATRIX", FieldsPadded({1, 99}, 9, 0.0));  // second AMATRIX of id 1: ignored
    const auto data = materials.GetMatrixData(1);
    EXPECT_EQ(data->GetId(), 1u);
    EXPECT_EQ(data->GetStiffness({2, 1}), (Reals{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data->GetStiffness({1, 1}), (Reals{1, 2}));
    // Keys come back sorted, (1, 1) before (2, 1), though (2, 1) arrived first.
    EXPECT_EQ(data->GetStiffnessKeys(), (Keys{{1, 1}, {2, 1}}));
    EXPECT_EQ(data->GetLoad({3, 1}), (Reals{7, 8, 9}));
    EXPECT_EQ(data->GetLoadKeys(), (Keys{{1, 9}, {3, 1}}));
    // An unknown key returns an empty vector.
    EXPECT_TRUE(data->GetStiffness({9, 9}).empty());
    EXPECT_TRUE(data->GetLoad({2, 1}).empty());
    materials.AddCard("AMATRIX", Matrix(4));
    materials.AddCard("AMATRIX", Matrix(2));
    // Matrix data comes back ordered by id, 1, 2, 4, though 4 was added before 2.
    const auto all = materials.GetAllMatrixData();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->GetId(), 1u);
    EXPECT_EQ(all[1]->GetId(), 2u);
    EXPECT_EQ(all[2]->GetId(), 4u);
    EXPECT_EQ(materials.GetMatrixData(3), nullptr);
}

// When the matrix exists, a block card too short to hold its size field throws at once. A pending
// one throws only when its AMATRIX arrives, and matrix 2 is then not stored.
TEST(Materials, BlockCardsTooShortForTheirSizeFieldThrowWhenApplied) {
    VRXMaterialManager materials;
    materials.AddCard("AMATRIX", Matrix(1));
    EXPECT_THROW(materials.AddCard("AMDLOAD", Fields({1, 1, 2, 0})), std::out_of_range);    // 5 numbers
    EXPECT_THROW(materials.AddCard("AMDSTIFF", Fields({1, 1, 2})), std::out_of_range);      // 4 numbers
    materials.AddCard("AMDSTIFF", Fields({2, 1, 2}));  // pending: nothing happens yet
    EXPECT_THROW(materials.AddCard("AMATRIX", Matrix(2)), std::out_of_range);
    EXPECT_EQ(materials.GetMatrixData(2), nullptr);
}

}  // namespace
