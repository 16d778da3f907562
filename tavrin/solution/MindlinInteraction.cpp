/*
 * Builds and uses the Mindlin interaction table of the piles. MINDL1 checks the soil Poisson
 * ratio, then gives each pile node below its scour level one list of entries. Each entry comes
 * from a pile element whose midpoint lies within DISTIN of the node, or from a point force, and
 * holds nine MINDSP values scaled by Q. MINDL1 stores each list under {pile, node}. MINSUM later
 * reads those lists for one pile. It sums them against the element soil reactions of SOILLC and
 * the point forces, and writes the results, turned through pilax, into soild.
 */
#include "tavrin/solution/MindlinInteraction.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/FemRuntime.hpp"
#include "common/ItemEditing.hpp"
#include "tavrin/solution/MindlinSum.hpp"
#include "tavrin/solution/PileAccess.hpp"
#include "tavrin/frame/UnitScaled.hpp"

using PileSolution::EndRun;
using PileSolution::Pile;
using PileSolution::Trace;
using PileSolution::WriteTwice;

namespace {

// The cap on one node's list. MINDL1 checks it before each append, so a list holds at most 500
// entries. Reaching it ends the run with ID 630 for pile elements or 640 for point forces.
constexpr int kMaxEntries = 500;

}  // namespace

// Every failure writes its message to NF14 and NF16, calls EndRun(cmn, 1) and returns. Nodes
// finished before the failure stay in MINDL.
void MINDL1(TavrinCommon& cmn) {
    // The soil scalars are used through local copies: the members keep the
    // values of the loaded profile for the steps that follow.
    double zscrgen = cmn.ZSCRGEN;
    double esol0 = cmn.ESOL0;
    double esol1 = cmn.ESOL1;
    double posavr = cmn.POSAVR;

    // nu is taken once from the global ratio. It feeds Q for every entry, even where posavr is
    // later averaged per pair of piles.
    const double nu = posavr;
    // The value in full after its three decimals: 0.50001 prints as 0.500.
    // A negative value fills 1p,e23.16: it takes a blank after the "=".
    if (!(nu >= 0.0 && nu <= 0.5)) {
        WriteTwice(cmn, cmn.NF14, cmn.NF16,
                  "(/,' **** SR/MINDL1  : An error condition was detected,',' ID =',i5,/,' POSAVR=',f8.3,' =',a,"
                  "/,' Explanation     : Soil Poisson ratio outside 0.0-0.5',/,' Proposed action : Correct "
                  "VASKOL input data')",
                  610, posavr, Common::Text(Common::SpacedReal("e23.16", posavr, 1)));
        EndRun(cmn, 1);
        // The check comes before MINDL.clear(), so a rejected ratio leaves the table as it was.
        return;
    }
    // With no pile diameters, dminPiles is just the scaled between-piles length.
    const double diapy1 = cmn.DIAPY.empty() ? 0.0 : cmn.DIAPY[0];
    // The smallest distances are lengths of 0.1 and 0.001 in the input's
    // base units: they follow its length factor, as every length does.
    const double dminPiles = std::max(0.5 * diapy1, UnitScaled::Scaled(cmn, UnitScaled::Value::MindlinBetweenPiles));
    const double dminOwn = UnitScaled::Scaled(cmn, UnitScaled::Value::MindlinWithinPile);
    const double onAxis = UnitScaled::Scaled(cmn, UnitScaled::Value::MindlinOffVertical);
    double r = 1.0;
    // With IREV 4, MISC(2) is read as a percentage only above 10, for example 50 gives r = 0.5;
    // otherwise r stays 1.0.
    if (cmn.IREV == 4) {
        if (cmn.MISC(2) > 10) r = cmn.MISC(2) / 100.0;
    } else {
        r = cmn.FACMIN;
    }
    // E0 starts as the linear modulus esol0 + esol1·z at the loaded scour level. For example esol0
    // = 10, esol1 = 2 and z = 5 give 20.
    double E0 = esol1 * zscrgen + esol0;
    // With these soil data, each pair of piles uses the mean of the two piles' PILSOL profiles
    // instead of the loaded one.
    const bool perPileSoil = cmn.IREV != 4 && cmn.NUMPRF != 1;
    // The modulus of pile p's own profile at its own scour level: PILSOL columns 0 to 2 are used
    // as scour level, esol0 and esol1.
    auto surface = [&](int p) { return cmn.PILSOL[p - 1][2] * cmn.PILSOL[p - 1][0] + cmn.PILSOL[p - 1][1]; };

    cmn.MINDL.clear();
    // Each node's list is gathered here and stored at its own size: a list
    // grown in place would keep up to twice the room it needs.
    std::vector<TavrinCommon::MindlinEntry> list;
    list.reserve(kMaxEntries);
    for (int I = 1; I <= cmn.NPH; ++I) {
        Pile pi(cmn, I);
        if (pi.nel() < 1) continue;
        // Depths z and c below are measured from this pile's scour level.
        zscrgen = cmn.PILSOL[I - 1][0];
        // dm holds the least distance to any accepted source. It stays at 1e6 when a pile has
        // none.
        double dm = 1000000.0;
        int count = 0;
        for (int K = 1; K <= pi.nel() + 1; ++K) {
            if (!pi.inSoil(K)) continue;
            list.clear();
            const double z = pi.z(K) - zscrgen;
            // Q = (1+nu)/(8π(1−nu)). For example nu = 0.25 gives about 0.0663.
            const double Q = 0.125 / cmn.PI * (1.0 + nu) / (1.0 - nu);
            auto append = [&](int src, int num, const double V[9]) {
                TavrinCommon::MindlinEntry entry;
                entry.sourcePile = src;
                entry.source = num;
                for (int k = 0; k < 9; ++k) entry.values[k] = Q * V[k];
                list.push_back(entry);
            };
            // INTER 0 leaves only the point forces. INTER 1 skips the node's own pile. Any other
            // value keeps the own pile, minus the elements adjacent to the node.
            if (cmn.INTER != 0) {
                for (int Vp = 1; Vp <= cmn.NPH; ++Vp) {
                    Pile pv(cmn, Vp);
                    if (pv.nel() < 1) continue;
                    if (perPileSoil) {
                        E0 = (surface(I) + surface(Vp)) / 2.0;
                        posavr = (cmn.PILSOL[I - 1][3] + cmn.PILSOL[Vp - 1][3]) / 2.0;
                        esol0 = (cmn.PILSOL[I - 1][1] + cmn.PILSOL[Vp - 1][1]) / 2.0;
                        esol1 = (cmn.PILSOL[I - 1][2] + cmn.PILSOL[Vp - 1][2]) / 2.0;
                    }
                    if (Vp == I && cmn.INTER == 1) continue;
                    for (int X = 1; X <= pv.nel(); ++X) {
                        // An element counts only when its lower node X+1 is in soil.
                        if (!pv.inSoil(X + 1)) continue;
                        const double cx = (pv.x(X) + pv.x(X + 1)) / 2.0;
                        const double cy = (pv.y(X) + pv.y(X + 1)) / 2.0;
                        // Depth of the element midpoint below pile I's scour level, clamped at 0
                        // so a source is never placed above the surface.
                        const double c = std::max(0.0, (pv.z(X) + pv.z(X + 1)) / 2.0 - zscrgen);
                        const double dx = pi.x(K) - cx;
                        const double dy = pi.y(K) - cy;
                        const double dist2 = dx * dx + dy * dy + (z - c) * (z - c);
                        // Written as a negated test so that a NaN distance is skipped as well.
                        if (!(dist2 <= cmn.DISTIN * cmn.DISTIN)) continue;
                        // Elements K−1 and K end at node K itself, so they are left out of the
                        // node's own pile.
                        if (Vp == I && (X == K - 1 || X == K)) continue;
                        double V[9];
                        int code = 0;
                        // The least distance allowed depends on whether the source lies on the
                        // same pile or on another.
                        MINDSP(c, dx, dy, z, E0, esol1, r, posavr, Vp == I ? dminOwn : dminPiles, onAxis, V, code);
                        if (code != 0) {
                            WriteTwice(cmn, cmn.NF14, cmn.NF16,
                                      "(/,' **** SR/MINDL1  : An error condition was detected,',' ID =',i5,/,' "
                                      "NP,ND,INP,INE,IERR=',5i5,/,' Explanation     : Pile NP, node ND, "
                                      "interacting with     ',/,'                   pile INP and element INE.  "
                                      "       ',/,'                   IERR set by SR/MINDSP             ',/,' "
                                      "Proposed action : Check soil parameters for interaction,',' input to "
                                      "VASKOL',/,'                   Check for soil elements above soil "
                                      "surface')",
                                      625, I, K, Vp, X, code);
                            EndRun(cmn, 1);
                            return;
                        }
                        dm = std::min(dm, std::sqrt(dist2));
                        // Checked before the append, so the 501st entry ends the run instead of
                        // being stored.
                        if (list.size() >= kMaxEntries) {
                            WriteTwice(cmn, cmn.NF14, cmn.NF16,
                                       "(/,' **** SR/MINDL1  : An error condition was detected,',' ID =',i5,/,' "
                                       "NP,ND,DISTIN=',2i5,a,/,' Explanation     : Pile NP, node ND, "
                                       "interacts with more',/,'                   than 500 pile elements or "
                                       "point forces',/,' Proposed action : Reduce DISTIN read as input to "
                                       "TAVRIN')",
                                       630, I, K, Common::Text(Common::SpacedFull(cmn.DISTIN, 8, 2)));
                            EndRun(cmn, 1);
                            return;
                        }
                        append(Vp, X, V);
                    }
                }
            }
            // Point forces enter every in-soil node's list whatever their distance, and they also
            // count toward the 500.
            for (int NF = 1; NF <= cmn.IFRC; ++NF) {
                if (list.size() >= kMaxEntries) {
                    WriteTwice(cmn, cmn.NF14, cmn.NF16,
                               "(/,' **** SR/MINDL1  : An error condition was detected,',' ID =',i5,/,' "
                               "NP,ND,DISTIN=',2i5,a,/,' Explanation     : Pile NP, node ND, interacts with "
                               "more',/,'                   than 500 pile elements or point forces',/,' Proposed "
                               "action : Reduce DISTIN read as input to TAVRIN')",
                               640, I, K, Common::Text(Common::SpacedFull(cmn.DISTIN, 8, 2)));
                    EndRun(cmn, 1);
                    return;
                }
                // PTFRC rows 0 to 2 are the force positions; rows 3 to 5, read in MINSUM, are its
                // components.
                const double c = std::max(0.0, cmn.PTFRC[2][NF - 1] - zscrgen);
                const double dx = pi.x(K) - cmn.PTFRC[0][NF - 1];
                const double dy = pi.y(K) - cmn.PTFRC[1][NF - 1];
                dm = std::min(dm, std::sqrt(dx * dx + dy * dy + (z - c) * (z - c)));
                // Except with IREV 4, point forces use pile I's own profile. These values
                // overwrite E0, esol0, esol1 and posavr for the steps that follow.
                if (cmn.IREV != 4) {
                    E0 = surface(I);
                    esol0 = cmn.PILSOL[I - 1][1];
                    esol1 = cmn.PILSOL[I - 1][2];
                    posavr = cmn.PILSOL[I - 1][3];
                }
                double V[9];
                int code = 0;
                MINDSP(c, dx, dy, z, E0, esol1, r, posavr, dminPiles, onAxis, V, code);
                if (code != 0) {
                    WriteTwice(cmn, cmn.NF14, cmn.NF16,
                              "(/,' **** SR/MINDL1  : An error condition was detected,',' ID =',i5,/,' "
                              "NP,ND,NF,IERR=',4i5,/,' Explanation     : Pile NP, node ND, point force NF.    ',/,"
                              "'                   Error indicator IERR set by SR/MINDSP ',/,' Proposed action : "
                              "Check soil parameters for interaction,',' input to VASKOL',/,'                   "
                              "Check for soil elements above soil surface')",
                              660, I, K, NF, code);
                    EndRun(cmn, 1);
                    return;
                }
                // sourcePile 0 marks a point force; its source is the force number.
                append(0, NF, V);
            }
            count += static_cast<int>(list.size());
            // One list per in-soil node, keyed by {pile, node}; MINSUM's Has check relies on this.
            cmn.MINDL.Add({I, K}, list);
        }
        // Called once per pile, after all of its nodes are added.
        cmn.MINDL.Seal();
        fem::common_write write(cmn);
        // The least distance keeps a blank after the "=" in every length unit.
        write(cmn.NF16, "(5x,'PILE ',i2.2,' FINISHED   ELMNTS=',i6,'  DST.MIN=',a9)"), I, count,
            Common::Text(Common::SpacedF(dm, 9, 3));
    }
}

// Expects MINDL1 to have filled MINDL and SOILLC to hold the current element reactions. A missing
// list ends the run before anything is summed.
void MINSUM(TavrinCommon& cmn, int NP) {
    Pile pile(cmn, NP);
    // The soil reactions of every pile element, gathered once into one flat
    // array: an entry then finds its source's reaction at base[pile] + element.
    // The arrays are kept from call to call, so that an iteration allocates
    // nothing once they have their size.
    static thread_local std::vector<std::size_t> base;
    static thread_local std::vector<double> R;
    static thread_local std::vector<int> nodes;
    // Prefix offsets, three per reaction. For example SOILLC sizes 11 and 6 give base {0, 33, 51},
    // and R gets 51 values.
    base.assign(cmn.SOILLC.size() + 1, 0);
    for (std::size_t p = 0; p < cmn.SOILLC.size(); ++p) base[p + 1] = base[p] + 3 * cmn.SOILLC[p].size();
    R.resize(base.back());
    for (std::size_t p = 0; p < cmn.SOILLC.size(); ++p) {
        double* to = R.data() + base[p];
        for (const auto& r : cmn.SOILLC[p]) {
            to[0] = r[0];
            to[1] = r[1];
            to[2] = r[2];
            to += 3;
        }
    }

    // Nodes above the scour level get nothing; every other node must have
    // its list.
    nodes.clear();
    for (int n = 1; n <= pile.nel() + 1; ++n) {
        if (!pile.inSoil(n)) {
            for (int k = 1; k <= 3; ++k) pile.soild(k, n) = 0.0;
            continue;
        }
        // A node in soil without a list means the table belongs to other pile data. The nodes
        // above the scour level handled before the failure already have zero soild.
        if (!cmn.MINDL.Has(NP, n)) {
            WriteTwice(cmn, cmn.NF14, cmn.NF16,
                      "(/,' ERROR IN SR/MINSUM WHEN READING INTERACTION VALUES',/,' PILE/NODE MISMATCH    "
                      "NP,NN,I,J=',4i8)",
                      NP, n, NP, n);
            EndRun(cmn, 1);
            return;
        }
        nodes.push_back(n);
    }

    // soild(j, n) = Σk pilax(k, j)·s[k], the transpose of pilax applied to the sum.
    auto store = [&](int n, const double (&s)[3]) {
        for (int j = 1; j <= 3; ++j) {
            double v = 0.0;
            for (int k = 1; k <= 3; ++k) v += pile.pilax(k, j) * s[k - 1];
            pile.soild(j, n) = v;
        }
    };

    // Several nodes at a time: their sums are independent of each other, so
    // their additions run side by side instead of waiting on one another,
    // and the values are still read once, in order.
    Mindlin::SumSources sources;
    sources.reactions = R.data();
    sources.pileStart = base.data();
    sources.forceX = cmn.PTFRC[3].data();
    sources.forceY = cmn.PTFRC[4].data();
    sources.forceZ = cmn.PTFRC[5].data();
    // Point force components are scaled by both DQTOT and the vector's point force multiplier
    // VFPFRC.
    sources.forceScale1 = cmn.DQTOT;
    sources.forceScale2 = cmn.VFPFRC;
    constexpr std::size_t kGroup = Mindlin::kMaxSumLists;
    for (std::size_t g = 0; g < nodes.size(); g += kGroup) {
        // The last group may be short. For example 10 nodes in groups of 4 give 4, 4 and 2.
        const std::size_t count = std::min(kGroup, nodes.size() - g);
        MindlinTable::List lists[kGroup];
        for (std::size_t q = 0; q < count; ++q) lists[q] = cmn.MINDL.at({NP, nodes[g + q]});
        double sums[kGroup][3];
        Mindlin::SumLists(sources, std::span<const MindlinTable::List>(lists, count), sums);
        for (std::size_t q = 0; q < count; ++q) store(nodes[g + q], sums[q]);
    }
    Trace(cmn, 111, NP);
}
