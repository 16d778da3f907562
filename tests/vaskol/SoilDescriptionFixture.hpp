#pragma once
// Soil descriptions ("VASKOL.INP") for the tests, built from sections that a
// test may replace, and a state set up as the main routine leaves it before
// its profile loop (units, limits, run log, input unit, import done).
#include "vaskol/MainRoutine.hpp"
#include "vaskol/SoilInputReading.hpp"

#include "TempDir.hpp"
#include "common/FemRuntime.hpp"
#include "common/InterpolationAndText.hpp"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vaskoltest {

using Sections = std::vector<std::pair<std::string, std::string>>;

// A revision-4 profile: two soil types (sand, clay), three t-z/Q-z rows,
// four layers (two rows), two diameters; all in N and m (factors 1).
inline Sections Rev4Sections() {
    return {
        {"SOIL PROFILE", " Revision-4 test profile\n"},
        {"CONTROL SECTION",
         " 1.0   FFACT\n 1.0   LFACT\n 2     NUMTYP\n 3     NUMTQZ\n 4     NUMLAY\n 2     MIDBOT\n"
         " 0     NUMDSP\n 100.0 ATMPRS\n 1     JPRINT\n 0     JECHO\n"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0   GAMWAT ZCYCPY SUSTIF\n 1.0 1.0 1.0 1.0\n"},
        {"PILE DIAMETERS", " 1.0 2.0\n"},
        {"ELASTIC SOIL DATA", " 1000.0 100.0 0.3\n"},
        {"SEAFLOOR AND SCOUR", " 0.0 0.0 0.0 0.0\n 0.0 10.0\n"},
        {"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n"},
        {"SOIL TYPES",
         "  NUM GAMTOT PHI SU0 SU100 EPS50 OCR APIJ IOPEN TRES TZZRES\n"
         "  1 20.0 30.0 0.0 0.0 0.0 0.0 0.0 0 0.0 0.0\n"
         "  2 18.0 0.0 20.0 120.0 0.01 1.0 0.5 1 0.9 0.0\n"},
        {"T-Z AND Q-Z TYPES",
         " 10.0 0.9   ZONINF RFTZ\n"
         "  0.0 10.0 5.0 0.01 100.0 0.3 0.05\n"
         " 10.0 20.0 10.0 0.01 200.0 0.3 0.05\n"
         " 40.0 40.0 20.0 0.01 400.0 0.3 0.05\n"},
        {"LAYERS", "  1 2 1 20.0 287 200 200\n  3 4 2 40.0 100 100 100\n"},
    };
}

// A revision-5 profile: a sand main layer to 10 (two sub-layers) and a clay
// main layer to 30 (four sub-layers), two diameters.
inline Sections Rev5Sections() {
    return {
        {"SOIL PROFILE", " Revision-5 test profile\n"},
        {"CONTROL SECTION",
         " BH-1\n 1.0   FFACT\n 1.0   LFACT\n 2     NUMLAYM\n 0     NUMDSP\n 100.0 ATMPRS\n 1     JPRINT\n"
         " 0     JECHO\n"},
        {"GENERAL SOIL DATA", " 10.0 0.0 50.0\n 1.0 1.0 1.0 1.0\n"},
        {"PILE DIAMETERS", " 100.0\n 1.0 2.0\n"},
        {"ELASTIC SOIL DATA", " 1000.0 100.0 0.3\n"},
        {"SEAFLOOR AND SCOUR", " 0.0 0.0 0.0 0.0\n 0.0 10.0\n"},
        {"SEAFLOOR LOADS", " 0.0\n 0.0 0.0 0.0\n 0.0 0.0\n"},
        {"SOIL MAIN LAYERS",
         "  1 10.0 20.0 5.0 10.0 30.0 0.5 0.0 0.0 0.0 0.0 0.0 1000.0\n"
         "  2 30.0 18.0 0.0 0.0 0.0 0.0 20.0 60.0 30.0 0.01 0.5 500.0\n"},
        {"SKIN FRICTION AND TIP RESISTANCE",
         "  1.0 0.05 25.0 1\n  1 1 0 0 0 0 0 0 1.0 0.9 0.0\n  2 1 0 0 0 0 0 0 1.0 0.9 0.0\n"},
        {"LAYER SUBDIVISION AND CODES", "  0\n  1 10.0 2 287 293 293 0\n  2 30.0 4 570 293 293 0\n"},
    };
}

inline void Replace(Sections& s, const std::string& key, const std::string& body) {
    for (auto& [k, b] : s)
        if (k == key) {
            b = body;
            return;
        }
    s.emplace_back(key, body);
}

inline std::string Description(const std::vector<Sections>& profiles, int revision) {
    std::string text = "Soil description of a test\n";
    text += revision == 5 ? "VASKOL Version: 2009-09-01\n" : "VASKOL Version: 2006-06-11\n";
    text += "* a comment line\n";
    for (const Sections& p : profiles)
        for (const auto& [key, body] : p) text += "\n " + key + "\n" + body;
    text += "END\n";
    return text;
}

inline std::string Description(const Sections& profile, int revision) {
    return Description(std::vector<Sections>{profile}, revision);
}

inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The cards of a file written by the card writer: name, numbers (count
// first), and for TSOILPRF its two text lines.
struct Card {
    std::string name;
    std::vector<double> numbers;
    std::vector<std::string> text;
};

inline std::vector<Card> Cards(const std::string& file) {
    std::istringstream in(vaskoltest::ReadText(file));
    std::vector<Card> cards;
    std::string line;
    auto scan = [](const std::string& l, std::vector<double>& n) {
        for (std::size_t at = 8; at + 16 <= l.size(); at += 16) n.push_back(std::stod(l.substr(at, 16)));
    };
    while (std::getline(in, line)) {
        Card c;
        c.name = Common::Trim(line.substr(0, 8), " ");
        scan(line, c.numbers);
        std::size_t count = c.name == "DATE" ? 4 : static_cast<std::size_t>(c.numbers.at(0));
        while (c.numbers.size() < count && std::getline(in, line)) scan(line, c.numbers);
        const int texts = c.name == "TSOILPRF" ? 2 : c.name == "DATE" ? 4 : 0;
        for (int t = 0; t < texts && std::getline(in, line); ++t) c.text.push_back(line.substr(8));
        cards.push_back(c);
    }
    return cards;
}

// A working directory with "VASKOL.INP", and a state with the run log open
// on NF18, the input on NF14 and the description imported.
struct Reading {
    testsupport::TempDir dir;
    vaskol::VaskolCommon cmn;

    explicit Reading(const std::string& text) {
        std::ofstream("VASKOL.INP") << text;
        vaskol::SetUnitsAndLimits(cmn);
        cmn.NF05 = 5;
        cmn.NF16 = 16;
        cmn.NF18 = 18;
        Common::OpenUnit(cmn, cmn.NF18, "VASKOL.MLG", "new");
        Common::OpenUnit(cmn, cmn.NF14, "VASKOL.INP", "old");
        std::istringstream in(text);
        cmn.PROFILES.Import(in, "m", "N");
    }
    // The run log so far (the unit is closed).
    std::string Log() {
        Common::CloseUnit(cmn, cmn.NF18);
        return ReadText("VASKOL.MLG");
    }
};

}  // namespace vaskoltest
