#pragma once
// The card writer of formatted interface files: WriteCard, the closing card
// IO::Kobran::WriteIendCard and CreateOutputStream, the owned output stream
// of a writer.
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Writes one card: the name as passed (callers pad it to eight characters),
// then each value right-aligned in precision + 8 columns in upper-case
// scientific notation with `precision` digits after the point, four values to
// a line; after the 4th, 8th, ... value, when more follow, a line break and
// eight blanks; a line break after the last value, or after the name when
// there are no values. Nothing is checked or reported: the state of the
// stream is the business of the writer that owns it.
void WriteCard(std::ostream& stream, const std::string& name, const std::vector<double>& values, int precision);

// A card of single-precision values: each value is rounded to single
// precision and written as WriteCard does at precision 8 (16 columns, 8
// digits after the point), so the rounding shows in the last digits.
void WriteFloatCard(std::ostream& stream, const std::string& name, const std::vector<double>& values);

// A new output file stream, not yet open; the writer that owns it opens it
// on its file and closes it when it ends.
std::unique_ptr<std::ofstream> CreateOutputStream();

namespace IO::Kobran {

// The closing card: "IEND    " with the values 0, 0, 0, 0 at precision 8.
void WriteIendCard(std::ostream& stream);

}  // namespace IO::Kobran
