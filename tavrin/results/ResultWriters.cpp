/*
 * Implements the owner of the result writers. Each writer lives in one slot, and the Open routines
 * fill a slot at most once, except for the axial capacity and matrix slots, which are replaced on
 * each call. The files a writer writes beside their names (name + ".part") are recorded in
 * written_. SetAsideEarlierFiles runs at the start of the run; Close runs at the end through
 * CloseAtEndReport, CloseAll or the destructor. Close destroys the writers in a fixed order and
 * then either renames the recorded files into place or removes them. The static accessors go
 * through TavrinCommon::WRITERS and give null while no owner exists.
 */
#include "tavrin/results/ResultWriters.hpp"

#include <fem.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/AxialCapacityLogger.hpp"
#include "tavrin/results/CodeChecks.hpp"
#include "tavrin/results/EquivalenStiffnesswriter.hpp"
#include "tavrin/results/MatrixInterfaceFileWriter.hpp"
#include "tavrin/results/Pile4USFOSWriter.hpp"
#include "tavrin/results/PileCapacityDataFile.hpp"
#include "tavrin/results/PileResultPrint.hpp"
#include "tavrin/results/PileResultPrintForInterfaceFilePiles.hpp"
#include "tavrin/results/PileUtilizationWriter.hpp"
#include "tavrin/results/YieldCheckAndStressCombination.hpp"

namespace Print {

namespace {

// The result files that other programs read: written beside their names and
// put in place at a normal end only; the earlier ones are set aside at the
// start of the run.
const char* const kBeside = ".part";

// Pairs the written name with the final name: "TAVRIN_CODECHECK.LIS" is written as
// "TAVRIN_CODECHECK.LIS.part".
Common::WrittenFile Beside(const char* file) { return {std::string(file) + kBeside, file}; }

// Puts `writer` in the owner's slot; an earlier writer of the slot is
// destroyed first, while the slot hands out none.
template <typename Writer>
void Replace(std::unique_ptr<Writer>& slot, std::unique_ptr<Writer> writer) {
    // Resetting before the move keeps the slot null while the earlier writer's destructor runs, so
    // that writer cannot reach itself or the new one through the accessors.
    slot.reset();
    slot = std::move(writer);
}

// The member checks and the pile result print of the results.
class IncrementResultPrint final : public IPileResultPrint {
public:
    void PrintIncrement(TavrinCommon& cmn, bool interfaceFilePiles) override {
        if (interfaceFilePiles)
            PRT6_TBLN(cmn);
        else
            PRT6(cmn);
    }
    double YieldRatio(TavrinCommon& cmn, int points, const double* xs, const double* ys, double XP,
                      double YP) override {
        double ur = 0.0;
        YLDCHK(cmn, points, xs, ys, XP, YP, ur);
        return ur;
    }
    int CheckElementEnd(TavrinCommon& cmn, int pile, int element, int end, int type, double z,
                        const EndForces& forces, double& UR) override {
        // The global qualifier calls the free function, not this member, which would otherwise
        // call itself.
        return ::CheckElementEnd(cmn, pile, element, end, type, z, forces, UR);
    }
};

}  // namespace

ResultWriters& ResultWriters::Of(TavrinCommon& cmn) {
    // Created on the first call only; later calls return the same owner.
    if (!cmn.WRITERS) cmn.WRITERS = std::make_unique<ResultWriters>(cmn);
    return static_cast<ResultWriters&>(*cmn.WRITERS);
}

IResultWriters* IResultWriters::Find(const TavrinCommon& cmn) {
    // The dynamic_cast gives null when WRITERS is empty or holds another type, so callers can test
    // for a missing owner.
    return dynamic_cast<IResultWriters*>(cmn.WRITERS.get());
}

IResultWriters& IResultWriters::Required(const TavrinCommon& cmn) {
    IResultWriters* const owner = Find(cmn);
    // Unlike Find, a missing owner is a program error here and throws.
    if (!owner) throw std::logic_error("no result writer owner");
    return *owner;
}

template <typename Writer>
Writer* IResultWriters::Held(const TavrinCommon& cmn, Writer* (IResultWriters::*get)() const) {
    // Calls the given accessor through the member pointer on the owner, or gives null when there
    // is no owner.
    const IResultWriters* owner = Find(cmn);
    return owner ? (owner->*get)() : nullptr;
}

IMatrixInterfaceFileWriter* IResultWriters::MIFWRITER(const TavrinCommon& cmn) {
    return Held(cmn, &IResultWriters::MatrixInterfaceFile);
}
IEquivalenStiffnesswriter* IResultWriters::EQSWRITER(const TavrinCommon& cmn) {
    return Held(cmn, &IResultWriters::EquivalentStiffness);
}
IAxialCapacityLogger* IResultWriters::AXCLOGGER(const TavrinCommon& cmn) {
    return Held(cmn, &IResultWriters::AxialCapacity);
}
// The same pattern as the three accessors above, for the code-check and pile-soil slots.
IPileUtilizationWriter* IResultWriters::UTLWRITER(const TavrinCommon& cmn) { return Held(cmn, &IResultWriters::CodeCheck); }
IPile4USFOSWriter* IResultWriters::USFWRITER(const TavrinCommon& cmn) { return Held(cmn, &IResultWriters::PileSoil); }

IPileResultPrint& ResultWriters::PileResults() {
    // One stateless instance is shared by every owner.
    static IncrementResultPrint print;
    return print;
}

IPileUtilizationWriter& ResultWriters::OpenCodeCheckReport() {
    if (!codeCheck_) {
        // The table is always requested, and both files are written under their ".part" names.
        Install(std::make_unique<PileUtilizationWriter>(cmn_, true, kBeside));
        written_.push_back(Beside(PileUtilizationWriter::kListing));
        // The csv is recorded only when the writer kept it; a table that failed to open is
        // switched off and has no file to put in place.
        if (codeCheck_->HasCsv()) written_.push_back(Beside(PileUtilizationWriter::kCsv));
    }
    return *codeCheck_;
}

void ResultWriters::AddCapacityTable(const std::string& written, const std::string& file) {
    // A table is put in place once, however often its pile data are built.
    for (const Common::WrittenFile& f : written_)
        if (f.file == file) return;
    written_.push_back({written, file});
}

const char* ResultWriters::BesideSuffix() { return kBeside; }

IPile4USFOSWriter& ResultWriters::OpenPileSoilModel() {
    if (!pileSoil_) {
        Install(std::make_unique<Pile4USFOSWriter>(cmn_, kBeside));
        written_.push_back(Beside(Pile4USFOSWriter::kFile));
    }
    return *pileSoil_;
}

IAxialCapacityLogger& ResultWriters::OpenAxialCapacityLogger() {
    Install(CreateAxialCapacityLogger(cmn_));
    return *capacity_;
}

IEquivalenStiffnesswriter* ResultWriters::OpenEquivalentStiffness() {
    if (stiffness_) return stiffness_.get();
    try {
        Install(std::make_unique<EquivalenStiffnesswriter>(cmn_, kBeside));
    } catch (const ResultFileOpenFailure&) {
        // Either ".part" file may already exist when the second open fails, so both are removed.
        // The slot stays null because Install was never reached.
        Common::RemoveWritten({Beside(EquivalenStiffnesswriter::kListing),
                               Beside(EquivalenStiffnesswriter::kInterfaceFile)});
        return nullptr;
    }
    // The order of these entries is the order in which the files are later put in place.
    written_.push_back(Beside(EquivalenStiffnesswriter::kInterfaceFile));
    written_.push_back(Beside(EquivalenStiffnesswriter::kListing));
    return stiffness_.get();
}

IMatrixInterfaceFileWriter& ResultWriters::OpenMatrixInterfaceFile(const std::vector<IO::Kobran::DataGroup>& cards,
                                                                   const std::string& fileName) {
    // Not added to written_; Close handles this file through RunEndedNormally instead.
    Install(CreateMatrixInterfaceFileWriter(cards, fileName));
    return *matrix_;
}

void ResultWriters::Install(std::unique_ptr<IMatrixInterfaceFileWriter> writer) {
    Replace(matrix_, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IEquivalenStiffnesswriter> writer) {
    Replace(stiffness_, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IAxialCapacityLogger> writer) {
    Replace(capacity_, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IPileUtilizationWriter> writer) {
    Replace(codeCheck_, std::move(writer));
}
void ResultWriters::Install(std::unique_ptr<IPile4USFOSWriter> writer) {
    Replace(pileSoil_, std::move(writer));
}

std::vector<ResultWriters::SetAsideProblem> ResultWriters::SetAsideEarlierFiles() {
    std::vector<SetAsideProblem> problems;
    auto setAside = [&](const std::string& file) {
        // A leftover ".part" from a stopped run is removed first. Only None (nothing to move) and
        // Backup (moved to ".bak") count as success.
        Common::RemoveWritten({{file + kBeside, file}});
        std::string keptAs;
        const Common::Aside where = Common::MoveAside(file, &keptAs);
        if (where != Common::Aside::None && where != Common::Aside::Backup)
            problems.push_back({file, keptAs, where == Common::Aside::Stays});
    };
    for (const char* file : {Pile4USFOSWriter::kFile, EquivalenStiffnesswriter::kInterfaceFile,
                             EquivalenStiffnesswriter::kListing, PileUtilizationWriter::kListing,
                             PileUtilizationWriter::kCsv})
        setAside(file);
    // The capacity tables: partial ones of a stopped run go; the backups of
    // tables that the earlier run did not write go when it wrote any.
    const std::string directory = PileCapacityDataFile::kDirectory;
    for (const std::string& partial : PileCapacityTables(directory, kBeside)) {
        std::error_code ec;
        // A failed removal is ignored through the error_code overload.
        std::filesystem::remove(partial, ec);
    }
    const std::vector<std::string> tables = PileCapacityTables(directory);
    if (!tables.empty()) {
        for (const std::string& backup : PileCapacityTables(directory, ".bak")) {
            // Strips the 4 characters of ".bak": "X.bak" gives "X".
            const std::string table = backup.substr(0, backup.size() - 4);
            // A backup is kept only when a current table has its name. When there are no current
            // tables at all, every backup is kept.
            if (std::find(tables.begin(), tables.end(), table) != tables.end()) continue;
            std::error_code ec;
            std::filesystem::remove(backup, ec);
        }
    }
    // The current tables go aside only after the stale backups are gone, so the backups left are
    // those of one run.
    for (const std::string& table : tables) setAside(table);
    return problems;
}

void ResultWriters::CloseAtEndReport(const char* exitLine, bool normalEnd) {
    if (stiffness_) {
        fem::common_write write(cmn_);
        // The exit line goes into the stiffness listing before Close destroys that writer.
        write(stiffness_->GetUnit(), "(/,1X,A,/)"), fem::str_cref(exitLine);
    }
    Close(normalEnd);
}

void ResultWriters::CloseAll() { Close(false); }

// Files still recorded at destruction are removed, never put in place.
ResultWriters::~ResultWriters() { CloseAll(); }

void ResultWriters::Close(bool normalEnd) {
    // The matrix writer is destroyed last, so it can be told of a normal end after every other
    // file has been closed.
    capacity_.reset();
    stiffness_.reset();
    codeCheck_.reset();
    pileSoil_.reset();
    // Every file complete so far: the end is normal.
    bool normal = normalEnd && !Common::AnyFailedWrite();
    if (matrix_) {
        if (normal) matrix_->RunEndedNormally();
        matrix_.reset();
        // Closing the matrix file can itself fail, so the failed writes are checked again.
        normal = normal && !Common::AnyFailedWrite();
    }
    if (normal) {
        const std::string failed = Common::PutAllInPlace(written_);
        if (!failed.empty()) Common::NoteFailedWrite(failed);
    } else {
        // On an abnormal end or any failed write, every recorded ".part" file is deleted and no
        // earlier file is replaced.
        Common::RemoveWritten(written_);
    }
    // Clearing the list makes a later Close, such as the destructor after CloseAtEndReport, leave
    // the files alone.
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
    // No suffix is given, so unlike OpenCodeCheckReport the files are written under their own
    // names after rotating the earlier ones.
    return std::make_unique<PileUtilizationWriter>(cmn, true);
}

std::unique_ptr<IPile4USFOSWriter> CreatePile4USFOSWriter(TavrinCommon& cmn) {
    return std::make_unique<Pile4USFOSWriter>(cmn);
}

}  // namespace Print
