#pragma once
// Time of a run: the local clock, the month names and the start and
// termination stamps of RUNTIM. (Elapsed time of the analysis: the run clock
// of tavrin/frame/RunClock.)
#include <fem.hpp>

#include <array>
#include <optional>
#include <string>

// Fills the clock (six integers: year, month index 0-11, day, hour, minute,
// second) with the local date and time and sets status to 0. Mode 1 writes
// the "THIS RUN WAS STARTED" stamp, mode 2 the "THIS RUN WAS TERMINATED"
// stamp, to unit A when A >= 0 (unit 0 is the standard error stream) and also
// to unit B when B > 0; other modes write nothing.
void RUNTIM(fem::common& cmn, int mode, int unitA, int unitB, int& status, int* clock);

namespace Common {

using Clock = std::array<int, 6>;

// "JAN" ... "DEC" for the month index 0-11; three blanks for any other index.
std::string MonthName(int monthIndex);

// The local date and time as a clock (see RUNTIM).
Clock ReadLocalClock();

// Makes ReadLocalClock return `clock` (tests); std::nullopt returns to the
// real clock.
void SetFixedClock(std::optional<Clock> clock);

}  // namespace Common
