#pragma once
// The card names of a formatted interface file, in file order, each without
// its trailing blanks (for tests that check which cards a writer wrote).
#include <string>
#include <vector>

#include "common/kobran/VrxReader.hpp"

namespace testsupport {

inline std::vector<std::string> CardNames(const std::string& path) {
    IO::Kobran::VrxReader reader;
    reader.Read(path);
    std::vector<std::string> names;
    for (const auto& g : reader.GetDataGroups()) names.push_back(g.GetName().substr(0, g.GetName().find(' ')));
    return names;
}

}  // namespace testsupport
