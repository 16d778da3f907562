#include "tavrin/app/ProgramEntry.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "common/DeleteTemporaryFiles.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/NonFiniteOutput.hpp"
#include "tavrin/frame/IResultWriterOwner.hpp"

#include "common/RunWindow.hpp"
#include "tavrin/app/MainRoutine.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

int RunModeFromArguments(int argc, const char* const* argv) {
    int mode = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "/fos") == 0) mode = 1;
        if (std::strcmp(argv[i], "/csi") == 0) mode = 2;
    }
    return mode;
}

namespace {

// An exception that reached the entry: its text to the standard error stream
// and to the run log, then the end report with the error exit. Returns -1.
int UnexpectedFailure(TavrinCommon& cmn, const char* cause, const char* kind = "UNEXPECTED FAILURE") {
    std::fprintf(stderr, " **** TAVRIN : %s : %s\n", kind, cause);
    cmn.IERR = -1;
    try {
        if (cmn.NF16 > 0 && Common::IsUnitOpen(cmn, cmn.NF16)) {
            fem::common_write write(cmn);
            write(cmn.NF16, "(/,' **** TAVRIN : ',a,' : ',a)"), fem::str_cref(kind), fem::str_cref(cause);
        }
        PRGLOG(cmn, -1, -1, -1, 1);
    } catch (...) {
        // The failure exception of this end report (or anything else) ends here.
    }
    return -1;
}

}  // namespace

int TavrinMain(int argc, const char* const* argv) { return TavrinMain(argc, argv, TAVRI1); }

int TavrinMain(int argc, const char* const* argv, void (*run)(TavrinCommon&, int)) {
    if (CreateRunWindow(nullptr) == 0) return 1;
    const int mode = RunModeFromArguments(argc, argv);

    int exitCode = 0;
    {
        TavrinCommon cmn;
        // No NaN or infinity reaches a file of the run: a write of one stops it.
        Common::NonFiniteOutputRefusal refusal;
        try {
            run(cmn, mode);
            exitCode = cmn.IERR;
        } catch (const Common::FailedanalysisException&) {
            // The end report, the closing of the units and the cleanup are done.
            exitCode = 1;
        } catch (const Common::NonFiniteOutput& e) {
            exitCode = UnexpectedFailure(cmn, e.what(), "RUN STOPPED");
        } catch (const std::exception& e) {
            exitCode = UnexpectedFailure(cmn, e.what());
        } catch (...) {
            exitCode = UnexpectedFailure(cmn, "an exception of unknown type");
        }
        // Whichever way the run ended, every writer still open is closed here
        // (the end report has closed them all, unless it was cut short; no
        // result file is put in place here), and every failed close is named.
        if (cmn.WRITERS) cmn.WRITERS->CloseAll();
        for (const std::string& file : Common::TakeFailedWrites()) {
            std::fprintf(stderr, " **** TAVRIN : WRITE ERROR FOR FILE \"%s\"\n", file.c_str());
            if (exitCode == 0) exitCode = 1;
        }
    }
    // The state has closed its units: the runtime's own files go, whichever
    // way the run ended.
    DELTMP();
    return exitCode;
}
