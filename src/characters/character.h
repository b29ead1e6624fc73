// Who a character is. Every fighter of a level is one: the player, units, monsters, bosses and their parts.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// A Minion is one of the player's units, standing on a carriage.
enum class CharacterType : int32_t { Player, Monster, Minion, Mechanism, Elite, Boss, HomeBase, Summon };
RR_ENUM(CharacterType, Player, Monster, Minion, Mechanism, Elite, Boss, HomeBase, Summon)

enum class CharacterCamp : int32_t { Friend, Enemy, Neutral };
RR_ENUM(CharacterCamp, Friend, Enemy, Neutral)

// The running index of the player character. Everyone else's counts up from 10001.
inline constexpr int32_t kPlayerIndex = 1;

struct CharacterInfo {
    int32_t id = 0;       // CharacterList row
    int32_t spawnID = 0;  // LevelSpawn row
    int32_t index = 0;    // the running index: never reused within a level, unlike the pooled entity
    int32_t groupID = 0;  // a unit's group; 0 for none
    FixedText128 name;    // the folder and file prefix of its animation assets
};

struct CharacterTypeInfo {
    CharacterType type = CharacterType::Player;
};

struct CharacterFightData {
    CharacterCamp camp = CharacterCamp::Friend;

    // Neutral is nobody's enemy.
    constexpr bool IsAntagonistic(CharacterCamp chaCamp) const {
        using enum CharacterCamp;
        return (camp == Friend && chaCamp == Enemy) || (camp == Enemy && chaCamp == Friend);
    }
};

// On every character but the player, units included.
struct Monster {
    int32_t id = 0;     // CharacterList row
    int32_t index = 0;  // running index
    Entity entity;      // itself
};

struct Player {
    int32_t id = 0;     // CharacterList row
    int32_t index = 0;  // running index
    Entity entity;      // itself
    RR_FIELDS(id, index, entity)
};

struct Minion {};
struct PlayerControlledTag {};
struct ColliderDamageTargetTag {};

// The template it was cloned from, to whose pool it returns.
struct CharacterPrefab {
    Entity prefab;
};

struct CreateTime {
    float time = 0;  // world seconds
};

// The player system resets it and writes it every frame.
struct CharacterSharedData {
    static CharacterSharedData& Instance() {
        static CharacterSharedData instance;
        return instance;
    }

    Vec3 playerPos{0};
};

}  // namespace rr
