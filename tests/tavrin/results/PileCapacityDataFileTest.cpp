/*
 * Checks the per-pile capacity tables that PileCapacityDataFile writes into a directory, and the
 * free functions that list and delete them. Each test works in a fresh TempDir, makes the
 * PileCapacityData directory, then opens a table by pile name, writes rows, closes it and compares
 * the file text. Together they pin the number format and its decimals per unit factor, how a pile
 * name becomes a file name, what happens when a name is opened twice, which files deletion
 * removes, how failed writes are collected through Common::TakeFailedWrites, and writing under a
 * suffix with an owner callback.
 */
#include "tavrin/results/PileCapacityDataFile.hpp"

#include <filesystem>
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "common/FileCloseCheck.hpp"

#include <string>
#include <vector>

namespace fs = std::filesystem;
using Print::DeletePileCapacityDataFiles;
using Print::PileCapacityDataFile;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {
// The second header line is the same in every table; the first line carries the pile name, so each
// expectation builds that line itself.
const std::string kHeader2 =
    "# penetration depth \t  capacity compression \t capacity tension \t capacity compression ex. wght"
    " \t  capacity tension ex. wght\n";
}

TEST(PileCapacityDataFile, HeaderZeroLineAndRowsInFixedThreeDecimals) {
    TempDir dir;
    fs::create_directory("PileCapacityData");
    {
        PileCapacityDataFile file;
        // Trailing blanks are trimmed, so both the header and the file name use "P1". Open returns
        // true for a table not yet opened in this object.
        EXPECT_TRUE(file.Open("P1" + std::string(70, ' ')));
        // Three decimals with rounding: 1234.5678 gives 1234.568 and 0.0004 gives 0.000. 1e6
        // prints as 1000000.000, in fixed form rather than as an exponent.
        file.WriteRow(2.5, 1234.5678, -12.5, 0.0004, 1e6);
        file.CloseTable();
    }
    // Open itself writes an all-zero row after the header, so it comes before the row from
    // WriteRow.
    EXPECT_EQ(ReadFile("PileCapacityData/P1CapacityData.txt"),
              "# pile capacities for plugged pile, pile name: P1\n" + kHeader2 +
                  "0.000\t0.000\t0.000\t0.000\t0.000\n"
                  "2.500\t1234.568\t-12.500\t0.000\t1000000.000\n");
}

// In other units the columns keep 1 mm and 1 N: 3 - log10(factor)
// decimals, rounded up, at least 3. In km and MN the row above is 0.0025 km,
// 1.2345678 MN, -0.0125 MN, 4e-7 MN and 1000 MN.
TEST(PileCapacityDataFile, DecimalsKeepAMillimetreAndANewtonInEveryUnitSystem) {
    const struct {
        double factor;
        int decimals;
    } cases[] = {{1.0, 3},  {1000.0, 3}, {4.448, 3},  {0.3048, 4},  {0.0254, 5},
                 {0.001, 6}, {0.01, 5},  {1.0e-6, 9}, {1.0e-20, 12}, {0.0, 3}};
    for (const auto& c : cases) EXPECT_EQ(PileCapacityDataFile::Decimals(c.factor), c.decimals) << c.factor;

    TempDir dir;
    fs::create_directory("PileCapacityData");
    {
        PileCapacityDataFile file;
        // With 0.001 for both factors every column, the zero row included, gets 6 decimals, as the
        // case table gives for 0.001.
        file.SetUnits(0.001, 0.001);
        EXPECT_TRUE(file.Open("P1"));
        file.WriteRow(0.0025, 1.2345678, -0.0125, 4.0e-7, 1000.0);
        file.CloseTable();
    }
    EXPECT_EQ(ReadFile("PileCapacityData/P1CapacityData.txt"),
              "# pile capacities for plugged pile, pile name: P1\n" + kHeader2 +
                  "0.000000\t0.000000\t0.000000\t0.000000\t0.000000\n"
                  "0.002500\t1.234568\t-0.012500\t0.000000\t1000.000000\n");
}

TEST(PileCapacityDataFile, FileNamesStayInsideTheDirectory) {
    struct Case {
        std::string name, stem;
    };
    // '/', '\\' and NUL become '_' and trailing blanks are dropped. Dots survive inside a name,
    // but a stem made only of dots is turned into underscores, so "." and ".." cannot point at a
    // directory. A blank name gives an empty stem.
    const Case cases[] = {
        {"P1   ", "P1"},          {std::string(72, ' '), ""}, {"../../etc/x", ".._.._etc_x"},
        {"a\\b", "a_b"},          {".", "_"},                 {"..  ", "__"},
        {"/abs", "_abs"},         {std::string("x\0y", 3), "x_y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PileCapacityDataFile::FileStem(c.name), c.stem) << c.name;
        PileCapacityDataFile file;
        EXPECT_EQ(file.FileName(c.name), "PileCapacityData/" + c.stem + "CapacityData.txt");
    }
    TempDir dir;
    fs::create_directory("PileCapacityData");
    PileCapacityDataFile file;
    // The separator is replaced, so nothing is written above the directory.
    file.Open("../outside");
    file.Close();
    EXPECT_FALSE(fs::exists("../outsideCapacityData.txt"));
    EXPECT_TRUE(fs::exists("PileCapacityData/.._outsideCapacityData.txt"));
    // An all-blank name still opens a file, named just "CapacityData.txt".
    file.Open(std::string(72, ' '));
    file.Close();
    EXPECT_TRUE(fs::exists("PileCapacityData/CapacityData.txt"));
}

TEST(PileCapacityDataFile, SecondPileWithTheSameTableIsReportedAndReplacesTheFirst) {
    TempDir dir;
    fs::create_directory("PileCapacityData");
    PileCapacityDataFile file;
    EXPECT_TRUE(file.Open("A/B"));
    file.WriteRow(1, 1, 1, 1, 1);
    EXPECT_TRUE(file.Open("C"));
    // "A\\B   " maps to the same stem A_B as "A/B", so Open reports the clash by returning false.
    // It then rewrites the table from its header: row 1 is lost and the header shows the later
    // name.
    EXPECT_FALSE(file.Open("A\\B   "));
    file.WriteRow(2, 2, 2, 2, 2);
    file.Close();
    EXPECT_EQ(ReadFile("PileCapacityData/A_BCapacityData.txt"),
              "# pile capacities for plugged pile, pile name: A\\B\n" + kHeader2 +
                  "0.000\t0.000\t0.000\t0.000\t0.000\n2.000\t2.000\t2.000\t2.000\t2.000\n");
}

// Only plain files directly inside the directory whose names end exactly in "CapacityData.txt" go.
// A .bak copy, other names, a file outside the directory and a directory with a matching name all
// stay. A missing directory raises no error.
TEST(PileCapacityDataFile, DeletionRemovesOnlyOldTables) {
    TempDir dir;
    fs::create_directory("PileCapacityData");
    WriteFile("PileCapacityData/P9CapacityData.txt", "old");
    WriteFile("PileCapacityData/CapacityData.txt", "old");
    WriteFile("PileCapacityData/notes.txt", "keep");
    WriteFile("PileCapacityData/P9CapacityData.txt.bak", "keep");
    WriteFile("P1CapacityData.txt", "keep, not in the directory");
    fs::create_directory("PileCapacityData/subCapacityData.txt");
    DeletePileCapacityDataFiles("PileCapacityData");
    EXPECT_FALSE(fs::exists("PileCapacityData/P9CapacityData.txt"));
    EXPECT_FALSE(fs::exists("PileCapacityData/CapacityData.txt"));
    EXPECT_TRUE(fs::exists("PileCapacityData/notes.txt"));
    EXPECT_TRUE(fs::exists("PileCapacityData/P9CapacityData.txt.bak"));
    EXPECT_TRUE(fs::exists("P1CapacityData.txt"));
    EXPECT_TRUE(fs::is_directory("PileCapacityData/subCapacityData.txt"));
    DeletePileCapacityDataFiles("NoSuchDirectory");  // passes silently
}

// A table that cannot be made or written is a result lost: it is noted for
// the end of the run, which names it and ends with an error (it passed
// without a word, and the run ended normally).
TEST(PileCapacityDataFile, TableThatCannotBeWrittenIsNotedForTheEndOfTheRun) {
    struct Case {
        const char* name;
        void (*make)();
    } cases[] = {
        {"no directory", [] {}},
        {"a file in place of the directory", [] { WriteFile("PileCapacityData", "x\n"); }},
        {"a link to a full device in place of the directory", [] { fs::create_symlink("/dev/full", "PileCapacityData"); }},
        {"the table on a full device",
         [] {
             fs::create_directory("PileCapacityData");
             fs::create_symlink("/dev/full", "PileCapacityData/P1CapacityData.txt");
         }},
    };
    // Each case gets its own TempDir. The first TakeFailedWrites empties notes left by earlier
    // cases, so the last call sees only this one. Writes through /dev/full fail for lack of space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Common::TakeFailedWrites();
        c.make();
        PileCapacityDataFile file;
        file.Open("P1");
        file.WriteRow(1, 2, 3, 4, 5);
        file.Close();
        EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileCapacityData/P1CapacityData.txt"});
    }
}

// With a suffix, each table is written beside its name and its owner is
// told of it once, when its file is first opened; a table that cannot be
// written is noted under its own name, not the one it is written under.
TEST(PileCapacityDataFile, TablesWrittenBesideTheirNamesAreHandedToTheOwnerOnce) {
    TempDir dir;
    fs::create_directory("PileCapacityData");
    Common::TakeFailedWrites();
    std::vector<std::string> told;
    {
        // The callback receives the path actually written (with the suffix) and the table's own
        // name.
        PileCapacityDataFile file("PileCapacityData", ".part", [&](const std::string& written, const std::string& name) {
            told.push_back(written + " -> " + name);
        });
        file.Open("P1");
        file.WriteRow(1, 2, 3, 4, 5);
        file.Open("P2");
        // Reopening P1 rewrites its file but does not call the owner again, so told ends with
        // three entries, not four.
        file.Open("P1  ");  // the same table again
        fs::create_symlink("/dev/full", "PileCapacityData/P3CapacityData.txt.part");
        file.Open("P3");
        file.WriteRow(1, 2, 3, 4, 5);
    }
    EXPECT_EQ(told, (std::vector<std::string>{
                        "PileCapacityData/P1CapacityData.txt.part -> PileCapacityData/P1CapacityData.txt",
                        "PileCapacityData/P2CapacityData.txt.part -> PileCapacityData/P2CapacityData.txt",
                        "PileCapacityData/P3CapacityData.txt.part -> PileCapacityData/P3CapacityData.txt"}));
    // Only the suffixed file is made; the plain name is left to the owner.
    EXPECT_FALSE(fs::exists("PileCapacityData/P1CapacityData.txt"));
    // The rewrite at the second open of P1 dropped the row written before it, leaving only the
    // header and the zero row.
    EXPECT_EQ(ReadFile("PileCapacityData/P1CapacityData.txt.part"),
              "# pile capacities for plugged pile, pile name: P1\n" + kHeader2 + "0.000\t0.000\t0.000\t0.000\t0.000\n");
    // The failed table is noted under its name without ".part".
    EXPECT_EQ(Common::TakeFailedWrites(), std::vector<std::string>{"PileCapacityData/P3CapacityData.txt"});
    EXPECT_EQ(Print::PileCapacityTables("PileCapacityData", ".part"),
              (std::vector<std::string>{"PileCapacityData/P1CapacityData.txt.part",
                                        "PileCapacityData/P2CapacityData.txt.part",
                                        "PileCapacityData/P3CapacityData.txt.part"}));
    // Without the suffix nothing matches, because every table here ends in ".part".
    EXPECT_TRUE(Print::PileCapacityTables("PileCapacityData").empty());
}
