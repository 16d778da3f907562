#include "tavrin/results/PileResultPrint.hpp"

#include <fem.hpp>

#include "tavrin/frame/TavrinCommon.hpp"

void PRT6(TavrinCommon& cmn) {
    if (cmn.IERR != 0) return;
    // The print is not yet built: the run must not end as if it had printed.
    fem::common_write write(cmn);
    write(cmn.NF16, "(/,' **** SR/PRT6 : PILE RESULT PRINT NOT YET BUILT')");
    cmn.IERR = -1;
}
