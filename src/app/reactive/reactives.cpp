/*
 * Drives deferred work from the scheduler's callbacks. OnEnter prepares a start, the update passes
 * test the condition and run the action through ForceDo, and Stop asks the scheduler to drop the
 * object. Periodic work measures time only through T::Now, so seconds and frames share one body,
 * while a routine hands its work to a coroutine.
 */
#include "app/reactive/reactives.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rr {

template <class T>
void PeriodicReactive<T>::CheckToDo(const typename Reactive<T>::Action& action) const {
    if (!action) throw std::logic_error("Action to be done is null!");
}

template <class T>
void PeriodicReactive<T>::OnEnter() {
    start_ = absoluteStart_ = T::Now();
    repeatedTimes_ = 0;
}

template <class T>
void PeriodicReactive<T>::FrameUpdate() {
    // Framer(2, 1) entered in frame 10 waits in 11, runs in 12 and stops in that same update. With
    // a count of 0 it stops without running.
    if (!IsSpent() && T::Now() - start_ >= period_) {
        // A run that throws counts too, or it would be tried again in every frame.
        Guarded("AsyncReactive", [this] {
            if (this->ConditionHolds()) this->ForceDo();
        });
        if (repeatTimes_ >= 0) ++repeatedTimes_;
        start_ = T::Now();
    }
    if (IsSpent()) this->Stop();
}

// The member bodies live in this source file, so each clock type needs its instantiation here to
// link.
template class PeriodicReactive<TimerReactive>;
template class PeriodicReactive<FramerReactive>;

TimerReactive::Pointer TimerReactive::Timer(float seconds, int repeatTimes) {
    return std::make_shared<TimerReactive>(seconds, repeatTimes);
}

double TimerReactive::Now() { return Time::RealTime(); }

FramerReactive::Pointer FramerReactive::Framer(int frames, int repeatTimes) {
    return std::make_shared<FramerReactive>(frames, repeatTimes);
}

double FramerReactive::Now() { return static_cast<double>(Time::FrameCount()); }

BehaviourReactive::Pointer BehaviourReactive::Behaviour(TodoType todoType) {
    return std::make_shared<BehaviourReactive>(todoType);
}

BehaviourReactive::Pointer BehaviourReactive::SetCallback(Action& slot, Action callback) {
    if (IsDoing()) throw std::logic_error("Please set callback before ToDo!");
    slot = std::move(callback);
    return shared_from_this();
}

void BehaviourReactive::OnEnter() {
    if (onEnter_) onEnter_(*this);
}

void BehaviourReactive::OnExit() {
    // The copy keeps the running function alive if onExit_ is replaced meanwhile.
    if (const Action onExit = onExit_) onExit(*this);
}

void BehaviourReactive::Step(TodoType pass) {
    if (pass != todoType_) return;
    // ConditionHolds takes a missing condition as true, which would leave nothing to end the
    // repetition.
    if (!HasCondition()) throw std::logic_error("BehaviourReactive's \"where\" callback can not be null!");
    if (!ConditionHolds()) return Stop();
    ForceDo();
}

RoutineReactive::Pointer RoutineReactive::FromRoutine(rr::Routine routine) {
    const auto reactive = std::make_shared<RoutineReactive>();
    reactive->routine_ = std::move(routine);
    return reactive;
}

RoutineReactive::Pointer RoutineReactive::FromWaitInstruction(Wait wait) {
    const auto reactive = std::make_shared<RoutineReactive>();
    reactive->wait_ = std::move(wait);
    return reactive;
}

void RoutineReactive::OnEnter() {
    if (wait_) routine_ = ActAfterWait(shared_from_this());
    // Emptying routine_ keeps a later start from running it again; a wait gets a fresh routine
    // above on every start.
    if (routine_) running_ = AsyncReactive::CheckInstance().Routines().Start(*std::exchange(routine_, std::nullopt));
}

// Taking the pointer by value keeps the reactive alive in the coroutine's frame while it is
// suspended.
Routine RoutineReactive::ActAfterWait(Pointer self) {
    const Wait wait = *self->wait_;
    co_await wait;
    if (self->ConditionHolds()) self->ForceDo();
}

}  // namespace rr
