// The echo print of an input file.
#include "common/Echo.hpp"
#include "common/FemRuntime.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <string>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The tens digit of each of the columns 1 to 80, after ten blanks that match the width of the
// line-number prefix: nine 0s for columns 1 to 9, then ten of each digit, and an 8 for column 80.
const std::string kRuler1 = std::string(10, ' ') + "000000000" + std::string(10, '1') + std::string(10, '2') +
                            std::string(10, '3') + std::string(10, '4') + std::string(10, '5') +
                            std::string(10, '6') + std::string(10, '7') + "8";
// The units digit of each of the 80 columns.
const std::string kRuler2 = std::string(10, ' ') + "12345678901234567890123456789012345678901234567890"
                                                   "123456789012345678901234567890";
// A blank line, the two rulers and another blank line, written both before and after the numbered
// records.
const std::string kRulers = "\n" + kRuler1 + "\n" + kRuler2 + "\n\n";

std::string Echo(const std::string& input, const std::string& name) {
    WriteFile("IN.INP", input);
    fem::common cmn;
    Common::OpenUnit(cmn, 11, "IN.INP", "old");
    Common::OpenUnit(cmn, 13, "OUT.LIS", "new");
    ECHO(cmn, 11, 13, name);
    // The input is rewound afterwards.
    fem::common_read read(cmn);
    fem::str<80> first;
    // With an empty input there is no record to read back.
    if (!input.empty()) {
        read(11, "(a80)"), first;
        EXPECT_EQ(std::string(first), Common::Padded(input.substr(0, input.find('\n')), 80));
    }
    // Closing unit 13 flushes the listing before it is read.
    Common::CloseUnit(cmn, 13);
    return ReadFile("OUT.LIS");
}

TEST(Echo, EmptyInput) {
    TempDir dir;
    EXPECT_EQ(Echo("", "NOBRAK"), "1\n          ECHO PRINT OF INPUT DATA TO PROGRAM \"NOBRAK\"\n" + kRulers + kRulers);
}

TEST(Echo, NumberedLinesOfEightyColumns) {
    TempDir dir;
    // The echo keeps only the first 80 columns, so this 85-character line ends with bcdef.
    const std::string longLine = std::string(75, 'a') + "bcdefghij";  // 85 characters
    const std::string out = Echo("first line\n\n" + longLine + "\n", "TAVRIN");
    EXPECT_EQ(out, "1\n          ECHO PRINT OF INPUT DATA TO PROGRAM \"TAVRIN\"\n" + kRulers +
                       "    1---- " + Common::Padded("first line", 80) + "\n" +
                       "    2---- " + std::string(80, ' ') + "\n" +
                       "    3---- " + std::string(75, 'a') + "bcdef\n" + kRulers);
}

}  // namespace
