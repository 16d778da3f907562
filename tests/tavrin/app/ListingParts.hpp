#pragma once
// Parts of the listing "TAVRIN.LIS" that the whole-run tests compare.
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace wholerun {

// The last table of resulting pile-head displacements of the listing (empty
// when the run printed none).
inline std::string HeadDisplacements(const std::string& listing) {
    const auto at = listing.rfind(" PILE HEAD GLOBAL RESULTING DISPLACEMENTS");
    if (at == std::string::npos) return std::string();
    return listing.substr(at, listing.find("\n\n\n", at) - at);
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The exit code of a shell command (-1000 when it did not exit).
inline int Exit(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

// One row of a pile-head table of the listing: the pile, its head in the
// pile-group axes and six values.
struct HeadRow {
    int pile = 0;
    std::array<double, 3> head{};
    std::array<double, 6> v{};
};

// The rows of the last table of the listing under `title` (" PILE HEAD
// GLOBAL RESULTING DISPLACEMENTS IN THE PILE-GROUP AXES" or "... FORCES
// ..."): after the last increment.
inline std::vector<HeadRow> HeadTable(const std::string& listing, const std::string& title) {
    std::vector<HeadRow> rows;
    const auto at = listing.rfind(title + "\n");
    if (at == std::string::npos) return rows;
    std::istringstream in(listing.substr(at));
    std::string line;
    for (int k = 0; k < 5 && std::getline(in, line); ++k) {
    }  // title, stars, blank, column heading, blank
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        HeadRow r;
        int con = 0;
        fields >> r.pile >> con >> r.head[0] >> r.head[1] >> r.head[2];
        for (double& x : r.v) fields >> x;
        if (!fields) break;
        rows.push_back(r);
    }
    return rows;
}

}  // namespace wholerun
