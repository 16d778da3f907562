#pragma once
// Conversion of input and file values to integers with a range check: a
// value whose integer does not fit an int (beyond +-2^31, infinite, not a
// number) is refused instead of converted, which in C++ is undefined and in
// practice gave -2147483648.
#include <cmath>
#include <optional>

namespace Common {

// The whole number `r` as an int when it lies in the int range.
inline std::optional<int> IntIfInRange(double r) {
    // Compared in real arithmetic: -2^31 and 2^31 are exact doubles.
    if (!(r >= -2147483648.0 && r < 2147483648.0)) return std::nullopt;
    return static_cast<int>(r);
}

// The nearest integer, halves upward (floor(x + 0.5)), as the input readers
// round an integer field.
inline std::optional<int> RoundedToInt(double x) { return IntIfInRange(std::floor(x + 0.5)); }

// The integer part (towards zero).
inline std::optional<int> TruncatedToInt(double x) { return IntIfInRange(std::trunc(x)); }

}  // namespace Common
