/*
 * Turns material cards into isotropic materials and superelement matrix data, both keyed by the
 * card id in v[1]. VRXMaterialManager::AddCard sends each card by name. For MISOSEL and AMATRIX
 * the first accepted card of an id is kept. An AMDSTIFF or AMDLOAD card whose AMATRIX has not
 * arrived yet is queued and replayed when that AMATRIX is added, so block cards may come before or
 * after their matrix. Each matrix keeps its blocks in maps keyed by (v[2], v[3]). Getters return
 * copies of blocks or shared pointers, and an empty vector or nullptr for absent keys and ids.
 */
#include "element_model/Materials.hpp"

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::Materials {

using Common::ToId;

namespace {

// Returns a copy of the block. An absent key gives an empty vector rather than an error.
std::vector<double> FindBlock(const std::map<KeyPair, std::vector<double>>& blocks, const KeyPair& key) {
    const auto it = blocks.find(key);
    return it == blocks.end() ? std::vector<double>{} : it->second;
}

// Keys come out in std::map order, which is ascending by first and then by second element.
std::vector<KeyPair> BlockKeys(const std::map<KeyPair, std::vector<double>>& blocks) {
    std::vector<KeyPair> keys;
    for (const auto& entry : blocks) keys.push_back(entry.first);
    return keys;
}

// The block v[first] .. v[first + count - 1], or nothing when the card does
// not hold it; stored under (v[2], v[3]).
void StoreBlock(std::map<KeyPair, std::vector<double>>& blocks, const std::vector<double>& v, std::size_t first,
                std::optional<std::uint64_t> count) {
    // When the count is empty (CheckedProduct or ToId gave none) or HoldsValues rejects the range,
    // nothing changes, so an earlier block under the same key survives.
    if (!count || !Common::HoldsValues(v.size(), first, *count)) return;
    std::vector<double> block;
    block.reserve(*count);
    for (std::uint64_t i = 0; i < *count; ++i) block.push_back(v[first + i]);
    // A later card with the same (v[2], v[3]) replaces the earlier block.
    blocks[{ToId(v[2]), ToId(v[3])}] = std::move(block);
}

}  // namespace

// Reads v[1] through v[6] with at(), so a card of fewer than 7 values throws std::out_of_range.
// v[7] is not read.
VrxIsotropicMaterial::VrxIsotropicMaterial(const std::vector<double>& v)
    : id_(ToId(v.at(1))),
      youngsModulus_(v.at(2)),
      poissonsRatio_(v.at(3)),
      value4_(v.at(4)),
      value5_(v.at(5)),
      value6_(v.at(6)) {
    // A card of 7 or 8 values leaves value8_ at its 0.0 default.
    if (v.size() >= 9) value8_ = v[8];
}

// Only the id is read here. Blocks arrive later through ApplyStiffness and ApplyLoad.
VRXMatrixData::VRXMatrixData(const std::vector<double>& v) : id_(ToId(v.at(1))) {}

void VRXMatrixData::ApplyStiffness(const std::vector<double>& v) {
    // v[4] packs two factors. For example, code 3004 gives 3 × 4 = 12 values taken from v[5]
    // through v[16].
    const std::uint64_t code = ToId(v.at(4));
    StoreBlock(stiffness_, v, 5, Common::CheckedProduct(code / 1000, code % 1000));
}

// v[5] is the count and the values start at v[6]. For example, v[5] = 4 stores v[6] through v[9].
void VRXMatrixData::ApplyLoad(const std::vector<double>& v) { StoreBlock(load_, v, 6, ToId(v.at(5))); }

std::vector<double> VRXMatrixData::GetLoad(const KeyPair& key) const { return FindBlock(load_, key); }
std::vector<double> VRXMatrixData::GetStiffness(const KeyPair& key) const { return FindBlock(stiffness_, key); }
std::vector<KeyPair> VRXMatrixData::GetLoadKeys() const { return BlockKeys(load_); }
std::vector<KeyPair> VRXMatrixData::GetStiffnessKeys() const { return BlockKeys(stiffness_); }

void VRXMaterialManager::AddCard(const std::string& name, const std::vector<double>& v) {
    // A card with no id field, or whose id BelowOne rejects, is dropped before dispatch.
    if (v.size() < 2 || Common::BelowOne(v[1])) return;
    const std::uint64_t id = ToId(v[1]);
    // Case numbers follow the order of MaterialCardKinds. Names it does not list reach default and
    // are ignored.
    switch (Common::CardKind(Common::MaterialCardKinds(), name)) {
    case 0:  // MISOSEL: the first card of an id wins
        if (materials_.count(id) != 0) return;
        // If no object is created, nothing is stored, and a later card with the same id can still
        // be accepted.
        if (auto material = Common::Utilities::CreateObjectFromCardData<VrxIsotropicMaterial>(v)) {
            materials_[id] = std::move(material);
        }
        break;
    case 1: {  // AMATRIX: the first card of an id wins; waiting blocks attach now
        if (matrices_.count(id) != 0) return;
        auto matrix = Common::Utilities::CreateObjectFromCardData<VRXMatrixData>(v);
        // Without a matrix, the queued blocks for this id stay waiting.
        if (!matrix) return;
        // For equal keys, a multimap keeps insertion order, so the queued blocks replay in arrival
        // order and a later card with the same block key still wins. erase returns the next
        // iterator, and end stays valid.
        for (auto [it, end] = pendingStiffness_.equal_range(id); it != end;) {
            matrix->ApplyStiffness(it->second);
            it = pendingStiffness_.erase(it);
        }
        for (auto [it, end] = pendingLoad_.equal_range(id); it != end;) {
            matrix->ApplyLoad(it->second);
            it = pendingLoad_.erase(it);
        }
        matrices_[id] = std::move(matrix);
        break;
    }
    case 2:  // AMDLOAD
        // A block for a known matrix is applied at once. A queued card that is too short throws
        // only when its AMATRIX card arrives, from inside that AddCard call.
        if (const auto it = matrices_.find(id); it != matrices_.end()) {
            it->second->ApplyLoad(v);
        } else {
            pendingLoad_.emplace(id, v);
        }
        break;
    case 3:  // AMDSTIFF
        if (const auto it = matrices_.find(id); it != matrices_.end()) {
            it->second->ApplyStiffness(v);
        } else {
            pendingStiffness_.emplace(id, v);
        }
        break;
    default:
        break;
    }
}

// Returns nullptr for an unknown id.
std::shared_ptr<IIsotropicMaterial> VRXMaterialManager::GetIsotropicMaterial(std::uint64_t id) const {
    const auto it = materials_.find(id);
    return it == materials_.end() ? nullptr : it->second;
}

// The list is in ascending id order.
std::vector<std::shared_ptr<IIsotropicMaterial>> VRXMaterialManager::GetIsotropicMaterials() const {
    std::vector<std::shared_ptr<IIsotropicMaterial>> list;
    for (const auto& entry : materials_) list.push_back(entry.second);
    return list;
}

std::shared_ptr<IMatrixData> VRXMaterialManager::GetMatrixData(std::uint64_t id) const {
    const auto it = matrices_.find(id);
    return it == matrices_.end() ? nullptr : it->second;
}

// The list is in ascending id order, one entry per accepted AMATRIX card.
std::vector<std::shared_ptr<IMatrixData>> VRXMaterialManager::GetAllMatrixData() const {
    std::vector<std::shared_ptr<IMatrixData>> list;
    for (const auto& entry : matrices_) list.push_back(entry.second);
    return list;
}

}  // namespace Corvel::ElementModel::Materials
