#pragma once
// REV5INP: the cross-section types of a revision-5 pile description (simple
// tubes, composite types of nested tubes, yield curves given point by point).
#include "nobrak/generator/NobrakCommon.hpp"

namespace nobrak {

// Result in cmn.IERR: 0 = read, 4 = value rejected, 2 = end of file, 1 = other
// read error. Stops the run (fem::stop_info) for a composite type with more
// than 12 sub-sections.
void REV5INP(NobrakCommon& cmn);

}  // namespace nobrak
