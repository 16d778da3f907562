/*
 * Assembles and solves the linear equations that tie the pile heads together for one load step,
 * working on the shared TavrinCommon state. DUMHED folds the head stiffness (SHEAD) and head loads
 * (LHEAD) of each tied pile into its dummy master head, a pile with no elements, by a rigid-body
 * offset. BUILD_TBLN builds a system with 6 equations per interface node: either one independent
 * pile block per node, or superstructure blocks plus the connected piles' head stiffness when JACK
 * is set. SOLVER solves that system and writes global head displacements (DSPHDI slot 1), the
 * displacements of tied piles and the head forces (FHEAD), with local-axis copies in slot 2.
 * DUMHED has to run before SOLVER if the dummy heads are to carry their tied piles' terms.
 */
#include "tavrin/solution/InterfaceEquations.hpp"

#include <cblas.h>
#include <lapacke.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/FemRuntime.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/solution/Superstructure.hpp"

using PileSolution::EndRun;
using PileSolution::Trace;

namespace {

// The force k of a unit head displacement r of pile p: value (r - 1) +
// 6 (k - 1) of SHEAD, which holds the head stiffness row-major.
double& Sh(TavrinCommon& c, int p, int r, int k) { return c.SHEAD[static_cast<std::size_t>(p - 1)][(r - 1) + 6 * (k - 1)]; }
// Head load component k of pile p, 1-based like the other accessors; it is subtracted from the
// scaled PHEAD term to form the right-hand side.
double& Lh(TavrinCommon& c, int p, int k) { return c.LHEAD[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(k - 1)]; }
// Head load component k of pile p, scaled by DQTOT wherever it enters the right-hand side.
double& Ph(TavrinCommon& c, int p, int k) { return c.PHEAD[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(k - 1)]; }
// Head displacement component k of pile p: slot 1 holds global axes and slot 2 the pile's local
// axes, which SOLVER derives from slot 1.
double& Dsp(TavrinCommon& c, int slot, int k, int p) {
    return c.DSPHDI[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(k - 1)];
}
// Head force component k of pile p, with the same slot layout as Dsp.
double& Frc(TavrinCommon& c, int slot, int k, int p) {
    return c.FHEAD[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(k - 1)];
}
// Coordinate of pile p's first node along axis 0 (x), 1 (y) or 2 (z); a pile with no node data
// reads as 0.
double Head(const TavrinCommon& c, int axis, int p) {
    const auto& v = axis == 0 ? c.XNOD : axis == 1 ? c.YNOD : c.ZNOD;
    const std::size_t i = static_cast<std::size_t>(p - 1);
    return i < v.size() && !v[i].empty() ? v[i][0] : 0.0;
}

// A pile is independent when it has no master (MASPIL 0) or is its own master, so it owns a block
// of equations.
bool Independent(const TavrinCommon& c, int j) {
    const int m = c.MASPIL[static_cast<std::size_t>(j - 1)];
    return m == 0 || m == j;
}

// The interface nodes: the support nodes with a superstructure, otherwise
// the independent piles in pile order.
int InterfaceNodes(const TavrinCommon& c) {
    // A negative NCONN counts as zero nodes, which gives an empty system.
    if (c.JACK != 0) return std::max(0, c.NCONN);
    int n = 0;
    for (int j = 1; j <= c.NPH; ++j)
        if (Independent(c, j)) ++n;
    return n;
}

// Each of the six lines prints the six SHEAD values stored under k, which are contiguous, followed
// by right-hand-side entry e + k.
void StiffnessPrint(TavrinCommon& c, int node, int p, const std::vector<double>& X, int e) {
    fem::common_write write(c);
    write(c.NF16, "(/,/,' STIFFNESSES AND LOADS  SUPPORT,PILE=',2i5,/,' ')"), node, p;
    for (int k = 1; k <= 6; ++k) {
        auto w = write(c.NF16, "(1p,6e11.3,e13.3)");
        for (int r = 1; r <= 6; ++r) w, Sh(c, p, r, k);
        w, X[static_cast<std::size_t>(e + k - 1)];
    }
}

// The matrix interface file name as ERRWRN reports it: IFNAME(1, 5).
std::string MatrixFileName(const TavrinCommon& c) { return c.IFNAME(1, 5); }

// Never returns. It reports through ERRWRN with status 1, ends the run with -1, then throws, so
// callers need no code after it.
[[noreturn]] void Report(TavrinCommon& c, const std::string& text1, const std::string& text2,
                         const std::vector<std::string>& items, const std::vector<int>& values) {
    const int status = 1;
    ERRWRN(c, {"BUILD_TBLN"}, text1, text2, items, values, static_cast<int>(items.size()), MatrixFileName(c), status);
    EndRun(c, -1);
    throw Common::FailedanalysisException();
}

}  // namespace

// Only piles without elements (NELPIL 0) are handled; each one's SHEAD and LHEAD are rebuilt from
// its tied piles and its own springs.
void DUMHED(TavrinCommon& c) {
    for (int d = 1; d <= c.NPH; ++d) {
        const std::size_t di = static_cast<std::size_t>(d - 1);
        if (c.NELPIL[di] != 0) continue;
        Trace(c, 31, d);
        // Resetting first means a repeated call rebuilds the sums instead of adding the tied piles
        // a second time.
        c.SHEAD[di].fill(0.0);
        c.LHEAD[di].fill(0.0);
        for (int j = 1; j <= c.NPH; ++j) {
            // Only piles whose master is d contribute, and d never adds itself.
            if (j == d || c.MASPIL[static_cast<std::size_t>(j - 1)] != d) continue;
            // (a, b, cz) is the offset from d's head to j's head.
            const double a = Head(c, 0, j) - Head(c, 0, d);
            const double b = Head(c, 1, j) - Head(c, 1, d);
            const double cz = Head(c, 2, j) - Head(c, 2, d);
            Lh(c, d, 1) += Lh(c, j, 1);
            Lh(c, d, 2) += Lh(c, j, 2);
            Lh(c, d, 3) += Lh(c, j, 3);
            // The moments gain the offset crossed with j's force, e.g. x: b Fz - cz Fy; with cz =
            // 2 and Fy = 3, Mx falls by 6.
            Lh(c, d, 4) += Lh(c, j, 4) + b * Lh(c, j, 3) - cz * Lh(c, j, 2);
            Lh(c, d, 5) += Lh(c, j, 5) + cz * Lh(c, j, 1) - a * Lh(c, j, 3);
            Lh(c, d, 6) += Lh(c, j, 6) + a * Lh(c, j, 2) - b * Lh(c, j, 1);
            // The displacement of j's head is E times that of d's head.
            double E[6][6] = {};
            for (int k = 0; k < 6; ++k) E[k][k] = 1.0;
            // E holds the rotation-to-translation terms of a rigid link; with cz = 2, j moves in x
            // by d's x displacement plus 2 times d's y rotation.
            E[0][4] = cz;
            E[0][5] = -b;
            E[1][3] = -cz;
            E[1][5] = a;
            E[2][3] = b;
            E[2][4] = -a;
            double SE[6][6];
            // SE = S_j E, with S_j read as Sh(j, row, column).
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 6; ++k) {
                    double s = 0.0;
                    for (int m = 0; m < 6; ++m) s += Sh(c, j, r + 1, m + 1) * E[m][k];
                    SE[r][k] = s;
                }
            // d's stiffness gains E^T S_j E, which is j's stiffness carried to d's head.
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 6; ++k) {
                    double s = 0.0;
                    for (int m = 0; m < 6; ++m) s += E[m][r] * SE[m][k];
                    Sh(c, d, r + 1, k + 1) += s;
                }
        }
        // The dummy head's own springs, kept in its axis matrices.
        double v[18];
        // v collects nine values from each axis matrix, but only v[0..17] are used below.
        for (int k = 0; k < 9; ++k) {
            v[k] = c.PILAX[di][static_cast<std::size_t>(k)];
            v[9 + k] = c.PILAX2[di][static_cast<std::size_t>(k)];
        }
        // NODVAL kinds are grown so that pile di has at least one node entry before it is written.
        for (auto& kind : c.NODVAL) {
            if (kind.size() < static_cast<std::size_t>(c.NPH)) kind.resize(static_cast<std::size_t>(c.NPH));
            if (kind[di].empty()) kind[di].resize(1);
        }
        for (int k = 0; k < 6; ++k) {
            c.NODVAL[0][di][0][static_cast<std::size_t>(k)] = v[k];
            c.NODVAL[2][di][0][static_cast<std::size_t>(k)] = v[6 + k];
            c.NODVAL[1][di][0][static_cast<std::size_t>(k)] = v[12 + k];
        }
        // Example with k1 = 10, k2 = 0.5, k3 = 2 and DQTOT = 0.1: the load falls by (5 + 2) * 0.1
        // = 0.7 and the diagonal stiffness rises by 10.
        for (int k = 1; k <= 6; ++k) {
            const double k1 = v[k - 1], k3 = v[6 + k - 1], k2 = v[12 + k - 1];
            Lh(c, d, k) -= (k1 * k2 + k3) * c.DQTOT;
            Sh(c, d, k, k) += k1;
        }
    }
}

std::vector<std::vector<double>> BUILD_TBLN(TavrinCommon& c, std::vector<double>& X) {
    const int nodes = InterfaceNodes(c);
    const std::size_t n = static_cast<std::size_t>(6) * static_cast<std::size_t>(nodes);
    // X is only grown, never shrunk, so SOLVER's larger buffer keeps its size.
    if (X.size() < n) X.resize(n, 0.0);
    // Each inner vector is a column of A, and all entries start at zero, so blocks that are never
    // written stay zero.
    std::vector<std::vector<double>> rows(n, std::vector<double>(n, 0.0));
    // A(i, j), 1-based, is rows[j - 1][i - 1].
    auto A = [&](std::size_t i, std::size_t j) -> double& { return rows[j - 1][i - 1]; };

    // Without a superstructure the matrix is block-diagonal, with one 6 x 6 block per independent
    // pile in pile order.
    if (c.JACK == 0) {
        c.IERR = 0;
        int e = 0;
        for (int j = 1; j <= c.NPH; ++j) {
            if (!Independent(c, j)) continue;
            // Right-hand side: the scaled head load minus LHEAD.
            for (int k = 1; k <= 6; ++k) X[static_cast<std::size_t>(e + k - 1)] = Ph(c, j, k) * c.DQTOT - Lh(c, j, k);
            // SHEAD holds the head stiffness row-major (the force h of a
            // unit displacement j is Sh(j, h)).
            for (int r = 1; r <= 6; ++r)
                for (int k = 1; k <= 6; ++k) A(static_cast<std::size_t>(e + r), static_cast<std::size_t>(e + k)) = Sh(c, j, k, r);
            // MISC(1) == 2 asks for a print of each block with its right-hand side.
            if (c.MISC(1) == 2) StiffnessPrint(c, j, j, X, e);
            // Each independent pile takes six equations; SOLVER reads the solution back in the
            // same order.
            e += 6;
        }
        return rows;
    }

    const auto sup = InterfaceEquations::SuperstructureOf(c);
    // Report does not return, so sup is non-null from here on.
    if (!sup)
        Report(c, "NOT FOUND MATRIX CONTROL DATA FOR STIFFNES FOR SUPER-", "STRUCT. WHEN READING FROM MATRIX INTERFACE FILE.",
               {}, {});
    const double* T = c.TRAMAT.data();
    // Only blocks (o, h) with o <= h are built; SOLVER mirrors the ones below the diagonal.
    for (int h = 1; h <= nodes; ++h) {
        for (int o = 1; o <= h; ++o) {
            bool reversed = false;
            int nodeI = 0, nodeJ = 0;
            const std::vector<double> values = sup->StiffnessBlock(o, h, reversed, nodeI, nodeJ);
            // Report never returns, so the FromSolver, empty and wrong-count messages are tried in
            // that order and only one is written.
            if (values.size() != 36) {
                const std::vector<std::string> items{"NODE I:", "DEGREES OF FREEDOM:", "NODE J:", "DEGREES OF FREEDOM:"};
                const std::vector<int> ints{nodeI, 6, nodeJ, 6};
                if (sup->FromSolver())
                    Report(c, "Failed reading stiffnessmatrix from Murlen", "Murlen failed, see Murlen.lis for details ", items,
                           ints);
                // Without a block (no AMDSTIFF card of the pair) the count of
                // 6 above would contradict the text: say what is missing, or
                // how many values the block has.
                if (values.empty())
                    Report(c, "NOT FOUND STIFFNESS MATRIX BLOCK (AMDSTIFF) FOR STRUCT.",
                           "WHEN READING FROM MATRIX INTERFACE FILE.", {"NODE I:", "NODE J:"}, {nodeI, nodeJ});
                Report(c, "NUMBER OF DEGREES OF FREEDOM IS NOT 6 FOR STRUCT.", "WHEN READING FROM MATRIX INTERFACE FILE.",
                       {"NODE I:", "NODE J:", "NUMBER OF VALUES (6 X 6 = 36 EXPECTED):"},
                       {nodeI, nodeJ, static_cast<int>(std::min<std::size_t>(values.size(), 2147483647))});
            }
            // M(r, k), 0-based, column-major; the values run row by row
            // (column by column for a reversed pair).
            double M[36];
            // A reversed pair is read transposed, e.g. for r = 0 and k = 1 it takes values[6]
            // instead of values[1].
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 6; ++k)
                    M[r + 6 * k] = reversed ? values[static_cast<std::size_t>(6 * k + r)] : values[static_cast<std::size_t>(6 * r + k)];
            // NOTRAN nonzero keeps the blocks in the superstructure's axes.
            if (c.NOTRAN == 0) {
                // Into the pile-group axes: M' = T^T M T, with TRAMAT holding
                // the direction cosines transposed; a load goes f' = T^T f.
                double W[36], R[36];
                // W = T^T M, then R = W T.
                cblas_dgemm(CblasColMajor, CblasTrans, CblasNoTrans, 6, 6, 6, 1.0, T, 6, M, 6, 0.0, W, 6);
                cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, 6, 6, 6, 1.0, W, 6, T, 6, 0.0, R, 6);
                std::copy(R, R + 36, M);
                // A nonzero IERR at this point ends the run.
                if (c.IERR != 0) {
                    EndRun(c, c.IERR);
                    throw Common::FailedanalysisException();
                }
            }
            // Each block enters transposed, A(o-row k, h-column r) = M(r, k), the same convention
            // as the pile blocks, where A(e + r, e + k) = Sh(k, r).
            for (int r = 0; r < 6; ++r)
                for (int k = 0; k < 6; ++k)
                    A(static_cast<std::size_t>(6 * (o - 1) + k + 1), static_cast<std::size_t>(6 * (h - 1) + r + 1)) = M[r + 6 * k];
        }
        // CONPIL gives the pile attached to interface node h; its loads and head stiffness belong
        // to that node's equations.
        const int p = c.CONPIL[static_cast<std::size_t>(h - 1)];
        const int e = 6 * (h - 1);
        for (int k = 1; k <= 6; ++k) X[static_cast<std::size_t>(e + k - 1)] = Ph(c, p, k) * c.DQTOT - Lh(c, p, k);
        // The pile's head stiffness is added on top of the superstructure's diagonal block for
        // node h.
        for (int r = 1; r <= 6; ++r)
            for (int k = 1; k <= 6; ++k) A(static_cast<std::size_t>(e + r), static_cast<std::size_t>(e + k)) += Sh(c, p, k, r);
        if (c.IERR != 0) {
            fem::common_write write(c);
            // The message goes to both units NF14 and NF16.
            for (int unit : {c.NF14, c.NF16}) write(unit, "(/,' ERROR OCCURED IN SR/BUILD_TBLN  PILE,LOCATION =',2i5)"), p, 1;
            EndRun(c, c.IERR);
            throw Common::FailedanalysisException();
        }
        if (c.MISC(1) == 2) {
            const std::size_t hi = static_cast<std::size_t>(h - 1);
            // The print uses the support node number from SUPNOD when one exists, otherwise the
            // interface node index.
            StiffnessPrint(c, hi < c.SUPNOD.size() ? c.SUPNOD[hi] : h, p, X, e);
        }
    }
    return rows;
}

void SOLVER(TavrinCommon& c) {
    fem::common_write write(c);
    const int nodes = InterfaceNodes(c);
    const std::size_t n = static_cast<std::size_t>(6) * static_cast<std::size_t>(nodes);
    // X is at least 6 * NPH long, so every pile's slot fits as well as the n equations.
    std::vector<double> X(std::max(n, static_cast<std::size_t>(6) * static_cast<std::size_t>(std::max(0, c.NPH))), 0.0);
    const std::vector<std::vector<double>> rows = BUILD_TBLN(c, X);

    // Because each row of rows is a column of A, the copy gives A in column-major order. B starts
    // as the right-hand side and LAPACK overwrites it with the solution.
    std::vector<double> A(n * n), B(X.begin(), X.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t j = 0; j < n; ++j) std::copy(rows[j].begin(), rows[j].end(), A.begin() + static_cast<std::ptrdiff_t>(j * n));
    auto a = [&](std::size_t i, std::size_t j) -> double& { return A[i + n * j]; };
    // Indices 7 and 11 (0-based) both fall in node 1, since 7 / 6 == 11 / 6.
    const auto sameNode = [](std::size_t i, std::size_t j) { return i / 6 == j / 6; };

    // The pile-head blocks are full 6 x 6 matrices, as the unit solutions give
    // them (the lateral coupling of a pile in soil is slightly unsymmetric);
    // with an unsymmetric block the equations are solved by LU, otherwise by
    // Cholesky.
    bool unsymmetric = false;
    // Only the diagonal blocks are compared, using exact equality; the blocks below them are still
    // zero at this point.
    for (std::size_t j = 0; j < n && !unsymmetric; ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (sameNode(i, j) && a(i, j) != a(j, i)) {
                unsymmetric = true;
                break;
            }
    // The full matrix: the blocks between nodes from the upper triangle.
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = j + 1; i < n; ++i)
            if (!sameNode(i, j) || !unsymmetric) a(i, j) = a(j, i);
    // A0 keeps the unfactored matrix because the factorization overwrites A.
    const bool residual = c.MISC(1) == 1;
    const std::vector<double> A0 = residual ? A : std::vector<double>();

    int status = 0;
    // With no equations, status stays 0 and nothing is solved.
    if (n > 0) {
        const lapack_int N = static_cast<lapack_int>(n);
        if (unsymmetric) {
            // The system must still be positive definite (no head that gives
            // way): the Cholesky factorization of its symmetric part checks it.
            std::vector<double> S(A);
            // The upper triangle of S becomes the average (a_ij + a_ji) / 2; dpotrf with 'U' reads
            // only that triangle.
            for (std::size_t j = 0; j < n; ++j)
                for (std::size_t i = 0; i < j; ++i) S[i + n * j] = 0.5 * (a(i, j) + a(j, i));
            // A positive status means the leading minor of that order is not positive definite,
            // and the LU step is then skipped.
            status = LAPACKE_dpotrf(LAPACK_COL_MAJOR, 'U', N, S.data(), N);
            std::vector<lapack_int> pivots(n);
            if (status == 0) status = LAPACKE_dgetrf(LAPACK_COL_MAJOR, N, N, A.data(), N, pivots.data());
            if (status == 0) status = LAPACKE_dgetrs(LAPACK_COL_MAJOR, 'N', N, 1, A.data(), N, pivots.data(), B.data(), N);
        } else {
            status = LAPACKE_dpotrf(LAPACK_COL_MAJOR, 'U', N, A.data(), N);
            if (status == 0) status = LAPACKE_dpotrs(LAPACK_COL_MAJOR, 'U', N, 1, A.data(), N, B.data(), N);
        }
    }
    // Any nonzero status from dpotrf, dgetrf or the solves ends the run, with the status passed on
    // to EndRun.
    if (status != 0) {
        for (int unit : {c.NF14, c.NF16})
            write(unit, "(/ , ' **** SR/SOLVER  : An error condition was detected,',' Explanation     : Negative "
                        "diagonal term in -A- matrix.   ', / ,' Proposed action : Check for large displacements "
                        "(failure).', / , '                   Check for zero soil spring factors.')");
        EndRun(c, status);
        throw Common::FailedanalysisException();
    }

    if (residual) {
        // The largest residual |A x - b| of the solved equations.
        c.EQNERR = 0.0;
        int equation = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double s = 0.0;
            // X still holds the right-hand side, since only B was overwritten.
            for (std::size_t j = 0; j < n; ++j) s += A0[i + n * j] * B[j];
            const double r = std::abs(s - X[i]);
            // Using >= lets ties go to the later equation, so a zero residual everywhere reports
            // equation n.
            if (r >= c.EQNERR) {
                c.EQNERR = r;
                equation = static_cast<int>(i + 1);
            }
        }
        write(c.NF16, "(5x,' EQUATION SOLUTION ERROR   ELM , ERR =',i5,e12.3)"), equation, c.EQNERR;
    }

    // Head displacements of the interface nodes.
    if (c.JACK != 0) {
        // In a jacket run, interface node k maps to pile CONPIL[k].
        for (int k = 1; k <= nodes; ++k) {
            const int p = c.CONPIL[static_cast<std::size_t>(k - 1)];
            for (int f = 1; f <= 6; ++f) Dsp(c, 1, f, p) = B[static_cast<std::size_t>(6 * (k - 1) + f - 1)];
        }
    } else {
        std::size_t e = 0;
        for (int j = 1; j <= c.NPH; ++j) {
            if (!Independent(c, j)) continue;
            for (int f = 1; f <= 6; ++f) Dsp(c, 1, f, j) = B[e + static_cast<std::size_t>(f - 1)];
            e += 6;
        }
    }
    // Tied piles move with their masters as rigid bodies.
    if (c.IDUMMY != 0) {
        for (int i = 1; i <= c.NPH; ++i) {
            const int m = c.MASPIL[static_cast<std::size_t>(i - 1)];
            // Masters that are zero, self or outside 1..NPH are skipped.
            if (m <= 0 || m == i || m > c.NPH) continue;
            const double dx = Head(c, 0, i) - Head(c, 0, m);
            const double dy = Head(c, 1, i) - Head(c, 1, m);
            const double dz = Head(c, 2, i) - Head(c, 2, m);
            double u[6];
            for (int f = 0; f < 6; ++f) u[f] = Dsp(c, 1, f + 1, m);
            // Translation gains rotation crossed with the offset; e.g. dz = 2 and y rotation 0.01
            // add 0.02 to x.
            Dsp(c, 1, 1, i) = u[0] - dy * u[5] + dz * u[4];
            Dsp(c, 1, 2, i) = u[1] + dx * u[5] - dz * u[3];
            Dsp(c, 1, 3, i) = u[2] + dy * u[3] - dx * u[4];
            for (int f = 4; f <= 6; ++f) Dsp(c, 1, f, i) = u[f - 1];
        }
    }
    // Fills slot 2 from slot 1 using the transpose of the 3 x 3 PILAX matrix (stored
    // column-major), once for the translations (l = 0) and once for the rotations (l = 1).
    auto local = [&](double& (*value)(TavrinCommon&, int, int, int), int i) {
        const auto& ax = c.PILAX[static_cast<std::size_t>(i - 1)];
        for (int l = 0; l < 2; ++l)
            for (int j = 1; j <= 3; ++j) {
                double s = 0.0;
                for (int k = 1; k <= 3; ++k) s += ax[static_cast<std::size_t>((k - 1) + 3 * (j - 1))] * value(c, 1, 3 * l + k, i);
                value(c, 2, 3 * l + j, i) = s;
            }
    };
    // Only piles with elements get local displacements.
    for (int i = 1; i <= c.NPH; ++i)
        if (c.NELPIL[static_cast<std::size_t>(i - 1)] != 0) local(Dsp, i);
    // Global head forces: the head stiffness applied to the head
    // displacement plus LHEAD.
    for (int i = 1; i <= c.NPH; ++i)
        for (int h = 1; h <= 6; ++h) {
            double s = 0.0;
            // Force h sums Sh(i, j, h) times displacement j, so every pile, tied or dummy, gets a
            // head force.
            for (int j = 1; j <= 6; ++j) s += Sh(c, i, j, h) * Dsp(c, 1, j, i);
            Frc(c, 1, h, i) = s + Lh(c, i, h);
        }
    // The print comes before the local conversion of the forces, so FRC GL shows global values.
    if (c.MISC(7) == 1) {
        for (int i = 1; i <= c.NPH; ++i) {
            write(c.NF16, "(/,' PILE HEAD NUMBER =',i5,4x,'PRINT FROM SR/SOLVER1')"), i;
            {
                auto w = write(c.NF16, "(/,' VECTOR',1p,6e12.4)");
                for (int k = 1; k <= 6; ++k) w, Ph(c, i, k) * c.DQTOT - Lh(c, i, k);
            }
            {
                auto w = write(c.NF16, "(' FRC GL',1p,6e12.4)");
                for (int k = 1; k <= 6; ++k) w, Frc(c, 1, k, i);
            }
            {
                auto w = write(c.NF16, "(' DSP GL',1p,6e12.4)");
                for (int k = 1; k <= 6; ++k) w, Dsp(c, 1, k, i);
            }
            if (c.NELPIL[static_cast<std::size_t>(i - 1)] != 0) {
                auto w = write(c.NF16, "(' DSP LC',1p,6e12.4)");
                for (int k = 1; k <= 6; ++k) w, Dsp(c, 2, k, i);
            }
        }
    }
    // Local head forces are made last, and only for piles with elements.
    for (int i = 1; i <= c.NPH; ++i)
        if (c.NELPIL[static_cast<std::size_t>(i - 1)] != 0) local(Frc, i);
}
