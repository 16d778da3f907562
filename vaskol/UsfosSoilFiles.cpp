// WRTOUT and G2USFOS: the USFOS soil files and the records of the soil data
// interface file of one profile.
#include "vaskol/UsfosSoilFiles.hpp"

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "common/UsfosSoilIds.hpp"
#include "vaskol/SoilDataFileWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace vaskol {

namespace {

constexpr double kSinglePi = 3.141590118408203;
constexpr double kSingle0p001 = 0.0010000000474974513;
constexpr int kMaxMaterialPlaces = 5000;

int Nearest(double x) { return static_cast<int>(std::floor(x + 0.5)); }

struct Material {
    int number = 0;
    double kind = 0.0;
    std::vector<std::pair<double, double>> points;
};

bool Matches(double last, double present) {
    const bool lastZero = std::fabs(last) < 1e-99;
    const bool presentZero = std::fabs(present) < 1e-99;
    if (lastZero && presentZero) return true;
    const double q = presentZero ? 0.0 : last / present;
    return q > 0.9900000002235174 && q < 1.0099999997764826;
}

// G2U_CURV for one curve: the 29 force-displacement pairs of kind c (1 p-y,
// 2 t-z, 3 Q-z) of diameter d, layer L; `sum` the sum of the squared forces
// in the description's units (kN/m and kN), so that a curve is kept or left
// out whatever the factors.
std::vector<std::pair<double, double>> CurvePoints(const VaskolCommon& cmn, int d, int L, int c, double& sum) {
    const double D = cmn.DIAM(d);
    const double unit = c == 3 ? cmn.FFACT : cmn.FFACT / cmn.LFACT;
    std::vector<std::pair<double, double>> points;
    sum = 0.0;
    for (int k = 1; k <= 29; ++k) {
        double force = 0.0;
        double y = 0.0;
        if (c == 1) {
            force = D * cmn.PYP(k, d, L);
            y = cmn.PYDSP(k, d, L);
        } else if (c == 2) {
            force = D * kSinglePi * cmn.TZT(k, d, L);
            y = cmn.TZDSP(k, d, L);
        } else {
            force = D * kSinglePi * D * 0.25 * cmn.QZQ(k, d, L);
            y = cmn.QZDSP(k, d, L);
        }
        sum += (force / unit) * (force / unit);
        points.emplace_back(force, y);
    }
    return points;
}

// Every value that the output step writes for the profile is finite: the
// profile values, the layer records, the curves as they stand and as the
// USFOS files take them (forces, reduced curves), the monopile curves.
// False after the message naming the layer and the curve.
bool OutputValuesFinite(VaskolCommon& cmn) {
    fem::common_write write(cmn);
    // Used for every check below: a single value that is NaN or infinite makes the whole list
    // fail.
    auto finite = [](std::initializer_list<double> values) {
        for (double v : values)
            if (!std::isfinite(v)) return false;
        return true;
    };
    auto profileValue = [&](const char* name) {
        write(cmn.NF18, "(/,' **** SR/WRTOUT : PROFILE VALUE ',a,' IS NOT FINITE')"), Common::Text(name);
        return false;
    };
    for (int d = 1; d <= cmn.NUMDIA; ++d)
        if (!finite({cmn.DIAM(d), 1000.0 * cmn.DIAM(d)})) return profileValue("DIAM");
    if (!finite({cmn.ZSEA, cmn.SCRGEN})) return profileValue("ZSEA/SCRGEN");
    if (!finite({cmn.ESOL0, cmn.ESOL1, cmn.SIGREF, cmn.POSAVR})) return profileValue("ESOL0/ESOL1/SIGREF/POSAVR");
    for (int k = 1; k <= cmn.NUMDSP; ++k)
        if (!finite({cmn.DSPZ(k), cmn.DSPX(k), cmn.DSPY(k), cmn.DSPZZ(k), cmn.DSPHOL(k)}))
            return profileValue("GIVEN SOIL DISPLACEMENT");
    if (cmn.IVERS == 4) {
        for (int j = 1; j <= cmn.NUMTQZ; ++j)
            if (!finite({cmn.ZTQZ(j), 3.0 * cmn.G0SOIL(j), cmn.POIS(j), 3.0 * cmn.G0SOIL(j) * (1.0 + cmn.POIS(j))}))
                return profileValue("G0SOIL/POIS");
    }
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        auto layer = [&](const char* name) {
            write(cmn.NF18, "(/,' **** SR/WRTOUT : LAYER',i5,' HAS A VALUE THAT IS NOT FINITE: ',a)"), L,
                Common::Text(name);
            return false;
        };
        if (!finite({cmn.ZBOTM(L), cmn.ZLAY(L), cmn.DEPTH(L), cmn.GAMEFF(L), cmn.PHIR(L), cmn.SURED(L)}))
            return layer("ZBOTM/ZLAY/DEPTH/GAMEFF/PHIR/SURED");
        if (!finite({cmn.SIGZRES(L), cmn.DSIGZ(L)})) return layer("SIGZRES/DSIGZ");
        // R5GMOD is checked only when IVERS is not 4; the IVERS 4 branch above checks G0SOIL and
        // POIS in its place.
        if (cmn.IVERS != 4 && !finite({cmn.R5GMOD(L), 3.0 * cmn.R5GMOD(L)})) return layer("R5GMOD");
        for (int d = 1; d <= cmn.NUMDIA; ++d) {
            for (int c = 1; c <= 3; ++c) {
                const char* name = c == 1 ? "P-Y" : c == 2 ? "T-Z" : "Q-Z";
                auto curve = [&](int point) {
                    write(cmn.NF18, "(/,' **** SR/WRTOUT : ',a,' CURVE OF LAYER',i5,' PILE',i3,"
                                    "' HAS A VALUE THAT IS NOT FINITE',/,' POINT =',i5)"),
                        Common::Text(name), L, d, point;
                    return false;
                };
                // R and Y pick the force and displacement arrays of curve kind c, in the same
                // order as CurvePoints.
                const auto& R = c == 1 ? cmn.PYP : c == 2 ? cmn.TZT : cmn.QZQ;
                const auto& Y = c == 1 ? cmn.PYDSP : c == 2 ? cmn.TZDSP : cmn.QZDSP;
                for (int k = 1; k <= 29; ++k)
                    if (!finite({R(k, d, L), Y(k, d, L)})) return curve(k);
                double sum = 0.0;
                const auto points = CurvePoints(cmn, d, L, c, sum);
                // These are the scaled forces (times D, and the perimeter or tip area), which can
                // overflow even when the raw table values are finite.
                for (int k = 1; k <= 29; ++k)
                    if (!finite({points[static_cast<std::size_t>(k - 1)].first})) return curve(k);
                // This is the same test that G2USFOS uses to keep a material. Curves that would be
                // left out are not reduced, and a NaN sum (for example a zero unit) also skips the
                // curve because the comparison is false.
                if (!(sum >= 0.1)) continue;
                // Called with the same arguments as G2USFOS, so the check covers exactly the
                // points that a material will receive, including the interpolated last point.
                const auto reduced = ReduceCurve(points, c == 3 ? cmn.FFACT : cmn.FFACT / cmn.LFACT, cmn.LFACT);
                for (std::size_t k = 0; k < reduced.size(); ++k)
                    if (!finite({reduced[k].first, reduced[k].second})) return curve(static_cast<int>(k + 1));
            }
        }
    }
    if (cmn.MONOPILE) {
        const auto& m = *cmn.MONOPILE;
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            for (int d = 1; d <= cmn.NUMDIA; ++d) {
                // The monopile getters take unsigned 64-bit diameter and layer numbers, which are
                // both 1-based as in the loops.
                const auto du = static_cast<std::uint64_t>(d);
                const auto lu = static_cast<std::uint64_t>(L);
                auto check = [&](const char* name, const auto& points) {
                    for (const auto& p : points) {
                        if (finite({p.first, p.second})) continue;
                        write(cmn.NF18, "(/,' **** SR/WRTOUT : ',a,' MONOPILE CURVE OF LAYER',i5,' PILE',i3,"
                                        "' HAS A VALUE THAT IS NOT FINITE')"),
                            Common::Text(name), L, d;
                        return false;
                    }
                    return true;
                };
                if (m.HasBMThetaCurves() && !check("BM-THETA", m.GetBMThetaCurve(du, lu))) return false;
                if (m.HasMThetaCurves() && !check("M-THETA", m.GetMThetaCurve(du, lu))) return false;
                if (m.HasBSYCurves() && !check("BS-Y", m.GetBSYCurve(du, lu))) return false;
            }
        }
    }
    return true;
}

// G2U_WSOIL: the soil block of one diameter.
void WriteSoil(VaskolCommon& cmn, int unit, int soilId, double D, double F, double Lf,
               const std::vector<std::array<int, 3>>& numbers) {
    fem::common_write write(cmn);
    // The mudline level written on the SOILCHAR line is ZSEA with its sign turned.
    const double zmud = -cmn.ZSEA;
    write(unit, "('''',/,'''','            Soil_ID  Type  Z_mud      D_ref  ','   F_Fac     L_Fac ')");
    // A length unit of the files longer than the description's metre
    // (LFACT below 1) would leave the levels and the diameter of the fixed
    // forms too few digits (0.01 of a km): the levels get more decimals, the
    // soil line the exponent form with the five digits of 2.1340E-03.
    if (F < kSingle0p001 || Lf < kSingle0p001)
        write(unit, "(' SOILCHAR ',2i7,4e12.3)"), soilId, 1, zmud, D, F, Lf;
    else if (cmn.LFACT < 1.0)
        write(unit, "(' SOILCHAR ',2i7,1p,4e12.4)"), soilId, 1, zmud, D, F, Lf;
    else
        write(unit, "(' SOILCHAR ',2i7,4f10.3)"), soilId, 1, zmud, D, F, Lf;
    write(unit, "('''',/,'''','                           Z_top      Z_bott ','   P-Y       T-Z       Q-Z ')");
    // When LFACT is below 1, two decimals are added to the number of decades of the factor, with
    // at most 9 decimals in all. For example, LFACT 0.001 gives ceil(3 - 1e-9) = 3 and so 5
    // decimals, and LFACT 0.5 gives 3. The 1e-9 keeps an exact power of ten from gaining an extra
    // decimal.
    const int decimals =
        cmn.LFACT < 1.0 ? std::min(9, 2 + static_cast<int>(std::ceil(-std::log10(cmn.LFACT) - 1e-9))) : 2;
    const std::string levels = "(20x,2f12." + std::to_string(decimals) + ",3i10)";
    // Levels counted upward from the mudline (the seafloor level as it is).
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        // Layer 1 starts at the mudline. Each later layer starts where the one above ends, so for
        // ZSEA -100 and ZBOTM(1) -110 the first layer spans 0 to 10, with depths positive
        // downward.
        const double top = L == 1 ? 0.0 : -(cmn.ZBOTM(L - 1) - cmn.ZSEA);
        const double bottom = -(cmn.ZBOTM(L) - cmn.ZSEA);
        // Holds the three material numbers (p-y, t-z, Q-z) of layer L. A 0 means that G2USFOS left
        // that curve out.
        const auto& n = numbers[static_cast<std::size_t>(L - 1)];
        write(unit, levels.c_str()), top, bottom, n[0], n[1], n[2];
    }
}

// G2U_WMAT: the materials of the profile. False after a material error.
bool WriteMaterials(VaskolCommon& cmn, int unit, int mode, int places, const std::vector<Material>& materials) {
    fem::common_write write(cmn);
    auto error = [&] {
        write(unit, "(/,2x,'*** ERROR IN G2U_WMAT ***')");
        return false;
    };
    // This repeats the limit test that G2USFOS has already logged to the run log, and here it goes
    // on the soil file itself.
    if (places > kMaxMaterialPlaces) {
        write(unit, "(/,2x,'*** ERROR IN G2U_WMAT ***')");
        write(unit, "(/,2x,'*** Number of Materials Exceeds Max of ',i4)"), kMaxMaterialPlaces;
        return false;
    }
    if (mode == 1) {
        // Mode 1 writes the materials in the order G2USFOS built them, by diameter, then layer,
        // then curve kind, without a duplicate test.
        for (const Material& m : materials) {
            write(unit, "(a8,4e16.8)"), Common::Text("MISOPL  "), double(m.number), m.kind, 0.0, 0.0;
            write(unit, "(8x,4e16.8)"), 0.0, 0.0, 0.0, 0.0;
            write(unit, "(8x,i8)"), static_cast<int>(m.points.size());
            for (const auto& p : m.points) write(unit, "(8x,2e16.8)"), p.first, p.second;
        }
        return true;
    }
    if (mode == 2) {
        write(unit, "('''',/,'''','            Mat  ID               P           Delta ')");
        std::vector<const Material*> sorted;
        for (const Material& m : materials) sorted.push_back(&m);
        // A stable sort by number, so the duplicate test below only has to compare neighbours.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Material* a, const Material* b) { return a->number < b->number; });
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i]->number == sorted[i - 1]->number) {
                // On a duplicate, two error lines are written: this one and the G2U_WMAT line from
                // error().
                write(unit, "(/,2x,'*** ERROR IN UWRMAT ***')");
                return error();
            }
        }
        for (const Material* m : sorted) {
            // Kind 4.0 (p-y and t-z) is written as ELPLCURV, and every other kind, which here
            // means Q-z with 2.0, as HYPELAST.
            if (m->kind == 4.0)
                write(unit, "(' ELPLCURV ',i9)"), m->number;
            else
                write(unit, "(' HYPELAST ',i9)"), m->number;
            for (const auto& p : m->points) write(unit, "(25x,1p,2e15.5)"), p.first, p.second;
        }
        return true;
    }
    // Any mode other than 1 or 2 writes nothing except the error line.
    return error();
}

}  // namespace

// Both from the diameter in m, the description's length unit.
int UsfosSoilId(double D) { return Nearest(D) >= 5 ? Nearest(D) : Nearest(1000.0 * D); }

// The same rule with a threshold of 100: 7.0 gives 7000, and 150.0 gives 150.
int UsfosMaterialBase(double D) { return Nearest(D) >= 100 ? Nearest(D) : Nearest(1000.0 * D); }

std::vector<std::pair<double, double>> ReduceCurve(const std::vector<std::pair<double, double>>& points,
                                                   double force, double length) {
    std::vector<std::pair<double, double>> kept;
    if (points.empty()) return kept;
    kept.push_back(points.front());
    // A point is dropped when both its force and its displacement match the last kept point within
    // about 1%. Comparing against the last kept point rather than the previous input point means
    // that slow drift still drops points until it exceeds 1%.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& last = kept.back();
        if (Matches(last.first, points[i].first) && Matches(last.second, points[i].second)) continue;
        kept.push_back(points[i]);
    }
    // The first displacement is capped at twice the second one.
    if (kept.size() >= 2 && kept[1].second != 0.0 && kept[0].second / kept[1].second > 2.0)
        kept[0].second = 2.0 * kept[1].second;
    // Only one trailing point can be dropped here, when its displacement or its force is
    // negligible next to the curve's units.
    if (!kept.empty() && (kept.back().second < 1e-8 * length || kept.back().first < 1e-8 * force)) kept.pop_back();
    if (kept.size() >= 2) {
        auto& last = kept.back();
        const auto& before = kept[kept.size() - 2];
        // A last segment whose end displacement is more than twice the previous one is cut back to
        // twice, and its force is interpolated linearly. For example, with the point before at
        // (10, 1) and the last at (20, 5), y is 2 and the force is 1*10/4 + 10 = 12.5.
        if (before.second != 0.0 && last.second / before.second > 2.0) {
            const double y = 2.0 * before.second;
            last.first = std::fabs(y - before.second) * (last.first - before.first) /
                             std::fabs(last.second - before.second) +
                         before.first;
            last.second = y;
        }
    }
    return kept;
}

void G2USFOS(VaskolCommon& cmn, double F, double Lf, int mode, int unit, int& ierr, int profile) {
    fem::common_write write(cmn);
    std::vector<Material> materials;
    std::vector<int> soils;
    int places = 0;
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        const double D = cmn.DIAM(d);
        // READGE has checked that the shifted numbers fit.
        const int h = Common::UsfosProfileId(UsfosMaterialBase(D / cmn.LFACT), profile).value_or(0);
        std::vector<std::array<int, 3>> numbers(static_cast<std::size_t>(cmn.NUMLAY));
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            for (int c = 1; c <= 3; ++c) {
                double sum = 0.0;
                const std::vector<std::pair<double, double>> points = CurvePoints(cmn, d, L, c, sum);
                int number = 0;
                if (sum >= 0.1) {
                    // For example, L 3, h 2134 and c 2 give 2134032. Distinct curves of one
                    // diameter differ as long as 10 L + c stays below 1000.
                    number = 10 * L + 1000 * h + c;
                    materials.push_back(
                        {number, c == 3 ? 2.0 : 4.0, ReduceCurve(points, c == 3 ? cmn.FFACT : cmn.FFACT / cmn.LFACT, cmn.LFACT)});
                }
                numbers[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(c - 1)] = number;
            }
            // Places count three per layer and diameter, whether or not a curve became a material,
            // which matches the count WRTOUT checks.
            places += 3;
        }
        soils.push_back(Common::UsfosProfileId(UsfosSoilId(D / cmn.LFACT), profile).value_or(0));
        // Each soil block is written as soon as its diameter is done, so the blocks are already on
        // the unit when a later material error stops the materials.
        WriteSoil(cmn, unit, soils.back(), D, F, Lf, numbers);
    }
    // The reason of a material error goes to the run log as well.
    const char* file = mode == 1 ? "soil_talmo.fem" : "soil_70.fem";
    // Only the run log gets this message. WriteMaterials then repeats the test, writes its error
    // on the unit, and sets ierr to -1.
    if (places > kMaxMaterialPlaces) {
        write(cmn.NF18, "(/,' **** SR/G2USFOS : Number of Materials',i6,' Exceeds Max of ',i4,/,"
                        "' No materials written to ',a)"),
            places, kMaxMaterialPlaces, Common::Text(file);
    } else if (mode == 2) {
        std::vector<int> numbers;
        for (const Material& m : materials) numbers.push_back(m.number);
        std::sort(numbers.begin(), numbers.end());
        const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
        // This is a log message only. The write in WriteMaterials finds the same duplicate and
        // makes it an error.
        if (twice != numbers.end())
            write(cmn.NF18, "(/,' **** SR/G2USFOS : Two materials with number',i10,/,' No materials written to ',a)"),
                *twice, Common::Text(file);
        // Every id of the file names one soil and one curve: the ids of an
        // earlier profile of the run are not given again.
        auto earlier = [&](std::map<int, int>& used, int id, const char* what) {
            // The first profile to use an id owns it. Repeats within that same profile are not
            // reported here; the duplicate test above covers them.
            const auto [it, fresh] = used.emplace(id, profile);
            if (fresh || it->second == profile) return false;
            write(cmn.NF18, "(/,' **** SR/G2USFOS : ',a,i10,' of profile',i4,' is also one of profile',i4,/,"
                            "' No materials written to ',a)"),
                Common::Text(what), id, profile, it->second, Common::Text(file);
            return true;
        };
        bool shared = false;
        // The call is placed before the || so that every id is checked and each clash is logged,
        // even after the first clash.
        for (const int id : soils) shared = earlier(cmn.USFOSSOILS, id, "Soil id") || shared;
        for (const Material& m : materials) shared = earlier(cmn.USFOSMATS, m.number, "Material number") || shared;
        if (shared) {
            write(unit, "(/,2x,'*** ERROR IN G2USFOS ***')");
            // The ids that were not shared stay recorded in the maps, although this profile writes
            // no materials.
            ierr = -1;
            return;
        }
    }
    // On success, ierr keeps whatever value the caller gave it.
    if (!WriteMaterials(cmn, unit, mode, places, materials)) {
        write(unit, "(/,2x,'*** ERROR IN G2USFOS ***')");
        ierr = -1;
    }
}

void WRTOUT(VaskolCommon& cmn, int P) {
    fem::common_write write(cmn);
    // Nothing of the profile is written when a value is not finite.
    if (!OutputValuesFinite(cmn)) {
        cmn.IERR = 1;
        return;
    }
    // Diameters that share a soil id describe one USFOS soil twice.
    std::map<int, double> ids;
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        // The same id rule as in G2USFOS, so the warning names exactly the diameters whose soil
        // blocks would clash.
        const int id = UsfosSoilId(cmn.DIAM(d) / cmn.LFACT);
        auto [it, fresh] = ids.emplace(id, cmn.DIAM(d));
        if (!fresh)
            write(cmn.NF18, "(/,' **** WARNING FROM SR/WRTOUT : DIAMETERS',2a,' HAVE ONE USFOS SOIL ID',i8)"),
                Common::Text(Common::SpacedFull(it->second, 10, 4)),
                Common::Text(Common::SpacedFull(cmn.DIAM(d), 10, 4)), id;
    }
    // The USFOS soil files take a limited number of material places; the
    // soil data file does not depend on them and is written all the same.
    const double places = 3.0 * cmn.NUMLAY * cmn.NUMDIA;
    if (places > kMaxMaterialPlaces) {
        write(cmn.NF18, "(/,' **** WARNING FROM SR/WRTOUT : PROFILE',i4,' HAS',i11,' USFOS MATERIAL PLACES',"
                        "' (3 PER LAYER AND DIAMETER:',i5,' CALCULATION LAYERS,',i8,' DIAMETERS)',/,"
                        "' THE USFOS SOIL FILES TAKE AT MOST',i5,': soil_talmo.fem AND soil_70.fem ARE NOT WRITTEN,',"
                        "' VASKOL.VRX IS.',/,' FOR THE USFOS FILES GIVE THE PROFILE FEWER DIAMETERS OR CALCULATION',"
                        "' LAYERS (LAYERS TIMES DIAMETERS UP TO',i5,')')"),
            P, static_cast<int>(std::min(places, 2.0e9)), cmn.NUMLAY, cmn.NUMDIA, kMaxMaterialPlaces,
            kMaxMaterialPlaces / 3;
        cmn.USFOSNOTWRITTEN = true;
    } else {
        try {
            // Mode 1 writes to NF08 and mode 2 to NF09. Only mode 2 records ids in USFOSSOILS and
            // USFOSMATS, and both calls share IERR.
            G2USFOS(cmn, 1.0, 1.0, 1, cmn.NF08, cmn.IERR, P);
            G2USFOS(cmn, 1.0, 1.0, 2, cmn.NF09, cmn.IERR, P);
        } catch (const std::exception&) {
            write(cmn.NF18, "(A)"), Common::Text("********WARNING USFOS EXPORT FAILED");
            // A -1 from the first call is kept, so the block below still turns it into a warning.
            if (cmn.IERR == 0) cmn.IERR = 1;
        }
        // The material errors (flag -1, their reason in the run log) spoil
        // the USFOS files only: the soil data file is written whole.
        if (cmn.IERR == -1) {
            cmn.IERR = 0;
            cmn.USFOSNOTWRITTEN = true;
        }
    }
    // VRXWRITER must be set before WRTOUT runs, because it is dereferenced without a check.
    auto& writer = *cmn.VRXWRITER;
    if (!writer.WriteSoilProfile(cmn, cmn.MONOPILE, P)) cmn.IERR = 1;
    // The stream state is checked separately, so that a write problem which WriteSoilProfile did
    // not report still sets IERR.
    if (!writer.IsGood()) {
        write(cmn.NF18, "(/,' **** SR/WRTOUT : FILE VASKOL.VRX WRITE PROBLEM')");
        cmn.IERR = 1;
    }
}

}  // namespace vaskol
