#pragma once
// Mindlin interaction between piles and point forces: MINDL1 builds the
// interaction store once, MINSUM gives the nodes of one pile their soil
// displacements from it in every iteration that asks for it. The kernel
// MINDSP is in MindlinKernel.hpp.
#include "tavrin/solution/MindlinKernel.hpp"

struct TavrinCommon;

void MINDL1(TavrinCommon& cmn);
void MINSUM(TavrinCommon& cmn, int NP);
