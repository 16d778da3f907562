/*
 * Assembles the superelement's dense matrix from its node blocks and tests it in the order the
 * analysis needs. Assemble builds the column-major matrix that FirstRefusal and RigidBodyEnergy
 * both read. FirstRefusal checks symmetry first, then the sign of each diagonal term, then the
 * smallest eigenvalue of the unit-diagonal matrix through LAPACKE_dsyev. RigidBodyEnergy applies
 * the six rigid-body motions to the same matrix and compares each energy with that of its
 * diagonal.
 */
#include "tavrin/input/SuperelementStiffness.hpp"

#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace SuperelementStiffness {

namespace {

constexpr std::size_t kBlockValues = 36;
// Relative to the geometric mean of the two diagonal terms, not an absolute difference.
constexpr double kSymmetryTolerance = 1.0e-6;
constexpr double kEigenvalueTolerance = 1.0e-6;

// Freedom i belongs to node i / 6 with freedom i % 6 + 1: i = 13 gives nodes[2], freedom 2.
Freedom FreedomOf(const Assembled& a, std::size_t i) { return {a.nodes[i / 6], static_cast<int>(i % 6) + 1}; }

}  // namespace

Assembled Assemble(const Blocks& blocks, std::uint64_t nodeCount) {
    Assembled a;
    // A block with a node outside 1 .. nodeCount or without 36 values adds neither nodes nor
    // entries.
    const auto usable = [&](const Blocks::value_type& b) {
        return b.first.first >= 1 && b.first.first <= nodeCount && b.first.second >= 1 &&
               b.first.second <= nodeCount && b.second.size() == kBlockValues;
    };
    // The set sorts and removes duplicates, giving the ascending list that the lower_bound lookup
    // in index relies on.
    std::set<std::uint64_t> nodes;
    for (const auto& b : blocks) {
        if (!usable(b)) continue;
        nodes.insert(b.first.first);
        nodes.insert(b.first.second);
    }
    a.nodes.assign(nodes.begin(), nodes.end());
    const std::size_t n = a.Order();
    a.K.assign(n * n, 0.0);
    const auto index = [&](std::uint64_t node) {
        return static_cast<std::size_t>(std::lower_bound(a.nodes.begin(), a.nodes.end(), node) - a.nodes.begin());
    };
    // K(6 I + r, 6 J + s) = value 6 s + r of block (I, J); the block of
    // (J, I), when it is not given, is the transpose.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& b : blocks) {
            if (!usable(b)) continue;
            const auto [I, J] = b.first;
            // The second pass writes only transposes, skipping diagonal blocks and any pair whose
            // (J, I) key is in the map.
            if (pass == 1 && (I == J || blocks.count({J, I}) != 0)) continue;
            const std::size_t row = 6 * index(pass == 0 ? I : J), column = 6 * index(pass == 0 ? J : I);
            for (std::size_t r = 0; r < 6; ++r) {
                for (std::size_t s = 0; s < 6; ++s) {
                    // Value 6 s + r goes to row r, column s of the block: r = 1, s = 2 reads value
                    // 13 into K(6I + 1, 6J + 2).
                    const double v = b.second[6 * s + r];
                    if (pass == 0) {
                        a.K[(row + r) + n * (column + s)] = v;
                    } else {
                        // Rows and columns are swapped at position (J, I), placing the transpose
                        // of block (I, J).
                        a.K[(row + s) + n * (column + r)] = v;
                    }
                }
            }
        }
    }
    return a;
}

std::optional<Refusal> FirstRefusal(const Assembled& a) {
    const std::size_t n = a.Order();
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            // With both diagonal terms zero the scale is 0, so any nonzero difference is refused;
            // the negated test also refuses NaN.
            const double scale = std::sqrt(std::fabs(a.At(i, i) * a.At(j, j)));
            const double difference = std::fabs(a.At(i, j) - a.At(j, i));
            if (!(difference <= kSymmetryTolerance * scale)) {
                Refusal r;
                r.kind = Refusal::Kind::NotSymmetric;
                r.at = FreedomOf(a, i);
                r.other = FreedomOf(a, j);
                // An infinite ratio marks a difference against a zero scale.
                r.value = scale > 0.0 ? difference / scale : std::numeric_limits<double>::infinity();
                r.entry = a.At(i, j);
                r.mirror = a.At(j, i);
                return r;
            }
        }
    }
    // The freedoms with stiffness; one without must have none to others.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = a.At(i, i);
        bool coupled = false;
        // Couplings are only searched when the diagonal term is not positive, since only then do
        // they matter.
        for (std::size_t j = 0; j < n && d <= 0.0; ++j) coupled = coupled || (j != i && a.At(i, j) != 0.0);
        if (d < 0.0 || (d == 0.0 && coupled)) {
            Refusal r;
            r.kind = Refusal::Kind::NegativeEnergy;
            r.at = FreedomOf(a, i);
            // Here value is no eigenvalue: -1 marks a negative diagonal term, 0 a zero one with
            // couplings.
            r.value = d < 0.0 ? -1.0 : 0.0;
            return r;
        }
        // A freedom with a zero diagonal term and no couplings holds no energy and is left out of
        // the eigenvalue test.
        if (d > 0.0) kept.push_back(i);
    }
    const std::size_t m = kept.size();
    // With no freedom left there is nothing to refuse.
    if (m == 0) return std::nullopt;
    // The matrix scaled to a unit diagonal: its eigenvalues do not depend on
    // the units of the freedoms.
    std::vector<double> S(m * m), w(m);
    for (std::size_t q = 0; q < m; ++q)
        for (std::size_t p = 0; p < m; ++p)
            S[p + m * q] = a.At(kept[p], kept[q]) / std::sqrt(a.At(kept[p], kept[p]) * a.At(kept[q], kept[q]));
    const lapack_int order = static_cast<lapack_int>(m);
    // With 'V', dsyev returns the eigenvalues ascending in w and overwrites S with the
    // eigenvectors, column 0 belonging to w[0]; a nonzero status is refused as well.
    if (LAPACKE_dsyev(LAPACK_COL_MAJOR, 'V', 'U', order, S.data(), order, w.data()) != 0 || !(w[0] >= -kEigenvalueTolerance)) {
        // The freedom that takes the largest part of that motion.
        std::size_t largest = 0;
        // S[0 .. m-1] is column 0, the eigenvector of the smallest eigenvalue.
        for (std::size_t p = 1; p < m; ++p)
            if (std::fabs(S[p]) > std::fabs(S[largest])) largest = p;
        Refusal r;
        r.kind = Refusal::Kind::NegativeEnergy;
        r.at = FreedomOf(a, kept[largest]);
        r.value = w[0];
        return r;
    }
    return std::nullopt;
}

std::array<double, 6> RigidBodyEnergy(const Assembled& a, const std::vector<std::array<double, 3>>& coordinates) {
    std::array<double, 6> share{};
    const std::size_t n = a.Order();
    if (n == 0) return share;
    const auto at = [&](std::uint64_t node) {
        // A node position without coordinates is placed at the origin.
        return node >= 1 && node <= coordinates.size() ? coordinates[node - 1] : std::array<double, 3>{0.0, 0.0, 0.0};
    };
    std::array<double, 3> centre{};
    for (const auto node : a.nodes)
        for (std::size_t k = 0; k < 3; ++k) centre[k] += at(node)[k] / static_cast<double>(a.nodes.size());
    for (std::size_t motion = 0; motion < 6; ++motion) {
        std::vector<double> u(n, 0.0);
        for (std::size_t p = 0; p < a.nodes.size(); ++p) {
            const auto x = at(a.nodes[p]);
            const double d[3] = {x[0] - centre[0], x[1] - centre[1], x[2] - centre[2]};
            double* v = &u[6 * p];
            if (motion < 3) {
                // A translation sets only the matching displacement freedom of every node to 1.
                v[motion] = 1.0;
                continue;
            }
            // A unit rotation about axis e: the displacement e x d.
            const std::size_t e = motion - 3, f = (e + 1) % 3, g = (e + 2) % 3;
            // For axis x (e = 0, f = 1, g = 2), this gives the displacement (0, -d_z, d_y), which
            // is e x d; the rotational freedom 3 + e is set to 1.
            v[g] = d[f];
            v[f] = -d[g];
            v[motion] = 1.0;
        }
        double energy = 0.0, own = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            // A column j with u[j] = 0 contributes nothing to either sum.
            if (u[j] == 0.0) continue;
            own += a.At(j, j) * u[j] * u[j];
            for (std::size_t i = 0; i < n; ++i) energy += u[i] * a.At(i, j) * u[j];
        }
        // Zero when the motion's freedoms have no stiffness of their own, which also avoids
        // dividing by zero.
        share[motion] = own > 0.0 ? std::fabs(energy) / own : 0.0;
    }
    return share;
}

}  // namespace SuperelementStiffness
