#pragma once
// Superstructure identification: SUPIDN forms the five 16-character
// identification texts of a superstructure from the IDENT and DATE cards of
// an element model's card library.
#include <fem.hpp>

#include <memory>

struct TavrinCommon;
namespace Corvel::ElementModel::CardLibrary {
class ICardLibrary;
}

// Fills `buffer` (five texts of 16 characters) and returns it.
fem::str<80>& SUPIDN(fem::str<80>& buffer,
                     const std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary>& library, TavrinCommon& cmn);
