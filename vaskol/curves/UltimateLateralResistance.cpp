// HANSKC and APILAT. Single-precision constants are held as their widened
// values; formulas are evaluated in the order written.
#include "vaskol/curves/UltimateLateralResistance.hpp"

#include <cmath>

namespace vaskol {
namespace {
constexpr double SMALL = 9.999999974752427e-7;  // 1e-6
constexpr double PI4 = 3.141590118408203;       // 3.14159
constexpr double PIQ = 0.7853975296020508;      // 3.14159 / 4
constexpr double K0S = 0.4000000059604645;      // 0.4
}  // namespace

// Blends surface coefficients (Kq0, Kc0) with deep ones (Kqinf, Kcinf) through the depth ratio
// z/D: at z = 0 Kq equals Kq0, and with depth it tends to Kqinf; the result is Kq times sigv plus
// Kc times c.
double HANSKC(double phi, double c, double z, double sigv, double D) {
    // The exact pi, unlike the PI4 that APILAT uses for degrees.
    const double pi = 4.0 * std::atan(1.0);
    const double t = std::tan(phi);
    // Below the small limit, Kc0 and Nc take their frictionless values pi/2 + 1 and pi + 2 instead
    // of dividing by t.
    const bool small = t < SMALL;
    const double K0 = 1.0 - std::sin(phi);
    const double ep = std::exp((pi / 2.0 + phi) * t) * std::cos(phi) * std::tan(pi / 4.0 + phi / 2.0);
    const double Kq0 = ep - std::exp(-(pi / 2.0 - phi) * t) * std::cos(phi) * std::tan(pi / 4.0 - phi / 2.0);
    const double Kc0 = small ? pi / 2.0 + 1.0 : (ep - 1.0) / t;
    const double tp = std::tan(pi / 4.0 + phi / 2.0);
    const double Nc = small ? pi + 2.0 : (std::exp(pi * t) * (tp * tp) - 1.0) / t;
    const double t2 = t * t;
    const double Kcinf = Nc * (1.5800000429153442 + 4.090000152587891 * (t2 * t2));
    const double Kqinf = Kcinf * K0 * t;
    double dq = Kqinf - Kq0;
    // A difference under the limit becomes 1 so the ratio never divides by zero; at phi = 0, Kq0 =
    // Kqinf = 0, so dq = 1, aq = 0 and Kq stays 0.
    if (dq < SMALL) dq = 1.0;
    const double aq = Kq0 / dq * K0 * std::sin(phi) / std::sin(pi / 4.0 + phi / 2.0);
    double dc = Kcinf - Kc0;
    if (dc < SMALL) dc = 1.0;
    const double ac = 2.0 * Kc0 / dc * std::sin(pi / 4.0 + phi / 2.0);
    // When aq * z / D is 1, Kq is the mean of Kq0 and Kqinf.
    const double Kq = (Kq0 + Kqinf * aq * z / D) / (1.0 + aq * z / D);
    const double Kc = (Kc0 + Kcinf * ac * z / D) / (1.0 + ac * z / D);
    return Kq * sigv + Kc * c;
}

void APILAT(int edition, double c, double J, double phideg, double z, double sigv, double gam, double D,
            int cyclic, double kPa, double m, double& pu, int& error) {
    // Reset first so pu stays 0 after any error; later checks overwrite earlier codes, and only
    // edition returns at once.
    pu = 0.0;
    error = 0;
    // The small limit is 1e-6 kPa for the strength and the stress, 1e-6 m for
    // the depth and the diameter, 1e-6 kN/m3 for the unit weight, 1e-6
    // degrees for the angle.
    if (c < SMALL * kPa && phideg < SMALL) error = 1;
    if (z < SMALL * m) error = 2;
    if (sigv < -SMALL * kPa) error = 3;
    if (D < SMALL * m) error = 4;
    if (cyclic != 0 && cyclic != 1) error = 5;
    if (gam < -SMALL * kPa / m) error = 6;
    if (edition < 1) {
        error = 7;
        return;
    }
    if (error != 0) return;

    // Any cohesion at the limit picks the clay formula even when phideg is given; c = 10, gam = 0,
    // J = 0.5, z = D gives min(90, 35) = 35.
    if (c >= SMALL * kPa) {
        pu = std::fmin(9.0 * c, 3.0 * c + gam * z + J * c * z / D);
        return;
    }
    const double phi = phideg / 180.0 * PI4;
    const double alpha = phi / 2.0;
    const double beta = PIQ + phi / 2.0;
    const double tbf = std::tan(beta - phi);
    const double Ka = tbf * tbf;
    const double tb = std::tan(beta);
    const double ta = std::tan(alpha);
    const double tf = std::tan(phi);
    const double sb = std::sin(beta);
    const double pus = ((D + z * tb * ta) * tb / tbf + K0S * z * tf * sb / (tbf * std::cos(alpha)) +
                        K0S * z * tb * (tf * sb - ta) - Ka * D) *
                       sigv / D;
    const double tb2 = tb * tb;
    const double tb4 = tb2 * tb2;
    // tan(beta) to the eighth by repeated squaring.
    const double tb8 = tb4 * tb4;
    const double pud = (Ka * (tb8 - 1.0) + K0S * tf * tb4) * sigv;
    pu = std::fmin(pus, pud);
}

}  // namespace vaskol
