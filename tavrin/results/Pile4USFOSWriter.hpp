#pragma once
// Print::Pile4USFOSWriter: the pile/soil model for USFOS, "PileSoil.fem" on
// unit 34: the pile head and tip nodes, one pile record per pile, the pile
// materials, the pile geometry by segments of one cross-section, the material
// segments, and at the end the soil input "soil_70.fem" of the soil-data
// generator, copied line by line.
//
// Piles that cannot be written (a dummy pile head without elements, an element
// without material, values outside what the records hold) are left out and
// named in the run log; all but the dummy heads, a missing "soil_70.fem" and a
// file that could not be created make the run end with an error.
//
// Every material and every pile geometry has an id of its own: where two
// would share a derived id, the later gets a free one (named in the run log).
// The soil file is checked as it is copied: a value that is no finite number
// keeps the whole soil file out, and a pile whose soil id has no SOILCHAR
// line in it is named; both make the run end with an error.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tavrin/results/IPile4USFOSWriter.hpp"

struct TavrinCommon;

namespace Corvel::ElementModel::Materials {
class IIsotropicMaterial;
}

namespace Print {

class Pile4USFOSWriter final : public IPile4USFOSWriter {
public:
    static constexpr int kUnit = 34;
    static constexpr const char* kFile = "PileSoil.fem";
    static constexpr const char* kSoilFile = "soil_70.fem";

    using Material = Corvel::ElementModel::Materials::IIsotropicMaterial;

    // Opens the file and writes its first comment line. A file that cannot
    // be created is reported in the run log; nothing is written then. With
    // an empty `suffix` the earlier file becomes its ".bak" and the file is
    // written under its name; otherwise it is written under its name with
    // `suffix` added, for its owner to put in place at a normal end.
    explicit Pile4USFOSWriter(TavrinCommon& cmn, const std::string& suffix = std::string());
    ~Pile4USFOSWriter() override;

    void WritePileSoilModel() override;

    // Soil id of a diameter: N(D), or N(1000 D) when N(D) is below 5, with
    // N(x) the integer part of x + 0.5. Empty when it is no integer.
    static std::optional<int> SoilId(double diameter);
    // Material id: own id + 1000 + the leading three digits of the yield
    // strength (0 below 1000). Empty when it is no integer.
    static std::optional<int> MaterialId(const Material& material);

    // Material of element j (1-based) of pile p, or none.
    std::shared_ptr<Material> GetElementMaterial(int p, int j) const;

private:
    struct Segment {
        double z1 = 0.0, z2 = 0.0;  // levels of its ends (model z)
        double d = 0.0, t = 0.0;    // diameter and wall thickness
        int material = 0;           // material id of its first element
        std::uint64_t own = 0;      // that material's own id
    };
    struct PileRecord {
        int pile = 0;            // pile number p
        int id = 0;              // 5000000 + p
        int head = 0, tip = 0;   // node numbers
        int soil = 0;            // soil id of the tip element's diameter
        int geometry = 0;        // soil id of the head element's diameter + p - 1
        int material = 0;        // material id of the first element
        double headX = 0.0, headY = 0.0, headZ = 0.0;
        double tipX = 0.0, tipY = 0.0, tipZ = 0.0;
        std::vector<Segment> segments;
        std::vector<std::shared_ptr<Material>> materials;  // per element
    };

    // The record of pile p, or empty with the reason and whether the pile is
    // only a dummy head (no elements).
    std::optional<PileRecord> MakePileRecord(int p, std::string& reason, bool& dummy) const;
    void CollectPiles();
    // Material and geometry ids: the derived ids where they are unique; a
    // material or a pile geometry whose derived id another one has taken gets
    // a free id, with a note in the run log.
    void AssignIds();
    // The soil file's lines, or empty after an error in the run log (a file
    // that cannot be read, a value that is no finite number), with `error`
    // the comment line that stands in "PileSoil.fem" in their place; `soils`
    // gets the ids of its SOILCHAR lines.
    std::optional<std::vector<std::string>> ReadSoilFile(std::set<long long>& soils, std::string& error);
    void WriteNodes();
    void WriteMainPiles();
    void WriteMaterials();
    void WritePileGeometry();
    void WritePileMaterials();
    void AppendSoilFile();
    void Failed();

    TavrinCommon& cmn_;
    std::string fileName_;  // the name it is written under
    bool open_ = false;     // unit 34 is connected to the file
    bool written_ = false;  // the model has been written
    bool failed_ = false;   // the file lacks a part: noted once for the end of the run
    std::vector<PileRecord> piles_;
    std::map<std::uint64_t, int> materialIds_;  // by the material's own id
};

}  // namespace Print
