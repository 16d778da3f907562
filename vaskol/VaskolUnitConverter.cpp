// VaskolUnitConverter: the conversion rule of soil input quantities.
#include "vaskol/VaskolUnitConverter.hpp"

#include <cmath>

namespace Corvel::VaskolLibrary::IO {

double VaskolUnitConverter::Convert(double v, double c, int a, int b) const {
    return v / c * std::pow(lengthFactor_, a) * std::pow(forceFactor_, b);
}

}  // namespace Corvel::VaskolLibrary::IO
