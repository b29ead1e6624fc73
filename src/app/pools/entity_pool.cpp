/*
 * Moves template instances between play and per-template pool buffers. Spawning looks up the pool
 * in the shared map, takes a stored instance or instantiates a new one, and despawning disables
 * the instance and appends it to the buffer. The overloads without a command buffer record into
 * their own and play it back before returning. EntityPoolSystem's update links the two sides: it
 * lists new pools in the map, without which spawns cannot reuse and despawns are refused.
 */
#include "app/pools/entity_pool.h"

#include "engine/core/log.h"

namespace rr {
namespace {

// The hierarchy counts as it is now, not as it will be at playback.
void RecordInPlay(const World& world, Entity instance, bool inPlay, CommandBuffer& commands) {
    thread_local std::vector<Entity> hierarchy;
    CollectHierarchy(world, instance, hierarchy);
    for (const Entity entity : hierarchy) {
        commands.SetEnabled(entity, inPlay);
        // Removing the tag matters when an instance is reused before EntityPoolSystem's next
        // update, while it still carries it.
        inPlay ? commands.Remove<DespawnTag>(entity) : commands.Add<DespawnTag>(entity);
    }
}

// Drops the instances that were destroyed while stored as it meets them.
std::optional<Entity> TakeOldest(const World& world, Buffer<EntityPoolingObject>& stored,
                                 const EntityPool::ReuseFilter& mayReuse) {
    // With a destroyed A, a refused B and a usable C stored, A is removed, B is skipped, and C is
    // removed and returned, leaving B.
    for (size_t i = 0; i < stored.size();) {
        const Entity instance = stored[i].objectEntity;
        const bool exists = world.Exists(instance);
        // Once the filter says yes, that instance is the one returned. SpawnShaped relies on this
        // to tell a reused instance from a new one.
        if (exists && mayReuse && !mayReuse(instance)) {
            ++i;
            continue;
        }
        stored.RemoveAt(i);
        // A stored null entity is returned as such, so the caller can log it; nullopt means that
        // nothing can be reused and a new instance is needed.
        if (exists || !instance) return instance;
    }
    return std::nullopt;
}

}  // namespace

Entity EntityPool::TryGetPool(Entity prefab) const {
    if (!shared_) return kNullEntity;
    const auto found = shared_->poolEntities.find(prefab);
    return found == shared_->poolEntities.end() ? kNullEntity : found->second;
}

Entity EntityPool::Spawn(Entity prefab, const ReuseFilter& mayReuse) {
    return SpawnNow(prefab, mayReuse, "Entity pool spawning error! @Spawn(Entity, EntityStore)");
}

Entity EntityPool::SpawnNow(Entity prefab, const ReuseFilter& mayReuse, std::string_view nullElementError) {
    CommandBuffer commands(world_);
    const Entity instance = SpawnFrom(prefab, commands, mayReuse, nullElementError);
    commands.Playback();
    // Checked only after playback, because that is when a new instance is made.
    return world_.Exists(instance) ? instance : kNullEntity;
}

Entity EntityPool::Spawn(Entity prefab, CommandBuffer& commands, const ReuseFilter& mayReuse) {
    return SpawnFrom(prefab, commands, mayReuse, "Entity pool error!");
}

Entity EntityPool::SpawnFrom(Entity prefab, CommandBuffer& commands, const ReuseFilter& mayReuse,
                             std::string_view nullElementError) {
    const Entity pool = TryGetPool(prefab);
    if (!pool) {
        commands.Create(EntityPoolKey{prefab}, EntityName{"EntityPool"}, Buffer<EntityPoolingObject>{});
        // The new instance is not stored: a buffer holds only despawned ones.
        return commands.Instantiate(prefab);
    }

    auto* stored = world_.FindBuffer<EntityPoolingObject>(pool);
    // The map can lag behind the world: a pool destroyed since the last update is still listed but
    // has no buffer.
    if (!stored) {
        LogError("Entity pool lookup error! @Spawn(Entity, CommandBuffer)");
        return kNullEntity;
    }

    // Leaves the buffer now rather than at playback, so two spawns recorded into one command
    // buffer cannot get the same instance.
    const std::optional<Entity> instance = TakeOldest(world_, *stored, mayReuse);
    if (!instance) return commands.Instantiate(prefab);
    if (!*instance) Log(LogLevel::Error, nullElementError);
    RecordInPlay(world_, *instance, true, commands);
    return *instance;
}

void EntityPool::Despawn(Entity prefab, Entity instance) {
    if (!TryGetPool(prefab)) return LogError("Could not find PrefabPool!@Despawn(Entity, Entity, EntityStore)");
    CommandBuffer commands(world_);
    Despawn(prefab, instance, commands);
    commands.Playback();
}

void EntityPool::Despawn(Entity prefab, Entity instance, CommandBuffer& commands) {
    const Entity pool = TryGetPool(prefab);
    if (!pool) return LogError("Could not find PrefabPool!@Despawn(Entity, Entity, CommandBuffer)");
    RecordInPlay(world_, instance, false, commands);
    // The instance enters the buffer only at playback, so no spawn can take it before then.
    commands.Append(pool, EntityPoolingObject{instance});
}

void EntityPool::ClearAllPools() {
    CommandBuffer commands(world_);
    ClearAllPools(commands);
    commands.Playback();
}

void EntityPool::ClearAllPools(CommandBuffer& commands) {
    // Walks the world rather than the map, to reach pools that are not listed as well. The buffers
    // are emptied at once so that a spawn before playback cannot take an instance due for
    // destruction.
    world_.Each<Buffer<EntityPoolingObject>>().Run([&](Entity pool, Buffer<EntityPoolingObject>& stored) {
        for (const EntityPoolingObject& instance : stored) commands.Destroy(instance.objectEntity);
        stored.clear();
        commands.Destroy(pool);
    });
    if (shared_) shared_->poolEntities.clear();
}

void EntityPoolSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;

    // Each spawn of a template's first frame makes a pool. The one found first serves the template from now on; the
    // others stay, empty.
    auto& pools = world.Get<EntityPoolSharedDatas>(Self()).poolEntities;
    // Has to come before try_emplace, which keeps an existing entry: a dead pool would otherwise
    // block its replacement.
    std::erase_if(pools, [&](const auto& entry) { return !world.Exists(entry.second); });
    frame.Each<const EntityPoolKey>().Run(
        [&](Entity pool, const EntityPoolKey& key) { pools.try_emplace(key.prefab, pool); });

    // Despawned entities are disabled, so without IncludingDisabled their tags would stay.
    frame.Each<>().With<DespawnTag>().IncludingDisabled().Run([&](Entity entity) { world.Remove<DespawnTag>(entity); });
}

}  // namespace rr
