// The shapes that skills hit with. They lie on the ground, and a target is a circle.
#pragma once

#include <optional>

#include "skills/hit_shape.h"

namespace rr {

struct HitArea {
    Hit_Shape shape = Hit_Shape::Circle;  // any other value touches nobody
    Vec2 srcPosition{0};                  // the centre, or the middle of a rectangle's near edge
    Vec2 srcForward{0, 1};                // shorter than 1 for a source that is tilted
    float radius = 0;                     // of a circle or a fan
    int32_t halfAngle = 0;                // degrees that a fan opens to either side
    float width = 0;                      // of a rectangle
    float length = 0;
    std::optional<Vec2> sweptFrom;  // a circle also covers the band from here to its centre

    bool Touches(Vec2 targetPosition, float targetRadius) const;
    // It touches no target of up to that radius whose centre is farther than this from `srcPosition`.
    float Reach(float targetRadius) const;
};

}  // namespace rr
