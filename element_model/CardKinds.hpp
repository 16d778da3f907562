#pragma once
// What the card managers of the element model share: the card-accepting base
// GenericVRXCardAdder, the six kind tables with their membership tests, and
// the object factory CreateObjectFromCardData.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvel::ElementModel::Common {

// The card-accepting side of a manager. Each manager derives from its lookup
// interface first and from GenericVRXCardAdder over itself second.
template <class Manager>
class GenericVRXCardAdder {
public:
    virtual ~GenericVRXCardAdder() = default;
    // One numeric card: its name (up to 8 characters, possibly blank-padded)
    // and its numbers, v[0] the field count and v[1] the first field.
    virtual void AddCard(const std::string& name, const std::vector<double>& values) = 0;
};

// A kind table: card name (trimmed) to kind number; compared exactly.
using CardKindTable = std::map<std::string, int>;

const CardKindTable& MaterialCardKinds();           // MISOSEL 0, AMATRIX 1, AMDLOAD 2, AMDSTIFF 3
const CardKindTable& NodeCardKinds();               // GNODE 0, GCOORD 1
const CardKindTable& ElementCardKinds();            // GELMNT1 0, GELREF1 1
const CardKindTable& NodePropertyCardKinds();       // BNBCD 0, BNTRCOS 1, BNDOF 2, BNMASS 3, BLDEP 4, BNIEQ 5
const CardKindTable& StructureConceptCardKinds();   // SCONCEPT 0, SCONMESH 1, SCONPLIS 2, SPROSELE 3
const CardKindTable& ConceptAttributeCardKinds();   // SPROSECT 2 .. SPROSOIL 10

// The card name trimmed of blanks and tabs at both ends.
std::string TrimCardName(const std::string& name);

// The kind of the trimmed name in the table, or -1 when the table lacks it.
int CardKind(const CardKindTable& table, const std::string& name);

// Membership tests: the name, trimmed of blanks and tabs, is a key of the table.
bool IsNodePropertyCard(const std::string& name);
bool IsNodeCard(const std::string& name);
bool IsElementCard(const std::string& name);
bool IsMaterialCard(const std::string& name);
bool IsStructureConceptCard(const std::string& name);
bool IsConceptAttributeCard(const std::string& name);

namespace Utilities {

// A new T made from the values of one card, or an empty pointer when the card
// holds fewer than T::MinimumValues numbers.
template <class T>
std::shared_ptr<T> CreateObjectFromCardData(const std::vector<double>& values) {
    if (values.size() < T::MinimumValues) return nullptr;
    return std::make_shared<T>(values);
}

}  // namespace Utilities
}  // namespace Corvel::ElementModel::Common
