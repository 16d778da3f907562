// Whole runs of a row of three interacting piles (the pile of
// examples/single-pile-rev5 in N, the soil data of examples/minimal, Mindlin
// interaction between different piles), compared with a direct solution of
// the linear coupled problem.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "AxialGroupReference.hpp"
#include "TempDir.hpp"
#include "TextCount.hpp"
#include "BuildTree.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace {

int Exec(const std::string& program, const std::string& output) {
    const std::string command = "\"" + program + "\" >" + output + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("not in the file: " + from);
    text.replace(at, from.size(), to);
}

struct Case {
    double fy, fz, mx;  // per pile, kN and kNm
    double py, tz;      // curve multipliers of the profile line
    int increments, maxit;
    const char* conv = "0.000001";  // CONV, m
    const char* misc = "0 0 0 0 0";  // MISC(1-5)
    int grid = 0;         // 0: the row; n: an n x n square of piles `spacing` apart
    double spacing = 6.0;  // m
    double fx = 0.0;      // per pile, kN
    int misc9 = 0;        // MISC(9) of the increment lines (8: the divergence watch off)
};

// The three piles 6 m apart along X (or the square of `grid`), each loaded
// alike; the load vector in `increments` equal increments.
struct GroupRun {
    testsupport::TempDir dir;
    std::string listing, log;
    int code = -1;
    int n = 3;  // piles
    explicit GroupRun(const Case& k) {
        const fs::path root = testsupport::SourceDir() / "examples";
        std::string pile = ReadFile(root / "single-pile-rev5" / "NOBRAK.INP");
        Replace(pile, "\n 1.0      FFACT", "\n 1000.0   FFACT");
        n = k.grid > 0 ? k.grid * k.grid : 3;
        const std::string count = std::to_string(n);
        Replace(pile, " 1        NUMPIL", " " + count + "        NUMPIL");
        std::ostringstream heads;
        for (int p = 0; p < n; ++p) {
            const double x = k.grid > 0 ? k.spacing * (p / k.grid) : 6.0 * p, y = k.grid > 0 ? k.spacing * (p % k.grid) : 0.0;
            heads << "   " << p + 1 << " " << (p == 0 ? 0 : 1) << " 0 " << x << " " << y << " 0.0 " << x << " " << y
                  << " 60.0\n";
        }
        Replace(pile, "   1   0    0    0.0     0.0     0.0     0.0    0.0   60.0\n", heads.str());
        Replace(pile, " PILE TIP/FIX TABLE  NP1 NP2 ITIP IFIX\n   1   1   0   0\n",
                " PILE TIP/FIX TABLE  NP1 NP2 ITIP IFIX\n   1   " + count + "   0   0\n");
        std::ostringstream loads;
        loads << " LOAD VECTOR SECTION\n Group\n " << n << "        loaded piles\n 1.0      factor\n"
              << "  PILE     FX       FY       FZ       MX       MY      MZ\n";
        for (int p = 1; p <= n; ++p)
            loads << "   " << p << " " << k.fx << " " << k.fy << " " << k.fz << " " << k.mx << " 0.0 0.0\n";
        loads << "END\n";
        pile = pile.substr(0, pile.find(" LOAD VECTOR SECTION")) + loads.str();
        WriteFile("NOBRAK.INP", pile);

        std::string input = ReadFile(root / "minimal" / "TAVRIN.INP");
        Replace(input, " 1                NUMBER OF PILE HEADS", " " + count + "                NUMBER OF PILE HEADS");
        Replace(input, " 1                NUMBER OF LOADED", " " + count + "                NUMBER OF LOADED");
        Replace(input, " 0                MINDLIN", " 1                MINDLIN");
        Replace(input, " 0 0 0 0 0        MISC(1-5)", std::string(" ") + k.misc + "        MISC(1-5)");
        std::ostringstream profile;
        profile << "1 " << n << " 'PROFILE1' 0.0 " << k.py << " " << k.tz << " 1.0";
        Replace(input, "1 1 'PROFILE1' 0.0 1.0 1.0 1.0", profile.str());
        std::ostringstream steps;
        steps << " 1 " << k.increments << " 0 1.0 1.0 1.0\n VEC NINC MAXIT IPRT2 IPRT3 NPTRC QTOT CONV MISC(6-11)\n";
        for (int i = 1; i <= k.increments; ++i)
            steps << " 1 " << i << " " << k.maxit << " 1 0 0 " << static_cast<double>(i) / k.increments
                  << " " << k.conv << " 0 0 0 " << k.misc9 << " 0 0\n";
        steps << "END\n";
        input = input.substr(0, input.find(" 1 2 0 1.0 1.0 1.0")) + steps.str();
        WriteFile("TAVRIN.INP", input);
        fs::copy_file(root / "minimal" / "VASKOL.VRX", "VASKOL.VRX");
        EXPECT_EQ(Exec(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("NOBRAK.MLG");
        code = Exec(testsupport::TavrinExe(), "tavrin.txt");
        listing = fs::exists("TAVRIN.LIS") ? ReadFile("TAVRIN.LIS") : "";
        log = fs::exists("TAVRIN.MLG") ? ReadFile("TAVRIN.MLG") : "";
    }
    // X-DSP and Z-DSP of every head in the last resulting-displacement
    // table.
    std::vector<std::array<double, 2>> Heads() const {
        std::vector<std::array<double, 2>> u(static_cast<std::size_t>(n), {0.0, 0.0});
        const auto at = listing.rfind("PILE HEAD GLOBAL RESULTING DISPLACEMENTS");
        EXPECT_NE(at, std::string::npos);
        std::istringstream in(listing.substr(at == std::string::npos ? 0 : at));
        std::string line;
        int found = 0;
        while (found < n && std::getline(in, line)) {
            int p = 0, con = 0;
            double x, y, zz, dx, dy, dz;
            if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf %lf %lf", &p, &con, &x, &y, &zz, &dx, &dy, &dz) == 8 &&
                p >= 1 && p <= n) {
                u[static_cast<std::size_t>(p - 1)] = {dx, dz};
                ++found;
            }
        }
        EXPECT_EQ(found, n);
        return u;
    }
    // Z-DSP of the three heads in the last resulting-displacement table.
    std::array<double, 3> Settlements() const {
        std::array<double, 3> z{};
        const auto at = listing.rfind("PILE HEAD GLOBAL RESULTING DISPLACEMENTS");
        EXPECT_NE(at, std::string::npos);
        std::istringstream in(listing.substr(at == std::string::npos ? 0 : at));
        std::string line;
        int found = 0;
        while (found < 3 && std::getline(in, line)) {
            int p = 0, con = 0;
            double x, y, zz, dx, dy, dz;
            if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf %lf %lf", &p, &con, &x, &y, &zz, &dx, &dy, &dz) == 8 &&
                p >= 1 && p <= 3) {
                z[static_cast<std::size_t>(p - 1)] = dz;
                ++found;
            }
        }
        EXPECT_EQ(found, 3);
        return z;
    }
};

// The row as the direct solution sees it: 20 elements of 1 m (wall 0.065 m)
// over 20 of 2 m (wall 0.050 m), D 1.829 m, steel 2.1e11 N/m2; the t-z
// curve of the soil data rises 6000 N/m2 over its first 0.4 mm (1.5e7 per m
// around the pile's circumference) and the Q-z curve 2e5 N/m2 over 4 mm
// (5e7 per m over the tip's area); no spring at the head, which lies at the
// soil surface; modulus 1e7 + 1e6 z N/m2, Poisson's ratio 0.3, factor 1.
std::vector<axialgroup::Pile> Row(const Case& k);
axialgroup::Soil InteractionSoil();

std::array<double, 3> Reference(const Case& k, bool interaction = true) {
    const auto u = axialgroup::Settlements(Row(k), InteractionSoil(), interaction);
    return {u[0][0], u[1][0], u[2][0]};
}

std::vector<axialgroup::Pile> Row(const Case& k) {
    const double pi = 3.14159265358979323846, D = 1.829;
    axialgroup::Pile p;
    for (int i = 0; i <= 20; ++i) p.z.push_back(i);
    for (int i = 1; i <= 20; ++i) p.z.push_back(20.0 + 2.0 * i);
    for (int e = 0; e < 40; ++e) {
        const double t = e < 20 ? 0.065 : 0.050;
        p.EA.push_back(2.1e11 * pi * t * (D - t));
    }
    for (std::size_t i = 0; i < p.z.size(); ++i) p.k.push_back(i == 0 ? 0.0 : k.tz * 1.5e7 * pi * D);
    p.tip = 5.0e7 * pi * D * D / 4.0;
    p.load = k.fz * 1000.0;
    std::vector<axialgroup::Pile> row(3, p);
    row[1].x = 6.0;
    row[2].x = 12.0;
    return row;
}

axialgroup::Soil InteractionSoil() {
    axialgroup::Soil soil;
    soil.E0 = 1.0e7;
    soil.E1 = 1.0e6;
    soil.nu = 0.3;
    return soil;
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

}  // namespace

// Vertical loads on the straight part of the curves: the interaction
// iteration ends at the direct solution, with springs as stiff as the soil
// data's (the plain relaxed iteration swings ever wider there, with or
// without relaxation) and with springs of a third of that. The lateral
// springs are made weak (p-y multiplier 0.001) so that the lateral soil
// reactions, which the vertical soil displacement around the piles brings
// about and which move the soil vertically in turn, stay below the listing's
// digits; the direct solution has the axial freedoms only.
TEST(GroupInteractionRun, AxialRowReachesTheDirectSolution) {
    const Case cases[] = {
        {0.0, 1000.0, 0.0, 0.001, 1.0, 1, 50},
        {0.0, 1000.0, 0.0, 0.001, 1.0, 5, 50},
        {0.0, 1000.0, 0.0, 0.001, 0.3, 1, 50},
    };
    for (const Case& k : cases) {
        GroupRun run(k);
        const std::string what = "t-z multiplier " + std::to_string(k.tz) + ", increments " + std::to_string(k.increments);
        EXPECT_EQ(run.code, 0) << what;
        EXPECT_EQ(testsupport::Count(run.listing, "CONV CRIT SATISFIED"), k.increments) << what;
        EXPECT_FALSE(Has(run.listing, "ID =  670")) << what;
        // The springs of the soil data are stiffer than the interaction's
        // continuum allows: the one solution is not a stable equilibrium
        // (the middle pile, between two neighbours, settles least), and the
        // run says so; a third of them leaves the soil stable.
        const bool stable = axialgroup::PositiveSoil(Row(k), InteractionSoil());
        EXPECT_EQ(stable, k.tz < 0.5) << what;
        EXPECT_EQ(Has(run.listing, " **** SR/LODLOP : The springs and the interaction are not a stable soil, ID =  680"),
                  !stable)
            << what;
        const auto got = run.Settlements();
        const auto want = Reference(k);
        // Within a quarter of the convergence criterion (1e-6 m).
        for (std::size_t p = 0; p < 3; ++p) EXPECT_NEAR(got[p], want[p], 2.5e-7) << what << " pile " << p + 1;
    }
    // The single pile of the comparison, without interaction: 4.2083E-04 m
    // in the listing of such a run.
    EXPECT_NEAR(Reference({0.0, 1000.0, 0.0, 1.0, 1.0, 1, 1}, false)[0], 4.2083e-4, 1e-8);
}

// The row under lateral load, moment and vertical load together (the
// lateral springs as in the soil data), with the minimal example's
// criterion CONV 0.001 m: every increment count, and the relaxations of the
// interaction input (MISC(4)) and of the node displacements (MISC(3)),
// converge to the one answer of the linear problem, the outer piles alike
// (within the interaction's residual, 1e-4 of the reactions, and the
// listing's digits).
TEST(GroupInteractionRun, RowUnderCombinedLoadsGivesOneAnswerForAnyIncrements) {
    struct Path {
        int increments;
        const char* misc;
    };
    const Path paths[] = {{1, "0 0 0 0 0"}, {2, "0 0 0 0 0"}, {5, "0 0 0 0 0"}, {20, "0 0 0 0 0"},
                          {1, "0 0 0 50 0"}, {1, "0 0 0 100 0"}, {1, "0 0 50 50 0"}};
    std::array<double, 3> first{};
    for (const Path& path : paths) {
        GroupRun run({40.0, 1000.0, 150.0, 1.0, 1.0, path.increments, 50, "0.001", path.misc});
        const std::string what = std::to_string(path.increments) + " increments, MISC(1-5) " + path.misc;
        EXPECT_EQ(run.code, 0) << what;
        EXPECT_EQ(testsupport::Count(run.listing, "CONV CRIT SATISFIED"), path.increments) << what;
        EXPECT_FALSE(Has(run.listing, "NOT AN EQUILIBRIUM")) << what;
        const auto z = run.Settlements();
        EXPECT_NEAR(z[0], z[2], 1e-9) << what;
        if (&path == paths)
            first = z;
        else
            for (std::size_t p = 0; p < 3; ++p) EXPECT_NEAR(z[p], first[p], 2e-4 * first[p]) << what << " pile " << p + 1;
    }
    // Far above the single pile's 4.2083E-04 m.
    EXPECT_GT(first[0], 2.0 * 4.2083e-4);
}

// A 3 x 3 group 5 m apart under FX 200 kN and FZ 1000 kN a pile, in one
// increment: the mixed interaction iteration moves the piles in uneven,
// partly reversing steps for some iterations, the count of nodes outside
// the criterion rising and falling (120 to 344 at iterations 12 and 13),
// while the interaction's residual stays near 7 % of the reactions and then
// falls. The watch takes no such iteration for a divergence: the increment
// converges, and the run with the watch off (MISC(9) = 8) gives the same
// heads in the same 20 iterations.
TEST(GroupInteractionRun, SquareGroupIsNotGivenUpByTheDivergenceWatch) {
    std::vector<std::array<double, 2>> heads[2];
    for (int misc9 : {0, 8}) {
        Case k{0.0, 1000.0, 0.0, 1.0, 1.0, 1, 300};
        k.grid = 3;
        k.spacing = 5.0;
        k.fx = 200.0;
        k.misc9 = misc9;
        GroupRun run(k);
        EXPECT_EQ(run.code, 0) << misc9;
        EXPECT_TRUE(Has(run.listing, " CONV CRIT SATISFIED AFTER    20 ITERATIONS")) << misc9;
        EXPECT_FALSE(Has(run.listing, "NON CONVERGING")) << misc9;
        EXPECT_FALSE(Has(run.listing, "ID =  670")) << misc9;
        heads[misc9 == 0 ? 0 : 1] = run.Heads();
    }
    ASSERT_EQ(heads[0].size(), 9u);
    for (std::size_t p = 0; p < 9; ++p) {
        EXPECT_GT(heads[0][p][0], 0.0) << p + 1;
        EXPECT_EQ(heads[0][p][0], heads[1][p][0]) << p + 1;
        EXPECT_EQ(heads[0][p][1], heads[1][p][1]) << p + 1;
    }
    // The square is symmetric about the line of its middle row along X.
    EXPECT_EQ(heads[0][0][1], heads[0][2][1]);
}

// An iteration limit that the interaction does not meet: the increment is
// named (ID 670, with its residual), its results are marked as not an
// equilibrium beside them, and the end of the run says that the vector has
// no converged increment. The proposed action fits the run: MAXIT 4 was
// used up, so it asks for room.
TEST(GroupInteractionRun, UnconvergedInteractionIsNamed) {
    GroupRun run({40.0, 1000.0, 150.0, 1.0, 1.0, 1, 4});
    EXPECT_EQ(run.code, 0);
    for (const std::string* text : {&run.listing, &run.log}) {
        EXPECT_TRUE(Has(*text, " **** SR/LODLOP : The interaction iteration did not converge, ID =  670")) << *text;
        EXPECT_TRUE(Has(*text, " Explanation     : The soil displacements of the Mindlin interaction")) << *text;
        EXPECT_TRUE(Has(*text, " Proposed action : All MAXIT =    4 iterations were used: give MAXIT room\n"
                               "                   (100 to 200) and take smaller increments.")) << *text;
        EXPECT_TRUE(Has(*text, " LOAD VECTOR     1 : NO LOAD INCREMENT CONVERGED; ITS RESULTS ARE THOSE OF THE LAST "
                               "ITERATIONS, NOT AN EQUILIBRIUM"))
            << *text;
    }
    const auto at = run.listing.find(" MAX ITERATIONS REACHED");
    ASSERT_NE(at, std::string::npos);
    const auto table = run.listing.find("PILE HEAD GLOBAL RESULTING DISPLACEMENTS", at);
    const auto label = run.listing.find("THE RESULTS OF THIS INCREMENT ARE THOSE OF THE LAST ITERATION, NOT AN EQUILIBRIUM", at);
    EXPECT_LT(label, table);
}
