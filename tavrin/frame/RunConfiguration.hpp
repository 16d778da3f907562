#pragma once
// PRTFIL: the run configuration print of the listing NF14 (main control
// values with their meaning in words, the table of file units, point forces,
// interaction distance, scour level and acceleration ratios).
struct TavrinCommon;

void PRTFIL(TavrinCommon& cmn);

// The jacket code as the input gave it: JACK with 10 added when the new pile
// shear-deformation calculation was asked for (10 or 11).
int GivenJacketCode(const TavrinCommon& cmn);
