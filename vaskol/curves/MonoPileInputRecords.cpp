// The monopile curve records and MonoPileInputChecker.
#include "vaskol/curves/MonoPileInputRecords.hpp"

#include <cmath>

namespace Corvel::VaskolLibrary::SoilCurves {

namespace ex = Corvis::Lumo::VaskolExchange;

std::shared_ptr<IMonoPileData> MThetaData::Create(std::shared_ptr<const Converter> c, const CurveRow& row) {
    return std::shared_ptr<IMonoPileData>(new MThetaData(std::move(c), row));
}
std::shared_ptr<IMonoPileData> BMThetaData::Create(std::shared_ptr<const Converter> c, const CurveRow& row) {
    return std::shared_ptr<IMonoPileData>(new BMThetaData(std::move(c), row));
}
std::shared_ptr<IMonoPileData> BSYData::Create(std::shared_ptr<const Converter> c, const CurveRow& row) {
    return std::shared_ptr<IMonoPileData>(new BSYData(std::move(c), row));
}

double MThetaData::GetX(std::uint64_t i) const { return converter_->ConvertAngle(Units::Angle(row_->X.at(i))); }
double MThetaData::GetY(std::uint64_t i) const { return converter_->ConvertForce(Units::Force(row_->Y.at(i))); }
double BMThetaData::GetX(std::uint64_t i) const { return converter_->ConvertAngle(Units::Angle(row_->X.at(i))); }
double BMThetaData::GetY(std::uint64_t i) const {
    return converter_->ConvertForce(Units::Force(row_->Y.at(i) * converter_->GetLengthFactor()));
}
double BSYData::GetX(std::uint64_t i) const { return converter_->ConvertLength(Units::Length(row_->X.at(i))); }
double BSYData::GetY(std::uint64_t i) const { return converter_->ConvertForce(Units::Force(row_->Y.at(i))); }

bool MonoPileInputChecker::HasDiameter(double d) const {
    // The tolerance is a length of 1e-8 m.
    const double tolerance = 1e-8 * (converter_ ? converter_->GetLengthFactor() : 1.0);
    for (double D : diameters_) {
        if (std::fabs(D - d) < tolerance) return true;
    }
    return false;
}

bool MonoPileInputChecker::CheckCurveRow(std::ostringstream& buffer, const std::shared_ptr<IMonoPileData>& record) const {
    const std::string P = record->GetErrorPrefix();
    const std::int64_t L = record->GetLayer();
    const double d = record->GetDiameter();
    if (!HasDiameter(d)) {
        buffer << P << " Diameter " << std::to_string(d) << " not found." << " Layer: " << L << ".";
        return false;
    }
    if (L > 0 && static_cast<std::uint64_t>(L) > layerCount_) {
        buffer << P << " Layer " << L << " greater than total number of layers " << layerCount_ << ".";
        return false;
    }
    const std::uint64_t n = record->GetPointCount();
    if (n > 15) {
        buffer << P << " Number of points specified, " << n << ", cannot be greater than " << "15" << "."
               << " Layer: " << L << ".";
        return false;
    }
    if (n < 2) {
        buffer << P << " Number of points specified cannot be less than 2." << " Layer: " << L << ".";
        return false;
    }
    if (record->GetXCount() != n) {
        buffer << P << " Number of " << record->GetXName() << " values, " << record->GetXCount()
               << ", differs from number of " << record->GetYName() << " values, " << n << "." << " Layer: " << L
               << ".";
        return false;
    }
    if (std::fabs(record->GetX(0)) > 1e-12 || std::fabs(record->GetY(0)) > 1e-12) {
        buffer << P << " First point has to be the origin." << " Layer: " << L << ".";
        return false;
    }
    bool ok = true;
    for (std::uint64_t i = 1; i < n; ++i) {
        if (record->GetX(i) - record->GetX(i - 1) < 1e-12) {
            buffer << P << " Duplicate " << record->GetXName() << " value found at index " << i << " Layer: " << L
                   << ".";
            ok = false;
        }
    }
    return ok;
}

bool MonoPileInputChecker::CheckLayerRange(std::ostringstream& buffer, std::uint64_t line,
                                           const std::shared_ptr<IMonoPileDataModification>& m) const {
    const std::string P = m->GetErrorPrefix();
    if (m->GetFirstLayer() > m->GetLastLayer()) {
        buffer << P << "LAY1 cannot be greater than LAY2" << " Line: " << line << ".";
        return false;
    }
    if (m->GetLastLayer() > 0 && static_cast<std::uint64_t>(m->GetLastLayer()) > layerCount_) {
        buffer << P << "LAY2 cannot be greater than total number of layers." << " Line: " << line << ".";
        return false;
    }
    if (!HasDiameter(m->GetDiameter())) {
        buffer << P << "A diameter not present was found in the table." << " Line: " << line << ".";
        return false;
    }
    if (m->GetYFactor() < 1e-12) {
        buffer << P << m->GetYFactorName() << " has to be greater than zero." << " Line: " << line << ".";
        return false;
    }
    if (m->GetXFactor() < 1e-12) {
        buffer << P << m->GetXFactorName() << " has to be greater than zero." << " Line: " << line << ".";
        return false;
    }
    return true;
}

template <typename Make>
bool MonoPileInputChecker::CheckRows(const ex::ManualMonoPileCurveSection& s, std::ostringstream& buffer,
                                     Make make) const {
    for (const CurveRow& row : s.GetRows()) {
        if (!CheckCurveRow(buffer, make(converter_, row))) return false;
    }
    return true;
}

template <typename Make>
bool MonoPileInputChecker::CheckLines(const ex::MonoPileModificationSection& s, std::ostringstream& buffer,
                                      Make make) const {
    std::uint64_t k = 0;
    for (const ModificationLine& line : s.GetLines()) {
        if (!CheckLayerRange(buffer, ++k, make(converter_, line))) return false;
    }
    return true;
}

bool MonoPileInputChecker::CheckMThetaSection(const ex::ManualMthetaMomentDataSection& s,
                                              std::ostringstream& buffer) const {
    return CheckRows(s, buffer, MThetaData::Create);
}
bool MonoPileInputChecker::CheckBMThetaSection(const ex::ManualBMthetaMomentDataSection& s,
                                               std::ostringstream& buffer) const {
    return CheckRows(s, buffer, BMThetaData::Create);
}
bool MonoPileInputChecker::CheckBSYSection(const ex::ManualBSYBaseShearDataSection& s,
                                           std::ostringstream& buffer) const {
    return CheckRows(s, buffer, BSYData::Create);
}
bool MonoPileInputChecker::CheckMThetaModificationSection(const ex::MthetaMomentDataModificationSection& s,
                                                          std::ostringstream& buffer) const {
    return CheckLines(s, buffer, MThetaModification::Create);
}
bool MonoPileInputChecker::CheckBMThetaModificationSection(const ex::BMthetaMomentDataModificationSection& s,
                                                           std::ostringstream& buffer) const {
    return CheckLines(s, buffer, BMThetaModification::Create);
}
bool MonoPileInputChecker::CheckBSYModificationSection(const ex::BSYBaseShearDataModificationSection& s,
                                                       std::ostringstream& buffer) const {
    return CheckLines(s, buffer, BSYModification::Create);
}

}  // namespace Corvel::VaskolLibrary::SoilCurves
