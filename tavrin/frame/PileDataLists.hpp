#pragma once
// The per-pile lists that both pile data readers fill (the pile data file and
// the pile input interface file).

struct TavrinCommon;

// Grows each of those lists to NPH entries; a longer list keeps its size.
void GrowPileDataLists(TavrinCommon& c);
