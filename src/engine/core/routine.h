// Work that spans frames, written as one function:
//
//     Routine Loader::Load(std::string path) {
//         co_await WaitUntil([this] { return indexArrived_; });
//         co_await ParseIndex();  // another Routine, run to its end
//         co_await NextFrame();
//     }
//     handle_ = host.Start(Load(path));
//
// A routine outlives the call that made it: take parameters by value, and never make a capturing lambda a routine.
// Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rr {

struct RoutineRun;

// Does nothing until a host starts it or another routine awaits it. Awaiting runs its first step at once; the outer
// routine goes on in the step in which it ends, and receives any exception it lets escape.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRun* run = nullptr;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame_, other.frame_);
        return *this;
    }
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const { return !frame_ || frame_.done(); }
    void await_suspend(Frame outer) const;
    void await_resume() const;

private:
    friend struct RoutineRun;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// Something to `co_await`. It can be kept and awaited later, or more than once: its time counts from the awaiting.
class [[nodiscard]] Wait {
public:
    using Condition = std::function<bool()>;
    enum class Pass { Update, EndOfFrame };

    // `begin` is called when the wait is awaited, and gives the condition that ends it.
    explicit Wait(std::function<Condition()> begin, Pass pass = Pass::Update) : begin_(std::move(begin)), pass_(pass) {}

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Frame waiting) const;
    void await_resume() const {}

private:
    std::function<Condition()> begin_;
    Pass pass_;
};

// These last until a later frame, as Time counts frames, however short they are.
Wait NextFrame();
Wait WaitSeconds(float seconds);  // follows the time scale
Wait WaitRealSeconds(float seconds);
Wait WaitPhysicsStep();

// Until the host's next EndFrame.
Wait WaitEndOfFrame();

// Asks once a frame, and does not wait at all when the condition already holds.
template <class Predicate>
Wait WaitUntil(Predicate&& condition) {
    static_assert(std::is_lvalue_reference_v<Predicate> || std::is_trivially_destructible_v<Predicate>,
                  "Capture by reference: GCC 12 destroys a lambda written inside a co_await twice");
    return Wait([condition = Wait::Condition(condition)] { return condition; });
}

// Names a started routine without owning it: dropping the handle lets the routine run on.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;

    // Ends the routine and those nested in it, destroying their locals. A routine that stops itself runs on to its next
    // co_await. Does nothing once the routine or its host has gone.
    void Stop() const;

private:
    friend class RoutineHost;
    explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : run_(std::move(run)) {}

    std::weak_ptr<RoutineRun> run_;
};

// Owns routines, resumes them in the order they were started, and stops them when it goes. A routine may start and stop
// others, or destroy its host. An exception that escapes one is logged and ends only that one.
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost() { StopAll(); }

    // Runs the first step at once.
    RoutineHandle Start(Routine routine);
    void StopAll();

    // Once a frame each, after Time::Advance.
    void Step() { Resume(Wait::Pass::Update); }
    void EndFrame() { Resume(Wait::Pass::EndOfFrame); }

private:
    void Resume(Wait::Pass pass);

    std::vector<std::shared_ptr<RoutineRun>> runs_;
};

}  // namespace rr
