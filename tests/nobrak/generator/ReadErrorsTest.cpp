// Every error and warning of the pile description reader: the message on the
// run log and the last-lines listing that follows it.
#include "DescriptionFixture.hpp"

#include <cstdio>

using namespace nobraktest;

namespace {

// Indexed by ErrorCase::reason, from 1 to 4. This is the caption that must head the listing of the
// last lines read. Entry 0 is never used.
const char* const kCaption[] = {
    "",
    " Error occurred while reading the bottom line :",
    " An end-of-file was encountered at the bottom line :",
    " The error was detected by SR/LINERD :",
    " Non-accepted value(s) exist in the input :",
};

// The start of a listed line: "(i5,' : ',a70)".
std::string Shown(int number, const std::string& text) {
    // "%5d : " always makes eight characters for numbers up to five digits, and CheckCase counts
    // on that width.
    char head[16];
    std::snprintf(head, sizeof head, "%5d : ", number);
    return head + text;
}

// The "NO BLANK LINE" messages echo the section heading padded or cut to 80 columns, so the
// expected text is built the same way.
std::string Pad80(const std::string& text) {
    std::string t = text;
    t.resize(80, ' ');
    return t;
}

// One rejected description: the edits to make, the message the log must hold, the caption index,
// and the start of the last listed line.
struct ErrorCase {
    const char* name;
    int revision;
    std::vector<std::pair<std::string, std::string>> edits;
    std::string message;
    int reason;
    int bottom;  // number of the last listed line
    std::string bottomText;
};

// The edits are applied in order, each to the result of the one before. The read must end with
// IERR 1, and the message must appear before the listing heading. The listing must carry the
// caption for `reason`, hold at most 12 lines, and end at line `bottom` starting with
// `bottomText`.
void CheckCase(const ErrorCase& c) {
    SCOPED_TRACE(c.name);
    std::string text = c.revision == 4 ? Rev4Description() : Rev5Description();
    for (const auto& [from, to] : c.edits) text = Replace(text, from, to);
    ReadRun run;
    const std::string log = run.Read(text);
    EXPECT_EQ(run.cmn.IERR, 1);
    const std::size_t at = log.find(c.message);
    ASSERT_NE(at, std::string::npos) << log;
    const std::size_t listing = log.find(" last lines read from the temporary input file are shown below.");
    ASSERT_NE(listing, std::string::npos) << log;
    EXPECT_LT(at, listing);
    const Listing l = ListingOf(log);
    EXPECT_EQ(l.caption, kCaption[c.reason]) << log;
    ASSERT_FALSE(l.lines.empty()) << log;
    // Only the first 8 + text-length characters are compared, so a case can give just the start of
    // a long line. For example, bottom 13 with " 0        echo" expects "   13 :  0        echo".
    EXPECT_EQ(l.lines.back().substr(0, 8 + c.bottomText.size()), Shown(c.bottom, c.bottomText)) << log;
    // With no text given, the last listed line must be the number and separator alone, as at an
    // end of file.
    if (c.bottomText.empty()) {
        EXPECT_EQ(l.lines.back(), Shown(c.bottom, "")) << log;
    }
    // The listing never shows more than 12 lines.
    EXPECT_LE(l.lines.size(), 12u);
}

// Lines of the base revision-4 description that the edits search for. kEcho + "\n" is the echo
// line with the blank line that follows it.
const std::string kEcho = " 0        echo\n";
const std::string kMat = "    1  2.1E8   8.1E7   355000.  77.0    1.2E-5\n";
const std::string kType2 = "    2   1  2.0  0.05  0 0 0 0 10.25\n";
const std::string kSeg2 = "    2   1    2    30.0    3\n";
const std::string kPile2 = "   2  1  2     0.0 0.0 0.0     0.0 0.0  0.0\n";
const std::string kTipFix1 = "   1  2  1  3\n";
const std::string kSpecial = "   1  2  1  3  4  20.0 0 0 0 0 0\n";

// Each limit is met with one above it: 201 piles, 21 materials, 1001 segments, 451 elements in a
// segment, 21 segments on a pile, node 452. NUMCRS is met with 0. Each "blank" case drops the
// blank line before a heading, so the listing ends at that heading. Each tab case places a tab in
// a value, after the value, or on a blank line. Each integer case gives a value beyond the integer
// range. The "end of file" case declares one load vector and gives none.
const ErrorCase kRev4Cases[] = {
    {"numpil", 4, {{" 3        piles", " 201      piles"}},
     "\n **** SR/READPI : NUMPIL PROBLEM  NUMPIL,MAX=  201  200\n", 4, 13, " 0        echo"},
    {"numcrs", 4, {{" 2        cross", " 0        cross"}},
     "\n **** SR/READPI : NUMCRS PROBLEM  NUMCRS,MAX=    0  200\n", 4, 13, " 0        echo"},
    {"nummat", 4, {{" 1        materials", " 21       materials"}},
     "\n **** SR/READPI : NUMMAT PROBLEM  NUMMAT,MAX=   21   20\n", 4, 13, " 0        echo"},
    {"numseg", 4, {{" 2        segment", " 1001     segment"}},
     "\n **** SR/READPI : NUMSEG PROBLEM  NUMSEG,MAX= 1001 1000\n", 4, 13, " 0        echo"},
    {"no number", 4, {{" 1.0      force", " x        force"}},
     "\n **** SR/READPI : ERROR FROM SR/LINERD AT LOCATION =   215\n", 3, 5, " x        force factor"},
    // A tab is no separator and no character of a line that is read: the
    // line and the column are named.
    {"tab in a value line", 4, {{" 3        piles", " 3\tpiles"}},
     "\n **** SR/READ : A TAB IN COLUMN    3 OF THE LINE AT LOCATION =   225\n                A TAB IS NO "
     "SEPARATOR: USE BLANKS\n",
     3, 7, " 3\tpiles"},
    {"tab in the line of a value line", 4, {{" 3        piles", " 3  piles\t(and the dummy)"}},
     " **** THE TAB IS IN LINE     7 OF THE INPUT WITHOUT ITS COMMENT LINES\n", 3, 7, " 3  piles\t"},
    {"tab on a blank line", 4, {{kEcho + "\n", kEcho + "\t\n"}},
     "\n **** SR/READPI : A TAB IN COLUMN    1 OF LINE    14 AT LOCATION =   300\n      (LINES OF THE INPUT "
     "WITHOUT ITS COMMENT LINES): A TAB IS NO SEPARATOR, USE BLANKS\n",
     1, 14, "\t"},
    {"blank control", 4, {{"2006-06-11\n\n", "2006-06-11\n"}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"CONTROL SECTION\"\n " + Pad80(" CONTROL SECTION") + "\n", 4, 3,
     " CONTROL SECTION"},
    {"blank materials", 4, {{kEcho + "\n", kEcho}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"MATERIAL TYPES SECTION\"\n " + Pad80(" MATERIAL TYPES SECTION") +
         "\n",
     4, 14, " MATERIAL TYPES SECTION"},
    {"blank sections", 4, {{kMat + "\n", kMat}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"CROSS SECTION TYPE DATA\"\n", 4, 18, " CROSS SECTION TYPE DATA"},
    {"blank segments", 4, {{kType2 + "\n", kType2}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"PILE SEGMENT TYPE DATA\"\n", 4, 23, " PILE SEGMENT TYPE DATA"},
    {"blank geometry", 4, {{kSeg2 + "\n", kSeg2}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"PILE GEOMETRY SECTION\"\n", 4, 28, " PILE GEOMETRY SECTION"},
    {"blank special", 4, {{"   3  3  0  0\n\n", "   3  3  0  0\n"}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"SPECIAL PILE NODE VALUES\"\n", 4, 40,
     " SPECIAL PILE NODE VALUES"},
    {"blank load vectors", 4,
     {{" 0        load", " 1        load"}, {"0 0 0 0 0 0\nEND\n", "0 0 0 0 0 0\n LOAD VECTOR SECTION\nEND\n"}},
     "\n **** SR/READPI : NO BLANK LINE AT START OF \"LOAD VECTOR SECTION\"\n " + Pad80(" LOAD VECTOR SECTION") + "\n",
     4, 45, " LOAD VECTOR SECTION"},
    {"end of file", 4, {{" 0        load", " 1        load"}},
     "\n **** SR/READPI : END-OF-FILE AT LOCATION =   902\n", 2, 45, ""},
    {"material sequence", 4, {{kMat, "    2  2.1E8   8.1E7   355000.  77.0    1.2E-5\n"}},
     "\n **** SR/READPI : MATERIAL TYPES SEQUENCE ERROR    1    2\n", 4, 17, "    2  2.1E8"},
    {"material moduli", 4, {{kMat, "    1  0.0   0.0   355000.  77.0    1.2E-5\n"}},
     "\n **** SR/READPI : MATERIAL ERROR  MAT,IERR=    1    2\n", 4, 17, "    1  0.0   0.0   355000.  77.0    1.2E-5"},
    {"material strain", 4, {{kMat, "    1  2.1E8   8.1E7   355000.  77.0   -1.2E-5\n"}},
     "\n **** SR/READPI : MATERIAL ERROR  MAT,IERR=    1    6\n", 4, 17,
     "    1  2.1E8   8.1E7   355000.  77.0   -1.2E-5"},
    {"first section", 4, {{"    1   1  2.0  0.06", "    2   1  2.0  0.06"}},
     "\n **** SR/READPI : FIRST CROSS SECTION MUST BE 1\n", 4, 21, "    2   1  2.0  0.06  0 0 0 0 10.25"},
    {"section sequence", 4, {{kType2, "    1   1  2.0  0.05  0 0 0 0 10.25\n"}},
     "\n **** SR/READPI : CROSS SECTION SEQUENCE ERROR    1    1\n", 4, 22, "    1   1  2.0  0.05  0 0 0 0 10.25"},
    {"section above numcrs", 4, {{kType2, "    3   1  2.0  0.05  0 0 0 0 10.25\n"}},
     "\n **** SR/READPI : CROSS SECTION ERROR  NUM,IERR=    3    4\n", 4, 22, "    3   1  2.0  0.05  0 0 0 0 10.25"},
    {"section wall", 4, {{kType2, "    2   1  2.0  1.05  0 0 0 0 10.25\n"}},
     "\n **** SR/READPI : CROSS SECTION ERROR  NUM,IERR=    2    3\n", 4, 22, "    2   1  2.0  1.05  0 0 0 0 10.25"},
    {"section material", 4, {{kType2, "    2   2  2.0  0.05  0 0 0 0 10.25\n"}},
     "\n **** SR/READPI : CROSS SECTION ERROR  NUM,IERR=    2    6\n", 4, 22, "    2   2  2.0  0.05  0 0 0 0 10.25"},
    {"section count short", 4, {{kType2, ""}},
     "\n **** SR/READPI : ERROR FROM SR/LINERD AT LOCATION =   402\n", 3, 22, " "},
    {"segment sequence", 4, {{kSeg2, "    3   1    2    30.0    3\n"}},
     "\n **** SR/READPI : SEGMENT SEQUENCE ERROR    2    3\n", 4, 27, "    3   1    2    30.0    3"},
    {"segment type", 4, {{kSeg2, "    2   1    3    30.0    3\n"}},
     "\n **** SR/READPI : SEGMENT ERROR  NUM,IERR=    2    4\n", 4, 27, "    2   1    3    30.0    3"},
    {"segment length", 4, {{kSeg2, "    2   1    2     0.0    3\n"}},
     "\n **** SR/READPI : SEGMENT ERROR  NUM,IERR=    2    5\n", 4, 27, "    2   1    2     0.0    3"},
    {"segment elements", 4, {{kSeg2, "    2   1    2    30.0  451\n"}},
     "\n **** SR/READPI : SEGMENT ERROR  NUM,IERR=    2    7\n"
     " Segment NUM has more elements than a pile takes  NUM,ELEMENTS,MAX=    2  451  450\n", 4, 27, "    2   1    2    30.0  451"},
    {"first pile", 4, {{"   1  0  0   -10.0", "   2  0  0   -10.0"}},
     "\n **** SR/READPI : FIRST PILE IN GEOMET TABLE NOT NO. 1\n", 4, 31, "   2  0  0   -10.0 0.0 0.0"},
    {"pile sequence", 4, {{kPile2, "   1  0  0     0.0 0.0 0.0     0.0 0.0  0.0\n"}},
     "\n **** SR/READPI : PILE GEOMETRY SEQUENCE ERROR    1    1\n", 4, 32, "   1  0  0     0.0 0.0 0.0"},
    {"tip above head", 4, {{kPile2, "   2  1  2     0.0 0.0 0.0     0.0 0.0 -0.001\n"}},
     "\n **** SR/READPI : Pile tip is located above pile head\n Co-ordinate system to be used has +Z pointing "
     "downwards\n Pile,z-head,ztip=    2     0.000    -0.001\n",
     4, 32, "   2  1  2     0.0 0.0 0.0     0.0 0.0 -0.001"},
    {"generated from later pile", 4, {{kPile2, "   2  2  2     0.0 0.0 0.0     0.0 0.0  0.0\n"}},
     "\n **** SR/READPI : PILE,NGEN,NSYM=    2    2    2\n", 4, 32, "   2  2  2"},
    {"symmetry code 3", 4, {{kPile2, "   2  1  3     0.0 0.0 0.0     0.0 0.0  0.0\n"}},
     "\n **** SR/READPI : PILE,NGEN,NSYM=    2    1    3\n", 4, 32, "   2  1  3"},
    {"negative symmetry code", 4, {{kPile2, "   2  1 -1     0.0 0.0 0.0     0.0 0.0  0.0\n"}},
     "\n **** SR/READPI : PILE,NGEN,NSYM=    2    1   -1\n", 4, 32, "   2  1 -1"},
    {"pile above numpil", 4, {{"   3  0  0     0.0 0.0 -5.0", "   4  0  0     0.0 0.0 -5.0"}},
     "\n **** SR/READPI : PILE,NGEN,NSYM=    4    0    0\n", 4, 33, "   4  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0"},
    {"omitted piles", 4, {{kPile2, ""}, {"   3  0  0     0.0 0.0 -5.0", "   3  0  1     0.0 0.0 -5.0"}},
     "\n **** SR/READPI : OMITTED PILES  NGEN/NSYM NOT ZERO    1    3    4\n", 4, 32, "   3  0  1     0.0 0.0 -5.0"},
    {"segment table order", 4, {{"   1  2  1 2\n", "   1  2  1 2\n   2  0\n"}},
     "\n **** SR/READPI : PILE 003 EXPECTED IN SEGMENT TABLE , NOT 002\n", 4, 36, "   2  0"},
    {"segment list too long", 4, {{"   1  2  1 2\n", "   1 21 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"}},
     "\n **** SR/READPI : PILE SEGMENT TABLE  NP,SEG,MAX=    1   21   20\n", 4, 35, "   1 21 1 1 1"},
    {"negative segment count", 4, {{"   1  2  1 2\n", "   1 -2\n"}},
     "\n **** SR/READPI : PILE SEGMENT TABLE  NP,SEG,MAX=    1   -2   20\n", 4, 35, "   1 -2"},
    {"segment number", 4, {{"   1  2  1 2\n", "   1  2  1 3\n"}},
     "\n **** SR/READPI : PILE SEGMENT TABLE  NP,I,SEG(I)=    1    2    3\n", 4, 35, "   1  2  1 3"},
    {"tip table start", 4, {{kTipFix1, "   2  2  1  3\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    2    2    1    3    6\n", 4, 38,
     "   2  2  1  3"},
    {"tip table overlap", 4, {{"   3  3  0  0\n", "   2  3  0  0\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    2    3    0    0    1\n", 4, 39,
     "   2  3  0  0"},
    {"tip table range", 4, {{kTipFix1, "   2  1  1  3\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    2    1    1    3    6\n", 4, 38,
     "   2  1  1  3"},
    {"tip table piles", 4, {{kTipFix1, "   1  4  1  3\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    1    4    1    3    3\n", 4, 38,
     "   1  4  1  3"},
    {"tip code", 4, {{kTipFix1, "   1  2  4  3\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    1    2    4    3    4\n", 4, 38,
     "   1  2  4  3"},
    // A tip code below the integer range was clamped to -2147483648 and
    // passed on to the pile data file.
    {"tip code below the integer range", 4, {{kTipFix1, "   1  2 -3e9  3\n"}},
     "\n **** SR/READPI : VALUE NO.  3 OUTSIDE THE INTEGER RANGE AT LOCATION =   801\n", 4, 38, "   1  2 -3e9"},
    {"pile count beyond the integer range", 4, {{kTipFix1, "   1  1e10  1  3\n"}},
     "\n **** SR/READPI : VALUE NO.  2 OUTSIDE THE INTEGER RANGE AT LOCATION =   801\n", 4, 38, "   1  1e10"},
    {"fixed to", 4, {{kTipFix1, "   1  2  1  4\n"}},
     "\n **** SR/READPI : PILE TIP/FIX TABLE  NP1,NP2,ITIP,IFIX,IERR=\n    1    2    1    4    5\n", 4, 38,
     "   1  2  1  4"},
    {"special range", 4, {{kSpecial, "   1  2  1 452 4  20.0 0 0 0 0 0\n"}},
     "\n **** SR/READPI : SPEC NODE VALUES  NOW,NP1,NP2,ND1,,ND2,CODE=\n    1    1    2    1  452    4\n", 4, 43,
     "   1  2  1 452 4"},
    {"special code", 4, {{kSpecial, "   1  2  1  3  5  20.0 0 0 0 0 0\n"}},
     "\n **** SR/READPI : SPEC NODE VALUES  NOW,NP1,NP2,ND1,,ND2,CODE=\n    1    1    2    1    3    5\n", 4, 43,
     "   1  2  1  3  5"},
    {"special pile", 4, {{kSpecial, "   1  4  1  3  4  20.0 0 0 0 0 0\n"}},
     "\n **** SR/READPI : SPEC NODE VALUES  NOW,NP1,NP2,ND1,,ND2,CODE=\n    1    1    4    1    3    4\n", 4, 43,
     "   1  4  1  3  4"},
    {"negative spring", 4, {{kSpecial, "   1  2  1  3  1  1.0 -1 0 0 0 0\n"}},
     "\n **** SR/READPI : SPEC NODE VALUES  NOW,VAL=    1 -0.1000E+01\n", 4, 43, "   1  2  1  3  1  1.0 -1"},
    {"special count short", 4, {{kSpecial, "   1  2  1  3  4  20.0 0 0 0 0\n"}},
     "\n **** SR/READPI : ERROR FROM SR/LINERD AT LOCATION =   901\n", 3, 44, "   0  0  0  0  0   0 0 0 0 0 0"},
};


// Lines of the base revision-5 cross-section section: type 1, the composite header, and its two
// sub-sections. The fields run as number, type, non-linear code, material, diameter, wall. kCtl,
// kSub and kNl are shared message heads, and each case appends its codes.
const std::string kT1 = "    1  1  0  1  2.0  0.06";
const std::string kT2 = "    2  2  0  0  0.0  0.0";
const std::string kS1 = "    2  1  1  0  1  2.0  0.05";
const std::string kS2 = "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    0.0";
const std::string kCtl = "\n **** SR/REV5INP : Cross section data input control\n Crs. no, IERR=";
const std::string kSub = "\n **** SR/REV5INP : Composite cross section data input control\n Cross section, sub-section, IERR=";
const std::string kNl = "\n **** SR/REV5INP : Non-linear cross sections input\n Crs no. =  3 Point no. = ";

// The cases cover the control codes of a plain section (1 to 9) and of a sub-section (22 to 26).
// They also cover the diameter order of nested sub-sections and every check on the points of a
// yield curve. A value of 5e-11 shows as 0.0000 in the four-decimal field. A bad number is a
// format error (reason 1), and a cut-off section is an end of file (reason 2).
const ErrorCase kRev5Cases[] = {
    {"missing blank", 5, {{"1.2E-5\n\n CROSS", "1.2E-5\n CROSS"}},
     "\n **** SR/REV5INP : Missing blank line in front of cross section data section\n", 4, 19,
     " CROSS SECTION TYPE DATA"},
    {"type number", 5, {{kT1, "    5  1  0  1  2.0  0.06"}},
     "\n **** SR/REV5INP : Cross section =  5  Expected value =  1\n", 4, 23, "    5  1  0  1"},
    {"code 1", 5, {{kT1, "    1  1  0  1  5e-11  1e-10"}}, kCtl + "   1   1\n Diameter =  0.0000\n", 4, 23, "    1  1  0  1  5e-11"},
    {"code 2", 5, {{kT1, "    1  1  0  1  2.0  0.0 "}}, kCtl + "   1   2\n Wall =  0.0000\n", 4, 23, "    1  1  0  1  2.0  0.0 "},
    {"code 3", 5, {{kT1, "    1  1  0  1  2.0  1.50"}}, kCtl + "   1   3\n Diameter,wall =  2.0000  1.5000\n", 4, 23,
     "    1  1  0  1  2.0  1.50"},
    {"code 5", 5, {{kT1, "    1  1  0  0  2.0  0.06"}}, kCtl + "   1   5\n Material no. =    0\n", 4, 23, "    1  1  0  0"},
    {"code 6", 5, {{kT1, "    1  1  0  2  2.0  0.06"}}, kCtl + "   1   6\n Material no. =    2\n", 4, 23, "    1  1  0  2"},
    {"code 7", 5, {{kT1, "    1  0  0  1  2.0  0.06"}}, kCtl + "   1   7\n Cross section type error    0\n", 4, 23,
     "    1  0  0  1"},
    {"code 8", 5, {{kT1, "    1  1 11  1  2.0  0.06"}}, kCtl + "   1   8\n Non-linear code error   11\n", 4, 23,
     "    1  1 11  1"},
    {"composite points", 5, {{kT2, "    2  2 11  0  0.0  0.0"}}, kCtl + "   2   8\n Non-linear code error   11\n", 4, 24,
     "    2  2 11  0"},
    {"code 9", 5, {{kT2, "    2  2  0  0  1.5  0.0"}},
     kCtl + "   2   9\n Non-zero value given at composite crs sctn first line\n", 4, 24, "    2  2  0  0  1.5"},
    {"composite number", 5, {{kS1, "    3  1  1  0  1  2.0  0.05"}},
     "\n **** SR/REV5INP : Composite cross section numbers\n Crs no. =  3  Expected value =  2\n", 4, 25, "    3  1  1"},
    {"composite sequence", 5, {{kS2, "    2  3  1  0  1  1.9  0.04  0 0 0 0 0.0    0.0"}},
     "\n **** SR/REV5INP : Composite cross section sequence\n Crs no. =  2 Sub-sctn =  3  Expected value =  2\n", 4,
     26, "    2  3  1"},
    {"sub-section type", 5, {{kS2, "    2  2  2  0  1  1.9  0.04  0 0 0 0 0.0    0.0"}},
     "\n **** SR/REV5INP : Composite cross section input\n Crs no. =  2 Sub-sctn =  2 Crs type is not 1 :   2\n", 4,
     26, "    2  2  2"},
    {"sub-section curve", 5, {{kS2, "    2  2  1  1  1  1.9  0.04  0 0 0 0 0.0    0.0"}},
     "\n **** SR/REV5INP : Composite cross section input\n Crs no. =  2 Sub-sctn =  2 Non-linear is not zero:   1\n",
     4, 26, "    2  2  1  1"},
    {"code 22", 5, {{kS2, "    2  2  1  0  1  1.9  0.0   0 0 0 0 0.0    0.0"}}, kSub + "   2   2  22\n Wall =  0.0000\n", 4,
     26, "    2  2  1  0  1  1.9  0.0 "},
    {"code 23", 5, {{kS2, "    2  2  1  0  1  1.9  1.00  0 0 0 0 0.0    0.0"}},
     kSub + "   2   2  23\n Diameter,wall =  1.9000  1.0000\n", 4, 26, "    2  2  1  0  1  1.9  1.00"},
    {"code 24", 5, {{kS2, "    2  2  1  0  0  1.9  0.04  0 0 0 0 0.0    0.0"}}, kSub + "   2   2  24\n Material no. =    0\n",
     4, 26, "    2  2  1  0  0"},
    {"code 25", 5, {{kS2, "    2  2  1  0  2  1.9  0.04  0 0 0 0 0.0    0.0"}}, kSub + "   2   2  25\n Material no. =    2\n",
     4, 26, "    2  2  1  0  2"},
    {"code 26", 5, {{kS2, "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    0.1"}},
     kSub + "   2   2  26\n Composite sub-section, eccentricity is not zero  0.1000\n", 4, 26, "    2  2  1  0  1"},
    {"nesting", 5, {{kS2, "    2  2  1  0  1  1.8  0.04  0 0 0 0 0.0    0.0"}},
     "\n **** SR/REV5INP : Composite cross section data input control\n Cross section, sub-section, D.inside.last, OD = "
     "  2   2  1.90000  1.80000\n Sub-section diameters must be in decreasing order\n",
     4, 26, "    2  2  1  0  1  1.8"},
    {"curve type", 5, {{"   3  1   10.0", "   4  1   10.0"}},
     "\n **** SR/REV5INP : Non-linear cross sections input\n Crs no. =  4 Expected value =  3\n", 4, 28, "   4  1"},
    {"curve point", 5, {{"   3  1   10.0", "   3  2   10.0"}}, kNl + " 2  Expected value = 1\n", 4, 28, "   3  2   10.0"},
    {"first axial", 5, {{"   3  1   10.0  0.0   12.0", "   3  1   14.0  0.0   12.0"}},
     kNl + " 1  Frc.Axl.Elast > Frc.Axl.Plast\n    0.1400E+02    0.1200E+02\n", 4, 28, "   3  1   14.0"},
    {"first elastic moment", 5, {{"   3  1   10.0  0.0", "   3  1   10.0  1.0"}},
     kNl + " 1  The elastic moment is not zero\n    0.1000E+01\n", 4, 28, "   3  1   10.0  1.0"},
    {"first plastic moment", 5, {{"12.0  0.0\n   3  2", "12.0  2.0\n   3  2"}},
     kNl + " 1  The plastic moment is not zero\n    0.2000E+01\n", 4, 28, "   3  1   10.0  0.0   12.0  2.0"},
    {"elastic rising", 5, {{"   3  2    0.0  5.0    0.0", "   3  2   10.0  5.0    0.0"}},
     kNl + " 2  Present Frc.Axl.Elast is higher than last value given\n    0.1000E+02    0.1000E+02\n", 4, 29,
     "   3  2   10.0"},
    {"plastic rising", 5, {{"   3  2    0.0  5.0    0.0", "   3  2    0.0  5.0   12.0"}},
     kNl + " 2  Present Frc.Axl.Plast is higher than last value given\n    0.1200E+02    0.1200E+02\n", 4, 29,
     "   3  2    0.0  5.0   12.0"},
    {"elastic negative", 5, {{"   3  2    0.0  5.0", "   3  2    0.0 -5.0"}},
     kNl + " 2  The elastic moment is negative\n   -0.5000E+01\n", 4, 29, "   3  2    0.0 -5.0"},
    {"plastic negative", 5, {{"   3  2    0.0  5.0    0.0  5.0", "   3  2    0.0  5.0    0.0 -5.0"}},
     kNl + " 2  The plastic moment is negative\n   -0.5000E+01\n", 4, 29, "   3  2    0.0  5.0    0.0 -5.0"},
    {"last axial", 5, {{"  -12.0  0.0\n", "   -8.0  0.0\n"}},
     kNl + " 3  Frc.Axl.Elast > Frc.Axl.Plast\n   -0.1000E+02   -0.8000E+01\n", 4, 30, "   3  3  -10.0"},
    {"last plastic moment", 5, {{"  -12.0  0.0\n", "  -12.0  3.0\n"}},
     kNl + " 3  The plastic moment is not zero\n    0.3000E+01\n", 4, 30, "   3  3  -10.0  0.0  -12.0  3.0"},
    {"end of file", 5, {{"    2  2  0  0  0.0", "END\n"}},
     "\n **** SR/REV5INP : End-of-file at unit NF12  LOC=  102\n", 2, 24, ""},
    {"format", 5, {{kT1, "    1  1  0  1  2.0  x.06"}}, "\n **** SR/REV5INP : Input data format error  LOC=  101\n", 1, 23,
     "    1  1  0  1  2.0  x.06"},
};
}  // namespace

// SCOPED_TRACE in CheckCase names the failing case.
TEST(ReadErrors, RevisionFour) {
    for (const ErrorCase& c : kRev4Cases) CheckCase(c);
}

// An out-of-range listing or echo switch gives a warning, not an error. The expected value after
// each case: listing -1 gives 0, listing 7 gives 2, echo 2 stays 2, echo -3 gives 0.
TEST(ReadWarnings, ListingAndEchoSwitches) {
    struct W {
        const char* from;
        const char* to;
        const char* message;
        int jprint, jecho;
    } cases[] = {
        {" 2        listing", " -1       listing", "\n WARNING FROM SR/READPI :  JPRINT=   -1\n", 0, 0},
        {" 2        listing", " 7        listing", "\n WARNING FROM SR/READPI :  JPRINT=    7\n", 2, 0},
        {" 0        echo", " 2        echo", "\n WARNING FROM SR/READPI :  JECHO=    2\n", 2, 2},
        {" 0        echo", " -3       echo", "\n WARNING FROM SR/READPI :  JECHO=   -3\n", 2, 0},
    };
    // Each case edits one switch line of the base description and expects IERR 0 together with its
    // warning.
    for (const W& w : cases) {
        ReadRun run;
        const std::string log = run.Read(Replace(Rev4Description(), w.from, w.to));
        EXPECT_EQ(run.cmn.IERR, 0);
        EXPECT_NE(log.find(w.message), std::string::npos) << log;
        EXPECT_EQ(run.cmn.JPRINT, w.jprint);
        EXPECT_EQ(run.cmn.JECHO, w.jecho);
    }
}

// Materials that are accepted with a warning. The three cases cover a Poisson ratio E / 2G - 1 far
// from steel's, a low E / yield ratio, and a large thermal strain.
TEST(ReadWarnings, DoubtfulMaterialValues) {
    struct W {
        const char* line;
        const char* message;
    } cases[] = {
        // nu = 2.1e8 / 2 / 6e7 - 1 = 0.75
        {"    1  2.1E8   6.0E7   355000.  77.0    1.2E-5\n",
         "\n WARNING FROM SR/READPI :  N,EMOD,GMOD=    1  0.2100E+09  0.6000E+08\n"},
        // E / fy = 42
        {"    1  2.1E8   8.1E7   5.0E6  77.0    1.2E-5\n",
         "\n WARNING FROM SR/READPI :  N,EMOD,SIGYLD=    1  0.2100E+09  0.5000E+07\n"},
        {"    1  2.1E8   8.1E7   355000.  77.0    2.0E-4\n", "\n WARNING FROM SR/READPI :  N,EPSTMP=    1  0.2000E-03\n"},
    };
    for (const W& w : cases) {
        ReadRun run;
        const std::string log = run.Read(Replace(Rev4Description(), kMat, w.line));
        EXPECT_EQ(run.cmn.IERR, 0) << log;
        EXPECT_NE(log.find(w.message), std::string::npos) << log;
    }
    // nu = 0.3 is accepted without a word.
    ReadRun run;
    // nu = 2.6e8 / (2 * 1.0e8) - 1 = 0.3, so the log must contain no warning at all.
    const std::string log = run.Read(Replace(Rev4Description(), kMat, "    1  2.6E8   1.0E8   355000.  77.0    1.2E-5\n"));
    EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

// The reader's own message, then the line named (see the whole runs), and
// an input error: the reading ends, the run does not stop.
TEST(ReadDescription, UnusableVersionLineIsAnInputError) {
    // The input file and the units 6 and 11 are set up by hand, so the call to READPI itself can
    // be checked not to throw.
    ReadRun run;
    testsupport::WriteFile("NOBRAK.INP", Replace(Rev4Description(), "2006-06-11", "2010-01-01"));
    SetFrame(run.cmn);
    Common::OpenUnit(run.cmn, 6, "NOBRAK.MLG", "new");
    Common::OpenUnit(run.cmn, 11, "NOBRAK.INP", "old");
    // A bad version line sets IERR but does not stop the program by exception.
    EXPECT_NO_THROW(nobrak::READPI(run.cmn));
    EXPECT_EQ(run.cmn.IERR, 1);
    // The log is closed before it is read back from disk.
    Common::CloseUnit(run.cmn, 6);
    const std::string log = testsupport::ReadFile("NOBRAK.MLG");
    EXPECT_NE(log.find("The given date is not a valid revision date"), std::string::npos) << log;
    EXPECT_NE(log.find(" **** SR/READPI : LINE        2 OF \"NOBRAK.INP\" IS NO ACCEPTED VERSION LINE"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("\n **** Error termination of NOBRAK\n"), std::string::npos) << log;
}

// The same checks run over the revision-5 cross-section cases.
TEST(ReadErrors, RevisionFiveCrossSections) {
    for (const ErrorCase& c : kRev5Cases) CheckCase(c);
}

// The levels, diameters, walls and eccentricities of the messages keep a
// blank before them in millimetres (length factor 1000) and at every
// magnitude: a value that fills its field takes a column more. Before,
// "ztip=    2     0.000-10000.000", "Diameter,wall =-2000.0000 60.0000",
// "Diameter,wall =2000.00001500.0000", "is not zero100.0000",
// "OD =   2   21900.000001800.00000".
TEST(ReadErrors, ValuesOfTheMessagesKeepABlankInMillimetres) {
    // With a length factor of 1000, a level of -10.0 shows as -10000.000, which fills its field.
    // Each expected text below has a blank before such a value.
    const std::pair<std::string, std::string> mm{" 1.0      length factor", " 1000.0   length factor"};
    const ErrorCase cases[] = {
        {"tip above head", 4, {mm, {kPile2, "   2  1  2     0.0 0.0 0.0     0.0 0.0 -10.0\n"}},
         "\n Pile,z-head,ztip=    2     0.000 -10000.000\n", 4, 32, "   2  1  2     0.0 0.0 0.0     0.0 0.0 -10.0"},
        {"negative diameter", 5, {mm, {kT1, "    1  1  0  1  -2.0  0.06"}},
         kCtl + "   1   3\n Diameter,wall = -2000.0000 60.0000\n", 4, 23, "    1  1  0  1  -2.0"},
        {"code 3", 5, {mm, {kT1, "    1  1  0  1  2.0  1.50"}}, kCtl + "   1   3\n Diameter,wall = 2000.0000 1500.0000\n",
         4, 23, "    1  1  0  1  2.0  1.50"},
        // (the eccentricity is not converted: 100 in every unit system)
        {"code 26", 5, {{kS2, "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    100.0"}},
         kSub + "   2   2  26\n Composite sub-section, eccentricity is not zero 100.0000\n", 4, 26, "    2  2  1  0  1"},
        {"nesting", 5, {mm, {kS2, "    2  2  1  0  1  1.8  0.04  0 0 0 0 0.0    0.0"}},
         "\n Cross section, sub-section, D.inside.last, OD =   2   2 1900.00000 1800.00000\n", 4, 26,
         "    2  2  1  0  1  1.8"},
    };
    // The code-26 case has no unit edit: the eccentricity shows as 100.0000 unscaled.
    for (const ErrorCase& c : cases) CheckCase(c);
}

namespace {

// A revision-5 description whose cross-section section is `sections` and
// has `numcrs` types; the rest as in the base description.
std::string WithSections(int numcrs, const std::string& sections) {
    // The new count line reads "N      cross". The section text from the first type line up to the
    // segment heading is then replaced.
    std::string text = Replace(Rev5Description(), " 3        cross sections", " " + std::to_string(numcrs) + "      cross");
    // The replaced span ends at the newline before the heading. `sections` must end in "\n" so
    // that the blank line before the heading stays.
    const std::size_t from = text.find(kT1);
    const std::size_t to = text.find("\n PILE SEGMENT TYPE DATA");
    return text.replace(from, to - from, sections);
}

// A plain tube, type 1 with material 1, D 2.0 and wall 0.05, numbered `num`, with zeros for the
// remaining fields.
std::string Tube(int num) { return "  " + std::to_string(num) + " 1 0 1 2.0 0.05 0 0 0 0 0 0 0 0 0\n"; }

// A composite header with `count` in its second field, then `count` sub-sections of type 1 and
// material 1.
std::string Nested(int composite, int count) {
    std::string s = "  " + std::to_string(composite) + " " + std::to_string(count) + " 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    for (int k = 1; k <= count; ++k) {
        char line[96];
        // Diameters step down by 0.1 from 3.0. With a wall of 0.05, each outer diameter equals the
        // inside diameter of the one before, the case the base description accepts (1.9 after 2.0
        // x 0.05). At k = 13 the diameter is 1.80.
        std::snprintf(line, sizeof line, "  %d %d 1 0 1 %.2f 0.05 0 0 0 0 0 0 0 0 0\n", composite, k, 3.0 - 0.1 * (k - 1));
        s += line;
    }
    return s;
}

}  // namespace

// The revision-5 cross-section lines are free-form: a tab separates their
// items as a blank does.
TEST(ReadErrors, TabSeparatesTheItemsOfACrossSectionLine) {
    // In revision 5 a tab between items reads as a blank, where in revision 4 it is an error.
    ReadRun run;
    const std::string log = run.Read(Replace(Rev5Description(), "    1  1  0  1  2.0  0.06",
                                             "    1\t1  0  1\t2.0  0.06"));
    EXPECT_EQ(run.cmn.IERR, 0) << log;
    EXPECT_EQ(run.cmn.WALL(1), 0.06);
}

// Thirteen sub-sections stop the program with fem::stop_info instead of setting IERR. The units
// are therefore opened by hand, so the throw can be expected.
TEST(ReadErrors, CompositeOfThirteenSubSectionsStopsTheRun) {
    ReadRun run;
    testsupport::WriteFile("NOBRAK.INP", WithSections(2, Tube(1) + Nested(2, 13)));
    SetFrame(run.cmn);
    Common::OpenUnit(run.cmn, 6, "NOBRAK.MLG", "new");
    Common::OpenUnit(run.cmn, 11, "NOBRAK.INP", "old");
    EXPECT_THROW(nobrak::READPI(run.cmn), fem::stop_info);
    Common::CloseUnit(run.cmn, 6);
    const std::string log = testsupport::ReadFile("NOBRAK.MLG");
    EXPECT_NE(log.find("\n **** SR/REV5INP : Composite cross section input\n Cross section  2 has more than 12 "
                       "sub-sections\n\n **** Program stopped by SR/REV5INP\n"),
              std::string::npos)
        << log;
    // The thirteenth line was read and stored, the table of twelve places not overrun.
    EXPECT_EQ(run.cmn.DIAM(15), 1.8);
    EXPECT_EQ(run.cmn.CMPSUB(12, 2), 14);
}

// Types 1 to 189 are tubes and type 190 is a composite. That leaves slots 191 to 200 for its
// sub-sections: ten fit, and the eleventh has no slot.
TEST(ReadErrors, SubSectionsBeyondTheTwoHundredSlotsAreRejected) {
    std::string sections;
    for (int n = 1; n <= 189; ++n) sections += Tube(n);
    sections += Nested(190, 12);
    ReadRun run;
    const std::string log = run.Read(WithSections(190, sections));
    EXPECT_EQ(run.cmn.IERR, 1);
    EXPECT_NE(log.find("\n **** SR/REV5INP : Composite cross section input\n Crs no. = 190 Sub-sctn = 11 No free "
                       "cross section slot, max = 200\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(ListingOf(log).caption, kCaption[4]);
    // The tenth sub-section took the last slot, 200.
    EXPECT_EQ(run.cmn.CMPSUB(10, 190), 200);
}

TEST(ReadErrors, ListingCountsContinuationLines) {
    // The material entry runs over two physical lines (17 and 18); the
    // listing after the error on the first cross-section line ends at 22.
    std::string text = Replace(Rev4Description(), kMat, "    1  2.1E8   8.1E7\n          355000.  77.0    1.2E-5\n");
    // Renumbering the first cross section to 2 gives an error, so the listing ends on that line.
    text = Replace(text, "    1   1  2.0  0.06", "    2   1  2.0  0.06");
    ReadRun run;
    const std::string log = run.Read(text);
    // The values on the continuation line are still read into the material.
    EXPECT_EQ(run.cmn.EPSTMP(1), 1.2e-5);
    EXPECT_NE(log.find("\n **** SR/READPI : FIRST CROSS SECTION MUST BE 1\n"), std::string::npos) << log;
    const Listing l = ListingOf(log);
    ASSERT_FALSE(l.lines.empty());
    // The line is counted as 22, one more than without the continuation, so the listing counts
    // physical lines.
    EXPECT_EQ(l.lines.back().substr(0, 20), "   22 :     2   1  2");
}
