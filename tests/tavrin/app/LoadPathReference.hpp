#pragma once
// An independent reference for the load paths of a single pile: a small
// axial load-transfer solver (axial bar elements, t-z springs along the
// shaft, a Q-z spring under the tip) and a small lateral solver (Euler-
// Bernoulli beam elements on p-y springs), both on the curves of a soil data
// file "VASKOL.VRX" read here from its records. Nothing of the analysis
// program is called.
//
// The pile model is the analysis's: the soil reaction per unit length varies
// linearly along an element between the values of its two nodes (t-z: the
// curve's stress times pi D, p-y: times D), a node takes the curves of the
// first layer whose bottom lies below it and has springs only when it lies
// below the scour level, the tip spring takes the Q-z stress times the tip
// area. With the reaction so interpolated, linear bar elements and cubic beam
// elements with their consistent nodal loads give the exact nodal values of
// the continuous bar and beam, so the reference and the program solve the
// same discrete problem by different means.
//
// The spring rule: a spring follows its curve (the backbone) while it is
// loaded further; it unloads and reloads along its initial stiffness k0 (the
// steepest slope of the curve between its two peaks); a spring reloaded
// towards an earlier extreme climbs back along k0 to the point it left and
// then follows the backbone again, so one unloaded from a falling branch
// climbs no higher than that branch. Loaded past zero into the other
// direction, it yields when it meets the other branch of the curve moved by
// the slip of the first direction, and loaded back it climbs along k0 to the
// point it left on the first branch, moved by the slip of the second (an
// elastic-plastic spring whose hardening or softening in each direction is
// its backbone's; a backbone without resistance on one side slips there).
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace loadpath {

// A curve: displacements strictly increasing, resistances (stresses); the
// origin is one of its points.
struct Curve {
    std::vector<double> x, y;

    double At(double u) const {
        if (x.empty()) return 0.0;
        if (u <= x.front()) return y.front();
        if (u >= x.back()) return y.back();
        const auto hi = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), u) - x.begin());
        const std::size_t lo = hi - 1;
        return y[lo] + (y[hi] - y[lo]) * (u - x[lo]) / (x[hi] - x[lo]);
    }
    double Slope(double u) const {
        if (x.size() < 2 || u <= x.front() || u >= x.back()) return 0.0;
        auto hi = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), u) - x.begin());
        hi = std::min(hi, x.size() - 1);
        return (y[hi] - y[hi - 1]) / (x[hi] - x[hi - 1]);
    }
    // The steepest slope between the most negative and the most positive
    // resistance (the initial stiffness of a concave curve).
    double InitialStiffness() const {
        if (x.size() < 2) return 0.0;
        const auto lo = static_cast<std::size_t>(std::min_element(y.begin(), y.end()) - y.begin());
        const auto hi = static_cast<std::size_t>(std::max_element(y.begin(), y.end()) - y.begin());
        double k = 0.0;
        for (std::size_t i = lo; i < hi; ++i) k = std::max(k, (y[i + 1] - y[i]) / (x[i + 1] - x[i]));
        return k;
    }
    Curve Scaled(double f) const {
        Curve c = *this;
        for (double& v : c.y) v *= f;
        return c;
    }
};

// One spring with its history. `Trial` evaluates a displacement from the
// committed state without changing it; `Commit` makes that state the
// spring's.
class Spring {
public:
    Spring() = default;
    explicit Spring(Curve c) : curve_(std::move(c)), k0_(curve_.InitialStiffness()) {}

    struct State {
        double force = 0.0, tangent = 0.0, xbP = 0.0, xbN = 0.0;
    };

    State Trial(double u) const {
        State s{0.0, 0.0, xbP_, xbN_};
        if (!(k0_ > 0.0)) return s;
        const double slipP = xbP_ - curve_.At(xbP_) / k0_;  // plastic slip in the positive direction
        const double slipN = curve_.At(xbN_) / k0_ - xbN_;  // and in the negative one
        const double onP = u + slipN, onN = u - slipP;
        if (onP > xbP_) {
            s.force = curve_.At(onP);
            s.tangent = curve_.Slope(onP);
            s.xbP = onP;
        } else if (onN < xbN_) {
            s.force = curve_.At(onN);
            s.tangent = curve_.Slope(onN);
            s.xbN = onN;
        } else {
            s.force = k0_ * (u - (slipP - slipN));
            s.tangent = k0_;
        }
        return s;
    }
    void Commit(double u) {
        const State s = Trial(u);
        xbP_ = s.xbP;
        xbN_ = s.xbN;
    }
    double InitialStiffness() const { return k0_; }

private:
    Curve curve_;
    double k0_ = 0.0;
    double xbP_ = 0.0, xbN_ = 0.0;  // farthest backbone points reached on each side
};

// ---------------------------------------------------------------------------
// The soil data file
// ---------------------------------------------------------------------------

struct SoilLayer {
    double zBottom = 0.0;
    // Per diameter index (from 0): p-y, t-z and Q-z curves.
    std::vector<Curve> py, tz, qz;
};

struct Soil {
    std::vector<double> diameters;
    std::vector<SoilLayer> layers;

    // The layer of a node at level z: the first whose bottom lies below it.
    const SoilLayer& LayerAt(double z) const {
        for (const auto& l : layers)
            if (z - l.zBottom < 1.0e-6) return l;
        throw std::runtime_error("node below the last soil layer");
    }
    // The diameter index nearest to d (half-way to the larger).
    std::size_t DiameterIndex(double d) const {
        for (std::size_t k = 0; k + 1 < diameters.size(); ++k)
            if (d < (diameters[k] + diameters[k + 1]) / 2.0) return k;
        return diameters.empty() ? 0 : diameters.size() - 1;
    }
};

// Reads the records of the first profile of a soil data file: a record is a
// name in columns 1-8 and its numbers on that line and the lines after it
// that begin with blanks; the date record is followed by as many text lines
// as its third number says, the profile record by two.
inline Soil ReadSoil(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::pair<std::string, std::vector<double>>> records;
    std::string line;
    int textLines = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (textLines > 0) {
            --textLines;
            continue;
        }
        const bool named = !line.empty() && line[0] != ' ';
        std::istringstream fields(named ? line.substr(std::min<std::size_t>(8, line.size())) : line);
        if (named) records.push_back({line.substr(0, std::min<std::size_t>(8, line.size())), {}});
        if (records.empty()) continue;
        double v = 0.0;
        while (fields >> v) records.back().second.push_back(v);
        const std::string& name = records.back().first;
        if (named && name.rfind("DATE", 0) == 0 && records.back().second.size() >= 3)
            textLines = static_cast<int>(records.back().second[2]);
        if (named && name == "TSOILPRF") textLines = 2;
    }
    Soil soil;
    std::map<int, SoilLayer> layers;
    for (const auto& [name, v] : records) {
        if (name == "RDSOILDI" && v.size() >= 4 && v[1] == 1.0) soil.diameters.push_back(v[3]);
        if (name == "RVSOILAY" && v.size() >= 4 && v[1] == 1.0) layers[static_cast<int>(v[2])].zBottom = v[3];
        const bool py = name == "RVSOILPY", tz = name == "RVSOILTZ", qz = name == "RVSOILQZ";
        if ((py || tz || qz) && v.size() >= 8 && v[1] == 1.0) {
            const auto d = static_cast<std::size_t>(v[2]);
            const int L = static_cast<int>(v[3]);
            const auto n = static_cast<std::size_t>(v[7]);
            if (d < 1 || v.size() < 8 + 2 * n) throw std::runtime_error("short curve record " + name);
            Curve c;
            for (std::size_t i = 0; i < n; ++i) {
                c.y.push_back(v[8 + 2 * i]);
                c.x.push_back(v[9 + 2 * i]);
            }
            auto& list = py ? layers[L].py : tz ? layers[L].tz : layers[L].qz;
            if (list.size() < d) list.resize(d);
            list[d - 1] = c;
        }
    }
    for (auto& [index, layer] : layers) soil.layers.push_back(layer);
    return soil;
}

// ---------------------------------------------------------------------------
// Banded solution without pivoting (a pile's iteration matrix is banded; a
// vanishing pivot counts as no equilibrium)
// ---------------------------------------------------------------------------

// A square matrix of half bandwidth w, held by its band.
class Band {
public:
    Band() = default;
    Band(std::size_t n, std::size_t w) : n_(n), w_(w), a_(n * (2 * w + 1), 0.0) {}
    double& operator()(std::size_t i, std::size_t j) { return a_[i * (2 * w_ + 1) + j + w_ - i]; }
    std::size_t size() const { return n_; }
    std::size_t width() const { return w_; }

private:
    std::size_t n_ = 0, w_ = 0;
    std::vector<double> a_;
};

// Solves A x = b; false when a pivot vanishes.
inline bool SolveBanded(Band A, std::vector<double>& b) {
    const std::size_t n = b.size(), w = A.width();
    for (std::size_t k = 0; k < n; ++k) {
        if (!(std::fabs(A(k, k)) > 0.0) || !std::isfinite(A(k, k))) return false;
        for (std::size_t i = k + 1; i < std::min(n, k + w + 1); ++i) {
            const double f = A(i, k) / A(k, k);
            if (f == 0.0) continue;
            for (std::size_t j = k; j < std::min(n, k + w + 1); ++j) A(i, j) -= f * A(k, j);
            b[i] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        double s = b[k];
        for (std::size_t j = k + 1; j < std::min(n, k + w + 1); ++j) s -= A(k, j) * b[j];
        b[k] = s / A(k, k);
    }
    return true;
}

// ---------------------------------------------------------------------------
// The pile
// ---------------------------------------------------------------------------

// A straight vertical tube from the head at level zHead (Z down) in `elements`
// equal elements; E in force per area.
struct Tube {
    double diameter = 1.0, wall = 0.025, length = 30.0, zHead = 0.0, E = 2.1e8;
    int elements = 30;
    double scour = 0.0;  // level of the soil surface at the pile

    double Area() const {
        const double d = diameter - 2.0 * wall;
        return std::acos(-1.0) / 4.0 * (diameter * diameter - d * d);
    }
    double Inertia() const {
        const double d = diameter - 2.0 * wall;
        return std::acos(-1.0) / 64.0 * (std::pow(diameter, 4) - std::pow(d, 4));
    }
    double h() const { return length / elements; }
    double z(int n) const { return zHead + n * h(); }  // node n from 0
    bool InSoil(int n) const { return z(n) - scour >= 1.0e-6; }
};

// What a load path gives: the head displacement after each level, and
// whether an equilibrium was found for every level.
struct PathResult {
    std::vector<double> head;
    bool equilibrium = true;
    double lastLoad = 0.0;  // the first level without an equilibrium
};

// A pile of `dofs` freedoms per node (axial: the settlement; lateral: the
// displacement and the slope) whose nodes carry one soil spring each on
// freedom 0, acting through the consistent loads of a reaction varying
// linearly along each element (and, axially, the tip spring). `Assemble`
// adds the pile's stiffness and the springs.
class PileModel {
public:
    PileModel(const Tube& t, int dofs) : tube_(t), dofs_(dofs), u_(static_cast<std::size_t>((t.elements + 1) * dofs)) {}
    virtual ~PileModel() = default;

    // Follows the head loads of `levels` (force, and moment for a beam) from
    // the present state in load steps, `substeps` over the path (at least two
    // per level, and smaller where a step finds no equilibrium).
    PathResult Follow(const std::vector<std::array<double, 2>>& levels, int substeps = 40) {
        PathResult r;
        for (const auto& level : levels) {
            const std::array<double, 2> from = load_;
            const double span = std::max(std::fabs(level[0] - from[0]), std::fabs(level[1] - from[1]));
            // About `substeps` steps over the whole path, at least two per level.
            const int n = std::max(2, substeps / static_cast<int>(levels.size()));
            double done = 0.0;
            double step = 1.0 / n;
            while (done < 1.0 - 1e-12) {
                const double next = std::min(1.0, done + step);
                const std::array<double, 2> target{from[0] + next * (level[0] - from[0]),
                                                   from[1] + next * (level[1] - from[1])};
                if (Equilibrium(target, nullptr)) {
                    done = next;
                    load_ = target;
                    Commit();
                } else {
                    step /= 4.0;
                    if (step * span < 1e-7 * std::max(1.0, std::fabs(level[0])) || step < 1e-5) {
                        r.equilibrium = false;
                        r.lastLoad = target[0];
                        return r;
                    }
                }
            }
            r.head.push_back(u_[0]);
        }
        return r;
    }

    // Follows the head loads of `levels` from the present state in one load
    // step each, as the analysis takes its increments: every spring goes
    // from its state at the start of the step to its state at the end in
    // one stretch. On a path where a spring turns back part-way through a
    // step (a node moving on along its falling branch and then back) this
    // differs from the finer steps of `Follow`, as the analysis does with
    // fewer or more increments.
    PathResult Increments(const std::vector<std::array<double, 2>>& levels) {
        PathResult r;
        for (const auto& level : levels) {
            if (!Equilibrium(level, nullptr)) {
                r.equilibrium = false;
                r.lastLoad = level[0];
                return r;
            }
            load_ = level;
            Commit();
            r.head.push_back(u_[0]);
        }
        return r;
    }

    // The largest head force that a rising head force reaches from the
    // present state (in `steps` load steps up to `upper`, refined where a
    // step finds no equilibrium): the pile's peak along that path; `upper`
    // when it holds that.
    double Peak(double upper, int steps) {
        Follow({{upper, 0.0}}, steps);
        return load_[0];
    }

    double Head() const { return u_[0]; }

    // The head displacement at which a head displacement rising from the
    // present state in steps `du` (no head moment) first carries the head
    // force `force`, found by bisection in the step that reaches it: the
    // path of a displacement-controlled head, which passes a local peak of
    // the head force that a rising load cannot; NaN when no equilibrium is
    // found on the way or the head passes `limit`.
    double DisplacementAtForce(double force, double du, double limit) {
        double below = u_[0];
        const double scale = std::max(std::fabs(force), 1.0);
        for (double u = below + du; u <= limit; u += du) {
            double f = 0.0;
            const std::vector<double> start = u_;
            if (!Equilibrium({scale, 0.0}, &u, &f)) return std::nan("");
            if (f < force) {
                Commit();
                below = u;
                continue;
            }
            double lo = below, hi = u;
            for (int k = 0; k < 40 && hi - lo > 1e-9; ++k) {
                double mid = 0.5 * (lo + hi);
                u_ = start;
                if (!Equilibrium({scale, 0.0}, &mid, &f)) return std::nan("");
                (f < force ? lo : hi) = mid;
            }
            return 0.5 * (lo + hi);
        }
        return std::nan("");
    }

protected:
    // Freedom index of node n, freedom d.
    std::size_t I(int n, int d) const { return static_cast<std::size_t>(n * dofs_ + d); }
    // The slope freedoms of element e at its upper and its lower end (a
    // beam's nodes may carry a hinge between the element above and below).
    virtual std::size_t TopSlope(int e) const { return I(e, 1); }
    virtual std::size_t BottomSlope(int e) const { return I(e + 1, 1); }
    // Adds the structure's stiffness and the springs' consistent loads for
    // the displacements u (trial states); the tip spring too.
    virtual void Assemble(const std::vector<double>& u, Band& K,
                          std::vector<double>& f) const = 0;
    virtual void CommitSprings(const std::vector<double>& u) = 0;

    // The consistent loads of reactions r (per length, at the nodes) varying
    // linearly along each element, and their derivatives dr, on freedom 0
    // (and the rotations of a beam).
    void AddReactions(const std::vector<double>& r, const std::vector<double>& dr,
                      Band& K, std::vector<double>& f) const {
        const double L = tube_.h();
        for (int e = 0; e < tube_.elements; ++e) {
            const auto a = static_cast<std::size_t>(e), b = a + 1;
            // Work-equivalent weights of the two nodal values.
            std::vector<std::pair<std::size_t, std::array<double, 2>>> w;
            if (dofs_ == 1) {
                w = {{I(e, 0), {L / 3.0, L / 6.0}}, {I(e + 1, 0), {L / 6.0, L / 3.0}}};
            } else {
                w = {{I(e, 0), {7.0 * L / 20.0, 3.0 * L / 20.0}},
                     {TopSlope(e), {L * L / 20.0, L * L / 30.0}},
                     {I(e + 1, 0), {3.0 * L / 20.0, 7.0 * L / 20.0}},
                     {BottomSlope(e), {-L * L / 30.0, -L * L / 20.0}}};
            }
            for (const auto& [row, c] : w) {
                f[row] += c[0] * r[a] + c[1] * r[b];
                K(row, I(e, 0)) += c[0] * dr[a];
                K(row, I(e + 1, 0)) += c[1] * dr[b];
            }
        }
    }

    Tube tube_;
    int dofs_;
    std::vector<double> u_;
    std::array<double, 2> load_{0.0, 0.0};
    bool initial_ = false;  // the iteration matrix takes the springs' initial stiffnesses

private:
    void Commit() { CommitSprings(u_); }

    // The equilibrium for the head load (or, with `prescribed`, the head
    // displacement, giving the head force in `force`) from the present
    // displacements: Newton iterations, and where they do not settle (a
    // spring switching between its unloading line and a falling branch can
    // make them cycle) iterations on the initial stiffnesses; true when
    // converged.
    bool Equilibrium(const std::array<double, 2>& load, const double* prescribed, double* force = nullptr) {
        double closest = 0.0;
        initial_ = false;
        if (Iterate(load, prescribed, force, 30, closest)) return true;
        // Only where the iterations came close (cycling near an answer).
        if (closest > 1e-3) return false;
        initial_ = true;
        const bool found = Iterate(load, prescribed, force, 2000, closest);
        initial_ = false;
        return found;
    }

    // Iterations with a backtracking line search (Newton on the springs'
    // tangents, or on their initial stiffnesses with `initial_`) from the
    // present displacements; `closest` the smallest out-of-balance forces
    // met, over those at the start.
    bool Iterate(const std::array<double, 2>& load, const double* prescribed, double* force, int iterations,
                 double& closest) {
        std::vector<double> u = u_;
        const std::size_t n = u.size();
        const std::size_t w = static_cast<std::size_t>(2 * dofs_ - 1);
        if (prescribed) u[0] = *prescribed;
        const double scale = std::max({std::fabs(load[0]), std::fabs(load[1]), 1.0});
        // The rounding of the assembled forces: a few hundred times the
        // rounding of the largest sum of stiffness terms times displacements
        // (a stiff pile bent and unloaded to a small load has out-of-balance
        // forces of that order that no iteration removes), and at least the
        // largest diagonal term of the matrix times the largest displacement
        // times a few units of the last place (near a zero load the stiff
        // hinges leave more than the load's share).
        double rounding = 0.0;
        Band K;
        // The out-of-balance forces at u (and the tangent matrix in K).
        auto residual = [&](const std::vector<double>& at, std::vector<double>& r) {
            K = Band(n, w);
            std::vector<double> f(n, 0.0);
            Assemble(at, K, f);
            rounding = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                double terms = 0.0;
                for (std::size_t j = i > w ? i - w : 0; j < std::min(n, i + w + 1); ++j)
                    terms += std::fabs(K(i, j) * at[j]);
                rounding = std::max(rounding, 256.0 * std::numeric_limits<double>::epsilon() * terms);
            }
            r.assign(n, 0.0);
            double kmax = 0.0, umax = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                r[i] = -f[i];
                kmax = std::max(kmax, std::fabs(K(i, i)));
                umax = std::max(umax, std::fabs(at[i]));
            }
            rounding = std::max(rounding, 1e-13 * kmax * umax);
            r[0] += load[0];
            if (dofs_ > 1) r[1] += load[1];
            if (prescribed) {
                if (force) *force = f[0];
                r[0] = 0.0;
                for (std::size_t j = 0; j < std::min(n, w + 1); ++j) K(0, j) = K(j, 0) = 0.0;
                K(0, 0) = 1.0;
            }
            double norm = 0.0;
            for (double v : r) norm = std::max(norm, std::fabs(v));
            return norm;
        };
        std::vector<double> r;
        double norm = residual(u, r);
        const double first = norm;
        double best = norm, smallest = norm;
        int sinceBest = 0;
        for (int it = 0; it < iterations; ++it) {
            std::vector<double> du = r;
            if (!SolveBanded(K, du)) return false;
            double dmax = 0.0;
            for (double v : du) dmax = std::max(dmax, std::fabs(v));
            if (!std::isfinite(dmax)) return false;
            double alpha = 1.0;
            std::vector<double> trial(n), rt;
            double nt = 0.0;
            for (int k = 0; k < 12; ++k, alpha /= 2.0) {
                for (std::size_t i = 0; i < n; ++i) trial[i] = u[i] + alpha * du[i];
                nt = residual(trial, rt);
                if (nt < norm || initial_ || alpha * dmax < 1e-12) break;
            }
            u = trial;
            r = rt;
            norm = nt;
            if (std::fabs(u[0]) > 10.0 * tube_.diameter) return false;
            if (alpha * dmax < 1e-11 && norm < std::max(1e-9 * scale, rounding)) {
                u_ = u;
                return true;
            }
            // Given up when the out-of-balance forces have not halved in 200
            // iterations (no equilibrium near).
            smallest = std::min(smallest, norm);
            closest = smallest / std::max(first, 1e-300);
            if (norm < 0.5 * best) {
                best = norm;
                sinceBest = 0;
            } else if (++sinceBest > 200) {
                return false;
            }
        }
        return false;
    }
};

// The axial load-transfer model: freedom 0 of node n the settlement (Z down).
class AxialPile : public PileModel {
public:
    // Springs from the soil: t-z at every node below the scour level, Q-z at
    // the tip; curve multipliers fTz, fQz.
    AxialPile(const Tube& t, const Soil& soil, double fTz = 1.0, double fQz = 1.0) : PileModel(t, 1) {
        const std::size_t m = soil.DiameterIndex(t.diameter);
        for (int n = 0; n <= t.elements; ++n) {
            if (!t.InSoil(n)) {
                shaft_.emplace_back();
                continue;
            }
            shaft_.emplace_back(soil.LayerAt(t.z(n)).tz.at(m).Scaled(fTz * std::acos(-1.0) * t.diameter));
        }
        tip_ = Spring(soil.LayerAt(t.z(t.elements)).qz.at(m).Scaled(fQz * std::acos(-1.0) / 4.0 * t.diameter *
                                                                     t.diameter));
    }
    // Springs given directly (per unit length along the shaft, and the tip
    // force), for the closed forms.
    AxialPile(const Tube& t, const Curve& shaft, const Curve& tip) : PileModel(t, 1) {
        for (int n = 0; n <= t.elements; ++n) shaft_.emplace_back(t.InSoil(n) ? Spring(shaft) : Spring());
        tip_ = Spring(tip);
    }

protected:
    void Assemble(const std::vector<double>& u, Band& K,
                  std::vector<double>& f) const override {
        const double k = tube_.E * tube_.Area() / tube_.h();
        for (int e = 0; e < tube_.elements; ++e) {
            const std::size_t a = I(e, 0), b = I(e + 1, 0);
            const double d = k * (u[a] - u[b]);
            f[a] += d;
            f[b] -= d;
            K(a, a) += k;
            K(b, b) += k;
            K(a, b) -= k;
            K(b, a) -= k;
        }
        std::vector<double> r(u.size()), dr(u.size());
        for (std::size_t n = 0; n < u.size(); ++n) {
            const auto s = shaft_[n].Trial(u[n]);
            r[n] = s.force;
            dr[n] = initial_ ? shaft_[n].InitialStiffness() : s.tangent;
        }
        AddReactions(r, dr, K, f);
        const auto t = tip_.Trial(u.back());
        f.back() += t.force;
        K(u.size() - 1, u.size() - 1) += initial_ ? tip_.InitialStiffness() : t.tangent;
    }
    void CommitSprings(const std::vector<double>& u) override {
        for (std::size_t n = 0; n < u.size(); ++n) shaft_[n].Commit(u[n]);
        tip_.Commit(u.back());
    }

public:
    // The axial force (compression positive) of each element at its upper
    // end, its lower end and its mean over the element, from the present
    // displacements: the mean is EA times the strain; with the shaft's
    // reaction q varying linearly from qa to qb along the element, the force
    // falls by L (qa + qb) / 2 from end to end and its mean lies
    // L (2 qa + qb) / 6 below the upper end's.
    struct ElementForce {
        double upper = 0.0, lower = 0.0, mean = 0.0;
    };
    std::vector<ElementForce> ElementForces() const {
        std::vector<ElementForce> out;
        const double L = tube_.h(), EA = tube_.E * tube_.Area();
        for (int e = 0; e < tube_.elements; ++e) {
            const auto a = static_cast<std::size_t>(e), b = a + 1;
            const double qa = shaft_[a].Trial(u_[a]).force, qb = shaft_[b].Trial(u_[b]).force;
            ElementForce f;
            f.mean = EA * (u_[a] - u_[b]) / L;
            f.upper = f.mean + L * (2.0 * qa + qb) / 6.0;
            f.lower = f.upper - L * (qa + qb) / 2.0;
            out.push_back(f);
        }
        return out;
    }

private:
    std::vector<Spring> shaft_;
    Spring tip_;
};

// The lateral model in one plane: freedoms 0 and 1 of node n the lateral
// displacement w and the slope dw/dz (Z down); the head moment is the
// generalised force of the slope.
//
// With a plastic moment Mp > 0 the section yields: each node but the tip
// then has two slopes, freedom 1 the lower end of the element above (at the
// head: the head's slope) and freedom 2 the upper end of the element below,
// joined by a hinge, an elastic-perfectly-plastic rotational spring: rigid
// (a stiffness a thousand times that of the element's ends, 4 EI / L) while
// its moment lies below Mp, holding Mp while it rotates, unloading along
// its elastic line with the plastic rotation kept (the spring rule above on
// the moment-rotation curve). At the tip the two slopes are one.
class LateralPile : public PileModel {
public:
    LateralPile(const Tube& t, const Soil& soil, double fPy = 1.0, double Mp = 0.0)
        : PileModel(t, Mp > 0.0 ? 3 : 2) {
        const std::size_t m = soil.DiameterIndex(t.diameter);
        for (int n = 0; n <= t.elements; ++n)
            springs_.push_back(t.InSoil(n) ? Spring(soil.LayerAt(t.z(n)).py.at(m).Scaled(fPy * t.diameter)) : Spring());
        if (Mp > 0.0) Hinges(Mp);
    }
    LateralPile(const Tube& t, const Curve& py, double Mp = 0.0) : PileModel(t, Mp > 0.0 ? 3 : 2) {
        for (int n = 0; n <= t.elements; ++n) springs_.push_back(t.InSoil(n) ? Spring(py) : Spring());
        if (Mp > 0.0) Hinges(Mp);
    }
    double HeadSlope() const { return u_[1]; }
    // A rotational spring of stiffness k on the head's slope (a head held
    // against turning).
    void HeadSpring(double k) { headSpring_ = k; }
    // Hinges whose plastic moment differs from node to node (from 0 at the
    // head to the node above the tip), for a pile with hinges.
    void HingeLimits(const std::vector<double>& mp) {
        if (dofs_ == 3) Hinges(mp);
    }
    // Second-order moments of the axial forces N (compression positive,
    // each element's mean): the moment N (w_upper - w_lower) of the force
    // of element e on the displacement difference of its ends acts at its
    // lower node, on the lower end of the element (the side above a hinge).
    void SecondOrder(const std::vector<double>& N) { axial_ = N; }
    // The nodes (from 0 at the head) whose hinge has rotated plastically.
    std::vector<int> Yielded() const {
        std::vector<int> nodes;
        for (std::size_t n = 0; n < hinges_.size(); ++n) {
            const auto s = hinges_[n].Trial(u_[I(static_cast<int>(n), 1)] - u_[I(static_cast<int>(n), 2)]);
            if (std::fabs(s.force) >= 0.999999 * mps_[n]) nodes.push_back(static_cast<int>(n));
        }
        return nodes;
    }

protected:
    std::size_t TopSlope(int e) const override { return I(e, dofs_ == 3 ? 2 : 1); }

    void Assemble(const std::vector<double>& u, Band& K,
                  std::vector<double>& f) const override {
        const double L = tube_.h(), EI = tube_.E * tube_.Inertia();
        const double k[4][4] = {{12.0, 6.0 * L, -12.0, 6.0 * L},
                                {6.0 * L, 4.0 * L * L, -6.0 * L, 2.0 * L * L},
                                {-12.0, -6.0 * L, 12.0, -6.0 * L},
                                {6.0 * L, 2.0 * L * L, -6.0 * L, 4.0 * L * L}};
        // The hinges, and at the tip the two slopes tied.
        for (std::size_t n = 0; n < hinges_.size(); ++n) {
            const std::size_t a = I(static_cast<int>(n), 1), b = I(static_cast<int>(n), 2);
            const auto s = hinges_[n].Trial(u[a] - u[b]);
            const double kt = initial_ ? hinges_[n].InitialStiffness() : s.tangent;
            f[a] += s.force;
            f[b] -= s.force;
            K(a, a) += kt;
            K(b, b) += kt;
            K(a, b) -= kt;
            K(b, a) -= kt;
        }
        if (headSpring_ > 0.0) {
            K(1, 1) += headSpring_;
            f[1] += headSpring_ * u[1];
        }
        for (std::size_t e = 0; e < axial_.size() && e < static_cast<std::size_t>(tube_.elements); ++e) {
            const int a = static_cast<int>(e), b = a + 1;
            const std::size_t r = I(b, 1);
            const double N = axial_[e];
            f[r] += N * (u[I(a, 0)] - u[I(b, 0)]);
            K(r, I(a, 0)) += N;
            K(r, I(b, 0)) -= N;
        }
        if (dofs_ == 3) {
            const std::size_t a = I(tube_.elements, 1), b = I(tube_.elements, 2);
            const double kt = tie_;
            f[a] += kt * (u[a] - u[b]);
            f[b] -= kt * (u[a] - u[b]);
            K(a, a) += kt;
            K(b, b) += kt;
            K(a, b) -= kt;
            K(b, a) -= kt;
        }
        for (int e = 0; e < tube_.elements; ++e) {
            const std::size_t idx[4] = {I(e, 0), TopSlope(e), I(e + 1, 0), BottomSlope(e)};
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    const double kij = k[i][j] * EI / (L * L * L);
                    K(idx[i], idx[j]) += kij;
                    f[idx[i]] += kij * u[idx[j]];
                }
        }
        const std::size_t nodes = springs_.size();
        std::vector<double> r(nodes), dr(nodes);
        for (std::size_t n = 0; n < nodes; ++n) {
            const auto s = springs_[n].Trial(u[I(static_cast<int>(n), 0)]);
            r[n] = s.force;
            dr[n] = initial_ ? springs_[n].InitialStiffness() : s.tangent;
        }
        AddReactions(r, dr, K, f);
    }
    void CommitSprings(const std::vector<double>& u) override {
        for (std::size_t n = 0; n < springs_.size(); ++n) springs_[n].Commit(u[I(static_cast<int>(n), 0)]);
        for (std::size_t n = 0; n < hinges_.size(); ++n)
            hinges_[n].Commit(u[I(static_cast<int>(n), 1)] - u[I(static_cast<int>(n), 2)]);
    }

private:
    void Hinges(double Mp) { Hinges(std::vector<double>(static_cast<std::size_t>(tube_.elements), Mp)); }
    void Hinges(const std::vector<double>& mp) {
        const double EI = tube_.E * tube_.Inertia();
        tie_ = 1.0e4 * 4.0 * EI / tube_.h();
        hinges_.clear();
        mps_ = mp;
        for (double Mp : mp) {
            const double r = Mp / tie_;
            Curve c;
            c.x = {-1.0e3, -r, 0.0, r, 1.0e3};
            c.y = {-Mp, -Mp, 0.0, Mp, Mp};
            hinges_.emplace_back(c);
        }
    }

    std::vector<Spring> springs_;
    std::vector<Spring> hinges_;  // nodes 0 .. elements - 1
    std::vector<double> mps_;     // their plastic moments
    std::vector<double> axial_;   // per element: the axial force of the second-order moments
    double tie_ = 0.0, headSpring_ = 0.0;
};

}  // namespace loadpath
