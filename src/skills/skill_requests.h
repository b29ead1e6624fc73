// Asking the skill system for a skill or an effect.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

// Among whom a request's `characterIndex` is looked up: those with a Player or those with a Monster component.
enum class CastSkillEntityType : int32_t { None, Player, Monster };

struct RequestSkill {
    CastSkillEntityType entityType = CastSkillEntityType::None;
    int32_t characterIndex = 0;  // the caster's running index
    int32_t skillID = 0;
    Vec3 targetPos{0};
    Entity target;
    bool needsLivingCaster = false;  // a trigger may cast for the dead; the AI may not
};
static_assert(MessageBody<RequestSkill>);

// The effect's row decides whether it starts at the owner, the target or the position.
struct RequestSFX {
    CastSkillEntityType entityType = CastSkillEntityType::None;
    int32_t characterIndex = -1;  // the owner's running index; -1 for none
    int32_t sfxID = 0;            // SpecialEffects row
    Entity target;
    Entity lastSFX;  // stands for the previous effect of a chain
    Vec3 targetPos{0};
    Vec3 offset{0};         // not read
    Entity onCreateResult;  // gets an SFXCreateResult; if it is gone by then, no effect is made
    Entity blackboardVars;  // not read
    int64_t varIndex = 0;   // names a snapshot in the SFXBlackboardRecorder buffer; 0 for none
};
static_assert(MessageBody<RequestSFX>);

struct SFXCreateResult {
    Entity sfxEntity;
};

}  // namespace rr
