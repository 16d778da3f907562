/*
 * Converts card doubles to integer ids and codes, and checks announced counts against card sizes
 * without overflow. Values a conversion cannot represent map to a fixed sentinel before any cast
 * runs out of range.
 */
#include "element_model/CardValues.hpp"

#include <cmath>
#include <limits>

namespace Corvel::ElementModel::Common {

namespace {
// 2^63 as a double; every double below it and at or above -2^63 truncates
// into the signed 64-bit range.
constexpr double kTwo63 = 9223372036854775808.0;
}  // namespace

std::uint64_t ToId(double value) {
    const double sum = value + 0.5;
    // The range test runs on the sum before the cast, because converting a double outside the
    // int64 range is undefined. For example, 2.5 gives 3.0 and id 3, while -3.0 gives -2.5, which
    // truncates to -2 and becomes 2^64 - 2 as unsigned.
    if (std::isnan(sum) || !(sum < kTwo63) || !(sum >= -kTwo63)) return InvalidId;
    const auto truncated = static_cast<std::int64_t>(sum);
    return static_cast<std::uint64_t>(truncated);
}

std::int32_t ToCode(double value) {
    // Rounds half away from zero before truncating, so -2.5 gives -3 and 2.5 gives 3; infinities
    // then fail the range test.
    const double rounded = std::trunc(value > 0.0 ? value + 0.5 : value - 0.5);
    if (std::isnan(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return InvalidCode;
    }
    return static_cast<std::int32_t>(rounded);
}

std::int32_t ToPositiveCode(double value) { return value > 0.0 ? ToCode(value) : 0; }

std::uint16_t LowBits16(std::int64_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu);
}

std::uint16_t CountLowBits16(std::size_t count) { return static_cast<std::uint16_t>(count & 0xFFFFu); }

std::int16_t AsSigned16(std::uint16_t value) {
    return value >= 0x8000u ? static_cast<std::int16_t>(static_cast<int>(value) - 0x10000)
                            : static_cast<std::int16_t>(value);
}

std::optional<std::uint64_t> NonNegativeId(std::int64_t value) {
    if (value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

std::optional<std::uint64_t> NonNegativeCount(std::int32_t value) {
    if (value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

bool HoldsValues(std::size_t size, std::size_t first, std::uint64_t count) {
    // Tested first so that size - first cannot wrap below zero.
    if (first > size) return false;
    return count <= static_cast<std::uint64_t>(size - first);
}

bool HoldsGroups(std::size_t size, std::size_t first, std::uint64_t groups, std::uint64_t width) {
    const auto total = CheckedProduct(groups, width);
    return total && HoldsValues(size, first, *total);
}

std::optional<std::uint64_t> CheckedProduct(std::uint64_t a, std::uint64_t b) {
    // A zero factor gives 0 without the division test; otherwise the product overflows exactly
    // when b exceeds max / a.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) return std::nullopt;
    return a * b;
}

bool BelowOne(double value) { return !(value >= 1.0); }

}  // namespace Corvel::ElementModel::Common
