#pragma once

#include <cstdint>

#include "app/messages/event_message.h"

namespace rr {

enum class VibrationType : int32_t { None, VibrateXZ, VibrateX, VibrateZ };

// Replaces the shake that is running.
struct VibrateCameraRequest {
    VibrationType vibrationType = VibrationType::None;
    float duration = 0;   // seconds
    float amplitude = 0;  // world units
    float speed = 0;      // units per second
};
static_assert(MessageBody<VibrateCameraRequest>);

}  // namespace rr
