#include "tavrin/input/SuperstructureIdentification.hpp"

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

}  // namespace

int IdentificationFromCards(const Corvel::ElementModel::CardLibrary::ICardLibrary& library, std::string& text) {
    text.assign(80, ' ');
    const auto idents = library.GetCards("IDENT");
    if (idents.empty()) return 1;
    const std::string level = IdentField(idents.front(), 1, 4);
    const std::string type = IdentField(idents.front(), 2, 5);
    const auto date = library.GetTextCard("DATE", 1);
    if (date.empty()) return 2;
    std::string program(7, ' '), version(7, ' '), day(11, ' '), time(8, ' ');
    if (date.size() >= 2) {
        program = Piece(date[1], 25, 31);
        version = Piece(date[1], 53, 59);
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
