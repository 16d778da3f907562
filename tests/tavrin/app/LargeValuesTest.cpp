// Tavrin on the minimal example with 1e100, 1e300 and 1e400 in each numeric
// field of its input in turn (one row of each table): each run ends with its
// status line, normally or with a message, never by a signal, in the
// optimised and the sanitizer build. The pile data and the loads come from
// the pile-data generator (example "single-pile-rev5"), and the print code
// asks for the whole input summary, so that the values reach the listing.
#include "LargeValueRuns.hpp"
#include "MinimalExamplePiles.hpp"
#include "tavrin/app/ProgramEntry.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class LargeValues : public ::testing::TestWithParam<const char*> {};

TEST_P(LargeValues, EveryNumericFieldEndsTheRunCleanly) {
    const char* value = GetParam();
    const fs::path example = testsupport::SourceDir() / "examples" / "minimal";
    std::string input = testsupport::ReadFile(example / "TAVRIN.INP");
    const std::string printCode = "\n 0                PRINT CODE";
    ASSERT_NE(input.find(printCode), std::string::npos);
    input.replace(input.find(printCode), printCode.size(), "\n 1111             PRINT CODE");
    std::string piles, loads;
    {
        testsupport::TempDir generator;
        testsupport::CopySinglePileDescriptionInNewtons();
        const int status = testsupport::RunInWorkingDirectory(NOBRAK_EXE);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        piles = testsupport::ReadFile("PILE.07");
        loads = testsupport::ReadFile("LOAD.09");
    }
    const auto fields = testsupport::DistinctNumericFields(input, 2);
    ASSERT_GT(fields.size(), 20u);
    for (const auto& field : fields) {
        testsupport::TempDir dir;
        fs::copy_file(example / "VASKOL.VRX", "VASKOL.VRX");
        testsupport::WriteFile("PILE.07", piles);
        testsupport::WriteFile("LOAD.09", loads);
        testsupport::WriteFile("TAVRIN.INP", testsupport::WithField(input, field, value));
        const char* argv[] = {"Tavrin", nullptr};
        const int code = TavrinMain(1, argv);
        const std::string log = fs::exists("TAVRIN.MLG") ? testsupport::ReadFile("TAVRIN.MLG") : "";
        const std::string listing = fs::exists("TAVRIN.LIS") ? testsupport::ReadFile("TAVRIN.LIS") : "";
        EXPECT_EQ(testsupport::ExitFault(code, "TAVRIN", log, listing), "")
            << "line " << field.line << ": " << input.substr(field.position, field.length) << " -> " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(MinimalExample, LargeValues, ::testing::Values("1e100", "1e300", "1e400"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("value_") + info.param;
                         });

}  // namespace
