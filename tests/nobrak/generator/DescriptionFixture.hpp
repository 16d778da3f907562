#pragma once
// Small pile descriptions of both revisions and a harness that runs the
// input reader (or the whole main routine) on them in a temporary directory.
#include "nobrak/generator/NobrakCommon.hpp"
#include "nobrak/generator/PileDescriptionReading.hpp"

#include "GeneratorFixture.hpp"
#include "TempDir.hpp"
#include "common/FemRuntime.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace nobraktest {

// Two steel piles with heads 20 m apart (the second a mirror copy of the
// first) fixed to a dummy pile; a 40 m pile of two segments, 5 elements,
// battered 3 in 4 (24 m out, 32 m down).
inline std::string Rev4Description() {
    return "Small test foundation, two piles and a dummy\n"
           "NOBRAK Version: 2006-06-11\n"
           "\n"
           " CONTROL SECTION\n"
           " 1.0      force factor\n"
           " 1.0      length factor\n"
           " 3        piles\n"
           " 2        cross sections\n"
           " 1        materials\n"
           " 2        segment types\n"
           " 0        load vectors\n"
           " 2        listing\n"
           " 0        echo\n"
           "\n"
           " MATERIAL TYPES SECTION\n"
           "  NUM  EMOD    GMOD    SIGYLD   WEIGHT  EPSTMP\n"
           "    1  2.1E8   8.1E7   355000.  77.0    1.2E-5\n"
           "\n"
           " CROSS SECTION TYPE DATA\n"
           "  NUM MAT DIAM  WALL  AXSTIF BNSTIF SHSTIF TOSTIF FLDWGT\n"
           "    1   1  2.0  0.06  0 0 0 0 10.25\n"
           "    2   1  2.0  0.05  0 0 0 0 10.25\n"
           "\n"
           " PILE SEGMENT TYPE DATA\n"
           "  NUM  CRS1 CRS2  LENGTH  NEL\n"
           "    1   1    1    10.0    2\n"
           "    2   1    2    30.0    3\n"
           "\n"
           " PILE GEOMETRY SECTION\n"
           "  NP NGEN NSYM  XHEAD YHEAD ZHEAD  XTIP YTIP ZTIP\n"
           "   1  0  0   -10.0 0.0 0.0   -34.0 0.0 32.0\n"
           "   2  1  2     0.0 0.0 0.0     0.0 0.0  0.0\n"
           "   3  0  0     0.0 0.0 -5.0    0.0 0.0 -5.0\n"
           " PILE SEGMENT TABLE\n"
           "   1  2  1 2\n"
           "   3  0\n"
           " PILE TIP/FIX TABLE\n"
           "   1  2  1  3\n"
           "   3  3  0  0\n"
           "\n"
           " SPECIAL PILE NODE VALUES\n"
           "  NP1 NP2 ND1 ND2 CODE VAL1 VAL2 VAL3 VAL4 VAL5 VAL6\n"
           "   1  2  1  3  4  20.0 0 0 0 0 0\n"
           "   0  0  0  0  0   0 0 0 0 0 0\n"
           "END\n";
}

// Revision 5: a simple tube (type 1), a composite of two nested tubes (type
// 2, sub-sections in slots 4 and 5) and a tube with a given yield curve of
// three points (type 3).
inline std::string Rev5Description() {
    return "Revision-5 test pile with a composite section\n"
           "NOBRAK Version: 2009-09-01\n"
           "\n"
           " CONTROL SECTION\n"
           " 1.0      force factor\n"
           " 1.0      length factor\n"
           " 1        piles\n"
           " 3        cross sections\n"
           " 1        materials\n"
           " 2        segment types\n"
           " 1        load vectors\n"
           " 1        listing\n"
           " 0        echo\n"
           "\n"
           " MATERIAL TYPES SECTION\n"
           "  NUM  EMOD    GMOD    SIGYLD   WEIGHT  EPSTMP\n"
           "       kN/m2   kN/m2   kN/m2    kN/m3   1/deg\n"
           "    1  2.1E8   8.1E7   355000.  77.0    1.2E-5\n"
           "\n"
           " CROSS SECTION TYPE DATA\n"
           "  NUM TYPE NONLIN MAT DIAM WALL AXSTIF BNSTIF SHSTIF TOSTIF FLDWGT ECC MISC1 MISC2 MISC3\n"
           "  sub-section lines follow their composite type\n"
           "    1  1  0  1  2.0  0.06  0 0 0 0 10.25  0.0  1.0 2.0 3.0\n"
           "    2  2  0  0  0.0  0.0   0 0 0 0 0.0    0.0  0.0 0.0 0.0\n"
           "    2  1  1  0  1  2.0  0.05  0 0 0 0 10.25  0.0  0.0 0.0 0.0\n"
           "    2  2  1  0  1  1.9  0.04  0 0 0 0 0.0    0.0  0.0 0.0 0.0\n"
           "    3  1  3  1  2.0  0.05  0 0 0 0 10.25  0.5  0.0 0.0 0.0\n"
           "   3  1   10.0  0.0   12.0  0.0\n"
           "   3  2    0.0  5.0    0.0  5.0\n"
           "   3  3  -10.0  0.0  -12.0  0.0\n"
           "\n"
           " PILE SEGMENT TYPE DATA\n"
           "  NUM  CRS1 CRS2  LENGTH  NEL\n"
           "    1   2    2    10.0    2\n"
           "    2   1    3    30.0    3\n"
           "\n"
           " PILE GEOMETRY SECTION\n"
           "  NP NGEN NSYM  XHEAD YHEAD ZHEAD  XTIP YTIP ZTIP\n"
           "   1  0  0   0.0 0.0 0.0   0.0 0.0 40.0\n"
           " PILE SEGMENT TABLE\n"
           "   1  2  1 2\n"
           " PILE TIP/FIX TABLE\n"
           "   1  1  1  0\n"
           "\n"
           " SPECIAL PILE NODE VALUES\n"
           "  NP1 NP2 ND1 ND2 CODE VAL1 VAL2 VAL3 VAL4 VAL5 VAL6\n"
           "   1  1  6  6  1  1.0E5 1.0E5 2.0E6 0 0 0\n"
           "   0  0  0  0  0   0 0 0 0 0 0\n"
           "\n"
           " LOAD VECTOR SECTION\n"
           " Storm load, 100-year\n"
           " 1      loaded piles\n"
           " 1.0    factor\n"
           "  PILE  FX FY FZ MX MY MZ\n"
           "   1  500.0 0.0 8000.0 0.0 2000.0 0.0\n"
           "END\n";
}

// Replaces the first occurrence of `from` (which must be there).
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("not in the description: " + from);
    return text.replace(at, from.size(), to);
}

struct ReadRun {
    testsupport::TempDir dir;
    nobrak::NobrakCommon cmn;

    // Runs the reader on `description`; returns the run log.
    std::string Read(const std::string& description) {
        testsupport::WriteFile("NOBRAK.INP", description);
        SetFrame(cmn);
        Common::OpenUnit(cmn, 6, "NOBRAK.MLG", "new");
        Common::OpenUnit(cmn, 11, "NOBRAK.INP", "old");
        nobrak::INIPIL(cmn);
        nobrak::READPI(cmn);
        Common::CloseUnit(cmn, 6);
        return testsupport::ReadFile("NOBRAK.MLG");
    }
};

// The last-lines listing of a log: its caption and the numbered lines shown.
struct Listing {
    std::string caption;
    std::vector<std::string> lines;
};

inline Listing ListingOf(const std::string& log) {
    Listing l;
    const std::string head = " last lines read from the temporary input file are shown below.\n";
    std::size_t at = log.rfind(head);
    if (at == std::string::npos) return l;
    std::istringstream in(log.substr(at + head.size()));
    std::getline(in, l.caption);
    std::string line;
    // A listed line: "(i5,' : ',a70)".
    auto numbered = [](const std::string& t) {
        if (t.size() < 8 || t.compare(5, 3, " : ") != 0 || t[4] < '0' || t[4] > '9') return false;
        for (int i = 0; i < 5; ++i) {
            if (t[i] != ' ' && (t[i] < '0' || t[i] > '9')) return false;
        }
        return true;
    };
    while (std::getline(in, line)) {
        if (numbered(line)) l.lines.push_back(line);
    }
    return l;
}

}  // namespace nobraktest
