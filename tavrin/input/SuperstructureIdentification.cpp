#include "tavrin/input/SuperstructureIdentification.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

fem::str<80>& SUPIDN(fem::str<80>& buffer, const std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary>&,
                     TavrinCommon&) {
    // not yet built
    return buffer;
}
