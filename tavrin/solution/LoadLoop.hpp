#pragma once
// Load loop: LODLOP runs the load vectors, increments and iterations and
// writes the end report; INCHDR prints the header of an increment and HEDTRC
// the trace line of the trace pile after an iteration.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

struct TavrinCommon;
namespace Corvel::TavrinCommonLibrary::IO {
class BinaryFortranReader;
}

void LODLOP(TavrinCommon& cmn, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& loads);
void INCHDR(TavrinCommon& cmn);
void HEDTRC(TavrinCommon& cmn);

namespace LoadLoop {

// The divergence watch of an increment. It gives up only an increment whose
// iterations are not getting anywhere, judged by the distance of each
// iteration from the criterion: the largest displacement change of the
// iteration in multiples of CONV (the quantity the convergence count
// measures), or, where the interaction iteration is further from its own
// criterion, the interaction's residual in multiples of its limit. Both are
// ratios, so one description is watched alike in every unit system. Two
// signs count:
// - an oscillation whose amplitude does not fall: the largest change
//   reverses the step of the iteration before at its place and is not
//   smaller than the change before (taken only where the node changes are
//   the measure: the interaction has no sign to reverse);
// - a runaway: the measure grows by a steady factor, repeating the growth of
//   the iteration before (not smaller, at most kSteady larger), to at least
//   kGrown times its smallest value of the increment: a geometric series
//   without limit, the iteration of a linear instability or of a load on the
//   plateau beyond a capacity.
// A monotone approach whose steps grow for a while before they shrink (a
// long pile crossing the soft stretch beyond a local peak of its head force,
// a pile near its axial capacity) accelerates and slows down: its growth
// factor changes from one iteration to the next, and it is not taken for a
// runaway; nor is an iteration whose measure falls while its count of nodes
// outside the criterion rises, nor the few uneven steps of the mixed
// interaction iteration. A runaway that outgrows a steady factor ends at the
// iteration limit or at the stop at ten pile diameters. Such an iteration,
// from the third on, scores points from the count of nodes outside the
// criterion: a count equal to the smallest count so far one, a higher one
// two; at four points the increment is given up. Any other iteration sets
// the points back to zero, but for a growing one whose growth before is not
// known yet (the second compared iteration), which neither scores nor does.
struct DivergenceWatch {
    // The growth factor of a runaway does not fall (but for the rounding of
    // the changes, this fraction) and rises by at most kSteady from one
    // iteration to the next.
    static constexpr double kRounding = 1.0e-6;
    static constexpr double kSteady = 0.02;
    // A runaway has grown its measure to this multiple of the smallest.
    static constexpr double kGrown = 2.0;
    // What the scoring iterations showed (for the warning).
    enum class Sign { None, Oscillation, Runaway };
    int smallest = 10000;
    int points = 0;
    double lastChange = std::numeric_limits<double>::infinity();
    double lastGrowth = 0.0;
    double smallestChange = std::numeric_limits<double>::infinity();
    Sign sign = Sign::None;  // of the last scoring iteration
    int scored = 0;          // scoring iterations in a row
    double fromChange = 0.0;  // the measure before the first of them
    // The count, the measure of an iteration that did not converge (see
    // above), and whether its largest change reverses the step before; true:
    // give up.
    bool GiveUp(int iconv, int iter, bool watched, double change, bool reversed) {
        const bool compared = lastChange < std::numeric_limits<double>::infinity();
        const double growth = !compared ? 0.0 : lastChange > 0.0 ? change / lastChange : std::numeric_limits<double>::infinity();
        const bool oscillating = compared && reversed && change >= lastChange;
        smallestChange = std::min(smallestChange, change);
        // The growth before is known from the third compared iteration on.
        const bool judged = compared && lastGrowth > 0.0;
        const bool runaway = judged && !reversed && growth > 1.0 && std::isfinite(growth) &&
                             growth >= lastGrowth * (1.0 - kRounding) &&
                             growth <= lastGrowth * (1.0 + kSteady) && change >= kGrown * smallestChange;
        const double before = lastChange;
        lastChange = change;
        lastGrowth = growth;
        if (!watched || iter <= 2) return false;
        if (oscillating || runaway) {
            const Sign now = oscillating ? Sign::Oscillation : Sign::Runaway;
            if (scored == 0 || now != sign) {
                fromChange = before;
                scored = 0;
            }
            sign = now;
            ++scored;
            points += iconv > smallest ? 2 : iconv == smallest ? 1 : 0;
        } else if (compared && (judged || reversed || growth <= 1.0)) {
            points = 0;
            scored = 0;
        }
        if (iconv < smallest) smallest = iconv;
        return points >= 4;
    }
    // A converged phase (the first phase of modes 4 and 5): the smallest
    // count and the change to compare with start anew, the points carry on.
    void Converged() {
        smallest = 10000;
        lastChange = std::numeric_limits<double>::infinity();
        lastGrowth = 0.0;
        smallestChange = std::numeric_limits<double>::infinity();
    }
};

// The displacement steps of the iterations as the watch sees them: the
// changes of the node translations (pile axes) and of the twist times 100,
// the quantities the convergence count measures, of every pile in turn.
// Sample is called for a pile after its new displacements are known and
// before they become the iteration's; End closes the iteration and tells
// its largest change and whether that change reverses the step of the
// iteration before at its place.
class StepSampler {
public:
    void Sample(TavrinCommon& cmn, int pile);
    void End(double& change, bool& reversed);
    void Restart() { previous_.clear(); }

private:
    std::vector<double> previous_, present_;
    double largest_ = 0.0;
    std::size_t at_ = 0;
};

// The iterations of one load increment (solution mode, spring updates,
// condensation, interface equations, displacement update) until the
// convergence criterion, the iteration limit or the divergence watch ends
// them. ITER, ICONV and ISOLMD tell how it ended.
// The first trial step of an increment: the step of the increment before
// (DSPINC) scaled to this increment's load step, so that a smaller step, an
// unloading or a reversal does not start from a trial beyond where it goes;
// none at the first increment of a vector that carries on from the one
// before.
void StartStep(TavrinCommon& cmn);
void IterateIncrement(TavrinCommon& cmn);

}  // namespace LoadLoop
