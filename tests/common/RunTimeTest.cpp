// Run time stamps, month names and the clocks of a run.
#include "common/FemRuntime.hpp"
#include "common/RunTime.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

using testsupport::ReadFile;
using testsupport::TempDir;

namespace {

// 3 March 2026, 14:05:09 (month index 2).
const Common::Clock kMarch3{2026, 2, 3, 14, 5, 9};

// Each test starts with the clock fixed at kMarch3 and clears it on teardown, so the stamps are
// known and no fixed clock is left behind for tests outside the fixture.
class RuntimTest : public ::testing::Test {
protected:
    RuntimTest() { Common::SetFixedClock(kMarch3); }
    ~RuntimTest() override { Common::SetFixedClock(std::nullopt); }
    // Closing the unit first puts its records in the file, so the text read back is the whole
    // output of the test.
    std::string Close(int unit, const char* file) {
        Common::CloseUnit(cmn, unit);
        return ReadFile(file);
    }
    TempDir dir;
    fem::common cmn;
    // RUNTIM fills this with year, zero-based month, day, hour, minute and second, as the first
    // test checks against kMarch3.
    std::array<int, 6> clock{};
    // Starts at 9 so that a check for 0 shows that RUNTIM set it.
    int status = 9;
};

TEST_F(RuntimTest, TerminationStampToUnitA) {
    Common::OpenUnit(cmn, 16, "RUN.MLG", "new");
    RUNTIM(cmn, 2, 16, 0, status, clock.data());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(clock, (std::array<int, 6>{2026, 2, 3, 14, 5, 9}));
    // Mode 2 writes the TERMINATED stamp, with month index 2 printed as MAR and the day as 03.
    EXPECT_EQ(Close(16, "RUN.MLG"), "\n THIS RUN WAS TERMINATED :  03-MAR-2026  AT  14:05:09 HOURS\n");
}

TEST_F(RuntimTest, StartStampToBothUnits) {
    Common::OpenUnit(cmn, 16, "RUN.MLG", "new");
    Common::OpenUnit(cmn, 14, "RUN.LIS", "new");
    // Mode 1 writes the STARTED stamp, here once to unit 16 and once to unit 14.
    RUNTIM(cmn, 1, 16, 14, status, clock.data());
    const std::string stamp = "\n THIS RUN WAS STARTED :  03-MAR-2026  AT  14:05:09 HOURS\n";
    EXPECT_EQ(Close(16, "RUN.MLG"), stamp);
    EXPECT_EQ(Close(14, "RUN.LIS"), stamp);
}

TEST_F(RuntimTest, UnitRules) {
    Common::OpenUnit(cmn, 14, "RUN.LIS", "new");
    RUNTIM(cmn, 1, -1, 14, status, clock.data());  // negative A: only B
    RUNTIM(cmn, 1, -1, -14, status, clock.data());  // neither
    RUNTIM(cmn, 0, 14, 14, status, clock.data());   // mode 0: clock only
    RUNTIM(cmn, 3, 14, 14, status, clock.data());   // unknown mode: clock only
    // Only the first call wrote, so the file holds one stamp even though the last two calls name
    // unit 14 as both units.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Close(14, "RUN.LIS"), "\n THIS RUN WAS STARTED :  03-MAR-2026  AT  14:05:09 HOURS\n");
    // Unit 0 is the standard error stream.
    testing::internal::CaptureStderr();
    RUNTIM(cmn, 2, 0, 0, status, clock.data());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "\n THIS RUN WAS TERMINATED :  03-MAR-2026  AT  14:05:09 HOURS\n");
}

TEST_F(RuntimTest, DigitsOfSingleDigitFields) {
    // Month index 11 prints as DEC, and day 9, hour 0 and second 7 each get a leading zero.
    Common::SetFixedClock(Common::Clock{2027, 11, 9, 0, 0, 7});
    Common::OpenUnit(cmn, 16, "RUN.MLG", "new");
    RUNTIM(cmn, 1, 16, 0, status, clock.data());
    EXPECT_EQ(Close(16, "RUN.MLG"), "\n THIS RUN WAS STARTED :  09-DEC-2027  AT  00:00:07 HOURS\n");
}

TEST(MonthName, ThreeLetterNames) {
    const char* names[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Common::MonthName(i), names[i]);
    EXPECT_EQ(Common::MonthName(12), "   ");
    EXPECT_EQ(Common::MonthName(-1), "   ");
}

TEST(Clocks, LocalClock) {
    const Common::Clock c = Common::ReadLocalClock();
    // The month is zero-based (0 to 11) and the day one-based, as in the fixed clocks above.
    EXPECT_GE(c[0], 2020);
    EXPECT_GE(c[1], 0);
    EXPECT_LE(c[1], 11);
    EXPECT_GE(c[2], 1);
    EXPECT_LE(c[2], 31);
    EXPECT_LE(c[3], 23);
}

}  // namespace
