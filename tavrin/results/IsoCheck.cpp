// ISOCHK: the ISO 19902 tubular member check. The factors are single-precision
// constants held as doubles; formulas are evaluated in the order written.
#include <cmath>

#include "tavrin/results/CheckSupport.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace {

using namespace CodeCheckSupport::TubularFactors;  // the factors NORCHK and ISOCHK share
// Used as the default compression factor when no code-check parameters are given (CCHECK zero).
constexpr double k1_18 = 1.1799999475479126;
// Used as the default bending factor in that same case.
constexpr double k1_05 = 1.0499999523162842;
// Partial resistance factor for axial tension without the code-check
// parameters: the standard's 1.05.
constexpr double kTensionFactor = 1.05;

}  // namespace

// Works out UR as axial plus bending utilisation, with the shear utilisation also taken into
// account when code-check parameters are given, and stores the stresses and strengths of the end.
void ISOCHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
            const EndForces& F, double& UR, int& IERRC) {
    CodeCheckSupport::MemberCheckStart start;
    // When the opening step declines the member, the routine ends here and computes and stores
    // nothing.
    if (!CodeCheckSupport::OpenMemberCheck(cmn,
                                           "(/,' **** SR/ISOCHK : DIAM,WALL,WALMOD,RAT=',4a,/,' The diameter "
                                           "(DIAM) to wall thickness (WALMOD) ratio is',' higher than 120')",
                                           DIAM, WALL, EA, EI, E, SIGYLD, F, UR, IERRC, start))
        return;
    const CodeCheckSupport::TubeSection& sec = start.sec;
    const double D = start.D, fy = start.fy, t = start.t;
    const double N = start.N, V = start.V, M = start.M, T = start.T;

    const double fa = N / sec.A;
    const double fb = M / sec.W;
    // Shear stress: twice V over the area, plus the size of half the torque over the section
    // modulus.
    const double fv = 2.0 * V / sec.A + std::fabs(0.5 * T / sec.W);

    // Local buckling strength.
    const double Fxe = k0_6 * E * t / D;
    const double r = fy / Fxe;
    double Fyc = r < k0_17 ? fy : (k1_047 - k0_274 * r) * fy;
    // Axial tension (N is positive in compression) uses the full yield strength, without the local
    // buckling reduction.
    if (fa < 0.0) Fyc = fy;

    // Bending strength.
    const double Fb = CodeCheckSupport::TubeBendingStrength(fy, D, t, E, sec.Zp, sec.W);

    const double Fv = fy / kSqrt3;

    double gt, gc, gb;
    // With code-check parameters, UR is the larger of the axial-plus-bending and shear
    // utilisations; the default branch has no shear term.
    if (cmn.CCHECK != 0) {
        gt = cmn.CCFAC(2);
        gc = cmn.CCFAC(3);
        gb = cmn.CCFAC(4);
        const double gv = cmn.CCFAC(5);
        const double Uv = gv * fv / Fv;
        double Uab;
        if (N < 0.0) {
            Uab = gt * std::fabs(fa) / Fyc + gb * fb / Fb;
        } else {
            Uab = gb * fb / Fb + gc * fa / Fyc;
        }
        UR = std::fmax(Uab, Uv);
    } else {
        gt = kTensionFactor;
        gc = k1_18;
        gb = k1_05;
        if (N < 0.0) {
            UR = gt * std::fabs(fa) / Fyc + gb * fb / Fb;
        } else {
            UR = gb * fb / Fb + gc * fa / Fyc;
        }
    }
    // At N == 0 the tension factor applies.
    const double axialStrength = N > 0.0 ? Fyc / gc : Fyc / gt;
    CodeCheckSupport::StoreResult(cmn, N, V, M, T, fa, fb, fv, axialStrength, Fb / gb, UR);
}
