// The interaction sum of a few receiving nodes (see MindlinSum.hpp).
#include "tavrin/solution/MindlinSum.hpp"

#include <immintrin.h>

#include <algorithm>
#include <stdexcept>

namespace Mindlin {

namespace {

// Eight nodes side by side: enough independent sums to keep the
// additions busy while each waits on its own previous one.
constexpr std::size_t kMaxLists = kMaxSumLists;

// The lists are read side by side, each its own stream of values a node's
// list apart from the next: the processor's own prefetch restarts at every
// page of each, so the values some entries ahead of the sum are asked for
// (both lines an entry can touch). Only addresses within the lists are named.
constexpr std::size_t kPrefetchAhead = 8;

__attribute__((always_inline)) inline void Prefetch(const MindlinEntry& entry) {
    const char* p = reinterpret_cast<const char*>(&entry);
    _mm_prefetch(p, _MM_HINT_T0);
    _mm_prefetch(p + 64, _MM_HINT_T0);
}

const double* Reaction(const SumSources& src, const MindlinEntry& entry) {
    return src.reactions + src.pileStart[static_cast<std::size_t>(entry.sourcePile - 1)] +
           3 * static_cast<std::size_t>(entry.source - 1);
}

struct Sum {
    double s0 = 0.0, s1 = 0.0, s2 = 0.0;
};

void AddScalar(const SumSources& src, Sum& s, const MindlinEntry& entry) {
    const double* V = entry.values.data();  // V[(i - 1) + 3 (j - 1)]
    if (entry.sourcePile > 0) {
        const double* r = Reaction(src, entry);
        s.s0 += V[0] * r[0];
        s.s0 += V[3] * r[1];
        s.s0 += V[6] * r[2];
        s.s1 += V[1] * r[0];
        s.s1 += V[4] * r[1];
        s.s1 += V[7] * r[2];
        s.s2 += V[2] * r[0];
        s.s2 += V[5] * r[1];
        s.s2 += V[8] * r[2];
    } else {
        const std::size_t nf = static_cast<std::size_t>(entry.source - 1);
        const double fx = src.forceX[nf], fy = src.forceY[nf], fz = src.forceZ[nf];
        s.s0 += (V[0] * fx + V[3] * fy + V[6] * fz) * src.forceScale1 * src.forceScale2;
        s.s1 += (V[1] * fx + V[4] * fy + V[7] * fz) * src.forceScale1 * src.forceScale2;
        s.s2 += (V[2] * fx + V[5] * fy + V[8] * fz) * src.forceScale1 * src.forceScale2;
    }
}

void SumScalar(const SumSources& src, std::span<const MindlinTable::List> lists, double (*sums)[3]) {
    Sum sum[kMaxLists];
    std::size_t common = static_cast<std::size_t>(-1);
    for (const auto& list : lists) common = std::min(common, list.size());
    // The lists' entries in turn, so that the additions of the nodes run side
    // by side instead of waiting on one another.
    for (std::size_t e = 0; e < common; ++e)
        for (std::size_t q = 0; q < lists.size(); ++q) AddScalar(src, sum[q], lists[q][e]);
    for (std::size_t q = 0; q < lists.size(); ++q) {
        for (std::size_t e = common; e < lists[q].size(); ++e) AddScalar(src, sum[q], lists[q][e]);
        sums[q][0] = sum[q].s0;
        sums[q][1] = sum[q].s1;
        sums[q][2] = sum[q].s2;
    }
}

// The vector form: lanes 0 to 2 are the three components; lane 3 carries a
// value that is never used. Per component, the operations are those of
// AddScalar in its order.
__attribute__((target("avx2"), always_inline)) inline __m256d AddVector(const SumSources& src, __m256d s, const MindlinEntry& entry) {
    const double* V = entry.values.data();
    const __m256d c0 = _mm256_loadu_pd(V);      // V0 V1 V2 (V3)
    const __m256d c1 = _mm256_loadu_pd(V + 3);  // V3 V4 V5 (V6)
    // V5 V6 V7 V8 moved down one lane: V6 V7 V8 (V8), read within the values.
    const __m256d c2 = _mm256_permute4x64_pd(_mm256_loadu_pd(V + 5), 0xF9);
    if (entry.sourcePile > 0) {
        const double* r = Reaction(src, entry);
        s = _mm256_add_pd(s, _mm256_mul_pd(c0, _mm256_broadcast_sd(r)));
        s = _mm256_add_pd(s, _mm256_mul_pd(c1, _mm256_broadcast_sd(r + 1)));
        s = _mm256_add_pd(s, _mm256_mul_pd(c2, _mm256_broadcast_sd(r + 2)));
        return s;
    }
    const std::size_t nf = static_cast<std::size_t>(entry.source - 1);
    __m256d t = _mm256_mul_pd(c0, _mm256_set1_pd(src.forceX[nf]));
    t = _mm256_add_pd(t, _mm256_mul_pd(c1, _mm256_set1_pd(src.forceY[nf])));
    t = _mm256_add_pd(t, _mm256_mul_pd(c2, _mm256_set1_pd(src.forceZ[nf])));
    t = _mm256_mul_pd(t, _mm256_set1_pd(src.forceScale1));
    t = _mm256_mul_pd(t, _mm256_set1_pd(src.forceScale2));
    return _mm256_add_pd(s, t);
}

// The sums of `N` lists, the first `common` entries of each side by side:
// with N fixed the sums stay in registers.
template <std::size_t N>
__attribute__((target("avx2"))) void SumVectorSideBySide(const SumSources& src, const MindlinTable::List* lists,
                                                         std::size_t common, __m256d* sum) {
    __m256d s[N];
    for (std::size_t q = 0; q < N; ++q) s[q] = sum[q];
    const std::size_t ahead = common > kPrefetchAhead ? common - kPrefetchAhead : 0;
    std::size_t e = 0;
    for (; e < ahead; ++e)
        for (std::size_t q = 0; q < N; ++q) {
            Prefetch(lists[q][e + kPrefetchAhead]);
            s[q] = AddVector(src, s[q], lists[q][e]);
        }
    for (; e < common; ++e)
        for (std::size_t q = 0; q < N; ++q) s[q] = AddVector(src, s[q], lists[q][e]);
    for (std::size_t q = 0; q < N; ++q) sum[q] = s[q];
}

__attribute__((target("avx2"))) void SumVector(const SumSources& src, std::span<const MindlinTable::List> lists,
                                               double (*sums)[3]) {
    __m256d sum[kMaxLists];
    for (auto& s : sum) s = _mm256_setzero_pd();
    std::size_t common = static_cast<std::size_t>(-1);
    for (const auto& list : lists) common = std::min(common, list.size());
    if (lists.size() == kMaxLists) {
        SumVectorSideBySide<kMaxLists>(src, lists.data(), common, sum);
    } else {
        for (std::size_t e = 0; e < common; ++e)
            for (std::size_t q = 0; q < lists.size(); ++q) {
                if (e + kPrefetchAhead < common) Prefetch(lists[q][e + kPrefetchAhead]);
                sum[q] = AddVector(src, sum[q], lists[q][e]);
            }
    }
    for (std::size_t q = 0; q < lists.size(); ++q) {
        const std::size_t size = lists[q].size();
        for (std::size_t e = common; e < size; ++e) {
            if (e + kPrefetchAhead < size) Prefetch(lists[q][e + kPrefetchAhead]);
            sum[q] = AddVector(src, sum[q], lists[q][e]);
        }
        alignas(32) double lanes[4];
        _mm256_store_pd(lanes, sum[q]);
        sums[q][0] = lanes[0];
        sums[q][1] = lanes[1];
        sums[q][2] = lanes[2];
    }
}

}  // namespace

bool VectorSumAvailable() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

void SumLists(const SumSources& sources, std::span<const MindlinTable::List> lists, double (*sums)[3],
              SumKernel kernel) {
    if (lists.size() > kMaxLists) throw std::logic_error("at most eight interaction lists are summed together");
    if (kernel != SumKernel::Scalar && VectorSumAvailable())
        SumVector(sources, lists, sums);
    else
        SumScalar(sources, lists, sums);
}

}  // namespace Mindlin
