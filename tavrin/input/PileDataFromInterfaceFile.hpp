#pragma once
// Pile data from the pile input interface file: PILEIN_TBLN, with
// PileModelQuery, which answers the questions about one pile concept.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tavrin/frame/TavrinCommon.hpp"

namespace Corvel::ElementModel::SuperElementModel {
class IElementProvider;
}
namespace Corvel::ElementModel::Topology {
class IMeshData;
}
namespace Corvel::ElementModel::Properties {
class INodePropertyLookUp;
}
namespace Corvel::ElementModel::StructureConcepts {
class IStructureConceptManager;
}

class PileModelQuery {
public:
    using Concept = Corvel::ElementModel::StructureConcepts::IStructureConcept;

    PileModelQuery(std::shared_ptr<Corvel::ElementModel::Properties::INodePropertyLookUp> properties,
                   std::shared_ptr<Corvel::ElementModel::Topology::IMeshData> mesh,
                   std::shared_ptr<Corvel::ElementModel::SuperElementModel::IElementProvider> elements,
                   std::shared_ptr<Corvel::ElementModel::StructureConcepts::IStructureConceptManager> concepts);

    // The pile's support node; minus the key of a dummy pile head; 0 for none.
    std::int64_t FindSupportNode(const Concept& pile) const;
    // Internal number of the pile head node (0 when the concept names none).
    std::uint64_t GetPileHeadNode(const Concept& pile) const;
    double GetCoincidenceTolerance(const Concept& pile) const;
    // (node numbers highest first, element numbers in the order collected):
    // the height of an internal node is `height`, by default its model z.
    std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> CollectPileElements(
        const Concept& pile, const std::function<double(std::uint64_t)>& height = {}) const;
    // True for a dummy pile head: value 3 equal to 10 and a pile attribute.
    static bool IsDummyHead(const Concept& pile);

private:
    std::shared_ptr<Corvel::ElementModel::Properties::INodePropertyLookUp> properties_;
    std::shared_ptr<Corvel::ElementModel::Topology::IMeshData> mesh_;
    std::shared_ptr<Corvel::ElementModel::SuperElementModel::IElementProvider> elements_;
    std::shared_ptr<Corvel::ElementModel::StructureConcepts::IStructureConceptManager> concepts_;
    double factor_ = 0.012;
};

// A model point in the pile-group system: COS (p - D), or p unchanged under
// the no-transformation flag.
TavrinCommon::Real3 ToPileGroup(const TavrinCommon& cmn, const TavrinCommon::Real3& p);

// Reads the piles from the pile input interface file (PILMODEL).
void PILEIN_TBLN(TavrinCommon& cmn);
