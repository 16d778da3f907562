#pragma once
// Parts of the listing "TAVRIN.LIS" that the whole-run tests compare.
#include <string>

namespace wholerun {

// The last table of resulting pile-head displacements of the listing (empty
// when the run printed none).
inline std::string HeadDisplacements(const std::string& listing) {
    const auto at = listing.rfind(" PILE HEAD GLOBAL RESULTING DISPLACEMENTS");
    if (at == std::string::npos) return std::string();
    return listing.substr(at, listing.find("\n\n\n", at) - at);
}

}  // namespace wholerun
