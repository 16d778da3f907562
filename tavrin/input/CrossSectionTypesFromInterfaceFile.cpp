/*
 * Groups the elements of each pile into cross-section types and builds one record per type.
 * StartCrossSectionTypes must run first: it clears the type lists and sizes ITYPEL, which later
 * calls index without growing it. CrossSectionTypesOfPile then runs once per pile, with the same
 * key list throughout. An element whose five ids match an earlier key reuses that key's type
 * number. A new key gets the next number, starting from 1, plus an NSUBS entry and a CRSEC record.
 * The first element that fails a check is reported and ends the pass, but the types of the
 * elements before it stay recorded.
 */
#include "tavrin/input/CrossSectionTypesFromInterfaceFile.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "element_model/SuperElementModel.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace em = Corvel::ElementModel;

namespace {
// Standard gravity in m/s2.
constexpr double kGravity = 9.80665;
}  // namespace

std::shared_ptr<em::Sections::IPipeSection> PipeSectionOf(const em::SuperElementModel::IBeamElement& beam) {
    try {
        // A runtime_error from the lookup becomes null, so the caller reports a missing section
        // instead of unwinding.
        return beam.GetPipeSection();
    } catch (const std::runtime_error&) {
        return nullptr;  // the per-node section that a negative reference asks for does not exist
    }
}

std::shared_ptr<em::Sections::IGeneralBeamSection> GeneralBeamSectionOf(
    const em::SuperElementModel::IBeamElement& beam) {
    try {
        return beam.GetGeneralBeamSection();
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

void StartCrossSectionTypes(TavrinCommon& cmn, CrossSectionKeys& keys) {
    cmn.NCRS = 0;
    cmn.NSUBS.clear();
    cmn.CRSEC.clear();
    keys.clear();
    int rows = 0;
    // Rows are the largest element count among the piles read, counting only the entries that both
    // PILCON and NELPIL hold.
    for (std::size_t i = 0; i < cmn.PILCON.size() && i < cmn.NELPIL.size(); ++i) rows = std::max(rows, cmn.NELPIL[i]);
    // ITYPEL is indexed [element - 1][pile - 1]; a 0 in it means no type was given.
    cmn.ITYPEL.assign(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(cmn.NPH), 0));
}

bool CrossSectionTypesOfPile(TavrinCommon& cmn, int p, CrossSectionKeys& keys) {
    // p is a pile number that starts at 1.
    const std::size_t i = static_cast<std::size_t>(p - 1);
    const auto provider = cmn.PILMODEL->GetElementProvider();
    const auto library = cmn.PILMODEL->GetCardLibrary();
    const auto& pile = *cmn.PILCON[i];
    const auto& elements = cmn.PILELM[i];
    for (int k = 1; k <= cmn.NELPIL[i]; ++k) {
        const std::int64_t e = elements[static_cast<std::size_t>(k - 1)];
        const std::uint64_t id = static_cast<std::uint64_t>(e);

        // Initial temperature strains are not supported: a warning only.
        if (!library->GetCardByIdPair("BEISTE", 1, id).empty()) {
            cmn.IERR = 0;
            std::string text2 = "PILES. BEISTE CARD FOUND IN LC 1, ELMT " + std::to_string(e) + ",  WILL BE IGNORED.";
            // The text is cut to 60 characters, so a long element number may lose its last digits.
            if (text2.size() > 60) text2.resize(60);
            ERRWRN(cmn, {"PILEIN_TBLN"}, "TAVRIN DO NOT SUPPORT INITIAL TEMPERATURE STRAINS IN THE ", text2, {}, {}, 0,
                   cmn.IFNAME(2, 5), 0);
        }

        const auto beam = provider->GetBeamElement(id);
        const auto material = beam ? beam->GetMaterial() : nullptr;
        const auto pipe = beam ? PipeSectionOf(*beam) : nullptr;
        const auto general = beam ? GeneralBeamSectionOf(*beam) : nullptr;
        const char* failed = nullptr;
        // The checks run in this order, and only the first one that fails is reported.
        if (!beam) {
            failed = "This pile has an element that are not a beam,";
        } else if (!material) {
            failed = "This pile has an element that are missing material,";
        } else if (!pipe) {
            failed = "This pile has an element that are missing a pipe section,";
        } else if (!general) {
            failed = "This pile has an element that are missing a beam section,";
        }
        if (failed != nullptr) {
            cmn.IERR = -1;
            ERRWR1(cmn, {"PILEIN_TBLN"}, failed, "element number " + std::to_string(e) + ".", {"PILE NUMBER:"}, {p}, 1,
                   cmn.IERR);
            return false;
        }

        const auto section = pile.GetCrossSectionAttribute();
        const auto materialAttribute = pile.GetMaterialAttribute();
        // Absent attributes count as id 0. Elements with the same material and sections still get
        // different types when their piles' attribute ids differ.
        const std::array<std::uint64_t, 5> key{material->GetId(), pipe->GetId(), general->GetId(),
                                                section ? section->GetId() : 0,
                                                materialAttribute ? materialAttribute->GetId() : 0};
        const auto found = std::find(keys.begin(), keys.end(), key);
        int type = 0;
        if (found != keys.end()) {
            // The type number is the key's position plus 1.
            type = static_cast<int>(found - keys.begin()) + 1;
        } else {
            const double E = material->GetYoungsModulus();
            const double nu = material->GetPoissonsRatio();
            // For example, E = 210e9 and nu = 0.3 give G = 210e9 / 2.6, about 80.8e9.
            const double G = E / ((nu + 1.0) * 2.0);
            const double EPS = cmn.EPS;
            const double P202 = section ? section->GetProperty202() : 0.0;
            const double P203 = section ? section->GetProperty203() : 0.0;
            const double P204 = section ? section->GetProperty204() : 0.0;
            const double P205 = section ? section->GetProperty205() : 0.0;
            const double P206 = section ? section->GetProperty206() : 0.0;
            std::array<double, 20> r{};
            r[0] = pipe->GetValue3();
            r[1] = pipe->GetValue4();
            // A property above EPS overrides the general section: rows 2 and 3 are derived from
            // P202 and P203 through E, and rows 4 to 7 take the properties as they stand.
            // Otherwise these rows use the general section's values, multiplied by E or G for the
            // stiffnesses.
            r[2] = P202 > EPS ? P202 / E : general->GetValue3();
            r[3] = P203 > EPS ? 2.0 * P203 / (E * pipe->GetValue3()) : general->GetValue9();
            r[4] = P202 > EPS ? P202 : E * general->GetValue3();
            r[5] = P204 > EPS ? P204 : G * general->GetValue3();
            r[6] = P203 > EPS ? P203 : E * general->GetValue5();
            r[7] = P205 > EPS ? P205 : G * general->GetValue4();
            // Field 4 of the material card is the superstructure model's
            // density, in the mass unit of the input's force and length units
            // (kg/m3 in N and m, t/m3 in kN and m); the wall's unit weight is
            // that density times gravity in the input's length unit.
            r[8] = material->GetValue4() * (kGravity * cmn.LENFAC);
            r[9] = P206;
            r[10] = 0.0;
            // The yield: the material's own, or in revision 4 the material
            // attribute's when the pile concept has one.
            r[11] = cmn.IREV == 4 && materialAttribute ? materialAttribute->GetProperty300() : material->GetValue8();
            r[12] = E;
            r[13] = G;
            r[14] = 0.0;
            keys.push_back(key);
            // Each new type starts with one entry in NSUBS.
            cmn.NSUBS.push_back(1);
            cmn.CRSEC.push_back(r);
            type = static_cast<int>(keys.size());
        }
        // NCRS is updated after every element, so it still matches the key count when a later
        // element fails.
        cmn.NCRS = static_cast<int>(keys.size());
        cmn.ITYPEL[static_cast<std::size_t>(k - 1)][i] = type;
    }
    return true;
}
