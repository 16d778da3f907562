// APITipResistance, ICPXXTS and BKM05TS. Single-precision constants are held
// as their widened values; pi/4 is the routines' 0.7853975.
#include "vaskol/curves/TipResistanceMethods.hpp"

#include <algorithm>
#include <cmath>

#include "common/FemRuntime.hpp"
#include "common/InterpolationAndText.hpp"
#include "common/ItemEditing.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"

namespace vaskol {
namespace {
// The zero limit of the checks: 1e-12 kPa for a stress, 1e-12 m for a
// length, in the profile's units.
constexpr double TINY = 1e-12;
// PIQ times a diameter squared gives the area of a circle.
constexpr double PIQ = 0.7853975;
constexpr double S005 = 0.05000000074505806;   // 0.05
constexpr double S0001 = 0.0010000000474974513;  // 0.001

// The stresses, lengths and forces of the trace prints keep a blank before
// them in every unit system (Common::SpacedF), three columns wider than the
// fixed fields they replace.
const char* const kApiTrace =
    "(/,' SR/APITipResistance trace print',/,' MCSAND     SIGZ   PHI   ','   SIGMAX      DIAM      WALL       QINS"
    "       QPLGD       QCORE IDTIP IERR',/,i5,a11,f6.1,a12,2a10,3a12,2i4)";

void WriteApiTrace(VaskolCommon& cmn, int unit, int MCSAND, double SIGZ, double PHI, double SIGMAX, double DIAM,
                   double WALL, double QINS, double QPLGD, double QCORE, int IDTIP, int IERR) {
    using Common::SpacedF;
    using Common::Text;
    fem::common_write write(cmn);
    write(unit, kApiTrace), MCSAND, Text(SpacedF(SIGZ, 11, 1)), PHI, Text(SpacedF(SIGMAX, 12, 1)),
        Text(SpacedF(DIAM, 10, 3)), Text(SpacedF(WALL, 10, 3)), Text(SpacedF(QINS, 12, 1)),
        Text(SpacedF(QPLGD, 12, 1)), Text(SpacedF(QCORE, 12, 1)), IDTIP, IERR;
}
}  // namespace

void APITipResistance(VaskolCommon& cmn, int MCSAND, double SIGZ, double PHI, double SIGMAX, double DIAM,
                      double WALL, double QINS, int IDOPCL, double& QPLGD, double& QCORE, double& QANNU,
                      int& IDTIP, int& IERR) {
    // A non-zero entry IERR is the trace unit; without one, an error trace goes to unit 13.
    const bool traced = IERR != 0;
    const int unit = traced ? IERR : 13;
    IERR = 0;
    // Codes 1 to 4 are set in turn, so the last failing check's code is returned.
    if (MCSAND < 1) IERR = 1;
    if (MCSAND > 2) IERR = 2;
    if (SIGZ < TINY * StressFactor(cmn)) IERR = 3;
    if (PHI < 1.0) IERR = 4;
    if (IERR != 0) return;

    double Nq = 0.0;
    double qlim = 0.0;
    if (MCSAND == 2) {
        // MCSAND 2 interpolates Nq and the limit in phi, held to 20..40 degrees. phi = 32 gives Nq
        // 28 and 6.72 MPa.
        const double phi = std::min(40.0, std::max(20.0, PHI));
        static const double PH[5] = {20.0, 25.0, 30.0, 35.0, 40.0};
        static const double NQ[5] = {8.0, 12.0, 20.0, 40.0, 50.0};
        static const double QL[5] = {1.9, 2.9, 4.8, 9.6, 12.0};
        int ierr = 0;
        INTPOL(5, 1, PH, NQ, phi, Nq, ierr);
        if (ierr == 0) INTPOL(5, 1, PH, QL, phi, qlim, ierr);
        // A failed interpolation writes its message, the trace and the stop text to the run log,
        // then stops the run.
        if (ierr != 0) {
            IERR = ierr;
            // The message went to the console alone; the run log keeps it
            // with the trace and the stop text.
            fem::common_write write(cmn);
            for (int u : {0, cmn.NF18})
                write(u, "(/,' **** SR/APITipResistance : Error from SR/INTPOL  IERR=',i5)"), IERR;
            for (int u : {unit, cmn.NF18})
                WriteApiTrace(cmn, u, MCSAND, SIGZ, PHI, SIGMAX, DIAM, WALL, QINS, QPLGD, QCORE, IDTIP, IERR);
            write(cmn.NF18, "(a)"), "**** Run stopped by SR/APITPS";
            FEM_STOP("**** Run stopped by SR/APITPS");
        }
        // The table's limits in MPa, as stresses of the profile.
        qlim = qlim * 1000.0 * StressFactor(cmn);
        // A positive SIGMAX replaces the table's limit.
        if (SIGMAX > TINY * StressFactor(cmn)) qlim = SIGMAX;
    } else {
        // MCSAND 1 holds phi to 20..35. Nq is 4 phi − 100 from 30 degrees up (40 at 35); below 30
        // it is 11.6 tan²(45° + phi/2) tan phi, and it is never above 40. The limit is 265
        // tan^5.5(45° + phi/2) kPa, capped at 10000.
        const double phi = std::min(35.0, std::max(20.0, PHI));
        const double r = phi * 3.14159 / 180.0;
        Nq = 4.0 * phi - 100.0;
        const double tp = std::tan(PIQ + r / 2.0);
        if (phi < 30.0) Nq = 11.600000381469727 * (tp * tp) * std::tan(r);
        Nq = std::min(40.0, Nq);
        qlim = std::min(10000.0, 265.0 * std::pow(tp, 5.5)) * StressFactor(cmn);
    }

    // The unit tip resistance is Nq SIGZ capped at the limit. For example, Nq 40, SIGZ 100 kPa and
    // a limit of 9600 kPa give 4000 kPa.
    const double q = std::min(Nq * SIGZ, qlim);
    const double A = PIQ * (DIAM * DIAM);
    const double Di = DIAM - 2.0 * WALL;
    const double Ai = PIQ * (Di * Di);
    QPLGD = A * q;
    QANNU = (A - Ai) * q;
    QCORE = QINS;
    // IDTIP is 2 when core plus annulus exceed the plugged capacity, so the plug governs.
    IDTIP = (QINS + QANNU > QPLGD) ? 2 : 1;
    if (IDOPCL == 2) {
        IDTIP = 2;
        QCORE = 0.0;
        QANNU = 0.0;
    }
    if (traced) {
        // For an open pile the trace's core column shows QINS + QANNU, not QCORE.
        const double core = IDOPCL == 2 ? 0.0 : QINS + QANNU;
        WriteApiTrace(cmn, unit, MCSAND, SIGZ, PHI, SIGMAX, DIAM, WALL, QINS, QPLGD, core, IDTIP, IERR);
    }
}

namespace {
// The checks that ICPXXTS and BKM05TS share (codes 3 to 15); cptMax is the
// upper limit of both cone resistances, kPa and m the profile's stress of
// 1 kPa and length of 1 m.
int CheckTipInput(int code, double SIGZ, double DR, double CPTTIP, double CPTAVR, double DIAM, double WALL,
                  int IDOPCL, double cptMax, double kPa, double m) {
    // Each failing check overwrites code, so the last failing check is returned; if all pass, the
    // entry code is kept.
    if (SIGZ < TINY * kPa) code = 3;
    if (DR < 0.0) code = 4;
    if (DR > 1.5) code = 5;
    if (CPTTIP < TINY * kPa) code = 6;
    if (CPTTIP > cptMax) code = 7;
    if (CPTAVR < TINY * kPa) code = 8;
    if (CPTAVR > cptMax) code = 9;
    if (DIAM < S005 * m) code = 10;
    if (DIAM > 10.0 * m) code = 11;
    if (WALL < S0001 * m) code = 12;
    // The wall may fill the whole section (Di = 0) but not exceed it.
    if (DIAM - 2.0 * WALL < -TINY * m) code = 13;
    if (IDOPCL < 1) code = 14;
    if (IDOPCL > 2) code = 15;
    return code;
}
}  // namespace

void ICPXXTS(VaskolCommon& cmn, int MCSAND, double SIGZ, double DR, double CPTTIP, double CPTAVR, double DIAM,
             double WALL, int IDOPCL, double QINS, double& QPLGD, double& QCORE, double& QANNU, int& IDTIP,
             int& IERR) {
    IERR = 0;
    // Codes 1 and 2 can be overwritten by a later failing shared check.
    if (MCSAND < 3) IERR = 1;
    if (MCSAND > 5) IERR = 2;
    // The constants in kPa (200 MPa, the reference stress 100) and m (the
    // cone diameter 0.036), in the profile's units.
    const double kPa = StressFactor(cmn);
    const double m = LengthFactor(cmn);
    IERR = CheckTipInput(IERR, SIGZ, DR, CPTTIP, CPTAVR, DIAM, WALL, IDOPCL, 200000.0 * kPa, kPa, m);
    fem::common_write write(cmn);
    // An error returns with the outputs unchanged and writes no trace.
    if (IERR != 0) {
        // To the console as before, and to the run log.
        for (int u : {0, cmn.NF18}) write(u, "(/,' **** SR/ICPXXTS ERROR   IERR =',i6)"), IERR;
        return;
    }
    const bool v3 = MCSAND == 3;
    const double A = PIQ * (DIAM * DIAM);
    const double Di = DIAM - 2.0 * WALL;
    const double Ai = PIQ * (Di * Di);
    double core = 0.0;
    // For a closed pile the factor 1 − 0.5 log10(D/0.036 m) falls with diameter. It is floored at
    // 0.13 (MCSAND 3) or 0.3; D = 0.36 m gives 0.5 CPTAVR.
    if (IDOPCL == 2) {
        const double low = v3 ? 0.12999999523162842 : 0.30000001192092896;
        QPLGD = A * std::max((1.0 - 0.5 * std::log10(DIAM / (0.036 * m))) * CPTAVR, low * CPTAVR);
        QCORE = 0.0;
        QANNU = 0.0;
        IDTIP = 2;
    } else {
        // The plug criterion's 2.0 (Dr - 0.3) is a diameter in m.
        const bool plugged = v3 ? DIAM < 2.0 * (DR - 0.30000001192092896) * m
                                : (Di <= 2.0 * (DR - 0.30000001192092896) * m &&
                                   Di / (0.036 * m) <= 0.08299999684095383 * CPTAVR / (100.0 * kPa));
        const double low = v3 ? 0.06499999761581421 : 0.15000000596046448;
        // The open pile's factor is half the closed one's, with floors of 0.065 or 0.15.
        const double Qp = A * std::max((0.5 - 0.25 * std::log10(DIAM / (0.036 * m))) * CPTAVR, low * CPTAVR);
        const double Qa = (A - Ai) * CPTTIP;
        // When plugged, QPLGD is the larger of plug and annulus. The total is annulus plus QINS,
        // but becomes 1.5 QPLGD when QPLGD exceeds that sum; QCORE is the total less the annulus.
        if (plugged) {
            QPLGD = std::max(Qp, Qa);
            double c = Qa + QINS;
            if (QPLGD > c) c = 1.5 * QPLGD;
            QCORE = c - Qa;
            IDTIP = 2;
            core = c;
        } else {
            // When unplugged and the annulus exceeds the plug, the plugged capacity is 1.5 times
            // the annulus.
            QPLGD = Qp;
            if (Qp < Qa) QPLGD = 1.5 * Qa;
            QCORE = 0.0;
            IDTIP = 1;
            core = Qa;
        }
        QANNU = Qa;
    }
    // The trace goes to NF16 on every success; its core column shows the plugged total, or the
    // annulus when unplugged.
    write(cmn.NF16,
          "(/,' Routine ICPXXTS trace print',/,' MCSAND     SIGZ   DR','      CPTTIP     CPTAVR      DIAM      WALL"
          " IDOPCL   QINS',/,i5,a11,f6.2,2a11,2a10,i5,1p,e12.3,/,'   QPLGD      QCORE     IDTIP   IERR',/,2e11.3,"
          "0p,i5,i6)"),
        MCSAND, Common::Text(Common::SpacedF(SIGZ, 11, 1)), DR, Common::Text(Common::SpacedF(CPTTIP, 11, 0)),
        Common::Text(Common::SpacedF(CPTAVR, 11, 0)), Common::Text(Common::SpacedF(DIAM, 10, 3)),
        Common::Text(Common::SpacedF(WALL, 10, 3)), IDOPCL, QINS, QPLGD, core, IDTIP, IERR;
}

void BKM05TS(VaskolCommon& cmn, double SIGZ, double DR, double CPTTIP, double CPTAVR, double DIAM, double WALL,
             int IDOPCL, double QINS, double QICLAY, double L, double PA, double& QPLGD, double& QCORE,
             double& QANNU, int& IDTIP, int& IERR) {
    // A positive entry IERR is the trace unit; IERR then takes the checks' code.
    const int unit = IERR;
    // Both cone resistances may reach 2000 PA.
    IERR = CheckTipInput(0, SIGZ, DR, CPTTIP, CPTAVR, DIAM, WALL, IDOPCL, 2000.0 * PA, StressFactor(cmn),
                         LengthFactor(cmn));
    fem::common_write write(cmn);
    if (IERR != 0) {
        for (int u : {0, cmn.NF18}) write(u, "(/,' **** SR/BKM05TS ERROR   IERR =',i6)"), IERR;
        return;
    }
    const double A = PIQ * (DIAM * DIAM);
    const double Di = DIAM - 2.0 * WALL;
    const double Ai = PIQ * (Di * Di);
    if (IDOPCL == 2) {
        // For a closed pile, DR = 1 gives QPLGD = 0.4 A CPTAVR.
        QPLGD = A * 0.800000011920929 * CPTAVR / (1.0 + DR * DR);
        QCORE = 0.0;
        QANNU = 0.0;
        IDTIP = 2;
    } else {
        // For an open pile, DR = 1 gives 0.7/4 = 0.175 of A CPTAVR.
        QPLGD = A * 0.699999988079071 * CPTAVR / (1.0 + 3.0 * (DR * DR));
        const double Qa = (A - Ai) * CPTTIP;
        // k rises with L/Di and is capped at 3, so L/Di = 5 gives 2. k = 1 makes QCORE equal QINS,
        // and larger k scales the difference from QICLAY.
        const double k = std::fmin(3.0, 1.0 + 0.20000000298023224 * L / Di);
        QCORE = QICLAY + k * (QINS - QICLAY);
        // IDTIP is 2 when core plus annulus exceed the plugged capacity.
        IDTIP = (QCORE + Qa > QPLGD) ? 2 : 1;
        QANNU = Qa;
    }
    if (unit > 0) {
        write(unit,
              "(/,' Routine BKM05TS trace print',/,'       SIGZ   DR','      CPTTIP     CPTAVR      DIAM      WALL"
              " IDOPCL   QINS       QICLAY',/,a11,f6.2,2a11,2a10,i5,1p,2e12.3,/,'   QPLGD      QCORE     IDTIP   IERR',"
              "/,2e11.3,0p,i6,i7)"),
            Common::Text(Common::SpacedF(SIGZ, 11, 1)), DR, Common::Text(Common::SpacedF(CPTTIP, 11, 0)),
            Common::Text(Common::SpacedF(CPTAVR, 11, 0)), Common::Text(Common::SpacedF(DIAM, 10, 3)),
            Common::Text(Common::SpacedF(WALL, 10, 3)), IDOPCL, QINS, QICLAY, QPLGD, QCORE, IDTIP, IERR;
    }
}

}  // namespace vaskol
