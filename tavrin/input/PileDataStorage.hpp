#pragma once
// Pile data storage: CRNF12.
struct TavrinCommon;

// Stores the pile data on the scratch unit NF12.
void CRNF12(TavrinCommon& cmn);
