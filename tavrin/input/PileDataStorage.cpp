#include "tavrin/input/PileDataStorage.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void CRNF12(TavrinCommon&) {
    // not yet built
}
