// Deferred and repeated work. Make one, configure it, and start it with ToDo:
//
//     TimerReactive::Timer(1, TimerReactive::InfiniteTimes)->Where(isRunning)->ToDo([this](auto&) { ++seconds_; });
//
// The scheduler keeps it until it is done. Keep it in a ScopedReactive if its action uses what may go before that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/reactive/async_reactive.h"

namespace rr {

template <class T>
class Reactive : public IReactive, public std::enable_shared_from_this<T> {
public:
    using Pointer = std::shared_ptr<T>;
    using Action = std::function<void(T&)>;

    // Allowed at any time.
    Pointer Where(std::function<bool(T&)> condition) {
        condition_ = std::move(condition);
        return this->shared_from_this();
    }

    Pointer ToDo(Action action) {
        CheckToDo(action);
        if (IsDoing()) throw std::logic_error("Duplicate to add TimerReactive");
        todoAction_ = std::move(action);
        Pointer self = this->shared_from_this();
        AsyncReactive::AddReactive(self);
        return self;
    }

    void ForceDo() override {
        if (const Action action = todoAction_) action(Self());  // a copy, because it may be replaced while it runs
    }

    void Stop() { AsyncReactive::RemoveReactive(this->shared_from_this()); }

protected:
    virtual void CheckToDo(const Action&) const {}

    T& Self() { return static_cast<T&>(*this); }
    bool HasCondition() const { return condition_ != nullptr; }
    bool ConditionHolds() { return !condition_ || condition_(Self()); }

private:
    Action todoAction_;
    std::function<bool(T&)> condition_;
};

// Runs its action once a period. A period begins when the last one ran, not when that was due, and one that the
// condition holds back still counts.
template <class T>
class PeriodicReactive : public Reactive<T> {
public:
    static constexpr int InfiniteTimes = -1;  // as is any negative count

    PeriodicReactive(double period, int repeatTimes) : period_(period), repeatTimes_(repeatTimes) {}

    int RepeatedTimes() const { return repeatedTimes_; }  // stays 0 while it repeats for ever

protected:
    double absoluteStart_ = 0;

private:
    void CheckToDo(const typename Reactive<T>::Action& action) const override;
    void OnEnter() override;
    void FrameUpdate() override;
    bool IsSpent() const { return repeatTimes_ >= 0 && repeatedTimes_ >= repeatTimes_; }

    double period_;
    double start_ = 0;
    int repeatTimes_;
    int repeatedTimes_ = 0;
};

// Counts real seconds, whatever the time scale.
class TimerReactive : public PeriodicReactive<TimerReactive> {
public:
    using PeriodicReactive::PeriodicReactive;
    static Pointer Timer(float seconds, int repeatTimes);

    static double Now();
    double AbsoluteStartTime() const { return absoluteStart_; }
};

// Counts frames: Framer(1, 1) runs once, in the next frame.
class FramerReactive : public PeriodicReactive<FramerReactive> {
public:
    using PeriodicReactive::PeriodicReactive;
    static Pointer Framer(int frames, int repeatTimes);

    static double Now();
    std::int64_t AbsoluteStartFrame() const { return static_cast<std::int64_t>(absoluteStart_); }
};

enum class TodoType { FrameUpdate, PhysicsUpdate };

// Runs its action, if it has one, in every pass until its condition fails. It must have a condition.
class BehaviourReactive : public Reactive<BehaviourReactive> {
public:
    explicit BehaviourReactive(TodoType todoType) : todoType_(todoType) {}
    static Pointer Behaviour(TodoType todoType);

    // Both before ToDo.
    Pointer EnterCallback(Action onEnter) { return SetCallback(onEnter_, std::move(onEnter)); }
    Pointer ExitCallback(Action onExit) { return SetCallback(onExit_, std::move(onExit)); }

private:
    Pointer SetCallback(Action& slot, Action callback);
    void OnEnter() override;
    void OnExit() override;
    void FrameUpdate() override { Step(TodoType::FrameUpdate); }
    void PhysicsUpdate() override { Step(TodoType::PhysicsUpdate); }
    void Step(TodoType pass);

    TodoType todoType_;
    Action onEnter_;
    Action onExit_;
};

// Runs a routine on the scheduler's host. It stays listed after the routine has ended, until it is stopped.
class RoutineReactive : public Reactive<RoutineReactive> {
public:
    // Runs no action. A routine runs only once, however often its reactive is started.
    static Pointer FromRoutine(rr::Routine routine);
    // Runs the action after the wait.
    static Pointer FromWaitInstruction(Wait wait);

    RoutineHandle Routine() const { return running_; }

private:
    void OnEnter() override;
    void OnExit() override { running_.Stop(); }
    static rr::Routine ActAfterWait(Pointer self);

    std::optional<rr::Routine> routine_;
    std::optional<Wait> wait_;
    RoutineHandle running_;
};

}  // namespace rr
