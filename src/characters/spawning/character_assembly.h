// The steps that the monster spawner and the player spawner share.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "blackboard/blackboard.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "engine/ecs/transform.h"
#include "engine/math/random.h"
#include "tables/rows/character_rows.h"

namespace rr {

// The two rows that describe a character.
struct CharacterRows {
    // Nothing when either row is missing.
    static std::optional<CharacterRows> Find(int32_t spawnID);

    CharacterType Type() const { return static_cast<CharacterType>(spawn.chaType); }

    const ExcelLevelSpawn& spawn;
    const ExcelCharacterList& character;
};

// The project path, without extension.
std::string CharacterTemplatePath(const ExcelCharacterList& row);

// An entity that asks for the character's template, and gets an AssetLoadResult once that has loaded.
Entity CreateCharacterLoader(World& world, const CharacterRows& rows);

// The tree that every character starts from; null until it has loaded.
const CharacterAtbTree* FindAtbTemplate(const World& world);

// Leaves `random` as it is.
int32_t DrawMoveSpeed(const ExcelLevelSpawn& row, Random random, int32_t index);

struct CharacterPlan {
    CharacterRows rows;
    Entity prefab;
    int32_t index = 0;  // running index
    int32_t groupID = 0;
    std::string_view name;
    CharacterCamp camp = CharacterCamp::Friend;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    int32_t moveSpeed = 0;
    std::span<const AtbValue> attributes;  // go over the hit points, attack, hit rate and armour of its row
    float sortOffset = 0;                  // Sort2DTag::offsetY of its body
    // The tree of StartingAttributes, when it was worked out beforehand; otherwise it is worked out here.
    const CharacterAtbTree* startingAttributes = nullptr;
    const Blackboard* blackboard = nullptr;  // the one it starts with; otherwise an empty one
};

// The template's tree with the row's values and then `attributes` stored, and computed. Touches no world, so a worker
// can work it out.
CharacterAtbTree StartingAttributes(const CharacterAtbTree& atbTemplate, const ExcelLevelSpawn& row, int32_t moveSpeed,
                                    std::span<const AtbValue> attributes);

// Takes a clone of the template from its pool and gives it what every character has. A recycled clone keeps nothing of
// its last life. Its skills, awards and prohibitions start empty, and so does its blackboard unless the plan gives one;
// any number of enemies may target it.
// Needs the attribute template and SpawnIDToIndex. Null when the pool fails.
Entity AssembleCharacter(World& world, const CharacterPlan& plan);

// `range` is in world units.
void AddAutoSkillRange(World& world, Entity character, float range);

// Each starts from a copy of the character's blackboard as it is now.
void AddRowTriggers(World& world, Entity character, const ExcelLevelSpawn& row);

}  // namespace rr
