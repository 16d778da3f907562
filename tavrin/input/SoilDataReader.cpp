#include "tavrin/input/SoilDataReader.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void SOILIN(TavrinCommon&, int) {
    // not yet built
}
