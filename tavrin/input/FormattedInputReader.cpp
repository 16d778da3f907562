#include "tavrin/input/FormattedInputReader.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void READSP(TavrinCommon&, int, int) {
    // not yet built
}
