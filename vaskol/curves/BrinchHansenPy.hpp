#pragma once
// PYHANS: p-y codes 100 to 103, a fixed pattern of points scaled by the
// ultimate lateral resistance of Brinch Hansen's theory (HANSKC).

namespace vaskol {

struct VaskolCommon;

void PYHANS(VaskolCommon& cmn, int L, int d, int code);

}  // namespace vaskol
