// A map from integers for tables that are refilled every frame: it iterates in insertion order, and once it has grown
// neither filling nor clearing allocates. Single entries cannot be removed, and adding one may move the others.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

namespace rr {

template <std::integral Key, class Value>
class IntMap {
public:
    // Null when the key is absent.
    const Value* Find(Key key) const {
        if (entries_.empty()) return nullptr;
        const uint32_t entry = slots_[SlotOf(key)];
        return entry == kFree ? nullptr : &entries_[entry].second;
    }
    Value* Find(Key key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    // False, and the earlier value stays, when the key is taken.
    bool TryAdd(Key key, const Value& value) {
        if (entries_.size() * 2 >= slots_.size()) Grow();
        uint32_t& slot = slots_[SlotOf(key)];
        if (slot != kFree) return false;
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back(key, value);
        return true;
    }

    void Set(Key key, const Value& value) {
        if (!TryAdd(key, value)) *Find(key) = value;
    }

    void clear() {
        if (!entries_.empty()) std::ranges::fill(slots_, kFree);
        entries_.clear();
    }

    bool contains(Key key) const { return Find(key) != nullptr; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    static constexpr uint32_t kFree = UINT32_MAX;
    static constexpr size_t kMinSlots = 16;
    static constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

    // The slot that holds the key, or the free one where it belongs.
    size_t SlotOf(Key key) const {
        const size_t mask = slots_.size() - 1;
        size_t slot = (static_cast<uint64_t>(key) * kGoldenRatio >> 32) & mask;
        while (slots_[slot] != kFree && entries_[slots_[slot]].first != key) slot = (slot + 1) & mask;
        return slot;
    }

    void Grow() {
        slots_.assign(std::max(kMinSlots, slots_.size() * 2), kFree);
        for (uint32_t i = 0; i < entries_.size(); ++i) slots_[SlotOf(entries_[i].first)] = i;
    }

    std::vector<std::pair<Key, Value>> entries_;
    std::vector<uint32_t> slots_;  // indices into entries_; a power of two, at most half in use
};

}  // namespace rr
