// A run's clock counts frames of 1/60 s from its creation, whatever the frame rate, and stands still during a pause.
#pragma once

#include "skills/runtime/skill_config.h"

namespace rr {

class CommandBuffer;

inline constexpr float kSkillFramesPerSecond = 60;

struct SkillFrameCounter {
    bool levelPause = false;
    float levelPauseTime = 0;  // world seconds at which the pause began
    float startTime = 0;       // world seconds of frame 0
    float endTime = -1;        // negative for none
    int32_t frameID = -1;      // the last frame processed
    int32_t bufferIndex = 0;   // the Frame triggers before this one have fired

    static SkillFrameCounter Starting(float now, int32_t durationFrames);
};

// On a run from its frame 0.
struct SkillRunningTag {};

// Queues the events of every frame that each run has reached since the last call, and the End events of the runs that
// are over. `commands` gets the running and finish tags.
void AdvanceSkillClocks(World& world, const SkillVariableKeys& keys, CommandBuffer& commands);

}  // namespace rr
