#include "tavrin/app/ProgramEntry.hpp"

#include <cstring>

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

int TavrinMain(int argc, const char* const* argv) {
    if (CreateRunWindow(nullptr) == 0) return 1;
    const int mode = RunModeFromArguments(argc, argv);

    TavrinCommon cmn;
    int exitCode = 0;
    try {
        TAVRI1(cmn, mode);
        exitCode = cmn.IERR;
    } catch (const Common::FailedanalysisException&) {
        // The end report, the closing of the units and the cleanup are done.
        exitCode = 1;
    } catch (...) {
        cmn.IERR = -1;
        try {
            PRGLOG(cmn, -1, -1, -1, 1);
        } catch (...) {
            // The failure exception of this end report (or anything else) ends here.
        }
        exitCode = -1;
    }
    return exitCode;
}
