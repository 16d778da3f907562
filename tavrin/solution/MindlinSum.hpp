#pragma once
// The interaction sum of a few receiving nodes: for every entry of a node's
// list, its influence values V (3 x 3, column by column) times the source's
// reaction r, s += V r, each component summed in the list's order.
//
// The sum is done either with scalar arithmetic or, on a processor with
// AVX2, with the three components of a node side by side in one vector
// register. Both do the same IEEE operations in the same order for every
// component (a product, then a sum; no fused multiply-add), so they give the
// same bits.
#include <cstddef>
#include <span>

#include "tavrin/frame/MindlinTable.hpp"

namespace Mindlin {

// Where the sources' reactions are.
struct SumSources {
    const double* reactions = nullptr;     // three per pile element, pile after pile
    const std::size_t* pileStart = nullptr;  // first reaction of each pile in `reactions`
    const double* forceX = nullptr;        // point forces, by number from 1 at [0]
    const double* forceY = nullptr;
    const double* forceZ = nullptr;
    double forceScale1 = 1.0;              // a point force's share is scaled by these two,
    double forceScale2 = 1.0;              // one after the other
};

enum class SumKernel { Scalar, Vector, Best };

inline constexpr std::size_t kMaxSumLists = 8;

// True when this processor can do the vector sum.
bool VectorSumAvailable();

// sums[q] = the sum of lists[q], for at most kMaxSumLists lists summed side
// by side.
// SumKernel::Vector on a processor without AVX2 sums with scalars.
void SumLists(const SumSources& sources, std::span<const MindlinTable::List> lists, double (*sums)[3],
              SumKernel kernel = SumKernel::Best);

}  // namespace Mindlin
