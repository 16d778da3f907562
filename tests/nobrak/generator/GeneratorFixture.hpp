#pragma once
// A hand-made pile description in the state, for the generation, listing
// and file tests that do not go through the input reader.
#include "nobrak/generator/NobrakCommon.hpp"

#include <string>

namespace nobraktest {

// Limits, units and constants as the main routine sets them.
inline void SetFrame(nobrak::NobrakCommon& cmn) {
    cmn.NF06 = 6;
    nobrak::SetUnitsAndLimits(cmn);
    cmn.FFACT = 1.0;
    cmn.LFACT = 1.0;
}

// Steel: E 2.1e8 kN/m2, G 8.1e7, fy 355000, 77 kN/m3, 1.2e-5 per degree.
inline void SetSteel(nobrak::NobrakCommon& cmn, int mat) {
    cmn.EMOD(mat) = 2.1e8;
    cmn.GMOD(mat) = 8.1e7;
    cmn.SIGYLD(mat) = 355000.0;
    cmn.WEIGHT(mat) = 77.0;
    cmn.EPSTMP(mat) = 1.2e-5;
}

inline void SetTube(nobrak::NobrakCommon& cmn, int type, int mat, double d, double t, int crstyp = 0) {
    cmn.CRSMAT(type) = mat;
    cmn.DIAM(type) = d;
    cmn.WALL(type) = t;
    cmn.CRSTYP(type) = crstyp;
}

inline void SetSegment(nobrak::NobrakCommon& cmn, int seg, int upper, int lower, double len, int nel) {
    cmn.SEGCRS(1, seg) = upper;
    cmn.SEGCRS(2, seg) = lower;
    cmn.SEGLEN(seg) = len;
    cmn.SEGNEL(seg) = nel;
}

inline void SetPile(nobrak::NobrakCommon& cmn, int np, double hx, double hy, double hz, double tx, double ty,
                    double tz) {
    cmn.HEAD(1, np) = hx;
    cmn.HEAD(2, np) = hy;
    cmn.HEAD(3, np) = hz;
    cmn.TIP(1, np) = tx;
    cmn.TIP(2, np) = ty;
    cmn.TIP(3, np) = tz;
}

inline void SetTitle(nobrak::NobrakCommon& cmn, const std::string& title) {
    cmn.TITLE = title;
    cmn.TITLE.resize(80, ' ');
}

}  // namespace nobraktest
