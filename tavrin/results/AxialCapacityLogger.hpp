#pragma once
// Print::AxialCapacityLogger: the critical axial capacity cases of every pile
// and the soil maximum axial capacity report on the listing.
#include <array>
#include <map>
#include <string>

#include "tavrin/results/IAxialCapacityLogger.hpp"

struct TavrinCommon;

namespace Print {

class AxialCapacityLogger final : public IAxialCapacityLogger {
public:
    explicit AxialCapacityLogger(TavrinCommon& cmn);
    ~AxialCapacityLogger() override = default;

    // Keeps, per pile, the case with the largest compression force (with its
    // head displacements) and the case with the largest tension force; on
    // equal forces the later load vector wins. The two sides are judged
    // independently.
    void AddCapacities(PileHeadRecord& head, CapacityRecord& compression, CapacityRecord& tension, int pile) override;
    // The two tables on the listing NF14, piles in ascending order. A listing
    // that is not open, or a write to it that fails, is reported on the run
    // log and sets IERR = 1.
    void WriteReport() override;

    // Pile-head position of a pile in the superstructure's axes: the inverse
    // of the pile-group transformation p' = COS (p - D), that is
    // COS-transpose times the head node's coordinates plus the offsets.
    std::array<double, 3> HeadPosition(int pile) const;

private:
    // The first ten characters of the name of load vector `loadVector`,
    // blank-padded; blank when the vector has no name.
    std::string CaseLabel(int loadVector) const;
    // The list of the "LOAD.09" labels after the tables (none without one).
    void LoadCaseNames(int unit) const;
    // The pile's name, weight and penetration (zeros for a pile outside the
    // pile lists).
    std::string PileNameOf(int pile) const;
    double Weight(int pile) const;
    double Penetration(int pile) const;

    TavrinCommon& cmn_;
    std::map<int, PileHeadRecord> heads_;
    std::map<int, CapacityRecord> compression_;
    std::map<int, CapacityRecord> tension_;
};

}  // namespace Print
