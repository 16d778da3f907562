#pragma once
// The result writers' one owner, and the factories of the five writers.
//
// ResultWriters creates every writer of a run, opens it, holds it, hands it
// out to the routines (MIFWRITER ... USFWRITER below: the writer, or null
// while it is not open) and closes it: the end report closes all and puts the
// result files in place, the program entry closes what is still open on every
// path and reports the failed closes. The global state holds only the owner
// (TavrinCommon::WRITERS, through Tavrin::IResultWriterOwner), never a writer.
//
// The program (tavrin/app) creates the owner (Of) and opens the writers it
// decides on; the solution reaches the owner, the writers and the pile result
// print through Print::IResultWriters only.
//
// A new writer touches its interface header, the accessor that hands it out
// (IResultWriters.hpp, not TavrinCommon.hpp) and this owner (this header and
// ResultWriters.cpp): its slot, its Open routine (called by the routine that
// decides when the file is opened), its Install for tests, its place in
// Close, and, when its file is written beside its name, its entry in
// `written_` (and in SetAsideEarlierFiles when other programs read it).
//
// The factories create a writer on the heap and hand it over with unique
// ownership; a failure of the writer's own initialisation propagates as an
// exception.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/FileReplacement.hpp"
#include "common/kobran/DataGroup.hpp"
#include "tavrin/results/IResultWriters.hpp"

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

// The owner of the result writers of one global state.
class ResultWriters final : public IResultWriters {
public:
    // The owner of `cmn` (TavrinCommon::WRITERS), created on the first call.
    static ResultWriters& Of(TavrinCommon& cmn);

    // The Open routines create a writer, open its files and hand it out (the
    // writer the accessor below shows from then on).
    // The code-check report (CreatePileUtilizationWriter), unless open.
    // Called by TAVRI1 with code checks.
    IPileUtilizationWriter& OpenCodeCheckReport();
    // "PileSoil.fem" (CreatePile4USFOSWriter), unless open. Called by TAVRI1.
    IPile4USFOSWriter& OpenPileSoilModel();
    // The axial capacity report (CreateAxialCapacityLogger), replacing an
    // earlier one. Called by TAVRI1 just before the load loop.
    IAxialCapacityLogger& OpenAxialCapacityLogger();
    // The equivalent-stiffness files (CreateEquivalenStiffnesswriter), unless
    // open. Null when either file cannot be opened (the writer has named it on
    // the run log). Called by the load loop at a re-analysis.
    IEquivalenStiffnesswriter* OpenEquivalentStiffness() override;
    // PRT6 or PRT6_TBLN, YLDCHK and CheckElementEnd.
    IPileResultPrint& PileResults() override;
    // The rewritten matrix interface file (CreateMatrixInterfaceFileWriter),
    // replacing an earlier writer; its exception propagates. Called by the
    // interface-file set-up.
    IMatrixInterfaceFileWriter& OpenMatrixInterfaceFile(const std::vector<IO::Kobran::DataGroup>& cards,
                                                        const std::string& fileName);

    // A writer made elsewhere (tests) in the place of the one of its kind.
    void Install(std::unique_ptr<IMatrixInterfaceFileWriter> writer);
    void Install(std::unique_ptr<IEquivalenStiffnesswriter> writer);
    void Install(std::unique_ptr<IAxialCapacityLogger> writer);
    void Install(std::unique_ptr<IPileUtilizationWriter> writer);
    void Install(std::unique_ptr<IPile4USFOSWriter> writer);

    // An earlier result file that was not moved to its ".bak" name: kept as
    // `keptAs` (a numbered backup name), or, when `keptAs` is "", removed or
    // (`stays`) still under its name.
    struct SetAsideProblem {
        std::string file;
        std::string keptAs;
        bool stays = false;
    };
    // The earlier result files ("PileSoil.fem", "TAVRIN_EQSTIFF.FEM",
    // "TAVRIN_EQSTIFF.LIS", "TAVRIN_CODECHECK.LIS", "TAVRIN_CODECHECK.csv"
    // and the capacity tables of "PileCapacityData") moved aside, and the
    // partial ones of an earlier run removed. Called at the start of the
    // run, so that none of an earlier description stands under its name
    // while the run is under way; this run's files are written beside their
    // names and put in place at a normal end only (CloseAtEndReport). The
    // capacity tables go aside as one set: when there are tables, the backups
    // of tables that the earlier run did not write go, so that the backups
    // are the tables of one run.
    static std::vector<SetAsideProblem> SetAsideEarlierFiles();

    // A capacity table written beside its name (`written`), put in place at a
    // normal end with the other result files. Called by the pile data
    // builder for each table it opens.
    void AddCapacityTable(const std::string& written, const std::string& file);
    // The capacity table writer of the run: its tables are written beside
    // their names and put in place at a normal end.
    static const char* BesideSuffix();

    void CloseAtEndReport(const char* exitLine, bool normalEnd) override;
    void CloseAll() override;
    ~ResultWriters() override;

    explicit ResultWriters(TavrinCommon& cmn) : cmn_(cmn) {}
    ResultWriters(const ResultWriters&) = delete;
    ResultWriters& operator=(const ResultWriters&) = delete;

private:
    // Closes in the order: axial capacity report, equivalent stiffness,
    // code-check report, USFOS model, then the matrix interface file (told of
    // a normal end first when `normalEnd` and every close so far succeeded).
    // Each writer is no longer handed out while it is destroyed. Then the
    // result files written beside their names are put in place when the end
    // is normal and nothing failed, and removed otherwise.
    void Close(bool normalEnd);

    IMatrixInterfaceFileWriter* MatrixInterfaceFile() const override { return matrix_.get(); }
    IEquivalenStiffnesswriter* EquivalentStiffness() const override { return stiffness_.get(); }
    IAxialCapacityLogger* AxialCapacity() const override { return capacity_.get(); }
    IPileUtilizationWriter* CodeCheck() const override { return codeCheck_.get(); }
    IPile4USFOSWriter* PileSoil() const override { return pileSoil_.get(); }

    TavrinCommon& cmn_;
    std::unique_ptr<IMatrixInterfaceFileWriter> matrix_;
    std::unique_ptr<IEquivalenStiffnesswriter> stiffness_;
    std::unique_ptr<IAxialCapacityLogger> capacity_;
    std::unique_ptr<IPileUtilizationWriter> codeCheck_;
    std::unique_ptr<IPile4USFOSWriter> pileSoil_;
    // The files of the writers opened, beside their names, in the order they
    // are put in place.
    std::vector<Common::WrittenFile> written_;
};

}  // namespace Print
