#pragma once

#include <functional>
#include <unordered_map>

#include "app/messages/system_groups.h"
#include "engine/ecs/ecs.h"

namespace rr {

// On a pool entity: the template it serves.
struct EntityPoolKey {
    Entity prefab;
};

// In a pool entity's buffer: the stored instances, oldest first.
struct EntityPoolingObject {
    Entity objectEntity;
};

// On an instance and everything below it, from its despawn until the next update of EntityPoolSystem.
struct DespawnTag {};

// On EntityPoolSystem's entity: each template's pool, as of that system's last update.
struct EntityPoolSharedDatas {
    std::unordered_map<Entity, Entity> poolEntities;
};

// Reuses instances of templates: a despawned one is disabled with its hierarchy and keeps all its values, and the next
// spawn takes the oldest. A template's first spawn creates its pool, which can be found from the next frame on.
// Main thread only. A failure is logged, and a failed spawn gives the null entity.
class EntityPool {
public:
    // Says whether a stored instance may be taken now. One that may not stays in the pool.
    using ReuseFilter = std::function<bool(Entity)>;

    explicit EntityPool(World& world) : world_(world), shared_(world.Singleton<EntityPoolSharedDatas>()) {}

    // Null when the template has no pool that can be found yet.
    Entity TryGetPool(Entity prefab) const;

    Entity Spawn(Entity prefab, const ReuseFilter& mayReuse = {});
    // The instance leaves the pool at once, and is enabled or instantiated at playback.
    Entity Spawn(Entity prefab, CommandBuffer& commands, const ReuseFilter& mayReuse = {});

    // As Spawn, but a newly made instance has exactly these components.
    template <class... Components>
    Entity SpawnShaped(Entity prefab) {
        bool reused = false;
        const ReuseFilter noteReuse = [&](Entity) { return reused = true; };
        const Entity instance =
            SpawnNow(prefab, noteReuse, "Entity pool spawning error! @Spawn(Entity, Archetype, EntityStore)");
        if (!reused) world_.Reshape<Components...>(instance);
        return instance;
    }

    void Despawn(Entity prefab, Entity instance);
    void Despawn(Entity prefab, Entity instance, CommandBuffer& commands);

    // Destroys the stored instances and the pools themselves.
    void ClearAllPools();
    void ClearAllPools(CommandBuffer& commands);

private:
    Entity SpawnNow(Entity prefab, const ReuseFilter& mayReuse, std::string_view nullElementError);
    Entity SpawnFrom(Entity prefab, CommandBuffer& commands, const ReuseFilter& mayReuse,
                     std::string_view nullElementError);

    World& world_;
    EntityPoolSharedDatas* shared_;
};

// Lists the pools and finishes the despawns made since its last update. A system that must reset what was despawned
// joins the same group before it and looks for DespawnTag.
class EntityPoolSystem : public System {
public:
    using Group = EntityPoolSystemGroup;

    void OnCreate(World& world) override { world.Add<EntityPoolSharedDatas>(Self()); }
    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
