#pragma once
// Pile data storage: CRNF12 completes the pile data once all input is read:
// connections, element data of interface-file piles, soil profile, layer and
// p-y diameter of every node, tip coupling and soil/gravity terms, axial
// capacities with their tables in "PileCapacityData", dummy pile heads and
// the heads of tied piles.
struct TavrinCommon;

void CRNF12(TavrinCommon& cmn);
