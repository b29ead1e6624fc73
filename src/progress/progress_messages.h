// Changes to the player's profile that quests, badges and screens follow.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"

namespace rr {

struct EventItemCountChanged {
    int32_t itemID = 0;
    int32_t oldValue = 0;
    int32_t newValue = 0;
};
static_assert(MessageBody<EventItemCountChanged>);

struct EventRoleLevelUp {
    int32_t roleID = 0;  // the unit's LevelSpawn row
};
static_assert(MessageBody<EventRoleLevelUp>);

}  // namespace rr
