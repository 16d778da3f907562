/*
 * Builds structure-concept attributes from their cards and stores them by kind and id for typed
 * lookup. AddCard takes a card only when its trimmed name is in the concept-attribute table, its
 * first field gives a non-zero id and it holds at least five values. Populate then creates the
 * attribute type for the kind and passes it the id and the (code, value) pairs through the
 * populator interface. Each Get method searches its own kind and casts the stored attribute to the
 * interface it asks for.
 */
#include "element_model/ConceptAttributes.hpp"

#include "element_model/CardValues.hpp"

#include <stdexcept>

namespace Corvel::ElementModel::StructureConcepts {

using Common::ToId;

namespace {

// Fills an attribute from its card: the id, then p (code, value) pairs.
// Pairs beyond the card's values throw std::out_of_range.
template <class Attribute>
std::shared_ptr<IStructureConceptAttribute> Populate(const std::vector<double>& v) {
    auto attribute = std::make_shared<Attribute>();
    VRXConceptAttributePopulator& populator = *attribute;
    populator.SetId(ToId(v.at(1)));
    // The pair count comes from v[2]. Because v.at is used, the loop throws std::out_of_range once
    // a pair runs past the card; a count of 2 needs values up to v[6].
    const std::uint64_t pairs = ToId(v.at(2));
    for (std::uint64_t i = 0; i < pairs; ++i) {
        populator.SetProperty(ToId(v.at(3 + 2 * i)), v.at(4 + 2 * i));
    }
    return attribute;
}

}  // namespace

void VRXPileAttribute::SetProperty(std::uint64_t code, double value) {
    // Only codes 900 and 901 are kept; any other code is ignored.
    if (code == 900) property900_ = Common::ToCode(value);
    if (code == 901) property901_ = ToId(value);
}

void VRXConceptAttributeManager::AddCard(const std::string& name, const std::vector<double>& v) {
    if (!Common::IsConceptAttributeCard(name) || v.size() < 2) return;
    const std::uint64_t id = ToId(v[1]);
    if (id == 0) return;
    const int kind = Common::CardKind(Common::ConceptAttributeCardKinds(), name);
    // These kinds are in the table, but their cards are stored nowhere.
    if (kind == 7 || kind == 8 || kind == 10) return;
    if (v.size() < 5) return;
    std::shared_ptr<IStructureConceptAttribute> attribute;
    switch (kind) {
    case CrossSectionKind: attribute = Populate<VRXCrossSectionAttribute>(v); break;
    case MaterialKind: attribute = Populate<VRXMaterialAttribute>(v); break;
    case SegmentKind: attribute = Populate<VRXSegmentAttribute>(v); break;
    case HydroDynamicKind: attribute = Populate<VRXHydroDynamicAttribute>(v); break;
    case CodeCheckKind: attribute = Populate<VRXCodeChecktAttribute>(v); break;
    case PileKind: attribute = Populate<VRXPileAttribute>(v); break;
    default: return;
    }
    // A later card with the same kind and id replaces the earlier one.
    attributes_[kind][id] = std::move(attribute);
}

template <class Interface>
std::shared_ptr<Interface> VRXConceptAttributeManager::Find(std::int32_t kind, std::uint64_t id) const {
    const auto k = attributes_.find(kind);
    if (k == attributes_.end()) return nullptr;
    const auto a = k->second.find(id);
    // dynamic_pointer_cast gives null when the stored attribute does not implement the interface
    // asked for, so a missing kind, a missing id and a wrong type all give null.
    return a == k->second.end() ? nullptr : std::dynamic_pointer_cast<Interface>(a->second);
}

std::shared_ptr<IPileAttribute> VRXConceptAttributeManager::GetPileAttribute(std::uint64_t id) const {
    return Find<IPileAttribute>(PileKind, id);
}
std::shared_ptr<ICrossSectionAttribute> VRXConceptAttributeManager::GetCrossSectionAttribute(std::uint64_t id) const {
    return Find<ICrossSectionAttribute>(CrossSectionKind, id);
}
std::shared_ptr<IHydroDynamicAttribute> VRXConceptAttributeManager::GetHydroDynamicAttribute(std::uint64_t id) const {
    return Find<IHydroDynamicAttribute>(HydroDynamicKind, id);
}
std::shared_ptr<IMaterialAttribute> VRXConceptAttributeManager::GetMaterialAttribute(std::uint64_t id) const {
    return Find<IMaterialAttribute>(MaterialKind, id);
}
std::shared_ptr<ISegmentAttribute> VRXConceptAttributeManager::GetSegmentAttribute(std::uint64_t id) const {
    return Find<ISegmentAttribute>(SegmentKind, id);
}
std::shared_ptr<ICodeCheckAttribute> VRXConceptAttributeManager::GetCodeCheckAttribute(std::uint64_t id) const {
    return Find<ICodeCheckAttribute>(CodeCheckKind, id);
}

}  // namespace Corvel::ElementModel::StructureConcepts
