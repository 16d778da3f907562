/*
 * Stores node data in vectors indexed by internal node number, with slot 0 as a placeholder, and
 * builds a mesh view over a node manager and an element manager. GNODE cards must arrive in
 * internal-number order. GCOORD cards may come in any order and grow the coordinate vector as
 * needed. MeshData indexes elements once, in its constructor, while node and element lookups go to
 * the managers on each call.
 */
#include "element_model/NodesAndMesh.hpp"

#include <algorithm>
#include <stdexcept>

#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::Topology {

using Common::ToId;

// Slot 0 lets internal node n sit at index n. GetNumberOfNodes subtracts it.
VRXNodeManager::VRXNodeManager() : externalIds_(1, 0), coordinates_(1, Coordinates{0.0, 0.0, 0.0}), shortValues_(1, 0) {}

void VRXNodeManager::AddCard(const std::string& name, const std::vector<double>& values) {
    if (!Common::IsNodeCard(name) || values.size() < 4) return;
    const std::uint64_t n = ToId(values[1]);
    // Kind 0 is GNODE. Any other node card is handled as GCOORD.
    if (Common::CardKind(Common::NodeCardKinds(), name) == 0) {
        // v[2] must be the next free index. For example, after two nodes the size is 3, so only
        // v[2] = 3 is accepted, and duplicates or gaps are dropped silently.
        if (ToId(values[2]) != externalIds_.size()) return;
        externalIds_.push_back(n);
        shortValues_.push_back(Common::LowBits16(Common::ToCode(values[2])));
        return;
    }
    // GCOORD: the coordinate list grows up to the node number.
    if (n > Common::MaxIndexedId) {
        // Checking before the resize keeps the coordinate vector at most MaxIndexedId + 1 long.
        throw std::runtime_error("Internal node id beyond the supported bound of " +
                                 std::to_string(Common::MaxIndexedId) + " found in GCOORD card : " +
                                 std::to_string(n) + "\n");
    }
    // Gaps are filled with (0, 0, 0), so a node without GCOORD reads zeros. A later card for the
    // same node overwrites.
    if (coordinates_.size() <= n) coordinates_.resize(n + 1, Coordinates{0.0, 0.0, 0.0});
    coordinates_[n] = Coordinates{values.at(2), values.at(3), values.at(4)};
}

Coordinates VRXNodeManager::GetNodeCoordinates(std::uint64_t node) const {
    return node < coordinates_.size() ? coordinates_[node] : Coordinates{0.0, 0.0, 0.0};
}

std::uint64_t VRXNodeManager::GetExternalNodeId(std::uint64_t node) const {
    return node < externalIds_.size() ? externalIds_[node] : 0;
}

std::uint16_t VRXNodeManager::GetNodeShortValue(std::uint64_t node) const {
    return node < shortValues_.size() ? shortValues_[node] : 0;
}

MeshData::MeshData(std::shared_ptr<INodeManager> nodes, std::shared_ptr<IElementManager> elements)
    : nodes_(std::move(nodes)), elements_(std::move(elements)) {
    // Elements are numbered 1 to count, and null entries are skipped.
    const std::uint64_t count = elements_->GetNumberOfElements();
    for (std::uint64_t i = 1; i <= count; ++i) {
        const auto element = elements_->GetElement(i);
        if (!element) continue;
        // A node listed twice by one element gets that element twice.
        for (const std::uint64_t node : element->GetNodes()) nodeElements_[node].push_back(i);
    }
    for (auto& [node, list] : nodeElements_) std::sort(list.begin(), list.end());
}

// Asks the element manager on each call, so it reflects the current elements, unlike the index.
std::vector<std::uint64_t> MeshData::GetElementNodes(std::uint64_t element) const {
    const auto e = elements_->GetElement(element);
    return e ? e->GetNodes() : std::vector<std::uint64_t>{};
}

std::vector<std::uint64_t> MeshData::GetNodeElements(std::uint64_t node) const {
    const auto it = nodeElements_.find(node);
    return it == nodeElements_.end() ? std::vector<std::uint64_t>{} : it->second;
}

}  // namespace Corvel::ElementModel::Topology
