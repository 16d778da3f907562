/*
 * Declares the creator, which is fed the cards of one file and then builds a model, and the model
 * itself. The model only hands out shared views of node properties, elements, nodes, mesh,
 * structure concepts and kept raw cards. VRXSuperElementModel stores these six pointers as given,
 * while VRXSuperElementCreator holds the concrete managers behind them. A caller adds cards before
 * calling CreateModel.
 */
#pragma once
// The model creator, which routes the cards of one interface file to the
// managers of their card families, and the model it assembles.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "element_model/CardLibrary.hpp"
#include "element_model/ElementProvider.hpp"
#include "element_model/Elements.hpp"
#include "element_model/Materials.hpp"
#include "element_model/NodeProperties.hpp"
#include "element_model/NodesAndMesh.hpp"
#include "element_model/Sections.hpp"
#include "element_model/StructureConcepts.hpp"

namespace Corvel::ElementModel::SuperElementModel {

class ISuperElementModel {
public:
    virtual ~ISuperElementModel() = default;
    virtual std::shared_ptr<Properties::INodePropertyLookUp> GetNodePropertyLookUp() const = 0;
    virtual std::shared_ptr<IElementProvider> GetElementProvider() const = 0;
    virtual std::shared_ptr<Topology::INodeManager> GetNodeManager() const = 0;
    virtual std::shared_ptr<Topology::IMeshData> GetMeshData() const = 0;
    virtual std::shared_ptr<StructureConcepts::IStructureConceptManager> GetStructureConceptManager() const = 0;
    virtual std::shared_ptr<CardLibrary::ICardLibrary> GetCardLibrary() const = 0;
};

// Cards of different families may come in any order, though text cards naming materials or
// sections must follow those items.
class ISuperElementCreator {
public:
    virtual ~ISuperElementCreator() = default;
    // One text card with its id (v[1] of the card).
    virtual void AddTextCard(const std::string& name, const std::vector<std::string>& lines, std::uint64_t id) = 0;
    // Widens the values to double and adds the card as AddCard does.
    virtual void AddCardFromRange(const std::string& name, const std::vector<float>& values) = 0;
    // One numeric card (numbers with the field count first).
    virtual void AddCard(const std::string& name, const std::vector<double>& values) = 0;
    // Builds a model over the managers filled so far; they stay shared with the creator, so cards
    // added later change the managers of a model already built.
    virtual std::unique_ptr<ISuperElementModel> CreateModel() = 0;
};

// Each getter returns the pointer passed to the constructor, the same object on every call.
class VRXSuperElementModel : public ISuperElementModel {
public:
    VRXSuperElementModel(std::shared_ptr<IElementProvider> elementProvider,
                         std::shared_ptr<Properties::INodePropertyLookUp> nodeProperties,
                         std::shared_ptr<Topology::IMeshData> meshData,
                         std::shared_ptr<Topology::INodeManager> nodeManager,
                         std::shared_ptr<StructureConcepts::IStructureConceptManager> conceptManager,
                         std::shared_ptr<CardLibrary::ICardLibrary> cardLibrary);

    std::shared_ptr<Properties::INodePropertyLookUp> GetNodePropertyLookUp() const override { return nodeProperties_; }
    std::shared_ptr<IElementProvider> GetElementProvider() const override { return elementProvider_; }
    std::shared_ptr<Topology::INodeManager> GetNodeManager() const override { return nodeManager_; }
    std::shared_ptr<Topology::IMeshData> GetMeshData() const override { return meshData_; }
    std::shared_ptr<StructureConcepts::IStructureConceptManager> GetStructureConceptManager() const override {
        return conceptManager_;
    }
    std::shared_ptr<CardLibrary::ICardLibrary> GetCardLibrary() const override { return cardLibrary_; }

private:
    std::shared_ptr<IElementProvider> elementProvider_;
    std::shared_ptr<Properties::INodePropertyLookUp> nodeProperties_;
    std::shared_ptr<Topology::IMeshData> meshData_;
    std::shared_ptr<Topology::INodeManager> nodeManager_;
    std::shared_ptr<StructureConcepts::IStructureConceptManager> conceptManager_;
    std::shared_ptr<CardLibrary::ICardLibrary> cardLibrary_;
};

class VRXSuperElementCreator : public ISuperElementCreator {
public:
    explicit VRXSuperElementCreator(std::set<std::string> keptCardNames);

    void AddTextCard(const std::string& name, const std::vector<std::string>& lines, std::uint64_t id) override;
    void AddCardFromRange(const std::string& name, const std::vector<float>& values) override;
    void AddCard(const std::string& name, const std::vector<double>& values) override;
    std::unique_ptr<ISuperElementModel> CreateModel() override;

private:
    // Members in the order of their creation; released in reverse order.
    std::set<std::string> keptCardNames_;
    // Receives node property cards.
    std::shared_ptr<Properties::VRXNodePropertyManager> nodeProperties_;
    // Receives element cards; shared with every mesh view and element provider that CreateModel
    // builds.
    std::shared_ptr<Topology::VrxElementManager> elements_;
    // Receives node cards; read by the mesh view and by the coordinate function of each provider.
    std::shared_ptr<Topology::VRXNodeManager> nodes_;
    // Filled only by GPIPE and GBEAMG cards; TDSECT names reach its pipe sections.
    std::shared_ptr<Sections::VRXSectionManager> sections_;
    // Receives material cards; TDMATER names reach its isotropic materials.
    std::shared_ptr<Materials::VRXMaterialManager> materials_;
    // Receives structure concept and concept attribute cards, and TDSCONC names.
    std::shared_ptr<StructureConcepts::VRXStructureConceptManager> concepts_;
    // Holds numeric and text cards whose trimmed name is kept and that no family claims.
    std::shared_ptr<CardLibrary::CardLibrary> cardLibrary_;
};

// A new creator that keeps the cards of the given names (trimmed form) raw in
// its card library.
std::unique_ptr<ISuperElementCreator> MakeSuperElementCreator(const std::set<std::string>& keptCardNames);

}  // namespace Corvel::ElementModel::SuperElementModel
