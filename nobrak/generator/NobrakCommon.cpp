// INIPIL: clears the per-pile tables before the pile description is read.
#include "nobrak/generator/NobrakCommon.hpp"

#include <cmath>

namespace nobrak {

void INIPIL(NobrakCommon& cmn) {
    for (int np = 1; np <= 200; ++np) {
        cmn.NSEG(np) = 0;
        cmn.NELEM(np) = 0;
        cmn.IFIX(np) = 0;
        cmn.ITIP(np) = 0;
        for (int i = 1; i <= 20; ++i) cmn.SEG(i, np) = 0;
        // Only a value that is not zero already is written: the node
        // temperatures of piles a run does not describe stay on the system's
        // zero pages (the table is most of the memory of a run).
        for (int nd = 1; nd <= 451; ++nd) {
            double& t = cmn.TMPNOD(nd, np);
            if (t != 0.0 || std::signbit(t)) t = 0.0;
        }
    }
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
