#include "tavrin/input/SupportJoints.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void ZERJAC_TBLN(TavrinCommon&) {
    // not yet built
}
