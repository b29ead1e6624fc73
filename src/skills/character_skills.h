// A character's skills: which it has, which it is casting and which are cooling down.
#pragma once

#include <cstdint>

#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"

namespace rr {

enum class SkillCastType : int32_t { AutoCast, ManualClick, ManualResetDirection };

// Buffer element: the loadout, in the order in which the AI tries it.
struct CharacterSkillInfo {
    int32_t skillID = 0;
    SkillCastType skillCastType = SkillCastType::AutoCast;
    float resetDirDistance = 0;
};

// Whoever requests a skill sets the id, the skill system adds the entity, and the skill's end clears both.
struct CharacterRunningSkill {
    int32_t skillID = 0;  // 0 for none
    Entity skillEntity;
};

// Buffer element.
struct SkillCD {
    int32_t skillID = 0;
    float coldTime = 0;  // seconds left
};

// Everyone's running cooldowns, as of the cooldown system's last update.
struct SkillCDSharedDatas {
    static SkillCDSharedDatas& Instance() {
        static SkillCDSharedDatas instance;
        return instance;
    }
    void Dispose() { *this = {}; }

    static constexpr int64_t Key(int32_t chaIndex, int32_t skillID) {
        return int64_t{chaIndex} << 32 | static_cast<uint32_t>(skillID);
    }

    bool IsCoolDown(int32_t chaIndex, int32_t skillID) const { return cdTimes.contains(Key(chaIndex, skillID)); }

    // 0 for a skill that is ready.
    float GetCoolDownTime(int32_t chaIndex, int32_t skillID) const {
        const float* left = cdTimes.Find(Key(chaIndex, skillID));
        return left ? *left : 0;
    }

    IntMap<int64_t, float> cdTimes;  // seconds left
};

}  // namespace rr
