#pragma once

#include "characters/spawning/spawn_monster_request.h"
#include "engine/ecs/world.h"

namespace rr {

// On the entity that waits for one requested character's template.
struct SpawnMonsterComp {
    int32_t chaIndex = 0;  // the running index that the character will have
    SpawnMonsterRequest request;
};

// Makes the whole character from its loaded template. An area marker advances `random`.
void SpawnMonster(World& world, const SpawnMonsterComp& order, Entity prefab, Random& random);

}  // namespace rr
