/*
 * Gives the response at a receiver to a unit point force at a source, or only an error code. The
 * inputs are checked first. Source and receiver are then swapped if needed, so that the formulas
 * always see a source no deeper than the receiver. Next come the horizontal distance R, the
 * distance R1 to the receiver and the distance R2 to the image point above the surface. From these
 * come the lateral terms H1, H2, the couplings X, Xr and the vertical term Y, all placed into V.
 */
#include "tavrin/solution/MindlinKernel.hpp"

#include <cmath>
#include <utility>



namespace {
inline double Cube(double x) { return x * x * x; }
inline double Fourth(double x) {
    const double x2 = x * x;
    return x2 * x2;
}
inline double Fifth(double x) {
    const double x2 = x * x;
    return x2 * x2 * x;
}
}  // namespace

void MINDSP(double c, double dx, double dy, double z, double E0, double k, double r, double nu,
            double dmin, double onAxis, double V[9], int& code) {
    code = 0;
    // Each check overwrites code, so the last failing one wins: nu = -1 with z = -1 returns 7.
    if (nu < 0.0) code = 1;
    if (nu > 0.5) code = 2;
    if (E0 < 0.0) code = 4;
    if (k < 0.0) code = 5;
    if (c < 0.0) code = 6;
    if (z < 0.0) code = 7;
    if (r < 0.009999999776482582) code = 8;
    if (r > 100.0) code = 9;

    // With c > z the depths trade places and the offset is negated, so it still runs from the new
    // source to the new receiver.
    const bool exchanged = c > z;
    if (exchanged) {
        std::swap(c, z);
        dx = -dx;
        dy = -dy;
    }
    const double R = std::sqrt(dx * dx + dy * dy);
    const double R1 = std::sqrt(R * R + (z - c) * (z - c));
    const double R2 = std::sqrt((z + c) * (z + c) + R * R);
    // Tested last, after the swap: a pair closer than dmin reports 3 even when another check
    // failed.
    if (R1 < dmin) code = 3;
    if (code != 0) return;

    double co = 1.0, si = 0.0;
    // On the source's vertical the direction defaults to x (co 1, si 0), which avoids dividing by
    // a zero R.
    if (!(R < onAxis)) {
        co = dx / R;
        si = dy / R;
    }

    const double a = 3.0 - 4.0 * nu;
    const double b = 4.0 * (1.0 - nu) * (1.0 - 2.0 * nu);
    const double h = 1.0 / (z + R2 + c);
    const double S = 1.0 / Cube(R1);
    const double J = 1.0 / Cube(R2);
    const double K = 2.0 * c * z * J;
    const double p = R / R1;
    // The modulus at depth c + t*R1 below the source: k times that depth plus E0.
    auto E = [&](double t) { return (t * R1 + c) * k + E0; };

    const double H1 =
        (K + (a / R1 + 1.0 / R2) + b * h) /
        E((0.15000000596046448 * nu + 0.47999998927116394 - 3.009999990463257 * nu * nu) * Fourth(p) +
          1.2200000286102295);
    const double H2 =
        (a / R1 + 1.0 / R2 + S * R * R + a * R * R * J + (1.0 - 3.0 * R * R / (R2 * R2)) * K +
         (1.0 - R * R * h / R2) * b * h) /
        E(1.2200000286102295 -
          (0.33000001311302185 * nu + 0.30000001192092896 + 1.0199999809265137 * nu * nu) * p);
    const double Vd = a * (z - c) * J + S * (z - c);
    const double w = 6.0 * c * z * (z + c) / Fifth(R2);
    const double bp = b * h / R2;
    const double E7 = E(0.699999988079071);
    const double g = (r + 1.0) / 2.0;
    const double X = (Vd - bp + w) * R / E7 / g;
    const double Xr = (Vd - w + bp) * R / E7 / g;
    const double Y =
        ((8.0 * (1.0 - nu) * (1.0 - nu) - a) / R2 + a / R1 + (z - c) * (z - c) * S +
         (a * (z + c) * (z + c) - 2.0 * c * z) * J + w * (z + c)) /
        E((0.7400000095367432 - 2.450000047683716 * nu + 10.699999809265137 * nu * nu) * Fourth(p) +
          1.600000023841858) /
        r;

    // The lateral block turns H1 and H2 into the offset's direction: for dx > 0 and dy = 0, v(1,1)
    // = H2, v(2,2) = H1 and v(1,2) = 0.
    auto v = [&](int i, int j) -> double& { return V[(i - 1) + 3 * (j - 1)]; };
    v(1, 1) = H1 * si * si + H2 * co * co;
    v(1, 2) = (H2 - H1) * si * co;
    v(2, 1) = v(1, 2);
    v(2, 2) = H2 * si * si + H1 * co * co;
    v(1, 3) = X * co;
    v(2, 3) = X * si;
    v(3, 1) = Xr * co;
    v(3, 2) = Xr * si;
    v(3, 3) = Y;
    // Undoes the swap by transposing the lateral-vertical couplings.
    if (exchanged) {
        std::swap(v(1, 3), v(3, 1));
        std::swap(v(2, 3), v(3, 2));
    }
}


