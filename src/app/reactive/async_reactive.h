// The scheduler of timers, frame counters and other deferred work (see reactives.h). The user interface creates it,
// and it lives as long as its host object. Misuse throws std::logic_error. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/part.h"

namespace rr {

class IReactive {
public:
    virtual ~IReactive() = default;

    // Runs the action now. It neither counts as a repetition nor restarts the clock.
    virtual void ForceDo() = 0;
    // From its start until it leaves the scheduler.
    bool IsDoing() const { return doing_; }

private:
    friend class AsyncReactive;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void FrameUpdate() {}
    virtual void PhysicsUpdate() {}

    bool doing_ = false;
};

class AsyncReactive {
public:
    AsyncReactive(const AsyncReactive&) = delete;
    AsyncReactive& operator=(const AsyncReactive&) = delete;
    ~AsyncReactive();

    // Puts the host object into the current scene. There can be only one scheduler at a time.
    static AsyncReactive* Create();
    // Ends every reactive. The scheduler itself stays.
    static void Destroy(AsyncReactive* scheduler);
    // The scheduler goes with its host, at the end of the frame.
    void DestroyHost();

    static bool Exists() { return instance_ != nullptr; }
    static AsyncReactive& CheckInstance();

    static void AddReactive(std::shared_ptr<IReactive> reactive);
    // Runs the reactive's exit step, whether or not it was listed.
    static void RemoveReactive(std::shared_ptr<IReactive> reactive);
    static bool IsReactiveValid(const std::shared_ptr<IReactive>& reactive);

    RoutineHost& Routines() { return routines_; }

private:
    friend class AsyncReactiveApp;

    explicit AsyncReactive(Part& host);
    static void Exit(IReactive& reactive);
    void RunPass(void (IReactive::*update)());
    void Update();

    static inline AsyncReactive* instance_ = nullptr;

    Part& host_;
    std::vector<std::shared_ptr<IReactive>> reactives_;  // in order of start
    RoutineHost routines_;
    Subscription endOfFrame_;
};

// Stops a reactive when it goes, or when it is given another:
//
//     hideTimer_ = TimerReactive::Timer(0.5f, 1)->ToDo([this](auto&) { Hide(); });
class ScopedReactive {
public:
    ScopedReactive() = default;
    ScopedReactive(const ScopedReactive&) = delete;
    ScopedReactive& operator=(const ScopedReactive&) = delete;
    ~ScopedReactive() { Stop(); }

    ScopedReactive& operator=(std::shared_ptr<IReactive> reactive);

    bool IsRunning() const { return reactive_ && reactive_->IsDoing(); }
    void Stop();

private:
    std::shared_ptr<IReactive> reactive_;
};

}  // namespace rr
