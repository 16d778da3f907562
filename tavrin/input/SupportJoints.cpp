#include "tavrin/input/SupportJoints.hpp"

#include "tavrin/frame/PhaseNotBuilt.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

void ZERJAC_TBLN(TavrinCommon& cmn) {
    PhaseNotBuilt(cmn, "ZERJAC_TBLN", "The support joints of the superstructure");
}
