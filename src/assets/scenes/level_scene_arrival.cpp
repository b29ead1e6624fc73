// The one place where the asset service calls up into the battle.
#include "assets/scenes/level_scene_arrival.h"

#include "characters/avoidance/obstacle_collection.h"
#include "level/level_global_data.h"

namespace rr {

void AnnounceLevelScene(World& world, Entity sceneRoot) {
    if (auto* level = world.Singleton<LevelSceneEntity>()) level->sceneEntity = sceneRoot;
    LevelGlobalData::Instance().SetLoadFlag(LevelLoadFlag::Scene);
    if (auto* obstacles = world.Singleton<ObstacleCollection>()) obstacles->updateObstacleKDTree = true;
}

}  // namespace rr
