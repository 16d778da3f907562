#pragma once
// Soil layer building: BUILD (revision-4 layer data) and BUILD5 (revision 5:
// mode 1 divides the main layers into calculation layers, equally or at the
// node levels of one pile of "PILEPLOT.TXT"; mode 2 computes the layer data).
#include "vaskol/VaskolCommon.hpp"

namespace vaskol {

// Curve levels, effective unit weights, vertical stresses after scour and
// surface loads, reduced strengths, depths, the clay list and the shear
// moduli of the t-z/Q-z type table. IERR 1 on a rejected layer.
void BUILD(VaskolCommon& cmn);

// mode 1: calculation layers and their curve levels; mode 2: the layer data
// as BUILD computes them (without the shear moduli). IERR 1 on a rejected
// layer, or the open status of "PILEPLOT.TXT"; the errors of the pile node
// file and the layer limit stop the run.
void BUILD5(VaskolCommon& cmn, int mode);

}  // namespace vaskol
