// R5AXCAP, API84SS, API87SC and BKM05SS. Single-precision constants are held
// as their widened values.
#include "vaskol/curves/AxialCapacityByLayer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveAccess.hpp"
#include "vaskol/curves/SkinFrictionMethods.hpp"
#include "vaskol/curves/TipResistanceMethods.hpp"

namespace vaskol {
namespace {
// The zero limit of the methods' checks: 1e-12 kPa for a stress, 1e-12 m for
// a length, in the profile's units; a ratio takes it as it stands.
constexpr double TINY = 1e-12;
constexpr double S01 = 0.10000000149011612;  // 0.1
}  // namespace

void API84SS(VaskolCommon& cmn, double SIGZ, double PHI, int IOC, double& TAUCMP, double& TAUTNS, int& IERR) {
    const int unit = IERR;
    const double kPa = StressFactor(cmn);
    IERR = 0;
    if (SIGZ < TINY * kPa) IERR = 1;
    if (PHI < 10.0) IERR = 2;
    if (IOC < 1) IERR = 3;
    if (IOC > 2) IERR = 4;
    if (IERR != 0) return;
    const double phi = std::min(40.0, std::max(20.0, PHI));
    const double delta = (phi - 5.0) * 3.14159 / 180.0;
    const double K = IOC == 1 ? 0.8 : 1.0;
    double f = std::min(115.0, std::max(48.0, 3.3499999046325684 * PHI - 19.0)) * cmn.ATMPRS / 101.30000305175781;
    if (f <= TINY * kPa) f = std::max(48.0, std::min(115.0, 3.3499999046325684 * phi - 19.0)) * kPa;
    TAUCMP = std::min(K * SIGZ * std::tan(delta), f);
    TAUTNS = std::min(K * SIGZ * std::tan(delta), f);
    if (unit > 0) {
        fem::common_write write(cmn);
        write(unit,
              "(/,' Routine API84SS trace print',/,'   SIGZ       PHI','   IOC   TAUCMP     TAUTNS',/,1p,e11.3,0p,"
              "f7.1,i4,1x,1p,2e11.3)"),
            SIGZ, PHI, IOC, TAUCMP, TAUTNS;
    }
}

void API87SC(VaskolCommon& cmn, double SIGZ, double SU, double& TAUSKN, int& IERR) {
    const int unit = IERR;
    const double kPa = StressFactor(cmn);
    IERR = 0;
    if (SIGZ < TINY * kPa) IERR = 1;
    if (SU < TINY * kPa) IERR = 2;
    if (IERR != 0) return;
    const double psi = SU / SIGZ;
    double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
    alpha = std::min(1.0, alpha);
    TAUSKN = alpha * SU;
    if (unit > 0) {
        fem::common_write write(cmn);
        write(unit, "(/,' Routine API87SC trace print',/,'   SIGZ   ','      SU         TAUSKN',/,1p,3e11.3)"), SIGZ,
            SU, TAUSKN;
    }
}

void BKM05SS(VaskolCommon& cmn, double SIGZ, double DR, double ZTIP, double ZLAY, int IOC, double& TAUCMP,
             double& TAUTNS, int& IERR) {
    const int unit = IERR;
    IERR = 0;
    const double base = cmn.ZSEA + cmn.SCRGEN;
    double ztip = ZTIP - base;
    const double znow = ZLAY - base;
    if (ztip < znow) ztip = znow;
    if (SIGZ < TINY * StressFactor(cmn)) IERR = 1;
    // A relative density below 0.1 gives the floor 0.1 SIGZ; below 0 it is
    // refused.
    if (DR > 2.0 || DR < 0.0) IERR = 2;
    if (ztip - znow < -TINY * LengthFactor(cmn)) IERR = 3;
    if (IOC != 1 && IOC != 2) IERR = 4;
    if (IERR != 0) return;
    const double ftip = IOC == 2 ? 1.600000023841858 : 1.0;
    const double fmat = cmn.MATPIL == 2 ? 1.2000000476837158 : 1.0;
    const double pa = 100.0 * StressFactor(cmn);  // the reference stress 100 kPa
    const double b = pa * std::pow(SIGZ / pa, 0.25) * 2.0999999046325684 *
                     std::pow(std::max(TINY, DR - S01), 1.7000000476837158) * ftip * fmat * znow / ztip;
    TAUTNS = std::max(S01 * SIGZ, b);
    TAUCMP = std::max(S01 * SIGZ, 1.2999999523162842 * b);
    if (unit > 0) {
        fem::common_write write(cmn);
        write(unit,
              "(/,' Routine BKM05SS trace print',/,'   SIGZ       DR    ','     ZTIP       ZNOW     IDOPCL  TAUCMP     "
              "  TAUTNS ',/,1p,4e11.3,0p,i4,1p,2e13.3)"),
            SIGZ, DR, ztip, znow, IOC, TAUCMP, TAUTNS;
    }
}

namespace {

[[noreturn]] void Terminate(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** Error termination by SR/R5AXCAP')");
    FEM_STOP("");
}

// A method's error: its error line and legend to the run log and the listing.
[[noreturn]] void MethodError(VaskolCommon& cmn, const char* line, const char* legend, int layer, int ierr) {
    fem::common_write write(cmn);
    for (int u : {cmn.NF18, cmn.NF16}) write(u, line), layer, ierr;
    for (int u : {cmn.NF18, cmn.NF16}) write(u, legend);
    Terminate(cmn);
}

[[noreturn]] void UnknownMethod(VaskolCommon& cmn, int main, const std::string& name) {
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** SR/R5AXCAP : Unknown calculation method',/,' Main layer, method =',i4,2x,a6)"), main,
        Field(name, 6);
    Terminate(cmn);
}

[[noreturn]] void TipCodeError(VaskolCommon& cmn, const char* line, int layer, int code) {
    fem::common_write write(cmn);
    write(cmn.NF18, line), layer, code;
    Terminate(cmn);
}

const char* const kLegendApiSand =
    "(/,' Error codes from this routine are:',/,' 1 = SIGZ < EPS   2 = PHI < 10 degr   3 = Open/closed code',' "
    "error')";
const char* const kLegendApiClay = "(/,' Error codes from this routine are:',/,' 1 = SIGZ < EPS   2 = Su < EPS')";
const char* const kLegendBkmSand =
    "(/,' Error codes from this routine are:',/,' 1 = SIGZ < EPS   2 = Dr < 0.1 or Dr > 2.0',/,' 3 = Present layer "
    "is below pile tip',/,' 4 = Open/closed pile tip code error')";
const char* const kLegendIcpSand =
    "(/,' Error codes from this routine are:',/,' -1 or -2 = MCSAND error   1 = SIGZ < EPS   2 = QCPT < EPS',/,' 3 "
    "= DISTH < -EPS   4 = Radius < 0.01m   5 = Wall < 1mm',/,' 6 = DELTAF < EPS and D50 < EPS  7 = Open/closed "
    "code error',/,' 8 = Radius-Wall is negative')";
const char* const kLegendIcpClay =
    "(/,' Error codes from this routine are:',/,' 1 = SIGZ < EPS   2 = H/R < 8   3 = Ip < 0.1 %',/,' 4 = OCR < 0.1 "
    "and SuCMP < EPS  5 = St < 0.9',/,' 100+N = SR/INTPOL error')";
const char* const kLegendBkmClay =
    "(/,' Error codes from this routine are:',/,' 1 = SIGZ < EPS   2 = Ip < EPS   3 = Su < EPS',/,' 4 or 5 = "
    "Open/closed pile tip code error')";
const char* const kLegendApiTip =
    "(/,' Error codes from this routine are:',/,' 1,2 = MCSAND error   3 = SIGZ < EPS   4 = PHI < 1 degree')";
const char* const kLegendIcpTip =
    "(/,' Error codes from this routine are:',/,' 1,2 = MCSAND error   3 = SIGZ < EPS   4 = Dr < 0.0',/,' 5 = Dr > "
    "1.5   6-9 = CPT qc problem  10 = DIAm < 0.05m',/,' 11 = DIAM > 10m   12 = WALL < 1mm   13 = DIAINS < 0.0',/,' "
    "14,15 = Open/closed tip code error')";
const char* const kLegendBkmTip =
    "(/,' Error codes from this routine are:',/,' 1,2 = MCSAND error   3 = SIGZ < EPS   4 = Dr < 0.0',/,' 5 = Dr > "
    "1.5   6-9 = CPT qc problem  10 = DIAM < 0.05m',/,' 11 = DIAM > 10m   12 = WALL < 1mm   13 = DIAINS < 0.0',/,' "
    "14,15 = Open/closed tip code error')";

// The inner skin friction of an open pile whose tip stands at the level of
// layer i: the compression unit skin friction of each layer over the inner
// wall (diameter Di) of its part above that level.
double InnerSkinFriction(VaskolCommon& cmn, int i, double Di) {
    const double tip = cmn.R5ZLAY(i);
    double sum = 0.0;
    for (int j = 1; j <= i; ++j) {
        const double top = j == 1 ? cmn.ZSEA : cmn.ZBOTM(j - 1);
        const double length = std::min(cmn.ZBOTM(j), tip) - top;
        if (length > 0.0) sum += cmn.R5TAUC(j) * length;
    }
    return cmn.PI * Di * sum;
}

// The API-93 tip of an open pile at one layer: plugged (the full area) or
// the inner skin friction and the annulus, whichever is less.
struct OpenTip {
    int layer;
    double z, plugged, inner, annulus;
    bool plugs;
};

// Which tip governs the open pile's API-93 layers: a table in the listing,
// the counts and the tip layer's case in the run log.
void ReportOpenTips(VaskolCommon& cmn, const std::vector<OpenTip>& tips) {
    if (tips.empty()) return;
    fem::common_write write(cmn);
    write(cmn.NF16,
          "(/,' API-93 TIP OF THE OPEN PILE   DIAMP =',a9,'  WALL =',a9,/,' The plug holds where the inner skin "
          "friction and the annulus exceed',' the plugged tip;',/,' else these two are the tip.',/,/,' LAYER    "
          "   ZLAY  PLUGGED TIP INNER FRICT.  ANNULUS TIP  GOVERNS')"),
        Common::Text(Common::SpacedF(cmn.DIAMP, 9, 3)), Common::Text(Common::SpacedF(cmn.WALL, 9, 4));
    int plugged = 0;
    for (const OpenTip& t : tips) {
        if (t.plugs) ++plugged;
        // The level keeps a blank before it in every length unit.
        write(cmn.NF16, "(i6,a11,1p,3e13.4,2x,a)"), t.layer, Common::Text(Common::SpacedF(t.z, 11, 2)), t.plugged,
            t.inner, t.annulus, t.plugs ? "PLUGGED" : "INNER FRICTION + ANNULUS";
    }
    write(cmn.NF18,
          "(' +++++ SR/R5AXCAP : API-93 OPEN PILE TIP PLUGGED IN',i4,' LAYERS,',' INNER FRICTION + ANNULUS IN',i4,"
          "' LAYERS')"),
        plugged, static_cast<int>(tips.size()) - plugged;
    for (const OpenTip& t : tips) {
        const double top = t.layer == 1 ? cmn.ZSEA : cmn.ZBOTM(t.layer - 1);
        // A tip on a layer bottom lies in the layer above it in every length
        // unit: the levels are compared to a billionth of the layer, so that
        // the rounding of the bottom in the file's unit does not move it.
        const double near = 1e-9 * std::fabs(cmn.ZBOTM(t.layer) - top);
        if (!(cmn.ZTIP > top + near && cmn.ZTIP <= cmn.ZBOTM(t.layer) + near)) continue;
        write(cmn.NF18, "(' +++++ SR/R5AXCAP : AT THE PILE TIP ZTIP =',a10,' (LAYER',i4,'): ',a)"),
            Common::Text(Common::SpacedF(cmn.ZTIP, 10, 3)), t.layer,
            t.plugs ? "PLUGGED" : "NOT PLUGGED, INNER FRICTION + ANNULUS";
    }
}

}  // namespace

void R5AXCAP(VaskolCommon& cmn) {
    // EPS tests the angles; a stress is tested against EPS kPa, a length
    // against EPS m.
    const double EPS = cmn.EPS;
    const double epsStress = EpsStress(cmn);
    const double epsLength = EpsLength(cmn);
    const double PI = cmn.PI;
    const int IOC = cmn.WALL / cmn.DIAMP > 0.25 ? 2 : 1;
    const double R = cmn.DIAMP / 2.0;
    const double rstar = IOC == 1 ? std::sqrt(R * R - (R - cmn.WALL) * (R - cmn.WALL)) : R;
    const double A = cmn.DIAMP * cmn.DIAMP * PI / 4.0;
    // The capacity of a soil plug large enough that the plugged tip governs
    // (ICP-05, BKM-05) and the clay core's capacity of the BKM tip, forces in
    // kN, in the profile's units. The API-93 tip of an open pile takes the
    // pile's inner skin friction instead.
    const double QINS = 1000000.0 * ForceFactor(cmn);
    const double QICLAY = 500000.0 * ForceFactor(cmn);

    std::vector<OpenTip> openTips;
    for (int i = 1; i <= cmn.NUMLAY; ++i) {
        const double sig = cmn.R5SIGZ(i);
        if (sig < epsStress) continue;
        const int m = LayerType(cmn, i);
        const std::string method = MainLayerMethod(cmn, m);
        const bool none = method == "      ";
        const bool api = method == "API-93";
        const bool icp = method == "ICP-05";
        const bool bkm = method == "BKM-05";
        const double su = cmn.R5SU(i) * cmn.SFSU;
        const double phi = std::atan(std::tan(cmn.R5PHI(i) * PI / 180.0) * cmn.SFTPHI) * 180.0 / PI;
        const bool sand = cmn.R5PHI(i) > EPS;
        double h = cmn.ZTIP - cmn.R5ZLAY(i);
        if (h < epsLength) h = epsLength;
        double rat = h / rstar;
        if (rat < 8.0) rat = 8.0;

        // Skin friction.
        if (!(cmn.R5TAUC(i) + cmn.R5TAUT(i) > epsStress) && !none) {
            double tc = 0.0, tt = 0.0;
            int ierr = 0;
            if (api && sand) {
                API84SS(cmn, sig, phi, IOC, tc, tt, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/API84SS. Layer,IERR=',2i5)", kLegendApiSand,
                                i, ierr);
            } else if (api) {
                API87SC(cmn, sig, su, tc, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/API87SC. Layer,IERR=',2i5)", kLegendApiClay,
                                i, ierr);
                tt = tc;
            } else if (icp && sand) {
                ICP05SS(cmn, 4, sig, cmn.R5CPT(i), h, R, cmn.WALL, cmn.R5DELF(i), 0.0, IOC, tc, tt, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/ICP05SS. Layer,IERR=',2i5)", kLegendIcpSand,
                                i, ierr);
            } else if (icp) {
                double ocr = 0.0;
                ICP96SC(cmn, sig, ocr, su, cmn.R5ST(i), cmn.R5PLI(i), rat, tc, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/ICP96SC. Layer,IERR=',2i5)", kLegendIcpClay,
                                i, ierr);
                tt = tc;
            } else if (bkm && sand) {
                BKM05SS(cmn, sig, cmn.R5DR(i), cmn.ZTIP, cmn.R5ZLAY(i), IOC, tc, tt, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/BKM05SS. Layer,IERR=',2i5)", kLegendBkmSand,
                                i, ierr);
            } else if (bkm) {
                BKM05SC(cmn, sig, su, cmn.R5PLI(i), IOC == 1 ? 1 : 0, tc, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/BKM05SC. Layer,IERR=',2i5)", kLegendBkmClay,
                                i, ierr);
                tt = tc;
            } else {
                UnknownMethod(cmn, m, method);
            }
            cmn.R5TAUC(i) = tc;
            cmn.R5TAUT(i) = tt;
        }

        // Tip resistance.
        if (cmn.R5QTIP(i) > epsStress || none) continue;
        if (sand) {
            double qp = 0.0, qc = 0.0, qa = 0.0;
            int tip = 0;
            int ierr = 0;
            if (api) {
                const double inner = IOC == 1 ? InnerSkinFriction(cmn, i, cmn.DIAMP - 2.0 * cmn.WALL) : 0.0;
                APITipResistance(cmn, 2, sig, phi, 0.0, cmn.DIAMP, cmn.WALL, inner, IOC, qp, qc, qa, tip, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/APITipResistance. Layer,IERR=',2i5)",
                                kLegendApiTip, i, ierr);
                if (tip != 2 && tip != 1)
                    TipCodeError(cmn, "(/,' **** SR/R5AXCAP : Tip code error in SR/APITipResistance',/,' Layer,ITIP=',2i5)",
                                 i, tip);
                // A plug that does not hold: the inner skin friction and the
                // annulus are the tip.
                cmn.R5QTIP(i) = (tip == 2 ? qp : inner + qa) / A;
                if (IOC == 1) openTips.push_back({i, cmn.R5ZLAY(i), qp, inner, qa, tip == 2});
            } else if (icp) {
                ICPXXTS(cmn, 4, sig, cmn.R5DR(i), cmn.R5CPT(i), cmn.R5CPTA(i), cmn.DIAMP, cmn.WALL, IOC, QINS, qp, qc,
                        qa, tip, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/ICPXXTS. Layer,IERR=',2i5)", kLegendIcpTip, i,
                                ierr);
                cmn.R5QTIP(i) = (tip == 2 ? qp : qa) / A;
            } else if (bkm) {
                BKM05TS(cmn, sig, cmn.R5DR(i), cmn.R5CPT(i), cmn.R5CPTA(i), cmn.DIAMP, cmn.WALL, IOC, QINS, QICLAY,
                        0.5 * cmn.ZTIP, cmn.ATMPRS, qp, qc, qa, tip, ierr);
                if (ierr != 0)
                    MethodError(cmn, "(/,' **** SR/R5AXCAP : Error from SR/BKM05TS. Layer,IERR=',2i5)", kLegendBkmTip, i,
                                ierr);
                if (tip != 2)
                    TipCodeError(cmn, "(/,' **** SR/R5AXCAP : Tip code error in SR/BKM05TS',/,' Layer,ITIP=',2i5)", i,
                                 tip);
                cmn.R5QTIP(i) = qp / A;
            } else {
                UnknownMethod(cmn, m, method);
            }
        } else {
            cmn.R5QTIP(i) = 9.0 * su;
            if (api && IOC == 1) {
                // An open pile in clay by the rule of the sand: the plugged
                // tip (9 Su on the full area) or, where the plug does not
                // hold, the inner skin friction and the annulus.
                const double Di = cmn.DIAMP - 2.0 * cmn.WALL;
                const double plugged = 9.0 * su * A;
                const double inner = InnerSkinFriction(cmn, i, Di);
                const double annulus = 9.0 * su * (A - Di * Di * PI / 4.0);
                const bool plugs = inner + annulus > plugged;
                cmn.R5QTIP(i) = (plugs ? plugged : inner + annulus) / A;
                openTips.push_back({i, cmn.R5ZLAY(i), plugged, inner, annulus, plugs});
            }
            if (icp) {
                const double mm = std::min(cmn.R5CPTA(i), cmn.R5CPT(i));
                cmn.R5QTIP(i) = (IOC == 1 ? 0.4000000059604645 : 0.800000011920929) * mm;
                if (mm < epsStress) cmn.R5QTIP(i) = 9.0 * su;
            }
        }
    }
    ReportOpenTips(cmn, openTips);
}

}  // namespace vaskol
