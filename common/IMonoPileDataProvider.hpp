#pragma once
// The read-only source of monopile soil curves, shared by the analysis
// program (curves read from the soil data file) and the soil-data generator
// (curves built from the soil description).
#include <cstdint>
#include <utility>
#include <vector>

namespace Corvel::TavrinCommonLibrary::CommonData {

class IMonoPileDataProvider {
public:
    using Point = std::pair<double, double>;
    using Curve = std::vector<Point>;

    virtual ~IMonoPileDataProvider() = default;

    // d is the diameter index, L the layer, both counted from 1. A Get
    // returns an empty curve when d or L exceeds its table (also when the
    // table is empty) and throws std::out_of_range with the text
    // "invalid vector<T> subscript" for an index of 0.
    virtual bool HasMThetaCurves() const = 0;
    virtual Curve GetMThetaCurve(std::uint64_t d, std::uint64_t L) const = 0;
    virtual bool HasBMThetaCurves() const = 0;
    virtual Curve GetBMThetaCurve(std::uint64_t d, std::uint64_t L) const = 0;
    virtual bool HasBSYCurves() const = 0;
    virtual Curve GetBSYCurve(std::uint64_t d, std::uint64_t L) const = 0;
};

}  // namespace Corvel::TavrinCommonLibrary::CommonData
