/*
 * Writes the page eject of the listing NF14: a title page once, while NPAGE is still 0, then on
 * every call a header line whose date is the CLOCK fields with the month text MONTH stored by the
 * start report.
 */
#include "tavrin/frame/PageHeader.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void PAGHDR(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    if (cmn.NPAGE == 0) {
        write(cmn.NF14, "('1',/,/,/,/,/,/,/,/,/,/)");
        write(cmn.NF14,
              "(09x,59('*'),/,09x,'I',57x,'I',/,09x,'I    PROGRAM TAVRIN','    STRUCTURE/PILE/SOIL "
              "INTERACTION    I',/,09x,'I',57x,'I',/,09x,'I   VERSION : ',a11,a11,5x,a6,' PRECISION',01x,"
              "'I',/,09x,'I',57x,'I',/,09x,59('*'))"),
            cmn.PRGVER, cmn.PRGDAT, "DOUBLE";
    }
    // Counted before the header is written, so the first page prints page 1.
    cmn.NPAGE = cmn.NPAGE + 1;
    write(cmn.NF14,
          "('1',/,' TAVRIN Output   Program Version = ',a11,a11,'    Time = ',i2.2,'-',a3,'-',i4,2x,"
          "i2.2,':',i2.2,':',i2.2)"),
        cmn.PRGVER, cmn.PRGDAT, cmn.CLOCK(3), cmn.MONTH, cmn.CLOCK(1), cmn.CLOCK(4), cmn.CLOCK(5), cmn.CLOCK(6);
    write(cmn.NF14, "(/,1x,a80,16x,'PAGE:',i4)"), cmn.TITLE, cmn.NPAGE;
}
