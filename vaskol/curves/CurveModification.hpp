#pragma once
// MODIFY: after all curves of a profile are generated, clears the resistance
// of the layers inside the local scour hole, applies the user's p-y, t-z and
// Q-z modification records (factors, gap, cap, end scaling, tip tension),
// extends every curve to the 29 points of the store and checks that its
// displacements increase. Failure: message, IERR = 1.
namespace vaskol {

struct VaskolCommon;

void MODIFY(VaskolCommon& cmn);

// The 1-based number of the first layer whose level lies below the bottom
// of the local scour hole (ZSEA + SCRLOC); NUMLAY + 1 when every layer lies
// in the hole.
int FirstLayerBelowLocalScour(const VaskolCommon& cmn);

}  // namespace vaskol
