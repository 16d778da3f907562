#include "common/InterpolationAndText.hpp"

#include <string>

namespace {
// 1e-10 as a single-precision value, widened.
constexpr double kStepTolerance = 1.000000013351432e-10;
}

void INTPOL(int n, int direction, const double* X, const double* Y, double x, double& y, int& error,
            double xUnit) {
    const double tolerance = kStepTolerance * xUnit;
    error = 0;
    y = 1.0e10;
    if (n < 2) {
        y = Y[0];
        return;
    }
    // 1-based access as in the tables of the callers.
    auto XX = [X](int i) { return X[i - 1]; };
    auto YY = [Y](int i) { return Y[i - 1]; };
    if (direction == 1) {
        if (!(XX(n) - XX(1) > tolerance)) {
            error = 2;
            return;
        }
        if (!(XX(1) < x)) {
            y = YY(1);
        } else if (x >= XX(n)) {
            y = YY(n);
        } else {
            for (int i = 1; i < n; ++i) {
                const double d = XX(i + 1) - XX(i);
                if (!(d - tolerance > 0.0)) {
                    error = 2;
                    return;
                }
                if (XX(i + 1) == x) {
                    y = YY(i + 1);
                    return;
                }
                if (XX(i + 1) > x) {
                    y = (x - XX(i)) * ((YY(i + 1) - YY(i)) / d) + YY(i);
                    return;
                }
            }
        }
    } else if (direction == -1) {
        if (!(XX(1) - XX(n) > tolerance)) {
            error = 3;
            return;
        }
        if (x >= XX(1)) {
            y = YY(1);
        } else if (x <= XX(n)) {
            y = YY(n);
        } else {
            for (int i = 1; i < n; ++i) {
                const double d = XX(i) - XX(i + 1);
                if (!(d - tolerance > 0.0)) {
                    error = 3;
                    return;
                }
                if (XX(i + 1) == x) {
                    y = YY(i + 1);
                    return;
                }
                if (XX(i + 1) > x) continue;
                y = (x - XX(i + 1)) * ((YY(i) - YY(i + 1)) / d) + YY(i + 1);
                return;
            }
        }
    } else {
        error = 1;
    }
}

namespace Common {

std::string Trim(const std::string& text, const std::string& characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

int TabColumn(const std::string& line) {
    const std::size_t at = line.find('\t');
    if (at == std::string::npos) return 0;
    return at < 2147483647u ? static_cast<int>(at) + 1 : 2147483647;
}

std::string TrimTrailingBlanks(const std::string& text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::vector<std::string> SplitString(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        const auto at = text.find(separator, pos);
        const auto end = (at == std::string::npos) ? text.size() : at;
        if (end > pos) pieces.push_back(text.substr(pos, end - pos));
        if (at == std::string::npos) break;
        pos = at + separator.size();
    }
    return pieces;
}

VersionNumber SplitVersion(const std::string& text) {
    const auto pieces = SplitString(text, ".");
    VersionNumber v;
    if (pieces.size() >= 3) {
        v.major = std::stoi(pieces[0]);
        v.minor = std::stoi(pieces[1]);
        v.patch = std::stoi(pieces[2]);
    }
    return v;
}

}  // namespace Common
