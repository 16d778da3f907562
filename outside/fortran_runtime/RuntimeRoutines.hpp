#pragma once
// The few routines of the Fortran run time that compiled Fortran code (and the
// version-manager binding written in its conventions) calls: allocation and
// deallocation of allocatable arrays, assignment and concatenation of texts,
// and the overflow check of an allocation size.
//
// Conventions: a text is an address and a length in bytes, without NUL; the
// length is a 64-bit integer. A text assignment blank-pads the target.
#include <cstdint>

extern "C" {

// One operand of a concatenation.
struct for_text_piece {
    const char* address;
    std::int64_t length;
};

// Flag bit of the allocation routine: the size of the allocation overflowed.
// for_check_mult_overflow64 returns it, the caller passes it on.
inline constexpr std::int32_t FOR_ALLOC_SIZE_OVERFLOW = 0x10;

// *product := the product of the `count` unsigned 64-bit factors that follow.
// Returns FOR_ALLOC_SIZE_OVERFLOW when the product does not fit in 64 bits
// (then *product is 0), otherwise 0.
std::int32_t for_check_mult_overflow64(std::uint64_t* product, std::int32_t count, ...);

// Allocates `size` bytes and stores their address at *base. With
// FOR_ALLOC_SIZE_OVERFLOW among the flags, or when the memory cannot be had,
// this is the run time's allocation error: a message on the standard error
// stream and the end of the program with exit code
// FOR_ALLOCATION_ERROR_EXIT. Returns 0.
std::int32_t for_alloc_allocatable(std::uint64_t size, void** base, std::int32_t flags);

// Frees memory that for_alloc_allocatable gave. A null address is left
// alone and returns 1; otherwise returns 0.
std::int32_t for_deallocate(void* base, std::int32_t flags);

// The assignment target = source: copies the first min(source length,
// target length) characters and fills the rest of the target with blanks.
// Source and target may overlap.
void for_cpystr(char* target, std::int64_t target_length, const char* source,
                std::int64_t source_length, std::int32_t flags);

// The assignment target = piece 1 // piece 2 // ...: the pieces in order,
// cut at the target's length, the rest of the target blank.
void for_concat(const for_text_piece* pieces, std::int64_t count, char* target,
                std::int64_t target_length);

}  // extern "C"

// Exit code of the run time's allocation error.
inline constexpr int FOR_ALLOCATION_ERROR_EXIT = 3;
