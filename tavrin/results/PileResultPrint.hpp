#pragma once
// PRT6: the pile result print of one converged load increment, for pile data
// from the pile data file "PILE.07". It writes the pile-head matrices, the
// conditions along every pile, the summary of pile solutions and the maximum
// pile stresses on the listing NF14 and the maxima on the run log NF16; while
// it walks the piles it evaluates the node stresses and the member checks and
// feeds the result writers (displacement records, equivalent stiffness, code
// check report, axial capacity records). Does nothing when IERR is set on
// entry; a failed member check ends the run through the end report.
struct TavrinCommon;

// With `labelsInCsv` (the print of interface-file piles) the load-vector
// label lines that go to the code-check listing also go to its
// comma-separated table, when the code-check writer keeps one.
void PRT6(TavrinCommon& cmn, bool labelsInCsv = false);
