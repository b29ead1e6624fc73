#pragma once

namespace rr {

// The animations' clock, in seconds. Its system owns it; others write only the pause.
struct AnimationTimeData {
    static AnimationTimeData& Instance() {
        static AnimationTimeData instance;
        return instance;
    }

    bool animationPause = false;
    float pauseStartTime = 0;    // world time
    float time = 0;              // world time at the last update
    float elapsedPauseTime = 0;  // of the pause in progress
    float totalPauseTime = 0;    // of the finished pauses

    void SetPause(bool pause) { animationPause = pause; }

    // Stands still during a pause.
    float ElapsedTime() const { return time - elapsedPauseTime - totalPauseTime; }
};

}  // namespace rr
