#pragma once
// R5AXCAP: the revision-5 unit skin friction (compression, tension) and unit
// tip resistance of every calculation layer, by the method that each main
// layer names ("API-93", "ICP-05", "BKM-05" or six blanks for none), and its
// three skin friction methods API84SS, API87SC and BKM05SS. A method error
// stops the run.

namespace vaskol {

struct VaskolCommon;

void R5AXCAP(VaskolCommon& cmn);

// Sand, API-93. IOC 1 open, 2 closed.
void API84SS(VaskolCommon& cmn, double SIGZ, double PHI, int IOC, double& TAUCMP, double& TAUTNS, int& IERR);
// Clay, API-93.
void API87SC(VaskolCommon& cmn, double SIGZ, double SU, double& TAUSKN, int& IERR);
// Sand, BKM-05: ZTIP the pile tip level, ZLAY the layer level.
void BKM05SS(VaskolCommon& cmn, double SIGZ, double DR, double ZTIP, double ZLAY, int IOC, double& TAUCMP,
             double& TAUTNS, int& IERR);

}  // namespace vaskol
