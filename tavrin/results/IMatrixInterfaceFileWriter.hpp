#pragma once
// Writer of the displacement records into the matrix interface file.
#include <cstdint>
#include <vector>

namespace Print {

class IMatrixInterfaceFileWriter {
public:
    // One "AMDDISP " card with -6, 203, 1, nodes, load vectors, 24.1599998;
    // afterwards numbers are written 24 wide.
    virtual void WriteDisplacementHeader(std::int64_t numberOfLoadVectors, std::int64_t numberOfNodes) = 0;
    // One "AMDDISP " card with exactly these values at the current precision.
    virtual void WriteDisplacementCard(const std::vector<double>& values) = 0;
    // True when the cards given at construction held an "AMDDISP" card.
    virtual bool HadDisplacementCards() const = 0;
    // Writes the pending cards, flushes and closes the file.
    virtual ~IMatrixInterfaceFileWriter() = default;
};

}  // namespace Print
