/*
 * Collects node property cards into maps and answers per-node lookups with copies. AddCard reads
 * v[1] as the key, which is a node number for BNBCD, BNMASS and BNDOF and a transformation number
 * for BNTRCOS. BNMASS cards for one node add up, while the other kinds replace earlier data. BNDOF
 * only names two transformation numbers, which are resolved through the BNTRCOS table at query
 * time, so the two kinds of card may come in either order.
 */
#include "element_model/NodeProperties.hpp"

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::Properties {

using Common::ToId;

namespace {

// Keys come out ascending because both callers pass a std::map.
template <class Map>
std::vector<std::uint64_t> Keys(const Map& map) {
    std::vector<std::uint64_t> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// A missing key yields a value-initialized mapped type, which is an empty vector here.
template <class Map>
typename Map::mapped_type Find(const Map& map, std::uint64_t key) {
    const auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void VRXNodePropertyManager::AddCard(const std::string& name, const std::vector<double>& v) {
    // Every kind reads v[1] to v[3], so shorter cards are dropped for all names.
    if (v.size() < 4) return;
    const std::uint64_t number = ToId(v[1]);
    switch (Common::CardKind(Common::NodePropertyCardKinds(), name)) {
    case 0: {  // BNBCD
        // v[2] is the count and the codes follow from v[3]. A card that HoldsValues rejects is
        // dropped.
        const std::uint64_t n = ToId(v[2]);
        if (!Common::HoldsValues(v.size(), 3, n)) return;
        std::vector<std::int32_t> codes;
        codes.reserve(n);
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::int32_t code = Common::ToCode(v[3 + i]);
            // Any code ToCode gives outside 0 to 4 is stored as -1, keeping its position.
            codes.push_back(code >= 0 && code <= 4 ? code : -1);
        }
        // A later BNBCD card for the same node replaces the codes.
        boundaryCodes_[number] = std::move(codes);
        break;
    }
    case 1:  // BNTRCOS
        if (v.size() < 11) return;
        // Keeps exactly nine values, v[2] through v[10]. Further values are ignored, and a later
        // card replaces them.
        transformations_[number] = std::vector<double>(v.begin() + 2, v.begin() + 11);
        break;
    case 2:  // BNDOF
        // Stores the pair (v[2], v[3]), which the transformation getters later resolve.
        nodeTransformations_[number] = {ToId(v[2]), ToId(v[3])};
        break;
    case 3: {  // BNMASS: masses of a node accumulate position by position
        const std::uint64_t n = ToId(v[2]);
        if (!Common::HoldsValues(v.size(), 3, n)) return;
        std::vector<double> masses;
        masses.reserve(n);
        for (std::uint64_t i = 0; i < n; ++i) masses.push_back(v[3 + i]);
        // Sums position by position up to the shorter length, and the new card's length wins. For
        // example, {1, 2} followed by {10, 20, 30} gives {11, 22, 30}, and {1, 2, 3} followed by
        // {10} gives {11}.
        if (const auto it = masses_.find(number); it != masses_.end()) {
            for (std::size_t i = 0; i < masses.size() && i < it->second.size(); ++i) masses[i] += it->second[i];
        }
        masses_[number] = std::move(masses);
        break;
    }
    default:  // BLDEP, BNIEQ and other names: nothing kept
        break;
    }
}

std::vector<std::uint64_t> VRXNodePropertyManager::GetBoundaryCodeNodes() const { return Keys(boundaryCodes_); }
std::vector<std::uint64_t> VRXNodePropertyManager::GetMassNodes() const { return Keys(masses_); }
std::vector<std::uint64_t> VRXNodePropertyManager::GetTransformationNodes() const {
    return Keys(nodeTransformations_);
}

std::vector<std::int32_t> VRXNodePropertyManager::GetBoundaryCodes(std::uint64_t node) const {
    return Find(boundaryCodes_, node);
}

std::vector<double> VRXNodePropertyManager::GetMasses(std::uint64_t node) const { return Find(masses_, node); }

std::vector<double> VRXNodePropertyManager::Transformation(std::uint64_t number) const {
    return Find(transformations_, number);
}

// A node with BNDOF whose transformation number has no BNTRCOS card yields an empty vector.
std::vector<double> VRXNodePropertyManager::GetFirstTransformation(std::uint64_t node) const {
    const auto it = nodeTransformations_.find(node);
    return it == nodeTransformations_.end() ? std::vector<double>{} : Transformation(it->second.first);
}

std::vector<double> VRXNodePropertyManager::GetSecondTransformation(std::uint64_t node) const {
    const auto it = nodeTransformations_.find(node);
    return it == nodeTransformations_.end() ? std::vector<double>{} : Transformation(it->second.second);
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> VRXNodePropertyManager::GetNodeEntriesA(
    std::uint64_t node) const {
    return Find(tableA_, node);
}

std::vector<std::pair<std::uint64_t, std::uint64_t>> VRXNodePropertyManager::GetNodeEntriesB(
    std::uint64_t node) const {
    return Find(tableB_, node);
}

}  // namespace Corvel::ElementModel::Properties
