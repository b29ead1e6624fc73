// The small linear programs that pick a velocity under half-plane constraints.
#pragma once

#include <span>
#include <vector>

#include "engine/math/geometry.h"

namespace rr {

// Allows the velocities on its left.
struct Line {
    Vec2 direction{0};  // of unit length
    Vec2 point{0};

    // How far a velocity lies on the forbidden side; negative on the other.
    float Violation(Vec2 velocity) const { return Cross(direction, point - velocity); }
};

// The velocity of at most `maxSpeed` that is nearest to `preferred` and that all lines allow. When there is none, the
// first `obstacleLineCount` lines still hold and the worst violation of the others is as small as can be.
// `scratch` only lends its storage.
Vec2 SolveVelocity(std::span<const Line> lines, size_t obstacleLineCount, Vec2 preferred, float maxSpeed,
                   std::vector<Line>& scratch);

}  // namespace rr
