#pragma once
// Soil input exchange library (stand-in): parses the data lines of the soil
// description "VASKOL.INP" into soil profiles and answers typed getters and
// table sections per profile. The syntax it accepts is described in
// docs/VASKOL.INP.md.
//
// Every dimensioned value is held as a Units::Quantity in base units: the
// numbers of the file are taken in the import's length and force units ("m",
// "N"), angles written in degrees are held in radians. The profile's unit
// factors are applied later by the generator's unit converter.
#include "outside/vaskol_exchange/Quantity.hpp"

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvis::Lumo::VaskolExchange {

// An invalid soil description. The message names the line and the fault.
class VaskolInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Control section.
// ---------------------------------------------------------------------------
class ControlSection {
public:
    std::string ProfileLabel;              // revision 5: the boring label
    double ForceFactor = 0.0;              // FFACT
    double LengthFactor = 0.0;             // LFACT
    std::int32_t NumberOfSoilTypes = 0;    // revision 4: NUMTYP
    std::int32_t NumberOfTzQzTypes = 0;    // revision 4: NUMTQZ
    std::int32_t NumberOfLayers = 0;       // revision 4: NUMLAY
    std::int32_t NumberOfMainLayers = 0;   // revision 5: NUMLAYM
    std::int32_t LayerPointCode = 0;       // revision 4: MIDBOT
    std::int32_t NumberOfSoilDisplacements = 0;  // NUMDSP
    Units::Stress AtmosphericPressure;     // ATMPRS
    std::int32_t PrintOption = 0;          // JPRINT
    std::int32_t EchoOption = 0;           // JECHO
    // Set by the parser when the profile holds the manual monopile tables.
    bool DMData = false;
    bool BMData = false;
    bool BSData = false;

    const std::string& GetProfileLabel() const { return ProfileLabel; }
    double GetForceFactor() const { return ForceFactor; }
    double GetLengthFactor() const { return LengthFactor; }
    std::int32_t GetNumberOfSoilTypes() const { return NumberOfSoilTypes; }
    std::int32_t GetNumberOfTzQzTypes() const { return NumberOfTzQzTypes; }
    std::int32_t GetNumberOfLayers() const { return NumberOfLayers; }
    std::int32_t GetNumberOfMainLayers() const { return NumberOfMainLayers; }
    std::int32_t GetLayerPointCode() const { return LayerPointCode; }
    std::int32_t GetNumberOfSoilDisplacements() const { return NumberOfSoilDisplacements; }
    const Units::Stress& GetAtmosphericPressure() const { return AtmosphericPressure; }
    std::int32_t GetPrintOption() const { return PrintOption; }
    std::int32_t GetEchoOption() const { return EchoOption; }
    bool HasDMData() const { return DMData; }
    bool HasBMData() const { return BMData; }
    bool HasBSData() const { return BSData; }
};

// ---------------------------------------------------------------------------
// Pile diameters.
// ---------------------------------------------------------------------------
struct DiameterSection {
    std::vector<Units::Length> Diameters;
    Units::ForcePerUnitArea ReferenceStress;  // revision 5 only
};

// ---------------------------------------------------------------------------
// Revision 4: soil types, t-z/Q-z types, layers.
// ---------------------------------------------------------------------------
struct SoilTypeRow {
    std::int32_t TypeNumber = 0;
    Units::ForcePerUnitVolume TotalUnitWeight;
    double FrictionAngle = 0.0;  // degrees
    Units::Stress ShearStrengthAtLevel0;
    Units::Stress ShearStrengthAtLevel100;
    double Eps50 = 0.0;
    double OverConsolidationRatio = 0.0;
    double ApiJ = 0.0;
    std::int32_t OpenCrackCode = 0;
    double ResidualToMaximumSkinFriction = 0.0;
    Units::Length ResidualDisplacement;
};

class SoilTypeAndPropertySection {
public:
    std::vector<SoilTypeRow> Rows;
    const std::vector<SoilTypeRow>& GetRows() const { return Rows; }
};

struct TzQzTypeRow {
    Units::Length Level;
    Units::Stress CompressionSkinFriction;
    Units::Stress TensionSkinFriction;
    std::optional<Units::Stress> ShearModulus;  // absent: not given
    double TzDisplacementRatio = 0.0;
    Units::Stress TipResistance;
    double PoissonRatio = 0.0;
    double QzDisplacementRatio = 0.0;
};

class TzQzTypeSection {
public:
    double ZoneOfInfluenceRatio = 0.0;  // ZONINF
    double CurveFittingFactor = 0.0;    // RFTZ
    std::vector<TzQzTypeRow> Rows;
    const std::vector<TzQzTypeRow>& GetRows() const { return Rows; }
};

struct LayerRow {
    std::int32_t FirstLayer = 0;
    std::int32_t LastLayer = 0;
    std::int32_t SoilType = 0;
    Units::Length BottomLevel;
    std::int32_t PyCode = 0;
    std::int32_t TzCode = 0;
    std::int32_t QzCode = 0;
};

class LayerSection {
public:
    std::vector<LayerRow> Rows;
    const std::vector<LayerRow>& GetRows() const { return Rows; }
};

// ---------------------------------------------------------------------------
// Revision 5: main layers, skin friction and tip resistance, sub-division.
// ---------------------------------------------------------------------------
struct MainLayerRow {
    std::int32_t LayerNumber = 0;
    Units::Length BottomLevel;
    Units::ForcePerUnitVolume TotalUnitWeight;
    Units::Stress ConeResistanceTop;     // in thousands of the stress unit
    Units::Stress ConeResistanceBottom;  // in thousands of the stress unit
    double FrictionAngle = 0.0;          // degrees
    double RelativeDensity = 0.0;
    Units::Stress ShearStrengthTop;
    Units::Stress ShearStrengthBottom;
    double PlasticityIndex = 0.0;
    double Eps50 = 0.0;
    double ApiJ = 0.0;
    Units::ForcePerUnitVolume SubgradeModulus;
};

class SoilMainLayersAndPropertiesSection {
public:
    std::vector<MainLayerRow> Rows;
    const std::vector<MainLayerRow>& GetRows() const { return Rows; }
};

struct SkinFrictionRow {
    std::int32_t LayerNumber = 0;
    std::int32_t MethodCode = 0;
    Units::Stress CompressionTop;
    Units::Stress CompressionBottom;
    Units::Stress TensionTop;
    Units::Stress TensionBottom;
    Units::Stress TipStressTop;
    Units::Stress TipStressBottom;
    double GoFactor = 0.0;
    double ResidualToMaximum = 0.0;
    Units::Length ResidualDisplacement;
};

class SkinFrictionAndTipResistanceSectionV5 {
public:
    Units::Length PileDiameter;
    Units::Length WallThickness;
    Units::Length TipLevel;
    std::int32_t MaterialCode = 0;
    std::vector<SkinFrictionRow> Rows;
    const std::vector<SkinFrictionRow>& GetRows() const { return Rows; }
};

struct SubdivisionRow {
    std::int32_t LayerNumber = 0;
    Units::Length BottomLevel;
    std::int32_t SubdivisionCount = 0;
    std::int32_t PyCode = 0;
    std::int32_t TzCode = 0;
    std::int32_t QzCode = 0;
    std::int32_t OpenCrackCode = 0;
    double SoftClayValues[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

class MainLayersSubdivisionAndPyTzQzCodesSection {
public:
    std::int32_t PileNumber = 0;  // NUMPIL
    std::vector<SubdivisionRow> Rows;
    const std::vector<SubdivisionRow>& GetRows() const { return Rows; }
};

// ---------------------------------------------------------------------------
// Manual curves and curve modifications (both revisions).
// ---------------------------------------------------------------------------
struct ManualCurveRecord {
    std::int32_t Layer = 0;
    Units::Length Diameter;
    std::vector<Units::Stress> Resistances;
    std::vector<Units::Length> Displacements;
};

struct PyModificationRecord {
    std::int32_t FirstLayer = 0;  // 0 ends the list
    std::int32_t LastLayer = 0;
    Units::Length Diameter;       // below 1e-10: every diameter
    double F1 = 0.0;
    double F2 = 0.0;
    Units::Length F3;
    double F4 = 0.0;
    double F5 = 0.0;
    double F6 = 0.0;
};

struct TzQzModificationRecord {
    std::int32_t FirstLayer = 0;  // 0 ends the list
    std::int32_t LastLayer = 0;
    Units::Length Diameter;       // below 1e-10: every diameter
    double F[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
};

class ManualQzPileTipResistanceDataSection {
public:
    std::vector<ManualCurveRecord> Records;
    const std::vector<ManualCurveRecord>& GetRecords() const { return Records; }
};

class QzPileTipResistanceDataModificationSection {
public:
    std::vector<TzQzModificationRecord> Records;  // the parser ends it with L1 = 0
    const std::vector<TzQzModificationRecord>& GetRecords() const { return Records; }
};

struct GivenSoilDisplacementRecord {
    Units::Length Level;
    Units::Length DisplacementX;
    Units::Length DisplacementY;
    Units::Length DisplacementZ;
    Units::Length HoleDiameter;
};

// ---------------------------------------------------------------------------
// Monopile tables (both revisions).
// ---------------------------------------------------------------------------
// One manual row: the curve of one layer and one pile diameter. Y: moment or
// shear in base units; X: rotation in radians, or displacement in metres.
struct MonoPileCurveRow {
    std::int32_t Layer = 0;
    Units::Length Diameter;
    std::vector<double> Y;
    std::vector<double> X;
};

// One modification line: layers LAY1..LAY2 of one diameter, the y factor
// (MFACT, BMFACT, BSFACT) and the x factor (THETAFACT, YFACT).
struct MonoPileModificationLine {
    std::int32_t LAY1 = 0;
    std::int32_t LAY2 = 0;
    Units::Length Diameter;
    double YFactor = 0.0;
    double XFactor = 0.0;
};

class ManualMonoPileCurveSection {
public:
    std::vector<MonoPileCurveRow> Rows;
    const std::vector<MonoPileCurveRow>& GetRows() const { return Rows; }
    // The curve of the row of that layer whose diameter lies within 1e-8 of
    // the diameter's value, as a map from x to y. Throws std::out_of_range
    // when no row matches.
    std::map<double, double> GetManualCurve(std::int32_t layer, const Units::Length& diameter) const;
};

class MonoPileModificationSection {
public:
    std::vector<MonoPileModificationLine> Lines;
    const std::vector<MonoPileModificationLine>& GetLines() const { return Lines; }
    // The factor pair (y factor, x factor) of the first line whose layer range
    // holds the layer and whose diameter lies within 1e-8 of the diameter's
    // value. Throws std::out_of_range when no line covers the pair.
    std::pair<double, double> GetModification(std::int32_t layer, const Units::Length& diameter) const;
};

class ManualMthetaMomentDataSection : public ManualMonoPileCurveSection {};
class ManualBMthetaMomentDataSection : public ManualMonoPileCurveSection {};
class ManualBSYBaseShearDataSection : public ManualMonoPileCurveSection {};
class MthetaMomentDataModificationSection : public MonoPileModificationSection {};
class BMthetaMomentDataModificationSection : public MonoPileModificationSection {};
class BSYBaseShearDataModificationSection : public MonoPileModificationSection {};

// ---------------------------------------------------------------------------
// The input data record of one profile: the control section first, then the
// sections and lists in the order the generator reads them.
// ---------------------------------------------------------------------------
class VaskolInputData {
public:
    ControlSection Control;
    DiameterSection Diameters;
    std::vector<Units::Force> PointLoads;
    std::vector<Units::Length> PointLoadDistances;
    // Revision 4.
    SoilTypeAndPropertySection SoilTypes;
    TzQzTypeSection TzQzTypes;
    LayerSection Layers;
    // Revision 5.
    SoilMainLayersAndPropertiesSection MainLayers;
    SkinFrictionAndTipResistanceSectionV5 SkinFriction;
    MainLayersSubdivisionAndPyTzQzCodesSection Subdivision;
    // Both revisions.
    std::vector<ManualCurveRecord> ManualPyCurves;
    std::vector<PyModificationRecord> PyModifications;  // ended by L1 = 0
    std::vector<ManualCurveRecord> ManualTzCurves;
    std::vector<TzQzModificationRecord> TzModifications;  // ended by L1 = 0
    ManualQzPileTipResistanceDataSection ManualQzCurves;
    QzPileTipResistanceDataModificationSection QzModifications;
    std::vector<GivenSoilDisplacementRecord> SoilDisplacements;
    ManualMthetaMomentDataSection ManualMTheta;
    MthetaMomentDataModificationSection MThetaModifications;
    ManualBMthetaMomentDataSection ManualBMTheta;
    BMthetaMomentDataModificationSection BMThetaModifications;
    ManualBSYBaseShearDataSection ManualBSY;
    BSYBaseShearDataModificationSection BSYModifications;
    // Where the values stand in "VASKOL.INP": the line of a named value
    // ("LFACT", "SFTPHI", "SIGSUR", "DIAMP", ...), of a section's header line
    // (its key, "SOIL MAIN LAYERS") and of a section's k-th row (1-based, in
    // the order of its list: "SOIL MAIN LAYERS#2", "SEAFLOOR LOADS#1" for
    // the first point load).
    std::map<std::string, std::int32_t> Lines;

    // The line of `key`, 0 when it is not known.
    std::int32_t GetLine(const std::string& key) const {
        const auto it = Lines.find(key);
        return it == Lines.end() ? 0 : it->second;
    }
    std::int32_t GetRowLine(const std::string& section, std::size_t row) const {
        return GetLine(section + "#" + std::to_string(row));
    }
    // The line of point `point` (1-based) of row `row` of a curve section.
    std::int32_t GetPointLine(const std::string& section, std::size_t row, std::uint64_t point) const {
        return GetLine(section + "#" + std::to_string(row) + "." + std::to_string(point));
    }

    const ControlSection& GetControlSection() const { return Control; }
    const DiameterSection& GetDiameterSection() const { return Diameters; }
    const std::vector<Units::Force>& GetPointLoads() const { return PointLoads; }
    const std::vector<Units::Length>& GetPointLoadDistances() const { return PointLoadDistances; }
    const SoilTypeAndPropertySection& GetSoilTypeAndPropertySection() const { return SoilTypes; }
    const TzQzTypeSection& GetTzQzTypeSection() const { return TzQzTypes; }
    const LayerSection& GetLayerSection() const { return Layers; }
    const SoilMainLayersAndPropertiesSection& GetSoilMainLayersAndPropertiesSection() const { return MainLayers; }
    const SkinFrictionAndTipResistanceSectionV5& GetSkinFrictionAndTipResistanceSectionV5() const { return SkinFriction; }
    const MainLayersSubdivisionAndPyTzQzCodesSection& GetMainLayersSubdivisionAndPyTzQzCodesSection() const {
        return Subdivision;
    }
    const std::vector<ManualCurveRecord>& GetManualPyCurves() const { return ManualPyCurves; }
    const std::vector<PyModificationRecord>& GetPyModifications() const { return PyModifications; }
    const std::vector<ManualCurveRecord>& GetManualTzCurves() const { return ManualTzCurves; }
    const std::vector<TzQzModificationRecord>& GetTzModifications() const { return TzModifications; }
    const ManualQzPileTipResistanceDataSection& GetManualQzPileTipResistanceDataSection() const { return ManualQzCurves; }
    const QzPileTipResistanceDataModificationSection& GetQzPileTipResistanceDataModificationSection() const {
        return QzModifications;
    }
    const std::vector<GivenSoilDisplacementRecord>& GetGivenSoilDisplacements() const { return SoilDisplacements; }
    const ManualMthetaMomentDataSection& GetManualMthetaMomentDataSection() const { return ManualMTheta; }
    const MthetaMomentDataModificationSection& GetMthetaMomentDataModificationSection() const {
        return MThetaModifications;
    }
    const ManualBMthetaMomentDataSection& GetManualBMthetaMomentDataSection() const { return ManualBMTheta; }
    const BMthetaMomentDataModificationSection& GetBMthetaMomentDataModificationSection() const {
        return BMThetaModifications;
    }
    const ManualBSYBaseShearDataSection& GetManualBSYBaseShearDataSection() const { return ManualBSY; }
    const BSYBaseShearDataModificationSection& GetBSYBaseShearDataModificationSection() const {
        return BSYModifications;
    }
};

// ---------------------------------------------------------------------------
// One soil profile.
// ---------------------------------------------------------------------------
class Vaskol {
public:
    int Version = 4;     // 4 or 5
    std::string Header;  // the profile's header text
    // General soil data.
    Units::ForcePerUnitVolume WaterUnitWeight;
    Units::Length LowestLevelWithCyclicPY;
    Units::Stress LowestShearStiff;
    double TanPhiCoeff = 0.0;
    double ShearStrengthCoeff = 0.0;
    double SkinFrictionCoeff = 0.0;
    double PileTipResistanceCoeff = 0.0;
    // Elastic soil data.
    Units::ForcePerUnitArea ModulusOfElasticity;
    Units::ForcePerUnitVolume ModulusOfElasticitySlope;
    double AveragePoissonRatio = 0.0;
    // Seafloor and scour.
    Units::Length ZSeafloor;
    Units::Length DepthOfScour;
    Units::Length DepthOfLocalScour;
    Units::Angle SideSlope;
    Units::Length PoreWaterLevel;
    Units::ForcePerUnitVolume PoreWaterUnitWeight;
    // Loads on the seafloor.
    Units::Stress VerticalStressAtSurface;
    Units::Stress VerticalStressUnderEmbankment;
    Units::Length WidthOfEmbankmentSlopingPart;
    Units::Length DistancePileToEmbankmentToe;
    Units::Stress VerticalStressUnderCircularLoadedArea;
    Units::Length RadiusOfCircularLoadedArea;
    VaskolInputData InputData;

    int GetVersion() const { return Version; }
    const std::string& GetHeader() const { return Header; }
    std::int32_t GetDiameterCount() const { return static_cast<std::int32_t>(InputData.Diameters.Diameters.size()); }
    const Units::ForcePerUnitVolume& GetWaterUnitWeight() const { return WaterUnitWeight; }
    const Units::Length& GetLowestLevelWithCyclicPY() const { return LowestLevelWithCyclicPY; }
    const Units::Stress& GetLowestShearStiff() const { return LowestShearStiff; }
    double GetTanPhiCoeff() const { return TanPhiCoeff; }
    double GetShearStrengthCoeff() const { return ShearStrengthCoeff; }
    double GetSkinFrictionCoeff() const { return SkinFrictionCoeff; }
    double GetPileTipResistanceCoeff() const { return PileTipResistanceCoeff; }
    const Units::ForcePerUnitArea& GetModulusOfElasticity() const { return ModulusOfElasticity; }
    const Units::ForcePerUnitVolume& GetModulusOfElasticitySlope() const { return ModulusOfElasticitySlope; }
    double GetAveragePoissonRatio() const { return AveragePoissonRatio; }
    const Units::Length& GetZSeafloor() const { return ZSeafloor; }
    const Units::Length& GetDepthOfScour() const { return DepthOfScour; }
    const Units::Length& GetDepthOfLocalScour() const { return DepthOfLocalScour; }
    const Units::Angle& GetSideSlope() const { return SideSlope; }
    const Units::Length& GetPoreWaterLevel() const { return PoreWaterLevel; }
    const Units::ForcePerUnitVolume& GetPoreWaterUnitWeight() const { return PoreWaterUnitWeight; }
    const Units::Stress& GetVerticalStressAtSurface() const { return VerticalStressAtSurface; }
    const Units::Stress& GetVerticalStressUnderEmbankment() const { return VerticalStressUnderEmbankment; }
    const Units::Length& GetWidthOfEmbankmentSlopingPart() const { return WidthOfEmbankmentSlopingPart; }
    const Units::Length& GetDistancePileToEmbankmentToe() const { return DistancePileToEmbankmentToe; }
    const Units::Stress& GetVerticalStressUnderCircularLoadedArea() const { return VerticalStressUnderCircularLoadedArea; }
    const Units::Length& GetRadiusOfCircularLoadedArea() const { return RadiusOfCircularLoadedArea; }
    const VaskolInputData& GetVaskolInputData() const { return InputData; }
};

// ---------------------------------------------------------------------------
// The import object: all profiles of one soil description.
// ---------------------------------------------------------------------------
class VaskolMultipleSoilProfiles {
public:
    // Parses the whole description. The units must be "m" and "N". Throws
    // VaskolInputError (a std::exception) naming the line and the fault;
    // the profiles of an earlier import are replaced only on success.
    void Import(std::istream& input, const std::string& lengthUnit, const std::string& forceUnit);
    const std::vector<Vaskol>& GetSoilProfiles() const { return profiles_; }

private:
    std::vector<Vaskol> profiles_;
};

}  // namespace Corvis::Lumo::VaskolExchange
