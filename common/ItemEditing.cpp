#include "common/ItemEditing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Common {

namespace {

// Fields and digit counts beyond this are faults of a format string.
constexpr int kMostColumns = 1000;

// printf into a string of the needed length: formatted once into a buffer
// on the stack, and a second time into the string only when it is longer.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    char buffer[256];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string text;
    if (n > 0 && static_cast<std::size_t>(n) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(n));
    } else if (n > 0) {
        text.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return text;
}

std::string RightAligned(std::string text, int width) {
    if (width > 0 && static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

// The `count` decimal digits of |value| rounded to `count` significant
// digits, into `digits`, and the exponent x of the first one (|value| ~
// d.ddd * 10**x). The conversion is exact (correctly rounded digits of the
// binary value, ties to even), the same digits as printf's "%.*e".
void SignificantDigits(double magnitude, int count, char* digits, int& exponent) {
    char text[kMostColumns + 32];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1);
    // "d.ddde+xx", or "de+xx" for one digit.
    const char* e = std::find(text, r.ptr, 'e');
    digits[0] = text[0];
    if (e - text > 2) std::memcpy(digits + 1, text + 2, static_cast<std::size_t>(e - text - 2));
    int x = 0;
    for (const char* c = e + 2; c < r.ptr; ++c) x = x * 10 + (*c - '0');
    exponent = e + 1 < r.ptr && e[1] == '-' ? -x : x;
}


// 10**k by repeated multiplication (exact up to 10**22), 10**-k as its
// reciprocal.
double PowerOfTen(int k) {
    double r = 1.0;
    for (int i = 0; i < std::abs(k); ++i) r *= 10.0;
    return k >= 0 ? r : 1.0 / r;
}

struct Descriptor {
    char letter = ' ';
    bool hasWidth = false;
    int width = 0;
    bool hasDecimals = false;
    int decimals = 0;
};

// Reads "<letter>[w[.d]]"; numbers are capped so that nothing overflows.
Descriptor Parse(const std::string& text) {
    Descriptor d;
    if (text.empty()) return d;
    d.letter = text[0];
    std::size_t i = 1;
    auto number = [&](int& value) {
        bool any = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (value <= kMostColumns) value = value * 10 + (text[i] - '0');
            any = true;
            ++i;
        }
        return any;
    };
    d.hasWidth = number(d.width);
    if (i < text.size() && text[i] == '.') {
        ++i;
        d.hasDecimals = number(d.decimals);
    }
    return d;
}

}  // namespace

std::string EditNonFinite(double value, int width) {
    std::string text;
    if (std::isnan(value)) {
        text = "NaN";
    } else if (value > 0) {
        text = width >= 8 ? "Infinity" : "Inf";
    } else {
        text = width >= 9 ? "-Infinity" : "-Inf";
    }
    return RightAligned(text, width);
}

namespace {

// The rest of `text` from `start` right-aligned in `width` columns.
void RightAlignFrom(std::string& text, std::size_t start, int width) {
    const std::size_t length = text.size() - start;
    if (width > 0 && length < static_cast<std::size_t>(width)) {
        text.insert(start, static_cast<std::size_t>(width) - length, ' ');
    }
}

// Drops the optional zero before the decimal point of the rest of `text`
// from `start` ("0.5" -> ".5", "-0.5" -> "-.5") when it is too wide for its
// field.
void DropOptionalZeroFrom(std::string& text, std::size_t start, int width) {
    if (width <= 0 || text.size() - start <= static_cast<std::size_t>(width)) return;
    if (text.compare(start, 2, "0.") == 0) {
        text.erase(start, 1);
    } else if (text.compare(start, 3, "-0.") == 0) {
        text.erase(start + 1, 1);
    }
}

// The E, F and G texts appended to `out`: the items of a record are made in
// one text without a string of their own.
void AppendF(std::string& out, double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        out += EditNonFinite(value, width);
        return;
    }
    if (decimals > kMostColumns) decimals = kMostColumns;
    if (decimals < 0) decimals = 0;
    // Exact decimals of the binary value, ties to even (printf's "%#.*f");
    // the point also when there are no decimals.
    char buffer[kMostColumns + 330];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    const std::size_t start = out.size();
    out.append(buffer, r.ptr);
    if (decimals == 0) out += '.';
    DropOptionalZeroFrom(out, start, width);
    RightAlignFrom(out, start, width);
}

void AppendE(std::string& out, double value, int width, int decimals, int scale, char letter) {
    if (!std::isfinite(value)) {
        out += EditNonFinite(value, width);
        return;
    }
    if (decimals > kMostColumns) decimals = kMostColumns;
    const int count = scale <= 0 ? decimals + scale : decimals + 1;
    if (decimals <= 0 || scale <= -decimals || scale >= decimals + 2 || count <= 0) {
        out.append(static_cast<std::size_t>(std::max(width, 1)), '*');
        return;
    }
    // The `count` significant digits of |value| and the exponent x of the
    // first one (|value| ~ d.ddd * 10**x).
    char digits[kMostColumns + 32];
    int exponent = 0;
    if (value == 0) {
        std::memset(digits, '0', static_cast<std::size_t>(count));
    } else {
        int x = 0;
        SignificantDigits(std::fabs(value), count, digits, x);
        // The value is 0.ddd * 10**(x + 1); the scale factor moves k digits
        // before the point.
        exponent = x + 1 - scale;
    }
    // The text in a buffer first, then into `out` with the blanks before it.
    char text[2 * kMostColumns + 40];
    char* p = text;
    if (std::signbit(value)) *p++ = '-';
    if (scale <= 0) {
        *p++ = '0';
        *p++ = '.';
        p = std::fill_n(p, -scale, '0');
        p = std::copy_n(digits, count, p);
    } else {
        p = std::copy_n(digits, scale, p);
        *p++ = '.';
        p = std::copy_n(digits + scale, count - scale, p);
    }
    const int magnitude = std::abs(exponent);
    if (magnitude <= 99) *p++ = letter;
    *p++ = exponent < 0 ? '-' : '+';
    if (magnitude > 99) {
        // All its digits (a scale factor far below zero can make four).
        p = std::to_chars(p, text + sizeof text, magnitude).ptr;
    } else {
        *p++ = static_cast<char>('0' + magnitude / 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    }
    const char* begin = text;
    std::size_t length = static_cast<std::size_t>(p - text);
    // The optional zero before the point left out when the field has no room
    // for it ("0.5" -> ".5", "-0.5" -> "-.5").
    if (scale <= 0 && width > 0 && length > static_cast<std::size_t>(width)) {
        if (text[0] == '0') {
            ++begin;
            --length;
        } else if (text[0] == '-' && text[1] == '0') {
            text[1] = '-';
            ++begin;
            --length;
        }
    }
    if (width > 0 && length < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(begin, length);
}

void AppendG(std::string& out, double value, int width, int decimals, int scale) {
    if (!std::isfinite(value)) {
        out += EditNonFinite(value, width);
        return;
    }
    if (decimals <= 0) {
        AppendE(out, value, width, decimals, scale, 'E');
        return;
    }
    if (value == 0) {
        AppendF(out, value, std::max(width - 4, 0), decimals - 1);
        out.append(4, ' ');
        return;
    }
    if (decimals > kMostColumns) decimals = kMostColumns;
    // The switch points 0.1 - 0.5 * 10**(-d-1) and 10**d - 0.5, and the
    // points 10**(i-1) * (1 - 0.5 * 10**-d) between the F forms with i digits
    // before the point, are computed in double precision and compared with
    // the value as the Fortran processors do (a value that is the double
    // nearest to a switch point, such as 9.9995 for d = 4, takes the form
    // above it: "10.00").
    const double m = std::fabs(value);
    const double tenToD = PowerOfTen(decimals);
    const double below = 1.0 - 0.5 / tenToD;
    if (m < 0.1 * below || 0.5 >= tenToD - m) {
        AppendE(out, value, width, decimals, scale, 'E');
        return;
    }
    int i = 0;
    for (int k = 1; k <= decimals; ++k) {
        if (m >= PowerOfTen(k - 1) * below) i = k;
    }
    AppendF(out, value, std::max(width - 4, 0), decimals - i);
    out.append(4, ' ');
}

}  // namespace

std::string EditF(double value, int width, int decimals) {
    std::string text;
    AppendF(text, value, width, decimals);
    return text;
}

std::string EditE(double value, int width, int decimals, int scale, char letter) {
    std::string text;
    AppendE(text, value, width, decimals, scale, letter);
    return text;
}

std::string EditG(double value, int width, int decimals, int scale) {
    std::string text;
    AppendG(text, value, width, decimals, scale);
    return text;
}

std::string SpacedF(double value, int width, int decimals) {
    const std::string stars(static_cast<std::size_t>(std::max(width, 1)), '*');
    if (width < 2) return stars;
    const int room = width - 1;
    const std::string f = EditF(value, room, decimals);
    if (static_cast<int>(f.size()) <= room) return " " + f;
    for (int d = room; d >= 1; --d) {
        const std::string e = EditE(value, room, d, 1);
        if (static_cast<int>(e.size()) <= room) return " " + e;
    }
    return stars;
}

std::string SpacedFull(double value, int width, int decimals) {
    const std::string f = EditF(value, width, decimals);
    if (static_cast<int>(f.size()) <= width && !f.empty() && f[0] == ' ') return f;
    const std::string text = EditF(value, 0, decimals);
    if (static_cast<int>(text.size()) < kSpacedFullColumns) return " " + text;
    return SpacedF(value, kSpacedFullColumns, decimals);
}

std::string SpacedReal(const std::string& descriptor, double value, int scale) {
    const std::string text = EditReal(descriptor, value, scale);
    return !text.empty() && text[0] == ' ' ? text : " " + text;
}

std::string SpacedReals(const std::string& descriptor, std::initializer_list<double> values, int scale) {
    std::string text;
    for (const double v : values) text += SpacedReal(descriptor, v, scale);
    return text;
}

std::string SpacedInField(const std::string& descriptor, double value, int scale) {
    const Descriptor d = Parse(descriptor);
    if (!d.hasWidth) return SpacedReal(descriptor, value, scale);
    if (d.letter == 'f') return SpacedF(value, d.width, d.hasDecimals ? d.decimals : 6);
    if (d.letter != 'e' && d.letter != 'd' && d.letter != 'g') return SpacedReal(descriptor, value, scale);
    const std::size_t width = static_cast<std::size_t>(std::max(d.width, 1));
    if (d.width < 2) return std::string(width, '*');
    for (int k = std::min(d.decimals, kMostColumns); k >= 1; --k) {
        const std::string text = d.letter == 'g' ? EditG(value, d.width, k, scale)
                                                 : EditE(value, d.width, k, scale, d.letter == 'd' ? 'D' : 'E');
        if (text.size() == width && text[0] == ' ') return text;
    }
    return std::string(width, '*');
}

int DecimalsKeepingDigits(int decimals, double ratio) {
    if (!(ratio > 0.0) || !std::isfinite(ratio) || ratio >= 0.1) return decimals;
    // 1e-9 keeps a ratio of a power of ten on its own count.
    const double more = std::ceil(-std::log10(ratio) - 1e-9);
    return decimals + static_cast<int>(std::min(more, 17.0));
}

void AppendReal(std::string& out, const std::string& descriptor, double value, int scale) {
    const Descriptor d = Parse(descriptor);
    if (d.letter == 'f') {
        // A missing d means six decimals (the runtime's "%Wf").
        AppendF(out, value, d.width, d.hasDecimals ? d.decimals : 6);
    } else if ((d.letter == 'e' || d.letter == 'd') && d.hasWidth) {
        AppendE(out, value, d.width, d.decimals, scale, d.letter == 'd' ? 'D' : 'E');
    } else if (d.letter == 'g' && d.hasWidth) {
        AppendG(out, value, d.width, d.decimals, scale);
    } else {
        out += Printf(" %.6g", value);
    }
}

std::string EditReal(const std::string& descriptor, double value, int scale) {
    std::string text;
    AppendReal(text, descriptor, value, scale);
    return text;
}

std::string EditInteger(const std::string& descriptor, long long value) {
    const Descriptor d = Parse(descriptor);
    // printf's " %lld", "%*lld" and "%*.*lld" (at least m digits; none for
    // a zero under Iw.0).
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char digits[24];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, magnitude);
    int count = static_cast<int>(r.ptr - digits);
    const int least = d.letter == 'i' && d.hasDecimals ? d.decimals : 1;
    if (least == 0 && value == 0) count = 0;
    const int zeros = std::max(least - count, 0);
    const int length = (value < 0 ? 1 : 0) + zeros + count;
    const int width = d.letter == 'i' ? d.width : length + 1;
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(width, length)));
    text.append(static_cast<std::size_t>(std::max(width - length, 0)), ' ');
    if (value < 0) text += '-';
    text.append(static_cast<std::size_t>(zeros), '0');
    text.append(digits, static_cast<std::size_t>(count));
    return text;
}

}  // namespace Common
