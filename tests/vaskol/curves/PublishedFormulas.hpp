#pragma once
// Published formulas written in their own textbook form, for the tests of
// the curve routines.
#include <algorithm>
#include <cmath>

namespace curvetest {

// The recommended practice's sand coefficients C1, C2, C3 (alpha = phi/2,
// beta = 45 + phi/2, K0 = 0.4, Ka = tan^2(45 - phi/2)), in the practice's
// own notation: pus = (C1 z + C2 D) gamma z, pud = C3 D gamma z; here as
// stresses (divided by D) and with gamma z = sigv. pi is the routines'
// 3.14159, 0.4 and pi/4 their single-precision values.
inline double ApiSandPu(double phiDeg, double z, double sigv, double D) {
    const double pi = 3.141590118408203;
    const double f = phiDeg / 180 * pi;
    const double a = f / 2, b = 0.7853975296020508 + f / 2, K0 = 0.4000000059604645;
    const double Ka = std::pow(std::tan(b - f), 2);
    const double C1 = std::pow(std::tan(b), 2) * std::tan(a) / std::tan(b - f) +
                      K0 * (std::tan(f) * std::sin(b) / (std::cos(a) * std::tan(b - f)) +
                            std::tan(b) * (std::tan(f) * std::sin(b) - std::tan(a)));
    const double C2 = std::tan(b) / std::tan(b - f) - Ka;
    const double C3 = Ka * (std::pow(std::tan(b), 8) - 1) + K0 * std::tan(f) * std::pow(std::tan(b), 4);
    return std::min((C1 * z + C2 * D) * sigv / D, C3 * sigv);
}

}  // namespace curvetest
