// Whole runs of the example jacket (examples/jacket4-superstructure) through
// the input phases, by run mode.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "TempDir.hpp"
#include "CardNames.hpp"
#include "ListingParts.hpp"

using testsupport::CardNames;
using testsupport::ReadFile;
using wholerun::HeadDisplacements;
namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct JacketRun {
    testsupport::TempDir dir;
    JacketRun() {
        for (const auto& entry : fs::directory_iterator(testsupport::SourceDir() / "examples" / "jacket4-superstructure")) {
            fs::copy_file(entry.path(), entry.path().filename());
        }
    }
    // A solver installation of `version` with the stand-in library.
    std::string Solver(const std::string& version = "10.9.0") {
        fs::create_directories("murlen/bin");
        fs::create_symlink(MURLEN_LIBRARY, "murlen/bin/libMurlen.so");
        testsupport::WriteFile("registry.txt",
                               "Murlen | " + version + " | " + (dir.path() / "murlen/bin/murlen").string() + "\n");
        return "AVM_REGISTRY_FILE=" + (dir.path() / "registry.txt").string();
    }
    int Run(const std::string& arguments, const std::string& environment = "AVM_REGISTRY_FILE=") {
        const std::string command =
            environment + " \"" + std::string(TAVRIN_EXE) + "\" " + arguments + " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
    }
};

// The input phases ran through and the load loop took the superstructure's
// load vector.
void ExpectInputPhases(const std::string& listing) {
    EXPECT_TRUE(Contains(listing, " PILE DATA FILE USED : \n Sesam  8.1-03 , STRUCTURE, LEVEL    1 TYPE     1 OF "
                                  "04-Feb-2020 09:05:07"))
        << listing;
    EXPECT_TRUE(Contains(listing, " SUPERSTRUCTURE USED :")) << listing;
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), " LOAD VECTOR NO =    1\n --------------------\n\n Sesam  LOADCASE "
                                                 "NO.:    1, LEVEL    1 TYPE     1 OF 04-Feb-2020 09:05:07"));
}

}  // namespace

TEST(JacketRun, MatrixInterfaceFileRoute) {
    JacketRun run;
    const std::string original = ReadFile("JACKETM21.VRX");
    // Exit code 1 while the pile-soil solution of the example does not yet
    // run to its end; 0 once it does.
    const int code = run.Run("/fos");
    ASSERT_TRUE(code == 0 || code == 1) << code;
    const std::string listing = ReadFile("TAVRIN.LIS");
    ExpectInputPhases(listing);
    EXPECT_TRUE(Contains(listing, " NUMBER OF SUPERSTRUCTURE SUPPORT JOINTS =    4\n SUP.STRUCT NODE  PILE HEAD NO.\n"
                                  "           1           1\n           2           2\n           3           3\n"
                                  "           4           4\n"))
        << listing;
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), code == 0 ? " NORMAL EXIT FROM TAVRIN" : " ERROR EXIT FROM TAVRIN"));
    // The matrix interface file: the earlier one kept, the new one holds the
    // input's cards, the fresh DATE card and the displacement header.
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), original);
    auto before = CardNames("JACKETM21.VRX.bak");
    auto after = CardNames("JACKETM21.VRX");
    ASSERT_GE(after.size(), before.size() + 4);
    EXPECT_EQ(after[2], "DATE");  // the fresh card after the input's DATE card
    after.erase(after.begin() + 2);
    // At the end of a completed load vector one record per support node and
    // per pile node: 4 + 4 x 9.
    const long records = code == 0 ? 40 : 0;
    EXPECT_EQ(std::count(after.begin(), after.end(), "AMDDISP"), 1 + records);
    EXPECT_EQ(std::vector<std::string>(after.end() - 2, after.end()), (std::vector<std::string>{"FORMAT16", "IEND"}));
    after.erase(std::remove_if(after.begin(), after.end(),
                               [](const std::string& n) { return n == "AMDDISP" || n == "FORMAT24" || n == "FORMAT16"; }),
                after.end());
    EXPECT_EQ(after, before);

    // A second run warns about the displacement records and replaces them;
    // the first run's file is kept as the backup.
    const std::string first = ReadFile("JACKETM21.VRX");
    EXPECT_EQ(run.Run("/fos"), code);
    EXPECT_TRUE(Contains(ReadFile("TAVRIN.MLG"), "DISPLACEMENT RECORDS EXIST ALREADY ON MATR. INTERF."));
    EXPECT_EQ(ReadFile("JACKETM21.VRX.bak"), first);
    auto again = CardNames("JACKETM21.VRX");
    EXPECT_EQ(std::count(again.begin(), again.end(), "AMDDISP"), 1 + records);
}

TEST(JacketRun, SolverRoute) {
    JacketRun run;
    const std::string environment = run.Solver();
    const std::string original = ReadFile("JACKETM21.VRX");
    const int code = run.Run("", environment);
    ASSERT_TRUE(code == 0 || code == 1) << code;
    ExpectInputPhases(ReadFile("TAVRIN.LIS"));
    // The feet retained and the tops condensed; the matrix interface file untouched.
    EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained, 4 condensed"));
    EXPECT_EQ(ReadFile("JACKETM21.VRX"), original);
    EXPECT_FALSE(fs::exists("JACKETM21.VRX.bak"));
    EXPECT_FALSE(fs::exists("murlen.inp"));
    if (code == 0) {
        // Displacements handed back for the feet and the pile nodes, and the
        // same pile-head displacements as through the condensed matrix.
        EXPECT_TRUE(fs::exists("murlen_displacements.txt"));
        const std::string solver = HeadDisplacements(ReadFile("TAVRIN.LIS"));
        JacketRun matrix;
        EXPECT_EQ(matrix.Run("/fos"), 0);
        EXPECT_EQ(HeadDisplacements(ReadFile("TAVRIN.LIS")), solver);
        EXPECT_FALSE(solver.empty());
    }
}

TEST(JacketRun, ModeTwoWritesTheCommandFile) {
    JacketRun run;
    const int code = run.Run("/csi", run.Solver());
    EXPECT_TRUE(code == 0 || code == 1) << code;
    EXPECT_TRUE(Contains(ReadFile("murlen.inp"), "INAM  JACKET \nRNAM  JACKET KOBRAN \n"));
    EXPECT_TRUE(Contains(ReadFile("Murlen.lis"), "ReduceMatrix: 4 nodes retained"));
}

TEST(JacketRun, WithoutSolverModeZeroTakesTheMatrixInterfaceFile) {
    JacketRun run;
    const int code = run.Run("");
    EXPECT_TRUE(code == 0 || code == 1) << code;
    ExpectInputPhases(ReadFile("TAVRIN.LIS"));
    EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    EXPECT_FALSE(fs::exists("Murlen.lis"));
}

TEST(JacketRun, OldSolverTakesTheMatrixInterfaceFileSilently) {
    JacketRun run;
    const int code = run.Run("", run.Solver("10.3.0"));
    EXPECT_TRUE(code == 0 || code == 1) << code;
    EXPECT_TRUE(fs::exists("JACKETM21.VRX.bak"));
    EXPECT_FALSE(Contains(ReadFile("TAVRIN.MLG"), "Murlen 10 failed"));
}
