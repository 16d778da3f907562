#pragma once
// TAVRI1: the phase sequencer of one Tavrin run. It sets the constants and
// unit numbers, identifies the program, rotates and opens the run log and the
// listing, writes the banner, opens the input and work files and calls the
// input, set-up and solution phases in their fixed order. A failure that it
// finds itself skips the remaining phases and ends the run through the end
// report, which raises Common::FailedanalysisException.
struct TavrinCommon;

// runMode: 0 default, 1 "/fos", 2 "/csi" (passed on to OPEMIF).
void TAVRI1(TavrinCommon& cmn, int runMode);
