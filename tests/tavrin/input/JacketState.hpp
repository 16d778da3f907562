#pragma once
// A global state ready for the jacket input routines: listing and run log
// open, four piles, two load vectors, revision 5, no transformation of the
// pile group, the interface-file names of "JACK".
#include <cmath>
#include <string>

#include "TavrinTestState.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

namespace jacket {

struct JacketState : tavrintest::State {
    JacketState() {
        TavrinCommon& c = *cmn;
        c.NPH = 4;
        c.NUMVEC = 2;
        c.IREV = 5;
        c.EPS = 1.0e-6;
        c.ZERO = 0.0;
        c.ONE = 1.0;
        c.JACK = 1;
        c.NOTRAN = 0;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) c.COS(i, j) = i == j ? 1.0 : 0.0;
        }
        c.IFNAME(1, 1) = "JACK";
        c.IFNAME(1, 2) = "M21";
        c.IFNAME(1, 3) = "FORMATTED";
        c.IFNAME(1, 4) = ".VRX";
        c.IFNAME(1, 5) = "JACKM21.VRX";
        c.IFNAME(2, 1) = "JACK";
        c.IFNAME(2, 2) = "T1";
        c.IFNAME(2, 3) = "FORMATTED";
        c.IFNAME(2, 4) = ".FEM";
        c.IFNAME(2, 5) = "JACKT1.FEM";
        c.IFUSED(1) = 1;
        c.IFUSED(2) = 1;
    }
    // Both files after the run ended: the end report has closed them.
    std::string ListingAfterEnd() { return testsupport::ReadFile("TAVRIN.LIS"); }
    std::string RunLogAfterEnd() { return testsupport::ReadFile("TAVRIN.MLG"); }
};

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace jacket
