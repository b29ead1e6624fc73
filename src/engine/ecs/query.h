#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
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
    Entity Last() const;   // the one of the highest index; null when nothing matches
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

        // Visits the matches at positions [begin, end) that still match. For each word, enter(word, loop) is called,
        // and calls loop(visit) with the function that visits one bit of that word; it is called again whenever the
        // world has changed.
        template <class Enter>
        void ForEach(size_t begin, size_t end, Enter&& enter) const {
            // Inside a job nothing that the query matched can change but what the job itself switches.
            const uint64_t& losses = inJob_ ? losses_ : query_.world_.losses_;
            // Switching a component is not counted as a loss, so such a query looks again after every visit.
            const bool eachVisit = query_.hasEnableable_;
            for (const Word& word : WordsOf(begin, end)) {
                uint64_t bits = BitsOf(word, begin, end);
                while ((bits = StillMatching(word, bits)) != 0) {
                    // Where the function cannot change the world, the compiler sees that losses stays as it was.
                    const uint64_t before = losses;
                    enter(word, [&](auto&& visit) {
                        if (bits == ~uint64_t{0} && !eachVisit) {
                            // A full word needs no search for its next bit, so one visit need not wait for the last.
                            uint32_t bit = 0;
                            while (bit < EntityBits::kWordBits) {
                                visit(bit++);
                                if (losses != before) break;
                            }
                            bits = bit == EntityBits::kWordBits ? 0 : ~uint64_t{0} << bit;
                            return;
                        }
                        do {
                            visit(static_cast<uint32_t>(__builtin_ctzll(bits)));
                            bits &= bits - 1;
                        } while (bits != 0 && !eachVisit && losses == before);
                    });
                }
            }
        }

        Visit VisitOf(const Word& word, uint32_t bit) const {
            const uint32_t index = word.firstIndex + bit;
            const int earlier = std::popcount(word.bits & ((uint64_t{1} << bit) - 1));
            return {{static_cast<int32_t>(index), query_.world_.VersionOf(index)},
                    static_cast<int>(word.matchesBefore) + earlier};
        }

    private:
        std::span<const Word> WordsOf(size_t begin, size_t end) const;
        static uint64_t BitsOf(const Word& word, size_t begin, size_t end);

        uint64_t StillMatching(const Word& word, uint64_t bits) const {
            if (bits == 0 || (!query_.hasEnableable_ && (inJob_ || query_.world_.losses_ == losses_))) return bits;
            return bits & query_.MatchWord(word.firstIndex / EntityBits::kWordBits);
        }

        const QueryBase& query_;
        std::vector<Word> words_;
        size_t count_ = 0;
        bool inJob_;
        uint64_t losses_;  // as they were when the walk began; 0 in a job
    };

    explicit QueryBase(World& world) : world_(world) {}

    template <class T>
    ComponentPool* PoolOf() const {
        return world_.PoolOf<T>();
    }

    void Require(const ComponentPool* pool);
    // What a job over the query reads and writes: what it visits, what it filters by, and what it reaches by handle.
    void Declare(ComponentAccess access);
    void AwaitAccess() const;
    std::span<const ComponentAccess> Access() const { return {access_, accessCount_}; }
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
    template <class Fn>
    void ForEachWord(Fn&& fn) const;

    static constexpr size_t kMaxAccess = 2 * kMaxTerms;

    Term terms_[kMaxTerms];
    size_t termCount_ = 0;
    ComponentAccess access_[kMaxAccess];
    size_t accessCount_ = 0;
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
    explicit Query(World& world) : QueryBase(world) {
        (Require(PoolOf<Components>()), ...);
        (Declare(ComponentAccess::Of<Components>(ComponentAccess::kVisited)), ...);
    }

    template <class... Others>
    Query& With() {
        (Require(PoolOf<Others>()), ...);
        (Declare(Presence<Others>(ComponentAccess::kVisited)), ...);
        return *this;
    }

    template <class... Others>
    Query& Without() {
        (Exclude(PoolOf<Others>()), ...);
        (Declare(Presence<Others>(ComponentAccess::kAbsent)), ...);
        return *this;
    }

    // Components that the function reaches by handle rather than through the query: const for those it only reads.
    // A job over the query is taken to reach what it visits only on the entities it visits, so a type that it also
    // reaches on others, such as a parent's, is named here too.
    template <class... Others>
    Query& Touching() {
        (Declare(ComponentAccess::Of<Others>()), ...);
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

    // On the workers, for a function that answers a std::optional<T>: the answers that hold a value, in query order.
    template <class T, class Fn>
    void ParallelCollect(std::vector<T>& collected, const Fn& fn) const {
        const Walk walk(*this);
        if (WorkerCount() == 1 || BatchCount(walk.Count(), batchSize_) < kMinParallelBatches) {
            // On one thread the answers can go straight to their places.
            collected.clear();
            const auto add = [&](Visit visit, Components&... components) {
                if (auto answer = Answer<T>(fn, visit, components...)) collected.push_back(std::move(*answer));
            };
            return VisitRange(walk, 0, walk.Count(), add, nullptr, std::index_sequence_for<Components...>());
        }
        collected.resize(walk.Count());
        std::vector<uint8_t> kept(walk.Count());
        const auto keep = [&](Visit visit, Components&... components) {
            if (auto answer = Answer<T>(fn, visit, components...)) {
                collected[visit.index] = std::move(*answer), kept[visit.index] = 1;
            }
        };
        ParallelBatches(walk.Count(), batchSize_, [&](size_t begin, size_t end) {
            VisitRange(walk, begin, end, keep, nullptr, std::index_sequence_for<Components...>());
        });
        size_t count = 0;
        for (size_t position = 0; position < kept.size(); ++position) {
            if (kept[position] && count++ != position) collected[count - 1] = std::move(collected[position]);
        }
        collected.resize(count);
    }

    // Like Parallel, but returns at once, and the world has the main thread wait for it where it must: see World.
    // The function is copied, and so is the query. Both must stay good until the job completes.
    template <class Fn>
    JobHandle Schedule(std::string_view name, Fn fn) const {
        return world_.ScheduleJob(Access(), name, [query = *this, fn = std::move(fn)] { query.Parallel(fn); });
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
    // A filter reads only whether an entity has the component, unless a job may switch it.
    template <class T>
    static ComponentAccess Presence(ComponentAccess::Reach reach) {
        ComponentAccess access = ComponentAccess::Of<const T>(reach);
        access.presenceOnly = !Enableable<T>;
        return access;
    }

    // At -O2 the compiler vectorises no loop that needs a check at run time that its rows do not overlap, and the
    // payload rows of two pools are such rows. With that check, a walk of plain arithmetic over a full word of
    // payloads lying side by side runs on vectors.
    template <class Fn, class Commands, size_t... I>
    __attribute__((optimize("vect-cost-model=cheap"))) void VisitRange(const Walk& walk, size_t begin, size_t end,
                                                                       Fn& fn, [[maybe_unused]] Commands commands,
                                                                       std::index_sequence<I...>) const {
        const auto call = [&]([[maybe_unused]] const Walk::Word& word, [[maybe_unused]] uint32_t bit,
                              Components*... components) {
            if constexpr (!std::is_null_pointer_v<Commands>) {
                fn(Job{walk.VisitOf(word, bit), *commands}, *components...);
            } else if constexpr (std::is_invocable_v<Fn&, Components&...>) {
                fn(*components...);
            } else if constexpr (std::is_invocable_v<Fn&, Entity, Components&...>) {
                fn(walk.VisitOf(word, bit).entity, *components...);
            } else {
                fn(walk.VisitOf(word, bit), *components...);
            }
        };
        walk.ForEach(begin, end, [&](const Walk::Word& word, auto&& loop) {
            [[maybe_unused]] const size_t wordIndex = word.firstIndex / EntityBits::kWordBits;
            const std::array<uintptr_t, sizeof...(I)> rows{PoolOf<Components>()->RowOf(wordIndex)...};
            if (std::ranges::find(rows, uintptr_t{0}) == rows.end()) {
                // The usual case: each component's payloads lie side by side, so no pointer need be read.
                loop([&](uint32_t bit) {
                    call(word, bit, reinterpret_cast<Components*>(rows[I] + bit * kStride<Components>)...);
                });
            } else {
                const std::array<void* const*, sizeof...(I)> payloads{PoolOf<Components>()->From(word.firstIndex)...};
                loop([&](uint32_t bit) { call(word, bit, static_cast<Components*>(payloads[I][bit])...); });
            }
        });
    }

    template <class T, class Fn>
    static std::optional<T> Answer(const Fn& fn, Visit visit, Components&... components) {
        if constexpr (std::is_invocable_v<const Fn&, Components&...>) {
            return fn(components...);
        } else if constexpr (std::is_invocable_v<const Fn&, Entity, Components&...>) {
            return fn(visit.entity, components...);
        } else {
            return fn(visit, components...);
        }
    }

    // The distance between neighbours in a row of payloads. All the tags of a type share one place.
    template <class T>
    static constexpr size_t kStride = std::is_empty_v<T> ? 0 : sizeof(T);

    size_t batchSize_ = kDefaultBatchSize;
};

}  // namespace rr
