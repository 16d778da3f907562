#include "tavrin/results/CheckSupport.hpp"

#include <cmath>
#include <stdexcept>

#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/results/CodeChecks.hpp"

namespace CodeCheckSupport {

void StopRun(TavrinCommon& cmn) {
    cmn.IERR = -1;
    PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    // PRGLOG ends a run whose error flag is set and does not come back.
    throw std::logic_error("the end report returned after an error");
}

bool TubeProperties(double D, double t, double EA, double EI, double E, double fy, double tol, double pi,
                    TubeSection& s, int& code) {
    code = 0;
    if (D < tol) code = 1;
    if (t < tol) code = 2;
    if (E < tol) code = 3;
    if (fy < tol) code = 4;

    const double Di = D - 2.0 * t;
    s.A = (pi / 4.0) * (D * D - Di * Di);
    s.W = pi * ((D * D) * (D * D) - (Di * Di) * (Di * Di)) / (32.0 * D);
    s.Zp = (D * D * D - Di * Di * Di) / 6.0;
    s.walmod = t;
    if (EA > tol) s.A = EA / E;
    if (EI >= tol) {
        const double I = EI / E;
        s.W = 2.0 * I / D;
        const double b = (D * D) * (D * D) - 64.0 * I / pi;
        if (b < 0.0) {
            code = 6;
            return false;
        }
        const double Dq = std::pow(b, 0.25);
        const double tq = (D - Dq) / 2.0;
        if (tq < tol) code = 7;
        if (tq > D / 2.0) {
            code = 8;
            return false;
        }
        if (code != 0) return false;
        const double De = D - 2.0 * tq;
        s.Zp = (D * D * D - De * De * De) / 6.0;
        s.walmod = tq;
    }
    return true;
}

bool SlendernessReportDue(TavrinCommon& cmn) {
    if (cmn.CCEND == std::array<int, 3>{}) return true;
    return cmn.CCSLND.insert(cmn.CCEND).second;
}

void StoreEarlyResult(TavrinCommon& cmn, double N, double V, double M, double T, double UR) {
    StoreResult(cmn, N, V, M, T, 0.0, 0.0, 0.0, 0.0, 0.0, UR);
}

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

}  // namespace CodeCheckSupport

CodeCheckEnd::CodeCheckEnd(TavrinCommon& cmn, int pile, int element, int end) : cmn_(cmn) {
    cmn_.CCEND = {pile, element, end};
}

CodeCheckEnd::~CodeCheckEnd() { cmn_.CCEND = {}; }
