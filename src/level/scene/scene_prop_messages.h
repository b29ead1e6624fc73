// Asking for pickups, and what they tell the screens when they are picked up.
#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "engine/core/fixed_list.h"
#include "engine/math/vector.h"

namespace rr {

// One prop for each award.
struct ScenePropSpawnRequest {
    int32_t index = 0;  // lets the sender recognise its props; 0 for a monster's drop
    Vec3 position{0};
    FixedList32<int32_t> awardIDs;  // ScenePropAward rows
};
static_assert(MessageBody<ScenePropSpawnRequest>);

// On a prop: the index that it was asked for with.
struct ScenePropIndex {
    int32_t index = 0;
};

struct TreasureRequest {
    int32_t treasureNum = 0;  // how many goods it grants
};
static_assert(MessageBody<TreasureRequest>);

struct RequestFloatingTextInfo {
    int32_t textID = 0;  // Language row
    float duration = 0;  // seconds
    Vec3 position{0};    // in the world
};
static_assert(MessageBody<RequestFloatingTextInfo>);

}  // namespace rr
