#pragma once
// PRT6_TBLN: the pile result print of a load increment for pile data from the
// pile input interface file. It differs from PRT6 in where the displacements
// go at the end of a load vector (the solver's superelement or the matrix
// interface file), in the transfer of the displacements of every pile node
// (TransferInterfaceFileDisplacements), and in the copy of the load-vector
// label lines to the code-check table.
struct TavrinCommon;

// At the last increment of a load vector, outside the re-analysis: the
// support-node displacements (JACK 1) and the displacements of every pile
// node of the interface-file piles go to the solver's superelement when it
// exists, else as AMDDISP records to the matrix interface file writer when
// that exists. A transfer the solver refuses writes the error line on the run
// log and ends the run (IERR 1). False when it ended the run's work.
bool TransferInterfaceFileDisplacements(TavrinCommon& cmn);

void PRT6_TBLN(TavrinCommon& cmn);
