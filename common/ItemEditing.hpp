#pragma once
// The texts of single output items under an edit descriptor of a format:
// reals under F, E, D and G, integers under I (or any other descriptor).
// They follow the Fortran rules for output, with one exception shared by all
// items of the programs: a text that does not fit its field is written in
// full (no asterisks, no limit of length), so the fields after it shift but
// no digit is lost. The formatted write loop of the runtime (fem/write.hpp
// of common/fem_mended) uses them for every formatted real and integer item.
#include <initializer_list>
#include <string>

namespace Common {

// Fw.d: the value rounded to d decimals (ties to even on the binary value,
// as the Fortran processors do), the optional zero before the point left out
// when the field has no room for it, a point also when d is 0, negative values
// and negative zero with a minus sign. Width 0 writes the text without blanks.
std::string EditF(double value, int width, int decimals);

// Ew.d and Dw.d with the scale factor k (kP): k <= 0 gives 0.(-k zeros)
// and d + k significant digits, 0 < k < d + 2 gives k digits before the point
// and d - k + 1 after it. The exponent is written E+zz (or D+zz) up to 99 and
// +zzz beyond. A scale factor outside -d < k < d + 2 fills the field with
// asterisks (a fault of the format, not of the value).
std::string EditE(double value, int width, int decimals, int scale, char letter = 'E');

// Gw.d: the F form F(w-4).(d-i) followed by four blanks when
// 0.1 - 0.5 * 10**(-d-1) <= |v| < 10**d - 0.5 (the value rounds to d digits
// within 0.1 <= |v| < 10**d), i the digits before the point; zero as
// F(w-4).(d-1); the E form Ew.d otherwise. The scale factor applies to the
// E form only.
std::string EditG(double value, int width, int decimals, int scale);

// A real under the edit descriptor `descriptor` (lower case, as the format
// scanner gives it: "f10.3", "e11.3", "g12.4", "d15.6"); the scale factor is
// the current kP. Under F the scale factor is not applied (the runtime's rule
// that the programs rely on). A descriptor without a width ("e", "g", "d"),
// or one for another type, writes a blank and the value's six-digit text.
std::string EditReal(const std::string& descriptor, double value, int scale);
// The same text appended to `out`.
void AppendReal(std::string& out, const std::string& descriptor, double value, int scale);

// `value` in exactly `width` columns with a blank before it, for the
// columns of a listing whose numbers are read by words: the Fw.d text when
// it leaves the first column blank; else the 1PEw'.d' form with the most
// digits that `width` - 1 columns hold ("  -1.2346E+05" for -123456.0 in
// 13 columns with 3 decimals); when not even one decimal of that form fits,
// `width` asterisks, so that the column says it cannot hold the value
// rather than showing a wrong number or running into its neighbour.
std::string SpacedF(double value, int width, int decimals);

// `value` with a blank before it, for a value that a message or a trace
// line shows after a label or another value: the Fw.d text when it leaves
// the first column blank; else a blank and the F text with its d decimals in
// full, so that the field widens and the text after it moves (1.0e7 under
// f10.3: " 10000000.000"); a text that so needs more than
// `kSpacedFullColumns` columns takes SpacedF in that many.
constexpr int kSpacedFullColumns = 24;
std::string SpacedFull(double value, int width, int decimals);

// A real under `descriptor` (as EditReal, with the scale factor `scale`) with
// a blank before it: a text that fills its field gets one ("-3.000E+07" under
// e10.3: " -3.000E+07"), so that it does not join a label or a value before
// it.
std::string SpacedReal(const std::string& descriptor, double value, int scale);

// The values one after another, each as SpacedReal under `descriptor`: a
// trace line whose numbers keep a blank between them (a negative value under
// 1p,e9.2 takes ten columns, and the values after it move).
std::string SpacedReals(const std::string& descriptor, std::initializer_list<double> values, int scale);

// A real under an E, D or G `descriptor` in exactly the w columns of its
// field with a blank before it, for the columns of a table whose headings
// stay: the text of EditReal where it leaves the first column blank; else
// the same descriptor with one decimal fewer, and fewer again where that
// does not leave the blank either ("-1.2346E+04" fills 1p,g11.4: " -1.235E+04"
// under g11.3); w asterisks when not even one decimal leaves it. Under Fw.d,
// SpacedF.
std::string SpacedInField(const std::string& descriptor, double value, int scale);

// The decimals of a fixed form for values `ratio` times those its
// `decimals` were chosen for (a length in km where the form was chosen for
// m: ratio 0.001), so that the form keeps the last place it gave them: the
// given decimals while ratio is at least 0.1 (the form then loses at most
// one digit), otherwise as many more as -log10(ratio) rounded up (3 more in
// km, 2 more at 0.0254). A ratio that is not a positive finite number keeps
// the decimals; at most 17 more are added.
int DecimalsKeepingDigits(int decimals, double ratio);

// An integer under `descriptor`: under Iw or Iw.m right-aligned in w columns
// with at least m digits, written in full when wider; under any other
// descriptor a blank and its digits.
std::string EditInteger(const std::string& descriptor, long long value);

// The text of an infinity or NaN in a field of `width` columns as the Fortran
// processors write it ("Infinity", "-Infinity", or "Inf", "-Inf" when the
// field is narrower, "NaN"), right-aligned, in full in a narrower field.
std::string EditNonFinite(double value, int width);

}  // namespace Common
