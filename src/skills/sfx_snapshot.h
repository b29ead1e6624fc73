// How a requester hands its state to the effect it asks for. It makes an entity with a Blackboard, an SFXLastOne and,
// if it likes, the two components below and a HitTargetEntity buffer; records it; and sends the key as
// RequestSFX::varIndex. The skill system takes the snapshot over and destroys the entity.
#pragma once

#include <cstdint>

#include "skills/skill_context.h"

namespace rr {

// Buffer element on a singleton entity.
struct SFXBlackboardRecorder {
    int64_t index = 0;  // bits 60 to 63 name the writer: 1 a trigger, 2 a state, 3 a skill
    Entity entity;
};

struct SkillTrait {
    SkillTraitType trait = SkillTraitType::None;
};

struct SkillTargetLocation {
    SharedEnumIntData<TargetLocationType> type;
};

}  // namespace rr
