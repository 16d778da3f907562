#pragma once
// BUILD: section values of every cross-section type, nodes and elements of
// every pile, tip and fixing checks, computed yield curves.
#include "nobrak/generator/NobrakCommon.hpp"

namespace nobrak {

// Result in cmn.IERR: unchanged after success, 1 after an error.
void BUILD(NobrakCommon& cmn);

// The 20 section values of a simple tube (slots 1 to 15; 16 and 17 are left
// alone), from DIAM, WALL, the given stiffnesses and the type's material.
void SimpleSectionValues(NobrakCommon& cmn, int type);

}  // namespace nobrak
