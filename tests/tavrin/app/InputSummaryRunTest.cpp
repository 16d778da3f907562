// The input summary of a run with two soil profiles: two piles of the same
// tube, each in a boring of its own, through the three programs. Each pile's
// summary lines hold the values of its own boring, whichever boring was
// loaded last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListingParts.hpp"
#include "TempDir.hpp"
#include "BuildTree.hpp"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

int RunProgram(const std::string& exe, const std::string& log) {
    return wholerun::Exit("\"" + exe + "\" >" + log + " 2>&1");
}

// Two piles of a 1.0 x 0.025 m tube, 12 m long in 6 elements, heads at the
// mudline 10 m apart, each pushed down by 500 kN (kN and m).
const char* const kPiles =
    "Two piles in two borings\nNOBRAK Version: 2009-09-01\n\n CONTROL SECTION\n 1.0 FFACT\n 1.0 LFACT\n 2 NUMPIL\n"
    " 1 NUMCRS\n 1 NUMMAT\n 1 NUMSEG\n 1 NLOAD\n 0 JPRINT\n 0 JECHO\n\n MATERIAL TYPES SECTION\n"
    "  NUM EMOD GMOD SIGYLD WEIGHT EPSTMP\n  units\n    1 2.1E8 8.1E7 355000. 77.0 1.2E-5\n\n"
    " CROSS SECTION TYPE DATA\n  NUM TYPE NONLIN MAT DIAM WALL AXSTIF BNSTIF SHSTIF TOSTIF FLDWGT ECCENT MISC1 MISC2 "
    "MISC3\n  tube\n    1 1 0 1 1.0 0.025 0 0 0 0 0.0 0.0 0.0 0.0 0.0\n\n PILE SEGMENT TYPE DATA\n"
    "  NUM CRS-TOP CRS-BOT LENGTH ELEMENTS\n    1 1 1 12.0 6\n\n PILE GEOMETRY SECTION\n"
    "  NP NGEN NSYM X-HEAD Y-HEAD Z-HEAD X-TIP Y-TIP Z-TIP\n   1 0 0 0.0 0.0 0.0 0.0 0.0 12.0\n"
    "   2 0 0 10.0 0.0 0.0 10.0 0.0 12.0\n PILE SEGMENT TABLE\n   1 1 1\n   2 1 1\n PILE TIP/FIX TABLE\n   1 2 0 0\n\n"
    " SPECIAL PILE NODE VALUES\n  NP1 NP2 ND1 ND2 CODE VAL1 .. VAL6\n   0 0 0 0 0 0 0 0 0 0 0\n\n"
    " LOAD VECTOR SECTION\n Axial\n 2 loaded piles\n 1.0 factor\n  PILE FX FY FZ MX MY MZ\n"
    "   1 0.0 0.0 500.0 0.0 0.0 0.0\n   2 0.0 0.0 500.0 0.0 0.0 0.0\nEND\n";

// A boring of clay main layers, each in two equal layers, with the given
// unit skin friction (20 kPa in compression, 15 in tension) and unit tip
// resistance (kPa) of each main layer; no scour.
struct MainLayer {
    double zBottom, su, tip;
};

std::string Boring(const std::string& label, const std::vector<MainLayer>& layers) {
    const std::string n = std::to_string(layers.size());
    std::string text = " SOIL PROFILE\n Boring " + label + "\n\n CONTROL SECTION\n " + label + "\n 1.0\n 1.0\n " + n +
                       "\n 0\n 100.0\n 1\n 0\n\n GENERAL SOIL DATA\n 10.05 20.0 96.0\n 1.0 1.0 1.0 1.0\n\n"
                       " PILE DIAMETERS\n 100.0\n 1.0\n\n ELASTIC SOIL DATA\n 10000.0 1000.0 0.3\n\n"
                       " SEAFLOOR AND SCOUR\n 0.0 0.0 0.0 0.0\n 0.0 10.05\n\n SEAFLOOR LOADS\n 0.0\n 0.0 0.0 0.0\n"
                       " 0.0 0.0\n\n SOIL MAIN LAYERS\n  NUM ZBOT GAMTOT QCTOP QCBOT PHI DR SUTOP SUBOT PLIM EPSC APIJ "
                       "SUBGRK\n";
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const std::string su = std::to_string(layers[k].su);
        text += "  " + std::to_string(k + 1) + " " + std::to_string(layers[k].zBottom) + " 18.0 0 0 0 0 " + su + " " +
                su + " 25.0 0.01 0.25 0\n";
    }
    text += "\n SKIN FRICTION AND TIP RESISTANCE\n  1.0 0.025 12.0 1\n"
            "  NUM METHOD TCMPT TCMPB TTNST TTNSB SIGTT SIGTB GOFAC TRTMX TZZRM\n";
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const std::string tip = std::to_string(layers[k].tip);
        text += "  " + std::to_string(k + 1) + " 0 20.0 20.0 15.0 15.0 " + tip + " " + tip + " 1.0 0.9 0.0\n";
    }
    text += "\n LAYER SUBDIVISION AND CODES\n  0\n  NUM ZBOT NSUB PY TZ QZ ICRACK\n";
    for (std::size_t k = 0; k < layers.size(); ++k)
        text += "  " + std::to_string(k + 1) + " " + std::to_string(layers[k].zBottom) + " 2 287 293 293 0\n";
    return text + "\n";
}

// BH-A: three main layers, the tips (Z = 12) in the third, whose unit tip
// resistance is 4000 kPa; BH-B: one main layer of 9000 kPa.
std::string Soil() {
    return "Two borings\nVASKOL Version: 2009-09-01\n\n" +
           Boring("BH-A", {{4.0, 30.0, 1000.0}, {8.0, 50.0, 2000.0}, {14.0, 70.0, 4000.0}}) +
           Boring("BH-B", {{14.0, 60.0, 9000.0}}) + "END\n";
}

// The analysis with print code 1 (pile geometry, sections, capacities),
// pile 1 in boring `first`, pile 2 in `second`.
std::string Analysis(const std::string& first, const std::string& second) {
    return "Two piles in two borings\nTAVRIN Version: 2009-09-01\n\n CONTROL SECTION\n 1.0\n 1.0\n 2\n 2\n 0\n 1\n 1\n"
           " 0\n 0\n0\n 1\n 0\n 0 0 0 0 0\n\n MATRIX INTERFACE FILE SECTION\nJACKET\nM21\nFORMATTED\n\n"
           " POSITION SECTION\n 0.0\n 0.0\n 0.0\n 0.0\n 0.0\n 1.0 0.0 0.0\n 0.0 1.0 0.0\n 0.0 0.0 1.0\n\n"
           " INTERACTION AND PILE SCOUR SECTION\n 0\n 100.0\n NP1 NP2 PROFILE SCOUR P-Y T-Z Q-Z\n1 1 '" +
           first + "' 0.0 1.0 1.0 1.0\n2 2 '" + second +
           "' 0.0 1.0 1.0 1.0\n\n POINT FORCES SECTION\n 0\n   N X Y Z FX FY FZ\n\n LOAD APPLICATION SECTION\n"
           " 0.0 0.0 0.0\n   N NUMINC KEEP LOAD-MULT SOIL-MULT FORCE-MULT\n 1 1 0 1.0 1.0 1.0\n"
           " VEC NINC MAXIT IPRT2 IPRT3 NPTRC QTOT CONV MISC(6-11)\n 1 1 50 0 0 0 1.0 0.0001 0 0 0 0 0 0\nEND\n";
}

// The line of the listing that begins with `start`, or "".
std::string LineOf(const std::string& text, const std::string& start) {
    const auto at = text.find("\n" + start);
    if (at == std::string::npos) return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

}  // namespace

// The pile geometry summary prints the unit tip resistance of the tip's
// layer in the pile's own boring, 4000 kPa in BH-A and 9000 kPa in BH-B, and
// the capacity summary the tip resistance in compression pi / 4 x 1.0^2
// times it: 3141.6 and 7068.6 kN. Both orders of the borings: the boring of
// pile 2 is the one loaded last, BH-B with fewer layers than BH-A's tip
// layer number or BH-A whose second layer lies where BH-B's tip layer is.
TEST(InputSummaryRun, EachPileShowsTheTipValuesOfItsOwnBoring) {
    struct Case {
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"BH-A", "BH-B"}, Case{"BH-B", "BH-A"}}) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        testsupport::TempDir dir;
        WriteFile("NOBRAK.INP", kPiles);
        WriteFile("VASKOL.INP", Soil());
        WriteFile("TAVRIN.INP", Analysis(c.first, c.second));
        ASSERT_EQ(RunProgram(testsupport::NobrakExe(), "nobrak.txt"), 0) << ReadFile("nobrak.txt");
        ASSERT_EQ(RunProgram(testsupport::VaskolExe(), "vaskol.txt"), 0) << ReadFile("VASKOL.MLG");
        ASSERT_EQ(RunProgram(testsupport::TavrinExe(), "tavrin.txt"), 0) << ReadFile("tavrin.txt") << ReadFile("TAVRIN.MLG");
        const std::string listing = ReadFile("TAVRIN.LIS");
        const bool aFirst = std::string(c.first) == "BH-A";
        const std::string tip1 = aFirst ? "4.000E+03" : "9.000E+03", tip2 = aFirst ? "9.000E+03" : "4.000E+03";
        EXPECT_EQ(LineOf(listing, "   1    0    6  FREE"),
                  "   1    0    6  FREE       0.000       0.000       0.000       0.000       0.000      12.000  " + tip1);
        EXPECT_EQ(LineOf(listing, "   2    0    6  FREE"),
                  "   2    0    6  FREE      10.000       0.000       0.000      10.000       0.000      12.000  " + tip2);
        const std::string cap1 = aFirst ? "3.142E+03" : "7.069E+03", cap2 = aFirst ? "7.069E+03" : "3.142E+03";
        const auto summary = listing.find(" SUMMARY OF PILE AXIAL CAPACITIES");
        ASSERT_NE(summary, std::string::npos);
        const std::string capacities = listing.substr(summary);
        EXPECT_EQ(LineOf(capacities, "   1 ").substr(37, 11), "  " + cap1) << capacities;
        EXPECT_EQ(LineOf(capacities, "   2 ").substr(37, 11), "  " + cap2) << capacities;
    }
}
