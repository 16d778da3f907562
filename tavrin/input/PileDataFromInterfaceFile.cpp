#include "tavrin/input/PileDataFromInterfaceFile.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void PILEIN_TBLN(TavrinCommon&) {
    // not yet built
}
