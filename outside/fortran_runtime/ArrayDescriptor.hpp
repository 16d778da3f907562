#pragma once
// Descriptor of an allocatable array of rank 1 as the Fortran compiler of the
// binding's callers lays it out: nine 64-bit words, passed by address.
//
// Word  Field
//   0   base      address of the first element, null while unallocated
//   1   length    length of one element in bytes
//   2   offset    added to the index before scaling (0 in every array the
//                 binding allocates)
//   3   flags     bit 0: the array is allocated; on allocation the flags
//                 become kAllocatedFlags, keeping bit 8 of what was there
//   4   rank      number of dimensions (1)
//   5   reserved  left as it is
//   6   extent    number of elements of the dimension
//   7   stride    distance between two elements in bytes
//   8   lower     lower bound of the dimension (1)
#include <cstddef>
#include <cstdint>

namespace fortran_runtime {

struct ArrayDescriptor1 {
    void* base;
    std::int64_t length;
    std::int64_t offset;
    std::uint64_t flags;
    std::int64_t rank;
    std::int64_t reserved;
    std::int64_t extent;
    std::int64_t stride;
    std::int64_t lower;
};

static_assert(sizeof(ArrayDescriptor1) == 72, "nine 64-bit words");
static_assert(offsetof(ArrayDescriptor1, base) == 0);
static_assert(offsetof(ArrayDescriptor1, length) == 8);
static_assert(offsetof(ArrayDescriptor1, offset) == 16);
static_assert(offsetof(ArrayDescriptor1, flags) == 24);
static_assert(offsetof(ArrayDescriptor1, rank) == 32);
static_assert(offsetof(ArrayDescriptor1, reserved) == 40);
static_assert(offsetof(ArrayDescriptor1, extent) == 48);
static_assert(offsetof(ArrayDescriptor1, stride) == 56);
static_assert(offsetof(ArrayDescriptor1, lower) == 64);

// Bit 0 of the flags: the array is allocated.
inline constexpr std::uint64_t kAllocatedBit = 0x1;
// Flags of a freshly allocated array (allocated, plus the two bits the
// compiler sets with it).
inline constexpr std::uint64_t kAllocatedFlags = 0x85;
// The one bit of the previous flags that an allocation keeps.
inline constexpr std::uint64_t kKeptBit = 0x100;

inline bool IsAllocated(const ArrayDescriptor1& d) { return (d.flags & kAllocatedBit) != 0; }

}  // namespace fortran_runtime
