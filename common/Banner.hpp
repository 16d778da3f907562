#pragma once
// Program identification (PRGIDN) and the start banner of the run log
// (BANNER), shared by the three programs; the program name is data.
#include <fem.hpp>

#include <string>

// The identification texts, each blank-padded to its length: name (10) =
// `programName` ("Tavrin", "Nobrak", "Vaskol"), title (100) "Structure/Pile/
// Soil Interaction Analysis", version (10) "7.6.0.81", two blank fields (10
// and 100) and the build date (11) as DD-MON-YYYY.
void PRGIDN(const std::string& programName, std::string& name, std::string& title, std::string& version,
            std::string& blank1, std::string& blank2, std::string& buildDate);

// Writes the start banner to `unit`: the lettering, the program name spaced
// out, the title, the frame around them and the identification block
// (version, build date, access time from `clock`, user, computer, operating
// system, processor and adapter number). `clock` holds year, month index
// 0-11, day, hour, minute, second.
void BANNER(fem::common& cmn, int unit, const std::string& name, const std::string& title,
            const std::string& version, const std::string& buildDate, const int* clock);

namespace Common {

// The compiler's date "Feb  4 2020" as "04-FEB-2020".
std::string FormatBuildDate(const std::string& compilerDate);

// The version of the suite's programs.
inline constexpr const char* kProgramVersion = "7.6.0.81";
inline constexpr const char* kProgramTitle = "Structure/Pile/Soil Interaction Analysis";

}  // namespace Common
