/*
 * A number-formatting facet that writes finite doubles in fixed or scientific notation through
 * std::to_chars at the stream's precision. It applies width, fill and adjustment itself; every
 * other case goes to the standard facet. UseExactRealPut installs it on a stream.
 */
#include "common/ExactRealPut.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Common {

ExactRealPut::iter_type ExactRealPut::do_put(iter_type out, std::ios_base& io, char fill, double value) const {
    const std::ios_base::fmtflags flags = io.flags();
    const std::ios_base::fmtflags format = flags & std::ios_base::floatfield;
    const bool scientific = format == std::ios_base::scientific;
    // The standard facet handles infinities, NaN, default and hexadecimal float formats, and
    // showpos or showpoint.
    if (!std::isfinite(value) || (!scientific && format != std::ios_base::fixed) ||
        (flags & (std::ios_base::showpos | std::ios_base::showpoint)) != 0) {
        return std::num_put<char>::do_put(out, io, fill, value);
    }
    // The classic facet's precision: 6 when it is negative.
    const std::streamsize precision = io.precision() < 0 ? 6 : io.precision();
    // The cap keeps the 1400-byte buffer large enough: the widest fixed text is a sign, 309
    // integer digits, a point and 1000 decimals, 1311 characters.
    if (precision > 1000) return std::num_put<char>::do_put(out, io, fill, value);
    char text[1400];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, value, scientific ? std::chars_format::scientific : std::chars_format::fixed,
                      static_cast<int>(precision));
    char* end = r.ptr;
    if (scientific && (flags & std::ios_base::uppercase) != 0) std::replace(text, end, 'e', 'E');
    const std::streamsize length = end - text;
    const std::streamsize width = io.width();
    // The width is reset to 0 after use, as the standard facet does.
    io.width(0);
    const std::streamsize pad = width > length ? width - length : 0;
    const std::ios_base::fmtflags adjust = flags & std::ios_base::adjustfield;
    const char* from = text;
    // With internal adjustment the minus sign goes before the fill: -1.5 at precision 1 and width
    // 8 becomes "-" plus four fill characters plus "1.5".
    if (adjust == std::ios_base::internal && text[0] == '-') {
        *out++ = '-';
        ++from;
    }
    if (adjust != std::ios_base::left) out = std::fill_n(out, pad, fill);
    out = std::copy(from, static_cast<const char*>(end), out);
    if (adjust == std::ios_base::left) out = std::fill_n(out, pad, fill);
    return out;
}

// The locale takes ownership of the facet allocated with new and deletes it when the last locale
// using it is gone.
void UseExactRealPut(std::ios& stream) { stream.imbue(std::locale(std::locale::classic(), new ExactRealPut)); }

}  // namespace Common
