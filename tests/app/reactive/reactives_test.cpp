#include "app/reactive/reactives.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/host/engine.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr double kFrame = 1.0 / 16;  // exact in binary, so a due time falls on a frame

auto Refusal(const char* text) { return testing::ThrowsMessage<std::logic_error>(testing::StrEq(text)); }

class Reactives : public testing::Test {
protected:
    // An action that notes the frame it runs in.
    auto Note() {
        return [this](auto&) { runs.push_back(Time::FrameCount()); };
    }
    void Run(int frames) {
        while (frames-- > 0) engine.RunFrame(kFrame);
    }

    LogCapture log;
    std::vector<int> runs;
    Engine engine;
    AsyncReactive* scheduler = AsyncReactive::Create();
};

TEST_F(Reactives, ATimerRunsOnRealTimeAsOftenAsAsked) {
    // The wait starts anew at the frame of the last run: 2.5 frames fall due at 3, and then 5.5 at
    // 6. A wait of 0.1 frames still runs just once a frame.
    const struct {
        double frames;
        int repeatTimes;
        std::vector<int> runs;
    } cases[] = {{2, 1, {2}}, {2, 0, {}}, {2.5, 2, {3, 6}}, {2.5, -1, {3, 6, 9}}, {0.1, 3, {1, 2, 3}}};
    for (const auto& expected : cases) {
        Time::Reset();
        // With scaled time standing still, a timer that used it would not fall due.
        Time::SetScale(0);
        const auto timer = TimerReactive::Timer(expected.frames * kFrame, expected.repeatTimes)->ToDo(Note());
        Run(10);
        EXPECT_EQ(std::exchange(runs, {}), expected.runs);
        EXPECT_EQ(AsyncReactive::IsReactiveValid(timer), expected.repeatTimes < 0);
        // The endless timer would otherwise go on into the next case.
        timer->Stop();
    }
}

TEST_F(Reactives, ARunThatIsHeldBackOrThrowsStillCounts) {
    FramerReactive::Framer(2, 1)->ToDo([](auto&) { throw std::runtime_error("broken"); });
    // Due at frames 2, 4 and 6. At 4 one run has been counted and the condition holds the action
    // back, yet this uses up the second of three, so nothing comes at 8.
    FramerReactive::Framer(2, 3)->Where([](auto& self) { return self.RepeatedTimes() != 1; })->ToDo(Note());
    Run(10);
    EXPECT_THAT(runs, ElementsAre(2, 6));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(Reactives, APassVisitsWhatStartsDuringItAndPassesOverNobodyWhenOneLeaves) {
    FramerReactive::Framer(1, 1)->ToDo([this](auto&) {
        runs.push_back(Time::FrameCount());
        BehaviourReactive::Behaviour(TodoType::FrameUpdate)->Where([](auto&) { return true; })->ToDo(Note());
    });
    FramerReactive::Framer(1, 1)->ToDo(Note());
    Run(2);
    // Frame 1 has three entries, from both counters and the behaviour just started; frame 2 has
    // the behaviour alone.
    EXPECT_THAT(runs, ElementsAre(1, 1, 1, 2));
}

TEST_F(Reactives, ABehaviourExitsInTheFirstPassInWhichItsConditionFails) {
    int physicsSteps = 0;
    std::vector<bool> doingInHooks;
    const auto early = [](auto&) { return Time::FrameCount() < 3; };
    const auto noteDoing = [&](BehaviourReactive& self) {
        runs.push_back(Time::FrameCount());
        doingInHooks.push_back(self.IsDoing());
    };
    BehaviourReactive::Behaviour(TodoType::FrameUpdate)
        ->Where(early)
        ->EnterCallback(noteDoing)
        ->ExitCallback(noteDoing)
        ->ToDo({});
    BehaviourReactive::Behaviour(TodoType::PhysicsUpdate)->Where(early)->ToDo([&](auto&) { ++physicsSteps; });
    Run(5);
    EXPECT_THAT(runs, ElementsAre(0, 3));
    EXPECT_THAT(doingInHooks, ElementsAre(true, true));  // still running while it says goodbye
    EXPECT_EQ(physicsSteps, static_cast<int>(2 * kFrame / Time::kPhysicsStep));
}

Routine NoteTwoFramesNegated(std::vector<int>& runs) {
    for (int i = 0; i < 2; ++i) {
        co_await NextFrame();
        // Negated so that these entries can be told from those of Note.
        runs.push_back(-Time::FrameCount());
    }
}

TEST_F(Reactives, ARoutineRunsUntilItEndsOrIsStopped) {
    const auto waiter = RoutineReactive::FromWaitInstruction(WaitRealSeconds(3 * kFrame))->ToDo(Note());
    RoutineReactive::FromWaitInstruction(WaitEndOfFrame())->ToDo(Note());
    RoutineReactive::FromWaitInstruction(NextFrame())->ToDo(Note())->Stop();
    RoutineReactive::FromRoutine(NoteTwoFramesNegated(runs))->ToDo(Note());
    Run(5);
    // No 2 follows -2: the action given with the routine is not run when the routine ends.
    EXPECT_THAT(runs, ElementsAre(-1, 1, -2, 3));
    // A wait stays valid after its action has run, unlike a timer that has used up its runs.
    EXPECT_TRUE(AsyncReactive::IsReactiveValid(waiter));
}

TEST_F(Reactives, AScopedReactiveStopsWhatItHeld) {
    {
        ScopedReactive held;
        held = FramerReactive::Framer(1, -1)->ToDo(Note());
        // The assignment stops the first counter before it has run; the end of the scope stops
        // this one before frame 4.
        held = FramerReactive::Framer(2, -1)->ToDo(Note());
        Run(3);
    }
    Run(3);
    EXPECT_THAT(runs, ElementsAre(2));
}

TEST_F(Reactives, DestroyingTheSchedulerEndsEverythingButKeepsIt) {
    FramerReactive::Framer(1, 1)->ToDo(Note());
    BehaviourReactive::Behaviour(TodoType::FrameUpdate)->ExitCallback(Note())->ToDo({});
    // Calls the exit callback at once, at frame 0, and drops the counter without a run. The
    // scheduler still counts as created.
    AsyncReactive::Destroy(scheduler);
    Run(2);
    EXPECT_THAT(runs, ElementsAre(0));
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT([] { AsyncReactive::Create(); }, Refusal("Duplicate to create AsyncReactive!"));
}

TEST_F(Reactives, MisuseIsRefused) {
    const auto timer = TimerReactive::Timer(1, 1)->ToDo(Note());
    const auto behaviour = BehaviourReactive::Behaviour(TodoType::FrameUpdate)->ToDo({});
    EXPECT_THAT([&] { timer->ToDo({}); }, Refusal("Action to be done is null!"));
    EXPECT_THAT([&] { timer->ToDo(Note()); }, Refusal("Duplicate to add TimerReactive"));
    EXPECT_THAT([&] { behaviour->ExitCallback({}); }, Refusal("Please set callback before ToDo!"));
    Run(1);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("BehaviourReactive's \"where\" callback can not be null!")));

    scheduler->DestroyHost();
    Run(1);
    // The same call was refused as a duplicate above; now the missing instance is noticed first.
    EXPECT_THAT([&] { timer->ToDo(Note()); }, Refusal("AsyncReactive instance is null!"));
}

}  // namespace
}  // namespace rr
