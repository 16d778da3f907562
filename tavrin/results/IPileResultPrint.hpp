#pragma once
// The pile results of a converged increment as the solution sees them: the
// member checks and yield ratios of the element ends, and the pile result
// print. The owner of the result writers hands it out
// (Print::IResultWriters::PileResults).
#include <array>

struct TavrinCommon;

// The six end forces of an element end: shear in the two local lateral
// directions, axial force (positive in compression), the two bending
// moments, torsion.
using EndForces = std::array<double, 6>;

namespace Print {

class IPileResultPrint {
public:
    // The pile result print of the increment: of the pile data file, or of
    // the pile input interface file when `interfaceFilePiles`.
    virtual void PrintIncrement(TavrinCommon& cmn, bool interfaceFilePiles) = 0;
    // The ratio of the force point (moment XP, axial force YP) to the polygon
    // xs(1..points), ys(1..points) (YLDCHK).
    virtual double YieldRatio(TavrinCommon& cmn, int points, const double* xs, const double* ys, double XP,
                              double YP) = 0;
    // The member check of one element end and the pile's maximum record
    // (CheckElementEnd): the check's error code, 0 on success, UR its ratio.
    virtual int CheckElementEnd(TavrinCommon& cmn, int pile, int element, int end, int type, double z,
                                const EndForces& forces, double& UR) = 0;
    virtual ~IPileResultPrint() = default;
};

}  // namespace Print
