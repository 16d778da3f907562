#include "common/kobran/CardWriter.hpp"

#include "common/NonFiniteOutput.hpp"

#include <cmath>
#include <ios>

void WriteCard(std::ostream& stream, const std::string& name, const std::vector<double>& values, int precision) {
    // While a program refuses such output, a card with a value that is not
    // finite is not written at all.
    if (Common::NonFiniteOutputRefusal::Active()) {
        for (double v : values) {
            if (!std::isfinite(v)) throw Common::NonFiniteOutput("the card \"" + name + "\" of a card file");
        }
    }
    stream << name;
    const std::size_t n = values.size();
    for (std::size_t i = 1; i <= n; ++i) {
        // The settings are made anew for every value, so whatever the stream
        // held before does not matter.
        stream.setf(std::ios::right, std::ios::adjustfield);
        stream.setf(std::ios::scientific, std::ios::floatfield);
        stream.setf(std::ios::uppercase);
        stream.unsetf(std::ios::showpos | std::ios::showpoint);
        stream.fill(' ');
        stream.precision(precision);
        stream.width(precision + 8);
        stream << values[i - 1];
        if (i % 4 == 0 && i < n) stream << "\n        ";
        if (i == n) stream << '\n';
    }
    if (n == 0) stream << '\n';
}

void WriteFloatCard(std::ostream& stream, const std::string& name, const std::vector<double>& values) {
    std::vector<double> rounded;
    rounded.reserve(values.size());
    for (double v : values) rounded.push_back(static_cast<double>(static_cast<float>(v)));
    WriteCard(stream, name, rounded, 8);
}

std::unique_ptr<std::ofstream> CreateOutputStream() {
    return std::make_unique<std::ofstream>();
}

namespace IO::Kobran {

void WriteIendCard(std::ostream& stream) {
    WriteCard(stream, "IEND    ", {0.0, 0.0, 0.0, 0.0}, 8);
}

}  // namespace IO::Kobran
