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
    active_ = false;
    converged_ = true;
}

void InteractionIteration::Before(const TavrinCommon& c) {
    x_.clear();
    if (!Applies(c)) return;
    EachInput(c, [&](std::size_t p, std::size_t h, std::size_t k) { x_.push_back(c.SOILLC[p][h][k]); });
}

void InteractionIteration::After(TavrinCommon& c) {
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

void InteractionIteration::ReportUnconverged(TavrinCommon& c) const {
    if (!active_ || converged_) return;
    PileSolution::WriteTwice(
        c, c.NF14, c.NF16,
        "(/,' **** SR/LODLOP : The interaction iteration did not converge, ID =',i5,/,"
        "' LVEC,INC,ITER,RESIDUAL=',3i5,1p,e12.4,/,"
        "' Explanation     : The soil displacements of the Mindlin interaction and the',/,"
        "'                   soil reactions that make them still differ by RESIDUAL',/,"
        "'                   (relative): the results of this increment are those of',/,"
        "'                   the last iteration, not an equilibrium.',/,"
        "' Proposed action : Give MAXIT room (100 to 200) and smaller increments; check',/,"
        "'                   that the t-z and p-y springs are not far stiffer than the',/,"
        "'                   elastic continuum of the interaction modulus ESOL0, ESOL1',/,"
        "'                   (INTER 2 takes the springs from that continuum).')",
        670, c.LVEC, c.INCCNT, c.ITER, residual_);
}

}  // namespace LoadLoop
