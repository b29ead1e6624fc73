#pragma once

#include <cstdint>

namespace rr {

// The time of the current frame, in seconds. It changes only when the frame loop calls Advance, so everything in one
// frame sees the same values and a driver can run the game faster than the clock. Jobs may read it.
class Time {
public:
    static constexpr float kMinDelta = 1e-6f;  // speeds are found by dividing by the delta
    static constexpr float kMaxDelta = 0.1f;   // a stall slows the game down instead of skipping a stretch of it
    static constexpr float kPhysicsStep = 0.02f;

    // Capped, scaled and never 0.
    static float Delta() { return now_.delta; }
    // The sum of every Delta.
    static double Elapsed() { return now_.elapsed; }

    // Capped and never 0, but not scaled.
    static float UnscaledDelta() { return now_.unscaledDelta; }
    // Since start-up, neither capped nor scaled.
    static double RealTime() { return now_.realTime; }

    // 0 before the first frame.
    static int64_t FrameCount() { return now_.frameCount; }
    // How many steps of kPhysicsStep fell due in this frame.
    static int PhysicsSteps() { return now_.physicsSteps; }

    static float Scale() { return now_.scale; }
    // Takes effect from the next frame. A negative scale counts as 0.
    static void SetScale(float scale);

    // Begins a frame, `realSeconds` after the last one.
    static void Advance(double realSeconds);
    static void Reset();

private:
    struct State {
        float delta = 1.0f / 60;
        float unscaledDelta = 1.0f / 60;
        float scale = 1;
        int physicsSteps = 0;
        double elapsed = 0;
        double realTime = 0;
        int64_t frameCount = 0;
    };
    static State now_;
};

}  // namespace rr
