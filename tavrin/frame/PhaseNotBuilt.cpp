/*
 * Stops a run at a phase that is not built: the message goes to the listing and the run log, then
 * IERR is set and PRGLOG runs the end report.
 */
#include "tavrin/frame/PhaseNotBuilt.hpp"

#include <string>

#include "common/FemRuntime.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

void PhaseNotBuilt(TavrinCommon& cmn, const char* routine, const char* phase) {
    fem::common_write write(cmn);
    const std::string name = routine;
    const std::string what = phase;
    for (int unit : {cmn.NF14, cmn.NF16}) {
        // A unit number of zero or below is skipped.
        if (unit <= 0) continue;
        write(unit, "(/,' **** SR/',a,' : ',a,' is not yet built',/,' **** The run was stopped by SR/',a)"),
            Common::Text(name), Common::Text(what), Common::Text(name);
    }
    cmn.IERR = -1;
    // Code -1 is no phase code, so PRGLOG runs the end report, which raises the failure exception
    // while IERR is nonzero.
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    throw Common::FailedanalysisException();
}
