/*
 * Sets a manual clock and checks that server time follows it and that the daily refresh falls at
 * eight on the next local day.
 */
#include "app/nodes/server_time_manager.h"

#include <gtest/gtest.h>

namespace rr {
namespace {

constexpr int kHour = 3600;

TEST(ServerTime, TheDailyRefreshIsAlwaysTomorrowAtEight) {
    // One second before eight, the refresh is a day and one second away, since today's eight
    // o'clock is not chosen.
    const struct {
        LocalDateTime now;
        int secondsLeft;
    } cases[] = {
        {{2025, 3, 10, 7, 59, 59}, 24 * kHour + 1},
        {{2025, 3, 10, 8, 0, 0}, 24 * kHour},
        {{2025, 12, 31, 23, 59, 59}, 8 * kHour + 1},
    };
    const ServerTimeManager time;
    for (const auto& [now, secondsLeft] : cases) {
        const UnixTime moment = ManualClock(0, 8 * kHour).ToUnix(now);
        const ManualClock clock(moment, 8 * kHour);
        EXPECT_EQ(time.GetServerTime(), moment);
        EXPECT_EQ(time.GetDailyQuestRefreshTime() - moment, secondsLeft);
    }
}

TEST(ServerTime, TheRefreshFollowsAClockChangeInTheNight) {
    const UnixTime noon = ManualClock().ToUnix({2025, 3, 29, 12, 0, 0});
    ManualClock clock(noon);
    // The clock jumps ahead at 01:00, so noon to eight takes 19 hours instead of 20.
    clock.ChangeOffsetAt(noon + 13 * kHour, kHour);
    EXPECT_EQ(ServerTimeManager().GetDailyQuestRefreshTime() - noon, 19 * kHour);
}

}  // namespace
}  // namespace rr
