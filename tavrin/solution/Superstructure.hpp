#pragma once
// The superstructure as the interface equations and the load vectors see it:
// the 6 x 6 stiffness block between two support nodes and the six loads of a
// support node for a load vector, in the superstructure's axes. The source is
// the outside solver's superelement (SCHUR) when the run has one, otherwise
// the matrix data of the matrix interface file's element model (MIFMODEL).
#include <memory>
#include <string>
#include <vector>

struct TavrinCommon;

namespace InterfaceEquations {

class ISuperstructure {
public:
    virtual ~ISuperstructure() = default;
    // True for the outside solver (it chooses the messages of a bad block).
    virtual bool FromSolver() const = 0;
    // The values of the block of support nodes o <= h (connection entries,
    // 1-based), as the source holds them: 36 values row by row, or column by
    // column when `reversed` comes back true; any other count is an error of
    // the source. nodeI, nodeJ: the node numbers of the lookup (messages).
    virtual std::vector<double> StiffnessBlock(int o, int h, bool& reversed, int& nodeI, int& nodeJ) = 0;
    // The loads of support node k for load vector v; empty when the source
    // has none. node: the node number of the lookup (messages).
    virtual std::vector<double> Load(int k, int v, int& node) = 0;
};

// The superstructure of the run: SUPERSTRUCTURE when set (tests), SCHUR when
// it exists, otherwise the matrix data of the first matrix element of
// MIFMODEL; empty when none exists (the matrix data are missing).
std::shared_ptr<ISuperstructure> SuperstructureOf(TavrinCommon& cmn);

// The outside solver's superelement SCHUR as a superstructure: support node k
// is the external node EXTNOD(CONNOD(k)); without SCHUR it holds nothing.
std::shared_ptr<ISuperstructure> MakeSolverSuperstructure(TavrinCommon& cmn);

}  // namespace InterfaceEquations
