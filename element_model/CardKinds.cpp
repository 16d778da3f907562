/*
 * Maps interface-file card names to kind numbers through six fixed tables, each built once as a
 * function-local static on its first call. CardKind trims blanks and tabs from a name, then looks
 * it up exactly and case-sensitively, giving -1 when the table lacks it. Each Is...Card test is
 * CardKind against one table compared with 0, so "GNODE   " counts as a node card while "gnode"
 * does not.
 */
#include "element_model/CardKinds.hpp"

#include "common/InterpolationAndText.hpp"

namespace Corvel::ElementModel::Common {

const CardKindTable& MaterialCardKinds() {
    static const CardKindTable table{{"MISOSEL", 0}, {"AMATRIX", 1}, {"AMDLOAD", 2}, {"AMDSTIFF", 3}};
    return table;
}

const CardKindTable& NodeCardKinds() {
    static const CardKindTable table{{"GNODE", 0}, {"GCOORD", 1}};
    return table;
}

const CardKindTable& ElementCardKinds() {
    static const CardKindTable table{{"GELMNT1", 0}, {"GELREF1", 1}};
    return table;
}

const CardKindTable& NodePropertyCardKinds() {
    static const CardKindTable table{{"BNBCD", 0}, {"BNTRCOS", 1}, {"BNDOF", 2},
                                     {"BNMASS", 3}, {"BLDEP", 4},   {"BNIEQ", 5}};
    return table;
}

const CardKindTable& StructureConceptCardKinds() {
    static const CardKindTable table{{"SCONCEPT", 0}, {"SCONMESH", 1}, {"SCONPLIS", 2}, {"SPROSELE", 3}};
    return table;
}

// Kinds in this table run from 2 to 10, so CardKind never gives 0 or 1 for it.
const CardKindTable& ConceptAttributeCardKinds() {
    static const CardKindTable table{{"SPROSECT", 2}, {"SPROMATR", 3}, {"SPROSEGM", 4},
                                     {"SPROHYDR", 5}, {"SPROCODE", 6}, {"SPROORIE", 7},
                                     {"SPROECCE", 8}, {"SPROPILE", 9}, {"SPROSOIL", 10}};
    return table;
}

std::string TrimCardName(const std::string& name) { return ::Common::Trim(name, " \t"); }

int CardKind(const CardKindTable& table, const std::string& name) {
    const auto it = table.find(TrimCardName(name));
    return it == table.end() ? -1 : it->second;
}

bool IsNodePropertyCard(const std::string& name) { return CardKind(NodePropertyCardKinds(), name) >= 0; }
bool IsNodeCard(const std::string& name) { return CardKind(NodeCardKinds(), name) >= 0; }
bool IsElementCard(const std::string& name) { return CardKind(ElementCardKinds(), name) >= 0; }
bool IsMaterialCard(const std::string& name) { return CardKind(MaterialCardKinds(), name) >= 0; }
bool IsStructureConceptCard(const std::string& name) { return CardKind(StructureConceptCardKinds(), name) >= 0; }
bool IsConceptAttributeCard(const std::string& name) { return CardKind(ConceptAttributeCardKinds(), name) >= 0; }

}  // namespace Corvel::ElementModel::Common
