/*
 * Rewinds the read unit, writes the heading and rulers on a new page, copies each input line
 * numbered until end of file or a read error, then rewinds and writes the rulers again.
 */
#include "common/Echo.hpp"

#include "common/FemRuntime.hpp"

void ECHO(fem::common& cmn, int readUnit, int writeUnit, const std::string& programName) {
    fem::common_write write(cmn);
    fem::common_read read(cmn);
    auto rulers = [&]() {
        // The two rulers give the tens and units digits of columns 11 to 90. Each echoed line's
        // text also starts at column 11, after I5, "----" and one blank.
        write(writeUnit, "(/,10x,9('0'),10('1'),10('2'),10('3'),10('4'),10('5'),10('6'),10('7'),'8')");
        write(writeUnit, "(10x,8('1234567890'),/)");
    };
    cmn.io.rewind(readUnit);
    write(writeUnit, "('1')");
    write(writeUnit, "(10x,a)"), Common::Text("ECHO PRINT OF INPUT DATA TO PROGRAM \"" + programName + "\"");
    rulers();
    fem::str<80> line;
    for (int n = 1;; ++n) {
        try {
            read(readUnit, "(a80)"), line;
        } catch (const fem::read_end&) {
            break;
        } catch (const fem::io_err&) {
            // The message names both units and the number of the line that failed.
            write(0, "(/,' **** ERROR IN SR/ECHO  NFR,NFW,NOW=',3i5)"), readUnit, writeUnit, n;
            break;
        }
        write(writeUnit, "(i5,'----',1x,a80)"), n, line;
    }
    cmn.io.rewind(readUnit);
    rulers();
}
