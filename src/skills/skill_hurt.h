// Damage and healing: the queues that the damage step empties, and what it reports.
#pragma once

#include <cstdint>
#include <vector>

#include "app/messages/event_message.h"
#include "engine/core/fields.h"
#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// On the singleton entity that carries the SkillHurtRecord, SkillRecoveryRecord and AddChaStateRequest buffers.
struct SkillEffectManager {};

enum class HurtPctType : int32_t { None, MaxHpPct, CurHpPct };
RR_ENUM(HurtPctType, None, MaxHpPct, CurHpPct)

// Each is also the AtbType of the resistance to it.
enum class ElementDamageType : int32_t { None = 0, Physical = 9, Fire = 10, Ice = 11, Energy = 12 };

struct SkillHurtRecord {
    int32_t index = 0;  // orders the records of one update
    int32_t skillID = 0;
    Entity src;
    Entity target;
    int32_t additiveValue = 0;  // flat damage
    int32_t additiveRate = 0;   // percent on top of the attacker's attack
    HurtPctType hurtPctType = HurtPctType::None;
    int32_t hurtPct = 0;  // percent of the target's hit points
    ElementDamageType elementDamageType = ElementDamageType::None;
};

enum class RecoveryType : int32_t { MaxHpPct, CurHpPct };

struct SkillRecoveryRecord {
    int32_t index = 0;  // orders the records of one update
    int32_t skillID = 0;
    Entity src;
    Entity target;
    RecoveryType recoveryType = RecoveryType::MaxHpPct;
    int32_t recoveryValue = 0;  // flat healing
    int32_t recoveryRate = 0;   // percent of the target's hit points
};

enum class CritType : int32_t { None, SuperCrit, Crit, DeadDirectly };

// A floating number over anyone but the player.
struct SkillHurtRequest {
    int32_t chaIndex = 0;  // running index
    int32_t srcGroupID = 0;
    int32_t skillID = 0;
    int64_t hurt = 0;  // negative for damage, positive for healing
    Color textColor{1};
    CritType critType = CritType::None;
    float scale = 1;
    float duration = 0;  // seconds
};
static_assert(MessageBody<SkillHurtRequest>);

// The player's hit points have changed.
struct PlayerHurtRequest {
    int32_t srcIndex = -1;  // running index; -1 for nobody
    int64_t hurt = 0;       // negative for damage, positive for healing
    Color textColor{1};
    CritType critType = CritType::None;
};
static_assert(MessageBody<PlayerHurtRequest>);

// From the damage step, which owns it, to the floating numbers.
struct SharedSkillHurtDatas {
    static SharedSkillHurtDatas& Instance() {
        static SharedSkillHurtDatas instance;
        return instance;
    }
    void Dispose() { *this = {}; }

    IntMap<int32_t, Vec3> entitiesPositions;     // where each running index's numbers appear; rebuilt every frame
    std::vector<SkillHurtRequest> hurtRequests;  // the floating numbers empty it
};

}  // namespace rr
