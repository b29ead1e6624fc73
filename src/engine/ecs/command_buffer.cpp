/*
 * Records closures into recycled memory blocks and links them in a list, which Drain either runs
 * against a world or merely destroys. Handles are reserved while recording and activated at
 * playback. Forked buffers record separately, then Join splices their lists into one and settles
 * the handles they took.
 */
#include "engine/ecs/command_buffer.h"

#include <mutex>

#include "engine/core/log.h"

namespace rr {

// Sized so that the largest command Defer accepts, with its header, fits an empty block.
struct CommandBuffer::Block {
    alignas(Command) std::byte bytes[kMaxCommandBytes + sizeof(Command)];

    static inline std::mutex spareMutex;
    static inline std::vector<std::unique_ptr<Block>> spare;

    // Gives up ownership: the caller must wrap the block in a pointer whose deleter is
    // BlockRecycler, which brings it back to `spare`.
    static Block* Take() {
        const std::scoped_lock lock(spareMutex);
        if (spare.empty()) return std::make_unique_for_overwrite<Block>().release();
        Block* block = spare.back().release();
        spare.pop_back();
        return block;
    }
};

void CommandBuffer::BlockRecycler::operator()(Block* block) const {
    const std::scoped_lock lock(Block::spareMutex);
    Block::spare.emplace_back(block);
}

// A reserved handle, which goes back to the world if its command is dropped.
class CommandBuffer::Reservation {
public:
    Reservation(World& world, Entity entity) : world_(world), entity_(entity) {}
    // Empties the other one, so that moving the closure around never releases a handle twice.
    Reservation(Reservation&& other) noexcept : world_(other.world_), entity_(other.Take()) {}
    ~Reservation() {
        if (entity_) world_.Release(entity_);
    }

    Entity Take() { return std::exchange(entity_, kNullEntity); }

private:
    World& world_;
    Entity entity_;
};

CommandBuffer::CommandBuffer(CommandBuffer&& other) noexcept
    : world_(other.world_),
      first_(std::exchange(other.first_, nullptr)),
      last_(std::exchange(other.last_, nullptr)),
      blocks_(std::move(other.blocks_)),
      blockUsed_(other.blockUsed_),
      batch_(other.batch_),
      batchCount_(other.batchCount_),
      reserved_(other.reserved_) {}

// Without a world the closures are destroyed but not run, and each Reservation among them releases
// its handle.
CommandBuffer::~CommandBuffer() { Drain(nullptr); }

Entity CommandBuffer::Reserve() {
    // A batch only peeks at its positions, and Join reserves them later. Batch 1 of 4 uses 1, 5,
    // 9.
    return batchCount_ == 0 ? world_->Reserve() : world_->PeekReservation(batch_ + batchCount_ * reserved_++);
}

Entity CommandBuffer::Create() {
    const Entity entity = Reserve();
    Defer([handle = Reservation(*world_, entity)](World& world) mutable { world.Activate(handle.Take()); });
    return entity;
}

Entity CommandBuffer::Instantiate(Entity original) {
    const Entity entity = Reserve();
    Defer([original, handle = Reservation(*world_, entity)](World& world) mutable {
        world.InstantiateAs(original, handle.Take());
    });
    return entity;
}

void CommandBuffer::Destroy(Entity entity) {
    Defer([entity](World& world) { world.Destroy(entity); });
}

void CommandBuffer::SetEnabled(Entity entity, bool enabled) {
    Defer([entity, enabled](World& world) { world.SetEnabled(entity, enabled); });
}

void* CommandBuffer::Record(size_t size, Finish finish) {
    // Rounds the closure up to whole headers, so that the next Command is aligned: 20 bytes take
    // 32, plus the header.
    const size_t bytes = sizeof(Command) + (size + alignof(Command) - 1) / alignof(Command) * alignof(Command);
    if (blocks_.empty() || blockUsed_ + bytes > sizeof(Block)) {
        blocks_.emplace_back(Block::Take());
        blockUsed_ = 0;
    }
    Command* command = new (blocks_.back()->bytes + blockUsed_) Command{nullptr, finish};
    blockUsed_ += bytes;
    (first_ ? last_->next : first_) = command;
    last_ = command;
    return command + 1;
}

// Each command waits, as the world's function of its name does, for the jobs on what it touches.
void CommandBuffer::Playback() { Drain(world_); }

void CommandBuffer::Drain(World* world) {
    while (Command* command = first_) {
        // Unlinks the command before running it, so that commands it records join the rest of the
        // list, or start a new one that this loop then picks up.
        first_ = command->next;
        Guarded("CommandBuffer.Playback", [&] { command->finish(command + 1, world); });
    }
    // Only now, since the closures live in these blocks. Record takes a fresh block when there is
    // none, so blockUsed_ may stay as it is.
    blocks_.clear();
}

std::vector<CommandBuffer> CommandBuffer::Fork(size_t count) {
    std::vector<CommandBuffer> batches;
    batches.reserve(count);
    for (size_t batch = 0; batch < count; ++batch) {
        batches.emplace_back(*world_).batch_ = batch;
        batches.back().batchCount_ = count;
    }
    return batches;
}

void CommandBuffer::Join(std::span<CommandBuffer> batches) {
    std::vector<size_t> positions;
    for (CommandBuffer& batch : batches) {
        // Counted before the check for commands, so that every handle a batch took is accounted
        // for.
        for (size_t n = 0; n < batch.reserved_; ++n) positions.push_back(batch.batch_ + batch.batchCount_ * n);
        if (batch.Empty()) continue;

        (first_ ? last_->next : first_) = std::exchange(batch.first_, nullptr);
        last_ = batch.last_;
        // Moves the owning pointers, not the bytes, so the links between commands stay good. The
        // batch's last block becomes the one that Record continues in.
        std::ranges::move(batch.blocks_, std::back_inserter(blocks_));
        blockUsed_ = batch.blockUsed_;
    }
    // Batches 0 and 1 of 4 with two handles each give 0, 4, 1, 5, which become 0, 1, 4, 5.
    std::ranges::sort(positions);
    world_->ReservePositions(positions);
}

}  // namespace rr
