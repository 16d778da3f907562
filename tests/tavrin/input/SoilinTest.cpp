/*
 * Exercises SOILIN, which fills the soil tables of TavrinCommon (profile label and title, layers,
 * p-y diameters, t-z, Q-z and p-y curves, soil displacements, monopile curves) from the soil data
 * file VASKOL.VRX. Each test first sets the state as the TAVRIN input would leave it (Rev5State or
 * Rev4State), then writes the file with the soilfixture writer, and finally calls SOILIN with a
 * pile number, 0 being the start call. Curve values follow the fixture's Resistance and
 * Displacement formulas, so expected table entries can be computed rather than listed. The
 * parameterised SoilinError suite runs one broken file or state per case. It checks that every
 * case throws FailedanalysisException, writes its message to the run log TAVRIN.MLG and writes it
 * to TAVRIN.LIS only where the case's listing flag says so.
 */
#include "tavrin/input/SoilDataReader.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>

#include "InputRun.hpp"
#include "SoilFileFixture.hpp"
#include "tavrin/frame/FailedanalysisException.hpp"

using inputtest::InputRun;
using soilfixture::Displacement;
using soilfixture::MakeProfile;
using soilfixture::Profile;
using soilfixture::Resistance;
using soilfixture::WriteSoilFile;
using testsupport::ReadFile;

namespace {

// Resizes to exactly n characters, so longer strings are cut and shorter ones padded with blanks;
// labels become 10 wide and titles 80, as the fixed-length fields they are compared with.
std::string Pad(const std::string& s, std::size_t n) { return soilfixture::Pad(s, n); }

// A revision-5 profile with its label and title.
Profile Rev5Profile(int P, const std::string& label, int layers, std::vector<double> diam) {
    // The fixture's layer levels, layer data and curve formulas are kept; only the revision-5
    // identification fields are set here.
    Profile p = MakeProfile(P, layers, std::move(diam));
    p.label = Pad(label, 10);
    p.title = Pad("Profile " + label, 80);
    // Matches the IRVDAT {2009, 9, 1} that Rev5State sets; the "date" case moves it one day on to
    // get the date mismatch, and "file_of_revision_4" sets it to 0.
    p.date = 20090901;
    return p;
}

// The state of a revision-5 run with piles labelled as given.
void Rev5State(TavrinCommon& c, const std::vector<std::string>& labels) {
    // IREV and IRVDAT are what SOILIN compares with the file's profile date.
    c.IREV = 5;
    c.IRVDAT = {2009, 9, 1};
    // One pile per label; the labels are what SOILIN searches the file's profiles by when called
    // for a pile.
    c.NPH = static_cast<int>(labels.size());
    c.PRFLAB.clear();
    for (const auto& l : labels) c.PRFLAB.emplace_back(Pad(l, 10).c_str());
    // Collects the distinct labels in order of first appearance, so {"SAND", "SAND", "CLAY"} gives
    // NUMPRF 2 while NPH stays 3.
    std::vector<std::string> distinct;
    for (const auto& l : labels)
        if (std::find(distinct.begin(), distinct.end(), l) == distinct.end()) distinct.push_back(l);
    c.NUMPRF = static_cast<int>(distinct.size());
    // INTER 1 keeps the soil modulus test active; NoModulusTestWithoutInteractionOrPointForces
    // sets it back to 0 to show the test is skipped.
    c.INTER = 1;
}

// Revision 4 has one pile with a blank label. LAYER and NSDSP here must equal the layer and
// displacement counts of the file, or SOILIN stops with ID 210 (the layer_mismatch and
// nsdsp_mismatch cases).
void Rev4State(TavrinCommon& c, int layers, int nsdsp) {
    c.IREV = 4;
    c.NPH = 1;
    c.PRFLAB.assign(1, fem::str<10>(' '));
    c.NUMPRF = 1;
    c.LAYER = layers;
    c.NSDSP = nsdsp;
    // The scour level that the revision-4 "scour" cases set against the file's general scour level
    // in the ID 230 message.
    c.SCOUR = 5.0;
}

// Copies all N characters of a fixed-length string, trailing blanks included, so comparisons see
// the padding.
template <int N>
std::string S(const fem::str<N>& s) {
    return std::string(s.elems, N);
}

// Checks the curve tables of a profile written by the fixture.
void ExpectCurves(const TavrinCommon& c, int layers, int dias, int points) {
    // L and d count from 1 as in the fixture's formulas, while the table indices l and i count
    // from 0.
    for (int L = 1; L <= layers; ++L)
        for (int d = 1; d <= dias; ++d) {
            const std::size_t l = L - 1, i = d - 1;
            EXPECT_EQ(c.NPY[l][i], points);
            EXPECT_EQ(c.NTZ[l][i], points);
            EXPECT_EQ(c.NQZ[l][i], points);
            // Row 0 of each table holds resistances and row 1 displacements. For example, p-y
            // layer 2, diameter 1, point 3 is 0 + 200 + 10 + 3 = 213 at displacement 0.125 x 4 =
            // 0.5. The t-z and Q-z tables are filled by record name, although the fixture writes
            // Q-z before t-z.
            for (int p = 0; p < points; ++p) {
                EXPECT_EQ(c.PYTAB[0][l][i][p], Resistance(0, L, d, p));
                EXPECT_EQ(c.TZTAB[0][l][i][p], Resistance(1, L, d, p));
                EXPECT_EQ(c.QZTAB[0][l][i][p], Resistance(2, L, d, p));
                EXPECT_EQ(c.PYTAB[1][l][i][p], Displacement(p));
                EXPECT_EQ(c.QZTAB[1][l][i][p], Displacement(p));
            }
            // The entry just past the last point is expected to be 0.
            EXPECT_EQ(c.PYTAB[0][l][i][points], 0.0);
            // A and B are 1 + k and 2 + k for kind k. Only the p-y C carries the layer flag, which
            // MakeProfile sets to L % 2, so odd layers get 1 and even layers 0.
            EXPECT_EQ(c.CRVABC[0][l][i], (std::array<double, 3>{1.0, 2.0, double(L % 2)}));
            EXPECT_EQ(c.CRVABC[1][l][i], (std::array<double, 3>{2.0, 3.0, -1.0}));
            EXPECT_EQ(c.CRVABC[2][l][i], (std::array<double, 3>{3.0, 4.0, -1.0}));
            for (int k = 0; k < 3; ++k) EXPECT_EQ(c.CRVCOD[k][l][i], 15);
        }
}

}  // namespace

// Two profiles in one file, CLAY first: the start call takes the first profile, and later calls
// find the profile whose label matches the pile.
TEST(Soilin, RevisionFiveSearchesTheProfileOfThePile) {
    InputRun run("");
    TavrinCommon& c = *run;
    Rev5State(c, {"SAND", "SAND", "CLAY"});
    Profile clay = Rev5Profile(1, "CLAY", 2, {1.0, 2.0});
    Profile sand = Rev5Profile(2, "SAND", 3, {0.5, 1.5, 2.5});
    sand.zsea = 2.0;
    sand.scrgen = 1.5;
    sand.esol0 = 5.0e6;
    sand.esol1 = 2.0e5;
    sand.sigref = 0.75;
    sand.posavr = 0.25;
    sand.dsp = {{1.0, 0.1, 0.2, 0.3, 0.4}, {2.0, 0.5, 0.6, 0.7, 0.8}};
    sand.mono[{"RVSOILDM", 2, 3}] = {{1, 2}, {3, 4}};
    clay.mono[{"RVSOILBS", 1, 1}] = {{0, 0}, {5, 6}};
    // CLAY is profile 1 with 2 layers and 2 diameters, and SAND is profile 2 with 3 layers and 3
    // diameters; their differing sizes show which profile was loaded.
    WriteSoilFile("VASKOL.VRX", {clay, sand});

    SOILIN(c, 0);  // the first profile, without a label test
    EXPECT_EQ(S(c.CURPRF), "CLAY      ");
    EXPECT_EQ(c.LAYER, 2);
    EXPECT_EQ(c.NUMDIA, 2);
    EXPECT_EQ(c.NSDSP, 0);
    ExpectCurves(c, 2, 2, 5);
    ASSERT_TRUE(c.MPREAD);
    // CLAY has an RVSOILBS curve and no RVSOILBM or RVSOILDM curve, which is what the two Has
    // checks tell apart.
    EXPECT_TRUE(c.MPREAD->HasBSYCurves());
    EXPECT_FALSE(c.MPREAD->HasMThetaCurves());

    // The file is parsed once: the later profiles come from the parsed model.
    std::filesystem::remove("VASKOL.VRX");
    // Piles count from 1: pile 1 is PRFLAB[0] and pile 3 is PRFLAB[2].
    SOILIN(c, 1);  // pile 1 is SAND: profile 2
    EXPECT_EQ(S(c.CURPRF), "SAND      ");
    EXPECT_EQ(S(c.PRFTIT), Pad("Profile SAND", 80));
    EXPECT_EQ(c.LAYER, 3);
    EXPECT_EQ(c.NUMDIA, 3);
    EXPECT_EQ(c.NSDSP, 2);
    ExpectCurves(c, 3, 3, 5);
    // ZSCRGEN is the sum zsea 2.0 + scrgen 1.5 = 3.5.
    EXPECT_EQ(c.ZSCRGEN, 3.5);
    EXPECT_EQ(c.ESOL0, 5.0e6);
    EXPECT_EQ(c.ESOL1, 2.0e5);
    // FACMIN takes the value written to the profile record as sigref.
    EXPECT_EQ(c.FACMIN, 0.75);
    EXPECT_EQ(c.POSAVR, 0.25);
    EXPECT_EQ(c.DIAPY, (std::vector<double>{0.5, 1.5, 2.5}));
    // The first value of each displacement level becomes its z level in ZSDSP; the other four go
    // to the SDSP row.
    EXPECT_EQ(c.ZSDSP, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(c.SDSP[1], (std::array<double, 4>{0.5, 0.6, 0.7, 0.8}));
    EXPECT_EQ(c.ZBOTM, (std::vector<double>{10.0, 20.0, 30.0}));
    // GAMEFF, PHIR, SURED, E, NU, G
    EXPECT_EQ(c.LAYDAT[1][0], 11.0);
    EXPECT_EQ(c.LAYDAT[1][1], 32.0);
    EXPECT_EQ(c.LAYDAT[1][2], 0.0);
    EXPECT_EQ(c.LAYDAT[1][3], 5.2e7);
    EXPECT_EQ(c.LAYDAT[1][4], 0.3);
    EXPECT_EQ(c.LAYDAT[1][5], 2.0e7);
    // L % 2 for layers 1 to 3.
    EXPECT_EQ(c.LAYFLG, (std::vector<int>{1, 0, 1}));
    // The monopile state follows the profile now loaded: SAND has no RVSOILBS curve, only the
    // RVSOILDM curve for diameter 2 and layer 3.
    EXPECT_FALSE(c.MPREAD->HasBSYCurves());
    // The curve comes back point by point in the order and coordinate order written.
    EXPECT_EQ(c.MPREAD->GetMThetaCurve(2, 3), (Input::MonoPileDataReader::Curve{{1, 2}, {3, 4}}));

    SOILIN(c, 3);  // CLAY again
    EXPECT_EQ(S(c.CURPRF), "CLAY      ");
    EXPECT_EQ(c.LAYER, 2);

    const std::string log = run.Log();
    // The file line is two blank-led lines followed by the 80-column title of the loaded profile.
    const std::string used = "\n\n SOIL DATA FILE USED : \n " + Pad("Profile CLAY", 80) + "\n";
    EXPECT_NE(log.find(used), std::string::npos);
    EXPECT_EQ(log.find("Profile SAND"), std::string::npos);  // only the start call prints it
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(used), std::string::npos);
}

// Revision 4: the profile is taken without a label test, and the file's counts are checked against
// the LAYER 12 and NSDSP 1 of the state.
TEST(Soilin, RevisionFourProfile) {
    InputRun run("");
    TavrinCommon& c = *run;
    Rev4State(c, 12, 1);
    // A zero diameter between 1.0 and 2.0 exercises the rule that a zero diameter borrows the
    // curves of the one before it.
    Profile p = MakeProfile(1, 12, {1.0, 0.0, 2.0});
    p.title = Pad("Rev four", 80);
    p.scrgen = 4.0;
    // One displacement level, matching NSDSP 1 set by Rev4State.
    p.dsp = {{3.0, 0.0, 0.0, 0.0, 1.0}};
    WriteSoilFile("VASKOL.VRX", {p});
    SOILIN(c, 0);
    EXPECT_EQ(c.LAYER, 12);
    EXPECT_EQ(c.NUMDIA, 3);
    // The zero diameter takes the curves of the one before it.
    EXPECT_EQ(c.DIAPY[1], c.EPS + 1.0);
    EXPECT_EQ(c.DIAPY[2], 2.0);
    for (int L = 1; L <= 12; ++L) {
        EXPECT_EQ(c.PYTAB[0][L - 1][1], c.PYTAB[0][L - 1][0]);
        EXPECT_EQ(c.QZTAB[1][L - 1][1], c.QZTAB[1][L - 1][0]);
        EXPECT_EQ(c.CRVABC[1][L - 1][1], c.CRVABC[1][L - 1][0]);
        // Diameter 3 keeps its own curves: its first p-y resistance is 100 L + 30.
        EXPECT_EQ(c.PYTAB[0][L - 1][2][0], Resistance(0, L, 3, 0));
    }
    SOILIN(c, 1);  // revision 4 prints the file line on every call
    const std::string log = run.Log();
    const std::string used = "\n\n SOIL DATA FILE USED : \n " + Pad("Rev four", 80) + "\n";
    const auto first = log.find(used);
    ASSERT_NE(first, std::string::npos);
    // The second search starts after the first match, so the title line must appear twice in the
    // log.
    EXPECT_NE(log.find(used, first + 1), std::string::npos);
}

// A record given twice (same name and key): the first is used, as before,
// and the later one is named in a warning instead of being dropped silently.
TEST(Soilin, RepeatedRecordIsWarnedAbout) {
    // INTER 0 leaves out the soil modulus test, so only the duplicate record can stop or warn.
    InputRun run("");
    TavrinCommon& c = *run;
    Rev4State(c, 2, 0);
    c.INTER = 0;
    const Profile p = MakeProfile(1, 2, {1.0});
    WriteSoilFile("VASKOL.VRX", {p});
    std::string text = ReadFile("VASKOL.VRX");
    std::ostringstream repeated;
    // Same name and key as layer 1 of profile 1, but with bottom level 999.0, so a wrongly chosen
    // record would show in ZBOTM[0].
    WriteCard(repeated, "RVSOILAY", {17, 1, 1, 999.0, 0.5, 1.0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, 8);
    // The copy goes just before the IEND end card, so it comes after every record of the profile.
    const std::size_t end = text.find("IEND");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, repeated.str());
    testsupport::WriteFile("VASKOL.VRX", text);
    SOILIN(c, 0);
    // The first record's level 10.0 is kept.
    EXPECT_EQ(c.ZBOTM[0], p.layers[0].zbotm);
    const std::string warning =
        "\n WARNING FROM SR/SOILIN : RECORD RVSOILAY OF KEY     1     1     0 IS GIVEN   2 TIMES IN FILE "
        "\"VASKOL.VRX\"\n                           THE FIRST IS USED, THE OTHERS ARE IGNORED\n";
    EXPECT_NE(run.Log().find(warning), std::string::npos) << run.Log();
    EXPECT_NE(ReadFile("TAVRIN.LIS").find(warning), std::string::npos);
}

// A count that is not a whole number is refused, in revision 4 too (a
// diameter count of 3.9 was taken as 3, the fourth diameter dropped).
TEST(Soilin, CountsThatAreNotWholeNumbersAreRefused) {
    // INTER 0 keeps the modulus test out of the way; the count error is the only fault.
    InputRun run("");
    TavrinCommon& c = *run;
    Rev4State(c, 2, 0);
    c.INTER = 0;
    WriteSoilFile("VASKOL.VRX", {MakeProfile(1, 2, {1.0, 2.0, 3.0, 4.0})},
                  [](const std::string& name, std::vector<double>& n) {
                      // Value 8 of RDSOIPRF is the diameter count. It claims 3.9 while four
                      // diameter records are written.
                      if (name == "RDSOIPRF") n[8] = 3.9;
                  });
    EXPECT_THROW(SOILIN(c, 0), Common::FailedanalysisException);
    EXPECT_NE(run.Log().find(" ID = 254\n RECORD,P,I,J,ITEM= RDSOIPRF    1    0    0    8, LINE      11 OF FILE "
                             "\"VASKOL.VRX\"\n VALUE =  0.390000000E+01\n"),
              std::string::npos)
        << run.Log();
}

// 50 diameters is the largest count accepted; numdia_51 shows 51 is refused with ID 221.
TEST(Soilin, FiftyDiametersPass) {
    InputRun run("");
    TavrinCommon& c = *run;
    Rev4State(c, 1, 0);
    std::vector<double> diam;
    for (int d = 1; d <= 50; ++d) diam.push_back(d);
    WriteSoilFile("VASKOL.VRX", {MakeProfile(1, 1, diam)});
    SOILIN(c, 0);
    EXPECT_EQ(c.NUMDIA, 50);
    EXPECT_EQ(c.DIAPY[49], 50.0);
}

// With neither interaction nor point forces, a negative surface modulus passes. The "modulus"
// case, under INTER 1 from Rev5State, shows it stopping the run otherwise.
TEST(Soilin, NoModulusTestWithoutInteractionOrPointForces) {
    InputRun run("");
    TavrinCommon& c = *run;
    Rev5State(c, {"SAND"});
    c.INTER = 0;
    c.IFRC = 0;
    Profile p = Rev5Profile(1, "SAND", 1, {1.0});
    p.esol0 = -1.0;
    p.esol1 = 0.0;
    WriteSoilFile("VASKOL.VRX", {p});
    SOILIN(c, 0);
    EXPECT_EQ(c.ESOL0, -1.0);
}

namespace {

// One error case. The run is of revision 4 when rev4 is set, else of revision 5 with the given
// pile labels. change edits the profile before it is written, tamper each record as it is written,
// and edit the whole file afterwards.
struct SoilCase {
    const char* name;
    bool rev4;
    std::function<void(Profile&)> change;
    soilfixture::Tamper tamper;
    std::string message;  // expected on the run log
    // When false, the test also requires the message to be absent from TAVRIN.LIS.
    bool listing;         // also on the listing
    // The pile number SOILIN is called with; 0 is the start call, which takes the first profile
    // without a label search.
    int pile = 0;
    std::vector<std::string> labels{"SAND"};
    // Changes the bytes of the file as written.
    std::function<void(std::string&)> edit = {};
};

// Puts `byte` into column `column` of line `line` of the file.
std::function<void(std::string&)> ByteAt(std::size_t line, std::size_t column, char byte) {
    // line and column count from 1; the byte is overwritten in place, so the file keeps its
    // length.
    return [=](std::string& text) {
        std::size_t at = 0;
        // Each step moves past one newline, leaving at on the first character of the wanted line.
        for (std::size_t k = 1; k < line; ++k) at = text.find('\n', at) + 1;
        text[at + column - 1] = byte;
    };
}

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SoilCase& c, std::ostream* os) { *os << c.name; }

// Messages that several cases share. kParse follows any failure to parse the file, and in those
// cases it is preceded by a line that names the cause.
const std::string kParse =
    "\n **** SR/SOILIN : Error parsing file VASKOL.VRX\n\n Check that VASKOL.VRX is correctly produced by Vaskol\n";
const std::string kRead = "\n **** SR/SOILIN : ERROR TRYING TO READ DATA FROM FILE \"VASKOL.VRX\"\n";
const std::string kEnd = "\n **** SR/SOILIN : END-OF-FILE \"VASKOL.VRX\"\n";

// Clearing the numbers makes Put, and the TSOILPRF branch of WriteProfile, leave the record out of
// the file.
soilfixture::Tamper Drop(const std::string& record, int key2 = -1) {
    return [=](const std::string& name, std::vector<double>& n) {
        // n[2] is the third value after the count and P: the diameter number of RDSOILDI and
        // RDSOIDSP, the layer of RVSOILAY, the diameter of curve records. A negative key2 drops
        // every record of that name.
        if (name == record && (key2 < 0 || (n.size() > 2 && n[2] == key2))) n.clear();
    };
}

// Truncates the record, or pads it with zeros, and rewrites its leading count, so the record
// states its new length; RDSOIPRF cut to 12 loses POSAVR.
soilfixture::Tamper Resize(const std::string& record, std::size_t size) {
    return [=](const std::string& name, std::vector<double>& n) {
        if (name == record) {
            n.resize(size);
            n[0] = double(size);
        }
    };
}

}  // namespace

class SoilinError : public ::testing::TestWithParam<SoilCase> {};

// The case builds its own state and file; its expectations cover the thrown exception, the exit
// line and where the message appears.
TEST_P(SoilinError, MessageAndEndOfRun) {
    const SoilCase& sc = GetParam();
    InputRun run("");
    TavrinCommon& c = *run;
    Profile p;
    if (sc.rev4) {
        Rev4State(c, 2, 0);
        p = MakeProfile(1, 2, {1.0, 2.0});
        p.title = Pad("Rev four", 80);
        // Rev4State's LAYER 2 and NSDSP 0 match this profile's two layers and no displacement
        // levels.
        p.scrgen = 10.0;
    } else {
        Rev5State(c, sc.labels);
        p = Rev5Profile(1, "SAND", 2, {1.0, 2.0});
    }
    if (sc.change) sc.change(p);
    // no_file writes nothing, so SOILIN finds no VASKOL.VRX.
    if (std::string(sc.name) != "no_file") WriteSoilFile("VASKOL.VRX", {p}, sc.tamper);
    if (sc.edit) {
        std::string text = ReadFile("VASKOL.VRX");
        sc.edit(text);
        // Binary mode writes the edited bytes unchanged, NUL and control bytes included.
        std::ofstream("VASKOL.VRX", std::ios::binary) << text;
    }
    EXPECT_THROW(SOILIN(c, sc.pile), Common::FailedanalysisException);
    // The log is read from TAVRIN.MLG itself, after SOILIN has stopped the run.
    const std::string log = ReadFile("TAVRIN.MLG");
    EXPECT_NE(log.find(sc.message), std::string::npos) << log;
    EXPECT_NE(log.find(" ERROR EXIT FROM TAVRIN"), std::string::npos);
    // An equality, not a presence test: a message marked for the log only must not reach the
    // listing.
    EXPECT_EQ(ReadFile("TAVRIN.LIS").find(sc.message) != std::string::npos, sc.listing);
}

// Each instance is named by its case name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoilinError,
    ::testing::Values(
        SoilCase{"no_file", false, {}, {},
                 "\n **** SR/SOILIN : FILE \"VASKOL.VRX\" DOES NOT EXIST\n **** SR/SOILIN : THE SOIL DATA FILE IS "
                 "WRITTEN BY VASKOL FROM VASKOL.INP: RUN VASKOL IN THIS DIRECTORY FIRST\n",
                 false},
        SoilCase{"exception_text_is_data",
                 false,
                 {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 3 of a curve record is its layer key; 1.5 is not a whole number, so
                     // the model parse fails and the cause is written before kParse.
                     if (name == "RVSOILTZ") n[3] = 1.5;
                 },
                 "\nrecord 'RVSOILTZ' has a key value that is not a whole number: 1.500000\n" + kParse, false},
        SoilCase{"profile_missing", false, {}, Drop("RDSOIPRF"), kParse, false},
        SoilCase{"profile_short", false, {}, Resize("RDSOIPRF", 12), kParse, false},
        SoilCase{"title_missing", false, {}, Drop("TSOILPRF"), kRead, false},
        SoilCase{"date", false, [](Profile& p) { p.date = 20090902; }, {},
                 "\n **** SR/SOILIN : Program revision date mismatch\n\n Date from TAVRIN formatted input      : "
                 "2009 09 01\n Date from file VASKOL.VRX written by VASKOL : 2009 09 02\n\n Check that VASKOL and "
                 "TAVRIN input data has the same revision date\n",
                 false},
        // A file of revision 4 (no date) is named as such, not as the date
        // 0000 00 00.
        SoilCase{"file_of_revision_4", false, [](Profile& p) { p.date = 0; }, {},
                 "\n **** SR/SOILIN : FILE \"VASKOL.VRX\" IS A SOIL DATA FILE OF REVISION 4, TAVRIN.INP IS OF "
                 "REVISION 5\n Proposed action : Run VASKOL on a VASKOL.INP of revision 5 (version line \"VASKOL "
                 "Version: 2009-09-01\")\n",
                 false},
        SoilCase{"label", false, [](Profile& p) { p.label = "CLAY      "; }, {},
                 "\n **** SR/SOILIN : Soil profile text label mismatch\n From VASKOL input : CLAY      \n From TAVRIN "
                 "input : SAND      \n",
                 false},
        SoilCase{"layer_mismatch", true, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Revision 4 compares the layer count with LAYER: 2.5 is printed as 2 in the
                     // ID 210 mismatch, while revision 5 refuses the same value as ID 254
                     // (layer_count_fraction).
                     if (name == "RDSOIPRF") n[5] = 2.5;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 210\n LAYER,LAYNF10=    2    2\n "
                 "Explanation     : Mismatch for number of soil layers\n",
                 true},
        SoilCase{"nsdsp_mismatch", true, [](Profile& p) { p.dsp = {{1, 0, 0, 0, 0}}; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 210\n NSDSP,NSDSP10=    0    1\n",
                 true},
        SoilCase{"numdia_zero", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // A diameter count of 0 is below the accepted range, giving ID 221.
                     if (name == "RDSOIPRF") n[8] = 0;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 221\n NUMDIA=    0\n Explanation     : "
                 "Number of p-y diameters NUMDIA is outside\n",
                 true},
        SoilCase{"numdia_51", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // 51 is one diameter past the 50 that FiftyDiametersPass accepts.
                     if (name == "RDSOIPRF") n[8] = 51;
                 },
                 " ID = 221\n NUMDIA=   51\n", true},
        SoilCase{"layer_record_missing", false, {}, Drop("RVSOILAY", 2), kEnd, false},
        SoilCase{"curve_of_four_points", false, [](Profile& p) { p.points = 4; }, {}, kEnd, false},
        SoilCase{"curve_missing_searching", false, {}, Drop("RVSOILQZ"),
                 "\n **** SR/SOILIN : Problems reading data from VASKOL.VRX\n Trying to read soil data for pile 002 "
                 "with soil profile label = \"SAND      \"\n No profile with this label was found\n\n **** Run "
                 "stopped by SR/SOILIN\n",
                 false, 2, {"CLAY", "SAND"}},
        SoilCase{"curve_missing_start_call", false, {}, Drop("RVSOILQZ"), kEnd, false, 0, {"CLAY", "SAND"}},
        SoilCase{"diameter_missing", false, {}, Drop("RDSOILDI", 2), kRead, false},
        SoilCase{"displacement_missing", false, [](Profile& p) { p.dsp = {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}; },
                 Drop("RDSOIDSP", 2), kRead, false},
        SoilCase{"displacement_short", false, [](Profile& p) { p.dsp = {{1, 0, 0, 0, 0}}; },
                 Resize("RDSOIDSP", 6),
                 "\n **** SR/SOILIN : Too few values in record RDSOIDSP on file \"VASKOL.VRX\"\n "
                 "P,I,J,FOUND,NEEDED=     1     1     1     6     8\n",
                 false},
        SoilCase{"curve_short", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // A curve of 7 points needs 2 x 7 + 8 = 22 values, while the record holds the
                     // 2 x 5 + 8 = 18 written.
                     if (name == "RVSOILTZ") n[7] = 7;  // 7 points claimed, 5 present
                 },
                 "\n **** SR/SOILIN : Too few values in record RVSOILTZ on file \"VASKOL.VRX\"\n "
                 "P,I,J,FOUND,NEEDED=     1     1     1    18    22\n",
                 false},
        SoilCase{"curve_too_many_points", false, [](Profile& p) { p.points = 30; }, {},
                 "\n **** SR/SOILIN : Too many curve points in record RVSOILPY on file \"VASKOL.VRX\"\n "
                 "P,D,L,N,MAX=     1     1     1    30    29\n N IS VALUE  7 OF THE RECORD, ON LINE      22 OF FILE "
                 "\"VASKOL.VRX\"\n",
                 false},
        // A count far beyond the tables, in a record that is long enough.
        SoilCase{"py_count_huge", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Selects the p-y curve of diameter 2 and layer 2; the count of 1e9 is
                     // reported against the maximum of 29 with its value number and line.
                     if (name == "RVSOILPY" && n[2] == 2 && n[3] == 2) n[7] = 1.0e9;
                 },
                 "\n **** SR/SOILIN : Too many curve points in record RVSOILPY on file \"VASKOL.VRX\"\n "
                 "P,D,L,N,MAX=     1     2     2 1000000000    29\n N IS VALUE  7 OF THE RECORD, ON LINE      67 OF "
                 "FILE \"VASKOL.VRX\"\n",
                 false},
        SoilCase{"monopile_short",
                 false,
                 [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{1, 2}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // A monopile record needs 2 n + 5 values: 3 points claimed need 11, while 2
                     // written points give 9.
                     if (name == "RVSOILBS") n[4] = 3;
                 },
                 "\n **** SR/SOILIN : Too few values in record RVSOILBS on file \"VASKOL.VRX\"\n "
                 "P,I,J,FOUND,NEEDED=     1     2     1     9    11\n THE RECORD BEGINS ON LINE      81 OF FILE "
                 "\"VASKOL.VRX\"\n",
                 false},
        SoilCase{"monopile_without_count", false, [](Profile& p) { p.mono[{"RVSOILBM", 1, 2}] = {{1, 2}}; },
                 Resize("RVSOILBM", 4),
                 "\n **** SR/SOILIN : Too few values in record RVSOILBM on file \"VASKOL.VRX\"\n "
                 "P,I,J,FOUND,NEEDED=     1     1     2     4     5\n",
                 false},
        SoilCase{"scour", true, [](Profile& p) { p.scrgen = 5.002; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 230\n SCOUR,ZSCRGEN=   5.0000   5.0020\n "
                 "Explanation     : General scour Z-level error.",
                 true},
        SoilCase{"modulus", false,
                 [](Profile& p) {
                     // The message's ESURF -1.000 equals ESOL0 + ESOL1 x ZSCRGEN = -2 + 0.5 x 2.
                     p.esol0 = -2.0;
                     p.esol1 = 0.5;
                     p.scrgen = 2.0;
                 },
                 {},
                 "\n **** SR/SOILIN : Zero or negative E-modulus at soil surface\n ZSCRGEN,ESOL0,ESOL1,ESURF=     "
                 "2.000    -2.000     0.500    -1.000\n",
                 false},
        SoilCase{"diameter_order", false, [](Profile& p) { p.diam = {2.0, 1.5}; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 240\n I,DIAPY(I-1),DIAPY(I)=    2   "
                 "2.0000   1.5000\n Explanation     : P-y diameters DIAPY are not in incr order\n Proposed action : "
                 "Correct VASKOL input data file.\n\n P-Y DIAMETERS : \n                       2.0000      1.5000\n",
                 true},
        SoilCase{"first_diameter_zero", false, [](Profile& p) { p.diam = {0.0, 1.5}; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 241\n I,DIAPY(I)=    1   0.0000\n", true},
        SoilCase{"first_diameter_negative", false, [](Profile& p) { p.diam = {-1.0, 1.5}; }, {},
                 " ID = 241\n I,DIAPY(I)=    1  -1.0000\n", true},
        // Values in mm fill the f9.4 of the messages and take a column more
        // (before, "    22000.00001500.0000", "    1-1000.0000", "   5.00005002.0000");
        // the list keeps its twelve columns.
        SoilCase{"diameter_order_in_mm", false, [](Profile& p) { p.diam = {2000.0, 1500.0}; }, {},
                 " ID = 240\n I,DIAPY(I-1),DIAPY(I)=    2 2000.0000 1500.0000\n Explanation     : P-y diameters DIAPY "
                 "are not in incr order\n Proposed action : Correct VASKOL input data file.\n\n P-Y DIAMETERS : \n"
                 "                    2000.0000   1500.0000\n",
                 true},
        SoilCase{"first_diameter_negative_in_mm", false, [](Profile& p) { p.diam = {-1000.0, 1500.0}; }, {},
                 " ID = 241\n I,DIAPY(I)=    1 -1000.0000\n", true},
        SoilCase{"scour_in_mm", true, [](Profile& p) { p.scrgen = 5002.0; }, {},
                 " ID = 230\n SCOUR,ZSCRGEN=   5.0000 5002.0000\n", true},
        // Pile 2's label is in no profile of the file: the message names
        // the label, the pile and the count of profiles examined.
        SoilCase{"label_nowhere", false, {}, {},
                 "\n **** SR/SOILIN : NONE OF THE    1 PROFILES OF \"VASKOL.VRX\" HAS THE LABEL \"ROCK      \" OF "
                 "PILE 002\n                GIVE VASKOL.INP A PROFILE OF THAT BORING LABEL, OR THE PILE THE LABEL OF "
                 "ONE OF ITS PROFILES\n",
                 false, 2, {"SAND", "ROCK"}},
        // Curves the analysis cannot use. Point i (from 0) of a curve has
        // its resistance at value 8 + 2i and its displacement at 9 + 2i; the
        // fixture's displacements are 0.125 (i + 1).
        SoilCase{"tz_displacement_infinite", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 13 is 9 + 2 x 2, the displacement of point 2 of the t-z curve of
                     // diameter 1, layer 1.
                     if (name == "RVSOILTZ" && n[2] == 1 && n[3] == 1) n[13] = INFINITY;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 250\n RECORD,P,D,L,ITEM= RVSOILTZ    1    1"
                 "    1   13, LINE      34 OF FILE \"VASKOL.VRX\"\n VALUE =    Infinity\n Explanation     : A curve value is not a finite number\n"
                 "                   of layer L, p-y diameter D of profile P\n Proposed action : Check that VASKOL.VRX "
                 "is correctly produced by Vaskol\n",
                 true},
        SoilCase{"py_value_c_nan", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 6 is C of the p-y curve of diameter 2, layer 2.
                     if (name == "RVSOILPY" && n[2] == 2 && n[3] == 2) n[6] = NAN;
                 },
                 " ID = 250\n RECORD,P,D,L,ITEM= RVSOILPY    1    2    2    6, LINE      67 OF FILE \"VASKOL.VRX\"\n VALUE =         NaN\n", true},
        // Point 2 (displacement 0.25) moved to 0.1, below point 1 (0.125).
        SoilCase{"py_displacements_out_of_order", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 11 is 9 + 2 x 1, the displacement of point 1 (counting from 0), moved
                     // below point 0's 0.125.
                     if (name == "RVSOILPY" && n[2] == 1 && n[3] == 1) n[11] = 0.1;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 251\n RECORD,P,D,L,ITEM= RVSOILPY    1    1"
                 "    1   11, LINE      23 OF FILE \"VASKOL.VRX\"\n VALUES (POINT BEFORE, POINT) =  0.1250E+00  0.1000E+00\n Explanation     : Curve "
                 "displacements do not increase from point to point\n",
                 true},
        // Points 2 and 3 at the same displacement 0.25: the slope between
        // them would be divided by 0.
        SoilCase{"qz_equal_displacements", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 13 is point 2's displacement (0.375) of the Q-z curve of diameter 2,
                     // layer 1, set equal to point 1's 0.25.
                     if (name == "RVSOILQZ" && n[2] == 2 && n[3] == 1) n[13] = 0.25;
                 },
                 " ID = 251\n RECORD,P,D,L,ITEM= RVSOILQZ    1    2    1   13, LINE      44 OF FILE \"VASKOL.VRX\"\n VALUES (POINT BEFORE, POINT) =  "
                 "0.2500E+00  0.2500E+00\n",
                 true},
        // Point counts (value 7 of a curve record, on the record's second
        // line) that are not whole numbers from 2 to 29: a curve of 0 points
        // was read without a word and the layer lost its curve; 29.5 was
        // read as 29.
        SoilCase{"py_count_zero", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // A count of 0 for the p-y curve of diameter 1, layer 1, is refused with ID
                     // 254.
                     if (name == "RVSOILPY" && n[2] == 1 && n[3] == 1) n[7] = 0;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 254\n RECORD,P,I,J,ITEM= RVSOILPY    1    1"
                 "    1    7, LINE      22 OF FILE \"VASKOL.VRX\"\n VALUE =  0.000000000E+00\n Explanation     : A curve "
                 "point count is not a whole number from 2 to 29\n Proposed action : Check that VASKOL.VRX is correctly "
                 "produced by Vaskol\n",
                 true},
        SoilCase{"py_count_one", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // One point is below the smallest count of 2.
                     if (name == "RVSOILPY" && n[2] == 2 && n[3] == 2) n[7] = 1;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILPY    1    2    2    7, LINE      67 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.100000000E+01\n",
                 true},
        SoilCase{"tz_count_tiny", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // A positive count that rounds to 0; in the printed value a three-digit
                     // exponent takes the place of the E.
                     if (name == "RVSOILTZ" && n[2] == 1 && n[3] == 1) n[7] = 1.0e-300;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILTZ    1    1    1    7, LINE      32 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.100000000-299\n",
                 true},
        SoilCase{"tz_count_fraction", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // 29.5 lies between the largest count 29 and 30, so it is not a whole number.
                     if (name == "RVSOILTZ" && n[2] == 1 && n[3] == 1) n[7] = 29.5;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILTZ    1    1    1    7, LINE      32 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.295000000E+02\n",
                 true},
        SoilCase{"qz_count_fraction", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // 4.5 is below the 5 points written, so the fraction itself must be what
                     // stops the run.
                     if (name == "RVSOILQZ" && n[2] == 2 && n[3] == 1) n[7] = 4.5;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILQZ    1    2    1    7, LINE      42 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.450000000E+01\n",
                 true},
        // The counts of the profile record: layers (value 5, line 8) and
        // diameters (value 8, line 9); a monopile curve's (value 4).
        SoilCase{"layer_count_fraction", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // The same 2.5 layer count as layer_mismatch, now in revision 5, where it is
                     // refused as a fraction.
                     if (name == "RDSOIPRF") n[5] = 2.5;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RDSOIPRF    1    0    0    5, LINE       8 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.250000000E+01\n Explanation     : A layer count is not a whole number\n",
                 true},
        SoilCase{"diameter_count_fraction", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // 1.5 diameters, with two diameter records written.
                     if (name == "RDSOIPRF") n[8] = 1.5;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RDSOIPRF    1    0    0    8, LINE       9 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.150000000E+01\n Explanation     : A diameter count is not a whole number\n",
                 true},
        SoilCase{"monopile_count_fraction", false, [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{1, 2}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 4 of a monopile record is its point count.
                     if (name == "RVSOILBS") n[4] = 1.5;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILBS    1    2    1    4, LINE      82 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.150000000E+01\n Explanation     : A curve point count is not a whole number from 2 to "
                 "29\n",
                 true},
        // Monopile curves of 0 and 1 points were taken with exit code 0;
        // -3, 1e9 and NaN were reported as a record too short for 5 values
        // (the 63 values of 29 points), without the count or its line.
        SoilCase{"monopile_count_zero", false, [](Profile& p) { p.mono[{"RVSOILDM", 2, 1}] = {{0, 0}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 4 set to 0 on an RVSOILDM curve that has two points.
                     if (name == "RVSOILDM") n[4] = 0;
                 },
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 254\n RECORD,P,I,J,ITEM= RVSOILDM    1    2"
                 "    1    4, LINE      82 OF FILE \"VASKOL.VRX\"\n VALUE =  0.000000000E+00\n Explanation     : A curve "
                 "point count is not a whole number from 2 to 29\n",
                 true},
        SoilCase{"monopile_count_one", false, [](Profile& p) { p.mono[{"RVSOILBM", 1, 2}] = {{0, 0}}; }, {},
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILBM    1    1    2    4, LINE      82 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.100000000E+01\n",
                 true},
        SoilCase{"monopile_count_negative", false, [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{0, 0}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // A negative count is refused as ID 254, the same as a fraction.
                     if (name == "RVSOILBS") n[4] = -3;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILBS    1    2    1    4, LINE      82 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE = -0.300000000E+01\n",
                 true},
        SoilCase{"monopile_count_nan", false, [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{0, 0}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // NaN is not a whole number, so the count is refused with ID 254 and printed
                     // as NaN.
                     if (name == "RVSOILBS") n[4] = NAN;
                 },
                 " ID = 254\n RECORD,P,I,J,ITEM= RVSOILBS    1    2    1    4, LINE      82 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =              NaN\n",
                 true},
        SoilCase{"monopile_count_huge", false, [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{0, 0}, {3, 4}}; },
                 [](const std::string& name, std::vector<double>& n) {
                     // A whole count beyond 29 takes the "too many curve points" message, not ID
                     // 254.
                     if (name == "RVSOILBS") n[4] = 1.0e9;
                 },
                 "\n **** SR/SOILIN : Too many curve points in record RVSOILBS on file \"VASKOL.VRX\"\n "
                 "P,D,L,N,MAX=     1     2     1 1000000000    29\n N IS VALUE  4 OF THE RECORD, ON LINE      82 OF "
                 "FILE \"VASKOL.VRX\"\n",
                 false},
        // A file that is not text is refused at its first bytes (a file of
        // NUL bytes was read whole and gave the parse error alone); a
        // control byte further on is named by its line and column.
        SoilCase{"file_of_nul_bytes", false, {}, {},
                 "\nfile VASKOL.VRX is not a text file: byte 0x00 (a control character) at line 1, column 1\n" + kParse,
                 false, 0, {"SAND"}, [](std::string& text) { text.assign(4096, '\0'); }},
        SoilCase{"binary_bytes_on_line_2", false, {}, {},
                 "\nfile VASKOL.VRX is not a text file: byte 0x1B (a control character) at line 2, column 10\n" +
                     kParse,
                 false, 0, {"SAND"}, ByteAt(2, 10, '\x1b')},
        SoilCase{"control_byte_beyond_the_first_bytes", false, {}, {},
                 "\nfile VASKOL.VRX holds a byte 0x7F (a control character) at line 75, column 20\n" + kParse, false,
                 0, {"SAND"},
                 [](std::string& text) {
                     ByteAt(75, 20, '\x7f')(text);
                     // The byte must lie past offset 4096, the length of the NUL-byte file, so
                     // this case is not covered by the cases that fault the first bytes.
                     EXPECT_GT(text.find('\x7f'), 4096u) << "the byte stands within the first bytes";
                 }},
        // The second point of a monopile curve: values 7 and 8.
        SoilCase{"monopile_value_nan", false, [](Profile& p) { p.mono[{"RVSOILBS", 2, 1}] = {{1, 2}, {NAN, 4}}; }, {},
                 " ID = 250\n RECORD,P,D,L,ITEM= RVSOILBS    1    2    1    7, LINE      82 OF FILE \"VASKOL.VRX\"\n VALUE =         NaN\n", true},
        // A value that is finite but beyond 1e30 in magnitude: a t-z
        // resistance of 1e308 (value 8, the first point, on line 33).
        SoilCase{"tz_value_beyond_range", false, {},
                 [](const std::string& name, std::vector<double>& n) {
                     // Value 8 is the resistance of point 0 of the t-z curve of diameter 1, layer
                     // 1; 1e308 is finite but beyond 1e30.
                     if (name == "RVSOILTZ" && n[2] == 1 && n[3] == 1) n[8] = 1.0e308;
                 },
                 " ID = 250\n RECORD,P,D,L,ITEM= RVSOILTZ    1    1    1    8, LINE      33 OF FILE \"VASKOL.VRX\"\n"
                 " VALUE =  0.1000+309\n Explanation     : A curve value is beyond 1.0E+30 in magnitude\n",
                 true},
        // The profile's moduli, Mindlin factor and Poisson's ratio (values
        // 9 to 12 of RDSOIPRF, on lines 9 and 10 of the file: four values a
        // line from line 7) and its levels (3 and 4, on line 7 and 8).
        SoilCase{"profile_modulus_nan", false, [](Profile& p) { p.esol0 = NAN; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 252\n RECORD,P,ITEM= RDSOIPRF    1    9 "
                 "(ESOL0), LINE       9 OF FILE \"VASKOL.VRX\"\n VALUE =         NaN\n Explanation     : A soil profile "
                 "value is not a finite number\n Proposed action : Check that VASKOL.VRX is correctly produced by Vaskol\n",
                 true},
        SoilCase{"profile_gradient_beyond_range", false, [](Profile& p) { p.esol1 = -1.0e31; }, {},
                 " ID = 252\n RECORD,P,ITEM= RDSOIPRF    1   10 (ESOL1), LINE       9 OF FILE \"VASKOL.VRX\"\n VALUE = "
                 "-0.1000E+32\n Explanation     : A soil profile value is beyond 1.0E+30 in magnitude\n",
                 true},
        SoilCase{"profile_mindlin_factor_nan", false, [](Profile& p) { p.sigref = NAN; }, {},
                 " ID = 252\n RECORD,P,ITEM= RDSOIPRF    1   11 (FACMIN), LINE       9 OF FILE \"VASKOL.VRX\"\n", true},
        SoilCase{"profile_poisson_infinite", false, [](Profile& p) { p.posavr = -INFINITY; }, {},
                 " ID = 252\n RECORD,P,ITEM= RDSOIPRF    1   12 (POSAVR), LINE      10 OF FILE \"VASKOL.VRX\"\n VALUE = "
                 "  -Infinity\n",
                 true},
        // Layer bottom levels (value 3 of RVSOILAY, on the record's first
        // line: 11 for layer 1, 16 for layer 2) increase from layer to layer.
        SoilCase{"layer_levels_not_increasing", false, [](Profile& p) { p.layers[1].zbotm = 10.0; }, {},
                 "\n **** SR/SOILIN  : An error condition was detected, ID = 253\n RECORD,P,L= RVSOILAY    1    2, LINE"
                 "      16 OF FILE \"VASKOL.VRX\"\n ZBOTM(L-1),ZBOTM(L) =  0.1000E+02  0.1000E+02\n Explanation     : "
                 "Layer bottom levels do not increase from layer to layer\n Proposed action : Check that VASKOL.VRX is "
                 "correctly produced by Vaskol\n",
                 true},
        SoilCase{"layer_levels_reversed", false, [](Profile& p) { p.layers[1].zbotm = 5.0; }, {},
                 " RECORD,P,L= RVSOILAY    1    2, LINE      16 OF FILE \"VASKOL.VRX\"\n ZBOTM(L-1),ZBOTM(L) =  "
                 "0.1000E+02  0.5000E+01\n",
                 true},
        SoilCase{"layer_level_nan", false, [](Profile& p) { p.layers[0].zbotm = NAN; }, {},
                 " ID = 253\n RECORD,P,L= RVSOILAY    1    1, LINE      11 OF FILE \"VASKOL.VRX\"\n ZBOTM(L) =         NaN\n"
                 " Explanation     : A layer bottom level is not a finite number\n",
                 true},
        SoilCase{"profile_scour_nan", false, [](Profile& p) { p.scrgen = NAN; }, {},
                 " ID = 252\n RECORD,P,ITEM= RDSOIPRF    1    4 (SCRGEN), LINE       8 OF FILE \"VASKOL.VRX\"\n",
                 true}),
    [](const ::testing::TestParamInfo<SoilCase>& info) { return std::string(info.param.name); });

// Three displacement levels on the start call of revision 5, with no NSDSP set in the state to
// match.
TEST(Soilin, RevisionFiveProfileWithSoilDisplacementsLoadsOnTheFirstCall) {
    InputRun run("");
    TavrinCommon& c = *run;
    Rev5State(c, {"SAND"});
    Profile p = Rev5Profile(1, "SAND", 1, {1.0});
    // Each level is z followed by four values; the last level has a nonzero third value to check
    // the column order.
    p.dsp = {{4.0, 0.01, 0.02, 0.03, 1.5}, {8.0, 0.0, 0.0, 0.0, 0.0}, {12.0, 0.0, 0.0, 0.5, 0.0}};
    WriteSoilFile("VASKOL.VRX", {p});
    SOILIN(c, 0);
    EXPECT_EQ(c.NSDSP, 3);
    // The z levels alone, in file order.
    EXPECT_EQ(c.ZSDSP, (std::vector<double>{4.0, 8.0, 12.0}));
    EXPECT_EQ(c.SDSP[0], (std::array<double, 4>{0.01, 0.02, 0.03, 1.5}));
    // Level 3's third value, 0.5, lands in column 2 of its SDSP row once z is split off.
    EXPECT_EQ(c.SDSP[2][2], 0.5);
}
