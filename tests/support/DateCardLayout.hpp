#pragma once
// The DATE card of a formatted interface file as it stands in the file: the
// card line with its numbers 1, 0, 4, 72, then four text lines written as the
// card holds them, 72 characters each with the eight blank name columns at
// their start, so that the reader keeps them unchanged and the program name
// stands in columns 25-35 of the second line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/kobran/VrxReader.hpp"

namespace testsupport {

inline void ExpectDateCardLayout(const std::string& path, const std::string& program) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind("DATE    ", 0) != 0) ++at;
    ASSERT_LT(at + 4, lines.size()) << path;
    EXPECT_EQ(lines[at], "DATE      1.00000000E+00  0.00000000E+00  4.00000000E+00  7.20000000E+01") << path;
    const char* const starts[4] = {"        DATE:     ", "        PROGRAM:  TALMO ", "        COMPUTER: ",
                                   "        USER:     "};
    for (int k = 0; k < 4; ++k) {
        const std::string& line = lines[at + 1 + static_cast<std::size_t>(k)];
        EXPECT_EQ(line.size(), 72u) << path << " line " << k + 1 << ": [" << line << "]";
        EXPECT_EQ(line.rfind(starts[k], 0), 0u) << path << " line " << k + 1 << ": [" << line << "]";
    }
    const std::string& second = lines[at + 2];
    if (second.size() >= 35) {
        EXPECT_EQ(second.substr(24, 11), program + std::string(11 - program.size(), ' ')) << second;
        EXPECT_EQ(second.substr(35, 17), "   VERSION:      ") << second;
    }
    // The reader keeps the text lines as they stand. It reads the cards up to
    // the DATE card only: the files hold later cards with text lines of their
    // own (the soil profile names of "VASKOL.VRX") that the general reader
    // does not know.
    const std::string head = path + ".date";
    {
        std::ofstream out(head);
        for (std::size_t k = 0; k <= at + 4; ++k) out << lines[k] << '\n';
    }
    IO::Kobran::VrxReader reader;
    reader.Read(head);
    for (const auto& card : reader.GetDataGroups()) {
        if (card.GetName().rfind("DATE", 0) != 0) continue;
        ASSERT_EQ(card.GetTextLines().size(), 4u);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(card.GetTextLines()[static_cast<std::size_t>(k)], lines[at + 1 + static_cast<std::size_t>(k)]);
        break;
    }
}

}  // namespace testsupport
