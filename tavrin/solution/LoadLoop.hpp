#pragma once
// Load loop: LODLOP runs the load vectors, increments and iterations and
// writes the end report; INCHDR prints the header of an increment and HEDTRC
// the trace line of the trace pile after an iteration.
#include <algorithm>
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
// iterations are not getting anywhere: an oscillation whose amplitude does
// not fall (the largest displacement change of the iteration reverses the
// step of the iteration before at its place and is not smaller than the
// change before), or displacements that run away (the largest change grows,
// by a factor not smaller than the growth of the iteration before, to at
// least twice the smallest change of the increment: a geometric series
// without limit). A monotone approach across a nearly level stretch of the
// pile's load-displacement curve (past a local peak of softening springs)
// grows its steps a little for some iterations before they shrink; the
// doubling keeps it from being taken for a runaway. Such an iteration, from
// the third on, scores points from the count of nodes outside the criterion: a count equal
// to the smallest count so far one, a higher one two; at four points the
// increment is given up. Any other iteration sets the points back to zero: a
// monotone approach, whose steps may grow for a while or stay level before
// they shrink, goes on to the iteration limit.
struct DivergenceWatch {
    // A growth factor that falls by less than this fraction is steady: the
    // rounding of the changes does not slow a runaway down.
    static constexpr double kSteady = 1.0e-6;
    // A runaway has grown its change to this multiple of the smallest.
    static constexpr double kGrown = 2.0;
    int smallest = 10000;
    int points = 0;
    double lastChange = std::numeric_limits<double>::infinity();
    double lastGrowth = 0.0;
    double smallestChange = std::numeric_limits<double>::infinity();
    // The count, the largest displacement change of an iteration that did
    // not converge, and whether that change reverses the step before; true:
    // give up.
    bool GiveUp(int iconv, int iter, bool watched, double change, bool reversed) {
        const bool compared = lastChange < std::numeric_limits<double>::infinity();
        const double growth = !compared ? 0.0 : lastChange > 0.0 ? change / lastChange : std::numeric_limits<double>::infinity();
        const bool oscillating = compared && reversed && change >= lastChange;
        smallestChange = std::min(smallestChange, change);
        const bool runaway = compared && !reversed && growth > 1.0 && growth >= lastGrowth * (1.0 - kSteady) &&
                             change >= kGrown * smallestChange;
        lastChange = change;
        lastGrowth = growth;
        if (!watched || iter <= 2) return false;
        if (oscillating || runaway)
            points += iconv > smallest ? 2 : iconv == smallest ? 1 : 0;
        else if (compared)
            points = 0;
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
