#pragma once
// Feeding the cards of one interface file into a model creator.
#include <vector>

#include "common/kobran/DataGroup.hpp"
#include "element_model/SuperElementModel.hpp"

namespace Corvel::ElementModel::SuperElementModel {

// Hands every card of the list, in list order, to the creator: numeric cards
// through AddCard (numbers with the field count first), text cards through
// AddTextCard with the id v[1]. A card with fewer than 2 numbers is skipped.
// Exceptions of the managers pass through.
void AddDataGroupsToCreator(const std::vector<IO::Kobran::DataGroup>& cards, ISuperElementCreator& creator);

// The same for one card.
void AddDataGroupToCreator(const IO::Kobran::DataGroup& card, ISuperElementCreator& creator);

}  // namespace Corvel::ElementModel::SuperElementModel
