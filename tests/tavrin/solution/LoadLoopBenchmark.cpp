// Timing of the pile-group analysis without the listing: 8 piles of 100
// elements on nonlinear p-y springs, Mindlin interaction on, 20 load vectors
// of 5 increments. Prints the seconds of each phase and the peak memory, and
// the bytes of interaction values an iteration reads with the rate reached,
// next to the rate at which this machine streams a buffer of the same size,
// and the ratio of one iteration to that read (in wall time, and in the
// processor time of the iterations).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "LoadLoopFixture.hpp"
#include "tavrin/solution/IncrementResults.hpp"
#include "tavrin/solution/LoadLoop.hpp"
#include "tavrin/solution/MindlinInteraction.hpp"

using Clock = std::chrono::steady_clock;

namespace {

// Seconds of processor time of this thread: on a core that other programs
// share, the wall time of the iterations counts their turns as well.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1.0e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds of the fastest of several sequential reads of a buffer of `bytes`
// bytes (a sum of its doubles, so the reads cannot be left out).
double StreamingRead(std::size_t bytes) {
    std::vector<double> buffer(std::max<std::size_t>(bytes / sizeof(double), 1), 1.0);
    double best = 1.0e30, sink = 0.0;
    for (int pass = 0; pass < 30; ++pass) {
        const auto a = Clock::now();
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        const std::size_t n = buffer.size() / 4 * 4;
        for (std::size_t i = 0; i < n; i += 4) {
            s0 += buffer[i];
            s1 += buffer[i + 1];
            s2 += buffer[i + 2];
            s3 += buffer[i + 3];
        }
        sink += s0 + s1 + s2 + s3;
        best = std::min(best, std::chrono::duration<double>(Clock::now() - a).count());
    }
    if (sink == 0.0) std::puts("");
    return best;
}

// A fingerprint of the bits of the final state (head, node and element
// results of every pile, and the iteration count): a change of the
// code that must keep the results changes it when any bit differs.
struct Fingerprint {
    std::uint64_t h = 14695981039346656037ull;
    void Add(const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void AddAll(const std::vector<std::vector<T>>& lists) {
        for (const auto& l : lists)
            if (!l.empty()) Add(l.data(), l.size() * sizeof(T));
    }
};

}  // namespace

int main() {
    looptest::Group g;
    double mindlin = 0.0, iterations = 0.0, results = 0.0, iterationsProcessor = 0.0;
    int total = 0, unconverged = 0;
    try {
    TavrinCommon& c = g.c();
    // Nonlinear p-y: initial slope, then half of it, then a plateau.
    const double k = looptest::kLateral, d1 = 0.005, d2 = 0.05;
    const double p1 = k * d1, p2 = p1 + 0.5 * k * (d2 - d1);
    piletest::SetCurve(c, 0, 1, {-1.0e3, -d2, -d1, 0.0, d1, d2, 1.0e3}, {-p2, -p2, -p1, 0.0, p1, p2, p2});
    g.length = 40.0;
    for (int i = 0; i < 8; ++i) g.Pile(5.0 * (i % 4), 5.0 * (i / 4), 100);
    c.CONV = 1.0e-4;
    c.MAXIT = 100;
    c.INTER = 1;
    c.DISTIN = 15.0;  // each node sees about 370 elements of the group (at most 500)
    c.ESOL0 = 1.0e7;
    c.ESOL1 = 1.0e6;
    c.FACMIN = 1.0;
    c.POSAVR = 0.3;
    c.MISC(9) = 8;  // no divergence watch: every increment to convergence or the limit

    auto t0 = Clock::now();
    MINDL1(c);
    mindlin = std::chrono::duration<double>(Clock::now() - t0).count();
    for (int v = 1; v <= 20; ++v) {
        c.LVEC = v;
        for (auto& u : c.UHACC) u.fill(0.0);
        for (auto& f : c.FHACC) f.fill(0.0);
        // The vectors add to the state of the earlier ones: lateral loads
        // that change direction, growing in size.
        const double H = (v % 2 == 1 ? 1.0 : -1.0) * 20.0 * v, P = 2.0e3;
        for (int p = 1; p <= c.NPH; ++p) g.Load(p, H, 0.3 * H, P);
        double qp = 0.0;
        for (int inc = 1; inc <= 5; ++inc) {
            c.INCCNT = inc;
            c.QTOT = 0.2 * inc;
            c.DQTOT = c.QTOT - qp;
            qp = c.QTOT;
            auto a = Clock::now();
            const double p0 = ThreadSeconds();
            LoadLoop::IterateIncrement(c);
            iterationsProcessor += ThreadSeconds() - p0;
            auto b = Clock::now();
            UPDRES(c);
            auto e = Clock::now();
            iterations += std::chrono::duration<double>(b - a).count();
            results += std::chrono::duration<double>(e - b).count();
            total += c.ITER;
            if (c.ICONV != 0) ++unconverged;
        }
    }
    } catch (const std::exception&) {
        std::fputs(g.RunLog().c_str(), stderr);
        std::fprintf(stderr, "load vector %d, increment %d\n", g.c().LVEC, g.c().INCCNT);
        return 1;
    }
    // The peak memory of the analysis, before the buffer of the streaming
    // read adds to it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Fingerprint f;
    {
        const TavrinCommon& c = g.c();
        f.Add(c.DSPHDI.data(), c.DSPHDI.size() * sizeof(c.DSPHDI[0]));
        f.Add(c.FHEAD.data(), c.FHEAD.size() * sizeof(c.FHEAD[0]));
        f.AddAll(c.DSPACC);
        f.AddAll(c.SDSACC);
        f.AddAll(c.SREAC);
        f.AddAll(c.SOILD);
        f.AddAll(c.SOILLC);
        f.AddAll(c.FELACC);
        f.Add(&total, sizeof total);
    }
    // The interaction sum alone, over every pile as one iteration makes it
    // (the fastest of several passes, after the fingerprint was taken).
    const double bytes = static_cast<double>(g.c().MINDL.Bytes());
    const double stream = StreamingRead(g.c().MINDL.Bytes());
    double sum = 1.0e30;
    for (int pass = 0; pass < 30; ++pass) {
        const auto a = Clock::now();
        for (int p = 1; p <= g.c().NPH; ++p) MINSUM(g.c(), p);
        sum = std::min(sum, std::chrono::duration<double>(Clock::now() - a).count());
    }
    std::printf("Pile group: 8 piles of 100 elements, 20 load vectors of 5 increments, Mindlin interaction on\n");
    std::printf("  Mindlin interaction values   %8.3f s\n", mindlin);
    std::printf("  iterations (%5d in total)   %8.3f s\n", total, iterations);
    std::printf("  increment results            %8.3f s\n", results);
    std::printf("  analysis                     %8.3f s\n", mindlin + iterations + results);
    std::printf("  increments not converged     %8d\n", unconverged);
    std::printf("  interaction values read      %8.1f MB per iteration\n", bytes / 1.0e6);
    std::printf("  interaction sum alone        %8.3f ms per iteration, %.2f GB/s\n", sum * 1.0e3,
                bytes / sum / 1.0e9);
    std::printf("  iterations' read rate        %8.2f GB/s (all of an iteration's work counted)\n",
                bytes * total / iterations / 1.0e9);
    std::printf("  streaming read, same size    %8.2f GB/s (%.3f s for the iterations' reads)\n",
                bytes / stream / 1.0e9, stream * total);
    std::printf("  one iteration                %8.3f ms, streaming read of its values %.3f ms: %.2f times\n",
                iterations / total * 1.0e3, stream * 1.0e3, iterations / total / stream);
    std::printf("  interaction sum alone        %8.2f times the streaming read\n", sum / stream);
    std::printf("  iteration / streaming read = %.2f\n", iterations / total / stream);
    std::printf("  the same in processor time   %8.2f (one iteration %.3f ms of this thread's time)\n",
                iterationsProcessor / total / stream, iterationsProcessor / total * 1.0e3);
    std::printf("  peak memory                  %8.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("  result fingerprint   %016llx\n", static_cast<unsigned long long>(f.h));
    return 0;
}
