#pragma once
// The unit-factor sites: revision-5 soil descriptions of four main layers
// whose unit factors are written as given, shared by the soil generator's
// unit-factor tests and the whole-output test of every unit system.
#include "SoilDescriptionFixture.hpp"

#include <string>
#include <vector>

namespace vaskoltest {

// Four main layers, sand over clay twice, one axial method for all; the
// codes name a p-y, t-z and Q-z code per main layer. The clay of main layer
// 2 is soft (Su 20 to 40 kPa), that of main layer 4 stiff (Su 80 to 150 kPa
// over SUSTIF 50 kPa). The pile of the capacity is open-ended (2 m x 0.05 m,
// tip at 35 m). Pile diameters 1 and 2 m.
struct Site {
    std::string method;                 // axial method code of every main layer
    std::vector<std::string> codes;     // "PY TZ QZ" of main layers 1 .. 4
    std::vector<std::string> sands;     // "QCTOP QCBOT PHI DR" of main layers 1 and 3
    // APIJ of main layer 3: the slope (kPa/m) of the carbonate-sand limit of
    // p-y code 588, which needs a positive one.
    std::string apij3 = "0.0";
};

// The revision-5 control section with the factors written f and l.
inline std::string Rev5Control(const std::string& f, const std::string& l, int numlaym) {
    return " BH-1\n " + f + "   FFACT\n " + l + "   LFACT\n " + std::to_string(numlaym) +
           "     NUMLAYM\n 0     NUMDSP\n 100.0 ATMPRS\n 1     JPRINT\n 0     JECHO\n";
}

inline Sections SiteSections(const Site& s, const std::string& ffact, const std::string& lfact) {
    Sections p = vaskoltest::Rev5Sections();
    Replace(p, "CONTROL SECTION", Rev5Control(ffact, lfact, 4));
    Replace(p, "GENERAL SOIL DATA", " 10.05 12.0 50.0   GAMWAT ZCYCPY SUSTIF\n 1.1 1.2 1.0 1.0\n");
    Replace(p, "PILE DIAMETERS", " 100.0\n 1.0 2.0\n");
    Replace(p, "ELASTIC SOIL DATA", " 10000.0 1000.0 0.3\n");
    Replace(p, "SEAFLOOR AND SCOUR", " 0.0 0.5 1.0 30.0\n 0.0 10.05\n");
    Replace(p, "SOIL MAIN LAYERS",
            "  1 10.0 19.5 " + s.sands[0] + " 0.0 0.0 0.0 0.0 0.0 12000.0\n"
            "  2 20.0 18.0 0.0 0.0 0.0 0.0 20.0 40.0 35.0 0.02 0.5 0.0\n"
            "  3 30.0 20.5 " + s.sands[1] + " 0.0 0.0 0.0 0.0 " + s.apij3 + " 0.0\n"
            "  4 40.0 19.0 0.0 0.0 0.0 0.0 80.0 150.0 25.0 0.005 0.25 0.0\n");
    std::string skin = "  2.0 0.05 35.0 1\n";
    for (int m = 1; m <= 4; ++m)
        skin += "  " + std::to_string(m) + " " + s.method + " 0 0 0 0 0 0 1.2 0.8 0.05\n";
    Replace(p, "SKIN FRICTION AND TIP RESISTANCE", skin);
    std::string sub = "  0\n";
    const char* bottoms[4] = {"10.0", "20.0", "30.0", "40.0"};
    for (int m = 1; m <= 4; ++m) {
        sub += "  " + std::to_string(m) + " " + bottoms[m - 1] + " 3 " + s.codes[m - 1] + " " + (m == 2 ? "1" : "0");
        if (s.codes[m - 1].substr(0, 3) == "600") sub += " 500.0 0.5 0.0 0.0 0.0";
        sub += "\n";
    }
    Replace(p, "LAYER SUBDIVISION AND CODES", sub);
    return p;
}

// The sites: every p-y, t-z and Q-z code of revision 5 but the manual ones,
// and each axial method on sand and clay.
inline std::vector<Site> Sites() {
    return {
        {"1", {"287 293 293", "570 214 214", "284 200 200", "214 100 101"}, {"0.0 0.0 34.0 0.0", "0.0 0.0 0.0 0.7"}},
        {"2", {"404 102 102", "600 103 103", "588 293 200", "404 200 293"}, {"10.0 20.0 0.0 0.0", "0.0 0.0 36.0 0.0"},
         "4.0"},
        {"3", {"100 101 100", "287 214 214", "380 200 200", "380 293 293"}, {"8.0 16.0 0.0 0.6", "25.0 30.0 0.0 0.0"}},
        {"3", {"101 100 101", "214 293 293", "102 214 214", "103 102 103"}, {"0.0 0.0 0.0 0.5", "0.0 0.0 30.0 0.8"}},
        {"1", {"103 103 102", "404 293 293", "214 214 214", "287 200 200"}, {"0.0 0.0 0.0 0.5", "15.0 25.0 0.0 0.0"}},
    };
}

}  // namespace vaskoltest
