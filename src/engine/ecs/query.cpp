/*
 * Finds entities by combining bitsets 64 at a time: MatchWord ANDs the living or enabled entities
 * with one term for each required or excluded component. Count, First and Last read those words
 * directly, after waiting for the jobs on the components declared. A Walk instead stores the
 * matching words first, with running totals, so that batches can be cut by match position.
 */
#include "engine/ecs/query.h"

#include <stdexcept>

namespace rr {

// `flip` is XORed onto the component's bits: 0 asks for the component, all ones for its absence.
void QueryBase::AddTerm(const ComponentPool& pool, uint64_t flip) {
    if (termCount_ == kMaxTerms) throw std::logic_error("a query names too many components");
    terms_[termCount_++] = {&pool.On(), flip};
    hasEnableable_ |= pool.Traits().enableable;
}

void QueryBase::Require(const ComponentPool* pool) {
    if (!pool || pool->Count() == 0) {
        // Nothing can match, and an end of 0 keeps every scan empty, since later requirements can
        // only lower it.
        endWord_ = 0;
        return;
    }
    AddTerm(*pool, 0);
    firstWord_ = std::max(firstWord_, pool->FirstWord());
    endWord_ = std::min(endWord_, pool->Present().WordCount());
}

// Naming a component twice merges into the stricter demand: a write wins over a read, the greater
// reach wins, and presenceOnly lasts only if both have it.
void QueryBase::Declare(ComponentAccess access) {
    for (ComponentAccess& known : std::span(access_, accessCount_)) {
        if (known.id == access.id) {
            known.write |= access.write;
            known.reach = std::max(known.reach, access.reach);
            known.presenceOnly &= access.presenceOnly;
            return;
        }
    }
    if (accessCount_ == kMaxAccess) throw std::logic_error("a query names too many components");
    access_[accessCount_++] = access;
}

void QueryBase::AwaitAccess() const {
    if (!InsideJob()) {
        for (const ComponentAccess& access : Access()) world_.AwaitJobs(access);
    }
}

void QueryBase::Exclude(const ComponentPool* pool) {
    // Without a pool nothing has the component, so there is nothing to exclude. A component that
    // is switched off counts as absent here, and its entity passes.
    if (pool) AddTerm(*pool, ~uint64_t{0});
}

void QueryBase::IgnoreSwitch(const ComponentPool* pool) {
    for (Term& term : std::span(terms_, termCount_)) {
        // Terms are recognised by the address of their bitset, so this must come after the term
        // was added. The flip stays, so it works for exclusions too.
        if (pool && term.bits == &pool->On()) term.bits = &pool->Present();
    }
}

uint64_t QueryBase::MatchWord(size_t word) const {
    uint64_t bits = (includeDisabled_ ? world_.alive_ : world_.enabled_).Word(word);
    // With entities 1111, a required 0110 and an excluded 0100, the result is 1111 & 0110 & 1011 =
    // 0010. Words past the end of a bitset read as 0, so they fail a requirement and pass an
    // exclusion.
    for (size_t i = 0; i < termCount_ && bits != 0; ++i) bits &= terms_[i].bits->Word(word) ^ terms_[i].flip;
    return includeTemplates_ ? bits : bits & ~world_.templates_.Word(word);
}

// Calls fn(first index, bits) for each word with a match, until it answers false.
template <class Fn>
void QueryBase::ForEachWord(Fn&& fn) const {
    const size_t end = std::min(endWord_, world_.alive_.WordCount());
    for (size_t word = firstWord_; word < end; ++word) {
        const uint64_t bits = MatchWord(word);
        if (bits != 0 && !fn(static_cast<uint32_t>(word * EntityBits::kWordBits), bits)) return;
    }
}

size_t QueryBase::Count() const {
    AwaitAccess();
    size_t count = 0;
    ForEachWord([&](uint32_t, uint64_t bits) { return count += std::popcount(bits), true; });
    return count;
}

Entity QueryBase::First() const {
    AwaitAccess();
    // Stays the null entity if no word matches. ForEachWord passes only words with a bit set, so
    // the count of zeros below is under 64.
    Entity first;
    ForEachWord([&](uint32_t firstIndex, uint64_t bits) {
        first.index = static_cast<int32_t>(firstIndex) + std::countr_zero(bits);
        first.version = world_.VersionOf(first.index);
        return false;
    });
    return first;
}

Entity QueryBase::Last() const {
    AwaitAccess();
    for (size_t word = std::min(endWord_, world_.alive_.WordCount()); word-- > firstWord_;) {
        if (const uint64_t bits = MatchWord(word)) {
            // The highest set bit: 1010 in word 2 has 60 leading zeros, which gives 128 + 63 - 60
            // = 131.
            const auto index = static_cast<int32_t>(word * EntityBits::kWordBits + 63 - std::countl_zero(bits));
            return {index, world_.VersionOf(index)};
        }
    }
    return kNullEntity;
}

std::vector<Entity> QueryBase::Entities() const {
    const Walk walk(*this);
    std::vector<Entity> entities;
    entities.reserve(walk.Count());
    walk.ForEach(0, walk.Count(), [&](const Walk::Word& word, auto&& loop) {
        loop([&](uint32_t bit) { entities.push_back(walk.VisitOf(word, bit).entity); });
    });
    return entities;
}

void QueryBase::RunBatches(const Walk& walk, size_t batchSize, CommandBuffer& commands,
                           const std::function<void(size_t, size_t, CommandBuffer&)>& run) const {
    const size_t count = BatchCount(walk.Count(), batchSize);
    // Too few batches to be worth forking, so one call covers all matches and records straight
    // into the caller's buffer.
    if (count < kMinParallelBatches) {
        detail::CompleteHeldJobs();
        const detail::JobScope scope;
        return run(0, walk.Count(), commands);
    }

    std::vector<CommandBuffer> batches = commands.Fork(count);
    try {
        // A batch finds its buffer by where it begins: with a batchSize of 64, the one from 128 on
        // uses buffer 2.
        ParallelBatches(walk.Count(), batchSize,
                        [&](size_t begin, size_t end) { run(begin, end, batches[begin / batchSize]); });
    } catch (...) {
        commands.Join(batches);  // the handles they took must be accounted for
        throw;
    }
    commands.Join(batches);
}

// What a job's walk matched is left alone until the job completes, so only the main thread's walks hold indices back,
// and only they watch the world's losses, which the main thread may change meanwhile.
QueryBase::Walk::Walk(const QueryBase& query)
    : query_(query), inJob_(InsideJob()), losses_(inJob_ ? 0 : (query.AwaitAccess(), query.world_.losses_)) {
    query.ForEachWord([&](uint32_t firstIndex, uint64_t bits) {
        // count_ is still the total before this word: words with 3, 5 and 2 matches store 0, 3 and
        // 8.
        words_.push_back({bits, firstIndex, static_cast<uint32_t>(count_)});
        count_ += std::popcount(bits);
        return true;
    });
    if (!inJob_) ++query.world_.walkDepth_;
}

QueryBase::Walk::~Walk() {
    World& world = query_.world_;
    // A job's walk never counted itself, so it must leave walkDepth_ alone. Of nested walks only
    // the outermost hands the freed indices back, as the others end while one is still under way.
    if (inJob_ || --world.walkDepth_ > 0 || world.freedDuringWalk_.empty()) return;
    world.freeIndices_.insert(world.freeIndices_.end(), world.freedDuringWalk_.begin(), world.freedDuringWalk_.end());
    world.freedDuringWalk_.clear();
}

std::span<const QueryBase::Walk::Word> QueryBase::Walk::WordsOf(size_t begin, size_t end) const {
    if (begin == end) return {};
    // From the last word that starts at or before `begin` up to the first that starts at `end` or
    // later. With words starting at 0, 3 and 8, the range 4 to 8 needs only the second. The check
    // above also keeps std::prev off an empty list.
    return {std::prev(std::ranges::upper_bound(words_, begin, {}, &Word::matchesBefore)),
            std::ranges::lower_bound(words_, end, {}, &Word::matchesBefore)};
}

// The word's matches whose positions in the whole walk lie from `begin` up to `end`. For bits
// 10110 with 3 matches before them, 4 to 5 leaves 00100.
uint64_t QueryBase::Walk::BitsOf(const Word& word, size_t begin, size_t end) {
    const auto from = [&](size_t position) {
        // The position lies past anything this word can hold, which spares a long loop when `end`
        // is far away.
        if (position >= word.matchesBefore + EntityBits::kWordBits) return uint64_t{0};
        uint64_t bits = word.bits;
        // Each round clears the lowest set bit. A position before this word skips nothing and
        // keeps all its bits.
        for (size_t skipped = word.matchesBefore; skipped < position; ++skipped) bits &= bits - 1;
        return bits;
    };
    return from(begin) & ~from(end);
}

}  // namespace rr
