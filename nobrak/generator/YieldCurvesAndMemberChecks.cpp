// YLDSRF, ISOCHK and NORCHK. The factors are single-precision constants held
// as doubles; formulas are evaluated in the order written.
#include "nobrak/generator/YieldCurvesAndMemberChecks.hpp"

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include <cmath>

namespace nobrak {
namespace {

constexpr double EPS1 = 9.999999974752427e-07;     // 1e-6
constexpr double PIS = 3.1415927410125732;         // pi in single precision
constexpr double C_0_6 = 0.6000000238418579;
constexpr double C_0_17 = 0.17000000178813934;
constexpr double C_1_047 = 1.0470000505447388;
constexpr double C_0_274 = 0.27399998903274536;
constexpr double C_1_911 = 1.9110000133514404;
constexpr double C_0_0517 = 0.05169999971985817;
constexpr double C_0_1034 = 0.10339999943971634;
constexpr double C_1_13 = 1.1299999952316284;
constexpr double C_2_58 = 2.5799999237060547;
constexpr double C_0_94 = 0.9399999976158142;
constexpr double C_0_76 = 0.7599999904632568;
constexpr double C_1_05 = 1.0499999523162842;
constexpr double C_1_18 = 1.1799999475479126;
constexpr double C_1_15 = 1.149999976158142;
constexpr double C_0_85 = 0.8500000238418579;
constexpr double C_1_45 = 1.4500000476837158;
constexpr double C_9_999 = 9.99899959564209;
constexpr double C_0_9 = 0.8999999761581421;
constexpr double C_0_001 = 0.0010000000474974513;

double pow3(double x) { return x * x * x; }
double pow4(double x) { return (x * x) * (x * x); }

// Values shared by both checks after their common part.
struct TubeTerms {
    bool done = false;  // the check ends after the common part
    double w = 0.0;     // elastic section modulus
    double a = 0.0;     // area
    double n = 0.0;     // axial force
    double m = 0.0;     // resultant moment
    double fxe = 0.0;   // elastic local buckling stress
    double x = 0.0;     // yield over buckling stress
    double fb = 0.0;    // bending strength
};

TubeTerms CommonPart(NobrakCommon& cmn, const char* name, double diam, double wall, double axstif,
                     double bnstif, double e, double sigy, const SectionForces& force, double& util,
                     int& ierrc) {
    TubeTerms t;
    util = 0.0;
    ierrc = 0;
    // The tolerance in the units of each value: a length, a stress, a force
    // (EA) and a force times a length squared (EI).
    const double lf = cmn.LFACT > 0.0 ? cmn.LFACT : 1.0, ff = cmn.FFACT > 0.0 ? cmn.FFACT : 1.0;
    const double tolLength = EPS1 * lf, tolStress = EPS1 * ff / (lf * lf), tolForce = EPS1 * ff,
                 tolBending = EPS1 * ff * lf * lf;
    if (diam < tolLength) ierrc = 1;
    if (wall < tolLength) ierrc = 2;
    if (e < tolStress) ierrc = 3;
    if (sigy < tolStress) ierrc = 4;

    double d = diam - 2.0 * wall;
    t.w = PIS * (pow4(diam) - pow4(d)) / diam * 0.03125;
    if (axstif > tolForce) {
        t.a = axstif / e;
    } else {
        t.a = PIS / 4.0 * (diam * diam - d * d);
    }
    double zw = (pow3(diam) - pow3(d)) / 6.0 / t.w;
    double walmod = wall;

    if (bnstif >= tolBending) {
        double inertia = bnstif / e;
        t.w = 2.0 * inertia / diam;
        double b = pow4(diam) - 64.0 * inertia / PIS;
        if (b < 0.0) {
            ierrc = 6;
            t.done = true;
            return t;
        }
        walmod = (diam - std::pow(b, 0.25)) / 2.0;
        if (walmod < tolLength) ierrc = 7;
        if (walmod > diam / 2.0) {
            ierrc = 8;
            t.done = true;
            return t;
        }
        if (ierrc != 0) {
            t.done = true;
            return t;
        }
        zw = (pow3(diam) - pow3(diam - 2.0 * walmod)) / 6.0 / t.w;
    }

    double rat = diam / walmod;
    if (rat > 120.0) {
        // To the console and to the run log, so that a run without a
        // console still shows why the curve search fails.
        fem::common_write write(cmn);
        std::string fmt = std::string("(/,' **** SR/") + name +
                          " : DIAM,WALL,WALMOD,RAT=',4a,/,' The diameter (DIAM) to wall "
                          "thickness (WALMOD) ratio is',' higher than 120')";
        if (!cmn.DTREPORTED) {
            // Each value with a blank before it in every length unit.
            std::string v[4];
            const double values[4] = {diam, wall, walmod, rat};
            for (int k = 0; k < 4; ++k) v[k] = Common::SpacedFull(values[k], 10, 4);
            auto report = [&](int unit) {
                write(unit, fmt.c_str()), Common::Text(v[0]), Common::Text(v[1]), Common::Text(v[2]), Common::Text(v[3]);
            };
            report(0);
            if (cmn.NF06 != 0) report(cmn.NF06);
        }
        cmn.DTREPORTED = true;
        util = C_9_999;
        t.done = true;
        return t;
    }

    t.n = force[2];
    t.m = std::sqrt(force[3] * force[3] + force[4] * force[4]);
    t.fxe = C_0_6 * e * walmod / diam;
    t.x = sigy / t.fxe;
    double r = sigy * diam / (e * walmod);
    double c;
    if (r < C_0_0517) {
        c = 1.0;
    } else if (r < C_0_1034) {
        c = C_1_13 - C_2_58 * r;
    } else {
        c = C_0_94 - C_0_76 * r;
    }
    t.fb = sigy * zw * c;
    return t;
}

}  // namespace

void ISOCHK(NobrakCommon& cmn, double diam, double wall, double axstif, double bnstif, double e,
            double sigy, const SectionForces& force, double& util, int& ierrc) {
    TubeTerms t = CommonPart(cmn, "ISOCHK", diam, wall, axstif, bnstif, e, sigy, force, util, ierrc);
    if (t.done) return;
    double siga = t.n / t.a;
    double sigb = t.m / t.w;
    double fxc;
    if (t.x < C_0_17) {
        fxc = sigy;
    } else {
        fxc = (C_1_047 - C_0_274 * t.x) * sigy;
    }
    if (siga < 0.0) fxc = -sigy;
    util = C_1_05 * sigb / t.fb + C_1_18 * siga / fxc;
}

void NORCHK(NobrakCommon& cmn, double diam, double wall, double axstif, double bnstif, double e,
            double sigy, const SectionForces& force, double& util, int& ierrc) {
    TubeTerms t = CommonPart(cmn, "NORCHK", diam, wall, axstif, bnstif, e, sigy, force, util, ierrc);
    if (t.done) return;
    double fcl;
    if (t.x < C_0_17) {
        fcl = sigy;
    } else if (t.x < C_1_911) {
        fcl = (C_1_047 - C_0_274 * t.x) * sigy;
    } else {
        fcl = t.fxe;
    }
    if (t.n < 0.0) fcl = sigy;
    double lambda = std::fabs(t.m / t.w + t.n / t.a) * std::sqrt(t.x) / fcl;
    double gamma;
    if (lambda < 0.5) {
        gamma = C_1_15;
    } else if (lambda < 1.0) {
        gamma = C_0_85 + C_0_6 * lambda;
    } else {
        gamma = C_1_45;
    }
    double nrd = fcl * t.a / gamma;
    double mrd = t.fb * t.w / gamma;
    double nt = t.a * sigy / gamma;
    if (t.n < 0.0) {
        util = std::max(std::pow(std::fabs(t.n) / nrd, 1.75) + t.m / mrd, std::fabs(t.n) / nt);
    } else {
        util = std::max(t.m / mrd + t.n / nrd, t.n / nt);
    }
}

namespace {

[[noreturn]] void StopYldsrf(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF06, "(/,' **** Run stopped by SR/YLDSRF')");
    FEM_STOP(0);
}

// One call of the chosen check; stops the run on an error code.
double Check(NobrakCommon& cmn, bool norsok, int type, double d, double t, double e, double sigy, double axial,
             double moment) {
    SectionForces force{0.0, 0.0, axial, moment, 0.0, 0.0};
    double util = 0.0;
    int ierrc = 0;
    if (norsok) {
        NORCHK(cmn, d, t, 0.0, 0.0, e, sigy, force, util, ierrc);
    } else {
        ISOCHK(cmn, d, t, 0.0, 0.0, e, sigy, force, util, ierrc);
    }
    if (ierrc != 0) {
        fem::common_write write(cmn);
        if (norsok) {
            write(cmn.NF06, "(/,' **** SR/YLDSRF : Error from SR/NORCHK IERR=',i5)"), ierrc;
        } else {
            write(cmn.NF06, "(/,' **** SR/YLDSRF : Error from SR/ISOCHK IERR=',i5)"), ierrc;
        }
        // The section and the values the code judges (1, 2 diameter and
        // wall, 3 modulus, 4 yield stress, each against 1e-6 in its units).
        write(cmn.NF06, "(' CROSS-SECTION TYPE',i4,': DIAM,WALL,E,SIGY =',1p,4e12.4)"), type, d, t, e, sigy;
        StopYldsrf(cmn);
    }
    return util;
}

[[noreturn]] void IterationLimit(NobrakCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF06, "(/,' **** SR/YLDSRF : 100 iterations reached')");
    StopYldsrf(cmn);
}

}  // namespace

void YLDSRF(NobrakCommon& cmn, int i) {
    cmn.DTREPORTED = false;
    const double d = cmn.CRSVAL(1, i);
    const double t = cmn.CRSVAL(2, i);
    const double sigy = cmn.CRSVAL(12, i);
    const double e = cmn.CRSVAL(13, i);
    const bool norsok = cmn.NONLIN(i) == -1;

    const double di = d - 2.0 * t;
    const double a = cmn.PI / 4.0 * (d * d - di * di);
    const double w = cmn.PI * (pow4(d) - pow4(di)) / d * 0.03125;
    const double npl = a * sigy;

    // Axial capacity.
    double f = C_0_9 * npl;
    double f0 = 0.0;
    for (int call = 1;; ++call) {
        if (call > 100) IterationLimit(cmn);
        double util = Check(cmn, norsok, i, d, t, e, sigy, f, 0.0);
        if (std::fabs(util - 1.0) < C_0_001) {
            f0 = f;
            break;
        }
        f = f / std::sqrt(util);
    }

    // Ten axial points in equal steps from the capacity to full tension.
    std::array<double, 11> faxl{};
    const double step = (f0 + npl) / 9.0;
    faxl[1] = f0;
    for (int k = 2; k <= 10; ++k) faxl[k] = faxl[k - 1] - step;
    // The point nearest zero becomes zero when below 1e6 kN, a force of the
    // factors' unit like every other (in N the bound is 1e9).
    const double nearZero = 1e6 * (cmn.FFACT > 0.0 ? cmn.FFACT : 1.0);
    int kmin = 0;
    for (int k = 1; k <= 10; ++k) {
        if (std::fabs(faxl[k]) < nearZero && (kmin == 0 || std::fabs(faxl[k]) < std::fabs(faxl[kmin]))) kmin = k;
    }
    if (kmin != 0) faxl[kmin] = 0.0;

    // Plastic moments.
    std::array<double, 11> mompl{};
    for (int k = 2; k <= 9; ++k) {
        double m = 0.5 * sigy * w;
        for (int call = 1;; ++call) {
            if (call > 100) IterationLimit(cmn);
            double util = Check(cmn, norsok, i, d, t, e, sigy, faxl[k], m);
            if (std::fabs(util - 1.0) < C_0_001) break;
            m = m / util;
        }
        mompl[k] = m;
    }

    // Elastic moments.
    std::array<double, 11> momel{};
    for (int k = 2; k <= 9; ++k) {
        double siga = std::fabs(faxl[k]) / a;
        if (sigy - siga < 0.0) {
            fem::common_write write(cmn);
            write(cmn.NF06, "(/,' **** SR/YLDSRF : Negative bending stress',/,' N,FAXL(N),SIGA,SIGY=',i5,3a)"),
                k, Common::Text(Common::SpacedFull(faxl[k], 10, 3)), Common::Text(Common::SpacedFull(siga, 10, 3)),
                Common::Text(Common::SpacedFull(sigy, 10, 3));
            StopYldsrf(cmn);
        }
        momel[k] = std::min(mompl[k], (sigy - siga) * w);
    }

    for (int k = 1; k <= 10; ++k) {
        cmn.AXLEL(k, i) = faxl[k];
        cmn.AXLPL(k, i) = faxl[k];
        cmn.MOMEL(k, i) = momel[k];
        cmn.MOMPL(k, i) = mompl[k];
    }
    cmn.NONLIN(i) = 10;
}

}  // namespace nobrak
