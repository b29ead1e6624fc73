/*
 * Plays flipbook clips on one entity and checks the AnimMapTimeAndLen that comes out. Play and
 * Stop just queue requests; After runs one update, which takes them and moves the time on, and
 * returns the vector. Its x is the time in the clip, y the signed length, z and w the first and
 * last frame.
 */
#include "presentation/animation/frame_animation.h"

#include <gtest/gtest.h>

#include "app/messages/system_groups.h"
#include "app/pools/entity_pool.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/render/sprite.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/animation/animation_time_system.h"
#include "presentation/animation/frame_animation_authoring.h"
#include "presentation/animation/frame_animation_system.h"

namespace rr {
namespace {

using enum AnimationWrapType;

class FrameAnimation : public testing::Test {
protected:
    FrameAnimation() {
        world.Systems().Create<AnimationTimeSystem>();
        world.Systems().Create<FrameAnimationSystem>();
        // At 30 frames per second Run and Die last 1 s and Attack 0.5 s. The empty name means that
        // nothing plays at first.
        AddFrameAnimation(world, body,
                          {"", 30, {{"Run", 10, 39, Loop}, {"Attack", 40, 54, Once}, {"Die", 60, 89, Clamp}}});
    }

    void Play(std::string_view name, int layer, float speed = 1) {
        world.Append(body, PlayAnimationRequest{name, layer, speed, 0, {}});
    }
    // A stop goes by its layer; the name does not matter here.
    void Stop(int layer) { world.Append(body, StopAnimationRequest{"whatever", layer}); }

    Vec4 After(float seconds) {
        world.Update(seconds);
        return world.Get<AnimMapTimeAndLen>(body).value;
    }

    World world;
    Entity body = world.Create();
};

TEST_F(FrameAnimation, ARepeatedRequestChangesOnlyTheSpeed) {
    EXPECT_EQ(After(0.25f), Vec4(0));
    Play("Run", 1);
    EXPECT_EQ(After(0.125f), Vec4(0.125f, -1, 10, 39));
    Play("Run", 1);
    EXPECT_EQ(After(0.125f), Vec4(0.25f, -1, 10, 39));
    // The time runs on from 0.25 while the length halves to 0.5. The mirror makes its sign
    // positive.
    Play("Run", 1, 2);
    world.Set(body, FrameMirror{true});
    EXPECT_EQ(After(0.125f), Vec4(0.375f, 0.5f, 10, 39));
}

TEST_F(FrameAnimation, ALoopDropsItsOvershootAndAClampHolds) {
    Play("Run", 1);
    EXPECT_EQ(After(0.98f).x, 0.98f);
    // 0.995 is short of the 1 s length, yet the clip already counts as over and starts again at
    // exactly 0. A clamp holds at 0.99, which is 29.7 frames in and so still frame 60 + 29 = 89; a
    // full second would be a frame too far.
    EXPECT_EQ(After(0.015f).x, 0);
    Play("Die", 1);
    EXPECT_FLOAT_EQ(After(2).x, 0.99f);
    EXPECT_EQ(FrameAt(After(2)), 89);
}

TEST_F(FrameAnimation, AHigherLayerShowsUntilItEndsWhileTheLowerRunsOn) {
    Play("Attack", 2);
    Play("Run", 1);
    EXPECT_EQ(After(0.25f), Vec4(0.25f, -0.5f, 40, 54));
    // Attack still shows in the update that reaches its end. Run has moved on unseen and appears
    // at 0.75, not at 0.
    EXPECT_EQ(After(0.25f), Vec4(0.5f, -0.5f, 40, 54));
    EXPECT_EQ(After(0.25f), Vec4(0.75f, -1, 10, 39));
}

TEST_F(FrameAnimation, StopsComeBeforePlaysAndLeaveTheLastFrame) {
    Play("Run", 1);
    After(0.5f);
    // Were the play taken first, it would be ignored as a repeat, and the stop would then leave x
    // at 0.5.
    Play("Run", 1);
    Stop(1);
    EXPECT_EQ(After(0.25f).x, 0.25f);
    Stop(1);
    EXPECT_EQ(After(0.25f), Vec4(0.25f, -1, 10, 39));
}

TEST_F(FrameAnimation, TakesRequestsButStandsStillDuringAPause) {
    AnimationTimeData::Instance().animationPause = true;
    Play("Run", 1);
    EXPECT_EQ(After(0.25f), Vec4(0, -1, 10, 39));
}

TEST_F(FrameAnimation, BadRequestsLeaveThePlayingClipAlone) {
    const LogCapture log;
    Play("Run", 1);
    After(0.25f);
    Play("Dance", 1);
    Play("", 1);
    Play("Die", 4);
    Stop(-1);
    EXPECT_EQ(After(0.25f), Vec4(0.5f, -1, 10, 39));
    After(0.25f);
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(FrameAnimation, APooledEntityComesBackAtTheStartOfItsClip) {
    CreateSystemGroups(world);
    world.Systems().Create<EntityPoolSystem>();
    world.Systems().Create<FrameAnimationRewindSystem>();
    const Entity original = body;
    body = EntityPool(world).Spawn(original);
    Play("Run", 1);
    After(0.5f);

    EntityPool(world).Despawn(original, body);
    // No new request follows: the entity keeps its clip in the pool, and just the time goes back
    // to 0.
    After(0.125f);
    ASSERT_EQ(EntityPool(world).Spawn(original), body);
    EXPECT_EQ(After(0.125f), Vec4(0.125f, -1, 10, 39));
}

}  // namespace
}  // namespace rr
