#pragma once
// The solver command file "murlen.inp" (WriteMurlenCommandFile) and the
// reduction of the superstructure by the solver's superelement
// (RunMurlenReduction), and the check of the pile nodes it retained
// (SolverPileNodes).
#include <cstdint>
#include <string>

struct TavrinCommon;

// Creates (replaces) "murlen.inp" with the six command lines for the model
// `name`. False when the file could not be written in full.
bool WriteMurlenCommandFile(const std::string& name);

// Retains the connection nodes and the pile nodes (when the solver supports
// it), then reduces matrix and right-hand side. Empty on success, else the
// failure text.
std::string RunMurlenReduction(TavrinCommon& cmn);

// A pile node (not a support node) that the reduced superelement holds with
// stiffness or with loads: a structure node of the solver's model numbered
// like a pile node of the pile input interface file, or loads given on a
// pile node, which would not reach the pile heads. `text` is empty when
// there is none.
struct SolverPileNodeFault {
    std::string text, advice;
    int pile = 0, node = 0, vector = 0;  // the pile, its node (1 the head), the load vector
    std::int64_t external = 0;           // the node's external number
};

// The first such pile node after a successful reduction (when the solver
// retains nodes).
SolverPileNodeFault SolverPileNodes(TavrinCommon& cmn);
