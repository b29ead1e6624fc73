/*
 * Puts monsters in the states that walk and checks the move they ask for: the goal's x and z and
 * the distance at which to stop. No test waits for a monster to get anywhere. Instead it places
 * the monster or its target by hand between ticks and reads how the goal answers. Standing still
 * shows as a goal at the monster's own place.
 */
#include "../field.h"
#include "level/scene/level_path.h"

namespace rr {
namespace {

using namespace testing;

TEST(ChaseTargetState, FollowsItsTargetPastSmallStepsAndWalksOnWhenLeft) {
    Field field;
    const Entity unit = field.Friend({4, 0});
    const Entity monster = field.Doing(R"({"ChaseTarget": 1})", {1, 1});
    field.Tick();
    EXPECT_THAT(field.Move(monster), HeadsFor(1, 1, 0.1f));

    field.Aim(monster, unit);
    // A step of 0.05 leaves the goal at 0, while one of 0.2 is followed.
    for (const auto& [unitZ, goalZ] : {std::pair{0.0f, 0.0f}, {0.05f, 0.0f}, {0.2f, 0.2f}}) {
        field.Place(unit, {4, unitZ});
        field.Tick();
        EXPECT_THAT(field.Move(monster), HeadsFor(4, goalZ, 1.5f));
    }
    field.Leave(monster);
    EXPECT_THAT(field.Move(monster), HeadsFor(4, 0.2f, 1.5f));
}

TEST(WalkingStates, SetOutForTheirGoalAndStopWhereTheyAreLeft) {
    // From (2, 6), with the keep at (2, 0). The first draw of a tick leans a zig-zag to its negative side.
    const std::pair<std::string, Matcher<MonsterMove>> cases[] = {
        {R"({"FollowPlayer": 3})", HeadsFor(2, 0, 3)},
        {R"({"FollowPlayer": 5.6})", HeadsFor(2, 6, 0.1f)},
        {R"({"MoveAlongZ": -1})", HeadsFor(2, -1, 0.1f)},
        {R"({"MoveAlongZPingPong": [1, 0, 1, 45]})", HeadsFor(-3, 1, 0.1f)},
        {R"({"FollowPlayerPingPong": [1, 1, 0]})", HeadsFor(2, 0, 0.1f)},
        {R"({"FollowPlayerPingPong": [1, 1, 45]})", HeadsFor(8, 0, 0.1f)},
    };
    // An angle of 45 shifts the goal sideways by as much as lies ahead: 5 along z gives 2 - 5 =
    // -3, and 6 gives 2 + 6 = 8. FollowPlayer with 5.6 already counts as near from 6 away and
    // stays where it is.
    for (const auto& [state, goal] : cases) {
        Field field;
        field.Keep({2, 0});
        const Entity monster = field.Doing(state, {2, 6});
        field.Tick();
        EXPECT_THAT(field.Move(monster), goal) << state;
        EXPECT_TRUE(field.MayLeave(monster)) << state;
        field.Place(monster, {3, 5});
        field.Leave(monster);
        EXPECT_THAT(field.Move(monster), HeadsFor(3, 5, 0.1f)) << state;
    }
}

TEST(MoveAlongZState, HeadsStraightOnWhenPushedAsideUntilItHasArrived) {
    Field field;
    const Entity monster = field.Doing(R"({"MoveAlongZ": [0, 1]})", {0, 5});
    field.Tick();
    // Pushed to x = 2 while still walking, the monster takes 2 as the x of its goal. The push to 3
    // comes at z = 0.5, within the distance of 1, so it has arrived and the goal stays.
    field.Place(monster, {2, 4});
    field.Tick();
    field.Place(monster, {3, 0.5f});
    field.Tick();
    EXPECT_THAT(field.Move(monster), HeadsFor(2, 0, 0.1f));
}

TEST(ZigZagStates, ChangeSidesAtEachIntervalAndStopForGoodOnArrival) {
    for (const std::string state :
         {R"({"MoveAlongZPingPong": [0, 1, 1, 45]})", R"({"FollowPlayerPingPong": [1, 1, 45]})"}) {
        SCOPED_TRACE(state);
        Field field;
        field.Keep({});
        const Entity monster = field.Doing(state, {0, 6});
        field.Tick(3, 0.25f);
        const float side = field.Move(monster).targetPos.x / 6;
        EXPECT_NEAR(std::abs(side), 1, 1e-4f);

        // The side is random, so it was read from the first goal. The fourth tick of 0.25
        // completes the interval of 1 second, and the lean changes sign: from 4 away the goal lies
        // 4 to the other side.
        field.Place(monster, {0, 4});
        field.Tick(1, 0.25f);
        EXPECT_THAT(field.Move(monster), HeadsFor(-4 * side, 0, 0.1f));

        field.Place(monster, {0, 0.9f});
        field.Tick(1, 0.25f);
        field.Place(monster, {0, 3});
        field.Tick(8, 0.25f);
        EXPECT_THAT(field.Move(monster), HeadsFor(0, 0.9f, 0.1f));
    }
}

TEST(FollowPlayerPingPongState, KeepsItsGoalWhenItStartsOnThePlayer) {
    Field field;
    field.world.Remove<SkillAgent>(field.Keep({2, 2}));
    const Entity monster = field.Doing(R"({"FollowPlayerPingPong": [1, 1, 45]})", {2, 2});
    field.Move(monster).targetPos = {7, 0, 7};
    field.Tick();
    EXPECT_THAT(field.Move(monster), HeadsFor(7, 7, 0.1f));
}

TEST(MoveAlongPathPointState, JoinsAtTheNearestPointAndStaysOnTheLast) {
    Field field;
    field.world.Create(LevelPathID{1}, Buffer<LevelPathPoint>{{{50, 0, 50}, 1}});
    field.world.Create(LevelPathID{-1}, Buffer<LevelPathPoint>{{{0, 0, 0}, 4}, {{10, 0, 0}, 4}, {{10, 0, 10}, 4}});
    const Entity monster = field.Doing(R"("MoveAlongPathPoint")");

    // A radius of 4 is reached within 2.
    for (const auto& [place, goalZ] : {std::pair{Vec2(7, 0), 0}, {{8, 0}, 10}, {{0, 0}, 10}, {{10, 10}, 10}}) {
        // From (7, 0) the nearest point is (10, 0), 3 away and not yet reached. At (8, 0) it is,
        // so the goal becomes the last point. Going back to (0, 0) does not start the path again.
        field.Place(monster, place);
        field.Tick(2);
        EXPECT_THAT(field.Move(monster), HeadsFor(10, goalZ, 0.01f));
    }
    field.world.Set(monster, CharacterPathPointIndex{3});
    field.Tick();
    EXPECT_THAT(field.log.Errors(), ElementsAre("Invalid path point index: 3, range: 3"));
}

}  // namespace
}  // namespace rr
