#pragma once
// SAVE: the pile data file "PILE.07" (segmented records) and the pile node
// file "PILEPLOT.TXT" (text on NF14).
#include "nobrak/generator/NobrakCommon.hpp"
#include "nobrak/io/BinaryFortranWriter.hpp"

namespace nobrak {

// Result in cmn.IERR: unchanged after success; 1 or 2 after a special node
// value error (reported; the file ends after the records written so far).
void SAVE(NobrakCommon& cmn, const Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter& writer);

// Material code of "PILEPLOT.TXT" for cross-section type t: 2 (concrete)
// when its Young's modulus is below 0.2 of steel's, else 1 (steel). A
// composite type takes the material of its outermost sub-section.
int PlotMaterialCode(const NobrakCommon& cmn, int t);

}  // namespace nobrak
