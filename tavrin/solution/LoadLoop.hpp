#pragma once
// Load loop: LODLOP runs the load vectors, increments and iterations and
// writes the end report; INCHDR prints the header of an increment and HEDTRC
// the trace line of the trace pile after an iteration.
#include <limits>
#include <memory>

struct TavrinCommon;
namespace Corvel::TavrinCommonLibrary::IO {
class BinaryFortranReader;
}

void LODLOP(TavrinCommon& cmn, const std::shared_ptr<Corvel::TavrinCommonLibrary::IO::BinaryFortranReader>& loads);
void INCHDR(TavrinCommon& cmn);
void HEDTRC(TavrinCommon& cmn);

namespace LoadLoop {

// The divergence watch of an increment: from the third iteration on, a count
// of nodes outside the criterion equal to the smallest count so far adds one
// point, a higher one two; at four points the increment is given up. An
// iteration whose largest displacement change is smaller than the one of the
// iteration before still converges, whatever its count, and adds no points:
// in a nonlinear case every node may move in every iteration while the
// displacements close in on the answer.
struct DivergenceWatch {
    int smallest = 10000;
    int points = 0;
    double lastChange = std::numeric_limits<double>::infinity();
    // The count and the largest displacement change of an iteration that did
    // not converge; true: give up.
    bool GiveUp(int iconv, int iter, bool watched, double change) {
        const bool shrinking = change < lastChange;
        lastChange = change;
        if (!watched || iter <= 2) return false;
        if (!shrinking) points += iconv > smallest ? 2 : iconv == smallest ? 1 : 0;
        if (iconv < smallest) smallest = iconv;
        return points >= 4;
    }
    // A converged phase (the first phase of modes 4 and 5): the smallest
    // count and the change to compare with start anew, the points carry on.
    void Converged() {
        smallest = 10000;
        lastChange = std::numeric_limits<double>::infinity();
    }
};

// The iterations of one load increment (solution mode, spring updates,
// condensation, interface equations, displacement update) until the
// convergence criterion, the iteration limit or the divergence watch ends
// them. ITER, ICONV and ISOLMD tell how it ended.
void IterateIncrement(TavrinCommon& cmn);

}  // namespace LoadLoop
