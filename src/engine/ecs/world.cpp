/*
 * Keeps entities as versioned indices, their components in one pool per type, and a record of the
 * jobs that may be using either. A handle is reserved, activated and finally released, which
 * negates the version stored at its index so that old handles stop matching. Each entity's
 * component mask mirrors what the pools hold for it, and the two are changed together. Before the
 * main thread changes something that a job may touch, it waits for the jobs concerned, found by
 * component type or by the entities they can reach. Update drives a frame through commands,
 * systems and transforms in a fixed order.
 */
#include "engine/ecs/world.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/system.h"
#include "engine/ecs/transform.h"

namespace rr {
namespace {

// Visits the set bits in ascending order: bits 1 and 3 of word 1 give ids 65 and 67. Each word is
// copied before its bits are visited, so fn may clear the bit of the id it was given, as
// DestroyAlone does.
template <class Mask, class Fn>
void ForEachId(const Mask& mask, Fn&& fn) {
    for (size_t word = 0; word < mask.size(); ++word) {
        for (uint64_t bits = mask[word]; bits != 0; bits &= bits - 1) {
            fn(static_cast<ComponentId>(word * 64 + std::countr_zero(bits)));
        }
    }
}

uint64_t BitOf(ComponentId id) { return uint64_t{1} << id % 64; }

// A dead version of -3 is followed by 4, and the 0 of an index never used by 1. After the largest
// int32_t it starts again at 1, so a living version is always positive.
int32_t NextVersion(int32_t deadVersion) {
    return -deadVersion == std::numeric_limits<int32_t>::max() ? 1 : 1 - deadVersion;
}

}  // namespace

// Index 0 is never handed out, so that the null handle needs no test of its own.
World::World()
    : versions_(EntityBits::kWordBits),
      records_(EntityBits::kWordBits),
      startCommands_(std::make_unique<CommandBuffer>(*this)),
      endCommands_(std::make_unique<CommandBuffer>(*this)),
      schedule_(std::make_unique<Schedule>(*this)) {
    // Lookup compares versions without testing for a positive one, so this entry must differ from
    // the 0 of unused indices.
    versions_[0] = -1;
    for (EntityBits* bits : {&alive_, &enabled_, &templates_}) bits->Resize(1);
}

World::~World() {
    // Jobs read the storage and systems may still use the world, so both are finished while all
    // members are intact.
    CompleteJobs();
    schedule_->DestroyAll();
    if (default_ == this) default_ = nullptr;
}

void World::Update(float deltaTime) {
    CompleteJobs();
    time_.deltaTime = deltaTime;
    // Advanced before the frame is built, so that the systems see a time which includes this
    // update.
    time_.elapsedTime += deltaTime;
    Frame frame{*this, time_.deltaTime, time_.elapsedTime};

    schedule_->Measure("StartCommands", [&] { startCommands_->Playback(); });
    schedule_->Simulation().OnUpdate(frame);
    schedule_->Measure("Transforms", [&] { UpdateTransforms(*this); });
    schedule_->Measure("EndCommands", [&] { endCommands_->Playback(); });
    schedule_->Presentation().OnUpdate(frame);
    // No job scheduled through the world is still running when the destroyed systems are released.
    CompleteJobs();
    schedule_->ReleaseDestroyed();
}

JobHandle World::ScheduleJob(std::span<const ComponentAccess> access, std::string_view name,
                             std::function<void()> work) {
    if (jobsOn_.empty()) jobsOn_.resize(kMaxComponentTypes);
    std::vector<JobHandle> after;
    // A read waits for the last writer, a write for the readers as well. After readers R1 and R2,
    // a writer W waits for both, and a later reader needs to wait for W alone.
    for (const ComponentAccess& use : access) {
        const JobsOnComponent& jobs = jobsOn_[use.id];
        if (jobs.writer && !use.presenceOnly) after.push_back(jobs.writer);
        if (use.write) after.insert(after.end(), jobs.readers.begin(), jobs.readers.end());
    }
    // The name is copied because the job may outlive the text behind the view.
    JobHandle job = rr::ScheduleJob(after, [name = std::string(name), work = std::move(work)] { Guarded(name, work); });
    if (job.IsCompleted()) return job;

    for (const ComponentAccess& use : access) {
        JobsOnComponent& jobs = jobsOn_[use.id];
        if (use.write) {
            // The new writer runs after the earlier writer and readers, so waiting for it covers
            // them and they can be forgotten.
            jobs.writer = job;
            jobs.readers.clear();
        } else if (std::ranges::find(jobs.readers, job) == jobs.readers.end()) {
            jobs.readers.push_back(job);
        }
        busy_[use.id / 64] |= BitOf(use.id);
        // The marks share a word with the table's address, so the address is kept and the marks
        // are rebuilt from the lists.
        const uintptr_t payloads = TableOf(use.id) & ~kWaitToWrite;
        MarkTable(use.id, payloads | (jobs.writer ? kWritten : 0) | (jobs.readers.empty() ? 0 : kRead));
    }
    JobReach& reach = reaches_.emplace_back(JobReach{job});
    for (const ComponentAccess& use : access) {
        reach.declared[use.id / 64] |= BitOf(use.id);
        if (use.reach != ComponentAccess::kAbsent) {
            (use.reach == ComponentAccess::kVisited ? reach.visited : reach.byHandle)[use.id / 64] |= BitOf(use.id);
        }
    }
    // Registered with the first job only; CompleteAllJobs empties the list and releases the hold,
    // so the next job registers again.
    if (jobs_.empty()) {
        detail::HoldJobs(this, [](const void* world) { static_cast<const World*>(world)->CompleteJobs(); });
    }
    jobs_.push_back(job);
    __atomic_store_n(&jobsRunning_, true, __ATOMIC_RELAXED);
    return job;
}

// The jobs scheduled through the world run their work guarded, so completing one never throws.
void World::AwaitSlowly(ComponentId id, bool write) const noexcept {
    // Reached only when a mark is set for the type, and marks are set after jobsOn_ has been
    // sized, so the index is in range.
    JobsOnComponent& jobs = jobsOn_[id];
    if (jobs.writer) std::exchange(jobs.writer, {}).Complete();
    if (write) {
        for (JobHandle& reader : jobs.readers) reader.Complete();
        jobs.readers.clear();
    }
    uintptr_t payloads = TableOf(id) & ~kWritten;
    // After a wait for reading, readers may remain. The type then stays busy and keeps its read
    // mark, so that a later write still waits.
    if (jobs.readers.empty()) {
        busy_[id / 64] &= ~BitOf(id);
        payloads &= ~kRead;
    }
    MarkTable(id, payloads);
}

// Completes the jobs that could touch an entity carrying these components, and drops finished ones
// from the list along the way. An id of kMaxComponentTypes stands for any type.
void World::AwaitReaching(const ComponentMask& carried, ComponentId id) const {
    std::erase_if(reaches_, [&](JobReach& reach) {
        // A job that never declared this type is left running.
        if (id != kMaxComponentTypes && (reach.declared[id / 64] & BitOf(id)) == 0) return reach.job.IsCompleted();
        bool visits = false;
        bool reached = false;
        for (size_t word = 0; word < carried.size(); ++word) {
            // An empty visited mask would be a subset of every entity's mask, so it must not count
            // as a visit.
            visits |= reach.visited[word] != 0;
            reached |= (carried[word] & reach.byHandle[word]) != 0;
        }
        // The entity must carry all that the query visits: a job visiting A and B can reach an
        // entity with A, B and C, but not one with A alone.
        for (size_t word = 0; visits && word < carried.size(); ++word) {
            visits = (carried[word] & reach.visited[word]) == reach.visited[word];
        }
        if (visits || reached) reach.job.Complete();
        return reach.job.IsCompleted();
    });
}

uintptr_t World::AwaitTable(ComponentId id, bool write) const noexcept {
    AwaitSlowly(id, write);
    // Read again after the wait, which has taken marks off the address.
    return TableOf(id);
}

void World::CompleteAllJobs() const {
    for (JobHandle& job : jobs_) job.Complete();
    jobs_.clear();
    reaches_.clear();
    detail::ReleaseJobs(this);
    // Only types with recorded jobs are reset. The exchange leaves busy_ empty for the next round.
    ForEachId(std::exchange(busy_, {}), [&](ComponentId id) {
        jobsOn_[id] = {};
        MarkTable(id, TableOf(id) & ~kWaitToWrite);
    });
    __atomic_store_n(&jobsRunning_, false, __ATOMIC_RELAXED);
}

// Follows the order of Reserve without changing anything. With free indices {5, 9} and indexCount_
// at 20, n = 0 gives 9, 1 gives 5, 2 gives 20 and 3 gives 21.
Entity World::PeekReservation(size_t n) const {
    if (n >= freeIndices_.size()) return {static_cast<int32_t>(indexCount_ + n - freeIndices_.size()), 1};
    const int32_t index = freeIndices_[freeIndices_.size() - 1 - n];
    return {index, NextVersion(versions_[index])};
}

// Leaves the stored version alone, so the handle does not exist until Activate writes it. Freed
// indices are reused last in, first out.
Entity World::Reserve() {
    if (freeIndices_.empty()) [[unlikely]] {
        if (indexCount_ == versions_.size()) Grow();
        return {static_cast<int32_t>(indexCount_++), 1};
    }
    const int32_t index = freeIndices_.back();
    freeIndices_.pop_back();
    return {index, NextVersion(versions_[index])};
}

// Jobs read the storage by index, so it moves only once they have completed.
void World::Grow() {
    CompleteJobs();
    // The size starts at one word of bits and doubles, so it stays a whole number of words. The
    // new versions are 0, meaning never handed out.
    const size_t size = versions_.size() * 2;
    versions_.resize(size);
    records_.resize(size);
    for (EntityBits* bits : {&alive_, &enabled_, &templates_}) bits->Resize(size / EntityBits::kWordBits);
}

void World::ReservePositions(std::span<const size_t> positions) {
    std::vector<int32_t> passedOver;
    size_t next = 0;
    for (const size_t position : positions) {
        for (; next < position; ++next) passedOver.push_back(Reserve().index);
        Reserve();
        ++next;
    }
    // Put back in reverse, so that they come out in their old order. Positions {1, 3} take four
    // handles and return those at 0 and 2, and the next Reserve gives the one at 0 again.
    freeIndices_.insert(freeIndices_.end(), passedOver.rbegin(), passedOver.rend());
}

void World::Activate(Entity reserved) {
    SetVersion(reserved.index, reserved.version);
    alive_.Set(reserved.index);
    enabled_.Set(reserved.index);
    ++entityCount_;
}

// Its components have been erased, or it never had any.
void World::Release(Entity entity) {
    // Must precede the change of version. A handle that was reserved but never activated does not
    // exist and was never counted.
    if (Exists(entity)) --entityCount_;
    SetVersion(entity.index, -entity.version);
    records_[entity.index].enableCount = 0;
    records_[entity.index].awaitsCleanup = false;
    alive_.Clear(entity.index);
    enabled_.Clear(entity.index);
    templates_.Clear(entity.index);
    (walkDepth_ > 0 ? freedDuringWalk_ : freeIndices_).push_back(entity.index);
}

Entity World::Create() {
    const Entity entity = Reserve();
    Activate(entity);
    return entity;
}

Entity World::Instantiate(Entity original) {
    if (!Exists(original)) return kNullEntity;
    const Entity copy = Reserve();
    InstantiateAs(original, copy);
    return copy;
}

void World::InstantiateAs(Entity original, Entity reserved) {
    // The original may have died since the handle was reserved, so the handle is given back.
    if (!Exists(original)) return Release(reserved);

    Activate(reserved);
    std::vector<std::pair<Entity, Entity>> copies{{original, reserved}};
    if (const auto* group = FindBuffer<LinkedEntity>(original)) {
        for (const LinkedEntity& linked : *group) {
            // The group lists the original too, which already has its copy in the reserved handle.
            if (linked.value != original && Exists(linked.value)) copies.emplace_back(linked.value, Create());
        }
    }

    // Sorted for the binary search below. Handles that point outside the group are not found and
    // stay as they are.
    std::ranges::sort(copies);
    const EntityRemap toCopy = [&copies](Entity entity) {
        const auto found = std::ranges::lower_bound(copies, entity, {}, &std::pair<Entity, Entity>::first);
        return found != copies.end() && found->first == entity ? found->second : entity;
    };
    // Every copy has its handle by now, so a reference to a member copied later resolves as well.
    for (const auto& [from, to] : copies) {
        CopyComponents(from, to);
        RemapComponents(to, toCopy);
    }
    // Comes last because it compares Parent and Child handles, which must already point to the
    // copies.
    MendCopiedHierarchy(*this, reserved);
}

void World::CopyComponents(Entity from, Entity to) {
    AwaitJobsReaching(from);
    // Activate switched the copy on, so only a disabled original needs carrying over.
    if (!enabled_.Test(from.index)) enabled_.Clear(to.index);
    ForEachId(records_[from.index].components, [&](ComponentId id) {
        ComponentPool& pool = *pools_[id];
        const ComponentTraits& traits = pool.Traits();
        if (traits.cleanup || !traits.copy) return;
        void* room = Insert(to, id, traits);
        // Insert hands out raw room, in which the copy is built.
        traits.copy(room, pool.At(from.index));
        if (!pool.On().Test(from.index)) pool.Switch(to.index, false);
    });
}

void World::RemapComponents(Entity entity, const EntityRemap& remap) {
    AwaitJobsReaching(entity);
    if (!Exists(entity)) return;
    ForEachId(records_[entity.index].components, [&](ComponentId id) {
        if (const auto remapOne = pools_[id]->Traits().remap) remapOne(pools_[id]->At(entity.index), remap);
    });
}

void World::Destroy(Entity entity) {
    if (auto* group = FindBuffer<LinkedEntity>(entity)) {
        // The list is moved out first: destroying the root, which it names, erases the buffer that
        // holds it.
        for (const LinkedEntity& linked : std::exchange(group->Items(), {})) DestroyAlone(linked.value);
    }
    // Covers an entity without a group, and does nothing if the loop has already destroyed it.
    DestroyAlone(entity);
}

// Erases all but the cleanup components. If some remain, the entity still exists and is still
// counted; Erase calls back here after each later removal, and the one that takes the last of them
// releases the handle.
void World::DestroyAlone(Entity entity) {
    if (!Exists(entity)) return;
    AwaitJobsReaching(entity);
    ++losses_;
    bool awaitsCleanup = false;
    ForEachId(records_[entity.index].components, [&](ComponentId id) {
        if (pools_[id]->Traits().cleanup) {
            awaitsCleanup = true;
        } else {
            records_[entity.index].components[id / 64] &= ~BitOf(id);
            pools_[id]->Erase(entity.index);
        }
    });
    if (!awaitsCleanup) return Release(entity);

    // Only the cleanup components remain, where their system's query will find them.
    records_[entity.index].awaitsCleanup = true;
    enabled_.Set(entity.index);
    templates_.Clear(entity.index);
}

void World::SetEnabled(Entity entity, bool enabled) {
    // Setting the state it already has changes nothing, so enableCount rises only on a real switch
    // from off to on.
    if (!Exists(entity) || enabled_.Test(entity.index) == enabled) return;
    AwaitJobsReaching(entity);
    if (enabled) {
        enabled_.Set(entity.index);
        ++records_[entity.index].enableCount;
    } else {
        enabled_.Clear(entity.index);
        ++losses_;
    }
}

void World::MarkTemplate(Entity entity) {
    if (!Exists(entity)) return;
    AwaitJobsReaching(entity);
    templates_.Set(entity.index);
    // Queries pass over templates, so the entity may just have stopped matching one.
    ++losses_;
}

std::string_view World::Name(Entity entity) const {
    const auto* name = Find<EntityName>(entity);
    return name ? name->value.View() : std::string_view();
}

// Returns room without a value in it, and the caller must construct the component there. The pool
// itself is made with the first component of its type.
void* World::Insert(Entity entity, ComponentId id, const ComponentTraits& traits) {
    if (!Exists(entity)) return nullptr;
    // Waits as for a write, which clears both marks; the table can then be marked below with the
    // bare address.
    AwaitJobs({id, true});
    if (!pools_[id]) pools_[id] = std::make_unique<ComponentPool>(traits);
    ++losses_;  // a query may exclude this component
    records_[entity.index].components[id / 64] |= BitOf(id);
    void* room = pools_[id]->Insert(entity.index);
    // The table is refreshed after each insertion, because lookups go through it and not through
    // the pool.
    tables_[id].size = pools_[id]->IndexCount();
    MarkTable(id, reinterpret_cast<uintptr_t>(pools_[id]->From(0)));
    return room;
}

// Taking a payload out of its pool leaves those of the other entities as they were, so only the jobs that may reach
// this one wait.
void World::Erase(Entity entity, ComponentId id) {
    if (!Exists(entity) || !pools_[id] || !pools_[id]->Find(entity.index)) return;
    AwaitJobsReaching(entity, id);
    ++losses_;
    records_[entity.index].components[id / 64] &= ~BitOf(id);
    pools_[id]->Erase(entity.index);
    // With two cleanup components, removing the first leaves the entity waiting, and removing the
    // second frees it.
    if (records_[entity.index].awaitsCleanup) DestroyAlone(entity);
}

void World::KeepOnly(Entity entity, std::initializer_list<ComponentId> ids) {
    if (!Exists(entity)) return;
    // Walks a copy of the mask, since Erase changes the record's own.
    ForEachId(ComponentMask(records_[entity.index].components), [&](ComponentId id) {
        if (std::ranges::count(ids, id) == 0) Erase(entity, id);
    });
}

Entity World::FirstHolder(const ComponentPool* pool) const {
    if (!pool || pool->Count() == 0) return kNullEntity;
    for (size_t word = pool->FirstWord(); word < pool->On().WordCount(); ++word) {
        // Leaves out components that are switched off, disabled entities and templates. The lowest
        // index wins, whatever the order of creation.
        if (const uint64_t bits = pool->On().Word(word) & enabled_.Word(word) & ~templates_.Word(word)) {
            const auto index = static_cast<int32_t>(word * EntityBits::kWordBits + std::countr_zero(bits));
            return {index, VersionOf(index)};
        }
    }
    return kNullEntity;
}

void World::ThrowMissing(Entity entity, const std::string& component) const {
    throw std::logic_error(
        fmt::format("Entity({}:{}) \"{}\" has no {}", entity.index, entity.version, Name(entity), component));
}

std::vector<Entity> World::AllEntities() const {
    std::vector<Entity> entities;
    for (int32_t index = 0; index < std::ssize(versions_); ++index) {
        // Dead and unused indices hold no positive version, nor do handles that are reserved but
        // not yet activated.
        if (versions_[index] > 0) entities.push_back({index, versions_[index]});
    }
    return entities;
}

std::vector<Entity> World::MoveFrom(World& source) {
    CompleteJobs();
    source.CompleteJobs();
    const std::vector<Entity> originals = source.AllEntities();
    std::vector<Entity> moved;
    std::vector<Entity> movedByIndex(source.versions_.size());
    // All new entities are made before any component moves, so that handles can be remapped
    // whichever way they point.
    for (const Entity original : originals) movedByIndex[original.index] = moved.emplace_back(Create());
    const EntityRemap toMoved = [&](Entity entity) {
        // A handle that was already dead in the source becomes null, as its index could mean a
        // stranger here.
        return source.Exists(entity) ? movedByIndex[entity.index] : kNullEntity;
    };

    for (const Entity from : originals) {
        const Entity to = movedByIndex[from.index];
        SetEnabled(to, source.IsEnabled(from));
        if (source.IsTemplate(from)) MarkTemplate(to);
        ForEachId(source.records_[from.index].components, [&](ComponentId id) {
            const ComponentPool& pool = *source.pools_[id];
            // Cleanup components move too, unlike in a copy.
            pool.Traits().move(Insert(to, id, pool.Traits()), pool.At(from.index));
            if (!pool.On().Test(from.index)) pools_[id]->Switch(to.index, false);
        });
        RemapComponents(to, toMoved);
    }

    // A separate pass, because toMoved asks whether the source entities exist: releasing one
    // earlier would turn handles to it into null.
    for (const Entity from : originals) {
        // What is erased here are the payloads that have been moved from. The emptied mask leaves
        // nothing behind for the next entity at this index.
        ForEachId(std::exchange(source.records_[from.index].components, {}),
                  [&](ComponentId id) { source.pools_[id]->Erase(from.index); });
        source.Release(from);
    }
    return moved;
}

void World::ForEachComponent(Entity entity,
                             const std::function<void(const ComponentTraits&, const void*, bool)>& fn) const {
    if (!Exists(entity)) return;
    // The callback is given the stored payloads themselves, so jobs that may write them have to
    // finish first.
    AwaitJobsReaching(entity);
    ForEachId(records_[entity.index].components, [&](ComponentId id) {
        fn(pools_[id]->Traits(), pools_[id]->At(entity.index), pools_[id]->On().Test(entity.index));
    });
}

}  // namespace rr
