#pragma once
// The pile description of the minimal example's pile for the runs on the
// hand-made soil data file of examples/minimal, which holds N and m: the
// description of examples/single-pile-rev5 is written in kN and m (force
// unit factor 1), so its factor becomes 1000 and the pile data and loads come
// out in N and m as well.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "TempDir.hpp"

namespace testsupport {

inline void CopySinglePileDescriptionInNewtons(const std::filesystem::path& to = "NOBRAK.INP") {
    std::string text = ReadFile(SourceDir() / "examples" / "single-pile-rev5" / "NOBRAK.INP");
    const std::string factor = "\n 1.0      FFACT";
    const auto at = text.find(factor);
    if (at == std::string::npos) throw std::runtime_error("no force unit factor line in the single-pile description");
    text.replace(at, factor.size(), "\n 1000.0   FFACT");
    WriteFile(to, text);
}

}  // namespace testsupport
