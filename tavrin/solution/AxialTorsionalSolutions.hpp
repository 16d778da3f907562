#pragma once
// AXSLV and TORSLV: axial and torsional solution of one pile by transfer from
// the tip to the head for a given tip value T (in/out); F and U receive the
// head force (torque) and the head displacement (twist).
#include <vector>

struct TavrinCommon;

// The values of each element of an axial or a torsional solution that the
// tip value does not change (its stiffness, spring, soil displacement,
// offset, load and strain, and the terms made of them alone). Solutions of
// one pile for several tip values with the springs of one state share them:
// PrepareAxial and PrepareTorsion take them from the present state; a solver
// given them uses them as they are, one given none takes them itself.
struct AxialElements {
    struct Element {
        double L, k, s, load, sk, EA, DIV, strain, sumEA;
        bool composite;  // a composite section: sumEA is the sum of its parts' EA
    };
    std::vector<Element> elements;  // element e at e - 1
};
struct TorsionElements {
    struct Element {
        double L, g, HGI, C1, DIV, area;  // area: PI / 4 D^2 L
    };
    std::vector<Element> elements;  // element e at e - 1, down to the lateral model end
};

void PrepareAxial(TavrinCommon& cmn, int NP, AxialElements& prepared);
void PrepareTorsion(TavrinCommon& cmn, int NP, TorsionElements& prepared);

void AXSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U, const AxialElements* prepared = nullptr);
void TORSLV(TavrinCommon& cmn, int NP, double& T, double& F, double& U, const TorsionElements* prepared = nullptr);
