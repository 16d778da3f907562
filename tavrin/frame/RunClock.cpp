#include "tavrin/frame/RunClock.hpp"

#include <chrono>
#include <ctime>

namespace Tavrin {
namespace {

class SystemClock final : public IRunClock {
public:
    LocalTime Now() const override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        LocalTime r;
        r.year = tm.tm_year + 1900;
        r.month = tm.tm_mon;
        r.day = tm.tm_mday;
        r.hour = tm.tm_hour;
        r.minute = tm.tm_min;
        r.second = tm.tm_sec;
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
