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
        for (int nd = 1; nd <= 451; ++nd) cmn.TMPNOD(nd, np) = 0.0;
    }
}

}  // namespace nobrak
