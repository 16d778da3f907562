/*
 * Builds structure concepts from numeric cards and keeps them indexed by card id. AddCard sends
 * concept attribute cards to one shared attribute manager and dispatches the rest by kind. A card
 * of one kind creates a concept, another appends node or element members, another records concept
 * ids under a property list number, and another applies kind/id attribute selections to a list's
 * concepts. Members and selections reach only concepts already added, and names that arrive before
 * their concept wait in pendingNames_.
 */
#include "element_model/StructureConcepts.hpp"

#include <stdexcept>

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::StructureConcepts {

using Common::ToCode;
using Common::ToId;

namespace {

// A list count of an SCONCEPT card; a negative count is an error of the card.
std::uint64_t ListCount(double value) {
    // An empty result from NonNegativeCount means a negative count, which throws instead of
    // becoming a huge unsigned count.
    const auto count = Common::NonNegativeCount(ToCode(value));
    if (!count) throw std::length_error("negative id list count in SCONCEPT card");
    return *count;
}

}  // namespace

// Layout of the card: id at v[1], type and value3 at v[2] and v[3] (at() throws if they are
// missing), optional value4 at v[4], the counts of lists A and B at v[5] and v[6], and the list
// values from v[7]. Example: size 12 with v[5]=3 and v[6]=2 gives list A from v[7..9] and list B
// from v[10..11].
VRXStructureConcept::VRXStructureConcept(const std::vector<double>& v)
    : type_(ToCode(v.at(2))), value3_(ToCode(v.at(3))) {
    if (v.size() >= 5) value4_ = Common::ToPositiveCode(v[4]);
    if (v.size() < 6) return;
    const std::uint64_t n = ListCount(v[5]);
    // A length that HoldsValues rejects leaves both lists empty.
    if (!Common::HoldsValues(v.size(), 7, n)) return;
    // v[6] exists: the card holds at least 7 values here.
    for (std::uint64_t i = 0; i < n; ++i) listA_.push_back(ToCode(v[7 + i]));
    const std::uint64_t m = ListCount(v[6]);
    if (!Common::HoldsValues(v.size() - 7, n, m)) return;
    for (std::uint64_t i = 0; i < m; ++i) listB_.push_back(ToCode(v[7 + n + i]));
}

// Without a manager, which only a selection card gives, or without a selection for the kind, every
// attribute getter yields nullptr.
bool VRXStructureConcept::Selected(std::int32_t kind, std::uint64_t& id) const {
    if (!attributes_) return false;
    const auto it = selected_.find(kind);
    if (it == selected_.end()) return false;
    id = it->second;
    return true;
}

std::shared_ptr<IPileAttribute> VRXStructureConcept::GetPileAttribute() const {
    std::uint64_t id = 0;
    return Selected(PileKind, id) ? attributes_->GetPileAttribute(id) : nullptr;
}
std::shared_ptr<ICrossSectionAttribute> VRXStructureConcept::GetCrossSectionAttribute() const {
    std::uint64_t id = 0;
    return Selected(CrossSectionKind, id) ? attributes_->GetCrossSectionAttribute(id) : nullptr;
}
std::shared_ptr<IHydroDynamicAttribute> VRXStructureConcept::GetHydroDynamicAttribute() const {
    std::uint64_t id = 0;
    return Selected(HydroDynamicKind, id) ? attributes_->GetHydroDynamicAttribute(id) : nullptr;
}
std::shared_ptr<IMaterialAttribute> VRXStructureConcept::GetMaterialAttribute() const {
    std::uint64_t id = 0;
    return Selected(MaterialKind, id) ? attributes_->GetMaterialAttribute(id) : nullptr;
}
std::shared_ptr<ISegmentAttribute> VRXStructureConcept::GetSegmentAttribute() const {
    std::uint64_t id = 0;
    return Selected(SegmentKind, id) ? attributes_->GetSegmentAttribute(id) : nullptr;
}
std::shared_ptr<ICodeCheckAttribute> VRXStructureConcept::GetCodeCheckAttribute() const {
    std::uint64_t id = 0;
    return Selected(CodeCheckKind, id) ? attributes_->GetCodeCheckAttribute(id) : nullptr;
}

// Slot 0 is an empty placeholder so ids index the vector directly; id 0 is rejected and
// GetConcepts skips the slot.
VRXStructureConceptManager::VRXStructureConceptManager()
    : concepts_(1), attributes_(std::make_shared<VRXConceptAttributeManager>()) {}

void VRXStructureConceptManager::AddCard(const std::string& name, const std::vector<double>& v) {
    if (Common::IsConceptAttributeCard(name)) {
        attributes_->AddCard(name, v);
        return;
    }
    if (v.size() < 4) return;
    const std::uint64_t id = ToId(v[1]);
    if (id == 0) return;
    switch (Common::CardKind(Common::StructureConceptCardKinds(), name)) {
    case 0: AddConcept(v, id); break;
    case 1: AddMeshMembers(v, id); break;
    case 2:  // SCONPLIS
        if (v.size() < 5) return;
        // v[4] is the list number and v[1] the concept; the set keeps each concept once per list.
        if (const std::uint64_t list = ToId(v[4]); list != 0) propertyLists_[list].insert(id);
        break;
    case 3: SelectAttributes(v, id); break;
    default: break;
    }
}

void VRXStructureConceptManager::AddConcept(const std::vector<double>& v, std::uint64_t id) {
    auto concept_ = Common::Utilities::CreateObjectFromCardData<VRXStructureConcept>(v);
    if (!concept_) return;
    if (const auto pending = pendingNames_.find(id); pending != pendingNames_.end()) {
        concept_->SetName(pending->second);
        pendingNames_.erase(pending);
    }
    // An id below the length replaces its concept, one equal to it appends, and a larger one is
    // dropped. With slots 0..2, id 3 appends and id 5 is lost.
    if (id < concepts_.size()) {
        concepts_[id] = std::move(concept_);
    } else if (id == concepts_.size()) {
        concepts_.push_back(std::move(concept_));
    }
}

// Groups of kind, count and ids follow v[2]; kind 1 adds nodes and kind 2 adds elements. Example:
// [_, 7, 2, 1, 2, 10, 11, 2, 1, 40] gives concept 7 the nodes 10 and 11 and the element 40.
void VRXStructureConceptManager::AddMeshMembers(const std::vector<double>& v, std::uint64_t id) {
    if (id >= concepts_.size()) return;
    VRXStructureConcept& target = *concepts_[id];
    const std::uint64_t groups = ToId(v[2]);
    std::size_t p = 3;
    // Members are read only from values the card holds; a group whose count
    // runs past the card keeps the members that the card holds.
    for (std::uint64_t g = 0; g < groups && p + 1 < v.size(); ++g) {
        const std::uint64_t kind = ToId(v[p]);
        const std::uint64_t count = ToId(v[p + 1]);
        p += 2;
        for (std::uint64_t i = 0; i < count && p < v.size(); ++i, ++p) {
            if (kind == 1) target.AddNodeMember(ToId(v[p]));
            if (kind == 2) target.AddElementMember(ToId(v[p]));
        }
    }
}

void VRXStructureConceptManager::SelectAttributes(const std::vector<double>& v, std::uint64_t list) {
    const auto members = propertyLists_.find(list);
    if (members == propertyLists_.end()) return;
    const std::uint64_t pairs = ToId(v[2]);
    if (!Common::HoldsGroups(v.size(), 3, pairs, 2)) return;
    for (const std::uint64_t id : members->second) {
        // Ids are visited in ascending order, and the first one without a concept ends the loop,
        // so higher ids of the list get no selection.
        if (id == 0 || id >= concepts_.size() || !concepts_[id]) break;
        VRXStructureConcept& target = *concepts_[id];
        // A later pair of the same kind replaces the earlier id.
        for (std::uint64_t i = 0; i < pairs; ++i) target.SelectAttribute(ToCode(v[3 + 2 * i]), ToId(v[4 + 2 * i]));
        target.SetAttributeManager(attributes_);
    }
}

void VRXStructureConceptManager::SetConceptName(const std::string& name, std::uint64_t id) {
    if (id == 0) return;
    if (id < concepts_.size()) {
        concepts_[id]->SetName(name);
    } else {
        pendingNames_[id] = name;
    }
}

std::shared_ptr<IStructureConcept> VRXStructureConceptManager::GetConcept(std::uint64_t id) const {
    if (id == 0 || id >= concepts_.size()) return nullptr;
    return concepts_[id];
}

std::vector<std::shared_ptr<IStructureConcept>> VRXStructureConceptManager::GetConcepts() const {
    return {concepts_.begin() + 1, concepts_.end()};
}

}  // namespace Corvel::ElementModel::StructureConcepts
