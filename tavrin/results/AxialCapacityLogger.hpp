#pragma once
// Print::AxialCapacityLogger: the critical axial capacity cases of every pile
// and the soil maximum axial capacity report on the listing.
#include "tavrin/results/IAxialCapacityLogger.hpp"

struct TavrinCommon;

namespace Print {

class AxialCapacityLogger final : public IAxialCapacityLogger {
public:
    explicit AxialCapacityLogger(TavrinCommon& cmn);
    ~AxialCapacityLogger() override = default;

    void AddCapacities(PileHeadRecord& head, CapacityRecord& compression, CapacityRecord& tension, int pile) override;
    void WriteReport() override;

private:
    TavrinCommon& cmn_;
};

}  // namespace Print
