#pragma once
// LOADS: reads the load vector section and writes the pile-head load file
// "LOAD.09" (segmented records).
#include "nobrak/generator/NobrakCommon.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"

namespace nobrak {

// Reads on from NF12 after the blank line of the section. Result in
// cmn.IERR: unchanged after success, 1 after an error (reported with the
// last input lines).
void LOADS(NobrakCommon& cmn, const Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter& writer);

}  // namespace nobrak
