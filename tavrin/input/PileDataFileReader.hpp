#pragma once
// Pile data file reader: PILEIN reads the piles from "PILE.07".
#include <memory>

struct TavrinCommon;
namespace Corvel::TavrinCommonLibrary::IO {
class BinaryFortranReader;
}

// Reads "PILE.07" through the segmented record reader.
void PILEIN(TavrinCommon& cmn, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& reader);
