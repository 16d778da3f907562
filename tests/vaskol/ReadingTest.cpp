// Reading and checking of one soil profile: READGE, READG2, REV5INP, READG3.
// Each rejected value gives its message in the run log and IERR 1 from
// READGE; warnings leave the reading going.
#include "SoilDescriptionFixture.hpp"
#include "vaskol/SoilLayerBuilding.hpp"

#include <gtest/gtest.h>

using vaskoltest::Description;
using vaskoltest::Reading;
using vaskoltest::Replace;
using vaskoltest::Sections;

namespace {

// One table row: the section to replace, its new text, a fragment the run log must contain, and
// whether READGE must end with IERR 1. A row of three strings is a rejection; a fourth value false
// makes it an accepted or warning-only case.
struct Case {
    std::string key;   // section replaced
    std::string body;  // its new text
    std::string expected;  // text of the run log
    // The default of true lets each rejection row in the tables leave this field out.
    bool rejected = true;
};

// Runs READGE on the description and checks the outcome of the case.
void Check(int revision, Sections base, const Case& c) {
    // base is taken by value, so the replacement changes only this call's copy, and the caller's
    // sections stay the same for the next case.
    Replace(base, c.key, c.body);
    // Description renders the sections as the input text of the given revision, and Reading holds
    // the common block and the run log for that text.
    Reading r(Description(base, revision));
    // Profile number 1 is the first imported profile. Readge.ErrorEndsAndTheLastLinesReport shows
    // that 2 is refused for a one-profile description.
    vaskol::READGE(r.cmn, 1);
    // The log is taken after READGE returns, so it holds every message and warning of the whole
    // reading.
    const std::string log = r.Log();
    // On failure the expected fragment and the whole log are printed, so a wrong IERR shows which
    // message appeared instead.
    EXPECT_EQ(r.cmn.IERR, c.rejected ? 1 : 0) << c.expected << "\n" << log;
    // An empty expected text means only IERR is checked, because an empty fragment would match any
    // log.
    if (!c.expected.empty()) {
        EXPECT_NE(log.find(c.expected), std::string::npos) << c.expected << "\n" << log;
    }
}

// Builds a revision-4 CONTROL SECTION of ten lines in this order: force factor, length factor
// fixed at 1.0, NUMTYP, NUMTQZ, NUMLAY, MIDBOT, NUMDSP, ATMPRS, JPRINT and JECHO. Each value gets
// a leading blank. Arguments are pasted as they are, so a value may carry trailing words, as "0
// NUMTYP" does further down.
std::string Control4(const std::string& ffact, const std::string& numtyp, const std::string& numtqz,
                     const std::string& numlay, const std::string& midbot, const std::string& numdsp,
                     const std::string& atmprs, const std::string& jprint = "1", const std::string& jecho = "0") {
    // For example, Control4("1","2","3","4","2","0","100") gives " 1\n 1.0\n 2\n 3\n 4\n 2\n 0\n
    // 100\n 1\n 0\n". Its second line is the one the SUSTIF test replaces with other length
    // factors.
    return " " + ffact + "\n 1.0\n " + numtyp + "\n " + numtqz + "\n " + numlay + "\n " + midbot + "\n " + numdsp +
           "\n " + atmprs + "\n " + jprint + "\n " + jecho + "\n";
}

// Each row swaps one section of the revision-4 profile. The GENERAL SOIL DATA body is GAMWAT, a
// second value and SUSTIF on the first line, then SFTPHI, SFSU, SFSKF and SFSIGT.
TEST(Readge, ControlAndSiteChecks) {
    const std::string A = " Non-accepted value(s) exist in the input :";
    const std::vector<Case> cases = {
        {"CONTROL SECTION", Control4("1", "0", "3", "4", "2", "0", "100"), " **** SR/READGE : NUMTYP ERROR  NUMTYP,MAX=    0  500"},
        {"CONTROL SECTION", Control4("1", "2", "10001", "4", "2", "0", "100"), " **** SR/READGE : NUMTQZ ERROR  NUMTQZ,MAX=10001"},
        {"CONTROL SECTION", Control4("1", "2", "3", "451", "2", "0", "100"), " **** SR/READGE : NUMLAYM ERROR  NUMLAYM,MAX=  451  450"},
        {"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "51", "100"), " **** SR/READGE : NUMDSP ERROR  NUMDSP,MAX=   51   50"},
        {"CONTROL SECTION", Control4("1", "2", "3", "4", "3", "0", "100"), " **** SR/READGE : MIDBOT ERROR  MIDBOT =     3"},
        {"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "0", "0"), " **** SR/READGE : ATMPRS ERROR  ATMPRS =     0.000"},
        {"GENERAL SOIL DATA", " 0.0 0.0 50.0\n 1 1 1 1\n", " **** SR/READGE : GAMWAT ERROR  GAMWAT =      0.000"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 0 1 1 1\n", " **** SR/READGE : SFTPHI ERROR  SFTPHI =     0.000"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1 0 1 1\n", " **** SR/READGE : SFSU ERROR  SFSU =     0.000"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1 1 0 1\n", " **** SR/READGE : SFSKF ERROR  SFSKF =     0.000"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1 1 1 0\n", " **** SR/READGE : SFSIGT ERROR  SFSIGT =     0.000"},
        {"PILE DIAMETERS", "", " **** SR/READGE : NUMDIA ERROR  NUMDIA,MAX=    0   50"},
        {"PILE DIAMETERS", " 1.0 1.0\n", " **** SR/READGE : DIAM SEQUENCE ERROR     1.000     1.000"},
        {"PILE DIAMETERS", " 0.0 1.0\n", " **** SR/READGE : DIAM ERROR  DIAM(1) =     0.000"},
        // The USFOS material number 10 L + 1000 N(D) + c of 450 layers must
        // stay within 2147483647: N(D) up to 2147479.
        {"PILE DIAMETERS", " 1.0 2147480.0\n",
         " **** SR/READGE : DIAM ERROR  DIAM( 2) =   2147480.000\n TOO LARGE FOR THE USFOS MATERIAL NUMBERS"},
        {"ELASTIC SOIL DATA", " 1000.0 -1.0 0.3\n", " **** SR/READGE : ESOL0,ESOL1 ERROR  1000.000    -1.000"},
        {"ELASTIC SOIL DATA", " 1000.0 1.0 0.5001\n", " **** SR/READGE : POSAVR ERROR     0.500"},
        {"SEAFLOOR AND SCOUR", " 0.0 2.0 1.0 30.0\n 0.0 10.0\n", " **** SR/READGE : SCRGEN,SCRLOC ERROR     2.000     1.000"},
        {"SEAFLOOR AND SCOUR", " 0.0 1.0 2.0 0.0\n 0.0 10.0\n", " **** SR/READGE : LOCAL SCOUR SLOPE ERROR     0.000"},
        {"SEAFLOOR AND SCOUR", " 0.0 1.0 2.0 90.0\n 0.0 10.0\n", " **** SR/READGE : LOCAL SCOUR SLOPE ERROR    90.000"},
        // 2.1 x GAMWAT lies above the single-precision bound 2.0999999 x GAMWAT.
        {"SEAFLOOR AND SCOUR", " 0.0 0.0 0.0 0.0\n 0.0 21.0\n", " **** SR/READGE : GAMPWP,GAMMAW ERROR    21.000    10.000"},
        // Accepted edge values.
        {"ELASTIC SOIL DATA", " 1000.0 1.0 0.5\n", "", false},
        {"PILE DIAMETERS", " 1.0 2147478.0\n", "", false},
        {"SEAFLOOR AND SCOUR", " 0.0 1.0 1.0 0.0\n 0.0 20.9\n", "", false},
    };
    // Rows are copied by value. Rejected rows go through Check; the three accepted edge rows
    // rebuild the profile here and check only IERR 0, since their expected text is empty.
    for (Case c : cases) {
        if (c.rejected) {
            Check(4, vaskoltest::Rev4Sections(), c);
        } else {
            // A fresh revision-4 profile per accepted row, so no earlier row's replacement carries
            // over.
            Sections s = vaskoltest::Rev4Sections();
            Replace(s, c.key, c.body);
            Reading r(Description(s, 4));
            vaskol::READGE(r.cmn, 1);
            // The body is printed with the log, because these rows have no message to identify
            // them.
            EXPECT_EQ(r.cmn.IERR, 0) << c.body << r.Log();
        }
    }
}

// The levels, diameters, stresses and unit weights of the messages keep a
// blank before them in other unit systems (N and m: force factor 1000; mm:
// length factor 1000): a value that fills its field takes a column more.
// Before, "ESOL0,ESOL1 ERROR1000000.000", "ATMPRS =-100000.000",
// "SEQUENCE ERROR  210000.0010000.00", "ttns    1100000.000200000.000",
// "Z-SEQUENCE ERROR    2120000.000115000.000", "ZNOW=    2105000.000105000.000",
// "GAMMAW=    1400000.000 10000.000", "MATPIL =  1000.000     0.000125000.000".
TEST(Readge, ValuesOfTheMessagesKeepABlankInOtherUnits) {
    // Returns a copy of the sections with FFACT and LFACT set in the CONTROL SECTION. It relies on
    // the fixture text holding " 1.0   FFACT" and " 1.0   LFACT". Each is 12 characters; if one is
    // absent, find gives npos and std::string::replace throws std::out_of_range.
    auto units = [](Sections s, const std::string& ffact, const std::string& lfact) {
        for (auto& [key, body] : s) {
            if (key != "CONTROL SECTION") continue;
            // Only the value is swapped: the 12 characters of the value and its label become the
            // new value plus the same three blanks and label.
            body.replace(body.find(" 1.0   FFACT"), 12, " " + ffact + "   FFACT");
            body.replace(body.find(" 1.0   LFACT"), 12, " " + lfact + "   LFACT");
        }
        return s;
    };
    // n4 has force factor 1000 and m4-style metres; mm4 has length factor 1000. Both derive from
    // the same revision-4 profile and live to the end of the test.
    const Sections n4 = units(vaskoltest::Rev4Sections(), "1000.0", "1.0");
    const Sections mm4 = units(vaskoltest::Rev4Sections(), "1.0", "1000.0");
    // Second and third t-z/Q-z rows at levels 10 and 40; each case supplies its own first row
    // ahead of them.
    const std::string row2 = " 10.0 20.0 10.0 0.01 200.0 0.3 0.05\n";
    const std::string row3 = " 40.0 40.0 20.0 0.01 400.0 0.3 0.05\n";
    // A clay soil type reused as type 2 when only type 1 is replaced.
    const std::string clay = "  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n";
    // Each entry keeps a reference to n4 or mm4, which outlive the array, and a case that Check
    // copies together with that base.
    const struct {
        const Sections& base;
        Case c;
    } cases[] = {
        {n4, {"ELASTIC SOIL DATA", " 1000.0 -1.0 0.3\n", " **** SR/READGE : ESOL0,ESOL1 ERROR 1000000.000 -1000.000\n"}},
        {n4, {"CONTROL SECTION", " 1000.0\n 1.0\n 2\n 3\n 4\n 2\n 0\n -100.0\n 1\n 0\n",
              " **** SR/READGE : ATMPRS ERROR  ATMPRS = -100000.000\n"}},
        {mm4, {"T-Z AND Q-Z TYPES", " 10.0 0.9\n 10.0 10 5 0.01 100 0.3 0.05\n" + row2 + row3,
               " **** SR/READG2 : TZ/QZ SEQUENCE ERROR  2 10000.00 10000.00\n"}},
        {n4, {"T-Z AND Q-Z TYPES", " 10.0 0.9\n 0.0 100 200 0.01 100 0.3 0.05\n" + row2 + row3,
              " **** WARNING FROM SR/READG2 : TCMP.LT.cmn.ttns    1 100000.000 200000.000\n", false}},
        {n4, {"SOIL TYPES", "  1 400.0 30.0 0 0 0 0 0 0 0 0\n" + clay,
              " **** SR/READG2 : TYP,GAMTOT,GAMMAW=    1 400000.000 10000.000\n", false}},
        {mm4, {"LAYERS", "  1 2 1 120.0 287 200 200\n  3 4 2 115.0 100 100 100\n",
               " **** SR/READG2 : LAYER Z-SEQUENCE ERROR    2 120000.000 115000.000\n"}},
    };
    // Check takes the base by value, so n4 and mm4 stay unchanged from one case to the next.
    for (const auto& k : cases) Check(4, k.base, k.c);
    // Given soil displacements at 105 m in mm.
    Sections g = mm4;
    // Same control values as mm4, but NUMDSP (seventh line) is 2, so READG3 reads two rows of
    // given soil displacements.
    Replace(g, "CONTROL SECTION", " 1.0\n 1000.0\n 2\n 3\n 4\n 2\n 2\n 100.0\n 1\n 0\n");
    // Both rows stand at 105, which is 105000 after the length factor 1000. Equal levels are a
    // sequence error at row 2, and the message prints both levels with a blank ahead of them.
    Check(4, g, {"GIVEN SOIL DISPLACEMENTS", "  105.0 0.1 0 0 1\n  105.0 0.2 0 0 1\n",
                 " **** SR/READG3 : GIVEN SOIL DISPL SEQUENCE ERROR\n N,ZLAST,ZNOW=    2 105000.000 105000.000\n"});
    // A pile of 1 m without a wall, its tip at 125 m, in mm.
    Check(5, units(vaskoltest::Rev5Sections(), "1.0", "1000.0"),
          {"SKIN FRICTION AND TIP RESISTANCE",
           "  1.0 0.0 125.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n",
           " DIAMP,WALL,ZTIP,MATPIL =  1000.000     0.000 125000.000    1\n"});
}

// Covers the error ends that give no report of the last lines read.
TEST(Readge, ErrorEndsAndTheLastLinesReport) {
    // End A names the line of its value: Readge.ControlAndSiteChecksNameTheirLine.
    {
        // End B: 51 diameters, no report.
        Sections s = vaskoltest::Rev4Sections();
        // Builds 51 diameters 1.0 to 51.0, with a line break after every tenth, so the section has
        // rows of ten values and a last row of one.
        std::string d;
        for (int k = 1; k <= 51; ++k) d += " " + std::to_string(k) + ".0" + (k % 10 == 0 ? "\n" : "");
        // The final newline closes the short last row.
        Replace(s, "PILE DIAMETERS", d + "\n");
        Reading r(Description(s, 4));
        vaskol::READGE(r.cmn, 1);
        const std::string log = r.Log();
        EXPECT_EQ(r.cmn.IERR, 1);
        // 51 diameters exceed the maximum of 50 and are refused by count.
        EXPECT_NE(log.find(" **** SR/READGE : NUMDIA,MAXDIA=   51   50"), std::string::npos) << log;
        // This end names no line and lists no input, unlike the rejections checked by
        // ExpectRejected.
        EXPECT_EQ(log.find("last lines read"), std::string::npos) << log;
    }
    {
        // A profile number beyond the imported ones.
        Reading r(Description(vaskoltest::Rev4Sections(), 4));
        // The description holds one profile, so asking for profile 2 is refused with both counts
        // in the message.
        vaskol::READGE(r.cmn, 2);
        EXPECT_EQ(r.cmn.IERR, 1);
        EXPECT_NE(r.Log().find(" **** SR/READGE : PROFILECOUNT,NUMBEROFPROFILES=    2    1"), std::string::npos);
    }
}

// Values that only warn: READGE goes on, IERR stays 0, and some values are replaced.
TEST(Readge, WarningsAndReplacedValues) {
    // One warning case: the control and general soil data bodies, the warning expected once, and
    // the JPRINT that READGE must leave.
    struct W {
        std::string control, general, warning;
        int jprint;
    };
    // JPRINT 5 becomes 2 and JPRINT -1 becomes 0. SUSTIF 0 and 2000 warn but JPRINT stays 1, and
    // so does JECHO 3. The first two rows also give force factors 0 and -2.
    const std::vector<W> cases = {
        {Control4("0", "2", "3", "4", "2", "0", "100", "5"), " 10.0 0.0 50.0\n 1 1 1 1\n",
         " **** WARNING FROM SR/READGE : JPRINT =    5", 2},
        {Control4("-2", "2", "3", "4", "2", "0", "100", "-1"), " 10.0 0.0 50.0\n 1 1 1 1\n",
         " **** WARNING FROM SR/READGE : JPRINT =   -1", 0},
        {Control4("1", "2", "3", "4", "2", "0", "100"), " 10.0 0.0 0.0\n 1 1 1 1\n",
         " **** WARNING FROM SR/READGE : SUSTIF =      0.000", 1},
        {Control4("1", "2", "3", "4", "2", "0", "100"), " 10.0 0.0 2000.0\n 1 1 1 1\n",
         " **** WARNING FROM SR/READGE : SUSTIF =   2000.000", 1},
        {Control4("1", "2", "3", "4", "2", "0", "100", "1", "3"), " 10.0 0.0 50.0\n 1 1 1 1\n",
         " **** WARNING FROM SR/READGE : JECHO =    3", 1},
    };
    // Each case starts from a fresh revision-4 profile with both sections replaced.
    for (const W& w : cases) {
        Sections s = vaskoltest::Rev4Sections();
        Replace(s, "CONTROL SECTION", w.control);
        Replace(s, "GENERAL SOIL DATA", w.general);
        Reading r(Description(s, 4));
        vaskol::READGE(r.cmn, 1);
        const std::string log = r.Log();
        EXPECT_EQ(r.cmn.IERR, 0) << log;
        EXPECT_EQ(r.cmn.JPRINT, w.jprint);
        EXPECT_EQ(r.cmn.FFACT, 1.0);  // factors 0 and -2 behave as 1
        // The warning must appear; searching again from one character past the first hit checks
        // that it appears no second time.
        const auto first = log.find(w.warning);
        ASSERT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(w.warning, first + 1), std::string::npos) << "warned twice\n" << log;
    }
}

// The undrained strength limit SUSTIF at exactly ten atmospheres is within
// the limit in every unit system: 1000 kPa over 100 kPa, read with the
// length factors 1000 and 0.0254 and the force factors 0.001 and 4.448, is
// 10 to the last bit only in kN and m (1e-3 / 1e-4 gave 10.000000000000002
// in kN and mm, and the run log of the millimetre run warned).
TEST(Readge, StrengthLimitAtTenAtmospheresWarnsInNoUnitSystem) {
    // Twelve runs, every pair of four length factors and three force factors. SUSTIF is 1000
    // against ATMPRS 100 in each, and none may warn.
    for (const char* l : {"1.0", "1000.0", "0.0254", "0.3048"}) {
        for (const char* f : {"1.0", "0.001", "4.448"}) {
            Sections s = vaskoltest::Rev4Sections();
            std::string control = Control4(f, "2", "3", "4", "2", "0", "100");
            // Sets the length factor. "\n 1.0\n" first matches at the end of the first line, since
            // the first line has no newline before it. The 7 replaced characters are both newlines
            // and the value, and both newlines are put back.
            control.replace(control.find("\n 1.0\n"), 7, std::string("\n ") + l + "\n");
            Replace(s, "CONTROL SECTION", control);
            // SUSTIF (third value) is 1000, exactly ten times ATMPRS.
            Replace(s, "GENERAL SOIL DATA", " 10.0 0.0 1000.0\n 1 1 1 1\n");
            Reading r(Description(s, 4));
            vaskol::READGE(r.cmn, 1);
            const std::string log = r.Log();
            EXPECT_EQ(r.cmn.IERR, 0) << log;
            // The factor pair is printed so a failing combination can be told apart.
            EXPECT_EQ(log.find("WARNING FROM SR/READGE : SUSTIF"), std::string::npos) << f << " " << l << "\n" << log;
        }
    }
}

// Force factor 1000 and length factor 2 (the first two control lines). A force per volume is
// scaled by 1000 / 2^3 = 125, a stress by 1000 / 2^2 = 250, and a length by 2.
TEST(Readge, ConvertsWithTheProfilesFactors) {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "CONTROL SECTION", " 1000.0\n 2.0\n 2\n 3\n 4\n 2\n 0\n 100.0\n 1\n 0\n");
    // Seafloor 1.0, general scour 0.5, local scour 1.5, slope 30: the seafloor becomes 2.0 and the
    // local scour 3.0.
    Replace(s, "SEAFLOOR AND SCOUR", " 1.0 0.5 1.5 30.0\n 0.0 10.0\n");
    Reading r(Description(s, 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    auto& c = r.cmn;
    EXPECT_DOUBLE_EQ(c.GAMWAT, 10.0 * 1000 / 8);  // force per unit volume
    EXPECT_DOUBLE_EQ(c.ATMPRS, 100.0 * 1000 / 4);  // stress
    // The profile's second diameter, 2.0, times the length factor 2.
    EXPECT_DOUBLE_EQ(c.DIAM(2), 4.0);
    EXPECT_DOUBLE_EQ(c.ZSEA, 2.0);
    EXPECT_DOUBLE_EQ(c.SCRLOC, 3.0);
    // The slope is an angle and is compared within 1e-12 rather than exactly.
    EXPECT_NEAR(c.SLOPE, 30.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.GAMTOT(1), 20.0 * 1000 / 8);
    // Type 2's 120 as a stress: 120 x 1000 / 4.
    EXPECT_DOUBLE_EQ(c.SU100(2), 120.0 * 1000 / 4);
    EXPECT_EQ(c.PHI(1), 30.0);  // the friction angle is not converted
    // The third t-z/Q-z row stands at 40, which becomes 80.
    EXPECT_DOUBLE_EQ(c.ZTQZ(3), 80.0);
    // Layer bottoms: rows (1-2 to 20) and (3-4 to 40) from the seafloor at 2.
    ASSERT_EQ(c.ZBOTM.size(), 4);
    EXPECT_DOUBLE_EQ(c.ZBOTM(1), 2.0 + (40.0 - 2.0) / 2);
    EXPECT_DOUBLE_EQ(c.ZBOTM(2), 40.0);
    EXPECT_DOUBLE_EQ(c.ZBOTM(4), 80.0);
    // Layer 3 comes from the row "3 4 2 40.0 100 100 100": soil type 2, p-y code 100.
    EXPECT_EQ(c.LAYCOD(3).TYP, 2);
    EXPECT_EQ(c.LAYCOD(3).PY, 100);
    // Revision 4 never sets the boring label.
    EXPECT_EQ(c.BORLAB, std::string(10, '\0'));
    // The curve store is sized and its origins set.
    EXPECT_EQ(c.IPY0(2, 4), 15);
    EXPECT_EQ(c.NPY(2, 4), 0);
    // Start values of the modification tables: entry 2 of a p-y record is 0, and entry 4 of a t-z
    // record is 1. The same defaults appear in the test's own modification rows ("1 1 0 1 1 1").
    EXPECT_EQ(c.PYMOD(1, 1)[2], 0.0);
    EXPECT_EQ(c.QZMOD(1, 1)[1], 0.0);
    EXPECT_EQ(c.TZMOD(2, 4)[4], 1.0);
}

// Checks of READG2 on revision-4 soil types, the t-z/Q-z table, layers and seafloor loads.
TEST(Readg2, Revision4Checks) {
    const std::string types = "SOIL TYPES";
    const std::string tz = "T-Z AND Q-Z TYPES";
    const std::string sand = "  1 20.0 30.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0\n";
    const std::string clay = "  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n";
    // A clay type with OCR (seventh value) and APIJ (eighth value) replaced; the rest equals the
    // clay row above.
    auto clayWith = [](const std::string& ocr, const std::string& apij) {
        return "  2 18.0 0.0 20.0 120.0 0.01 " + ocr + " " + apij + " 1 0.9 0.0\n";
    };
    const std::string row2 = " 10.0 20.0 10.0 0.01 200.0 0.3 0.05\n";
    const std::string row3 = " 40.0 40.0 20.0 0.01 400.0 0.3 0.05\n";
    // A t-z/Q-z body: ZONINF 10 and RFTZ 0.9 on the header line, then the given first row and rows
    // at 10 and 40. A first row at level 10 therefore ties with the second row, which is a
    // sequence error.
    auto tzWith = [&](const std::string& first) { return " 10.0 0.9\n" + first + row2 + row3; };
    const std::vector<Case> cases = {
        {types, sand + "  3 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n", " **** SR/READG2 : SOIL TYPE SEQUENCE ERROR    2    3"},
        {types, "  1 20.0 90.0 0 0 0 0 0 0 0 0\n" + clay, " **** SR/READG2 : TYP,PHI-ANGLE=    1    90.000"},
        {types, "  1 20.0 30.0 0 0 0.6 0 0 0 0 0\n" + clay, " **** SR/READG2 : TYP,EPS50=    1     0.600"},
        {types, sand + clayWith("101", "0.5"), " **** SR/READG2 : TYP,OCR=    2   101.000"},
        {types, sand + clayWith("1", "1.5"), " **** SR/READG2 : TYP,APIJ=    2     1.500"},
        {types, "  1 20.0 30.0 0 0 0 0 0 2 0 0\n" + clay, " **** SR/READG2 : TYP,OPEN=    1    2"},
        {types, "  1 20.0 30.0 0 0 0 0 0 0 1.02 0\n" + clay, " **** SR/READG2 : TYP,TRES/TMAX=    1     1.020"},
        {types, "  1 20.0 30.0 0 0 0 0 0 0 0 -1\n" + clay, " **** SR/READG2 : TYP,TZZRES=    1    -1.000"},
        {types, sand, " **** SR/READG2 : SOIL TYPE LIST TOO SHORT  NUMTYP,ROWS=    2    1"},
        // A sand type is not checked for OCR; the unit weight ratio is a notice only.
        {types, "  1 40.0 30.0 0 0 0 500 0 0 0 0\n" + clay, " **** SR/READG2 : TYP,GAMTOT,GAMMAW=    1    40.000    10.000", false},
        {tz, " 1.0 0.9\n 0 10 5 0.01 100 0.3 0.05\n" + row2 + row3, " **** SR/READG2 : ZONINF ERROR     1.000"},
        {tz, " 10.0 1.5\n 0 10 5 0.01 100 0.3 0.05\n" + row2 + row3, " **** SR/READG2 : RFTZ ERROR     1.500"},
        {tz, tzWith(" 10.0 10 5 0.01 100 0.3 0.05\n"), " **** SR/READG2 : TZ/QZ SEQUENCE ERROR  2   10.00   10.00"},
        {tz, tzWith(" 0.0 -1 5 0.01 100 0.3 0.05\n"), " **** SR/READG2 : TCMP,TTNS ERROR  N,IERR=    1    1"},
        {tz, tzWith(" 0.0 10 5 -200 0.01 100 0.3 0.05\n"), " **** SR/READG2 : TYP,G0SOIL=    1  -200.000"},
        {tz, tzWith(" 0.0 10 5 0.6 100 0.3 0.05\n"), " **** SR/READG2 : TYP,TZ/D-RATIO=    1     0.600"},
        {tz, tzWith(" 0.0 10 5 0.01 -1 0.3 0.05\n"), " **** SR/READG2 : TYP,SIGTIP=    1    -1.000"},
        {tz, tzWith(" 0.0 10 5 0.01 100 0.6 0.05\n"), " **** SR/READG2 : TYP,POIS=    1     0.600"},
        {tz, tzWith(" 0.0 10 5 0.01 100 0.3 0.6\n"), " **** SR/READG2 : TYP,QZ/D-RATIO=    1     0.600"},
        {tz, " 10.0 0.9\n 0 10 5 0.01 100 0.3 0.05\n", " **** SR/READG2 : TZ/QZ TYPE LIST TOO SHORT  NUMTQZ,ROWS=    3    1"},
        {tz, tzWith(" 0.0 10 20 0.01 100 0.3 0.05\n"), " **** WARNING FROM SR/READG2 : TCMP.LT.cmn.ttns    1    10.000    20.000", false},
        {"LAYERS", "  1 2 1 20.0 287 200 200\n  3 4 2 15.0 100 100 100\n", " **** SR/READG2 : LAYER Z-SEQUENCE ERROR    2    20.000    15.000"},
        {"LAYERS", "  1 2 1 20.0 287 200 200\n  4 5 2 40.0 100 100 100\n", " **** SR/READG2 : LAYER NUMBERING  NOW,L1,L2,MAX=    2    4    5  450"},
        {"LAYERS", "  1 2 3 20.0 287 200 200\n  3 4 2 40.0 100 100 100\n", " **** SR/READG2 : SOIL TYPE ERROR  NOW,TYPE,NUMTYP=    1    3    2"},
        {"LAYERS", "  1 2 1 20.0 600 200 200\n  3 4 2 40.0 100 100 100\n", " **** SR/READG2 : PY/TZ/QZ CODE ERROR  NOW,CODES=    1  600  200  200"},
        {"LAYERS", "  1 2 1 20.0 287 200 200\n", " **** SR/READG2 : LAYER LIST ENDS BEFORE LAYER NUMLAY  NOW,LAST,NUMLAY=    2    2    4"},
        {"LAYERS", "  1 2 1 20.0 287 588 200\n  3 4 2 40.0 100 100 100\n", "", false},
        // The carbonate-sand p-y curve on the sand type of APIJ 0 and OCR 0:
        // its limit DEPTH x APIJ + OCR is 0 at every depth.
        {"LAYERS", "  1 2 1 20.0 588 200 200\n  3 4 2 40.0 100 100 100\n",
         " **** SR/READG2 : P-Y CODE 588 WITHOUT A LIMIT  NOW,TYPE,APIJ,OCR=    1    1     0.000     0.000"},
        {"SEAFLOOR LOADS", " 0\n 0 -1 0\n 0 0\n", " **** SR/READG2 : AEMB ERROR    -1.000"},
        {"SEAFLOOR LOADS", " 0\n 0 0 0\n 0 -1\n", " **** SR/READG2 : RADIUS CIRCULAR LOAD ERROR    -1.000"},
    };
    // A case with no expected text is an accepted one and checks only IERR 0. The warning and
    // notice rows have a message and go through Check with IERR 0.
    for (const Case& c : cases) {
        if (c.expected.empty()) {
            Sections s = vaskoltest::Rev4Sections();
            Replace(s, c.key, c.body);
            Reading r(Description(s, 4));
            vaskol::READGE(r.cmn, 1);
            EXPECT_EQ(r.cmn.IERR, 0) << r.Log();
            continue;
        }
        Check(4, vaskoltest::Rev4Sections(), c);
    }
    // 46 point loads.
    std::string loads = " 0\n 0 0 0\n 0 0\n";
    for (int k = 0; k < 46; ++k) loads += " 1.0 2.0\n";
    // 46 rows give NUMFRC 46, one more than the maximum of 45.
    Check(4, vaskoltest::Rev4Sections(), {"SEAFLOOR LOADS", loads, " **** SR/READG2 : NUMFRC ERROR  NUMFRC,MAX=   46   45"});
}

// The soil type and t-z/Q-z tables are sized by NUMTYP and NUMTQZ, not by NUMLAY.
TEST(Readg2, MoreTypesAndTzQzRowsThanLayers) {
    // Five soil types and twelve t-z/Q-z rows for one layer: the tables take
    // their own counts.
    Sections s = vaskoltest::Rev4Sections();
    // NUMTYP 5, NUMTQZ 12, NUMLAY 1 and MIDBOT 1.
    Replace(s, "CONTROL SECTION", Control4("1", "5", "12", "1", "1", "0", "100"));
    std::string types;
    for (int k = 1; k <= 5; ++k) types += "  " + std::to_string(k) + " 20.0 30.0 0 0 0 0 0 0 0 0\n";
    Replace(s, "SOIL TYPES", types);
    std::string rows = " 10.0 0.9\n";
    // Rows at levels 0, 5, ..., 55, each of seven values, so G0SOIL is not among them.
    for (int k = 0; k < 12; ++k) rows += " " + std::to_string(5 * k) + ".0 10 5 0.01 100 0.3 0.05\n";
    Replace(s, "T-Z AND Q-Z TYPES", rows);
    // One layer row from layer 1 to 1 with soil type 5, its bottom at 60.
    Replace(s, "LAYERS", "  1 1 5 60.0 287 200 200\n");
    Reading r(Description(s, 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    EXPECT_DOUBLE_EQ(r.cmn.GAMTOT(5), 20.0);
    // The twelfth row's level: 5 x 11 = 55.
    EXPECT_DOUBLE_EQ(r.cmn.ZTQZ(12), 55.0);
    EXPECT_EQ(r.cmn.G0SOIL(12), -1.0);  // not given
}

// The revision-5 profile, which reads its main layers through REV5INP and divides them into
// calculation layers.
TEST(Readg2, Revision5TypesAndTzQzTable) {
    Reading r(Description(vaskoltest::Rev5Sections(), 5));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    auto& c = r.cmn;
    // The boring label is padded with blanks to ten characters.
    EXPECT_EQ(c.BORLAB, "BH-1      ");
    EXPECT_EQ(c.NUMLAYM, 2);
    // Two main layers are divided into 2 + 4 = 6 calculation layers: 0-10 in two, 10-30 in four.
    ASSERT_EQ(c.NUMLAY, 6);
    const double bottoms[6] = {5, 10, 15, 20, 25, 30};
    for (int L = 1; L <= 6; ++L) EXPECT_DOUBLE_EQ(c.ZBOTM(L), bottoms[L - 1]);
    EXPECT_EQ(c.MIDBOT, 1);
    // Curves stand at the middle of each layer: (0 + 5) / 2 = 2.5 and (25 + 30) / 2 = 27.5.
    EXPECT_DOUBLE_EQ(c.ZLAY(1), 2.5);
    EXPECT_DOUBLE_EQ(c.ZLAY(6), 27.5);
    EXPECT_EQ(c.LAYCOD(3).TYP, 2);
    // Calculation layer 3 is the first part of main layer 2, which carries p-y code 570.
    EXPECT_EQ(c.LAYCOD(3).PY, 570);
    // Clay main layer 2 from 10 (Su 20) to 30 (Su 60): g = 2, Su0 = 0, Su100 = 200.
    EXPECT_DOUBLE_EQ(c.SU0(2), 0.0);
    EXPECT_DOUBLE_EQ(c.SU100(2), 200.0);
    EXPECT_EQ(c.EPS50(1), 0.009999999776482582);  // EPSC 0 becomes 0.01
    // TRESMX is compared with the double 0.9 exactly, while EPS50, RFTZ, ZTQZ and QZDRAT carry the
    // single-precision value of their input.
    EXPECT_EQ(c.TRESMX(1), 0.9);
    EXPECT_EQ(c.RFTZ, 0.8999999761581421);
    // The revision-5 t-z/Q-z table has five rows. Its levels lie 0.001, in single precision, just
    // beyond the seafloor and on either side of the main layer bounds 10 and 30.
    ASSERT_EQ(c.NUMTQZ, 5);
    EXPECT_EQ(c.ZTQZ(1), -0.0010000000474974513);
    EXPECT_EQ(c.ZTQZ(4), 10.0 + 0.0010000000474974513);
    EXPECT_EQ(c.ZTQZ(5), 30.0 - 0.0010000000474974513);
    EXPECT_EQ(c.QZDRAT(5), 0.05000000074505806);
    EXPECT_EQ(c.METHOD(1), "API-93");
    // QCBOT of the sand main layer is 10 in the input and is stored times 1000.
    EXPECT_DOUBLE_EQ(c.QCBOT(1), 10000.0);  // thousands of the stress unit
}

// Checks of REV5INP on main layers, the skin friction and tip section, and the subdivision and
// code section.
TEST(Rev5inp, Checks) {
    const std::string main = "SOIL MAIN LAYERS";
    // Sand main layer: number, bottom 10, unit weight 20, QCTOP 5, QCBOT 10, PHI 30, DR 0.5, the
    // clay values zero, and a last value.
    const std::string sand = "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n";
    const std::string clay = "  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n";
    // A clay main layer with PHI (sixth value), DR (seventh), EPSC and the API J value (eleventh
    // and twelfth) replaced.
    auto clayWith = [](const std::string& phi, const std::string& dr, const std::string& epsc, const std::string& j) {
        return "  2 30.0 18.0 0.0 0.0 " + phi + " " + dr + " 20.0 60.0 30.0 " + epsc + " " + j + " 500.0\n";
    };
    const std::string skin = "SKIN FRICTION AND TIP RESISTANCE";
    // Per-layer rows: layer, method, the given friction and tip values, then the factor on Go and
    // t.res/t.max. A method of 0 warns and a method of 4 is refused.
    const std::string row1 = "  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n";
    const std::string row2 = "  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n";
    const std::string sub = "LAYER SUBDIVISION AND CODES";
    // NUMPIL on its own line, then one row per main layer: layer, bottom, subdivisions, p-y, t-z
    // and Q-z codes, and the open or closed crack code.
    auto subWith = [](const std::string& numpil, const std::string& r1, const std::string& r2) {
        return "  " + numpil + "\n  1 10.0 " + r1 + "\n  2 30.0 " + r2 + "\n";
    };
    const std::vector<Case> cases = {
        {main, "  1 10.0 20.0 5 10 30 0.5 0 0 0 0 0 1000\n  2 10.005 18.0 0 0 0 0 20 60 30 0.01 0.5 500\n",
         " **** SR/REV5INP : Layer bottom z-value error\n Layer, Zlast, Znow=    2     10.0000     10.0050"},
        {main, sand + "  3 30.0 18.0 0 0 0 0 20 60 30 0.01 0.5 500\n", " **** SR/REV5INP : Layer sequence error    2    3"},
        {main, "  1 10.0 40.0 5 10 30 0.5 0 0 0 0 0 1000\n" + clay,
         " **** SR/REV5INP : Total unit weight error\n Layer, Gamtot, Gamwater=    1       40.00       10.00"},
        {main, "  1 10.0 20.0 5 10 61 0.5 0 0 0 0 0 1000\n" + clay, " **** SR/REV5INP : Friction angle > 60 degrees\n Layer, Phi=    1     61.00"},
        {main, "  1 10.0 20.0 5 10 30 1.3 0 0 0 0 0 1000\n" + clay, " **** SR/REV5INP : Sand relative density error, Dr shall be 0-1\n Layer, Dr =    1   1.300"},
        {main, sand + clayWith("0", "0.5", "0.01", "0.5"), " **** SR/REV5INP : Layer  2 is clay\n This layer has non-zero sand parameters"},
        {main, sand + "  2 30.0 18.0 0 0 0 0 20.0 0.0 30 0.01 0.5 500\n", " **** SR/REV5INP : Zero Su values are not allowed"},
        {main, sand + clayWith("0", "0", "0.1000001", "0.5"), " **** SR/REV5INP : Non-accepted EPSC parameter\n Layer, EPSC=    2      0.1000"},
        {main, sand + clayWith("0", "0", "0.01", "0.7"), " **** SR/REV5INP : Non-accepted API J-parameter\n Layer, API-J=    2       0.700"},
        {main, "  1 10.0 20.0 0 0 0 0 0 0 0 0 0 1000\n" + clay, " **** SR/REV5INP : Zero soil strength parameters in layer  1"},
        {main, sand, " **** SR/REV5INP : Section SOIL MAIN LAYERS has fewer rows than main layers"},
        {main, sand + clayWith("0", "0", "0.1", "0.6"), "", false},
        {skin, "  1.0 0.05 25.0 3\n" + row1 + row2,
         " **** SR/REV5INP : Non-accepted pile input values for axial capacity calcs\n DIAMP,WALL,ZTIP,MATPIL =     1.000     0.050    25.000    3"},
        {skin, "  1.0 0.6 25.0 1\n" + row1 + row2, " **** SR/REV5INP : Non-accepted pile input values"},
        // A pile without a diameter has no tip area.
        {skin, "  0.0 0.0 25.0 1\n" + row1 + row2,
         " **** SR/REV5INP : Non-accepted pile input values for axial capacity calcs\n DIAMP,WALL,ZTIP,MATPIL =     0.000     0.000    25.000    1"},
        // Given skin friction and tip stresses are not negative, with or
        // without a method.
        {skin, "  1.0 0.05 25.0 1\n  1 1 0 0 -5 0 0 0 1.0 0.9 0.0\n" + row2,
         " **** SR/REV5INP : Non-accepted negative skin friction or tip stress\n Layer, value=    1      -5.000"},
        {skin, "  1.0 0.05 25.0 1\n" + row1 + "  2 0 10 20 5 10 0 -1 1.0 0.9 0.0\n",
         " **** SR/REV5INP : Non-accepted negative skin friction or tip stress\n Layer, value=    2      -1.000"},
        {skin, "  1.0 0.05 31.0 1\n" + row1 + row2,
         " **** SR/REV5INP : The pile tip is located below the last soil layer\n Z.pile, Z.bottom =     31.000    30.000"},
        {skin, "  1.0 0.05 25.0 1\n  1 4 0 0 0 0 0 0 1.0 0.9 0.0\n" + row2, " **** SR/REV5INP : Invalid calculation method\n Layer, method=    1    4"},
        {skin, "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 0.0 0.9 0.0\n" + row2, " **** SR/REV5INP : Non-accepted factor on Go"},
        {skin, "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.0 0.0\n" + row2, " **** SR/REV5INP : Non-accepted t.res/t.max"},
        {skin, "  1.0 0.05 25.0 1\n  1 0 0 0 0 0 0 0 1.0 0.9 0.0\n" + row2,
         " ---- Warning from SR/REV5INP : Layer =  1\n No calculation cmn.method specified", false},
        {skin, "  1.0 0.05 25.0 1\n  1 2 5 0 0 0 0 0 1.0 0.9 0.0\n" + row2,
         " ---- Warning from SR/REV5INP : Layer =  1 Method = ICP-05\n Non-zero skin friction", false},
        {sub, subWith("-1", "2 287 293 293 0", "4 570 293 293 0"), " **** SR/REV5INP : Non-accepted NUMPIL value =   -1"},
        {sub, "  0\n  1 10.5 2 287 293 293 0\n  2 30.0 4 570 293 293 0\n", " **** SR/REV5INP : Layer bottom Z-levels mismatch\n Layer, Z1, Z2 =    1      10.500      10.000"},
        {sub, subWith("3", "2 287 293 293 0", "0 570 293 293 0"), " **** SR/REV5INP : Layer sub-division conflicting specifications\n Layer, sub-division, NUMPIL =    1    2    3"},
        {sub, subWith("0", "0 287 293 293 0", "4 570 293 293 0"), " Subdivisions = 0 requires non-zero NUMPIL input\n Layer, subdivisions, NUMPIL=    1    0    0"},
        {sub, subWith("0", "451 287 293 293 0", "4 570 293 293 0"), " Layer, subdivisions, max allowed layers =    1  451  450"},
        {sub, subWith("0", "2 250 293 293 0", "4 570 293 293 0"), " **** SR/REV5INP : Non-accepted P-Y code. Layer,code=    1  250"},
        {sub, subWith("0", "2 287 588 293 0", "4 570 293 293 0"), " **** SR/REV5INP : Non-accepted T-Z code. Layer,code=    1  588"},
        {sub, subWith("0", "2 287 293 150 0", "4 570 293 293 0"), " **** SR/REV5INP : Non-accepted Q-Z code. Layer,code=    1  150"},
        {sub, subWith("0", "2 570 293 293 0", "4 570 293 293 0"), " This is a sand layer, p-y code 570 (Modified Matlock) is for clay only"},
        {sub, subWith("0", "2 287 293 293 0", "4 588 293 293 0"), " This is a clay layer, p-y code 588 is for carbonate sand only"},
        {sub, subWith("0", "2 588 293 293 0", "4 570 293 293 0"),
         " p-y code 588 is limited by DEPTH x APIJ (kPa/m), and APIJ =     0.000 gives no resistance:"},
        {sub, subWith("0", "2 600 293 293 0", "4 570 293 293 0"), " This is a sand layer, p-y code 600 (BKM-2011) is for soft clay only"},
        {sub, subWith("0", "2 287 293 293 2", "4 570 293 293 0"), " **** SR/REV5INP : Non-accepted code for open/closed crack\n Layer, code =    1    2"},
    };
    // Every case replaces one section of the revision-5 profile and is read as revision 5.
    for (const Case& c : cases) Check(5, vaskoltest::Rev5Sections(), c);
}

// The seafloor is set to 10, the bottom of the first main layer, so that layer has zero thickness.
TEST(Rev5inp, FirstMainLayerAgainstTheSeafloor) {
    // A first main layer whose bottom lies at the seafloor is a thickness
    // error, not a stop of the program.
    Sections s = vaskoltest::Rev5Sections();
    // Seafloor 10 with no scour, and GAMPWP 10 on the second line.
    Replace(s, "SEAFLOOR AND SCOUR", " 10.0 0.0 0.0 0.0\n 0.0 10.0\n");
    Replace(s, "SKIN FRICTION AND TIP RESISTANCE",
            "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n");
    // Check replaces the same seafloor body again; the message names layer 1 with both levels 10.
    Check(5, s,
          {"SEAFLOOR AND SCOUR", " 10.0 0.0 0.0 0.0\n 0.0 10.0\n",
           " **** SR/REV5INP : Layer bottom z-value error\n Layer, Zlast, Znow=    1     10.0000     10.0000"});
}

// The revision-4 profile with manual curves of every kind in layers 1-2.
Sections ManualSections() {
    Sections s = vaskoltest::Rev4Sections();
    Replace(s, "LAYERS", "  1 2 1 20.0 0 0 0\n  3 4 2 40.0 100 100 100\n");
    return s;
}

// One manual curve: a header "layer diameter count", then a line per point. std::to_string prints
// doubles with six decimals, such as "1.000000".
std::string Curve(int L, double d, const std::vector<std::pair<double, double>>& points) {
    std::string t = "  " + std::to_string(L) + " " + std::to_string(d) + " " + std::to_string(points.size()) + "\n";
    for (const auto& [p, y] : points) t += "  " + std::to_string(p) + " " + std::to_string(y) + "\n";
    return t;
}

// Four curves, layers 1 and 2 for each of the diameters 1.0 and 2.0, each of n points. The first
// point is (first, first) and point i is (10 i, 0.01 i). Curves(3) gives the points (0, 0), (10,
// 0.01) and (20, 0.02).
std::string Curves(int n, double first = 0.0) {
    std::string t;
    for (int L = 1; L <= 2; ++L)
        for (double d : {1.0, 2.0}) {
            std::vector<std::pair<double, double>> pts{{first, first}};
            for (int i = 1; i < n; ++i) pts.emplace_back(10.0 * i, 0.01 * i);
            t += Curve(L, d, pts);
        }
    return t;
}

// The largest accepted counts: 15 p-y points and 29 t-z points (16 and 29 + 1 are refused further
// down). The t-z curves start at (-1, -1), since only the p-y check requires a first point of
// zero.
TEST(Readg3, ManualCurvesStored) {
    Sections s = ManualSections();
    s.emplace_back("MANUAL P-Y CURVES", Curves(15));
    s.emplace_back("MANUAL T-Z CURVES", Curves(29, -1.0));
    s.emplace_back("MANUAL Q-Z CURVES", Curves(3));
    Reading r(Description(s, 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    auto& c = r.cmn;
    // The count is stored per (layer, diameter index).
    EXPECT_EQ(c.NPY(2, 2), 15);
    // The p-y points are stored from slot 15 on: point 14 (p = 140) of layer 2, diameter 2 is at
    // slot 15 + 14, and point 1 of layer 1, diameter 1 is at slot 16.
    EXPECT_DOUBLE_EQ(c.PYP(15 + 14, 2, 2), 140.0);
    EXPECT_DOUBLE_EQ(c.PYDSP(16, 1, 1), 0.01);
    EXPECT_EQ(c.NTZ(1, 2), 29);
    EXPECT_DOUBLE_EQ(c.TZT(1, 1, 2), -1.0);
    // The t-z points start at slot 1: point 28 (displacement 0.28) is at slot 29.
    EXPECT_DOUBLE_EQ(c.TZDSP(29, 1, 2), 0.28);
    EXPECT_EQ(c.NQZ(2, 1), 3);
    // Q-z point 2 (q = 20) is at slot 3.
    EXPECT_DOUBLE_EQ(c.QZQ(3, 2, 1), 20.0);
}

// Each case puts one faulty p-y section on the manual-curve profile.
TEST(Readg3, ManualCurveChecks) {
    const std::string py = "MANUAL P-Y CURVES";
    // A curve of layer 2 first: the list must begin with layer 1.
    const std::vector<Case> cases = {
        {py, Curve(2, 1.0, {{0, 0}, {10, 0.01}}) + Curves(2), " **** SR/READG3 : MANUAL P-Y LAYER SEQUENCE  NL,LAY    1    2"},
        {py, Curve(1, 3.0, {{0, 0}, {10, 0.01}}), " **** SR/READG3 : MANUAL P-Y DIAMETER  NL,DIA=    1     3.000"},
        {py, Curves(16), " **** SR/READG3 : MANUAL P-Y CURVE POINTS  NL,NUM=    1   16"},
        {py, Curve(1, 1.0, {{0, 0}}), " **** SR/READG3 : MANUAL P-Y CURVE POINTS  NL,NUM=    1    1"},
        {py, Curve(1, 1.0, {{5, 0}, {10, 0.01}}), " **** SR/READG3 : MANUAL P-Y FIRST POINT NOT ZERO\n                   1     5.000     0.000"},
        {py, Curve(1, 1.0, {{0, 0}, {10, 0.02}, {20, 0.02}}), " **** SR/READG3 : MANUAL P-Y Y-DISPL SEQUENCE ERROR\n                   1     0.020     0.020"},
        {py, Curve(1, 1.0, {{0, 0}, {10, 0.01}}), " **** SR/READG3 : MANUAL P-Y CURVE LIST ENDS  NL,DIAM=    1     2.000"},
    };
    for (const Case& c : cases) Check(4, ManualSections(), c);
    // The p-y section holds valid curves, so only the t-z body carries the fault checked.
    Sections s = ManualSections();
    s.emplace_back("MANUAL P-Y CURVES", Curves(2));
    // The third point's displacement 0.005 lies below the second's 0.01.
    Check(4, s, {"MANUAL T-Z CURVES", Curve(1, 1.0, {{0, 0}, {10, 0.01}, {5, 0.005}}),
                 " **** SR/READG3 : MANUAL T-Z Z-DISPL SEQUENCE ERROR\n                   1     0.010     0.005"});
    // 30 t-z points, one more than the 29 that Readg3.ManualCurvesStored accepts.
    s.emplace_back("MANUAL T-Z CURVES", Curves(30));
    Check(4, s, {"MANUAL T-Z CURVES", Curves(30), " **** SR/READG3 : MANUAL T-Z CURVE POINTS  NL,NUM=    1   30"});
    // With valid t-z curves too, the Q-z check comes next: diameter 2.0 where the list expects
    // layer 1's curve for diameter 1.0.
    Replace(s, "MANUAL T-Z CURVES", Curves(2));
    Check(4, s, {"MANUAL Q-Z CURVES", Curve(1, 2.0, {{0, 0}, {1, 1}}), " **** SR/READG3 : MANUAL Q-Z DIAMETER  NL,DIA=    1     2.000"});
}

// Records are "first layer, last layer, diameter, values": six values for p-y, five for t-z and
// Q-z. Diameter 0.0 stands for every diameter. Within one diameter, the ranges must follow on from
// layer 1 without overlap or gap.
TEST(Readg3, ModificationLists) {
    const std::string py = "P-Y MODIFICATIONS";
    // Starting at layer 2 is a sequence error; LAST1 and LAST2 are still 0.
    const std::vector<Case> cases = {
        {py, "  2 4 0.0 1 1 0 1 1 1\n", " **** SR/READG3 : P-Y MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    1    2    4    0    0"},
        {py, "  1 3 1.0 1 1 0 1 1 1\n  3 4 1.0 1 1 0 1 1 1\n", " NOW,L1,L2,LAST1,LAST2=    2    3    4    1    3"},
        {py, "  1 5 0.0 1 1 0 1 1 1\n", " **** SR/READG3 : P-Y MODIF LAYER ERROR  LAY,NUMLAY=    5    4"},
        {py, "  1 4 3.0 1 1 0 1 1 1\n", " **** SR/READG3 : P-Y MODIF DIAM  NOW,DIA=    1     3.000"},
        {py, "  1 4 0.0 1 1 0 1.01 1 1\n", " **** SR/READG3 : P-Y MODIF VALUES  NOW,IERR=    1    4"},
        // Several failing values: the last test that fails gives the code.
        {py, "  1 4 0.0 -1 0 -1 1 -1 0\n", " **** SR/READG3 : P-Y MODIF VALUES  NOW,IERR=    1    7"},
        {"T-Z MODIFICATIONS", "  1 4 0.0 1 1 0 1 1\n", " **** SR/READG3 : T-Z MODIF VALUES  NOW,IERR=    1    3"},
        {"Q-Z MODIFICATIONS", "  1 4 2.0 1 0.5 1 1 1\n", " **** SR/READGE WARNING : PILE TIP TENSION ALLOWED", false},
        // Ranges of one diameter in sequence, another diameter from layer 1
        // again; the list is read up to its closing record, so a faulty
        // record after one for every diameter up to the last layer is
        // refused (it was passed over).
        {py, "  1 2 1.0 2 1 0 1 1 1\n  3 4 1.0 1 1 0 1 1 1\n  1 4 0.0 3 1 0 1 1 1\n  9 1 5.0 1 1 1 1 1 1\n",
         " **** SR/READG3 : P-Y MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    4    9    1    1    4"},
        // A later record of another diameter must start at a layer too: a
        // first layer below 1 is a sequence error in every record.
        {py, "  1 2 1.0 1 1 0 1 1 1\n -1 4 2.0 1 1 0 1 1 1\n", " NOW,L1,L2,LAST1,LAST2=    2   -1    4    1    2"},
        {"T-Z MODIFICATIONS", "  1 2 1.0 1 1 1 1 1\n -3 -2 2.0 1 1 1 1 1\n", " **** SR/READG3 : T-Z MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2   -3   -2    1    2"},
        {"Q-Z MODIFICATIONS", "  1 4 1.0 1 0 1 1 1\n -1 4 2.0 1 0 1 1 1\n", " **** SR/READG3 : Q-Z MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2   -1    4    1    4"},
        // A gap between the ranges of one diameter is refused as an overlap
        // is (layer 2 kept the start values), also with a record of another
        // diameter between them, and for the records of every diameter.
        {py, "  1 1 1.0 1 1 0 1 1 1\n  3 4 1.0 1 1 0 1 1 1\n", " **** SR/READG3 : P-Y MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2    3    4    1    1"},
        {py, "  1 1 1.0 1 1 0 1 1 1\n  1 4 2.0 1 1 0 1 1 1\n  3 4 1.0 1 1 0 1 1 1\n", " NOW,L1,L2,LAST1,LAST2=    3    3    4    1    1"},
        {py, "  1 1 0.0 1 1 0 1 1 1\n  4 4 0.0 1 1 0 1 1 1\n", " NOW,L1,L2,LAST1,LAST2=    2    4    4    1    1"},
        {"T-Z MODIFICATIONS", "  1 2 1.0 1 1 1 1 1\n  4 4 1.0 0.9 1 1 1 1\n", " **** SR/READG3 : T-Z MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2    4    4    1    2"},
        {"Q-Z MODIFICATIONS", "  1 1 1.0 1 0 1 1 1\n  3 4 1.0 1 0 1 1 1\n", " **** SR/READG3 : Q-Z MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2    3    4    1    1"},
    };
    for (const Case& c : cases) Check(4, vaskoltest::Rev4Sections(), c);
    // Revision 5 reads its lists the same way.
    Check(5, vaskoltest::Rev5Sections(),
          {py, "  1 1 0.0 1 1 0 1 1 1\n  3 4 0.0 1 1 0 1 1 1\n",
           " **** SR/READG3 : P-Y MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2    3    4    1    1"});

    // Diameter 1.0 gets F1 2 and F3 0.5 for layers 1-2 and F1 1 for layers 3-4; diameter 2.0 gets
    // F1 3 for all four layers.
    Sections s = vaskoltest::Rev4Sections();
    s.emplace_back(py, "  1 2 1.0 2 1 0.5 1 1 1\n  3 4 1.0 1 1 0 1 1 1\n  1 4 2.0 3 1 0 1 1 1\n");
    Reading r(Description(s, 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    // PYMOD is indexed (diameter index, layer), then the record's values from 0: 2.0 is the first
    // value of layer 2 of diameter 1.0.
    EXPECT_EQ(r.cmn.PYMOD(1, 2)[0], 2.0);
    EXPECT_EQ(r.cmn.PYMOD(1, 2)[2], 0.5);
    EXPECT_EQ(r.cmn.PYMOD(1, 3)[0], 1.0);
    // The diameter 2.0 record reaches layer 4.
    EXPECT_EQ(r.cmn.PYMOD(2, 4)[0], 3.0);
}

// Calls READG3 directly on a p-y list that ends at layer 2 of the four layers.
TEST(Readg3, ListsWithoutTheirEnd) {
    // A modification list without its closing record (possible only through
    // the library's interface) ends with a message instead of a crash.
    Reading r(Description(vaskoltest::Rev4Sections(), 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0);
    // auto deduces a value type, so profile is a copy of the first imported profile, and the
    // changes below do not reach the stored one.
    auto profile = r.cmn.PROFILES.GetSoilProfiles()[0];
    auto& list = profile.InputData.PyModifications;
    list.clear();
    // One record for layers 1-2, diameter 1.0, F1, F2, F4, F5 and F6 at 1, and F3 as the record
    // type starts it.
    Corvis::Lumo::VaskolExchange::PyModificationRecord m;
    m.FirstLayer = 1;
    m.LastLayer = 2;
    m.Diameter = Units::Length(1.0);
    m.F1 = m.F2 = m.F4 = m.F5 = m.F6 = 1.0;
    list.push_back(m);
    vaskol::READG3(r.cmn, 15, profile);
    // The end of the list is an error of its own, with IERR 4, and the message gives the record
    // number 2 and NUMLAY 4.
    EXPECT_EQ(r.cmn.IERR, 4);
    EXPECT_NE(r.Log().find(" **** SR/READG3 : P-Y MODIF LIST ENDS BEFORE ITS LAST LAYER  NOW,NUMLAY=    2    4"),
              std::string::npos);
}

TEST(Readg3, GivenSoilDisplacements) {
    Sections s = vaskoltest::Rev4Sections();
    // NUMDSP 2, so two rows of given soil displacements are expected.
    Replace(s, "CONTROL SECTION", Control4("1", "2", "3", "4", "2", "2", "100"));
    const std::string key = "GIVEN SOIL DISPLACEMENTS";
    // Rows are level, three displacement values and a hole diameter; equal levels 5 are a sequence
    // error at row 2.
    Check(4, s, {key, "  5.0 0.1 0 0 1\n  5.0 0.2 0 0 1\n", " **** SR/READG3 : GIVEN SOIL DISPL SEQUENCE ERROR\n N,ZLAST,ZNOW=    2     5.000     5.000"});
    Check(4, s, {key, "  5.0 0.1 0 0 1\n  6.0 0.2 0 0 -1\n", " **** SR/READG3 : HOLE DIAM   N,HOLDIA=    2    -1.000"});
    // One row against NUMDSP 2.
    Check(4, s, {key, "  5.0 0.1 0 0 1\n", " **** SR/READG3 : GIVEN SOIL DISPL LIST TOO SHORT  NUMDSP,ROWS=    2    1"});
    // A valid list: levels 5 and 6, and a hole diameter of 0 is accepted.
    Replace(s, key, "  5.0 0.1 0.2 0.3 1\n  6.0 0.2 0 0 0\n");
    Reading r(Description(s, 4));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    // The fourth value of row 1.
    EXPECT_EQ(r.cmn.DSPZZ(1), 0.3);
    EXPECT_EQ(r.cmn.DSPZ(2), 6.0);
}

}  // namespace

namespace {

// Checks that the Su law of a clay main layer read with a length factor gives the right strengths
// once BUILD5 builds the layers.
TEST(Readg2, Revision5StrengthLawWithALengthFactor) {
    // Length factor 2: the clay main layer runs from 20 to 60 with Su 5 to 15
    // (20 and 60 over 2 squared). The law Su = 5 + 0.25 (z - 20) is stored as
    // Su0 = 0 and Su100 = 0 + 0.25 x 100 x 2, the value the layer building
    // reads at the level 100 x LFACT.
    Sections s = vaskoltest::Rev5Sections();
    // Revision-5 control: label BH-1, force factor 1, length factor 2, two main layers, NUMDSP 0,
    // ATMPRS 100, JPRINT 1 and JECHO 0.
    Replace(s, "CONTROL SECTION", " BH-1\n 1.0\n 2.0\n 2\n 0\n 100.0\n 1\n 0\n");
    Replace(s, "SKIN FRICTION AND TIP RESISTANCE",
            "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n");
    Reading r(Description(s, 5));
    vaskol::READGE(r.cmn, 1);
    ASSERT_EQ(r.cmn.IERR, 0) << r.Log();
    auto& c = r.cmn;
    EXPECT_DOUBLE_EQ(c.SU0(2), 0.0);
    // 0.25 per unit over 100 units, times the length factor 2, gives 50.
    EXPECT_DOUBLE_EQ(c.SU100(2), 50.0);
    // Builds the calculation layers of profile 2's data held in the common block; it must follow a
    // clean READGE.
    vaskol::BUILD5(c, 2);
    ASSERT_EQ(c.IERR, 0) << r.Log();
    // Calculation layer 3 is the first of the clay: 20 to 30, curves at 25.
    EXPECT_DOUBLE_EQ(c.ZLAY(3), 25.0);
    // At 25 the law gives 5 + 0.25 x 5 = 6.25.
    EXPECT_DOUBLE_EQ(c.SURED(3), 5.0 + 0.25 * (25.0 - 20.0));
    // The clay's four layers of 10 stand at 25, 35, 45 and 55, so layer 6 is at 55 and has 5 +
    // 0.25 x 35 = 13.75.
    EXPECT_DOUBLE_EQ(c.SURED(6), 5.0 + 0.25 * (55.0 - 20.0));
}

}  // namespace

namespace {

// The 1-based line of `text` on which `fragment` begins.
int LineOf(const std::string& text, const std::string& fragment) {
    // LineOf takes the first match, so a fragment that also occurs earlier in the text names the
    // earlier line.
    const auto at = text.find(fragment);
    EXPECT_NE(at, std::string::npos) << fragment;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// A rejected value: its message, and the report that names its line and
// lists the temporary input up to it. The test descriptions hold one
// comment line (line 3), which the temporary input leaves out: line n > 3
// is its line n - 1, and the report shows the last 12 lines, the line of
// the value last.
struct Rejected {
    // Printed with every failed expectation, to tell the cases apart.
    std::string name;
    int revision;
    std::vector<std::pair<std::string, std::string>> replaced;  // section, body
    std::string message;
    // The line's text without its newline. ExpectRejected adds the newline so that the match must
    // end where the line ends.
    std::string row;  // the text of the line named
};

void ExpectRejected(const Rejected& c) {
    // Only revision 5 picks the revision-5 profile; any other number reads the revision-4 one.
    Sections s = c.revision == 5 ? vaskoltest::Rev5Sections() : vaskoltest::Rev4Sections();
    // Sections are replaced in the listed order.
    for (const auto& [key, body] : c.replaced) Replace(s, key, body);
    // The text is kept, because the expected line number is counted in it.
    const std::string text = Description(s, c.revision);
    Reading r(text);
    vaskol::READGE(r.cmn, 1);
    const std::string log = r.Log();
    EXPECT_EQ(r.cmn.IERR, 1) << c.name << "\n" << log;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.name << "\n" << log;
    // The line number in the description, counting the comment line.
    const int line = LineOf(text, c.row + "\n");
    char named[80];
    std::snprintf(named, sizeof named, " **** The value stands on line%6d of VASKOL.INP\n", line);
    EXPECT_NE(log.find(named), std::string::npos) << c.name << "\n" << log;
    char head[80];
    std::snprintf(head, sizeof head, " The %2d last lines read", std::min(12, line - 1));
    EXPECT_NE(log.find(head), std::string::npos) << c.name << "\n" << log;
    char last[200];
    std::snprintf(last, sizeof last, "%5d : %s", line - 1, c.row.c_str());
    EXPECT_NE(log.find(last), std::string::npos) << c.name << "\n" << log;
}

// Three main layers: sand to 10, clay to 20 and sand to 40.
const std::string kMain3 =
    "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
    "  2 20.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"
    "  3 40.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n";
// The pile line, then a row for each of the three main layers.
const std::string kSkin3 = "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"
                           "  3 1 0 0 0 0 0 0 1.0 0.9 0.0\n";
// NUMPIL 0, then bottoms 10, 20 and 40 that match kMain3.
const std::string kSub3 = "  0\n  1 10.0 2 287 293 293 0\n  2 20.0 4 570 293 293 0\n  3 40.0 2 287 293 293 0\n";

// A row past the count is refused where it is read, and the report names that row.
TEST(Rev5inp, RowsBeyondTheCountAreRefused) {
    // NUMLAYM 2 (the test profile's) with a third main layer, a 20-40 m
    // sand, in one section or in all three.
    const std::vector<Rejected> cases = {
        {"all three", 5, {{"SOIL MAIN LAYERS", kMain3}, {"SKIN FRICTION AND TIP RESISTANCE", kSkin3},
                          {"LAYER SUBDIVISION AND CODES", kSub3}},
         " **** SR/REV5INP : Section SOIL MAIN LAYERS has more rows than main layers\n"
         " Rows, main layers NUMLAYM =    3    2",
         "  3 40.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0"},
        {"skin friction", 5, {{"SKIN FRICTION AND TIP RESISTANCE", kSkin3}},
         " **** SR/REV5INP : Section SKIN FRICTION AND TIP RESISTANCE has more rows than main layers\n"
         " Rows, main layers NUMLAYM =    3    2",
         "  3 1 0 0 0 0 0 0 1.0 0.9 0.0"},
        {"sub-division", 5,
         {{"LAYER SUBDIVISION AND CODES", "  0\n  1 10.0 2 287 293 293 0\n  2 30.0 4 570 293 293 0\n"
                                          "  3 40.0 2 287 293 293 0\n"}},
         " **** SR/REV5INP : Section LAYER SUBDIVISION AND CODES has more rows than main layers\n"
         " Rows, main layers NUMLAYM =    3    2",
         "  3 40.0 2 287 293 293 0"},
        // Revision 4: a third soil type with NUMTYP 2, a fourth t-z/Q-z row
        // with NUMTQZ 3, a layer row after the one that reaches NUMLAY 4.
        {"revision-4 soil types", 4,
         {{"SOIL TYPES", "  1 20.0 30.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0\n  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n"
                         "  3 19.0 32.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0\n"}},
         " **** SR/READG2 : SOIL TYPE LIST LONGER THAN NUMTYP  NUMTYP,ROWS=    2    3",
         "  3 19.0 32.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0"},
        {"revision-4 t-z/Q-z rows", 4,
         {{"T-Z AND Q-Z TYPES", " 10.0 0.9\n  0.0 10.0 5.0 0.01 100.0 0.3 0.05\n 10.0 20.0 10.0 0.01 200.0 0.3 0.05\n"
                                " 40.0 40.0 20.0 0.01 400.0 0.3 0.05\n 50.0 40.0 20.0 0.01 400.0 0.3 0.05\n"}},
         " **** SR/READG2 : TZ/QZ TYPE LIST LONGER THAN NUMTQZ  NUMTQZ,ROWS=    3    4",
         " 50.0 40.0 20.0 0.01 400.0 0.3 0.05"},
        {"revision-4 layers", 4, {{"LAYERS", "  1 2 1 20.0 287 200 200\n  3 4 2 40.0 100 100 100\n"
                                             "  5 5 1 50.0 100 100 100\n"}},
         " **** SR/READG2 : LAYER LIST LONGER THAN NUMLAY  ROWS,NUMLAY=    3    4", "  5 5 1 50.0 100 100 100"},
    };
    // Every case must end with IERR 1 and a report that names its row.
    for (const Rejected& c : cases) ExpectRejected(c);
}

// The given-displacement list must hold exactly NUMDSP rows.
TEST(Readg3, GivenSoilDisplacementsAgreeWithTheirCount) {
    const std::string key = "GIVEN SOIL DISPLACEMENTS";
    const std::vector<Rejected> cases = {
        {"more rows", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "1", "100")},
                          {key, "  5.0 0.1 0 0 1\n  6.0 0.2 0 0 1\n"}},
         " **** SR/READG3 : GIVEN SOIL DISPL LIST TOO LONG  NUMDSP,ROWS=    1    2", "  6.0 0.2 0 0 1"},
        {"rows and NUMDSP 0", 4, {{key, "  5.0 0.1 0 0 1\n"}},
         " **** SR/READG3 : GIVEN SOIL DISPL LIST TOO LONG  NUMDSP,ROWS=    0    1", "  5.0 0.1 0 0 1"},
        // Too short: the last row is named.
        {"fewer rows", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "2", "100")},
                           {key, "  5.0 0.1 0 0 1\n"}},
         " **** SR/READG3 : GIVEN SOIL DISPL LIST TOO SHORT  NUMDSP,ROWS=    2    1", "  5.0 0.1 0 0 1"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);
}

// Main-layer messages of REV5INP also name the row they refer to.
TEST(Rev5inp, MessagesNameTheLine) {
    const std::vector<Rejected> cases = {
        {"layer sequence", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
                               "  3 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"}},
         " **** SR/REV5INP : Layer sequence error    2    3",
         "  3 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);
}

// Values of 1e306 and 1e308 are finite doubles. Expected texts print exponents of three digits
// without the E (" 1.0000+308"), and exponents of two digits with it (" 1.0500E+01").
TEST(Readge, ValuesWhoseQuantitiesOverflowAreRefused) {
    // Each value finite, but the quantities made from it are not: refused
    // where it is read, with its name and line.
    const std::string main1 = "  1 10.0 20.0 1e306 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0";
    const std::vector<Rejected> cases = {
        // MPa to kPa: 1e306 x 1000 is beyond the range of a real.
        {"QCTOP", 5,
         {{"SOIL MAIN LAYERS", main1 + "\n  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"}},
         " **** SR/REV5INP : QCTOP TOO LARGE  VALUE =", main1},
        {"SIGSUR", 5, {{"SEAFLOOR LOADS", " 1e308\n 0.0 0.0 0.0\n 0.0 0.0\n"}},
         " **** SR/READG2 : SIGSUR TOO LARGE  VALUE =  1.0000+308\n The quantities made from it would overflow",
         " 1e308"},
        {"SIGEMB", 5, {{"SEAFLOOR LOADS", " 0.0\n 1e308 1.0 1.0\n 0.0 0.0\n"}},
         " **** SR/READG2 : SIGEMB TOO LARGE", " 1e308 1.0 1.0"},
        {"SIGCIR", 5, {{"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 1e308 5.0\n"}},
         " **** SR/READG2 : SIGCIR TOO LARGE", " 1e308 5.0"},
        {"point load", 4, {{"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n 10.0 1.0\n 1e308 2.0\n"}},
         " **** SR/READG2 : FRCP TOO LARGE", " 1e308 2.0"},
        {"SFTPHI", 5, {{"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1e308 1.0 1.0 1.0\n"}},
         " **** SR/READGE : SFTPHI TOO LARGE", " 1e308 1.0 1.0 1.0"},
        {"DIAMP", 5,
         {{"SKIN FRICTION AND TIP RESISTANCE",
           "  1e308 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"}},
         " **** SR/REV5INP : DIAMP TOO LARGE", "  1e308 0.05 25.0 1"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);
}

// For the same kinds of values as Readge.ControlAndSiteChecks, this checks the line report as well
// as the message.
TEST(Readge, ControlAndSiteChecksNameTheirLine) {
    // Each rejected control or site value: its message, its line and the
    // input up to it.
    const std::string general = "GENERAL SOIL DATA", seafloor = "SEAFLOOR AND SCOUR";
    std::string loads46;
    // 46 point loads of distinct rows, " 1.0 1.0" to " 46.0 2.5", so LineOf finds the 46th on its
    // own line.
    for (int k = 1; k <= 46; ++k) loads46 += " " + std::to_string(k) + ".0 " + (k == 46 ? "2.5" : "1.0") + "\n";
    const std::vector<Rejected> cases = {
        {"NUMTYP 0", 4, {{"CONTROL SECTION", Control4("1", "0 NUMTYP", "3", "4", "2", "0", "100")}},
         " **** SR/READGE : NUMTYP ERROR  NUMTYP,MAX=    0  500", " 0 NUMTYP"},
        {"NUMDSP 51", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "51", "100")}},
         " **** SR/READGE : NUMDSP ERROR  NUMDSP,MAX=   51   50", " 51"},
        {"NUMLAY 451", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "451", "2", "0", "100")}},
         " **** SR/READGE : NUMLAYM ERROR  NUMLAYM,MAX=  451  450", " 451"},
        {"NUMLAYM 451", 5, {{"CONTROL SECTION", " BH-1\n 1.0\n 1.0\n 451\n 0\n 100.0\n 1\n 0\n"}},
         " **** SR/READGE : NUMLAYM ERROR  NUMLAYM,MAX=  451  450", " 451"},
        {"ATMPRS 0", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "4", "2", "0", "0.0 ATMPRS")}},
         " **** SR/READGE : ATMPRS ERROR  ATMPRS =     0.000", " 0.0 ATMPRS"},
        {"GAMWAT 0", 4, {{general, " 0.0 0.0 50.0\n 1 1 1 1\n"}},
         " **** SR/READGE : GAMWAT ERROR  GAMWAT =      0.000", " 0.0 0.0 50.0"},
        {"SFSU 0", 4, {{general, " 10.0 0.0 50.0\n 1 0 1 1\n"}}, " **** SR/READGE : SFSU ERROR  SFSU =     0.000",
         " 1 0 1 1"},
        {"SFSKF 0", 5, {{general, " 10.0 0.0 50.0\n 1 1 0 1\n"}}, " **** SR/READGE : SFSKF ERROR  SFSKF =     0.000",
         " 1 1 0 1"},
        {"SLOPE 95", 4, {{seafloor, " 0.0 1.0 2.0 95.0\n 0.0 10.0\n"}},
         " **** SR/READGE : LOCAL SCOUR SLOPE ERROR    95.000", " 0.0 1.0 2.0 95.0"},
        {"SCRLOC below SCRGEN", 5, {{seafloor, " 0.0 2.0 1.0 30.0\n 0.0 10.0\n"}},
         " **** SR/READGE : SCRGEN,SCRLOC ERROR     2.000     1.000", " 0.0 2.0 1.0 30.0"},
        {"GAMPWP 30", 4, {{seafloor, " 0.0 0.0 0.0 0.0\n 0.0 30.0\n"}},
         " **** SR/READGE : GAMPWP,GAMMAW ERROR    30.000    10.000", " 0.0 30.0"},
        {"ESOL1 negative", 4, {{"ELASTIC SOIL DATA", " 1000.0 -1.0 0.3\n"}},
         " **** SR/READGE : ESOL0,ESOL1 ERROR  1000.000    -1.000", " 1000.0 -1.0 0.3"},
        {"POSAVR 0.6", 5, {{"ELASTIC SOIL DATA", " 1000.0 1.0 0.6\n"}},
         " **** SR/READGE : POSAVR ERROR     0.600\n POSAVR =  5.9999999999999998E-01 lies outside 0.0-0.5",
         " 1000.0 1.0 0.6"},
        {"decreasing diameter", 4, {{"PILE DIAMETERS", " 1.0\n 2.0 1.5\n"}},
         " **** SR/READGE : DIAM SEQUENCE ERROR     2.000     1.500", " 2.0 1.5"},
        {"zero diameter", 5, {{"PILE DIAMETERS", " 100.0\n 0.0 1.0\n"}},
         " **** SR/READGE : DIAM ERROR  DIAM(1) =     0.000", " 0.0 1.0"},
        {"no diameter", 4, {{"PILE DIAMETERS", "  D (m)\n"}},
         " **** SR/READGE : NUMDIA ERROR  NUMDIA,MAX=    0   50", " PILE DIAMETERS"},
        {"AEMB negative", 4, {{"SEAFLOOR LOADS", " 0.0\n 5.0 -1.0 0.0\n 0.0 0.0\n"}},
         " **** SR/READG2 : AEMB ERROR    -1.000", " 5.0 -1.0 0.0"},
        {"RCIRC negative", 5, {{"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 5.0 -1.0\n"}},
         " **** SR/READG2 : RADIUS CIRCULAR LOAD ERROR    -1.000", " 5.0 -1.0"},
        // Revision-4 lists shorter than their count: the last row.
        {"soil types short", 4, {{"CONTROL SECTION", Control4("1", "3", "3", "4", "2", "0", "100")}},
         " **** SR/READG2 : SOIL TYPE LIST TOO SHORT  NUMTYP,ROWS=    3    2",
         "  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0"},
        {"t-z/Q-z rows short", 4, {{"CONTROL SECTION", Control4("1", "2", "4", "4", "2", "0", "100")}},
         " **** SR/READG2 : TZ/QZ TYPE LIST TOO SHORT  NUMTQZ,ROWS=    4    3", " 40.0 40.0 20.0 0.01 400.0 0.3 0.05"},
        {"layers short", 4, {{"CONTROL SECTION", Control4("1", "2", "3", "5", "2", "0", "100")}},
         " **** SR/READG2 : LAYER LIST ENDS BEFORE LAYER NUMLAY  NOW,LAST,NUMLAY=    3    4    5",
         "  3 4 2 40.0 100 100 100"},
        // 46 point loads, one more than 45: the 46th is named.
        {"46 point loads", 4, {{"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n" + loads46}},
         " **** SR/READG2 : NUMFRC ERROR  NUMFRC,MAX=   46   45", " 46.0 2.5"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);
}

// Range checks made as values are read, with a line report for each refused value.
TEST(Readge, ValuesOutsideTheirRangeAreRefusedWhereRead) {
    // Values that the site cannot have, refused with their line and value
    // before any curve or capacity is made from them.
    const std::string general = "GENERAL SOIL DATA";
    const std::string clay2 = "  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n";
    const std::string skinRows = "\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n";
    const std::vector<Rejected> cases = {
        // A material factor divides a strength or an angle's tangent.
        {"SFTPHI 1e100", 5, {{general, " 10.0 0.0 50.0\n 1e100 1.0 1.0 1.0\n"}},
         " **** SR/READGE : SFTPHI ERROR  SFTPHI =  1.0000+100\n A material factor above 10 is not accepted",
         " 1e100 1.0 1.0 1.0"},
        {"SFSU 10.5", 4, {{general, " 10.0 0.0 50.0\n 1.0 10.5 1.0 1.0\n"}},
         " **** SR/READGE : SFSU ERROR  SFSU =  1.0500E+01", " 1.0 10.5 1.0 1.0"},
        {"SFSIGT 1e20", 5, {{general, " 10.0 0.0 50.0\n 1.0 1.0 1.0 1e20\n"}},
         " **** SR/READGE : SFSIGT ERROR  SFSIGT =  1.0000E+20", " 1.0 1.0 1.0 1e20"},
        // The seafloor level: 1e5 m, also after the length factor (1e5 x 2).
        {"ZSEA -1e300", 5, {{"SEAFLOOR AND SCOUR", " -1e300 0.0 0.0 0.0\n 0.0 10.0\n"}},
         " **** SR/READGE : ZSEA ERROR  ZSEA = -1.0000+300", " -1e300 0.0 0.0 0.0"},
        {"ZSEA 1.0001e5", 4, {{"SEAFLOOR AND SCOUR", " 100010.0 0.0 0.0 0.0\n 0.0 10.0\n"}},
         " **** SR/READGE : ZSEA ERROR  ZSEA =  1.0001E+05\n The seafloor level lies within -/+  1.0000E+05",
         " 100010.0 0.0 0.0 0.0"},
        {"ZSEA with LFACT 2", 4,
         {{"CONTROL SECTION", " 1.0\n 2.0\n 2\n 3\n 4\n 2\n 0\n 100.0\n 1\n 0\n"},
          {"SEAFLOOR AND SCOUR", " -100001.0 0.0 0.0 0.0\n 0.0 10.0\n"}},
         " **** SR/READGE : ZSEA ERROR  ZSEA = -2.0000E+05\n The seafloor level lies within -/+  2.0000E+05",
         " -100001.0 0.0 0.0 0.0"},
        // Poisson's ratio within the analysis' 0 to 0.5.
        {"POSAVR 0.50001", 4, {{"ELASTIC SOIL DATA", " 1000.0 1.0 0.50001\n"}},
         " **** SR/READGE : POSAVR ERROR     0.500\n POSAVR =  5.0000999999999995E-01 lies outside 0.0-0.5",
         " 1000.0 1.0 0.50001"},
        {"POSAVR -1e-11", 5, {{"ELASTIC SOIL DATA", " 1000.0 1.0 -1e-11\n"}},
         " POSAVR = -9.9999999999999994E-12 lies outside 0.0-0.5", " 1000.0 1.0 -1e-11"},
        // The axial-capacity pile: 20 m.
        {"DIAMP 1e100", 5, {{"SKIN FRICTION AND TIP RESISTANCE", "  1e100 0.05 25.0 1" + skinRows}},
         " **** SR/REV5INP : Non-accepted pile diameter for axial capacity calcs\n"
         " DIAMP =  1.0000+100, at most  2.0000E+01 (20 m times LFACT)",
         "  1e100 0.05 25.0 1"},
        {"DIAMP 20.5", 5, {{"SKIN FRICTION AND TIP RESISTANCE", "  20.5 0.05 25.0 1" + skinRows}},
         " DIAMP =  2.0500E+01, at most  2.0000E+01", "  20.5 0.05 25.0 1"},
        // Strength parameters of a main layer are not negative (QCTOP in MPa,
        // printed in kPa).
        {"QCTOP -10", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 -10.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n" + clay2}},
         " **** SR/REV5INP : Non-accepted negative soil strength parameter QCTOP\n Layer, value=    1 -1.0000E+04",
         "  1 10.0 20.0 -10.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0"},
        {"QCBOT -1", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 -1.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n" + clay2}},
         " negative soil strength parameter QCBOT", "  1 10.0 20.0 5.0 -1.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0"},
        {"PHI -30", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 -30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n" + clay2}},
         " negative soil strength parameter PHI", "  1 10.0 20.0 5.0 10.0 -30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0"},
        {"DR -0.5", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 30.0 -0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n" + clay2}},
         " negative soil strength parameter DR", "  1 10.0 20.0 5.0 10.0 30.0 -0.5 0.0 0.0 0.0 0.0 0.0 1000.0"},
        {"SUTOP -5 in sand", 5,
         {{"SOIL MAIN LAYERS", "  1 10.0 20.0 5.0 10.0 30.0 0.5 -5.0 0.0 0.0 0.0 0.0 1000.0\n" + clay2}},
         " negative soil strength parameter SUTOP", "  1 10.0 20.0 5.0 10.0 30.0 0.5 -5.0 0.0 0.0 0.0 0.0 1000.0"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);

    // The bounds themselves are accepted: factors of 10, Poisson's ratio
    // 0 and 0.5, the seafloor at -1e5, a pile of 20 m.
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {general, " 10.0 0.0 50.0\n 10.0 10.0 10.0 10.0\n"},
        {"ELASTIC SOIL DATA", " 1000.0 1.0 0.5\n"},
        {"ELASTIC SOIL DATA", " 1000.0 1.0 0.0\n"},
        {"SKIN FRICTION AND TIP RESISTANCE", "  20.0 0.05 25.0 1" + skinRows},
    };
    for (const auto& [key, body] : accepted) {
        Sections s = vaskoltest::Rev5Sections();
        Replace(s, key, body);
        Reading r(Description(s, 5));
        vaskol::READGE(r.cmn, 1);
        EXPECT_EQ(r.cmn.IERR, 0) << body << r.Log();
    }
    {
        // -99999 m is -199998 in the files' units of LFACT 2.
        Sections s = vaskoltest::Rev4Sections();
        Replace(s, "CONTROL SECTION", " 1.0\n 2.0\n 2\n 3\n 4\n 2\n 0\n 100.0\n 1\n 0\n");
        Replace(s, "SEAFLOOR AND SCOUR", " -99999.0 0.0 0.0 0.0\n 0.0 10.0\n");
        Reading r(Description(s, 4));
        vaskol::READGE(r.cmn, 1);
        EXPECT_EQ(r.cmn.IERR, 0) << r.Log();
        EXPECT_EQ(r.cmn.ZSEA, -199998.0);
    }
    // The seafloor exactly at -100000 with main layers, pile tip and subdivision bottoms below it;
    // the whole profile is accepted.
    Sections s = vaskoltest::Rev5Sections();
    Replace(s, "SEAFLOOR AND SCOUR", " -100000.0 0.0 0.0 0.0\n -100000.0 10.0\n");
    Replace(s, "SOIL MAIN LAYERS",
            "  1 -99990.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
            "  2 -99970.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n");
    Replace(s, "SKIN FRICTION AND TIP RESISTANCE",
            "  1.0 0.05 -99975.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n");
    // The subdivision bottoms must repeat the main layer bottoms -99990 and -99970, or the
    // Z-levels would mismatch.
    Replace(s, "LAYER SUBDIVISION AND CODES", "  0\n  1 -99990.0 2 287 293 293 0\n  2 -99970.0 4 570 293 293 0\n");
    Reading r(Description(s, 5));
    vaskol::READGE(r.cmn, 1);
    EXPECT_EQ(r.cmn.IERR, 0) << r.Log();
}

// Modification lists have no count and are read to their end. A record after full coverage applies
// only where it does not overlap earlier ranges of its diameter.
TEST(Readg3, ListsWithoutACountAreReadToTheirEnd) {
    // The test profile: four layers, diameters 1.0 and 2.0. A record after
    // the one that reaches the last layer of the last diameter is read: for
    // the smaller diameter it applies, anything else is an input error.
    const std::string py = "P-Y MODIFICATIONS", tz = "T-Z MODIFICATIONS", qz = "Q-Z MODIFICATIONS";
    // One accepted list and one (diameter index, layer) entry to check after reading.
    struct Applied {
        std::string key, body;
        int d, L;
        double F1;  // the first value of (d, L) after the list
    };
    const std::vector<Applied> applied = {
        // The larger diameter's record first, then the smaller's.
        {py, "  1 4 2.0 1 1 0 1 1 1\n  1 4 1.0 0.5 1 0 1 1 1\n", 1, 1, 0.5},
        {tz, "  1 4 2.0 1 1 1 1 1\n  1 4 1.0 0.5 1 1 1 1\n", 1, 4, 0.5},
        {qz, "  1 4 0.0 1 0 1 1 1\n  2 3 1.0 0.25 0 1 1 1\n  0\n", 1, 2, 0.25},
        // A record for every diameter after them: the later record applies.
        {py, "  1 4 2.0 2 1 0 1 1 1\n  1 4 1.0 3 1 0 1 1 1\n  4 4 0.0 0.5 1 0 1 1 1\n", 2, 4, 0.5},
        {py, "  1 4 2.0 2 1 0 1 1 1\n  1 4 1.0 3 1 0 1 1 1\n  4 4 0.0 0.5 1 0 1 1 1\n", 2, 3, 2.0},
    };
    for (const Applied& a : applied) {
        Sections s = vaskoltest::Rev4Sections();
        s.emplace_back(a.key, a.body);
        Reading r(Description(s, 4));
        vaskol::READGE(r.cmn, 1);
        ASSERT_EQ(r.cmn.IERR, 0) << a.body << r.Log();
        // Picks the first value of the checked entry from the table that belongs to the section.
        const auto& table = a.key == py ? r.cmn.PYMOD(a.d, a.L)[0] : a.key == tz ? r.cmn.TZMOD(a.d, a.L)[0]
                                                                                : r.cmn.QZMOD(a.d, a.L)[0];
        EXPECT_EQ(table, a.F1) << a.body;
    }

    // Records that follow full coverage and clash with it, each named with its line.
    const std::vector<Rejected> cases = {
        // A second record of the same ranges (it was dropped: the file was
        // the same without it).
        {"p-y record repeated", 4, {{py, "  1 4 0.0 1 1 0 1 1 1\n  1 4 0.0 0.5 1 0 1 1 1\n"}},
         " **** SR/READG3 : P-Y MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    2    1    4    1    4",
         "  1 4 0.0 0.5 1 0 1 1 1"},
        {"t-z record after the last", 4, {{tz, "  1 4 0.0 1 1 1 1 1\n  2 3 2.0 0.5 1 1 1 1\n  3 4 2.0 0.5 1 1 1 1\n"}},
         " **** SR/READG3 : T-Z MODIF LAYER SEQUENCE ERROR\n NOW,L1,L2,LAST1,LAST2=    3    3    4    2    3",
         "  3 4 2.0 0.5 1 1 1 1"},
        // The ranges of one diameter follow each other, also with a record
        // of another diameter between them.
        {"overlap across another diameter", 4,
         {{py, "  1 2 1.0 1 1 0 1 1 1\n  1 4 2.0 1 1 0 1 1 1\n  2 4 1.0 0.5 1 0 1 1 1\n"}},
         " NOW,L1,L2,LAST1,LAST2=    3    2    4    1    2", "  2 4 1.0 0.5 1 0 1 1 1"},
        {"q-z record of an unknown diameter after the last", 4,
         {{qz, "  1 4 0.0 1 0 1 1 1\n  1 4 3.0 1 0 1 1 1\n"}},
         " **** SR/READG3 : Q-Z MODIF DIAM  NOW,DIA=    2     3.000", "  1 4 3.0 1 0 1 1 1"},
    };
    for (const Rejected& c : cases) ExpectRejected(c);
}

// A manual curve that no layer can use is refused where it stands.
TEST(Readg3, ManualCurvesNotUsedAreRefused) {
    // The test profile's layers 1-2 have p-y code 287, 3-4 code 100; with
    // layer 1 of code 0 its two curves (diameters 1.0 and 2.0) are read.
    const std::string layers0 = "  1 1 1 10.0 0 200 200\n  2 2 1 20.0 287 200 200\n  3 4 2 40.0 100 100 100\n";
    // Valid curves for layer 1 at diameters 1.0 and 2.0, each of two points.
    const std::string c1 = "  1 1.0 2\n  0.0 0.0\n  10.0 0.01\n", c2 = "  1 2.0 2\n  0.0 0.0\n  10.0 0.01\n";
    const std::vector<Rejected> cases = {
        {"a layer whose code is not 0", 4, {{"MANUAL P-Y CURVES", c1 + c2 + "  2 1.0 2\n  0.0 0.0\n  10.0 0.01\n"}, {"LAYERS", layers0}},
         " **** SR/READG3 : MANUAL P-Y CURVE NOT USED  NL,DIA=    2     1.000\n The layer's P-Y code is  287, not 0",
         "  2 1.0 2"},
        {"no layer of code 0", 4, {{"MANUAL P-Y CURVES", c1}},
         " **** SR/READG3 : MANUAL P-Y CURVE NOT USED  NL,DIA=    1     1.000\n The layer's P-Y code is  287, not 0",
         "  1 1.0 2"},
        {"a diameter the profile does not have", 4,
         {{"MANUAL P-Y CURVES", c1 + c2 + "  1 3.0 2\n  0.0 0.0\n  10.0 0.01\n"}, {"LAYERS", layers0}},
         " **** SR/READG3 : MANUAL P-Y CURVE NOT USED  NL,DIA=    1     3.000\n The diameter is none of the profile's "
         "diameters",
         "  1 3.0 2"},
        {"a second curve", 4,
         {{"MANUAL P-Y CURVES", c1 + c2 + "  1 2.0 3\n  0.0 0.0\n  10.0 0.01\n  20.0 0.02\n"}, {"LAYERS", layers0}},
         " **** SR/READG3 : MANUAL P-Y CURVE NOT USED  NL,DIA=    1     2.000\n A curve of this layer and diameter is "
         "given before",
         "  1 2.0 3"},
        {"layer 0", 4, {{"MANUAL T-Z CURVES", "  0 1.0 2\n  0.0 0.0\n  10.0 0.01\n"}},
         " **** SR/READG3 : MANUAL T-Z CURVE NOT USED  NL,DIA=    0     1.000\n The profile has the layers 1 to    4",
         "  0 1.0 2"},
        {"layer -3 of the Q-z curves", 4, {{"MANUAL Q-Z CURVES", "  -3 1.0 2\n  0.0 0.0\n  10.0 0.01\n"}},
         " **** SR/READG3 : MANUAL Q-Z CURVE NOT USED  NL,DIA=   -3     1.000", "  -3 1.0 2"},
    };
    // Each unused curve must end the reading with IERR 1 and a report naming its header line.
    for (const Rejected& c : cases) ExpectRejected(c);
}

}  // namespace
