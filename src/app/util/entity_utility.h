#pragma once

#include "engine/core/log.h"
#include "engine/ecs/system.h"

// Access to what a system publishes on its own entity, for code outside the simulation. Null when there is no default
// world or no such system. For an ordinary entity, World::Find and World::FindBuffer do the same.
namespace rr::EntityUtility {

template <class TSystem, class T>
T* TryGetComponentData() {
    World* world = World::Default();
    return world ? world->Systems().FindComponent<TSystem, T>() : nullptr;
}

// A system adds its buffers when it is created, so asking a living one for a buffer it lacks is an error.
template <class TSystem, class T>
Buffer<T>* TryGetBuffer() {
    Buffer<T>* buffer = TryGetComponentData<TSystem, Buffer<T>>();
    if (!buffer && World::Default() && World::Default()->Systems().Find<TSystem>()) {
        LogError("[EntityUtility.TryGetBuffer] {} has no buffer of {}", TypeName<TSystem>(), TypeName<T>());
    }
    return buffer;
}

// World::Add for an entity that must exist.
template <class T>
void SetOrAddComponentData(World& world, Entity entity, T value) {
    if (!world.Add(entity, std::move(value))) {
        LogError("[EntityUtility.SetOrAddComponentData] The entity for {} does not exist", TypeName<T>());
    }
}

}  // namespace rr::EntityUtility
