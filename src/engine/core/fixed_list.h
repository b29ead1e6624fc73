/*
 * Keeps a short list inside the object itself, with the count in front of a fixed array whose
 * capacity follows from the byte budget. Items are added through push_back, which refuses when
 * full, and the iterators, searches and comparison stop at the count. Slots past the count still
 * hold constructed objects.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace rr {

// A list held inline in at most `Bytes` bytes: a 16-bit count and the items. It never allocates and never overflows.
template <class T, size_t Bytes>
class FixedList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    // The count takes two bytes, or a whole alignment step of T if that is larger. For int32_t in
    // 32 bytes this is (32 - 4) / 4 = 7.
    static constexpr size_t kCapacity = (Bytes - std::max(sizeof(uint16_t), alignof(T))) / sizeof(T);

    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<T> items) { Assign(items); }

    // The first items of `items` that fit.
    template <class Range>
    static constexpr FixedList From(const Range& items) {
        FixedList list;
        list.Assign(items);
        return list;
    }

    // False, and nothing changes, when the list is full.
    constexpr bool push_back(const T& item) {
        if (full()) return false;
        items_[count_++] = item;
        return true;
    }

    constexpr void RemoveAt(size_t index) {
        assert(index < count_);
        // Closes the gap by moving the later items down one, so their order is kept but pointers
        // to them now see other items.
        std::move(begin() + index + 1, end(), begin() + index);
        --count_;
    }

    // Destroys nothing: old items live on in their slots until they are overwritten or the list
    // goes away.
    constexpr void clear() { count_ = 0; }
    constexpr bool contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

    constexpr size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }
    constexpr bool full() const { return count_ == kCapacity; }

    constexpr T& operator[](size_t index) { return assert(index < count_), items_[index]; }
    constexpr const T& operator[](size_t index) const { return assert(index < count_), items_[index]; }
    constexpr T* data() { return items_; }
    constexpr const T* data() const { return items_; }
    constexpr T* begin() { return items_; }
    constexpr T* end() { return items_ + count_; }
    constexpr const T* begin() const { return items_; }
    constexpr const T* end() const { return items_ + count_; }

    constexpr bool operator==(const FixedList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    template <class Range>
    constexpr void Assign(const Range& items) {
        // The answer of push_back is ignored, which is how surplus items are dropped.
        for (const auto& item : items) push_back(item);
    }

    uint16_t count_ = 0;
    // Every slot is built at once, so T needs a default constructor.
    T items_[kCapacity] = {};
};

template <class T>
using FixedList32 = FixedList<T, 32>;
template <class T>
using FixedList64 = FixedList<T, 64>;
template <class T>
using FixedList128 = FixedList<T, 128>;
template <class T>
using FixedList512 = FixedList<T, 512>;
template <class T>
using FixedList4096 = FixedList<T, 4096>;
static_assert(sizeof(FixedList32<int32_t>) == 32 && FixedList32<int32_t>::kCapacity == 7);
static_assert(FixedList4096<int32_t>::kCapacity == 1023);

// Raw storage, copied by value.
using FixedBlob254 = std::array<std::byte, 254>;

}  // namespace rr
