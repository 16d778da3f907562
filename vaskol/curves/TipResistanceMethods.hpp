#pragma once
// The tip resistance methods of the revision-5 axial capacity:
// APITipResistance ("API-93"), ICPXXTS ("ICP-05") and BKM05TS ("BKM-05").
// Each returns the plugged capacity QPLGD (unit tip resistance times the full
// tip area), the capacity of the soil core or plug QCORE, the annulus capacity
// QANNU and the tip code IDTIP (2 plugged or closed, 1 unplugged), and
// reports through IERR (0 = success).

namespace vaskol {

struct VaskolCommon;

// MCSAND 1 or 2, SIGMAX a given limit (0: from the table), IDOPCL 1 open /
// 2 closed. Entered with a non-zero IERR, that unit gets a trace. An
// interpolation failure stops the run.
void APITipResistance(VaskolCommon& cmn, int MCSAND, double SIGZ, double PHI, double SIGMAX, double DIAM,
                      double WALL, double QINS, int IDOPCL, double& QPLGD, double& QCORE, double& QANNU,
                      int& IDTIP, int& IERR);

// MCSAND 3 to 5. Every successful call writes its trace to the listing.
void ICPXXTS(VaskolCommon& cmn, int MCSAND, double SIGZ, double DR, double CPTTIP, double CPTAVR, double DIAM,
             double WALL, int IDOPCL, double QINS, double& QPLGD, double& QCORE, double& QANNU, int& IDTIP,
             int& IERR);

// QICLAY capacity of a clay plug, L length for the plug factor, PA
// atmospheric pressure. Entered with a positive IERR, that unit gets a trace.
void BKM05TS(VaskolCommon& cmn, double SIGZ, double DR, double CPTTIP, double CPTAVR, double DIAM, double WALL,
             int IDOPCL, double QINS, double QICLAY, double L, double PA, double& QPLGD, double& QCORE,
             double& QANNU, int& IDTIP, int& IERR);

}  // namespace vaskol
