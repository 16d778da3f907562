#pragma once
// The Mindlin interaction values of a run: for every receiving pile node the
// list of its sources (elements of the piles and point forces) with their
// 3 x 3 influence values. The lists of one receiving pile are stored one
// after the other in one flat array, node by node in ascending order, so
// that an iteration that sums the pile's interaction reads its values once,
// in order, without a lookup per node.
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

struct MindlinEntry {
    int sourcePile = 0;              // 0 for a point force
    int source = 0;                  // source element or point force number
    std::array<double, 9> values{};  // influence values, column by column
};

class MindlinTable {
public:
    using Key = std::pair<int, int>;  // (pile, node), both from 1
    using List = std::span<const MindlinEntry>;

    void clear() {
        piles_.clear();
        lastKey_ = {0, 0};
        entries_ = 0;
    }

    // Stores the list of (pile, node). Keys must come in ascending order
    // (pile, then node), as the interaction values are built; Seal ends the
    // building.
    void Add(const Key& key, std::span<const MindlinEntry> list) {
        if (key.first < 1 || key.second < 1 || !(lastKey_ < key))
            throw std::logic_error("Mindlin interaction lists out of order");
        if (key.first != lastKey_.first) Seal();
        lastKey_ = key;
        if (piles_.size() < static_cast<std::size_t>(key.first)) piles_.resize(static_cast<std::size_t>(key.first));
        auto& pile = piles_[static_cast<std::size_t>(key.first - 1)];
        if (pile.start.size() < static_cast<std::size_t>(key.second))
            pile.start.resize(static_cast<std::size_t>(key.second), kAbsent);
        pile.start[static_cast<std::size_t>(key.second - 1)] = {pile.entries.size(), pile.entries.size() + list.size()};
        pile.entries.insert(pile.entries.end(), list.begin(), list.end());
        entries_ += list.size();
    }

    // Gives back the room the last pile's array grew beyond its lists.
    void Seal() {
        if (lastKey_.first >= 1 && static_cast<std::size_t>(lastKey_.first) <= piles_.size())
            piles_[static_cast<std::size_t>(lastKey_.first - 1)].entries.shrink_to_fit();
    }

    // The list of (pile, node); a node that has none gives false from
    // Has and an out_of_range exception from at.
    bool Has(int pile, int node) const { return Range(pile, node) != nullptr; }
    std::size_t count(const Key& key) const { return Has(key.first, key.second) ? 1 : 0; }
    List at(const Key& key) const {
        const auto* r = Range(key.first, key.second);
        if (!r) throw std::out_of_range("no Mindlin interaction list for this pile node");
        return List(piles_[static_cast<std::size_t>(key.first - 1)].entries.data() + r->first, r->second - r->first);
    }

    std::size_t Entries() const { return entries_; }
    std::size_t Bytes() const { return entries_ * sizeof(MindlinEntry); }

private:
    static constexpr std::pair<std::size_t, std::size_t> kAbsent{std::numeric_limits<std::size_t>::max(), 0};

    const std::pair<std::size_t, std::size_t>* Range(int pile, int node) const {
        if (pile < 1 || node < 1 || static_cast<std::size_t>(pile) > piles_.size()) return nullptr;
        const auto& nodes = piles_[static_cast<std::size_t>(pile - 1)].start;
        if (static_cast<std::size_t>(node) > nodes.size()) return nullptr;
        const auto& r = nodes[static_cast<std::size_t>(node - 1)];
        return r.first == kAbsent.first ? nullptr : &r;
    }

    struct Pile {
        std::vector<MindlinEntry> entries;                        // the pile's lists, node after node
        std::vector<std::pair<std::size_t, std::size_t>> start;  // per node: [begin, end) in entries
    };
    std::vector<Pile> piles_;
    Key lastKey_{0, 0};
    std::size_t entries_ = 0;
};
