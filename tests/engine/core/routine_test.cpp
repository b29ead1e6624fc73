/*
 * Drives coroutines by hand and reads their order from a trace of letters. Start runs a routine up
 * to its first wait, and each Step after a Time::Advance resumes those whose wait is over;
 * EndFrame is called separately. After, Note and Around build routines that write to the trace, so
 * its text shows what ran, in which order, and when locals were destroyed.
 */
#include "engine/core/routine.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rr {
namespace {

class Routines : public testing::Test {
protected:
    Routines() { Time::Reset(); }
    ~Routines() override { Time::Reset(); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // A sixteenth is exact in binary, so four frames add up to exactly 0.25.
            Time::Advance(0.0625);
            host->Step();
        }
    }

    Routine After(Wait wait, std::function<void()> action) {
        co_await wait;
        action();
    }

    Routine Note(Wait wait, std::string text) {
        return After(wait, [this, text] { trace += text; });
    }

    // Writes "(" first, ")" after the inner routine, and "~" when its locals are destroyed.
    Routine Around(Routine inner) {
        // The deleter runs even for a null pointer, which makes this a note written on leaving,
        // whether the routine ends, is stopped or throws.
        const std::shared_ptr<void> local(nullptr, [this](void*) { trace += "~"; });
        trace += "(";
        co_await inner;
        trace += ")";
    }

    std::string trace;
    // Declared after the trace and so destroyed before it: routines still waiting then can write
    // their "~".
    std::unique_ptr<RoutineHost> host = std::make_unique<RoutineHost>();
};

TEST_F(Routines, TheFirstStepRunsAtOnceAndNestingCostsNoFrame) {
    const RoutineHandle handle = host->Start(Around(Around(Note(NextFrame(), "a"))));
    host->Step();  // still the frame in which it started
    EXPECT_EQ(trace, "((");
    EXPECT_TRUE(handle.IsRunning());

    RunFrames(1);
    // One frame ends the wait and both outer routines. The inner one's locals go before the outer
    // one carries on, hence "~" before the second ")".
    EXPECT_EQ(trace, "((a)~)~");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, EachWaitEndsInItsOwnTime) {
    Time::SetScale(0.5f);
    host->Start(Note(WaitSeconds(0.25f), "scaled "));
    host->Start(Note(WaitRealSeconds(0.25f), "real "));
    host->Start(Note(WaitUntil([] { return Time::FrameCount() == 6; }), "until "));
    host->Start(Note(WaitPhysicsStep(), "physics "));
    host->Start(Note(WaitEndOfFrame(), "end "));
    host->Start(Note(WaitUntil([] { return true; }), "now "));
    RunFrames(7);
    // At half speed 0.25 s take eight frames, in real time four, so "scaled" is still missing
    // after seven. A condition that already holds doesn't wait, so "now" comes first though
    // started last. "end" waits for EndFrame, which RunFrames doesn't call.
    EXPECT_EQ(trace, "now physics real until ");

    RunFrames(1);
    host->EndFrame();
    EXPECT_EQ(trace, "now physics real until scaled end ");
}

TEST_F(Routines, StoppingEndsTheNestedOnesToo) {
    host->Start(Around(Around(Note(NextFrame(), "a")))).Stop();
    RunFrames(2);
    // Both sets of locals are destroyed, but nothing after a co_await runs: no "a" and no ")".
    EXPECT_EQ(trace, "((~~");
}

TEST_F(Routines, ARoutineMayStopItselfOrDestroyItsHost) {
    RoutineHandle self;
    // The lambda holds a reference, so it sees the handle assigned here by the time it runs in the
    // next frame.
    self = host->Start(Around(After(NextFrame(), [&] { self.Stop(); })));
    // Destroys the host in the middle of its Step: the routine after it never runs, and its handle
    // must still answer.
    host->Start(After(NextFrame(), [&] { host.reset(); }));
    const RoutineHandle later = host->Start(Note(NextFrame(), "a"));
    RunFrames(1);
    EXPECT_EQ(trace, "(~");
    EXPECT_FALSE(later.IsRunning());
    later.Stop();
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyItsOwnRoutine) {
    const LogCapture log;
    host->Start(Around(After(NextFrame(), [] { throw std::runtime_error("derailed"); })));
    host->Start(Note(NextFrame(), "a"));
    RunFrames(2);
    // The exception passes through the outer routine, which skips ")" but destroys its locals; the
    // other routine goes on.
    EXPECT_EQ(trace, "(~a");
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("derailed")));
}

}  // namespace
}  // namespace rr
