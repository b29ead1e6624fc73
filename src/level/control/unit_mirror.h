#pragma once

#include "engine/ecs/world.h"
#include "engine/math/vector.h"

namespace rr {

// An idling copy of a unit's template that no system takes for a character. Null when the unit has no template.
Entity CreateUnitMirror(World& world, Entity unit);

// Plays an effect on a unit's behalf.
void RequestUnitSFX(const World& world, Entity unit, int32_t sfxID, Entity target, Vec3 position);

}  // namespace rr
