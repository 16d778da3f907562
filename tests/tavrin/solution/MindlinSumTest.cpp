// The interaction sum of a few receiving nodes: the vector form gives the
// bits of the scalar one, and both give V r summed in the list's order.
#include "tavrin/solution/MindlinSum.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// Two piles of 5 and 3 elements and two point forces.
struct Sources {
    // Flat reaction triples: element e (from 1) of pile p reads three values from start[p - 1] + 3
    // (e - 1), so pile 1's five elements fill 0..14 and pile 2's three fill 15..23.
    std::vector<double> reactions;
    std::vector<std::size_t> start{0, 15, 24};
    // Point forces for entries of source pile 0; the hand sum below scales force 1 by both scale
    // factors, 3 x 0.7 x 1.3.
    std::vector<double> fx{3.0, -1.5}, fy{0.25, 2.0}, fz{-7.0, 1e-3};
    Mindlin::SumSources Get() const {
        Mindlin::SumSources s;
        s.reactions = reactions.data();
        s.pileStart = start.data();
        s.forceX = fx.data();
        s.forceY = fy.data();
        s.forceZ = fz.data();
        s.forceScale1 = 0.7;
        s.forceScale2 = 1.3;
        return s;
    }
};

MindlinEntry Entry(int pile, int source, std::array<double, 9> values) {
    MindlinEntry e;
    e.sourcePile = pile;
    e.source = source;
    e.values = values;
    return e;
}

bool SameBits(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

// A hand-worked sum: one element of each pile and a point force.
TEST(MindlinSum, ValuesTimesReactionsInOrder) {
    Sources src;
    src.reactions.assign(24, 0.0);
    // Pile 1 element 2: r = (1, 2, 3); pile 2 element 3: r = (-1, 0.5, 4).
    src.reactions[3] = 1, src.reactions[4] = 2, src.reactions[5] = 3;
    src.reactions[21] = -1, src.reactions[22] = 0.5, src.reactions[23] = 4;
    const std::vector<MindlinEntry> list = {
        Entry(1, 2, {1, 0, 0, 0, 1, 0, 0, 0, 1}),        // identity: (1, 2, 3)
        Entry(2, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}),        // columns: -1*(1,2,3) + 0.5*(4,5,6) + 4*(7,8,9)
        Entry(0, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0}),        // point force 1: (3, 0, 0) * 0.7 * 1.3
    };
    // Trace of x: 1 from the identity entry, -1 x 1 + 0.5 x 4 + 4 x 7 = 29 from the second entry's
    // columns, plus 3 x 0.7 x 1.3 from the point force.
    const double expected[3] = {1 + (-1 + 2 + 28) + 3 * 0.7 * 1.3, 2 + (-2 + 2.5 + 32), 3 + (-3 + 3 + 36)};
    // Both kernels get the same input and each must meet the hand sums.
    for (const auto kernel : {Mindlin::SumKernel::Scalar, Mindlin::SumKernel::Vector}) {
        const MindlinTable::List lists[1] = {MindlinTable::List(list)};
        double sums[1][3];
        Mindlin::SumLists(src.Get(), lists, sums, kernel);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(sums[0][k], expected[k], 1e-12) << k;
    }
}

// Random lists of every count from one to the most, of unequal lengths,
// with values of every size, signed zeros, subnormals and infinities: the
// vector sums have the scalar sums' bits.
TEST(MindlinSum, VectorSumHasTheBitsOfTheScalarSum) {
    if (!Mindlin::VectorSumAvailable()) GTEST_SKIP() << "this processor has no vector sum";
    std::mt19937_64 random(77);
    // One value in sixteen is -0.0, one a small multiple of the least subnormal and one infinity
    // or 1e300, so sums and products can overflow or give NaN; the rest have magnitudes below
    // 2^60.
    auto value = [&]() {
        switch (random() % 16) {
            case 0:
                return -0.0;
            case 1:
                return std::numeric_limits<double>::denorm_min() * static_cast<double>(random() % 1000);
            case 2:
                return random() % 2 ? std::numeric_limits<double>::infinity() : 1e300;
            default:
                return std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                  std::uniform_int_distribution<int>(-60, 60)(random));
        }
    };
    Sources src;
    src.reactions.resize(24);
    for (int round = 0; round < 400; ++round) {
        for (double& r : src.reactions) r = value();
        // Between one and kMaxSumLists lists each round; a length of 0 to 39 leaves some lists
        // empty.
        const std::size_t count = 1 + random() % Mindlin::kMaxSumLists;
        std::vector<std::vector<MindlinEntry>> entries(count);
        std::vector<MindlinTable::List> lists;
        for (auto& list : entries) {
            const std::size_t length = random() % 40;
            for (std::size_t e = 0; e < length; ++e) {
                std::array<double, 9> v;
                for (double& x : v) x = value();
                // Kind 0 (one in five) is point force 1 or 2, kinds 1 and 2 an element 1..5 of
                // pile 1, kinds 3 and 4 an element 1..3 of pile 2, each within its source's range.
                const int kind = static_cast<int>(random() % 5);
                if (kind == 0)
                    list.push_back(Entry(0, 1 + static_cast<int>(random() % 2), v));
                else if (kind < 3)
                    list.push_back(Entry(1, 1 + static_cast<int>(random() % 5), v));
                else
                    list.push_back(Entry(2, 1 + static_cast<int>(random() % 3), v));
            }
            lists.emplace_back(list);
        }
        // Only the first count rows of each array are compared.
        double scalar[Mindlin::kMaxSumLists][3], vector[Mindlin::kMaxSumLists][3];
        Mindlin::SumLists(src.Get(), lists, scalar, Mindlin::SumKernel::Scalar);
        Mindlin::SumLists(src.Get(), lists, vector, Mindlin::SumKernel::Vector);
        for (std::size_t q = 0; q < count; ++q)
            for (int k = 0; k < 3; ++k)
                ASSERT_TRUE(SameBits(scalar[q][k], vector[q][k]))
                    << "round " << round << " list " << q << " component " << k << ": " << scalar[q][k] << " against "
                    << vector[q][k];
    }
}

TEST(MindlinSum, MoreListsThanSummedTogetherIsAProgramFault) {
    Sources src;
    src.reactions.assign(24, 1.0);
    // One list more than kMaxSumLists, all default-constructed and empty, so the count alone must
    // raise logic_error; the call passes no kernel choice.
    std::vector<MindlinTable::List> lists(Mindlin::kMaxSumLists + 1);
    double sums[Mindlin::kMaxSumLists + 1][3];
    EXPECT_THROW(Mindlin::SumLists(src.Get(), lists, sums), std::logic_error);
}
