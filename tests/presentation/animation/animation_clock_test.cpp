/*
 * Checks two pieces of state that outlive a world: the animation clock, which a system starts,
 * advances and resets, and the function through which AnimationGlobal loads assets.
 */
#include <gmock/gmock.h>

#include "engine/ecs/ecs.h"
#include "engine/render/sprite.h"
#include "presentation/animation/animation_global.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/animation_time_system.h"

namespace rr {
namespace {

TEST(AnimationClock, StartsAtTheWorldsTimeAndStandsStillDuringAPause) {
    AnimationTimeData& clock = AnimationTimeData::Instance();
    World world;
    world.Update(3);
    clock.animationPause = true;
    world.Systems().Create<AnimationTimeSystem>();
    EXPECT_FALSE(clock.animationPause);
    EXPECT_EQ(clock.ElapsedTime(), 3);

    // The update in which a pause begins still counts, so 3.5 becomes 4 before the clock stops.
    // Five of the eight updates add their 0.5: 3 + 2.5 = 5.5.
    std::vector<float> times;
    for (const bool pause : {false, true, true, true, false, true, true, false}) {
        clock.animationPause = pause;
        world.Update(0.5f);
        times.push_back(clock.ElapsedTime());
    }
    EXPECT_THAT(times, testing::ElementsAre(3.5f, 4, 4, 4, 4.5f, 5, 5, 5.5f));

    // The clock is shared between worlds, so the system clears it when it goes.
    world.Systems().Destroy<AnimationTimeSystem>();
    EXPECT_EQ(clock.time, 0);
    EXPECT_EQ(clock.totalPauseTime, 0);
}

TEST(AnimationGlobal, LoadsOnlyWithAFunctionAndOnlyTheTypeAskedFor) {
    const LogCapture log;
    AnimationGlobal::loadFunction = [](const std::string&) { return std::make_shared<Flipbook>(); };
    EXPECT_TRUE(AnimationGlobal::Load<Flipbook>("walk"));
    // The wrong type gives nothing and logs nothing; the one error below comes from the missing
    // function.
    EXPECT_FALSE(AnimationGlobal::Load<Sprite>("walk"));

    AnimationGlobal::loadFunction = nullptr;
    EXPECT_FALSE(AnimationGlobal::Load<Flipbook>("walk"));
    EXPECT_THAT(log.Errors(), testing::ElementsAre("[AnimationGlobal.Load<T>] loadFunction is null!"));
}

}  // namespace
}  // namespace rr
