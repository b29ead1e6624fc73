// The colours on a character's renderable entity. A boss has a further pair for each of its first four parts; any
// other `partID` changes nothing.
#pragma once

#include "engine/ecs/world.h"
#include "engine/math/vector.h"

namespace rr {

// No tint, and ready to flash in the constant "HitColor".
void ResetTint(World& world, Entity renderable);

void AddPartTint(World& world, Entity renderable, int32_t partID);
void RemovePartTints(World& world, Entity renderable);

void SetPartBaseColor(World& world, Entity renderable, int32_t partID, Color color);

// A weight of 1 is no flash.
void SetPartFlash(World& world, Entity renderable, int32_t partID, float weight);

}  // namespace rr
