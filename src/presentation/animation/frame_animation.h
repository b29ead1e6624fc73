// The components of an entity that is animated by showing numbered frames.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"
#include "engine/math/vector.h"
#include "presentation/animation/animation_wrap_type.h"

namespace rr {

// Buffer element: a run of the frames of the entity's flipbook.
struct FrameAnimationClip {
    FixedText32 animationName;
    int32_t startFrame = 0;
    int32_t endFrame = 0;  // inclusive
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    RR_FIELDS(animationName, startFrame, endFrame, wrapType)
};

struct FrameAnimationRate {
    float value = 0;  // frames a second
    RR_FIELDS(value)
};

// Buffer element, one for each layer. The highest active layer is the one that shows.
struct FrameAnimationLayer {
    bool active = false;
    float time = 0;  // seconds into the clip
    float speed = 1;
    float length = 0;  // seconds, at that speed
    Vec2 startAndEndFrame{0};
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    FixedText128 animName;
    RR_FIELDS(active, time, speed, length, startAndEndFrame, wrapType, animName)
};

// "_AnimTimeAndLen" of every material: time, length (positive when mirrored), start frame and end frame.
struct AnimMapTimeAndLen {
    Vec4 value{0};
    RR_FIELDS(value)
};

}  // namespace rr
