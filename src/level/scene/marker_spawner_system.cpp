/*
 * Copies the markers from the scene's buffers into the shared map by id, then destroys the
 * entities that brought them, so that a marker is read once.
 */
#include "level/scene/marker_spawner_system.h"

#include "engine/core/log.h"
#include "level/scene/marker_spawner_node.h"

namespace rr {

void MarkerSpawnerSystem::OnCreate(World&) { MarkerSpawnerSharedData::Instance() = {.isCreated = true}; }

void MarkerSpawnerSystem::OnUpdate(Frame& frame) {
    auto& markers = MarkerSpawnerSharedData::Instance().spawnedNodes;
    frame.Each<const Buffer<MarkerSpawnerNode>>().Run([&](Entity entity, const Buffer<MarkerSpawnerNode>& nodes) {
        for (const MarkerSpawnerNode& node : nodes) {
            // The first marker with an id stays in the map; a later one with the same id is only
            // logged.
            if (markers.TryAdd(node.id, node)) continue;
            LogError("[MarkerSpawnerSystem.OnUpdate] Marker Spawner {} already exists.", node.id);
        }
        frame.world.StartCommands().Destroy(entity);
    });
}

void MarkerSpawnerSystem::OnDestroy(World&) { MarkerSpawnerSharedData::Instance().Dispose(); }

}  // namespace rr
