// Allocation, deallocation, text assignment and concatenation of the Fortran
// run time, as far as the version-manager binding uses them.
#include "RuntimeRoutines.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define FOR_EXPORT __attribute__((visibility("default")))

namespace {

// Prints the overflow or out-of-memory message and ends the process with
// FOR_ALLOCATION_ERROR_EXIT; it never returns to the allocation.
[[noreturn]] void AllocationError(std::uint64_t size, bool overflow) {
    if (overflow) {
        std::fprintf(stderr, " **** Fortran run time: allocation failed, the array size overflows\n");
    } else {
        std::fprintf(stderr, " **** Fortran run time: allocation of %llu bytes failed, not enough memory\n",
                     static_cast<unsigned long long>(size));
    }
    std::fflush(stderr);
    std::exit(FOR_ALLOCATION_ERROR_EXIT);
}

}  // namespace

extern "C" {

FOR_EXPORT std::int32_t for_check_mult_overflow64(std::uint64_t* product, std::int32_t count, ...) {
    std::va_list factors;
    va_start(factors, count);
    std::uint64_t p = 1;
    bool overflow = false;
    // Multiplication stops at the first overflow, but all `count` factors are still read, and each
    // must be passed as a 64-bit value. No factors give 1; 2^32 times 2^32 overflows.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint64_t f = va_arg(factors, std::uint64_t);
        if (!overflow && __builtin_mul_overflow(p, f, &p)) overflow = true;
    }
    va_end(factors);
    if (overflow) {
        if (product != nullptr) *product = 0;
        return FOR_ALLOC_SIZE_OVERFLOW;
    }
    if (product != nullptr) *product = p;
    return 0;
}

FOR_EXPORT std::int32_t for_alloc_allocatable(std::uint64_t size, void** base, std::int32_t flags) {
    if ((flags & FOR_ALLOC_SIZE_OVERFLOW) != 0) AllocationError(size, true);
    // A size of 0 still gets one byte, so *base becomes non-null as an allocated descriptor needs.
    // Errors never return, so the result is always 0.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) AllocationError(size, false);
    *base = p;
    return 0;
}

FOR_EXPORT std::int32_t for_deallocate(void* base, std::int32_t /*flags*/) {
    if (base == nullptr) return 1;
    std::free(base);
    return 0;
}

FOR_EXPORT void for_cpystr(char* target, std::int64_t target_length, const char* source,
                           std::int64_t source_length, std::int32_t /*flags*/) {
    if (target_length <= 0) return;
    // A negative source length counts as 0. A target of 5 with source "ab" becomes "ab   ", and
    // memmove keeps an overlapping copy correct.
    const std::int64_t n = std::clamp<std::int64_t>(source_length, 0, target_length);
    if (n > 0) std::memmove(target, source, static_cast<std::size_t>(n));
    std::memset(target + n, ' ', static_cast<std::size_t>(target_length - n));
}

FOR_EXPORT void for_concat(const for_text_piece* pieces, std::int64_t count, char* target,
                           std::int64_t target_length) {
    if (target_length <= 0) return;
    // Built aside first: a piece may be part of the target.
    std::string joined;
    // Stops once the target is full, and each piece is cut to the room left: a target of 4 with
    // "abc" and "de" becomes "abcd". No pieces leave a target of blanks.
    for (std::int64_t i = 0; i < count && static_cast<std::int64_t>(joined.size()) < target_length; ++i) {
        const std::int64_t room = target_length - static_cast<std::int64_t>(joined.size());
        const std::int64_t n = std::clamp<std::int64_t>(pieces[i].length, 0, room);
        joined.append(pieces[i].address, static_cast<std::size_t>(n));
    }
    for_cpystr(target, target_length, joined.data(), static_cast<std::int64_t>(joined.size()), 0);
}

}  // extern "C"
