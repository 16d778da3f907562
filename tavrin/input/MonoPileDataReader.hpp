#pragma once
// Input::MonoPileDataReader: the monopile curves of one soil profile of the
// soil data file (records RVSOILDM, RVSOILBM, RVSOILBS), handed out through
// IMonoPileDataProvider; CreateMonoPileDataReader and LoadMonoPileCurves.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/IMonoPileDataProvider.hpp"
#include "outside/vrx_model_reader/VrxModelFileAdapterNative.hpp"

namespace Input {

using SoilModelReader = Corvel::Talmo::VrxApi::Data::VrxModelFileAdapterNative;

// A monopile curve record too short for its values: fewer than 5 values (no
// point count) or fewer than 2n + 5 for its n points.
class MonoPileRecordError : public std::runtime_error {
public:
    MonoPileRecordError(std::string record, unsigned d, unsigned L, std::size_t found, std::size_t needed);
    const std::string& Record() const { return record_; }
    unsigned Diameter() const { return d_; }
    unsigned Layer() const { return L_; }
    std::size_t Found() const { return found_; }
    std::size_t Needed() const { return needed_; }

private:
    std::string record_;
    unsigned d_;
    unsigned L_;
    std::size_t found_;
    std::size_t needed_;
};

class MonoPileDataReader : public Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider {
public:
    explicit MonoPileDataReader(std::shared_ptr<SoilModelReader> reader);
    ~MonoPileDataReader() override;

    bool HasMThetaCurves() const override { return !mtheta_.empty(); }
    Curve GetMThetaCurve(std::uint64_t d, std::uint64_t L) const override { return Get(mtheta_, d, L); }
    bool HasBMThetaCurves() const override { return !bmtheta_.empty(); }
    Curve GetBMThetaCurve(std::uint64_t d, std::uint64_t L) const override { return Get(bmtheta_, d, L); }
    bool HasBSYCurves() const override { return !bsy_.empty(); }
    Curve GetBSYCurve(std::uint64_t d, std::uint64_t L) const override { return Get(bsy_, d, L); }

    // Fills the tables from the records of profile P, for diameters
    // 1..diameters and layers 1..layers. Throws MonoPileRecordError for a
    // record too short for its values (the tables then stay as filled so far).
    friend void LoadMonoPileCurves(MonoPileDataReader& reader, unsigned diameters, unsigned layers, unsigned P);

private:
    using Table = std::vector<std::vector<Curve>>;  // [d-1][L-1]
    static Curve Get(const Table& table, std::uint64_t d, std::uint64_t L);

    std::shared_ptr<SoilModelReader> reader_;
    Table mtheta_;   // RVSOILDM
    Table bmtheta_;  // RVSOILBM
    Table bsy_;      // RVSOILBS
};

void LoadMonoPileCurves(MonoPileDataReader& reader, unsigned diameters, unsigned layers, unsigned P);

std::shared_ptr<MonoPileDataReader> CreateMonoPileDataReader(std::shared_ptr<SoilModelReader> reader);

}  // namespace Input
