/*
 * Reads the system's clocks and converts between Unix time and local calendar time through the
 * offset of whichever clock is asked. Current follows one global pointer, which a ManualClock
 * takes over when built and hands back when destroyed, so nested ones must end in reverse order.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace rr {
namespace {

namespace chrono = std::chrono;

class DeviceClock final : public Clock {
public:
    double SteadySeconds() const override {
        return chrono::duration<double>(chrono::steady_clock::now().time_since_epoch()).count();
    }

    UnixTime Now() const override { return chrono::system_clock::to_time_t(chrono::system_clock::now()); }

    int UtcOffsetAt(UnixTime moment) const override {
        // localtime_r need not reread the time zone by itself, so this lets a changed zone take
        // effect.
        tzset();
        const std::time_t time = moment;
        std::tm local{};
        return localtime_r(&time, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
    }
};

const DeviceClock deviceClock;
const Clock* currentClock = &deviceClock;

}  // namespace

const Clock& Clock::Current() { return *currentClock; }

LocalDateTime Clock::ToLocal(UnixTime moment) const {
    const chrono::sys_seconds shifted{chrono::seconds(moment + UtcOffsetAt(moment))};
    // Rounds down, not towards zero: second -1 at offset 0 is 23:59:59 on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(shifted);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(shifted - midnight);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(unsigned{date.month()}),
            .day = static_cast<int>(unsigned{date.day()}),
            .hour = static_cast<int>(time.hours().count()),
            .minute = static_cast<int>(time.minutes().count()),
            .second = static_cast<int>(time.seconds().count())};
}

UnixTime Clock::ToUnix(const LocalDateTime& local) const {
    // Days are added to the first of the month, so 32 January becomes 1 February. The month itself
    // must be 1 to 12.
    const chrono::sys_days firstOfMonth = chrono::year(local.year) / local.month / 1;
    const chrono::sys_seconds shifted = firstOfMonth + chrono::days(local.day - 1) + chrono::hours(local.hour) +
                                        chrono::minutes(local.minute) + chrono::seconds(local.second);
    const UnixTime asIfUtc = shifted.time_since_epoch().count();

    // The offset depends on the very moment being sought, so a first guess is corrected once.
    const UnixTime guess = asIfUtc - UtcOffsetAt(asIfUtc);
    // If -18000 becomes -14400 at M, the local time ten minutes after M reads as M-13800. The
    // first offset gives M+4200, which lies past M, so the second gives M+600.
    return asIfUtc - UtcOffsetAt(guess);
}

ManualClock::ManualClock(UnixTime now, int utcOffset)
    : replaced_(std::exchange(currentClock, this)), start_(now), offset_(utcOffset), laterOffset_(utcOffset) {}

ManualClock::~ManualClock() { currentClock = replaced_; }

void ManualClock::ChangeOffsetAt(UnixTime moment, int utcOffset) {
    changeAt_ = moment;
    laterOffset_ = utcOffset;
}

}  // namespace rr
