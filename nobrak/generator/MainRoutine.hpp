#pragma once
// CONTRL: the main routine of the pile-data generator.
#include "nobrak/generator/NobrakCommon.hpp"

namespace nobrak {

// Runs the whole generation in the working directory and returns the error
// flag (the exit code). A stop raised by a routine passes through as
// fem::stop_info.
int CONTRL(NobrakCommon& cmn);

// The plan sketch of the pile heads and tips with its header, on NF13.
void SketchHeadsAndTips(NobrakCommon& cmn);

// The program entry's work: the run window, the state, CONTRL; -1 when an
// exception reaches it, 1 when the run window cannot be made.
int RunNobrak();

}  // namespace nobrak
