#pragma once
// Print::Pile4USFOSWriter: the pile/soil model for USFOS, "PileSoil.fem" on
// unit 34.
#include "tavrin/results/IPile4USFOSWriter.hpp"

struct TavrinCommon;

namespace Print {

class Pile4USFOSWriter final : public IPile4USFOSWriter {
public:
    static constexpr int kUnit = 34;
    static constexpr const char* kFile = "PileSoil.fem";

    // Rotates and opens the file and writes its first comment line.
    explicit Pile4USFOSWriter(TavrinCommon& cmn);
    ~Pile4USFOSWriter() override;

    void WritePileSoilModel() override;

private:
    TavrinCommon& cmn_;
};

}  // namespace Print
