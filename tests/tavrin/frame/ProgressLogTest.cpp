/*
 * Tests PRGLOG, the progress reporter, and PAGHDR by the exact lines they write to the run log and
 * the listing of a test State whose clock the tests set. The first call of PRGLOG fixes the start
 * time, and later calls print the seconds used since then. Code 1 writes the start report, and the
 * positive codes write one phase line each. Codes of -1 and below, and 0, write the end report,
 * which destroys the installed result writers in a fixed order and closes the files. It raises
 * FailedanalysisException when the run ended in an error or a write failed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "../RecordingWriters.hpp"
#include "../TavrinTestState.hpp"
#include "FullDevice.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/results/ResultWriters.hpp"

using tavrintest::Lines;
using tavrintest::Logger;
using tavrintest::Mif;
using tavrintest::Eqs;
using tavrintest::Utl;
using tavrintest::State;

namespace {

// Sets the version and date strings that the start report and the page header print.
void Identify(TavrinCommon& cmn) {
    cmn.PRGVER = "7.6.0.81";
    cmn.PRGDAT = "04-FEB-2020";
}

// Matches whole lines only. It is used where a line's index depends on other parts of the report.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines) {
        if (l == line) return true;
    }
    return false;
}

}  // namespace

TEST(ProgressLog, StartReportPinsTheRunLogAndOpensTheListing) {
    State s;
    TavrinCommon& c = *s.cmn;
    Identify(c);
    c.IREV = 4;
    c.TITLE = "PILE GROUP TEST";
    c.NPH = 4;
    c.LAYER = 12;
    c.NUMVEC = 2;
    c.ISECM = 1;
    c.NLPH = 4;
    c.INTER = -1;
    c.JECHO = 1;
    c.LOAPIL = 1;
    // MISC is indexed from 1, so the MISC(1-5) line shows 0 to 4.
    for (int i = 1; i <= 5; ++i) c.MISC(i) = i - 1;
    c.ALFA = 30.0;
    c.DELTAX = 1.5;
    c.DELTAY = -3.0e7;  // fills its e10.3: a blank before it
    c.COS(1, 1) = 1.0;
    c.COS(2, 2) = -1.0;
    c.COS(3, 3) = -1.0;
    c.COS(1, 2) = 0.25;
    // The first PRGLOG call fixes the start at 5000 ms, so the start line shows 0 seconds used.
    s.clock->milliseconds = 5000;
    PRGLOG(c, 1, c.IZERO, c.IZERO, 0);
    EXPECT_EQ(c.ITSTRT, 0);
    EXPECT_EQ(std::string(c.MONTH.elems, 3), "MAR");
    // The fake clock reads 14:05:09, so the start of day in seconds is 14*3600 + 5*60 + 9 = 50709.
    EXPECT_EQ(c.ISTIME, 14 * 3600 + 5 * 60 + 9);

    const auto log = Lines(s.RunLog());
    ASSERT_GE(log.size(), 20u);
    EXPECT_EQ(log[0], "");
    EXPECT_EQ(log[1], "");
    // The runtime writes a text shorter than its field left-aligned.
    EXPECT_EQ(log[2], " PROGRAM VERSION : 7.6.0.81    04-FEB-2020    ");
    EXPECT_EQ(log[3], "");
    EXPECT_EQ(log[4], " START OF PROGRAM TAVRIN           03-MAR-2026   14:05:09        TIME USED        0");
    EXPECT_EQ(log[6], " Input data is for program revision 4 : 2006-06-11");
    // After one blank the title is filled to 80 columns: 15 characters and 65 blanks.
    EXPECT_EQ(log[8], " PILE GROUP TEST" + std::string(65, ' '));
    EXPECT_EQ(log[9], " ");
    EXPECT_EQ(log[11], " NPH  =  4    LAYER = 12    NUMVEC =  2    ISECM =  1    IPRT1 =     0");
    EXPECT_EQ(log[12], " NLPH =  4    NSDSP =  0    ISTART = 00    INTER = -1    JECHO =     1");
    EXPECT_EQ(log[13], " JACK =  0    LOAPIL=  1    IFRC  =  0    MISC(1-5)=    0    1    2    3    4");
    EXPECT_TRUE(Contains(log, " DELTAX = 1.500E+00    DELTAY = -3.000E+07    DELTAZ = 0.000E+00"));
    EXPECT_TRUE(Contains(log, " COS11-31     COS12-32     COS13-33"));
    // Each printed row is row i of COS: COS(i,1), COS(i,2), COS(i,3). COS(1,2) = 0.25 stands in
    // the middle column under COS12-32.
    EXPECT_TRUE(Contains(log, "  1.00000      0.25000      0.00000"));
    EXPECT_TRUE(Contains(log, "  0.00000     -1.00000      0.00000"));

    const auto lis = Lines(s.Listing());
    EXPECT_TRUE(Contains(lis, " EXECUTION OF THIS RUN STARTED :  03-MAR-2026  AT   14:05:09 HOURS"));
    // The page-feed "1" starts the title page that the start report opens in the listing, and
    // NPAGE counts it.
    EXPECT_TRUE(Contains(lis, "1"));
    EXPECT_EQ(c.NPAGE, 1);
}

TEST(ProgressLog, BlankTitleWritesNoTitleLineAndRevisionFiveItsOwnLine) {
    // An empty title and an all-blank title are treated alike: no title line is written, so the
    // NPH line moves up to index 8.
    for (const char* title : {"", "   "}) {
        State s;
        Identify(*s.cmn);
        s.cmn->IREV = 5;
        // The empty case leaves TITLE as the State set it.
        if (*title) s.cmn->TITLE = title;
        PRGLOG(*s.cmn, 1);
        const auto log = Lines(s.RunLog());
        EXPECT_EQ(log[6], " Input data is for program revision 5 : 2009-09-01");
        EXPECT_EQ(log[7], "");
        EXPECT_EQ(log[8], " NPH  =  0    LAYER =  0    NUMVEC =  0    ISECM =  0    IPRT1 =     0") << title;
    }
    State s;
    // For revision 3, index 5 is a blank line.
    s.cmn->IREV = 3;
    PRGLOG(*s.cmn, 1);
    EXPECT_EQ(Lines(s.RunLog())[5], "");
}

TEST(ProgressLog, StartReportShowsTheJacketCodeAsGiven) {
    // The printed code is 10 * JACKNEW + JACK, so JACK 1 with JACKNEW 1 shows 11, and JACK 0 with
    // JACKNEW 1 shows 10.
    const int given[][3] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 10}, {1, 1, 11}};  // JACK, JACKNEW, input
    for (const auto& k : given) {
        State s;
        s.cmn->JACK = k[0];
        s.cmn->JACKNEW = k[1];
        PRGLOG(*s.cmn, 1);
        char line[80];
        // The leading newline makes the match start at the beginning of a line.
        std::snprintf(line, sizeof line, "\n JACK = %2d    LOAPIL=  0", k[2]);
        EXPECT_NE(s.RunLog().find(line), std::string::npos) << s.RunLog();
    }
}

// The run starts at 23:59:00 and the next call comes after midnight. The seconds used must count
// on, not restart.
TEST(ProgressLog, SecondsUsedCountOnAcrossMidnight) {
    State s;
    s.clock->now.hour = 23;
    s.clock->now.minute = 59;
    s.clock->now.second = 0;
    s.clock->milliseconds = 1'000'000;
    PRGLOG(*s.cmn, 1);
    s.clock->now.day = 4;
    s.clock->now.hour = 1;
    s.clock->now.minute = 1;
    s.clock->now.second = 5;
    s.clock->milliseconds = 1'000'000 + 3'725'400;  // 1 h 2 min 5.4 s later
    PRGLOG(*s.cmn, 2);
    const auto log = Lines(s.RunLog());
    // 3725.4 seconds are printed as the whole 3725.
    EXPECT_EQ(log.back(), " SOIL AND PILE CROSS SECTION DATA HAVE BEEN READ                TIME USED     3725");
    // CLOCK(3) and CLOCK(4) keep the day and hour of the latest call.
    EXPECT_EQ(s.cmn->CLOCK(3), 4);
    EXPECT_EQ(s.cmn->CLOCK(4), 1);
}

// A start at 00:00:00 gives a start of day of 0. The next call then records its own time of 5
// seconds as the start of day.
TEST(ProgressLog, RunStartedAtMidnightTakesTheNextCallAsItsStartOfDay) {
    State s;
    s.clock->now.hour = 0;
    s.clock->now.minute = 0;
    s.clock->now.second = 0;
    PRGLOG(*s.cmn, 3);
    EXPECT_EQ(s.cmn->ISTIME, 0);
    s.clock->now.second = 5;
    s.clock->milliseconds = 5000;
    PRGLOG(*s.cmn, 3);
    EXPECT_EQ(s.cmn->ISTIME, 5);
    EXPECT_EQ(Lines(s.RunLog()).back(), " PILE DATA FILE NF12 HAS BEEN GENERATED                         TIME USED        5");
}

TEST(ProgressLog, PhaseLines) {
    State s;
    TavrinCommon& c = *s.cmn;
    c.NF17 = 17;
    c.NINC = 3;
    c.IPRT2 = 1;
    c.NPTRC = 2;
    c.QTOT = 0.5;
    c.MAXIT = 50;
    c.IPRT3 = 0;
    c.CONV = 0.001;
    c.MISC(6) = 1;
    c.MISC(11) = 100;
    s.clock->milliseconds = 12'000;
    PRGLOG(c, 4);   // the first call fixes the start
    s.clock->milliseconds = 42'000;
    // The clock moves from 12,000 to 42,000 ms, so 30 seconds are used. It is not moved again, so
    // every later line shows 30.
    PRGLOG(c, 4);
    PRGLOG(c, 6);
    // Code 7 starts load increment 2 and writes its parameter block. Codes 8 to 11 write the lines
    // of iteration 3, and the ICONV value 17 is the third argument of code 11.
    PRGLOG(c, 7, 2, 0);
    PRGLOG(c, 8, 0, 3);
    PRGLOG(c, 9, 0, 3);
    PRGLOG(c, 10, 0, 3);
    PRGLOG(c, 11, 17, 3);
    PRGLOG(c, 12, 2, 3);
    // Codes 12 and 13 close load increment 2. Code 14 reads the restart values and code 15 stores
    // them, naming NF17.
    PRGLOG(c, 13, 2, 0);
    PRGLOG(c, 14);
    PRGLOG(c, 15);
    // Code 16 writes its code and both arguments as bare integers. Code 99 writes a trace line
    // with LOC and NP.
    PRGLOG(c, 16, 5, 6);
    PRGLOG(c, 99, 12, 4);
    const std::vector<std::string> expected = {
        " MINDLIN INTERACTION VALUES HAVE BEEN COMPUTED                  TIME USED         0",
        " MINDLIN INTERACTION VALUES HAVE BEEN COMPUTED                  TIME USED        30",
        "",
        " PROGRAM INITIATION IS COMPLETE                                 TIME USED        30",
        "",
        " LOAD INCREMENT =   2  START                                    TIME USED        30",
        "",
        "",
        " NINC  =  3   IPRT2 =     1   NPTRC =     2     QTOT  =  0.50000",
        " MAXIT = 50   IPRT3 =     0   CONV  = 1.00E-03",
        " MISC(6-11) =     1       0       0       0       0     100",
        "",
        " ",
        "      ITERATION =   3  START                                    TIME USED        30",
        "      ITERATION =   3  HEAD STIFFNESSES COMPUTED                TIME USED        30",
        "      ITERATION =   3  INTERFACE EQUATIONS SOLVED               TIME USED        30",
        "      ITERATION =   3  NEW DISPL COMPUTED          ICONV=  17   TIME USED        30",
        " LOAD INCREMENT =   2  SOLUTION OBTAINED AFTER   3 ITERATIONS   TIME USED        30",
        " LOAD INCREMENT =   2  RESULTING VALUES UPDATED                 TIME USED        30",
        " RE-START VALUES READ FROM FILE                   NF17= 17      TIME USED        30",
        " RE-START VALUES STORED ON FILE                   NF17= 17      TIME USED        30",
        "        16         5         6",
        " TRACE MSG  LOC= 12  NP=  4",
    };
    EXPECT_EQ(Lines(s.RunLog()), expected);
}

// Four writers are installed. The expected order shows the logger ("AXC") destroyed first and the
// matrix interface file writer last, after it gets its normal-end notice.
TEST(ProgressLog, NormalEndReportDestroysTheWritersInOrderAndReturns) {
    State s;
    TavrinCommon& c = *s.cmn;
    c.NFPIL = 12;
    // Unit 28 is open at the end, so the exit line is written to it as well, as checked at the end
    // of this test.
    c.io.open(28, "TAVRIN_EQSTIFF.LIS").status("new");
    auto order = std::make_shared<std::vector<std::string>>();
    Print::ResultWriters::Of(c).Install(std::make_unique<Mif>(order));
    Print::ResultWriters::Of(c).Install(std::make_unique<Utl>(order));
    Print::ResultWriters::Of(c).Install(std::make_unique<Eqs>(order));
    Print::ResultWriters::Of(c).Install(std::make_unique<Logger>(order));
    s.clock->milliseconds = 0;
    PRGLOG(c, 1);
    // 61,500 ms since the start is printed as 61 seconds.
    s.clock->milliseconds = 61'500;
    // With IERR 0 the end report returns without raising.
    ASSERT_NO_THROW(PRGLOG(c, -1, c.IZERO, c.IZERO, 0));
    EXPECT_EQ(*order, (std::vector<std::string>{"AXC", "EQS", "UTL", "MIF NORMAL END", "MIF"}));
    using Print::ResultWriters;
    EXPECT_FALSE(ResultWriters::AXCLOGGER(c) || ResultWriters::EQSWRITER(c) || ResultWriters::UTLWRITER(c) ||
                 ResultWriters::MIFWRITER(c));
    EXPECT_EQ(c.IERR, 0);

    // The end report closed the run log and the listing itself.
    const auto log = Lines(testsupport::ReadFile("TAVRIN.MLG"));
    // The last nine lines of the run log are compared.
    const std::vector<std::string> tail(log.end() - 9, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "",
                        "",
                        " END OF PROGRAM TAVRIN            03-MAR-2026   14:05:09         TIME USED        61",
                        "",
                        " TIME USED =              61 SECONDS",
                        " ",
                        "",
                        "  NORMAL EXIT FROM TAVRIN",  // 1X, then the text with its own blank
                        "",
                    }));
    const auto lis = Lines(testsupport::ReadFile("TAVRIN.LIS"));
    const std::vector<std::string> lisTail(lis.end() - 11, lis.end());
    EXPECT_EQ(lisTail, (std::vector<std::string>{
                           "",
                           "",
                           " EXECUTION OF THIS RUN TERMINATED :  03-MAR-2026   14:05:09 HOURS",
                           "",
                           " LAST PILE SOLUTION ON FILE :   12",
                           "",
                           " TIME USED =              61 SECONDS",
                           " ",
                           "",
                           "  NORMAL EXIT FROM TAVRIN",  // 1X, then the text with its own blank
                           "",
                       }));
    // The file is closed so its contents can be read back.
    c.io.close(28);
    EXPECT_EQ(testsupport::ReadFile("TAVRIN_EQSTIFF.LIS"), "\n  NORMAL EXIT FROM TAVRIN\n\n");
}

TEST(ProgressLog, EndReportWithErrorRaisesTheFailureAfterTheCleanup) {
    // With IERR 29 each of these end codes raises the failure, but only after the cleanup. The
    // cleanup resets IERR, destroys the logger and removes the runtime's scratch file.
    for (int code : {-1, 0, 5, 17}) {
        State s;
        TavrinCommon& c = *s.cmn;
        c.NF12 = 12;
        c.IERR = 29;
        auto order = std::make_shared<std::vector<std::string>>();
        Print::ResultWriters::Of(c).Install(std::make_unique<Logger>(order));
        // A file of the runtime's own (unit 19 written without an open: a
        // private scratch file "fem_io_unit_019_...").
        fem::common_write write(c);
        // Writing unit 19 without opening it makes the runtime create its own scratch file. The
        // existence check makes its removal below meaningful.
        c.NF19 = 19;
        write(19, "('x')");
        const std::string own = Common::UnitFileName(c, 19);
        ASSERT_EQ(own.compare(0, 16, "fem_io_unit_019_"), 0) << own;
        ASSERT_TRUE(std::filesystem::exists(own));
        try {
            PRGLOG(c, code, c.IZERO, c.IZERO, 0);
            ADD_FAILURE() << "no failure raised for code " << code;
        } catch (const Common::FailedanalysisException& e) {
            EXPECT_STREQ(e.what(), "The analysis failed");
        }
        EXPECT_EQ(c.IERR, 0);
        EXPECT_EQ(*order, std::vector<std::string>{"AXC"});
        EXPECT_FALSE(std::filesystem::exists(own));
        const auto log = Lines(testsupport::ReadFile("TAVRIN.MLG"));
        // The exit line is the second to last line, the last being blank.
        EXPECT_EQ(log[log.size() - 2], "  ERROR EXIT FROM TAVRIN") << code;
    }
}

// IERR ends at the last argument: here 1, and 0 in the test above.
TEST(ProgressLog, FinalErrorValueIsWhatTheFlagKeeps) {
    State s;
    s.cmn->IERR = -1;
    EXPECT_THROW(PRGLOG(*s.cmn, -1, 0, 0, 1), Common::FailedanalysisException);
    EXPECT_EQ(s.cmn->IERR, 1);
}

TEST(PageHeader, TitlePageOnceThenOneHeaderPerPage) {
    State s;
    TavrinCommon& c = *s.cmn;
    Identify(c);
    c.TITLE = "RUN TITLE";
    // Sets the time that the page header prints.
    PRGLOG(c, 3);  // takes the clock
    c.MONTH = "MAR";
    PAGHDR(c);
    PAGHDR(c);
    // Two calls give the title page once and two headers, so NPAGE ends at 2.
    EXPECT_EQ(c.NPAGE, 2);
    const std::string frame = "         " + std::string(59, '*');
    const std::string side = "         I" + std::string(57, ' ') + "I";
    const std::string header = " TAVRIN Output   Program Version = 7.6.0.81   04-FEB-2020    Time = 03-MAR-2026  14:05:09";
    // The title is filled to 80 columns after a blank, then 16 blanks and "PAGE:   " come before
    // the page number.
    const std::string title = " RUN TITLE" + std::string(71, ' ') + std::string(16, ' ') + "PAGE:   ";
    const std::vector<std::string> expected = {
        "1", "", "", "", "", "", "", "", "", "", "",
        frame,
        side,
        "         I    PROGRAM TAVRIN    STRUCTURE/PILE/SOIL INTERACTION    I",
        side,
        "         I   VERSION : 7.6.0.81   04-FEB-2020     DOUBLE PRECISION I",
        side,
        frame,
        "1",
        header,
        "",
        title + "1",
        "1",
        header,
        "",
        title + "2",
    };
    EXPECT_EQ(Lines(s.Listing()), expected);
}

// A file whose writes failed never ends as a normal run: named before the
// exit line when the failure shows by then, on the standard error stream when
// it shows only at the last close.
TEST(ProgressLog, FailedWritesEndTheRunWithAnError) {
    {
        // Unit 20 writes one record, is then moved to a full device, and loses the next one.
        State s;
        TavrinCommon& c = *s.cmn;
        c.NF20 = 20;
        Common::OpenUnit(c, 20, "LOADVECT.20", "new");
        fem::common_write write(c);
        write(20, "('first record')");
        testsupport::RedirectUnitToFullDevice(c, 20);
        write(20, "('lost record')");
        EXPECT_THROW(PRGLOG(c, -1, c.IZERO, c.IZERO, 0), Common::FailedanalysisException);
        const auto log = Lines(testsupport::ReadFile("TAVRIN.MLG"));
        // The failed file is named with IERR= 1 in the run log and, as checked below, in the
        // listing.
        EXPECT_TRUE(Contains(log, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"LOADVECT.20\"  IERR=    1"));
        EXPECT_EQ(log[log.size() - 2], "  ERROR EXIT FROM TAVRIN");
        const auto lis = Lines(testsupport::ReadFile("TAVRIN.LIS"));
        EXPECT_TRUE(Contains(lis, " **** SR/PRGLOG : WRITE ERROR FOR FILE \"LOADVECT.20\"  IERR=    1"));
    }
    {
        // A writer's file that fails at its close (in the writer's destructor).
        struct FailingMif : Mif {
            using Mif::Mif;
            // The failed write is noted only when the end report destroys this writer.
            ~FailingMif() override { Common::NoteFailedWrite("JACKET.VRX"); }
        };
        State s;
        TavrinCommon& c = *s.cmn;
        Print::ResultWriters::Of(c).Install(std::make_unique<FailingMif>(std::make_shared<std::vector<std::string>>()));
        EXPECT_THROW(PRGLOG(c, -1, c.IZERO, c.IZERO, 0), Common::FailedanalysisException);
        // The end report takes the noted failures and leaves the list empty.
        EXPECT_TRUE(Common::TakeFailedWrites().empty());
        // Named above the exit line, which is the error exit (it was the
        // normal one, and the failure named after it on the standard error
        // stream only).
        for (const char* file : {"TAVRIN.MLG", "TAVRIN.LIS"}) {
            const auto lines = Lines(testsupport::ReadFile(file));
            ASSERT_GE(lines.size(), 4u) << file;
            // The name stands fourth from the end, above the error exit line and the blank line
            // after it.
            EXPECT_EQ(lines[lines.size() - 4], " **** SR/PRGLOG : WRITE ERROR FOR FILE \"JACKET.VRX\"  IERR=    1") << file;
            EXPECT_EQ(lines[lines.size() - 2], "  ERROR EXIT FROM TAVRIN") << file;
            EXPECT_FALSE(Contains(lines, "  NORMAL EXIT FROM TAVRIN")) << file;
        }
    }
    {
        // The run log itself on a full disk.
        State s;
        TavrinCommon& c = *s.cmn;
        // Unit 16 is the run log. It fails after its first line, and the end report raises the
        // failure all the same.
        fem::common_write write(c);
        write(16, "('first line')");
        testsupport::RedirectUnitToFullDevice(c, 16);
        EXPECT_THROW(PRGLOG(c, -1, c.IZERO, c.IZERO, 0), Common::FailedanalysisException);
    }
}

// The matrix interface file writer hears of a normal end only: after an
// error the end report destroys it without the notice, and it leaves the
// file as it was.
TEST(ProgressLog, ErrorEndDoesNotTellTheMatrixInterfaceFileWriterOfANormalEnd) {
    // With IERR 1 the writer is destroyed without a normal-end notice, so only "MIF" is recorded.
    State s;
    TavrinCommon& c = *s.cmn;
    auto order = std::make_shared<std::vector<std::string>>();
    Print::ResultWriters::Of(c).Install(std::make_unique<Mif>(order));
    c.IERR = 1;
    EXPECT_THROW(PRGLOG(c, -1, c.IZERO, c.IZERO, 0), Common::FailedanalysisException);
    EXPECT_EQ(*order, std::vector<std::string>{"MIF"});
}
