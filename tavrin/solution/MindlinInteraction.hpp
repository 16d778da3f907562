#pragma once
// Mindlin interaction: MINDL1 computes the interaction values between the
// piles (and the point forces).
struct TavrinCommon;

void MINDL1(TavrinCommon& cmn);
