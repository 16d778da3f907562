/*
 * Builds elements from GELMNT1 and GELREF1 cards and stores them by internal number.
 * VRXElementData reads the type, ids, additional code and node list of one element.
 * VRXElementDataReference reads the material and option numbers, and for each option that is -1 it
 * reads one value per node. The manager adds elements in order of internal number and attaches
 * each GELREF1 card to an element that already exists. The reference needs that element's node
 * count, so an element's GELMNT1 card must come before its GELREF1 card.
 */
#include "element_model/Elements.hpp"

#include <stdexcept>

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::Topology {

using Common::ToCode;
using Common::ToId;

namespace {

// The message ends with the element number taken from the card.
[[noreturn]] void ThrowInvalidReference(std::uint64_t element) {
    throw std::runtime_error("Invalid element data reference found for internal element id : " +
                             std::to_string(element) + "\n");
}

}  // namespace

// Values 1 to 4 are read with at(), so a card with fewer than five values throws
// std::out_of_range.
VRXElementData::VRXElementData(const std::vector<double>& values)
    : id_(ToId(values.at(2))),
      externalId_(ToId(values.at(1))),
      additionalTypeCode_(ToCode(values.at(4))),
      type_(ToCode(values.at(3))) {
    for (std::size_t i = 5; i < values.size(); ++i) {
        const std::uint64_t node = ToId(values[i]);
        // The node list runs from index 5 up to the first 0 or the end of the card. For example,
        // values 5 to 9 of 7, 8, 9, 0, 4 give the nodes 7, 8 and 9.
        if (node == 0) break;
        nodes_.push_back(node);
    }
}

std::uint16_t VRXElementData::GetNumberOfNodes() const { return Common::CountLowBits16(nodes_.size()); }

std::uint16_t VRXElementData::GetAdditionalTypeCode() const { return Common::LowBits16(additionalTypeCode_); }

VRXElementDataReference::VRXElementDataReference(const std::vector<double>& v, std::uint16_t nodeCount)
    : element_(ToId(v.at(1))),
      material_(ToCode(v.at(2))),
      value3_(ToCode(v.at(3))),
      value4_(ToCode(v.at(4))),
      value5_(ToCode(v.at(5))),
      value6_(ToCode(v.at(6))),
      value7_(ToCode(v.at(7))) {
    // Index 8 is never read. Each option that the card is too short to hold keeps its default of
    // 0.
    if (v.size() > 9) section_ = ToCode(v[9]);
    if (v.size() >= 11) fixation_ = ToCode(v[10]);
    if (v.size() >= 12) eccentricity_ = ToCode(v[11]);
    if (v.size() >= 13) transformation_ = ToCode(v[12]);
    // With no nodes, no per-node list is read, even for a -1 option.
    if (nodeCount == 0) return;
    // Per-node values start at index 13 and come in the fixed order section, fixation,
    // eccentricity, transformation, one block for each option that is -1. For example, with 2
    // nodes, section -1, fixation 3 and eccentricity -1, the section values sit at 13 and 14 and
    // the eccentricity values at 15 and 16.
    std::size_t p = 13;
    const std::int32_t options[] = {section_, fixation_, eccentricity_, transformation_};
    std::vector<std::int32_t>* lists[] = {&sectionPerNode_, &fixationPerNode_, &eccentricityPerNode_,
                                          &transformationPerNode_};
    for (int o = 0; o < 4; ++o) {
        // Only -1 announces a per-node block, so any other option value, including other negative
        // ones, leaves its list empty.
        if (options[o] != -1) continue;
        // Never read past the card: per-node values that the card does not
        // hold make the reference invalid.
        if (!Common::HoldsValues(v.size(), p, nodeCount)) ThrowInvalidReference(element_);
        for (std::uint16_t i = 0; i < nodeCount; ++i) lists[o]->push_back(ToCode(v[p + i]));
        p += nodeCount;
    }
}

std::int32_t VRXElementDataReference::PerNode(const std::vector<std::int32_t>& list, std::uint64_t index,
                                              const char* text) const {
    // An index past the list throws, and the message carries the element number. An empty list
    // therefore throws for every index.
    if (index >= list.size()) throw std::runtime_error(text + std::to_string(element_));
    return list[index];
}

std::int32_t VRXElementDataReference::GetNodeTransformationId(std::uint64_t i) const {
    return PerNode(transformationPerNode_, i, "Node index of transformation out of bounds for element: ");
}
std::int32_t VRXElementDataReference::GetNodeSectionId(std::uint64_t i) const {
    return PerNode(sectionPerNode_, i, "Node index of section out of bounds for element: ");
}
std::int32_t VRXElementDataReference::GetNodeEccentricityId(std::uint64_t i) const {
    return PerNode(eccentricityPerNode_, i, "Node index of eccentricity out of bounds for element: ");
}
std::int32_t VRXElementDataReference::GetNodeFixationId(std::uint64_t i) const {
    return PerNode(fixationPerNode_, i, "Index of fixation out of bounds for element: ");
}

// Slot 0 is an empty placeholder, so an element's internal number is its position in the vector.
VrxElementManager::VrxElementManager() : elements_(1) {}

void VrxElementManager::AddCard(const std::string& name, const std::vector<double>& values) {
    // Cards that are not element cards, and cards with fewer than 4 values, are ignored without
    // error.
    if (!Common::IsElementCard(name) || values.size() < 4) return;
    const std::uint64_t n = ToId(values[1]);
    const int kind = Common::CardKind(Common::ElementCardKinds(), name);
    const std::uint64_t length = elements_.size();
    // Kind 0 is the element data card.
    if (kind == 0) {
        auto data = Common::Utilities::CreateObjectFromCardData<VRXElementData>(values);
        // A card from which no element data can be built is skipped.
        if (!data) return;
        const std::uint64_t m = data->GetId();
        // A known number replaces that slot and drops any reference already attached, and the next
        // free number is appended. A number beyond the end is dropped, so element data must arrive
        // in order of internal number.
        if (m < length) {
            elements_[m] = std::make_shared<Element>(data);
        } else if (m == length) {
            elements_.push_back(std::make_shared<Element>(data));
        }
        return;
    }
    // GELREF1
    if (values.size() <= 12) ThrowInvalidReference(n);
    if (n >= length || !elements_[n]) {
        throw std::runtime_error("No GELMENT card found for internal element id : " + std::to_string(n) + "\n");
    }
    auto& element = elements_[n];
    // The reference takes its node count from the stored element, and it replaces any earlier
    // reference.
    element->SetDataReference(std::make_shared<VRXElementDataReference>(values, element->GetNumberOfNodes()));
}

std::shared_ptr<IElement> VrxElementManager::GetElement(std::uint64_t id) const {
    // A number past the end gives an empty pointer. Number 0 gives the empty placeholder.
    if (id >= elements_.size()) return nullptr;
    return elements_[id];
}

}  // namespace Corvel::ElementModel::Topology
