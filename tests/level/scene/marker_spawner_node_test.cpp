/*
 * Checks where GetSpawnPosition puts a point for each shape and spawn type, and how many random
 * numbers it uses. The level bounds and the player's position come from shared singletons, which
 * the fixture fills before each test and resets after it.
 */
#include "level/scene/marker_spawner_node.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"

namespace rr {

namespace {

using enum MarkerShapeType;
using enum MarkerSpawnerType;

class MarkerSpawnerNodeTest : public testing::Test {
protected:
    MarkerSpawnerNodeTest() {
        LevelGlobalData::Instance().levelBounds = {0, 0, 40, 20};
        CharacterSharedData::Instance().playerPos = {18, 0, 8};
    }
    ~MarkerSpawnerNodeTest() override {
        LevelGlobalData::Instance() = {};
        CharacterSharedData::Instance() = {};
    }
};

TEST_F(MarkerSpawnerNodeTest, EachShapeKeepsToItsOutlineAndTakesItsDraws) {
    constexpr float kSlack = 1e-3f;
    // A marker 4 by 2, turned a quarter. Each test is of the offset from it.
    const struct {
        MarkerShapeType shape;
        MarkerSpawnerType spawnType;
        int draws;
        // The rectangle takes 4 and 2 as full sides and ignores the turn, so it reaches 2 along x
        // and 1 along z. The ellipse takes them as half-axes and does turn, giving 2 along x and 4
        // along z.
        bool (*holds)(Vec3 at);
    } cases[] = {
        {PointMarker, InnerRandom, 0, [](Vec3 at) { return at == Vec3(0, 1, 0); }},
        {CircleArea, Center, 0, [](Vec3 at) { return at == Vec3(0, 1, 0); }},
        {PointOnPlayer, EdgeRandom, 0, [](Vec3 at) { return at == Vec3(15, 0, 6); }},
        {CircleArea, EdgeRandom, 2, [](Vec3 at) { return at.y == 0 && std::abs(glm::length(at) - 4) < kSlack; }},
        {CircleArea, InnerRandom, 3, [](Vec3 at) { return at.y == 0 && glm::length(at) < 4; }},
        {RectArea, InnerRandom, 2, [](Vec3 at) { return at.y == 1 && std::abs(at.x) <= 2 && std::abs(at.z) <= 1; }},
        {RectArea, EdgeRandom, 2, [](Vec3 at) { return std::max(std::abs(at.x) / 2, std::abs(at.z)) == 1; }},
        {Ellipse, EdgeRandom, 1, [](Vec3 at) { return std::abs(std::hypot(at.x / 2, at.z / 4) - 1) < kSlack; }},
        {Ellipse, InnerRandom, 2, [](Vec3 at) { return std::hypot(at.x / 2, at.z / 4) < 1 + kSlack; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        const MarkerSpawnerNode marker{1, test.shape, {3, 1, 2}, Yaw(90), {4, 2, 0, 0}, test.spawnType};
        Random random(99), expected(99);
        for (int i = 0; i < 100; ++i) {
            // Only x and z of the marker are subtracted, so y = 1 means its height was kept and y
            // = 0 that it was dropped.
            ASSERT_TRUE(test.holds(marker.GetSpawnPosition(random) - Vec3(3, 0, 2)));
            for (int draw = 0; draw < test.draws; ++draw) expected.NextUInt();
            // Equal generators prove the exact number of draws. One more or less would shift each
            // later result from the same seed.
            ASSERT_EQ(random, expected);
        }
    }
}

TEST_F(MarkerSpawnerNodeTest, ACircleIsCutOffAtTheLevelsBounds) {
    Random random(99);
    for (const MarkerSpawnerType spawnType : {InnerRandom, EdgeRandom}) {
        const MarkerSpawnerNode marker{.shape = CircleAreaOnPlayer, .vecData = {6, 0, 0, 0}, .spawnType = spawnType};
        for (int i = 0; i < 200; ++i) {
            const Vec3 at = marker.GetSpawnPosition(random);
            // Bounds of 40 by 20 around the origin end at x = 20 and z = 10, while the circle
            // reaches 24 and 14.
            ASSERT_TRUE(at.x <= 20 && at.z <= 10 && glm::distance(at, Vec3(18, 0, 8)) < 6.001f);
        }
    }
}

}  // namespace

}  // namespace rr
