// ICP05SS, ICP96SC and BKM05SC. Single-precision constants are held as their
// widened values; formulas are evaluated in the order written.
#include "vaskol/curves/SkinFrictionMethods.hpp"

#include <algorithm>
#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/InterpolationAndText.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"

namespace vaskol {
namespace {
// The zero limit of the checks: 1e-12 kPa for a stress, 1e-12 m for a
// length, in the profile's units; an angle or an index takes it as it stands.
constexpr double TINY = 1e-12;
}

void ICP05SS(VaskolCommon& cmn, int MCSAND, double SIGZ, double QCPT, double DISTH, double RAD, double WALL,
             double DELTAF, double D50, int IDOPCL, double& TAUCMP, double& TAUTNS, int& IERR) {
    const int unit = IERR;
    // The constants in kPa (the reference stress 100) and in m, in the
    // profile's units.
    const double kPa = StressFactor(cmn);
    const double m = LengthFactor(cmn);
    IERR = 0;
    if (MCSAND < 4) IERR = -1;
    if (MCSAND > 5) IERR = -2;
    if (SIGZ < TINY * kPa) IERR = 1;
    if (QCPT < TINY * kPa) IERR = 2;
    if (DISTH < -TINY * m) IERR = 3;
    if (RAD < 0.009999999776482582 * m) IERR = 4;
    if (WALL < 0.0010000000474974513 * m) IERR = 5;
    if (DELTAF < TINY && D50 < TINY) IERR = 6;
    if (IDOPCL != 1 && IDOPCL != 2) IERR = 7;
    if (RAD - WALL < -TINY * m) {
        IERR = 8;
        return;
    }
    if (IERR != 0) return;

    // DISTH may be slightly negative (down to −TINY m), so h is floored at TINY m and the height
    // ratio stays positive.
    const double h = std::max(TINY * m, DISTH);
    // An open pile (1) uses the radius of a solid section with the wall's area, sqrt(R² − (R −
    // t)²); a closed pile uses R itself.
    const double rstar = IDOPCL == 1 ? std::sqrt(RAD * RAD - (RAD - WALL) * (RAD - WALL)) : RAD;
    double ratio = h / rstar;
    // The height ratio never goes below 8. For example, h = 1 m over R* = 0.5 m gives 2, which is
    // raised to 8, so ratio^-0.38 never exceeds about 0.45.
    if (ratio < 8.0) ratio = 8.0;

    // eta is qc over the root of the reference stress times SIGZ. For example, qc = 10000 kPa at
    // SIGZ = 100 kPa gives eta = 100.
    const double eta = QCPT / std::sqrt(100.0 * kPa * SIGZ);
    // The divisor is a quadratic in eta floored at 0.02, so it cannot reach zero or turn negative
    // at large eta. For eta = 100 it is 0.0203 + 0.125 − 0.0122 ≈ 0.133.
    const double G = QCPT / std::max(0.019999999552965164,
                                     0.0203000009059906 + 0.0012499999720603228 * eta - 1.2159999869254534e-06 * (eta * eta));
    // The radial stress increase is 2G times a fixed length of about 2e-5 m, divided by the pile
    // radius.
    const double dsigrd = 2.0 * G * (1.9999999494757503e-05 * m) / RAD;
    double delta = DELTAF;
    // Without DELTAF, delta comes from D50 as 23 − 6 log10(D50), held to 23..35 degrees. D50 = 0.1
    // gives 29 and D50 = 0.01 gives 35; check 6 keeps D50 at least TINY here.
    if (DELTAF < TINY) delta = std::min(35.0, std::max(23.0, 23.0 - 6.0 * std::log10(D50)));
    const double tand = std::tan(delta * 3.14159 / 180.0);
    const double sigrc =
        0.028999999165534973 * QCPT * std::pow(SIGZ / (100.0 * kPa), 0.12999999523162842) * std::pow(ratio, -0.3799999952316284);
    TAUCMP = (sigrc + dsigrd) * tand;
    // Tension takes 0.8 of the stationary stress but the full dilation term; an open pile then
    // takes a further factor of 0.9.
    TAUTNS = (0.800000011920929 * sigrc + dsigrd) * tand;
    if (IDOPCL == 1) TAUTNS = TAUTNS * 0.8999999761581421;

    // MCSAND 5 overwrites both results with a formula on the area ratio, which still uses the
    // delta found above.
    if (MCSAND == 5) {
        const double D = 2.0 * RAD;
        const double Di = D - 2.0 * WALL;
        // Ar is the wall's share of the gross area for an open pile and 1 for a closed one. For
        // example, D = 1 m and t = 0.025 m give 1 − 0.95² ≈ 0.0975.
        const double Ar = IDOPCL == 1 ? 1.0 - (Di / D) * (Di / D) : 1.0;
        // The normalized distance is at least 4 sqrt(Ar), which is 4 for a closed pile and about
        // 1.25 for the Ar above.
        const double L = std::max(h / D, 4.0 * std::sqrt(Ar));
        const double common = std::pow(SIGZ / (100.0 * kPa), 0.10000000149011612) * std::pow(Ar, 0.20000000298023224) *
                              std::pow(L, -0.4000000059604645) * tand;
        TAUCMP = 0.023000000044703484 * QCPT * common;
        TAUTNS = 0.01600000075995922 * QCPT * common;
    }

    // Only a positive entry IERR writes the trace; zero or a negative value writes nothing.
    if (unit > 0) {
        // The skin frictions keep a blank before them in every unit system
        // (TAUTNS three columns wider than its f10.3).
        fem::common_write write(cmn);
        write(unit,
              "(/,' Routine ICP05SS trace print',/,'   SIGZ       QCPT','       DISTH      RAD        WALL       "
              "DELTAF     D50',/,1p,7e11.3,/,'   IDOPCL     TAUCMP        TAUTNS',/,0p,i6,2a)"),
            SIGZ, QCPT, DISTH, RAD, WALL, DELTAF, D50, IDOPCL, Common::Text(Common::SpacedF(TAUCMP, 15, 3)),
            Common::Text(Common::SpacedF(TAUTNS, 13, 3));
    }
}

void ICP96SC(VaskolCommon& cmn, double SIGZ, double& OCR, double SUCMP, double ST, double PLI, double RAT,
             double& TAUSKN, int& IERR) {
    // A positive entry IERR names the trace unit; otherwise the listing unit NF16 is used.
    const int unit = IERR > 0 ? IERR : cmn.NF16;
    IERR = 0;
    constexpr double P1 = 0.10000000149011612;  // 0.1
    const double kPa = StressFactor(cmn);
    if (SIGZ < TINY * kPa) IERR = 1;
    if (RAT < 7.989999771118164) IERR = 2;
    if (PLI < P1) IERR = 3;
    // OCR can only be derived from SUCMP, so having neither gives code 4.
    if (OCR < P1 && SUCMP < TINY * kPa) IERR = 4;
    // Code 5 returns at once and overrides the earlier codes; otherwise the last failing check's
    // code stands.
    if (ST < 0.8999999761581421) {
        IERR = 5;
        return;
    }
    if (IERR != 0) return;

    // OCR below 0.1 counts as not given. It is derived from SUCMP/SIGZ, with the index held to
    // 20..30, and written back to the caller. For example, 0.5 at PLI 20 gives b = −1.2, so OCR =
    // exp((−0.693 + 1.2)/0.75) ≈ 1.97, then held to 1..30.
    if (OCR < P1) {
        const double ip = std::min(30.0, std::max(20.0, PLI));
        const double b = -0.8199999928474426 - 0.01899999938905239 * ip;
        OCR = std::exp((std::log(SUCMP / SIGZ) - b) / 0.75);
        OCR = std::min(30.0, std::max(1.0, OCR));
    }
    static const double IP[6] = {0.0, 10.0, 20.0, 30.0, 40.0, 50.0};
    static const double FF[6] = {0.6000000238418579, 0.4699999988079071, 0.3499999940395355,
                                 0.25999999046325684, 0.23999999463558197, 0.2199999988079071};
    double f = 0.0;
    int ierr = 0;
    // f is interpolated linearly between table points, so PLI = 15 gives 0.41. A failure returns
    // 100 plus the interpolation's code.
    INTPOL(6, 1, IP, FF, PLI, f, ierr);
    if (ierr != 0) {
        IERR = 100 + ierr;
        return;
    }
    TAUSKN = (2.200000047683716 + 0.01600000075995922 * OCR - 0.8700000047683716 * std::log10(ST)) *
             std::pow(OCR, 0.41999998688697815) * std::pow(RAT, -0.20000000298023224) * SIGZ * 0.800000011920929 * f;

    fem::common_write write(cmn);
    write(unit,
          "(/,' Routine ICP96SC trace print',/,'   SIGZ       OCR','        SUCMP      ST         PLI        RAT  "
          "      TAUSKN',/,1p,7e11.3)"),
        SIGZ, OCR, SUCMP, ST, PLI, RAT, TAUSKN;
}

void BKM05SC(VaskolCommon& cmn, double SIGZ, double SU, double PLI, int IOPEN, double& TAUSKN, int& IERR) {
    // Any non-zero entry IERR is the trace unit of a successful call.
    const int unit = IERR;
    IERR = 0;
    const double kPa = StressFactor(cmn);
    // Codes 1 to 5 are set in turn, so the last failing check's code is returned.
    if (SIGZ < TINY * kPa) IERR = 1;
    if (PLI < TINY) IERR = 2;
    if (SU < TINY * kPa) IERR = 3;
    if (IOPEN < 0) IERR = 4;
    if (IOPEN > 1) IERR = 5;
    // The stresses keep a blank before them in every unit system (SIGZ and
    // SU three columns wider than their f7.1).
    static const char* const trace =
        "(/,' SR/BKM05SC trace print',/,'      SIGZ       SU     PLI   ','IOPEN    TAUSKN  IERR',/,2a,f7.1,i5,"
        "a,i6)";
    auto spaced = [](double v, int width) { return Common::SpacedF(v, width, 1); };
    if (IERR != 0) {
        // The trace goes to unit 13 and the message to the console, as
        // before; the run log gets both, so that a run without a console
        // keeps them.
        fem::common_write write(cmn);
        // On error TAUSKN has not been computed, so the trace shows the caller's entry value.
        for (int u : {13, cmn.NF18})
            write(u, trace), Common::Text(spaced(SIGZ, 10)), Common::Text(spaced(SU, 10)), PLI, IOPEN,
                Common::Text(spaced(TAUSKN, 11)), IERR;
        for (int u : {0, cmn.NF18}) write(u, "(/,' **** SR/BKM05SC error  IERR=',i5)"), IERR;
        return;
    }
    const double psi = SU / SIGZ;
    // a0 grows with PLI above 10 and is held to 0.2..1; PLI = 30 gives 0.32 × 20^0.3 ≈ 0.79. The
    // 10.00001 floor keeps the base of the power positive.
    const double a0 = std::min(
        1.0, std::max(0.20000000298023224,
                      4.0 * 0.07999999821186066 * std::pow(std::max(PLI, 10.00001) - 10.0, 0.30000001192092896)));
    double alpha;
    // alpha equals a0 below psi 0.25, moves log-linearly to 0.5 at psi 1, then falls as 0.5
    // psi^-0.3, which meets 0.5 at psi 1. psi = 0.5 lies halfway: a0 + 0.5(0.5 − a0).
    if (psi < 0.25) {
        alpha = a0;
    } else if (psi < 1.0) {
        alpha = a0 + (0.5 - a0) * (std::log10(psi) - std::log10(0.25)) / (std::log10(1.0) - std::log10(0.25));
    } else {
        alpha = 0.5 * std::pow(psi, -0.3);
    }
    // A closed pile (IOPEN 0) gets 0.2 sqrt(psi) + 0.8 held to 1..1.25, e.g. 1.2 at psi = 4; an
    // open pile gets 1.
    const double ftip =
        IOPEN == 0 ? std::min(1.25, std::max(1.0, 0.20000000298023224 * std::sqrt(psi) + 0.800000011920929)) : 1.0;
    // TAUSKN never falls below SIGZ times a residual factor 0.06 (PLI − 12)^0.33 held to
    // 0.05..0.2. The base is floored at 0.001 when PLI ≤ 12.
    TAUSKN = std::max(ftip * alpha * SU,
                      std::min(0.20000000298023224,
                               std::max(0.05000000074505806,
                                        0.05999999865889549 *
                                            std::pow(std::max(0.0010000000474974513, PLI - 12.0), 0.33000001311302185))) *
                          SIGZ);
    if (unit != 0) {
        fem::common_write write(cmn);
        write(unit, trace), Common::Text(spaced(SIGZ, 10)), Common::Text(spaced(SU, 10)), PLI, IOPEN,
            Common::Text(spaced(TAUSKN, 11)), IERR;
    }
}

}  // namespace vaskol
