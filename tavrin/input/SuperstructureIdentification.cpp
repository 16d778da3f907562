#include "tavrin/input/SuperstructureIdentification.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "element_model/CardLibrary.hpp"
#include "tavrin/frame/ErrorReports.hpp"
#include "tavrin/frame/ProgressLog.hpp"
#include "tavrin/frame/TavrinCommon.hpp"

namespace {

// Characters first..last (from 1) of the line, blank-padded where the line
// ends inside them.
std::string Piece(const std::string& line, std::size_t first, std::size_t last) {
    std::string s = first <= line.size() ? line.substr(first - 1, last - first + 1) : std::string();
    s.resize(last - first + 1, ' ');
    return s;
}

// Field `index` of an IDENT card (values with the field count first), as the
// floor of value + 0.5, written "(iN)"; a value that is not an integer of at
// most nine digits prints as asterisks of the field's width.
std::string IdentField(const std::vector<double>& values, std::size_t index, int width) {
    const double v = index < values.size() ? values[index] : 0.0;
    const double r = std::floor(v + 0.5);
    if (!(std::fabs(r) < 1.0e9)) return std::string(static_cast<std::size_t>(width), '*');
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*lld", width, static_cast<long long>(r));
    std::string s = buffer;
    if (static_cast<int>(s.size()) > width) s = std::string(static_cast<std::size_t>(width), '*');
    return s;
}

// The program name of a DATE card's program line, in the 11 columns the
// card gives it. The cards this system writes hold "PROGRAM:  TALMO " and the
// name in columns 25-35; a card written elsewhere may put the name right
// after the label (columns 19 on: "PROGRAM:  r17d frame"). The name is the
// text after the label and the writer's "TALMO " mark, up to the "VERSION:"
// label; a line without the label gives columns 25-35.
std::string ProgramName(const std::string& line) {
    constexpr std::size_t kWidth = 11;
    const std::size_t label = line.find("PROGRAM:");
    if (label == std::string::npos) return Piece(line, 25, 35);
    std::size_t at = line.find_first_not_of(' ', label + 8);
    if (at == std::string::npos) return std::string(kWidth, ' ');
    if (line.compare(at, 6, "TALMO ") == 0) at += 6;
    std::size_t end = line.find("VERSION:", at);
    if (end == std::string::npos) end = line.size();
    std::string name = line.substr(at, std::min(end - at, kWidth));
    name.resize(kWidth, ' ');
    return name;
}

// The version of the program line in its 9 columns: after the "VERSION:"
// label and the blanks that follow it, at most the six of the cards this
// system writes (columns 53-61 there); a line without the label gives
// columns 53-61.
std::string VersionText(const std::string& line) {
    const std::size_t label = line.find("VERSION:");
    if (label == std::string::npos) return Piece(line, 53, 61);
    std::size_t at = label + 8;
    while (at < line.size() && at < label + 14 && line[at] == ' ') ++at;
    return Piece(line, at + 1, at + 9);
}

}  // namespace

int IdentificationFromCards(const Corvel::ElementModel::CardLibrary::ICardLibrary& library, std::string& text) {
    text.assign(80, ' ');
    const auto idents = library.GetCards("IDENT");
    if (idents.empty()) return 1;
    const std::string level = IdentField(idents.front(), 1, 4);
    const std::string type = IdentField(idents.front(), 2, 5);
    const auto date = library.GetTextCard("DATE", 1);
    if (date.empty()) return 2;
    // The program name and its version in full: the name's 11 columns and
    // the version's 9.
    std::string program(11, ' '), version(9, ' '), day(11, ' '), time(8, ' ');
    if (date.size() >= 2) {
        program = ProgramName(date[1]);
        version = VersionText(date[1]);
        day = Piece(date[0], 19, 29);
        time = Piece(date[0], 53, 60);
    }
    text = program + version + ", STRUCTURE, LEVEL " + level + " TYPE " + type + " OF " + day + " " + time;
    text.resize(80, ' ');
    return 0;
}

fem::str<80>& SUPIDN(fem::str<80>& buffer,
                     const std::shared_ptr<Corvel::ElementModel::CardLibrary::ICardLibrary>& library,
                     TavrinCommon& cmn) {
    std::string text(80, ' ');
    const int missing = library ? IdentificationFromCards(*library, text) : 1;
    if (missing != 0) {
        if (missing == 1) {
            ERRFAT(cmn, {""}, "'IDENT' RECORD NOT FOUND.", "WHEN READING FROM MATRIX INTERFACE FILE.", {}, {}, 0,
                   cmn.IFNAME(1, 5), 0);
        } else {
            ERRFAT(cmn, {""}, "FIRST 'DATE' AND PROGR. INFORM. NOT FOUND.", "WHEN READING FROM MATRIX INTERFACE FILE.",
                   {"DATE RECORD NO.:"}, {1}, 1, cmn.IFNAME(1, 5), 0);
        }
        PRGLOG(cmn, -1, cmn.IZERO, cmn.IZERO, 0);
    }
    buffer = text.c_str();
    fem::common_write write(cmn);
    write(cmn.NF14, "(/,' SUPERSTRUCTURE USED :',/,1x,a80)"), buffer;
    write(cmn.NF16, "(/,' SUPERSTRUCTURE USED :',/,1x,a80)"), buffer;
    return buffer;
}
