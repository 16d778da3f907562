// The thread count of the dense linear algebra library (see BlasThreads.hpp).
#include "common/BlasThreads.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace Common {

namespace {

using SetThreads = void (*)(int);
using GetThreads = int (*)();
using StopPool = int (*)();

// The library's entry points in the running program (null when absent).
struct BlasEntries {
    SetThreads set = nullptr;
    GetThreads get = nullptr;
    StopPool stop = nullptr;
};

const BlasEntries& Entries() {
    static const BlasEntries entries = [] {
        BlasEntries e;
        e.set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
        e.get = reinterpret_cast<GetThreads>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads"));
        e.stop = reinterpret_cast<StopPool>(dlsym(RTLD_DEFAULT, "blas_thread_shutdown_"));
        return e;
    }();
    return entries;
}

// The count given to the library at load (BlasThreadsAtLoad.cpp) has been
// read once the program itself is initialised, after all its libraries: it
// is removed here, before main, so that the user's environment is what the
// program and the programs it starts see.
const bool kSetAtLoad = [] {
    const int* flag = static_cast<const int*>(dlsym(RTLD_DEFAULT, "suite_blas_threads_set_at_load"));
    if (!flag || *flag == 0) return false;
    unsetenv(kBlasThreadCountVariables[0]);
    return true;
}();

bool UserSetCount() {
    static const bool set = BlasThreadCountSetByUser([](const char* name) { return std::getenv(name); });
    return set;
}

// One thread, then the pool stopped: the order matters, since setting a
// count starts the pool again when it is stopped.
void OneThreadNoPool() {
    const BlasEntries& e = Entries();
    if (e.set) e.set(1);
    if (e.stop) e.stop();
}

}  // namespace

bool BlasThreadSetAtLoad() { return kSetAtLoad; }

void UseOneBlasThread() {
    if (!UserSetCount()) OneThreadNoPool();
}

std::optional<int> BlasThreadCount() {
    const BlasEntries& e = Entries();
    if (!e.get) return std::nullopt;
    return e.get();
}

BlasThreadsForSize::BlasThreadsForSize(std::size_t unknowns) {
    if (unknowns < kBlasThreadedUnknowns || UserSetCount()) return;
    const BlasEntries& e = Entries();
    const unsigned processors = std::min(std::thread::hardware_concurrency(), 1024u);
    if (!e.set || processors < 2) return;
    e.set(static_cast<int>(processors));
    raised_ = true;
}

BlasThreadsForSize::~BlasThreadsForSize() {
    if (raised_) OneThreadNoPool();
}

}  // namespace Common
