// The conversion of a real's text (declared in RealConversion.hpp): the scan
// collects the significant digits and the power of ten of the text, and the
// value is made from the normalised text "<digits>e<power>" by
// std::from_chars, which rounds correctly and does not depend on the locale.
#include "common/RealConversion.hpp"

#include <fem/utils/char.hpp>
#include <fem/utils/string.hpp>

#include <charconv>
#include <system_error>

namespace Common {

namespace {

using fem::utils::is_digit;
using fem::utils::is_stream_end;
using fem::utils::is_stream_end_or_err;
using fem::utils::is_stream_err;
using fem::utils::is_whitespace;

const char* const kOutOfRange = "Out-of-range error while reading floating-point value.";

// Exponents are summed with this bound: any text beyond it is far outside
// the range of a double either way, and the sums cannot overflow.
const long long kExponentBound = 1000000000LL;

// The error of a character where a digit was wanted, as the runtime words it.
// The end of the input is the end condition only where no number has begun.
RealConversion Failure(int c, bool numberBegun = false) {
    RealConversion r;
    if (is_stream_err(c)) {
        r.error = "Input error while reading floating-point value.";
    } else if (is_stream_end(c) && numberBegun) {
        r.error = "Exponent without digits while reading floating-point value.";
    } else if (is_stream_end(c)) {
        r.error = "End of input while reading floating-point value.";
        r.streamEnd = true;
    } else {
        r.error = "Invalid character while reading floating-point value: " + fem::utils::format_char_for_display(c);
    }
    return r;
}

template <typename T>
RealConversion Nearest(bool negative, const std::string& digits, long long power) {
    RealConversion r;
    const double zero = negative ? -0.0 : 0.0;
    if (digits.empty()) {
        r.value = zero;
        return r;
    }
    // The power of ten of the leading digit: far beyond the range of a
    // double (about 1e308 to 5e-324) the answer is known without converting.
    const long long leading = power + static_cast<long long>(digits.size()) - 1;
    if (leading > 400) {
        r.error = kOutOfRange;
        return r;
    }
    if (leading < -400) {
        r.value = zero;
        return r;
    }
    const std::string text = digits + "e" + std::to_string(power);
    T value{};
    const std::from_chars_result got = std::from_chars(text.data(), text.data() + text.size(), value);
    if (got.ec == std::errc::result_out_of_range) {
        // Beyond the largest value, or below half the smallest denormal.
        if (leading > 0) {
            r.error = kOutOfRange;
        } else {
            r.value = zero;
        }
        return r;
    }
    r.value = negative ? -static_cast<double>(value) : static_cast<double>(value);
    return r;
}

}  // namespace

RealConversion ConvertReal(fem::utils::simple_istream& in, RealPrecision precision, unsigned impliedDecimals,
                           int scale) {
    int c = in.get();
    while (is_whitespace(c)) c = in.get();
    bool negative = false;
    if (c == '-') {
        negative = true;
        c = in.get();
    } else if (c == '+') {
        c = in.get();
    }
    // The value is digits * 10**power; the digits are kept from the first
    // one that is not 0.
    std::string digits;
    long long power = 0;
    bool hadPoint = false;
    bool hadDigit = false;
    if (c == '.') {
        hadPoint = true;
        c = in.get();
    }
    while (is_digit(c)) {
        hadDigit = true;
        if (c != '0' || !digits.empty()) digits += static_cast<char>(c);
        if (hadPoint && power > -kExponentBound) --power;
        c = in.get();
        if (c == '.') {
            if (hadPoint) break;
            hadPoint = true;
            c = in.get();
        }
    }
    if (!hadDigit) return Failure(c);
    if (!hadPoint) power -= static_cast<long long>(impliedDecimals);

    long long exponent = 0;
    bool hadExponent = false;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == '+' || c == '-') {
        hadExponent = true;
        if (c != '+' && c != '-') c = in.get();
        bool exponentNegative = false;
        if (c == '-') {
            exponentNegative = true;
            c = in.get();
        } else if (c == '+') {
            c = in.get();
        }
        if (!is_digit(c)) return Failure(c, true);
        while (is_digit(c)) {
            exponent = exponent * 10 + fem::utils::digit_as_int(c);
            if (exponent > kExponentBound) exponent = kExponentBound;
            c = in.get();
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (!is_stream_end_or_err(c)) in.backup();
    // A scale factor kP divides a value without an exponent by 10**k.
    if (!hadExponent) exponent = -static_cast<long long>(scale);
    power += exponent;

    return precision == RealPrecision::Single ? Nearest<float>(negative, digits, power)
                                              : Nearest<double>(negative, digits, power);
}

RealConversion ConvertRealField(fem::utils::simple_istream& in, RealPrecision precision, unsigned width,
                                unsigned decimals, bool blanksZero, int scale) {
    RealConversion r;
    if (width == 0) return r;
    std::string field;
    field.reserve(width);
    for (unsigned i = 0; i < width; ++i) {
        const int c = in.get();
        if (is_stream_err(c)) return Failure(c);
        if (is_stream_end(c)) {
            if (i == 0) return Failure(c);
            break;
        }
        if (fem::utils::is_end_of_line(c)) {
            in.backup();
            break;
        }
        if (c == ' ') {
            // Leading blanks are not significant, under BZ either.
            if (blanksZero && !field.empty()) field += '0';
        } else {
            field += static_cast<char>(c);
        }
    }
    if (field.empty()) return r;
    fem::utils::simple_istream_from_std_string fieldStream(field);
    return ConvertReal(fieldStream, precision, decimals, scale);
}

}  // namespace Common
