// API22CHK: the API RP 2A WSD tubular member check, by allowable stresses.
// Its constants are plain doubles; formulas are evaluated in the order
// written.
#include <cmath>

#include "tavrin/results/CheckSupport.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace {

constexpr double kTol = 1.0e-6;

// Factor from the input's stress unit to N/mm^2, by stress unit code 1..16.
constexpr double kStressUnitFactor[16] = {1e-6, 0.001,  0.04788, 6.895,     10.0,      0.01,    1.0,    1000.0,
                                          1.0,  10000.0, 1000000.0, 9.807e-06, 0.09807, 9.807, 4.788e-05, 0.006895};

}  // namespace

void API22CHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
              const EndForces& F, double& UR, int& IERRC) {
    const double pi = 4.0 * std::atan(1.0);
    UR = 0.0;
    IERRC = 0;
    const CodeCheckSupport::CheckTolerances tol = CodeCheckSupport::ScaledTolerances(cmn, kTol);
    // The checks run in order and a later failure overwrites an earlier code, so a small DIAM and
    // a small E give IERRC = 3; a small SIGYLD returns at once with 4.
    if (DIAM < tol.length) IERRC = 1;
    if (WALL < tol.length) IERRC = 2;
    if (E < tol.stress) IERRC = 3;
    if (SIGYLD < tol.stress) {
        IERRC = 4;
        return;
    }
    if (IERRC != 0) return;
    const int unit = cmn.ICCUNI;
    // The stress unit code indexes kStressUnitFactor, so only 1 to 16 are accepted; any other
    // value returns with IERRC = 5.
    if (unit < 1 || unit > 16) {
        IERRC = 5;
        return;
    }
    // Only the slenderness bounds use the converted fyh and Eh; the stresses and allowables stay
    // in the input's unit.
    const double h = kStressUnitFactor[unit - 1];
    const double fy = SIGYLD, D = DIAM;
    const double fyh = fy * h;
    const double Eh = E * h;

    CodeCheckSupport::TubeSection sec;
    if (!CodeCheckSupport::TubeProperties(DIAM, WALL, EA, EI, E, SIGYLD, tol, pi, sec, IERRC)) return;
    const double t = sec.walmod;
    const double q = D / t;
    const double N = F[2];
    const double V = std::sqrt(F[0] * F[0] + F[1] * F[1]);
    const double M = std::sqrt(F[3] * F[3] + F[4] * F[4]);
    const double T = F[5];

    const double fa = N / sec.A;
    const double fb = M / sec.W;
    // Shear stress is twice the shear resultant over the area, plus half the torsion over W in
    // magnitude.
    const double fv = 2.0 * V / sec.A + std::fabs(0.5 * T / sec.W);

    // Local buckling.
    const double Fxe = 0.6 * E * t / D;
    double Fxc = fy;
    // The local buckling reduction applies only above D/t = 60. For q = 100, 100^0.25 ≈ 3.162, so
    // Fxc = min(Fxe, 0.913·fy); a negative N resets Fxc to fy.
    if (q > 60.0) Fxc = std::fmin(Fxe, (1.64 - 0.23 * std::pow(q, 0.25)) * fy);
    if (N < 0.0) Fxc = fy;

    // Allowable bending stress.
    double Fb;
    // For example, fyh = 345 gives a first bound of about 29.97, so q = 25 takes Fb = 0.75·fy.
    if (q <= 10340.0 / fyh) {
        Fb = 0.75 * fy;
    } else if (q <= 20680.0 / fyh) {
        Fb = (0.84 - 1.74 * fyh * D / (Eh * t)) * fy;
    } else if (q <= 300.0) {
        Fb = (0.72 - 0.58 * fyh * D / (Eh * t)) * fy;
    } else {
        // Beyond D/t 300 no allowable is formed, so a fixed ratio is stored without stresses.
        UR = 9.999;
        CodeCheckSupport::StoreEarlyResult(cmn, N, V, M, T, UR);
        return;
    }

    // Allowable-stress increase by the load category of the increment.
    const double k = cmn.MISC(12) == 2 ? 1.333 : cmn.MISC(12) == 3 ? 1.7 : 1.0;

    const double Uas = std::fabs(fa) / (0.6 * Fxc * k) + fb / (Fb * k);
    const double Uv = fv / (0.4 * fy * k);
    UR = std::fmax(Uv, Uas);
    if (cmn.ICCOPT != 0) {
        // Ultimate (plastic) interaction of the tube.
        const double Fxu = std::fmin(Fxc, 1.2 * fy);
        const double arg = M / (sec.Zp * Fxu * k);
        // asin needs arg ≤ 1; above that the ultimate term is skipped and UR keeps the
        // allowable-stress ratio.
        if (arg <= 1.0) {
            const double Uult = (2.0 / pi) * std::asin(arg) + std::fabs(N) / (sec.A * Fxu * k);
            UR = std::fmax(UR, Uult);
        }
    }
    CodeCheckSupport::StoreResult(cmn, N, V, M, T, fa, fb, fv, 0.6 * Fxc * k, Fb * k, UR);
}
