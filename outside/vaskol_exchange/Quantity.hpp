#pragma once
// The typed quantities that the soil input exchange library hands out: a
// value held in the base units (metre, newton, radian and their products) of
// one physical phenomenon. The phenomenon is a tag type; the generator's unit
// converter turns a quantity into its own working number.
namespace Units {

struct LengthPhenomenon {};
struct AnglePhenomenon {};
struct ForcePhenomenon {};
struct StressPhenomenon {};
struct ForcePerUnitAreaPhenomenon {};
struct ForcePerUnitVolumePhenomenon {};

template <typename Phenomenon>
class Quantity {
public:
    Quantity() = default;
    // A quantity holding `value` in the base unit of its phenomenon.
    explicit Quantity(double value) : value_(value) {}
    // The stored value in the base unit.
    double GetValue() const { return value_; }

private:
    double value_ = 0.0;
};

using Length = Quantity<LengthPhenomenon>;
using Angle = Quantity<AnglePhenomenon>;
using Force = Quantity<ForcePhenomenon>;
using Stress = Quantity<StressPhenomenon>;
using ForcePerUnitArea = Quantity<ForcePerUnitAreaPhenomenon>;
using ForcePerUnitVolume = Quantity<ForcePerUnitVolumePhenomenon>;

}  // namespace Units
