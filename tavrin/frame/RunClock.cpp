/*
 * Gives the progress log the machine's clock: Now copies the six fields of Common::ReadLocalClock,
 * in order, into LocalTime, and the milliseconds come from std::chrono::steady_clock, which never
 * runs backwards.
 */
#include "tavrin/frame/RunClock.hpp"

#include "common/RunTime.hpp"

#include <chrono>

namespace Tavrin {
namespace {

class SystemClock final : public IRunClock {
public:
    LocalTime Now() const override {
        const Common::Clock c = Common::ReadLocalClock();
        LocalTime r;
        r.year = c[0];
        r.month = c[1];
        r.day = c[2];
        r.hour = c[3];
        r.minute = c[4];
        r.second = c[5];
        return r;
    }
    std::int64_t MonotonicMilliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<IRunClock> CreateSystemClock() { return std::make_shared<SystemClock>(); }

}  // namespace Tavrin
