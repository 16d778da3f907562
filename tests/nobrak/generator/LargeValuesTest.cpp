// Nobrak on every example pile description with 1e100, 1e300 and 1e400 in
// each numeric field in turn: each run ends with its status line, normally
// or with a message, never by a signal, in the optimised and the sanitizer
// build. One row of each table is run (the rows of a table share their
// code), in the process of the test.
#include "LargeValueRuns.hpp"
#include "nobrak/generator/MainRoutine.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
    const char* example;
    const char* value;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.example << " " << c.value; }

class LargeValues : public ::testing::TestWithParam<Case> {};

TEST_P(LargeValues, EveryNumericFieldEndsTheRunCleanly) {
    const Case c = GetParam();
    const std::string input = testsupport::ReadFile(testsupport::SourceDir() / "examples" / c.example / "NOBRAK.INP");
    const auto fields = testsupport::DistinctNumericFields(input, 1);
    ASSERT_GT(fields.size(), 15u);
    for (const auto& field : fields) {
        testsupport::TempDir dir;
        testsupport::WriteFile("NOBRAK.INP", testsupport::WithField(input, field, c.value));
        const int code = nobrak::RunNobrak();
        const std::string log = std::filesystem::exists("NOBRAK.MLG") ? testsupport::ReadFile("NOBRAK.MLG") : "";
        const std::string listing = std::filesystem::exists("NOBRAK.LIS") ? testsupport::ReadFile("NOBRAK.LIS") : "";
        const std::string fault = testsupport::ExitFault(code, "NOBRAK", log, listing);
        EXPECT_EQ(fault, "") << c.example << " line " << field.line << ": "
                             << input.substr(field.position, field.length) << " -> " << c.value;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, LargeValues,
                         ::testing::Values(Case{"monopile-rev4", "1e100"}, Case{"monopile-rev4", "1e300"},
                                           Case{"monopile-rev4", "1e400"}, Case{"jacket4-rev5", "1e100"},
                                           Case{"jacket4-rev5", "1e300"}, Case{"jacket4-rev5", "1e400"},
                                           Case{"single-pile-rev5", "1e100"}, Case{"single-pile-rev5", "1e300"},
                                           Case{"single-pile-rev5", "1e400"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = std::string(info.param.example) + "_" + info.param.value;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace
