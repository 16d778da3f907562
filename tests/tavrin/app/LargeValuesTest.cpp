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

namespace {

// Finite values too large for what is made of them: each ends the run with
// an input error where it is read (exit code 1), not at the guard of the
// written files. The scour level 1e4 lies 9940 below the 60 m pile's tip.
TEST(AbsurdValues, EndTheRunWhereTheyAreRead) {
    struct Case {
        const char* line;
        const char* replacement;
        const char* message;
    };
    const Case cases[] = {
        {"1 1 'PROFILE1' 0.0 1.0 1.0 1.0", "1 1 'PROFILE1' 1e4 1.0 1.0 1.0",
         " **** SR/PILTIP  : An error condition was detected, ID = 545\n"
         " NP,ND,Z(ND),SCOUR=    1   41  6.000000E+01  1.000000E+04\n"},
        {" 1 2 0 1.0 1.0 1.0", " 1 2 0 1e308 1.0 1.0",
         " VALUE NO.  4 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT LOCATION =   421\n"},
        {" 1 1 50 0 0 0 0.5 0.001", " 1 1 50 0 0 0 -1e308 0.001",
         " VALUE NO.  7 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT LOCATION =   601\n"},
        {" 0.0 0.0 0.0      ACCELERATION", " 0.0 0.0 1e308      ACCELERATION",
         " VALUE NO.  3 NOT FINITE OR BEYOND 1.0E+100 IN MAGNITUDE AFTER ITS FACTOR AT LOCATION =   405\n"},
    };
    const fs::path example = testsupport::SourceDir() / "examples" / "minimal";
    const std::string input = testsupport::ReadFile(example / "TAVRIN.INP");
    std::string piles, loads;
    {
        testsupport::TempDir generator;
        testsupport::CopySinglePileDescriptionInNewtons();
        const int status = testsupport::RunInWorkingDirectory(NOBRAK_EXE);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        piles = testsupport::ReadFile("PILE.07");
        loads = testsupport::ReadFile("LOAD.09");
    }
    for (const Case& k : cases) {
        testsupport::TempDir dir;
        fs::copy_file(example / "VASKOL.VRX", "VASKOL.VRX");
        testsupport::WriteFile("PILE.07", piles);
        testsupport::WriteFile("LOAD.09", loads);
        std::string edited = input;
        const auto at = edited.find(k.line);
        ASSERT_NE(at, std::string::npos) << k.line;
        edited.replace(at, std::string(k.line).size(), k.replacement);
        testsupport::WriteFile("TAVRIN.INP", edited);
        const char* argv[] = {"Tavrin", nullptr};
        EXPECT_EQ(TavrinMain(1, argv), 1) << k.replacement;
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        EXPECT_NE(log.find(k.message), std::string::npos) << log;
        EXPECT_EQ(log.find("RUN STOPPED : a value that is not finite"), std::string::npos) << log;
    }
}

}  // namespace
