// The example soil descriptions run through the programs (Nobrak first where
// the layers are divided at pile nodes), and "VASKOL.VRX" read back through
// the analysis program's soil data reader to the same layers and curves.
#include "SoilDescriptionFixture.hpp"
#include "VrxScaling.hpp"

#include "InputRun.hpp"
#include "common/UsfosSoilIds.hpp"
#include "tavrin/input/SoilDataReader.hpp"
#include "tavrin/results/Pile4USFOSWriter.hpp"
#include "vaskol/CurveRoutines.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>
#include "BuildTree.hpp"

namespace fs = std::filesystem;
using vaskoltest::ReadText;

namespace {

int Exec(const std::string& program) {
    const std::string command = "\"" + program + "\" >out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1000;
}

void CopyExample(const std::string& name) {
    const fs::path dir = testsupport::SourceDir() / "examples" / name;
    for (const char* file : {"NOBRAK.INP", "VASKOL.INP"}) fs::copy_file(dir / file, file);
}

TEST(Examples, EveryDescriptionRunsToItsFiles) {
    struct Example {
        std::string name;
        std::size_t profiles;
        std::string firstLayerLine;  // of the listing summary
    };
    const std::vector<Example> examples = {
        {"single-pile-rev5", 1, "  1   1       0.00       0.00       0.00     9.95  35.0"},
        {"jacket4-rev5", 2, "  1   1       2.00       1.00"},
        {"monopile-rev4", 1, "  1   1       2.00       1.00"},
        // Soft clay, 3 layers over 6 m, Su 20 to 40 kPa, unit weight 17.5:
        // revision 5 at the mid-point 1 m (Su 23.3, stress 7.45), revision 4
        // at the bottom 2 m (Su 26.7, stress 14.9).
        {"pilegroup-rev5", 1, "  1   1       2.00       1.00       1.00     7.45   0.0     23.3        7.4"},
        {"pilegroup-rev4", 1, "  1   1       2.00       2.00       2.00     7.45   0.0     26.7       14.9"},
    };
    for (const Example& e : examples) {
        testsupport::TempDir dir;
        CopyExample(e.name);
        ASSERT_EQ(Exec(testsupport::NobrakExe()), 0) << e.name << ReadText("out.txt");
        ASSERT_EQ(Exec(testsupport::VaskolExe()), 0) << e.name << ReadText("VASKOL.MLG");
        const std::string log = ReadText("VASKOL.MLG");
        EXPECT_NE(log.find(" NORMAL EXIT FROM VASKOL"), std::string::npos) << e.name;
        const std::string vrx = ReadText("VASKOL.VRX");
        std::size_t n = 0;
        for (auto at = vrx.find("TSOILPRF"); at != std::string::npos; at = vrx.find("TSOILPRF", at + 1)) ++n;
        EXPECT_EQ(n, e.profiles) << e.name;
        EXPECT_NE(ReadText("soil_70.fem").find(" SOILCHAR "), std::string::npos) << e.name;
        EXPECT_NE(ReadText("soil_talmo.fem").find("MISOPL"), std::string::npos) << e.name;
        EXPECT_NE(ReadText("VASKOL.LIS").find(e.firstLayerLine), std::string::npos) << e.name;
        if (e.name == "monopile-rev4") {
            EXPECT_NE(vrx.find("RVSOILDM"), std::string::npos);
            EXPECT_NE(vrx.find("RVSOILBS"), std::string::npos);
            EXPECT_NE(vrx.find("RDSOIDSP"), std::string::npos);
        }
    }
}

// The profile handled last by the main routine, compared with what the soil
// data reader of the analysis program takes from the file.
void ExpectReadBack(const vaskol::VaskolCommon& v, const TavrinCommon& t) {
    ASSERT_EQ(t.LAYER, v.NUMLAY);
    ASSERT_EQ(t.NUMDIA, v.NUMDIA);
    auto close = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * std::max(1.0, std::fabs(b)); };
    for (int d = 1; d <= v.NUMDIA; ++d) EXPECT_TRUE(close(t.DIAPY[d - 1], v.DIAM(d)));
    for (int L = 1; L <= v.NUMLAY; ++L) {
        const std::size_t l = static_cast<std::size_t>(L - 1);
        EXPECT_TRUE(close(t.ZBOTM[l], v.ZBOTM(L))) << L;
        for (int d = 1; d <= v.NUMDIA; ++d) {
            const std::size_t i = static_cast<std::size_t>(d - 1);
            ASSERT_EQ(t.NPY[l][i], v.NPY(d, L));
            ASSERT_EQ(t.NTZ[l][i], v.NTZ(d, L));
            ASSERT_EQ(t.NQZ[l][i], v.NQZ(d, L));
            for (int k = 1; k <= v.NPY(d, L); ++k) {
                const std::size_t p = static_cast<std::size_t>(k - 1);
                EXPECT_TRUE(close(t.PYTAB[0][l][i][p], v.PYP(k, d, L))) << L << " " << k;
                EXPECT_TRUE(close(t.PYTAB[1][l][i][p], v.PYDSP(k, d, L))) << L << " " << k;
                EXPECT_TRUE(close(t.TZTAB[0][l][i][p], v.TZT(k, d, L)));
                EXPECT_TRUE(close(t.QZTAB[1][l][i][p], v.QZDSP(k, d, L)));
            }
        }
    }
}

// The USFOS soil file of the two profiles BH-1 and BH-2 of one diameter
// (2.134 m): each soil id and each material number once, the second
// profile's shifted by 10000 (soil 12134), which a pile of BH-2 names.
TEST(Examples, SoilDataFileReadsBackThroughTheAnalysisProgram) {
    std::string vrx, u70;
    auto cmn = std::make_unique<vaskol::VaskolCommon>();
    {
        testsupport::TempDir dir;
        CopyExample("jacket4-rev5");
        auto curves = vaskol::CreateCurveRoutines();
        ASSERT_EQ(vaskol::CONTRL(*cmn, *curves), 0) << ReadText("VASKOL.MLG");
        vrx = ReadText("VASKOL.VRX");
        u70 = ReadText("soil_70.fem");
    }
    std::map<std::string, std::vector<long long>> ids;
    {
        std::istringstream lines(u70);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string card;
            long long id = 0;
            if (fields >> card >> id && (card == "SOILCHAR" || card == "ELPLCURV" || card == "HYPELAST"))
                ids[card == "SOILCHAR" ? card : "material"].push_back(id);
        }
    }
    EXPECT_EQ(ids["SOILCHAR"], (std::vector<long long>{2134, 12134}));
    auto& materials = ids["material"];
    ASSERT_FALSE(materials.empty());
    std::sort(materials.begin(), materials.end());
    EXPECT_EQ(std::adjacent_find(materials.begin(), materials.end()), materials.end());
    EXPECT_TRUE(std::binary_search(materials.begin(), materials.end(), 12134011LL));
    inputtest::InputRun run("");
    TavrinCommon& c = *run;
    testsupport::WriteFile("VASKOL.VRX", vrx);
    c.IREV = 5;
    c.IRVDAT = {2009, 9, 1};
    c.NPH = 2;
    c.PRFLAB.clear();
    c.PRFLAB.emplace_back("BH-1      ");
    c.PRFLAB.emplace_back("BH-2      ");
    c.NUMPRF = 2;
    c.INTER = 1;
    SOILIN(c, 2);  // pile 2 lies in BH-2, the profile the generator handled last
    EXPECT_EQ(std::string(c.CURPRF.elems, 10), "BH-2      ");
    EXPECT_EQ(c.CURPRFNUM, 2);
    EXPECT_EQ(Common::UsfosProfileId(*Print::Pile4USFOSWriter::SoilId(2.134), c.CURPRFNUM), 12134);
    ExpectReadBack(*cmn, c);
}

}  // namespace

namespace {

TEST(Examples, TheInputReferenceExamplesRun) {
    const std::string doc = ReadText((testsupport::SourceDir() / "docs" / "VASKOL.INP.md").string());
    std::vector<std::string> blocks;
    for (auto at = doc.find("```\n"); at != std::string::npos;) {
        const auto end = doc.find("```\n", at + 4);
        if (end == std::string::npos) break;
        blocks.push_back(doc.substr(at + 4, end - at - 4));
        at = doc.find("```\n", end + 4);
    }
    ASSERT_EQ(blocks.size(), 3u);
    for (const std::string& text : blocks) {
        testsupport::TempDir dir;
        std::ofstream("VASKOL.INP") << text;
        vaskol::VaskolCommon cmn;
        auto curves = vaskol::CreateCurveRoutines();
        EXPECT_EQ(vaskol::CONTRL(cmn, *curves), 0) << ReadText("VASKOL.MLG");
    }
}

// The worked section "A new site" of the reference is the example's file,
// and that file runs through the three programs to a normal end.
TEST(Examples, TheNewSiteOfTheReferenceIsTheExample) {
    const std::string doc = ReadText((testsupport::SourceDir() / "docs" / "VASKOL.INP.md").string());
    const auto section = doc.find("\n## A new site\n");
    ASSERT_NE(section, std::string::npos);
    const auto begin = doc.find("```\n", section);
    ASSERT_NE(begin, std::string::npos);
    const auto end = doc.find("```\n", begin + 4);
    ASSERT_NE(end, std::string::npos);
    const fs::path dir = testsupport::SourceDir() / "examples" / "new-site";
    EXPECT_EQ(doc.substr(begin + 4, end - begin - 4), ReadText((dir / "VASKOL.INP").string()));

    testsupport::TempDir work;
    for (const char* file : {"NOBRAK.INP", "VASKOL.INP", "TAVRIN.INP"}) fs::copy_file(dir / file, file);
    ASSERT_EQ(Exec(testsupport::NobrakExe()), 0) << ReadText("out.txt");
    ASSERT_EQ(Exec(testsupport::VaskolExe()), 0) << ReadText("VASKOL.MLG");
    EXPECT_NE(ReadText("VASKOL.MLG").find(" NORMAL EXIT FROM VASKOL"), std::string::npos);
    // The first calculation layer, 0 to 2 m with its curves at 1 m: Su = 10 +
    // 20 x 1/6 = 13.3, effective stress (17.5 - 10.05) x 1 = 7.45; the first
    // sand layer, 15 to 18 m at 16.5 m: 6 x 7.45 + 9 x 8.45 + 1.5 x 9.95 =
    // 135.7.
    const std::string lis = ReadText("VASKOL.LIS");
    EXPECT_NE(lis.find("  1   1       2.00       1.00       1.00     7.45   0.0     13.3        7.4    0.00  214 293 293"),
              std::string::npos)
        << lis;
    EXPECT_NE(lis.find(" 10   3      18.00      16.50      16.50     9.95  36.0      0.0      135.7    0.00  214 293 293"),
              std::string::npos);
    EXPECT_NE(ReadText("VASKOL.VRX").find("BH-NEW"), std::string::npos);
    ASSERT_EQ(Exec(testsupport::TavrinExe()), 0) << ReadText("TAVRIN.MLG");
    EXPECT_NE(ReadText("TAVRIN.MLG").find("NORMAL EXIT FROM TAVRIN"), std::string::npos);
    EXPECT_NE(ReadText("TAVRIN.LIS").find("PILE HEAD GLOBAL RESULTING DISPLACEMENTS"), std::string::npos);
}

}  // namespace

namespace {

// An example run through the three programs with every unit factor of its
// inputs replaced: the force factor F and the length factor L of
// "NOBRAK.INP", "VASKOL.INP" and "TAVRIN.INP".
void RunWithFactors(const std::string& example, const std::string& f, const std::string& l, bool analysis = true) {
    const fs::path dir = testsupport::SourceDir() / "examples" / example;
    for (const char* file : {"NOBRAK.INP", "VASKOL.INP", "TAVRIN.INP"}) {
        if (!fs::exists(dir / file)) continue;
        std::istringstream in(ReadText((dir / file).string()));
        std::ofstream out(file);
        for (std::string line; std::getline(in, line);) {
            const bool force = line.find("FFACT") != std::string::npos || line.find("FORCE UNIT FACTOR") != std::string::npos;
            const bool length =
                line.find("LFACT") != std::string::npos || line.find("LENGTH UNIT FACTOR") != std::string::npos;
            if ((force || length) && line.compare(0, 4, " 1.0") == 0) line = " " + (force ? f : l) + line.substr(4);
            out << line << "\n";
        }
    }
    ASSERT_EQ(Exec(testsupport::NobrakExe()), 0) << example << " " << f << " " << l << ReadText("NOBRAK.MLG");
    ASSERT_EQ(Exec(testsupport::VaskolExe()), 0) << example << " " << f << " " << l << ReadText("VASKOL.MLG");
    if (analysis) {
        ASSERT_EQ(Exec(testsupport::TavrinExe()), 0) << example << " " << f << " " << l << ReadText("TAVRIN.MLG");
    }
}

// The rows of every block "PILE HEAD GLOBAL RESULTING <what>" of the
// listing: pile, connection, X, Y, Z and the six values.
std::vector<std::vector<double>> HeadRows(const std::string& lis, const std::string& what) {
    std::vector<std::vector<double>> rows;
    const std::string head = "PILE HEAD GLOBAL RESULTING " + what;
    for (auto at = lis.find(head); at != std::string::npos; at = lis.find(head, at + 1)) {
        std::istringstream in(lis.substr(lis.find(" PILE CON", at)));
        std::string line;
        std::getline(in, line);
        bool started = false;
        while (std::getline(in, line)) {
            std::istringstream w(line);
            std::vector<double> row;
            for (double v; w >> v;) row.push_back(v);
            if (row.size() == 11) {
                rows.push_back(row);
                started = true;
            } else if (started) {
                break;
            }
        }
    }
    return rows;
}

// The pile heads of the run with factors (F, L) against those with factors
// 1: coordinates (printed to 0.01) and displacements times L, rotations
// alike; forces times F, moments times F L; to the relative accuracy rel.
void ExpectHeadsScaled(const std::string& lis, const std::string& one, double F, double L, double rel,
                       const std::string& what) {
    for (const std::string kind : {"DISPLACEMENTS", "FORCES"}) {
        const auto a = HeadRows(lis, kind), b = HeadRows(one, kind);
        ASSERT_FALSE(b.empty()) << what;
        ASSERT_EQ(a.size(), b.size()) << what << " " << kind;
        // The largest translation or force, rotation or moment of the block:
        // a value that is rounding noise beside them is compared as zero.
        double largest[2] = {0.0, 0.0};
        for (const auto& row : b)
            for (std::size_t k = 5; k < 11; ++k) largest[k < 8 ? 0 : 1] = std::max(largest[k < 8 ? 0 : 1], std::fabs(row[k]));
        for (std::size_t r = 0; r < b.size(); ++r) {
            for (std::size_t k = 0; k < 11; ++k) {
                double f = 1.0, tol = 0.0;
                if (k >= 2 && k <= 4) {
                    f = L;
                    tol = 0.0051 + 0.0051 * f;
                } else if (k >= 5) {
                    const bool second = k >= 8;
                    f = kind == "FORCES" ? (second ? F * L : F) : (second ? 1.0 : L);
                    tol = rel * std::fabs(f * b[r][k]) + 0.01 * rel * std::fabs(f) * largest[second ? 1 : 0];
                }
                EXPECT_NEAR(a[r][k], f * b[r][k], tol) << what << " " << kind << " row " << r << " value " << k;
            }
        }
    }
}

// One soil, one pile and one group in every unit system: the single pile of
// the new site, and the pile groups of the examples with the Mindlin
// interaction, revision 5 and 4. The soil description of the first gives
// the factor SIGREF 1, whose interaction the analysis stopped in N (r = 1000,
// ID 625) and weakened with the length factor 0.3048 (r = 10.76). The heads
// agree to the five digits printed in every system: in km both groups
// stopped (ID 625) while the smallest interaction distances stayed 0.1 and
// 0.001 whatever the length factor, and with 0.3048 an increment converged
// one iteration later while the twist of the convergence count was weighted
// 100 in every unit.
TEST(Examples, OneSoilGivesOneAnalysisInEveryUnitSystem) {
    struct System {
        double F, L;
        std::string f, l;
    };
    const std::vector<System> systems = {{1000.0, 1.0, "1000.0", "1.0"},
                                         {1.0, 1000.0, "1.0", "1000.0"},
                                         {0.001, 1.0, "0.001", "1.0"},
                                         {1.0, 0.3048, "1.0", "0.3048"},
                                         {1000.0, 0.001, "1000.0", "0.001"},
                                         {0.001, 1000.0, "0.001", "1000.0"}};
    // The sanitizers' build runs N and km alone, which changes both factors
    // and meets the stopped interaction (the optimised build runs them all).
    const std::vector<System> runs = testsupport::SanitizedBuild() ? std::vector<System>{systems[4]} : systems;
    for (const std::string example : {"new-site", "pilegroup-rev5", "pilegroup-rev4"}) {
        std::string one;
        {
            testsupport::TempDir dir;
            RunWithFactors(example, "1.0", "1.0");
            one = ReadText("TAVRIN.LIS");
        }
        for (const System& s : runs) {
            testsupport::TempDir dir;
            RunWithFactors(example, s.f, s.l);
            ExpectHeadsScaled(ReadText("TAVRIN.LIS"), one, s.F, s.L, 1e-4, example + " with factors " + s.f + ", " + s.l);
        }
    }
}

}  // namespace

namespace {

// The layers of the example divided at the nodes of its pile, in mm and in
// km: the pile node file keeps the node count, the diameter and the wall
// apart (before, "  41 1829.000" ran together and the generator stopped with
// exit code 255), and the layer bottoms (the nodes lowered by 0.001 m) and
// curve levels are L times those in m.
TEST(Examples, LayersDividedAtPileNodesInEveryUnitSystem) {
    auto layers = [] {
        std::vector<std::vector<double>> rows;
        for (const auto& card : vaskoltest::Cards("VASKOL.VRX"))
            if (card.name == "RVSOILAY") rows.push_back(card.numbers);
        return rows;
    };
    std::vector<std::vector<double>> one;
    {
        testsupport::TempDir dir;
        RunWithFactors("single-pile-rev5", "1.0", "1.0", false);
        one = layers();
    }
    ASSERT_FALSE(one.empty());
    for (const auto& [L, l] : std::vector<std::pair<double, std::string>>{{1000.0, "1000.0"}, {0.001, "0.001"}}) {
        testsupport::TempDir dir;
        RunWithFactors("single-pile-rev5", "1.0", l, false);
        const auto scaled = layers();
        ASSERT_EQ(scaled.size(), one.size()) << l;
        for (std::size_t k = 0; k < one.size(); ++k) {
            for (std::size_t j : {3, 4}) EXPECT_NEAR(scaled[k][j], L * one[k][j], 2e-8 * L * std::fabs(one[k][j])) << l << " " << k;
        }
    }
}

}  // namespace

namespace {

// The soil data files of the two examples of revision 5 through the pile and
// soil generators in MN and mm, kN and mm, and N and km: every number of
// "VASKOL.VRX" is that of kN and m scaled by its dimension, and the open pile
// of each has the tips of kN and m. Before, the generator compared the
// stresses and lengths with fixed numbers of its own: in MN and mm (stresses
// 1e-9 of kPa) the pile group stopped with exit code 1 (Su 20 kPa, 2e-8, was
// no strength to the soft-clay curve), and the single pile lost its top
// layer, 0.001 m thick at the pile head (its overburden of 0.00995 kPa,
// 9.95e-12, was taken as none): no shear modulus, skin friction or tip
// there, and the tip of inner skin friction and annulus in 36 layers
// instead of 37.
TEST(Examples, SoilDataFilesScaleInEveryUnitSystem) {
    auto tips = [] {
        const std::string log = ReadText("VASKOL.MLG");
        const auto at = log.find(" +++++ SR/R5AXCAP : API-93 OPEN PILE TIP PLUGGED IN");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    };
    for (const std::string example : {"pilegroup-rev5", "single-pile-rev5"}) {
        std::vector<vaskoltest::Card> one;
        std::string oneTips;
        {
            testsupport::TempDir dir;
            RunWithFactors(example, "1.0", "1.0", false);
            one = vaskoltest::Cards("VASKOL.VRX");
            oneTips = tips();
        }
        ASSERT_FALSE(one.empty()) << example;
        ASSERT_FALSE(oneTips.empty()) << example;
        for (const auto& [F, L, f, l] : std::vector<std::tuple<double, double, std::string, std::string>>{
                 {0.001, 1000.0, "0.001", "1000.0"}, {1.0, 1000.0, "1.0", "1000.0"}, {1000.0, 0.001, "1000.0", "0.001"}}) {
            testsupport::TempDir dir;
            RunWithFactors(example, f, l, false);
            vaskoltest::ScaledCompare cmp{example + " with factors " + f + ", " + l, 0, ""};
            vaskoltest::CompareVrx(vaskoltest::Cards("VASKOL.VRX"), one, F, L, cmp);
            EXPECT_EQ(cmp.count, 0) << cmp.what << cmp.text;
            EXPECT_EQ(tips(), oneTips) << cmp.what;
        }
    }
}

}  // namespace
