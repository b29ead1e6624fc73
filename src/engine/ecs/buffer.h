#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

namespace rr {

// A component that is an ordered list of T. Its iterators are positions, so it may grow while it is walked: the walk
// covers the items it had at the start. Growth does move the items, so such a walk takes them by value.
template <class T>
class Buffer {
    template <class Item, class Items>
    class Cursor {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Cursor() = default;
        Cursor(Items* items, size_t position) : items_(items), position_(position) {}

        Item& operator*() const { return (*items_)[position_]; }
        Item* operator->() const { return &**this; }
        Cursor& operator++() { return ++position_, *this; }
        Cursor& operator--() { return --position_, *this; }
        Cursor operator++(int) { return {items_, position_++}; }
        Cursor operator--(int) { return {items_, position_--}; }
        // Positions past the end are all the end, which also stops the walk of a buffer that shrinks.
        bool operator==(const Cursor& other) const {
            return std::min(position_, items_->size()) == std::min(other.position_, items_->size());
        }

    private:
        Items* items_ = nullptr;
        size_t position_ = 0;
    };

public:
    using value_type = T;
    using iterator = Cursor<T, std::vector<T>>;
    using const_iterator = Cursor<const T, const std::vector<T>>;

    Buffer() = default;
    Buffer(std::initializer_list<T> items) : items_(items) {}
    explicit Buffer(std::vector<T> items) : items_(std::move(items)) {}

    iterator begin() { return {&items_, 0}; }
    iterator end() { return {&items_, items_.size()}; }
    const_iterator begin() const { return {&items_, 0}; }
    const_iterator end() const { return {&items_, items_.size()}; }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](size_t index) { return items_[index]; }
    const T& operator[](size_t index) const { return items_[index]; }
    T& front() { return items_.front(); }
    const T& front() const { return items_.front(); }
    T& back() { return items_.back(); }
    const T& back() const { return items_.back(); }

    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }
    void Insert(size_t index, T item) { items_.insert(items_.begin() + index, std::move(item)); }
    void RemoveAt(size_t index) { items_.erase(items_.begin() + index); }

    template <class Predicate>
    size_t RemoveIf(Predicate&& predicate) {
        return std::erase_if(items_, predicate);
    }

    // The first item that satisfies the predicate, or null.
    template <class Predicate>
    T* FindIf(Predicate&& predicate) {
        const auto found = std::find_if(items_.begin(), items_.end(), predicate);
        return found == items_.end() ? nullptr : &*found;
    }

    template <class Predicate>
    const T* FindIf(Predicate&& predicate) const {
        return const_cast<Buffer*>(this)->FindIf(predicate);
    }

    // The storage itself, for sorting, spans and copies.
    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace rr
