#pragma once
// A beam whose stiffness is written by hand, as a superelement of two nodes.
//
// The beam runs along x from node 1 at (0, 0, 0) to node 2 at (10, 0, 0),
// with EA = 1e9, EI = 1e9 about both axes and GJ = 1e9 (L = 10): EA/L =
// GJ/L = 1e8, 12 EI/L^3 = 1.2e7, 6 EI/L^2 = 6e7, 4 EI/L = 4e8, 2 EI/L = 2e8.
// Freedoms u, v, w, rx, ry, rz of node 1, then of node 2. A free beam costs
// no force under any rigid-body motion.
#include <array>

namespace handbeam {

constexpr double a = 1.0e8, b = 1.2e7, c = 6.0e7, d = 4.0e8, e = 2.0e8;

// K(i, j): the force i of a unit displacement j.
inline constexpr double kBeam[12][12] = {
    // u1  v1  w1  rx1 ry1 rz1 u2  v2  w2  rx2 ry2 rz2
    {a, 0, 0, 0, 0, 0, -a, 0, 0, 0, 0, 0},    // u1
    {0, b, 0, 0, 0, c, 0, -b, 0, 0, 0, c},    // v1
    {0, 0, b, 0, -c, 0, 0, 0, -b, 0, -c, 0},  // w1
    {0, 0, 0, a, 0, 0, 0, 0, 0, -a, 0, 0},    // rx1
    {0, 0, -c, 0, d, 0, 0, 0, c, 0, e, 0},    // ry1
    {0, c, 0, 0, 0, d, 0, -c, 0, 0, 0, e},    // rz1
    {-a, 0, 0, 0, 0, 0, a, 0, 0, 0, 0, 0},    // u2
    {0, -b, 0, 0, 0, -c, 0, b, 0, 0, 0, -c},  // v2
    {0, 0, -b, 0, c, 0, 0, 0, b, 0, c, 0},    // w2
    {0, 0, 0, -a, 0, 0, 0, 0, 0, a, 0, 0},    // rx2
    {0, 0, -c, 0, e, 0, 0, 0, c, 0, d, 0},    // ry2
    {0, c, 0, 0, 0, e, 0, -c, 0, 0, 0, d},    // rz2
};

// The ends: node 1 at the origin, node 2 at x = 10.
inline const std::array<std::array<double, 3>, 2> kEnds{{{0, 0, 0}, {10, 0, 0}}};

}  // namespace handbeam
