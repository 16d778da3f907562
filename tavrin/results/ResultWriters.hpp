#pragma once
// Factories of the five result writers. Each creates its writer on the heap
// and hands it over with unique ownership; a failure of the writer's own
// initialisation propagates as an exception.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/kobran/DataGroup.hpp"
#include "tavrin/results/IAxialCapacityLogger.hpp"
#include "tavrin/results/IEquivalenStiffnesswriter.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/IPile4USFOSWriter.hpp"
#include "tavrin/results/IPileUtilizationWriter.hpp"

struct TavrinCommon;

namespace Print {

// A writer whose file cannot be opened; the writer has named the file on the
// run log already. Carries the file name.
class ResultFileOpenFailure : public std::runtime_error {
public:
    explicit ResultFileOpenFailure(const std::string& file) : std::runtime_error(file) {}
};

// Rewrites the matrix interface file `fileName` from `cards` (the earlier file
// kept as fileName + ".bak"). Called by the interface-file set-up.
std::unique_ptr<IMatrixInterfaceFileWriter> CreateMatrixInterfaceFileWriter(
    const std::vector<IO::Kobran::DataGroup>& cards, const std::string& fileName);

// Opens "TAVRIN_EQSTIFF.LIS" on unit 28 and "TAVRIN_EQSTIFF.FEM" and writes
// their headings; ResultFileOpenFailure when either cannot be opened. Called
// by the load loop.
std::unique_ptr<IEquivalenStiffnesswriter> CreateEquivalenStiffnesswriter(TavrinCommon& cmn);

// Opens nothing. Called by TAVRI1 just before the load loop.
std::unique_ptr<IAxialCapacityLogger> CreateAxialCapacityLogger(TavrinCommon& cmn);

// Opens "TAVRIN_CODECHECK.LIS" on unit 32 and, the table being always asked
// for, "TAVRIN_CODECHECK.csv" on unit 33. Called by TAVRI1 with code checks.
std::unique_ptr<IPileUtilizationWriter> CreatePileUtilizationWriter(TavrinCommon& cmn);

// Opens "PileSoil.fem" on unit 34 and writes its first comment line. Called
// by TAVRI1 in every run.
std::unique_ptr<IPile4USFOSWriter> CreatePile4USFOSWriter(TavrinCommon& cmn);

}  // namespace Print
