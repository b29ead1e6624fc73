/*
 * Follows the world's time and measures pauses by comparing the pause flag with its value at the
 * last update, so a pause switched on and off between two updates goes unnoticed.
 */
#include "presentation/animation/animation_time_system.h"

#include <utility>

#include "presentation/animation/animation_time_data.h"

namespace rr {

void AnimationTimeSystem::OnCreate(World& world) {
    AnimationTimeData::Instance() = {.time = static_cast<float>(world.Time().elapsedTime)};
}

void AnimationTimeSystem::OnUpdate(Frame& frame) {
    AnimationTimeData& clock = AnimationTimeData::Instance();
    clock.time = static_cast<float>(frame.elapsedTime);
    const bool wasPaused = std::exchange(lastPauseState_, clock.animationPause);

    if (clock.animationPause) {
        if (!wasPaused) clock.pauseStartTime = clock.time;
        clock.elapsedPauseTime = clock.time - clock.pauseStartTime;
    } else if (wasPaused) {
        // Paused at 10 s and last updated in the pause at 13 s, this adds 3. An update at 14 s
        // then gives an ElapsedTime of 11.
        clock.totalPauseTime += std::exchange(clock.elapsedPauseTime, 0.0f);
    }
}

void AnimationTimeSystem::OnDestroy(World&) { AnimationTimeData::Instance() = {}; }

}  // namespace rr
