// Whole runs of the example jacket (in this process) that end in the
// set-up of the superstructure: the explanation of a missing matrix
// interface file, a solver version that does not read as one, and the
// stand-in failing in the reduction.
#include <gtest/gtest.h>

#include <filesystem>

#include "SolverInstallation.hpp"
#include "TempDir.hpp"
#include "tavrin/app/ProgramEntry.hpp"

using testsupport::ReadFile;
namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct ExampleJacket {
    testsupport::TempDir dir;
    ExampleJacket() {
        for (const auto& entry : fs::directory_iterator(testsupport::SourceDir() / "examples" / "jacket4-superstructure")) {
            fs::copy_file(entry.path(), entry.path().filename());
        }
    }
    static int Tavrin(const char* option = nullptr) {
        const char* argv[] = {"Tavrin", option};
        return TavrinMain(option != nullptr ? 2 : 1, argv);
    }
};

}  // namespace

TEST(JacketRouteReports, MissingMatrixInterfaceFileIsExplainedAtTheEnd) {
    // Code 29 without a model of the matrix interface file: the two lines
    // of the main routine, no report of the set-up.
    ExampleJacket run;
    fs::remove("JACKETM21.VRX");
    EXPECT_EQ(ExampleJacket::Tavrin("/fos"), 1);
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_TRUE(Contains(log, "\n M21 SUPERELEMENT FILE IS NOT FOUND. THIS IS REQUIRED WHEN RUNNING WITH MURLEN 8.\n"
                              " PLEASE NOTE THAT TAVRIN WILL FALL BACK TO RUNNING WITH MURLEN 8 IF MURLEN 10 CANNOT "
                              "BE STARTED.\n"))
        << log;
    EXPECT_FALSE(Contains(log, "ABOVE ERROR CODE MEANS"));
    EXPECT_FALSE(Contains(log, "ERROR/WARNING IN ROUTINE OPEMIF"));
    EXPECT_TRUE(Contains(log, " ERROR EXIT FROM TAVRIN"));
    EXPECT_FALSE(Contains(ReadFile("TAVRIN.LIS"), "SUPERSTRUCTURE USED"));
}

TEST(JacketRouteReports, SolverVersionThatDoesNotReadTakesTheMatrixInterfaceFile) {
    // Mode 0 with a registered solver whose version text is malformed: no
    // usable solver, so the matrix interface file is used without a message.
    ExampleJacket run;
    solvertest::SolverInstallation murlen(run.dir.path(), "10.x.1");
    const int code = ExampleJacket::Tavrin();
    EXPECT_TRUE(code == 0 || code == 1) << code;
    EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    EXPECT_FALSE(fs::exists("Murlen.lis"));
    EXPECT_FALSE(Contains(ReadFile("TAVRIN.MLG"), "Murlen 10 failed"));
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.LIS"), " SUPERSTRUCTURE USED :"));
}

TEST(JacketRouteReports, StandInFailingInTheReductionEndsTheRun) {
    // The failure text in the listing and the run log, the error exit and
    // the matrix interface file untouched.
    struct Case {
        const char* fault;
        const char* text;
    };
    for (const Case& k : {Case{"THROW RetainNode 1006 ;", "Murlen crashed"},
                          Case{"FAIL ReduceMatrix ;", "Murlen matrix reduction failed"},
                          Case{"THROW ReduceRightHandSide ;", "Murlen crashed"}}) {
        ExampleJacket run;
        solvertest::SolverInstallation murlen(run.dir.path(), "10.9.0");
        testsupport::WriteFile("murlen_model.txt", ReadFile("murlen_model.txt") + "\n" + k.fault + "\n");
        const std::string original = ReadFile("JACKETM21.VRX");
        EXPECT_EQ(ExampleJacket::Tavrin(), 1) << k.fault;
        for (const std::string& file : {ReadFile("TAVRIN.LIS"), ReadFile("TAVRIN.MLG")}) {
            EXPECT_TRUE(Contains(file, " ** WARNING ** \n" + std::string(21, ' ') + k.text)) << file;
            EXPECT_TRUE(Contains(file, "WHEN READING FROM PILE INPUT INTERFACE FILE.")) << file;
            EXPECT_TRUE(Contains(file, " ERROR EXIT FROM TAVRIN")) << file;
        }
        EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "failing as told")) << k.fault;
        EXPECT_EQ(ReadFile("JACKETM21.VRX"), original);
        EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
    }
}
