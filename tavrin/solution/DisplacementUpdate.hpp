#pragma once
// PROCSS: after the response of pile NP to its new head displacement, counts
// its nodes outside the convergence criterion (ICONV), forms the
// second-order moment terms, relaxes the node displacements, stops the run
// at ten pile diameters, relaxes the interaction input and prints the trace
// of one node.
struct TavrinCommon;

void PROCSS(TavrinCommon& cmn, int NP);
