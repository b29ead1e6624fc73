// When a level event happens. In JSON it is the name of its type, or that name with its parameter:
//
//     "LevelBegin"     {"Time": 12.5}     {"Loop": [start, interval, end]}     {"ChaDeadOr": [3001, 3002]}
//
// Times are written in seconds and kept in level frames.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/fields.h"

namespace rr {

class Json;
class JsonReader;

inline constexpr float kLevelFramesPerSecond = 60;

// Rounds down. A time too late to count is one that never comes: the smallest int.
int32_t ToLevelFrame(float seconds);

enum class LevelTriggerType : int32_t {
    None,
    Time,  // at one frame
    Loop,  // every so many frames from one frame to another
    LevelBegin,
    LevelEnd,
    ChaDeadOr,       // someone of one of the listed spawn ids is dead
    ChaDeadAnd,      // someone of each is dead
    KillAll,         // the last batch has started and no enemy is alive
    AllMinionDeath,  // there are units, and all are dead
};
RR_ENUM(LevelTriggerType, None, Time, Loop, LevelBegin, LevelEnd, ChaDeadOr, ChaDeadAnd, KillAll, AllMinionDeath)

struct LevelTrigger {
    LevelTriggerType triggerType = LevelTriggerType::None;
    std::vector<int32_t> intParams;        // Time: its frame. Loop: start, interval and end.
    std::vector<int32_t> intArrayParams1;  // ChaDeadOr, ChaDeadAnd: LevelSpawn rows

    static LevelTrigger Loop(float startTime, float intervalTime, float endTime);

    // False for a Time or a Loop that lacks one of its times.
    bool IsComplete() const;

    void ReadJson(const Json& json, JsonReader& reader);
};

// What a trigger is judged by, apart from the default world.
struct LevelMoment {
    int32_t levelFrame = 0;
    bool stopAccTime = false;     // holds back Time and Loop
    float levelSpawnEndTime = 0;  // seconds: when the stage's last batch starts
};

struct TriggerVerdict {
    bool runs = false;
    bool finished = false;  // its event leaves the level's list
};

// For a complete trigger. LevelBegin and LevelEnd never answer here. Throws std::out_of_range for an unknown type.
TriggerVerdict JudgeLevelTrigger(const LevelTrigger& trigger, const LevelMoment& moment);

}  // namespace rr
