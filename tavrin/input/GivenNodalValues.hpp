#pragma once
// Given nodal loads and displacements of a pile from the pile input
// interface file: STFRCDIS.
struct TavrinCommon;

// Clears the given nodal forces of pile p (n elements, n + 1 nodes); springs
// and given displacements stay. IERR is 0 afterwards.
void STFRCDIS(TavrinCommon& cmn, int p, int n);
