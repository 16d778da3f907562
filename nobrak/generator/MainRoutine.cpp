// CONTRL: units and files of the run, the phases in their fixed order, the
// status line and the end-of-run cleanup.
#include "nobrak/generator/MainRoutine.hpp"

#include "common/BackupRotation.hpp"
#include "common/Banner.hpp"
#include "common/DeleteTemporaryFiles.hpp"
#include "common/Echo.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/FileReplacement.hpp"
#include "common/InputFileCheck.hpp"
#include "common/NonFiniteOutput.hpp"
#include "common/RunTime.hpp"
#include "common/RunWindow.hpp"
#include "nobrak/generator/PileDataFiles.hpp"
#include "nobrak/generator/PileDescriptionReading.hpp"
#include "nobrak/generator/PileGeneration.hpp"
#include "nobrak/generator/PileHeadLoads.hpp"
#include "nobrak/generator/PileListing.hpp"
#include "nobrak/generator/PileSketch.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace nobrak {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

namespace {

void Open(NobrakCommon& cmn, int unit, const std::string& file, const char* status) {
    Common::OpenUnit(cmn, unit, file, status, "formatted", cmn.IERR, Common::OpenStatusRule::UnchangedOnSuccess);
}

// The files for the analysis and the soil generator. The earlier ones are
// moved to their ".bak" names at the start of the run, before anything else,
// so that none of an earlier description stands under its name while this
// run makes the new ones; each new one is written under its name with
// ".part" added and all are put in place at a normal end only. The pile data
// file, without which the analysis does not start, is moved aside first and
// put in place last.
const char* const kPileFile = "PILE.07";
const char* const kLoadFile = "LOAD.09";
const char* const kPlotFile = "PILEPLOT.TXT";

std::string Written(const char* file) { return std::string(file) + ".part"; }

// A directory under the name of a file of the run: the new file could not
// take its place at the end.
bool Blocked(const char* file) { return Common::DirectoryUnder(file); }

// The file a message names: the partial file under its final name.
std::string Named(const std::string& file) {
    const std::string part = ".part";
    if (file.size() > part.size() && file.compare(file.size() - part.size(), part.size(), part) == 0)
        return file.substr(0, file.size() - part.size());
    return file;
}

// An earlier file that could not be set aside as it should.
struct SetAsideProblem {
    const char* file;
    Common::Aside where;  // Numbered, Removed or Stays
    std::string keptAs;   // the numbered backup name
};

// The files of an earlier run moved to their ".bak" names (or the first free
// numbered one when a directory takes that name). Returns the files not
// moved to their ".bak" name.
std::vector<SetAsideProblem> SetAsideEarlierFiles() {
    std::vector<SetAsideProblem> problems;
    for (const char* file : {kPileFile, kLoadFile, kPlotFile}) {
        std::string keptAs;
        const Common::Aside where = Common::MoveAside(file, &keptAs);
        if (where != Common::Aside::None && where != Common::Aside::Backup) problems.push_back({file, where, keptAs});
    }
    return problems;
}

// The problems of SetAsideEarlierFiles in the run log; the run ends with an
// error (the last good files are not where the next run looks for them).
void ReportSetAside(NobrakCommon& cmn, const std::vector<SetAsideProblem>& problems) {
    fem::common_write write(cmn);
    for (const SetAsideProblem& p : problems) {
        if (cmn.IERR == 0) cmn.IERR = 1;
        if (p.where == Common::Aside::Numbered)
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE ',a,' OF AN EARLIER RUN CANNOT BE RENAMED ',a,'.bak',"
                            "' (A DIRECTORY STANDS THERE)',/,' **** IT IS KEPT AS ',a,'; MOVE THE DIRECTORY AWAY')"),
                p.file, p.file, Common::Text(p.keptAs);
        else
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE ',a,' OF AN EARLIER RUN CANNOT BE RENAMED ',a,'.bak',/,"
                            "' **** IT IS NOT THE RESULT OF THIS RUN',a)"),
                p.file, p.file, p.where == Common::Aside::Removed ? ": IT IS REMOVED" : "";
    }
}

// The files written beside their names, in the order they are put in place.
std::vector<Common::WrittenFile> FilesToPlace(bool loadsWritten) {
    std::vector<Common::WrittenFile> files;
    for (const char* file : {kLoadFile, kPlotFile, kPileFile}) {
        if (file == kLoadFile && !loadsWritten) continue;
        files.push_back({Written(file), file});
    }
    return files;
}

}  // namespace

void SketchHeadsAndTips(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    const int n = cmn.NUMPIL;
    std::vector<double> x(2 * n), y(2 * n);
    for (int np = 1; np <= n; ++np) {
        x[np - 1] = cmn.XNODE(1, np);
        y[np - 1] = cmn.YNODE(1, np);
        const int tip = cmn.NELEM(np) + 1;
        x[n + np - 1] = cmn.XNODE(tip, np);
        y[n + np - 1] = cmn.YNODE(tip, np);
    }
    write(cmn.NF13,
          "(/,1x,a80,/,/,/,' BELOW SKETCH SHOWS PILE HEADS (',i3.3,' - ',i3.3,') AND PILE TIPS (',i3.3,' - ',"
          "i3.3,')',/,/,' ')"),
        Field(cmn.TITLE, 80), 1, n, n + 1, 2 * n;
    int points = -2 * n;
    int lines = 50;
    SKETCH(cmn, x, y, 0, points, lines, 100, cmn.NF13);
}

int CONTRL(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    // No NaN or infinity reaches a file of the run (see the phases below).
    Common::NonFiniteOutputRefusal refusal;
    std::string name, title, version, text4, text5, date;
    PRGIDN("Nobrak", name, title, version, text4, text5, date);
    cmn.IERR = 0;
    cmn.NF06 = 6;

    const std::vector<SetAsideProblem> setAside = SetAsideEarlierFiles();
    Common::RotateBackup("NOBRAK.MLG");
    Open(cmn, cmn.NF06, "NOBRAK.MLG", "new");
    const bool logFailed = cmn.IERR != 0;

    std::array<int, 6> clock{};
    int status = 0;
    RUNTIM(cmn, 1, cmn.NF06, 0, status, clock.data());
    BANNER(cmn, cmn.NF06, name, title, version, date, clock.data());
    write(cmn.NF06, "(/,' +++++ START PROGRAM NOBRAK   VERSION = ',a11,a11)"), Field(version, 10), Field(date, 11);

    SetUnitsAndLimits(cmn);

    std::unique_ptr<BinaryFortranWriter> pile_writer;
    std::unique_ptr<BinaryFortranWriter> load_writer;
    bool error_exit = true;

    // The phases; a failing one ends the run through the error exit.
    auto phases = [&] {
        if (logFailed) {
            // The run log is not there to take the message.
            std::fprintf(stderr, " **** SR/CONTRL  FILE NOBRAK.MLG %s  IERR=%5d\n",
                         Common::OutputFileProblem("NOBRAK.MLG").c_str(), cmn.IERR);
            return;
        }
        ReportSetAside(cmn, setAside);
        if (cmn.IERR != 0) return;
        try {
            if (Blocked(kPileFile)) throw std::runtime_error(kPileFile);
            pile_writer = BinaryFortranWriter::Create(Written(kPileFile));
            pile_writer->RefuseNonFinite();
        } catch (const std::exception&) {
            cmn.IERR = 1;
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE PILE.07 OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        if (const std::string problem = Common::PresentInputFileProblem("NOBRAK.INP"); !problem.empty()) {
            cmn.IERR = 1;
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.INP ',a,'  IERR=',i5)"), Common::Text(problem), cmn.IERR;
            return;
        }
        Open(cmn, cmn.NF11, "NOBRAK.INP", "old");
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.INP OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        // The copy of the input without its comment lines (READPI): a
        // private scratch file, removed at its close.
        if (!Common::OpenInputCopy(cmn, cmn.NF12, cmn.NF06, cmn.IERR)) return;
        Common::RotateBackup("NOBRAK.LIS");
        Open(cmn, cmn.NF13, "NOBRAK.LIS", "new");
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.LIS OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        {
            std::error_code ec;
            std::filesystem::remove(Written(kPlotFile), ec);
        }
        if (Blocked(kPlotFile)) {
            cmn.IERR = 1;
        } else {
            Open(cmn, cmn.NF14, Written(kPlotFile), "new");
        }
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE PILEPLOT.TXT OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }

        INIPIL(cmn);
        READPI(cmn);
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  ERROR FROM SR/READPI  IERR=',i5)"), cmn.IERR;
            return;
        }
        write(cmn.NF06, "(' +++++ INPUT FILE READ , LABEL LINE :',/,1x,a78)"), Field(cmn.TITLE, 78);
        write(cmn.NF13,
              "(' PROGRAM NOBRAK   Pile Data Generator for Program TAVRIN',/,/,' VERSION :  ',a11,a11)"),
            Field(version, 10), Field(date, 11);

        if (cmn.NLOAD > 0) {
            try {
                if (Blocked(kLoadFile)) throw std::runtime_error(kLoadFile);
                load_writer = BinaryFortranWriter::Create(Written(kLoadFile));
                load_writer->RefuseNonFinite();
            } catch (const std::exception&) {
                cmn.IERR = 1;
                write(cmn.NF06, "(/,' **** SR/CONTRL  FILE LOAD.09 OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
                return;
            }
        }
        RUNTIM(cmn, 1, cmn.NF13, 0, status, clock.data());
        if (cmn.JECHO == 1) ECHO(cmn, cmn.NF11, cmn.NF13, "NOBRAK");

        BUILD(cmn);
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  ERROR FROM SR/BUILD  IERR=',i5)"), cmn.IERR;
            return;
        }
        write(cmn.NF06, "(' +++++ PILE GEOMETRY VALUES COMPUTED')");

        if (cmn.JPRINT > 0) {
            PRINTPIL(cmn, Field(version, 10), Field(date, 11), clock);
            if (cmn.IERR != 0) {
                write(cmn.NF06, "(/,' **** SR/CONTRL  ERROR FROM SR/PRINT  IERR=',i5)"), cmn.IERR;
                return;
            }
            write(cmn.NF06, "(' +++++ RESULT FILE NOBRAK.LIS HAS BEEN PRINTED')");
        }

        if (cmn.NREV <= 4 && cmn.JPRINT != 0) SketchHeadsAndTips(cmn);

        SAVE(cmn, *pile_writer);
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  ERROR FROM SR/SAVE  IERR=',i5)"), cmn.IERR;
            return;
        }
        write(cmn.NF06, "(' +++++ TAVRIN INPUT FILE PILE.07 HAS BEEN GENERATED')");

        if (cmn.NLOAD < 1) {
            write(cmn.NF06, "(' +++++ NO LOAD VECTOR WAS GIVEN',/,' ')");
        } else {
            LOADS(cmn, *load_writer);
            if (cmn.IERR != 0) {
                write(cmn.NF06, "(/,' **** SR/CONTRL  ERROR RETURN FROM SR/LOADS  IERR=',i5)"), cmn.IERR;
                return;
            }
            write(cmn.NF06, "(' +++++ TAVRIN INPUT FILE LOAD.09 HAS BEEN GENERATED',/,' ')");
        }
        error_exit = false;
    };
    try {
        phases();
    } catch (const Common::NonFiniteOutput& e) {
        // A value that got past the checks of the input: the file keeps
        // what was written before it, and the run ends with an error.
        cmn.IERR = 1;
        const std::string file = e.File().empty() ? "(unit " + std::to_string(e.Unit()) + ")" : Named(e.File());
        write(cmn.NF06, "(/,' **** SR/CONTRL  A VALUE THAT IS NOT FINITE WAS TO BE WRITTEN TO ',a,/,"
                        "' **** THE RUN IS STOPPED  IERR=',i5)"),
            file.c_str(), cmn.IERR;
    } catch (...) {
        // A stop (or a failure) of a routine: no file of the run is put in
        // place, and the earlier ones are set aside as after an error.
        pile_writer.reset();
        load_writer.reset();
        Common::CloseUnit(cmn, cmn.NF14);
        Common::RemoveWritten(FilesToPlace(true));
        throw;
    }

    return EndRun(cmn, !error_exit, pile_writer.get(), load_writer.get());
}

int EndRun(NobrakCommon& cmn, bool phasesDone, BinaryFortranWriter* pileWriter, BinaryFortranWriter* loadWriter) {
    fem::common_write write(cmn);
    bool writesFailed = false;
    auto writeFailure = [&](const char* file) {
        writesFailed = true;
        if (cmn.IERR == 0) cmn.IERR = 1;
        write(cmn.NF06, "(/,' **** SR/CONTRL  FILE ',a,' WRITE PROBLEM  IERR=',i5)"), file, cmn.IERR;
    };
    if (loadWriter != nullptr && !loadWriter->Finish()) writeFailure("LOAD.09");
    for (int unit : {cmn.NF11, cmn.NF12}) Common::CloseUnit(cmn, unit);
    if (!Common::CloseUnitChecked(cmn, cmn.NF13)) writeFailure("NOBRAK.LIS");
    if (!Common::CloseUnitChecked(cmn, cmn.NF14)) writeFailure("PILEPLOT.TXT");
    if (pileWriter != nullptr && !pileWriter->Finish()) writeFailure("PILE.07");
    DELTMP();
    // A run whose phases did not all end, or whose files were not all
    // written, never reports success.
    bool normal = phasesDone && !writesFailed;
    if (normal) {
        const std::string failed = Common::PutAllInPlace(FilesToPlace(loadWriter != nullptr));
        if (!failed.empty()) {
            writeFailure(failed.c_str());
            normal = false;
        }
    }
    if (!normal) Common::RemoveWritten(FilesToPlace(true));
    if (!normal && cmn.IERR == 0) cmn.IERR = 1;
    std::string status_text = normal ? "NORMAL EXIT FROM NOBRAK" : "ERROR EXIT FROM NOBRAK";
    status_text.resize(50, ' ');
    write(cmn.NF06, "(1x,a)"), Field(status_text, 50);
    const std::string logFile = Common::UnitFileName(cmn, cmn.NF06);
    if (!Common::CloseUnitChecked(cmn, cmn.NF06)) {
        if (cmn.IERR == 0) cmn.IERR = 1;
        Common::ReportFailedRunLogClose(logFile, "NOBRAK", cmn.IERR, normal);
    }
    return cmn.IERR;
}

int RunNobrak() { return RunNobrak(CONTRL); }

int RunNobrak(int (*contrl)(NobrakCommon&)) {
    if (CreateRunWindow(nullptr) == 0) return 1;
    int code = -1;
    {
        std::unique_ptr<NobrakCommon> cmn;
        try {
            cmn = std::make_unique<NobrakCommon>();
            code = contrl(*cmn);
        } catch (const fem::stop_info&) {
            // A stop of a routine: its message is in the run log already.
        } catch (const std::exception& e) {
            ReportUnexpectedFailure(cmn.get(), e.what());
        } catch (...) {
            ReportUnexpectedFailure(cmn.get(), "unknown exception");
        }
    }
    // The state has closed its units: the runtime's own files go, whichever
    // way the run ended.
    DELTMP();
    return code;
}

void ReportUnexpectedFailure(NobrakCommon* cmn, const char* cause) {
    std::fprintf(stderr, " **** NOBRAK : UNEXPECTED FAILURE: %s\n", cause);
    if (cmn == nullptr || cmn->NF06 <= 0 || !Common::IsUnitOpen(*cmn, cmn->NF06)) return;
    try {
        fem::common_write write(*cmn);
        write(cmn->NF06, "(/,' **** NOBRAK : UNEXPECTED FAILURE: ',a)"), cause;
        std::string status_text = "ERROR EXIT FROM NOBRAK";
        status_text.resize(50, ' ');
        write(cmn->NF06, "(1x,a)"), Field(status_text, 50);
        Common::CloseUnitChecked(*cmn, cmn->NF06);
    } catch (...) {
        // The run log is out of reach: the standard error stream has the cause.
    }
}

}  // namespace nobrak
