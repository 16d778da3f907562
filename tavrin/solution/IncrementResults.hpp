#pragma once
// The results of an increment: RESINC accumulates them (UPDRES, with the
// yield and code checks of every element end), prints the convergence state
// and the pile-head tables (PRTCNV) and hands over to the pile result print.
struct TavrinCommon;

void RESINC(TavrinCommon& cmn);
void UPDRES(TavrinCommon& cmn);
void PRTCNV(TavrinCommon& cmn);
