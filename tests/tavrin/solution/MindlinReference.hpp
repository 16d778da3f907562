#pragma once
// Mindlin's point-load solution of the homogeneous elastic half-space (1936),
// written independently of the program's form, for the reference values of
// the interaction tests.
#include <cmath>

namespace mindlintest {

// Mindlin (1936), point force in a homogeneous half-space, written with the
// shear modulus G: displacement (ux, uy, uz) at (x, y, z) for a force at
// depth c on the axis, per unit force in direction `dir` (0 x, 2 z).
struct Disp {
    double ux, uy, uz;
};
inline Disp Mindlin(double x, double y, double z, double c, double G, double nu, int dir) {
    const double pi = 3.14159265358979323846;
    const double R1 = std::sqrt(x * x + y * y + (z - c) * (z - c));
    const double R2 = std::sqrt(x * x + y * y + (z + c) * (z + c));
    const double f = 1.0 / (16.0 * pi * G * (1.0 - nu));
    const double m = 3.0 - 4.0 * nu, n = 4.0 * (1.0 - nu) * (1.0 - 2.0 * nu);
    const double T = R2 + z + c;
    if (dir == 2) {
        const double q = (z - c) / std::pow(R1, 3) + m * (z - c) / std::pow(R2, 3) - n / (R2 * T) +
                         6.0 * c * z * (z + c) / std::pow(R2, 5);
        const double uz = f * (m / R1 + (8.0 * (1.0 - nu) * (1.0 - nu) - m) / R2 +
                               (z - c) * (z - c) / std::pow(R1, 3) +
                               (m * (z + c) * (z + c) - 2.0 * c * z) / std::pow(R2, 3) +
                               6.0 * c * z * (z + c) * (z + c) / std::pow(R2, 5));
        return {f * x * q, f * y * q, uz};
    }
    const double ux = f * (m / R1 + 1.0 / R2 + x * x / std::pow(R1, 3) + m * x * x / std::pow(R2, 3) +
                           2.0 * c * z / std::pow(R2, 3) * (1.0 - 3.0 * x * x / (R2 * R2)) +
                           n / T * (1.0 - x * x / (R2 * T)));
    const double uy = f * x * y *
                      (1.0 / std::pow(R1, 3) + m / std::pow(R2, 3) - 6.0 * c * z / std::pow(R2, 5) -
                       n / (R2 * T * T));
    const double uz = f * x *
                      ((z - c) / std::pow(R1, 3) + m * (z - c) / std::pow(R2, 3) -
                       6.0 * c * z * (z + c) / std::pow(R2, 5) + n / (R2 * T));
    return {ux, uy, uz};
}

inline double Q(double nu) { return 0.125 / (4.0 * std::atan(1.0)) * (1.0 + nu) / (1.0 - nu); }

// The 3 x 3 matrix (column-major: displacement i per force j) for the
// receiver at offset (dx, dy) from the source, modulus E.
inline void MindlinMatrix(double dx, double dy, double z, double c, double E, double nu, double V[9]) {
    const double G = E / (2.0 * (1.0 + nu));
    const Disp fx = Mindlin(dx, dy, z, c, G, nu, 0);
    const Disp fyr = Mindlin(dy, dx, z, c, G, nu, 0);
    const Disp fz = Mindlin(dx, dy, z, c, G, nu, 2);
    const double v[9] = {fx.ux, fx.uy, fx.uz, fyr.uy, fyr.ux, fyr.uz, fz.ux, fz.uy, fz.uz};
    for (int i = 0; i < 9; ++i) V[i] = v[i];
}

}  // namespace mindlintest
