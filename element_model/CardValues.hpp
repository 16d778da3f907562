#pragma once
// Conversions of interface-file card values (doubles) to the integers of the
// element model: identifiers, codes and 16-bit values, plus the range test
// for counts that a card announces. Every double-to-integer conversion of the
// element model goes through this file.
//
// Card values are numbered as DataGroup::GetNumbers gives them: v[0] is the
// field count, v[1] the first field.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvel::ElementModel::Common {

// The identifier that stands for NaN, infinities and sums outside the signed
// 64-bit range: the lowest signed 64-bit value taken as unsigned (2^63).
inline constexpr std::uint64_t InvalidId = std::uint64_t{1} << 63;

// The code that stands for NaN, infinities and values outside the signed
// 32-bit range: the lowest signed 32-bit value.
inline constexpr std::int32_t InvalidCode = INT32_MIN;

// The largest internal number for which the model allocates storage up to that
// number (the coordinate list of the nodes grows to the node number of a
// GCOORD card). A card naming a larger number is rejected with an error.
inline constexpr std::uint64_t MaxIndexedId = 10'000'000;

// Identifier (node, element, material, section, concept number): the value
// plus 0.5, truncated toward zero to a signed 64-bit integer and taken as
// unsigned. Non-negative values round half up; -3.0 gives 2^64 - 2.
// NaN, infinities and sums outside the signed 64-bit range give InvalidId.
std::uint64_t ToId(double value);

// Code (element type, reference numbers, option codes): the value rounded
// half away from zero (0.5 added to a positive value, subtracted from any
// other) and truncated to a signed 32-bit integer. NaN, infinities and
// results outside the signed 32-bit range give InvalidCode.
std::int32_t ToCode(double value);

// Positive code: ToCode of a value above 0, else 0 (NaN gives 0).
std::int32_t ToPositiveCode(double value);

// The low 16 bits of an integer, unsigned (70000 gives 4464, -2 gives 65534).
std::uint16_t LowBits16(std::int64_t value);

// The low 16 bits of a count (a list length), unsigned.
std::uint16_t CountLowBits16(std::size_t count);

// A 16-bit value read as a signed 16-bit number (65534 gives -2).
std::int16_t AsSigned16(std::uint16_t value);

// A signed number as a lookup id: empty for a negative number.
std::optional<std::uint64_t> NonNegativeId(std::int64_t value);

// A count that a card announces, as an unsigned number (negative gives empty).
std::optional<std::uint64_t> NonNegativeCount(std::int32_t value);

// True when a card of `size` values holds `count` values from position
// `first` on (size >= first + count), compared without overflow.
bool HoldsValues(std::size_t size, std::size_t first, std::uint64_t count);

// True when a card of `size` values holds `groups` groups of `width` values
// from position `first` on (size >= first + groups * width), without overflow.
bool HoldsGroups(std::size_t size, std::size_t first, std::uint64_t groups, std::uint64_t width);

// The product a * b, or empty when it does not fit in 64 bits.
std::optional<std::uint64_t> CheckedProduct(std::uint64_t a, std::uint64_t b);

// "Below 1" test of the first field used by several families: true for a
// value below 1.0 and for NaN.
bool BelowOne(double value);

}  // namespace Corvel::ElementModel::Common
