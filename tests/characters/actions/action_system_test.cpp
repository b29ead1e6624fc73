/*
 * Starts actions on characters in an Arena world, steps a fixed number of frames and checks the
 * resulting positions, colours, holds and messages. Start posts its actions together and already
 * runs one frame, so the frame counts below come on top of that one. A frame lasts 0.02 seconds,
 * which is what the durations and distances are worked out from. Avoidance is not part of the
 * Arena, so the test that needs it adds those systems itself.
 */
#include "characters/actions/action_system.h"

#include "characters/arena.h"
#include "characters/avoidance/obstacle_edge.h"
#include "characters/avoidance/orca_systems.h"
#include "characters/character_colors.h"
#include "characters/character_motion.h"
#include "level/control/dead_minion.h"
#include "level/level_global_data.h"
#include "skills/skill_agent.h"
#include "support/authored_entities.h"

namespace rr {
namespace {

using namespace testing;
using StraightMove = UniformStraightLineMoveActionAction;
using TimedMove = USLMoveTimeAndSpeedAction;

MATCHER_P(IsAt, place, "") { return glm::distance(arg, place) < 1e-3f; }

class Actions : public Arena {
protected:
    size_t Running(Entity character) const { return world.Get<Buffer<CharacterAction>>(character).size(); }
    float Flash(Entity character) const { return world.Get<CharacterColor>(Body(character)).color.w; }
    bool IsHeld(Entity character) const { return Forbids(character, ForbidFlagType::ForbidMove); }
};

TEST_F(Actions, ANewerOneOfAKindStopsThoseRunningButNotThoseThatCameWithIt) {
    const Entity slime = Spawn(kSlime);
    // An entity that is no character gets an action too, which must not disturb those of the
    // slime.
    Start(world.Create(), {HitColorAction{}});
    Start(slime, {HitColorAction{}, HitColorAction{}, SetAlphaAction{.fadeTime = 9}});
    Step();
    EXPECT_EQ(Running(slime), 3);

    LevelGlobalData::Instance().levelPause = true;
    Start(slime, {HitColorAction{}});
    Step(50);
    // During a pause the new flash joins the list, but nothing advances or is stopped, even after
    // 50 frames.
    EXPECT_EQ(Running(slime), 4);

    LevelGlobalData::Instance().levelPause = false;
    Step();
    // The first frame after the pause stops the two older flashes and leaves the new one and the
    // fade.
    EXPECT_EQ(Running(slime), 2);
}

TEST_F(Actions, AHitFlashDipsAndRecoversOnAPartAndOnItsBoss) {
    const auto [boss, left, right] = SpawnBoss();
    Start(right, {HitColorAction{}});
    // With the Arena's HitAlpha of 0.5 and HitDuration of 0.2, the weight changes by 0.1 a frame:
    // five frames down to 0.5, then five back up to 1.
    const std::pair<int, float> weights[] = {{1, 0.9f}, {4, 0.5f}, {3, 0.8f}, {3, 1}};
    for (const auto& [frames, weight] : weights) {
        Step(frames);
        EXPECT_NEAR(Flash(right), weight, 1e-4f);
        // The right claw is the second part, so its flash shows in the boss's CharacterColor2
        // while CharacterColor1 stays at 1.
        EXPECT_NEAR(world.Get<CharacterColor2>(Body(boss)).color.w, weight, 1e-4f);
        EXPECT_EQ(world.Get<CharacterColor1>(Body(boss)).color.w, 1);
    }
    EXPECT_EQ(Running(right), 0);
}

TEST_F(Actions, AFadeReachesEveryRenderer) {
    const Entity slime = Spawn(kSlime);
    const auto alpha = [&](const char* node) {
        return world.Get<CharacterBaseColor>(LinkedNamed(world, slime, node)).color.w;
    };
    Start(slime, {SetAlphaAction{.fadeTime = 0.2f, .fromAlpha = 1, .toAlpha = 0}});
    Step(5);
    EXPECT_NEAR(alpha("body"), 0.5f, 1e-4f);
    EXPECT_NEAR(alpha("cape"), 0.5f, 1e-4f);

    // A fade time of zero sets the target value and ends within the same frame.
    Start(slime, {SetAlphaAction{.fadeTime = 0, .toAlpha = 0.25f}});
    Step();
    EXPECT_EQ(alpha("cape"), 0.25f);
    EXPECT_EQ(Running(slime), 0);
}

TEST_F(Actions, ForcedMovesLeaveTheCharacterStandingWhereTheyEnd) {
    world.Systems().Create<ORCAObstacleSystem>();
    world.Systems().Create<ORCASimulatorSystem>();  // which must undo no step, not even the last
    const Entity magnet = Spawn(kElite, {0, 0, -2.45f});
    // Height in a direction or goal is ignored. Moves end on whole steps: 0.19 seconds at speed 10
    // takes ten frames of 0.2, which gives 2. An attraction stops once the goal is within the
    // slime's radius of 0.5, so 3.45 ends at 3, and a target entity takes precedence over
    // targetPos.
    const struct {
        ActionPayload move;
        Vec3 end;
        bool holds;
    } cases[] = {
        {StraightMove{.maxDistance = 1.9f, .speed = 5, .direction = {2, 9, 0}}, {2, 0, 0}, true},
        {TimedMove{.duration = 0.19f, .speed = 10, .direction = {0, 9, 1}}, {0, 0, 2}, true},
        {AttractMoveAction{.duration = 0.9f, .speed = 5, .targetPos = {3.45f, 7, 0}}, {3, 0, 0}, true},
        {AttractMoveAction{.duration = 0.9f, .speed = 5, .target = magnet, .targetPos = {9, 0, 9}}, {0, 0, -2}, true},
        {AttractMoveAction{.duration = 0.9f, .speed = 5}, {0, 0, 0}, true},
        {ParabolicMoveAction{.targetPos = {4, 0, 4}, .relH = 2, .time = 0.5f}, {4, 0, 4}, false},
        {ParabolicMoveAction{.targetPos = {4, 0, 4}, .relH = 2, .time = 0}, {4, 0, 4}, false},
    };
    for (const auto& [move, end, holds] : cases) {
        SCOPED_TRACE(move.index());
        const Entity slime = Spawn(kSlime);
        ASSERT_TRUE(world.Get<ORCAAgent>(slime).valid);
        // A far walking goal shows that the forced move replaces it with its end point; otherwise
        // the slime would walk off when released.
        world.Get<MonsterMove>(slime).targetPos = {-9, 0, -9};
        Start(slime, {move});
        Step(2);
        EXPECT_EQ(IsHeld(slime), holds);
        Step(50);
        EXPECT_THAT(Position(slime), IsAt(end));
        EXPECT_EQ(world.Get<MonsterMove>(slime).targetPos, Position(slime));
        EXPECT_FALSE(IsHeld(slime));
    }
}

TEST_F(Actions, AnAttractionRightOnItsGoalPullsOneWithoutARadiusAlongTheDiagonal) {
    const Entity slime = Spawn(kSlime);
    // With its usual radius the slime would count as arrived and stay where it is, as in the
    // attraction without a goal above.
    world.Get<SkillAgent>(slime).radius = 0;
    Start(slime, {AttractMoveAction{.duration = 0.05f, .speed = 5}});
    Step(1);
    const Vec3 moved = Position(slime);
    EXPECT_GT(moved.x, 0);
    EXPECT_FLOAT_EQ(moved.x, moved.z);
}

TEST_F(Actions, AJumpPeaksHalfWay) {
    const Entity slime = Spawn(kSlime, {1, 0, 0});
    Start(slime, {ParabolicMoveAction{.startPos = {1, 0, 0}, .targetPos = {1, 0, 4}, .relH = 2, .time = 0.4f}});
    // Ten frames are 0.2 of the 0.4 seconds, so the slime is half way along z and at the full
    // height of 2.
    Step(10);
    EXPECT_THAT(Position(slime), IsAt(Vec3(1, 2, 2)));
}

TEST_F(Actions, AForcedMoveSlidesAlongAWallThatStopsItsLayer) {
    world.Singleton<NeighborsEdge>()->neighborsEdge = {{{1.03f, -50, 1.03f, 50}, ORCAAgentFlag::Layer3}};
    world.Singleton<ORCAFlagLut>()->Add(ORCAAgentFlag::Layer3, ORCAAgentFlag::Layer2);
    for (const auto camp : {CharacterCamp::Enemy, CharacterCamp::Friend}) {
        const Entity slime = Spawn({.id = kSlime, .camp = camp});
        Start(slime, {TimedMove{.duration = 0.39f, .speed = 5, .direction = {1, 0, -0.5f}}});
        Step(30);
        // The friend is not stopped and covers 20 steps of (0.1, -0.05). The enemy reaches x = 1
        // after ten steps, at z = -0.5, then slides ten steps of 0.1 along the wall to -1.5.
        EXPECT_THAT(Position(slime), IsAt(camp == CharacterCamp::Enemy ? Vec3(1, 0, -1.5f) : Vec3(2, 0, -1)));
    }
}

TEST_F(Actions, WalkingStaysHeldUntilTheLastForcedMoveEnds) {
    const TimedMove longMove{.duration = 0.5f, .speed = 1, .direction = {1, 0, 0}};
    // The first is replaced by the newer move of its kind, and the second runs out by itself. In
    // neither case may its end release the hold of the move still running.
    const ActionPayload earlierMoves[] = {longMove, AttractMoveAction{.duration = 0.1f}};
    for (const ActionPayload& earlier : earlierMoves) {
        const Entity slime = Spawn(kSlime);
        Start(slime, {earlier});
        Start(slime, {longMove});
        Step(10);
        EXPECT_EQ(Running(slime), 1);
        EXPECT_TRUE(IsHeld(slime));
        Step(20);
        EXPECT_FALSE(IsHeld(slime));
    }
}

TEST_F(Actions, AUnitsWaitForRevivalHidesItAndTellsTheLevel) {
    const Entity unit = SpawnUnit();
    Start(unit, {MinionDeadAction{.duration = 0.1f}});
    Step(kDeathFrames);
    EXPECT_EQ(Position(unit).y, -100);
    EXPECT_THAT(Posted<MinionDeadMsg>(EventIDs::EventMinionDead), ElementsAre(FieldsAre(unit)));
}

}  // namespace
}  // namespace rr
