// The shapes on the ground that warn of a coming hit.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"

namespace rr {

enum class SkillWarningType : int32_t { Circle, Fan, Rect };

enum class SkillWarningPoseType : int32_t { InPlace, FollowTarget, FollowTargetAndLookAt };
RR_ENUM(SkillWarningPoseType, InPlace, FollowTarget, FollowTargetAndLookAt)

// "_WarningParam" of every material. A circle has its radius; a fan its radius and its angle in degrees; a rectangle
// its width, its length and the ratio of its head to its body.
struct SkillWarningParam {
    Vec4 param{0};
    RR_FIELDS(param)
};

// Also a component of the entity that waits for the template.
struct SkillWarningCreateRequest {
    int32_t id = 0;         // the skill's
    FixedText128 fileName;  // a template in "Assets/Bundles/Prefabs/SkillWarning/"
    SkillWarningType type = SkillWarningType::Circle;
    Vec4 param{0};  // as in SkillWarningParam
    SkillWarningPoseType pose = SkillWarningPoseType::InPlace;
    Vec3 position{0};
    Vec2 direction{0};  // on the ground
    Entity target;      // whom it follows
    Entity lookAtTarget;
};
static_assert(MessageBody<SkillWarningCreateRequest>);

// Removes every warning with this id.
struct SkillWarningDestroyRequest {
    int32_t id = 0;
};
static_assert(MessageBody<SkillWarningDestroyRequest>);

}  // namespace rr
