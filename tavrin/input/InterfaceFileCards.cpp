#include "tavrin/input/InterfaceFileCards.hpp"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace InterfaceFileCards {

namespace {

// The positions of the numbers (v[1] ...) that identify a card of this name;
// none for a card that stands once in a file (IDENT, IEND), nothing for a
// card that is not checked for repeats.
std::optional<std::vector<std::size_t>> KeyOf(const std::string& name) {
    using Positions = std::vector<std::size_t>;
    if (name == "GNODE" || name == "GELMNT1") return Positions{2};
    if (name == "AMDSTIFF" || name == "AMDLOAD") return Positions{1, 2, 3};
    if (name == "BEISTE") return Positions{1, 5};  // load case and element
    if (name == "IDENT" || name == "IEND") return Positions{};
    static const char* const byFirst[] = {"GCOORD",   "GELREF1",  "BNBCD",    "MISOSEL",  "AMATRIX",  "GPIPE",
                                          "SCONCEPT", "SCONMESH", "SCONPLIS", "SPROSELE", "SPROSECT", "SPROMATR",
                                          "SPROSEGM", "SPROHYDR", "SPROCODE", "SPROPILE", "GBEAMG",   "GIORH",
                                          "GUSYI",    "GCHAN",    "GBOX",     "GBARM",    "GTONP",    "GDOBO",
                                          "GLSEC",    "GIORHR",   "GCHANR",   "GLSECR",   "TDSCONC",  "TDLOAD",
                                          "TDMATER",  "TDSECT"};
    for (const char* n : byFirst)
        if (name == n) return Positions{1};
    return std::nullopt;
}

// A number as an integer key: the value rounded to the nearest whole
// number, or the lowest 64-bit value for one that is not a number or is
// beyond the key range.
std::int64_t KeyValue(double v) {
    if (!(std::fabs(v) < 9.0e15)) return INT64_MIN;
    return static_cast<std::int64_t>(std::llround(v));
}

std::string Number(std::int64_t v) { return v == INT64_MIN ? std::string("?") : std::to_string(v); }

// A value as written for a message: a whole number in full, another in at
// most six digits ("29.5", "1E-300", "NAN").
std::string ValueText(double v) {
    if (std::fabs(v) < 9.0e15 && v == std::floor(v)) return Number(KeyValue(v));
    char text[32];
    std::snprintf(text, sizeof text, "%.6G", v);
    return text;
}

// The values of a node's load block of an AMDLOAD card: one per degree of
// freedom.
constexpr double kLoadBlockValues = 6;

// What is wrong with the count of an AMDLOAD card (value 5: the number of
// load values that follow it, those of one node); empty when it is right. A
// count of another size left the node without its loads (the block was
// dropped, or kept empty) with a warning at most.
std::string LoadCountFault(const std::vector<double>& v) {
    if (v.size() < 6) return "";  // too short for its key: refused by the model
    if (v[5] != kLoadBlockValues) return "COUNT OF VALUES " + ValueText(v[5]) + ", NOT 6 (ONE NODE)";
    if (static_cast<double>(v.size()) < kLoadBlockValues + 6)
        return std::to_string(v.size()) + " NUMBERS, 12 NEEDED FOR ITS 6 VALUES";
    // Value 1 counts the numbers of the card: 6 + 6.
    if (v[0] != kLoadBlockValues + 6) return "COUNT " + ValueText(v[0]) + ", NOT 12 (6 + 6 NUMBERS)";
    return "";
}

// The size code of a stiffness block (rows x 1000 + columns) and the count
// of numbers of an AMDSTIFF card: a 6 x 6 block of a pair of nodes, the card
// holding its count, matrix, two nodes, the code and the 36 values.
constexpr double kStiffnessBlockCode = 6006;
constexpr std::size_t kStiffnessCardNumbers = 41;

// What is wrong with an AMDSTIFF card; empty when it is right. A block of
// another size code was dropped or cut by the model, and the interface
// equations then said that the block of the pair was not found (or had
// another number of values) far from the card.
std::string StiffnessBlockFault(const std::vector<double>& v) {
    if (v.size() < 5) return "";  // too short for its key: refused by the model
    if (v[4] != kStiffnessBlockCode) return "SIZE CODE " + ValueText(v[4]) + ", NOT 6006 (6 X 6 VALUES)";
    if (v.size() < kStiffnessCardNumbers)
        return std::to_string(v.size()) + " NUMBERS, 41 NEEDED FOR ITS 36 VALUES";
    // Value 1 counts the numbers of the card: 5 + 36.
    if (v[0] != static_cast<double>(kStiffnessCardNumbers)) return "COUNT " + ValueText(v[0]) + ", NOT 41 (5 + 36 NUMBERS)";
    return "";
}

}  // namespace

std::string CardName(const IO::Kobran::DataGroup& card) {
    const std::string& n = card.GetName();
    const auto last = n.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : n.substr(0, last + 1);
}

std::optional<CardFault> FirstCardFault(const std::vector<IO::Kobran::DataGroup>& cards) {
    // The cards that the model numbers 1, 2, 3, ... in file order: the
    // position of the number and what it numbers.
    struct Numbered {
        const char* name;
        std::size_t at;
        const char* what;
        std::int64_t next;
    };
    Numbered numbered[] = {{"GNODE", 2, "INTERNAL NODE", 1}, {"GELMNT1", 2, "INTERNAL ELEMENT", 1}, {"SCONCEPT", 1, "CONCEPT", 1}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string name = CardName(cards[i]);
        const auto& v = cards[i].GetNumbers();
        if (name == "AMDLOAD") {
            if (std::string text = LoadCountFault(v); !text.empty()) return CardFault{i, std::move(text)};
            continue;
        }
        if (name == "AMDSTIFF") {
            if (std::string text = StiffnessBlockFault(v); !text.empty()) return CardFault{i, std::move(text)};
            continue;
        }
        Numbered* kind = nullptr;
        for (auto& n : numbered)
            if (name == n.name) kind = &n;
        if (!kind) continue;
        // Too short a card is passed over by the model, as before.
        if (v.size() < 4) continue;
        const std::int64_t number = KeyValue(v[kind->at]);
        if (number != kind->next) {
            const std::string text = number >= 1 && number < kind->next
                                         ? std::string(kind->what) + " NO. " + Number(number) + " GIVEN TWICE"
                                         : std::string(kind->what) + " NO. " + Number(number) + " WHERE " +
                                               Number(kind->next) + " IS NEXT";
            return CardFault{i, text};
        }
        ++kind->next;
        if (name == "GELMNT1") {
            // A superelement (type 70) names its AMATRIX by value 4, which the
            // model keeps as a 16-bit code: a larger number would name another
            // matrix.
            if (v.size() > 4 && KeyValue(v[3]) == 70 && !(v[4] > -0.5 && v[4] < 32767.5))
                return CardFault{i, "MATRIX NO. " + ValueText(v[4]) + " OUTSIDE 0 TO 32767"};
            for (std::size_t k = 5; k < v.size(); ++k)
                if (v[k] < -0.5 || std::isnan(v[k])) return CardFault{i, "NEGATIVE NODE NO. " + Number(KeyValue(v[k]))};
        }
    }
    return std::nullopt;
}

std::vector<RepeatedCard> RepeatedCards(const std::vector<IO::Kobran::DataGroup>& cards) {
    std::vector<RepeatedCard> found;
    std::map<std::pair<std::string, std::vector<std::int64_t>>, std::size_t> seen;  // to its entry in `found`
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string name = CardName(cards[i]);
        const auto positions = KeyOf(name);
        if (!positions) continue;
        const auto& v = cards[i].GetNumbers();
        if (!positions->empty() && v.size() <= positions->back()) continue;
        std::vector<std::int64_t> key;
        for (const std::size_t at : *positions) key.push_back(KeyValue(v[at]));
        const auto [at, added] = seen.emplace(std::make_pair(name, key), found.size());
        if (added) {
            const bool firstKept = name == "MISOSEL" || name == "AMATRIX" || name == "TDLOAD";
            RepeatedCard r{name, key, {i}, false, firstKept ? RepeatedCard::Use::First : RepeatedCard::Use::Last, {}};
            if (name == "SCONMESH") r.use = RepeatedCard::Use::Joined;
            found.push_back(std::move(r));
            continue;
        }
        RepeatedCard& r = found[at->second];
        const auto& firstCard = cards[r.cards.front()];
        if (firstCard.GetNumbers() != v || firstCard.GetTextLines() != cards[i].GetTextLines()) r.differ = true;
        r.cards.push_back(i);
    }
    std::vector<RepeatedCard> repeated;
    for (auto& r : found) {
        if (r.cards.size() < 2) continue;
        if (r.use == RepeatedCard::Use::Joined && r.differ) {
            r.used = r.cards;
        } else {
            r.used = {r.use == RepeatedCard::Use::First || !r.differ ? r.cards.front() : r.cards.back()};
        }
        repeated.push_back(std::move(r));
    }
    return repeated;
}

bool RefersToEarlierCards(const std::string& name) {
    return name == "GELREF1" || name == "SCONMESH" || name == "SPROSELE" || name == "TDMATER" || name == "TDSECT";
}

std::vector<std::size_t> FeedingOrder(const std::vector<IO::Kobran::DataGroup>& cards,
                                      const std::vector<RepeatedCard>& repeated) {
    std::vector<bool> fed(cards.size(), true);
    for (const auto& r : repeated) {
        for (const auto i : r.cards) fed[i] = false;
        for (const auto i : r.used) fed[i] = true;
    }
    std::vector<std::size_t> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (fed[i] && RefersToEarlierCards(CardName(cards[i])) == (pass == 1)) order.push_back(i);
        }
    }
    return order;
}

}  // namespace InterfaceFileCards
