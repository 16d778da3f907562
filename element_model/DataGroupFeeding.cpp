#include "element_model/DataGroupFeeding.hpp"

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::SuperElementModel {

void AddDataGroupToCreator(const IO::Kobran::DataGroup& card, ISuperElementCreator& creator) {
    const auto& numbers = card.GetNumbers();
    // A card that holds no field beyond its count gives nothing.
    if (numbers.size() < 2) return;
    if (card.GetTextLines().empty()) {
        creator.AddCard(card.GetName(), numbers);
    } else {
        creator.AddTextCard(card.GetName(), card.GetTextLines(), Common::ToId(numbers[1]));
    }
}

void AddDataGroupsToCreator(const std::vector<IO::Kobran::DataGroup>& cards, ISuperElementCreator& creator) {
    // A card that gives nothing does not stop the cards after it.
    for (const auto& card : cards) AddDataGroupToCreator(card, creator);
}

}  // namespace Corvel::ElementModel::SuperElementModel
