#pragma once
// A 6 x 6 linear system solved in the tests by Gauss elimination with row
// pivoting, independently of the program's own solvers.
#include <array>
#include <cmath>
#include <utility>

namespace testsupport {

using Six = std::array<double, 6>;
using Matrix6 = std::array<Six, 6>;

// Solves K u = f.
inline Six Solve6(Matrix6 K, Six f) {
    for (int i = 0; i < 6; ++i) {
        int p = i;
        for (int r = i + 1; r < 6; ++r)
            if (std::fabs(K[r][i]) > std::fabs(K[p][i])) p = r;
        std::swap(K[i], K[p]);
        std::swap(f[i], f[p]);
        for (int r = i + 1; r < 6; ++r) {
            const double m = K[r][i] / K[i][i];
            for (int c = i; c < 6; ++c) K[r][c] -= m * K[i][c];
            f[r] -= m * f[i];
        }
    }
    Six u{};
    for (int i = 5; i >= 0; --i) {
        double s = f[i];
        for (int c = i + 1; c < 6; ++c) s -= K[i][c] * u[c];
        u[i] = s / K[i][i];
    }
    return u;
}

}  // namespace testsupport
