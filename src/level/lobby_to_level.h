// What the units' levels in the lobby add to them in battle.
#pragma once

#include <cstdint>

#include "characters/attributes/atb_type.h"
#include "engine/core/fixed_list.h"
#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"

namespace rr {

// Singleton: for each unit's LevelSpawn row, the entity that carries the two records below.
struct LobbyToLevel {
    IntMap<int32_t, Entity> levelUpInfos;
};

struct LevelUpCluster {
    int64_t baseAttack = 0;  // these three in the units of their attributes
    int64_t baseCDTime = 0;
    int64_t baseAtkRange = 0;
    FixedList32<int32_t> skillIDs;
    FixedList64<int32_t> initIDs;  // CharacterInitBlackboard rows
};

// Buffer element.
struct LevelUpOtherAtb {
    AtbType atbType = AtbType::Hp;
    int64_t additionValue = 0;
};

}  // namespace rr
