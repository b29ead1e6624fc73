// What nearly every system asks about the running level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// Bits: a level starts once it has both.
enum class LevelLoadFlag : int32_t { None = 0, Scene = 1, GameMode = 2, All = 3 };

// The reasons for which a level stands still. It runs again when the last is released.
enum class PauseFlag : int32_t {
    LevelEvent,
    OpenShop,
    LevelEndSystem,
    PlayReward,
    Treasure,
    FastRevive,
    NormalLevelCtrl
};

// Written on the main thread while no job runs.
struct LevelGlobalData {
    static LevelGlobalData& Instance() {
        static LevelGlobalData instance;
        return instance;
    }

    bool levelPause = false;
    LevelLoadFlag levelLoadFlag = LevelLoadFlag::None;
    Vec4 levelBounds{0};  // centre x, centre z, full width, full depth

    // Completing the flags ends the pause, whatever else holds it.
    void SetLoadFlag(LevelLoadFlag flag) {
        levelLoadFlag = static_cast<LevelLoadFlag>(static_cast<int32_t>(levelLoadFlag) | static_cast<int32_t>(flag));
        if (levelLoadFlag == LevelLoadFlag::All) levelPause = false;
    }

    void Dispose() {
        levelLoadFlag = LevelLoadFlag::None;
        levelPause = false;
    }
};

// Marks the level system's entity, which exists while a level does and carries the singletons below.
struct LevelGlobalDataTag {};

struct LevelGameResource {
    int32_t gem = 0;  // experience
    int32_t gold = 0;
    int32_t kills = 0;
};

struct LevelPlayerLv {
    int32_t playerLevel = 0;  // from 0
};

// The root of the level's scene; null until it has loaded.
struct LevelSceneEntity {
    Entity sceneEntity;
};

// How many monsters have been spawned by the end of each wave: the gems that each player level takes.
struct LevelExps {
    std::vector<int32_t> levelExps;
};

struct LevelBounds {
    Vec4 levelBounds{0};  // as in LevelGlobalData
};

}  // namespace rr
