#pragma once
// Print::EquivalenStiffnesswriter: the listing "TAVRIN_EQSTIFF.LIS" on unit 28
// and the interface file "TAVRIN_EQSTIFF.FEM" of the equivalent linear
// pile-head stiffnesses.
#include <fstream>
#include <memory>

#include "tavrin/results/IEquivalenStiffnesswriter.hpp"

struct TavrinCommon;

namespace Print {

class EquivalenStiffnesswriter final : public IEquivalenStiffnesswriter {
public:
    static constexpr int kUnit = 28;
    static constexpr const char* kListing = "TAVRIN_EQSTIFF.LIS";
    static constexpr const char* kInterfaceFile = "TAVRIN_EQSTIFF.FEM";

    // Rotates and opens the listing, opens the interface file.
    explicit EquivalenStiffnesswriter(TavrinCommon& cmn);
    ~EquivalenStiffnesswriter() override;

    int SelectCalibrationPile() const override;
    void WriteEquivalentStiffness() override;
    int GetUnit() const override { return kUnit; }

private:
    TavrinCommon& cmn_;
    std::unique_ptr<std::ofstream> stream_;
};

}  // namespace Print
