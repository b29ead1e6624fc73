/*
 * Checks frame time, whose state is static and is therefore reset before and after, and the Clock,
 * which a ManualClock replaces while it lives.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace rr {
namespace {

TEST(Time, TheDeltaIsCappedScaledAndNeverZeroWhileRealTimeRunsOn) {
    Time::Reset();
    Time::SetScale(2);
    Time::Advance(5);
    EXPECT_EQ(Time::Delta(), 2 * Time::kMaxDelta);
    EXPECT_EQ(Time::PhysicsSteps(), 10);

    Time::Advance(0);
    EXPECT_GT(Time::Delta(), 0);

    Time::SetScale(0);
    Time::Advance(1);
    EXPECT_GT(Time::Delta(), 0);
    EXPECT_NEAR(Time::Elapsed(), 2 * Time::kMaxDelta, 1e-4);
    EXPECT_EQ(Time::RealTime(), 6);
    EXPECT_EQ(Time::FrameCount(), 3);
    Time::Reset();
}

TEST(Clock, LocalTimeUsesTheOffsetInForceAtThatMoment) {
    constexpr int kHour = 3600;
    constexpr UnixTime kNewYear = 1704067200;  // 2024-01-01 00:00 UTC
    {
        ManualClock clock(kNewYear, -8 * kHour);
        clock.ChangeOffsetAt(kNewYear + 10 * kHour, -7 * kHour);
        EXPECT_EQ(Clock::Current().LocalNow(), (LocalDateTime{2023, 12, 31, 16, 0, 0}));
        // December 32 stands for January 1: 01:00 at eight hours behind UTC is kNewYear + 9 h,
        // before the change at 10 h, while 08:00 at seven behind is + 15 h.
        EXPECT_EQ(clock.ToUnix({2023, 12, 32, 1}), kNewYear + 9 * kHour);
        EXPECT_EQ(clock.ToUnix({2023, 12, 32, 8}), kNewYear + 15 * kHour);
    }
    EXPECT_NE(Clock::Current().Now(), kNewYear);
}

}  // namespace
}  // namespace rr
