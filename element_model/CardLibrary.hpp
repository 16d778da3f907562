#pragma once
// The card library: raw values of the interface-file cards that the caller
// asked to keep (identification, date, initial strains, load-case texts ...),
// queried by card name and number.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvel::ElementModel::CardLibrary {

class ICardLibrary {
public:
    virtual ~ICardLibrary() = default;
    // Distinct card numbers of the name among the numeric cards; when the name
    // has no numeric card, among the text cards. "BEISTE" always counts 0.
    virtual std::uint64_t GetNumberOfCards(const std::string& name) const = 0;
    // Values of the "BEISTE" card stored under (v[1], v[5]), or empty.
    virtual std::vector<double> GetCardByIdPair(const std::string& name, std::uint64_t first,
                                                std::uint64_t second) const = 0;
    // Values (field count first) of the numeric card of that number, or empty.
    virtual std::vector<double> GetCard(const std::string& name, std::uint64_t number) const = 0;
    // Values of every numeric card of the name, in ascending card number.
    virtual std::vector<std::vector<double>> GetCards(const std::string& name) const = 0;
    // Text lines of the text card of that number, or empty.
    virtual std::vector<std::string> GetTextCard(const std::string& name, std::uint64_t number) const = 0;
    // Text lines of every text card of the name, in ascending card number.
    virtual std::vector<std::vector<std::string>> GetTextCards(const std::string& name) const = 0;
};

class CardLibrary : public ICardLibrary {
public:
    // One numeric card (values as received, field count first). Ignored with
    // fewer than 2 values or v[1] below 1; the last card of a number wins.
    void AddCard(const std::string& name, const std::vector<double>& values);
    // One text card; number 0 is ignored and the first card of a number stays.
    void AddTextCard(const std::string& name, const std::pair<std::uint64_t, std::vector<std::string>>& card);

    std::uint64_t GetNumberOfCards(const std::string& name) const override;
    std::vector<double> GetCardByIdPair(const std::string& name, std::uint64_t first,
                                        std::uint64_t second) const override;
    std::vector<double> GetCard(const std::string& name, std::uint64_t number) const override;
    std::vector<std::vector<double>> GetCards(const std::string& name) const override;
    std::vector<std::string> GetTextCard(const std::string& name, std::uint64_t number) const override;
    std::vector<std::vector<std::string>> GetTextCards(const std::string& name) const override;

private:
    // Per name, the cards by number; the inner maps are ordered so that the
    // lists of GetCards and GetTextCards come in ascending card number.
    std::unordered_map<std::string, std::map<std::uint64_t, std::vector<double>>> numeric_;
    std::unordered_map<std::string, std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<double>>> pairs_;
    std::unordered_map<std::string, std::map<std::uint64_t, std::vector<std::string>>> texts_;
};

}  // namespace Corvel::ElementModel::CardLibrary
