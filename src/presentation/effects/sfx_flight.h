// One frame of each way of flying, apart from the entities that fly.
#pragma once

#include <optional>

#include "engine/ecs/transform.h"
#include "presentation/effects/sfx_move.h"

namespace rr {

enum class Arrival {
    NotYet,
    AtRim,     // exactly `size` from the goal, where an effect stops
    SkimOver,  // the next step would cross the goal
};

// Judged on the ground.
Arrival AriveTargetPos(Vec3 position, Vec3 targetPos, Vec3 step, float size);

// An effect that has lost its target flies straight on.
Vec3 TargetOrFarAhead(const World& world, Entity target, const LocalTransform& pose);

// These give the effect's next pose, or nothing when it keeps the one it has.
std::optional<LocalTransform> FlyToTarget(SFXFlight& flight, const LocalTransform& pose, Vec3 goal, float size,
                                          float deltaTime);
std::optional<LocalTransform> FlyToTargetPos(SFXFlight& flight, const LocalTransform& pose, Vec3 goal, float size,
                                             float deltaTime);
std::optional<LocalTransform> Accelerate(SFXSteeredFlight& flight, const LocalTransform& pose, Vec3 pull, Vec3 goal,
                                         float size, float deltaTime);

// The throw that peaks `h` above the higher end and lands after `seconds`.
SFXParabolaToTargetPos Throw(Vec3 from, Vec3 to, float h, float seconds);
// Where a throw is at a time. Only its heading follows `toward`; its length is its own.
Vec3 PointOfThrow(const SFXParabolaToTargetPos& arc, Vec3 toward, float seconds);

}  // namespace rr
