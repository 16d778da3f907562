#include "element_model/DataGroupFeeding.hpp"

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::SuperElementModel {

void AddDataGroupsToCreator(const std::vector<IO::Kobran::DataGroup>& cards, ISuperElementCreator& creator) {
    for (const auto& card : cards) {
        const auto& numbers = card.GetNumbers();
        // A card that holds no field beyond its count gives nothing; the cards
        // after it are still fed.
        if (numbers.size() < 2) continue;
        if (card.GetTextLines().empty()) {
            creator.AddCard(card.GetName(), numbers);
        } else {
            creator.AddTextCard(card.GetName(), card.GetTextLines(), Common::ToId(numbers[1]));
        }
    }
}

}  // namespace Corvel::ElementModel::SuperElementModel
