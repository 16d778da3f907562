// The thread count of the dense linear algebra library: one thread and no
// pool at program start, more threads only around a large system, and a
// count the user set left alone.
#include "common/BlasThreads.hpp"

#include <gtest/gtest.h>
#include <lapacke.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// The threads of this process, from the kernel's task list.
int ProcessThreads() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// A small LU factorisation and solve (a diagonally dominant matrix), as the
// interface equations of a pile run make them.
void SmallSolve(int n) {
    std::vector<double> a(static_cast<std::size_t>(n) * n), b(n, 1.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(j) * n + i] = i == j ? 2.0 * n : 1.0 / (1 + i + j);
    std::vector<lapack_int> pivots(n);
    ASSERT_EQ(LAPACKE_dgetrf(LAPACK_COL_MAJOR, n, n, a.data(), n, pivots.data()), 0);
    ASSERT_EQ(LAPACKE_dgetrs(LAPACK_COL_MAJOR, 'N', n, 1, a.data(), n, pivots.data(), b.data(), n), 0);
}

bool UserSetCount() {
    return Common::BlasThreadCountSetByUser([](const char* name) { return std::getenv(name); });
}

TEST(BlasThreads, CountSetByUserIsAnyOfTheLibrarysVariablesWithAValue) {
    struct Case {
        std::map<std::string, std::string> env;
        bool expected;
    };
    const std::vector<Case> cases = {
        {{}, false},
        {{{"OPENBLAS_NUM_THREADS", "4"}}, true},
        {{{"GOTO_NUM_THREADS", "2"}}, true},
        {{{"OMP_NUM_THREADS", "1"}}, true},
        // Set but empty: the library takes no count from it either.
        {{{"OPENBLAS_NUM_THREADS", ""}}, false},
        {{{"OMP_NUM_THREADS", ""}, {"GOTO_NUM_THREADS", "3"}}, true},
        // Other variables are not the library's.
        {{{"OPENBLAS_VERBOSE", "2"}, {"NUM_THREADS", "8"}}, false},
    };
    for (const Case& c : cases) {
        const bool got = Common::BlasThreadCountSetByUser([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(got, c.expected) << shown;
    }
}

// The library is given one thread before it initialises, so it starts no
// pool at all, and the count given to it is gone again from the environment
// by the time main runs.
TEST(BlasThreads, NoPoolFromLoadOnAndTheEnvironmentAsTheUserLeftIt) {
    for (const char* name : Common::kBlasThreadCountVariables)
        if (std::getenv(name)) GTEST_SKIP() << name << " is set in the environment";
    EXPECT_TRUE(Common::BlasThreadSetAtLoad());
    EXPECT_EQ(std::getenv("OPENBLAS_NUM_THREADS"), nullptr);
    // Nothing here has called UseOneBlasThread.
    EXPECT_EQ(ProcessThreads(), 1);
    ASSERT_TRUE(Common::BlasThreadCount().has_value());
    EXPECT_EQ(*Common::BlasThreadCount(), 1);
    SmallSolve(60);
    EXPECT_EQ(ProcessThreads(), 1);
}

TEST(BlasThreads, OneThreadAndThePoolStoppedAtProgramStart) {
    if (UserSetCount()) GTEST_SKIP() << "a thread count of the library is set in the environment";
    ASSERT_TRUE(Common::BlasThreadCount().has_value()) << "the test links the library";
    Common::UseOneBlasThread();
    EXPECT_EQ(*Common::BlasThreadCount(), 1);
    // No idle pool thread is left to spin, and a solve starts none.
    EXPECT_EQ(ProcessThreads(), 1);
    SmallSolve(60);
    EXPECT_EQ(ProcessThreads(), 1);
    // Calling it again changes nothing.
    Common::UseOneBlasThread();
    EXPECT_EQ(*Common::BlasThreadCount(), 1);
    EXPECT_EQ(ProcessThreads(), 1);
}

TEST(BlasThreads, MoreThreadsOnlyAroundALargeSystem) {
    if (UserSetCount()) GTEST_SKIP() << "a thread count of the library is set in the environment";
    Common::UseOneBlasThread();
    {
        const Common::BlasThreadsForSize small(Common::kBlasThreadedUnknowns - 1);
        EXPECT_EQ(*Common::BlasThreadCount(), 1);
        SmallSolve(60);
        EXPECT_EQ(ProcessThreads(), 1);
    }
    const unsigned processors = std::thread::hardware_concurrency();
    {
        const Common::BlasThreadsForSize large(Common::kBlasThreadedUnknowns);
        EXPECT_EQ(*Common::BlasThreadCount(), processors > 1 ? static_cast<int>(processors) : 1);
    }
    // Back to one thread and no pool.
    EXPECT_EQ(*Common::BlasThreadCount(), 1);
    EXPECT_EQ(ProcessThreads(), 1);
    SmallSolve(60);
    EXPECT_EQ(ProcessThreads(), 1);
}

}  // namespace
