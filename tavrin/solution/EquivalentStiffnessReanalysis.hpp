#pragma once
// TAVRI2A: the equivalent linear stiffness re-analysis of a load increment.
// The present load vector and increment are analysed once more from a zero
// state on linear springs, which are scaled until the head displacement of
// the calibration pile NPCAL matches the one the nonlinear analysis gave it;
// the result step then runs for the re-analysed state, and the
// equivalent-stiffness writer takes its pile-head matrices. Afterwards the
// pile state and the given input values of the nonlinear analysis are put
// back, so that the later increments go on from the nonlinear state.
struct TavrinCommon;

// loadVector, increment: LVEC and INCCNT of the increment, for the heading.
// Ends the run (IERR = -1, end report, failure exception) when IERR is set on
// entry, when the calibration pile has not moved, or when MAXIT iterations
// give no match. A calibration pile that names no pile with elements (none
// was found) gives a warning on the run log and no re-analysis.
void TAVRI2A(TavrinCommon& cmn, int loadVector, int increment);

namespace EquivalentStiffness {

// The single-precision constants of the match, as doubles.
constexpr double kTolerance = 0.004999999888241291;  // relative tolerance 0.005
// The floor and the zero target are lengths, taken with the unit factors
// (UnitScaled::Value::StiffnessMatchFloor and StiffnessMatchZeroTarget); the
// floor at factors 1 is a target's default.
constexpr double kFloor = 9.999999974752427e-7;      // scale of a target component below 1e-6
constexpr double kModeRatio = 0.10000000149011612;   // share below which one component is ignored

// The head displacement to be matched: axial ta, lateral tl and total d.
struct Target {
    double axial = 0.0;
    double lateral = 0.0;
    double total = 0.0;
    int mode = 2;  // 1: match the total; 2: axial and lateral separately
    double floor = kFloor;  // scale of a component below it
};

// The target of local head displacements (x, y, z): d = sqrt(tl^2 + ta^2);
// mode 1 when tl / d or |ta| / d is below 0.1, else mode 2; the floor is
// `floor`, a length (the match's floor at the unit factors). The caller tests
// d against the zero target first.
Target MakeTarget(double x, double y, double z, double floor = kFloor);

// One comparison of the re-analysed head values (axial a, lateral l, total r)
// with the target: the count of unmatched quantities (ICONV) and the step
// factors of the next iteration (axial ga, lateral gl).
struct Comparison {
    int count = 0;
    double ga = 1.0;
    double gl = 1.0;
};
Comparison Compare(const Target& target, double a, double l, double r);

}  // namespace EquivalentStiffness
