#include "tavrin/results/ResultWriters.hpp"

#include "tavrin/results/AxialCapacityLogger.hpp"
#include "tavrin/results/EquivalenStiffnesswriter.hpp"
#include "tavrin/results/MatrixInterfaceFileWriter.hpp"
#include "tavrin/results/Pile4USFOSWriter.hpp"
#include "tavrin/results/PileUtilizationWriter.hpp"

namespace Print {

std::unique_ptr<IMatrixInterfaceFileWriter> CreateMatrixInterfaceFileWriter(
    const std::vector<IO::Kobran::DataGroup>& cards, const std::string& fileName) {
    return std::make_unique<MatrixInterfaceFileWriter>(cards, fileName);
}

std::unique_ptr<IEquivalenStiffnesswriter> CreateEquivalenStiffnesswriter(TavrinCommon& cmn) {
    return std::make_unique<EquivalenStiffnesswriter>(cmn);
}

std::unique_ptr<IAxialCapacityLogger> CreateAxialCapacityLogger(TavrinCommon& cmn) {
    return std::make_unique<AxialCapacityLogger>(cmn);
}

std::unique_ptr<IPileUtilizationWriter> CreatePileUtilizationWriter(TavrinCommon& cmn) {
    return std::make_unique<PileUtilizationWriter>(cmn, true);
}

std::unique_ptr<IPile4USFOSWriter> CreatePile4USFOSWriter(TavrinCommon& cmn) {
    return std::make_unique<Pile4USFOSWriter>(cmn);
}

}  // namespace Print
