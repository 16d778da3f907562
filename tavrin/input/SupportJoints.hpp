#pragma once
// Support joints and pile heads: ZERJAC_TBLN.
struct TavrinCommon;

// Matches the support joints of the superstructure to the pile heads.
void ZERJAC_TBLN(TavrinCommon& cmn);
