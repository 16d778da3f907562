#pragma once
// One-based views of the per-pile lists of TavrinCommon for the pile-soil
// solution routines: pile p, node n, element e and component c count from 1,
// as the routines print and store them. Also the common end of a run after an
// error and the trace points of the progress log.
#include <string>

#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/frame/UnitScaled.hpp"

namespace PileSolution {

struct Pile {
    TavrinCommon& c;
    int p;  // pile number, 1-based
    std::size_t i;

    Pile(TavrinCommon& cmn, int np) : c(cmn), p(np), i(static_cast<std::size_t>(np - 1)) {}

    int nel() const { return c.NELPIL[i]; }
    int itip() const { return c.ITIP[i]; }
    double& x(int n) { return c.XNOD[i][n - 1]; }
    double& y(int n) { return c.YNOD[i][n - 1]; }
    double& z(int n) { return c.ZNOD[i][n - 1]; }
    // The pile's own scour level (Z downward): its soil begins there.
    double scr() const { return c.SCRPIL[i]; }
    // Node n is in the soil: at least EPS (a length: times LENFAC) below the
    // pile's scour level. Only
    // such a node has p-y, t-z, Q-z and torsion springs, sends and receives
    // Mindlin interaction, counts its skin friction in the axial capacity and
    // widens its open hole as it moves; a node on the level, or less than EPS
    // below it, has none of these. Only the given soil displacements and holes
    // (SOLGRV) start at the level itself, so a node on the level takes them.
    bool inSoil(int n) const { return c.ZNOD[i][n - 1] - c.SCRPIL[i] >= UnitScaled::Scaled(c, UnitScaled::Value::NodeInSoil); }

    // Elements.
    int eltyp(int e) const { return c.ELTYP[i][e - 1]; }
    double diael(int e) const { return c.DIAEL[i][e - 1]; }
    double ellen(int e) const { return c.ELLEN[i][e - 1]; }
    double elstrn(int e) const { return c.ELSTRN.size() > i && c.ELSTRN[i].size() >= std::size_t(e) ? c.ELSTRN[i][e - 1] : 0.0; }
    double& elmfrc(int comp, int end, int e) { return c.ELMFRC[i][e - 1][(comp - 1) + 6 * (end - 1)]; }
    double& felacc(int comp, int end, int e) { return c.FELACC[i][e - 1][(comp - 1) + 6 * (end - 1)]; }
    double& soilr(int comp, int e) { return c.SOILR[i][e - 1][comp - 1]; }
    double& elload(int comp, int e) { return c.ELLOAD[comp - 1][i][e - 1]; }
    double endfac(int end, int e) const { return c.ENDFAC[i][e - 1][end - 1]; }
    // Cross-section value v (1..20) of the section of element e.
    double crsec(int e, int v) const { return c.CRSEC[eltyp(e) - 1][v - 1]; }

    // Nodes.
    double& dspinc(int comp, int n) { return c.DSPINC[i][n - 1][comp - 1]; }
    double& dspacc(int comp, int n) { return c.DSPACC[i][n - 1][comp - 1]; }
    double& dspitr(int comp, int n) { return c.DSPITR[i][n - 1][comp - 1]; }
    double& soild(int comp, int n) { return c.SOILD[i][n - 1][comp - 1]; }
    double& soilg(int comp, int n) { return c.SOILG[i][n - 1][comp - 1]; }
    double& sdsacc(int comp, int n) { return c.SDSACC[i][n - 1][comp - 1]; }
    double& sreac(int comp, int n) { return c.SREAC[i][n - 1][comp - 1]; }
    double& nodsta(int comp, int n) { return c.NODSTA[i][n - 1][comp - 1]; }
    double& kpya(int n) { return c.KPYA[i][n - 1]; }
    double& kpyc(int n) { return c.KPYC[i][n - 1]; }
    double& ktz(int n) { return c.KTZ[i][n - 1]; }
    double& gsolzz(int n) { return c.GSOLZZ[i][n - 1]; }
    // The offset of SPROFS of node n's spring k (1 along, 2 across, 3 axial);
    // 0 when the pile has none.
    double sprofs(int k, int n) const {
        return c.SPROFS.size() > i && c.SPROFS[i].size() >= std::size_t(n) ? c.SPROFS[i][n - 1][k - 1] : 0.0;
    }
    double tipofs() const { return c.TIPOFS.size() > i ? c.TIPOFS[i] : 0.0; }
    double& pycos(int n) { return c.PYCOS[i][n - 1]; }
    double& pysin(int n) { return c.PYSIN[i][n - 1]; }
    int laynod(int n) const { return c.LAYNOD[i][n - 1]; }
    int dianod(int n) const { return c.DIANOD[i][n - 1]; }
    // Moments of the monopile moment springs; 0 when the pile has none.
    double mmom(int comp, int n) const {
        return c.MMOM.size() > i && c.MMOM[i].size() >= std::size_t(n) ? c.MMOM[i][n - 1][comp - 1] : 0.0;
    }
    // Special node values of kind 1..3; 0 when the pile has none.
    double nodval(int kind, int comp, int n) const {
        const auto& k = c.NODVAL[kind - 1];
        return k.size() > i && k[i].size() >= std::size_t(n) ? k[i][n - 1][comp - 1] : 0.0;
    }
    bool hasNodval() const {
        const auto& k = c.NODVAL[0];
        return k.size() > i && !k[i].empty();
    }
    // node(c, n, u, F): the force passed through node n with its special values.
    double node(int comp, int n, double u, double F) const {
        return (u - c.DQTOT * nodval(2, comp, n)) * nodval(1, comp, n) + (F - c.DQTOT * nodval(3, comp, n));
    }

    // Per-pile values.
    double& tipspr(int k) { return c.TIPSPR[i][k - 1]; }
    double& coupl(int k) { return c.COUPL[i][k - 1]; }
    double& ptqfac(int k) { return c.PTQFAC[i][k - 1]; }
    // PILAX2(r, s) / PILAX(r, s), 3 x 3 column-major.
    double& pilax2(int r, int s) { return c.PILAX2[i][(r - 1) + 3 * (s - 1)]; }
    double& pilax(int r, int s) { return c.PILAX[i][(r - 1) + 3 * (s - 1)]; }
};

// Curve tables of soil layer L, p-y diameter index M: kind 0 p-y, 1 t-z, 2 Q-z.
struct Curve {
    const TavrinCommon& c;
    int kind, L, M;
    const std::array<std::vector<std::vector<std::array<double, 29>>>, 2>& tab() const {
        return kind == 0 ? c.PYTAB : kind == 1 ? c.TZTAB : c.QZTAB;
    }
    double res(int k) const { return tab()[0][L - 1][M - 1][k - 1]; }
    double dsp(int k) const { return tab()[1][L - 1][M - 1][k - 1]; }
    int code() const { return c.CRVCOD[kind][L - 1][M - 1]; }
    int points() const {
        const auto& n = kind == 0 ? c.NPY : kind == 1 ? c.NTZ : c.NQZ;
        return n[L - 1][M - 1];
    }
    double abc(int k) const { return c.CRVABC[kind][L - 1][M - 1][k - 1]; }
};

// One record of `format` with `items` on unit u1, then the same on u2.
template <typename... Items>
void WriteTwice(TavrinCommon& cmn, int u1, int u2, const char* format, const Items&... items) {
    fem::common_write write(cmn);
    for (int unit : {u1, u2}) {
        auto w = write(unit, format);
        ((w, items), ...);
    }
}

// Progress-log trace point (code 99) when MISC(9) = 9.
void Trace(TavrinCommon& cmn, int location, int np);
// IERR as given, then the end report of the progress log (code -1), which
// ends the run by the failure exception when IERR is set.
void EndRun(TavrinCommon& cmn, int ierr);

}  // namespace PileSolution

namespace PileSolution {
// Sizes the per-pile lists of the pile solution to NPH piles and their
// per-node and per-element entries to NELPIL + 1 nodes and NELPIL elements;
// entries already present keep their values, new ones are 0 (end factors 1).
void SizePileLists(TavrinCommon& cmn);
}  // namespace PileSolution
