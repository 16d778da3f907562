// INIPIL: clears the per-pile tables before the pile description is read.
#include "nobrak/generator/NobrakCommon.hpp"

namespace nobrak {

void INIPIL(NobrakCommon& cmn) {
    for (int np = 1; np <= 200; ++np) {
        cmn.NSEG(np) = 0;
        cmn.NELEM(np) = 0;
        cmn.IFIX(np) = 0;
        cmn.ITIP(np) = 0;
        for (int i = 1; i <= 20; ++i) cmn.SEG(i, np) = 0;
    }
    // The node temperatures of all 451 nodes of the 200 piles, the whole
    // table, which is most of the memory of a run: only values that are not
    // zero already are written, so that the part a run does not use stays on
    // the system's zero pages.
    cmn.TMPNOD.zero();
}

void SetUnitsAndLimits(NobrakCommon& cmn) {
    cmn.NF07 = 7;
    cmn.NF09 = 9;
    cmn.NF11 = 11;
    cmn.NF12 = 12;
    cmn.NF13 = 13;
    cmn.NF14 = 14;
    cmn.PI = 4.0 * std::atan(1.0);
    cmn.EPS = 1e-10;
    cmn.MAXPIL = 200;
    cmn.MAXCRS = 200;
    cmn.MAXMAT = 20;
    cmn.MAXSEG = 1000;
    cmn.MAXELM = 450;
    cmn.MAXNOD = 451;
    cmn.MAXPSG = 20;
    cmn.MAXSNV = 500;
}

}  // namespace nobrak
