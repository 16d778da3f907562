#pragma once
// VaskolUnitConverter: the one place where a quantity of the exchange library
// (base units metre, newton, radian) becomes the generator's working number:
// the value in the unit system "m", "N", "delC", "s", "deg" times the length
// factor and the force factor raised to the powers of its dimension.
#include "outside/vaskol_exchange/Quantity.hpp"

#include <memory>

namespace Corvel::VaskolLibrary::IO {

class VaskolUnitConverter {
public:
    // Force factor first, length factor second.
    VaskolUnitConverter(double forceFactor, double lengthFactor)
        : forceFactor_(forceFactor), lengthFactor_(lengthFactor) {}

    static std::shared_ptr<VaskolUnitConverter> Create(double forceFactor, double lengthFactor) {
        return std::make_shared<VaskolUnitConverter>(forceFactor, lengthFactor);
    }

    double ConvertLength(const Units::Length& q) const { return Convert(q.GetValue(), 1.0, 1, 0); }
    double ConvertAngle(const Units::Angle& q) const { return Convert(q.GetValue(), kDegree, 0, 0); }
    double ConvertForce(const Units::Force& q) const { return Convert(q.GetValue(), 1.0, 0, 1); }
    double ConvertStress(const Units::Stress& q) const { return Convert(q.GetValue(), 1.0, -2, 1); }
    double ConvertForcePerUnitArea(const Units::ForcePerUnitArea& q) const {
        return Convert(q.GetValue(), 1.0, -2, 1);
    }
    double ConvertForcePerUnitVolume(const Units::ForcePerUnitVolume& q) const {
        return Convert(q.GetValue(), 1.0, -3, 1);
    }

    double GetForceFactor() const { return forceFactor_; }
    double GetLengthFactor() const { return lengthFactor_; }

    // One degree in radians: the conversion factor of the unit "deg".
    static constexpr double kDegree = 0.017453292519943295;

private:
    // v / c x L^a x F^b, in that order.
    double Convert(double v, double c, int a, int b) const;

    double forceFactor_;
    double lengthFactor_;
};

}  // namespace Corvel::VaskolLibrary::IO
