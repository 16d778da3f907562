#pragma once
// PRTFIL: the run configuration print of the listing NF14 (main control
// values with their meaning in words, the table of file units, point forces,
// interaction distance, scour level and acceleration ratios).
struct TavrinCommon;

void PRTFIL(TavrinCommon& cmn);
