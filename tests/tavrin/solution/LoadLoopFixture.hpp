#pragma once
// A small pile group for the tests of the load loop: vertical piles on
// linear soil springs whose tip springs continue them as semi-infinite beams
// (lateral) and end the rod with a tip spring (axial).
#include <cmath>
#include <vector>

#include "PileFixture.hpp"

namespace looptest {

using namespace piletest;

constexpr double kLateral = 2.0e4;  // p-y spring per unit length (D = 1)
constexpr double kAxial = 5.0e4;    // t-z spring per unit length
constexpr double kTipAxial = 3.0e5;

// Linear curves of slope s over a wide range (origin in the middle).
inline std::vector<double> Dsp() { return {-1.0e3, -1.0, -0.1, 0.0, 0.1, 1.0, 1.0e3}; }
inline std::vector<double> Res(double s) {
    std::vector<double> r;
    for (double d : Dsp()) r.push_back(s * d);
    return r;
}

struct Group : tavrintest::State {
    Section sec;
    double beta = 0.0, length = 0.0;
    explicit Group(double pyslope = kLateral) {
        TavrinCommon& c = *cmn;
        SetupRun(c);
        AddSection(c, sec);
        AddLayer(c, 1000.0, 1.0e4, 0.3, 4.0e3, sec.D);
        // p-y: resistance per diameter (D = 1); t-z: shaft stress, times pi D.
        SetCurve(c, 0, 1, Dsp(), Res(pyslope));
        SetCurve(c, 1, 1, Dsp(), Res(kAxial / c.PI));
        SetCurve(c, 2, 1, Dsp(), Res(1.0));
        beta = std::pow(kLateral / (4.0 * sec.EI), 0.25);
        length = 3.0 / beta;
        c.NUMPRF = 1;
        c.CONV = 1.0e-9;
        c.MAXIT = 50;
        c.NF14 = 14;
        c.NF16 = 16;
    }
    TavrinCommon& c() { return *cmn; }
    // A vertical pile whose tip springs continue it as the semi-infinite
    // beam (lateral) and end the rod with kTipAxial; all nodes below the
    // scour level.
    int Pile(double x, double y, int nel = 40) {
        PileSpec s;
        s.nel = nel;
        s.length = length;
        s.head[0] = x;
        s.head[1] = y;
        s.scour = -1.0;
        const int p = AddPile(*cmn, s);
        const double EI = sec.EI, b = beta;
        cmn->TIPSPR[p - 1] = {4.0 * EI * b * b * b, kTipAxial, 2.0 * EI * b, 2.0 * EI * b * b, -2.0 * EI * b * b, 1.0e5};
        ++cmn->NCONN;
        return p;
    }
    // Two piles, at (-2, 0) and (2, 1), connected to the first two nodes of a
    // superstructure, and one load vector of one increment.
    void TwoPilesUnderASuperstructure() {
        TavrinCommon& c = *cmn;
        Pile(-2.0, 0.0);
        Pile(2.0, 1.0);
        c.JACK = 1;
        c.NCONN = 2;
        c.NLPH = 2;
        c.CONPIL = {1, 2};
        c.NUMVEC = 1;
        c.NUMINC = {1};
        c.KEEP = {0};
        c.VECFAC = {{1.0, 1.0, 1.0}};
        c.LVEC = 1;
    }
    // Pile heads the loads (Fx, Fy, Fz).
    void Load(int p, double fx, double fy, double fz) { cmn->PHEAD[p - 1] = {fx, fy, fz, 0.0, 0.0, 0.0}; }
    const TavrinCommon::Real6& Head(int p) { return cmn->DSPHDI[p - 1][0]; }
};


}  // namespace looptest
