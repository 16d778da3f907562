// The carrier of the one-thread setting at load: a library with nothing of
// its own that needs suite_blas_count, so that the loader loads that one a
// level deeper and initialises it before the linear algebra library (see the
// top-level CMakeLists.txt and BlasThreadsAtLoad.cpp).
extern "C" {
__attribute__((visibility("default"))) int suite_blas_load_order = 1;
}
