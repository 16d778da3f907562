// YLDCHK and SIGCOM. The tolerance is the program's 1e-6 (a double): a force
// of the unit factors for the axial forces of a yield curve, a moment of them
// (force times length factor) for its moments.
#include "tavrin/results/YieldCheckAndStressCombination.hpp"

#include <cmath>
#include <limits>

#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"
#include "tavrin/results/CheckSupport.hpp"

namespace {

constexpr double kTol = 1.0e-6;
constexpr double kSteep = std::numeric_limits<double>::infinity();  // slope of a point on the axial axis

using CodeCheckSupport::StopRun;
using CodeCheckSupport::WriteConsoleAndLog;

[[noreturn]] void StopYldchk(TavrinCommon& cmn) {
    WriteConsoleAndLog(cmn, "(/,' **** The run was stopped by SR/YLDCHK')");
    StopRun(cmn);
}

[[noreturn]] void SurfaceProblem(TavrinCommon& cmn, int code, int NUMP, const double* XS, const double* YS,
                                 double XP, double YP) {
    WriteConsoleAndLog(cmn,
                       "(/,' **** SR/YLDCHK : Yield surface problem, IERR=',i5,/,' NUMP,XP,YP=',i5,1p,2e13.4,"
                       "/,/,'   N    X-Surf       Y-Surf')",
                       code, NUMP, XP, YP);
    for (int n = 1; n <= NUMP; ++n) WriteConsoleAndLog(cmn, "(i4,1p,2e13.4)", n, XS[n - 1], YS[n - 1]);
    StopYldchk(cmn);
}

// Slope of point (x, y) seen from the origin. A point on the axial axis (a
// moment within tolM of 0) is the end of a vertical segment along it: the
// steepest slope upwards or downwards (the origin itself, an axial force
// within tolN of 0 too, leaves the order as it was).
double PointSlope(double x, double y, double previous, double tolM, double tolN) {
    if (std::fabs(x) < tolM) {
        if (y > tolN) return kSteep;
        if (y < -tolN) return -kSteep;
        return previous;
    }
    return y / x;
}

}  // namespace

void YLDCHK(TavrinCommon& cmn, int NUMP, const double* XS, const double* YS, double XP, double YP,
            double& UR) {
    const double tolN = UnitScaled::Scaled(cmn, UnitScaled::Value::YieldCurveForce);
    const double tolM = UnitScaled::Scaled(cmn, UnitScaled::Value::YieldCurveMoment);
    if (NUMP < 3) {
        WriteConsoleAndLog(cmn, "(/,' **** SR/YLDCHK : NUMP < 3, NUMP =',i5)", NUMP);
        StopYldchk(cmn);
    }
    if (XP < -tolM) {
        WriteConsoleAndLog(cmn, "(/,' **** SR/YLDCHK : Negative XP =',e13.4)", XP);
        StopYldchk(cmn);
    }
    auto xs = [&](int i) { return XS[i - 1]; };
    auto ys = [&](int i) { return YS[i - 1]; };

    int code = 0;
    if (ys(1) < tolN) code = 1;
    if (ys(NUMP) > -tolN) code = 2;
    if (std::fabs(xs(1)) > tolM) code = 3;
    if (std::fabs(xs(NUMP)) > tolM) code = 4;
    if (code != 0) SurfaceProblem(cmn, code, NUMP, XS, YS, XP, YP);

    if (XP <= tolM) {
        if (std::fabs(YP) < tolN) {
            UR = 0.0;
        } else if (YP > tolN) {
            UR = YP / ys(1);
        } else {
            UR = YP / ys(NUMP);
        }
        return;
    }

    // The side of the ray's line on which a point lies: the sign of the cross
    // product of the ray's direction (XP, YP) with the point. It is 0 exactly
    // for a point on the line through a vertex of the curve's own values (a
    // ray along the moment axis and a vertex of no axial force, or a point
    // that is a vertex), so such a vertex is met whatever the size of the
    // values. A segment is met where the side changes or is 0 at one end;
    // one that lies along the line (0 at both ends) is passed over, and the
    // ray meets the curve at the vertex of the segment before or after it.
    // A crossing of the line behind the origin (a curve of negative moments)
    // is no meeting with the ray; nor is a side that is no number.
    auto side = [&](int i) { return XP * ys(i) - YP * xs(i); };
    double previous = kSteep;
    for (int i = 2; i <= NUMP; ++i) {
        const double f = i == NUMP ? -kSteep : PointSlope(xs(i), ys(i), previous, tolM, tolN);
        if (f > previous) SurfaceProblem(cmn, 5, NUMP, XS, YS, XP, YP);
        previous = f;

        const double c0 = side(i - 1), c1 = side(i);
        double x = 0.0, y = 0.0;
        if (c0 == 0.0 && c1 == 0.0) {
            continue;
        } else if (c0 == 0.0) {
            x = xs(i - 1);
            y = ys(i - 1);
        } else if (c1 == 0.0) {
            x = xs(i);
            y = ys(i);
        } else if ((c0 < 0.0) != (c1 < 0.0)) {
            const double t = c0 / (c0 - c1);
            x = xs(i - 1) + t * (xs(i) - xs(i - 1));
            y = ys(i - 1) + t * (ys(i) - ys(i - 1));
        } else {
            continue;
        }
        if (std::fabs(x) < tolM && std::fabs(y) < tolN) SurfaceProblem(cmn, 7, NUMP, XS, YS, XP, YP);
        if (!(x * XP + y * YP > 0.0)) continue;
        UR = std::sqrt(XP * XP + YP * YP) / std::sqrt(x * x + y * y);
        return;
    }
    SurfaceProblem(cmn, 6, NUMP, XS, YS, XP, YP);
}

void YLDCHK(TavrinCommon& cmn, int NUMP, const std::array<double, 10>& XS, const std::array<double, 10>& YS,
            double XP, double YP, double& UR) {
    if (NUMP > 10) {
        WriteConsoleAndLog(cmn, "(/,' **** SR/YLDCHK : NUMP > 10, NUMP =',i5)", NUMP);
        StopYldchk(cmn);
    }
    YLDCHK(cmn, NUMP, XS.data(), YS.data(), XP, YP, UR);
}

namespace {

[[noreturn]] void StopSigcom(TavrinCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF16, "(/,' **** Error TAVRIN termination')");
    StopRun(cmn);
}

[[noreturn]] void NotAccepted(TavrinCommon& cmn, int NP, int NE, int ID) {
    fem::common_write write(cmn);
    write(cmn.NF16, "(/,' **** SR/SIGCOM : Non-accepted input values',/,' Pile, element, IDtop/bottom =',3i5)"),
        NP, NE, ID;
    StopSigcom(cmn);
}

[[noreturn]] void ZeroAxialStiffness(TavrinCommon& cmn, int NP, int NE, int ID, int J, double EA) {
    fem::common_write write(cmn);
    write(cmn.NF16,
          "(/,' **** SR/SIGCOM : Zero resulting axial stiffness EA',/,' Pile, element, IDtop/bottom, "
          "cross-section, EAres =',/,4i5,1p,e14.4)"),
        NP, NE, ID, J, EA;
    StopSigcom(cmn);
}

// Cross-section slots used here (1-based, as in the pile data file).
enum Slot : std::size_t { kD = 1, kEA = 5, kEI = 7, kStrainFactor = 11, kFy = 12, kE = 13 };

bool ValidSection(const TavrinCommon& cmn, int J) {
    return J >= 1 && static_cast<std::size_t>(J) <= cmn.CRSEC.size();
}

}  // namespace

void SIGCOM(TavrinCommon& cmn, int NP, int NE, int ID, double& STRESS, double& UR) {
    cmn.IERR = 0;
    int code = 0;
    if (NP < 1) code = 1;
    if (NP > 200) code = 2;
    if (NE < 1) code = 3;
    if (NE > 450) code = 4;
    if (ID < 1) code = 5;
    if (ID > 2) code = 6;
    // The pile and the element must also exist in this run's data.
    if (code == 0) {
        const std::size_t p = static_cast<std::size_t>(NP - 1);
        const std::size_t e = static_cast<std::size_t>(NE - 1);
        if (p >= cmn.ELTYP.size() || e >= cmn.ELTYP[p].size() || p >= cmn.FELACC.size() ||
            e >= cmn.FELACC[p].size())
            code = 7;
    }
    if (code != 0) NotAccepted(cmn, NP, NE, ID);

    const std::size_t p = static_cast<std::size_t>(NP - 1);
    const std::size_t e = static_cast<std::size_t>(NE - 1);
    const auto& forces = cmn.FELACC[p][e];
    const std::size_t end = 6 * static_cast<std::size_t>(ID - 1);
    const double N = forces[end + 2];
    const double M = std::sqrt(forces[end + 3] * forces[end + 3] + forces[end + 4] * forces[end + 4]);
    const int J = cmn.ELTYP[p][e];

    // The cross-section and its components must be types of the pile data.
    const std::size_t j = static_cast<std::size_t>(J - 1);
    bool valid = ValidSection(cmn, J) && j < cmn.NSUBS.size() && j < cmn.SUBS.size() && cmn.NSUBS[j] <= 12;
    const int count = valid ? std::max(0, cmn.NSUBS[j]) : 0;
    for (int k = 1; valid && k <= count; ++k) valid = ValidSection(cmn, cmn.SUBS[j][k - 1]);
    if (!valid) {
        fem::common_write write(cmn);
        write(cmn.NF16,
              "(/,' **** SR/SIGCOM : Non-accepted cross-section data',/,' Pile, element, IDtop/bottom, "
              "cross-section =',4i5)"),
            NP, NE, ID, J;
        StopSigcom(cmn);
    }
    auto slot = [&](int type, std::size_t s) { return cmn.CRSEC[static_cast<std::size_t>(type - 1)][s - 1]; };
    auto component = [&](int k) { return cmn.SUBS[j][static_cast<std::size_t>(k - 1)]; };

    const double EAres = slot(J, kEA);
    const double EIres = slot(J, kEI);
    if (EAres < kTol) ZeroAxialStiffness(cmn, NP, NE, ID, J, EAres);

    const double eps = N / EAres;
    const double v = p < cmn.ELSTRN.size() && e < cmn.ELSTRN[p].size() ? cmn.ELSTRN[p][e] : 0.0;
    double a = 0.0;
    if (std::fabs(v) >= kTol && count > 0) {
        double weighted = 0.0, sum = 0.0;
        for (int k = 1; k <= count; ++k) {
            weighted += slot(component(k), kStrainFactor) * slot(component(k), kEA);
            sum += slot(component(k), kEA);
        }
        // Components without axial stiffness have no mean imposed strain.
        if (sum < kTol) ZeroAxialStiffness(cmn, NP, NE, ID, J, sum);
        a = v * weighted / sum;
    }

    if (EIres < kTol) {
        fem::common_write write(cmn);
        write(cmn.NF16,
              "(/,' **** SR/SIGCOM : Zero resulting bending stiffness EI',/,' Pile, element, IDtop/bottom, "
              "cross-section, EIres =',/,4i5,1p,e14.4)"),
            NP, NE, ID, J, EIres;
        StopSigcom(cmn);
    }
    const double kappa = M / EIres;

    double largest = 0.0, sign = 1.0, ratio = 0.0;
    for (int k = 1; k <= count; ++k) {
        const int c = component(k);
        const double Ek = slot(c, kE);
        const double sa = Ek * (eps + v * slot(c, kStrainFactor) - a);
        const double t = std::fabs(sa) + 0.5 * slot(c, kD) * Ek * kappa;
        if (t > largest) {
            largest = t;
            sign = sa < 0.0 ? -1.0 : 1.0;
        }
        const double fy = slot(c, kFy);
        if (fy >= kTol) ratio = std::fmax(ratio, t / fy);
    }
    STRESS = sign * largest;
    UR = ratio;
}
