#pragma once
// The ultimate lateral resistances of the p-y methods, as stresses (force per
// unit pile length divided by the diameter): HANSKC (Brinch Hansen's earth
// pressure theory for a rigid pile) and APILAT (the recommended practice's
// wedge and flow failure for sand, Matlock's formula for soft clay).

namespace vaskol {

// Brinch Hansen: phi friction angle in radians, c cohesion, z depth, sigv
// effective vertical stress, D diameter; returns pu.
double HANSKC(double phi, double c, double z, double sigv, double D);

// Recommended practice: edition (at least 1), c undrained shear strength,
// J Matlock's J, phideg friction angle in degrees, z depth, sigv effective
// vertical stress, gam effective unit weight, D diameter, cyclic 0 or 1;
// kPa and m the size of 1 kPa and 1 m in the units of the values (the unit
// of the small limits of the checks). pu and error out; error 1 no
// strength, 2 no depth, 3 negative vertical stress, 4 no diameter, 5 cyclic
// flag not 0 or 1, 6 negative unit weight, 7 edition below 1 (pu is 0 after
// any error).
void APILAT(int edition, double c, double J, double phideg, double z, double sigv, double gam, double D,
            int cyclic, double kPa, double m, double& pu, int& error);

}  // namespace vaskol
