#pragma once
// Pile/soil model for USFOS: "PileSoil.fem" on unit 34.
namespace Print {

class IPile4USFOSWriter {
public:
    virtual void WritePileSoilModel() = 0;
    // Closes unit 34.
    virtual ~IPile4USFOSWriter() = default;
};

}  // namespace Print
