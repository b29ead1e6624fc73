/*
 * Creates the scene, sub-scene, asset and companion systems in the schedule of the given world,
 * one after the other in a fixed order.
 */
#include "assets/asset_systems.h"

#include "assets/entities/asset_load_system.h"
#include "assets/entities/companion_object_system.h"
#include "assets/scenes/scene_systems.h"

namespace rr {

void CreateAssetSystems(World& world) {
    Schedule& systems = world.Systems();
    systems.Create<SceneLoaderSystem>();
    systems.Create<SubSceneLoadSystem>();
    systems.Create<AssetLoadSystem>();
    systems.Create<CompanionObjectSystem>();
}

}  // namespace rr
