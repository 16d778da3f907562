#pragma once
// Small pile models in a TavrinCommon for the tests of the pile solution: a
// straight pile of equal elements with one cross section, one soil layer and
// uniform linear springs, plus the closed forms the tests compare with.
#include <cmath>
#include <string>
#include <vector>

#include "TavrinTestState.hpp"
#include "tavrin/results/ResultWriters.hpp"
#include "tavrin/solution/PileAccess.hpp"

namespace piletest {

struct Section {
    double D = 1.0, area = 0.05, EA = 1.0e7, GA = 1.0e20, EI = 1.0e6, GJ = 8.0e5;
    double wall = 77.0, fluid = 10.0;  // unit weights
};

struct PileSpec {
    int nel = 10;
    double length = 10.0;
    double head[3] = {0.0, 0.0, 0.0};
    double dir[3] = {0.0, 0.0, 1.0};  // unit vector head -> tip
    int itip = 2;
    int section = 1;
    double scour = 0.0;
};

inline void SetupRun(TavrinCommon& c) {
    c.EPS = 1.0e-6;
    c.PI = 4.0 * std::atan(1.0);
    c.ONE = 1.0;
    c.IREV = 4;
    c.LVEC = 1;
    c.NINCLV = 1;
    c.DQTOT = 1.0;
    c.VFSOIL = 1.0;
    c.VFPFRC = 1.0;
    c.ISTART = 1;  // no history reset in the spring update
    // The owner of the result writers, as the program creates it: the
    // increment results reach the result print through it.
    Print::ResultWriters::Of(c);
}

inline int AddSection(TavrinCommon& c, const Section& s) {
    std::array<double, 20> r{};
    r[0] = s.D;
    r[2] = s.area;
    r[4] = s.EA;
    r[5] = s.GA;
    r[6] = s.EI;
    r[7] = s.GJ;
    r[8] = s.wall;
    r[9] = s.fluid;
    c.CRSEC.push_back(r);
    c.NSUBS.push_back(1);
    c.NYLDPT.push_back(0);
    c.SUBS.push_back({});
    c.NCRS = static_cast<int>(c.CRSEC.size());
    return c.NCRS;
}

// One soil layer down to `bottom` with modulus E, Poisson's ratio nu and
// shear modulus G, one p-y diameter D; all curves zero (set them when needed).
inline void AddLayer(TavrinCommon& c, double bottom, double E, double nu, double G, double D) {
    std::array<double, 10> l{};
    l[3] = E;
    l[4] = nu;
    l[5] = G;
    c.LAYDAT.push_back(l);
    c.ZBOTM.push_back(bottom);
    c.LAYER = static_cast<int>(c.ZBOTM.size());
    if (c.DIAPY.empty()) {
        c.DIAPY.push_back(D);
        c.NUMDIA = 1;
    }
    const std::size_t nd = c.DIAPY.size();
    c.NPY.push_back(std::vector<int>(nd, 29));
    c.NTZ.push_back(std::vector<int>(nd, 29));
    c.NQZ.push_back(std::vector<int>(nd, 29));
    for (auto& cc : c.CRVCOD) cc.push_back(std::vector<int>(nd, 15));
    for (auto* t : {&c.PYTAB, &c.TZTAB, &c.QZTAB})
        for (auto& part : *t) part.push_back(std::vector<std::array<double, 29>>(nd));
    for (auto& abc : c.CRVABC) abc.push_back(std::vector<TavrinCommon::Real3>(nd));
    c.LAYFLG.push_back(0);
}

// Curve of kind 0 p-y, 1 t-z, 2 Q-z for layer L, diameter 1: points
// (dsp, res) with the origin in the middle.
inline void SetCurve(TavrinCommon& c, int kind, int L, const std::vector<double>& dsp,
                     const std::vector<double>& res) {
    auto& tab = kind == 0 ? c.PYTAB : kind == 1 ? c.TZTAB : c.QZTAB;
    const int n = static_cast<int>(dsp.size());
    c.CRVCOD[kind][L - 1][0] = (n + 1) / 2;
    auto& np = kind == 0 ? c.NPY : kind == 1 ? c.NTZ : c.NQZ;
    np[L - 1][0] = n;
    tab[0][L - 1][0].fill(0.0);
    tab[1][L - 1][0].fill(0.0);
    for (int i = 0; i < n; ++i) {
        tab[0][L - 1][0][i] = res[i];
        tab[1][L - 1][0][i] = dsp[i];
    }
}

inline int AddPile(TavrinCommon& c, const PileSpec& s) {
    const int p = ++c.NPH;
    c.NELPIL.push_back(s.nel);
    c.MASPIL.push_back(0);
    c.ITIP.push_back(s.itip);
    c.SCRPIL.push_back(s.scour);
    c.PILNAM.emplace_back();
    c.PRFLAB.emplace_back();
    c.PTQFAC.push_back({1.0, 1.0, 1.0});
    std::vector<double> x, y, z;
    for (int n = 0; n <= s.nel; ++n) {
        const double a = s.nel > 0 ? s.length * n / s.nel : 0.0;
        x.push_back(s.head[0] + a * s.dir[0]);
        y.push_back(s.head[1] + a * s.dir[1]);
        z.push_back(s.head[2] + a * s.dir[2]);
    }
    c.XNOD.push_back(x);
    c.YNOD.push_back(y);
    c.ZNOD.push_back(z);
    const double D = c.CRSEC[s.section - 1][0];
    c.ELTYP.push_back(std::vector<int>(s.nel, s.section));
    c.DIAEL.push_back(std::vector<double>(s.nel, D));
    c.ELLEN.push_back(std::vector<double>(s.nel, s.length / s.nel));
    c.ELSTRN.push_back(std::vector<double>(s.nel, 0.0));
    PileSolution::SizePileLists(c);
    c.LAYNOD[p - 1].assign(s.nel + 1, 1);
    c.DIANOD[p - 1].assign(s.nel + 1, 1);
    // Vertical axes unless the test computes them.
    c.PILAX2[p - 1] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    c.PILAX[p - 1] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    c.COUPL[p - 1] = {1.0, 1.0, 1.0};
    return p;
}

// Uniform linear springs at every node: p-y k (both directions), t-z kz,
// torsional shear modulus g.
inline void SetSprings(TavrinCommon& c, int p, double k, double kz, double g) {
    for (auto& v : c.KPYA[p - 1]) v = k;
    for (auto& v : c.KPYC[p - 1]) v = k;
    for (auto& v : c.KTZ[p - 1]) v = kz;
    for (auto& v : c.GSOLZZ[p - 1]) v = g;
}

// Lumped at the nodes the distributed springs are k per unit length: the
// transfer solutions take the node values as the line values, so a node
// value equals the spring per unit length.

// Head stiffness of a rod of length L (stiffness EA) on springs k per unit
// length with a tip spring Kt: the closed form of EA u'' = k u.
inline double RodHeadStiffness(double EA, double k, double Kt, double L) {
    const double lam = std::sqrt(k / EA);
    const double ch = std::cosh(lam * L), sh = std::sinh(lam * L);
    return EA * lam * (Kt * ch + EA * lam * sh) / (EA * lam * ch + Kt * sh);
}

inline double& PH(TavrinCommon& c, int p, int m, int j) { return c.PHSTF[p - 1][(m - 1) + 7 * (j - 1)]; }

// Flexibility of the lateral block (freedoms 1, 2, 4, 5) of PHSTF: column k
// is the head displacement for a unit head force or moment k.
inline std::array<double, 16> LateralFlexibility(TavrinCommon& c, int p) {
    const int f[4] = {1, 2, 4, 5};
    double a[4][8] = {};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) a[i][j] = PH(c, p, f[i], f[j]);
        a[i][4 + i] = 1.0;
    }
    for (int col = 0; col < 4; ++col) {
        int piv = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[piv][col])) piv = r;
        for (int k = 0; k < 8; ++k) std::swap(a[col][k], a[piv][k]);
        const double d = a[col][col];
        for (int k = 0; k < 8; ++k) a[col][k] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != col) {
                const double m = a[r][col];
                for (int k = 0; k < 8; ++k) a[r][k] -= m * a[col][k];
            }
    }
    std::array<double, 16> out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[i + 4 * j] = a[i][4 + j];
    return out;
}

}  // namespace piletest
