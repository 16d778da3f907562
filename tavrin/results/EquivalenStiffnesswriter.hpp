#pragma once
// Print::EquivalenStiffnesswriter: the listing "TAVRIN_EQSTIFF.LIS" on unit 28
// and the interface file "TAVRIN_EQSTIFF.FEM" of the equivalent linear
// pile-head stiffnesses.
#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "tavrin/results/IEquivalenStiffnesswriter.hpp"

struct TavrinCommon;

namespace Print {

class EquivalenStiffnesswriter final : public IEquivalenStiffnesswriter {
public:
    static constexpr int kUnit = 28;
    static constexpr const char* kListing = "TAVRIN_EQSTIFF.LIS";
    static constexpr const char* kInterfaceFile = "TAVRIN_EQSTIFF.FEM";

    // Opens the listing and writes its heading and pile table; opens the
    // interface file and writes its IDENT, DATE, GNODE and GCOORD cards. A
    // file that cannot be opened is named on the run log and the listing,
    // and the construction ends with ResultFileOpenFailure. With an empty
    // `suffix` the earlier listing becomes its ".bak" and both files are
    // written under their names; otherwise under their names with `suffix`
    // added, for the owner to put in place at a normal end.
    explicit EquivalenStiffnesswriter(TavrinCommon& cmn, const std::string& suffix = std::string());
    ~EquivalenStiffnesswriter() override;

    int SelectCalibrationPile() const override;
    void WriteEquivalentStiffness() override;
    int GetUnit() const override { return kUnit; }

    // Pile `pile`'s global head stiffness turned into the superstructure's
    // axes block by block (STFTRA) and made symmetric, each force per head
    // rotation taking the moment per head displacement it mirrors: the 36
    // values column by column (value 6 s + r, 0-based, is the force r of a
    // unit displacement s); zeros for a pile outside the lists.
    std::array<double, 36> TransformedHeadStiffness(int pile) const;

private:
    bool Named() const;  // the piles come from the pile input interface file
    void ListingHeading();
    void IdentificationCards();
    void PileHeads();

    TavrinCommon& cmn_;
    std::unique_ptr<std::ofstream> stream_;
    std::string listing_, interfaceFile_;  // the names they are written under
};

}  // namespace Print
