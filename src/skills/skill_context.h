// One run of a skill or an effect: components of its entity.
#pragma once

#include <cstdint>

#include "blackboard/shared_variable.h"
#include "engine/core/fields.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"
#include "skills/skill_agent.h"

namespace rr {

// Bits.
enum class SkillTraitType : int32_t { None = 0, SelectOnTheWall = 1, FinishOnTargetDead = 2 };
RR_ENUM(SkillTraitType, None, SelectOnTheWall, FinishOnTargetDead)

constexpr bool HasTrait(SkillTraitType traits, SkillTraitType trait) {
    return (static_cast<int32_t>(traits) & static_cast<int32_t>(trait)) != 0;
}

struct SkillContext {
    int32_t skillID = 0;       // Skill row, or SpecialEffects row of an effect
    int32_t skillIndex = 0;    // numbers the level's runs, from 1
    int32_t evtCallIndex = 0;  // events run so far
    Entity owner;              // the caster; null when none was found
    Entity self;
    bool isBreak = false;         // anyone may set it to end the run early
    bool breakThisFrame = false;  // no further event runs in this update
    bool woldNotHitSameEntity = false;
    SkillTraitType skillTraitType = SkillTraitType::None;
    SharedEnumIntData<TargetLocationType> targetLocationType;
};

// On a skill, as opposed to an effect.
struct SkillTag {};

// On a run whose timeline is over.
struct SkillFinishTag {
    int32_t delay = 2;  // not read
};

// Buffer element: where a swept hit was last tested.
struct LastHitInfo {
    int32_t hitID = 0;
    Vec2 lastHitPos{0};  // on the ground
};

// Buffer element: someone whom the run has already hit.
struct HitTargetEntity {
    Entity hitTarget;
};

}  // namespace rr
