#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/math/vector.h"

namespace rr {

enum class Hit_Shape : int32_t { Fan = 2, Rect = 3, Circle = 4 };

// Draws a hit's outline. Sizes are thousandths.
struct SkillHitDebugRequest {
    Hit_Shape hitShape = Hit_Shape::Circle;
    Vec2 position{0};  // on the ground
    Vec2 forward{0};
    int32_t data1 = 0;  // a circle's radius, a rectangle's width
    int32_t data2 = 0;  // a rectangle's length
    int32_t data3 = 0;  // how far a rectangle starts behind the position
};
static_assert(MessageBody<SkillHitDebugRequest>);

}  // namespace rr
