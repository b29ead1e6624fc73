#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "engine/ecs/world.h"

namespace rr {

// Changes to a world, recorded now and made at Playback in the order they were recorded. Each does what the World
// function of its name would do at that moment. Recording allocates nothing once the game is warm.
//
// One thread writes to a buffer. A parallel job gets a buffer for each batch (see Query::Parallel), and they are joined
// in query order, so the outcome never depends on the worker count.
class CommandBuffer {
public:
    explicit CommandBuffer(World& world) : world_(&world) {}
    CommandBuffer(CommandBuffer&& other) noexcept;
    CommandBuffer& operator=(CommandBuffer&&) = delete;
    // Drops whatever was not played back.
    ~CommandBuffer();

    // The handle is real and may be stored anywhere at once; the entity exists from the playback on.
    Entity Create();
    Entity Instantiate(Entity original);

    template <class... Components>
    Entity Create(Components... components) {
        const Entity entity = Create();
        (Add(entity, std::move(components)), ...);
        return entity;
    }

    void Destroy(Entity entity);
    void SetEnabled(Entity entity, bool enabled);
    void SetName(Entity entity, std::string_view name) { Add(entity, EntityName{name}); }

    template <class T>
    void Add(Entity entity, T value = {}) {
        Defer([entity, value = std::move(value)](World& world) mutable { world.Add(entity, std::move(value)); });
    }

    template <class T>
    void Set(Entity entity, T value) {
        Defer([entity, value = std::move(value)](World& world) mutable { world.Set(entity, std::move(value)); });
    }

    template <class... Components>
    void Remove(Entity entity) {
        Defer([entity](World& world) { world.Remove<Components...>(entity); });
    }

    template <class T>
    void AddBuffer(Entity entity) {
        Defer([entity](World& world) { world.AddBuffer<T>(entity); });
    }

    template <class T>
    void Append(Entity entity, T item) {
        Defer([entity, item = std::move(item)](World& world) mutable { world.Append(entity, std::move(item)); });
    }

    template <Enableable T>
    void SetComponentEnabled(Entity entity, bool on) {
        Defer([entity, on](World& world) { world.SetComponentEnabled<T>(entity, on); });
    }

    // Calls change(T&) on the component as it is at playback, if the entity has one then.
    template <class T, class Fn>
    void Modify(Entity entity, Fn change) {
        Defer([entity, change = std::move(change)](World& world) mutable {
            if (T* component = world.Find<T>(entity)) change(*component);
        });
    }

    // Calls fn(World&) at playback, on the main thread. Capture by value.
    template <class Fn>
    void Defer(Fn fn) {
        static_assert(alignof(Fn) <= alignof(Command) && sizeof(Fn) <= kMaxCommandBytes);
        const auto finish = [](void* stored, World* world) {
            struct Destroyer {
                Fn& fn;
                ~Destroyer() { fn.~Fn(); }
            } destroyer{*static_cast<Fn*>(stored)};
            if (world) destroyer.fn(*world);
        };
        new (Record(sizeof(Fn), finish)) Fn(std::move(fn));
    }

    bool Empty() const { return first_ == nullptr; }
    // Leaves the buffer empty and ready for more. Commands recorded meanwhile are played too.
    void Playback();

    // Buffers for `count` batches that will record side by side. The world must not create or destroy entities until
    // they are joined again.
    std::vector<CommandBuffer> Fork(size_t count);
    void Join(std::span<CommandBuffer> batches);

private:
    static constexpr size_t kMaxCommandBytes = 15 * 1024;

    // Runs the stored function, unless `world` is null, and destroys it.
    using Finish = void (*)(void* stored, World* world);
    struct alignas(16) Command {
        Command* next;
        Finish finish;
    };
    struct Block;
    struct BlockRecycler {
        void operator()(Block* block) const;
    };
    class Reservation;

    void* Record(size_t size, Finish finish);
    Entity Reserve();
    void Drain(World* world);

    World* world_;
    Command* first_ = nullptr;
    Command* last_ = nullptr;
    std::vector<std::unique_ptr<Block, BlockRecycler>> blocks_;
    size_t blockUsed_ = 0;  // bytes of the last block

    // Batch b of n takes the world's next handles at positions b, b + n, b + 2n..., whichever thread gets there first.
    size_t batch_ = 0;
    size_t batchCount_ = 0;  // 0 for a buffer that is no batch
    size_t reserved_ = 0;
};

}  // namespace rr
