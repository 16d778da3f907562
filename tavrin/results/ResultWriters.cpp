#include "tavrin/results/ResultWriters.hpp"

#include <fem.hpp>

#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/AxialCapacityLogger.hpp"
#include "tavrin/results/EquivalenStiffnesswriter.hpp"
#include "tavrin/results/MatrixInterfaceFileWriter.hpp"
#include "tavrin/results/Pile4USFOSWriter.hpp"
#include "tavrin/results/PileUtilizationWriter.hpp"

namespace Print {

namespace {

// The result files that other programs read: written beside their names and
// put in place at a normal end only; the earlier ones are set aside at the
// start of the run.
const char* const kBeside = ".part";

Common::WrittenFile Beside(const char* file) { return {std::string(file) + kBeside, file}; }

// Puts `writer` in the owner's slot and its pointer in the global state; an
// earlier writer of the slot leaves the state before it is destroyed.
template <typename Writer>
void Replace(std::unique_ptr<Writer>& slot, Writer*& shown, std::unique_ptr<Writer> writer) {
    shown = nullptr;
    slot = std::move(writer);
    shown = slot.get();
}

template <typename Writer>
void Destroy(std::unique_ptr<Writer>& slot, Writer*& shown) {
    shown = nullptr;
    slot.reset();
}

}  // namespace

ResultWriters& ResultWriters::Of(TavrinCommon& cmn) {
    if (!cmn.WRITERS) cmn.WRITERS = std::make_unique<ResultWriters>(cmn);
    return static_cast<ResultWriters&>(*cmn.WRITERS);
}

void ResultWriters::OpenCodeCheckReport() {
    if (!codeCheck_) Install(CreatePileUtilizationWriter(cmn_));
}

void ResultWriters::OpenPileSoilModel() {
    if (!pileSoil_) {
        Install(std::make_unique<Pile4USFOSWriter>(cmn_, kBeside));
        written_.push_back(Beside(Pile4USFOSWriter::kFile));
    }
}

void ResultWriters::OpenAxialCapacityLogger() { Install(CreateAxialCapacityLogger(cmn_)); }

bool ResultWriters::OpenEquivalentStiffness() {
    if (stiffness_) return true;
    try {
        Install(std::make_unique<EquivalenStiffnesswriter>(cmn_, kBeside));
    } catch (const ResultFileOpenFailure&) {
        Common::RemoveWritten({Beside(EquivalenStiffnesswriter::kListing),
                               Beside(EquivalenStiffnesswriter::kInterfaceFile)});
        return false;
    }
    written_.push_back(Beside(EquivalenStiffnesswriter::kInterfaceFile));
    written_.push_back(Beside(EquivalenStiffnesswriter::kListing));
    return true;
}

void ResultWriters::OpenMatrixInterfaceFile(const std::vector<IO::Kobran::DataGroup>& cards,
                                            const std::string& fileName) {
    Install(CreateMatrixInterfaceFileWriter(cards, fileName));
}

void ResultWriters::Install(std::unique_ptr<IMatrixInterfaceFileWriter> writer) {
    Replace(matrix_, cmn_.MIFWRITER, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IEquivalenStiffnesswriter> writer) {
    Replace(stiffness_, cmn_.EQSWRITER, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IAxialCapacityLogger> writer) {
    Replace(capacity_, cmn_.AXCLOGGER, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IPileUtilizationWriter> writer) {
    Replace(codeCheck_, cmn_.UTLWRITER, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IPile4USFOSWriter> writer) {
    Replace(pileSoil_, cmn_.USFWRITER, std::move(writer));
}

std::vector<ResultWriters::SetAsideProblem> ResultWriters::SetAsideEarlierFiles() {
    std::vector<SetAsideProblem> problems;
    for (const char* file : {Pile4USFOSWriter::kFile, EquivalenStiffnesswriter::kInterfaceFile,
                             EquivalenStiffnesswriter::kListing}) {
        const Common::WrittenFile f = Beside(file);
        Common::RemoveWritten({f});
        std::string keptAs;
        const Common::Aside where = Common::MoveAside(f.file, &keptAs);
        if (where != Common::Aside::None && where != Common::Aside::Backup)
            problems.push_back({f.file, keptAs, where == Common::Aside::Stays});
    }
    return problems;
}

void ResultWriters::CloseAtEndReport(const char* exitLine, bool normalEnd) {
    if (stiffness_) {
        fem::common_write write(cmn_);
        write(stiffness_->GetUnit(), "(/,1X,A,/)"), fem::str_cref(exitLine);
    }
    Close(normalEnd);
}

void ResultWriters::CloseAll() { Close(false); }

ResultWriters::~ResultWriters() { CloseAll(); }

void ResultWriters::Close(bool normalEnd) {
    Destroy(capacity_, cmn_.AXCLOGGER);
    Destroy(stiffness_, cmn_.EQSWRITER);
    Destroy(codeCheck_, cmn_.UTLWRITER);
    Destroy(pileSoil_, cmn_.USFWRITER);
    // Every file complete so far: the end is normal.
    bool normal = normalEnd && !Common::AnyFailedWrite();
    if (matrix_) {
        if (normal) matrix_->RunEndedNormally();
        Destroy(matrix_, cmn_.MIFWRITER);
        normal = normal && !Common::AnyFailedWrite();
    }
    if (normal) {
        const std::string failed = Common::PutAllInPlace(written_);
        if (!failed.empty()) Common::NoteFailedWrite(failed);
    } else {
        Common::RemoveWritten(written_);
    }
    written_.clear();
}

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
