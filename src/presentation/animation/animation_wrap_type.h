#pragma once

#include <cstdint>

#include "engine/core/fields.h"

namespace rr {

// What a clip does at its end.
enum class AnimationWrapType : int32_t {
    Clamp,  // holds its last pose
    Loop,   // starts again
    Once,   // gives up its layer
};
RR_ENUM(AnimationWrapType, Clamp, Loop, Once)

}  // namespace rr
