#pragma once
// SOILIN, the reader of one soil profile of the soil data file "VASKOL.VRX",
// with its failure report SOILERR and OpenSoilDataFile, the shared model
// reader on the file.
#include <memory>

#include "tavrin/input/MonoPileDataReader.hpp"

struct TavrinCommon;

// pile 0: loads the first profile of the file. pile p > 0 (revision 5 with
// several profile labels): loads the profile whose label is PRFLAB(p).
// Returns only after a profile has been loaded; every failure writes its
// message and ends the run through PRGLOG.
void SOILIN(TavrinCommon& cmn, int pile);

// A scour level (the analysis input's SCOUR, ID 230, or a pile's, ID 470)
// above the general scour level ZSCRGEN of the soil data file by more than
// the scour check's tolerance (0.001 length units).
bool ScourAboveGeneralLevel(const TavrinCommon& cmn, double level);

// "Error parsing file VASKOL.VRX" on the run log, IERR = 1, end of the run.
[[noreturn]] void SOILERR(TavrinCommon& cmn);

// A new model reader on "VASKOL.VRX" in the working directory (not parsed).
std::shared_ptr<Input::SoilModelReader> OpenSoilDataFile();
