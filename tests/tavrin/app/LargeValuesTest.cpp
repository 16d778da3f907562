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

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "BuildTree.hpp"

namespace fs = std::filesystem;

namespace {

// The pile data file and the pile-head load file that the pile-data generator
// makes of the single-pile description in newtons.
void GenerateSinglePileFiles(std::string& piles, std::string& loads) {
    testsupport::TempDir generator;
    testsupport::CopySinglePileDescriptionInNewtons();
    const int status = testsupport::RunInWorkingDirectory(testsupport::NobrakExe());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    piles = testsupport::ReadFile("PILE.07");
    loads = testsupport::ReadFile("LOAD.09");
}

}  // namespace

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
    ASSERT_NO_FATAL_FAILURE(GenerateSinglePileFiles(piles, loads));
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
    ASSERT_NO_FATAL_FAILURE(GenerateSinglePileFiles(piles, loads));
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

namespace {

// The byte offsets in a pile data file of the reals that the analysis reads
// (eight each: a real may stand across the end of a segment),
// in its reading order: the cross-section values and the yield curve values
// of the NCRS types of the file, and every real of every pile. The file is
// cut into its segments (the start byte, then per segment a lead byte, its
// data and a trail byte: 128 data bytes after a lead of 128 or 129, else as
// many as the lead says; the end byte 130 where a lead would stand), and its
// data are walked as the reader takes them (revision 5).
std::vector<std::array<std::size_t, 8>> RealOffsets(const std::string& file, int piles) {
    std::vector<std::size_t> data;  // file offset of each data byte
    for (std::size_t at = 1; at < file.size();) {
        const auto lead = static_cast<unsigned char>(file[at]);
        if (lead == 130) break;
        const std::size_t n = lead >= 128 ? 128 : lead;
        for (std::size_t k = 0; k < n; ++k) data.push_back(at + 1 + k);
        at += n + 2;
    }
    std::size_t p = 0;  // the data byte the walk stands at
    std::vector<std::array<std::size_t, 8>> reals;
    const auto ints = [&](std::size_t n) { p += 4 * n; };
    const auto skipReals = [&](std::size_t n) { p += 8 * n; };
    const auto takeReals = [&](std::size_t n) {
        for (std::size_t k = 0; k < n; ++k, p += 8) {
            std::array<std::size_t, 8> at{};
            for (std::size_t b = 0; b < 8; ++b) at[b] = data.at(p + b);
            reals.push_back(at);
        }
    };
    const auto intAt = [&](std::size_t q) {
        std::int32_t v = 0;
        for (int b = 3; b >= 0; --b) v = static_cast<std::int32_t>((v << 8) | static_cast<unsigned char>(file[data.at(q + b)]));
        return v;
    };
    ints(3);   // the revision date
    p += 80;   // the title
    ints(1);   // the number of piles
    const std::size_t ncrs = static_cast<std::size_t>(intAt(p));
    ints(1);
    takeReals(20 * ncrs);
    ints(200 + 200 + 200 * 12);  // sub-section counts, yield curve point counts, sub-section types
    for (int table = 0; table < 4; ++table) {
        takeReals(10 * ncrs);
        skipReals(10 * (200 - ncrs));
    }
    for (int pile = 0; pile < piles; ++pile) {
        ints(2);
        const std::size_t nd = static_cast<std::size_t>(intAt(p));
        ints(2);
        takeReals(3 * (nd + 1) + 18 * (nd + 1) + 2 * nd);
        for (std::size_t e = 0; e < nd; ++e) {
            ints(1);
            takeReals(1);
        }
    }
    EXPECT_EQ(p, data.size()) << "the walk of the pile data file does not end at its end";
    return reals;
}

// Every real of the pile data file of the minimal example set in turn to
// 1e300 (beyond the bound of 1e100) ends the run with exit code 1 and a
// message that names the file, where it is read, not with a result.
TEST(AbsurdValues, EveryRealOfThePileDataFileIsRefusedWhereRead) {
    const fs::path example = testsupport::SourceDir() / "examples" / "minimal";
    std::string piles, loads;
    ASSERT_NO_FATAL_FAILURE(GenerateSinglePileFiles(piles, loads));
    const auto offsets = RealOffsets(piles, 1);
    ASSERT_GT(offsets.size(), 900u);  // 41 nodes and 40 elements of the one pile alone give 981
    const double huge = 1.0e300;
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &huge, 8);
    testsupport::TempDir dir;
    fs::copy_file(example / "VASKOL.VRX", "VASKOL.VRX");
    testsupport::WriteFile("LOAD.09", loads);
    fs::copy_file(example / "TAVRIN.INP", "TAVRIN.INP");
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        std::string mutant = piles;
        for (std::size_t b = 0; b < 8; ++b) mutant[offsets[k][b]] = bytes[b];  // little-endian, as written
        testsupport::WriteFile("PILE.07", mutant);
        const char* argv[] = {"Tavrin", nullptr};
        const int code = TavrinMain(1, argv);
        const std::string log = testsupport::ReadFile("TAVRIN.MLG");
        EXPECT_EQ(code, 1) << "real " << k << " at byte " << offsets[k][0];
        EXPECT_NE(log.find(" FILE \"PILE.07\" (UNIT NF7), "), std::string::npos) << "real " << k << log;
        EXPECT_NE(log.find("beyond 1.0E+100 in magnitude"), std::string::npos) << "real " << k << log;
        if (HasFailure()) break;
    }
}

}  // namespace
