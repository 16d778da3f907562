#pragma once
// Checks of the condensed stiffness of a superelement as the matrix interface
// file gives it, before the analysis uses it: the matrix assembled from its
// 6 x 6 blocks must be symmetric and have no direction of negative energy
// (a block written the other way round, its rows for its columns, makes
// one), and a rigid-body motion of the superelement should cost no force.
//
// Block (I, J) of nodes I and J (positions in the superelement's node list,
// from 1) holds 36 values; value 6 s + r (counted from 0) is the force r at
// node I of a unit displacement s of node J, freedoms x, y, z and the
// rotations about x, y, z. The block of (J, I) is its transpose and need not
// be given.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SuperelementStiffness {

using Blocks = std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<double>>;

// The superelement's matrix over the nodes that have a block: `nodes` the
// node positions (ascending), `K` the 6n x 6n matrix, column-major.
struct Assembled {
    std::vector<std::uint64_t> nodes;
    std::vector<double> K;
    std::size_t Order() const { return 6 * nodes.size(); }
    double At(std::size_t i, std::size_t j) const { return K[i + Order() * j]; }
};

// The blocks of node positions 1 .. `nodeCount` with 36 values each; other
// blocks are not part of the superelement and are left out.
Assembled Assemble(const Blocks& blocks, std::uint64_t nodeCount);

// A freedom of the assembled matrix: its node position and freedom 1 to 6.
struct Freedom {
    std::uint64_t node = 0;
    int freedom = 0;
};

// What makes the matrix unusable: the first pair of freedoms whose two
// entries differ by more than 1e-6 of the mean of their diagonal terms
// (the square root of their product), or a direction of negative energy
// (a negative diagonal term, a row of a zero diagonal term with other
// entries, or an eigenvalue of the matrix scaled to a unit diagonal below
// -1e-6), named by its largest freedom.
struct Refusal {
    enum class Kind { NotSymmetric, NegativeEnergy } kind = Kind::NotSymmetric;
    Freedom at;
    Freedom other;       // NotSymmetric: the freedom of the other entry
    double value = 0.0;  // NotSymmetric: the two entries' difference over their scale; else the eigenvalue
    double entry = 0.0, mirror = 0.0;  // NotSymmetric: the entries (at, other) and (other, at)
};

std::optional<Refusal> FirstRefusal(const Assembled& a);

// The share of the energy of each rigid-body motion (translations along x,
// y, z and rotations about x, y, z through the centre of the nodes with a
// block) against the energy of its freedoms alone: u^T K u / u^T diag(K) u.
// 0 for a superelement free of force under the motion; above 1e-6 is
// reported. `coordinates` are those of node positions 1, 2, ...
std::array<double, 6> RigidBodyEnergy(const Assembled& a, const std::vector<std::array<double, 3>>& coordinates);

constexpr double kRigidBodyLimit = 1.0e-6;

}  // namespace SuperelementStiffness
