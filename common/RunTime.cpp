/*
 * Reads the local date and time, or the clock fixed by SetFixedClock, and RUNTIM writes it as a
 * start or termination stamp to up to two units.
 */
#include "common/RunTime.hpp"

#include "common/FemRuntime.hpp"

#include <ctime>

namespace {

// When set, ReadLocalClock returns this instead of the system time.
std::optional<Common::Clock> fixedClock;

}  // namespace

namespace Common {

std::string MonthName(int monthIndex) {
    static const char* const names[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (monthIndex < 0 || monthIndex > 11) return "   ";
    return names[monthIndex];
}

Clock ReadLocalClock() {
    if (fixedClock) return *fixedClock;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900, and tm_mon stays 0-11 so that it can serve as MonthName's index.
    return Clock{local.tm_year + 1900, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetFixedClock(std::optional<Clock> clock) {
    fixedClock = clock;
}

}  // namespace Common

void RUNTIM(fem::common& cmn, int mode, int unitA, int unitB, int& status, int* clock) {
    const Common::Clock c = Common::ReadLocalClock();
    for (int i = 0; i < 6; ++i) clock[i] = c[static_cast<std::size_t>(i)];
    status = 0;
    const char* format = nullptr;
    if (mode == 1) {
        format = "(/,' THIS RUN WAS STARTED :  ',2i1,'-',a3,'-',i4,'  AT  ',2i1,':',2i1,':',2i1,' HOURS')";
    } else if (mode == 2) {
        format = "(/,' THIS RUN WAS TERMINATED :  ',2i1,'-',a3,'-',i4,'  AT',2x,2i1,':',2i1,':',2i1,' HOURS')";
    } else {
        return;
    }
    const std::string month = Common::MonthName(c[1]);
    auto stamp = [&](int unit) {
        fem::common_write write(cmn);
        // Each two-digit field is written as two single digits under 2i1, so day 5 prints as "05".
        write(unit, format), c[2] / 10, c[2] % 10, Common::Text(month), c[0], c[3] / 10, c[3] % 10, c[4] / 10,
            c[4] % 10, c[5] / 10, c[5] % 10;
    };
    // Unit A accepts 0 but unit B does not, so a B of 0 gives a single stamp.
    if (unitA >= 0) stamp(unitA);
    if (unitB > 0) stamp(unitB);
}
