// The parts of an effect's movement that its skill events can change.
#pragma once

#include "engine/ecs/entity.h"
#include "engine/math/rotation.h"

namespace rr {

struct SFXMoveTarget {
    Entity value;       // null once the target has lost its transform
    Vec3 targetPos{0};  // where it was last seen
};

struct SFXMoveTargetPos {
    Vec3 value{0};
};

// Fixes the effect's facing, whatever its movement does.
struct SFXRotateOverride {
    float radians = 0;  // a yaw on top of the start rotation
    Quat startRotation = kNoRotation;

    Quat CurrentRotation() const { return YawRadians(radians) * startRotation; }
};

}  // namespace rr
