#pragma once
// What the yield check and the three tubular member checks share: the
// messages written on the console (unit 0) and the run log, the end of a run
// after a bad input, and the tubular section properties with the equivalent
// wall.
#include <fem.hpp>

#include <array>

#include "tavrin/frame/TavrinCommon.hpp"

namespace CodeCheckSupport {

// One record of `format` with `items` on the console (unit 0), then the same
// on the run log NF16 (when a run log unit is set), so that a run without a
// console keeps the message.
template <typename... Items>
void WriteConsoleAndLog(TavrinCommon& cmn, const char* format, const Items&... items) {
    fem::common_write write(cmn);
    {
        auto w = write(0, format);
        ((w, items), ...);
    }
    if (cmn.NF16 > 0) {
        auto w = write(cmn.NF16, format);
        ((w, items), ...);
    }
}

// IERR := -1 and the end report of the progress log, which ends the run by
// Common::FailedanalysisException.
[[noreturn]] void StopRun(TavrinCommon& cmn);

// The factors of the tubular strength formulas that the NORSOK and ISO checks
// share, single-precision constants held as doubles: the elastic local
// buckling stress 0.6 E t / D; the characteristic local buckling strength,
// fy below fy / fe = 0.17, else (1.047 - 0.274 fy / fe) fy; the bending
// strength by x = fy D / (E t): below 0.0517, (1.13 - 2.58 x) below 0.1034,
// else (0.94 - 0.76 x) times the plastic modulus; the shear yield
// fy / sqrt(3) (NORSOK also takes 0.6 into its material factor).
namespace TubularFactors {
constexpr double k0_6 = 0.6000000238418579;
constexpr double k0_17 = 0.17000000178813934;
constexpr double k1_047 = 1.0470000505447388;
constexpr double k0_274 = 0.27399998903274536;
constexpr double k0_0517 = 0.05169999971985817;
constexpr double k0_1034 = 0.10339999943971634;
constexpr double k1_13 = 1.1299999952316284;
constexpr double k2_58 = 2.5799999237060547;
constexpr double k0_94 = 0.9399999976158142;
constexpr double k0_76 = 0.7599999904632568;
constexpr double kSqrt3 = 1.7320507764816284;
}  // namespace TubularFactors

// The bending strength of a tube (NORSOK fm, ISO Fb) of yield stress fy,
// diameter D, wall t, modulus E and section moduli Zp (plastic) and W
// (elastic), by x = fy D / (E t) as above.
double TubeBendingStrength(double fy, double D, double t, double E, double Zp, double W);

// Section properties of a tube for the member checks.
struct TubeSection {
    double A = 0.0;       // area
    double W = 0.0;       // elastic section modulus
    double Zp = 0.0;      // plastic section modulus
    double walmod = 0.0;  // the wall used by the check: the equivalent wall when EI is given
};

// A check's tolerance tol (written for factors 1) in the units of each value
// it is compared with: tol times LENFAC for a diameter or a wall, tol times
// FRCFAC / LENFAC^2 for a modulus or a yield stress, tol times FRCFAC for
// EA and tol times FRCFAC x LENFAC^2 for EI.
struct CheckTolerances {
    double length = 0.0, stress = 0.0, force = 0.0, bending = 0.0;
};
CheckTolerances ScaledTolerances(const TavrinCommon& cmn, double tol);

// The common part of the three checks: error codes 1..4 (zero diameter,
// wall, modulus, yield stress; each later one replaces an earlier one) in
// `code`; A, W and Zp from D and t, A from EA when EA > tol, and with EI >= tol
// the equivalent wall (codes 6, 7, 8). Returns false when the check must
// return at once: with EI given on any code, and on codes 6 and 8.
bool TubeProperties(double D, double t, double EA, double EI, double E, double fy, const CheckTolerances& tol,
                    double pi, TubeSection& s, int& code);

// After a check's error code: one line on the console and the run log that
// names the element end being rated (when one is) and the value of the code
// with its limit (the equivalent wall of EI for codes 7 and 8, EI against a
// solid bar's for code 6, the stress unit code for code 5).
void ReportCheckError(TavrinCommon& cmn, int code, double DIAM, double WALL, double EI, double E, double SIGYLD,
                      const CheckTolerances& tol, double pi);

// What the NORSOK and ISO checks go on from after their common opening: the
// section, the diameter D, the yield stress fy and the wall t used by the
// check, and the end's axial force N, resultant shear V and bending moment M
// and torsion T.
struct MemberCheckStart {
    TubeSection sec;
    double D = 0.0, fy = 0.0, t = 0.0;
    double N = 0.0, V = 0.0, M = 0.0, T = 0.0;
};

// The opening the NORSOK and ISO checks share (single-precision tolerance and
// pi): UR := 0 and the section (TubeProperties, its codes in `code`); the
// forces from `F` (axial force F[2], shear and moment the resultants of
// F[0..1] and F[3..4], torsion F[5]); with a diameter to wall ratio above
// 120 the check's message `slendernessFormat` (when due) with DIAM, WALL, the
// wall used and the ratio as four texts (under "a", each with a blank before
// it), UR := 9.999 and the early record. Returns false
// when the check ends there.
bool OpenMemberCheck(TavrinCommon& cmn, const char* slendernessFormat, double DIAM, double WALL, double EA,
                     double EI, double E, double SIGYLD, const std::array<double, 6>& F, double& UR, int& code,
                     MemberCheckStart& start);

// Whether the diameter to wall message of the end being rated is due: always
// outside a CodeCheckEnd scope, else the first time for its end.
bool SlendernessReportDue(TavrinCommon& cmn);

// The record of a check that returns its ratio early (diameter to wall ratio
// above its limit): this end's forces, zero stresses and strengths, and UR.
void StoreEarlyResult(TavrinCommon& cmn, double N, double V, double M, double T, double UR);

// The full record of a check.
void StoreResult(TavrinCommon& cmn, double N, double V, double M, double T, double axialStress,
                 double bendingStress, double shearStress, double axialStrength, double bendingStrength,
                 double UR);

}  // namespace CodeCheckSupport
