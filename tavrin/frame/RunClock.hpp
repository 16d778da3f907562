#pragma once
// The clock of the progress log: the local date and time for the printed
// stamps, and a monotonic count of milliseconds for the seconds used (which
// therefore stays right across midnight). Tests replace it with a fixed one.
#include <cstdint>
#include <memory>

namespace Tavrin {

struct LocalTime {
    int year = 0;
    int month = 0;  // 0 = January
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class IRunClock {
public:
    virtual ~IRunClock() = default;
    virtual LocalTime Now() const = 0;
    virtual std::int64_t MonotonicMilliseconds() const = 0;
};

// Local time of the machine (the shared run-time clock) and std::chrono::steady_clock.
std::shared_ptr<IRunClock> CreateSystemClock();

}  // namespace Tavrin
