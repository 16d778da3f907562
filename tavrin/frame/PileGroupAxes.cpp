/*
 * Turns pile-group stiffness blocks and points into the superstructure's axes: STFTRA rotates
 * every 3 x 3 block of a column-major matrix in place, SuperstructurePosition applies
 * COS-transpose and the offsets, and Extent with OffsetBeyondExtent checks the offsets against the
 * node spread.
 */
#include "tavrin/frame/PileGroupAxes.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

void STFTRA(int n, const double* R, double* K) {
    if (n < 3 || n % 3 != 0) return;
    const std::size_t N = static_cast<std::size_t>(n);
    // For n = 6 these loops visit four blocks, with b and d each taking 0 and 3.
    for (std::size_t b = 0; b < N; b += 3)
        for (std::size_t d = 0; d < N; d += 3) {
            // W = R K_bd, then K_bd = W R-transpose: plain 3 x 3 products.
            double W[9];
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j) {
                    double s = 0.0;
                    // R[i + 3k] is R(i, k) and K[(b + k) + N(d + j)] is K_bd(k, j) in column-major
                    // storage.
                    for (std::size_t k = 0; k < 3; ++k) s += R[i + 3 * k] * K[(b + k) + N * (d + j)];
                    W[i + 3 * j] = s;
                }
            // The whole product W is formed before the block is overwritten, which lets the result
            // go back into K in place.
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j) {
                    double s = 0.0;
                    for (std::size_t k = 0; k < 3; ++k) s += W[i + 3 * k] * R[j + 3 * k];
                    K[(b + i) + N * (d + j)] = s;
                }
        }
}

namespace PileGroupAxes {

TavrinCommon::Real3 SuperstructurePosition(const TavrinCommon& cmn, const TavrinCommon::Real3& point) {
    if (cmn.NOTRAN != 0) return point;
    // c[3 (i - 1) + (j - 1)] is COS_ij: component j of the result sums
    // COS_ij times pile-group component i.
    const auto& c = cmn.COS.values;
    const double x = point[0], y = point[1], z = point[2];
    // With COS the identity and D = (10, 0, 0), the point (1, 2, 3) gives (11, 2, 3).
    return {c[0] * x + c[3] * y + c[6] * z + cmn.DELTAX, c[1] * x + c[4] * y + c[7] * z + cmn.DELTAY,
            c[2] * x + c[5] * y + c[8] * z + cmn.DELTAZ};
}

TavrinCommon::Real3 HeadPosition(const TavrinCommon& cmn, int pile) {
    // The zero default goes through the transformation too, so with the transformation on, a pile
    // without nodes lands at D.
    TavrinCommon::Real3 head{};
    if (pile >= 1) {
        const std::size_t i = static_cast<std::size_t>(pile - 1);
        if (i < cmn.XNOD.size() && i < cmn.YNOD.size() && i < cmn.ZNOD.size() && !cmn.XNOD[i].empty() &&
            !cmn.YNOD[i].empty() && !cmn.ZNOD[i].empty())
            head = {cmn.XNOD[i][0], cmn.YNOD[i][0], cmn.ZNOD[i][0]};
    }
    return SuperstructurePosition(cmn, head);
}

double Extent(const std::vector<TavrinCommon::Real3>& points) {
    double extent = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        // No points give an extent of 0.
        if (points.empty()) break;
        double lo = points.front()[k], hi = lo;
        for (const auto& p : points) {
            lo = std::min(lo, p[k]);
            hi = std::max(hi, p[k]);
        }
        // Points (0, 0, 0) and (3, -1, 5) spread 3, 1 and 5, so the extent is 5.
        extent = std::max(extent, hi - lo);
    }
    return extent;
}

int OffsetBeyondExtent(const TavrinCommon& cmn, double extent) {
    const double offsets[3] = {cmn.DELTAX, cmn.DELTAY, cmn.DELTAZ};
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(offsets[k]) <= kLargestOffsetRatio * extent)) return k + 1;
    return 0;
}

}  // namespace PileGroupAxes
