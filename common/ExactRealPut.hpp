#pragma once
// The writing of reals by the C++ streams of the card and table files,
// without printf: a number-output facet that gives the characters of the
// classic locale's facet for a finite double under the fixed or the
// scientific format (any precision, width, fill, adjustment and case),
// converting the value exactly (correctly rounded, ties to even) with
// std::to_chars. Every other item and format is left to the classic facet.
#include <ios>
#include <locale>

namespace Common {

class ExactRealPut : public std::num_put<char> {
public:
    explicit ExactRealPut(std::size_t refs = 0) : std::num_put<char>(refs) {}

protected:
    iter_type do_put(iter_type out, std::ios_base& io, char fill, double value) const override;
};

// Gives `stream` the classic locale with ExactRealPut for its reals. Call it
// before a file stream is opened.
void UseExactRealPut(std::ios& stream);

}  // namespace Common
