// How effects, warnings and numbers borrow what they show from the entity pool.
#pragma once

#include "app/pools/entity_pool.h"

namespace rr {

// Passes over the instances given back in this frame: their clips and tweens have not been rewound yet.
inline EntityPool::ReuseFilter OnlyRewound(const World& world) {
    return [&world](Entity stored) { return !world.Has<DespawnTag>(stored); };
}

// A pool cannot be found in the frame that made it, nor after its level was left; the instance is destroyed then.
inline void GiveBack(EntityPool& pool, Entity prefab, Entity instance, CommandBuffer& commands) {
    pool.TryGetPool(prefab) ? pool.Despawn(prefab, instance, commands) : commands.Destroy(instance);
}

}  // namespace rr
