#pragma once

#include <span>

#include "characters/spawning/spawn_monster_request.h"
#include "engine/ecs/world.h"

namespace rr {

// On the entity that waits for one requested character's template.
struct SpawnMonsterComp {
    int32_t chaIndex = 0;  // the running index that the character will have
    SpawnMonsterRequest request;
};

// Makes the whole characters from the loaders' templates, in the loaders' order, and destroys the loaders. Each
// one's attribute tree and name are worked out on the workers beforehand. Area markers advance `random`.
void SpawnMonsters(World& world, std::span<const Entity> loaders, Random& random);

}  // namespace rr
