#pragma once

#include "engine/ecs/world.h"

namespace rr {

// An idling copy of a unit's template that no system takes for a character. Null when the unit has no template.
Entity CreateUnitMirror(World& world, Entity unit);

}  // namespace rr
