#pragma once

#include <bit>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ecs/command_buffer.h"
#include "engine/ecs/world.h"
#include "engine/jobs/jobs.h"

namespace rr {

// What a job knows of the entity it is visiting.
struct Visit {
    Entity entity;
    int index;  // the entity's position in the query
};

// The same, in a job that was given a command buffer.
struct Job : Visit {
    CommandBuffer& commands;
};

// The part of a query that does not depend on its component types.
class QueryBase {
public:
    size_t Count() const;
    Entity First() const;  // null when nothing matches
    bool Empty() const { return !First(); }
    std::vector<Entity> Entities() const;

protected:
    // The entities that matched when a walk began, 64 indices to a word.
    class Walk {
    public:
        struct Word {
            uint64_t bits;
            uint32_t firstIndex;
            uint32_t matchesBefore;
        };

        explicit Walk(const QueryBase& query);
        ~Walk();
        Walk(const Walk&) = delete;

        size_t Count() const { return count_; }

        // Calls fn(entity, position) for the matches at positions [begin, end) that still match.
        template <class Fn>
        void ForEach(size_t begin, size_t end, Fn&& fn) const {
            const World& world = query_.world_;
            const bool mayBeSwitched = query_.hasEnableable_;
            const uint64_t losses = losses_;
            auto [word, bits] = Seek(begin);
            for (size_t position = begin; position < end; ++position, bits &= bits - 1) {
                if (bits == 0) bits = (++word)->bits;
                const uint32_t index = word->firstIndex + std::countr_zero(bits);
                if ((mayBeSwitched || world.losses_ != losses) && !query_.Matches(index)) [[unlikely]]
                    continue;
                fn(Entity{static_cast<int32_t>(index), world.versions_[index]}, static_cast<int>(position));
            }
        }

    private:
        std::pair<const Word*, uint64_t> Seek(size_t position) const;

        const QueryBase& query_;
        std::vector<Word> words_;
        size_t count_ = 0;
        uint64_t losses_;
    };

    explicit QueryBase(World& world) : world_(world) {}

    template <class T>
    ComponentPool* PoolOf() const {
        return world_.PoolOf<T>();
    }

    void Require(const ComponentPool* pool);
    void Exclude(const ComponentPool* pool);
    void IgnoreSwitch(const ComponentPool* pool);
    void RunBatches(const Walk& walk, size_t batchSize, CommandBuffer& commands,
                    const std::function<void(size_t, size_t, CommandBuffer&)>& run) const;

    World& world_;
    bool includeDisabled_ = false;
    bool includeTemplates_ = false;

private:
    static constexpr size_t kMaxTerms = 20;
    struct Term {
        const EntityBits* bits;
        uint64_t flip;  // all ones for a component that must be absent
    };

    void AddTerm(const ComponentPool& pool, uint64_t flip);
    uint64_t MatchWord(size_t word) const;
    bool Matches(uint32_t index) const;
    template <class Fn>
    void ForEachWord(Fn&& fn) const;

    Term terms_[kMaxTerms];
    size_t termCount_ = 0;
    size_t firstWord_ = 0;
    size_t endWord_ = SIZE_MAX;
    bool hasEnableable_ = false;
};

// The enabled entities that have all of `Components`, in the order of their indices. Make one where it is used:
//
//     world.Each<LocalTransform, const Velocity>().Without<Frozen>().Run([&](LocalTransform& t, const Velocity& v)
//     {...});
//
// The function may take an Entity or a Visit before the components.
template <class... Components>
class Query : public QueryBase {
public:
    explicit Query(World& world) : QueryBase(world) { With<Components...>(); }

    template <class... Others>
    Query& With() {
        (Require(PoolOf<Others>()), ...);
        return *this;
    }

    template <class... Others>
    Query& Without() {
        (Exclude(PoolOf<Others>()), ...);
        return *this;
    }

    // For a component named earlier in the query: only its presence counts, not whether it is switched on.
    template <Enableable T>
    Query& OnOrOff() {
        IgnoreSwitch(PoolOf<T>());
        return *this;
    }

    Query& IncludingDisabled() { return includeDisabled_ = true, *this; }
    Query& IncludingTemplates() { return includeTemplates_ = true, *this; }

    // For jobs whose work for one entity is much more, or much less, than a microsecond.
    Query& InBatchesOf(size_t size) { return batchSize_ = size, *this; }

    // On this thread, in order. The function may change the world at will: an entity that stops matching before its
    // turn is passed over, and one that starts to match is left for the next walk.
    template <class Fn>
    void Run(Fn&& fn) const {
        const Walk walk(*this);
        VisitRange(walk, 0, walk.Count(), fn, nullptr, std::index_sequence_for<Components...>());
    }

    // On the workers, and done when this returns. The function writes only to the entity it is visiting.
    template <class Fn>
    void Parallel(const Fn& fn) const {
        const Walk walk(*this);
        ParallelBatches(walk.Count(), batchSize_, [&](size_t begin, size_t end) {
            VisitRange(walk, begin, end, fn, nullptr, std::index_sequence_for<Components...>());
        });
    }

    // The same for fn(Job, components...). What it records in job.commands is added to `commands` in query order.
    template <class Fn>
    void Parallel(CommandBuffer& commands, const Fn& fn) const {
        const Walk walk(*this);
        RunBatches(walk, batchSize_, commands, [&](size_t begin, size_t end, CommandBuffer& batch) {
            VisitRange(walk, begin, end, fn, &batch, std::index_sequence_for<Components...>());
        });
    }

private:
    template <class Fn, class Commands, size_t... I>
    void VisitRange(const Walk& walk, size_t begin, size_t end, Fn& fn, [[maybe_unused]] Commands commands,
                    std::index_sequence<I...>) const {
        if (begin == end) return;
        [[maybe_unused]] const ComponentPool* const pools[] = {PoolOf<Components>()..., nullptr};
        walk.ForEach(begin, end, [&]([[maybe_unused]] Entity entity, [[maybe_unused]] int position) {
            const auto call = [&](auto... first) {
                fn(first..., *static_cast<Components*>(pools[I]->At(entity.index))...);
            };
            if constexpr (!std::is_null_pointer_v<Commands>) {
                call(Job{{entity, position}, *commands});
            } else if constexpr (std::is_invocable_v<Fn&, Components&...>) {
                call();
            } else if constexpr (std::is_invocable_v<Fn&, Entity, Components&...>) {
                call(entity);
            } else {
                call(Visit{entity, position});
            }
        });
    }

    size_t batchSize_ = kDefaultBatchSize;
};

}  // namespace rr
