/*
 * Tests what is drawn for a character: the clips asked of its body, its mirroring, its height by
 * depth, its shadow and the conversion of authored bodies. The view systems read the character's
 * status, facing and location and write to the body, a separate linked entity, so the checks
 * mostly look there. The pause is shared state: it stops heights from changing and also halts the
 * animation clock.
 */
#include "characters/arena.h"
#include "characters/character_motion.h"
#include "characters/view/character_localmotion_system.h"
#include "characters/view/low_device_systems.h"
#include "level/level_global_data.h"
#include "presentation/animation/animation_requests.h"
#include "presentation/animation/animation_time_data.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

using namespace testing;

class CharacterView : public Arena {
protected:
    // What the body has been asked for since the last call, with the speeds.
    std::vector<std::pair<std::string, float>> TakeClips(Entity character) {
        std::vector<std::pair<std::string, float>> clips;
        for (const auto& request : world.Get<Buffer<PlayAnimationRequest>>(Body(character))) {
            clips.emplace_back(request.animationName.Str(), request.speed);
        }
        // Puts an empty buffer in place of the old one, so the next call returns newer requests
        // alone.
        world.AddBuffer<PlayAnimationRequest>(Body(character));
        return clips;
    }
};

TEST_F(CharacterView, AClipIsAskedForOnceForEachChangeOfStatusOrSpeed) {
    const Entity slime = Spawn(kSlime);
    world.Set(slime, AnimCurSuffix{"_B"});
    world.Get<CharacterStatus>(slime).status = CharacterStatusType::Run;
    // Three steps in the same status must give one request, as must the three after each later
    // change.
    Step(3);
    world.Get<LocalmotionSpeed>(slime).value = 0.5f;
    Step(3);
    Kill(slime);
    Step(3);
    // The suffix applies to the run clip but not to Die, which also plays at full speed although
    // the run had been slowed to 0.5.
    EXPECT_THAT(TakeClips(slime), ElementsAre(Pair("Idle", 1), Pair("Run_B", 1), Pair("Run_B", 0.5f), Pair("Die", 1)));
}

TEST_F(CharacterView, OtherKindsOfBodyAreAskedByPath) {
    const Entity slime = Spawn(kSlime);
    // Throws away the Idle that was asked for at spawning, so the list below holds just the two
    // paths.
    TakeClips(slime);
    for (const bool animMap : {true, false}) {
        // In the first pass both kinds are switched on, and the animation map must win over the
        // frame animation. With both off, the path leads to an animation asset.
        world.Set(slime, CharacterBody{.animMap = animMap, .frameAnim = animMap, .body = Body(slime)});
        world.Set(slime, CharacterStatus{animMap ? CharacterStatusType::Run : CharacterStatusType::Idle});
        Step();
    }
    EXPECT_THAT(TakeClips(slime), ElementsAre(Key("Assets/Bundles/AnimMaps/Mob/Mob&Run.AnimMap.asset"),
                                              Key("Assets/Bundles/AnimationAssets/Mob/Mob&Idle.asset")));
}

TEST_F(CharacterView, ABodyIsMirroredToTheRightAndTurnsOverInEveryUpdateWithoutAFacing) {
    const Entity slime = Spawn(kSlime);
    using enum Cha2DMirror;
    // Starting from false, a facing of None turns the body over in each update: true, then false.
    // Right always gives true and Left always false, and the next None starts from whichever was
    // set last.
    const std::pair<Cha2DMirror, bool> frames[] = {{None, true},  {None, false}, {Right, true}, {Right, true},
                                                   {None, false}, {Left, false}, {Left, false}, {None, true}};
    world.Set(Body(slime), FrameMirror{false});
    for (const auto& [facing, mirrored] : frames) {
        world.Set(slime, Character2DMirror{facing});
        Step();
        EXPECT_EQ(world.Get<FrameMirror>(Body(slime)).value, mirrored);
    }
}

TEST_F(CharacterView, BodiesAreLiftedIntoTheirBandsByDepth) {
    tables.Put<ExcelCharacterList>("id=2 scale=2");
    const struct {
        int id;
        SpaceType space;
        float z;
        float height;
    } cases[] = {{kSlime, SpaceType::Ground, 0, 15},
                 {kSlime, SpaceType::Ground, 15, 12.5f},
                 {kTurret, SpaceType::Ground, 0, 20},
                 {kSlime, SpaceType::Sky, -30, 50},
                 {kSlime, SpaceType::Underfoot, -9, 10}};
    for (const auto& [id, space, z, height] : cases) {
        const Entity character = SpawnUnit({.id = id, .markerSpawner = {.position = {1, 0, z}}});
        world.Set(character, SpaceLocation{space});
        Step();
        EXPECT_EQ(Position(Body(character)), Vec3(1, height, z));
    }
}

TEST_F(CharacterView, APauseOrAFlatScaleKeepsTheHeightAndRemovalHidesAtOnce) {
    const Entity slime = Spawn(kSlime);
    // Held by reference, so each later read sees what the latest step has written.
    const auto& body = world.Get<LocalTransform>(Body(slime));
    // A scale of zero cannot be divided by when working out the body's local height, so the height
    // from before must remain.
    world.Get<LocalTransform>(slime).scale = 0;
    Step(3);
    EXPECT_EQ(body.position.y, 15);

    world.Get<LocalTransform>(slime).scale = 1;
    world.SetComponentEnabled<ForceDead>(slime, true);
    // The removal is already marked in the paused step, yet the body stays at 15. The first step
    // after the pause moves it to -100, out of sight.
    for (const bool paused : {true, false}) {
        LevelGlobalData::Instance().levelPause = paused;
        Step();
        EXPECT_EQ(body.position.y, paused ? 15 : -100);
        EXPECT_EQ(AnimationTimeData::Instance().animationPause, paused);
    }
}

TEST_F(CharacterView, LeavingALevelWhilePausedLetsTheAnimationClockGoOn) {
    LevelGlobalData::Instance().levelPause = true;
    Step();
    ASSERT_TRUE(AnimationTimeData::Instance().animationPause);
    // The clock's pause flag lives outside the system and would outlast it, leaving the next
    // level's animations frozen, so destroying the system has to clear it.
    world.Systems().Destroy<CharacterLocalmotionSystem>();
    EXPECT_FALSE(AnimationTimeData::Instance().animationPause);
}

TEST_F(CharacterView, OnlyALowDeviceHidesShadows) {
    EXPECT_TRUE(world.IsEnabled(LinkedNamed(world, Spawn(kSlime), "shadow")));

    // No compute buffers in the vertex stage makes this a low device for the rest of the test. It
    // is set before the spawn, so the new slime is marked and loses its shadow.
    const ScopedDeviceFacts low({.maxComputeBufferInputsVertex = 0});
    const Entity slime = Spawn(kSlime);
    Step();
    EXPECT_FALSE(world.IsEnabled(LinkedNamed(world, slime, "shadow")));
    EXPECT_TRUE(world.Has<CharacterLowDevice>(slime));
}

TEST(CharacterAuthoring, RefusesAMissingBody) {
    World world;
    // A body is required, so its absence throws, while a renderer node that draws nothing is
    // merely logged and left out.
    EXPECT_THAT([&] { LoadAuthored(world, R"({"CharacterBodyAuthoring": {}})"); },
                ThrowsMessage<std::exception>(HasSubstr("names no body")));
}

TEST(CharacterAuthoring, ARendererNodeThatDrawsNothingIsLoggedAndTheRestConverts) {
    World world;
    const LogCapture log;
    const Entity character = LoadAuthored(world, R"({"CharacterBodyAuthoring": {"body": "body"}, "MonsterAuthoring": {},
        "/body": {"SpriteRenderer": {}, "CharacterRendererAuthoring": {}},
        "/hat": {"CharacterRendererAuthoring": {}}})");
    EXPECT_THAT(log.Errors(), ElementsAre("[CharacterBodyPartBaker.Bake] hat does not contain Renderer!"));
    EXPECT_THAT(world.Get<Buffer<CharacterRenderer>>(character),
                ElementsAre(Field(&CharacterRenderer::entity, LinkedNamed(world, character, "body"))));
    // These come from the rest of the conversion and show that it went on after the logged node.
    EXPECT_TRUE(world.Has<AnimSuffix>(character) && world.Has<Buffer<SlotEntity>>(character));
}

}  // namespace
}  // namespace rr
