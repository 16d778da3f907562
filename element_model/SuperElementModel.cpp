/*
 * Routes the cards of one interface file into per-family managers and assembles a model over them.
 * The constructor creates every manager empty. AddCard picks the first family whose test matches
 * the trimmed card name, and AddTextCard names concepts, materials or pipe sections or keeps the
 * text raw. CreateModel wraps the managers in a fresh element provider and mesh view, and the
 * model shares the same managers with the creator.
 */
#include "element_model/SuperElementModel.hpp"

#include "common/InterpolationAndText.hpp"
#include "element_model/CardKinds.hpp"

namespace Corvel::ElementModel::SuperElementModel {

VRXSuperElementModel::VRXSuperElementModel(std::shared_ptr<IElementProvider> elementProvider,
                                           std::shared_ptr<Properties::INodePropertyLookUp> nodeProperties,
                                           std::shared_ptr<Topology::IMeshData> meshData,
                                           std::shared_ptr<Topology::INodeManager> nodeManager,
                                           std::shared_ptr<StructureConcepts::IStructureConceptManager> conceptManager,
                                           std::shared_ptr<CardLibrary::ICardLibrary> cardLibrary)
    : elementProvider_(std::move(elementProvider)),
      nodeProperties_(std::move(nodeProperties)),
      meshData_(std::move(meshData)),
      nodeManager_(std::move(nodeManager)),
      conceptManager_(std::move(conceptManager)),
      cardLibrary_(std::move(cardLibrary)) {}

// Kept names are compared with trimmed card names.
VRXSuperElementCreator::VRXSuperElementCreator(std::set<std::string> keptCardNames)
    : keptCardNames_(std::move(keptCardNames)),
      nodeProperties_(std::make_shared<Properties::VRXNodePropertyManager>()),
      elements_(std::make_shared<Topology::VrxElementManager>()),
      nodes_(std::make_shared<Topology::VRXNodeManager>()),
      sections_(std::make_shared<Sections::VRXSectionManager>()),
      materials_(std::make_shared<Materials::VRXMaterialManager>()),
      concepts_(std::make_shared<StructureConcepts::VRXStructureConceptManager>()),
      cardLibrary_(std::make_shared<CardLibrary::CardLibrary>()) {}

void VRXSuperElementCreator::AddCard(const std::string& name, const std::vector<double>& values) {
    // Cards without a value at v[1] are ignored.
    if (values.size() < 2) return;
    // Families are tested on the trimmed name, but the managers get the name as given; only the
    // card library stores the trimmed one.
    const std::string trimmed = Common::TrimCardName(name);
    if (Common::IsNodePropertyCard(trimmed)) {
        nodeProperties_->AddCard(name, values);
    } else if (Common::IsStructureConceptCard(trimmed) || Common::IsConceptAttributeCard(trimmed)) {
        concepts_->AddCard(name, values);
    } else if (Common::IsElementCard(trimmed)) {
        elements_->AddCard(name, values);
    } else if (Common::IsNodeCard(trimmed)) {
        nodes_->AddCard(name, values);
    } else if (Common::IsMaterialCard(trimmed)) {
        materials_->AddCard(name, values);
    } else if (trimmed == "GPIPE") {
        sections_->AddPipeSection(name, values);
    } else if (trimmed == "GBEAMG") {
        sections_->AddGeneralBeamSection(values);
    } else if (keptCardNames_.count(trimmed) != 0) {
        cardLibrary_->AddCard(trimmed, values);
    }
}

void VRXSuperElementCreator::AddCardFromRange(const std::string& name, const std::vector<float>& values) {
    AddCard(name, std::vector<double>(values.begin(), values.end()));
}

void VRXSuperElementCreator::AddTextCard(const std::string& name, const std::vector<std::string>& lines,
                                         std::uint64_t id) {
    if (lines.empty()) return;
    const std::string trimmed = Common::TrimCardName(name);
    // A name is the first text line without the blanks and tabs around it
    // (text lines as read carry the eight blank name columns).
    const std::string text = ::Common::Trim(lines.front(), " \t");
    if (trimmed == "TDSCONC") {
        concepts_->SetConceptName(text, id);
    } else if (trimmed == "TDMATER") {
        // Material and section names apply only when their item already exists. Unlike concept
        // names they are not held until it arrives, so the text card must follow its card.
        if (const auto material = materials_->GetIsotropicMaterial(id)) material->SetName(text);
    } else if (trimmed == "TDSECT") {
        if (const auto section = sections_->GetPipeSection(id)) section->SetName(text);
    } else if (keptCardNames_.count(trimmed) != 0) {
        // The library gets all lines as read, untrimmed.
        cardLibrary_->AddTextCard(trimmed, {id, lines});
    }
}

std::unique_ptr<ISuperElementModel> VRXSuperElementCreator::CreateModel() {
    // Each call builds a new property manager and provider over the same section, material,
    // element and node managers.
    auto properties = std::make_shared<ElementPropertyManager>(sections_, materials_);
    // The function shares the node manager: the provider and its views outlive the creator.
    std::shared_ptr<Topology::INodeManager> nodes = nodes_;
    NodeCoordinateFunction coordinates = [nodes](std::uint64_t node) { return nodes->GetNodeCoordinates(node); };
    auto provider = std::make_shared<ElementProvider>(elements_, properties, std::move(coordinates));
    auto mesh = std::make_shared<Topology::MeshData>(nodes_, elements_);
    // The node manager is passed twice: once read by the mesh view and once exposed directly.
    return std::make_unique<VRXSuperElementModel>(provider, nodeProperties_, mesh, nodes_, concepts_, cardLibrary_);
}

// The set is copied into the creator.
std::unique_ptr<ISuperElementCreator> MakeSuperElementCreator(const std::set<std::string>& keptCardNames) {
    return std::make_unique<VRXSuperElementCreator>(keptCardNames);
}

}  // namespace Corvel::ElementModel::SuperElementModel
