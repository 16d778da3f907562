#pragma once
// LOAD: the loads of the present load vector LVEC: its control values, the
// pile-head loads from "LOAD.09" and from the superstructure, the transfer
// of tied piles' loads to their masters, and the vector's header print.
#include <memory>

struct TavrinCommon;
namespace Corvel::TavrinCommonLibrary::IO {
class BinaryFortranReader;
}

// printFlag non-zero prints the fixed interface load vector. `reader` is the
// reader of "LOAD.09" (empty when none is open). Returns false for an empty
// vector (no source gave a load); every failure ends the run.
bool LOAD(TavrinCommon& cmn, int printFlag,
          const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& reader);
