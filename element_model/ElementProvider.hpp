/*
 * Declares element categories, the section and material lookup, and the beam and matrix element
 * views with their provider. A view holds the property lookup, the joined element and a node
 * coordinate function, all shared with the provider that made it. Each view answers its questions
 * on each call from the element and the lookup, so it holds no cached results.
 * IElementPropertyLookUp keeps the views tied only to four lookups, not to the managers
 * themselves.
 */
#pragma once
// The element provider: element categories, beam and matrix element views,
// and the lookup of sections and materials by number for the views.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "element_model/Elements.hpp"
#include "element_model/Materials.hpp"
#include "element_model/NodesAndMesh.hpp"
#include "element_model/Sections.hpp"

namespace Corvel::ElementModel::SuperElementModel {

using Topology::Coordinates;

// Coordinates of a node by internal node number.
using NodeCoordinateFunction = std::function<Coordinates(std::uint64_t)>;

// Category of an element: 1, 2, 4, 5 beams; 8 stiffness matrix; 0, 3, 6, 7 no view.
int ClassifyElementType(std::int32_t elementType, std::uint16_t additionalTypeCode);

// Each method returns the item with that number, or an empty pointer. The views call these with
// numbers taken from the element's data reference.
class IElementPropertyLookUp {
public:
    virtual ~IElementPropertyLookUp() = default;
    virtual std::shared_ptr<Sections::IPipeSection> GetPipeSection(std::uint64_t id) const = 0;
    virtual std::shared_ptr<Sections::IGeneralBeamSection> GetGeneralBeamSection(std::uint64_t id) const = 0;
    virtual std::shared_ptr<Materials::IIsotropicMaterial> GetIsotropicMaterial(std::uint64_t id) const = 0;
    virtual std::shared_ptr<Materials::IMatrixData> GetMatrixData(std::uint64_t id) const = 0;
};

// This class forwards pipe and general beam sections to the section manager, and isotropic
// materials and matrix data to the material manager. Both managers must be non-null.
class ElementPropertyManager : public IElementPropertyLookUp {
public:
    ElementPropertyManager(std::shared_ptr<Sections::ISectionManager> sections,
                           std::shared_ptr<Materials::IMaterialManager> materials)
        : sections_(std::move(sections)), materials_(std::move(materials)) {}

    std::shared_ptr<Sections::IPipeSection> GetPipeSection(std::uint64_t id) const override;
    std::shared_ptr<Sections::IGeneralBeamSection> GetGeneralBeamSection(std::uint64_t id) const override;
    std::shared_ptr<Materials::IIsotropicMaterial> GetIsotropicMaterial(std::uint64_t id) const override;
    std::shared_ptr<Materials::IMatrixData> GetMatrixData(std::uint64_t id) const override;

private:
    std::shared_ptr<Sections::ISectionManager> sections_;
    std::shared_ptr<Materials::IMaterialManager> materials_;
};

// The common face of the beam and matrix views. The node numbers and coordinates it returns are in
// the element's node order.
class IConceptElement {
public:
    virtual ~IConceptElement() = default;
    virtual std::uint64_t GetId() const = 0;
    virtual std::vector<std::uint64_t> GetNodes() const = 0;
    // There is one entry per node, built by calling the coordinate function for each node number.
    virtual std::vector<Coordinates> GetNodeCoordinates() const = 0;
};

// A beam is an element of category 1, 2, 4 or 5. Its material and sections are looked up by
// number, and the result is empty when the number is negative or unknown.
class IBeamElement : public IConceptElement {
public:
    virtual std::shared_ptr<Materials::IIsotropicMaterial> GetMaterial() const = 0;
    virtual std::shared_ptr<Sections::IGeneralBeamSection> GetGeneralBeamSection() const = 0;
    virtual std::shared_ptr<Sections::IPipeSection> GetPipeSection() const = 0;
    // Code -2 counts in every category, while codes 1 and 2 count in every category except 4.
    virtual bool HasAdditionalCodeOneTwoOrMinusTwo() const = 0;
    virtual bool HasAdditionalCodeOne() const = 0;
    // This returns 1, 2, 4 or 5 for views made by ElementProvider.
    virtual int GetCategory() const = 0;
};

class IMatrixElement : public IConceptElement {
public:
    // This uses the element's material number, or the signed additional code when that number is
    // 0. It returns empty when the number is below 1.
    virtual std::shared_ptr<Materials::IMatrixData> GetMatrixData() const = 0;
};

// What both views hold: the property lookup, the element and the coordinates.
class ElementViewBase {
protected:
    // This constructor is protected, so only the two views can build one, and they move the three
    // handles in.
    ElementViewBase(std::shared_ptr<IElementPropertyLookUp> lookUp, std::shared_ptr<Topology::IElement> element,
                    NodeCoordinateFunction coordinates)
        : lookUp_(std::move(lookUp)), element_(std::move(element)), coordinates_(std::move(coordinates)) {}
    // The coordinates come from the stored coordinate function, one call per node.
    std::vector<Coordinates> CoordinatesOfNodes() const;

    std::shared_ptr<IElementPropertyLookUp> lookUp_;
    std::shared_ptr<Topology::IElement> element_;
    // This must be callable, because CoordinatesOfNodes invokes it without a check.
    NodeCoordinateFunction coordinates_;
};

// The view inherits from ElementViewBase privately, so the stored handles are not part of the
// public interface.
class VRXBeamElement : public IBeamElement, private ElementViewBase {
public:
    VRXBeamElement(std::shared_ptr<IElementPropertyLookUp> lookUp, std::shared_ptr<Topology::IElement> element,
                   NodeCoordinateFunction coordinates)
        : ElementViewBase(std::move(lookUp), std::move(element), std::move(coordinates)) {}

    std::uint64_t GetId() const override { return element_->GetId(); }
    std::vector<std::uint64_t> GetNodes() const override { return element_->GetNodes(); }
    std::vector<Topology::Coordinates> GetNodeCoordinates() const override { return CoordinatesOfNodes(); }
    std::shared_ptr<Materials::IIsotropicMaterial> GetMaterial() const override;
    std::shared_ptr<Sections::IGeneralBeamSection> GetGeneralBeamSection() const override;
    std::shared_ptr<Sections::IPipeSection> GetPipeSection() const override;
    bool HasAdditionalCodeOneTwoOrMinusTwo() const override;
    bool HasAdditionalCodeOne() const override;
    int GetCategory() const override;

private:
    // The element's section number: its section option, else that of its
    // first node, else that of its second node; empty when negative.
    std::optional<std::uint64_t> SectionNumber() const;
};

// A view over an element of category 8.
class VRXMatrixElement : public IMatrixElement, private ElementViewBase {
public:
    VRXMatrixElement(std::shared_ptr<IElementPropertyLookUp> lookUp, std::shared_ptr<Topology::IElement> element,
                     NodeCoordinateFunction coordinates)
        : ElementViewBase(std::move(lookUp), std::move(element), std::move(coordinates)) {}

    std::uint64_t GetId() const override { return element_->GetId(); }
    std::vector<std::uint64_t> GetNodes() const override { return element_->GetNodes(); }
    std::vector<Topology::Coordinates> GetNodeCoordinates() const override { return CoordinatesOfNodes(); }
    std::shared_ptr<Materials::IMatrixData> GetMatrixData() const override;
};

class IElementProvider {
public:
    virtual ~IElementProvider() = default;
    virtual std::shared_ptr<IBeamElement> GetBeamElement(std::uint64_t id) const = 0;
    virtual std::vector<std::uint64_t> GetBeamElementIds() const = 0;
    virtual std::shared_ptr<IMatrixElement> GetMatrixElement(std::uint64_t id) const = 0;
    virtual std::vector<std::uint64_t> GetMatrixElementIds() const = 0;
};

// The provider builds a new view on each Get call, and every view shares the provider's lookup and
// coordinate function.
class ElementProvider : public IElementProvider {
public:
    // The members are initialised in the order they are declared, coordinates first, which matches
    // the order in this list.
    ElementProvider(std::shared_ptr<Topology::IElementManager> elements,
                    std::shared_ptr<IElementPropertyLookUp> lookUp, NodeCoordinateFunction coordinates)
        : coordinates_(std::move(coordinates)), elements_(std::move(elements)), lookUp_(std::move(lookUp)) {}

    std::shared_ptr<IBeamElement> GetBeamElement(std::uint64_t id) const override;
    std::vector<std::uint64_t> GetBeamElementIds() const override;
    std::shared_ptr<IMatrixElement> GetMatrixElement(std::uint64_t id) const override;
    std::vector<std::uint64_t> GetMatrixElementIds() const override;

private:
    // The ids of all elements from 1 to the element count whose category passes fits.
    std::vector<std::uint64_t> Ids(bool (*fits)(int)) const;

    NodeCoordinateFunction coordinates_;
    std::shared_ptr<Topology::IElementManager> elements_;
    std::shared_ptr<IElementPropertyLookUp> lookUp_;
};

}  // namespace Corvel::ElementModel::SuperElementModel
