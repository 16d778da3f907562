// READGE: one soil profile's header, control and site values, their checks,
// the sizing of the profile's arrays, then READG2 and READG3.
#include "common/FemRuntime.hpp"
#include "common/InputLineReading.hpp"
#include "common/ItemEditing.hpp"
#include "common/UsfosSoilIds.hpp"
#include "vaskol/SoilInputReading.hpp"
#include "vaskol/WorkingUnits.hpp"

#include <cmath>
#include <utility>

namespace vaskol {

namespace {

// The label and comment part of "VASKOL.INP" on the temporary input unit,
// for the last-lines report.
void CopyToTemporaryInput(VaskolCommon& cmn) {
    fem::common_read read(cmn);
    fem::common_write write(cmn);
    cmn.io.rewind(cmn.NF14);
    Common::RewindUnit(cmn, cmn.NF15);
    cmn.NF15LIN.clear();
    fem::str<120> line;
    for (int n = 1;; ++n) {
        try {
            read(cmn.NF14, "(a120)"), line;
        } catch (const fem::read_end&) {
            break;
        } catch (const fem::io_err&) {
            break;
        }
        const std::string text(line.elems, 120);
        if (text.compare(0, 3, "END") == 0) break;
        if (n > 1 && (text[0] == '*' || text[0] == 'C' || text[0] == 'c')) continue;
        write(cmn.NF15, "(a120)"), line;
        cmn.NF15LIN.push_back(n);
    }
    Common::RewindUnit(cmn, cmn.NF15);
}

std::string FirstPadded(const std::string& s, std::size_t n) {
    std::string r = s.substr(0, std::min(n, s.size()));
    r.resize(n, ' ');
    return r;
}

// The last-lines report of an input error: the line of "VASKOL.INP" that
// the rejected value stands on, when one is named, and the lines of the
// temporary input up to it.
void LastLines(VaskolCommon& cmn, int reason) {
    fem::common_write write(cmn);
    int last = 0;
    if (cmn.LINERR > 0) {
        write(cmn.NF18, "(' **** The value stands on line',i6,' of VASKOL.INP')"), cmn.LINERR;
        for (int original : cmn.NF15LIN)
            if (original <= cmn.LINERR) ++last;
    }
    LINERD(cmn, cmn.NF15, cmn.NF18, last, reason);
}

}  // namespace

bool UsableValue(VaskolCommon& cmn, const char* routine, const std::string& name, double v, int line) {
    if (std::isfinite(v) && std::fabs(v) <= kLargestInputValue) return true;
    fem::common_write write(cmn);
    write(cmn.NF18, "(/,' **** SR/',a,' : ',a,' TOO LARGE  VALUE =',1p,e12.4,/,"
                    "' The quantities made from it would overflow')"),
        Common::Text(routine), Common::Text(name), v;
    cmn.LINERR = line;
    return false;
}

namespace {

// The header and the control values of the profile in the description's units.
void TakeControlValues(VaskolCommon& cmn, const Profile& profile) {
    const auto& input = profile.GetVaskolInputData();
    const auto& control = input.GetControlSection();
    cmn.TITLE = FirstPadded(profile.GetHeader(), 80);
    cmn.IVERS = profile.GetVersion();
    if (cmn.IVERS != 4) cmn.BORLAB = FirstPadded(control.GetProfileLabel(), 10);

    cmn.FFACT = control.GetForceFactor();
    cmn.LFACT = control.GetLengthFactor();
    if (cmn.FFACT < cmn.EPS) cmn.FFACT = 1.0;
    if (cmn.LFACT < cmn.EPS) cmn.LFACT = 1.0;
    cmn.CONVERTER = Corvel::VaskolLibrary::IO::VaskolUnitConverter::Create(cmn.FFACT, cmn.LFACT);
    const auto& cv = *cmn.CONVERTER;

    if (cmn.IVERS == 4) {
        cmn.NUMTYP = control.GetNumberOfSoilTypes();
        cmn.NUMTQZ = control.GetNumberOfTzQzTypes();
        cmn.NUMLAY = cmn.NUMLAYM = control.GetNumberOfLayers();
    } else {
        cmn.NUMLAY = cmn.NUMLAYM = control.GetNumberOfMainLayers();
    }
    cmn.NUMDSP = control.GetNumberOfSoilDisplacements();
    if (cmn.IVERS == 4) cmn.MIDBOT = control.GetLayerPointCode();

    cmn.GAMWAT = cv.ConvertForcePerUnitVolume(profile.GetWaterUnitWeight());
    cmn.ATMPRS = cv.ConvertStress(control.GetAtmosphericPressure());
    cmn.ZCYCPY = cv.ConvertLength(profile.GetLowestLevelWithCyclicPY());
    cmn.SUSTIF = cv.ConvertStress(profile.GetLowestShearStiff());
    cmn.JPRINT = control.GetPrintOption();
    cmn.JECHO = control.GetEchoOption();
}

// The counts and control values checked; false after a refusal.
bool CheckControlValues(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& input = profile.GetVaskolInputData();
    // The line of "VASKOL.INP" that a rejected value stands on.
    auto at = [&](const std::string& name) { cmn.LINERR = input.GetLine(name); };
    for (auto [name, value] : {std::pair<const char*, double>{"FFACT", cmn.FFACT}, {"LFACT", cmn.LFACT}}) {
        if (!(value <= kLargestUnitFactor)) {
            write(cmn.NF18, "(/,' **** SR/READGE : ',a,' ERROR  ',a,' =',1p,e12.4,/,"
                            "' A unit factor above 1.0E+10 is not accepted',/,"
                            "' (the quantities and tolerances of the laws would leave the range of the numbers)')"),
                Common::Text(name), Common::Text(name), value;
            at(name);
            return false;
        }
    }
    if (cmn.IVERS == 4 && (cmn.NUMTYP < 1 || cmn.NUMTYP > cmn.MAXTYP)) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMTYP ERROR  NUMTYP,MAX=',2i5)"), cmn.NUMTYP, cmn.MAXTYP;
        at("NUMTYP");
        return false;
    }
    if (cmn.IVERS == 4 && (cmn.NUMTQZ < 1 || cmn.NUMTQZ > cmn.MAXTQZ)) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMTQZ ERROR  NUMTQZ,MAX=',2i5)"), cmn.NUMTQZ, cmn.MAXTQZ;
        at("NUMTQZ");
        return false;
    }
    if (cmn.NUMLAYM < 1 || cmn.NUMLAYM > cmn.MAXLAY) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMLAYM ERROR  NUMLAYM,MAX=',2i5)"), cmn.NUMLAYM, cmn.MAXLAY;
        at(cmn.IVERS == 4 ? "NUMLAY" : "NUMLAYM");
        return false;
    }
    if (cmn.NUMDSP < 0 || cmn.NUMDSP > cmn.MAXDSP) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMDSP ERROR  NUMDSP,MAX=',2i5)"), cmn.NUMDSP, cmn.MAXDSP;
        at("NUMDSP");
        return false;
    }
    if (cmn.IVERS == 4 && cmn.MIDBOT != 1 && cmn.MIDBOT != 2) {
        write(cmn.NF18, "(/,' **** SR/READGE : MIDBOT ERROR  MIDBOT = ',i5)"), cmn.MIDBOT;
        at("MIDBOT");
        return false;
    }
    if (cmn.GAMWAT < 0.01 * EpsUnitWeight(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READGE : GAMWAT ERROR  GAMWAT = ',f10.3)"), cmn.GAMWAT;
        at("GAMWAT");
        return false;
    }
    if (cmn.ATMPRS < EpsStress(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READGE : ATMPRS ERROR  ATMPRS =',a)"),
            Common::Text(Common::SpacedFull(cmn.ATMPRS, 10, 3));
        at("ATMPRS");
        return false;
    }

    // The laws take the description in kN and m: an atmospheric pressure
    // far from 100 as written (1e5, written in Pa) makes every constant of
    // the laws wrong by the ratio of the units.
    const double atmprs = cmn.ATMPRS / (cmn.FFACT / cmn.LFACT / cmn.LFACT);
    if (atmprs < 50.0 || atmprs > 200.0)
        write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : ATMPRS AS WRITTEN =',1p,e12.4,/,"
                        "' The description is taken in kN and m (ATMPRS about 100 kPa):',"
                        "' the constants of the curve and capacity laws do not fit these units')"),
            atmprs;
    if (cmn.SUSTIF < EpsStress(cmn)) write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : SUSTIF = ',f10.3)"), cmn.SUSTIF;
    // A ratio of 10 as written stays 10 in every unit system: the two
    // stresses are rounded apart by their unit factors.
    if (cmn.SUSTIF / cmn.ATMPRS > 10.0 * (1.0 + 1e-12))
        write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : SUSTIF = ',f10.3)"), cmn.SUSTIF;
    if (cmn.JPRINT < 0 || cmn.JPRINT > 2) {
        write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : JPRINT =',i5)"), cmn.JPRINT;
        cmn.JPRINT = cmn.JPRINT < 0 ? 0 : 2;
    }
    if (cmn.JECHO < 0 || cmn.JECHO > 1) {
        write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : JECHO =',i5)"), cmn.JECHO;
        cmn.JECHO = cmn.JECHO < 0 ? 0 : 1;
    }
    return true;
}

// The material factors, each checked; false after a refusal.
bool TakeMaterialFactors(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& input = profile.GetVaskolInputData();
    auto at = [&](const std::string& name) { cmn.LINERR = input.GetLine(name); };
    cmn.SFTPHI = profile.GetTanPhiCoeff();
    cmn.SFSU = profile.GetShearStrengthCoeff();
    cmn.SFSKF = profile.GetSkinFrictionCoeff();
    cmn.SFSIGT = profile.GetPileTipResistanceCoeff();
    // The reduced friction angles atan(tan(phi) / SFTPHI) are lost with a
    // factor beyond every use.
    if (!UsableValue(cmn, "READGE", "SFTPHI", cmn.SFTPHI, input.GetLine("SFTPHI"))) return false;
    at("SFTPHI");
    if (cmn.SFTPHI < cmn.EPS) {
        write(cmn.NF18, "(/,' **** SR/READGE : SFTPHI ERROR  SFTPHI =',f10.3)"), cmn.SFTPHI;
        return false;
    }
    if (cmn.SFSU < cmn.EPS) {
        write(cmn.NF18, "(/,' **** SR/READGE : SFSU ERROR  SFSU =',f10.3)"), cmn.SFSU;
        return false;
    }
    if (cmn.SFSKF < cmn.EPS) {
        write(cmn.NF18, "(/,' **** SR/READGE : SFSKF ERROR  SFSKF =',f10.3)"), cmn.SFSKF;
        return false;
    }
    if (cmn.SFSIGT < cmn.EPS) {
        write(cmn.NF18, "(/,' **** SR/READGE : SFSIGT ERROR  SFSIGT =',f10.3)"), cmn.SFSIGT;
        return false;
    }
    // A material factor divides a strength: above kLargestMaterialFactor the
    // design angle or strength is no longer one of a soil (a sand of 34
    // degrees read as clay without strength).
    for (auto [name, value] : {std::pair<const char*, double>{"SFTPHI", cmn.SFTPHI}, {"SFSU", cmn.SFSU},
                               {"SFSKF", cmn.SFSKF}, {"SFSIGT", cmn.SFSIGT}}) {
        if (value > kLargestMaterialFactor) {
            write(cmn.NF18, "(/,' **** SR/READGE : ',a,' ERROR  ',a,' =',1p,e12.4,/,"
                            "' A material factor above 10 is not accepted')"),
                Common::Text(name), Common::Text(name), value;
            return false;
        }
    }
    return true;
}

// The pile diameters, the soil moduli, the Mindlin factor and the Poisson's
// ratio of the profile.
void TakeDiameters(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& input = profile.GetVaskolInputData();
    const auto& cv = *cmn.CONVERTER;
    const auto& diameters = input.GetDiameterSection();
    cmn.DIAM.resize(cmn.NUMDIA);
    for (int k = 1; k <= cmn.NUMDIA && k <= static_cast<int>(diameters.Diameters.size()); ++k)
        cmn.DIAM(k) = cv.ConvertLength(diameters.Diameters[static_cast<std::size_t>(k - 1)]);
    cmn.ESOL0 = cv.ConvertForcePerUnitArea(profile.GetModulusOfElasticity());
    cmn.ESOL1 = cv.ConvertForcePerUnitVolume(profile.GetModulusOfElasticitySlope());
    // SIGREF is a stress of the description (kPa) that "VASKOL.VRX" carries
    // as the analysis' Mindlin factor, a plain ratio: SIGREF over the
    // reference stress 1 kPa, which the unit factors would scale as they
    // scale SIGREF. So the factor is the value as written, and one soil
    // gives one factor whatever the files' units.
    cmn.SIGREF = 1.0;
    if (cmn.IVERS != 4) {
        cmn.SIGREF = diameters.ReferenceStress.GetValue();
        if (cmn.SIGREF < kSingle0p01) cmn.SIGREF = 1.0;
        if (cmn.SIGREF > 100.0)
            write(cmn.NF18, "(/,' **** WARNING FROM SR/READGE : SIGREF =',1p,e12.4,/,"
                            "' The Mindlin factor of the analysis must lie in 0.01 to 100:',"
                            "' TAVRIN refuses the pile interaction and point forces')"),
                cmn.SIGREF;
    }
    cmn.POSAVR = profile.GetAveragePoissonRatio();
}

// The diameters, moduli and Poisson's ratio checked; false after a refusal.
bool CheckDiameters(VaskolCommon& cmn, const Profile& profile, int iprof) {
    fem::common_write write(cmn);
    const auto& input = profile.GetVaskolInputData();
    auto at = [&](const std::string& name) { cmn.LINERR = input.GetLine(name); };
    auto diameterAt = [&](int k) { cmn.LINERR = input.GetRowLine("PILE DIAMETERS", static_cast<std::size_t>(k)); };
    if (cmn.NUMDIA < 1 || cmn.NUMDIA > cmn.MAXDIA) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMDIA ERROR  NUMDIA,MAX=',2i5)"), cmn.NUMDIA, cmn.MAXDIA;
        at("PILE DIAMETERS");
        return false;
    }
    // A diameter of zero or below would make every curve and stress of the
    // profile a number that is not one.
    if (cmn.DIAM(1) < EpsLength(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READGE : DIAM ERROR  DIAM(1) =',a)"),
            Common::Text(Common::SpacedFull(cmn.DIAM(1), 10, 3));
        diameterAt(1);
        return false;
    }
    for (int k = 2; k <= cmn.NUMDIA; ++k) {
        if (!(cmn.DIAM(k) - cmn.DIAM(k - 1) > EpsLength(cmn))) {
            write(cmn.NF18, "(/,' **** SR/READGE : DIAM SEQUENCE ERROR',2a)"),
                Common::Text(Common::SpacedFull(cmn.DIAM(k - 1), 10, 3)),
                Common::Text(Common::SpacedFull(cmn.DIAM(k), 10, 3));
            diameterAt(k);
            return false;
        }
    }
    // The USFOS material numbers 10 L + 1000 h + c of a diameter (h its
    // rounded value, or that of 1000 times it, shifted by the profile) must
    // be integers for every layer count up to MAXLAY. Compared in real
    // arithmetic.
    for (int k = 1; k <= cmn.NUMDIA; ++k) {
        const double D = cmn.DIAM(k);
        const double Dm = D / cmn.LFACT;  // the diameter in m, as the material numbers take it
        const double h = (std::floor(Dm + 0.5) >= 100.0 ? std::floor(Dm + 0.5) : std::floor(1000.0 * Dm + 0.5)) +
                         double(Common::kUsfosProfileIdStep) * (iprof - 1);
        if (!(1000.0 * h + 10.0 * cmn.MAXLAY + 3.0 <= 2147483647.0)) {
            write(cmn.NF18,
                  "(/,' **** SR/READGE : DIAM ERROR  DIAM(',i2,') =',a,/,"
                  "' TOO LARGE FOR THE USFOS MATERIAL NUMBERS')"),
                k, Common::Text(Common::SpacedFull(D, 14, 3));
            diameterAt(k);
            return false;
        }
    }
    at("ESOL1");
    if (cmn.ESOL1 < -EpsUnitWeight(cmn)) {
        write(cmn.NF18, "(/,' **** SR/READGE : ESOL0,ESOL1 ERROR',2a)"),
            Common::Text(Common::SpacedFull(cmn.ESOL0, 10, 3)), Common::Text(Common::SpacedFull(cmn.ESOL1, 10, 3));
        return false;
    }
    // The range of the analysis' Mindlin interaction, 0 to 0.5: a ratio the
    // analysis would refuse is refused here, with the value in full.
    if (!(cmn.POSAVR >= 0.0 && cmn.POSAVR <= 0.5)) {
        write(cmn.NF18, "(/,' **** SR/READGE : POSAVR ERROR',f10.3,/,' POSAVR =',1p,e24.16,"
                        "' lies outside 0.0-0.5')"),
            cmn.POSAVR, cmn.POSAVR;
        return false;
    }
    return true;
}

// The seafloor, scour and pore-water values, each checked; false after a
// refusal.
bool TakeSiteLevels(VaskolCommon& cmn, const Profile& profile) {
    fem::common_write write(cmn);
    const auto& input = profile.GetVaskolInputData();
    const auto& cv = *cmn.CONVERTER;
    auto at = [&](const std::string& name) { cmn.LINERR = input.GetLine(name); };
    cmn.ZSEA = cv.ConvertLength(profile.GetZSeafloor());
    cmn.SCRGEN = cv.ConvertLength(profile.GetDepthOfScour());
    cmn.SCRLOC = cv.ConvertLength(profile.GetDepthOfLocalScour());
    cmn.SLOPE = cv.ConvertAngle(profile.GetSideSlope());
    cmn.ZGAMP = cv.ConvertLength(profile.GetPoreWaterLevel());
    cmn.GAMPWP = cv.ConvertForcePerUnitVolume(profile.GetPoreWaterUnitWeight());

    at("ZSEA");
    // Every layer level is measured from the seafloor level: one beyond
    // the depths of the earth leaves nothing of the layers' thicknesses.
    if (!(std::fabs(cmn.ZSEA) <= kLargestLevel * cmn.LFACT)) {
        write(cmn.NF18, "(/,' **** SR/READGE : ZSEA ERROR  ZSEA =',1p,e12.4,/,"
                        "' The seafloor level lies within -/+',e12.4,' (1.0E+05 m times LFACT)')"),
            cmn.ZSEA, kLargestLevel * cmn.LFACT;
        return false;
    }
    const double epsLength = EpsLength(cmn);
    if (cmn.SCRGEN < -epsLength || cmn.SCRLOC < -epsLength || cmn.SCRLOC - cmn.SCRGEN < -epsLength) {
        write(cmn.NF18, "(/,' **** SR/READGE : SCRGEN,SCRLOC ERROR',2a)"),
            Common::Text(Common::SpacedFull(cmn.SCRGEN, 10, 3)), Common::Text(Common::SpacedFull(cmn.SCRLOC, 10, 3));
        return false;
    }
    if ((cmn.SCRLOC - cmn.SCRGEN > epsLength && cmn.SLOPE < kSingle0p1) || cmn.SLOPE < -cmn.EPS ||
        cmn.SLOPE > 89.9000015258789) {
        write(cmn.NF18, "(/,' **** SR/READGE : LOCAL SCOUR SLOPE ERROR',f10.3)"), cmn.SLOPE;
        return false;
    }
    if (cmn.GAMPWP < -EpsUnitWeight(cmn) || cmn.GAMPWP > 2.0999999046325684 * cmn.GAMWAT) {
        write(cmn.NF18, "(/,' **** SR/READGE : GAMPWP,GAMMAW ERROR',2a)"),
            Common::Text(Common::SpacedFull(cmn.GAMPWP, 10, 3)), Common::Text(Common::SpacedFull(cmn.GAMWAT, 10, 3));
        at("GAMPWP");
        return false;
    }
    return true;
}

}  // namespace

void READGE(VaskolCommon& cmn, int iprof) {
    fem::common_write write(cmn);
    cmn.IERR = 0;
    cmn.LINERR = 0;
    auto endA = [&] {
        cmn.IERR = 4;
        LastLines(cmn, 4);
        cmn.IERR = 1;
    };
    const auto& profiles = cmn.PROFILES.GetSoilProfiles();
    const int count = static_cast<int>(profiles.size());
    if (iprof < 1 || iprof > count) {
        write(cmn.NF18, "(/,' **** SR/READGE : PROFILECOUNT,NUMBEROFPROFILES=',2i5)"), iprof, count;
        return endA();
    }
    const Profile profile = profiles[static_cast<std::size_t>(iprof - 1)];

    if (iprof <= 1) CopyToTemporaryInput(cmn);

    TakeControlValues(cmn, profile);

    if (!CheckControlValues(cmn, profile)) return endA();

    if (!TakeMaterialFactors(cmn, profile)) return endA();

    cmn.NUMDIA = profile.GetDiameterCount();
    if (cmn.NUMDIA > 50) {
        write(cmn.NF18, "(/,' **** SR/READGE : NUMDIA,MAXDIA=',2i5)"), cmn.NUMDIA, 50;
        cmn.IERR = 1;
        return;
    }
    TakeDiameters(cmn, profile);

    if (!CheckDiameters(cmn, profile, iprof)) return endA();

    if (!TakeSiteLevels(cmn, profile)) return endA();
    cmn.LINERR = 0;
    // The soil-type arrays hold the larger of the layer and the type count,
    // the t-z/Q-z table the larger of its rows and 2 NUMLAYM + 1.
    SizeMainLayerArrays(cmn);
    SizeTzQzTable(cmn, std::max(2 * cmn.NUMLAYM + 1, cmn.IVERS == 4 ? cmn.NUMTQZ : 0));
    SizeSoilTypeArrays(cmn, std::max(cmn.NUMLAY, cmn.IVERS == 4 ? cmn.NUMTYP : 0));
    SizeDisplacementArrays(cmn);

    READG2(cmn, profile);
    SizeLayerArrays(cmn);
    if (cmn.IERR != 0) {
        LastLines(cmn, cmn.IERR);
        cmn.IERR = 1;
        return;
    }
    READG3(cmn, cmn.MAXPTS / 2 + 1, profile);
    if (cmn.IERR != 0) {
        LastLines(cmn, cmn.IERR);
        cmn.IERR = 1;
        return;
    }
    cmn.IERR = 0;
}

}  // namespace vaskol
