// Load paths of a single pile through the three programs (pile data, soil
// data, analysis), compared with the independent reference of
// LoadPathReference.hpp on the curves of the soil data file the soil-data
// generator wrote: rising loads in 1 to 50 increments, unloading, reloading,
// reversal, 1 % steps near the peak and loads above it. Where the reference
// finds an equilibrium, every increment converges and its head displacement
// agrees within the convergence criterion; above the peak no increment
// beyond it is reported converged.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LoadPathReference.hpp"
#include "TempDir.hpp"
#include "BuildTree.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

int RunProgram(const std::string& exe, const std::string& log) {
    const int status = std::system(("\"" + exe + "\" >" + log + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

// A unit factor as the inputs write it ("1.0" for 1).
std::string Factor(double f) { return f == 1.0 ? std::string("1.0") : Num(f); }

// The piles and soils of the table (kN and m).
enum class Case {
    AxialSoftening,  // 1.0 x 0.025 m tube, 30 m, three clays, t-z 214 / 293 / 214, residual 0.7
    AxialPlateau,    // the same with the residual 1.0: t-z curves level beyond their peak
    LateralSoftClay,  // 1.0 x 0.025 m tube, 6 m, soft clay, cyclic p-y code 570
    LateralLong,      // the same tube 20 m long in the same clay
    LateralLongStiff,  // 2.0 x 0.05 m tube, 50 m, in clay of Su 100 to 250 kPa, cyclic p-y code 570
    LateralFixedHead,  // the same with its head held against turning (a rotational spring)
    LateralLongLight,  // the 2.0 x 0.05 m tube in a lighter, more brittle clay: unit weight 11 kN/m3, eps50 0.005
    LateralShortTube   // 0.762 x 0.019 m tube, 10 m in 20 elements, in the soft clay of LateralSoftClay
};

// The 2.0 x 0.05 m tube of 50 m.
bool Long(Case c) {
    return c == Case::LateralLongStiff || c == Case::LateralFixedHead || c == Case::LateralLongLight;
}

// The rotational spring of the held head (kNm/rad, in the pile data's node
// values): thirty times EI / L of the whole pile.
constexpr double kHeadSpring = 1.0e9;

bool Lateral(Case c) { return c != Case::AxialSoftening && c != Case::AxialPlateau; }

loadpath::Tube TubeOf(Case c) {
    loadpath::Tube t;
    if (Long(c)) {
        t.diameter = 2.0;
        t.wall = 0.05;
        t.length = 50.0;
        t.elements = 100;
    } else if (c == Case::LateralShortTube) {
        t.diameter = 0.762;
        t.wall = 0.019;
        t.length = 10.0;
        t.elements = 20;
    } else if (Lateral(c)) {
        t.length = c == Case::LateralLong ? 20.0 : 6.0;
        t.elements = c == Case::LateralLong ? 40 : 12;
    }
    return t;
}

// The steel's yield stress (kPa) and the section's yield curve: a diamond
// through the axial capacities A fy in compression and tension and, at no
// axial force, the first-yield moment W fy (elastic curve) and the plastic
// moment Z fy of the tube (plastic curve), Z = (D^3 - d^3) / 6.
constexpr double kYield = 355000.0;

double PlasticMoment(const loadpath::Tube& t) {
    const double d = t.diameter - 2.0 * t.wall;
    return kYield * (t.diameter * t.diameter * t.diameter - d * d * d) / 6.0;
}

// The pile description: one tube from Z = 0 (the soil surface) down, shear
// deformation left out (a very large shear stiffness), one load vector per
// entry of `loads` (FX or FZ on pile 1); with `yield` the section has the
// yield curve above. Written in kN and m; `force` the force factor (1000:
// the pile data file in N).
void WritePileDescription(Case c, const std::vector<double>& loads, bool yield = false, double force = 1.0,
                          double axial = 0.0) {
    const loadpath::Tube t = TubeOf(c);
    std::string points;
    if (yield) {
        const double A = t.Area() * kYield;
        const double W = kYield * t.Inertia() / (t.diameter / 2.0);
        points = "    1 1 " + Num(A) + " 0 " + Num(A) + " 0\n    1 2 0 " + Num(W) + " 0 " + Num(PlasticMoment(t)) +
                 "\n    1 3 " + Num(-A) + " 0 " + Num(-A) + " 0\n";
    }
    std::string text =
        "Load path pile\nNOBRAK Version: 2009-09-01\n\n CONTROL SECTION\n " + Factor(force) +
        " FFACT\n 1.0 LFACT\n 1 NUMPIL\n"
        " 1 NUMCRS\n 1 NUMMAT\n 1 NUMSEG\n " +
        std::to_string(loads.size() + (axial > 0.0 ? 1 : 0)) +
        " NLOAD\n 0 JPRINT\n 0 JECHO\n\n MATERIAL TYPES SECTION\n  NUM EMOD GMOD SIGYLD WEIGHT EPSTMP\n  units\n"
        "    1 2.1E8 8.1E7 355000. 77.0 1.2E-5\n\n CROSS SECTION TYPE DATA\n  NUM TYPE NONLIN MAT DIAM WALL AXSTIF "
        "BNSTIF SHSTIF TOSTIF FLDWGT ECCENT MISC1 MISC2 MISC3\n  tube\n    1 1 " + (yield ? "3" : "0") + " 1 " +
        Num(t.diameter) + " " + Num(t.wall) + " 0 0 1.0E14 0 0.0 0.0 0.0 0.0 0.0\n" + points +
        "\n PILE SEGMENT TYPE DATA\n  NUM CRS-TOP CRS-BOT LENGTH ELEMENTS\n    1 1 1 " +
        Num(t.length) + " " + std::to_string(t.elements) +
        "\n\n PILE GEOMETRY SECTION\n  NP NGEN NSYM X-HEAD Y-HEAD Z-HEAD X-TIP Y-TIP Z-TIP\n   1 0 0 0.0 0.0 0.0 0.0 "
        "0.0 " +
        Num(t.length) +
        "\n PILE SEGMENT TABLE\n   1 1 1\n PILE TIP/FIX TABLE\n   1 1 0 0\n\n SPECIAL PILE NODE VALUES\n  NP1 NP2 ND1 "
        "ND2 CODE VAL1 .. VAL6\n" +
        (c == Case::LateralFixedHead ? "   1 1 1 1 1 0 0 0 " + Num(kHeadSpring) + " " + Num(kHeadSpring) + " 0\n" : "") +
        "   0 0 0 0 0 0 0 0 0 0 0\n\n LOAD VECTOR SECTION\n";
    if (axial > 0.0) text += " Axial\n 1 loaded piles\n 1.0 factor\n  PILE FX FY FZ MX MY MZ\n   1 0.0 0.0 " + Num(axial) + " 0.0 0.0 0.0\n";
    for (double f : loads) {
        text += " Load\n 1 loaded piles\n 1.0 factor\n  PILE FX FY FZ MX MY MZ\n   1 ";
        text += Lateral(c) ? Num(f) + " 0.0 0.0" : "0.0 0.0 " + Num(f);
        text += " 0.0 0.0 0.0\n";
    }
    WriteFile("NOBRAK.INP", text + "END\n");
}

// The soil description: clay main layers (Su top and bottom), divided at
// the nodes of pile 1; every p-y curve cyclic.
void WriteSoilDescription(Case c, double force = 1.0) {
    struct Layer {
        double zBottom, suTop, suBottom;
        int tz;
    };
    const std::vector<Layer> layers =
        Long(c)                     ? std::vector<Layer>{{50.5, 100.0, 250.0, 293}}
        : Lateral(c)                ? std::vector<Layer>{{20.0, 10.0, 30.0, 293}}
                     : std::vector<Layer>{{10.0, 20.0, 40.0, 214}, {20.0, 40.0, 60.0, 293}, {40.0, 60.0, 80.0, 214}};
    const double residual = c == Case::AxialPlateau ? 1.0 : 0.7;
    const loadpath::Tube t = TubeOf(c);
    std::string text =
        "Load path soil\nVASKOL Version: 2009-09-01\n\n SOIL PROFILE\n Clay\n\n CONTROL SECTION\n PROFILE1\n " +
        Factor(force) + "\n 1.0\n " +
        std::to_string(layers.size()) +
        "\n 0\n 100.0\n 1\n 0\n\n GENERAL SOIL DATA\n 10.05 1000.0 1000.0\n 1.0 1.0 1.0 1.0\n\n PILE DIAMETERS\n 1.0\n " +
        Num(t.diameter) +
        "\n\n ELASTIC SOIL DATA\n 10000.0 1000.0 0.3\n\n SEAFLOOR AND SCOUR\n 0.0 0.0 0.0 0.0\n 0.0 10.05\n\n SEAFLOOR "
        "LOADS\n 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n\n SOIL MAIN LAYERS\n  NUM ZBOT GAMTOT QCTOP QCBOT PHI DR SUTOP SUBOT PLIM "
        "EPSC APIJ SUBGRK\n";
    const bool light = c == Case::LateralLongLight;
    for (std::size_t k = 0; k < layers.size(); ++k)
        text += "  " + std::to_string(k + 1) + " " + Num(layers[k].zBottom) + (light ? " 11.0" : " 18.0") + " 0 0 0 0 " +
                Num(layers[k].suTop) + " " + Num(layers[k].suBottom) + (light ? " 0 0.005" : " 0 0.01") + " 0.25 0\n";
    text += "\n SKIN FRICTION AND TIP RESISTANCE\n  " + Num(t.diameter) + " " + Num(t.wall) + " " + Num(t.length) +
            " 1\n  NUM METHOD TCMPT TCMPB TTNST TTNSB SIGTT SIGTB GOFAC TRTMX TZZRM\n";
    for (std::size_t k = 0; k < layers.size(); ++k)
        text += "  " + std::to_string(k + 1) + " 1 0 0 0 0 0 0 1.0 " + Num(residual) + " 0.0\n";
    text += "\n LAYER SUBDIVISION AND CODES\n  1\n  NUM ZBOT NSUB PY TZ QZ ICRACK\n";
    for (std::size_t k = 0; k < layers.size(); ++k)
        text += "  " + std::to_string(k + 1) + " " + Num(layers[k].zBottom) + " 0 570 " + std::to_string(layers[k].tz) +
                " 293 0\n";
    WriteFile("VASKOL.INP", text + "END\n");
}

// The convergence criterion of the runs (m), the smallest the analysis
// takes. It bounds the change of the last iteration, not the distance to
// the answer: where the iterations close in slowly, each change a fraction q
// of the one before, the displacement still to come is about q / (1 - q)
// times the last change (99 times at q = 0.99, the rate at 99 % of a
// capacity whose springs are level). The tolerance is that reach of the
// criterion.
constexpr double kConv = 1.0e-6;
constexpr double kTolerance = 100.0 * kConv;

// The analysis input: one pile head, no superstructure, the load vectors'
// increments with their total load factors; later vectors carry on from the
// one before (restart code 1, keep code 1). MISC(9) = 8 turns the
// divergence watch off.
void WriteAnalysisInput(const std::vector<std::vector<double>>& factors, double force = 1.0, bool secm = false,
                        int maxit = 300, int misc9 = 0) {
    std::string text =
        "Load path\nTAVRIN Version: 2009-09-01\n\n CONTROL SECTION\n " + Factor(force) + "\n 1.0\n 1\n 1\n 0\n 1\n " +
        std::to_string(factors.size()) + "\n " + (factors.size() > 1 ? "1" : "0") + "\n " + (secm ? "1" : "0") +
        "\n0\n 0\n 0\n 0 0 0 0 0\n\n MATRIX INTERFACE FILE SECTION\nJACKET\nM21\nFORMATTED\n\n POSITION SECTION\n"
        " 180.0\n 0.0\n 0.0\n 0.0\n 0.0\n 0.0 0.0 0.0\n 0.0 0.0 0.0\n 0.0 0.0 0.0\n\n INTERACTION AND PILE SCOUR SECTION\n"
        " 0\n 100.0\n NP1 NP2 PROFILE SCOUR P-Y T-Z Q-Z\n1 1 'PROFILE1' 0.0 1.0 1.0 1.0\n\n POINT FORCES SECTION\n 0\n"
        "   N X Y Z FX FY FZ\n\n LOAD APPLICATION SECTION\n 0.0 0.0 0.0\n   N NUMINC KEEP LOAD-MULT SOIL-MULT "
        "FORCE-MULT\n";
    for (std::size_t v = 0; v < factors.size(); ++v)
        text += " " + std::to_string(v + 1) + " " + std::to_string(factors[v].size()) + (v > 0 ? " 1" : " 0") +
                " 1.0 1.0 1.0\n";
    text += " VEC NINC MAXIT IPRT2 IPRT3 NPTRC QTOT CONV MISC(6-11)\n";
    for (std::size_t v = 0; v < factors.size(); ++v)
        for (std::size_t i = 0; i < factors[v].size(); ++i)
            text += " " + std::to_string(v + 1) + " " + std::to_string(i + 1) + " " + std::to_string(maxit) + " 1 0 0 " +
                    Num(factors[v][i]) + " " + Num(kConv) + " 0 0 0 " + std::to_string(misc9) + " 0 0\n";
    WriteFile("TAVRIN.INP", text + "END\n");
}

// What the listing says of each increment, in order.
struct Increment {
    bool converged = false;
    bool hasDisplacement = false;
    double displacement = 0.0;  // X-DSP or Z-DSP of pile 1
};

std::vector<Increment> ReadIncrements(const std::string& listing, bool lateral) {
    std::vector<Increment> result;
    const std::string mark = " LOAD INCREMENT NUMBER  =";
    for (auto at = listing.find(mark); at != std::string::npos;) {
        const auto next = listing.find(mark, at + 1);
        const std::string block = listing.substr(at, next == std::string::npos ? std::string::npos : next - at);
        Increment inc;
        inc.converged = block.find(" CONV CRIT SATISFIED AFTER") != std::string::npos;
        const auto table = block.find(" PILE HEAD GLOBAL RESULTING DISPLACEMENTS");
        if (table != std::string::npos) {
            std::istringstream in(block.substr(table));
            std::string line;
            for (int k = 0; k < 5 && std::getline(in, line);) ++k;
            std::getline(in, line);
            std::istringstream f(line);
            int pile = 0, con = 0;
            double x = 0, y = 0, z = 0, v[6] = {};
            f >> pile >> con >> x >> y >> z;
            for (double& d : v) f >> d;
            if (f && pile == 1) {
                inc.hasDisplacement = true;
                inc.displacement = lateral ? v[0] : v[2];
            }
        }
        result.push_back(inc);
        at = next;
    }
    return result;
}

// A row of the table: the load path as load vectors of increments, each
// increment's total load a fraction of the pile's peak (the largest head
// force for which the reference finds an equilibrium under a rising load),
// signed.
struct Row {
    const char* name;
    Case pile;
    std::vector<std::vector<double>> path;
    bool yield = false;   // the section yields (the peak is then the pile's own)
    double force = 1.0;   // the force factor of the run (1000: in N)
    double axial = 0.0;   // a compression (kN) at the head in a vector before the path
    bool secm = false;    // second-order moments of the axial force
    // The reference takes the increments as its load steps, one each: on a
    // path where nodes turn back within an increment (a long pile unloaded,
    // its nodes below the upper ones moving on along their falling branches
    // before they come back) the answer is that of the steps taken, and the
    // reference's finer steps end elsewhere by more than the criterion.
    bool inIncrements = false;
    // The path's loads in kN (times the force factor) rather than fractions
    // of the peak.
    bool inKilonewtons = false;
};

std::vector<double> Steps(double to, int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(to * i / n);
    return v;
}

// From `from` in n equal steps to `to`.
std::vector<double> Steps(double from, double to, int n) {
    std::vector<double> v{from};
    for (int i = 1; i <= n; ++i) v.push_back(from + (to - from) * i / n);
    return v;
}

const std::vector<Row> kRows = {
    {"AxialSofteningRising1", Case::AxialSoftening, {Steps(0.9, 1)}},
    {"AxialSofteningRising5", Case::AxialSoftening, {Steps(0.9, 5)}},
    {"AxialSofteningRising50", Case::AxialSoftening, {Steps(0.9, 50)}},
    {"AxialSofteningNearPeakIn1", Case::AxialSoftening, {Steps(0.98, 1)}},
    {"AxialSofteningNearPeakIn20", Case::AxialSoftening, {Steps(0.98, 20)}},
    {"AxialSofteningUnloadTo30Percent", Case::AxialSoftening, {{0.97, 0.3}}},
    {"AxialSofteningUnloadToZero", Case::AxialSoftening, {{0.97, 0.0}}},
    {"AxialSofteningUnloadToZeroFrom80Percent", Case::AxialSoftening, {{0.8, 0.0}}},
    {"AxialSofteningReload", Case::AxialSoftening, {{0.97, 0.3, 0.97}}},
    {"AxialSofteningOnePercentSteps", Case::AxialSoftening, {{0.95, 0.96, 0.97, 0.98, 0.99}}},
    {"AxialSofteningReversal", Case::AxialSoftening, {{0.9}, {-0.5}}},
    {"AxialSofteningReversalLow", Case::AxialSoftening, {{0.3}, {-0.3}}},
    {"AxialSofteningReversalAndBack", Case::AxialSoftening, {{0.9}, {-0.5}, {0.9}}},
    {"AxialSofteningAbovePeakIn1", Case::AxialSoftening, {Steps(1.03, 1)}},
    {"AxialSofteningAbovePeakIn10", Case::AxialSoftening, {Steps(1.03, 10)}},
    {"AxialPlateauRising1", Case::AxialPlateau, {Steps(0.95, 1)}},
    {"AxialPlateauRising20", Case::AxialPlateau, {Steps(0.95, 20)}},
    {"AxialPlateauUnloadToZero", Case::AxialPlateau, {{0.97, 0.0}}},
    {"AxialPlateauReload", Case::AxialPlateau, {{0.97, 0.3, 0.97}}},
    {"AxialPlateauOnePercentSteps", Case::AxialPlateau, {{0.95, 0.96, 0.97, 0.98, 0.99}}},
    {"AxialPlateauAbovePeak", Case::AxialPlateau, {Steps(1.02, 1)}},
    {"LateralRising1", Case::LateralSoftClay, {Steps(0.9, 1)}},
    {"LateralRising20", Case::LateralSoftClay, {Steps(0.9, 20)}},
    {"LateralUnloadToHalf", Case::LateralSoftClay, {{0.96, 0.5}}},
    {"LateralUnloadToZero", Case::LateralSoftClay, {{0.96, 0.0}}},
    {"LateralReload", Case::LateralSoftClay, {{0.96, 0.5, 0.96}}},
    {"LateralOnePercentSteps", Case::LateralSoftClay, {{0.95, 0.96, 0.97, 0.98, 0.99}}},
    {"LateralReversal", Case::LateralSoftClay, {{0.9}, {-0.9}}},
    {"LateralReversalLow", Case::LateralSoftClay, {{0.3}, {-0.3}}},
    {"LateralReversalAndBack", Case::LateralSoftClay, {{0.9}, {-0.9}, {0.9}}},
    {"LateralLongRising20", Case::LateralLong, {Steps(0.9, 20)}},
    {"LateralLongAbovePeak", Case::LateralLong, {Steps(1.03, 1)}},
    {"LateralAbovePeak", Case::LateralSoftClay, {Steps(1.03, 1)}},
    {"LateralLongUnloadToZero", Case::LateralLongStiff, {{0.8, 0.0}}, false, 1.0, 0.0, false, true},
    {"LateralLongUnloadToJustAboveZero", Case::LateralLongStiff, {{0.8, 0.001}}, false, 1.0, 0.0, false, true},
    {"LateralLongUnloadToJustBelowZero", Case::LateralLongStiff, {{0.8, -0.001}}, false, 1.0, 0.0, false, true},
    {"LateralLongUnloadToThreePercent", Case::LateralLongStiff, {{0.8, 0.03}}},
    {"LateralLongUnloadToTenPercent", Case::LateralLongStiff, {{0.8, 0.1}}},
    {"LateralLongUnloadToTenPercentFromNearPeak", Case::LateralLongStiff, {{0.97, 0.1}}, false, 1.0, 0.0, false, true},
    {"LateralLongUnloadToZeroIn20", Case::LateralLongStiff, {Steps(0.8, 0.0, 20)}},
    {"LateralLongUnloadToTenPercentFromNearPeakIn20", Case::LateralLongStiff, {Steps(0.97, 0.1, 20)}},
    {"LateralLongReload", Case::LateralLongStiff, {{0.97, 0.3, 0.97}}},
    // A section that yields: the long stiff-clay pile with the tube's plastic
    // moment and its head held against turning; its first hinge forms at the
    // head near 84 % of its peak, the peak is the mechanism of a second hinge
    // in the clay.
    {"YieldRising1", Case::LateralFixedHead, {Steps(0.97, 1)}, true},
    {"YieldRising5", Case::LateralFixedHead, {Steps(0.97, 5)}, true},
    {"YieldRising20", Case::LateralFixedHead, {Steps(0.97, 20)}, true},
    {"YieldRising50", Case::LateralFixedHead, {Steps(0.97, 50)}, true},
    {"YieldUnloadTo30Percent", Case::LateralFixedHead, {{0.97, 0.3}}, true},
    {"YieldUnloadToZero", Case::LateralFixedHead, {{0.97, 0.0}}, true},
    {"YieldReload", Case::LateralFixedHead, {{0.97, 0.3, 0.97}}, true},
    {"YieldOnePercentSteps", Case::LateralFixedHead, {{0.95, 0.96, 0.97, 0.98, 0.99}}, true},
    {"YieldReversal", Case::LateralFixedHead, {{0.97}, {-0.97}}, true},
    {"YieldAbovePeakIn1", Case::LateralFixedHead, {Steps(1.03, 1)}, true},
    {"YieldAbovePeakIn10", Case::LateralFixedHead, {Steps(1.03, 10)}, true},
    // In N (the pile data, soil data and analysis force factor 1000).
    {"YieldRising20InNewtons", Case::LateralFixedHead, {Steps(0.97, 20)}, true, 1000.0},
    {"YieldUnloadToZeroInNewtons", Case::LateralFixedHead, {{0.97, 0.0}}, true, 1000.0},
    {"YieldAbovePeakInNewtons", Case::LateralFixedHead, {Steps(1.03, 1)}, true, 1000.0},
    // The same pile with its head free: its peak is the mechanism of one
    // hinge in the clay, which first forms at that peak.
    {"YieldFreeHeadRising1", Case::LateralLongStiff, {Steps(0.98, 1)}, true},
    {"YieldFreeHeadRising5", Case::LateralLongStiff, {Steps(0.98, 5)}, true},
    {"YieldFreeHeadRising20", Case::LateralLongStiff, {Steps(0.98, 20)}, true},
    {"YieldFreeHeadRising80", Case::LateralLongStiff, {Steps(0.98, 80)}, true},
    {"YieldFreeHeadUnloadToZero", Case::LateralLongStiff, {{0.98, 0.0}}, true, 1.0, 0.0, false, true},
    {"YieldFreeHeadAbovePeakIn10", Case::LateralLongStiff, {Steps(1.02, 10)}, true},
    // Under a compression of 15000 kN first (the plastic moment 14 % lower),
    // without and with the second-order moments of the axial force.
    {"YieldUnderCompressionRising20", Case::LateralFixedHead, {Steps(0.97, 20)}, true, 1.0, 15000.0},
    {"YieldSecondOrderRising1", Case::LateralFixedHead, {Steps(0.97, 1)}, true, 1.0, 15000.0, true},
    {"YieldSecondOrderRising20", Case::LateralFixedHead, {Steps(0.97, 20)}, true, 1.0, 15000.0, true},
    {"YieldSecondOrderUnloadTo30Percent", Case::LateralFixedHead, {{0.97, 0.3}}, true, 1.0, 15000.0, true},
    {"YieldSecondOrderAbovePeak", Case::LateralFixedHead, {Steps(1.03, 1)}, true, 1.0, 15000.0, true},
    {"SecondOrderRising5", Case::LateralLongStiff, {Steps(0.9, 5)}, false, 1.0, 15000.0, true},
    // The short tube of the reference's reversal example, in kN: +130 kN in
    // four increments, then a second vector on top of it down to a net
    // -130 kN or -70 kN, and an unloading and reloading of 132.5 kN.
    {"ShortTubeReversalTo130", Case::LateralShortTube, {Steps(130.0, 4), {0.0, -130.0}}, false, 1.0, 0.0, false, false,
     true},
    {"ShortTubeReversalTo130In1", Case::LateralShortTube, {Steps(130.0, 4), {-130.0}}, false, 1.0, 0.0, false, false,
     true},
    {"ShortTubeReversalTo70", Case::LateralShortTube, {Steps(130.0, 4), {30.0, -70.0}}, false, 1.0, 0.0, false, false,
     true},
    {"ShortTubeUnloadAndReload", Case::LateralShortTube, {{132.5, 0.0, 66.0, 132.5}}, false, 1.0, 0.0, false, false,
     true},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class LoadPath : public ::testing::TestWithParam<Row> {};

TEST_P(LoadPath, AgreesWithTheIndependentReference) {
    const Row& row = GetParam();
    testsupport::TempDir dir;
    const bool lateral = Lateral(row.pile);
    // The pile data and the soil data (divided at the pile's nodes).
    constexpr double kUnit = 1000.0;  // the load of each vector in the pile data
    std::vector<double> loads;
    for (std::size_t v = 0; v < row.path.size(); ++v) {
        // A later vector is added to the loads of the ones before: its load
        // is the change of the total.
        const double before = v == 0 ? 0.0 : row.path[v - 1].back();
        loads.push_back(row.path[v].front() >= before ? kUnit : -kUnit);
    }
    const double F = row.force;
    WritePileDescription(row.pile, loads, row.yield, F, row.axial);
    ASSERT_EQ(RunProgram(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
    WriteSoilDescription(row.pile, F);
    ASSERT_EQ(RunProgram(testsupport::VaskolExe(), "vaskol.txt"), 0) << ReadFile("VASKOL.MLG");

    // The reference on the written curves (in the units of the files): the
    // peak, then the path.
    const loadpath::Soil soil = loadpath::ReadSoil("VASKOL.VRX");
    loadpath::Tube tube = TubeOf(row.pile);
    tube.E *= F;
    const double Mp = row.yield ? PlasticMoment(tube) * F : 0.0;
    // Under a compression first: its axial forces from the axial reference,
    // the plastic moment of each hinge on the diamond at the smaller of the
    // forces of the element ends that meet there, Mp (1 - |N| / (A fy)).
    std::vector<loadpath::AxialPile::ElementForce> axial;
    if (row.axial > 0.0) {
        loadpath::AxialPile pile(tube, soil);
        ASSERT_TRUE(pile.Follow({{row.axial * F, 0.0}}, 10).equilibrium);
        axial = pile.ElementForces();
    }
    auto model = [&]() -> std::unique_ptr<loadpath::PileModel> {
        if (lateral) {
            auto pile = std::make_unique<loadpath::LateralPile>(tube, soil, 1.0, Mp);
            if (row.pile == Case::LateralFixedHead) pile->HeadSpring(kHeadSpring * F);
            if (!axial.empty()) {
                const double Ny = tube.Area() * kYield * F;
                std::vector<double> limits, means;
                for (std::size_t n = 0; n < axial.size(); ++n) {
                    double N = std::fabs(axial[n].upper);
                    if (n > 0) N = std::max(N, std::fabs(axial[n - 1].lower));
                    limits.push_back(Mp * (1.0 - N / Ny));
                    means.push_back(axial[n].mean);
                }
                pile->HingeLimits(limits);
                if (row.secm) pile->SecondOrder(means);
            }
            return pile;
        }
        return std::make_unique<loadpath::AxialPile>(tube, soil);
    };
    const double upper = row.pile == Case::LateralFixedHead   ? 20000.0
                         : row.pile == Case::LateralLongStiff ? 12000.0
                         : lateral                            ? 2000.0
                                                              : 10000.0;
    const double peak = model()->Peak(upper * F, 100);
    const std::size_t first = row.axial > 0.0 ? 1 : 0;  // the compression's increment
    ASSERT_GT(peak, 0.0);
    std::vector<std::array<double, 2>> levels;
    std::vector<std::vector<double>> factors;
    if (first != 0) factors.push_back({1.0});
    const double scale = row.inKilonewtons ? F : peak;  // of the path's values
    for (std::size_t v = 0; v < row.path.size(); ++v) {
        const double before = v == 0 ? 0.0 : row.path[v - 1].back();
        factors.emplace_back();
        for (double f : row.path[v]) {
            levels.push_back({f * scale, 0.0});
            factors.back().push_back((f - before) * scale / (loads[v] * F));
        }
    }
    const auto reference = row.inIncrements ? model()->Increments(levels) : model()->Follow(levels);

    WriteAnalysisInput(factors, F, row.secm);
    const int exit = RunProgram(testsupport::TavrinExe(), "tavrin.txt");
    const std::string log = ReadFile("TAVRIN.MLG");
    const std::string listing = ReadFile("TAVRIN.LIS");
    auto increments = ReadIncrements(listing, lateral);
    if (first != 0 && !increments.empty()) {
        EXPECT_TRUE(increments.front().converged) << "the compression";
        increments.erase(increments.begin());
    }
    // Up to the peak the listing names hinges where the reference's pile
    // yields under the path's largest load, and none where it stays elastic.
    double top = 0.0;
    for (const auto& l : levels) top = std::max(top, std::fabs(l[0]));
    if (row.yield && lateral && top <= peak) {
        auto probe = model();
        probe->Follow({{top, 0.0}});
        const bool hinged = !static_cast<const loadpath::LateralPile&>(*probe).Yielded().empty();
        EXPECT_EQ(listing.find("SECTIONS ON THEIR PLASTIC CURVE (HINGES) AT NODES") != std::string::npos, hinged)
            << (hinged ? "the reference's pile yields" : "the reference's pile stays elastic");
    }
    std::ostringstream what;
    what << row.name << ": peak " << peak << ", exit " << exit;
    // The stop, when the run stopped.
    for (const char* stop : {"An error condition was detected", "exceeds 10 pile diameters", "Negative diagonal"}) {
        const auto at = log.find(stop);
        if (at != std::string::npos) what << " (" << log.substr(at, log.find('\n', at) - at) << ")";
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        what << "\n  level " << levels[i][0] << ": reference "
             << (i < reference.head.size() ? std::to_string(reference.head[i]) : std::string("no equilibrium"));
        if (i < increments.size())
            what << ", program " << (increments[i].hasDisplacement ? std::to_string(increments[i].displacement) : "-")
                 << (increments[i].converged ? " converged" : " not converged");
    }
    SCOPED_TRACE(what.str());
    if (std::getenv("LOADPATH_PRINT") != nullptr) std::printf("%s\n", what.str().c_str());
    if (reference.equilibrium) {
        EXPECT_EQ(exit, 0) << log;
        ASSERT_EQ(increments.size(), levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_TRUE(increments[i].converged) << "increment " << i + 1;
            ASSERT_TRUE(increments[i].hasDisplacement) << "increment " << i + 1;
            // Within the criterion's reach, and the five digits of the print.
            EXPECT_NEAR(increments[i].displacement, reference.head[i],
                        kTolerance + 5e-5 * std::fabs(reference.head[i]))
                << "increment " << i + 1;
        }
    } else {
        // Up to the last level with an equilibrium as above; beyond it no
        // increment is reported converged.
        const std::size_t held = reference.head.size();
        ASSERT_LT(held, levels.size());
        for (std::size_t i = 0; i < held && i < increments.size(); ++i) {
            EXPECT_TRUE(increments[i].converged) << "increment " << i + 1;
            EXPECT_NEAR(increments[i].displacement, reference.head[i], kTolerance + 5e-5 * std::fabs(reference.head[i]))
                << "increment " << i + 1;
        }
        for (std::size_t i = held; i < increments.size(); ++i)
            EXPECT_FALSE(increments[i].converged) << "increment " << i + 1 << " above the peak";
        EXPECT_GE(increments.size(), held);
    }
}

// The unit factors F and L of the three inputs written above (whose values
// stay those of kN and m), or of the analysis input alone: every value of
// every file is then in the units of the factors.
void SetUnitFactors(double F, double L, bool analysisOnly = false) {
    const std::pair<const char*, std::pair<std::string, std::string>> files[] = {
        {"NOBRAK.INP", {" 1.0 FFACT\n 1.0 LFACT\n", " " + Num(F) + " FFACT\n " + Num(L) + " LFACT\n"}},
        {"VASKOL.INP", {" PROFILE1\n 1.0\n 1.0\n", " PROFILE1\n " + Num(F) + "\n " + Num(L) + "\n"}},
        {"TAVRIN.INP", {" CONTROL SECTION\n 1.0\n 1.0\n", " CONTROL SECTION\n " + Num(F) + "\n " + Num(L) + "\n"}}};
    for (const auto& [name, change] : files) {
        if (analysisOnly && std::string(name) != "TAVRIN.INP") continue;
        std::string text = ReadFile(name);
        const auto at = text.find(change.first);
        ASSERT_NE(at, std::string::npos) << name;
        WriteFile(name, text.replace(at, change.first.size(), change.second));
    }
}

// The pile data (one load vector of 1000 kN along X) and the soil data of a
// long pile, and the soil as the reference reads it.
void PrepareLongPile(Case c, loadpath::Soil& soil) {
    WritePileDescription(c, {1000.0});
    ASSERT_EQ(RunProgram(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
    WriteSoilDescription(c);
    ASSERT_EQ(RunProgram(testsupport::VaskolExe(), "vaskol.txt"), 0) << ReadFile("VASKOL.MLG");
    soil = loadpath::ReadSoil("VASKOL.VRX");
}

// A long pile whose head force has a local peak: the cyclic curves of the
// upper 20 m fall from 0.5 pu at yc to their residual at 15 yc, so near
// 0.72 m the head force levels out (about 8330 kN) and dips a little before
// the deeper springs carry it on. 9600 kN lies beyond: a rising load passes
// the peak in one step and reaches an equilibrium in any number of
// increments. Below the peak the increments follow the reference's load
// path; one increment (every spring on its curve) agrees with the reference
// in two equal steps, in which no spring turns back; more increments end
// between that and the reference's displacement-controlled head, which
// passes the peak without a jump, and 80 of them within 0.1 % of it.
TEST(LoadPathLongPile, RisesPastALocalPeakOfTheHeadForceInAnyNumberOfIncrements) {
    testsupport::TempDir dir;
    constexpr double kLoad = 9600.0;
    loadpath::Soil soil;
    ASSERT_NO_FATAL_FAILURE(PrepareLongPile(Case::LateralLongStiff, soil));
    const loadpath::Tube tube = TubeOf(Case::LateralLongStiff);
    // The reference's load path in 80 equal steps, which stops at the peak.
    std::vector<std::array<double, 2>> levels;
    for (int i = 1; i <= 80; ++i) levels.push_back({kLoad * i / 80, 0.0});
    const auto path = loadpath::LateralPile(tube, soil).Follow(levels, 80);
    ASSERT_FALSE(path.equilibrium);
    const double peak = path.lastLoad;
    ASSERT_GT(peak, 8000.0);
    ASSERT_LT(peak, 0.9 * kLoad);
    const auto once = loadpath::LateralPile(tube, soil).Follow({{kLoad, 0.0}}, 2);
    ASSERT_TRUE(once.equilibrium);
    const double controlled = loadpath::LateralPile(tube, soil).DisplacementAtForce(kLoad, 0.02, 5.0);
    ASSERT_TRUE(std::isfinite(controlled));
    for (int n : {1, 5, 20, 80}) {
        WriteAnalysisInput({Steps(kLoad / 1000.0, n)});
        const int exit = RunProgram(testsupport::TavrinExe(), "tavrin.txt");
        const auto increments = ReadIncrements(ReadFile("TAVRIN.LIS"), true);
        SCOPED_TRACE(std::to_string(n) + " increments: peak " + std::to_string(peak) + ", one step " +
                     std::to_string(once.head.back()) + ", displacement-controlled " + std::to_string(controlled));
        EXPECT_EQ(exit, 0) << ReadFile("TAVRIN.MLG");
        ASSERT_EQ(increments.size(), static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < increments.size(); ++i) {
            EXPECT_TRUE(increments[i].converged) << "increment " << i + 1;
            ASSERT_TRUE(increments[i].hasDisplacement) << "increment " << i + 1;
            const std::size_t level = (i + 1) * 80 / static_cast<std::size_t>(n) - 1;
            if (level < path.head.size()) {
                EXPECT_NEAR(increments[i].displacement, path.head[level],
                            kTolerance + 5e-5 * std::fabs(path.head[level]))
                    << "increment " << i + 1;
            }
        }
        const double head = increments.back().displacement;
        const double tolerance = kTolerance + 5e-5 * std::fabs(head);
        if (n == 1) {
            EXPECT_NEAR(head, once.head.back(), tolerance);
        }
        EXPECT_LE(head, once.head.back() + tolerance);
        EXPECT_GE(head, controlled - tolerance);
        if (n == 80) {
            EXPECT_NEAR(head, controlled, 1e-3 * controlled);
        }
    }
}

// The long pile in the lighter clay, one increment of 9600 kN: the
// iteration crosses the soft stretch beyond the local peak of the head
// force with steps that grow sixfold, the count rising to every node, and
// reaches its equilibrium (about 3.9 m); the watch lets it, and the run with
// the watch off (MISC(9) = 8) gives the same answer. The independent beam on
// the same curves, its head moved in small displacement steps past the
// peak, carries 9600 kN a little below that (the nodes near the
// deflection's zero crossings unload on its path; one increment loads every
// spring along its curve). 12000 kN is beyond what the pile in
// that clay carries: the iteration closes in, then its changes grow by a
// steady 8 % an iteration; the watch gives it up with the warning, what it
// saw and how to turn it off, and with the watch off the same iteration
// ends at the stop at ten pile diameters. In N and mm both come out alike.
TEST(LoadPathLongPile, DivergenceWatchLetsACrossingConvergeAndGivesUpARunaway) {
    testsupport::TempDir dir;
    loadpath::Soil soil;
    ASSERT_NO_FATAL_FAILURE(PrepareLongPile(Case::LateralLongLight, soil));
    const loadpath::Tube tube = TubeOf(Case::LateralLongLight);
    const double controlled = loadpath::LateralPile(tube, soil).DisplacementAtForce(9600.0, 0.02, 6.0);
    ASSERT_TRUE(std::isfinite(controlled));
    double head[2] = {};
    for (int misc9 : {0, 8}) {
        WriteAnalysisInput({{9.6}}, 1.0, false, 500, misc9);
        EXPECT_EQ(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0) << ReadFile("TAVRIN.MLG");
        const std::string listing = ReadFile("TAVRIN.LIS");
        const auto increments = ReadIncrements(listing, true);
        ASSERT_EQ(increments.size(), 1u) << misc9;
        EXPECT_TRUE(increments[0].converged) << misc9;
        EXPECT_EQ(listing.find("NON CONVERGING"), std::string::npos) << misc9;
        ASSERT_TRUE(increments[0].hasDisplacement) << misc9;
        head[misc9 == 0 ? 0 : 1] = increments[0].displacement;
    }
    EXPECT_GT(head[0], 3.0);
    EXPECT_EQ(head[0], head[1]);
    EXPECT_GE(head[0], controlled - kTolerance);
    EXPECT_LT(head[0], 1.05 * controlled);

    WriteAnalysisInput({{12.0}}, 1.0, false, 500, 0);
    EXPECT_EQ(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0) << ReadFile("TAVRIN.MLG");
    const std::string listing = ReadFile("TAVRIN.LIS");
    const auto increments = ReadIncrements(listing, true);
    ASSERT_EQ(increments.size(), 1u);
    EXPECT_FALSE(increments[0].converged);
    const std::string said = " **** SR/LODLOP : The divergence watch gave up the increment\n LVEC,INC,ITER,MAXIT=";
    std::string where;  // the line of the watch's counts
    for (const std::string& text : {listing, ReadFile("TAVRIN.MLG")}) {
        const auto at = text.find("** WARNING **  NON CONVERGING SOLUTION - PROGRAM CONTROL GIVEN TO PRINT");
        ASSERT_NE(at, std::string::npos) << text;
        const auto line = text.find(said, at);
        ASSERT_NE(line, std::string::npos) << text;
        where = text.substr(line + said.size(), 20);
        EXPECT_NE(text.find("grew by a steady factor of", at), std::string::npos);
        EXPECT_NE(text.find("MISC(9) = 8 on the increment line", at), std::string::npos);
    }
    // In N and mm the same: the watch measures in multiples of the
    // criterion.
    {
        testsupport::TempDir other;
        WritePileDescription(Case::LateralLongLight, {1000.0});
        WriteSoilDescription(Case::LateralLongLight);
        WriteAnalysisInput({{9.6}}, 1.0, false, 500, 0);
        ASSERT_NO_FATAL_FAILURE(SetUnitFactors(1000.0, 1000.0));
        ASSERT_EQ(RunProgram(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
        ASSERT_EQ(RunProgram(testsupport::VaskolExe(), "vaskol.txt"), 0) << ReadFile("VASKOL.MLG");
        EXPECT_EQ(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0) << ReadFile("TAVRIN.MLG");
        const auto mm = ReadIncrements(ReadFile("TAVRIN.LIS"), true);
        ASSERT_EQ(mm.size(), 1u);
        EXPECT_TRUE(mm[0].converged);
        EXPECT_NEAR(mm[0].displacement, 1000.0 * head[0], 1e-4 * 1000.0 * head[0]);
        WriteAnalysisInput({{12.0}}, 1.0, false, 500, 0);
        ASSERT_NO_FATAL_FAILURE(SetUnitFactors(1000.0, 1000.0, true));
        EXPECT_EQ(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0) << ReadFile("TAVRIN.MLG");
        const std::string text = ReadFile("TAVRIN.LIS");
        const auto line = text.find(said);
        ASSERT_NE(line, std::string::npos) << text;
        EXPECT_EQ(text.substr(line + said.size(), 20), where);
    }
    WriteAnalysisInput({{12.0}}, 1.0, false, 500, 8);
    EXPECT_NE(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0);
    EXPECT_NE(ReadFile("TAVRIN.MLG").find("exceeds 10 pile diameters"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadPath, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
