#pragma once
// Storage for the tables that the programs size by their maxima and fill
// with zeros at the start (several megabytes, of which a run uses what its
// description needs).
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace Common {

// An allocator of zero-filled storage. The memory comes from calloc, which
// takes a large block as fresh zero pages from the system: a table then costs
// only the pages that a run touches, not a fill of the whole of it. The
// value-initialisation of an arithmetic element is left out, for its bytes are
// zero already (the value 0, or +0.0). It is meant for containers whose size
// is set once (a vector made with its size and never resized): storage that
// held other values before is not zeroed again.
template <typename T>
struct ZeroFilledAllocator {
    using value_type = T;

    ZeroFilledAllocator() = default;
    template <typename U>
    ZeroFilledAllocator(const ZeroFilledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        void* p = std::calloc(n == 0 ? 1 : n, sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) noexcept { std::free(p); }

    template <typename U>
    void construct(U* p) {
        if constexpr (!std::is_arithmetic_v<U>) ::new (static_cast<void*>(p)) U();
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const ZeroFilledAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Common
