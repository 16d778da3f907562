/*
 * Writes the run's progress lines and its start and end reports, and closes the units at the end.
 * PRGLOG takes the clock on every call, so each line and report carries the time of that call,
 * then dispatches on the code: 1 writes the start report, the phase codes write one line to the
 * run log NF16, and any other code runs EndReport. EndReport flushes and closes the written files
 * in a fixed order, gathers every failed write noted on the way, chooses the exit line from IERR,
 * closes the rest through CLSALL and throws the failure exception when IERR is set.
 */
#include "tavrin/frame/ProgressLog.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "common/DeleteTemporaryFiles.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "common/ItemEditing.hpp"
#include "common/RunTime.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/IResultWriterOwner.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/RunConfiguration.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

// Takes the clock: CLOCK, ISTIME, and the seconds used since the first call.
int TakeClock(TavrinCommon& cmn) {
    // Both readings come from RUNCLOCK, so a test clock fixes the printed stamps and the seconds
    // used alike.
    const Tavrin::LocalTime now = cmn.RUNCLOCK->Now();
    const std::int64_t ms = cmn.RUNCLOCK->MonotonicMilliseconds();
    cmn.CLOCK(1) = now.year;
    cmn.CLOCK(2) = now.month;
    cmn.CLOCK(3) = now.day;
    cmn.CLOCK(4) = now.hour;
    cmn.CLOCK(5) = now.minute;
    cmn.CLOCK(6) = now.second;
    // ISTIME is the second of the day at the first call; a first reading of 00:00:00 leaves it 0,
    // and the next call takes it again.
    if (cmn.ISTIME < 1) cmn.ISTIME = now.hour * 3600 + now.minute * 60 + now.second;
    if (!cmn.STARTED) {
        cmn.STARTED = true;
        cmn.STARTMS = ms;
    }
    // Whole seconds since the first call, truncated: 2999 ms gives 2.
    return static_cast<int>((ms - cmn.STARTMS) / 1000);
}

// Blanks and NUL characters both count as empty, so a title made only of those is not printed.
bool HasNonBlank(const fem::str<80>& text) {
    for (char c : text.elems) {
        if (c != ' ' && c != '\0') return true;
    }
    return false;
}

void StartReport(TavrinCommon& cmn, int used) {
    fem::common_write write(cmn);
    const int year = cmn.CLOCK(1), day = cmn.CLOCK(3), hour = cmn.CLOCK(4), minute = cmn.CLOCK(5),
              second = cmn.CLOCK(6);
    const fem::str<3> month = Common::MonthName(cmn.CLOCK(2)).c_str();
    write(cmn.NF16, "(/,/,' PROGRAM VERSION : ',a11,' ',a15)"), cmn.PRGVER, cmn.PRGDAT;
    write(cmn.NF16,
          "(/,' START OF PROGRAM TAVRIN           ',i2.2,'-',a3,'-',i4,3x,i2.2,':',i2.2,':',i2.2,8x,"
          "'TIME USED ',i8)"),
        day, month, year, hour, minute, second, used;
    if (cmn.IREV == 4) {
        write(cmn.NF16, "(/,' Input data is for program revision 4 : 2006-06-11')");
    } else if (cmn.IREV == 5) {
        write(cmn.NF16, "(/,' Input data is for program revision 5 : 2009-09-01')");
    }
    if (HasNonBlank(cmn.TITLE)) write(cmn.NF16, "(/,1x,a,/,' ')"), cmn.TITLE;
    // Stored before PAGHDR below, whose header line prints MONTH.
    cmn.MONTH = month;
    write(cmn.NF16,
          "(/,' NPH  =',i3,4x,'LAYER =',i3,4x,'NUMVEC =',i3,4x,'ISECM =',i3,4x,'IPRT1 =',i6,/,"
          "' NLPH =',i3,4x,'NSDSP =',i3,4x,'ISTART =',i3.2,4x,'INTER =',i3,4x,'JECHO =',i6,/,"
          "' JACK =',i3,4x,'LOAPIL=',i3,4x,'IFRC  =',i3,4x,'MISC(1-5)=',5i5)"),
        cmn.NPH, cmn.LAYER, cmn.NUMVEC, cmn.ISECM, cmn.IPRT1, cmn.NLPH, cmn.NSDSP, cmn.ISTART, cmn.INTER,
        cmn.JECHO, GivenJacketCode(cmn), cmn.LOAPIL, cmn.IFRC, cmn.MISC(1), cmn.MISC(2), cmn.MISC(3), cmn.MISC(4),
        cmn.MISC(5);
    // A negative offset fills its e10.3: it takes a blank before it.
    auto offset = [](double v) { return Common::SpacedReal("e10.3", v, 1); };
    write(cmn.NF16, "(/,/,' ALFA   =',f10.2,4x,'BETA   =',f10.2,4x,/,' DELTAX =',a,4x,'DELTAY =',a,4x,'DELTAZ =',a)"),
        cmn.ALFA, cmn.BETA, Common::Text(offset(cmn.DELTAX)), Common::Text(offset(cmn.DELTAY)),
        Common::Text(offset(cmn.DELTAZ));
    write(cmn.NF16, "(/,' COS11-31',5x,'COS12-32',5x,'COS13-33')");
    for (int i = 1; i <= 3; ++i) {
        write(cmn.NF16, "(1x,f8.5,5x,f8.5,5x,f8.5)"), cmn.COS(i, 1), cmn.COS(i, 2), cmn.COS(i, 3);
    }
    // The distance and the scour level keep a blank after the "=" in every
    // length unit.
    write(cmn.NF16,
          "(/,/,' DISTIN=',a9,4x,'SCOUR=',a9,4x,/,' ACCX  =',f9.2,4x,'ACCY =',f9.2,4x,'ACCZ  =',"
          "f9.2,/,/,' ')"),
        Common::Text(Common::SpacedF(cmn.DISTIN, 9, 2)), Common::Text(Common::SpacedF(cmn.SCOUR, 9, 2)), cmn.ACCX,
        cmn.ACCY, cmn.ACCZ;
    // The listing's first page, with the title page when none has been written yet, comes before
    // its start line.
    PAGHDR(cmn);
    write(cmn.NF14,
          "(/,/,' EXECUTION OF THIS RUN STARTED :  ',i2.2,'-',a3,'-',i4,'  AT',3x,i2.2,':',i2.2,':',"
          "i2.2,' HOURS')"),
        day, month, year, hour, minute, second;
    cmn.ITSTRT = used;
}

// Closes a unit; a file whose writes failed is noted for the end report.
void CloseNoting(TavrinCommon& cmn, int unit) {
    // Read before the close so that the note can carry the file's name.
    const std::string file = Common::UnitFileName(cmn, unit);
    if (!Common::CloseUnitChecked(cmn, unit)) Common::NoteFailedWrite(file);
}

// A file whose writes failed: named on the standard error stream and, while
// they are open, in the run log and the listing; the run ends with an error.
void ReportFailedWrite(TavrinCommon& cmn, const std::string& file, bool logOpen) {
    // An error code already set is kept; only a run with none takes 1.
    if (cmn.IERR == 0) cmn.IERR = 1;
    std::fprintf(stderr, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"%s\"  IERR=%5d\n", file.c_str(), cmn.IERR);
    // Without open logs, as after CLSALL, only the standard error stream hears of the failure.
    if (!logOpen) return;
    fem::common_write write(cmn);
    const char* format = "(/,' **** SR/PRGLOG : WRITE ERROR FOR FILE \"',a,'\"  IERR=',i5)";
    write(cmn.NF16, format), Common::Text(file), cmn.IERR;
    write(cmn.NF14, format), Common::Text(file), cmn.IERR;
}

void EndReport(TavrinCommon& cmn, int used, int finalError) {
    cmn.ENDREPORT = true;
    fem::common_write write(cmn);
    const int year = cmn.CLOCK(1), day = cmn.CLOCK(3), hour = cmn.CLOCK(4), minute = cmn.CLOCK(5),
              second = cmn.CLOCK(6);
    const fem::str<3> month = Common::MonthName(cmn.CLOCK(2)).c_str();
    write(cmn.NF14,
          "(/,/,' EXECUTION OF THIS RUN TERMINATED :  ',i2.2,'-',a3,'-',i4,3x,i2.2,':',i2.2,':',i2.2,"
          "' HOURS',/,/,' LAST PILE SOLUTION',' ON FILE :',i5)"),
        day, month, year, hour, minute, second, cmn.NFPIL;
    write(cmn.NF16,
          "(/,/,' END OF PROGRAM TAVRIN            ',i2.2,'-',a3,'-',i4,3x,i2.2,':',i2.2,':',i2.2,9x,"
          "'TIME USED  ',i8)"),
        day, month, year, hour, minute, second, used;
    const char* usedFormat = "(/,' TIME USED = ',i15,' SECONDS',/,' ')";
    write(cmn.NF16, usedFormat), used;
    write(cmn.NF14, usedFormat), used;

    // Every file of the run but the run log and the listing is closed, and
    // the result files are put in place, before the exit line tells how the
    // run ended: a file that could not be written is named above it, and a
    // run with such a file never ends with the normal exit line.
    std::vector<std::string> failed = Common::TakeFailedWrites();
    for (int unit : {cmn.NF14, cmn.NF16, cmn.NF20, cmn.NF21}) {
        if (!Common::FlushUnitChecked(cmn, unit)) failed.push_back(Common::UnitFileName(cmn, unit));
    }
    // The writers hear of a normal end only when no error code is set and nothing has failed so
    // far; their own close failures are noted and picked up below.
    const bool normalSoFar = cmn.IERR == 0 && failed.empty();
    if (cmn.WRITERS)
        cmn.WRITERS->CloseAtEndReport(normalSoFar ? " NORMAL EXIT FROM TAVRIN" : " ERROR EXIT FROM TAVRIN", normalSoFar);
    for (int unit : {cmn.NF20, cmn.NF21}) {
        CloseNoting(cmn, unit);
    }
    // Any open unit from 1 to 99 whose file carries the element print name for that unit is closed
    // with a check.
    for (int unit = 1; unit <= 99; ++unit)
        if (Common::IsUnitOpen(cmn, unit) && Common::UnitFileName(cmn, unit) == ElementPrintFile(unit))
            CloseNoting(cmn, unit);
    // Failures noted by the writers' close and by the closes above join the list.
    for (const std::string& file : Common::TakeFailedWrites()) failed.push_back(file);
    // Each report sets IERR when it was 0, so one failure is enough to turn the exit line below
    // into the error exit.
    for (const std::string& file : failed) ReportFailedWrite(cmn, file, true);
    const char* exitLine = cmn.IERR == 0 ? " NORMAL EXIT FROM TAVRIN" : " ERROR EXIT FROM TAVRIN";
    const fem::str_cref exitText(exitLine);
    write(cmn.NF16, "(/,1X,A,/)"), exitText;
    write(cmn.NF14, "(/,1X,A,/)"), exitText;

    // Taken before the late failures below can set IERR, so it tells whether the logs were just
    // written with the normal exit line.
    const bool normalLine = cmn.IERR == 0;
    // The log names are taken while their units are still open; CLSALL closes them next.
    const std::string logs[] = {Common::UnitFileName(cmn, cmn.NF16), Common::UnitFileName(cmn, cmn.NF14)};
    CLSALL(cmn);
    // Failures of the last writes (the run log and the listing themselves,
    // the files closed with them): the standard error stream names them, and
    // the run log and the listing, which end with the normal exit line, get
    // the failures and the error exit after it, where they can.
    std::vector<std::string> lastLines;
    for (const std::string& file : Common::TakeFailedWrites()) {
        ReportFailedWrite(cmn, file, false);
        char message[300];
        std::snprintf(message, sizeof message, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"%s\"  IERR=%5d", file.c_str(),
                      cmn.IERR);
        // Each failure adds a blank line and its message, as the open logs got it through the
        // format above.
        lastLines.insert(lastLines.end(), {"", message});
    }
    // Logs that already end with the error exit get nothing more; otherwise the failures and an
    // error exit line are appended to each by its name.
    if (normalLine && !lastLines.empty()) {
        lastLines.insert(lastLines.end(), {"", " ERROR EXIT FROM TAVRIN", ""});
        for (const std::string& log : logs) Common::AppendAfterFailedClose(log, lastLines);
    }
    // IERR takes finalError only now, after every report has printed the code the run actually
    // ended with.
    if (cmn.IERR != 0) {
        cmn.IERR = finalError;
        throw Common::FailedanalysisException();
    }
}

}  // namespace

void PRGLOG(TavrinCommon& cmn, int code, int first, int second, int finalError) {
    const int used = TakeClock(cmn);
    fem::common_write write(cmn);
    switch (code) {
        case 1:
            StartReport(cmn, used);
            break;
        case 2:
            write(cmn.NF16, "(/,' SOIL AND PILE CROSS SECTION DATA HAVE BEEN READ',16x,'TIME USED ',i8)"), used;
            break;
        case 3:
            write(cmn.NF16, "(' PILE DATA FILE NF12 HAS BEEN GENERATED',25x,'TIME USED ',i8)"), used;
            break;
        case 4:
            write(cmn.NF16, "(' MINDLIN INTERACTION VALUES HAVE BEEN COMPUTED ',17x,'TIME USED  ',i8)"), used;
            break;
        case 6:
            write(cmn.NF16, "(/,' PROGRAM INITIATION IS COMPLETE',33x,'TIME USED  ',i8)"), used;
            break;
        case 7:
            // An increment's start line is followed by that increment's control values.
            write(cmn.NF16, "(/,' LOAD INCREMENT =',i4,'  START',36x,'TIME USED  ',i8)"), first, used;
            write(cmn.NF16,
                  "(/,/,' NINC  =',i3,3x,'IPRT2 =',i6,3x,'NPTRC =',i6,5x,'QTOT  =',f9.5,/,' MAXIT =',i3,3x,"
                  "'IPRT3 =',i6,3x,'CONV  =',1p,e9.2,/,' MISC(6-11) =',i6,5i8,/,/,' ')"),
                cmn.NINC, cmn.IPRT2, cmn.NPTRC, cmn.QTOT, cmn.MAXIT, cmn.IPRT3, cmn.CONV, cmn.MISC(6),
                cmn.MISC(7), cmn.MISC(8), cmn.MISC(9), cmn.MISC(10), cmn.MISC(11);
            break;
        case 8:
            // Iteration lines print the second counter; case 11 also prints the first one as
            // ICONV.
            write(cmn.NF16, "(6x,'ITERATION =',i4,'  START',36x,'TIME USED  ',i8)"), second, used;
            break;
        case 9:
            write(cmn.NF16, "(6x,'ITERATION =',i4,'  HEAD STIFFNESSES COMPUTED',16x,'TIME USED  ',i8)"), second,
                used;
            break;
        case 10:
            write(cmn.NF16, "(6x,'ITERATION =',i4,'  INTERFACE EQUATIONS SOLVED',15x,'TIME USED  ',i8)"), second,
                used;
            break;
        case 11:
            write(cmn.NF16,
                  "(6x,'ITERATION =',i4,'  NEW DISPL COMPUTED',10x,'ICONV=',i4,3x,'TIME USED  ',i8)"),
                second, first, used;
            break;
        case 12:
            write(cmn.NF16,
                  "(' LOAD INCREMENT =',i4,'  SOLUTION OBTAINED AFTER ',i3,' ITERATIONS   TIME USED  ',i8)"),
                first, second, used;
            break;
        case 13:
            write(cmn.NF16, "(' LOAD INCREMENT =',i4,'  RESULTING VALUES UPDATED',17x,'TIME USED  ',i8)"), first,
                used;
            break;
        case 14:
            write(cmn.NF16, "(' RE-START VALUES READ FROM FILE',19x,'NF17=',i3,6x,'TIME USED  ',i8)"), cmn.NF17,
                used;
            break;
        case 15:
            write(cmn.NF16, "(' RE-START VALUES STORED ON FILE',19x,'NF17=',i3,6x,'TIME USED  ',i8)"), cmn.NF17,
                used;
            break;
        case 16:
            // Code 16 prints the code and both counters as plain integers.
            write(cmn.NF16, "(3i10)"), code, first, second;
            break;
        case 99:
            write(cmn.NF16, "(' TRACE MSG  LOC=',i3,'  NP=',i3)"), first, second;
            break;
        // Every code not listed, 5 and all negative codes among them, ends the run here.
        default:
            EndReport(cmn, used, finalError);
            break;
    }
}

void CLSALL(TavrinCommon& cmn) {
    // Each close goes through CloseNoting, so a failure is noted for the end report, which reads
    // the notes after this call.
    for (int unit : {cmn.NF09, cmn.NF10, cmn.NF16, cmn.NF14, cmn.NF26, cmn.NF11, cmn.NF12, cmn.NF13, cmn.NF15,
                     cmn.NF18, cmn.NF19}) {
        CloseNoting(cmn, unit);
    }
    DELTMP();
}

std::string ElementPrintFile(int unit) {
    const std::string digits = std::to_string(unit);
    // Pads to two digits only below 10: unit 7 gives TAVRIN_UNIT07.LIS, unit 42 gives
    // TAVRIN_UNIT42.LIS, and unit 100 keeps its three digits.
    return "TAVRIN_UNIT" + std::string(digits.size() < 2 ? 1 : 0, '0') + digits + ".LIS";
}
