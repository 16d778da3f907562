#include "tavrin/input/SolverReduction.hpp"

#include <fstream>

#include "MurlenNativeAPI.hpp"
#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/input/SolverLibrary.hpp"

bool WriteMurlenCommandFile(const std::string& name) {
    std::ofstream out("murlen.inp", std::ios::out | std::ios::trunc | std::ios::binary);
    out << "CMAS         1.   1.   " << '\n';
    out << "ELOP                   1." << '\n';
    out << "ITOP   1." << '\n';
    out << "INAM  " << name << " " << '\n';
    out << "RNAM  " << name << " KOBRAN " << '\n';
    out << "RSEL                                  1.     " << '\n';
    out.close();
    return !out.fail();
}

std::string RunMurlenReduction(TavrinCommon& cmn) {
    const bool retain = MurlenSupportsNodeRetention();
    auto& schur = *cmn.SCHUR;
    auto external = [&](std::int64_t internal) -> std::int64_t {
        if (internal < 1 || static_cast<std::size_t>(internal) > cmn.EXTNOD.size()) return 0;
        return cmn.EXTNOD[static_cast<std::size_t>(internal - 1)];
    };
    try {
        if (retain) {
            for (int k = 1; k <= cmn.NCONN && static_cast<std::size_t>(k) <= cmn.CONNOD.size(); ++k) {
                schur.RetainNode(external(cmn.CONNOD[static_cast<std::size_t>(k - 1)]));
            }
            for (int p = 1; p <= cmn.NPH; ++p) {
                const std::size_t i = static_cast<std::size_t>(p - 1);
                if (i >= cmn.PILNOD.size() || i >= cmn.NELPIL.size()) continue;  // a dummy pile has no node list
                const auto& nodes = cmn.PILNOD[i];
                const std::size_t count = static_cast<std::size_t>(cmn.NELPIL[i]) + 1;
                for (std::size_t n = 0; n < count && n < nodes.size(); ++n) schur.RetainNode(external(nodes[n]));
            }
        }
        if (schur.ReduceMatrix() != 0) return "Murlen matrix reduction failed";
        if (schur.ReduceRightHandSide() != 0) return "Murlen rhs reduction failed";
    } catch (...) {
        return "Murlen crashed";
    }
    return std::string();
}
