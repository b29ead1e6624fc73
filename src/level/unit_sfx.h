// The effects that a level plays on its units.
#pragma once

#include "engine/ecs/world.h"
#include "engine/math/vector.h"

namespace rr {

// SpecialEffects rows.
inline constexpr int32_t kUnitRevivedSfxID = 3;
inline constexpr int32_t kUnitPlacedSfxID = 4;  // bought, or dropped in a new place

// Plays an effect on a unit's behalf; the short form plays it on the unit itself. Nothing happens for what is no
// character.
void RequestUnitSFX(World& world, Entity unit, int32_t sfxID, Entity target, Vec3 position);
void RequestUnitSFX(World& world, Entity unit, int32_t sfxID);

}  // namespace rr
