#pragma once
// The monopile curves of a profile: moment against rotation distributed
// along the pile (M-theta), base moment against rotation (BM-theta) and base
// shear against displacement (BS-y), per pile diameter and soil layer, from
// the manual tables and their modification lines, zeroed in the layers of
// the local scour hole, extended to a far displacement and mirrored.
// MonoPileDataBuilder publishes them through IMonoPileDataProvider.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/IMonoPileDataProvider.hpp"
#include "outside/vaskol_exchange/VaskolExchange.hpp"
#include "vaskol/VaskolUnitConverter.hpp"

namespace vaskol {
struct VaskolCommon;
}

namespace Corvel::VaskolLibrary::SoilCurves {

using Converter = Corvel::VaskolLibrary::IO::VaskolUnitConverter;
using Point = Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider::Point;
using CurvePoints = Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider::Curve;

// The input curve of one (layer, diameter) after the modification factors.
class IMonoPileInputDataProvider {
public:
    virtual ~IMonoPileInputDataProvider() = default;
    virtual CurvePoints GetCurve(std::int32_t layer, double diameter) const = 0;
};

class MThetaInputDataProvider : public IMonoPileInputDataProvider {
public:
    MThetaInputDataProvider(std::shared_ptr<const Converter> c,
                            const Corvis::Lumo::VaskolExchange::ManualMthetaMomentDataSection& manual,
                            const Corvis::Lumo::VaskolExchange::MthetaMomentDataModificationSection& modification)
        : converter_(std::move(c)), manual_(manual), modification_(modification) {}
    CurvePoints GetCurve(std::int32_t layer, double diameter) const override;

private:
    std::shared_ptr<const Converter> converter_;
    Corvis::Lumo::VaskolExchange::ManualMthetaMomentDataSection manual_;
    Corvis::Lumo::VaskolExchange::MthetaMomentDataModificationSection modification_;
};

class BMThetaInputDataProvider : public IMonoPileInputDataProvider {
public:
    BMThetaInputDataProvider(std::shared_ptr<const Converter> c,
                             const Corvis::Lumo::VaskolExchange::ManualBMthetaMomentDataSection& manual,
                             const Corvis::Lumo::VaskolExchange::BMthetaMomentDataModificationSection& modification)
        : converter_(std::move(c)), manual_(manual), modification_(modification) {}
    CurvePoints GetCurve(std::int32_t layer, double diameter) const override;

private:
    std::shared_ptr<const Converter> converter_;
    Corvis::Lumo::VaskolExchange::ManualBMthetaMomentDataSection manual_;
    Corvis::Lumo::VaskolExchange::BMthetaMomentDataModificationSection modification_;
};

class BSYInputDataProvider : public IMonoPileInputDataProvider {
public:
    BSYInputDataProvider(std::shared_ptr<const Converter> c,
                         const Corvis::Lumo::VaskolExchange::ManualBSYBaseShearDataSection& manual,
                         const Corvis::Lumo::VaskolExchange::BSYBaseShearDataModificationSection& modification)
        : converter_(std::move(c)), manual_(manual), modification_(modification) {}
    CurvePoints GetCurve(std::int32_t layer, double diameter) const override;

private:
    std::shared_ptr<const Converter> converter_;
    Corvis::Lumo::VaskolExchange::ManualBSYBaseShearDataSection manual_;
    Corvis::Lumo::VaskolExchange::BSYBaseShearDataModificationSection modification_;
};

// The outcome of filling a curve table: success, or the first (layer,
// diameter) whose curve could not be filled.
struct FillResult {
    bool ok = true;
    std::int32_t failedLayer = 0;
    double failedDiameter = 0.0;
    explicit operator bool() const { return ok; }
};

class MonoPileDataBuilder : public Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider {
public:
    using Table = std::vector<std::vector<CurvePoints>>;  // [diameter][layer]

    static std::shared_ptr<MonoPileDataBuilder> Create(std::shared_ptr<const Converter> converter,
                                                       std::vector<double> diameters, std::uint64_t layerCount);

    // Each builds the table of its kind; a failure names the curve of the
    // table that could not be filled.
    FillResult SetMThetaData(const Corvis::Lumo::VaskolExchange::ManualMthetaMomentDataSection& manual,
                       const Corvis::Lumo::VaskolExchange::MthetaMomentDataModificationSection& modification,
                       std::uint64_t firstFreeLayer);
    FillResult SetBMThetaData(const Corvis::Lumo::VaskolExchange::ManualBMthetaMomentDataSection& manual,
                        const Corvis::Lumo::VaskolExchange::BMthetaMomentDataModificationSection& modification,
                        std::uint64_t firstFreeLayer);
    FillResult SetBSYData(const Corvis::Lumo::VaskolExchange::ManualBSYBaseShearDataSection& manual,
                    const Corvis::Lumo::VaskolExchange::BSYBaseShearDataModificationSection& modification,
                    std::uint64_t firstFreeLayer);

    // Fills a table from an input-data provider: 29 points per curve, the
    // input from point 14 on, extended to 1000 x the largest diameter (a
    // rotation table: 1000 x the largest diameter in m, as degrees) and
    // mirrored; layers before `first` keep their rotations or displacements
    // with zero moment or shear. A failure at the first curve that cannot be
    // filled (no input curve, or more input points than a branch holds).
    FillResult FillCurveTable(const IMonoPileInputDataProvider& provider, Table& table, std::uint64_t first,
                              bool rotation);

    bool HasMThetaCurves() const override { return !mtheta_.empty(); }
    CurvePoints GetMThetaCurve(std::uint64_t d, std::uint64_t L) const override { return Get(mtheta_, d, L); }
    bool HasBMThetaCurves() const override { return !bmtheta_.empty(); }
    CurvePoints GetBMThetaCurve(std::uint64_t d, std::uint64_t L) const override { return Get(bmtheta_, d, L); }
    bool HasBSYCurves() const override { return !bsy_.empty(); }
    CurvePoints GetBSYCurve(std::uint64_t d, std::uint64_t L) const override { return Get(bsy_, d, L); }

    MonoPileDataBuilder(std::shared_ptr<const Converter> converter, std::vector<double> diameters,
                        std::uint64_t layerCount)
        : converter_(std::move(converter)), layerCount_(layerCount), diameters_(std::move(diameters)) {}

private:
    static CurvePoints Get(const Table& t, std::uint64_t d, std::uint64_t L);
    Table NewTable() const;

    std::shared_ptr<const Converter> converter_;
    Table mtheta_;
    Table bmtheta_;
    Table bsy_;
    std::uint64_t layerCount_;
    std::vector<double> diameters_;
};

// Builds the profile's provider into `provider`; false (with the message in
// the run log, `provider` untouched) when a table fails its checks or a curve
// cannot be built.
bool CreateMonoPileDataProvider(vaskol::VaskolCommon& state, Corvis::Lumo::VaskolExchange::Vaskol profile,
                                std::shared_ptr<Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider>& provider);

}  // namespace Corvel::VaskolLibrary::SoilCurves
