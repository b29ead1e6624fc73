// Who is on the field: singletons on the player system's entity, which exist for one level.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "characters/character.h"
#include "engine/core/int_map.h"

namespace rr {

// Rebuilt every frame. The first is the player character.
struct PlayerEntities {
    std::vector<Entity> playerEntities;
};

// The friendly units, rebuilt every frame.
struct MinionEntities {
    std::vector<Entity> minionEntities;
};

// One unit for each LevelSpawn row on the field, rebuilt every frame.
struct SpawnIDToMinions {
    IntMap<int32_t, Entity> spawnIDToMinions;
};

// The running indices of everyone spawned from each LevelSpawn row so far, dead or alive, in order of spawning.
struct SpawnIDToIndex {
    std::unordered_map<int32_t, std::vector<int32_t>> spawnIDToIndex;
};

// The running indices of the dead. Ask it; its order means nothing.
struct DeadEntityIndices {
    std::unordered_set<int32_t> deadEntityIndices;
};

// One life bar.
struct CharacterHUDInfo {
    int32_t index = 0;  // running index
    int32_t spawnID = 0;
    float hpPct = 0;  // Hp over MaxHp
    int64_t hp = 0;   // the Hp attribute
    Vec3 hudPos{0};   // in the world
    CharacterType characterType = CharacterType::Player;
    bool hide = false;
};

// Rebuilt every frame.
struct CharacterHUDInfos {
    std::vector<CharacterHUDInfo> characterHUDInfos;
};

struct PlayerInfo {
    Vec3 playerPos{0};
    Quat playerRot{1, 0, 0, 0};
    float playerSpeed = 0;  // units per second
};

// What billboards turn to. Nothing moves it.
struct MainCameraTransform {
    Vec3 mainCameraPos{0};
    Quat mainCameraRot{1, 0, 0, 0};
};

}  // namespace rr
