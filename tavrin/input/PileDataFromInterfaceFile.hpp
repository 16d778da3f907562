#pragma once
// Pile data from the pile input interface file: PILEIN_TBLN.
struct TavrinCommon;

// Reads the piles from the pile input interface file.
void PILEIN_TBLN(TavrinCommon& cmn);
