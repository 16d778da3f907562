#pragma once
// The conversion of a real's text as the read loop of the runtime
// (fem/read.hpp of common/fem_mended) reads it, list-directed and under the
// F, E, D and G descriptors. The text is scanned by the runtime's rules; its
// value is the floating-point number nearest to the decimal value the text
// stands for (ties to even), as a Fortran compiler reads it. The runtime's
// own conversion summed scaled digits and could be one unit in the last place
// off or more ("123.456" read as 123.45599999999999, "9007199254740993" as
// 9007199254740996).
//
// The scan: white space before the number is passed over; then an optional
// sign, the digits with at most one decimal point (at least one digit), and
// an optional exponent: a letter E, e, D or d with an optional sign, or a
// sign alone ("1.5-3" is 1.5e-3), followed by at least one digit. The
// character after the number is left in the stream.
#include <cstring>  // fem's stream header uses std::memcpy without it
#include <fem/utils/simple_streams.hpp>

#include <optional>
#include <string>

namespace Common {

// The outcome of a conversion: the value, or the message of the read error
// (and whether it is the end of the input rather than a bad character).
struct RealConversion {
    double value = 0.0;
    std::optional<std::string> error;
    bool streamEnd = false;
};

// The precision of the item read: the value is the nearest double, or the
// nearest float (then held exactly by the double of the result).
enum class RealPrecision { Double, Single };

// A real read from `in` at its current position. `impliedDecimals`: the d
// of Fw.d, the count of digits after an implied decimal point when the text
// has no point. `scale`: the scale factor kP, which divides a value without
// an exponent by 10**k. A value beyond the range of the precision is an
// error ("Out-of-range error while reading floating-point value."); one
// below it is read as 0 or a denormal.
RealConversion ConvertReal(fem::utils::simple_istream& in, RealPrecision precision, unsigned impliedDecimals = 0,
                           int scale = 0);

// A real in the next `width` characters of `in` (fewer when the record or
// the input ends first), as under Fw.d, Ew.d, Dw.d and Gw.d with d
// `decimals`. Blanks before the first other character are passed over; the
// later ones are zeros when `blanksZero` (BZ), else passed over (BN). A field
// of blanks is 0. The number is taken from the start of the field; what
// follows it in the field is passed over.
RealConversion ConvertRealField(fem::utils::simple_istream& in, RealPrecision precision, unsigned width,
                                unsigned decimals, bool blanksZero, int scale);

}  // namespace Common
