// YLDCHK and SIGCOM. The tolerance is the program's 1e-6 (a double).
#include "tavrin/results/YieldCheckAndStressCombination.hpp"

#include <cmath>

#include "tavrin/results/CheckSupport.hpp"

namespace {

constexpr double kTol = 1.0e-6;
constexpr double kSteep = 1000000.0;  // slope of a point on the axial axis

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

// Slope of point (x, y) seen from the origin. A point on the axial axis is
// the end of a vertical segment along it: the steepest slope upwards or
// downwards (the origin itself leaves the order as it was).
double PointSlope(double x, double y, double previous) {
    if (std::fabs(x) < kTol) {
        if (y > kTol) return kSteep;
        if (y < -kTol) return -kSteep;
        return previous;
    }
    return y / x;
}

}  // namespace

void YLDCHK(TavrinCommon& cmn, int NUMP, const double* XS, const double* YS, double XP, double YP,
            double& UR) {
    if (NUMP < 3) {
        WriteConsoleAndLog(cmn, "(/,' **** SR/YLDCHK : NUMP < 3, NUMP =',i5)", NUMP);
        StopYldchk(cmn);
    }
    if (XP < -kTol) {
        WriteConsoleAndLog(cmn, "(/,' **** SR/YLDCHK : Negative XP =',e13.4)", XP);
        StopYldchk(cmn);
    }
    auto xs = [&](int i) { return XS[i - 1]; };
    auto ys = [&](int i) { return YS[i - 1]; };

    int code = 0;
    if (ys(1) < kTol) code = 1;
    if (ys(NUMP) > -kTol) code = 2;
    if (std::fabs(xs(1)) > kTol) code = 3;
    if (std::fabs(xs(NUMP)) > kTol) code = 4;
    if (code != 0) SurfaceProblem(cmn, code, NUMP, XS, YS, XP, YP);

    if (XP <= kTol) {
        if (std::fabs(YP) < kTol) {
            UR = 0.0;
        } else if (YP > kTol) {
            UR = YP / ys(1);
        } else {
            UR = YP / ys(NUMP);
        }
        return;
    }

    const double m = YP / XP;
    double previous = kSteep;
    for (int i = 2; i <= NUMP; ++i) {
        const double f = i == NUMP ? -kSteep : PointSlope(xs(i), ys(i), previous);
        if (f > previous) SurfaceProblem(cmn, 5, NUMP, XS, YS, XP, YP);
        previous = f;

        bool hit = false;
        double x = 0.0, y = 0.0;
        if (std::fabs(xs(i) - xs(i - 1)) < kTol) {
            x = xs(i - 1);
            y = m * x;
            hit = std::fmin(ys(i - 1), ys(i)) <= y && y <= std::fmax(ys(i - 1), ys(i));
        } else {
            const double s = (ys(i) - ys(i - 1)) / (xs(i) - xs(i - 1));
            const double b = ys(i - 1) - xs(i - 1) * s;
            if (std::fabs(m - s) < kTol) continue;
            x = b / (m - s);
            y = s * x + b;
            hit = std::fmin(xs(i - 1), xs(i)) <= x && x <= std::fmax(xs(i - 1), xs(i));
        }
        if (!hit) continue;
        const double reach = std::sqrt(x * x + y * y);
        if (reach < kTol) SurfaceProblem(cmn, 7, NUMP, XS, YS, XP, YP);
        UR = std::sqrt(XP * XP + YP * YP) / reach;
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
