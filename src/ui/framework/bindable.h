// The containers in which a view model keeps its state. Every notification runs inside the call that caused it.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace rr {

// One value, followed by one view at a time. Binding copies nothing and assigning an equal value is silent, so a widget
// is authored the way the default value (0, false, empty) looks.
template <class T>
class BindableProperty {
public:
    using ValueChangedHandler = std::function<void(const T& oldValue, const T& newValue)>;

    BindableProperty() = default;
    BindableProperty(const BindableProperty&) = delete;
    BindableProperty& operator=(const BindableProperty&) = delete;

    const T& Value() const { return value_; }

    BindableProperty& operator=(T value) {
        if (!(value_ == value)) ChangeValue(std::move(value));
        return *this;
    }

    // Announces the value even when it is the same.
    void ChangeValue(T value) { ValueChanged(std::exchange(value_, value), value); }

    void ValueChanged(const T& oldValue, const T& newValue) const {
        if (OnValueChanged) OnValueChanged(oldValue, newValue);
    }

    ValueChangedHandler OnValueChanged;

private:
    T value_{};
};

// A list followed by one view at a time. An index out of range throws before anyone is told.
template <class T>
class BindableList {
public:
    const std::vector<T>& Value() const { return value_; }
    int Count() const { return static_cast<int>(value_.size()); }
    const T& operator[](int index) const { return value_.at(index); }
    auto begin() const { return value_.begin(); }
    auto end() const { return value_.end(); }
    bool Contains(const T& item) const { return std::ranges::find(value_, item) != end(); }

    void SetValue(std::vector<T> items) {
        value_.swap(items);
        if (OnValueChanged) OnValueChanged(items, value_);
    }

    void Add(T item) {
        value_.push_back(item);
        if (OnAdd) OnAdd(Count() - 1, item);
    }

    void Insert(int index, T item) {
        if (index != Count()) static_cast<void>(value_.at(index));
        value_.insert(begin() + index, item);
        if (OnInsert) OnInsert(index, item);
    }

    // Tells before it stores, also of an equal value.
    void Set(int index, T item) {
        const T old = value_.at(index);
        if (OnChangeInnerValue) OnChangeInnerValue(index, old, item);
        value_.at(index) = std::move(item);
    }

    // The first equal item. Tells once it has gone.
    bool Remove(T item) {
        const int index = static_cast<int>(std::ranges::find(value_, item) - value_.begin());
        if (index == Count()) return false;
        value_.erase(begin() + index);
        if (OnRemove) OnRemove(item, index);
        return true;
    }

    // These two tell while the items are still there, last first.
    void RemoveAt(int index) {
        const T item = value_.at(index);
        if (OnRemove) OnRemove(item, index);
        value_.erase(begin() + index);
    }

    void Clear() {
        for (int i = Count() - 1; i >= 0 && OnRemove; --i) OnRemove(value_.at(i), i);
        value_.clear();
    }

    std::function<void(const std::vector<T>& oldValue, const std::vector<T>& newValue)> OnValueChanged;
    std::function<void(int index, const T& item)> OnAdd;
    std::function<void(int index, const T& item)> OnInsert;
    std::function<void(const T& item, int index)> OnRemove;
    std::function<void(int index, const T& oldValue, const T& newValue)> OnChangeInnerValue;

private:
    std::vector<T> value_;
};

// A list with any number of listeners. It has changed when they hear of it, except in Clear, which goes from last to
// first while every item is still there.
template <class T>
class ObservableList {
public:
    int Count() const { return static_cast<int>(list_.size()); }
    const T& Get(int index) const { return list_.at(index); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    void Add(T item) { Insert(Count(), std::move(item)); }

    void Insert(int index, T item) {
        if (index != Count()) static_cast<void>(Get(index));
        list_.insert(begin() + index, item);
        AddCallback.Emit(item, index);
    }

    // Tells nobody.
    void Set(int index, T item) { list_.at(index) = std::move(item); }

    bool Remove(const T& item) {
        const auto found = std::find(begin(), end(), item);
        if (found == end()) return false;
        RemoveAt(static_cast<int>(found - begin()));
        return true;
    }

    void RemoveAt(int index) {
        const T item = Get(index);
        list_.erase(begin() + index);
        RemoveCallback.Emit(item, index);
    }

    void Clear() {
        const std::vector<T> items = list_;
        for (int i = Count() - 1; i >= 0; --i) RemoveCallback.Emit(items[i], i);
        list_.clear();
    }

    Signal<const T&, int> AddCallback;
    Signal<const T&, int> RemoveCallback;

private:
    std::vector<T> list_;
};

}  // namespace rr
