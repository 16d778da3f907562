/*
 * Builds pipe and general beam sections from card values and keeps them in the manager by id,
 * where a later card of an id replaces an earlier one. Lookups return nullptr for unknown ids.
 */
#include "element_model/Sections.hpp"

#include "element_model/CardKinds.hpp"
#include "element_model/CardValues.hpp"

namespace Corvel::ElementModel::Sections {

using Common::ToId;

PipeSection::PipeSection(const std::vector<double>& v)
    : Section(ToId(v.at(1)), v.at(5), v.at(6)), value2_(v.at(2)), value3_(v.at(3)), value4_(v.at(4)) {}

GeneralBeamSection::GeneralBeamSection(const std::vector<double>& v) : id_(ToId(v.at(1))) {
    // Copies up to 14 values from v[3], stopping at the end of the card. values_ starts zeroed, so
    // a 16-number card fills v[3] through v[15] and leaves the last slot 0.
    for (std::size_t i = 0; i < values_.size() && 3 + i < v.size(); ++i) values_[i] = v[3 + i];
}

void VRXSectionManager::AddPipeSection(const std::string& name, const std::vector<double>& values) {
    // Any other trimmed name is ignored.
    if (Common::TrimCardName(name) != "GPIPE") return;
    if (auto section = Common::Utilities::CreateObjectFromCardData<PipeSection>(values)) {
        const std::uint64_t id = section->GetId();
        // Pipes are kept as Section. GetPipeSection casts back to IPipeSection.
        pipes_[id] = std::static_pointer_cast<Section>(section);
    }
}

void VRXSectionManager::AddGeneralBeamSection(const std::vector<double>& values) {
    if (auto section = Common::Utilities::CreateObjectFromCardData<GeneralBeamSection>(values)) {
        const std::uint64_t id = section->GetId();
        beams_[id] = std::move(section);
    }
}

std::shared_ptr<IPipeSection> VRXSectionManager::GetPipeSection(std::uint64_t id) const {
    const auto it = pipes_.find(id);
    // This is a cross-cast from Section to IPipeSection. It succeeds because every stored object
    // is a PipeSection.
    return it == pipes_.end() ? nullptr : std::dynamic_pointer_cast<IPipeSection>(it->second);
}

// Returned as ISection through the Section base.
std::vector<std::shared_ptr<ISection>> VRXSectionManager::GetPipeSections() const {
    std::vector<std::shared_ptr<ISection>> list;
    for (const auto& entry : pipes_) list.push_back(entry.second);
    return list;
}

std::shared_ptr<IGeneralBeamSection> VRXSectionManager::GetGeneralBeamSection(std::uint64_t id) const {
    const auto it = beams_.find(id);
    return it == beams_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<IGeneralBeamSection>> VRXSectionManager::GetGeneralBeamSections() const {
    std::vector<std::shared_ptr<IGeneralBeamSection>> list;
    for (const auto& entry : beams_) list.push_back(entry.second);
    return list;
}

}  // namespace Corvel::ElementModel::Sections
