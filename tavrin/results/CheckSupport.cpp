/*
 * Shared helpers for the tubular member checks: stopping the run, scaling a tolerance into the
 * run's units, tube section properties (with an equivalent wall when EI is given), the opening
 * that the NORSOK and ISO checks share, error lines, and writing the ten CodeCheckResult slots.
 * CheckElementEnd sits on top of these. It rates one pile element end through CODCHK inside a
 * CodeCheckEnd scope, which sets CCEND for the duration of the check. It reuses the last result of
 * an end whose inputs are unchanged, and keeps the pile's largest ratio for each load vector.
 * SlendernessReportDue reads CCEND and the set CCSLND so that the diameter-to-wall message is
 * written once per end.
 */
#include "tavrin/results/CheckSupport.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"

#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace {

constexpr double kTolS = 9.999999974752427e-07;  // 1e-6
constexpr double kPiS = 3.1415927410125732;      // pi
constexpr double k9_999 = 9.99899959564209;

}  // namespace

namespace CodeCheckSupport {

// IERR is set before PRGLOG so that the progress log takes its error path; the throw keeps the
// function from returning, as [[noreturn]] requires.
void StopRun(TavrinCommon& cmn) {
    cmn.IERR = -1;
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    // PRGLOG ends a run whose error flag is set and does not come back.
    throw std::logic_error("the end report returned after an error");
}

// Example with tol = 1e-6 and LENFAC = FRCFAC = 1000: length and force become 1e-3, stress becomes
// 1e-3 / 1e6 = 1e-9, and bending becomes 1e-3 * 1e6 = 1e3.
CheckTolerances ScaledTolerances(const TavrinCommon& cmn, double tol) {
    CheckTolerances t;
    // The member checks' entries of the unit-scaled table (MemberCheckLength,
    // MemberCheckForce), for the tolerance `tol` each check holds.
    t.length = tol * cmn.LENFAC;
    t.force = tol * cmn.FRCFAC;
    // A stress is force per length squared, and a bending stiffness is force times length squared;
    // this matches the units of E, fy and EI.
    t.stress = t.force / (cmn.LENFAC * cmn.LENFAC);
    t.bending = (t.force * cmn.LENFAC) * cmn.LENFAC;
    return t;
}

// Codes 1 to 4 overwrite one another, so the last failing test wins: with both D and fy too small,
// code is 4. Without EI, these codes are left in `code` and true is still returned.
bool TubeProperties(double D, double t, double EA, double EI, double E, double fy, const CheckTolerances& tol,
                    double pi, TubeSection& s, int& code) {
    code = 0;
    if (D < tol.length) code = 1;
    if (t < tol.length) code = 2;
    if (E < tol.stress) code = 3;
    if (fy < tol.stress) code = 4;

    // Di is the inner diameter. Example D = 1.0, t = 0.05: Di = 0.9, A = 0.7854 * 0.19 = 0.1492, W
    // = pi * 0.3439 / 32 = 0.03376, Zp = 0.271 / 6 = 0.04517.
    const double Di = D - 2.0 * t;
    s.A = (pi / 4.0) * (D * D - Di * Di);
    s.W = pi * ((D * D) * (D * D) - (Di * Di) * (Di * Di)) / (32.0 * D);
    s.Zp = (D * D * D - Di * Di * Di) / 6.0;
    s.walmod = t;
    // A given EA replaces the geometric area by EA / E; W and Zp keep the geometric values unless
    // EI is given too.
    if (EA > tol.force) s.A = EA / E;
    if (EI >= tol.bending) {
        const double I = EI / E;
        s.W = 2.0 * I / D;
        const double b = (D * D) * (D * D) - 64.0 * I / pi;
        if (b < 0.0) {
            code = 6;
            return false;
        }
        const double Dq = std::pow(b, 0.25);
        const double tq = (D - Dq) / 2.0;
        if (tq < tol.length) code = 7;
        if (tq > D / 2.0) {
            code = 8;
            return false;
        }
        // Any code from 1 to 4, or 7, stops here, before Zp and walmod are replaced by the
        // equivalent wall.
        if (code != 0) return false;
        const double De = D - 2.0 * tq;
        s.Zp = (D * D * D - De * De * De) / 6.0;
        s.walmod = tq;
    }
    return true;
}

bool OpenMemberCheck(TavrinCommon& cmn, const char* slendernessFormat, double DIAM, double WALL, double EA,
                     double EI, double E, double SIGYLD, const std::array<double, 6>& F, double& UR, int& code,
                     MemberCheckStart& start) {
    // UR is zeroed first, so every early return except the slenderness one leaves a ratio of zero.
    UR = 0.0;
    // NORSOK and ISO use the single-precision tolerance and pi; CODCHK passes the same values to
    // ReportCheckError.
    if (!TubeProperties(DIAM, WALL, EA, EI, E, SIGYLD, ScaledTolerances(cmn, kTolS), kPiS, start.sec, code))
        return false;
    start.D = DIAM;
    start.fy = SIGYLD;
    start.t = start.sec.walmod;
    start.N = F[2];
    start.V = std::sqrt(F[0] * F[0] + F[1] * F[1]);
    start.M = std::sqrt(F[3] * F[3] + F[4] * F[4]);
    start.T = F[5];

    // The ratio uses the wall the check uses (the equivalent wall when EI is given). Example: D =
    // 1.2, t = 0.008 gives 150, which takes the early exit below.
    const double ratio = start.D / start.t;
    // A ratio of exactly 120 goes on to the full check.
    if (!(ratio > 120.0)) return true;
    // Once per element end of the pile results, which rate every end at
    // every increment.
    // The format's four values, each with a blank before it in every unit
    // system (a diameter of 12000 mm fills f10.4).
    if (SlendernessReportDue(cmn)) {
        auto v = [](double x) { return Common::SpacedFull(x, 10, 4); };
        WriteConsoleAndLog(cmn, slendernessFormat, Common::Text(v(DIAM)), Common::Text(v(WALL)),
                           Common::Text(v(start.t)), Common::Text(v(ratio)));
    }
    // The check ends with UR = k9_999 and a record whose stresses and strengths are zero.
    UR = k9_999;
    StoreEarlyResult(cmn, start.N, start.V, start.M, start.T, UR);
    return false;
}

void ReportCheckError(TavrinCommon& cmn, int code, double DIAM, double WALL, double EI, double E, double SIGYLD,
                      const CheckTolerances& tol, double pi) {
    // The equivalent wall of EI, as the section properties find it.
    const double b = (DIAM * DIAM) * (DIAM * DIAM) - 64.0 * (EI / E) / pi;
    // std::max keeps pow defined when b is negative, as it is for code 6.
    const double wall = (DIAM - std::pow(std::max(b, 0.0), 0.25)) / 2.0;
    std::string what;
    double value = 0.0, limit = 0.0;
    switch (code) {
        case 1: what = "DIAMETER BELOW ITS TOLERANCE"; value = DIAM; limit = tol.length; break;
        case 2: what = "WALL THICKNESS BELOW ITS TOLERANCE"; value = WALL; limit = tol.length; break;
        case 3: what = "ELASTIC MODULUS BELOW ITS TOLERANCE"; value = E; limit = tol.stress; break;
        case 4: what = "YIELD STRESS BELOW ITS TOLERANCE"; value = SIGYLD; limit = tol.stress; break;
        case 5: what = "STRESS UNIT CODE OUTSIDE 1 TO 16"; value = cmn.ICCUNI; limit = 16.0; break;
        case 6:
            what = "EI ABOVE THAT OF A SOLID BAR OF THE DIAMETER";
            value = EI;
            limit = pi * (DIAM * DIAM) * (DIAM * DIAM) * E / 64.0;
            break;
        case 7: what = "EQUIVALENT WALL OF EI BELOW ITS TOLERANCE"; value = wall; limit = tol.length; break;
        case 8: what = "EQUIVALENT WALL OF EI ABOVE HALF THE DIAMETER"; value = wall; limit = DIAM / 2.0; break;
        // Any other code, such as 99, writes nothing.
        default: return;
    }
    const std::array<int, 3>& end = cmn.CCEND;
    const fem::str_cref text = Common::Text(what);
    // CCEND is all zeros outside a CodeCheckEnd scope (the destructor resets it), and then the
    // line names no end.
    if (end == std::array<int, 3>{}) {
        WriteConsoleAndLog(cmn, "(' ',a,': VALUE,LIMIT =',1p,2e12.4)", text, value, limit);
    } else {
        WriteConsoleAndLog(cmn, "(' PILE',i4,', ELEMENT',i4,', END',i2,': ',a,': VALUE,LIMIT =',1p,2e12.4)", end[0],
                           end[1], end[2], text, value, limit);
    }
}

bool SlendernessReportDue(TavrinCommon& cmn) {
    if (cmn.CCEND == std::array<int, 3>{}) return true;
    // The set's insert succeeds only the first time for an end. CCSLND is never cleared here, so
    // the message is written once per end for the whole run.
    return cmn.CCSLND.insert(cmn.CCEND).second;
}

void StoreEarlyResult(TavrinCommon& cmn, double N, double V, double M, double T, double UR) {
    StoreResult(cmn, N, V, M, T, 0.0, 0.0, 0.0, 0.0, 0.0, UR);
}

// All ten slots are written, so no value from an earlier check is left behind.
void StoreResult(TavrinCommon& cmn, double N, double V, double M, double T, double axialStress,
                 double bendingStress, double shearStress, double axialStrength, double bendingStrength,
                 double UR) {
    auto& r = cmn.CodeCheckResult;
    r(CodeCheckSlot::AxialForce) = N;
    r(CodeCheckSlot::Shear) = V;
    r(CodeCheckSlot::Moment) = M;
    r(CodeCheckSlot::Torsion) = T;
    r(CodeCheckSlot::AxialStress) = axialStress;
    r(CodeCheckSlot::BendingStress) = bendingStress;
    r(CodeCheckSlot::ShearStress) = shearStress;
    r(CodeCheckSlot::AxialStrength) = axialStrength;
    r(CodeCheckSlot::BendingStrength) = bendingStrength;
    r(CodeCheckSlot::Utilization) = UR;
}

// Example fy = 355, D = 1000, E = 210000, t = 20: x = 0.0845, which falls in the middle branch,
// giving (1.13 - 0.218) * (Zp / W) * fy = 0.912 * (Zp / W) * fy.
double TubeBendingStrength(double fy, double D, double t, double E, double Zp, double W) {
    using namespace TubularFactors;
    const double x = fy * D / (E * t);
    const double s = Zp / W;
    if (x < k0_0517) return fy * s;
    if (x < k0_1034) return (k1_13 - k2_58 * x) * s * fy;
    return (k0_94 - k0_76 * x) * s * fy;
}

}  // namespace CodeCheckSupport

int CheckElementEnd(TavrinCommon& cmn, int pile, int element, int end, int type, double z, const EndForces& forces,
                    double& UR) {
    UR = 0.0;
    // A type outside CRSEC leaves the section all zero, so the check meets a diameter below its
    // tolerance.
    std::array<double, 20> sec{};
    if (type >= 1 && static_cast<std::size_t>(type) <= cmn.CRSEC.size())
        sec = cmn.CRSEC[static_cast<std::size_t>(type - 1)];
    TavrinCommon::CheckedEnd in;
    // The selector, MISC(12), the load vector and the re-analysis flag are part of the match, so a
    // new load vector or selector always checks again.
    in.codes = {cmn.NURCHK, cmn.MISC(12), cmn.LVEC, cmn.IEQRUN != 0 ? 1 : 0};
    in.values = {sec[0], sec[1], sec[4], sec[6], sec[12], sec[11],
                 forces[0], forces[1], forces[2], forces[3], forces[4], forces[5]};
    const std::array<int, 3> key = {pile, element, end};
    const auto last = cmn.CCLAST.find(key);
    // The reuse needs exactly equal doubles for the section values and the forces; any change in a
    // force runs the check again.
    if (last != cmn.CCLAST.end() && last->second.codes == in.codes && last->second.values == in.values) {
        UR = last->second.ratio;
        // Restoring CodeCheckResult gives callers the same slots a fresh check would have left.
        for (std::size_t k = 0; k < 10; ++k) cmn.CodeCheckResult(k + 1) = last->second.result[k];
        return 0;
    }
    int code = 0;
    {
        // CCEND is set only while CODCHK runs, and the destructor clears it even if the check
        // throws.
        const CodeCheckEnd rated(cmn, pile, element, end);
        CODCHK(cmn, cmn.NURCHK, sec[0], sec[1], sec[4], sec[6], sec[12], sec[11], forces, UR, code);
    }
    if (code != 0) {
        // Dropping the kept entry makes the next call for this end check again instead of reusing
        // stale values.
        cmn.CCLAST.erase(key);
        return code;
    }
    in.ratio = UR;
    for (std::size_t k = 0; k < 10; ++k) in.result[k] = cmn.CodeCheckResult(k + 1);
    cmn.CCLAST[key] = in;

    // The maximum record of the pile in the present load vector.
    if (cmn.IEQRUN != 0 || cmn.LVEC < 1 || static_cast<std::size_t>(cmn.LVEC) > cmn.CCMAX.size() || cmn.NPH < 1 ||
        pile < 1 || pile > cmn.NPH)
        return 0;
    auto& records = cmn.CCMAX[static_cast<std::size_t>(cmn.LVEC - 1)];
    // The records of a load vector are created on first use. A change in NPH resets every pile's
    // record in that vector.
    if (records.size() != static_cast<std::size_t>(cmn.NPH)) records.assign(static_cast<std::size_t>(cmn.NPH), {});
    auto& m = records[static_cast<std::size_t>(pile - 1)];
    // A ratio equal to the kept one but for the rounding of the units keeps
    // the earlier end in every unit system.
    if (!Beyond(UR, m[0])) return 0;
    const auto& r = cmn.CodeCheckResult;
    // Record layout: ratio, load vector, axial force, shear, moment, torsion, the three stresses,
    // then the level z of the end.
    m = {UR,
         static_cast<double>(cmn.LVEC),
         r(CodeCheckSlot::AxialForce),
         r(CodeCheckSlot::Shear),
         r(CodeCheckSlot::Moment),
         r(CodeCheckSlot::Torsion),
         r(CodeCheckSlot::AxialStress),
         r(CodeCheckSlot::BendingStress),
         r(CodeCheckSlot::ShearStress),
         z};
    return 0;
}

// Setting CCEND lets SlendernessReportDue and ReportCheckError name this end during the check.
CodeCheckEnd::CodeCheckEnd(TavrinCommon& cmn, int pile, int element, int end) : cmn_(cmn) {
    cmn_.CCEND = {pile, element, end};
}

CodeCheckEnd::~CodeCheckEnd() { cmn_.CCEND = {}; }
