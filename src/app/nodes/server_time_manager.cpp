/*
 * Both answers come from the current Clock, read anew at each call.
 */
#include "app/nodes/server_time_manager.h"

namespace rr {
namespace {

constexpr int kDailyRefreshHour = 8;

}  // namespace

UnixTime ServerTimeManager::GetServerTime() const { return Clock::Current().Now(); }

// At 03:00 on the 10th this gives 08:00 on the 11th.
UnixTime ServerTimeManager::GetDailyQuestRefreshTime() const {
    const Clock& clock = Clock::Current();
    const LocalDateTime now = clock.LocalNow();
    return clock.ToUnix({.year = now.year, .month = now.month, .day = now.day + 1, .hour = kDailyRefreshHour});
}

}  // namespace rr
