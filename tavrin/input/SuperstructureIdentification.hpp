#pragma once
// Superstructure identification: SUPIDN forms the 80-character
// identification of a superstructure from the IDENT and DATE cards of an
// element model's card library (five texts of 16 characters for SUPID).
#include <fem.hpp>

#include <memory>
#include <string>

struct TavrinCommon;
namespace Corvel::ElementModel::CardLibrary {
class ICardLibrary;
}

// The 80 characters built from the first IDENT card and DATE card 1.
// Result 0; 1 without an IDENT card; 2 without DATE card 1 (the text is then
// left as far as it was built).
int IdentificationFromCards(const Corvel::ElementModel::CardLibrary::ICardLibrary& library, std::string& text);

// Fills `buffer`, prints it on the listing and the run log and returns it. A
// missing IDENT or DATE card is reported and ends the run.
fem::str<80>& SUPIDN(fem::str<80>& buffer,
                     const std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary>& library, TavrinCommon& cmn);
