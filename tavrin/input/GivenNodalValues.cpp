// The routine belongs to the pile-soil solution's data; it sits with the
// input, whose pile reader is its only caller.
#include "tavrin/input/GivenNodalValues.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void STFRCDIS(TavrinCommon& cmn, int p, int n) {
    cmn.IERR = 0;
    if (p < 1 || n < 0) return;
    auto& forces = cmn.NODVAL[2];
    const std::size_t i = static_cast<std::size_t>(p - 1);
    if (i >= forces.size()) return;
    auto& nodes = forces[i];
    for (std::size_t k = 0; k <= static_cast<std::size_t>(n) && k < nodes.size(); ++k) nodes[k].fill(cmn.ZERO);
}
