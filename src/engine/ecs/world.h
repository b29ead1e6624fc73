#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/fixed_text.h"
#include "engine/ecs/buffer.h"
#include "engine/ecs/component_pool.h"
#include "engine/ecs/entity.h"
#include "engine/jobs/jobs.h"

namespace rr {

class CommandBuffer;
class Schedule;
template <class... Components>
class Query;

// In a root's Buffer<LinkedEntity>: the entities that are instantiated and destroyed with it, the root first.
struct LinkedEntity {
    Entity value;
    RR_FIELDS(value)
};

// For logs and debugging only.
struct EntityName {
    FixedText64 value;
    RR_FIELDS(value)
};

// A component type that a job reads, or writes (or switches on and off), and on which entities.
struct ComponentAccess {
    enum Reach : uint8_t {
        kAbsent,    // only on the entities that the job's query visits, which lack it
        kVisited,   // only on the entities that the job's query visits, which have it
        kByHandle,  // on any entity
    };

    ComponentId id;
    bool write;
    Reach reach = kByHandle;
    // Whether the entity has one, which only the main thread changes, and nothing of its data.
    bool presenceOnly = false;

    template <class T>
    static ComponentAccess Of(Reach reach = kByHandle) {
        return {detail::kComponentId<std::remove_const_t<T>>, !std::is_const_v<T>, reach};
    }
};

struct WorldTime {
    float deltaTime = 0;     // seconds
    double elapsedTime = 0;  // seconds: the sum of every deltaTime, this update's included
};

// Entities, their components and the systems that update them. Any struct is a component; a list is a Buffer<T>.
// Include "engine/ecs/ecs.h" to have queries, command buffers and systems as well.
//
// - Asking about a null, dead or recycled handle answers "no", and changing one does nothing.
// - A pointer to a component stays good through any change but that component's removal.
// - Jobs may read and write components and switch them on and off. Everything else that changes the world is for the
//   main thread; jobs record it in a CommandBuffer.
// - A job scheduled through the world may run on past the update that scheduled it. The main thread's next use of a
//   component type that it writes, or of one that it reads for a write, waits for it: a read or a query of the type,
//   or adding one. So does a change to an entity that the job may reach: removing a component, destroying, switching
//   off or marking as a template an entity that its query might visit or that carries a type it reaches by handle.
//   Other changes go on beside it, creating entities among them. Code inside a job waits for nothing: what it
//   touches is what it declared.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that the game runs in, or null.
    static World* Default() { return default_; }
    void MakeDefault() { default_ = this; }

    // Entities

    Entity Create();

    template <class... Components>
    Entity Create(Components... components) {
        static_assert(((kCountOf<Components, Components...> == 1) && ...), "each component once");
        const Entity entity = Create();
        // A new entity has none of them yet.
        ((new (Insert(entity, detail::kComponentId<Components>, kComponentTraits<Components>))
              Components(std::move(components))),
         ...);
        return entity;
    }

    // Copies an entity with its linked group. Handles in the copies' listed fields that point into the group point to
    // the copies. The copies are no templates and have no cleanup components.
    Entity Instantiate(Entity original);
    // Takes the linked group with it.
    void Destroy(Entity entity);

    bool Exists(Entity entity) const {
        return static_cast<uint32_t>(entity.index) < versions_.size() && entity.version > 0 &&
               VersionOf(entity.index) == entity.version;
    }
    size_t EntityCount() const { return entityCount_; }

    // Queries pass over disabled entities and templates; reads by handle see both. Neither flag reaches the children.
    void SetEnabled(Entity entity, bool enabled);
    bool IsEnabled(Entity entity) const { return Exists(entity) && enabled_.Test(entity.index); }
    void MarkTemplate(Entity entity);
    bool IsTemplate(Entity entity) const { return Exists(entity) && templates_.Test(entity.index); }
    // Rises each time the entity is enabled again, so that whatever it carries can tell that it should restart.
    uint32_t EnableCount(Entity entity) const { return Exists(entity) ? records_[entity.index].enableCount : 0; }

    void SetName(Entity entity, std::string_view name) { Add(entity, EntityName{name}); }
    std::string_view Name(Entity entity) const;

    // Components

    // Overwrites a component that is already there, and leaves it on or off as it was. Null for a dead entity.
    template <class T>
    T* Add(Entity entity, T value = {}) {
        if (T* present = Find<T>(entity)) return &(*present = std::move(value));
        void* room = Insert(entity, detail::kComponentId<T>, kComponentTraits<T>);
        return room ? new (room) T(std::move(value)) : nullptr;
    }

    // Overwrites the component if the entity has it.
    template <class T>
    bool Set(Entity entity, T value) {
        T* present = Find<T>(entity);
        if (present) *present = std::move(value);
        return present != nullptr;
    }

    template <class... Components>
    void Remove(Entity entity) {
        (Erase(entity, detail::kComponentId<Components>), ...);
    }

    // Leaves the entity with exactly these components. Those it had keep their values.
    template <class... Components>
    void Reshape(Entity entity) {
        KeepOnly(entity, {detail::kComponentId<Components>...});
        ((Has<Components>(entity) || Add<Components>(entity)), ...);
    }

    // Whether it is on or off.
    template <class T>
    T* Find(Entity entity) {
        return Lookup<T>(entity, std::is_const_v<T> ? kWaitToRead : kWaitToWrite);
    }

    template <class T>
    const T* Find(Entity entity) const {
        return Lookup<T>(entity, kWaitToRead);
    }

    template <class T>
    bool Has(Entity entity) const {
        return Find<T>(entity) != nullptr;
    }

    // For a component that the entity is known to have. Throws std::logic_error if it has not.
    template <class T>
    T& Get(Entity entity) {
        T* component = Find<T>(entity);
        if (!component) ThrowMissing(entity, TypeName<T>());
        return *component;
    }

    template <class T>
    const T& Get(Entity entity) const {
        return const_cast<World*>(this)->Get<T>(entity);
    }

    template <class T>
    T ValueOr(Entity entity, T fallback = {}) const {
        const T* component = Find<T>(entity);
        return component ? *component : fallback;
    }

    // Empties a buffer that is already there, and keeps its capacity.
    template <class T>
    Buffer<T>* AddBuffer(Entity entity) {
        Buffer<T>* present = FindBuffer<T>(entity);
        if (present) present->clear();
        return present ? present : Add<Buffer<T>>(entity);
    }

    template <class T>
    Buffer<T>* FindBuffer(Entity entity) {
        return Find<Buffer<T>>(entity);
    }

    template <class T>
    const Buffer<T>* FindBuffer(Entity entity) const {
        return Find<Buffer<T>>(entity);
    }

    // Does nothing if the entity has no such buffer.
    template <class T>
    void Append(Entity entity, T item) {
        if (Buffer<T>* buffer = FindBuffer<T>(entity)) buffer->push_back(std::move(item));
    }

    // A new component starts on. Queries take one that is off as absent.
    template <Enableable T>
    void SetComponentEnabled(Entity entity, bool on) {
        if (Find<T>(entity)) PoolOf<T>()->Switch(entity.index, on);
    }

    template <Enableable T>
    bool IsComponentEnabled(Entity entity) const {
        return Has<T>(entity) && PoolOf<T>()->On().Test(entity.index);
    }

    // Queries

    template <class... Components>
    Query<Components...> Each() {
        return Query<Components...>(*this);
    }

    // The first enabled entity with a T, or null. A system's own entity counts.
    template <class T>
    Entity SingletonEntity() const {
        AwaitJobs(ComponentAccess::Of<const T>());
        return FirstHolder(PoolOf<T>());
    }

    template <class T>
    T* Singleton() {
        return Find<T>(SingletonEntity<T>());
    }

    template <class T>
    const T* Singleton() const {
        return Find<T>(SingletonEntity<T>());
    }

    // Jobs

    // Runs work() on the workers once the jobs that write what it reads, and every job on what it writes, have
    // completed, and returns at once. An exception from it is logged under `name`.
    JobHandle ScheduleJob(std::span<const ComponentAccess> access, std::string_view name, std::function<void()> work);
    // Waits for the jobs on a component type: the one that writes it, and for a write those that read it too.
    // Does nothing inside a job.
    void AwaitJobs(ComponentAccess access) const {
        if (access.presenceOnly) return;
        if ((TableOf(access.id) & (access.write ? kWaitToWrite : kWaitToRead)) != 0 && !InsideJob()) {
            AwaitSlowly(access.id, access.write);
        }
    }
    // Waits for every job scheduled through the world. Does nothing inside a job.
    void CompleteJobs() const {
        if (JobsRunning() && !InsideJob()) CompleteAllJobs();
    }

    // Systems and time

    Schedule& Systems() { return *schedule_; }
    const WorldTime& Time() const { return time_; }

    // Played back at the start of the next update, and after this update's simulation and transforms.
    CommandBuffer& StartCommands() { return *startCommands_; }
    CommandBuffer& EndCommands() { return *endCommands_; }

    // One frame: the start commands, the simulation group, transforms, the end commands, the presentation group.
    void Update(float deltaTime);

    // Whole worlds

    // In query order, disabled ones and templates included.
    std::vector<Entity> AllEntities() const;
    // Takes every entity of `source` and remaps the handles among them. Returns them in query order.
    std::vector<Entity> MoveFrom(World& source);
    // Rewrites every handle in the listed fields of an entity's components.
    void RemapComponents(Entity entity, const EntityRemap& remap);
    // Calls fn(traits, component, on) for each of an entity's components.
    void ForEachComponent(Entity entity,
                          const std::function<void(const ComponentTraits&, const void*, bool)>& fn) const;

private:
    template <class T, class... All>
    static constexpr size_t kCountOf = (size_t{std::is_same_v<T, All>} + ... + 0);

    friend class CommandBuffer;
    friend class QueryBase;

    using ComponentMask = std::array<uint64_t, kMaxComponentTypes / 64>;
    struct Record {
        ComponentMask components{};
        uint32_t enableCount = 0;
        bool awaitsCleanup = false;
    };

    template <class T>
    ComponentPool* PoolOf() const {
        return pools_[detail::kComponentId<std::remove_const_t<T>>].get();
    }

    // For each component type, where its pool keeps its payloads by entity index, so that a read by handle goes from
    // the world straight to the payload's address. The low bits of the address say which jobs on the type may still
    // be running: a lookup tests for them in the word that it reads anyway.
    struct Table {
        uintptr_t payloads = 0;  // void* const*, with the bits below
        size_t size = 0;
    };
    static constexpr uintptr_t kWritten = 1;  // a job writes the type
    static constexpr uintptr_t kRead = 2;     // jobs read it
    static constexpr uintptr_t kWaitToRead = kWritten;
    static constexpr uintptr_t kWaitToWrite = kWritten | kRead;
    static_assert(alignof(void*) > kWaitToWrite);

    // Jobs read the address while the main thread marks it; the size changes only while no job runs.
    uintptr_t TableOf(ComponentId id) const { return __atomic_load_n(&tables_[id].payloads, __ATOMIC_RELAXED); }
    void MarkTable(ComponentId id, uintptr_t payloads) const {
        __atomic_store_n(&tables_[id].payloads, payloads, __ATOMIC_RELAXED);
    }

    template <class T>
    T* Lookup(Entity entity, uintptr_t waitFor) const {
        const ComponentId id = detail::kComponentId<std::remove_const_t<T>>;
        uintptr_t payloads = TableOf(id);
        if ((payloads & waitFor) != 0 && !InsideJob()) [[unlikely]] {
            payloads = AwaitTable(id, waitFor == kWaitToWrite);
        }
        const uint32_t index = entity.index;
        void* payload =
            index < tables_[id].size ? reinterpret_cast<void* const*>(payloads & ~kWaitToWrite)[index] : nullptr;
        return payload && VersionOf(index) == entity.version ? static_cast<T*>(payload) : nullptr;
    }

    // The storage by entity index is written by the main thread alone, but read in jobs too: its words are read and
    // written whole, and it moves only while no job runs.
    int32_t VersionOf(uint32_t index) const { return __atomic_load_n(&versions_[index], __ATOMIC_RELAXED); }
    void SetVersion(uint32_t index, int32_t version) { __atomic_store_n(&versions_[index], version, __ATOMIC_RELAXED); }
    // Room for one more index, made once every job has completed.
    void Grow();

    bool JobsRunning() const { return __atomic_load_n(&jobsRunning_, __ATOMIC_RELAXED); }
    void AwaitSlowly(ComponentId id, bool write) const noexcept;
    // Waits for the jobs that may read or write the components of a living entity, or only those that touch `id`.
    void AwaitJobsReaching(Entity entity, ComponentId id = kMaxComponentTypes) const {
        if (JobsRunning() && !InsideJob()) AwaitReaching(records_[entity.index].components, id);
    }
    void AwaitReaching(const ComponentMask& carried, ComponentId id) const;
    // Waits as AwaitSlowly does and answers the table's address. Declared pure, so that a loop of lookups keeps the
    // world's fields in registers across it. What the wait changes is the record of jobs, which no inline code reads
    // but through atomics, and what the jobs wrote, which a lookup reaches only through the address this answers; a
    // pointer to a component kept from before its job was scheduled is read only once its own type has been waited for.
    [[gnu::pure]] uintptr_t AwaitTable(ComponentId id, bool write) const noexcept;
    void CompleteAllJobs() const;

    struct JobsOnComponent {
        JobHandle writer;
        std::vector<JobHandle> readers;
    };
    // The entities that a job may touch: those that carry all of `visited`, and any that carry one of `byHandle`.
    struct JobReach {
        JobHandle job;
        ComponentMask visited{};
        ComponentMask byHandle{};
        ComponentMask declared{};  // whatever it names, those that its query must not find among them
    };

    void* Insert(Entity entity, ComponentId id, const ComponentTraits& traits);
    void Erase(Entity entity, ComponentId id);
    void KeepOnly(Entity entity, std::initializer_list<ComponentId> ids);
    Entity FirstHolder(const ComponentPool* pool) const;
    [[noreturn]] void ThrowMissing(Entity entity, const std::string& component) const;

    // A handle is reserved first and comes to life when it is activated.
    Entity Reserve();
    void Activate(Entity reserved);
    void Release(Entity entity);
    // The handle that the n-th Reserve from now would give.
    Entity PeekReservation(size_t n) const;
    // Reserves the handles at these positions, which are sorted, and leaves those between them free.
    void ReservePositions(std::span<const size_t> positions);

    void InstantiateAs(Entity original, Entity reserved);
    void CopyComponents(Entity from, Entity to);
    void DestroyAlone(Entity entity);

    static inline World* default_ = nullptr;

    std::array<std::unique_ptr<ComponentPool>, kMaxComponentTypes> pools_;
    mutable std::array<Table, kMaxComponentTypes> tables_{};  // by component id: see Table
    // By index: the living version, or minus the last one; 0 for an index not handed out yet. These and the entity
    // bits below have room for as many indices as versions_ has.
    std::vector<int32_t> versions_;
    std::vector<Record> records_;
    size_t indexCount_ = 1;  // handed out so far
    EntityBits alive_;
    EntityBits enabled_;
    EntityBits templates_;
    std::vector<int32_t> freeIndices_;
    std::vector<int32_t> freedDuringWalk_;  // held back, so that a query never meets a stranger at a matched index
    int walkDepth_ = 0;                     // of the walks on the main thread
    size_t entityCount_ = 0;
    uint64_t losses_ = 0;  // rises whenever an entity may have stopped matching a query; for the main thread's walks

    // Only the main thread reads or writes these.
    mutable std::vector<JobsOnComponent> jobsOn_;  // by component id
    mutable ComponentMask busy_{};                 // the ids with entries in jobsOn_
    mutable std::vector<JobHandle> jobs_;          // every job scheduled and not yet waited for
    mutable std::vector<JobReach> reaches_;        // of those that may still be running
    mutable bool jobsRunning_ = false;

    WorldTime time_;
    std::unique_ptr<CommandBuffer> startCommands_;
    std::unique_ptr<CommandBuffer> endCommands_;
    std::unique_ptr<Schedule> schedule_;
};

}  // namespace rr
