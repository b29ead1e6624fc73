/*
 * Checks the lerp factor by itself against a table of times, then runs an authored hierarchy of
 * tweens through whole frames. The second test works by arithmetic on the clock: each frame is
 * given an exact length, so a position tells how much time was counted.
 */
#include "presentation/tweens/tween_system.h"

#include <gtest/gtest.h>

#include "engine/ecs/transform.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"
#include "presentation/tweens/tween_base_color.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

TEST(EntityTweens, WrapAsAuthored) {
    using enum TweenWrapType;
    const struct {
        float time, duration, delay;
        TweenWrapType wrap;
        // The expected factor. With a duration of 2 and a delay of 1, time 2 gives (2 - 1) / 2 =
        // 0.5, while 0.9 is still in the delay and 9 is held at the end. A ping-pong of 1 is a
        // quarter of the way back at 1.25, hence 0.75. A duration of zero gives 0 at any time.
        float k;
    } cases[] = {{0.9f, 2, 1, Clamp, 0},
                 {2, 2, 1, Clamp, 0.5f},
                 {9, 2, 1, Clamp, 1},
                 {1.25f, 1, 0, PingPong, 0.75f},
                 {2.25f, 1, 0, PingPong, 0.25f},
                 {1.5f, 1, 0, Loop, 0.5f},
                 {5, 0, 0, Clamp, 0},
                 // 1.5 is just short of five laps of 0.3f: the tween is at the end of its fifth, about to turn back.
                 {1.5f, 0.3f, 0, PingPong, 1}};
    for (const auto& [time, duration, delay, wrap, k] : cases) {
        EXPECT_NEAR(TweenSystem::GetLerpT(time, duration, delay, wrap), k, 1e-5f) << time;
    }
}

TEST(EntityTweens, ShareAClockThatStopsInAPauseAndRewindsWhileDisabled) {
    World world;
    CreateSystemGroups(world);
    world.Systems().Create<TweenSystem>();
    const Entity root = world.Instantiate(LoadAuthored(world, R"({
        "PositionTweenAuthoring": {"duration": 1, "endPos": [8, 0, 0]},
        "AlphaTweenAuthoringAuthoring": {"duration": 1, "startAlpha": 1, "main": false},
        "/wheel": {"RotationTweenAuthoringAuthoring": {"duration": 0.5, "endEuler": [0, 90, 0]}},
        "/sign": {"rotation": 40, "BillboardAuthoring": {}}})"));
    const auto yawOf = [&](const char* name) {
        return YawOf(world.Get<LocalTransform>(LinkedNamed(world, root, name)).rotation);
    };

    world.Update(0.25f);
    LevelGlobalData::Instance().levelPause = true;
    world.Update(0.25f);
    // The level data is shared through Instance(), so the pause has to be gone before the later
    // frames and other tests.
    LevelGlobalData::Instance().Dispose();
    // Only the first 0.25 s counted: 8 * 0.25 = 2. With the paused frame it would be 4.
    EXPECT_EQ(world.Get<LocalTransform>(root).position, Vec3(2, 0, 0));
    EXPECT_EQ(world.Get<TweenBaseColor>(root).color, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(yawOf("wheel"), 45, 0.01f);
    EXPECT_EQ(yawOf("sign"), 0);

    world.SetEnabled(root, false);
    world.Update(0.25f);
    world.SetEnabled(root, true);
    world.Update(0.125f);
    // 8 * 0.125 = 1, so the clock began again from zero. Had it merely stopped at 0.25 while
    // disabled, x would be 3.
    EXPECT_EQ(world.Get<LocalTransform>(root).position, Vec3(1, 0, 0));
}

}  // namespace
}  // namespace rr
