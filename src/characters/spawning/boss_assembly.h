// Putting a boss of several parts together. The two steps are run for every new character, and pass over the others.
#pragma once

#include "engine/ecs/world.h"

namespace rr {

// A character with a MultiPartBoss row learns its parts' skills and requests the parts.
void OnBossCreated(World& world, Entity boss);

// A part joins its boss. With the last one, the blackboards of the boss, the parts and all their triggers get the
// variables "Boss" and "BossPart1", "BossPart2"... in the order of the parts' arrival.
void OnBossPartCreated(World& world, Entity part);

// False once the boss has died. A part that came after that would have nobody to leave the field with.
bool TakesParts(const World& world, Entity boss);

}  // namespace rr
