// Rotation of replaced files and the closing of written files with a check
// that the writes reached them (a full device: /dev/full).
#include "common/BackupRotation.hpp"
#include "common/FemRuntime.hpp"
#include "common/FileCloseCheck.hpp"

#include "FullDevice.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

TEST(BackupRotation, KeepsTheEarlierFileAndReplacesTheOlderBackup) {
    TempDir dir;
    WriteFile("RUN.LIS", "second run\n");
    WriteFile("RUN.LIS.bak", "first run\n");
    Common::RotateBackup("RUN.LIS");
    EXPECT_FALSE(fs::exists("RUN.LIS"));
    EXPECT_EQ(ReadFile("RUN.LIS.bak"), "second run\n");
}

TEST(BackupRotation, WithoutAFileNothingHappens) {
    TempDir dir;
    WriteFile("RUN.LIS.bak", "first run\n");
    Common::RotateBackup("RUN.LIS");
    // No earlier file: the old backup is gone (it is the one before), and
    // nothing is created.
    EXPECT_FALSE(fs::exists("RUN.LIS"));
    EXPECT_FALSE(fs::exists("RUN.LIS.bak"));
}

TEST(FileCloseCheck, AUnitWrittenToAFileClosesClean) {
    TempDir dir;
    fem::common cmn;
    Common::OpenUnit(cmn, 21, "OUT.TXT", "new");
    EXPECT_EQ(Common::UnitFileName(cmn, 21), "OUT.TXT");
    fem::common_write write(cmn);
    write(21, "(a)"), "one line";
    EXPECT_TRUE(Common::CloseUnitChecked(cmn, 21));
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 21));
    EXPECT_EQ(ReadFile("OUT.TXT"), "one line\n");
}

TEST(FileCloseCheck, AUnitOnAFullDeviceFailsItsClose) {
    TempDir dir;
    fem::common cmn;
    Common::OpenUnit(cmn, 21, "OUT.TXT", "new");
    fem::common_write write(cmn);
    write(21, "(a)"), "first line";
    testsupport::RedirectUnitToFullDevice(cmn, 21);
    write(21, "(a)"), "lost line";
    EXPECT_FALSE(Common::CloseUnitChecked(cmn, 21));
    EXPECT_FALSE(Common::IsUnitOpen(cmn, 21));
}

TEST(FileCloseCheck, AStandardUnitOnAFileGetsItsStandardStreamBack) {
    TempDir dir;
    fem::common cmn;
    Common::OpenUnit(cmn, 6, "/dev/full", "old");
    fem::common_write write(cmn);
    write(6, "(a)"), "lost line";
    EXPECT_FALSE(Common::CloseUnitChecked(cmn, 6));
    EXPECT_TRUE(Common::IsUnitOpen(cmn, 6));
    EXPECT_EQ(Common::UnitFileName(cmn, 6), "");
    // Still on the standard output: a flush only, and a clean one.
    EXPECT_TRUE(Common::CloseUnitChecked(cmn, 6));
}

TEST(FileCloseCheck, AUnitThatIsNotOpenClosesClean) {
    TempDir dir;
    fem::common cmn;
    EXPECT_TRUE(Common::CloseUnitChecked(cmn, 44));
    EXPECT_EQ(Common::UnitFileName(cmn, 44), "");
}

TEST(FileCloseCheck, OutputStreams) {
    TempDir dir;
    std::ofstream good("OUT.CSV");
    good << "a;b\n";
    EXPECT_TRUE(Common::CloseStreamChecked(good));
    EXPECT_EQ(ReadFile("OUT.CSV"), "a;b\n");

    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    full << "a;b\n";
    EXPECT_FALSE(Common::CloseStreamChecked(full));

    std::ofstream never;  // not opened, not failed
    EXPECT_TRUE(Common::CloseStreamChecked(never));
}

}  // namespace
