/*
 * A host keeps a RoutineRun for each started routine, holding a stack of nested frames and the
 * condition that the innermost one waits for. Each pass of the host asks that condition and, once
 * it holds, resumes the innermost frame until another wait is set or the stack is empty. Awaiting
 * a Routine pushes its frame; awaiting a Wait stores a condition.
 */
#include "engine/core/routine.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rr {

// A started routine with those nested in it. Each nested one is owned by the frame that awaits it.
struct RoutineRun {
    explicit RoutineRun(Routine routine) : root(std::move(routine)) {
        if (root->frame_) Enter(root->frame_);
    }

    bool IsRunning() const { return !stopped && !nesting.empty(); }

    void Enter(Routine::Frame frame) {
        frame.promise().run = this;
        nesting.push_back(frame);
    }

    void ResumeIfDue() {
        if (executing || !IsRunning()) return;

        executing = true;
        try {
            // `executing` also covers this call, so a condition that stops its own run is not
            // destroyed while it is being called.
            if (!waitIsOver || waitIsOver()) RunToNextWait();
        } catch (...) {
            stopped = true;
            LogCurrentException("a routine");
        }
        executing = false;
        // Does the cleanup that Stop put off while the routine was executing, and the cleanup
        // after a normal end or an exception.
        if (!IsRunning()) Stop();
    }

    void Stop() {
        stopped = true;
        if (executing) return;  // its frame is on the call stack

        waitIsOver = nullptr;
        nesting.clear();
        root.reset();
    }

    void RunToNextWait() {
        waitIsOver = nullptr;
        while (IsRunning() && !waitIsOver) {
            // Copied, since resuming may push a nested frame and reallocate the vector. The outer
            // frame is then not done, and the next turn of the loop resumes the nested one.
            const Routine::Frame innermost = nesting.back();
            innermost.resume();
            if (innermost.done()) nesting.pop_back();
        }
        // Rethrows what escaped the outermost routine, for ResumeIfDue to log; a nested failure is
        // rethrown in the routine that awaited it.
        if (nesting.empty()) root->await_resume();
    }

    std::optional<Routine> root;
    std::vector<Routine::Frame> nesting;  // outermost first
    Wait::Condition waitIsOver;
    Wait::Pass pass = Wait::Pass::Update;
    bool executing = false;
    bool stopped = false;
};

namespace {

Wait WaitForClock(double (*clock)(), float seconds) {
    return Wait([=] {
        return [clock, due = clock() + seconds, frame = Time::FrameCount()] {
            return Time::FrameCount() != frame && clock() >= due;
        };
    });
}

}  // namespace

void Routine::await_suspend(Frame outer) const { outer.promise().run->Enter(frame_); }

void Routine::await_resume() const {
    if (frame_ && frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

bool Wait::await_suspend(Routine::Frame waiting) const {
    RoutineRun& run = *waiting.promise().run;
    Condition isOver = begin_();
    // Returning false carries on without suspending. A stopped run must suspend even if the
    // condition holds, or it would run past this co_await.
    if (!run.stopped && pass_ == Pass::Update && isOver()) return false;

    run.waitIsOver = std::move(isOver);
    run.pass = pass_;
    return true;
}

Wait NextFrame() {
    return Wait([] { return [frame = Time::FrameCount()] { return Time::FrameCount() != frame; }; });
}

Wait WaitSeconds(float seconds) { return WaitForClock(Time::Elapsed, seconds); }

Wait WaitRealSeconds(float seconds) { return WaitForClock(Time::RealTime, seconds); }

Wait WaitPhysicsStep() {
    return Wait([] {
        return [frame = Time::FrameCount()] { return Time::FrameCount() != frame && Time::PhysicsSteps() > 0; };
    });
}

Wait WaitEndOfFrame() {
    return Wait([] { return [] { return true; }; }, Wait::Pass::EndOfFrame);
}

bool RoutineHandle::IsRunning() const {
    const auto run = run_.lock();
    return run && run->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto run = run_.lock()) run->Stop();
}

RoutineHandle RoutineHost::Start(Routine routine) {
    const auto run = std::make_shared<RoutineRun>(std::move(routine));
    // Listed before its first step, so that a StopAll during that step reaches it. The local
    // pointer keeps the run alive even if the step destroys the host.
    runs_.push_back(run);
    run->ResumeIfDue();
    return RoutineHandle(run);
}

void RoutineHost::StopAll() {
    for (const auto& run : std::exchange(runs_, {})) run->Stop();
}

void RoutineHost::Resume(Wait::Pass pass) {
    std::erase_if(runs_, [](const auto& run) { return !run->IsRunning(); });

    // A copy, because a routine may change the list or destroy this host.
    for (const auto& run : std::vector(runs_)) {
        // The pass is read when the run's turn comes, as an earlier routine may have stopped it.
        if (run->pass == pass) run->ResumeIfDue();
    }
}

}  // namespace rr
