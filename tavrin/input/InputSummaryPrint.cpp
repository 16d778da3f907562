#include "tavrin/input/InputSummaryPrint.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void PRTINP(TavrinCommon&) {
    // not yet built
}
