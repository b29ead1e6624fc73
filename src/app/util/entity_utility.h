#pragma once

#include <cstring>
#include <type_traits>

#include "engine/core/fixed_list.h"
#include "engine/core/log.h"
#include "engine/ecs/system.h"

// Reads and writes of what an entity may or may not carry, for main-thread code. The forms that take a system type
// address that system's own entity, where it publishes its singletons.
namespace rr::EntityUtility {

namespace detail {

template <class T>
void Zero(T& value) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        std::memset(static_cast<void*>(&value), 0, sizeof(T));
    } else {
        value = T{};
    }
}

template <class TSystem>
Entity EntityOf(World& world) {
    const TSystem* system = world.Systems().Find<TSystem>();
    return system ? system->Self() : kNullEntity;
}

}  // namespace detail

// False, with a zeroed component, when the entity does not carry one or no longer exists.
template <class T>
bool TryGetComponentData(World& world, Entity entity, T& component) {
    const T* found = world.Find<T>(entity);
    found ? void(component = *found) : detail::Zero(component);
    return found != nullptr;
}

// False, with a zeroed component, also when the system does not exist.
template <class TSystem, class T>
bool TryGetComponentData(World& world, T& component) {
    return TryGetComponentData(world, detail::EntityOf<TSystem>(world), component);
}

// The entity's live buffer: what is appended through it stays on the entity. Null when it has none.
template <class T>
bool TryGetBuffer(World& world, Entity entity, Buffer<T>*& buffer) {
    buffer = world.FindBuffer<T>(entity);
    return buffer != nullptr;
}

// A system adds its buffers when it is created, so asking a living one for a buffer it lacks is an error.
template <class TSystem, class T>
bool TryGetBuffer(World& world, Buffer<T>*& buffer) {
    const Entity self = detail::EntityOf<TSystem>(world);
    if (!TryGetBuffer(world, self, buffer) && self) {
        LogError("[EntityUtility.TryGetBuffer] {} has no buffer of {}", TypeName<TSystem>(), TypeName<T>());
    }
    return buffer != nullptr;
}

// Adds the component or overwrites the one there. The entity must exist.
template <class T>
void SetOrAddComponentData(World& world, Entity entity, T value) {
    if (!world.Add(entity, std::move(value))) {
        LogError("[EntityUtility.SetOrAddComponentData] The entity for {} does not exist", TypeName<T>());
    }
}

// An exact copy, the unused places included.
template <class T>
void CopyFrom(FixedList32<T>& target, const FixedList32<T>& source) {
    std::memcpy(static_cast<void*>(&target), static_cast<const void*>(&source), sizeof(target));
}

}  // namespace rr::EntityUtility
