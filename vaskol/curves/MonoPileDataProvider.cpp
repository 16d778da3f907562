// MonoPileDataBuilder, the input-data providers and CreateMonoPileDataProvider.
#include "vaskol/curves/MonoPileDataProvider.hpp"

#include <sstream>
#include <string>

#include "vaskol/VaskolCommon.hpp"
#include "vaskol/curves/CurveModification.hpp"
#include "vaskol/curves/MonoPileInputRecords.hpp"

namespace Corvel::VaskolLibrary::SoilCurves {

namespace ex = Corvis::Lumo::VaskolExchange;

namespace {
// The exchange library holds the rows' diameters in base units: the
// generator's diameter goes back by the length factor for the lookup.
Units::Length Lookup(const Converter& c, double diameter) { return Units::Length(diameter / c.GetLengthFactor()); }

// The modification factors (y, x) of the pair; 1 and 1 where no line covers it.
std::pair<double, double> Factors(const Converter& c, const ex::MonoPileModificationSection& s, std::int32_t layer,
                                  double diameter) {
    // Any std::exception of the lookup, not only a missing line, leaves the curve unscaled.
    try {
        return s.GetModification(layer, Lookup(c, diameter));
    } catch (const std::exception&) {
        return {1.0, 1.0};
    }
}
}  // namespace

CurvePoints MThetaInputDataProvider::GetCurve(std::int32_t layer, double diameter) const {
    // The std::map yields the points in ascending order of rotation. Rotations keep their input
    // value and are only scaled by xf; the moment is converted as a force, then scaled by yf.
    const std::map<double, double> curve = manual_.GetManualCurve(layer, Lookup(*converter_, diameter));
    const auto [yf, xf] = Factors(*converter_, modification_, layer, diameter);
    CurvePoints pts;
    for (const auto& [x, y] : curve) pts.emplace_back(x * xf, converter_->ConvertForce(Units::Force(y)) * yf);
    return pts;
}

CurvePoints BMThetaInputDataProvider::GetCurve(std::int32_t layer, double diameter) const {
    const std::map<double, double> curve = manual_.GetManualCurve(layer, Lookup(*converter_, diameter));
    const auto [yf, xf] = Factors(*converter_, modification_, layer, diameter);
    CurvePoints pts;
    // The base moment is a moment: the length factor and the force factor.
    const double L = converter_->GetLengthFactor();
    // Example: with a length factor of 1000, an input base moment of 2 goes to ConvertForce as
    // 2000, before yf.
    for (const auto& [x, y] : curve) pts.emplace_back(x * xf, converter_->ConvertForce(Units::Force(y * L)) * yf);
    return pts;
}

CurvePoints BSYInputDataProvider::GetCurve(std::int32_t layer, double diameter) const {
    const std::map<double, double> curve = manual_.GetManualCurve(layer, Lookup(*converter_, diameter));
    const auto [yf, xf] = Factors(*converter_, modification_, layer, diameter);
    CurvePoints pts;
    // Both axes are converted here: the displacement as a length and the shear as a force.
    for (const auto& [x, y] : curve)
        pts.emplace_back(converter_->ConvertLength(Units::Length(x)) * xf,
                         converter_->ConvertForce(Units::Force(y)) * yf);
    return pts;
}

std::shared_ptr<MonoPileDataBuilder> MonoPileDataBuilder::Create(std::shared_ptr<const Converter> converter,
                                                                 std::vector<double> diameters,
                                                                 std::uint64_t layerCount) {
    return std::make_shared<MonoPileDataBuilder>(std::move(converter), std::move(diameters), layerCount);
}

MonoPileDataBuilder::Table MonoPileDataBuilder::NewTable() const {
    // Indexed [diameter][layer]: each diameter gets layerCount_ curves of 29 zero points, with the
    // origin at index 14.
    return Table(diameters_.size(), std::vector<CurvePoints>(layerCount_, CurvePoints(29, Point(0.0, 0.0))));
}

CurvePoints MonoPileDataBuilder::Get(const Table& t, std::uint64_t d, std::uint64_t L) {
    // d and L count from 1. An index out of range, or a table never set, gives an empty curve
    // instead of an exception.
    if (d < 1 || d > t.size()) return {};
    if (L < 1 || L > t[d - 1].size()) return {};
    return t[d - 1][L - 1];
}

FillResult MonoPileDataBuilder::FillCurveTable(const IMonoPileInputDataProvider& provider, Table& table,
                                         std::uint64_t first, bool rotation) {
    // Without diameters the table is left as it is and the result is a success.
    if (diameters_.empty()) return {};
    // The fill points lie at 1000 times the largest diameter: a length for
    // the displacements, and for the rotations, in degrees, the same number
    // as with the diameter in m, whatever the length factor.
    const double X = 1000.0 * diameters_.back() / (rotation ? converter_->GetLengthFactor() : 1.0);
    // Diameters run in the outer loop and layers in the inner one. The failure reported is
    // therefore the lowest failing layer of the first failing diameter, and curves filled before
    // it stay in the table.
    for (std::size_t i = 0; i < diameters_.size(); ++i) {
        for (std::uint64_t b = 1; b <= layerCount_; ++b) {
            CurvePoints& c = table[i][b - 1];
            CurvePoints pts;
            bool ok = true;
            try {
                pts = provider.GetCurve(static_cast<std::int32_t>(b), diameters_[i]);
            } catch (const std::exception&) {
                ok = false;
            }
            // The input fills point 14 (the origin) and at most the 14 points
            // of the positive branch after it.
            if (!ok || pts.empty() || pts.size() > 15) return {false, static_cast<std::int32_t>(b), diameters_[i]};
            for (std::size_t k = 0; k < pts.size(); ++k) {
                // The input's first point, the origin, lands on index 14, and 15 points fill
                // indices 14 to 28. In a layer before first only the moment or shear is set to
                // zero; the abscissa is kept.
                c[14 + k] = pts[k];
                if (b < first) c[14 + k].second = 0.0;
            }
            // The rest of the branch repeats the last input value at X. Example: three input
            // points fill indices 14 to 16, and indices 17 to 28 take (X, y of index 16).
            for (std::size_t j = 14 + pts.size(); j <= 28; ++j) c[j] = Point(X, c[j - 1].second);
            // Index k mirrors index 28 - k, so indices 0 to 13 hold the negated points 28 down to
            // 15; index 14 stays the origin.
            for (std::size_t k = 0; k <= 13; ++k) c[k] = Point(-c[28 - k].first, -c[28 - k].second);
        }
    }
    return {};
}

FillResult MonoPileDataBuilder::SetMThetaData(const ex::ManualMthetaMomentDataSection& manual,
                                        const ex::MthetaMomentDataModificationSection& modification,
                                        std::uint64_t firstFreeLayer) {
    // Each call starts from a fresh table of zeros, as do the two setters below.
    mtheta_ = NewTable();
    const MThetaInputDataProvider provider(converter_, manual, modification);
    return FillCurveTable(provider, mtheta_, firstFreeLayer, true);
}

FillResult MonoPileDataBuilder::SetBMThetaData(const ex::ManualBMthetaMomentDataSection& manual,
                                         const ex::BMthetaMomentDataModificationSection& modification,
                                         std::uint64_t firstFreeLayer) {
    bmtheta_ = NewTable();
    const BMThetaInputDataProvider provider(converter_, manual, modification);
    return FillCurveTable(provider, bmtheta_, firstFreeLayer, true);
}

FillResult MonoPileDataBuilder::SetBSYData(const ex::ManualBSYBaseShearDataSection& manual,
                                     const ex::BSYBaseShearDataModificationSection& modification,
                                     std::uint64_t firstFreeLayer) {
    bsy_ = NewTable();
    const BSYInputDataProvider provider(converter_, manual, modification);
    return FillCurveTable(provider, bsy_, firstFreeLayer, false);
}

namespace {
void ToRunLog(vaskol::VaskolCommon& state, const std::string& text) {
    fem::common_write write(state);
    // The whole text goes out as one record of the run log on unit NF18.
    write(state.NF18, "(a)"), vaskol::Field(text, text.size());
}

// A curve the builder could not make: an input error of the table.
bool CurveFailure(vaskol::VaskolCommon& state, const FillResult& r, const std::string& prefix) {
    // std::to_string prints the diameter with six decimals. The function returns false so that the
    // caller can return its result directly.
    std::ostringstream out;
    out << prefix << " No curve could be built for diameter " << std::to_string(r.failedDiameter) << "."
        << " Layer: " << r.failedLayer << ".";
    ToRunLog(state, out.str());
    return false;
}

// A refused row or line of a table: the checker's messages and the line of
// "VASKOL.INP" it stands on.
bool InputFailure(vaskol::VaskolCommon& state, const ex::VaskolInputData& data, const std::ostringstream& buffer,
                  const MonoPileInputChecker& checker, const std::string& section) {
    // The checker's text is written first, then the input line when the exchange data names one; a
    // line of 0 or less adds nothing.
    ToRunLog(state, buffer.str());
    // A fault of a point is named by the line of that point, another by the
    // row's first line.
    const int pointLine = checker.FailedPoint() > 0
                              ? data.GetPointLine(section, checker.FailedRow(), checker.FailedPoint())
                              : 0;
    const int line = pointLine > 0 ? pointLine : data.GetRowLine(section, checker.FailedRow());
    if (line > 0) {
        fem::common_write write(state);
        write(state.NF18, "(' **** The value stands on line',i6,' of VASKOL.INP')"), line;
    }
    return false;
}
}  // namespace

bool CreateMonoPileDataProvider(vaskol::VaskolCommon& state, ex::Vaskol profile,
                                std::shared_ptr<Corvel::TavrinCommonLibrary::CommonData::IMonoPileDataProvider>& provider) {
    std::shared_ptr<const Converter> converter = state.CONVERTER;
    // A converter held by the state is used as it is; otherwise one is made from the state's FFACT
    // and LFACT.
    if (!converter) converter = Converter::Create(state.FFACT, state.LFACT);
    const std::vector<double> diameters = state.DIAM.values();
    // A NUMLAY of zero or below gives zero layers, so every row that names a layer fails the
    // checker.
    const std::uint64_t layers = state.NUMLAY > 0 ? static_cast<std::uint64_t>(state.NUMLAY) : 0;
    const MonoPileInputChecker checker(layers, diameters, converter);
    const std::shared_ptr<MonoPileDataBuilder> builder = MonoPileDataBuilder::Create(converter, diameters, layers);

    // Layers before F lie in the local scour hole.
    const std::uint64_t F = static_cast<std::uint64_t>(vaskol::FirstLayerBelowLocalScour(state));
    const ex::VaskolInputData& data = profile.GetVaskolInputData();
    const ex::ControlSection& control = data.GetControlSection();

    // The three tables are built in this order, each only when the control section holds its data.
    // The first failure returns at once, and the later tables are not built. A table that is not
    // built stays empty, so its Has method answers false.
    if (control.HasDMData()) {
        std::ostringstream buffer;
        // A table's rows are checked before its modification lines, and both are checked before
        // any curve is built.
        if (!checker.CheckMThetaSection(data.GetManualMthetaMomentDataSection(), buffer))
            return InputFailure(state, data, buffer, checker, "MANUAL M-THETA CURVES");
        if (!checker.CheckMThetaModificationSection(data.GetMthetaMomentDataModificationSection(), buffer))
            return InputFailure(state, data, buffer, checker, "M-THETA MODIFICATIONS");
        const FillResult r = builder->SetMThetaData(data.GetManualMthetaMomentDataSection(),
                                                    data.GetMthetaMomentDataModificationSection(), F);
        if (!r) return CurveFailure(state, r, " ****  MANUAL M-THETA ERROR:");
    }
    if (control.HasBMData()) {
        std::ostringstream buffer;
        if (!checker.CheckBMThetaSection(data.GetManualBMthetaMomentDataSection(), buffer))
            return InputFailure(state, data, buffer, checker, "MANUAL BM-THETA CURVES");
        if (!checker.CheckBMThetaModificationSection(data.GetBMthetaMomentDataModificationSection(), buffer))
            return InputFailure(state, data, buffer, checker, "BM-THETA MODIFICATIONS");
        const FillResult r = builder->SetBMThetaData(data.GetManualBMthetaMomentDataSection(),
                                                     data.GetBMthetaMomentDataModificationSection(), F);
        if (!r) return CurveFailure(state, r, " ****  MANUAL BM-THETA ERROR:");
    }
    if (control.HasBSData()) {
        std::ostringstream buffer;
        if (!checker.CheckBSYSection(data.GetManualBSYBaseShearDataSection(), buffer))
            return InputFailure(state, data, buffer, checker, "MANUAL BS-Y CURVES");
        if (!checker.CheckBSYModificationSection(data.GetBSYBaseShearDataModificationSection(), buffer))
            return InputFailure(state, data, buffer, checker, "BS-Y MODIFICATIONS");
        const FillResult r =
            builder->SetBSYData(data.GetManualBSYBaseShearDataSection(), data.GetBSYBaseShearDataModificationSection(), F);
        if (!r) return CurveFailure(state, r, " ****  MANUAL BS-Y ERROR:");
    }
    // provider is set only here, after every requested table has been built.
    provider = builder;
    return true;
}

}  // namespace Corvel::VaskolLibrary::SoilCurves
