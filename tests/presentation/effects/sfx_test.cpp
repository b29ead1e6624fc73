/*
 * Runs the effect systems in a small world built by hand, without a battle or real asset loading.
 * Effects are created with their template already answered, the world is stepped by fixed amounts
 * of time, and positions, facings and end flags are compared with values worked out by hand. The
 * tests cover where an effect starts, how each kind of move carries it, what ends it, and how its
 * visual is pooled. The level's pause flag lives in a process-wide object, so the fixture clears
 * that after every test.
 */
#include "presentation/effects/sfx.h"

#include <gmock/gmock.h>

#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "assets/scenes/scene_components.h"
#include "blackboard/base_vars.h"
#include "characters/character_motion.h"
#include "characters/character_rosters.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "level/level_global_data.h"
#include "presentation/effects/sfx_move.h"
#include "presentation/effects/sfx_steering.h"
#include "presentation/effects/sfx_system.h"
#include "presentation/effects/sfx_update_system.h"
#include "skills/skill_context.h"
#include "skills/special_effects_config.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

using enum SFXMoveType;

MATCHER_P3(At, x, y, z, "") { return glm::distance(arg, Vec3(x, y, z)) < 0.002f; }

// A row's trait is a mask and the enumerators are bit positions, so they must be shifted before
// they are combined with |.
constexpr int32_t Bit(ChildObjectTrait trait) { return 1 << static_cast<int32_t>(trait); }

class Effects : public testing::Test {
protected:
    // Member initialisers run before this body, so owner, target and prefab already exist here.
    // The two components in the created entity are the world's single scene settings and list of
    // the dead; EndWithWhomTheirTraitsName fetches that list as a singleton and writes to it.
    Effects() {
        CreateSystemGroups(world);
        world.Systems().Create<EntityPoolSystem>();
        world.Systems().Create<ComponentObjectPauseSystem>();
        world.Systems().Create<SFXSystem>();
        world.Systems().Create<SFXUpdateSystem>();
        world.Systems().Create<SFXOverrideUpdateSystem>();
        world.Systems().Create<SFXCurveSystem>();
        world.Create(SceneSettings{}, DeadEntityIndices{});
        world.MarkTemplate(prefab);
    }
    // Some tests finish with levelPause still set, and without this the next test would start
    // paused.
    ~Effects() override { LevelGlobalData::Instance().Dispose(); }

    // Yaw is in degrees about the vertical: 0 faces +z, 90 faces +x, 180 faces -z and 270 faces
    // -x.
    Entity Thing(Vec3 position, float yaw = 0) {
        const Entity entity = world.Create();
        AddTransform(world, entity, {position, 1, Yaw(yaw)});
        return entity;
    }

    // As the skill system makes one, with its template loaded.
    Entity Start(const SpecialEffectsConfig& row, Vec3 targetPos = Vec3(0)) {
        // Owner and target are read from the fixture when Start is called, so a test that sets
        // target to null changes only the effects it starts afterwards.
        Blackboard variables;
        variables.Set(SkillBlackboardBaseVar::BaseEntity_Target, target);
        // The pose comes first because the entity is created with it, and the move is set up last
        // because it needs the finished entity.
        const SFXPose pose = SFXSystem::InitSFXPose(world, row, owner, target, kNullEntity, targetPos);
        const Entity effect =
            world.Create(LocalTransform{pose.position, 1, pose.rotation}, SFX{}, SFXTrait{row.trait}, SFXInstance{},
                         SFXSize{row.size.value}, SFXLastOne{}, SFXRemarkName{}, SFXInstYOffset{row.yOffset},
                         SkillContext{.owner = owner}, variables, AssetLoadRequest{}, AssetLoadResult{prefab});
        SFXSystem::InitMoveComponent(effect, world, row, owner, target, targetPos, variables);
        return effect;
    }

    // Finishes effects between two updates. The job records its changes in the command buffer, so
    // Playback has to run before a test looks at the result.
    void Finish(Entity effect) {
        world.Add<SkillFinishTag>(effect);
        EntityPool pool(world);
        CommandBuffer commands(world);
        SFXFinishJob(world, pool, commands);
        commands.Playback();
    }

    // With the default step, ten frames are one second. Speeds in moveParams are thousandths of a
    // unit a second, so 10000 moves an effect 1 unit a frame.
    void Run(int frames, float seconds = 0.1f) {
        while (frames-- > 0) world.Update(seconds);
    }

    // Returns a reference, so a test can also move an entity by assigning to it.
    Vec3& Position(Entity entity) { return world.Get<LocalTransform>(entity).position; }
    Vec3 Facing(Entity entity) { return world.Get<LocalTransform>(entity).Forward(); }
    Entity Visual(Entity effect) { return world.Get<SFXInstance>(effect).instanceEntity; }
    // An ended effect is only flagged and its entity still exists; Finish is what takes it away.
    bool Ended(Entity effect) { return world.Get<SkillContext>(effect).isBreak; }

    // Must stay the first member, since the initialisers of the entities below create them in it.
    World world;
    Entity owner = Thing({0, 0, 0});
    Entity target = Thing({10, 0, 0}, 180);
    Entity prefab = Thing({0, 0, 0});
};

TEST_F(Effects, StartWhereAndHowTheirRowSays) {
    // The owner's transform still faces +z, so the expected +x in the first case can only come
    // from its LogicRotation.
    world.Add(owner, LogicRotation{Yaw(90)});
    world.Add(target, Buffer<SlotEntity>{{.name = "head", .position = {10, 0, 1}}});
    const Entity last = Thing({3, 0, 3}, 270);
    using Pos = SFXInitPosType;
    using Dir = SFXInitDirType;
    // Every expected height is 2 because yOffset is added to a start on the ground. A facing
    // toward the target position is taken from the raised start: from (10, 2, 1) to (5, 0, 5) is
    // (-5, -2, 4). From (5, 2, 5) that direction is vertical and gives no heading, so +z is
    // expected.
    const struct {
        Pos pos;
        Dir dir;
        Vec3 position, facing;
    } cases[] = {
        {Pos::Owner, Dir::OwnerSlotDir, {0, 2, 0}, {1, 0, 0}},
        {Pos::OwnerSlot, Dir::WorldZ, {0, 2, 0}, {0, 0, 1}},  // it has no such slot
        {Pos::Target, Dir::TargetDir, {10, 2, 0}, {0, 0, -1}},
        {Pos::TargetSlot, Dir::TargetPos, {10, 2, 1}, glm::normalize(Vec3(-5, -2, 4))},
        {Pos::TargetPos, Dir::TargetPos, {5, 2, 5}, {0, 0, 1}},  // straight above the point
        {Pos::CurSFX, Dir::CurSFX, {3, 2, 3}, {-1, 0, 0}},
    };
    for (const auto& [pos, dir, position, facing] : cases) {
        const SpecialEffectsConfig row{.initPos = pos, .initPosSlot = "head", .yOffset = 2, .initDir = dir};
        const SFXPose pose = SFXSystem::InitSFXPose(world, row, owner, target, last, {5, 0, 5});
        EXPECT_THAT(pose.position, At(position.x, position.y, position.z)) << static_cast<int>(pos);
        EXPECT_THAT(Forward(pose.rotation), At(facing.x, facing.y, facing.z)) << static_cast<int>(dir);
    }
}

TEST_F(Effects, FaultyRowsAreLoggedAndStayPut) {
    LogCapture log;
    // The target member keeps its old value, so the effects are started with an entity that no
    // longer exists, not with null.
    world.Destroy(target);
    const Entity effects[] = {
        Start({.id = 7, .initPos = SFXInitPosType::Target}),
        Start({.id = 8, .moveType = ParabolaToTargetPos}, {4, 0, 0}),
        Start({.id = 9, .moveType = CurveToTarget}),
        Start({.moveType = RotateFollowTarget}),
    };
    Run(3);
    for (const Entity effect : effects) EXPECT_THAT(Position(effect), At(0, 0, 0));
    // The list must match exactly and in order, so the fourth effect, which lost its target too,
    // has to stay put without logging.
    EXPECT_THAT(log.Errors(),
                testing::ElementsAre("Target entity does not exist. SFX ID: 7", "SFX duration is zero or negative: 8",
                                     "SFX curvature is zero or negative: 9"));
}

TEST_F(Effects, EachMoveTypeIsWhereItShouldBeAndHoldsThroughAPause) {
    // Flying at 4 units a second covers 2. The accelerating speeds add up to 20, times 0.1 is 2.
    // The throw lasts 60 sixtieths, so it is halfway to z -8 and at its peak of 2. A circling
    // period of 1600 is 1.6 seconds; on the fifth move the clock reads 0.4, a quarter turn. That
    // takes the first from the +z side of the target to its -x side, 3 away, and the second from
    // -x to -z, 10 away.
    const struct {
        SpecialEffectsConfig row;
        Vec3 afterHalfASecond;
    } cases[] = {
        {{.moveType = None}, {0, 0, 0}},
        {{.moveType = BindTarget}, {10, 0, 0}},
        {{.moveType = FlyToTarget, .moveParams = {4000}}, {2, 0, 0}},
        {{.moveType = FlyToTargetPos, .moveParams = {4000}}, {0, 0, -2}},
        // 2, 3, 4, 5 and 6 units a second.
        {{.moveType = AccelerarteToTarget, .moveParams = {1000, 1000}}, {2, 0, 0}},
        {{.moveType = AccelerateToTargetPos, .moveParams = {1000, 1000}}, {0, 0, -2}},
        {{.duration = {.value = 60}, .moveType = ParabolaToTargetPos, .moveParams = {2000}}, {0, 2, -4}},
        // From 90 degrees; its clock moves after it does.
        {{.moveType = RotateFollowTarget, .moveParams = {1600, 3000, 90, 1}}, {7, 0, 0}},
        {{.moveType = RotateFollowTarget, .moveParams = {1600}}, {10, 0, -10}},
    };
    std::vector<Entity> effects;
    // The target position lies along -z and the target along +x, so a move that mixed up the two
    // would end on the wrong axis.
    for (const auto& test : cases) effects.push_back(Start(test.row, {0, 0, -8}));
    Run(5);
    LevelGlobalData::Instance().levelPause = true;
    // The positions expected below are those of the first five frames; an effect that ignored the
    // pause would have gone on, the 4000 flight to x 4 instead of 2.
    Run(5);
    for (size_t i = 0; i < effects.size(); ++i) {
        const Vec3 expected = cases[i].afterHalfASecond;
        EXPECT_THAT(Position(effects[i]), At(expected.x, expected.y, expected.z)) << i;
    }
}

TEST_F(Effects, ABoundEffectRidesOnItsSlotEvenInAPause) {
    // The slot's entity faces 90 degrees and the row adds 90, so the turned effect ends up facing
    // 180, which is -z.
    const Entity muzzle = Thing({1, 0, 1}, 90);
    world.Add(owner, Buffer<SlotEntity>{{.value = muzzle, .name = "muzzle"}});
    const Entity turned = Start({.moveType = BindOwner, .moveParams = {1, 90}, .moveParamStr = "muzzle"});
    // The owner has no slot of this name, so the effect sits on the owner itself. The third value
    // keeps it from turning: it faces +z in spite of the 90.
    const Entity upright = Start({.moveType = BindOwner, .moveParams = {1, 90, 1}, .moveParamStr = "missing"});
    // Both effects start at the owner, so the move onto the muzzle must happen while the level is
    // already paused.
    LevelGlobalData::Instance().levelPause = true;
    Run(1);
    EXPECT_THAT(Position(turned), At(1, 0, 1));
    EXPECT_THAT(Facing(turned), At(0, 0, -1));
    EXPECT_THAT(Position(upright), At(0, 0, 0));
    EXPECT_THAT(Facing(upright), At(0, 0, 1));
}

TEST_F(Effects, AShotNearerThanOneStepSnapsOntoItsTargetAndArrives) {
    // At 10 units a second one frame covers 1 unit, so an unchecked step would carry the shot 0.7
    // past its target.
    Position(target) = {0.3f, 0, 0};
    for (const SFXMoveType type : {FlyToTarget, FlyToTargetPos}) {
        const Entity shot = Start({.size = {.value = 0.1f},
                                   .moveType = type,
                                   .moveParams = {10000},
                                   .trait = Bit(ChildObjectTrait::DestroyOnArrive)},
                                  Position(target));
        Run(1);
        EXPECT_THAT(Position(shot), At(0.3f, 0, 0));
        // The snap and the end are one frame apart: the shot is seen on its target before it is
        // flagged as ended.
        EXPECT_FALSE(Ended(shot));
        Run(1);
        EXPECT_TRUE(Ended(shot));
    }
}

TEST_F(Effects, AShotStopsAtItsRimAndAnArrivedThrowDropsOutOfSight) {
    // From 10 units away in steps of 1, the shot halts at 7, because one more step would leave it
    // exactly its size, 2, from the target. It has no trait that ends it on arrival, so it simply
    // waits there.
    const Entity shot = Start({.size = {.value = 2}, .moveType = FlyToTarget, .moveParams = {10000}});
    // The throw takes 30 sixtieths, half a second, and the 12 frames below last 1.2 seconds. Once
    // it has arrived only its height changes, to -999; it keeps the x and z of its landing point.
    const Entity lob = Start({.duration = {.value = 30},
                              .size = {.value = 0.1f},
                              .moveType = ParabolaToTargetPos,
                              .moveParams = {1000},
                              .trait = Bit(ChildObjectTrait::DestroyOnArrive)},
                             {0, 0, 3});
    Run(12);
    EXPECT_THAT(Position(shot), At(7, 0, 0));
    EXPECT_THAT(Position(lob), At(0, -999, 3));
    EXPECT_TRUE(Ended(lob));
}

TEST_F(Effects, AShotThatLosesItsTargetFliesOnUnderItsOverriddenFacing) {
    const Entity steady = Start({.moveType = FlyToTarget, .moveParams = {10000}});
    const Entity steered = Start({.moveType = AccelerarteToTarget, .moveParams = {10000}});
    // The override turns only the way the effect looks: it goes on along +x while facing -z. With
    // no acceleration given, this move covers 1 unit a frame, just like the steady one.
    world.Add(steered, SFXRotateOverride{.radians = kPi});
    // One frame with the target alive gives both shots their heading; the two frames after its
    // loss must add 2 more units along it.
    Run(1);
    world.Destroy(target);
    Run(2);
    EXPECT_THAT(Position(steady), At(3, 0, 0));
    EXPECT_THAT(Facing(steady), At(1, 0, 0));
    EXPECT_THAT(Position(steered), At(3, 0, 0));
    EXPECT_THAT(Facing(steered), At(0, 0, -1));
}

TEST_F(Effects, AMoveWithoutAHeadingOrAPeriodKeepsASoundPose) {
    // Effects started on the owner take over its facing of +x. A move with no speed must leave
    // that alone, even for the one whose target position lies toward +z.
    world.Get<LocalTransform>(owner).rotation = Yaw(90);
    const Entity still = Start({.moveType = FlyToTarget});
    const Entity unforced = Start({.moveType = AccelerateToTargetPos}, {0, 0, 5});
    // With a period of 0 there is no angle to work out from the clock; the effect must still keep
    // its radius, 3 units from the target at x 10.
    const Entity timeless = Start({.moveType = RotateFollowTarget, .moveParams = {0, 3000, 90, 1}});
    // It starts on the very point it should circle, so its radius is 0 and it stays there.
    const Entity centred =
        Start({.initPos = SFXInitPosType::Target, .moveType = RotateFollowTarget, .moveParams = {1000}});
    // Cleared only now, because the effects above need the target. The last one has nothing to aim
    // at and flies along its first facing, 1 unit a frame.
    target = kNullEntity;
    const Entity aimless = Start({.moveType = FlyToTarget, .moveParams = {10000}});
    Run(2);
    EXPECT_THAT(Facing(still), At(1, 0, 0));
    EXPECT_THAT(Facing(unforced), At(1, 0, 0));
    EXPECT_THAT(Position(timeless), At(13, 0, 0));
    EXPECT_THAT(Position(centred), At(10, 0, 0));
    EXPECT_THAT(Position(aimless), At(2, 0, 0));
}

TEST_F(Effects, EndWithWhomTheirTraitsName) {
    constexpr int32_t kSource = Bit(ChildObjectTrait::DestroyOnSrcDead);
    constexpr int32_t kTarget = Bit(ChildObjectTrait::DestroyOnTargetDead);
    // The dead are listed by character index, not by entity, so both need one to be recognised.
    world.Add(owner, CharacterInfo{.index = 1});
    world.Add(target, CharacterInfo{.index = 2});
    const Entity withSource = Start({.trait = kSource});
    const Entity withTarget = Start({.trait = kTarget});
    target = kNullEntity;
    // It carries both bits but has no target. The death of its owner, index 1, is not expected to
    // end it either.
    const Entity aimless = Start({.trait = kSource | kTarget});
    // A reference into the singleton, so each assignment below is what the next update reads.
    auto& dead = world.Singleton<DeadEntityIndices>()->deadEntityIndices;

    dead = {1};
    Run(1);
    EXPECT_TRUE(Ended(withSource));
    EXPECT_FALSE(Ended(withTarget));
    dead = {1, 2};
    Run(1);
    EXPECT_TRUE(Ended(withTarget));
    EXPECT_FALSE(Ended(aimless));
}

TEST_F(Effects, AVisualFollowsAtItsDrawHeightAndIsReusedEvenInTheFrameItWasGivenBack) {
    const Entity shot = Start({.moveType = FlyToTarget, .moveParams = {10000}});
    const Entity broken = Start({});
    // Flagged before its first update, so it must never be given a visual, though its name
    // component is still cleaned up.
    world.Get<SkillContext>(broken).isBreak = true;
    Run(3);
    const Entity visual = Visual(shot);
    // The shot itself is at x 3 after three frames; its visual shows the place it had one step
    // before. A row without a yOffset is drawn at height 30, while the row with 2 below is drawn
    // at 2.
    EXPECT_THAT(Position(visual), At(2, 30, 0));
    EXPECT_FALSE(Visual(broken));
    EXPECT_FALSE(world.Has<AssetLoadRequest>(shot) || world.Has<SFXRemarkName>(broken));

    // The entity held in lastOne belongs to the effect and has to go with it. The visual is only
    // disabled, so that it can be given out again.
    const Entity standIn = world.Get<SFXLastOne>(shot).lastOne = world.Create();
    Finish(shot);
    EXPECT_FALSE(world.Exists(shot) || world.Exists(standIn) || world.IsEnabled(visual));

    const Entity next = Start({.yOffset = 2});
    // Calling this one system alone leaves out the updates of all the others, so the visual must
    // be obtainable from the pool as soon as Finish has put it back.
    Frame sameFrame{world};
    world.Systems().Find<SFXSystem>()->OnUpdate(sameFrame);
    EXPECT_EQ(Visual(next), visual);
    Run(1);
    EXPECT_THAT(Position(visual), At(0, 2, 0));
}

TEST_F(Effects, ACurveKeepsEveryListedLineOnItsTargetsSlot) {
    // Both lines are named in the list, so both have to be filled; a system that stopped at the
    // first would leave the halo without points.
    prefab = LoadAuthored(world, R"({"SFXLineRenderers": {"lineRenderers": ["core", "halo"]},
                                     "/core": {"LineRenderer": {}}, "/halo": {"LineRenderer": {}}})");
    world.Add(target, Buffer<SlotEntity>{{.name = "head", .position = {15, 0, 0}}});
    const Entity arc = Start({.moveType = CurveToTarget,
                              .moveNames = {SkillBlackboardBaseVar::BaseEntity_Target},
                              .moveParams = {1, 1000, 0, 1000},
                              .moveParamStr = "head"});
    Run(1);
    // The slot moves after the first frame, so the points must be worked out anew on each update
    // and not just at the start.
    world.FindBuffer<SlotEntity>(target)->front().position = {0, 0, 15};
    Run(1);
    for (const char* name : {"core", "halo"}) {
        const auto& points = world.Get<LineRenderer>(LinkedNamed(world, Visual(arc), name)).positions;
        ASSERT_EQ(points.size(), 16u);
        EXPECT_THAT(points[0], At(0, 0, 0));
        // Sixteen points make fifteen equal spans, 1 unit each toward a slot 15 away. Point 12 is
        // at 0.8 of the way, and an arc of height 1 has 4 * 0.8 * 0.2 = 0.64 there.
        EXPECT_THAT(points[12], At(0, 0.64f, 12));
        EXPECT_THAT(points[15], At(0, 0, 15));
    }
}

TEST_F(Effects, ParticlesFreezeWhileTheLevelIsPaused) {
    // The particle system sits on the owner, which is no effect: the pause reaches it all the
    // same.
    const ParticleSystem& particles = *world.Add<ParticleSystem>(owner);
    // Paused comes first, so the second pass checks that the particles are set going again.
    for (const bool paused : {true, false}) {
        LevelGlobalData::Instance().levelPause = paused;
        Run(1);
        EXPECT_EQ(particles.IsPaused(), paused);
    }
}

}  // namespace
}  // namespace rr
