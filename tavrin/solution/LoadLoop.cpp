#include "tavrin/solution/LoadLoop.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void LODLOP(TavrinCommon&, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>&) {
    // not yet built
}
