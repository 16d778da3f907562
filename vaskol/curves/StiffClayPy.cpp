// PYRCK. Its constants are exact doubles; formulas are evaluated in the order
// written.
#include "vaskol/curves/StiffClayPy.hpp"

#include <cmath>

#include "common/InterpolationAndText.hpp"

namespace vaskol {

void PYRCK(VaskolCommon& /*cmn*/, int NZ, const double* ZT, const double* ST, double gam, double D,
           int ICYCL, double ZZ, double ZSCR, int /*trace*/, std::array<double, 11>& P,
           std::array<double, 11>& Y, int& error) {
    // Y starts in steps of 0.005 D with P at zero; any early return leaves this zero-force curve.
    error = 0;
    for (int i = 1; i <= 11; ++i) {
        P[i - 1] = 0.0;
        Y[i - 1] = (i - 1) * 0.005 * D;
    }
    Y[10] = 1000.0 * D;
    // A depth above the scour depth has no soil resistance and keeps the zero forces.
    if (ZSCR > ZZ) return;
    const double H = ZZ - ZSCR;

    // The strength of the clay list at a depth; an empty list has none.
    auto strength = [&](double z, double& s) {
        // An empty list gives code 2, which is reported as error 12.
        if (NZ < 1) return 2;
        int ierr = 0;
        INTPOL(NZ, 1, ZT, ST, z, s, ierr);
        return ierr;
    };

    double SUAVR = 0.0;
    double SUZZ = 0.0;
    // Five samples at the quarter points of H give the average strength; the last sample, at ZZ,
    // is SUZZ.
    for (int j = 0; j <= 4; ++j) {
        double s = 0.0;
        const int ierr = strength(ZSCR + j * H / 4.0, s);
        if (ierr != 0) {
            error = ierr + 10;
            return;
        }
        SUAVR += s;
        SUZZ = s;
    }
    SUAVR = SUAVR / 5.0;

    // The smaller of the wedge capacity PC1 and the flow capacity PC2 governs, and flow = 2 marks
    // that flow governs.
    const double PC1 = gam * D * H + 2.0 * SUAVR * D + 2.83 * SUAVR * H;
    const double PC2 = 11.0 * SUZZ * D;
    double PC = PC1;
    int flow = 1;
    if (PC1 > PC2) {
        PC = PC2;
        flow = 2;
    }

    double SU5D = 0.0;
    // SU5D averages six samples from the scour depth down to 5 D below it.
    for (int j = 0; j <= 5; ++j) {
        double s = 0.0;
        const int ierr = strength(ZSCR + j * D, s);
        if (ierr != 0) {
            error = ierr + 10;
            return;
        }
        SU5D += s;
    }
    SU5D = SU5D / 6.0;

    static const double HD[5] = {0.0, 1.0, 2.0, 4.0, 1000.0};
    static const double AF[5] = {0.2, 0.42, 0.55, 0.6, 0.6};
    static const double BF[5] = {0.2, 0.28, 0.3, 0.3, 0.3};
    double AFACT = 0.0;
    int ierr = 0;
    // AFACT is interpolated in H/D; for example, H/D = 3 gives 0.575.
    INTPOL(5, 1, HD, AF, H / D, AFACT, ierr);
    if (ierr != 0) {
        error = ierr + 20;
        return;
    }

    // The stiffness is halved when SU5D is below 95.8 and doubled above 191.6. It is set before
    // the flow correction that follows, so that correction changes only EPSC.
    double STFK = 271500.0 * H;
    if (SU5D < 95.8) STFK = 0.5 * STFK;
    if (SU5D > 191.6) STFK = 2.0 * STFK;
    if (flow == 2 && SU5D < SUZZ) SU5D = SUZZ;
    double EPSC = 0.005;
    if (SU5D < 95.8) EPSC = 0.007;
    if (SU5D > 191.6) EPSC = 0.004;
    const double YC = EPSC * D;

    if (ICYCL == 0) {
        const double A = AFACT;
        const double Q = A * YC;
        const double half = 0.5 * PC;
        // yk is where the parabola 0.5 PC sqrt(y/YC) meets the line STFK y; the line caps the
        // early points only when that meeting lies within Q.
        const double r = half / STFK / std::sqrt(YC);
        const double yk = r * r;
        P[0] = 0.0;
        for (int j = 1; j <= 4; ++j) {
            Y[j - 1] = (j - 1) * Q / 3.0;
            if (j == 1) continue;
            P[j - 1] = half * std::sqrt(Y[j - 1] / YC);
            if (yk <= Q) P[j - 1] = std::fmin(P[j - 1], STFK * Y[j - 1]);
        }
        for (int j = 5; j <= 8; ++j) {
            // Points 5 to 8 lie at 2.25, 3.5, 4.75 and 6 Q, with the parabola reduced by a
            // softening term.
            Y[j - 1] = Q + 1.25 * Q * (j - 4);
            P[j - 1] = half * std::sqrt(Y[j - 1] / YC) - 0.055 * PC * std::pow((Y[j - 1] - Q) / Q, 1.25);
        }
        Y[8] = 7.0 * Q;
        P[8] = half * std::sqrt(6.0 * A) - 0.411 * PC - 0.0625 * PC * (7.0 * Q - 6.0 * A * YC) / YC;
        // The tenth point, at 18 Q, is floored at zero, and the eleventh repeats its force at 1000
        // D.
        Y[9] = 18.0 * A * YC;
        P[9] = half * std::sqrt(6.0 * A) - 0.411 * PC - 0.75 * PC * A;
        if (P[9] < 0.0) P[9] = 0.0;
    } else {
        double BFACT = 0.0;
        INTPOL(5, 1, HD, BF, H / D, BFACT, ierr);
        if (ierr != 0) {
            error = ierr + 20;
            return;
        }
        const double YP = 4.1 * AFACT * YC;
        const double BPC = BFACT * PC;
        const double kc = 0.4 * STFK;
        // s(y) is 0 at y = 0, peaks at BPC at yq = 0.45 YP, and falls beyond it. Points 6 to 8 lie
        // at 0.5, 0.55 and 0.6 YP.
        const double yq = 0.45 * YP;
        auto s = [&](double y) { return (1.0 - std::pow(std::fabs((y - yq) / yq), 2.5)) * BPC; };
        for (int j = 1; j <= 5; ++j) {
            Y[j - 1] = (j - 1) * yq / 4.0;
            P[j - 1] = s(Y[j - 1]);
            // The line kc y caps these points only when it reaches BPC before yq.
            if (BPC < yq * kc) P[j - 1] = std::fmin(P[j - 1], kc * Y[j - 1]);
        }
        for (int j = 6; j <= 8; ++j) {
            Y[j - 1] = yq + 0.05 * YP * (j - 5);
            P[j - 1] = s(Y[j - 1]);
        }
        Y[8] = 0.7 * YP;
        P[8] = 0.936 * BFACT * PC - 0.085 * PC * (Y[8] - 0.6 * YP) / YC;
        Y[9] = 1.8 * YP;
        P[9] = 0.936 * BFACT * PC - 0.102 * PC * YP / YC;
        if (P[9] < 0.0) P[9] = 0.0;
    }
    P[10] = P[9];
    Y[10] = 1000.0 * D;
}

}  // namespace vaskol
