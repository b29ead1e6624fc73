/*
 * Lets walkers loose in a Crowd and judges them by where they end up: how they part, who yields,
 * how they treat walls and what a halt does to them. Most scenes fix starts and goals so that the
 * straight way is known, and a deviation from it shows that avoidance acted. AgentTree, the search
 * for neighbors, is also checked alone against a plain scan of all agents.
 */
#include <gmock/gmock.h>

#include "crowd.h"
#include "engine/math/random.h"
#include "engine/math/rect.h"

namespace rr {
namespace {

std::vector<Vec2> Positions(const Crowd& crowd, const std::vector<Entity>& walkers) {
    std::vector<Vec2> positions;
    for (const Entity walker : walkers) positions.push_back(crowd.PositionOf(walker));
    return positions;
}

// Compares squares and takes one root at the end. With fewer than two positions there is no pair
// and the result stays huge.
float ClosestPair(const std::vector<Vec2>& positions) {
    float closestSq = kFloatMax;
    for (size_t i = 0; i < positions.size(); ++i) {
        for (size_t j = 0; j < i; ++j) closestSq = std::min(closestSq, DistanceSq(positions[i], positions[j]));
    }
    return std::sqrt(closestSq);
}

TEST(Avoidance, TwoHundredAgentsSwapSidesRoundEachOtherAndAWall) {
    constexpr int kCount = 200;
    const Rect block = Rect::FromCenter({6, 3}, {2, 2});
    Crowd crowd;
    // The corners run counter-clockwise, which puts the inside of the block to the left of each
    // edge.
    crowd.AddWall({block.min, {block.max.x, block.min.y}, block.max, {block.min.x, block.max.y}});
    std::vector<Entity> walkers;
    for (int i = 0; i < kCount; ++i) {
        // The starts lie evenly on a circle of radius 40, about 1.26 apart, and each goal is the
        // point opposite. All straight ways therefore cross in the middle, close to the block.
        const Vec2 start = Rotate({40, 0}, kTwoPi * static_cast<float>(i) / kCount);
        walkers.push_back(crowd.AddWalker(start, -start));
        crowd.world.Get<MonsterMove>(walkers.back()).distance = 0.2f;
    }

    const auto hasArrived = [&](Entity walker) {
        return glm::distance(crowd.PositionOf(walker), ToGround(crowd.world.Get<MonsterMove>(walker).targetPos)) <=
               0.2f;
    };
    float closestPair = kFloatMax, closestToWall = kFloatMax;
    // At most 1500 looks of 6 frames, or 150 seconds. The straight way of 80 units takes 40
    // seconds at speed 2, so a crowd that is merely slow still passes, and one that is stuck ends
    // the loop and fails the count below.
    for (int look = 0; look < 1500 && !std::ranges::all_of(walkers, hasArrived); ++look) {
        crowd.Run(6);
        const std::vector<Vec2> positions = Positions(crowd, walkers);
        closestPair = std::min(closestPair, ClosestPair(positions));
        for (const Vec2& at : positions)
            closestToWall = std::min(closestToWall, glm::distance(at, block.ClosestPoint(at)));
    }

    EXPECT_EQ(std::ranges::count_if(walkers, hasArrived), kCount);
    EXPECT_GT(closestPair, 1.8f * Crowd::kRadius) << "the press in the middle may squeeze them, but only a little";
    // Checks both sides: nobody comes nearer to the block than its radius, and somebody does brush
    // along it, so the wall was really in the way.
    EXPECT_NEAR(closestToWall, Crowd::kRadius, 0.01f);
}

TEST(Avoidance, ACrowdMovesAlikeOnAnyNumberOfWorkers) {
    const auto run = [](int workers) {
        // The count is set before the world exists, and the random numbers start from the same
        // seed, so the two runs differ in nothing but the workers.
        SetWorkerCount(workers);
        Crowd crowd;
        Random random(7);
        std::vector<Entity> walkers;
        for (int i = 0; i < 8000; ++i)
            walkers.push_back(crowd.AddWalker({random.NextFloat(-30, 30), random.NextFloat(-30, 30)}, {}));
        crowd.Run(4);
        // The setting outlives this world, so it is put back before other tests run.
        SetWorkerCount(0);
        return Positions(crowd, walkers);
    };
    // Compares exact floats. The result may not depend on how the agents are shared out or on the
    // order in which workers finish.
    EXPECT_TRUE(run(1) == run(4));
}

TEST(Avoidance, AgentsOnOneSpotPartWithTheLowerIdToTheLeft) {
    Crowd crowd;
    const Entity first = crowd.AddWalker({0, 0}, {0, 20});
    const Entity second = crowd.AddWalker({0, 0}, {0, 20});
    crowd.Run(30);
    // AddWalker numbers upwards, so the first has the lower id. Both head for greater y, where
    // left is lower x. Half a second must bring them nearly a full diameter apart, although their
    // offset of zero gives no direction to part in.
    EXPECT_LT(crowd.PositionOf(first).x, -0.99f * Crowd::kRadius);
    EXPECT_GT(crowd.PositionOf(second).x, 0.99f * Crowd::kRadius);
}

TEST(Avoidance, WeightsAndLayersDecideWhoYields) {
    struct Case {
        const char* name;
        void (*change)(ORCAAgent& first, ORCAAgent& second);
        bool firstYields, secondYields;
    };
    const Case cases[] = {
        {"equals", [](ORCAAgent&, ORCAAgent&) {}, true, true},
        {"one weightless", [](ORCAAgent& a, ORCAAgent&) { a.weight = 0; }, false, true},
        {"both weightless", [](ORCAAgent& a, ORCAAgent& b) { a.weight = b.weight = 0; }, false, false},
        {"one blind", [](ORCAAgent& a, ORCAAgent&) { a.maxNeighbors = 0; }, false, true},
        {"strange layer", [](ORCAAgent& a, ORCAAgent&) { a.flag = ORCAAgentFlag::Layer9; }, false, false},
        {"one disabled", [](ORCAAgent& a, ORCAAgent&) { a.enabled = false; }, false, false},
    };
    for (const Case& test : cases) {
        Crowd crowd;
        // They meet head on, each 0.1 off the middle line. That leaves 0.2 between their lines
        // where two radii need 0.6, so someone must give way. In 200 frames each can walk about
        // 6.7 of its 12 units, which takes it past the other but not to its goal; more than 0.05
        // off its own line counts as yielding.
        const Entity first = crowd.AddWalker({-3, 0.1f}, {9, 0.1f});
        const Entity second = crowd.AddWalker({3, -0.1f}, {-9, -0.1f});
        test.change(crowd.world.Get<ORCAAgent>(first), crowd.world.Get<ORCAAgent>(second));
        crowd.Run(200);
        EXPECT_EQ(crowd.PositionOf(first).y > 0.15f, test.firstYields) << test.name;
        EXPECT_EQ(crowd.PositionOf(second).y < -0.15f, test.secondYields) << test.name;
    }
}

TEST(Avoidance, AnAgentThatMayNotMoveFollowsItsTransform) {
    for (const bool byPause : {true, false}) {
        Crowd crowd;
        const Entity walker = crowd.AddWalker({0, 0}, {9, 0});
        crowd.Run(2);
        LevelGlobalData::Instance().levelPause = byPause;
        // Sets the flag only in the round without a pause, so each round has a single reason to
        // stand still.
        crowd.world.Get<ForbidFlag>(walker).SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::SkillSystem,
                                                          !byPause);
        // The ground plane is x and z, so this is the ground point (4, 5). The agent has to take
        // it over without adding a step of its own.
        crowd.world.Get<LocalTransform>(walker).position = {4, 0, 5};
        crowd.Run(2);

        const ORCAAgent& agent = crowd.world.Get<ORCAAgent>(walker);
        EXPECT_EQ(crowd.PositionOf(walker), Vec2(4, 5));
        EXPECT_EQ(agent.position, Vec2(4, 5));
        // A pause leaves the agent valid, while a forbidden move makes it invalid.
        EXPECT_EQ(agent.valid, byPause);
    }
}

TEST(AgentTree, FindsTheNearestTenAndStaysShallowWhenManyShareASpot) {
    Random random(3);
    std::vector<ORCAAgent> agents;
    AgentTree tree;
    for (int32_t id = 0; id < 10'000; ++id) {
        const Vec2 scattered(random.NextFloat(-40, 40), random.NextFloat(-40, 40));
        // Nine of ten agents share one spot, where no cut by position can separate them. A tree
        // that kept trying would grow far deeper than the limit below.
        tree.Add(agents.emplace_back(ORCAAgent{.id = id, .position = id % 10 == 0 ? scattered : Vec2(3, 4)}));
    }
    tree.Build();
    EXPECT_LT(tree.Depth(), 32);

    std::vector<AgentNeighbor> found;
    for (size_t i = 0; i < agents.size(); i += 125) {
        std::vector<float> expected, actual;
        for (const ORCAAgent& other : agents) {
            const float distanceSq = DistanceSq(agents[i].position, other.position);
            // Leaves the agent out by its id and not by distance, as thousands of others are at
            // distance 0 too. The limits 25 and 10 stand for the range of 5 and the ten neighbors
            // that an agent has by default.
            if (other.id != agents[i].id && distanceSq < 25) expected.push_back(distanceSq);
        }
        std::ranges::sort(expected);
        expected.resize(std::min<size_t>(expected.size(), 10));

        tree.FindNeighbors(agents[i], found);
        for (const AgentNeighbor& neighbor : found) actual.push_back(neighbor.distanceSq);
        // Only the expected list is sorted, so the tree must return its neighbors nearest first.
        EXPECT_EQ(actual, expected) << "agent " << i;

        // The guess is a squared distance to start the search from. Even one that is far too
        // small, such as 0, may not change which agents are found or their order, also among those
        // equally far away.
        for (const float guessSq : {0.0f, 0.5f, 4.0f}) {
            std::vector<AgentNeighbor> guessed;
            tree.FindNeighbors(agents[i], guessed, guessSq);
            EXPECT_TRUE(std::ranges::equal(guessed, found, {}, &AgentNeighbor::agent, &AgentNeighbor::agent))
                << "agent " << i << " with a guess of " << guessSq;
        }
    }
}

TEST(MonsterMove, WalksToAGoalOnItsOwnLineFacesThatWayAndIdlesThere) {
    struct Case {
        Vec2 goal;
        const char* suffix;
        Cha2DMirror mirror;
    };
    for (const Case& test : {Case{{8, 5}, "_M", Cha2DMirror::Right}, Case{{2, 5}, "_M", Cha2DMirror::Left},
                             Case{{5, 8}, "_B", Cha2DMirror::Left}, Case{{6, 2}, "_F", Cha2DMirror::Right}}) {
        Crowd crowd;
        const Entity walker = crowd.AddWalker({5, 5}, test.goal);
        crowd.world.Get<ORCAAgent>(walker).radius = 0.1f;
        crowd.Run(60);
        // Sixty frames are one second, so the walker has covered 2 of the 3 or so units to its
        // goal and is still running. The next second is more than enough for the rest.
        EXPECT_NEAR(glm::distance(crowd.PositionOf(walker), Vec2(5, 5)), Crowd::kSpeed, 0.01f);
        EXPECT_EQ(crowd.world.Get<CharacterStatus>(walker).status, CharacterStatusType::Run);
        EXPECT_EQ(crowd.world.Get<AnimCurSuffix>(walker).value, test.suffix);
        EXPECT_EQ(crowd.world.Get<Character2DMirror>(walker).mirror, test.mirror);

        crowd.Run(60);
        EXPECT_LE(glm::distance(crowd.PositionOf(walker), test.goal), 0.1f);
        EXPECT_EQ(crowd.world.Get<CharacterStatus>(walker).status, CharacterStatusType::Idle);
    }
}

TEST(MonsterMove, AUnitHeldInPlaceTurnsToItsFacingUnlessItIsDead) {
    for (const CharacterStatusType status : {CharacterStatusType::Run, CharacterStatusType::Dead}) {
        Crowd crowd;
        const Entity unit = crowd.AddWalker({0, 0}, {9, 0});
        const Quat facing = Euler({0, 90, 0});
        crowd.world.Set(unit, CharacterTypeInfo{CharacterType::Minion});
        crowd.world.Set(unit, LogicRotation{facing});
        crowd.world.Set(unit, CharacterStatus{status});
        crowd.world.Get<ForbidFlag>(unit).SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::CharacterSystem, true);
        crowd.Run(1);

        // Being held turns a running unit idle and gives it its facing at once. A dead one keeps
        // both its status and its rotation.
        const bool dead = status == CharacterStatusType::Dead;
        EXPECT_EQ(crowd.world.Get<CharacterStatus>(unit).status, dead ? status : CharacterStatusType::Idle);
        EXPECT_EQ(crowd.world.Get<LocalTransform>(unit).rotation == facing, !dead);
        EXPECT_EQ(crowd.world.Get<MonsterMove>(unit).lastPos, Vec3(0, 0, -1));
    }
}

// The level is fenced by four walls, of which these are the bottom and the left. A monster at the foot of one, or
// pressed into it, walks off to its goal: it must not be sent along the wall into the corner, out of every turret's
// reach.
TEST(MonsterMove, LeavesTheFootOfAWallThatItWasPressedAgainst) {
    for (const float height : {0.05f, -0.05f}) {
        Crowd crowd;
        crowd.AddWall({{-14, -8}, {14, -8}, {14, -7.3f}, {-14, -7.3f}});
        crowd.AddWall({{-15, -7.3f}, {-14, -7.3f}, {-14, 10}, {-15, 10}});
        // The wall's upper side is at -7.3, so the walker starts with its center 0.05 outside or
        // inside it, in both cases nearer than its radius. The goal is about 13 units away, and
        // ten seconds allow 20.
        const Entity walker = crowd.AddWalker({-10, -7.3f + height}, {0, 1.2f});
        crowd.Run(10 * 60);
        EXPECT_LT(glm::distance(crowd.PositionOf(walker), Vec2(0, 1.2f)), 0.2f) << "from " << height << " above";
    }
}

TEST(MonsterMove, SlidesRoundAFenceOfALayerItRespectsAndWalksThroughAnyOther) {
    for (const ORCAAgentFlag layer : {ORCAAgentFlag::Layer3, ORCAAgentFlag::Layer7}) {
        Crowd crowd;
        crowd.AddWall({{0, -1}, {0, 1}}, layer);
        // The straight way crosses x = 0 at 2.4 * 2 / 6 = 0.8, which is within the fence. A
        // respected fence forces the walker round its end at 1, a radius further out. The loop
        // gives up after five seconds, so a walker that is held fast fails the next check instead
        // of hanging the test.
        const Entity walker = crowd.AddWalker({-2, 0}, {4, 2.4f});
        while (crowd.PositionOf(walker).x < 0 && crowd.world.Time().elapsedTime < 5) crowd.Run(1);
        EXPECT_GE(crowd.PositionOf(walker).x, 0);
        EXPECT_NEAR(crowd.PositionOf(walker).y, layer == ORCAAgentFlag::Layer3 ? 1 + Crowd::kRadius : 0.8f, 0.05f);
    }
}

}  // namespace
}  // namespace rr
