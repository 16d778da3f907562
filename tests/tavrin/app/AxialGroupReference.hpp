#pragma once
// A direct solution of the linear axial problem of a group of vertical piles
// that interact through an elastic half-space, written for the tests and
// independent of the program's routines: every pile is a chain of bars with
// linear t-z springs (the spring force varies linearly along an element
// between its node values, for which linear bar elements with their
// consistent loads give the exact node displacements), the springs act on
// the pile's displacement relative to the soil's, and the soil displacement
// at a node is Mindlin's vertical displacement under the vertical soil
// reactions of the other piles' elements, each a point force at its
// element's centre. The springs, the bars, the reactions and the soil
// displacements are solved together in one linear system: no iteration.
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace axialgroup {

// Mindlin (1936): vertical displacement at depth z, horizontal distance r,
// of a vertical unit force at depth c in a half-space of modulus E and
// Poisson's ratio nu.
inline double MindlinVertical(double r, double z, double c, double E, double nu) {
    const double pi = 3.14159265358979323846;
    const double R1 = std::sqrt(r * r + (z - c) * (z - c));
    const double R2 = std::sqrt(r * r + (z + c) * (z + c));
    const double m = 3.0 - 4.0 * nu;
    const double bracket = m / R1 + (8.0 * (1.0 - nu) * (1.0 - nu) - m) / R2 + (z - c) * (z - c) / (R1 * R1 * R1) +
                           (m * (z + c) * (z + c) - 2.0 * c * z) / (R2 * R2 * R2) +
                           6.0 * c * z * (z + c) * (z + c) / std::pow(R2, 5);
    return (1.0 + nu) / (8.0 * pi * E * (1.0 - nu)) * bracket;
}

// The soil modulus of the interaction: E0 + E1 d, taken at the depth
// d = min(z, c) + (1.6 + (0.74 - 2.45 nu + 10.7 nu^2) (r / R1)^4) R1 below
// the surface (R1 the distance of the two points), the rule of the
// program's reference (docs/TAVRIN.INP.md, interaction), with the Mindlin
// factor `ratio` dividing the displacement.
struct Soil {
    double E0 = 0.0, E1 = 0.0, nu = 0.3, ratio = 1.0;
    double Vertical(double r, double z, double c) const {
        const double R1 = std::sqrt(r * r + (z - c) * (z - c));
        const double p = r / R1;
        const double t = (0.74 - 2.45 * nu + 10.7 * nu * nu) * p * p * p * p + 1.6;
        const double E = (t * R1 + std::min(z, c)) * E1 + E0;
        return MindlinVertical(r, z, c, E, nu) / ratio;
    }
};

// One vertical pile: head at depth 0 (the soil surface), node depths from
// the head down, EA per element, t-z spring stiffness per unit length per
// node (force / length / displacement), the end-bearing spring at the tip
// (force / displacement; its force is part of the last element's soil
// reaction), head load (positive down).
struct Pile {
    double x = 0.0, y = 0.0;
    std::vector<double> z, EA, k;
    double tip = 0.0;
    double load = 0.0;
};

// Dense Gaussian elimination with partial pivoting.
inline std::vector<double> Solve(std::vector<double> A, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t piv = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::abs(A[r * n + col]) > std::abs(A[piv * n + col])) piv = r;
        if (A[piv * n + col] == 0.0) throw std::runtime_error("singular group system");
        if (piv != col) {
            for (std::size_t j = 0; j < n; ++j) std::swap(A[col * n + j], A[piv * n + j]);
            std::swap(b[col], b[piv]);
        }
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = A[r * n + col] / A[col * n + col];
            if (f == 0.0) continue;
            for (std::size_t j = col; j < n; ++j) A[r * n + j] -= f * A[col * n + j];
            b[r] -= f * b[col];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t j = i + 1; j < n; ++j) s -= A[i * n + j] * x[j];
        x[i] = s / A[i * n + i];
    }
    return x;
}

// The node displacements of every pile (head first), with interaction
// between different piles only (a pile's own elements do not move its
// nodes) or, with `interaction` false, none.
inline std::vector<std::vector<double>> Settlements(const std::vector<Pile>& piles, const Soil& soil,
                                                    bool interaction = true) {
    // Unknowns: the node displacements u of every pile, then the soil
    // displacements s at the same nodes.
    std::vector<std::size_t> start;
    std::size_t N = 0;
    for (const auto& p : piles) {
        start.push_back(N);
        N += p.z.size();
    }
    const std::size_t n = 2 * N;
    std::vector<double> A(n * n, 0.0), b(n, 0.0);
    auto a = [&](std::size_t r, std::size_t c) -> double& { return A[r * n + c]; };
    // The reaction of element e of pile q as coefficients on u and s:
    // L / 2 (k_t (u_t - s_t) + k_b (u_b - s_b)).
    for (std::size_t q = 0; q < piles.size(); ++q) {
        const Pile& p = piles[q];
        const std::size_t o = start[q];
        b[o] += p.load;
        const std::size_t last = o + p.z.size() - 1;
        a(last, last) += p.tip;
        a(last, N + last) -= p.tip;
        for (std::size_t e = 0; e + 1 < p.z.size(); ++e) {
            const double L = p.z[e + 1] - p.z[e];
            const double kb = p.EA[e] / L;
            const std::size_t t = o + e, u = o + e + 1;
            a(t, t) += kb;
            a(t, u) -= kb;
            a(u, t) -= kb;
            a(u, u) += kb;
            // Consistent loads of the linear spring force q = k (u - s).
            const double kt = p.k[e], kbot = p.k[e + 1];
            const double rows[2][2] = {{2.0 * kt, kbot}, {kt, 2.0 * kbot}};
            const std::size_t nodes[2] = {t, u};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) {
                    const double v = L / 6.0 * rows[i][j];
                    a(nodes[i], nodes[j]) += v;
                    a(nodes[i], N + nodes[j]) -= v;
                }
        }
    }
    // Soil displacement of each node below the surface: s - G R = 0.
    for (std::size_t q = 0; q < piles.size(); ++q) {
        const Pile& p = piles[q];
        for (std::size_t i = 0; i < p.z.size(); ++i) {
            const std::size_t row = N + start[q] + i;
            a(row, row) += 1.0;
            if (!interaction || !(p.z[i] > 1e-6)) continue;
            for (std::size_t w = 0; w < piles.size(); ++w) {
                if (w == q) continue;
                const Pile& src = piles[w];
                const double r = std::hypot(p.x - src.x, p.y - src.y);
                for (std::size_t e = 0; e + 1 < src.z.size(); ++e) {
                    const double L = src.z[e + 1] - src.z[e];
                    const double c = 0.5 * (src.z[e] + src.z[e + 1]);
                    const double g = soil.Vertical(r, p.z[i], c);
                    const std::size_t t = start[w] + e, u = t + 1;
                    a(row, t) -= g * L / 2.0 * src.k[e];
                    a(row, N + t) += g * L / 2.0 * src.k[e];
                    a(row, u) -= g * L / 2.0 * src.k[e + 1];
                    a(row, N + u) += g * L / 2.0 * src.k[e + 1];
                    if (e + 2 == src.z.size()) {
                        a(row, u) -= g * src.tip;
                        a(row, N + u) += g * src.tip;
                    }
                }
            }
        }
    }
    const std::vector<double> x = Solve(std::move(A), std::move(b));
    std::vector<std::vector<double>> out;
    for (std::size_t q = 0; q < piles.size(); ++q)
        out.emplace_back(x.begin() + static_cast<std::ptrdiff_t>(start[q]),
                         x.begin() + static_cast<std::ptrdiff_t>(start[q] + piles[q].z.size()));
    return out;
}

// Whether the springs in series with the interaction between different
// piles have a positive flexibility for the elements' vertical soil
// reactions: the element's spring flexibility 2 / (L (k_t + k_b)) plus
// Mindlin's displacement at its centre under a unit force at the centre of
// an element of another pile, symmetrised, factorised by Cholesky.
inline bool PositiveSoil(const std::vector<Pile>& piles, const Soil& soil) {
    struct El {
        std::size_t pile;
        double L, c, f;
    };
    std::vector<El> els;
    for (std::size_t q = 0; q < piles.size(); ++q)
        for (std::size_t e = 0; e + 1 < piles[q].z.size(); ++e) {
            const double L = piles[q].z[e + 1] - piles[q].z[e];
            els.push_back({q, L, 0.5 * (piles[q].z[e] + piles[q].z[e + 1]), 2.0 / (L * (piles[q].k[e] + piles[q].k[e + 1]))});
        }
    const std::size_t n = els.size();
    std::vector<double> M(n * n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) {
                M[i * n + j] = els[i].f;
            } else if (els[i].pile != els[j].pile) {
                const Pile& a = piles[els[i].pile];
                const Pile& b = piles[els[j].pile];
                const double r = std::hypot(a.x - b.x, a.y - b.y);
                M[i * n + j] = 0.5 * (soil.Vertical(r, els[i].c, els[j].c) + soil.Vertical(r, els[j].c, els[i].c));
            }
        }
    for (std::size_t k = 0; k < n; ++k) {
        double d = M[k * n + k];
        for (std::size_t m = 0; m < k; ++m) d -= M[k * n + m] * M[k * n + m];
        if (!(d > 0.0)) return false;
        d = std::sqrt(d);
        M[k * n + k] = d;
        for (std::size_t i = k + 1; i < n; ++i) {
            double v = M[i * n + k];
            for (std::size_t m = 0; m < k; ++m) v -= M[i * n + m] * M[k * n + m];
            M[i * n + k] = v / d;
        }
    }
    return true;
}

}  // namespace axialgroup
