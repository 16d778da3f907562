// CODCHK (dispatch of the tubular member checks) and NORCHK (NORSOK N-004).
// The factors of NORCHK are single-precision constants held as doubles;
// formulas are evaluated in the order written.
#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include "tavrin/results/CheckSupport.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace {

constexpr double kTolS = 9.999999974752427e-07;  // 1e-6
using namespace CodeCheckSupport::TubularFactors;  // the factors NORCHK and ISOCHK share
constexpr double k1_911 = 1.9110000133514404;
constexpr double k1_15 = 1.149999976158142;
constexpr double k0_85 = 0.8500000238418579;
constexpr double k1_45 = 1.4500000476837158;
constexpr double k2Sqrt3 = 3.464101552963257;

}  // namespace

// A selector outside 1 to 3 returns UR = 0 and leaves IERRC as the caller set it.
void CODCHK(TavrinCommon& cmn, int selector, double DIAM, double WALL, double EA, double EI, double E,
            double SIGYLD, const EndForces& F, double& UR, int& IERRC) {
    using CodeCheckSupport::WriteConsoleAndLog;
    UR = 0.0;
    if (selector < 1 || selector > 3) return;
    const CodeCheckSupport::CheckTolerances tol = CodeCheckSupport::ScaledTolerances(cmn, kTolS);
    // This only writes the message; the selected check still runs and raises its own code 4
    // through TubeProperties.
    if (SIGYLD < tol.stress) {
        WriteConsoleAndLog(cmn,
                           "(/,' **** SR/CODCHK : Zero yield strength not allowed',' for UR calculation',/,"
                           "' DIAM,WALL,SIGYLD=',3a)",
                           Common::Text(Common::SpacedFull(DIAM, 8, 4)), Common::Text(Common::SpacedFull(WALL, 8, 4)),
                           Common::Text(Common::SpacedFull(SIGYLD, 8, 4)));
    }
    if (selector == 1) {
        NORCHK(cmn, DIAM, WALL, EA, EI, E, SIGYLD, F, UR, IERRC);
        if (IERRC != 0)
            WriteConsoleAndLog(cmn, "(/,' **** SR/CODCHK : Error from SR/NORCHK  IERR =',i5)", IERRC);
    } else if (selector == 2) {
        ISOCHK(cmn, DIAM, WALL, EA, EI, E, SIGYLD, F, UR, IERRC);
        if (IERRC != 0)
            WriteConsoleAndLog(cmn, "(/,' **** SR/CODCHK : Error from SR/ISOCHK  IERR =',i5)", IERRC);
    } else {
        API22CHK(cmn, DIAM, WALL, EA, EI, E, SIGYLD, F, UR, IERRC);
        if (IERRC != 0)
            WriteConsoleAndLog(cmn, "(/,' **** SR/CODCHK : Error from SR/API22CHK  IERR =',i5)", IERRC);
    }
    // The API check takes pi in double precision and its tolerance 1e-6 as a
    // double; NORSOK and ISO their single-precision values.
    if (IERRC != 0) {
        // The error line is written after the check's own message, using the tolerance and pi of
        // that check, so the reported limits match the test that failed.
        if (selector == 3)
            CodeCheckSupport::ReportCheckError(cmn, IERRC, DIAM, WALL, EI, E, SIGYLD,
                                               CodeCheckSupport::ScaledTolerances(cmn, 1.0e-6), 4.0 * std::atan(1.0));
        else
            CodeCheckSupport::ReportCheckError(cmn, IERRC, DIAM, WALL, EI, E, SIGYLD, tol, 3.1415927410125732);
    }
}

void NORCHK(TavrinCommon& cmn, double DIAM, double WALL, double EA, double EI, double E, double SIGYLD,
            const EndForces& F, double& UR, int& IERRC) {
    CodeCheckSupport::MemberCheckStart start;
    // On false the check has already set UR and IERRC (an error code, or the k9_999 slenderness
    // ratio) and stored nothing further.
    if (!CodeCheckSupport::OpenMemberCheck(cmn,
                                           "(/,' **** SR/NORCHK : DIAM,WALL,WALMOD,RAT=',4a,/,' The diameter "
                                           "(DIAM) to wall thickness (WALMOD) ratio is',' higher than 120')",
                                           DIAM, WALL, EA, EI, E, SIGYLD, F, UR, IERRC, start))
        return;
    const CodeCheckSupport::TubeSection& sec = start.sec;
    const double D = start.D, fy = start.fy, t = start.t;
    const double N = start.N, V = start.V, M = start.M, T = start.T;

    // Local buckling (characteristic local buckling strength).
    const double fcle = k0_6 * E * t / D;
    const double r = fy / fcle;
    double fcl;
    if (r < k0_17) {
        fcl = fy;
    } else if (r < k1_911) {
        fcl = (k1_047 - k0_274 * r) * fy;
    } else {
        fcl = fcle;
    }
    // Under tension (N negative) local buckling does not apply, so fcl is fy.
    if (N < 0.0) fcl = fy;

    // Bending strength.
    const double fm = CodeCheckSupport::TubeBendingStrength(fy, D, t, E, sec.Zp, sec.W);

    const double sa = N / sec.A;
    const double sm = M / sec.W;
    // The shear stress adds twice the mean shear to the torsional part taken through W.
    const double tau = 2.0 * V / sec.A + std::fabs(0.5 * T / sec.W);

    // Material factor from the reduced slenderness.
    const double ls = std::sqrt(fy / fcle) * std::fabs(sa + sm) / fcl;
    double gM;
    // Example ls = 0.7: gM = 0.85 + 0.6 * 0.7 = 1.27. The three branches meet at ls = 0.5 and ls =
    // 1.0.
    if (ls < 0.5) {
        gM = k1_15;
    } else if (ls < 1.0) {
        gM = k0_85 + k0_6 * ls;
    } else {
        gM = k1_45;
    }

    double axialStrength, MRd;
    // A nonzero CCHECK divides every resistance by the extra factor CCFAC(1) and adds the shear
    // and torsion usage as a rival to the interaction.
    if (cmn.CCHECK != 0) {
        const double g = cmn.CCFAC(1);
        const double VRd = fy * sec.A / (k2Sqrt3 * g);
        const double TRd = 2.0 * fy * sec.W / (kSqrt3 * g);
        const double NcRd = 1.15 * fcl * sec.A / (gM * g);
        const double NtRd = fy * sec.A / g;
        MRd = 1.15 * fm * sec.W / (gM * g);
        const double Uv = V / VRd + std::fabs(T) / TRd;
        if (N < 0.0) {
            // In tension the axial term is raised to the power 1.75 before the bending term is
            // added.
            UR = std::fmax(Uv, std::pow(std::fabs(N) / NtRd, 1.75) + M / MRd);
        } else {
            UR = std::fmax(Uv, N / NcRd + M / MRd);
        }
        // N equal to zero takes the tension branch for the stored axial strength.
        axialStrength = N > 0.0 ? NcRd / sec.A : NtRd / sec.A;
    } else {
        const double NRd = fcl * sec.A / gM;
        MRd = fm * sec.W / gM;
        const double NyRd = fy * sec.A / gM;
        if (N < 0.0) {
            UR = std::fmax(std::pow(std::fabs(N) / NRd, 1.75) + M / MRd, std::fabs(N) / NyRd);
        } else {
            UR = std::fmax(std::fabs(N) / NRd + M / MRd, N / NyRd);
        }
        axialStrength = N > 0.0 ? fcl / gM : fy / gM;
    }
    // The bending strength slot holds MRd / W, which expresses the moment resistance as a stress.
    CodeCheckSupport::StoreResult(cmn, N, V, M, T, sa, sm, tau, axialStrength, MRd / sec.W, UR);
}

const char* CodeCheckName(int selector) {
    switch (selector) {
        case 1: return "Norsok N-004 2013";
        case 2: return "ISO 19902 2007";
        case 3: return "API RP2A-WSD 22nd Edition";
        // Any selector outside 1 to 3 gives an empty name.
        default: return "";
    }
}
