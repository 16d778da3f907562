#pragma once
// The skin friction methods of the revision-5 axial capacity that have
// routines of their own: ICP05SS (sand, ICP-05), ICP96SC (clay, ICP-05) and
// BKM05SC (clay, BKM-05). Each reports through IERR (0 = success); entered
// with IERR holding a unit number, a routine writes a trace of its inputs and
// results to that unit (ICP05SS: a positive number, BKM05SC: any non-zero).

namespace vaskol {

struct VaskolCommon;

// MCSAND 4 or 5, SIGZ effective vertical stress, QCPT cone resistance, DISTH
// distance to the pile tip, RAD pile radius, WALL wall thickness, DELTAF
// interface friction angle (degrees), D50 mean grain size (used only without
// DELTAF), IDOPCL 1 open / 2 closed.
void ICP05SS(VaskolCommon& cmn, int MCSAND, double SIGZ, double QCPT, double DISTH, double RAD, double WALL,
             double DELTAF, double D50, int IDOPCL, double& TAUCMP, double& TAUTNS, int& IERR);

// OCR 0 lets the routine derive it (the derived value comes back in OCR).
// Every successful call writes its trace to the listing.
void ICP96SC(VaskolCommon& cmn, double SIGZ, double& OCR, double SUCMP, double ST, double PLI, double RAT,
             double& TAUSKN, int& IERR);

// IOPEN 1 open-ended, 0 closed-ended.
void BKM05SC(VaskolCommon& cmn, double SIGZ, double SU, double PLI, int IOPEN, double& TAUSKN, int& IERR);

}  // namespace vaskol
