#pragma once
// The solver command file "murlen.inp" (WriteMurlenCommandFile) and the
// reduction of the superstructure by the solver's superelement
// (RunMurlenReduction).
#include <string>

struct TavrinCommon;

// Creates (replaces) "murlen.inp" with the six command lines for the model
// `name`. False when the file could not be written in full.
bool WriteMurlenCommandFile(const std::string& name);

// Retains the connection nodes and the pile nodes (when the solver supports
// it), then reduces matrix and right-hand side. Empty on success, else the
// failure text.
std::string RunMurlenReduction(TavrinCommon& cmn);
