// Builds the world of a level and takes it down again. The system itself never updates: its entity carries the level's
// singletons (level_global_data.h), so `world.Singleton<LevelGameResource>()` answers exactly while a level exists.
#pragma once

#include "engine/ecs/system.h"

namespace rr {

struct LevelConfig;

// The walls round the level, which go with it.
struct BoundsEntities {
    Entity self;
    Entity upBounds;
    Entity downBounds;
    Entity leftBounds;
    Entity rightBounds;
    Entity boundsMesh;
};

class LevelSystem : public System {
public:
    using Group = void;

    // Both act on the default world, if there is one. The level is paused until its scene has loaded.
    static void Initialize(const LevelConfig& config, int32_t levelStageID);
    static void Uninitialize();

    void OnCreate(World& world) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
