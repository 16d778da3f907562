#pragma once
// The number of threads of the dense linear algebra library (OpenBLAS).
//
// The library starts a thread per processor when it is loaded, and idle
// threads spin: on the small systems of a pile analysis (6 to a few hundred
// unknowns) that costs several times the CPU time of the run for nothing. A
// program therefore calls UseOneBlasThread first in main: the library then
// computes in the calling thread and its pool is stopped. Only a dense system
// of kBlasThreadedUnknowns unknowns or more is solved with a thread per
// processor (BlasThreadsForSize around the factorisation).
//
// A count the user sets (OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS or
// OMP_NUM_THREADS, read by the library in that order when it is loaded) is
// kept as it is: then nothing here changes the library's threads.
//
// When the user set no count, the library is given one thread before it
// starts (BlasThreadsAtLoad.cpp, a shared library the programs link after
// it), so that no pool is started at all.
//
// The library's functions are looked up in the running program, so a
// program that does not link the library is not made to load it; there all
// of this does nothing.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Common {

// Dense systems from this many unknowns on are solved with more threads.
inline constexpr std::size_t kBlasThreadedUnknowns = 2000;

// The variables the library takes its thread count from, in the order it
// reads them.
inline constexpr const char* kBlasThreadCountVariables[] = {"OPENBLAS_NUM_THREADS", "GOTO_NUM_THREADS",
                                                            "OMP_NUM_THREADS"};

// True when the environment, read through `getenv`, sets a thread count of
// the library (a non-empty OPENBLAS_NUM_THREADS, GOTO_NUM_THREADS or
// OMP_NUM_THREADS).
inline bool BlasThreadCountSetByUser(const std::function<const char*(const char*)>& getenv) {
    for (const char* name : kBlasThreadCountVariables) {
        const char* value = getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// True when the program was given one library thread at load because the
// user set no count (see above); the count is removed from the environment
// again before main.
bool BlasThreadSetAtLoad();

// One library thread and its pool stopped, unless the user set a count.
void UseOneBlasThread();

// The library's present thread count; nullopt when the program does not
// link the library.
std::optional<int> BlasThreadCount();

// For the lifetime of the object, a thread per processor when `unknowns`
// reaches kBlasThreadedUnknowns and the user set no count; then one thread
// again and the pool stopped.
class BlasThreadsForSize {
public:
    explicit BlasThreadsForSize(std::size_t unknowns);
    ~BlasThreadsForSize();
    BlasThreadsForSize(const BlasThreadsForSize&) = delete;
    BlasThreadsForSize& operator=(const BlasThreadsForSize&) = delete;

private:
    bool raised_ = false;
};

}  // namespace Common
