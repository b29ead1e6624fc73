// How the game tells an animated entity what to play. Every animated entity has both request buffers.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/fixed_text.h"

namespace rr {

struct PlayAnimationRequest {
    FixedText128 animationName;  // a clip's name; for a skinned mesh, its project path
    int32_t layer = 0;           // 0 to 3, except on a skinned mesh
    float speed = 1;
    float fadeoutTime = 0;  // seconds of cross-fade on a skinned mesh
    FixedText128 maskPath;  // the bones of a skinned mesh to move; empty for all
    RR_FIELDS(animationName, layer, speed, fadeoutTime, maskPath)
};

struct StopAnimationRequest {
    FixedText128 animationName;
    int32_t layer = 0;
    RR_FIELDS(animationName, layer)
};

// The frames are drawn mirrored.
struct FrameMirror {
    bool value = false;
    RR_FIELDS(value)
};

}  // namespace rr
