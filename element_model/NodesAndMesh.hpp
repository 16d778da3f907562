#pragma once
// Nodes of an interface file (GNODE, GCOORD) and the read-only mesh view that
// joins nodes and elements, with its node-to-elements index.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "element_model/CardKinds.hpp"
#include "element_model/Elements.hpp"

namespace Corvel::ElementModel::Topology {

using Coordinates = std::array<double, 3>;  // x, y, z

class INodeManager {
public:
    virtual ~INodeManager() = default;
    // (0, 0, 0) beyond the coordinate list.
    virtual Coordinates GetNodeCoordinates(std::uint64_t node) const = 0;
    // 0 beyond the list and for the placeholder 0.
    virtual std::uint64_t GetExternalNodeId(std::uint64_t node) const = 0;
    virtual std::uint16_t GetNodeShortValue(std::uint64_t node) const = 0;
    // The number of accepted GNODE cards.
    virtual std::uint64_t GetNumberOfNodes() const = 0;
};

class VRXNodeManager : public INodeManager, public Common::GenericVRXCardAdder<VRXNodeManager> {
public:
    VRXNodeManager();
    // GNODE and GCOORD cards. A GCOORD card with fewer than 5 values throws
    // std::out_of_range; one naming a node above Common::MaxIndexedId throws
    // std::runtime_error.
    void AddCard(const std::string& name, const std::vector<double>& values) override;

    Coordinates GetNodeCoordinates(std::uint64_t node) const override;
    std::uint64_t GetExternalNodeId(std::uint64_t node) const override;
    std::uint16_t GetNodeShortValue(std::uint64_t node) const override;
    std::uint64_t GetNumberOfNodes() const override { return externalIds_.size() - 1; }

private:
    std::vector<std::uint64_t> externalIds_;
    std::vector<Coordinates> coordinates_;
    std::vector<std::uint16_t> shortValues_;
};

class IMeshData {
public:
    virtual ~IMeshData() = default;
    virtual std::uint64_t GetNumberOfNodes() const = 0;
    virtual std::uint64_t GetNumberOfElements() const = 0;
    virtual std::uint16_t GetNodeShortValue(std::uint64_t node) const = 0;
    virtual Coordinates GetNodeCoordinates(std::uint64_t node) const = 0;
    // Internal node numbers of the element in card order; empty for no element.
    virtual std::vector<std::uint64_t> GetElementNodes(std::uint64_t element) const = 0;
    // Internal numbers of the elements that list the node, ascending.
    virtual std::vector<std::uint64_t> GetNodeElements(std::uint64_t node) const = 0;
};

class MeshData : public IMeshData {
public:
    // Builds the node-to-elements index from the elements present now.
    MeshData(std::shared_ptr<INodeManager> nodes, std::shared_ptr<IElementManager> elements);

    std::uint64_t GetNumberOfNodes() const override { return nodes_->GetNumberOfNodes(); }
    std::uint64_t GetNumberOfElements() const override { return elements_->GetNumberOfElements(); }
    std::uint16_t GetNodeShortValue(std::uint64_t node) const override { return nodes_->GetNodeShortValue(node); }
    Coordinates GetNodeCoordinates(std::uint64_t node) const override { return nodes_->GetNodeCoordinates(node); }
    std::vector<std::uint64_t> GetElementNodes(std::uint64_t element) const override;
    std::vector<std::uint64_t> GetNodeElements(std::uint64_t node) const override;

private:
    std::shared_ptr<INodeManager> nodes_;
    std::shared_ptr<IElementManager> elements_;
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> nodeElements_;
};

}  // namespace Corvel::ElementModel::Topology
