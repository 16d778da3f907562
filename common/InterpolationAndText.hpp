#pragma once
// INTPOL (linear interpolation in a monotonic table) and the small text
// helpers Trim, SplitString and SplitVersion.
#include <string>
#include <vector>

// Linear interpolation in the table X(1..n), Y(1..n) (x and y are passed as
// pointers to their first element). direction 1: ascending abscissae,
// -1: descending. error: 0 ok, 1 bad direction, 2 ascending table that does
// not ascend, 3 descending table that does not descend; y = 1e10 on error.
// The abscissae ascend (descend) when each step exceeds 1e-10 times xUnit:
// a caller whose abscissae are dimensioned gives the size of their unit
// (1 m in the caller's length unit), so that the verdict is one in every
// unit system.
void INTPOL(int n, int direction, const double* X, const double* Y, double x, double& y, int& error,
            double xUnit = 1.0);

namespace Common {

// The text without its leading and trailing characters that occur in `characters`.
std::string Trim(const std::string& text, const std::string& characters);

// The text without its trailing blanks (the one trailing-blank trim of the
// suite).
std::string TrimTrailingBlanks(const std::string& text);

// The tab rule of the three inputs: a tab is no separator and no character
// of a line that is read (the free-form lines excepted, whose list-directed
// items a tab separates as a blank does); a line holding one is refused
// with its line and this column. The 1-based column of the first tab of
// `line`, 0 when it holds none.
int TabColumn(const std::string& line);

// The pieces between occurrences of `separator` (non-empty), empty pieces left out.
std::vector<std::string> SplitString(const std::string& text, const std::string& separator);

struct VersionNumber {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// "7.6.0.81" -> 7, 6, 0; fewer than three pieces -> 0, 0, 0. A piece that does
// not start with a decimal integer throws std::invalid_argument, a value outside
// the 32-bit range std::out_of_range.
VersionNumber SplitVersion(const std::string& text);

}  // namespace Common
