// Text assignment, concatenation, overflow check and allocation of the
// Fortran run-time stand-in.
#include "RuntimeRoutines.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Assigned(const std::string& source, std::size_t targetLength) {
    // The target is prefilled with 'Z', so any byte that for_cpystr does not write shows up in the
    // result.
    std::vector<char> target(targetLength, 'Z');
    for_cpystr(target.data(), static_cast<std::int64_t>(targetLength), source.data(),
               static_cast<std::int64_t>(source.size()), 0);
    return std::string(target.begin(), target.end());
}

TEST(FortranRuntimeText, PadsOrCutsToTheTarget) {
    EXPECT_EQ(Assigned("ab", 5), "ab   ");
    EXPECT_EQ(Assigned("abcdef", 4), "abcd");
    EXPECT_EQ(Assigned("abc", 3), "abc");
    EXPECT_EQ(Assigned("", 3), "   ");
    // With a zero-length target nothing is written and the result is empty.
    EXPECT_EQ(Assigned("abc", 0), "");
}

TEST(FortranRuntimeText, OverlappingSourceAndTarget) {
    char text[] = "abcdef";
    // Source and target overlap by two bytes. text(1:4) gets "cdef", and the last two bytes keep
    // "ef".
    for_cpystr(text, 4, text + 2, 4, 0);  // text(1:4) = text(3:6)
    EXPECT_EQ(std::string(text), "cdefef");
}

TEST(FortranRuntimeConcat, PiecesInOrderCutAndPadded) {
    const char nul = '\0';
    // The third piece is a single NUL byte. The cases show it copied as an ordinary byte and not
    // taken as an end of text.
    const for_text_piece pieces[] = {{"ab", 2}, {"cde", 3}, {&nul, 1}};
    // Traced: 6 bytes hold all three pieces, 8 bytes add two blanks, 3 bytes cut after "abc", two
    // pieces in 7 bytes give "abcde" plus two blanks, and no pieces give only blanks.
    const struct { std::int64_t count; std::size_t length; std::string expected; } cases[] = {
        {3, 6, std::string("abcde\0", 6)},
        {3, 8, std::string("abcde\0  ", 8)},
        {3, 3, "abc"},
        {2, 7, "abcde  "},
        {0, 2, "  "},
    };
    for (const auto& c : cases) {
        std::vector<char> target(c.length, 'Z');
        for_concat(pieces, c.count, target.data(), static_cast<std::int64_t>(c.length));
        EXPECT_EQ(std::string(target.begin(), target.end()), c.expected) << c.count << " " << c.length;
    }
}

TEST(FortranRuntimeOverflow, ProductOrFlag) {
    std::uint64_t product = 7;
    // The second argument counts the factors that follow: 3 × 1136 = 3408, and the earlier 7 in
    // product is overwritten.
    EXPECT_EQ(for_check_mult_overflow64(&product, 2, std::uint64_t{3}, std::uint64_t{1136}), 0);
    EXPECT_EQ(product, 3408u);
    // With no factors the product is the empty product, 1.
    EXPECT_EQ(for_check_mult_overflow64(&product, 0), 0);
    EXPECT_EQ(product, 1u);
    // 2^32 * 2^32 = 2^64 does not fit; 2^32 * (2^32 - 1) does.
    EXPECT_EQ(for_check_mult_overflow64(&product, 2, std::uint64_t{1} << 32, std::uint64_t{1} << 32),
              FOR_ALLOC_SIZE_OVERFLOW);
    EXPECT_EQ(product, 0u);
    EXPECT_EQ(for_check_mult_overflow64(&product, 2, std::uint64_t{1} << 32, (std::uint64_t{1} << 32) - 1), 0);
    // 2^32 × (2^32 − 1) = 2^64 − 2^32, which is 0xFFFFFFFF00000000.
    EXPECT_EQ(product, 0xFFFFFFFF00000000u);
}

TEST(FortranRuntimeAllocation, AllocateAndDeallocate) {
    void* base = nullptr;
    EXPECT_EQ(for_alloc_allocatable(64, &base, 0), 0);
    ASSERT_NE(base, nullptr);
    std::memset(base, 1, 64);
    EXPECT_EQ(for_deallocate(base, 0), 0);
    // Deallocating a null pointer returns 1 instead of 0.
    EXPECT_EQ(for_deallocate(nullptr, 0), 1);
}

TEST(FortranRuntimeAllocationDeathTest, OverflowingSizeIsTheAllocationError) {
    // The threadsafe style runs the death statement in a fresh run of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    void* base = nullptr;
    // Passing FOR_ALLOC_SIZE_OVERFLOW as the third argument makes the call end the process with
    // FOR_ALLOCATION_ERROR_EXIT, and its error output must match "allocation failed".
    EXPECT_EXIT(for_alloc_allocatable(0, &base, FOR_ALLOC_SIZE_OVERFLOW),
                ::testing::ExitedWithCode(FOR_ALLOCATION_ERROR_EXIT), "allocation failed");
}

}  // namespace
