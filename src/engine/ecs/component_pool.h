#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/huge_pages.h"
#include "engine/core/type_name.h"
#include "engine/ecs/entity.h"

// The storage behind World. Game code has no need of anything here.
namespace rr {

// A component that can be switched off and keeps its data meanwhile: `static constexpr bool kEnableable = true;`
template <class T>
concept Enableable = T::kEnableable;

// A component that outlives Destroy and keeps the handle alive until it is removed: `static constexpr bool kCleanup =
// true;`
template <class T>
concept Cleanup = T::kCleanup;

using ComponentId = uint32_t;
inline constexpr size_t kMaxComponentTypes = 640;

namespace detail {
ComponentId NewComponentId();

template <class T>
inline const ComponentId kComponentId = NewComponentId();
}  // namespace detail

// One bit for each entity index.
class EntityBits {
public:
    static constexpr size_t kWordBits = 64;

    bool Test(uint32_t index) const { return Word(index / kWordBits) >> index % kWordBits & 1; }
    uint64_t Word(size_t word) const {
        return word < words_.size() ? __atomic_load_n(&words_[word], __ATOMIC_RELAXED) : 0;
    }
    size_t WordCount() const { return words_.size(); }

    // Set and Clear may be called while others read, but from one thread at a time. Set moves the words when it needs
    // more of them, which nothing may read meanwhile. Answers the word as it was before.
    uint64_t Set(uint32_t index) {
        if (index / kWordBits >= words_.size()) [[unlikely]]
            words_.resize(index / kWordBits + 1);
        const uint64_t before = words_[index / kWordBits];
        Store(index / kWordBits, before | Bit(index));
        return before;
    }
    void Clear(uint32_t index) {
        if (index / kWordBits < words_.size()) Store(index / kWordBits, words_[index / kWordBits] & ~Bit(index));
    }
    // Room for `words` words, so that Set moves nothing below them. Never fewer than there are.
    void Resize(size_t words) { words_.resize(std::max(words, words_.size())); }
    // For a bit that has been set before. Workers may do this side by side.
    void AssignAtomically(uint32_t index, bool on) {
        const std::atomic_ref word(words_[index / kWordBits]);
        on ? word.fetch_or(Bit(index), std::memory_order_relaxed)
           : word.fetch_and(~Bit(index), std::memory_order_relaxed);
    }

private:
    static uint64_t Bit(uint32_t index) { return uint64_t{1} << index % kWordBits; }
    void Store(size_t word, uint64_t bits) { __atomic_store_n(&words_[word], bits, __ATOMIC_RELAXED); }

    std::vector<uint64_t> words_;
};

// Says what each handle inside copied or moved components becomes.
using EntityRemap = std::function<Entity(Entity)>;

// What a pool needs to know of its component type.
struct ComponentTraits {
    const std::string& (*name)();
    size_t size;  // 0 for a tag
    bool enableable;
    bool cleanup;
    void (*destroy)(void* value);                         // null when there is nothing to do
    void (*copy)(void* uninitialised, const void* from);  // null for a type that cannot be copied
    void (*move)(void* uninitialised, void* from);
    void (*remap)(void* value, const EntityRemap& remap);  // null for a type without fields
};

template <class T>
constexpr ComponentTraits MakeComponentTraits() {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && std::is_class_v<T> && !std::is_const_v<T>);
    ComponentTraits traits{&TypeName<T>, std::is_empty_v<T> ? 0 : sizeof(T), Enableable<T>, Cleanup<T>};
    if constexpr (!std::is_trivially_destructible_v<T>) {
        traits.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        traits.copy = [](void* to, const void* from) { new (to) T(*static_cast<const T*>(from)); };
    }
    traits.move = [](void* to, void* from) { new (to) T(std::move(*static_cast<T*>(from))); };
    if constexpr (HasFields<T> || requires { typename T::value_type; }) {
        traits.remap = [](void* value, const EntityRemap& remap) {
            ForEachNested<Entity>(*static_cast<T*>(value), [&](Entity& entity) { entity = remap(entity); });
        };
    }
    return traits;
}

template <class T>
inline constexpr ComponentTraits kComponentTraits = MakeComponentTraits<T>();

// Every component of one type, by entity index. Payloads sit in pages and never move.
class ComponentPool {
public:
    explicit ComponentPool(const ComponentTraits& traits) : traits_(traits) {}
    ~ComponentPool();
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    const ComponentTraits& Traits() const { return traits_; }
    size_t Count() const { return count_; }
    const EntityBits& Present() const { return present_; }
    // Present and not switched off.
    const EntityBits& On() const { return traits_.enableable ? on_ : present_; }
    // No word of Present before this one has a bit set.
    size_t FirstWord() const { return firstWord_; }

    void* Find(uint32_t index) const { return index < payloads_.size() ? payloads_[index] : nullptr; }
    void* At(uint32_t index) const { return payloads_[index]; }
    // The indices that Find and From may be asked about. Good until the next Insert.
    size_t IndexCount() const { return payloads_.size(); }
    // The payloads of `index` and those after it. Good until the next Insert.
    void* const* From(uint32_t index) const { return payloads_.data() + index; }
    // Where the payloads of a word's entities lie side by side, the address of bit b's is this plus b times the size.
    // 0 for a word whose payloads are scattered. Good until the next Insert.
    uintptr_t RowOf(size_t word) const { return word < rows_.size() ? rows_[word] : 0; }

    // Room for the component of an entity that has none yet; the caller constructs it.
    void* Insert(uint32_t index) {
        if (index >= payloads_.size() || vacant_.empty()) [[unlikely]]
            Grow(index);
        const size_t word = index / EntityBits::kWordBits;
        firstWord_ = count_++ == 0 ? word : std::min(firstWord_, word);
        const bool wordWasEmpty = present_.Set(index) == 0;
        if (traits_.enableable) on_.Set(index);
        void* payload = payloads_[index] = vacant_.back();
        if (traits_.size != 0) vacant_.pop_back();  // all tags of a type share one place

        // A fresh page hands out its slots in order, so the entities created one after another share a row.
        const uintptr_t row = reinterpret_cast<uintptr_t>(payload) - index % EntityBits::kWordBits * traits_.size;
        if (wordWasEmpty || rows_[word] != row) rows_[word] = wordWasEmpty ? row : 0;
        return payload;
    }

    // For a component that is there.
    void Erase(uint32_t index) {
        void* payload = std::exchange(payloads_[index], nullptr);
        --count_;
        present_.Clear(index);
        if (traits_.enableable) on_.Clear(index);
        if (traits_.destroy) traits_.destroy(payload);
        if (traits_.size != 0) vacant_.push_back(payload);
    }

    void Switch(uint32_t index, bool on) { on_.AssignAtomically(index, on); }

private:
    // Makes room for `index` and at least one vacant slot.
    void Grow(uint32_t index);
    void AddPage();

    const ComponentTraits traits_;  // a copy, so that the hot paths read it from the pool itself
    std::vector<void*> payloads_;
    std::vector<uintptr_t> rows_;  // by word: see RowOf
    EntityBits present_;
    EntityBits on_;
    size_t count_ = 0;
    size_t firstWord_ = 0;
    std::vector<PoolPage> pages_;
    std::vector<void*> vacant_;
};

}  // namespace rr
