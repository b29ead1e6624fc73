// The one place where the asset service calls up into the battle.
#include "assets/scenes/level_scene_arrival.h"

#include "characters/avoidance/obstacle_collection.h"
#include "level/level_global_data.h"

namespace rr {

bool AnnounceLevelScene(World& world, Entity sceneRoot) {
    auto* level = world.Singleton<LevelSceneEntity>();
    if (level) level->sceneEntity = sceneRoot;
    LevelGlobalData::Instance().SetLoadFlag(LevelLoadFlag::Scene);
    if (auto* obstacles = world.Singleton<ObstacleCollection>()) obstacles->updateObstacleKDTree = true;
    return level != nullptr;
}

}  // namespace rr
