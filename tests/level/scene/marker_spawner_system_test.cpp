/*
 * Feeds marker buffers to the system and checks the shared registry it fills, which it empties
 * when destroyed.
 */
#include "level/scene/marker_spawner_system.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "level/scene/marker_spawner_node.h"

namespace rr {
namespace {

TEST(MarkerSpawnerSystem, RegistersEachMarkerOnceAndKeepsTheFirstOfAnID) {
    const LogCapture log;
    World world;
    CreateSystemGroups(world);
    world.Systems().Create<MarkerSpawnerSystem>();
    world.Create(Buffer<MarkerSpawnerNode>{{.id = 4, .position = {1, 0, 0}}, {.id = 5}, {.id = 4}});
    world.Update(0.1f);
    // A second update must neither register the markers again nor repeat the error about the
    // duplicate 4, whose first entry has x = 1.
    world.Update(0.1f);

    const auto& markers = MarkerSpawnerSharedData::Instance().spawnedNodes;
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers.Find(4)->position.x, 1);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("[MarkerSpawnerSystem.OnUpdate] Marker Spawner 4 already exists."));

    world.Systems().Destroy<MarkerSpawnerSystem>();
    EXPECT_TRUE(markers.empty());
}

}  // namespace
}  // namespace rr
