/*
 * Keeps the raw values of numeric and text cards per trimmed name and per card number, and returns
 * copies on lookup. AddCard files each numeric card under ToId of its first field, except BEISTE,
 * which it files under the pair of its first and fifth fields. Every getter trims the name the
 * same way and gives an empty result for an unknown name or number.
 */
#include "element_model/CardLibrary.hpp"

#include "element_model/CardKinds.hpp"
#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::CardLibrary {

using Common::ToId;
using Common::TrimCardName;

void CardLibrary::AddCard(const std::string& name, const std::vector<double>& values) {
    // BelowOne is also true for NaN, so a card whose first field is NaN or 0.5 is dropped; 1.4 is
    // kept as number 1.
    if (values.size() < 2 || Common::BelowOne(values[1])) return;
    const std::string key = TrimCardName(name);
    // BEISTE cards go only into pairs_, so GetCard and GetCards give nothing for that name and
    // GetNumberOfCards counts only its text cards.
    if (key == "BEISTE") {
        if (values.size() < 12) return;
        pairs_[key][{ToId(values[1]), ToId(values[5])}] = values;
        return;
    }
    // Assignment replaces an earlier card of the same number, so the last one read wins.
    numeric_[key][ToId(values[1])] = values;
}

void CardLibrary::AddTextCard(const std::string& name,
                              const std::pair<std::uint64_t, std::vector<std::string>>& card) {
    if (card.first == 0) return;
    // emplace leaves an existing entry as it is, so a second text card with the same number is
    // dropped.
    texts_[TrimCardName(name)].emplace(card.first, card.second);
}

std::uint64_t CardLibrary::GetNumberOfCards(const std::string& name) const {
    const std::string key = TrimCardName(name);
    if (const auto it = numeric_.find(key); it != numeric_.end()) return it->second.size();
    if (const auto it = texts_.find(key); it != texts_.end()) return it->second.size();
    return 0;
}

std::vector<double> CardLibrary::GetCardByIdPair(const std::string& name, std::uint64_t first,
                                                 std::uint64_t second) const {
    const auto it = pairs_.find(TrimCardName(name));
    if (it == pairs_.end()) return {};
    const auto card = it->second.find({first, second});
    return card == it->second.end() ? std::vector<double>{} : card->second;
}

std::vector<double> CardLibrary::GetCard(const std::string& name, std::uint64_t number) const {
    const auto it = numeric_.find(TrimCardName(name));
    if (it == numeric_.end()) return {};
    const auto card = it->second.find(number);
    return card == it->second.end() ? std::vector<double>{} : card->second;
}

std::vector<std::vector<double>> CardLibrary::GetCards(const std::string& name) const {
    std::vector<std::vector<double>> result;
    if (const auto it = numeric_.find(TrimCardName(name)); it != numeric_.end()) {
        for (const auto& [number, values] : it->second) result.push_back(values);
    }
    return result;
}

std::vector<std::string> CardLibrary::GetTextCard(const std::string& name, std::uint64_t number) const {
    const auto it = texts_.find(TrimCardName(name));
    if (it == texts_.end()) return {};
    const auto card = it->second.find(number);
    return card == it->second.end() ? std::vector<std::string>{} : card->second;
}

std::vector<std::vector<std::string>> CardLibrary::GetTextCards(const std::string& name) const {
    std::vector<std::vector<std::string>> result;
    if (const auto it = texts_.find(TrimCardName(name)); it != texts_.end()) {
        for (const auto& [number, lines] : it->second) result.push_back(lines);
    }
    return result;
}

}  // namespace Corvel::ElementModel::CardLibrary
