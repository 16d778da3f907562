/*
 * At the last increment of a load vector, sends the displacements of the support nodes and of
 * every pile node to the solver's superelement or to the matrix interface file writer, then runs
 * the ordinary pile print. Pile-node values are rotated from each pile's local axes into the
 * pile-group axes with PILAX, then into the superstructure's axes with TRAMAT, as the support-node
 * values are. Internal node numbers map to external ones through EXTNOD. A refused transfer sets
 * IERR and ends the run, and PRT6_TBLN then skips PRT6.
 */
#include "tavrin/results/PileResultPrintForInterfaceFilePiles.hpp"

#include <string>
#include <vector>

#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/results/IMatrixInterfaceFileWriter.hpp"
#include "tavrin/results/PileResultPrint.hpp"
#include "tavrin/results/ResultWriters.hpp"

namespace {

using Real6 = TavrinCommon::Real6;

// Back into the superstructure's axes, as the support-node records of PRT6:
// TRAMAT d (the pile-group axes are TRAMAT^T times the superstructure's),
// unless no transformation is set.
Real6 ToSuperstructure(const TavrinCommon& cmn, const Real6& d) {
    // A nonzero NOTRAN means no transformation, so the values pass through unchanged.
    if (cmn.NOTRAN != 0) return d;
    Real6 r{};
    for (int i = 1; i <= 6; ++i) {
        double s = 0.0;
        // TRAMAT is indexed from 1 and d from 0, hence k - 1: each result is row i of TRAMAT times
        // d.
        for (int k = 1; k <= 6; ++k) s += cmn.TRAMAT(i, k) * d[static_cast<std::size_t>(k - 1)];
        r[static_cast<std::size_t>(i - 1)] = s;
    }
    return r;
}

// An internal number out of range maps to external node 0, including the 0 the callers pass when
// their own bounds checks fail.
std::int64_t External(const TavrinCommon& cmn, std::int64_t internal) {
    return internal >= 1 && static_cast<std::size_t>(internal) <= cmn.EXTNOD.size()
               ? cmn.EXTNOD[static_cast<std::size_t>(internal - 1)]
               : 0;
}

// Sends one node's values; false after a refused transfer (reported, run ended).
bool Send(TavrinCommon& cmn, std::int64_t externalNode, int modelNode, const Real6& d) {
    // The superelement takes precedence; the interface file writer is used only when there is no
    // superelement.
    if (cmn.SCHUR) {
        if (cmn.SCHUR->TransferDisplacements(externalNode, cmn.LVEC, std::vector<double>(d.begin(), d.end())) != 0) {
            const std::string line = "ERROR: Failed transferring displacement record to Murlen for loadcase " +
                                     std::to_string(cmn.LVEC) + ", external node " + std::to_string(externalNode);
            fem::common_write write(cmn);
            write(cmn.NF16, "(a)"), fem::str_cref(line.data(), static_cast<int>(line.size()));
            cmn.IERR = 1;
            PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
            return false;
        }
    } else if (Print::ResultWriters::MIFWRITER(cmn)) {
        // The record holds 12 values: these six header fields, then the six displacements.
        std::vector<double> record{12, 1, double(modelNode), double(cmn.LVEC), 0, 6};
        record.insert(record.end(), d.begin(), d.end());
        Print::ResultWriters::MIFWRITER(cmn)->WriteDisplacementCard(record);
    }
    return true;
}

}  // namespace

bool TransferInterfaceFileDisplacements(TavrinCommon& cmn) {
    // Returning true here lets PRT6 run as usual; only a refused transfer returns false.
    if (cmn.IEQRUN != 0 || cmn.INCCNT != cmn.NINCLV) return true;
    // With neither destination there is nothing to send.
    if (!cmn.SCHUR && !Print::ResultWriters::MIFWRITER(cmn)) return true;
    if (cmn.JACK == 1) {
        for (int s = 1; s <= cmn.NCONN; ++s) {
            const std::size_t j = static_cast<std::size_t>(s - 1);
            const int pile = j < cmn.CONPIL.size() ? cmn.CONPIL[j] : 0;
            // A connection without a valid pile number is skipped, not reported.
            if (pile < 1 || static_cast<std::size_t>(pile) > cmn.UHACC.size()) continue;
            const Real6 d = ToSuperstructure(cmn, cmn.UHACC[static_cast<std::size_t>(pile - 1)]);
            const std::int64_t external = j < cmn.CONNOD.size() ? External(cmn, cmn.CONNOD[j]) : 0;
            const int node = j < cmn.SUPNOD.size() ? cmn.SUPNOD[j] : 0;
            // A refused support-node transfer is checked as a pile-node one is.
            if (!Send(cmn, external, node, d)) return false;
        }
    }
    // Each pile has NELPIL + 1 nodes; only piles present in both PILCON and NELPIL are sent.
    for (std::size_t i = 0; i < cmn.PILCON.size() && i < cmn.NELPIL.size(); ++i) {
        const std::size_t nodes = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
        for (std::size_t n = 0; n < nodes; ++n) {
            // A pile with fewer displacement records than nodes stops at its last record.
            if (i >= cmn.DSPACC.size() || n >= cmn.DSPACC[i].size()) break;
            const Real6& local = cmn.DSPACC[i][n];
            const auto& ax = cmn.PILAX[i];  // column-major: local j = sum_k ax(k, j) global k
            Real6 global{};
            for (int group = 0; group < 2; ++group) {
                for (int k = 0; k < 3; ++k) {
                    double s = 0.0;
                    // Element (k, j) of ax sits at k + 3j. The loop forms ax times local, the
                    // transpose of the relation in the comment above. Translations (group 0) and
                    // rotations (group 1) use the same 3×3 axes.
                    for (int j = 0; j < 3; ++j) s += ax[static_cast<std::size_t>(k + 3 * j)] * local[3 * group + j];
                    global[static_cast<std::size_t>(3 * group + k)] = s;
                }
            }
            const Real6 d = ToSuperstructure(cmn, global);
            const std::int64_t external =
                i < cmn.PILNOD.size() && n < cmn.PILNOD[i].size() ? External(cmn, cmn.PILNOD[i][n]) : 0;
            const int node = i < cmn.NODMAP.size() && n < cmn.NODMAP[i].size() ? cmn.NODMAP[i][n] : 0;
            // The first refused transfer stops all the remaining nodes and piles.
            if (!Send(cmn, external, node, d)) return false;
        }
    }
    return true;
}

void PRT6_TBLN(TavrinCommon& cmn) {
    // Nothing is sent or printed when IERR is set on entry.
    if (cmn.IERR != 0) return;
    // A refused transfer has already ended the run, so no print follows.
    if (!TransferInterfaceFileDisplacements(cmn)) return;
    // The listings, node stresses and checks are those of PRT6, and the
    // label lines of the code-check listing are copied to its table.
    PRT6(cmn, true);
}
