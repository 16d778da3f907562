#include "tavrin/solution/MindlinInteraction.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void MINDL1(TavrinCommon&) {
    // not yet built
}
