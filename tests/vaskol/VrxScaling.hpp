#pragma once
// "VASKOL.VRX" of a run with the unit factors (F, L) against the run with
// factors 1: every number of a card is L^a F^b times the number of the run
// with factors 1, (a, b) the dimension of its field, to the digits the file
// keeps. Shared by the unit-factor tests of the generator and the runs of
// the examples.
#include "SoilDescriptionFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace vaskoltest {

// a against f b: rel of the larger, plus floor (in the units of b). The
// first mismatches are kept with their place, and their count.
struct ScaledCompare {
    std::string what;
    int count = 0;
    std::string text;
    void operator()(double a, double b, double f, double rel, double floor, const std::string& where) {
        const double want = f * b;
        if (std::fabs(a - want) <= rel * std::max(std::fabs(a), std::fabs(want)) + floor * std::fabs(f)) return;
        if (++count <= 10) text += "\n  " + where + ": " + std::to_string(a) + " is not " + std::to_string(f) + " x " +
                                   std::to_string(b);
    }
};

// The dimension (length power, force power) of number k (0: the count) of
// a card of "VASKOL.VRX".
inline std::pair<int, int> VrxDimension(const std::string& card, std::size_t k) {
    const std::pair<int, int> one{0, 0}, length{1, 0}, stress{-2, 1};
    if (card == "RDSOILDI") return k == 3 ? length : one;
    if (card == "RDSOIPRF") return k == 3 || k == 4 ? length : k == 9 ? stress : k == 10 ? std::pair{-3, 1} : one;
    if (card == "RDSOIDSP") return k >= 3 ? length : one;
    if (card == "RVSOILAY") {
        if (k >= 3 && k <= 5) return length;
        if (k == 6) return {-3, 1};
        if (k == 8 || k == 9 || k == 10 || k == 12 || k == 13) return stress;
        return one;
    }
    if (card == "RVSOILPY" || card == "RVSOILQZ" || card == "RVSOILTZ") {
        if (k == 4) return stress;
        if (k == 5) return {-3, 1};
        if (k == 6) return card == "RVSOILPY" ? one : stress;
        if (k >= 8) return (k - 8) % 2 == 0 ? stress : length;
        return one;
    }
    // Monopile curves: (moment or shear, rotation or displacement) pairs.
    if (k >= 5 && (k - 5) % 2 == 0) return card == "RVSOILBM" ? std::pair{1, 1} : std::pair{0, 1};
    if (k >= 5) return card == "RVSOILBS" ? length : one;
    return one;
}

// The cards of the run with factors (F, L), s, against those of the run
// with factors 1: the same cards and texts, every number scaled (the date
// and the identification apart).
inline void CompareVrx(const std::vector<Card>& s, const std::vector<Card>& one, double F, double L,
                       ScaledCompare& cmp) {
    ASSERT_EQ(s.size(), one.size()) << cmp.what;
    for (std::size_t g = 0; g < one.size(); ++g) {
        const std::string name = one[g].name;
        ASSERT_EQ(s[g].name, name) << cmp.what << " card " << g;
        if (name == "DATE" || name == "IDENT") continue;
        EXPECT_EQ(s[g].text, one[g].text) << cmp.what << " " << name;
        const auto& a = s[g].numbers;
        const auto& b = one[g].numbers;
        ASSERT_EQ(a.size(), b.size()) << cmp.what << " " << name;
        for (std::size_t k = 0; k < b.size(); ++k) {
            const auto [la, fb] = VrxDimension(name, k);
            cmp(a[k], b[k], std::pow(L, la) * std::pow(F, fb), 2e-8, 1e-12,
                "VASKOL.VRX card " + std::to_string(g) + " " + name + " number " + std::to_string(k + 1));
        }
    }
}

}  // namespace vaskoltest
