// READG2: loads on the seafloor, and the soil types, the t-z/Q-z type table
// and the layers with their method codes (revision 4 directly, revision 5
// through REV5INP and the main layers).
#include "vaskol/SoilInputReading.hpp"
#include "vaskol/WorkingUnits.hpp"
#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "vaskol/curves/CurveLaws.hpp"

#include <fem/stop.hpp>

#include <algorithm>
#include <utility>

namespace vaskol {

namespace {

// Runs REV5INP, then turns each main layer into one soil type and builds a t-z/Q-z table with two
// rows per layer plus one row above the seafloor, so revision 5 leaves the same arrays that
// revision 4 fills from its lists.
void Revision5(VaskolCommon& cmn, const Profile& profile) {
    REV5INP(cmn, profile);
    if (cmn.IERR != 0) return;
    for (int m = 1; m <= cmn.NUMLAYM; ++m) {
        cmn.GAMTOT(m) = cmn.GAMTM(m);
        cmn.PHI(m) = cmn.PHIM(m);
        // Levels rise from one layer to the next: the first layer starts at the seafloor, and each
        // later one starts at the bottom of the layer before it.
        const double top = m == 1 ? cmn.ZSEA : cmn.ZMAIN(m - 1);
        const double h = cmn.ZMAIN(m) - top;
        // A thickness below 0.001 x LFACT would make the division for g below blow up, so the run
        // stops here rather than go on with an infinite gradient.
        if (h < kSingle0p001 * cmn.LFACT) {
            // REV5INP refuses such a layer: the stop text stays in the run
            // log should it ever be reached.
            fem::common_write write(cmn);
            write(cmn.NF18, "(/,a)"), " **** SR/READG2 : Impossible error 120";
            FEM_STOP(" **** SR/READG2 : Impossible error 120");
        }
        // The strength is linear in level, and SU0 is that line taken back to level 0. Example:
        // top 5 with SUTOP 20, bottom 15 with SUBOT 70, gives g = 5, SU0 = 20 - 25 = -5 and, with
        // LFACT = 1, SU100 = -5 + 500 = 495.
        const double g = (cmn.SUBOT(m) - cmn.SUTOP(m)) / h;
        cmn.SU0(m) = cmn.SUTOP(m) - g * top;
        // The law's value at the level 100 x LFACT, the level at which the
        // layer building reads SU100 (the same as at 100 when LFACT = 1).
        cmn.SU100(m) = cmn.SU0(m) + 100.0 * cmn.LFACT * g;
        // As in revision 4, a strain of zero falls back to 0.01.
        cmn.EPS50(m) = cmn.EPSC(m) < cmn.EPS ? kSingle0p01 : cmn.EPSC(m);
        cmn.OCR(m) = 0.0;
        cmn.APIJ(m) = cmn.APIJM(m);
        cmn.IOPEN(m) = cmn.ICRACK(m);
        // A ratio of zero means full residual friction (1.0), the same default the revision-4 soil
        // types use.
        cmn.TRESMX(m) = cmn.TRTMX(m) < cmn.EPS ? 1.0 : cmn.TRTMX(m);
        cmn.TZZRES(m) = cmn.TZZRM(m);
    }
    // Revision 5 reads neither value, so the zone of influence and the curve-fitting factor get
    // fixed values here.
    cmn.ZONINF = 10.0;
    cmn.RFTZ = kSingle0p9;
    // Fills one table row with the same default displacement ratios (0.01 and 0.05) that revision
    // 4 puts in place of zero, and with a Poisson's ratio of 0.
    auto row = [&](int k, double z, double tcmp, double ttns, double sigtip) {
        cmn.ZTQZ(k) = z;
        cmn.TCMP(k) = tcmp;
        cmn.TTNS(k) = ttns;
        cmn.SIGTIP(k) = sigtip;
        cmn.TZDRAT(k) = kSingle0p01;
        cmn.QZDRAT(k) = kSingle0p05;
        cmn.POIS(k) = 0.0;
    };
    // Row 1 lies 0.001 x LFACT above the seafloor and carries no friction, no tip resistance and a
    // G0SOIL of 0.
    row(1, cmn.ZSEA - kSingle0p001 * cmn.LFACT, 0.0, 0.0, 0.0);
    cmn.G0SOIL(1) = 0.0;
    for (int m = 1; m <= cmn.NUMLAYM; ++m) {
        const double top = m == 1 ? cmn.ZSEA : cmn.ZMAIN(m - 1);
        // The rows of layer m sit 0.001 x LFACT inside its top and its bottom. Example: ZSEA 0,
        // layers ending at 10 and 20, LFACT 1, give rows at -0.001, 0.001, 9.999, 10.001 and
        // 19.999.
        row(2 * m, top + kSingle0p001 * cmn.LFACT, cmn.TCMPT(m), cmn.TTNST(m), cmn.SIGTT(m));
        row(2 * m + 1, cmn.ZMAIN(m) - kSingle0p001 * cmn.LFACT, cmn.TCMPB(m), cmn.TTNSB(m), cmn.SIGTB(m));
    }
    // 2 NUMLAYM + 1 is the row count that READGE passed to SizeTzQzTable, so the rows written
    // above stay inside the table.
    cmn.NUMTQZ = 2 * cmn.NUMLAYM + 1;
    cmn.IERR = 0;
}

// The revision-4 lists of a profile, each read and checked in turn; a
// refusal leaves IERR at 4.
class Revision4Lists {
public:
    // Reads the unit converter through CONVERTER, so READGE must have created it before the lists
    // are read.
    Revision4Lists(VaskolCommon& c, const Profile& profile)
        : cmn(c), write(c), input(profile.GetVaskolInputData()), cv(*c.CONVERTER) {}

    void SoilTypes();
    void TzQzTypes();
    void Layers();

private:
    // Only sets the error code: each caller returns at once, and Revision4 checks IERR after every
    // list.
    void end4() { cmn.IERR = 4; }
    // A list shorter than its count: its last row, or its header line.
    void lastRow(const char* section, std::size_t rows) {
        // For an empty list, LINERR points at the section header; otherwise it points at the last
        // row that is present.
        cmn.LINERR = rows > 0 ? input.GetRowLine(section, rows) : input.GetLine(section);
    }

    VaskolCommon& cmn;
    fem::common_write write;
    const Corvis::Lumo::VaskolExchange::VaskolInputData& input;
    const Corvel::VaskolLibrary::IO::VaskolUnitConverter& cv;
};

// The soil types.
void Revision4Lists::SoilTypes() {
    const auto& types = input.GetSoilTypeAndPropertySection().GetRows();
    // The row count must equal NUMTYP exactly; too few rows and too many rows each give their own
    // message.
    if (static_cast<int>(types.size()) < cmn.NUMTYP) {
        write(cmn.NF18, "(/,' **** SR/READG2 : SOIL TYPE LIST TOO SHORT  NUMTYP,ROWS=',2i5)"), cmn.NUMTYP,
            static_cast<int>(types.size());
        lastRow("SOIL TYPES", types.size());
        return end4();
    }
    // A row past NUMTYP would be dropped: the count and the rows must agree.
    if (types.size() > static_cast<std::size_t>(cmn.NUMTYP)) {
        write(cmn.NF18, "(/,' **** SR/READG2 : SOIL TYPE LIST LONGER THAN NUMTYP  NUMTYP,ROWS=',2i5)"), cmn.NUMTYP,
            static_cast<int>(std::min<std::size_t>(types.size(), 99999));
        cmn.LINERR = input.GetRowLine("SOIL TYPES", static_cast<std::size_t>(cmn.NUMTYP) + 1);
        return end4();
    }
    for (int k = 1; k <= cmn.NUMTYP; ++k) {
        const auto& r = types[static_cast<std::size_t>(k - 1)];
        cmn.LINERR = input.GetRowLine("SOIL TYPES", static_cast<std::size_t>(k));
        // Type numbers must run 1, 2, 3 in row order, because the layers refer to a type by its
        // position in the arrays.
        if (r.TypeNumber != k) {
            write(cmn.NF18, "(/,' **** SR/READG2 : SOIL TYPE SEQUENCE ERROR',2i5)"), k, r.TypeNumber;
            return end4();
        }
        cmn.GAMTOT(k) = cv.ConvertForcePerUnitVolume(r.TotalUnitWeight);
        // Angles and ratios carry no unit and are taken as written; only unit weights, stresses
        // and lengths go through the converter.
        cmn.PHI(k) = r.FrictionAngle;
        cmn.SU0(k) = cv.ConvertStress(r.ShearStrengthAtLevel0);
        cmn.SU100(k) = cv.ConvertStress(r.ShearStrengthAtLevel100);
        cmn.EPS50(k) = r.Eps50;
        cmn.OCR(k) = r.OverConsolidationRatio;
        cmn.APIJ(k) = r.ApiJ;
        cmn.IOPEN(k) = r.OpenCrackCode;
        cmn.TRESMX(k) = r.ResidualToMaximumSkinFriction;
        cmn.TZZRES(k) = cv.ConvertLength(r.ResidualDisplacement);
        const double ratio = cmn.GAMTOT(k) / cmn.GAMWAT;
        // A unit weight outside 0.1 to 3 times that of water is reported, but the type is still
        // accepted.
        if (ratio < kSingle0p1 || ratio > 3.0)
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,GAMTOT,GAMMAW=',i5,2a)"), k,
                Common::Text(Common::SpacedFull(cmn.GAMTOT(k), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.GAMWAT, 10, 3));
        if (cmn.PHI(k) < -cmn.EPS || cmn.PHI(k) > 89.0) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,PHI-ANGLE=',i5,f10.3)"), k, cmn.PHI(k);
            return end4();
        }
        if (cmn.EPS50(k) < -cmn.EPS || cmn.EPS50(k) > 0.5) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,EPS50=',i5,f10.3)"), k, cmn.EPS50(k);
            return end4();
        }
        // This default comes after the range check, so a small negative value within -EPS also
        // becomes 0.01.
        if (cmn.EPS50(k) < cmn.EPS) cmn.EPS50(k) = kSingle0p01;
        // OCR and APIJ are checked and given their defaults only for a type whose friction angle
        // is zero.
        if (cmn.PHI(k) < cmn.EPS) {
            if (cmn.OCR(k) < -cmn.EPS || cmn.OCR(k) > 100.0) {
                write(cmn.NF18, "(/,' **** SR/READG2 : TYP,OCR=',i5,f10.3)"), k, cmn.OCR(k);
                return end4();
            }
            if (cmn.APIJ(k) < -cmn.EPS || cmn.APIJ(k) > 1.0) {
                write(cmn.NF18, "(/,' **** SR/READG2 : TYP,APIJ=',i5,f10.3)"), k, cmn.APIJ(k);
                return end4();
            }
            if (cmn.APIJ(k) < cmn.EPS) cmn.APIJ(k) = 0.25;
        }
        if (cmn.IOPEN(k) != 0 && cmn.IOPEN(k) != 1) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,OPEN=',2i5)"), k, cmn.IOPEN(k);
            return end4();
        }
        // The ratio may go up to 1.01, and a value of zero becomes 1.0.
        if (cmn.TRESMX(k) > kSingle1p01 || cmn.TRESMX(k) < -cmn.EPS) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,TRES/TMAX=',i5,f10.3)"), k, cmn.TRESMX(k);
            return end4();
        }
        if (cmn.TRESMX(k) < cmn.EPS) cmn.TRESMX(k) = 1.0;
        if (cmn.TZZRES(k) < -EpsLength(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,TZZRES=',i5,a)"), k,
                Common::Text(Common::SpacedFull(cmn.TZZRES(k), 10, 3));
            return end4();
        }
    }
}

// The t-z/Q-z type table.
void Revision4Lists::TzQzTypes() {
    const auto& tzqz = input.GetTzQzTypeSection();
    cmn.LINERR = input.GetLine("ZONINF");
    cmn.ZONINF = tzqz.ZoneOfInfluenceRatio;
    // The ratio must be at least 1.01, and RFTZ must lie in 0 to 1; LINERR stays on the ZONINF
    // line for both checks.
    if (cmn.ZONINF < kSingle1p01) {
        write(cmn.NF18, "(/,' **** SR/READG2 : ZONINF ERROR',f10.3)"), cmn.ZONINF;
        return end4();
    }
    cmn.RFTZ = tzqz.CurveFittingFactor;
    if (cmn.RFTZ < -cmn.EPS || cmn.RFTZ > 1.0) {
        write(cmn.NF18, "(/,' **** SR/READG2 : RFTZ ERROR',f10.3)"), cmn.RFTZ;
        return end4();
    }
    const auto& rows = tzqz.GetRows();
    // As for the soil types, the row count must equal NUMTQZ exactly.
    if (static_cast<int>(rows.size()) < cmn.NUMTQZ) {
        write(cmn.NF18, "(/,' **** SR/READG2 : TZ/QZ TYPE LIST TOO SHORT  NUMTQZ,ROWS=',2i5)"), cmn.NUMTQZ,
            static_cast<int>(rows.size());
        lastRow("T-Z AND Q-Z TYPES", rows.size());
        return end4();
    }
    if (rows.size() > static_cast<std::size_t>(cmn.NUMTQZ)) {
        write(cmn.NF18, "(/,' **** SR/READG2 : TZ/QZ TYPE LIST LONGER THAN NUMTQZ  NUMTQZ,ROWS=',2i5)"), cmn.NUMTQZ,
            static_cast<int>(std::min<std::size_t>(rows.size(), 99999));
        cmn.LINERR = input.GetRowLine("T-Z AND Q-Z TYPES", static_cast<std::size_t>(cmn.NUMTQZ) + 1);
        return end4();
    }
    for (int k = 1; k <= cmn.NUMTQZ; ++k) {
        const auto& r = rows[static_cast<std::size_t>(k - 1)];
        cmn.ZTQZ(k) = cv.ConvertLength(r.Level);
        cmn.TCMP(k) = cv.ConvertStress(r.CompressionSkinFriction);
        cmn.TTNS(k) = cv.ConvertStress(r.TensionSkinFriction);
        // A shear modulus above 0 is a stress; 0 and a negative value -f ask
        // for f times the computed modulus, a plain factor.
        cmn.G0SOIL(k) = -1.0;
        if (r.ShearModulus)
            cmn.G0SOIL(k) = r.ShearModulus->GetValue() > 0.0 ? cv.ConvertStress(*r.ShearModulus) : r.ShearModulus->GetValue();
        cmn.TZDRAT(k) = r.TzDisplacementRatio;
        cmn.SIGTIP(k) = cv.ConvertStress(r.TipResistance);
        cmn.POIS(k) = r.PoissonRatio;
        cmn.QZDRAT(k) = r.QzDisplacementRatio;
    }
    auto rowLine = [&](int k) { cmn.LINERR = input.GetRowLine("T-Z AND Q-Z TYPES", static_cast<std::size_t>(k)); };
    // Levels must rise by more than EpsLength from one row to the next; levels that are equal are
    // refused.
    for (int k = 2; k <= cmn.NUMTQZ; ++k) {
        rowLine(k);
        if (!(cmn.ZTQZ(k) - cmn.ZTQZ(k - 1) > EpsLength(cmn))) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TZ/QZ SEQUENCE ERROR',i3,2a)"), k,
                Common::Text(Common::SpacedFull(cmn.ZTQZ(k - 1), 8, 2)),
                Common::Text(Common::SpacedFull(cmn.ZTQZ(k), 8, 2));
            return end4();
        }
    }
    // rowLine runs before the checks, so any refusal names the row being checked.
    for (int k = 1; k <= cmn.NUMTQZ; ++k) {
        rowLine(k);
        if (cmn.TCMP(k) < -EpsStress(cmn) || cmn.TTNS(k) < -EpsStress(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TCMP,TTNS ERROR  N,IERR=',2i5)"), k, 1;
            return end4();
        }
        // Compression friction below tension friction only gives a warning.
        if (cmn.TCMP(k) < cmn.TTNS(k) - EpsStress(cmn))
            write(cmn.NF18, "(/,' **** WARNING FROM SR/READG2 : TCMP.LT.cmn.ttns',i5,2a)"), k,
                Common::Text(Common::SpacedFull(cmn.TCMP(k), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.TTNS(k), 10, 3));
        // A value below -100 stands for a factor above 100 on the computed modulus, and is
        // refused.
        if (cmn.G0SOIL(k) < -100.0) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,G0SOIL=',i5,a)"), k,
                Common::Text(Common::SpacedFull(cmn.G0SOIL(k), 10, 3));
            return end4();
        }
        if (cmn.TZDRAT(k) < -cmn.EPS || cmn.TZDRAT(k) > 0.5) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,TZ/D-RATIO=',i5,f10.3)"), k, cmn.TZDRAT(k);
            return end4();
        }
        // As for the other defaults, zero ratios become 0.01 (t-z) and 0.05 (Q-z).
        if (cmn.TZDRAT(k) < cmn.EPS) cmn.TZDRAT(k) = kSingle0p01;
        if (cmn.SIGTIP(k) < -EpsStress(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,SIGTIP=',i5,a)"), k,
                Common::Text(Common::SpacedFull(cmn.SIGTIP(k), 10, 3));
            return end4();
        }
        if (cmn.POIS(k) < -cmn.EPS || cmn.POIS(k) > kSingle0p50001) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,POIS=',i5,f10.3)"), k, cmn.POIS(k);
            return end4();
        }
        if (cmn.QZDRAT(k) < -cmn.EPS || cmn.QZDRAT(k) > 0.5) {
            write(cmn.NF18, "(/,' **** SR/READG2 : TYP,QZ/D-RATIO=',i5,f10.3)"), k, cmn.QZDRAT(k);
            return end4();
        }
        if (cmn.QZDRAT(k) < cmn.EPS) cmn.QZDRAT(k) = kSingle0p05;
    }
}

// The layers with their soil types and curve codes.
void Revision4Lists::Layers() {
    // Each row covers layers FirstLayer to LastLayer down to its bottom level, split into equal
    // sublayers. Example: previous bottom 0, bottom 12, layers 3 to 5, give n = 3 and ZBOTM values
    // of 4, 8 and 12.
    const auto& layers = input.GetLayerSection().GetRows();
    double zlast = cmn.ZSEA;
    int llast = 0;
    // NOW is the counter in the common block, so after the loop it holds the row that reached
    // NUMLAY.
    for (cmn.NOW = 1;; ++cmn.NOW) {
        if (cmn.NOW > static_cast<int>(layers.size())) {
            write(cmn.NF18, "(/,' **** SR/READG2 : LAYER LIST ENDS BEFORE LAYER NUMLAY  NOW,LAST,NUMLAY=',3i5)"),
                cmn.NOW, llast, cmn.NUMLAY;
            lastRow("LAYERS", layers.size());
            return end4();
        }
        const auto& r = layers[static_cast<std::size_t>(cmn.NOW - 1)];
        cmn.LINERR = input.GetRowLine("LAYERS", static_cast<std::size_t>(cmn.NOW));
        const double bottom = cv.ConvertLength(r.BottomLevel);
        // Each bottom must lie more than EpsLength past the one before it, and the first must lie
        // past ZSEA.
        if (bottom < zlast + EpsLength(cmn)) {
            write(cmn.NF18, "(/,' **** SR/READG2 : LAYER Z-SEQUENCE ERROR',i5,2a)"), cmn.NOW,
                Common::Text(Common::SpacedFull(zlast, 10, 3)), Common::Text(Common::SpacedFull(bottom, 10, 3));
            return end4();
        }
        const int l1 = r.FirstLayer;
        const int l2 = r.LastLayer;
        // The numbering must carry on without a gap from the last row, starting at 1, and must not
        // pass NUMLAY.
        if (l1 != llast + 1 || l2 < l1 || l2 > cmn.NUMLAY) {
            write(cmn.NF18, "(/,' **** SR/READG2 : LAYER NUMBERING  NOW,L1,L2,MAX=',4i5)"), cmn.NOW, l1, l2,
                cmn.MAXLAY;
            return end4();
        }
        llast = l2;
        const int n = l2 - l1 + 1;
        for (int i = 1; i <= n; ++i) cmn.ZBOTM.push_back(zlast + i * (bottom - zlast) / n);
        zlast = bottom;
        // The type is checked after ZBOTM has already grown for this row; a refusal here ends the
        // reading with IERR 4.
        if (r.SoilType < 1 || r.SoilType > cmn.NUMTYP) {
            write(cmn.NF18, "(/,' **** SR/READG2 : SOIL TYPE ERROR  NOW,TYPE,NUMTYP=',3i5)"), cmn.NOW, r.SoilType,
                cmn.NUMTYP;
            return end4();
        }
        // Codes are checked against the revision-4 tables for each curve kind.
        if (!AcceptsCode(CurveKind::PY, 4, r.PyCode) || !AcceptsCode(CurveKind::TZ, 4, r.TzCode) ||
            !AcceptsCode(CurveKind::QZ, 4, r.QzCode)) {
            write(cmn.NF18, "(/,' **** SR/READG2 : PY/TZ/QZ CODE ERROR  NOW,CODES=',4i5)"), cmn.NOW, r.PyCode,
                r.TzCode, r.QzCode;
            return end4();
        }
        // The carbonate-sand curve (p-y code 588) is limited by DEPTH x APIJ
        // + OCR of the soil type (kPa/m and kPa): without a positive limit
        // it has no resistance at any depth.
        if (r.PyCode == 588 && !CarbonateSandLimit(cmn, cmn.APIJ(r.SoilType), cmn.OCR(r.SoilType))) {
            write(cmn.NF18, "(/,' **** SR/READG2 : P-Y CODE 588 WITHOUT A LIMIT  NOW,TYPE,APIJ,OCR=',2i5,2f10.3,/,"
                            "' The carbonate-sand curve is limited by DEPTH x APIJ + OCR of the soil type',/,"
                            "' (APIJ in kPa/m, OCR in kPa): give a positive APIJ or OCR, or another p-y code')"),
                cmn.NOW, r.SoilType, cmn.APIJ(r.SoilType), cmn.OCR(r.SoilType);
            return end4();
        }
        // Every sublayer of the row gets the same soil type and curve codes, which keeps LAYCOD
        // the same length as ZBOTM.
        for (int i = 1; i <= n; ++i) cmn.LAYCOD.push_back(LayerCodes{r.SoilType, r.PyCode, r.TzCode, r.QzCode});
        if (l2 == cmn.NUMLAY) break;
    }
    // A row after the one that reaches NUMLAY would be dropped.
    if (static_cast<std::size_t>(cmn.NOW) < layers.size()) {
        write(cmn.NF18, "(/,' **** SR/READG2 : LAYER LIST LONGER THAN NUMLAY  ROWS,NUMLAY=',2i5)"),
            static_cast<int>(std::min<std::size_t>(layers.size(), 99999)), cmn.NUMLAY;
        cmn.LINERR = input.GetRowLine("LAYERS", static_cast<std::size_t>(cmn.NOW) + 1);
        return end4();
    }
}

// The lists are read in order (soil types, t-z/Q-z types, then layers), because Layers checks its
// type numbers against NUMTYP and reads APIJ and OCR of those types; on success LINERR and IERR
// are cleared.
void Revision4(VaskolCommon& cmn, const Profile& profile) {
    Revision4Lists lists(cmn, profile);
    lists.SoilTypes();
    if (cmn.IERR != 0) return;
    lists.TzQzTypes();
    if (cmn.IERR != 0) return;
    lists.Layers();
    if (cmn.IERR != 0) return;
    cmn.LINERR = 0;
    cmn.IERR = 0;
}

}  // namespace

// Takes the surface loads, the point loads and the layer data of one profile in working units,
// through the unit converter that READGE set up; on a refusal it returns with IERR 4 and LINERR on
// the offending line, and READGE prints the last-lines report.
void READG2(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& cv = *cmn.CONVERTER;
    const auto& input = profile.GetVaskolInputData();
    cmn.IERR = 0;
    cmn.SIGSUR = cv.ConvertStress(profile.GetVerticalStressAtSurface());
    cmn.SIGEMB = cv.ConvertStress(profile.GetVerticalStressUnderEmbankment());
    cmn.AEMB = cv.ConvertLength(profile.GetWidthOfEmbankmentSlopingPart());
    cmn.BEMB = cv.ConvertLength(profile.GetDistancePileToEmbankmentToe());
    cmn.SIGCIR = cv.ConvertStress(profile.GetVerticalStressUnderCircularLoadedArea());
    cmn.RCIRC = cv.ConvertLength(profile.GetRadiusOfCircularLoadedArea());
    // The loads enter every stress below the seafloor.
    for (auto [name, value] : {std::pair<const char*, double>{"SIGSUR", cmn.SIGSUR}, {"SIGEMB", cmn.SIGEMB},
                               {"SIGCIR", cmn.SIGCIR}}) {
        // Each surface stress is checked for a finite value within kLargestInputValue before it
        // can enter the stresses below the seafloor; LINERR comes from the row that UsableValue is
        // given.
        if (!UsableValue(cmn, "READG2", name, value, input.GetLine(name))) {
            cmn.IERR = 4;
            return;
        }
    }

    const auto& forces = input.GetPointLoads();
    const auto& distances = input.GetPointLoadDistances();
    // Forces and distances are paired by index, so the shorter list sets the count: 3 forces with
    // 2 distances give NUMFRC = 2, and the third force is not read.
    const std::size_t count = std::min(forces.size(), distances.size());
    if (count > static_cast<std::size_t>(cmn.MAXFRC)) {
        // The count is clipped to 99999 so that it fits the i5 field; LINERR goes to the first row
        // past MAXFRC.
        write(cmn.NF18, "(/,' **** SR/READG2 : NUMFRC ERROR  NUMFRC,MAX=',2i5)"), static_cast<int>(std::min<std::size_t>(count, 99999)),
            cmn.MAXFRC;
        cmn.LINERR = input.GetRowLine("SEAFLOOR LOADS", static_cast<std::size_t>(cmn.MAXFRC) + 1);
        cmn.IERR = 4;
        return;
    }
    cmn.NUMFRC = static_cast<int>(count);
    // The point-load arrays are sized only after NUMFRC is known and before FRCP and FRCR are
    // filled.
    SizePointLoads(cmn);
    for (int k = 1; k <= cmn.NUMFRC; ++k) {
        cmn.FRCP(k) = cv.ConvertForce(forces[static_cast<std::size_t>(k - 1)]);
        cmn.FRCR(k) = cv.ConvertLength(distances[static_cast<std::size_t>(k - 1)]);
        const int line = input.GetRowLine("SEAFLOOR LOADS", static_cast<std::size_t>(k));
        if (!UsableValue(cmn, "READG2", "FRCP", cmn.FRCP(k), line) ||
            !UsableValue(cmn, "READG2", "FRCR", cmn.FRCR(k), line)) {
            cmn.IERR = 4;
            return;
        }
    }
    // Only the widths and radii are checked for sign here; SIGEMB, BEMB and SIGCIR pass with any
    // finite value.
    if (cmn.AEMB < -EpsLength(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READG2 : AEMB ERROR',a)"), Common::Text(Common::SpacedFull(cmn.AEMB, 10, 3));
        cmn.LINERR = input.GetLine("AEMB");
        cmn.IERR = 4;
        return;
    }
    if (cmn.RCIRC < -EpsLength(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READG2 : RADIUS CIRCULAR LOAD ERROR',a)"),
            Common::Text(Common::SpacedFull(cmn.RCIRC, 10, 3));
        cmn.LINERR = input.GetLine("RCIRC");
        cmn.IERR = 4;
        return;
    }
    // Any revision other than 4 takes the main-layer path through REV5INP.
    if (cmn.IVERS != 4)
        Revision5(cmn, profile);
    else
        Revision4(cmn, profile);
}

}  // namespace vaskol
