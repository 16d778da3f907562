#pragma once
// PILTIP: the tip springs, the top/tip coupling terms and the local axes of
// one pile.
struct TavrinCommon;

void PILTIP(TavrinCommon& cmn, int NP);
