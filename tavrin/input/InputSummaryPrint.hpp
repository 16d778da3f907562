#pragma once
// Input summary print: PRTINP.
struct TavrinCommon;

void PRTINP(TavrinCommon& cmn);
