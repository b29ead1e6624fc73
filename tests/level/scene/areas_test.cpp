/*
 * Runs polygon areas and bunkers inside a Battle and judges them by what comes out. Areas enter
 * the world through a posted create event or as authored JSON, frames are run, and the Heard
 * members collect the enter and exit triggers. Posted requests take effect only as frames run, so
 * a check straight after a Post would see the old state. One test needs no battle and calls the
 * circle and polygon check directly.
 */
#include <gmock/gmock.h>

#include "characters/character_motion.h"
#include "level/scene/bunker_system.h"
#include "level/scene/geometry_checker.h"
#include "level/scene/polygon_area.h"
#include "skills/skill_requests.h"
#include "support/authored_entities.h"
#include "support/battle.h"
#include "tables/rows/character_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

TEST(GeometryChecker, FindsCirclesOnAConcavePolygon) {
    // An L with its notch at the upper right. The circle at (0.5, 3) touches no edge, so only
    // containment finds it. The centre (2, 3) lies in the notch, 1 away from the edge at x = 1, so
    // radius 1 touches and counts while 0.9 misses. A single point still works as a polygon, and
    // an empty one meets no circle.
    const std::vector<Vec2> corner = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    EXPECT_TRUE(GeometryChecker::IsCircleIntersectPolygon({0.5f, 3}, 0.1f, corner));
    EXPECT_TRUE(GeometryChecker::IsCircleIntersectPolygon({2, 3}, 1, corner));
    EXPECT_FALSE(GeometryChecker::IsCircleIntersectPolygon({2, 3}, 0.9f, corner));
    EXPECT_TRUE(GeometryChecker::IsCircleIntersectPolygon({1, 0}, 1, std::span(corner).first(1)));
    EXPECT_FALSE(GeometryChecker::IsCircleIntersectPolygon({0, 0}, 9, {}));
}

class Areas : public testing::Test {
protected:
    static constexpr int kBogID = 1;
    static constexpr Vec2 kPlace{8, 1};

    // Posts a request and runs eight frames, so that callers find the area in place. Tests that
    // end the area by other means pass a lifetime of -1.
    void CreateBog(float lifeTime, Entity follow = {}) {
        battle.Post(EventIDs::EventCreateArea, PolygonAreaCreateRequest{"Bog", lifeTime, FromGround(kPlace), follow});
        battle.RunFrames(8);
    }
    size_t AreaCount() { return world.Each<const PolygonAreaID>().Count(); }

    Battle battle{{.tables = [](TestTables& tables) {
        tables.Put<ExcelLevelSpawn>("id=1001 fsmID=0 defaultStateID=-1 moveSpeedMin=4000 moveSpeedMax=4000");
    }}};
    World& world = battle.GetWorld();
    Heard<TriggerParams> entered{EventIDs::EventTriggerEnterArea};
    Heard<TriggerParams> left{EventIDs::EventTriggerExitArea};
};

TEST_F(Areas, EachAreaOfTheRightCampReportsAWalkerOnceInAndOnceOut) {
    CreateBog(-1);
    LoadAuthored(world, R"({"position": [8, 0], "define": {"square": [[-1, 0, -1], [1, 0, -1], [1, 0, 1], [-1, 0, 1]]},
        "/foes": {"position": [0, 1], "PolygonAreaAuthoring": {"flag": "Enemy", "points": "$square"}},
        "/friends": {"position": [0, 1], "PolygonAreaAuthoring": {"flag": "Friend", "points": "$square"}}})");
    const Entity slime = battle.Spawn(1001, {8, -2});
    battle.Get<MonsterMove>(slime).targetPos = {8, 0, 4};
    battle.Run(0.75s);
    // The two entries are the bog and "/foes", which cover the same ground. "/friends" lies there
    // too but is of the other camp and stays silent.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0].target, slime);
    EXPECT_TRUE(left.empty());

    battle.Run(1s);
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_EQ(left.size(), 2u);
}

TEST_F(Areas, ADestroyedAreaReportsItsExitsOnceAndKeepsItsIdForTheirTriggers) {
    battle.Spawn(1001, kPlace);
    CreateBog(-1);
    // The second request names an area that is already going, and must not produce a second exit.
    for (int twice = 0; twice < 2; ++twice) battle.Post(EventIDs::EventDestroyArea, PolygonAreaDestroyRequest{kBogID});
    ASSERT_TRUE(battle.RunUntil([&] { return !left.empty(); }, 5));
    // Whoever handles the exit may look up the area through src, so the entity has to outlive its
    // own exit event.
    EXPECT_EQ(world.ValueOr<PolygonAreaID>(left[0].src).id, kBogID);

    battle.RunFrames(3);
    EXPECT_FALSE(world.Exists(left[0].src));
    EXPECT_EQ(left.size(), 1u);
}

// An area of the scene has no group of its own that would take the pictures below it along, so its hierarchy goes.
TEST_F(Areas, ADestroyedSceneAreaTakesThePicturesBelowIt) {
    const Entity scene = LoadAuthored(world, R"({"/pond": {
        "PolygonAreaAuthoring": {"id": 7, "flag": "Enemy", "points": [[-1, 0, -1], [1, 0, -1], [1, 0, 1]]},
        "/water": {"position": [0, 0, 0]}}})");
    const Entity pond = LinkedNamed(world, scene, "pond");
    const Entity water = LinkedNamed(world, scene, "water");
    ASSERT_TRUE(world.Exists(water));
    battle.Post(EventIDs::EventDestroyArea, PolygonAreaDestroyRequest{7});
    battle.RunFrames(3);
    EXPECT_FALSE(world.Exists(pond));
    EXPECT_FALSE(world.Exists(water));
    EXPECT_TRUE(world.Exists(scene));
}

TEST_F(Areas, AnAreaFollowsAndAgesInUnpausedTimeAndExpiresInSilence) {
    const Entity slime = battle.Spawn(1001, {-8, 0});
    battle.Level().PauseTimeTick(PauseFlag::LevelEvent);
    CreateBog(0.5f, slime);
    battle.Run(1s);
    // The bog was asked for at (8, 1) and the slime stands at (-8, 0), so this entry means the bog
    // reached it during the pause.
    EXPECT_EQ(entered.size(), 1u);

    battle.Level().ResumeTimeTick(PauseFlag::LevelEvent);
    battle.Run(0.7s);
    EXPECT_EQ(AreaCount(), 0u);
    // The bog ran out around the slime, yet unlike a destroy request this reports no exit.
    EXPECT_TRUE(left.empty());
}

TEST_F(Areas, LeavingTakesTheRemnantsToo) {
    CreateBog(-1);
    battle.Post(EventIDs::EventDestroyArea, PolygonAreaDestroyRequest{kBogID});
    battle.RunFrames(2);
    // Two frames after the request the area is still there. Leaving has to clear this half-removed
    // state.
    ASSERT_EQ(AreaCount(), 1u);
    battle.Leave();
    EXPECT_EQ(AreaCount(), 0u);
}

TEST(Bunkers, TakeInTheFirstUnitThatPassesAndNoOther) {
    Battle battle;
    const Entity first = battle.AddUnit(101);
    battle.AddUnit(101);
    battle.RunFrames(2);
    const Heard<RequestSkill> casts(EventIDs::EventRequestSkill);
    const Vec3 place = battle.Position(first);
    const Entity bunker = LoadAuthored(battle.GetWorld(), R"({"BunkerAuthoring": {"radius": 0.5}})");
    battle.Get<LocalTransform>(bunker).position = place;
    battle.Run(3s);

    EXPECT_EQ(battle.Get<BunkerOccupied>(bunker).entity, first);
    // The unit stays on the bunker for the whole run, so a single cast shows that an occupied
    // bunker does not ask again.
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].skillID, BunkerSystem::kEnterSkillID);
    EXPECT_EQ(casts[0].targetPos, place);
}

}  // namespace
}  // namespace rr
