#pragma once
// Cross-section types of the piles of the pile input interface file: the
// element pass of PILEIN_TBLN groups the pile elements by material,
// sections and concept attributes into types and builds their records.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TavrinCommon;

namespace Corvel::ElementModel {
namespace SuperElementModel {
class IBeamElement;
}
namespace Sections {
class IPipeSection;
class IGeneralBeamSection;
}  // namespace Sections
}  // namespace Corvel::ElementModel

// The pipe section and the general beam section of a beam element, or null
// when its section reference names none. A negative reference other than -1
// (any value below the 32-bit range among them) announces per-node sections
// that the element does not have: it names none as well.
std::shared_ptr<Corvel::ElementModel::Sections::IPipeSection> PipeSectionOf(
    const Corvel::ElementModel::SuperElementModel::IBeamElement& beam);
std::shared_ptr<Corvel::ElementModel::Sections::IGeneralBeamSection> GeneralBeamSectionOf(
    const Corvel::ElementModel::SuperElementModel::IBeamElement& beam);

// Per type: material id, pipe section id, general beam section id, cross-
// section attribute id (0 without), material attribute id (0 without).
using CrossSectionKeys = std::vector<std::array<std::uint64_t, 5>>;

// Starts the pass: NCRS = 0 and ITYPEL sized for the piles read.
void StartCrossSectionTypes(TavrinCommon& cmn, CrossSectionKeys& keys);

// The elements of pile p: their types into ITYPEL, new types into NSUBS and
// CRSEC. False after an element check failed (reported, IERR = -1).
bool CrossSectionTypesOfPile(TavrinCommon& cmn, int p, CrossSectionKeys& keys);
