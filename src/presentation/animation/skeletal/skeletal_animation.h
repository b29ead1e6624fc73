// The records of an entity whose SkeletonPlayer takes animation requests.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "presentation/animation/animation_wrap_type.h"

namespace rr {

// Buffer element: a clip that may be asked for.
struct SkeletalAnimationClip {
    FixedText128 animName;
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    float length = 0;  // seconds
    RR_FIELDS(animName, wrapType, length)
};

// Buffer element: what the player's track of the same number is playing.
struct SkeletalAnimationLayer {
    bool active = false;
    float time = 0;   // seconds
    float speed = 1;  // as requested; the skeleton plays at its own
    float length = 0;
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    FixedText128 animName;
    RR_FIELDS(active, time, speed, length, wrapType, animName)
};

}  // namespace rr
