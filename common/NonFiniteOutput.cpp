/*
 * Builds the messages of NonFiniteOutput from the unit and file it names, and keeps a count of the
 * live NonFiniteOutputRefusal objects, which Active reports.
 */
#include "common/NonFiniteOutput.hpp"

namespace Common {

namespace {
// The count of refusal objects now alive; refusal is on while it is above zero.
int refusals = 0;

// Unit 0 names an internal record, and a negative unit names only the file; e.g. unit 7 with
// "a.dat" gives "unit 7 (file "a.dat")".
std::string Describe(int unit, const std::string& file) {
    std::string text = "a value that is not finite (NaN or infinite) was to be written to ";
    if (unit == 0) return text + "an internal record";
    if (unit < 0) return text + "file \"" + file + "\"";
    text += "unit " + std::to_string(unit);
    if (!file.empty()) text += " (file \"" + file + "\")";
    return text;
}
}  // namespace

NonFiniteOutput::NonFiniteOutput(int unit, const std::string& file)
    : std::runtime_error(Describe(unit, file)), unit_(unit), file_(file) {}

NonFiniteOutput::NonFiniteOutput(const std::string& where)
    : std::runtime_error("a value that is not finite (NaN or infinite) was to be written to " + where), unit_(-1) {}

NonFiniteOutputRefusal::NonFiniteOutputRefusal() { ++refusals; }

NonFiniteOutputRefusal::~NonFiniteOutputRefusal() { --refusals; }

bool NonFiniteOutputRefusal::Active() { return refusals > 0; }

}  // namespace Common
