#pragma once

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

// "_BaseColor" of every material, as a colour tween writes it.
struct TweenBaseColor {
    Color color{1};
    RR_FIELDS(color)
};

}  // namespace rr
