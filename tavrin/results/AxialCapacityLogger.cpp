#include "tavrin/results/AxialCapacityLogger.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

namespace Print {

AxialCapacityLogger::AxialCapacityLogger(TavrinCommon& cmn) : cmn_(cmn) {}

void AxialCapacityLogger::AddCapacities(PileHeadRecord&, CapacityRecord&, CapacityRecord&, int) {
    // not yet built
}

void AxialCapacityLogger::WriteReport() {
    // not yet built
}

}  // namespace Print
