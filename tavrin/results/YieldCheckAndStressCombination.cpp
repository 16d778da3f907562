#include "tavrin/results/YieldCheckAndStressCombination.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

// Not yet built: both report failure through IERR.
void YLDCHK(TavrinCommon& cmn, int, const double*, const double*, double, double, double& UR) {
    UR = 0.0;
    cmn.IERR = -1;
}

void SIGCOM(TavrinCommon& cmn, int, int, int, double& STRESS, double& UR) {
    STRESS = 0.0;
    UR = 0.0;
    cmn.IERR = -1;
}
