#pragma once
// The section hinges of a pile whose cross-sections have yield curves.
//
// A node of such a pile is a joint between the element above it and the one
// below (at the head: between the head and the first element; at the tip:
// between the last element and the tip). The joint is rigid while the
// bending measure of the adjacent element ends lies inside the plastic yield
// curve at their axial force. Once a step takes it onto the curve, the joint
// holds the moment of the curve and rotates as far as the pile and the soil
// make it (an elastic-plastic hinge); a step that turns it back unloads it
// elastically, the rotation it has made kept. The iteration finds the joints'
// states as it finds the springs': each iteration takes them from the last
// solution of the pile, and a change of state counts as a node outside the
// convergence criterion.
//
// In the lateral solution a joint on its curve adds, for the moments m (about
// the pile-local x and y axes) that cross it in the step, the rotation
//     (m - target) / k + offset
// to the side above it: target the step's moments that put the total on the
// curve, offset the joint's rotation of the iteration before and k the
// joint's tangent, a hundredth of EI / D of the element. Where the joint's
// rotation no longer changes from one iteration to the next, the moment is
// that of the curve; each iteration takes the rotation closer by the share
// k / (k + K) of what is left, K the rotational stiffness of the rest of
// the pile and the soil at the joint (a smaller k converges faster but
// leaves the pile-head stiffness of the unit solutions ill-conditioned).
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/solution/PileAccess.hpp"

namespace SectionHinges {

// The tangent factor of a joint on its curve: 0.01 in single precision.
constexpr double kPlasticFactor = 0.009999999776482582;

// Whether the piles' sections have hinges: revision-5 input with yield curves.
bool InUse(const TavrinCommon& c);

// The largest bending measure (the resultant of the two moments) that the
// section of type k carries at the axial force N on its plastic curve, the
// axial-force term of the measure taken off; 0 when N alone lies outside
// the curve; a negative value when the type has no curve.
double BendingCapacity(const TavrinCommon& c, int k, double N);

// The joint's rotation for the moments m4, m5 crossing the joint at node n
// of the pile in the present solution (0 for a rigid joint); kept as the
// joint's rotation of the last solution.
void Jump(PileSolution::Pile& pile, int n, double m4, double m5, double& j4, double& j5);

// The states of pile NP's joints for the iteration that begins, from the
// last solution of the pile.
void HNGUPD(TavrinCommon& c, int NP);

// The joints of pile NP whose state the pile's last solution contradicts: a
// rigid one past its curve, one on its curve that the solution turned back.
// Their nodes are outside the convergence criterion.
int Pending(TavrinCommon& c, int NP);

// At the end of an increment: the rotations of the joints on their curve
// join their plastic rotations.
void HNGCMT(TavrinCommon& c, int NP);

// Every joint of pile NP rigid, without plastic rotation.
void Reset(TavrinCommon& c, int NP);

// The nodes of pile NP whose joint is on its curve.
std::vector<int> Yielded(const TavrinCommon& c, int NP);

// Writes, on unit un, a line per pile with joints on their curve (pile,
// nodes, elements of the nodes); none when no joint is.
void WriteYielded(TavrinCommon& c, int un);

}  // namespace SectionHinges
