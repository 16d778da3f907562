#include "tavrin/solution/SectionHinges.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/FemRuntime.hpp"

using PileSolution::Pile;

namespace SectionHinges {

namespace {

TavrinCommon::SectionHinge& Hinge(TavrinCommon& c, std::size_t i, int n) {
    if (c.HINGES.size() <= i) c.HINGES.resize(i + 1);
    auto& list = c.HINGES[i];
    const std::size_t nodes = static_cast<std::size_t>(c.NELPIL[i] + 1);
    if (list.size() < nodes) list.resize(nodes);
    return list[static_cast<std::size_t>(n - 1)];
}

bool HasCurve(const TavrinCommon& c, int k) {
    const auto t = static_cast<std::size_t>(k - 1);
    return k >= 1 && t < c.NYLDPT.size() && c.NYLDPT[t] > 0;
}

// The element end whose moments the joint at node n carries: the upper end
// of the element below it, at the tip the lower end of the last element.
struct End {
    int e = 0, end = 0;
};
End JointEnd(int n, int nel) { return n <= nel ? End{n, 1} : End{nel, 2}; }

// The element ends that meet at node n (one at the head and the tip).
int EndsAt(int n, int nel, End out[2]) {
    int k = 0;
    if (n >= 2) out[k++] = End{n - 1, 2};
    if (n <= nel) out[k++] = End{n, 1};
    return k;
}

}  // namespace

bool InUse(const TavrinCommon& c) { return c.IREV != 4 && c.INONL != 0 && c.IEQRUN == 0; }

double BendingCapacity(const TavrinCommon& c, int k, double N) {
    if (!HasCurve(c, k)) return -1.0;
    const auto t = static_cast<std::size_t>(k - 1);
    const int np = c.NYLDPT[t];
    const auto& m = c.YLDPM[t];
    const auto& a = c.YLDPA[t];
    // The axial forces fall from the compression end (first point) to the
    // tension end (last point).
    if (N > a[0] || N < a[static_cast<std::size_t>(np - 1)]) return 0.0;
    double M = 0.0;
    for (int j = 0; j + 1 < np; ++j) {
        const auto u = static_cast<std::size_t>(j), v = u + 1;
        if (N <= a[u] && N >= a[v]) {
            const double span = a[u] - a[v];
            M = span > 0.0 ? m[u] + (m[v] - m[u]) * (a[u] - N) / span : std::max(m[u], m[v]);
            break;
        }
    }
    const double B = M - std::abs(N) * c.CRSEC[t][14];
    return B > 0.0 ? B : 0.0;
}

void Jump(Pile& pile, int n, double m4, double m5, double& j4, double& j5) {
    auto& h = Hinge(pile.c, pile.i, n);
    j4 = j5 = 0.0;
    if (h.state == 1) {
        const End at = JointEnd(n, pile.nel());
        const double k = pile.crsec(at.e, 7) / pile.crsec(at.e, 1) * kPlasticFactor;
        j4 = (m4 - h.target[0]) / k + h.offset[0];
        j5 = (m5 - h.target[1]) / k + h.offset[1];
    }
    h.step = {j4, j5};
}

namespace {

// A joint's limit (the smaller of the sections that meet at the node, each
// at its own total axial force; negative without a curve), the total
// moments of the pile's last solution and their ratio to the limit.
struct Trial {
    double cap = -1.0, acc[2] = {0.0, 0.0}, tot[2] = {0.0, 0.0}, B = 0.0, ratio = 0.0;
};

// A bending measure above its limit by more than the rounding of a hinge's
// held moment is past the curve.
constexpr double kPast = 1.000001;

std::vector<Trial> Trials(TavrinCommon& c, Pile& pile) {
    const int nel = pile.nel();
    std::vector<Trial> trials(static_cast<std::size_t>(nel + 2));
    for (int n = 1; n <= nel + 1; ++n) {
        Trial& t = trials[static_cast<std::size_t>(n)];
        End ends[2];
        const int count = EndsAt(n, nel, ends);
        for (int k = 0; k < count; ++k) {
            const End& x = ends[k];
            const double N = pile.felacc(3, x.end, x.e) + pile.elmfrc(3, x.end, x.e);
            const double b = BendingCapacity(c, pile.eltyp(x.e), N);
            if (b >= 0.0) t.cap = t.cap < 0.0 ? b : std::min(t.cap, b);
        }
        const End at = JointEnd(n, nel);
        for (int k = 0; k < 2; ++k) {
            t.acc[k] = pile.felacc(4 + k, at.end, at.e);
            t.tot[k] = t.acc[k] + pile.elmfrc(4 + k, at.end, at.e);
        }
        t.B = std::sqrt(t.tot[0] * t.tot[0] + t.tot[1] * t.tot[1]);
        t.ratio = t.cap > 0.0 ? t.B / t.cap : (t.cap == 0.0 && t.B > 0.0 ? HUGE_VAL : 0.0);
    }
    return trials;
}

// A joint on its curve that the last solution turned back.
bool TurnedBack(const TavrinCommon::SectionHinge& h, const Trial& t) {
    return h.step[0] * t.tot[0] + h.step[1] * t.tot[1] < 0.0 || !(t.B > 0.0);
}

}  // namespace

void HNGUPD(TavrinCommon& c, int NP) {
    Pile pile(c, NP);
    if (!InUse(c)) return;
    const int nel = pile.nel();
    const std::vector<Trial> trials = Trials(c, pile);
    for (int n = 1; n <= nel + 1; ++n) {
        auto& h = Hinge(c, pile.i, n);
        const Trial& t = trials[static_cast<std::size_t>(n)];
        if (t.cap < 0.0) {
            h = {};
            continue;
        }
        if (h.state == 1) {
            // Turned back: the joint unloads elastically.
            if (TurnedBack(h, t)) {
                h.state = 0;
                h.target = {};
                h.offset = {};
                continue;
            }
        } else {
            if (!(t.ratio > kPast)) continue;
            // Past its limit: a joint becomes a hinge where its ratio is
            // the largest among its rigid neighbours (the peak of the
            // moments); the neighbours follow in later iterations where
            // the moments with the new hinge still take them past theirs.
            bool peak = true;
            for (int m : {n - 1, n + 1}) {
                if (m < 1 || m > nel + 1) continue;
                if (Hinge(c, pile.i, m).state == 0 && trials[static_cast<std::size_t>(m)].ratio > t.ratio) peak = false;
            }
            if (!peak) continue;
            h.state = 1;
            h.step = {};
        }
        for (int k = 0; k < 2; ++k) h.target[static_cast<std::size_t>(k)] = t.cap * t.tot[k] / t.B - t.acc[k];
        h.offset = h.step;
    }
}

int Pending(TavrinCommon& c, int NP) {
    Pile pile(c, NP);
    if (!InUse(c) || c.HINGES.size() <= pile.i) return 0;
    const int nel = pile.nel();
    const std::vector<Trial> trials = Trials(c, pile);
    int count = 0;
    for (int n = 1; n <= nel + 1; ++n) {
        const auto& h = Hinge(c, pile.i, n);
        const Trial& t = trials[static_cast<std::size_t>(n)];
        if (t.cap < 0.0) continue;
        if (h.state == 1 ? TurnedBack(h, t) : t.ratio > kPast) ++count;
    }
    return count;
}

void HNGCMT(TavrinCommon& c, int NP) {
    Pile pile(c, NP);
    if (c.HINGES.size() <= pile.i) return;
    for (auto& h : c.HINGES[pile.i])
        if (h.state == 1)
            for (std::size_t k = 0; k < 2; ++k) h.plastic[k] += h.step[k];
}

void Reset(TavrinCommon& c, int NP) {
    const auto i = static_cast<std::size_t>(NP - 1);
    if (i < c.HINGES.size()) std::fill(c.HINGES[i].begin(), c.HINGES[i].end(), TavrinCommon::SectionHinge{});
}

std::vector<int> Yielded(const TavrinCommon& c, int NP) {
    std::vector<int> nodes;
    const auto i = static_cast<std::size_t>(NP - 1);
    if (i >= c.HINGES.size()) return nodes;
    for (std::size_t n = 0; n < c.HINGES[i].size(); ++n)
        if (c.HINGES[i][n].state == 1) nodes.push_back(static_cast<int>(n + 1));
    return nodes;
}

void WriteYielded(TavrinCommon& c, int un) {
    fem::common_write write(c);
    for (int p = 1; p <= c.NPH; ++p) {
        const std::vector<int> nodes = Yielded(c, p);
        if (nodes.empty()) continue;
        // Runs of nodes as first-last.
        std::string list;
        for (std::size_t k = 0; k < nodes.size();) {
            std::size_t j = k;
            while (j + 1 < nodes.size() && nodes[j + 1] == nodes[j] + 1) ++j;
            char run[32];
            if (j > k)
                std::snprintf(run, sizeof run, " %d-%d", nodes[k], nodes[j]);
            else
                std::snprintf(run, sizeof run, " %d", nodes[k]);
            list.append(run);
            k = j + 1;
        }
        write(un, "(' PILE',i4,': SECTIONS ON THEIR PLASTIC CURVE (HINGES) AT NODES',a)"), p,
            fem::str_cref(list.c_str(), static_cast<int>(list.size()));
    }
}

}  // namespace SectionHinges
