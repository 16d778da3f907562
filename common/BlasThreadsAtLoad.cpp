// One thread for the dense linear algebra library from the moment it is
// loaded (see BlasThreads.hpp).
//
// The library reads its thread count from the environment in its own
// initialiser, when the program is loaded, and starts a pool of that many
// threads there, before main. This file is built as a small shared library
// that the programs link after the linear algebra libraries: the loader
// initialises libraries that do not depend on each other in the reverse order
// of the program's list, so this initialiser runs first and sets a count of
// one when the user set none; the library then starts no pool at all. When the
// program itself is initialised, after every library, BlasThreads.cpp removes
// the count again, so the program and whatever it starts see the environment
// as the user left it.
//
// Should the loader ever run the initialisers in another order, the library
// starts its pool as it would without this file, and UseOneBlasThread stops
// it at the start of main as before.
#include "common/BlasThreads.hpp"

#include <cstdlib>

extern "C" {
// 1 when the count was set here; read through the dynamic symbol table.
__attribute__((visibility("default"))) int suite_blas_threads_set_at_load = 0;
}

namespace {

__attribute__((constructor)) void OneBlasThreadAtLoad() {
    // A variable the user set, even an empty one, is left as it stands.
    if (std::getenv(Common::kBlasThreadCountVariables[0]) != nullptr) return;
    if (Common::BlasThreadCountSetByUser([](const char* name) { return std::getenv(name); })) return;
    if (setenv(Common::kBlasThreadCountVariables[0], "1", 1) == 0) suite_blas_threads_set_at_load = 1;
}

}  // namespace
