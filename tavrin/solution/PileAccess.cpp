/*
 * Holds the trace point and the run ending of the pile solution. It also grows the per-pile lists
 * of TavrinCommon to NPH piles, with their node and element entries.
 */
#include "tavrin/solution/PileAccess.hpp"

#include "tavrin/frame/ProgressLog.hpp"

namespace PileSolution {

void Trace(TavrinCommon& cmn, int location, int np) {
    // Only a run with MISC(9) = 9 logs the point, as code 99 with its location and pile.
    if (cmn.MISC(9) != 9) return;
    PRGLOG(cmn, 99, location, np, 0);
}

void EndRun(TavrinCommon& cmn, int ierr) {
    // IERR is stored before the end report is written, because that report acts on it.
    cmn.IERR = ierr;
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
}

}  // namespace PileSolution

namespace PileSolution {

namespace {
template <typename T>
void Size(std::vector<T>& v, std::size_t n) {
    // Size only grows: a vector already long enough keeps its length and values.
    if (v.size() < n) v.resize(n);
}
template <typename T>
void SizeEach(std::vector<std::vector<T>>& v, const TavrinCommon& c, int extra, const T& fill = T{}) {
    Size(v, static_cast<std::size_t>(c.NPH));
    for (int p = 0; p < c.NPH; ++p) {
        // extra is 1 for nodes and 0 for elements, so NELPIL 10 gives 11 node entries. The max
        // keeps a negative count from becoming a huge size.
        const std::size_t n = static_cast<std::size_t>(std::max(0, c.NELPIL[p] + extra));
        if (v[p].size() < n) v[p].resize(n, fill);
    }
}
}  // namespace

void SizePileLists(TavrinCommon& c) {
    const std::size_t np = static_cast<std::size_t>(c.NPH);
    for (auto* v : {&c.PILAX2, &c.PILAX}) Size(*v, np);
    Size(c.SHEAD, np);
    for (auto* v : {&c.LHEAD, &c.TIPSPR, &c.PHEAD, &c.UHACC, &c.FHACC}) Size(*v, np);
    for (auto* v : {&c.DSPHDI, &c.FHEAD}) Size(*v, np);
    for (auto* v : {&c.COUPL}) Size(*v, np);
    Size(c.PILSOL, np);
    Size(c.TIPQZ, np);
    Size(c.PILCAP, np);
    for (auto* v : {&c.AZ, &c.AC, &c.BC, &c.AZZ}) Size(*v, np);
    Size(c.PHSTF, np);
    for (auto* v : {&c.A, &c.B, &c.AINV}) Size(*v, np);
    // New piles get factors of 1 rather than 0.
    if (c.PTQFAC.size() < np) c.PTQFAC.resize(np, TavrinCommon::Real3{1.0, 1.0, 1.0});

    // Per node.
    for (auto* v : {&c.DSPINC, &c.DSPACC, &c.DSPITR}) SizeEach(*v, c, 1);
    for (auto* v : {&c.SOILD, &c.SOILG, &c.SDSACC, &c.NODSTA}) SizeEach(*v, c, 1);
    SizeEach(c.SREAC, c, 1);
    SizeEach(c.SPROFS, c, 1);
    SizeEach(c.SPRBRN, c, 1);
    SizeEach(c.SPRBRS, c, 1);
    // These tip lists hold one value per pile, not one per node.
    for (auto* v : {&c.TIPOFS, &c.TIPBRN, &c.TIPBRS})
        if (v->size() < np) v->resize(np, 0.0);
    for (auto* v : {&c.KPYA, &c.KPYC, &c.KTZ, &c.GSOLZZ, &c.PYSIN}) SizeEach(*v, c, 1);
    // New PYCOS entries are 1, while the PYSIN entries above fill with 0.
    SizeEach(c.PYCOS, c, 1, 1.0);
    SizeEach(c.MMOM, c, 1);
    SizeEach(c.HINGES, c, 1);
    for (auto* v : {&c.LAYNOD, &c.DIANOD}) SizeEach(*v, c, 1);

    // Per element.
    for (auto* v : {&c.SOILR, &c.SOILLC}) SizeEach(*v, c, 0);
    for (auto* v : {&c.ELMFRC, &c.FELACC}) SizeEach(*v, c, 0);
    // Each component's list of ELLOAD is sized per pile and element, matching its
    // [comp][pile][element] order.
    for (auto& v : c.ELLOAD) SizeEach(v, c, 0);
    SizeEach(c.ELSTRN, c, 0);
    // New elements get an end factor of 1 at both ends.
    SizeEach(c.ENDFAC, c, 0, std::array<double, 2>{1.0, 1.0});
    for (auto* v : {&c.UTILRT, &c.YLDRAT, &c.SHRRAT}) SizeEach(*v, c, 0);
}

}  // namespace PileSolution
