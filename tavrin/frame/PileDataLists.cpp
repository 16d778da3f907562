/*
 * Brings each per-pile list, and each list inside NODVAL, up to NPH entries by resize, so new
 * entries are default-constructed and longer lists stay as they are.
 */
#include "tavrin/frame/PileDataLists.hpp"

#include "tavrin/frame/TavrinCommon.hpp"

void GrowPileDataLists(TavrinCommon& c) {
    const std::size_t n = static_cast<std::size_t>(c.NPH);
    auto grow = [n](auto& list) {
        if (list.size() < n) list.resize(n);
    };
    grow(c.PILNAM);
    grow(c.MASPIL);
    grow(c.NELPIL);
    grow(c.ITIP);
    grow(c.XNOD);
    grow(c.YNOD);
    grow(c.ZNOD);
    for (auto& kind : c.NODVAL) grow(kind);
    grow(c.DIAEL);
    grow(c.ELLEN);
    grow(c.ELTYP);
    grow(c.ELSTRN);
}
