#include "tavrin/input/PileDataFromInterfaceFile.hpp"

#include "tavrin/frame/PhaseNotBuilt.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

void PILEIN_TBLN(TavrinCommon& cmn) {
    PhaseNotBuilt(cmn, "PILEIN_TBLN", "The pile data of the pile input interface file");
}
