#pragma once
// Print::EquivalenStiffnesswriter: the listing "TAVRIN_EQSTIFF.LIS" on unit 28
// and the interface file "TAVRIN_EQSTIFF.FEM" of the equivalent linear
// pile-head stiffnesses.
#include <array>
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

    // Rotates and opens the listing and writes its heading and pile table;
    // opens the interface file and writes its IDENT, DATE, GNODE and GCOORD
    // cards. A file that cannot be opened is named on the run log and the
    // listing, and the construction ends with ResultFileOpenFailure.
    explicit EquivalenStiffnesswriter(TavrinCommon& cmn);
    ~EquivalenStiffnesswriter() override;

    int SelectCalibrationPile() const override;
    void WriteEquivalentStiffness() override;
    int GetUnit() const override { return kUnit; }

    // The 36 values, row by row, of pile `pile`'s global head stiffness turned
    // into the superstructure's axes block by block (STFTRA); zeros for a
    // pile outside the lists.
    std::array<double, 36> TransformedHeadStiffness(int pile) const;

private:
    bool Named() const;  // the piles come from the pile input interface file
    void ListingHeading();
    void IdentificationCards();
    void PileHeads();

    TavrinCommon& cmn_;
    std::unique_ptr<std::ofstream> stream_;
};

}  // namespace Print
