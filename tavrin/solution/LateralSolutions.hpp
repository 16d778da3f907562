#pragma once
// LATSLV and LATSLV2: lateral solution of one pile by transfer from the tip
// to the head for the tip values TIPD(1, 2, 4, 5) (in/out, six values);
// HEDF and HEDD receive components 1, 2, 4, 5 of the head forces and head
// displacements. LATSLV2 (JACKNEW) differs in the shear deformation.
#include <vector>

struct TavrinCommon;

// The values of each element of a lateral solution that the tip values do
// not change (its stiffness, springs, soil displacements, offsets and loads,
// and the terms of the element formula made of them alone). Solutions of one
// pile for several tip values with the springs of one state (the load case
// and the unit cases of the pile-head stiffness) share them: PrepareLateral
// takes them from the present state, with `second` for LATSLV2; a solver
// given them uses them as they are, one given none takes them itself.
struct LateralElements {
    struct Element {
        double L, EI, GA, co, si, sa0, sb0, sa1, sb1, qa, qb, k0a, k0b, kx, ky;
        double Lqa, Lqb, LEI, LLqa6, LLqb6, FXP1, FYP1, endA, endB;
        double g, qa12, qb12, fL2;                                               // LATSLV
        double a7, P, springA, springB, ksa1, ksb1, qa2, qb2, loadA, loadB, c4a8;  // LATSLV2
        bool soilDisplaced, yielded;
    };
    std::vector<Element> elements;  // element e at e - 1, down to the lateral model end
};

void PrepareLateral(TavrinCommon& cmn, int NP, bool second, LateralElements& prepared);

void LATSLV(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6],
            const LateralElements* prepared = nullptr);
void LATSLV2(TavrinCommon& cmn, int NP, double TIPD[6], double HEDF[6], double HEDD[6],
             const LateralElements* prepared = nullptr);
