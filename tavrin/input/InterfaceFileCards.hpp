#pragma once
// Checks of the cards of an interface file before they build its model:
// cards that the model would drop or misread without a word (node and
// element cards out of their internal number order, a negative node number
// of an element), and cards given more than once for one number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/kobran/DataGroup.hpp"

namespace InterfaceFileCards {

// A card the model cannot take as written: its index in the card list and
// what is wrong with it (at most 60 characters, after the card name).
struct CardFault {
    std::size_t card = 0;
    std::string text;
};

// The first card of the list that the model would drop or misread: a GNODE,
// GELMNT1 or SCONCEPT card whose (internal) number is not the next one (1, 2,
// 3, ... in file order: a card out of order or a number given twice), a
// GELMNT1 card with a negative node number or, for a superelement (type 70),
// a matrix number outside 0 to 32767, an AMDLOAD card whose count of values
// is not 6 (the loads of one node), that holds fewer or whose count of
// numbers (value 1) is not 12, or an AMDSTIFF card of another size code, of
// fewer numbers or whose count is not 41.
std::optional<CardFault> FirstCardFault(const std::vector<IO::Kobran::DataGroup>& cards);

// One number of a card kind given on more than one card.
struct RepeatedCard {
    // Which of the cards the model is given: the last, the first, or all of
    // them (their members joined in file order).
    enum class Use { Last, First, Joined };
    std::string name;                  // without trailing blanks
    std::vector<std::int64_t> key;     // the numbers that identify the card
    std::vector<std::size_t> cards;    // indices of the cards, in file order
    bool differ = false;               // the cards do not hold the same values
    Use use = Use::Last;
    std::vector<std::size_t> used;     // the cards given to the model: one of them
                                       // when they hold the same values
};

// The cards that identify their node, element, material, section, concept,
// attribute or block by numbers (GNODE and GELMNT1 by their internal number,
// GCOORD, GELREF1, BNBCD, MISOSEL, the section cards, SCONCEPT, SCONMESH,
// SCONPLIS, SPROSELE, the attribute cards SPROSECT, SPROMATR, SPROSEGM,
// SPROHYDR, SPROCODE and SPROPILE, the names TDSCONC, TDMATER, TDSECT and
// TDLOAD and AMATRIX by their first number, BEISTE by load case and
// element, the AMDSTIFF and AMDLOAD blocks by matrix, node and load case or
// column block), and IDENT and IEND, that appear more than once with one
// such number, in the order of their first card. The model is given the
// first card of a number for MISOSEL, AMATRIX and TDLOAD, the members of
// every SCONMESH card of a concept, and the last card for the others; of
// cards that hold the same values, one.
std::vector<RepeatedCard> RepeatedCards(const std::vector<IO::Kobran::DataGroup>& cards);

// The indices of the cards in the order they are given to the model: the
// cards that name others (GELREF1 its element, SCONMESH its concept,
// SPROSELE its property list, TDMATER and TDSECT their material and
// section) after all the others, each group in file order, so that the
// cards of a file are read in any order; of repeated cards only those that
// are used.
std::vector<std::size_t> FeedingOrder(const std::vector<IO::Kobran::DataGroup>& cards,
                                      const std::vector<RepeatedCard>& repeated);

// The name of a card without its trailing blanks.
std::string CardName(const IO::Kobran::DataGroup& card);

}  // namespace InterfaceFileCards
