#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rr {

// Keeps a listener attached. Destroying or resetting it detaches the listener, whether or not the signal still exists.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> attached) : attached_(std::move(attached)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        attached_ = std::move(other.attached_);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (const auto attached = attached_.lock()) *attached = false;
        attached_.reset();
    }

    // Leaves the listener attached for as long as the signal lives.
    void Release() { attached_.reset(); }

private:
    std::weak_ptr<bool> attached_;
};

// A list of listeners, called in the order they came. A listener may subscribe, unsubscribe or destroy the signal
// while it is being called; one that is added meanwhile hears the next emission. A copy starts with no listeners.
template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    Signal(Signal&&) noexcept = default;
    Signal& operator=(Signal&&) noexcept = default;
    ~Signal() { Clear(); }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> listener) {
        std::erase_if(slots_, [](const auto& slot) { return !slot->attached; });
        const auto& slot = slots_.emplace_back(std::make_shared<Slot>(Slot{true, std::move(listener)}));
        return Subscription(std::shared_ptr<bool>(slot, &slot->attached));
    }

    void Emit(Args... args) const {
        const auto slots = slots_;
        for (const auto& slot : slots) {
            if (slot->attached) slot->listener(args...);
        }
    }

    void Clear() {
        for (const auto& slot : std::exchange(slots_, {})) slot->attached = false;
    }

    bool Empty() const {
        return std::none_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->attached; });
    }

private:
    struct Slot {
        bool attached;
        std::function<void(Args...)> listener;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace rr
