#pragma once
// The interaction iteration of the plain interaction mode (solution mode 2):
// the soil displacements of the Mindlin summation and the soil reactions
// that make them are brought into agreement across the iterations of an
// increment.
//
// Each iteration sums the interaction from the interaction input x (the
// element soil reactions in global axes, SOILLC), solves the piles, and the
// displacement update relaxes the input towards the new reactions T(x):
// y = (g x + T(x)) / (g + 1), g = MISC(4) / 100. That plain rule converges
// only while the interaction factor (the soil displacement of the summation
// per unit of the pile displacement it follows, through the springs) stays
// below 1 + 2 g in every mode: springs stiffer than the elastic continuum of
// the interaction modulus swing the iterations ever wider, whatever the
// relaxation. The iteration therefore takes, after the relaxed step, the
// combination of the last steps that best cancels the residual
// T(x) - x (Anderson's mixing of the last kMemory steps): for springs on the
// straight part of their curves (a linear problem) it reaches the one
// solution wherever it exists, the modes of either sign alike; with no
// history it is the plain relaxed step.
#include <cstddef>
#include <deque>
#include <vector>

struct TavrinCommon;

namespace LoadLoop {

class InteractionIteration {
public:
    // The number of earlier steps whose combination is taken.
    static constexpr std::size_t kMemory = 12;

    // Whether the present iteration is one of the interaction iteration.
    static bool Applies(const TavrinCommon& cmn);
    // Start of an increment: no history.
    void Restart();
    // Before the update pass of an iteration: the input that was summed.
    void Before(const TavrinCommon& cmn);
    // After the update pass of every pile: the relaxed input is replaced by
    // the mixed one.
    void After(TavrinCommon& cmn);
    // The residual of the last iteration, |T(x) - x| / |T(x)| (0 when there
    // is no reaction), and whether an iteration of this increment was one of
    // the interaction iteration.
    double RelativeResidual() const { return residual_; }
    bool Active() const { return active_; }
    bool Converged() const { return converged_; }
    // How far the last iteration stands from the interaction's criterion:
    // the larger of the residual over its limit kResidual and of the
    // residual's share of the largest soil displacement over CONV (above 1
    // outside the criterion; 0 when the iteration was none of the
    // interaction iteration).
    double CriterionRatio() const { return ratio_; }
    // An increment that ends with the interaction outside its criterion is
    // named on the listing and the run log (ID 670 of SR/LODLOP), with what
    // to do: after the divergence watch gave it up (givenUp) or at the
    // iteration limit.
    void ReportUnconverged(TavrinCommon& cmn, bool givenUp) const;

    // Whether the soil of the group, the springs of the piles in series with
    // the interaction between them, has a positive flexibility for the
    // vertical soil reactions of the elements (a Cholesky factorisation of
    // its symmetric part). Where it has not, some combination of reactions
    // would give the soil negative work: the springs are stiffer than the
    // elastic continuum of the interaction allows, and an equilibrium of the
    // iteration is not a stable one. Elements without a vertical spring
    // carry no vertical reaction and are left out; at most kLargestCheck
    // elements are checked (a larger group is not).
    static constexpr std::size_t kLargestCheck = 4000;
    static bool StableSoil(const TavrinCommon& cmn);
    // The check after the first increment of the first load vector, when it
    // converged in the interaction iteration (the springs are then the
    // initial ones of the curves): an unstable soil is named (ID 680 of
    // SR/LODLOP). Once a run: the factorisation costs about as much as the
    // iterations of a few increments of a large group.
    void CheckStability(TavrinCommon& cmn) const;

private:
    std::vector<double> x_;                   // input of the present iteration
    std::vector<double> xLast_, fLast_;       // input and residual of the iteration before
    std::deque<std::vector<double>> dX_, dF_;  // their differences, newest last
    double residual_ = 0.0;
    double ratio_ = 0.0;
    bool active_ = false;
    bool converged_ = true;
};

}  // namespace LoadLoop
