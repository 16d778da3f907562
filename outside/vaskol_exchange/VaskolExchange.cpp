// Soil input exchange library stand-in: the table look-ups of the monopile
// sections and the parser of the soil description.
#include "outside/vaskol_exchange/VaskolExchange.hpp"

#include <cmath>

namespace Corvis::Lumo::VaskolExchange {

std::map<double, double> ManualMonoPileCurveSection::GetManualCurve(std::int32_t layer,
                                                                     const Units::Length& diameter) const {
    for (const MonoPileCurveRow& row : Rows) {
        if (row.Layer != layer || std::fabs(row.Diameter.GetValue() - diameter.GetValue()) >= 1e-8) continue;
        std::map<double, double> curve;
        for (std::size_t i = 0; i < row.Y.size() && i < row.X.size(); ++i) curve[row.X[i]] = row.Y[i];
        return curve;
    }
    throw std::out_of_range("no manual monopile curve for this layer and diameter");
}

std::pair<double, double> MonoPileModificationSection::GetModification(std::int32_t layer,
                                                                        const Units::Length& diameter) const {
    for (const MonoPileModificationLine& line : Lines) {
        if (layer < line.LAY1 || layer > line.LAY2) continue;
        if (std::fabs(line.Diameter.GetValue() - diameter.GetValue()) >= 1e-8) continue;
        return {line.YFactor, line.XFactor};
    }
    throw std::out_of_range("no monopile curve modification for this layer and diameter");
}

void VaskolMultipleSoilProfiles::Import(std::istream&, const std::string&, const std::string&) {
    throw VaskolInputError("VASKOL.INP: the soil description parser is not built yet");
}

}  // namespace Corvis::Lumo::VaskolExchange
