#pragma once
// MINDSP: Mindlin's point-load solution of the elastic half-space, with the
// modulus growing linearly with depth and the empirical correction factors
// of the interaction analysis.



// V(i, j) = V[(i - 1) + 3 * (j - 1)] (column-major): displacement component i
// at the receiver per unit force component j at the source, without the
// factor (1 + nu) / (8 pi (1 - nu)). c source depth, (dx, dy) horizontal
// offset receiver - source, z receiver depth, E0 surface modulus, k its
// gradient, r the Mindlin factor, nu Poisson's ratio, dmin the smallest
// accepted distance, onAxis the horizontal offset below which the receiver
// counts as on the source's vertical (0.001 times the length unit factor).
// code 0 or an error code (V is then not computed).
void MINDSP(double c, double dx, double dy, double z, double E0, double k, double r, double nu,
            double dmin, double onAxis, double V[9], int& code);


