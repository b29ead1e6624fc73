// What a level and the screens around it tell each other.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/core/fixed_text.h"

namespace rr {

struct EnterLevelMsg {
    int32_t levelStageID = 0;  // LevelStages row
    FixedText64 levelConfig;   // project path
};
static_assert(MessageBody<EnterLevelMsg>);

struct EventBeginLevel {
    int32_t levelID = 0;  // LevelStages row
};
static_assert(MessageBody<EventBeginLevel>);

struct EventEndLevel {
    int32_t levenID = 0;  // LevelStages row
    bool success = false;
};
static_assert(MessageBody<EventEndLevel>);

struct PlayerDeadMessage {
    int32_t deadCount = 0;
};
static_assert(MessageBody<PlayerDeadMessage>);

struct LevelTipsMsg {
    bool show = false;
    int32_t tipsID = 0;      // which of the play screen's tips
    int32_t tipsTextID = 0;  // Language row
};
static_assert(MessageBody<LevelTipsMsg>);

struct AdResult {
    bool completed = false;  // watched to its end
};
static_assert(MessageBody<AdResult>);

// One line of the result screen.
struct LevelReward {
    int32_t itemID = 0;
    int32_t itemCount = 0;
};

}  // namespace rr
