/*
 * Implements element classification, the property lookup that forwards to the section and material
 * managers, and the beam and matrix element views. ElementProvider fetches an element from the
 * element manager and classifies it with ClassifyElementType. If the category fits, it wraps the
 * element in a new view that shares the provider's lookup and coordinate function. The views
 * resolve material, section and matrix data numbers on each call from the element's data
 * reference.
 */
#include "element_model/ElementProvider.hpp"

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::SuperElementModel {

namespace {

// Beam categories 1, 2, 4 and 5 come from types 23, 15 and 10, the last split by its additional
// code.
bool IsBeamCategory(int category) { return category == 1 || category == 2 || category == 4 || category == 5; }
bool IsMatrixCategory(int category) { return category == 8; }

int CategoryOf(const Topology::IBasicElement& element) {
    return ClassifyElementType(element.GetElementType(), element.GetAdditionalTypeCode());
}

}  // namespace

// For example, type 10 with code 2 or 3 gives 5, and type 10 with any other code, such as 0, gives
// 4. Any type not listed gives 0.
int ClassifyElementType(std::int32_t type, std::uint16_t code) {
    switch (type) {
    case 23: return 1;
    case 15: return 2;
    case 3: case 6: case 8: case 9: case 24: case 25: case 26: case 28: case 59: case 60: return 3;
    case 10: return code == 2 || code == 3 ? 5 : 4;
    case 18: case 40: return 6;
    case 11: return 7;
    case 70: return 8;
    default: return 0;
    }
}

std::shared_ptr<Sections::IPipeSection> ElementPropertyManager::GetPipeSection(std::uint64_t id) const {
    // The manager pointers are used without a check, so both must be non-null.
    return sections_->GetPipeSection(id);
}
std::shared_ptr<Sections::IGeneralBeamSection> ElementPropertyManager::GetGeneralBeamSection(std::uint64_t id) const {
    return sections_->GetGeneralBeamSection(id);
}
std::shared_ptr<Materials::IIsotropicMaterial> ElementPropertyManager::GetIsotropicMaterial(std::uint64_t id) const {
    return materials_->GetIsotropicMaterial(id);
}
std::shared_ptr<Materials::IMatrixData> ElementPropertyManager::GetMatrixData(std::uint64_t id) const {
    return materials_->GetMatrixData(id);
}

std::vector<Coordinates> ElementViewBase::CoordinatesOfNodes() const {
    std::vector<Topology::Coordinates> list;
    // The coordinate function is called once for each node number in element order, so the result
    // has one entry per node.
    for (const std::uint64_t node : element_->GetNodes()) list.push_back(coordinates_(node));
    return list;
}

std::shared_ptr<Materials::IIsotropicMaterial> VRXBeamElement::GetMaterial() const {
    // Without a data reference, Element returns 0 here.
    const auto id = Common::NonNegativeId(element_->GetMaterialId());
    return id ? lookUp_->GetIsotropicMaterial(*id) : nullptr;
}

std::optional<std::uint64_t> VRXBeamElement::SectionNumber() const {
    std::int32_t section = element_->GetSectionId();
    // If the element's section option is negative, the first node's section is used, and then the
    // second node's. GetNodeSectionId throws std::runtime_error when the per-node list is shorter
    // than the index, for instance when the option was negative but not -1, or when a one-node
    // element reaches index 1.
    if (section < 0) section = element_->GetNodeSectionId(0);
    if (section < 0) section = element_->GetNodeSectionId(1);
    return Common::NonNegativeId(section);
}

std::shared_ptr<Sections::IGeneralBeamSection> VRXBeamElement::GetGeneralBeamSection() const {
    const auto id = SectionNumber();
    return id ? lookUp_->GetGeneralBeamSection(*id) : nullptr;
}

std::shared_ptr<Sections::IPipeSection> VRXBeamElement::GetPipeSection() const {
    const auto id = SectionNumber();
    return id ? lookUp_->GetPipeSection(*id) : nullptr;
}

bool VRXBeamElement::HasAdditionalCodeOneTwoOrMinusTwo() const {
    // The code is stored in 16 bits, so -2 arrives as 65534 and must be read back as signed before
    // it is compared.
    const std::int16_t code = Common::AsSigned16(element_->GetAdditionalTypeCode());
    if (code == -2) return true;
    // Category 4 is type 10 with a code other than 2 or 3, so for that category only -2 counts.
    if (GetCategory() == 4) return false;
    return code == 1 || code == 2;
}

bool VRXBeamElement::HasAdditionalCodeOne() const {
    // In category 4, code 1 is still not reported.
    if (GetCategory() == 4) return false;
    return Common::AsSigned16(element_->GetAdditionalTypeCode()) == 1;
}

int VRXBeamElement::GetCategory() const { return CategoryOf(*element_); }

std::shared_ptr<Materials::IMatrixData> VRXMatrixElement::GetMatrixData() const {
    std::int32_t c = element_->GetMaterialId();
    // A material number of 0 falls back to the signed additional code. For example, material 0
    // with code 5 looks up matrix data 5, while code 65534 reads as -2 and gives an empty result.
    if (c == 0) c = Common::AsSigned16(element_->GetAdditionalTypeCode());
    if (c < 1) return nullptr;
    // At this point c is at least 1, so its conversion yields an id.
    return lookUp_->GetMatrixData(*Common::NonNegativeId(c));
}

std::shared_ptr<IBeamElement> ElementProvider::GetBeamElement(std::uint64_t id) const {
    const auto element = elements_->GetElement(id);
    // The result is empty when the number is unknown or the element is not a beam. Otherwise the
    // caller gets a new view each time.
    if (!element || !IsBeamCategory(CategoryOf(*element))) return nullptr;
    return std::make_shared<VRXBeamElement>(lookUp_, element, coordinates_);
}

std::shared_ptr<IMatrixElement> ElementProvider::GetMatrixElement(std::uint64_t id) const {
    const auto element = elements_->GetElement(id);
    if (!element || !IsMatrixCategory(CategoryOf(*element))) return nullptr;
    return std::make_shared<VRXMatrixElement>(lookUp_, element, coordinates_);
}

std::vector<std::uint64_t> ElementProvider::Ids(bool (*fits)(int)) const {
    std::vector<std::uint64_t> ids;
    const std::uint64_t count = elements_->GetNumberOfElements();
    // Internal numbers run from 1 to the count, because position 0 of the manager holds a
    // placeholder.
    for (std::uint64_t i = 1; i <= count; ++i) {
        const auto element = elements_->GetElement(i);
        // The element's own id is collected, not the loop index, and the result follows
        // internal-number order.
        if (element && fits(CategoryOf(*element))) ids.push_back(element->GetId());
    }
    return ids;
}

std::vector<std::uint64_t> ElementProvider::GetBeamElementIds() const { return Ids(IsBeamCategory); }
std::vector<std::uint64_t> ElementProvider::GetMatrixElementIds() const { return Ids(IsMatrixCategory); }

}  // namespace Corvel::ElementModel::SuperElementModel
