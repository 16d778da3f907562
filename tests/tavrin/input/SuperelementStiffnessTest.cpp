// The checks of a superelement's stiffness as the matrix interface file gives
// it, on the beam of HandBeam.hpp, whose matrix is written by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

#include "HandBeam.hpp"
#include "tavrin/input/SuperelementStiffness.hpp"

namespace {

using SuperelementStiffness::Blocks;
using Kind = SuperelementStiffness::Refusal::Kind;

using handbeam::kBeam;

// The blocks as an AMDSTIFF card holds them: value 6 s + r of block (I, J)
// is the force r at node I of a unit displacement s of node J; `transposed`
// writes each block of two nodes the other way round (value 6 s + r the
// force s at I of a displacement r of J).
Blocks BeamBlocks(bool transposed = false) {
    Blocks blocks;
    for (std::uint64_t I = 1; I <= 2; ++I) {
        for (std::uint64_t J = I; J <= 2; ++J) {
            std::vector<double> v(36);
            for (std::size_t s = 0; s < 6; ++s)
                for (std::size_t r = 0; r < 6; ++r) {
                    const bool swap = transposed && I != J;
                    v[6 * s + r] = swap ? kBeam[6 * (I - 1) + s][6 * (J - 1) + r] : kBeam[6 * (I - 1) + r][6 * (J - 1) + s];
                }
            blocks[{I, J}] = v;
        }
    }
    return blocks;
}

const std::vector<std::array<double, 3>> kEnds(handbeam::kEnds.begin(), handbeam::kEnds.end());

}  // namespace

TEST(SuperelementStiffness, BlocksAssembleIntoTheMatrixOfTheBeam) {
    const auto m = SuperelementStiffness::Assemble(BeamBlocks(), 2);
    ASSERT_EQ(m.Order(), 12u);
    for (std::size_t i = 0; i < 12; ++i)
        for (std::size_t j = 0; j < 12; ++j) EXPECT_EQ(m.At(i, j), kBeam[i][j]) << i << " " << j;
    EXPECT_FALSE(SuperelementStiffness::FirstRefusal(m));
    // A free beam: no rigid-body motion costs force.
    for (double share : SuperelementStiffness::RigidBodyEnergy(m, kEnds)) EXPECT_EQ(share, 0.0);
}

// The blocks between the two nodes written the other way round: the matrix
// stays symmetric, but a sideways translation with a small end rotation
// (v1 = v2 = 1, rz2 = t) has the energy 4e8 t^2 - 2.4e8 t, negative for
// 0 < t < 0.6.
TEST(SuperelementStiffness, TransposedBlocksAreAMotionOfNegativeEnergy) {
    const auto m = SuperelementStiffness::Assemble(BeamBlocks(true), 2);
    const auto refusal = SuperelementStiffness::FirstRefusal(m);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, Kind::NegativeEnergy);
    EXPECT_LT(refusal->value, -1e-6);
    EXPECT_GE(refusal->at.node, 1u);
    EXPECT_LE(refusal->at.node, 2u);
}

// The refusal of `blocks` as not symmetric at the freedoms `at` and `other`
// (node, freedom), in either order.
std::optional<SuperelementStiffness::Refusal> AsymmetryOf(const Blocks& blocks, SuperelementStiffness::Freedom at,
                                                          SuperelementStiffness::Freedom other) {
    const auto refusal = SuperelementStiffness::FirstRefusal(SuperelementStiffness::Assemble(blocks, 2));
    EXPECT_TRUE(refusal);
    if (!refusal) return refusal;
    EXPECT_EQ(refusal->kind, Kind::NotSymmetric);
    const auto same = [](SuperelementStiffness::Freedom a, SuperelementStiffness::Freedom b) {
        return a.node == b.node && a.freedom == b.freedom;
    };
    EXPECT_TRUE((same(refusal->at, at) && same(refusal->other, other)) ||
                (same(refusal->at, other) && same(refusal->other, at)))
        << refusal->at.node << " " << refusal->at.freedom << " " << refusal->other.node << " " << refusal->other.freedom;
    return refusal;
}

// Asymmetry is named by its pair of freedoms: in a node's own block, and
// between a block (1, 2) and a block (2, 1) given as well that is not its
// transpose. Within 1e-6 of the diagonal terms' scale it is rounding.
TEST(SuperelementStiffness, AsymmetryIsNamedByItsFreedoms) {
    {
        Blocks blocks = BeamBlocks();
        blocks[{1, 1}][6 * 5 + 1] = 6.1e7;  // the force v1 of a unit rz1
        const auto refusal = AsymmetryOf(blocks, {1, 2}, {1, 6});
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->entry, 6.1e7);
        EXPECT_EQ(refusal->mirror, 6.0e7);
        // 1e6 / sqrt(1.2e7 x 4e8) = 1.443e-2.
        EXPECT_NEAR(refusal->value, 1.0e6 / std::sqrt(1.2e7 * 4.0e8), 1e-12);
    }
    {
        Blocks blocks = BeamBlocks();
        blocks[{1, 1}][6 * 5 + 1] = 6.0e7 * (1 + 1e-9);  // far below 1e-6 of sqrt(b d) = 6.9e7
        EXPECT_FALSE(SuperelementStiffness::FirstRefusal(SuperelementStiffness::Assemble(blocks, 2)));
    }
    {
        // Block (2, 1) as the card of (1, 2) written the other way: the
        // force r at node 2 of a displacement s of node 1 is K(6 + r, s).
        Blocks blocks = BeamBlocks();
        std::vector<double> v(36);
        for (std::size_t s = 0; s < 6; ++s)
            for (std::size_t r = 0; r < 6; ++r) v[6 * s + r] = kBeam[6 + r][s];
        blocks[{2, 1}] = v;
        EXPECT_FALSE(SuperelementStiffness::FirstRefusal(SuperelementStiffness::Assemble(blocks, 2)));
        v[6 * 1 + 5] = -5.0e7;  // the force rz2 of a unit v1: 6e7 in the beam
        blocks[{2, 1}] = v;
        AsymmetryOf(blocks, {2, 6}, {1, 2});
    }
}

// A negative diagonal term, and a freedom without stiffness that is coupled
// to another, are motions of negative energy at that freedom.
TEST(SuperelementStiffness, NegativeOrMissingDiagonalTermsAreNamed) {
    {
        Blocks blocks = BeamBlocks();
        blocks[{2, 2}][6 * 3 + 3] = -1.0e8;  // rx2
        const auto refusal = SuperelementStiffness::FirstRefusal(SuperelementStiffness::Assemble(blocks, 2));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, Kind::NegativeEnergy);
        EXPECT_EQ(refusal->at.node, 2u);
        EXPECT_EQ(refusal->at.freedom, 4);
    }
    {
        Blocks blocks = BeamBlocks();
        blocks[{1, 1}][0] = 0.0;  // u1 without stiffness, still coupled to u2
        const auto refusal = SuperelementStiffness::FirstRefusal(SuperelementStiffness::Assemble(blocks, 2));
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->kind, Kind::NegativeEnergy);
        EXPECT_EQ(refusal->at.node, 1u);
        EXPECT_EQ(refusal->at.freedom, 1);
    }
}

// Springs between two nodes (k on each node's diagonal, -k between them, per
// freedom, as the example jacket's deck): every translation costs nothing,
// a rotation about z through the centre (5, 0, 0) moves the nodes by -5 and
// +5 along y: the energy 1e8 (10)^2 = 1e10 against the freedoms' own 1e8 x
// 2 x 25 + 2 x 1e10 = 2.5e10 (the rotations of the nodes cost nothing).
TEST(SuperelementStiffness, SpringsBetweenTheNodesAreNotFreeUnderRotation) {
    Blocks blocks;
    for (std::uint64_t I = 1; I <= 2; ++I)
        for (std::uint64_t J = I; J <= 2; ++J) {
            std::vector<double> v(36, 0.0);
            for (std::size_t k = 0; k < 6; ++k) v[7 * k] = (I == J ? 1.0 : -1.0) * (k < 3 ? 1.0e8 : 1.0e10);
            blocks[{I, J}] = v;
        }
    const auto m = SuperelementStiffness::Assemble(blocks, 2);
    EXPECT_FALSE(SuperelementStiffness::FirstRefusal(m));
    const auto share = SuperelementStiffness::RigidBodyEnergy(m, kEnds);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(share[static_cast<std::size_t>(t)], 0.0) << t;
    EXPECT_NEAR(share[4], 0.4, 1e-12);  // about y: w -5 and +5, as about z
    EXPECT_NEAR(share[5], 1.0e10 / 2.5e10, 1e-12);
}

// Blocks of nodes beyond the superelement's node list, and blocks of
// another size, are not part of it.
TEST(SuperelementStiffness, BlocksOutsideTheNodeListAreLeftOut) {
    Blocks blocks = BeamBlocks();
    blocks[{2, 3}] = std::vector<double>(36, -1.0);
    blocks[{1, 3}] = std::vector<double>(35, -1.0);
    const auto m = SuperelementStiffness::Assemble(blocks, 2);
    EXPECT_EQ(m.Order(), 12u);
    EXPECT_FALSE(SuperelementStiffness::FirstRefusal(m));
}
