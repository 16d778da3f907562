/*
 * Writes the solver's command file, drives the superelement held in cmn.SCHUR through node
 * retention and the reductions, and checks the pile nodes it kept. RunMurlenReduction and
 * SolverPileNodes walk the same node lists: the first NCONN connection nodes of CONNOD, then for
 * each pile its NELPIL + 1 nodes of PILNOD. Both map these internal numbers to external ones
 * through EXTNOD. SolverPileNodes reads stiffness and load blocks from that same superelement, so
 * it belongs after a reduction that returned empty. Any exception from the solver becomes the text
 * "Murlen crashed".
 */
#include "tavrin/input/SolverReduction.hpp"

#include <algorithm>
#include <fstream>
#include <set>

#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/SolverLibrary.hpp"

namespace {

// The external number of internal node `internal`, 0 for none.
std::int64_t ExternalNode(const TavrinCommon& cmn, std::int64_t internal) {
    // Internal numbers count from 1 into EXTNOD; out of range gives 0, which SolverPileNodes skips
    // as "no node".
    if (internal < 1 || static_cast<std::size_t>(internal) > cmn.EXTNOD.size()) return 0;
    return cmn.EXTNOD[static_cast<std::size_t>(internal - 1)];
}

}  // namespace

bool WriteMurlenCommandFile(const std::string& name) {
    // Binary mode writes each '\n' unchanged, and trunc drops any earlier contents.
    std::ofstream out("murlen.inp", std::ios::out | std::ios::trunc | std::ios::binary);
    out << "CMAS         1.   1.   " << '\n';
    out << "ELOP                   1." << '\n';
    out << "ITOP   1." << '\n';
    out << "INAM  " << name << " " << '\n';
    out << "RNAM  " << name << " KOBRAN " << '\n';
    out << "RSEL                                  1.     " << '\n';
    out.close();
    // Closing flushes the stream, so fail() covers a file that never opened as well as a write
    // that did not complete.
    return !out.fail();
}

std::string RunMurlenReduction(TavrinCommon& cmn) {
    const bool retain = MurlenSupportsNodeRetention();
    // The caller must have set cmn.SCHUR; unlike SolverPileNodes, this function does not test it.
    auto& schur = *cmn.SCHUR;
    auto external = [&](std::int64_t internal) { return ExternalNode(cmn, internal); };
    try {
        if (retain) {
            // Bounded by both NCONN and the size of CONNOD, so a count larger than the list reads
            // nothing past its end.
            for (int k = 1; k <= cmn.NCONN && static_cast<std::size_t>(k) <= cmn.CONNOD.size(); ++k) {
                schur.RetainNode(external(cmn.CONNOD[static_cast<std::size_t>(k - 1)]));
            }
            for (int p = 1; p <= cmn.NPH; ++p) {
                const std::size_t i = static_cast<std::size_t>(p - 1);
                if (i >= cmn.PILNOD.size() || i >= cmn.NELPIL.size()) continue;  // a dummy pile has no node list
                const auto& nodes = cmn.PILNOD[i];
                // A pile of NELPIL elements has one node more, the head first: 10 elements give 11
                // nodes, capped by the list's length.
                const std::size_t count = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
                for (std::size_t n = 0; n < count && n < nodes.size(); ++n) schur.RetainNode(external(nodes[n]));
            }
        }
        // A nonzero status from either step is a failure; the right-hand side is reduced only
        // after the matrix.
        if (schur.ReduceMatrix() != 0) return "Murlen matrix reduction failed";
        if (schur.ReduceRightHandSide() != 0) return "Murlen rhs reduction failed";
    } catch (...) {
        return "Murlen crashed";
    }
    return std::string();
}

namespace {

bool AnyNonZero(const std::vector<double>& values) {
    return std::any_of(values.begin(), values.end(), [](double v) { return v != 0.0; });
}

}  // namespace

SolverPileNodeFault SolverPileNodes(TavrinCommon& cmn) {
    SolverPileNodeFault fault;
    // Without a superelement or without node retention nothing was kept, so the default fault with
    // empty text is returned.
    if (!cmn.SCHUR || !MurlenSupportsNodeRetention()) return fault;
    auto& schur = *cmn.SCHUR;
    auto external = [&](std::int64_t internal) { return ExternalNode(cmn, internal); };
    // A pile node that is a support node carries the structure's stiffness
    // and loads by right.
    std::set<std::int64_t> supports;
    for (int k = 1; k <= cmn.NCONN && static_cast<std::size_t>(k) <= cmn.CONNOD.size(); ++k)
        supports.insert(external(cmn.CONNOD[static_cast<std::size_t>(k - 1)]));
    try {
        for (int p = 1; p <= cmn.NPH; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            if (i >= cmn.PILNOD.size() || i >= cmn.NELPIL.size()) continue;
            const auto& nodes = cmn.PILNOD[i];
            const std::size_t count = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
            for (std::size_t n = 0; n < count && n < nodes.size(); ++n) {
                const std::int64_t e = external(nodes[n]);
                if (e == 0 || supports.count(e) != 0) continue;
                // Filled in before the tests so that a returned fault names this node; the final
                // return discards them if no node fails.
                fault.pile = p;
                fault.node = static_cast<int>(n + 1);
                fault.external = e;
                // Any nonzero entry in the node's own diagonal block means the solver's model has
                // stiffness there.
                if (AnyNonZero(schur.GetStiffnessBlock(e, e))) {
                    fault.text =
                        "NODE " + std::to_string(e) + ": A PILE NODE HERE, A STRUCTURE NODE IN THE SOLVER'S MODEL";
                    fault.advice = "ONE NUMBER NAMES TWO NODES: RENUMBER ONE OF THEM.";
                    return fault;
                }
                // Load vectors count from 1 to NUMVEC; a vector without a block for this node is
                // passed over.
                for (int v = 1; v <= cmn.NUMVEC; ++v) {
                    const auto loads = schur.GetLoadBlock(e, v);
                    if (loads && AnyNonZero(*loads)) {
                        fault.vector = v;
                        fault.text = "NODE " + std::to_string(e) + ": A PILE NODE WITH LOADS IN THE SOLVER'S MODEL";
                        fault.advice = "NOT APPLIED: GIVE THEM ON THE STRUCTURE OR AS PILE LOADS.";
                        return fault;
                    }
                }
            }
        }
    } catch (...) {
        // Reset so that pile and node values left by the interrupted scan are not reported.
        fault = SolverPileNodeFault{};
        fault.text = "Murlen crashed";
        fault.advice = "WHEN READING FROM PILE INPUT INTERFACE FILE.";
        return fault;
    }
    // A fresh default, so the fields set for the last node that passed are dropped and text is
    // empty.
    return SolverPileNodeFault{};
}
