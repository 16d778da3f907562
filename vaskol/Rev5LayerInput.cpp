// REV5INP: the three layer sections of a revision-5 soil profile (main
// layers, skin friction and tip resistance with the pile for the axial
// capacity, sub-division and codes), checked, then BUILD5 mode 1.
#include "vaskol/SoilInputReading.hpp"
#include "vaskol/SoilLayerBuilding.hpp"
#include "vaskol/WorkingUnits.hpp"
#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "vaskol/curves/CurveLaws.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace vaskol {

namespace {

// One message serves all three sections. It prints the position m the row should have and the
// LayerNumber the row carries, so a row that is out of order is reported in the section where it
// stands.
const char* const kSequenceError = "(/,' **** SR/REV5INP : Layer sequence error',2i5)";

// The three layer sections of a profile, each read and checked in turn;
// a refusal leaves IERR at 4.
class Rev5Sections {
public:
    // The converter and the input description are held by reference, so the common block and the
    // profile must outlive this object. REV5INP makes it and uses it only for the length of one
    // call.
    Rev5Sections(VaskolCommon& c, const Profile& profile)
        : cmn(c), write(c), cv(*c.CONVERTER), input(profile.GetVaskolInputData()) {}

    void MainLayers();
    void SkinFrictionAndTip();
    void SubdivisionAndCodes();

private:
    // Every caller returns right after end4. That stops the rest of the section, and REV5INP
    // checks IERR = 4 before it starts the next section.
    void end4() { cmn.IERR = 4; }
    // The missing rows have no line of their own, so LINERR points at the section name's line and
    // not at a row.
    void shortSection(const char* name, int rows) {
        write(cmn.NF18, "(/,' **** SR/REV5INP : Section ',a,' has fewer rows than main layers',/,"
                        "' Rows, main layers =',2i5)"),
            Common::Text(name), rows, cmn.NUMLAYM;
        cmn.LINERR = input.GetLine(name);
        end4();
    }
    // A row past NUMLAYM would be dropped: the count and the rows must agree.
    bool longSection(const char* name, std::size_t rows) {
        // An equal count passes both this check and the short-section check that runs before it.
        if (rows <= static_cast<std::size_t>(cmn.NUMLAYM)) return false;
        write(cmn.NF18, "(/,' **** SR/REV5INP : Section ',a,' has more rows than main layers',/,"
                        "' Rows, main layers NUMLAYM =',2i5)"),
            Common::Text(name), static_cast<int>(std::min<std::size_t>(rows, 99999)), cmn.NUMLAYM;
        // LINERR points at the first surplus row, NUMLAYM + 1. The printed count is capped so it
        // fits the i5 field: 123456 rows print as 99999.
        cmn.LINERR = input.GetRowLine(name, static_cast<std::size_t>(cmn.NUMLAYM) + 1);
        end4();
        return true;
    }
    // LINERR is set before a row's checks, so every message about that row, including the ones
    // UsableValue writes, points at the row's line.
    void rowLine(const char* name, int m) {
        cmn.LINERR = input.GetRowLine(name, static_cast<std::size_t>(m));
    }

    VaskolCommon& cmn;
    fem::common_write write;
    const Corvel::VaskolLibrary::IO::VaskolUnitConverter& cv;
    const Corvis::Lumo::VaskolExchange::VaskolInputData& input;
};

// Section 1: main layers and their properties.
void Rev5Sections::MainLayers() {
    const auto main = input.GetSoilMainLayersAndPropertiesSection();
    // The short check runs first, so the long check only sees sections with at least NUMLAYM rows,
    // and indexing rows 0 to NUMLAYM-1 stays in range.
    if (static_cast<int>(main.GetRows().size()) < cmn.NUMLAYM)
        return shortSection("SOIL MAIN LAYERS", static_cast<int>(main.GetRows().size()));
    if (longSection("SOIL MAIN LAYERS", main.GetRows().size())) return;
    // The first main layer is measured against the seafloor, the others
    // against the bottom of the layer above.
    double zlast = cmn.ZSEA;
    // Each row's values are stored in the common arrays before they are checked. After a refusal,
    // the arrays hold every layer up to and including the rejected one.
    for (int m = 1; m <= cmn.NUMLAYM; ++m) {
        const auto& r = main.GetRows()[static_cast<std::size_t>(m - 1)];
        cmn.NOW = m;
        rowLine("SOIL MAIN LAYERS", m);
        cmn.ZMAIN(m) = cv.ConvertLength(r.BottomLevel);
        cmn.GAMTM(m) = cv.ConvertForcePerUnitVolume(r.TotalUnitWeight);
        // For example, a ConeResistanceTop of 2.5, with ConvertStress leaving it unchanged,
        // becomes QCTOP = 2500.
        cmn.QCTOP(m) = cv.ConvertStress(r.ConeResistanceTop) * 1000.0;
        cmn.QCBOT(m) = cv.ConvertStress(r.ConeResistanceBottom) * 1000.0;
        // The angle, density, plasticity index, eps50 and J are stored without a unit conversion.
        cmn.PHIM(m) = r.FrictionAngle;
        cmn.DRM(m) = r.RelativeDensity;
        cmn.SUTOP(m) = cv.ConvertStress(r.ShearStrengthTop);
        cmn.SUBOT(m) = cv.ConvertStress(r.ShearStrengthBottom);
        cmn.PLIM(m) = r.PlasticityIndex;
        cmn.EPSC(m) = r.Eps50;
        cmn.APIJM(m) = r.ApiJ;
        cmn.SUBGRK(m) = cv.ConvertForcePerUnitVolume(r.SubgradeModulus);
        // The row's own number must equal its position. A row numbered 3 in second place is
        // refused even if its values are good.
        if (r.LayerNumber != m) {
            write(cmn.NF18, kSequenceError), m, r.LayerNumber;
            return end4();
        }
        // The cone resistances are given in thousands of the stress unit.
        if (!UsableValue(cmn, "REV5INP", "QCTOP", cmn.QCTOP(m), cmn.LINERR) ||
            !UsableValue(cmn, "REV5INP", "QCBOT", cmn.QCBOT(m), cmn.LINERR))
            return end4();
        // A strength, a cone resistance, an angle or a density below zero is
        // none: the laws would derive the missing ones from it. Each is
        // compared with -EPS in its own unit (kPa, degrees, a ratio), and a
        // sum of them below takes the stresses in kPa.
        const double kPa = StressFactor(cmn);
        // The tuples copy the values at the start of the loop. Each unit scales the tolerance, so
        // a value of -0.5·EPS·unit passes and later counts as zero, while -2·EPS·unit is refused.
        for (auto [name, value, unit] :
             {std::tuple<const char*, double, double>{"QCTOP", cmn.QCTOP(m), kPa}, {"QCBOT", cmn.QCBOT(m), kPa},
              {"PHI", cmn.PHIM(m), 1.0}, {"DR", cmn.DRM(m), 1.0}, {"SUTOP", cmn.SUTOP(m), kPa},
              {"SUBOT", cmn.SUBOT(m), kPa}}) {
            if (value < -cmn.EPS * unit) {
                write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted negative soil strength parameter ',a,/,"
                                "' Layer, value=',i5,1p,e12.4)"),
                    Common::Text(name), m, value;
                return end4();
            }
        }
        // Levels grow downward. Each bottom must lie at least 0.01 (single precision) times LFACT
        // below the previous one. With ZSEA = 10 and LFACT = 1, ZMAIN(1) = 10.005 is refused and
        // 10.02 passes. zlast moves on only after this check passes.
        if (cmn.ZMAIN(m) - zlast < kSingle0p01 * cmn.LFACT) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Layer bottom z-value error',/,' Layer, Zlast, Znow=',i5,2a)"), m,
                Common::Text(Common::SpacedFull(zlast, 12, 4)), Common::Text(Common::SpacedFull(cmn.ZMAIN(m), 12, 4));
            return end4();
        }
        zlast = cmn.ZMAIN(m);
        // The total unit weight must lie between 0.01 times the EpsUnitWeight tolerance and three
        // times GAMWAT, the value used for water.
        if (cmn.GAMTM(m) < 0.01 * EpsUnitWeight(cmn) || cmn.GAMTM(m) > 3.0 * cmn.GAMWAT) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Total unit weight error',/,' Layer, Gamtot, Gamwater=',i5,2a)"), m,
                Common::Text(Common::SpacedFull(cmn.GAMTM(m), 12, 2)),
                Common::Text(Common::SpacedFull(cmn.GAMWAT, 12, 2));
            return end4();
        }
        // Only an angle above 60 is refused; exactly 60.0 passes.
        if (cmn.PHIM(m) > 60.0) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Friction angle > 60 degrees',/,' Layer, Phi=',i5,f10.2)"), m,
                cmn.PHIM(m);
            return end4();
        }
        // Values up to 1.25 pass this check.
        if (cmn.DRM(m) > 1.25) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Sand relative density error, Dr',' shall be 0-1',/,"
                            "' Layer, Dr =',i5,f8.3)"),
                m, cmn.DRM(m);
            return end4();
        }
        // A Su sum above the stress tolerance makes the layer clay. It must then have no DR or
        // PHI, must have both Su values, and must have EPSC in [EPS, 0.1] and J in [0.1, 0.6]
        // (single-precision bounds). Cone resistances are not in the sand sum, so a clay layer may
        // carry them.
        if (cmn.SUTOP(m) + cmn.SUBOT(m) > EpsStress(cmn)) {
            if (cmn.DRM(m) + cmn.PHIM(m) > cmn.EPS) {
                write(cmn.NF18,
                      "(/,' **** SR/REV5INP : Layer',i3,' is clay',/,' This layer has non-zero sand parameters')"),
                    m;
                return end4();
            }
            if (cmn.SUTOP(m) < EpsStress(cmn) || cmn.SUBOT(m) < EpsStress(cmn)) {
                write(cmn.NF18,
                      "(/,' **** SR/REV5INP : Zero Su values are not allowed',/,"
                      "' Layer, SuTop, SuBot=',i5,2a)"),
                    m, Common::Text(Common::SpacedFull(cmn.SUTOP(m), 12, 2)),
                    Common::Text(Common::SpacedFull(cmn.SUBOT(m), 12, 2));
                return end4();
            }
            if (cmn.EPSC(m) < cmn.EPS || cmn.EPSC(m) > kSingle0p1) {
                write(cmn.NF18,
                      "(/,' **** SR/REV5INP : Non-accepted EPSC parameter',/,' Layer, EPSC=',i5,f12.4)"),
                    m, cmn.EPSC(m);
                return end4();
            }
            if (cmn.APIJM(m) < kSingle0p1 || cmn.APIJM(m) > 0.6000000238418579) {
                write(cmn.NF18,
                      "(/,' **** SR/REV5INP : Non-accepted API J-parameter',/,' Layer, API-J=',i5,f12.3)"),
                    m, cmn.APIJM(m);
                return end4();
            }
        } else if (cmn.DRM(m) + cmn.PHIM(m) + cmn.QCBOT(m) / kPa + cmn.QCTOP(m) / kPa < cmn.EPS) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Zero soil strength parameters',' in layer',i3)"), m;
            return end4();
        }
    }
}

// Section 2: the pile, then skin friction and tip resistance.
void Rev5Sections::SkinFrictionAndTip() {
    // The pile values are read and checked before any row, so a refused pile ends the section
    // whatever its rows hold.
    const auto skin = input.GetSkinFrictionAndTipResistanceSectionV5();
    cmn.DIAMP = cv.ConvertLength(skin.PileDiameter);
    cmn.WALL = cv.ConvertLength(skin.WallThickness);
    cmn.ZTIP = cv.ConvertLength(skin.TipLevel);
    cmn.MATPIL = skin.MaterialCode;
    // The tip area pi DIAMP^2 / 4 and the capacities made from it.
    if (!UsableValue(cmn, "REV5INP", "DIAMP", cmn.DIAMP, input.GetLine("DIAMP"))) return end4();
    cmn.LINERR = input.GetLine("DIAMP");
    // The bound scales with the length unit. With LFACT = 1 a diameter of 21 is refused; with
    // LFACT = 1000 the bound is 20000.
    if (cmn.DIAMP > kLargestPileDiameter * cmn.LFACT) {
        write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted pile diameter for',' axial capacity calcs',/,"
                        "' DIAMP =',1p,e12.4,', at most',e12.4,' (20 m times LFACT)')"),
            cmn.DIAMP, kLargestPileDiameter * cmn.LFACT;
        return end4();
    }
    // A pile without a diameter (no tip area) is refused with the others, and
    // so is a wall that is not above 0 (no shaft area of an open pile: no
    // skin friction in clay) or not below half the diameter.
    if (cmn.MATPIL < 1 || cmn.MATPIL > 2 || cmn.ZTIP < cmn.ZSEA || !(2.0 * cmn.WALL < cmn.DIAMP) ||
        !(cmn.DIAMP > 0.0) || !(cmn.WALL > 0.0)) {
        // The negated comparisons also refuse a NaN WALL, which UsableValue never checks. MATPIL
        // must be 1 or 2, and the tip may not lie above the seafloor. DIAMP = 2 with WALL = 1 is
        // refused, since 2·1 is not below 2.
        write(cmn.NF18,
              "(/,' **** SR/REV5INP : Non-accepted pile input values for',' axial capacity calcs',/,"
              "' DIAMP,WALL,ZTIP,MATPIL =',3a,i5)"),
            Common::Text(Common::SpacedFull(cmn.DIAMP, 10, 3)), Common::Text(Common::SpacedFull(cmn.WALL, 10, 3)),
            Common::Text(Common::SpacedFull(cmn.ZTIP, 10, 3)), cmn.MATPIL;
        return end4();
    }
    // The tip may reach the bottom of the last main layer plus the EpsLength tolerance. This needs
    // ZMAIN from MainLayers.
    if (cmn.ZTIP > cmn.ZMAIN(cmn.NUMLAYM) + EpsLength(cmn)) {
        write(cmn.NF18,
              "(/,' **** SR/REV5INP : The pile tip is located below the',' last soil layer',/,"
              "' Z.pile, Z.bottom = ',2a)"),
            Common::Text(Common::SpacedFull(cmn.ZTIP, 10, 3)),
            Common::Text(Common::SpacedFull(cmn.ZMAIN(cmn.NUMLAYM), 10, 3));
        return end4();
    }
    if (static_cast<int>(skin.GetRows().size()) < cmn.NUMLAYM)
        return shortSection("SKIN FRICTION AND TIP RESISTANCE", static_cast<int>(skin.GetRows().size()));
    if (longSection("SKIN FRICTION AND TIP RESISTANCE", skin.GetRows().size())) return;
    // kNames is indexed by the method code after the 0..3 check. Code 0 gives a blank name,
    // meaning only the given values are used.
    static const char* const kNames[4] = {"      ", "API-93", "ICP-05", "BKM-05"};
    for (int m = 1; m <= cmn.NUMLAYM; ++m) {
        const auto& r = skin.GetRows()[static_cast<std::size_t>(m - 1)];
        cmn.NOW = m;
        rowLine("SKIN FRICTION AND TIP RESISTANCE", m);
        cmn.TCMPT(m) = cv.ConvertStress(r.CompressionTop);
        cmn.TCMPB(m) = cv.ConvertStress(r.CompressionBottom);
        cmn.TTNST(m) = cv.ConvertStress(r.TensionTop);
        cmn.TTNSB(m) = cv.ConvertStress(r.TensionBottom);
        cmn.SIGTT(m) = cv.ConvertStress(r.TipStressTop);
        cmn.SIGTB(m) = cv.ConvertStress(r.TipStressBottom);
        cmn.GOFAC(m) = r.GoFactor;
        cmn.TRTMX(m) = r.ResidualToMaximum;
        cmn.TZZRM(m) = cv.ConvertLength(r.ResidualDisplacement);
        if (r.LayerNumber != m) {
            write(cmn.NF18, kSequenceError), m, r.LayerNumber;
            return end4();
        }
        const int method = r.MethodCode;
        if (method < 0 || method > 3) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Invalid calculation method',/,' Layer, method=',2i5)"), m,
                method;
            return end4();
        }
        // The name is stored only where METHOD has room for layer m.
        if (m <= cmn.METHOD.size()) cmn.METHOD(m) = kNames[method];
        if (cmn.GOFAC(m) < cmn.EPS) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted factor on Go',/,' Layer, Go factor=',i5,f12.3)"),
                m, cmn.GOFAC(m);
            return end4();
        }
        // The ratio must lie between 0.01 (single precision) and 1, both ends included.
        if (cmn.TRTMX(m) < kSingle0p01 || cmn.TRTMX(m) > 1.0) {
            write(cmn.NF18,
                  "(/,' **** SR/REV5INP : Non-accepted t.res/t.max',/,' Layer, t.res/t.max=',i5,f12.3)"),
                m, cmn.TRTMX(m);
            return end4();
        }
        // A negative given value would be passed over by the method (the
        // given values count only when their sum is positive).
        for (double given : {cmn.TCMPT(m), cmn.TCMPB(m), cmn.TTNST(m), cmn.TTNSB(m), cmn.SIGTT(m), cmn.SIGTB(m)}) {
            if (given < -EpsStress(cmn)) {
                write(cmn.NF18,
                      "(/,' **** SR/REV5INP : Non-accepted negative skin friction or',' tip stress',/,"
                      "' Layer, value=',i5,a)"),
                    m, Common::Text(Common::SpacedFull(given, 12, 3));
                return end4();
            }
        }
        // After the loop above, every term is at least -EpsStress. So s stays below EpsStress only
        // when all six values are about zero.
        const double s =
            cmn.TCMPT(m) + cmn.TCMPB(m) + cmn.TTNST(m) + cmn.TTNSB(m) + cmn.SIGTT(m) + cmn.SIGTB(m);
        // Neither of these two cases is refused. A method together with given values only warns
        // that the given values will be used, and no method with all-zero values only warns too.
        if (method != 0 && s > EpsStress(cmn))
            write(cmn.NF18, "(/,' ---- Warning from SR/REV5INP : Layer =',i3,' Method',' = ',a6,/,"
                            "' Non-zero skin friction and/or tip stress values',' were specified, these values "
                            "will be used',/,' ')"),
                m, Field(cmn.METHOD(m), 6);
        if (method == 0 && s < EpsStress(cmn))
            write(cmn.NF18, "(/,' ---- Warning from SR/REV5INP : Layer =',i3,/,' No calculation cmn.method "
                            "specified, but given skin friction',' and tip resistance values are all zero',/,' ')"),
                m;
    }
}

// Section 3: sub-division and codes.
void Rev5Sections::SubdivisionAndCodes() {
    const auto sub = input.GetMainLayersSubdivisionAndPyTzQzCodesSection();
    // NUMPIL is read and checked before the rows because every row's sub-division check below
    // depends on it.
    cmn.NUMPIL = sub.PileNumber;
    cmn.LINERR = input.GetLine("NUMPIL");
    if (cmn.NUMPIL < 0) {
        write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted NUMPIL value =',i5)"), cmn.NUMPIL;
        return end4();
    }
    if (static_cast<int>(sub.GetRows().size()) < cmn.NUMLAYM)
        return shortSection("LAYER SUBDIVISION AND CODES", static_cast<int>(sub.GetRows().size()));
    if (longSection("LAYER SUBDIVISION AND CODES", sub.GetRows().size())) return;
    for (int m = 1; m <= cmn.NUMLAYM; ++m) {
        const auto& r = sub.GetRows()[static_cast<std::size_t>(m - 1)];
        cmn.NOW = m;
        rowLine("LAYER SUBDIVISION AND CODES", m);
        // The bottom level is only compared with ZMAIN from section 1, within EpsLength, and is
        // not stored.
        const double z = cv.ConvertLength(r.BottomLevel);
        cmn.NSUB(m) = r.SubdivisionCount;
        cmn.PYM(m) = r.PyCode;
        cmn.TZM(m) = r.TzCode;
        cmn.QZM(m) = r.QzCode;
        cmn.ICRACK(m) = r.OpenCrackCode;
        // The five soft-clay values are copied from a 0-based source into columns 1 to 5.
        for (int j = 1; j <= 5; ++j) cmn.BKMPAR(m, j) = r.SoftClayValues[j - 1];
        if (r.LayerNumber != m) {
            write(cmn.NF18, kSequenceError), m, r.LayerNumber;
            return end4();
        }
        if (std::fabs(z - cmn.ZMAIN(m)) > EpsLength(cmn)) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Layer bottom Z-levels mismatch',/,' Layer, Z1, Z2 =',i5,2a)"), m,
                Common::Text(Common::SpacedFull(z, 12, 3)), Common::Text(Common::SpacedFull(cmn.ZMAIN(m), 12, 3));
            return end4();
        }
        // NUMPIL and NSUB exclude each other. NUMPIL = 3 with NSUB = 2 is refused here, NUMPIL = 0
        // with NSUB = 0 is refused below, and NUMPIL = 3 with NSUB = 0 passes. With NUMPIL = 0,
        // each NSUB must lie in 1..MAXLAY.
        if (cmn.NUMPIL != 0 && cmn.NSUB(m) > 0) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Layer sub-division conflicting',' specifications',/,"
                            "' Layer, sub-division, NUMPIL =',3i5)"),
                m, cmn.NSUB(m), cmn.NUMPIL;
            return end4();
        }
        if (cmn.NSUB(m) < 0 || cmn.NSUB(m) > cmn.MAXLAY) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Main layer sub-division error',' input',/,"
                            "' Layer, subdivisions, max allowed layers =',3i5)"),
                m, cmn.NSUB(m), cmn.MAXLAY;
            return end4();
        }
        if (cmn.NSUB(m) == 0 && cmn.NUMPIL == 0) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Main layer sub-division error',' input',/,"
                            "' Subdivisions = 0 requires non-zero NUMPIL input',/,"
                            "' Layer, subdivisions, NUMPIL=',3i5)"),
                m, cmn.NSUB(m), cmn.NUMPIL;
            return end4();
        }
        // Each code is checked against the accepted codes of its curve kind for revision 5.
        if (!AcceptsCode(CurveKind::PY, 5, cmn.PYM(m))) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted P-Y code. Layer,code=',2i5)"), m, cmn.PYM(m);
            return end4();
        }
        if (!AcceptsCode(CurveKind::TZ, 5, cmn.TZM(m))) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted T-Z code. Layer,code=',2i5)"), m, cmn.TZM(m);
            return end4();
        }
        if (!AcceptsCode(CurveKind::QZ, 5, cmn.QZM(m))) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted Q-Z code. Layer,code=',2i5)"), m, cmn.QZM(m);
            return end4();
        }
        // As in MainLayers, a positive Su sum marks clay. The p-y law of the accepted code says
        // which soil it serves, and a mismatch prints the law's own message.
        const double p = cmn.SUBOT(m) + cmn.SUTOP(m);
        const CurveLaw& law = *FindLaw(CurveKind::PY, cmn.PYM(m));
        if ((law.soil == LawSoil::ClayOnly && p < EpsStress(cmn)) ||
            (law.soil == LawSoil::SandOnly && p > EpsStress(cmn))) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted P-Y code. Layer,code=',2i5,/,a)"), m, cmn.PYM(m),
                Common::Text(law.soilMessage);
            return end4();
        }
        // The carbonate-sand curve is limited by DEPTH x APIJ (kPa/m; the
        // layer's OCR is 0): without a positive APIJ it has no resistance.
        if (cmn.PYM(m) == 588 && !CarbonateSandLimit(cmn, cmn.APIJM(m), 0.0)) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted P-Y code. Layer,code=',2i5,/,"
                            "' p-y code 588 is limited by DEPTH x APIJ (kPa/m), and APIJ =',f10.3,"
                            "' gives no resistance:',/,' give a positive APIJ or another p-y code')"),
                m, cmn.PYM(m), cmn.APIJM(m);
            return end4();
        }
        // The crack code is a flag and must be exactly 0 or 1.
        if (cmn.ICRACK(m) != 0 && cmn.ICRACK(m) != 1) {
            write(cmn.NF18, "(/,' **** SR/REV5INP : Non-accepted code for open/closed',' crack',/,"
                            "' Layer, code =',2i5)"),
                m, cmn.ICRACK(m);
            return end4();
        }
    }
}

}  // namespace

// The sections run in order because later ones read what earlier ones stored. SkinFrictionAndTip
// needs ZMAIN(NUMLAYM). SubdivisionAndCodes needs ZMAIN, SUTOP, SUBOT and APIJM.
void REV5INP(VaskolCommon& cmn, const Profile& profile) {
    cmn.IERR = 0;
    Rev5Sections sections(cmn, profile);
    sections.MainLayers();
    if (cmn.IERR != 0) return;
    sections.SkinFrictionAndTip();
    if (cmn.IERR != 0) return;
    sections.SubdivisionAndCodes();
    if (cmn.IERR != 0) return;
    // LINERR is cleared once every row has passed, so it no longer points at the last row read.
    cmn.LINERR = 0;
    BUILD5(cmn, 1);
}

}  // namespace vaskol
