// CONTRL: units and files of the run, the phases in their fixed order, the
// status line and the end-of-run cleanup.
#include "nobrak/generator/MainRoutine.hpp"

#include "common/Banner.hpp"
#include "common/DeleteTemporaryFiles.hpp"
#include "common/Echo.hpp"
#include "common/FemRuntime.hpp"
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

namespace nobrak {

using Corvel::TavrinCommonLibrary::IO::BinaryFortranWriter;

namespace {

// Deletes "<name>.bak" and renames the file to it; both ignore failure.
void Rotate(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(name + ".bak", ec);
    std::filesystem::rename(name, name + ".bak", ec);
}

void Open(NobrakCommon& cmn, int unit, const std::string& file, const char* status) {
    Common::OpenUnit(cmn, unit, file, status, "formatted", cmn.IERR, Common::OpenStatusRule::UnchangedOnSuccess);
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
    std::string name, title, version, text4, text5, date;
    PRGIDN("Nobrak", name, title, version, text4, text5, date);
    cmn.IERR = 0;
    cmn.NF06 = 6;

    Rotate("NOBRAK.MLG");
    Open(cmn, cmn.NF06, "NOBRAK.MLG", "new");

    std::array<int, 6> clock{};
    int status = 0;
    RUNTIM(cmn, 1, cmn.NF06, 0, status, clock.data());
    BANNER(cmn, cmn.NF06, name, title, version, date, clock.data());
    write(cmn.NF06, "(/,' +++++ START PROGRAM NOBRAK   VERSION = ',a11,a11)"), Field(version, 10), Field(date, 11);

    SetUnitsAndLimits(cmn);
    std::string status_text = "NORMAL EXIT FROM NOBRAK";

    // A pile-head load file of an earlier description must not survive a
    // run that writes none.
    {
        std::error_code ec;
        std::filesystem::remove("LOAD.09", ec);
    }

    std::unique_ptr<BinaryFortranWriter> pile_writer;
    std::unique_ptr<BinaryFortranWriter> load_writer;
    bool error_exit = true;

    // The phases; a failing one ends the run through the error exit.
    [&] {
        try {
            pile_writer = BinaryFortranWriter::Create("PILE.07");
        } catch (const std::exception&) {
            cmn.IERR = 1;
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE PILE.O7 OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        Open(cmn, cmn.NF11, "NOBRAK.INP", "old");
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.INP OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        Rotate("NOBRAK.LIS");
        Open(cmn, cmn.NF13, "NOBRAK.LIS", "new");
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.LIS OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
            return;
        }
        Rotate("PILEPLOT.TXT");
        Open(cmn, cmn.NF14, "PILEPLOT.TXT", "new");
        if (cmn.IERR != 0) {
            write(cmn.NF06, "(/,' **** SR/CONTRL  FILE NOBRAK.LIS OPEN PROBLEM  IERR=',i5)"), cmn.IERR;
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
                load_writer = BinaryFortranWriter::Create("LOAD.09");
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
    }();

    if (error_exit) status_text = "ERROR EXIT FROM NOBRAK";
    load_writer.reset();
    const int result = cmn.IERR;
    for (int unit : {cmn.NF11, cmn.NF12, cmn.NF13, cmn.NF14}) Common::CloseUnit(cmn, unit);
    DELTMP();
    status_text.resize(50, ' ');
    write(cmn.NF06, "(1x,a)"), Field(status_text, 50);
    pile_writer.reset();
    return result;
}

int RunNobrak() {
    if (CreateRunWindow(nullptr) == 0) return 1;
    try {
        auto cmn = std::make_unique<NobrakCommon>();
        return CONTRL(*cmn);
    } catch (...) {
        return -1;
    }
}

}  // namespace nobrak
