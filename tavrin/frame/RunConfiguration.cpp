/*
 * Prints the run configuration on the listing NF14: the counts and control codes, each code with
 * its text from kCodeTexts, the file unit table, then a new page through PAGHDR with the point
 * forces, interaction distance, scour level and acceleration ratios. GivenJacketCode gives the
 * jacket code as input, which PRGLOG's start report prints too.
 */
#include "tavrin/frame/RunConfiguration.hpp"

#include <cstdlib>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/frame/PageHeader.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

// Twenty-character texts for the a20 edits, in groups reached by offset: jacket 0 to 1, restart 2
// to 5, second order moments 6 to 7, Mindlin interaction 8 to 10.
const char* const kCodeTexts[] = {
    "NO JACKET PRESENT   ", "INCLUDE JACKET      ", "NO RESTART          ", "WRITE ONLY          ",
    "READ ONLY           ", "READ AND WRITE      ", "DISREGARD           ", "INCLUDE             ",
    "NO INTERACTION      ", "DIFFERENT PILES ONLY", "FULL INTERACTION    ",
};

// Description of a nominal unit number (26 characters); blank when the
// number has none.
const char* UnitText(int unit) {
    switch (unit) {
        case 5: return "Input file with comments  ";
        case 7: return "Pile data input, bin      ";
        case 8: return "Jacket stiffness, bin     ";
        case 9: return "Pile head loads, bin      ";
        case 10: return "Soil data, bin            ";
        case 11: return "Mindlin influence, bin    ";
        case 12: return "Pile data storage 1, bin  ";
        case 13: return "Pile data storage 2, bin  ";
        case 14: return "Printed output file       ";
        case 15: return "Calculated results, bin   ";
        case 16: return "User terminal output      ";
        case 17: return "Re-start values, bin      ";
        case 18:
        case 19: return "Scratch storage, bin      ";
        case 20: return "Pile head load vector(s)  ";
        case 21: return "Jacket stiffness input    ";
        case 26: return "Input file without cmnts  ";
        case 27: return "Kobran/Vrxtool maint. file";
        case 28: return "Lin. equiv. stf.      file";
        case 29: return "Lin. equiv. stf. FEM  file";
        default: return "                          ";
    }
}

// ISTART 10 gives WRITE ONLY, 1 or 2 READ ONLY, any value above 10 READ AND WRITE, and every other
// value NO RESTART.
int RestartIndex(int istart) {
    if (istart == 10) return 3;
    if (istart == 1 || istart == 2) return 4;
    if (istart > 10) return 5;
    return 2;
}

}  // namespace

// JACKNEW adds 10 to the printed code: JACK 1 with JACKNEW set shows 11, while the text is still
// chosen by JACK alone.
int GivenJacketCode(const TavrinCommon& cmn) { return cmn.JACKNEW != 0 ? cmn.JACK + 10 : cmn.JACK; }

void PRTFIL(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    const int nf = cmn.NF14;
    write(nf, "(/,/,' NUMBER OF PILE HEADS',i19,/,' NUMBER OF LOADED PILE HEADS',i12,/,' JACKET CODE',i28,2x,a20)"),
        cmn.NPH, cmn.NLPH, GivenJacketCode(cmn), kCodeTexts[cmn.JACK];
    write(nf, "(/,' NUMBER OF SOIL LAYERS',i18,/,' NUMBER OF SOIL DISPL',' LEVELS',i12)"), cmn.LAYER, cmn.NSDSP;
    // The second order moments text sits at 6 + ISECM: 0 gives DISREGARD, 1 gives INCLUDE.
    write(nf,
          "(/,' NUMBER OF LOAD VECTORS   ',i14,/,/,' RE-START CODE',i26,2x,a20,/,' SECOND ORDER MOMENTS CODE',"
          "i14,2x,a20)"),
        cmn.NUMVEC, cmn.ISTART, kCodeTexts[RestartIndex(cmn.ISTART)], cmn.ISECM, kCodeTexts[6 + cmn.ISECM];
    // The restart note is written only for codes that read values: 2 and 12 read increments and
    // results, while 1 and the other codes above 10 read increments only.
    if (cmn.ISTART == 1 || cmn.ISTART == 2 || cmn.ISTART > 10) {
        if (cmn.ISTART == 2 || cmn.ISTART == 12) {
            write(nf, "(60x,'RE-START VALUES ARE INCR AND RESL')");
        } else {
            write(nf, "(60x,'RE-START VALUES ARE INCREMENTAL ONLY')");
        }
    }
    // The sign of INTER is dropped for the text: -1 and 1 both give DIFFERENT PILES ONLY, and 2 or
    // -2 give FULL INTERACTION.
    write(nf,
          "(/,' MINDLIN INTERACTION CODE',i15,2x,a20,/,' START',' CONDITION OUTPUT CODE',i12,/,/,"
          "' MISC(1-5)',5i6)"),
        cmn.INTER, kCodeTexts[8 + std::abs(cmn.INTER)], cmn.IPRT1, cmn.MISC(1), cmn.MISC(2), cmn.MISC(3),
        cmn.MISC(4), cmn.MISC(5);
    write(nf, "(/,' FILE UNIT NUMBERS USED BY TAVRIN:',/,' ')");

    // One row of the unit table: the actual unit on each side, with the text of its nominal
    // number.
    struct Pair {
        const char* format;
        int left, leftNominal, right, rightNominal;
    };
    // The NF27 column prints the nominal number 27 itself and the NF29 column prints 0, each
    // beside its nominal text.
    const Pair pairs[] = {
        {"(' NF05 = ',i2,2x,a26,5x,'NF15 = ',i2,2x,a26)", cmn.NF05, 5, cmn.NF15, 15},
        {"(' NF07 = ',i2,2x,a26,5x,'NF16 = ',i2,2x,a26)", cmn.NF07, 7, cmn.NF16, 16},
        {"(' NF08 = ',i2,2x,a26,5x,'NF17 = ',i2,2x,a26)", cmn.NF08, 8, cmn.NF17, 17},
        {"(' NF09 = ',i2,2x,a26,5x,'NF18 = ',i2,2x,a26)", cmn.NF09, 9, cmn.NF18, 18},
        {"(' NF10 = ',i2,2x,a26,5x,'NF19 = ',i2,2x,a26)", cmn.NF10, 10, cmn.NF19, 19},
        {"(' NF11 = ',i2,2x,a26,5x,'NF20 = ',i2,2x,a26)", cmn.NF11, 11, cmn.NF20, 20},
        {"(' NF12 = ',i2,2x,a26,5x,'NF21 = ',i2,2x,a26)", cmn.NF12, 12, cmn.NF21, 21},
        {"(' NF13 = ',i2,2x,a26,5x,'NF26 = ',i2,2x,a26)", cmn.NF13, 13, cmn.NF26, 26},
        {"(' NF14 = ',i2,2x,a26,5x,'NF27 = ',i2,2x,a26)", cmn.NF14, 14, 27, 27},
        {"(' NF28 = ',i2,2x,a26,5x,'NF29 = ',i2,2x,a26)", cmn.NF28, 28, 0, 29},
    };
    for (const Pair& p : pairs) {
        write(nf, p.format), p.left, UnitText(p.leftNominal), p.right, UnitText(p.rightNominal);
    }
    write(nf,
          "(' IFUNIT(1) =',i3,'  Matrix Interface file',' IFUNIT(2) =',i3,'  Pile input interface file')"),
        cmn.IFUNIT(1), cmn.IFUNIT(2);
    // The point force block starts a new listing page.
    PAGHDR(cmn);
    // The distance and the scour level keep a blank after their labels at
    // every magnitude (the columns of f11.3 and f28.3).
    write(nf,
          "(/,/,' NUMBER OF SINGLE POINT FORCES  ',i8,/,/,' MAXIMUM INTERACTION DISTANCE',a11,/,/,"
          "' SCOUR LEVEL',a28,/,/,' X-ACCELERATION RATIO',f19.3,/,' Y-ACCELERATION RATIO',f19.3,/,"
          "' Z-ACCELERATION RATIO',f19.3)"),
        cmn.IFRC, Common::Text(Common::SpacedF(cmn.DISTIN, 11, 3)), Common::Text(Common::SpacedF(cmn.SCOUR, 28, 3)),
        cmn.ACCX, cmn.ACCY, cmn.ACCZ;
}
