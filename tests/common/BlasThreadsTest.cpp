// The dense linear algebra library is the serial build: the programs link its
// static archive by its path, whatever variant the system's alternatives make
// the default, and it computes in the calling thread, so no solve starts a
// thread.
#include <gtest/gtest.h>
#include <lapacke.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The library's own report of its threading: 0 for the serial build.
extern "C" int openblas_get_parallel(void);
extern "C" char* openblas_get_config(void);

namespace {

// The threads of this process, from the kernel's task list.
int ProcessThreads() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The files of the libraries mapped into this process whose names hold `part`.
std::vector<std::string> MappedLibraries(const std::string& part) {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto at = line.find('/');
        if (at == std::string::npos) continue;
        const std::string path = line.substr(at);
        if (path.find(part) != std::string::npos &&
            (found.empty() || found.back() != path))
            found.push_back(path);
    }
    return found;
}

// An LU factorisation and solve of a diagonally dominant matrix of order n.
void Solve(int n) {
    std::vector<double> a(static_cast<std::size_t>(n) * n), b(n, 1.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(j) * n + i] = i == j ? 2.0 * n : 1.0 / (1 + i + j);
    std::vector<lapack_int> pivots(n);
    ASSERT_EQ(LAPACKE_dgetrf(LAPACK_COL_MAJOR, n, n, a.data(), n, pivots.data()), 0);
    ASSERT_EQ(LAPACKE_dgetrs(LAPACK_COL_MAJOR, 'N', n, 1, a.data(), n, pivots.data(), b.data(), n), 0);
    // Row 0 of the system: 2n x0 + sum_j x_j / (1 + j) = 1, x close to 1 / (2n).
    EXPECT_NEAR(b[0], 1.0 / (2.0 * n), 1.0 / n);
}

}  // namespace

TEST(BlasThreads, TheSerialLibraryIsTheOneLinkedIn) {
    // The serial build is part of the program: no variant of the library, of
    // LAPACKE or of the Fortran run time is loaded from any directory.
    EXPECT_EQ(openblas_get_parallel(), 0) << openblas_get_config();
    for (const char* name : {"libopenblas", "libblas.so", "liblapack.so", "liblapacke.so", "libgfortran.so"})
        EXPECT_TRUE(MappedLibraries(name).empty()) << name << " is loaded";
}

TEST(BlasThreads, NoThreadIsStartedBySmallOrLargeSolves) {
    EXPECT_EQ(ProcessThreads(), 1);
    // A system of a pile analysis, and one large enough for a threaded
    // build to divide it among its threads.
    Solve(60);
    EXPECT_EQ(ProcessThreads(), 1);
    Solve(1200);
    EXPECT_EQ(ProcessThreads(), 1);
}
