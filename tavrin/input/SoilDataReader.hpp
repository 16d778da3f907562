#pragma once
// Soil data reader: SOILIN reads the soil curves from "VASKOL.VRX".
struct TavrinCommon;

// Reads the soil data of the piles' profiles (mode 0: the first reading).
void SOILIN(TavrinCommon& cmn, int mode);
