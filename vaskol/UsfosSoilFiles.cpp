// WRTOUT and G2USFOS: the USFOS soil files and the records of the soil data
// interface file of one profile.
#include "vaskol/UsfosSoilFiles.hpp"

#include "common/FemRuntime.hpp"
#include "vaskol/SoilDataFileWriter.hpp"

#include <algorithm>
#include <cmath>
#include <map>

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

// G2U_WSOIL: the soil block of one diameter.
void WriteSoil(VaskolCommon& cmn, int unit, int soilId, double D, double F, double Lf,
               const std::vector<std::array<int, 3>>& numbers) {
    fem::common_write write(cmn);
    const double zmud = -cmn.ZSEA;
    write(unit, "('''',/,'''','            Soil_ID  Type  Z_mud      D_ref  ','   F_Fac     L_Fac ')");
    if (F < kSingle0p001 || Lf < kSingle0p001)
        write(unit, "(' SOILCHAR ',2i7,4e12.3)"), soilId, 1, zmud, D, F, Lf;
    else
        write(unit, "(' SOILCHAR ',2i7,4f10.3)"), soilId, 1, zmud, D, F, Lf;
    write(unit, "('''',/,'''','                           Z_top      Z_bott ','   P-Y       T-Z       Q-Z ')");
    // Levels counted upward from the mudline (the seafloor level as it is).
    for (int L = 1; L <= cmn.NUMLAY; ++L) {
        const double top = L == 1 ? 0.0 : -(cmn.ZBOTM(L - 1) - cmn.ZSEA);
        const double bottom = -(cmn.ZBOTM(L) - cmn.ZSEA);
        const auto& n = numbers[static_cast<std::size_t>(L - 1)];
        write(unit, "(20x,2f12.2,3i10)"), top, bottom, n[0], n[1], n[2];
    }
}

// G2U_WMAT: the materials of the profile. False after a material error.
bool WriteMaterials(VaskolCommon& cmn, int unit, int mode, int places, const std::vector<Material>& materials) {
    fem::common_write write(cmn);
    auto error = [&] {
        write(unit, "(/,2x,'*** ERROR IN G2U_WMAT ***')");
        return false;
    };
    if (places > kMaxMaterialPlaces) {
        write(unit, "(/,2x,'*** ERROR IN G2U_WMAT ***')");
        write(unit, "(/,2x,'*** Number of Materials Exceeds Max of ',i4)"), kMaxMaterialPlaces;
        return false;
    }
    if (mode == 1) {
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
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Material* a, const Material* b) { return a->number < b->number; });
        for (std::size_t i = 1; i < sorted.size(); ++i) {
            if (sorted[i]->number == sorted[i - 1]->number) {
                write(unit, "(/,2x,'*** ERROR IN UWRMAT ***')");
                return error();
            }
        }
        for (const Material* m : sorted) {
            if (m->kind == 4.0)
                write(unit, "(' ELPLCURV ',i9)"), m->number;
            else
                write(unit, "(' HYPELAST ',i9)"), m->number;
            for (const auto& p : m->points) write(unit, "(25x,1p,2e15.5)"), p.first, p.second;
        }
        return true;
    }
    return error();
}

}  // namespace

int UsfosSoilId(double D) { return Nearest(D) >= 5 ? Nearest(D) : Nearest(1000.0 * D); }

int UsfosMaterialBase(double D) { return Nearest(D) >= 100 ? Nearest(D) : Nearest(1000.0 * D); }

std::vector<std::pair<double, double>> ReduceCurve(const std::vector<std::pair<double, double>>& points) {
    std::vector<std::pair<double, double>> kept;
    if (points.empty()) return kept;
    kept.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& last = kept.back();
        if (Matches(last.first, points[i].first) && Matches(last.second, points[i].second)) continue;
        kept.push_back(points[i]);
    }
    if (kept.size() >= 2 && kept[1].second != 0.0 && kept[0].second / kept[1].second > 2.0)
        kept[0].second = 2.0 * kept[1].second;
    if (!kept.empty() && (kept.back().second < 1e-8 || kept.back().first < 1e-8)) kept.pop_back();
    if (kept.size() >= 2) {
        auto& last = kept.back();
        const auto& before = kept[kept.size() - 2];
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

void G2USFOS(VaskolCommon& cmn, double F, double Lf, int mode, int unit, int& ierr) {
    fem::common_write write(cmn);
    std::vector<Material> materials;
    int places = 0;
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        const double D = cmn.DIAM(d);
        const int h = UsfosMaterialBase(D);
        std::vector<std::array<int, 3>> numbers(static_cast<std::size_t>(cmn.NUMLAY));
        for (int L = 1; L <= cmn.NUMLAY; ++L) {
            for (int c = 1; c <= 3; ++c) {
                std::vector<std::pair<double, double>> points;
                double sum = 0.0;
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
                    sum += force * force;
                    points.emplace_back(force, y);
                }
                int number = 0;
                if (sum >= 0.1) {
                    number = 10 * L + 1000 * h + c;
                    materials.push_back({number, c == 3 ? 2.0 : 4.0, ReduceCurve(points)});
                }
                numbers[static_cast<std::size_t>(L - 1)][static_cast<std::size_t>(c - 1)] = number;
            }
            places += 3;
        }
        WriteSoil(cmn, unit, UsfosSoilId(D), D, F, Lf, numbers);
    }
    if (!WriteMaterials(cmn, unit, mode, places, materials)) {
        write(unit, "(/,2x,'*** ERROR IN G2USFOS ***')");
        ierr = -1;
    }
}

void WRTOUT(VaskolCommon& cmn, int P) {
    fem::common_write write(cmn);
    // Diameters that share a soil id describe one USFOS soil twice.
    std::map<int, double> ids;
    for (int d = 1; d <= cmn.NUMDIA; ++d) {
        const int id = UsfosSoilId(cmn.DIAM(d));
        auto [it, fresh] = ids.emplace(id, cmn.DIAM(d));
        if (!fresh)
            write(cmn.NF18, "(/,' **** WARNING FROM SR/WRTOUT : DIAMETERS',2f10.4,' HAVE ONE USFOS SOIL ID',i8)"),
                it->second, cmn.DIAM(d), id;
    }
    try {
        G2USFOS(cmn, 1.0, 1.0, 1, cmn.NF08, cmn.IERR);
        G2USFOS(cmn, 1.0, 1.0, 2, cmn.NF09, cmn.IERR);
    } catch (const std::exception&) {
        write(cmn.NF18, "(A)"), Common::Text("********WARNING USFOS EXPORT FAILED");
        if (cmn.IERR == 0) cmn.IERR = 1;
    }
    auto& writer = *cmn.VRXWRITER;
    if (!writer.WriteSoilProfile(cmn, cmn.MONOPILE, P)) cmn.IERR = 1;
    if (!writer.IsGood()) {
        write(cmn.NF18, "(/,' **** SR/WRTOUT : FILE VASKOL.VRX WRITE PROBLEM')");
        cmn.IERR = 1;
    }
}

}  // namespace vaskol
