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
    // Told by the end report of a run that ends normally, before the writer
    // is destroyed: the rewritten file then takes the file's name even when
    // a load vector wrote no records (an empty load case is skipped).
    virtual void RunEndedNormally() {}
    // Writes the pending cards, flushes and closes the file.
    virtual ~IMatrixInterfaceFileWriter() = default;
};

}  // namespace Print
