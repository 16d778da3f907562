// The monopile curve records and MonoPileInputChecker.
#include "vaskol/curves/MonoPileInputRecords.hpp"

#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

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

// at(i) throws std::out_of_range for an index past the row's values. Rotations are converted as
// angles and moments as forces.
double MThetaData::GetX(std::uint64_t i) const { return converter_->ConvertAngle(Units::Angle(row_->X.at(i))); }
double MThetaData::GetY(std::uint64_t i) const { return converter_->ConvertForce(Units::Force(row_->Y.at(i))); }
double BMThetaData::GetX(std::uint64_t i) const { return converter_->ConvertAngle(Units::Angle(row_->X.at(i))); }
// The base moment is multiplied by the length factor before the force conversion, as
// BMThetaInputDataProvider does for the curves.
double BMThetaData::GetY(std::uint64_t i) const {
    return converter_->ConvertForce(Units::Force(row_->Y.at(i) * converter_->GetLengthFactor()));
}
// The displacement is converted as a length and the shear as a force.
double BSYData::GetX(std::uint64_t i) const { return converter_->ConvertLength(Units::Length(row_->X.at(i))); }
double BSYData::GetY(std::uint64_t i) const { return converter_->ConvertForce(Units::Force(row_->Y.at(i))); }

// Diameters match within 1e-8 in base length units: 1e-5 with a length factor of 1000, and 1e-8
// without a converter.
double MonoPileInputChecker::DiameterTolerance() const {
    return 1e-8 * (converter_ ? converter_->GetLengthFactor() : 1.0);
}

bool MonoPileInputChecker::HasDiameter(double d) const { return DiameterIndex(d) < diameters_.size(); }

// Returns the index of the first diameter within the tolerance; diameters_.size() means that none
// matched.
std::size_t MonoPileInputChecker::DiameterIndex(double d) const {
    for (std::size_t i = 0; i < diameters_.size(); ++i) {
        if (std::fabs(diameters_[i] - d) < DiameterTolerance()) return i;
    }
    return diameters_.size();
}

bool MonoPileInputChecker::CheckCurveRow(std::ostringstream& buffer, const std::shared_ptr<IMonoPileData>& record) const {
    failedPoint_ = 0;
    const std::string P = record->GetErrorPrefix();
    const std::int64_t L = record->GetLayer();
    const double d = record->GetDiameter();
    // The checks run in a fixed order, and the first that fails ends the row with its single
    // message.
    if (!HasDiameter(d)) {
        buffer << P << " Diameter " << std::to_string(d) << " not found." << " Layer: " << L << ".";
        return false;
    }
    // The test L > 0 comes first so that a negative layer is never cast to a huge unsigned number;
    // such a layer fails the next check instead.
    if (L > 0 && static_cast<std::uint64_t>(L) > layerCount_) {
        buffer << P << " Layer " << L << " greater than total number of layers " << layerCount_ << ".";
        return false;
    }
    // A row of no layer would be passed over by every curve.
    if (L < 1) {
        buffer << P << " Layer " << L << " less than 1." << " Layer: " << L << ".";
        return false;
    }
    const std::uint64_t n = record->GetPointCount();
    if (n > 15) {
        buffer << P << " Number of points specified, " << n << ", cannot be greater than " << "15" << "."
               << " Layer: " << L << ".";
        return false;
    }
    // With the count at most 15, the row fits the origin and the 14 points of a curve table's
    // positive branch.
    if (n < 2) {
        buffer << P << " Number of points specified cannot be less than 2." << " Layer: " << L << ".";
        return false;
    }
    // n is the count of the Y values, so both lists must have the same length before any point is
    // read.
    if (record->GetXCount() != n) {
        buffer << P << " Number of " << record->GetXName() << " values, " << record->GetXCount()
               << ", differs from number of " << record->GetYName() << " values, " << n << "." << " Layer: " << L
               << ".";
        return false;
    }
    // The limit 1e-12 in the unit of each value (degrees, m, kN, kNm).
    const double xZero = 1e-12 * record->GetXUnit();
    // The origin test reads the converted values of point 0, each against 1e-12 times the unit of
    // its axis.
    if (std::fabs(record->GetX(0)) > xZero || std::fabs(record->GetY(0)) > 1e-12 * record->GetYUnit()) {
        buffer << P << " First point has to be the origin." << " Layer: " << L << ".";
        failedPoint_ = 1;
        return false;
    }
    // The points are counted from 1, as they stand in the input (point 1 is
    // the origin).
    bool ok = true;
    // Every step is checked and each bad one writes a message, but failedPoint_ keeps the first.
    // Example: X = 0, 1, 1, 0.5 reports a duplicate at index 3 and a decrease at index 4, and
    // failedPoint_ is 3.
    for (std::uint64_t i = 1; i < n; ++i) {
        const double step = record->GetX(i) - record->GetX(i - 1);
        if (step < xZero) {
            if (step > -xZero) {
                buffer << P << " Duplicate " << record->GetXName() << " value found at index " << i + 1
                       << " Layer: " << L << ".";
            } else {
                buffer << P << " " << record->GetXName() << " value at index " << i + 1
                       << " is less than the one before it: the values must increase. Layer: " << L << ".";
            }
            if (ok) failedPoint_ = i + 1;
            ok = false;
        }
    }
    return ok;
}

bool MonoPileInputChecker::CheckLayerRange(std::ostringstream& buffer, std::uint64_t line,
                                           const std::shared_ptr<IMonoPileDataModification>& m) const {
    const std::string P = m->GetErrorPrefix();
    // LAY1 <= LAY2 is checked first, so once LAY1 passes the next test, LAY2 is at least 1 before
    // its cast.
    if (m->GetFirstLayer() > m->GetLastLayer()) {
        buffer << P << "LAY1 cannot be greater than LAY2" << " Line: " << line << ".";
        return false;
    }
    if (m->GetFirstLayer() < 1) {
        buffer << P << "LAY1 cannot be less than 1." << " Line: " << line << ".";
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
    // The factors are tested against an absolute 1e-12, not scaled by units; a zero or negative
    // factor fails.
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
    // failed_ and failedPoint_ are reset so that they describe only this section; failed_ becomes
    // the 1-based row that failed.
    failed_ = 0;
    failedPoint_ = 0;
    const auto& rows = s.GetRows();
    // Diameters are keyed by their index in diameters_, so two rows whose diameters differ by less
    // than the tolerance count as the same curve.
    std::set<std::pair<std::int64_t, std::size_t>> seen;  // layer, diameter
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::shared_ptr<IMonoPileData> record = make(converter_, rows[k]);
        if (!CheckCurveRow(buffer, record)) {
            failed_ = k + 1;
            return false;
        }
        // The curve of a layer and diameter is the first row that has them:
        // a second one would be passed over.
        if (!seen.insert({record->GetLayer(), DiameterIndex(record->GetDiameter())}).second) {
            buffer << record->GetErrorPrefix() << " Second curve for diameter " << std::to_string(record->GetDiameter())
                   << "." << " Layer: " << record->GetLayer() << ".";
            failed_ = k + 1;
            return false;
        }
    }
    return true;
}

template <typename Make>
bool MonoPileInputChecker::CheckLines(const ex::MonoPileModificationSection& s, std::ostringstream& buffer,
                                      Make make) const {
    // failedPoint_ stays 0 for a line, since a line has no points.
    failed_ = 0;
    failedPoint_ = 0;
    const auto& lines = s.GetLines();
    std::vector<std::tuple<std::int64_t, std::int64_t, std::size_t>> ranges;  // LAY1, LAY2, diameter
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::shared_ptr<IMonoPileDataModification> m = make(converter_, lines[k]);
        if (!CheckLayerRange(buffer, k + 1, m)) {
            failed_ = k + 1;
            return false;
        }
        // A layer and diameter take the factors of the first line that covers
        // them: an overlapping line would be passed over there.
        const std::size_t d = DiameterIndex(m->GetDiameter());
        // Each line is compared with every earlier line. Ranges overlap when they share a layer: 1
        // to 3 and 3 to 5 overlap, 1 to 3 and 4 to 5 do not. Lines of different diameters never
        // clash.
        for (std::size_t e = 0; e < k; ++e) {
            const auto& [first, last, diameter] = ranges[e];
            if (diameter != d || m->GetLastLayer() < first || m->GetFirstLayer() > last) continue;
            buffer << m->GetErrorPrefix() << "LAY1 to LAY2 overlap the layers of line " << e + 1
                   << " for the same diameter." << " Line: " << k + 1 << ".";
            failed_ = k + 1;
            return false;
        }
        ranges.emplace_back(m->GetFirstLayer(), m->GetLastLayer(), d);
    }
    return true;
}

bool MonoPileInputChecker::CheckMThetaSection(const ex::ManualMthetaMomentDataSection& s,
                                              std::ostringstream& buffer) const {
    // Each section check passes the record factory of its kind, so CheckRows reads the rows
    // through that kind's conversions.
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
    // The modification checks likewise pass the factory for their kind's lines.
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
