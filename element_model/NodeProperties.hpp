/*
 * Declares the read-only node property lookups and VRXNodePropertyManager, which fills them from
 * cards via the card-adder base's AddCard. Every lookup is by node number and returns a copy,
 * empty for a node with no data. The node lists come from std::map keys and so are ascending.
 */
#pragma once
// Node properties of an interface file: boundary codes (BNBCD), lumped masses
// (BNMASS), transformations (BNTRCOS) and the transformation numbers of the
// nodes (BNDOF).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "element_model/CardKinds.hpp"

namespace Corvel::ElementModel::Properties {

class INodePropertyLookUp {
public:
    virtual ~INodePropertyLookUp() = default;
    // Node numbers of accepted BNBCD cards.
    virtual std::vector<std::uint64_t> GetBoundaryCodeNodes() const = 0;
    virtual std::vector<std::uint64_t> GetMassNodes() const = 0;
    // Nodes with a BNDOF card, whether or not their transformations exist.
    virtual std::vector<std::uint64_t> GetTransformationNodes() const = 0;
    // Codes in card order, each 0 to 4 or -1.
    virtual std::vector<std::int32_t> GetBoundaryCodes(std::uint64_t node) const = 0;
    virtual std::vector<double> GetMasses(std::uint64_t node) const = 0;
    // The nine BNTRCOS values named by the first number of the node's BNDOF card. The second
    // getter uses the second number.
    virtual std::vector<double> GetFirstTransformation(std::uint64_t node) const = 0;
    virtual std::vector<double> GetSecondTransformation(std::uint64_t node) const = 0;
    virtual std::vector<std::pair<std::uint64_t, std::uint64_t>> GetNodeEntriesA(std::uint64_t node) const = 0;
    virtual std::vector<std::pair<std::uint64_t, std::uint64_t>> GetNodeEntriesB(std::uint64_t node) const = 0;
};

class VRXNodePropertyManager : public INodePropertyLookUp,
                               public Common::GenericVRXCardAdder<VRXNodePropertyManager> {
public:
    void AddCard(const std::string& name, const std::vector<double>& values) override;

    std::vector<std::uint64_t> GetBoundaryCodeNodes() const override;
    std::vector<std::uint64_t> GetMassNodes() const override;
    std::vector<std::uint64_t> GetTransformationNodes() const override;
    std::vector<std::int32_t> GetBoundaryCodes(std::uint64_t node) const override;
    std::vector<double> GetMasses(std::uint64_t node) const override;
    std::vector<double> GetFirstTransformation(std::uint64_t node) const override;
    std::vector<double> GetSecondTransformation(std::uint64_t node) const override;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> GetNodeEntriesA(std::uint64_t node) const override;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> GetNodeEntriesB(std::uint64_t node) const override;

private:
    // Looks up by transformation number, not by node.
    std::vector<double> Transformation(std::uint64_t number) const;

    std::map<std::uint64_t, std::vector<std::int32_t>> boundaryCodes_;
    // Node number to masses summed over its BNMASS cards.
    std::map<std::uint64_t, std::vector<double>> masses_;
    // Transformation number to its nine BNTRCOS values.
    std::map<std::uint64_t, std::vector<double>> transformations_;
    // Node number to (first, second) transformation numbers from BNDOF.
    std::map<std::uint64_t, std::pair<std::uint64_t, std::uint64_t>> nodeTransformations_;
    std::map<std::uint64_t, std::vector<std::pair<std::uint64_t, std::uint64_t>>> tableA_;
    std::map<std::uint64_t, std::vector<std::pair<std::uint64_t, std::uint64_t>>> tableB_;
};

}  // namespace Corvel::ElementModel::Properties
