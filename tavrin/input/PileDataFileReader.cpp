#include "tavrin/input/PileDataFileReader.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void PILEIN(TavrinCommon&, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>&) {
    // not yet built
}
