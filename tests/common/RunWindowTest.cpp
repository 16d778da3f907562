// The run window: there is no window here, so it succeeds unless a test
// makes its registration fail.
#include "common/RunWindow.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RunWindow, SucceedsWithoutAWindow) {
    EXPECT_EQ(CreateRunWindow(nullptr), 1);
}

TEST(RunWindow, FailingRegistrationWarnsAndReturnsZero) {
    Common::SetRunWindowRegistrationFails(true);
    testing::internal::CaptureStderr();
    const int r = CreateRunWindow(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    Common::SetRunWindowRegistrationFails(false);
    EXPECT_EQ(r, 0);
    EXPECT_NE(err.find("Window Registration Failed!"), std::string::npos);
    EXPECT_EQ(CreateRunWindow(nullptr), 1);
}

TEST(RunWindow, EnvironmentSwitchMakesItFail) {
    ::setenv("SUITE_RUN_WINDOW_FAILS", "1", 1);
    testing::internal::CaptureStderr();
    const int r = CreateRunWindow(nullptr);
    testing::internal::GetCapturedStderr();
    ::unsetenv("SUITE_RUN_WINDOW_FAILS");
    EXPECT_EQ(r, 0);
}

}  // namespace
