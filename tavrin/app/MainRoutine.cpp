#include "tavrin/app/MainRoutine.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/Banner.hpp"
#include "common/Echo.hpp"
#include "common/FemRuntime.hpp"
#include "common/InputFileCheck.hpp"
#include "common/RunTime.hpp"
#include "common/io/BinaryFortranReader.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/RunConfiguration.hpp"
#include "common/BackupRotation.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/FormattedInputReader.hpp"
#include "tavrin/input/InputSummaryPrint.hpp"
#include "tavrin/app/InterfaceFileSetup.hpp"
#include "tavrin/input/PileDataFileReader.hpp"
#include "tavrin/input/PileDataFromInterfaceFile.hpp"
#include "tavrin/app/PileDataStorage.hpp"
#include "tavrin/input/SoilDataReader.hpp"
#include "tavrin/input/SupportJoints.hpp"
#include "tavrin/input/SuperstructureIdentification.hpp"
#include "element_model/SuperElementModel.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/MindlinInteraction.hpp"

namespace {

using Reader = std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>;

void Initialise(TavrinCommon& cmn) {
    cmn.IERR = 0;
    cmn.IZERO = 0;
    cmn.PI = 4.0 * std::atan(1.0);
    cmn.EPS = 1.0e-6;
    cmn.ZERO = 0.0;
    cmn.ONE = 1.0;
    cmn.NPAGE = 0;
    cmn.NF05 = 25;
    cmn.NF07 = 7;
    cmn.NF08 = 8;
    cmn.NF09 = 9;
    cmn.NF10 = 10;
    cmn.NF11 = 11;
    cmn.NF12 = 12;
    cmn.NF13 = 13;
    cmn.NF14 = 14;
    cmn.NF15 = 15;
    cmn.NF16 = 16;
    cmn.NF17 = 17;
    cmn.NF18 = 18;
    cmn.NF19 = 19;
    cmn.NF20 = 20;
    cmn.NF21 = 21;
    cmn.NF26 = 26;
    cmn.NF28 = 28;
    cmn.IFUNIT(1) = 30;
    cmn.IFUNIT(2) = 31;
}

// Opens with IERR as the status: 0 opened, 1 not.
bool Open(TavrinCommon& cmn, int unit, const std::string& file, const std::string& status,
          const std::string& form = "formatted") {
    return Common::OpenUnit(cmn, unit, file, status, form, cmn.IERR, Common::OpenStatusRule::ZeroOnSuccess);
}

void OpenError(TavrinCommon& cmn, int unit, const char* format) {
    fem::common_write write(cmn);
    write(unit, format), cmn.IERR;
}

// An input file that is there but cannot be read as one (a directory, a
// link to nothing or to a device, unreadable, longer than any input): named
// in the run log with what is wrong, IERR 1. A missing file passes: the
// opening reports it as before.
bool RefusedInput(TavrinCommon& cmn, const char* file) {
    const std::string problem = Common::PresentInputFileProblem(file);
    if (problem.empty()) return false;
    fem::common_write write(cmn);
    write(cmn.NF16, "(/,' **** SR/TAVRI1 : FILE \"',a,'\" ',a)"), file, Common::Text(problem);
    cmn.IERR = 1;
    return true;
}

// The phases; false when a failure found here skips to the closing steps.
bool RunPhases(TavrinCommon& cmn, int runMode, Reader& piles, Reader& loads) {
    fem::common_write write(cmn);

    std::string name, title, version, blank1, blank2, buildDate;
    PRGIDN("Tavrin", name, title, version, blank1, blank2, buildDate);
    cmn.PRGVER = version.c_str();
    cmn.PRGDAT = buildDate.c_str();

    // The result files of an earlier run that other programs read go to
    // their backup names first of all: none stands under its name while this
    // run is under way.
    const auto setAside = Print::ResultWriters::SetAsideEarlierFiles();

    // Run log. A run log that cannot be created ends the run at once, with
    // the message on the standard error stream: there is nowhere else to
    // report the run.
    Common::RotateBackup("TAVRIN.MLG");
    if (!Open(cmn, cmn.NF16, "TAVRIN.MLG", "new")) {
        OpenError(cmn, 0, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.MLG\"','  IERR=',i5)");
        std::fprintf(stderr, " **** SR/TAVRI1 : FILE \"TAVRIN.MLG\" %s\n",
                     Common::OutputFileProblem("TAVRIN.MLG").c_str());
        throw Common::FailedanalysisException();
    }

    int status = 0;
    int clock[6] = {};
    RUNTIM(cmn, 0, 0, 0, status, clock);
    BANNER(cmn, cmn.NF16, name, title, version, buildDate, clock);
    for (const auto& p : setAside) {
        if (p.keptAs.empty())
            write(cmn.NF16, "(/,' **** SR/TAVRI1 : FILE \"',a,'\" OF AN EARLIER RUN COULD NOT BE MOVED TO \"',a,"
                            "'.bak\": ',a)"),
                Common::Text(p.file), Common::Text(p.file),
                p.stays ? "IT STAYS UNDER ITS NAME; IT IS NOT THE RESULT OF THIS RUN" : "IT IS REMOVED";
        else
            write(cmn.NF16, "(/,' **** SR/TAVRI1 : FILE \"',a,'\" OF AN EARLIER RUN COULD NOT BE MOVED TO \"',a,"
                            "'.bak\" (A DIRECTORY STANDS THERE)',/,'                   IT IS KEPT AS \"',a,"
                            "'\"; MOVE THE DIRECTORY AWAY')"),
                Common::Text(p.file), Common::Text(p.file), Common::Text(p.keptAs);
    }
    if (!setAside.empty()) {
        cmn.IERR = 1;
        return false;
    }

    Common::RotateBackup("TAVRIN.LIS");
    if (!Open(cmn, cmn.NF14, "TAVRIN.LIS", "new")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.LIS\"','  IERR=',i5)");
        return false;
    }
    if (RefusedInput(cmn, "TAVRIN.INP")) return false;
    if (!Open(cmn, cmn.NF05, "TAVRIN.INP", "old")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.INP\"','  IERR=',i5)");
        return false;
    }
    if (!Open(cmn, cmn.NF20, "LOADVECT.20", "unknown")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"LOADVECT.20\"','  IERR=',i5)");
        return false;
    }
    if (!Open(cmn, cmn.NF21, "STIFFMAT.21", "unknown")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"STIFFMAT.21\"','  IERR=',i5)");
        return false;
    }
    std::error_code ec;
    std::filesystem::remove("TAVRIN.TMP", ec);
    if (!Open(cmn, cmn.NF26, "TAVRIN.TMP", "new")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"TAVRIN.TMP\"','  IERR=',i5)");
        return false;
    }

    READSP(cmn, 0, 0);
    if (cmn.IERR != 0) return false;
    if (cmn.JECHO == 1) ECHO(cmn, cmn.NF05, cmn.NF14, "TAVRIN");
    int closeStatus = 0;
    Common::CloseUnit(cmn, cmn.NF05, closeStatus);

    PRGLOG(cmn, 1, cmn.IZERO, cmn.IZERO, 0);

    // Pile-head loads from the pile-data generator. Without "LOAD.09" there
    // would be no loads to read: the run ends here.
    if (cmn.LOAPIL == 1) {
        if (RefusedInput(cmn, "LOAD.09")) return false;
        if (Open(cmn, cmn.NF09, "LOAD.09", "old", "unformatted")) {
            Common::CloseUnit(cmn, cmn.NF09);
            loads = std::make_shared<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>("LOAD.09");
        } else {
            write(cmn.NF16,
                  "(/,' **** SR/TAVRI1 : FILE \"LOAD.09\" NOT FOUND, ','NO PILEHEAD LOAD FILE AVAILABLE. "
                  "OPENING CODE=',i5)"),
                cmn.IERR;
            return false;
        }
    }

    if (cmn.CCHECK != 0) Print::ResultWriters::Of(cmn).OpenCodeCheckReport();
    Print::ResultWriters::Of(cmn).OpenPileSoilModel();

    std::filesystem::remove("MINDL.11", ec);

    cmn.IFUSED(1) = cmn.JACK != 0 ? 1 : 0;
    cmn.IFUSED(2) = 0;
    // Only a missing "PILE.07" selects the pile input interface file; one
    // that is there but cannot be read ends the run naming it.
    if (Common::InputFileMissing("PILE.07")) {
        cmn.IFUSED(2) = 1;
        cmn.IERR = 0;
        if (!Common::InputFileMissing("PILE.07.bak")) {
            write(cmn.NF16, "(/,' WARNING FROM SR/TAVRI1 : FILE \"PILE.07\" IS MISSING BESIDE \"PILE.07.bak\" (A FAILED',"
                            "' PILE DATA GENERATOR RUN',/,'                            KEEPS THE LAST GOOD FILE SO): THE',"
                            "' PILES ARE TAKEN FROM THE PILE INPUT INTERFACE FILE')");
        }
    } else if (const std::string problem = Common::InputFileProblem("PILE.07");
               !problem.empty() || !Open(cmn, cmn.NF07, "PILE.07", "old", "unformatted")) {
        write(cmn.NF16, "(/,' **** SR/TAVRI1 : FILE \"PILE.07\" ',a,/,"
                        "'                   (THE PILE INPUT INTERFACE FILE IS READ ONLY WHEN \"PILE.07\" IS MISSING)')"),
            Common::Text(problem.empty() ? std::string("CANNOT BE OPENED") : problem);
        cmn.IERR = 1;
        return false;
    } else {
        write(cmn.NF16,
              "(/,' **** SR/TAVRI1 : PILE INPUT FILE NAME:  ',a,/,18x,'PILE GEOMETRY NOT TAKEN FROM ''T-FILE'' "
              "FROM TORBALIN',/)"),
            "PILE.07";
        // The USFOS model is made of the piles of the pile input interface
        // file only: the user finds a model of its title line alone.
        for (int unit : {cmn.NF14, cmn.NF16})
            write(unit, "(/,' WARNING FROM SR/TAVRI1 : THE PILES COME FROM \"PILE.07\": THE USFOS PILE/SOIL MODEL',"
                        "' \"PileSoil.fem\"',/,'                            HOLDS ONLY ITS TITLE LINE (IT IS MADE',"
                        "' OF THE PILES OF THE PILE INPUT',/,'                            INTERFACE FILE, WHICH IS',"
                        "' READ WHEN \"PILE.07\" IS MISSING)')");
        Common::CloseUnit(cmn, cmn.NF07);
        piles = std::make_shared<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>("PILE.07");
    }
    if (cmn.IFUSED(2) == 1) {
        write(cmn.NF16, "(/,' **** SR/TAVRI1 : PILE INPUT INTERFACE FILE NAME: ',a)"), Common::Text(cmn.IFNAME(2, 5));
    }
    if (cmn.IFUSED(1) != 0 || cmn.IFUSED(2) != 0) {
        OPEMIF(cmn, cmn.IFUSED, cmn.IFNAME, cmn.IFUNIT, cmn.NF16, runMode, cmn.IERR);
        if (cmn.IERR != 0) return false;
    }

    if (!Open(cmn, cmn.NF12, "", "scratch", "unformatted")) {
        OpenError(cmn, cmn.NF16, "(/,' **** SR/TAVRI1 : OPEN ERROR FOR FILE \"SCRATCH.12\"','  IERR=',i5)");
        return false;
    }

    // The run configuration after the soil data file: a revision-5 input
    // has its numbers of soil layers and soil displacement levels from there.
    SOILIN(cmn, 0);
    PRTFIL(cmn);
    if (cmn.IFUSED(2) == 1) {
        PILEIN_TBLN(cmn);
    } else {
        PILEIN(cmn, piles);
        if (cmn.IERR != 0) return false;
    }
    if (cmn.JACK != 0) {
        cmn.LVEC = -1;
        // The card library of the pile input interface file's model when the
        // outside solver's superelement exists, otherwise of the matrix
        // interface file's model.
        const auto& model = cmn.SCHUR ? cmn.PILMODEL : cmn.MIFMODEL;
        if (model) {
            fem::str<80> identification;
            SUPIDN(identification, model->GetCardLibrary(), cmn);
            for (int k = 1; k <= 5; ++k) cmn.SUPID(k) = fem::str_cref(identification.elems + 16 * (k - 1), 16);
        }
    }
    PRGLOG(cmn, 2, cmn.IZERO, cmn.IZERO, 0);

    CRNF12(cmn);
    if (cmn.IERR != 0) return false;
    cmn.NFPIL = cmn.NF12;
    cmn.NFPIL2 = cmn.NF13;
    PRGLOG(cmn, 3, cmn.IZERO, cmn.IZERO, 0);

    if (cmn.JACK != 0) {
        cmn.LVEC = 0;
        ZERJAC_TBLN(cmn);
    }
    if (cmn.INTER > 0 || (cmn.INTER == 0 && cmn.IFRC != 0)) {
        MINDL1(cmn);
        PRGLOG(cmn, 4, cmn.IZERO, cmn.IZERO, 0);
    }
    if (cmn.INTER < 0) cmn.INTER = -cmn.INTER;
    if (cmn.IPRT1 != 0) PRTINP(cmn);

    Print::ResultWriters::Of(cmn).OpenAxialCapacityLogger();
    LODLOP(cmn, loads);
    return true;
}

// The closing steps after a failure: the explanation line of the set-up's
// error code, then the end report, which raises the failure exception.
void Closing(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    switch (cmn.IERR) {
        case 29:
            if (cmn.MIFMODEL) {
                write(cmn.NF16, "(' ABOVE ERROR CODE MEANS THAT FILE WAS NOT FOUND')");
            } else {
                write(cmn.NF16, "(' M21 SUPERELEMENT FILE IS NOT FOUND. THIS IS REQUIRED WHEN RUNNING WITH MURLEN 8.')");
                write(cmn.NF16,
                      "(' PLEASE NOTE THAT TAVRIN WILL FALL BACK TO RUNNING WITH MURLEN 8 IF MURLEN 10 CANNOT BE "
                      "STARTED.')");
            }
            break;
        case 30: write(cmn.NF16, "(' ABOVE ERROR CODE MEANS OPEN FAILURE')"); break;
        case 32: write(cmn.NF16, "(' ABOVE ERROR CODE MEANS INVALID LOGICAL UNIT NUMBER')"); break;
        case 34: write(cmn.NF16, "(' ABOVE ERROR CODE MEANS UNIT ALREADY OPEN')"); break;
        case 43: write(cmn.NF16, "(' ABOVE ERROR CODE MEANS FILE NAME SPECIFICATION ERROR')"); break;
        default: break;
    }
    // A failure path never ends as a normal run: the end report writes the
    // error exit and raises the failure whatever set the path off.
    if (cmn.IERR == 0) cmn.IERR = 1;
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
}

}  // namespace

void TAVRI1(TavrinCommon& cmn, int runMode) {
    Initialise(cmn);
    // The owner of the result writers and of the pile result print, through
    // which the solution reaches the results.
    Print::ResultWriters::Of(cmn);
    Reader piles;  // "PILE.07", for PILEIN
    Reader loads;  // "LOAD.09", for LODLOP
    if (!RunPhases(cmn, runMode, piles, loads)) {
        Closing(cmn);
        return;
    }
    // The load loop ends the run with the end report; a run that reaches this
    // point without one (the loop wrote none) gets it here.
    if (!cmn.ENDREPORT) PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    CLSALL(cmn);
}
