#pragma once
// The interface equations of the pile heads: DUMHED gathers at every dummy
// pile head the stiffness and load corrections of the piles tied to it;
// BUILD_TBLN builds the system matrix and the right-hand side (with the
// superstructure's stiffness in a jacket run); SOLVER solves it and gives
// every pile its incremental head displacement and head force.
#include <vector>

struct TavrinCommon;

void DUMHED(TavrinCommon& cmn);

// Returns the n = 6 x (interface nodes) rows of the system matrix A, row r
// holding column r of A (only the upper triangle, row <= column, is used
// outside the diagonal blocks); fills X(1..n). X must hold at least n values.
std::vector<std::vector<double>> BUILD_TBLN(TavrinCommon& cmn, std::vector<double>& X);

void SOLVER(TavrinCommon& cmn);
