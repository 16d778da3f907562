#pragma once
// A Tavrin global state set up as the main routine leaves it before the input
// is read: constants, unit numbers and the run log, listing, input and
// temporary input open in a fresh working directory.
#include <memory>
#include <string>
#include <vector>

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace inputtest {

inline std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class InputRun {
public:
    explicit InputRun(const std::string& input) : cmn(std::make_unique<TavrinCommon>()) {
        testsupport::WriteFile("TAVRIN.INP", input);
        TavrinCommon& c = *cmn;
        c.IERR = 0;
        c.IZERO = 0;
        c.PI = 4.0 * std::atan(1.0);
        c.EPS = 1.0e-6;
        c.ZERO = 0.0;
        c.ONE = 1.0;
        c.NF05 = 25;
        c.NF07 = 7;
        c.NF09 = 9;
        c.NF14 = 14;
        c.NF16 = 16;
        c.NF26 = 26;
        int status = 0;
        using Common::OpenStatusRule;
        Common::OpenUnit(c, c.NF16, "TAVRIN.MLG", "new", "formatted", status, OpenStatusRule::ZeroOnSuccess);
        Common::OpenUnit(c, c.NF14, "TAVRIN.LIS", "new", "formatted", status, OpenStatusRule::ZeroOnSuccess);
        Common::OpenUnit(c, c.NF05, "TAVRIN.INP", "old", "formatted", status, OpenStatusRule::ZeroOnSuccess);
        Common::OpenUnit(c, c.NF26, "TAVRIN.TMP", "new", "formatted", status, OpenStatusRule::ZeroOnSuccess);
    }

    TavrinCommon& operator*() { return *cmn; }
    TavrinCommon* operator->() { return cmn.get(); }

    // Closes the run log and the listing and returns their contents.
    std::string Log() {
        Common::CloseUnit(*cmn, cmn->NF16);
        Common::CloseUnit(*cmn, cmn->NF14);
        return testsupport::ReadFile("TAVRIN.MLG");
    }
    std::string Listing() {
        Log();
        return testsupport::ReadFile("TAVRIN.LIS");
    }

    testsupport::TempDir dir;
    std::unique_ptr<TavrinCommon> cmn;
};

// The listing of the temporary input that follows an input error: lines
// first..last of `tmp` (1-based) under the heading and the caption of reason.
inline std::string LastLines(const std::vector<std::string>& tmp, int last, int reason) {
    const int first = last > 12 ? last - 11 : 1;
    char head[120];
    std::snprintf(head, sizeof head, "\n The %2d last lines read from the temporary input file are shown below.\n",
                  last - first + 1);
    std::string s = head;
    const char* captions[] = {"", " Error occurred while reading the bottom line :\n \n",
                              " An end-of-file was encountered at the bottom line :\n \n",
                              " The error was detected by SR/LINERD :\n \n",
                              " Non-accepted value(s) exist in the input :\n \n"};
    s += captions[reason];
    for (int k = first; k <= last; ++k) {
        char num[16];
        std::snprintf(num, sizeof num, "%5d : ", k);
        s += num;
        if (k <= static_cast<int>(tmp.size())) {
            std::string l = tmp[static_cast<std::size_t>(k - 1)];
            l.resize(70, ' ');
            s += l;
        }
        s += "\n";
    }
    return s;
}

}  // namespace inputtest
