/*
 * Runs TrainSystem on a small square track without a battle. The fixture sets the constants, Start
 * creates the system and the track, and AnswerChassisRequests takes the part of the asset loader.
 * Positions are fractions of the loop, so they wrap at 1, and carriages trail the head at a fixed
 * spacing. Most tests set the head or the bonus by hand and then check one or a few updates.
 * Constants that a test changes have to be set before Start.
 */
#include "level/train/train_system.h"

#include <gmock/gmock.h>

#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "engine/core/log.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"
#include "level/train/track.h"
#include "level/train/train_match_system.h"
#include "level/train/train_system_extensions.h"
#include "support/test_tables.h"

namespace rr {
namespace {

using namespace testing;
using namespace TrainSystemExtensions;

// A square of side 10, so that at the base speed of 2 the head covers 0.05 of the loop in a second.
class Train : public Test {
protected:
    Train() {
        tables.Constant("TrainBaseSpeed", "int", "2000");
        tables.Constant("TrainChassis01", "string", "Cart");
        CreateSystemGroups(world);
        world.Systems().Create<EntityPoolSystem>();
    }
    // The pause flag lives in a singleton and would otherwise reach the next test.
    ~Train() override { LevelGlobalData::Instance().Dispose(); }

    void Start() {
        world.Systems().Create<TrainSystem>();
        track = world.Create(
            TrainTrackLength{40}, TrainTrackNodeTDiff{0.1f}, TrainTrackNodeRadius{1},
            Buffer<TrainTrackNode>{
                {{0, 0, 0}, 0}, {{0, 0, 10}, 0.25f}, {{10, 0, 10}, 0.5f}, {{10, 0, 0}, 0.75f}, {{0, 0, 0}, 1}});
    }

    void AnswerChassisRequests() {
        // The prefab is made once, so that later answers name the same template and the pool can
        // hand out a chassis again.
        if (!prefab) {
            const Entity body = world.Create(LocalTransform{});
            prefab = world.Create(LocalTransform{}, Buffer<TrainNodeRenderer>{{body}});
            world.Add(prefab, Buffer<LinkedEntity>{{prefab}, {body}});
            world.MarkTemplate(prefab);
        }
        for (const Entity request : world.Each<AssetLoadRequest>().Entities())
            world.Add(request, AssetLoadResult{prefab});
    }

    float& Head() { return world.Singleton<TrainCurT>()->t; }
    int32_t& Bonus() { return world.Singleton<TrainSpeedPct>()->speedPct; }
    float& T(Entity carriage) { return world.Get<TrainNodeCurT>(carriage).t; }
    LocalTransform& Pose(Entity entity) { return world.Get<LocalTransform>(entity); }

    TestTables tables;
    LogCapture log;
    World world;
    Entity track;
    Entity prefab;
};

TEST_F(Train, RunsAtItsBaseSpeedWithItsBonusButNeverBelowTheFloor) {
    tables.Constant("TrainMinSpeed", "int", "300");
    Start();
    Bonus() = 500;
    Head() = 0.95f;
    world.Update(1);
    // The bonus raises the speed to 2 * 1.5 = 3, which is 3 / 40 = 0.075 of the loop. From 0.95
    // that passes the seam and ends at 0.025.
    EXPECT_NEAR(Head(), 0.025f, 1e-6f);
    EXPECT_THAT(world.Singleton<TrainProperties>()->properties, ElementsAre(3000, 2000, 500, 0, 0, 0, 0));

    Bonus() = -1000;
    world.Update(1);
    // A bonus of -1000 cancels the whole base speed, so the minimum of 300 applies.
    EXPECT_FLOAT_EQ(world.Systems().Find<TrainSystem>()->speedValue, 0.3f);
}

TEST_F(Train, StaysOnTheLoopWhenItRunsBackwards) {
    Start();
    Bonus() = -2000;
    world.Update(1);
    // The speed becomes 2 * (1 - 2) = -2, and a step of -0.05 from 0 wraps to 0.95.
    EXPECT_FLOAT_EQ(Head(), 0.95f);
}

TEST_F(Train, IsAbsentWithoutABaseSpeed) {
    // The constant exists but as a float, and the system reports it as not set.
    tables.Constant("TrainBaseSpeed", "float", "1");
    Start();
    world.Update(1);
    EXPECT_FALSE(AddTrainNode(world, 1, 0, 4));
    EXPECT_THAT(log.Errors(), ElementsAre("GlobalConstant TrainBaseSpeed is not set"));
    // The carriage is made before the train is looked for, and stays with the place it was asked for.
    const std::vector<Entity> made = world.Each<const TrainNodeIndex>().Entities();
    ASSERT_THAT(made, SizeIs(1));
    EXPECT_EQ(world.Name(made[0]), "TrainNode");
    EXPECT_EQ(world.Get<TrainNodeIndex>(made[0]).index, 4);
}

TEST_F(Train, CarriagesCloseOnTheirPlacesEvenWhileTheHeadIsPaused) {
    Start();
    const Entity carriage = AddTrainNode(world, 1, 0);
    LevelGlobalData::Instance().levelPause = true;

    // A step is 0.001, and a carriage hurries from 0.0075 away.
    const struct {
        float head, from, to;
    } cases[] = {
        {0.5f, 0.493f, 0.494f},  {0.5f, 0.492f, 0.497f},  {0.5f, 0.6f, 0.595f},        {0.5f, 0.4995f, 0.5f},
        {0.02f, 0.998f, 0.003f}, {0.98f, 0.002f, 0.997f}, {0.0002f, 0.9999f, 0.0002f},
    };
    // In 0.02 seconds the train covers 0.02 * 2 / 40 = 0.001. From 0.493 the gap of 0.007 takes
    // that plain step, while from 0.492 the gap of 0.008 takes one of 0.005. From 0.4995 less than
    // a step is left, so the carriage stops on its place. The last three cases cross the seam by
    // the shorter way.
    for (const auto& [head, from, to] : cases) {
        Head() = head;
        T(carriage) = from;
        world.Update(0.02f);
        EXPECT_NEAR(T(carriage), to, 1e-6f) << from;
        EXPECT_EQ(Head(), head);
    }
}

TEST_F(Train, ASlideTakesTheShortWayAcrossTheSeamAndEndsOnItsTarget) {
    Start();
    Head() = 0.05f;
    const Entity target = AddTrainNode(world, 1, 0);
    const Entity slider = AddTrainNode(world, 1, 0);
    LevelGlobalData::Instance().levelPause = true;
    world.Update(0.1f);
    // The fixture does not register this system, so the slide runs in TrainSystem and no merge
    // follows it.
    TrainMatchSystem().StartMatch(world, {.targetEntity = target, .others = {slider}});

    // Each update covers a share of the gap that is left, equal to the time so far over 0.5
    // seconds. The gap of 0.1 shrinks by 0, 0.2, 0.4, 0.6 and 0.8 of itself, and then closes.
    for (const float expected : {0.95f, 0.97f, 0.002f, 0.0308f, 0.04616f, 0.05f, 0.05f}) {
        world.Update(0.1f);
        EXPECT_NEAR(T(slider), expected, 1e-5f);
    }
}

TEST_F(Train, ACarriageIsInsertedAtItsPlaceBehindTheHead) {
    Start();
    Head() = 0.15f;
    const Entity a = AddTrainNode(world, 1, 0);
    // Place 7 is past the end, so c is appended. Putting b at 1 then moves c to 2, and its stored
    // index has to follow.
    const Entity c = AddTrainNode(world, 1, 0, 7);
    const Entity b = AddTrainNode(world, 1, 0, 1);
    const Entity d = AddTrainNode(world, 1, 0);

    int32_t place = 0;
    for (const Entity carriage : {a, b, c, d}) {
        EXPECT_EQ((*TryGetTrainNodes(world))[place].entity, carriage);
        EXPECT_EQ(world.Get<TrainNodeIndex>(carriage).index, place++);
    }
    // Three places behind the head is 0.15 - 0.3 = -0.15, which wraps to 0.85. That is 0.4 of the
    // way along the last side, from x = 10 to 0, so x is 6 and the carriage faces 270.
    EXPECT_NEAR(T(d), 0.85f, 1e-6f);
    EXPECT_LT(glm::distance(Pose(d).position, Vec3(6, 0, 0)), 1e-4f);
    EXPECT_NEAR(YawOf(Pose(d).rotation), 270, 1e-3f);
}

TEST_F(Train, ACarriageTakesAwayOnlyTheBonusThatItBrought) {
    Start();
    const Entity fast = AddTrainNode(world, 1, 100);
    const Entity withoutChassis = AddTrainNode(world, 3, 20);
    EXPECT_THAT(log.Errors(), ElementsAre("[TrainSystem.AddTrainNode] The key is invalid: TrainChassis03"));
    world.Destroy(track);
    const Entity withoutTrack = AddTrainNode(world, 1, 3);
    // Neither the 20 nor the 3 was added, because those carriages could not be completed. Removing
    // them must therefore subtract nothing.
    EXPECT_EQ(Bonus(), 100);

    TrainMatchSystem::RemoveCarriages(world, std::array{withoutChassis, withoutTrack});
    EXPECT_EQ(Bonus(), 100);
    TrainMatchSystem::RemoveCarriages(world, std::array{fast});
    EXPECT_EQ(Bonus(), 0);
}

TEST_F(Train, CarriesChassisAndPassengerAndTurnsOnlyThoseWhoDoNotTurnThemselves) {
    Start();
    Head() = 0.3f;
    const Entity carriage = AddTrainNode(world, 1, 0);
    const Entity passenger = world.Create(LocalTransform{}, EnableSelfRot{true});
    world.Set(carriage, TrainPassenger{passenger});
    AnswerChassisRequests();
    world.Update(0.1f);
    world.Update(0.1f);

    const Entity chassis = world.Get<TrainNodeChassis>(carriage).chassis;
    EXPECT_EQ(Pose(chassis), Pose(carriage));
    // A passenger that turns itself takes only the position, so its rotation is still the default.
    EXPECT_EQ(Pose(passenger), LocalTransform{.position = Pose(carriage).position});
    const auto& order = world.Get<Sort2DTag>(world.Get<Buffer<TrainNodeRenderer>>(chassis)[0].renderer);
    EXPECT_EQ(order.logicEntity, carriage);
    EXPECT_EQ(order.offsetY, 4.5f);

    world.Set(passenger, EnableSelfRot{false});
    world.Update(0.1f);
    // Past t = 0.25 the track runs along +x, which is a yaw of 90.
    EXPECT_NEAR(YawOf(Pose(passenger).rotation), 90, 1e-3f);
}

// A chassis from the pool would otherwise be drawn where its last carriage left it until a unit rides the new one, and,
// during a pause, at the height that its last place was sorted to.
TEST_F(Train, AChassisFromThePoolIsSeatedOnItsNewCarriage) {
    Start();
    Head() = 0.3f;
    const Entity first = AddTrainNode(world, 1, 0);
    AnswerChassisRequests();
    world.Update(0.1f);
    world.Update(0.1f);
    const Entity chassis = world.Get<TrainNodeChassis>(first).chassis;
    const Entity part = world.Get<Buffer<TrainNodeRenderer>>(chassis)[0].renderer;
    Pose(chassis).position = Pose(first).position;
    // Gives the part a height left over from its last place, to be replaced below.
    Pose(part).position.y = 20;
    TrainMatchSystem::RemoveCarriages(world, std::array{first});
    world.Update(0.1f);

    LevelGlobalData::Instance().levelPause = true;
    Head() = 0.8f;
    const Entity second = AddTrainNode(world, 1, 0);
    AnswerChassisRequests();
    world.Update(0.1f);
    // If a new chassis had been made, the checks below would say nothing about reuse.
    ASSERT_EQ(world.Get<TrainNodeChassis>(second).chassis, chassis);
    EXPECT_EQ(Pose(chassis).position, Pose(second).position);
    EXPECT_EQ(Pose(chassis).rotation, Pose(second).rotation);
    EXPECT_LT(Pose(part).position.y, 0);
    EXPECT_EQ(world.Get<Sort2DTag>(part).logicEntity, second);
}

// The unseated chassis goes back through the pool like any other, which reports that it has none.
TEST_F(Train, NoChassisIsMadeForACarriageThatIsGone) {
    Start();
    // The carriage goes while its chassis request is still open, so the answer arrives with nobody
    // to seat it on.
    TrainMatchSystem::RemoveCarriages(world, std::array{AddTrainNode(world, 1, 0)});
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Could not find PrefabPool!")));
    AnswerChassisRequests();
    world.Update(0.1f);
    EXPECT_TRUE(world.Each<const ChassisSpawner>().Empty());
    // The prefab carries this buffer too, but as a template it does not show up in the query.
    EXPECT_TRUE(world.Each<const Buffer<TrainNodeRenderer>>().Empty());
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

}  // namespace
}  // namespace rr
