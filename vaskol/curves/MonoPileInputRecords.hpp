#pragma once
// The manual monopile curve rows and modification lines of the soil
// description, each wrapped in a record that gives the checks one view of it
// (values in the generator's units, names for the messages), and the checker
// that holds them against the profile's layers and pile diameters.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "outside/vaskol_exchange/VaskolExchange.hpp"
#include "vaskol/VaskolUnitConverter.hpp"

namespace Corvel::VaskolLibrary::SoilCurves {

using Converter = Corvel::VaskolLibrary::IO::VaskolUnitConverter;
using CurveRow = Corvis::Lumo::VaskolExchange::MonoPileCurveRow;
using ModificationLine = Corvis::Lumo::VaskolExchange::MonoPileModificationLine;

// One manual row.
class IMonoPileData {
public:
    virtual ~IMonoPileData() = default;
    virtual std::string GetErrorPrefix() const = 0;
    virtual double GetX(std::uint64_t i) const = 0;  // converted (angle or length)
    virtual double GetY(std::uint64_t i) const = 0;  // converted (moment or force)
    // The size of the unit of X and of Y in kN and m (1 degree, 1 m, 1 kN,
    // 1 kNm) in the generator's units: the unit of the checks' limits.
    virtual double GetXUnit() const = 0;
    virtual double GetYUnit() const = 0;
    virtual std::string GetXName() const = 0;
    virtual std::string GetYName() const = 0;
    virtual std::uint64_t GetPointCount() const = 0;  // number of y values
    virtual std::uint64_t GetXCount() const = 0;      // number of x values
    virtual double GetDiameter() const = 0;           // converted as a length
    virtual std::int64_t GetLayer() const = 0;
};

// The row data and converter the three kinds share.
class MonoPileRowData : public IMonoPileData {
public:
    std::uint64_t GetPointCount() const override { return row_->Y.size(); }
    std::uint64_t GetXCount() const override { return row_->X.size(); }
    double GetDiameter() const override { return converter_->ConvertLength(row_->Diameter); }
    std::int64_t GetLayer() const override { return row_->Layer; }

protected:
    MonoPileRowData(std::shared_ptr<const Converter> converter, const CurveRow& row)
        : row_(std::make_shared<const CurveRow>(row)), converter_(std::move(converter)) {}
    std::shared_ptr<const CurveRow> row_;
    std::shared_ptr<const Converter> converter_;
};

// Distributed moment against rotation.
class MThetaData : public MonoPileRowData {
public:
    static std::shared_ptr<IMonoPileData> Create(std::shared_ptr<const Converter> c, const CurveRow& row);
    std::string GetErrorPrefix() const override { return " ****  MANUAL M-THETA ERROR:"; }
    double GetX(std::uint64_t i) const override;
    double GetY(std::uint64_t i) const override;
    double GetXUnit() const override { return 1.0; }
    double GetYUnit() const override { return converter_->GetForceFactor(); }
    std::string GetXName() const override { return "THETA"; }
    std::string GetYName() const override { return "M"; }
    using MonoPileRowData::MonoPileRowData;
};

// Base moment against rotation.
class BMThetaData : public MonoPileRowData {
public:
    static std::shared_ptr<IMonoPileData> Create(std::shared_ptr<const Converter> c, const CurveRow& row);
    std::string GetErrorPrefix() const override { return " ****  MANUAL BM-THETA ERROR:"; }
    double GetX(std::uint64_t i) const override;
    double GetY(std::uint64_t i) const override;  // a moment: force and length factors
    double GetXUnit() const override { return 1.0; }
    double GetYUnit() const override { return converter_->GetForceFactor() * converter_->GetLengthFactor(); }
    std::string GetXName() const override { return "THETA"; }
    std::string GetYName() const override { return "BM"; }
    using MonoPileRowData::MonoPileRowData;
};

// Base shear against displacement.
class BSYData : public MonoPileRowData {
public:
    static std::shared_ptr<IMonoPileData> Create(std::shared_ptr<const Converter> c, const CurveRow& row);
    std::string GetErrorPrefix() const override { return " ****  MANUAL BS-Y ERROR:"; }
    double GetX(std::uint64_t i) const override;
    double GetY(std::uint64_t i) const override;
    double GetXUnit() const override { return converter_->GetLengthFactor(); }
    double GetYUnit() const override { return converter_->GetForceFactor(); }
    std::string GetXName() const override { return "Y"; }
    std::string GetYName() const override { return "BS"; }
    using MonoPileRowData::MonoPileRowData;
};

// One modification line.
class IMonoPileDataModification {
public:
    virtual ~IMonoPileDataModification() = default;
    virtual std::string GetErrorPrefix() const = 0;
    virtual std::string GetXFactorName() const = 0;
    virtual std::string GetYFactorName() const = 0;
    virtual double GetXFactor() const = 0;
    virtual double GetYFactor() const = 0;
    virtual std::int64_t GetFirstLayer() const = 0;
    virtual std::int64_t GetLastLayer() const = 0;
    virtual double GetDiameter() const = 0;
    virtual std::shared_ptr<const ModificationLine> GetRecord() const = 0;
};

class MonoPileDataModification : public IMonoPileDataModification {
public:
    std::int64_t GetFirstLayer() const override { return GetRecord()->LAY1; }
    std::int64_t GetLastLayer() const override { return GetRecord()->LAY2; }
    double GetDiameter() const override { return converter_->ConvertLength(GetRecord()->Diameter); }

protected:
    explicit MonoPileDataModification(std::shared_ptr<const Converter> converter) : converter_(std::move(converter)) {}
    std::shared_ptr<const Converter> converter_;
};

// The three kinds of modification lines.
#define VASKOL_MONOPILE_MODIFICATION(Name, Prefix, XName, YName)                                        \
    class Name : public MonoPileDataModification {                                                      \
    public:                                                                                              \
        static std::shared_ptr<IMonoPileDataModification> Create(std::shared_ptr<const Converter> c,     \
                                                                 const ModificationLine& line) {         \
            return std::shared_ptr<IMonoPileDataModification>(new Name(std::move(c), line));            \
        }                                                                                                \
        std::string GetErrorPrefix() const override { return Prefix; }                                   \
        std::string GetXFactorName() const override { return XName; }                                    \
        std::string GetYFactorName() const override { return YName; }                                    \
        double GetXFactor() const override { return line_->XFactor; }                                    \
        double GetYFactor() const override { return line_->YFactor; }                                    \
        std::shared_ptr<const ModificationLine> GetRecord() const override { return line_; }             \
                                                                                                         \
    private:                                                                                             \
        Name(std::shared_ptr<const Converter> c, const ModificationLine& line)                           \
            : MonoPileDataModification(std::move(c)), line_(std::make_shared<const ModificationLine>(line)) {} \
        std::shared_ptr<const ModificationLine> line_;                                                   \
    };

VASKOL_MONOPILE_MODIFICATION(MThetaModification, " ****  MANUAL M-THETA DATA MODIFICATION ERROR: ", "THETAFACT",
                             "MFACT")
VASKOL_MONOPILE_MODIFICATION(BMThetaModification, " ****  MANUAL BM-THETA DATA MODIFICATION ERROR: ", "THETAFACT",
                             "BMFACT")
VASKOL_MONOPILE_MODIFICATION(BSYModification, " ****  MANUAL BS-Y DATA MODIFICATION ERROR: ", "YFACT", "BSFACT")
#undef VASKOL_MONOPILE_MODIFICATION

// The checks of the manual rows and modification lines against the profile.
// Messages are appended to the caller's buffer without line breaks.
class MonoPileInputChecker {
public:
    MonoPileInputChecker(std::uint64_t layerCount, std::vector<double> diameters,
                         std::shared_ptr<const Converter> converter)
        : layerCount_(layerCount), diameters_(std::move(diameters)), converter_(std::move(converter)) {}

    bool CheckCurveRow(std::ostringstream& buffer, const std::shared_ptr<IMonoPileData>& record) const;
    bool CheckLayerRange(std::ostringstream& buffer, std::uint64_t line,
                         const std::shared_ptr<IMonoPileDataModification>& modification) const;

    bool CheckMThetaSection(const Corvis::Lumo::VaskolExchange::ManualMthetaMomentDataSection& s,
                            std::ostringstream& buffer) const;
    bool CheckBMThetaSection(const Corvis::Lumo::VaskolExchange::ManualBMthetaMomentDataSection& s,
                             std::ostringstream& buffer) const;
    bool CheckBSYSection(const Corvis::Lumo::VaskolExchange::ManualBSYBaseShearDataSection& s,
                         std::ostringstream& buffer) const;
    bool CheckMThetaModificationSection(const Corvis::Lumo::VaskolExchange::MthetaMomentDataModificationSection& s,
                                        std::ostringstream& buffer) const;
    bool CheckBMThetaModificationSection(const Corvis::Lumo::VaskolExchange::BMthetaMomentDataModificationSection& s,
                                         std::ostringstream& buffer) const;
    bool CheckBSYModificationSection(const Corvis::Lumo::VaskolExchange::BSYBaseShearDataModificationSection& s,
                                     std::ostringstream& buffer) const;

    // The row or line (1-based, in its section) that the last section check
    // refused; 0 when it passed.
    std::size_t FailedRow() const { return failed_; }
    // The point (1-based, in its row) at which the last row check failed
    // (the first such point); 0 when the fault is not one of a point.
    std::uint64_t FailedPoint() const { return failedPoint_; }

private:
    // The tolerance of a diameter: 1e-8 m in the generator's units.
    double DiameterTolerance() const;
    bool HasDiameter(double d) const;
    // The index of the profile's diameter that d matches (the first within
    // the tolerance); the count of diameters when none does.
    std::size_t DiameterIndex(double d) const;
    template <typename Make>
    bool CheckRows(const Corvis::Lumo::VaskolExchange::ManualMonoPileCurveSection& s, std::ostringstream& buffer,
                   Make make) const;
    template <typename Make>
    bool CheckLines(const Corvis::Lumo::VaskolExchange::MonoPileModificationSection& s, std::ostringstream& buffer,
                    Make make) const;

    std::uint64_t layerCount_;
    std::vector<double> diameters_;
    std::shared_ptr<const Converter> converter_;
    mutable std::size_t failed_ = 0;
    mutable std::uint64_t failedPoint_ = 0;
};

}  // namespace Corvel::VaskolLibrary::SoilCurves
