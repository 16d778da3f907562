/*
 * Declares the element model of an interface file. VRXElementData holds one GELMNT1 card,
 * VRXElementDataReference one GELREF1 card, and Element joins the two behind the IElement
 * interface. Element forwards the basic queries to its data, and it forwards reference queries
 * only once SetDataReference has run, answering 0 before then. VrxElementManager builds and owns
 * these objects from cards and hands them out by internal number.
 */
#pragma once
// Elements of an interface file: element data (GELMNT1), element data
// references (GELREF1), the joined element and the element manager.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "element_model/CardKinds.hpp"

namespace Corvel::ElementModel::Topology {

// The fixed data of an element, read from its element data card.
class IBasicElement {
public:
    virtual ~IBasicElement() = default;
    virtual std::int32_t GetElementType() const = 0;
    virtual std::uint64_t GetId() const = 0;            // internal element number
    virtual std::uint64_t GetExternalId() const = 0;
    virtual std::uint16_t GetNumberOfNodes() const = 0;
    // The node numbers in card order, stopping before the first 0.
    virtual std::vector<std::uint64_t> GetNodes() const = 0;
    virtual std::uint16_t GetAdditionalTypeCode() const = 0;  // low 16 bits: -2 reads as 65534
};

// The option numbers of one element. A node query reads the per-node list of an option that was -1
// on the card, and it throws when the index is past that list.
class IElementDataReference {
public:
    virtual ~IElementDataReference() = default;
    virtual std::int32_t GetMaterialId() const = 0;
    virtual std::int32_t GetTransformationId() const = 0;
    virtual std::int32_t GetNodeTransformationId(std::uint64_t nodeIndex) const = 0;
    virtual std::int32_t GetSectionId() const = 0;
    virtual std::int32_t GetNodeSectionId(std::uint64_t nodeIndex) const = 0;
    virtual std::int32_t GetEccentricityId() const = 0;
    virtual std::int32_t GetNodeEccentricityId(std::uint64_t nodeIndex) const = 0;
    virtual std::int32_t GetFixationId() const = 0;
    virtual std::int32_t GetNodeFixationId(std::uint64_t nodeIndex) const = 0;
    virtual std::int32_t GetValue4() const = 0;
    virtual std::int32_t GetValue5() const = 0;
    virtual std::int32_t GetValue7() const = 0;
    virtual std::int32_t GetValue6() const = 0;
    virtual std::int32_t GetValue3() const = 0;
};

// One object answers both the basic data and the reference queries.
class IElement : public IBasicElement, public IElementDataReference {};

class IElementManager {
public:
    virtual ~IElementManager() = default;
    // The element of that internal number, or empty.
    virtual std::shared_ptr<IElement> GetElement(std::uint64_t id) const = 0;
    // This is the number of slots after the placeholder, which is the highest internal number
    // stored.
    virtual std::uint64_t GetNumberOfElements() const = 0;
};

// Element data of one GELMNT1 card.
class VRXElementData : public IBasicElement {
public:
    // Indexes 0 to 4 hold fixed fields, and nodes begin at index 5.
    static constexpr std::size_t MinimumValues = 5;
    explicit VRXElementData(const std::vector<double>& values);

    std::int32_t GetElementType() const override { return type_; }
    std::uint64_t GetId() const override { return id_; }
    std::uint64_t GetExternalId() const override { return externalId_; }
    std::uint16_t GetNumberOfNodes() const override;
    std::vector<std::uint64_t> GetNodes() const override { return nodes_; }
    std::uint16_t GetAdditionalTypeCode() const override;

private:
    // The internal number, taken from index 2, which the manager uses as the element's position.
    std::uint64_t id_;
    std::uint64_t externalId_;
    // The additional code is kept as 32 bits here, but GetAdditionalTypeCode returns only its low
    // 16.
    std::int32_t additionalTypeCode_;
    std::int32_t type_;
    std::vector<std::uint64_t> nodes_;
};

// Element data reference of one GELREF1 card, for an element of k nodes.
class VRXElementDataReference : public IElementDataReference {
public:
    // Throws std::out_of_range with fewer than 8 values, and std::runtime_error
    // ("Invalid element data reference found for internal element id : ")
    // when the per-node lists that the -1 options announce run past the card.
    VRXElementDataReference(const std::vector<double>& values, std::uint16_t nodeCount);

    std::int32_t GetMaterialId() const override { return material_; }
    std::int32_t GetTransformationId() const override { return transformation_; }
    std::int32_t GetNodeTransformationId(std::uint64_t nodeIndex) const override;
    std::int32_t GetSectionId() const override { return section_; }
    std::int32_t GetNodeSectionId(std::uint64_t nodeIndex) const override;
    std::int32_t GetEccentricityId() const override { return eccentricity_; }
    std::int32_t GetNodeEccentricityId(std::uint64_t nodeIndex) const override;
    std::int32_t GetFixationId() const override { return fixation_; }
    std::int32_t GetNodeFixationId(std::uint64_t nodeIndex) const override;
    std::int32_t GetValue4() const override { return value4_; }
    std::int32_t GetValue5() const override { return value5_; }
    std::int32_t GetValue7() const override { return value7_; }
    std::int32_t GetValue6() const override { return value6_; }
    std::int32_t GetValue3() const override { return value3_; }

private:
    // PerNode returns list[index], or throws std::runtime_error with the text followed by the
    // element number.
    std::int32_t PerNode(const std::vector<std::int32_t>& list, std::uint64_t index, const char* text) const;

    // The element number from index 1 is used only in the error messages.
    std::uint64_t element_;
    std::int32_t material_;
    std::int32_t value3_, value4_, value5_, value6_, value7_;
    // An option that the card is too short to hold stays 0.
    std::int32_t section_ = 0, fixation_ = 0, eccentricity_ = 0, transformation_ = 0;
    // A list is filled only when its option is -1 and the element has nodes. Its length is then
    // the node count.
    std::vector<std::int32_t> sectionPerNode_, fixationPerNode_, eccentricityPerNode_, transformationPerNode_;
};

// An element: its data and, once a GELREF1 card arrived, its data reference.
class Element : public IElement {
public:
    // The data must be non-null, because every basic query dereferences it.
    explicit Element(std::shared_ptr<IBasicElement> data) : data_(std::move(data)) {}
    // Setting a reference replaces any earlier one.
    void SetDataReference(std::shared_ptr<IElementDataReference> reference) { reference_ = std::move(reference); }

    std::int32_t GetElementType() const override { return data_->GetElementType(); }
    std::uint64_t GetId() const override { return data_->GetId(); }
    std::uint64_t GetExternalId() const override { return data_->GetExternalId(); }
    std::uint16_t GetNumberOfNodes() const override { return data_->GetNumberOfNodes(); }
    std::vector<std::uint64_t> GetNodes() const override { return data_->GetNodes(); }
    std::uint16_t GetAdditionalTypeCode() const override { return data_->GetAdditionalTypeCode(); }

    // Without a data reference every one of these answers 0.
    std::int32_t GetMaterialId() const override { return reference_ ? reference_->GetMaterialId() : 0; }
    std::int32_t GetTransformationId() const override { return reference_ ? reference_->GetTransformationId() : 0; }
    std::int32_t GetNodeTransformationId(std::uint64_t i) const override {
        return reference_ ? reference_->GetNodeTransformationId(i) : 0;
    }
    std::int32_t GetSectionId() const override { return reference_ ? reference_->GetSectionId() : 0; }
    std::int32_t GetNodeSectionId(std::uint64_t i) const override {
        return reference_ ? reference_->GetNodeSectionId(i) : 0;
    }
    std::int32_t GetEccentricityId() const override { return reference_ ? reference_->GetEccentricityId() : 0; }
    std::int32_t GetNodeEccentricityId(std::uint64_t i) const override {
        return reference_ ? reference_->GetNodeEccentricityId(i) : 0;
    }
    std::int32_t GetFixationId() const override { return reference_ ? reference_->GetFixationId() : 0; }
    std::int32_t GetNodeFixationId(std::uint64_t i) const override {
        return reference_ ? reference_->GetNodeFixationId(i) : 0;
    }
    std::int32_t GetValue4() const override { return reference_ ? reference_->GetValue4() : 0; }
    std::int32_t GetValue5() const override { return reference_ ? reference_->GetValue5() : 0; }
    std::int32_t GetValue7() const override { return reference_ ? reference_->GetValue7() : 0; }
    std::int32_t GetValue6() const override { return reference_ ? reference_->GetValue6() : 0; }
    std::int32_t GetValue3() const override { return reference_ ? reference_->GetValue3() : 0; }

private:
    std::shared_ptr<IBasicElement> data_;
    // This pointer stays empty until the manager attaches a GELREF1 card.
    std::shared_ptr<IElementDataReference> reference_;
};

// The elements by internal number; position 0 holds an empty placeholder.
class VrxElementManager : public IElementManager, public Common::GenericVRXCardAdder<VrxElementManager> {
public:
    // The manager starts with the single placeholder slot.
    VrxElementManager();
    // GELMNT1 and GELREF1 cards. Bad GELREF1 cards throw std::runtime_error.
    void AddCard(const std::string& name, const std::vector<double>& values) override;

    std::shared_ptr<IElement> GetElement(std::uint64_t id) const override;
    // The count leaves out the placeholder at slot 0.
    std::uint64_t GetNumberOfElements() const override { return elements_.size() - 1; }

private:
    // The index is the internal element number, and slot 0 holds the placeholder.
    std::vector<std::shared_ptr<Element>> elements_;
};

}  // namespace Corvel::ElementModel::Topology
