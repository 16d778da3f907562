#include "tavrin/solution/InteractionIteration.hpp"

#include <lapacke.h>

#include <algorithm>
#include <cmath>

#include "tavrin/frame/TavrinCommon.hpp"
#include "tavrin/solution/PileAccess.hpp"

namespace LoadLoop {

namespace {

// An integer per cent as a single-precision fraction, widened (the rule of
// the displacement update's relaxations).
double Percent(int v) { return static_cast<double>(static_cast<float>(v) / 100.0f); }

// Singular values below this fraction of the largest do not enter the
// combination: steps that repeat earlier ones add nothing.
constexpr double kRank = 1.0e-10;

// The largest residual of a converged interaction, relative to the
// reactions.
constexpr double kResidual = 1.0e-4;

template <typename F>
void EachInput(const TavrinCommon& c, F&& f) {
    for (int p = 1; p <= c.NPH; ++p) {
        const std::size_t pi = static_cast<std::size_t>(p - 1);
        const int nel = c.NELPIL[pi];
        if (nel == 0 || pi >= c.SOILLC.size()) continue;
        for (int h = 0; h < nel && static_cast<std::size_t>(h) < c.SOILLC[pi].size(); ++h)
            for (std::size_t k = 0; k < 3; ++k) f(pi, static_cast<std::size_t>(h), k);
    }
}

double Norm(const std::vector<double>& v) {
    double s = 0.0;
    for (double a : v) s += a * a;
    return std::sqrt(s);
}

}  // namespace

bool InteractionIteration::Applies(const TavrinCommon& c) { return c.INTER != 0 && c.ISOLMD == 2 && c.IEQRUN == 0; }

void InteractionIteration::Restart() {
    x_.clear();
    xLast_.clear();
    fLast_.clear();
    dX_.clear();
    dF_.clear();
    residual_ = 0.0;
    ratio_ = 0.0;
    active_ = false;
    converged_ = true;
}

void InteractionIteration::Before(const TavrinCommon& c) {
    x_.clear();
    if (!Applies(c)) return;
    EachInput(c, [&](std::size_t p, std::size_t h, std::size_t k) { x_.push_back(c.SOILLC[p][h][k]); });
}

void InteractionIteration::After(TavrinCommon& c) {
    ratio_ = 0.0;
    if (!Applies(c)) return;
    std::vector<double> y;
    y.reserve(x_.size());
    EachInput(c, [&](std::size_t p, std::size_t h, std::size_t k) { y.push_back(c.SOILLC[p][h][k]); });
    if (y.empty() || y.size() != x_.size()) return;
    active_ = true;
    const std::size_t n = y.size();
    const double g = Percent(c.MISC(4));
    const double beta = 1.0 / (g + 1.0);

    // The residual T(x) - x: the relaxed step is x + beta (T(x) - x).
    std::vector<double> f(n), t(n);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = (y[i] - x_[i]) * (g + 1.0);
        t[i] = x_[i] + f[i];
    }
    const double reactions = Norm(t);
    residual_ = reactions > 0.0 ? Norm(f) / reactions : 0.0;
    // The criterion: the soil displacements of the summation stand within
    // the convergence criterion of those the new reactions make, taken as
    // the residual's share of the largest soil displacement, and the
    // residual is at most kResidual of the reactions, so that the
    // increments of a load, however small, add up to the same answer.
    double largest = 0.0;
    for (std::size_t p = 0; p < c.SOILD.size() && p < c.NELPIL.size(); ++p)
        if (c.NELPIL[p] != 0)
            for (const auto& s : c.SOILD[p])
                for (double v : s) largest = std::max(largest, std::abs(v));
    converged_ = residual_ * largest <= c.CONV && residual_ <= kResidual;
    ratio_ = std::max(residual_ / kResidual, c.CONV > 0.0 ? residual_ * largest / c.CONV : 0.0);
    if (!converged_) ++c.ICONV;

    if (xLast_.size() == n) {
        std::vector<double> dx(n), df(n);
        for (std::size_t i = 0; i < n; ++i) {
            dx[i] = x_[i] - xLast_[i];
            df[i] = f[i] - fLast_[i];
        }
        dX_.push_back(std::move(dx));
        dF_.push_back(std::move(df));
        while (dX_.size() > kMemory) {
            dX_.pop_front();
            dF_.pop_front();
        }
    }
    xLast_ = x_;
    fLast_ = f;
    if (dF_.empty()) return;

    // The combination gamma of the earlier steps that best cancels the
    // residual: least squares of |f - dF gamma|.
    const std::size_t m = dF_.size();
    std::vector<double> A(n * m), b(std::max(n, m), 0.0), s(m);
    for (std::size_t j = 0; j < m; ++j) std::copy(dF_[j].begin(), dF_[j].end(), A.begin() + static_cast<std::ptrdiff_t>(j * n));
    std::copy(f.begin(), f.end(), b.begin());
    lapack_int rank = 0;
    const lapack_int status =
        LAPACKE_dgelss(LAPACK_COL_MAJOR, static_cast<lapack_int>(n), static_cast<lapack_int>(m), 1, A.data(),
                       static_cast<lapack_int>(n), b.data(), static_cast<lapack_int>(b.size()), s.data(), kRank, &rank);
    if (status != 0 || rank == 0) {
        // Nothing to combine: the relaxed step stands and the history starts anew.
        dX_.clear();
        dF_.clear();
        return;
    }
    std::vector<double> next = y;
    for (std::size_t j = 0; j < m; ++j) {
        const double gamma = b[j];
        if (!std::isfinite(gamma)) return;
        for (std::size_t i = 0; i < n; ++i) next[i] -= gamma * (dX_[j][i] + beta * dF_[j][i]);
    }
    std::size_t i = 0;
    EachInput(c, [&](std::size_t p, std::size_t h, std::size_t k) { c.SOILLC[p][h][k] = next[i++]; });
}

void InteractionIteration::ReportUnconverged(TavrinCommon& c, bool givenUp) const {
    if (!active_ || converged_) return;
    PileSolution::WriteTwice(
        c, c.NF14, c.NF16,
        "(/,' **** SR/LODLOP : The interaction iteration did not converge, ID =',i5,/,"
        "' LVEC,INC,ITER,RESIDUAL=',3i5,1p,e12.4,/,"
        "' Explanation     : The soil displacements of the Mindlin interaction and the',/,"
        "'                   soil reactions that make them still differ by RESIDUAL',/,"
        "'                   (relative): the results of this increment are those of',/,"
        "'                   the last iteration, not an equilibrium.')",
        670, c.LVEC, c.INCCNT, c.ITER, residual_);
    // What to do fits how the increment ended: the watch's own stop is
    // undone by turning it off; more room only where the limit was met.
    if (givenUp)
        PileSolution::WriteTwice(
            c, c.NF14, c.NF16,
            "(' Proposed action : The divergence watch ended the iterations (above) after',i5,/,"
            "'                   of MAXIT =',i5,': run the increment again with MISC(9) = 8',/,"
            "'                   (the watch off); if it still does not converge, take',/,"
            "'                   smaller increments.')",
            c.ITER, c.MAXIT);
    else if (c.MAXIT < 100)
        PileSolution::WriteTwice(
            c, c.NF14, c.NF16,
            "(' Proposed action : All MAXIT =',i5,' iterations were used: give MAXIT room',/,"
            "'                   (100 to 200) and take smaller increments.')",
            c.MAXIT);
    else
        PileSolution::WriteTwice(
            c, c.NF14, c.NF16,
            "(' Proposed action : All MAXIT =',i5,' iterations were used: take smaller',/,"
            "'                   increments.')",
            c.MAXIT);
    PileSolution::WriteTwice(
        c, c.NF14, c.NF16,
        "('                   Check that the t-z and p-y springs are not far stiffer',/,"
        "'                   than the elastic continuum of the interaction modulus',/,"
        "'                   ESOL0, ESOL1 (INTER 2 takes the springs from that',/,"
        "'                   continuum).')");
}

bool InteractionIteration::StableSoil(const TavrinCommon& c) {
    // The elements with a vertical flexibility of their springs.
    struct Element {
        std::size_t pile;
        int e;
        double flexibility;
    };
    std::vector<Element> elements;
    std::vector<std::vector<std::ptrdiff_t>> index(static_cast<std::size_t>(std::max(0, c.NPH)));
    for (std::size_t p = 0; p < index.size(); ++p) {
        const int nel = c.NELPIL[p];
        index[p].assign(static_cast<std::size_t>(std::max(0, nel)), -1);
        if (nel == 0 || p >= c.KTZ.size() || p >= c.PILAX2.size()) continue;
        const auto& P2 = c.PILAX2[p];
        for (int e = 1; e <= nel; ++e) {
            const std::size_t t = static_cast<std::size_t>(e - 1), b = static_cast<std::size_t>(e);
            if (b >= c.KTZ[p].size() || t >= c.ELLEN[p].size()) continue;
            const double L = c.ELLEN[p][t];
            // Local axes 1 and 2 take the p-y springs, 3 the t-z spring;
            // a reaction along Z loads each in the share PILAX2(l, 3).
            const double k[3] = {c.KPYA[p][t] + c.KPYA[p][b], c.KPYC[p][t] + c.KPYC[p][b], c.KTZ[p][t] + c.KTZ[p][b]};
            double f = 0.0;
            bool carried = L > 0.0;
            for (int l = 0; l < 3 && carried; ++l) {
                const double share = P2[static_cast<std::size_t>(l + 6)] * P2[static_cast<std::size_t>(l + 6)];
                if (share < 1.0e-12) continue;
                if (!(k[l] > 0.0)) carried = false;
                else f += share * 2.0 / (L * k[l]);
            }
            if (!carried) continue;
            index[p][t] = static_cast<std::ptrdiff_t>(elements.size());
            elements.push_back({p, e, f});
        }
    }
    const std::size_t n = elements.size();
    if (n == 0 || n > kLargestCheck) return true;
    std::vector<double> M(n * n, 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        const Element& el = elements[r];
        M[r * n + r] += el.flexibility;
        // The element's soil displacement: the mean of its nodes' (of the one
        // node that has interaction values, when only one has).
        const int pile = static_cast<int>(el.pile) + 1;
        const bool top = c.MINDL.Has(pile, el.e), bottom = c.MINDL.Has(pile, el.e + 1);
        const double w = top && bottom ? 0.5 : 1.0;
        for (int node : {el.e, el.e + 1}) {
            if (!c.MINDL.Has(pile, node)) continue;
            for (const auto& entry : c.MINDL.at({pile, node})) {
                if (entry.sourcePile < 1 || entry.sourcePile > c.NPH) continue;
                const auto& columns = index[static_cast<std::size_t>(entry.sourcePile - 1)];
                if (entry.source < 1 || static_cast<std::size_t>(entry.source) > columns.size()) continue;
                const std::ptrdiff_t col = columns[static_cast<std::size_t>(entry.source - 1)];
                if (col < 0) continue;
                // Symmetric part: half to (r, col), half to (col, r).
                const double v = 0.5 * w * entry.values[8];
                M[r * n + static_cast<std::size_t>(col)] += v;
                M[static_cast<std::size_t>(col) * n + r] += v;
            }
        }
    }
    const lapack_int status = LAPACKE_dpotrf(LAPACK_COL_MAJOR, 'L', static_cast<lapack_int>(n), M.data(),
                                             static_cast<lapack_int>(n));
    return status <= 0;
}

void InteractionIteration::CheckStability(TavrinCommon& c) const {
    if (!active_ || !converged_ || c.LVEC != 1 || c.INCCNT != 1 || StableSoil(c)) return;
    PileSolution::WriteTwice(
        c, c.NF14, c.NF16,
        "(/,' **** SR/LODLOP : The springs and the interaction are not a stable soil,',' ID =',i5,/,"
        "' LVEC,INC=',2i5,/,"
        "' Explanation     : Some combination of the vertical soil reactions of the',/,"
        "'                   elements does negative work on the springs in series',/,"
        "'                   with the interaction between the piles: the springs',/,"
        "'                   are stiffer than the elastic continuum of the',/,"
        "'                   interaction modulus allows. The increment converged to',/,"
        "'                   the one solution of its equations, but that is not a',/,"
        "'                   stable equilibrium: the settlements of the piles',/,"
        "'                   relative to each other are not to be trusted.',/,"
        "' Proposed action : Check ESOL0, ESOL1 (VASKOL input) against the t-z curves;',/,"
        "'                   use INTER 2 (springs from the continuum) or a larger',/,"
        "'                   pile spacing.')",
        680, c.LVEC, c.INCCNT);
}

}  // namespace LoadLoop
