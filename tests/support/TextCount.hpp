#pragma once
// How often a piece of text stands in a listing or run log.
#include <string>

namespace testsupport {

// The number of places `part` begins in `text` (overlapping ones counted).
inline int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

}  // namespace testsupport
