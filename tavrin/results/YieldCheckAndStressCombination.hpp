#pragma once
// YLDCHK: utilisation of a force point against a cross-section's yield curve.
// SIGCOM: largest fibre stress and stress-to-yield ratio of a composite
// cross-section at one end of a pile element.
//
// Both end the run themselves on bad input (IERR = -1 and the end report of
// the progress log, which raises Common::FailedanalysisException).
#include <array>

struct TavrinCommon;

// The yield curve is the polygon XS(1..NUMP), YS(1..NUMP) in the plane of
// moment (x, not negative) and axial force (y, positive in compression),
// running from the positive to the negative y axis; XS[k-1], YS[k-1] hold
// point k. The force point is (XP, YP). UR: the distance of the point from the
// origin over the distance of the curve along the same ray.
void YLDCHK(TavrinCommon& cmn, int NUMP, const double* XS, const double* YS, double XP, double YP,
            double& UR);

// The same on the ten-point yield curves of a cross-section type (YLDEM /
// YLDEA, YLDPM / YLDPA): a point count above 10 (a pile data file that does
// not fit the curves) is reported like a count below 3 and ends the run.
void YLDCHK(TavrinCommon& cmn, int NUMP, const std::array<double, 10>& XS, const std::array<double, 10>& YS,
            double XP, double YP, double& UR);

// Pile NP (1..200), element NE (1..450), end ID (1 top, 2 bottom) of an
// element whose cross-section is composite: STRESS is the signed largest
// component fibre stress (sign of its axial stress), UR the largest ratio of
// a component's fibre stress to its yield stress.
void SIGCOM(TavrinCommon& cmn, int NP, int NE, int ID, double& STRESS, double& UR);
