#pragma once
// Turning between the pile-group axes and the superstructure's axes, shared by
// the solution and the result writers: STFTRA turns a pile-head stiffness 3 x 3
// block by block; SuperstructurePosition gives the superstructure position of
// a pile-group point.
#include <vector>

#include "tavrin/frame/TavrinCommon.hpp"

// Every 3 x 3 block K_bd of the n x n matrix K (b, d = 1..n/3; the diagonal
// blocks and the coupling blocks alike) becomes R K_bd R-transpose. R and K
// are column-major; n is a multiple of 3 (6 in use). Any other n, or n below
// 3, leaves K unchanged.
void STFTRA(int n, const double* R, double* K);

namespace PileGroupAxes {

// The superstructure position p of the pile-group point p': the inverse of
// the pile-group transformation p' = COS (p - D), that is
// p = COS-transpose p' + D, with COS held in input order (row i gives
// pile-group component i) and D = (DELTAX, DELTAY, DELTAZ). Under the
// no-transformation flag the point is taken unchanged, as the forward
// transformation does.
TavrinCommon::Real3 SuperstructurePosition(const TavrinCommon& cmn, const TavrinCommon::Real3& point);

// The superstructure position of the head (first node) of pile `pile`; a
// pile outside the node lists, or without nodes, is taken at the pile-group
// origin.
TavrinCommon::Real3 HeadPosition(const TavrinCommon& cmn, int pile);

// The largest ratio of a position offset to the extent of the nodes it
// moves. A coordinate x plus an offset D is rounded to about 2.2e-16 |D|, so
// the difference of two node positions keeps a relative precision of
// 2.2e-16 |D| / extent: 2.2e-10 at this ratio (the printed results keep
// every digit), 1e-2 at 1e16 / 100 m.
inline constexpr double kLargestOffsetRatio = 1.0e6;

// The extent of points: the largest spread (largest minus smallest) of one
// of their coordinates.
double Extent(const std::vector<TavrinCommon::Real3>& points);

// 0 when each of the offsets DELTAX, DELTAY, DELTAZ is at most
// kLargestOffsetRatio times `extent` in magnitude, else the first that is
// not (1, 2 or 3).
int OffsetBeyondExtent(const TavrinCommon& cmn, double extent);

}  // namespace PileGroupAxes
