#pragma once
// VaskolVRXWriter: the soil data interface file "VASKOL.VRX" for the
// analysis program. One writer per run: the constructor writes IDENT and
// DATE, every profile adds its records, Finish (or the destructor) writes
// IEND and closes the file.
#include "common/IMonoPileDataProvider.hpp"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vaskol {
struct VaskolCommon;
}

namespace Corvel::VaskolLibrary::IO {

class VaskolVRXWriter {
public:
    using Provider = Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider;

    // Opens `file` (truncating it) and writes IDENT and DATE with the
    // program identification (version of 10, build date of 11 characters).
    VaskolVRXWriter(const std::string& version, const std::string& buildDate,
                    const std::string& file = "VASKOL.VRX");
    static std::shared_ptr<VaskolVRXWriter> Create(const std::string& version, const std::string& buildDate,
                                                   const std::string& file = "VASKOL.VRX");
    ~VaskolVRXWriter();
    VaskolVRXWriter(const VaskolVRXWriter&) = delete;
    VaskolVRXWriter& operator=(const VaskolVRXWriter&) = delete;

    // True while the file is open and every write so far succeeded.
    bool IsGood() const;

    // The records of profile P. False when the layer records fail (an
    // interpolation error, reported on the run log).
    bool WriteSoilProfile(vaskol::VaskolCommon& cmn, const std::shared_ptr<Provider>& monopile, int P);
    bool WriteLayerRecords(vaskol::VaskolCommon& cmn, int P);
    bool WriteCurveRecords(vaskol::VaskolCommon& cmn, int P);
    void WriteMonoPileRecords(const Provider& monopile, int diameters, int layers, int P);

    // Writes IEND and closes the file (once); true when the file was written
    // and closed without an error.
    bool Finish();

private:
    void Card(const std::string& name, const std::vector<double>& numbers);

    std::unique_ptr<std::ofstream> out_;
    bool finished_ = false;
};

}  // namespace Corvel::VaskolLibrary::IO
