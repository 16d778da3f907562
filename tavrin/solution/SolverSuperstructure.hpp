#pragma once
// The superstructure as the outside solver's superelement gives it: the
// stiffness blocks and loads of the connection entries, asked for by the
// external node numbers of their nodes.
#include <memory>

#include "tavrin/solution/Superstructure.hpp"

struct TavrinCommon;

namespace InterfaceEquations {

// A superstructure over the run's solver object SCHUR (which must exist).
std::shared_ptr<ISuperstructure> MakeSolverSuperstructure(TavrinCommon& cmn);

}  // namespace InterfaceEquations
